// CPaletteRowListBox: selection, drag, move and exchange of the palette rows.
#include "palette/PaletteRowListBox.h"

#include "platform/Gdi.h"
#include "platform/OleDataSource.h"

#include <algorithm>
#include <cstdio>

// A press records the row and the anchor, and a move off that row with the button held runs an OLE
// drag in which the list is both source and target. While the drag runs, the drop target asks
// DragFeedback for the effect, which also moves the mark or caret, and passes the drop to
// TakeDrop, which merely records a row. The rows change after the drag loop has returned, when
// FinishDrop hands the recorded row to a move or an exchange. Both delete and reinsert strings and
// then rebuild m_order from the texts, so the order rests on the texts.
BEGIN_MESSAGE_MAP(CPaletteRowListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// --- Drop target ---------------------------------------------------------------------------------

DWORD CPaletteRowDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point)
{
    if (m_list == nullptr)
        return COleDropTarget::OnDragEnter(window, data, keyState, point);
    // Data that lacks the list's format is refused here, before it can move the mark or the caret.
    if (data == nullptr || !data->IsDataAvailable(CPaletteRowListBox::dragFormat))
        return DROPEFFECT_NONE;
    return m_list->DragFeedback(point);
}

DWORD CPaletteRowDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point)
{
    if (m_list == nullptr)
        return COleDropTarget::OnDragOver(window, data, keyState, point);
    if (data == nullptr || !data->IsDataAvailable(CPaletteRowListBox::dragFormat))
        return DROPEFFECT_NONE;
    return m_list->DragFeedback(point);
}

DWORD CPaletteRowDropTarget::OnDropEx(CWnd* window, COleDataObject* data, DWORD effect, DWORD allowed,
                                      CPoint point)
{
    // Unlike enter and over, other data goes to the base class here, so m_dropRow changes for the
    // list's own format alone.
    if (m_list == nullptr || data == nullptr || !data->IsDataAvailable(CPaletteRowListBox::dragFormat))
        return COleDropTarget::OnDropEx(window, data, effect, allowed, point);
    return m_list->TakeDrop(point);
}

// --- Rows ----------------------------------------------------------------------------------------

CPaletteRowListBox::CPaletteRowListBox()
{
    for (int i = 0; i < rowCount; ++i)
        m_order[i] = i;
}

// The target is a member and outlives this body, so it is detached here; its handlers then use the
// base class instead of calling a half-destroyed list.
CPaletteRowListBox::~CPaletteRowListBox() { m_dropTarget.m_list = nullptr; }

// RebuildOrder finds a row's number by comparing the shown text with this one, so the sixteen
// results must stay distinct. Number 10 gives fourteen spaces and an A.
CString CPaletteRowListBox::RowText(int number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%15X", (unsigned)number);
    return CString(text);
}

void CPaletteRowListBox::FillRows()
{
    ResetContent();
    for (int i = 0; i < rowCount; ++i) {
        AddString(RowText(i));
        SetItemData(i, (DWORD_PTR)i);
        m_order[i] = i;
    }
}

BOOL CPaletteRowListBox::RegisterDropTarget()
{
    if (!m_dropTarget.Register(this))
        return FALSE;
    // Attached only once registration has succeeded; until then the target's handlers use the base
    // class.
    m_dropTarget.m_list = this;
    return TRUE;
}

std::vector<int> CPaletteRowListBox::SelectedRows() const
{
    std::vector<int> rows;
    for (int row = 0; row < GetCount(); ++row)
        if (GetSel(row) > 0)
            rows.push_back(row);
    return rows;
}

// Looks for each number's text among the rows and notes where it stands; the item data plays no
// part. A row whose text matches no number keeps its former entry in m_order.
void CPaletteRowListBox::RebuildOrder()
{
    for (int number = 0; number < rowCount; ++number) {
        const CString text = RowText(number);
        for (int row = 0; row < GetCount() && row < rowCount; ++row) {
            CString shown;
            GetText(row, shown);
            if (shown == text)
                m_order[row] = number;
        }
    }
}

int CPaletteRowListBox::RowAt(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    if (point.x < client.left || point.x >= client.right || GetCount() == 0)
        return -1;
    // This test has to precede ItemFromPoint, which reports the nearest item and could turn a
    // point in the blank space under the rows into the last row. The answer is rowCount because
    // the drop code takes 16 as the end of the list.
    CRect last;
    if (GetItemRect(GetCount() - 1, &last) != LB_ERR && point.y >= last.bottom)
        return rowCount;
    BOOL outside = FALSE;
    const UINT row = ItemFromPoint(point, outside);
    return outside || (int)row >= GetCount() ? -1 : (int)row;
}

// --- Mouse ---------------------------------------------------------------------------------------

void CPaletteRowListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    const bool shift = (nFlags & MK_SHIFT) != 0;
    const int row = RowAt(point);
    // Row 16, the space below the rows, counts as no row for a press.
    m_pressedRow = row >= 0 && row < GetCount() ? row : -1;
    m_buttonHeld = true;
    // A press on a selected row may start a drag of the whole selection: the list's own
    // handling, which would select that row alone, is skipped.
    if (m_pressedRow >= 0 && GetSel(m_pressedRow) > 0) {
        m_pressedOnSelected = true;
        return;
    }
    for (int i = 0; i < GetCount(); ++i)
        SetSel(i, FALSE);
    // The loop stops short of the pressed row, which is left to the list's own handling in
    // Default(). With anchor 3, a press on 6 selects 3, 4 and 5 here, and a press on 1 selects 3
    // and 2. The anchor stays, so a further Shift press extends from the same row.
    if (shift && m_anchor >= 0 && m_pressedRow >= 0) {
        const int step = m_pressedRow > m_anchor ? 1 : -1;
        for (int i = m_anchor; i != m_pressedRow; i += step)
            SetSel(i, TRUE);
    } else {
        m_anchor = m_pressedRow;
    }
    Default();
}

void CPaletteRowListBox::OnLButtonUp(UINT, CPoint)
{
    // The flag is still set only when no drag began, so this completes the click that
    // OnLButtonDown put off: of several selected rows the pressed one remains, and a single
    // selected row is deselected.
    if (m_pressedOnSelected && m_pressedRow >= 0 && GetSel(m_pressedRow) > 0) {
        if (GetSelCount() > 1) {
            for (int i = 0; i < GetCount(); ++i)
                SetSel(i, i == m_pressedRow);
            m_anchor = m_pressedRow;
        } else {
            SetSel(m_pressedRow, FALSE);
        }
    }
    m_pressedOnSelected = false;
    m_buttonHeld = false;
    Default();
}

void CPaletteRowListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    const int row = RowAt(point);
    // The drag starts once the pointer leaves the pressed row, so a small movement within the row
    // still counts as a click.
    if (m_buttonHeld && (nFlags & MK_LBUTTON) && !(nFlags & MK_SHIFT) && row != m_pressedRow &&
        GetSelCount() > 0) {
        // Both flags are cleared before the drag because the OLE loop takes the button release
        // itself, so OnLButtonUp cannot be relied on to clear them.
        m_buttonHeld = false;
        m_pressedOnSelected = false;
        RunDrag();
        return;
    }
    Default();
}

void CPaletteRowListBox::OnDestroy()
{
    m_dropTarget.m_list = nullptr;
    // Revoked while the window still exists, since the registration is tied to its handle.
    m_dropTarget.Revoke();
    CListBox::OnDestroy();
}

// --- Drag ----------------------------------------------------------------------------------------

void CPaletteRowListBox::RunDrag()
{
    HGLOBAL flags = ::GlobalAlloc(GMEM_MOVEABLE, rowCount * sizeof(int));
    if (flags == nullptr)
        return;
    if (auto* words = static_cast<int*>(::GlobalLock(flags))) {
        // One int per row, 1 for selected. The drop code checks only that the format is present
        // and takes the rows from the live selection, so these values are not read back.
        for (int row = 0; row < rowCount; ++row)
            words[row] = row < GetCount() && GetSel(row) > 0 ? 1 : 0;
        ::GlobalUnlock(flags);
    }
    COleDataSource source;
    source.CacheGlobalData(dragFormat, flags);
    // Cleared so that the row of an earlier drag cannot be used again; TakeDrop sets it while
    // DoDragDrop is running.
    m_dropRow = -1;
    const DWORD effect = source.DoDragDrop(DROPEFFECT_MOVE);
    if (effect == DROPEFFECT_MOVE && FinishDrop())
        return;
    MoveMark(-1);
    m_dropRow = -1;
}

DWORD CPaletteRowListBox::DragFeedback(CPoint point)
{
    const int row = RowAt(point);
    const int count = GetSelCount();
    if (m_exchange) {
        // The whole block must fit and hold no selected row: with three rows selected, row 13 fits
        // (13 + 3 = 16) and row 14 does not.
        bool free = row >= 0 && row < rowCount && count > 0 && row + count <= rowCount;
        for (int i = row; free && i < row + count; ++i)
            free = GetSel(i) <= 0;
        if (!free)
            return DROPEFFECT_NONE;
        SendMessage(LB_SETCARETINDEX, row, FALSE);
        return DROPEFFECT_MOVE;
    }
    if (row == rowCount || (row >= 0 && GetSel(row) <= 0)) {
        MoveMark(row);
        return DROPEFFECT_MOVE;
    }
    return DROPEFFECT_NONE;
}

DWORD CPaletteRowListBox::TakeDrop(CPoint point)
{
    const int row = RowAt(point);
    // The move effect is returned even when the place is refused; the -1 stored here is what makes
    // FinishDrop do nothing.
    m_dropRow = row < 0 || (row == rowCount && m_exchange) ? -1 : row;
    return DROPEFFECT_MOVE;
}

BOOL CPaletteRowListBox::FinishDrop()
{
    const int row = m_dropRow;
    MoveMark(-1);
    m_dropRow = -1;
    if (row < 0 || GetSelCount() <= 0)
        return FALSE;
    const int before[rowCount] = {m_order[0],  m_order[1],  m_order[2],  m_order[3], m_order[4],  m_order[5],
                                  m_order[6],  m_order[7],  m_order[8],  m_order[9], m_order[10], m_order[11],
                                  m_order[12], m_order[13], m_order[14], m_order[15]};
    if (m_exchange)
        ExchangeSelectedTo(row);
    else
        MoveSelectedTo(row);
    // A drop can leave the order as it was, such as row 3 dropped before row 4, and then counts as
    // no change.
    return !std::equal(before, before + rowCount, m_order) ? TRUE : FALSE;
}

void CPaletteRowListBox::MoveSelectedTo(int dropRow)
{
    const std::vector<int> selected = SelectedRows();
    if (selected.empty() || dropRow < 0 || dropRow > rowCount)
        return;
    // A drop on a selected row has no place to go.
    if (dropRow < GetCount() && GetSel(dropRow) > 0)
        return;
    // The band must go while the rows are still in place, since InvertMark works out its position
    // from the item rectangles.
    MoveMark(-1);
    std::vector<CString> texts;
    std::vector<DWORD_PTR> data;
    for (int row : selected) {
        CString text;
        GetText(row, text);
        texts.push_back(text);
        data.push_back(GetItemData(row));
    }
    int above = 0;
    // Deleting from the bottom up keeps the smaller row numbers valid. The counter holds how many
    // deleted rows lay before the drop row: with rows 1 and 2 dropped at 5 it is 2, and they go in
    // at 3, directly after the former row 4.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        if (*it < dropRow)
            ++above;
        DeleteString(*it);
    }
    // For a drop at the end, GetCount() is read after the deletions: with two of sixteen rows
    // taken out it is 14.
    const int insert = dropRow >= rowCount ? GetCount() : std::max(0, dropRow - above);
    for (size_t k = 0; k < texts.size(); ++k) {
        InsertString(insert + (int)k, texts[k]);
        SetItemData(insert + (int)k, data[k]);
    }
    RebuildOrder();
    for (int i = 0; i < GetCount(); ++i)
        SetSel(i, i >= insert && i < insert + (int)texts.size());
    SendMessage(LB_SETCARETINDEX, insert, FALSE);
    m_anchor = insert;
    m_dropRow = -1;
}

void CPaletteRowListBox::ExchangeSelectedTo(int dropRow)
{
    const std::vector<int> selected = SelectedRows();
    const int n = (int)selected.size();
    if (n == 0 || dropRow < 0 || dropRow + n > rowCount || dropRow + n > GetCount())
        return;
    for (int i = dropRow; i < dropRow + n; ++i)
        if (GetSel(i) > 0)
            return;
    struct Row {
        CString text;
        DWORD_PTR data;
    };
    auto take = [this](int row) {
        Row r;
        GetText(row, r.text);
        r.data = GetItemData(row);
        return r;
    };
    // Both blocks are copied before anything is deleted, because the row numbers no longer hold
    // afterwards.
    std::vector<Row> a, b;
    for (int row : selected)
        a.push_back(take(row));
    for (int row = dropRow; row < dropRow + n; ++row)
        b.push_back(take(row));
    const int first = selected.front();
    std::vector<int> gone(selected);
    for (int row = dropRow; row < dropRow + n; ++row)
        gone.push_back(row);
    std::sort(gone.begin(), gone.end());
    int above = 0;
    for (int row : gone)
        if (row < dropRow)
            ++above;
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
        DeleteString(*it);
    // When rows 1 and 2 trade with 5 and 6, the deletions leave 0, 3, 4, 7 and so on; two deleted
    // rows lay above 5, so the selected rows go in at 3.
    const int insertA = std::max(0, dropRow - above);
    for (int k = 0; k < n; ++k) {
        InsertString(insertA + k, a[k].text);
        SetItemData(insertA + k, a[k].data);
    }
    // In the same example the displaced rows go in at 1 and push the selected ones down to 5 and
    // 6. They form one block at the first selected row, even when the selection was scattered.
    const int insertB = std::min(first, GetCount());
    for (int k = 0; k < n; ++k) {
        InsertString(insertB + k, b[k].text);
        SetItemData(insertB + k, b[k].data);
    }
    RebuildOrder();
    for (int i = 0; i < GetCount(); ++i)
        SetSel(i, i >= dropRow && i < dropRow + n);
    SendMessage(LB_SETCARETINDEX, dropRow, FALSE);
    m_anchor = dropRow;
    m_dropRow = -1;
}

// --- Insertion mark ------------------------------------------------------------------------------

void CPaletteRowListBox::InvertMark(int row)
{
    if (row < 0 || GetSafeHwnd() == nullptr || GetCount() == 0)
        return;
    CRect client, item;
    GetClientRect(&client);
    int y = 0;
    // Row 16 has no item of its own, so its band lies on the bottom edge of the last row.
    if (row < GetCount() && GetItemRect(row, &item) != LB_ERR)
        y = item.top;
    else if (GetItemRect(GetCount() - 1, &item) != LB_ERR)
        y = item.bottom;
    HDC dc = ::GetDC(GetSafeHwnd());
    ::IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    CBrush* halftone = CBrush::GetHalftoneBrush();
    HGDIOBJ old =
        ::SelectObject(dc, halftone != nullptr ? halftone->GetSafeHandle() : ::GetStockObject(GRAY_BRUSH));
    ::PatBlt(dc, client.left, y - 2, client.Width(), 4, PATINVERT);
    ::SelectObject(dc, old);
    ::ReleaseDC(GetSafeHwnd(), dc);
}

// m_markRow records the band on screen and changes here alone; the old band is inverted away
// before the new one is drawn. Calling InvertMark from elsewhere would put the two out of step.
// Row -1 passes in exchange mode too, so a band can still be removed.
void CPaletteRowListBox::MoveMark(int row)
{
    if (m_exchange && row >= 0)
        return;  // exchange mode shows the caret, not a band
    if (row == m_markRow)
        return;
    InvertMark(m_markRow);
    m_markRow = row;
    InvertMark(m_markRow);
}
