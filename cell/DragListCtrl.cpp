/*
 * Lets the user reorder a list's rows by dragging the selected ones. BeginRowDrag notes them in
 * m_dragged and runs the drag; the drop target hands the drag's events back to the list, which
 * tests each position with ComputeOrder and marks the insertion line. OnDrop computes the order
 * afresh and ReorderRows rewrites the rows in place. m_dragged is filled only while this list runs
 * its own drag, so data dragged in from elsewhere is refused.
 */
#include "DragListCtrl.h"

#include "platform/OleDataSource.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDragListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CDragListCtrl, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CDragListCtrl::OnBeginDrag)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

DWORD CDragListDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint point)
{
    return m_list.OnDragEnter(point);
}

DWORD CDragListDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint point)
{
    return m_list.OnDragOver(point);
}

void CDragListDropTarget::OnDragLeave(CWnd*) { m_list.OnDragLeave(); }

BOOL CDragListDropTarget::OnDrop(CWnd*, COleDataObject*, DWORD, CPoint point) { return m_list.OnDrop(point); }

CDragListCtrl::CDragListCtrl() : m_dropTarget(*this) {}

CDragListCtrl::~CDragListCtrl() = default;

// Fills order with old row numbers in their new sequence and returns whether anything moves. With
// 5 rows, rows 1 and 3 dragged to row 4 give 0, 2, 1, 3, 4; row 1 dropped on row 1 gives the old
// sequence and false.
bool CDragListCtrl::ComputeOrder(int rowCount, const std::vector<int>& dragged, int insertRow,
                                 std::vector<int>& order)
{
    order.clear();
    std::vector<bool> isDragged(static_cast<size_t>(rowCount > 0 ? rowCount : 0), false);
    for (int row : dragged)
        if (row >= 0 && row < rowCount)
            isDragged[static_cast<size_t>(row)] = true;
    insertRow = std::max(0, std::min(insertRow, rowCount));
    // Runs one past the last row so that an insertion at rowCount, below every row, still places
    // the dragged rows.
    for (int row = 0; row <= rowCount; ++row) {
        if (row == insertRow)
            for (int moved = 0; moved < rowCount; ++moved)
                if (isDragged[static_cast<size_t>(moved)])
                    order.push_back(moved);
        if (row < rowCount && !isDragged[static_cast<size_t>(row)])
            order.push_back(row);
    }
    for (int i = 0; i < rowCount; ++i)
        if (order[static_cast<size_t>(i)] != i)
            return true;
    return false;
}

BOOL CDragListCtrl::RegisterDropTarget() { return m_dropTarget.Register(this); }

void CDragListCtrl::BeginRowDrag(int row)
{
    if (row < 0 || !(GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED))
        return;
    m_dragged.clear();
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        m_dragged.push_back(i);
    // The list itself is the only place these rows can go: the data carries nothing.
    COleDataSource source;
    // DoDragDrop returns only when the drag has ended, and the drop target's calls arrive inside
    // it; m_dragged must stay filled until then.
    source.DoDragDrop(DROPEFFECT_MOVE);
    m_dragged.clear();
}

int CDragListCtrl::InsertionRowAt(CPoint point) const
{
    const int row = HitTest(point);
    return row >= 0 ? row : GetItemCount();
}

DWORD CDragListCtrl::OnDragEnter(CPoint point)
{
    // No insertion row is ever -1, so this makes the OnDragOver below evaluate the position
    // instead of returning a remembered effect.
    m_lastRow = -1;
    m_lastEffect = DROPEFFECT_NONE;
    return OnDragOver(point);
}

DWORD CDragListCtrl::OnDragOver(CPoint point)
{
    const int row = InsertionRowAt(point);
    if (row == m_lastRow)
        return m_lastEffect;
    m_lastRow = row;
    std::vector<int> order;
    if (!m_dragged.empty() && ComputeOrder(GetItemCount(), m_dragged, row, order)) {
        if (m_markRow != row) {
            // The old mark goes first, since marks are drawn by inversion and m_markRow remembers
            // just one of them.
            RemoveMark();
            InvertMark(row);
            m_markRow = row;
        }
        m_lastEffect = DROPEFFECT_MOVE;
    } else {
        RemoveMark();
        m_lastEffect = DROPEFFECT_NONE;
    }
    return m_lastEffect;
}

BOOL CDragListCtrl::OnDrop(CPoint point)
{
    // Must come before the rows change: the mark is erased by inverting the same pixels again, at
    // a place worked out from the current rows.
    RemoveMark();
    std::vector<int> order;
    if (m_dragged.empty() || !ComputeOrder(GetItemCount(), m_dragged, InsertionRowAt(point), order))
        return FALSE;
    ReorderRows(order);
    m_lastRow = -1;
    return TRUE;
}

// m_dragged is kept, so the drag can come back into the list and still drop.
void CDragListCtrl::OnDragLeave()
{
    RemoveMark();
    m_lastRow = -1;
}

void CDragListCtrl::ReorderRows(const std::vector<int>& order)
{
    struct Row {
        CString text;
        LVITEMA item;
    };
    // Every row is read before the first is written, because the rows are overwritten in place and
    // a later read would find moved contents.
    std::vector<Row> rows;
    for (int old : order) {
        Row row;
        row.text = GetItemText(old, 0);
        row.item = {};
        row.item.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
        row.item.iItem = old;
        // All state bits are copied, so selection and focus travel with their row.
        row.item.stateMask = static_cast<UINT>(-1);
        GetItem(&row.item);
        rows.push_back(row);
    }
    SetRedraw(FALSE);
    for (size_t i = 0; i < rows.size(); ++i) {
        LVITEMA item = rows[i].item;
        item.iItem = static_cast<int>(i);
        item.iSubItem = 0;
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
        item.pszText = const_cast<char*>(rows[i].text.GetString());
        item.stateMask = static_cast<UINT>(-1);
        SetItem(&item);
    }
    while (GetItemCount() > static_cast<int>(rows.size()))
        DeleteItem(GetItemCount() - 1);
    SetRedraw(TRUE);
    Invalidate();
    UpdateWindow();
}

// Inverts a band four pixels high centred on the insertion line: the top of row, or the bottom of
// the last row when row is past the end. A second call for the same row restores the pixels, which
// is how RemoveMark erases it.
void CDragListCtrl::InvertMark(int row)
{
    if (row < 0 || !GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    int y = 0;
    CRect item;
    if (row < GetItemCount() && GetItemRect(row, &item, LVIR_BOUNDS))
        y = item.top;
    else if (GetItemCount() > 0 && GetItemRect(GetItemCount() - 1, &item, LVIR_BOUNDS))
        y = item.bottom;
    HDC dc = ::GetDC(GetSafeHwnd());
    static const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, pattern);
    HBRUSH halftone = CreatePatternBrush(bitmap);
    HGDIOBJ old = SelectObject(dc, halftone);
    PatBlt(dc, client.left, y - 2, client.Width(), 4, PATINVERT);
    SelectObject(dc, old);
    DeleteObject(halftone);
    DeleteObject(bitmap);
    ::ReleaseDC(GetSafeHwnd(), dc);
}

void CDragListCtrl::RemoveMark()
{
    if (m_markRow >= 0)
        InvertMark(m_markRow);
    m_markRow = -1;
}

void CDragListCtrl::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    BeginRowDrag(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iItem);
    *pResult = 0;
}

void CDragListCtrl::OnDestroy()
{
    // Done while the window handle still exists, as the drop registration belongs to it.
    m_dropTarget.Revoke();
    CListCtrl::OnDestroy();
}
