// CTreeListCtrl: set-up, filling, the tree and its rows, queries and the tree operations.
#include "framework/TreeListCtrl.h"

#include "framework/TreeListEdit.h"

// Shows a tree of items in a flat list control. Items are linked by first child and next sibling,
// and each carries a chain of cells, one per column. A shown item's m_row is its list row, -1
// means it has none, and the row's data points back at the item. Changes to the tree end any edit
// first, then alter the links or the expanded flag and let SyncRows bring the list into line.
// InsertItem sets the current item and column, which AddSubItem and the SetCurrentCell methods go
// on from, so an item is filled from left to right.
IMPLEMENT_DYNAMIC(CTreeListCtrl, CListCtrl)

CTreeListCtrl::CTreeListCtrl() : m_backColor(::GetSysColor(COLOR_WINDOW))
{
    // Text, background and line; the same when disabled (grey text); selected text and background.
    const int system[8] = {COLOR_WINDOWTEXT, COLOR_WINDOW,       COLOR_ACTIVEBORDER,  COLOR_GRAYTEXT,
                           COLOR_WINDOW,     COLOR_ACTIVEBORDER, COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT};
    for (int i = 0; i < 8; ++i)
        m_defaultColors[i] = ::GetSysColor(system[i]);
}

CTreeListCtrl::~CTreeListCtrl()
{
    // The editors go before the items they may belong to.
    DeleteEditors();
    CTreeListItem::DeleteSubtree(m_root);
    m_root = nullptr;
    if (m_tipCreated && m_tipCtrl.GetSafeHwnd() != nullptr)
        m_tipCtrl.DestroyWindow();
}

BOOL CTreeListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CListCtrl::Create(style, rect, parent, id))
        return FALSE;
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // The parent is also the window that Notify sends to.
    m_pOwner = parent;
    // Without HDS_FULLDRAG the columns are not redrawn while a divider is dragged, only when it is
    // let go.
    if (CHeaderCtrl* header = GetHeaderCtrl())
        header->ModifyStyle(HDS_FULLDRAG, 0);
    if (m_tipCtrl.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
        m_tipCreated = true;
        CRect client;
        GetClientRect(&client);
        m_tipCtrl.AddTool(this, "", &client, TipToolId);
        // Setting a maximum width makes the tip honour line breaks in its text; this one is too
        // large to cause wrapping.
        m_tipCtrl.SetMaxTipWidth(2147483647);
        m_tipCtrl.SetDelayTime(TTDT_INITIAL, 1);
        m_tipCtrl.SetDelayTime(TTDT_AUTOPOP, 65535);
        m_tipCtrl.SetDelayTime(TTDT_RESHOW, 1);
        m_tipCtrl.Activate(FALSE);
    }
    return TRUE;
}

void CTreeListCtrl::SetPointFont(int size, const char* face)
{
    // A CFont holds one font, so the old one is deleted before the new one is made. Without a
    // window only the font is created here.
    if (m_font.GetSafeHandle() != nullptr)
        m_font.DeleteObject();
    m_font.CreatePointFont(size, face);
    if (GetSafeHwnd() == nullptr)
        return;
    SetFont(&m_font);
    SetRowHeightFromFont(size);
    Invalidate();
}

void CTreeListCtrl::SetRowHeightFromFont(int size)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The size is in tenths of a point: 90 means 9 points and gives 90 / 10 + 6 = 15 pixels.
    const int wanted = size / 10 + 6;
    int height = wanted;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A report list has no call for its row height, but a row is at least as high as its state
        // images. A one-pixel-wide image list of the wanted height therefore sets it.
        HIMAGELIST images = ImageList_Create(1, height, ILC_COLOR, 1, 1);
        HIMAGELIST old = (HIMAGELIST)SendMessage(LVM_SETIMAGELIST, LVSIL_STATE, (LPARAM)images);
        // Only an image list made by an earlier pass is destroyed; one set by someone else is left
        // to its owner.
        if (old != nullptr && old == m_rowImages)
            ImageList_Destroy(old);
        m_rowImages = images;
        // Some lists pad the image height: the rows are measured and the image fitted once.
        const bool probe = GetItemCount() == 0;
        // An empty list has nothing to measure, so a row is put in for the moment and taken out
        // again below.
        if (probe)
            CListCtrl::InsertItem(0, "");
        CRect row;
        const int measured = GetItemRect(0, &row, LVIR_BOUNDS) ? row.Height() : wanted;
        if (probe)
            CListCtrl::DeleteItem(0);
        // With 15 wanted and 17 measured, the next pass uses an image of 15 - 2 = 13. The loop
        // stops when the height fits or the image would fall below one pixel.
        if (measured == wanted || height - (measured - wanted) < 1)
            break;
        height -= measured - wanted;
    }
}

void CTreeListCtrl::SetDefaultColors(COLORREF text, COLORREF back, COLORREF line)
{
    m_defaultColors[CTreeListCell::ColorText] = text;
    m_defaultColors[CTreeListCell::ColorBack] = back;
    m_defaultColors[CTreeListCell::ColorLine] = line;
}

void CTreeListCtrl::SetDefaultSelectionColors(COLORREF text, COLORREF back)
{
    m_defaultColors[CTreeListCell::ColorSelectedText] = text;
    m_defaultColors[CTreeListCell::ColorSelectedBack] = back;
}

int CTreeListCtrl::AddColumn(const char* title, int width, int share)
{
    const int index = InsertColumn(m_lastColumn + 1, title, LVCFMT_LEFT, width);
    if (index < 0)
        return -1;
    // Titles, widths and shares grow together with the columns, so one index fits all three. A
    // refused column returns before any of them changes.
    m_lastColumn = index;
    m_titles.Add(title ? title : "");
    m_widths.Add(width);
    m_shares.Add(share);
    return index;
}

// --- Filling -----------------------------------------------------------------------------------

namespace {
CTreeListCell* NewCell(const CTreeListCtrl& control, int column, int id, const char* text, int editable,
                       int type)
{
    auto* cell = new CTreeListCell;
    cell->m_column = column;
    cell->m_itemId = id;
    cell->m_text = text ? text : "";
    // The defaults are copied into the cell, so later changes to the control's default colours
    // reach only cells made afterwards.
    cell->m_colorMode = control.m_defaultColorMode;
    for (int i = 0; i < CTreeListCell::ColorCount; ++i)
        cell->m_colors[i] = control.m_defaultColors[i];
    cell->m_editable = editable;
    cell->m_editType = type;
    // File and folder cells start with the path ellipsis; SetCurrentCellPathEllipsis can change
    // that.
    cell->m_pathEllipsis = type == CTreeListCtrl::EditFile || type == CTreeListCtrl::EditFolder;
    return cell;
}
}  // namespace

int CTreeListCtrl::InsertItem(const char* text, int parentId, int /*position*/, int editable, int editType)
{
    EndEdit(TRUE, TRUE);
    // A negative parent id, or one that is not found, makes a top-level item.
    CTreeListItem* parent = parentId >= 0 ? FindItem(parentId) : nullptr;
    auto* item = new CTreeListItem;
    item->m_parent = parent;
    item->m_depth = parent != nullptr ? parent->m_depth + 1 : 0;
    if (parent != nullptr) {
        // The new item goes last among its siblings, whatever position the caller passes.
        if (parent->m_firstChild == nullptr)
            parent->m_firstChild = item;
        else
            parent->m_firstChild->GetLastSibling()->m_next = item;
    } else if (m_root == nullptr) {
        m_root = item;
    } else {
        m_root->GetLastSibling()->m_next = item;
    }
    // Ids count up by one and are not given out again after DeleteTreeItem. DeleteAllItems sets
    // the counter back to -1, so the next id is 0.
    const int id = m_currentItem + 1;
    item->m_id = id;
    m_currentItem = id;
    m_currentColumn = 0;
    item->m_firstCell = NewCell(*this, 0, id, text, editable, editType);
    // An item under a collapsed parent needs no row yet; Expand makes it later.
    if (item->IsShown())
        SyncRows();
    MeasureCell(id, 0);
    return id;
}

int CTreeListCtrl::AddSubItem(const char* text, int editable, int editType)
{
    return InsertCell(m_currentItem, m_currentColumn + 1, text, editable, editType);
}

int CTreeListCtrl::InsertCell(int id, int column, const char* text, int editable, int editType)
{
    // AddSubItem has already passed m_currentColumn + 1, so after this step the current column is
    // the new cell's and the SetCurrentCell methods reach it.
    ++m_currentColumn;
    EndEdit(TRUE, TRUE);
    CTreeListItem* item = FindItem(id);
    // Cells form a chain, so the one for column - 1 must exist: column 2 cannot be added before
    // column 1, and the call then returns 0.
    CTreeListCell* before = item != nullptr ? item->GetCell(column - 1) : nullptr;
    if (before == nullptr)
        return 0;
    CTreeListCell* cell = NewCell(*this, column, id, text, editable, editType);
    cell->m_next = before->m_next;
    before->m_next = cell;
    MeasureCell(id, column);
    return 1;
}

namespace {
CTreeListCell* CurrentCell(const CTreeListCtrl& control, int column)
{
    CTreeListItem* item = control.FindItem(control.GetCurrentItemId());
    return item != nullptr ? item->GetCell(column) : nullptr;
}
}  // namespace

void CTreeListCtrl::SetCurrentCellTexts(const char* display, const char* tip)
{
    if (CTreeListCell* cell = CurrentCell(*this, m_currentColumn)) {
        cell->m_display = display ? display : "";
        cell->m_tip = tip ? tip : "";
        // Either text can decide whether the cell needs a tip, so that is worked out again.
        MeasureCell(m_currentItem, m_currentColumn);
    }
}

void CTreeListCtrl::SetCurrentCellPathEllipsis(bool on)
{
    if (CTreeListCell* cell = CurrentCell(*this, m_currentColumn))
        cell->m_pathEllipsis = on;
}

void CTreeListCtrl::SetCurrentCellCheck(int state)
{
    if (CTreeListCell* cell = CurrentCell(*this, m_currentColumn))
        cell->m_check = state;
}

void CTreeListCtrl::SetCurrentCellRange(int minimum, int maximum)
{
    if (CTreeListCell* cell = CurrentCell(*this, m_currentColumn)) {
        cell->m_min = minimum;
        cell->m_max = maximum;
    }
}

void CTreeListCtrl::SetCurrentCellWholeNumber(int minimum, int maximum)
{
    SetCurrentCellRange(minimum, maximum);
    if (CTreeListCell* cell = CurrentCell(*this, m_currentColumn))
        cell->m_numberKind = CTreeListCell::WholeNumber;
}

void CTreeListCtrl::SetCurrentCellDecimalNumber(double minimum, double maximum)
{
    if (CTreeListCell* cell = CurrentCell(*this, m_currentColumn)) {
        // The decimal limits have fields of their own; the whole-number range in m_min and m_max
        // stays as it was.
        cell->m_numberKind = CTreeListCell::DecimalNumber;
        cell->m_decimalMin = minimum;
        cell->m_decimalMax = maximum;
    }
}

void CTreeListCtrl::AddCurrentCellChoice(const char* text)
{
    if (CTreeListCell* cell = CurrentCell(*this, m_currentColumn))
        cell->AddChoice(text);
}

void CTreeListCtrl::SetCurrentItemExpandFlag(int expanded)
{
    // Only the flag is set, with no new rows and no message to the owner. The list follows at the
    // next SyncRows, such as when a shown item is inserted.
    if (CTreeListItem* item = FindItem(m_currentItem))
        item->m_expanded = expanded;
}

namespace {
void RedrawRow(CTreeListCtrl& control, CTreeListItem* item)
{
    // An item without a row, or a control without a window, has nothing to redraw.
    if (item != nullptr && item->m_row >= 0 && control.GetSafeHwnd() != nullptr)
        control.RedrawItems(item->m_row, item->m_row);
}
}  // namespace

void CTreeListCtrl::SetCellColorMode(int id, int column, int mode)
{
    CTreeListItem* item = FindItem(id);
    if (CTreeListCell* cell = GetCell(item, column)) {
        cell->m_colorMode = mode;
        RedrawRow(*this, item);
    }
}

void CTreeListCtrl::SetCellColors(int id, int column, COLORREF text, COLORREF back, COLORREF line)
{
    CTreeListItem* item = FindItem(id);
    if (CTreeListCell* cell = GetCell(item, column)) {
        cell->m_colors[CTreeListCell::ColorText] = text;
        cell->m_colors[CTreeListCell::ColorBack] = back;
        cell->m_colors[CTreeListCell::ColorLine] = line;
        RedrawRow(*this, item);
    }
}

void CTreeListCtrl::SetCellCheck(int id, int column, int state)
{
    CTreeListItem* item = FindItem(id);
    if (CTreeListCell* cell = GetCell(item, column)) {
        cell->m_check = state;
        RedrawRow(*this, item);
    }
}

void CTreeListCtrl::SetCellText(int id, int column, const char* text)
{
    CTreeListItem* item = FindItem(id);
    if (CTreeListCell* cell = GetCell(item, column)) {
        cell->m_text = text ? text : "";
        MeasureCell(id, column);
        RedrawRow(*this, item);
    }
}

void CTreeListCtrl::DeleteAllItems()
{
    EndEdit(TRUE, TRUE);
    CTreeListItem::DeleteSubtree(m_root);
    m_root = nullptr;
    m_currentItem = -1;
    m_currentColumn = 0;
    // The remembered tip cell may be gone with its item, so it is forgotten.
    m_tipColumn = m_tipRow = -1;
    if (GetSafeHwnd() != nullptr)
        CListCtrl::DeleteAllItems();
}

void CTreeListCtrl::DeleteTreeItem(int id)
{
    EndEdit(FALSE, TRUE);
    CTreeListItem* item = FindItem(id);
    if (item == nullptr)
        return;
    // The list rows point at the items: the rows of the subtree go before the items do.
    if (GetSafeHwnd() != nullptr) {
        CArray<int, int> rows;
        for (CTreeListItem* walk = item; walk != nullptr; walk = walk->GetNextPreorder()) {
            // In preorder the subtree ends at the first other item that is no deeper than its
            // root.
            if (walk != item && walk->m_depth <= item->m_depth)
                break;
            if (walk->m_row >= 0)
                rows.Add(walk->m_row);
        }
        // From the highest row down, because each deletion moves the later rows up. For rows 2, 3
        // and 4, deleting 2 first would turn 3 into 2 and the stored numbers would miss.
        for (INT_PTR i = rows.GetSize() - 1; i >= 0; --i)
            CListCtrl::DeleteItem(rows[i]);
    }
    // Walking the links instead of the items removes a first child, a first root and a later
    // sibling in the same way.
    CTreeListItem** link = item->m_parent != nullptr ? &item->m_parent->m_firstChild : &m_root;
    while (*link != nullptr && *link != item)
        link = &(*link)->m_next;
    if (*link == item)
        *link = item->m_next;
    // The item is cut off from its later siblings, or DeleteSubtree would follow the link and
    // delete them too.
    item->m_next = nullptr;
    CTreeListItem::DeleteSubtree(item);
    m_tipColumn = m_tipRow = -1;
    // The remaining items still hold their old row numbers, which this renews.
    SyncRows();
}

// --- Queries -------------------------------------------------------------------------------------

CTreeListItem* CTreeListCtrl::FindItem(int id) const
{
    for (CTreeListItem* item = m_root; item != nullptr; item = item->GetNextPreorder())
        if (item->m_id == id)
            return item;
    return nullptr;
}

CTreeListItem* CTreeListCtrl::FindItemByText(const char* text) const
{
    const CString wanted = text ? text : "";
    // The first match in tree order wins; only column 0 is compared, and case counts.
    for (CTreeListItem* item = m_root; item != nullptr; item = item->GetNextPreorder())
        if (item->m_firstCell != nullptr && item->m_firstCell->m_text == wanted)
            return item;
    return nullptr;
}

CTreeListCell* CTreeListCtrl::GetCell(CTreeListItem* item, int column) const
{
    // A null item is accepted, so callers can pass the result of FindItem unchecked.
    if (item == nullptr || column < 0 || column > m_lastColumn)
        return nullptr;
    return item->GetCell(column);
}

CTreeListItem* CTreeListCtrl::GetItemAtRow(int row) const
{
    if (row < 0)
        return nullptr;
    for (CTreeListItem* item = m_root; item != nullptr; item = item->GetNextShown())
        if (item->m_row == row)
            return item;
    return nullptr;
}

BOOL CTreeListCtrl::GetCellRect(int id, int column, CRect& rect, int kind) const
{
    CTreeListItem* item = FindItem(id);
    if (item == nullptr || !item->IsShown() || item->m_row < 0 || GetCell(item, column) == nullptr)
        return FALSE;
    if (column > 0)
        return GetSubItemRect(item->m_row, column, kind, rect);
    if (!GetItemRect(item->m_row, &rect, kind))
        return FALSE;
    // For column 0 the list returns the bounds of the whole row, so the right edge is cut back to
    // where column 1 begins: a row from 0 to 400 with column 1 at 150 gives 0 to 150.
    if (m_lastColumn >= 1) {
        CRect next;
        if (GetSubItemRect(item->m_row, 1, LVIR_BOUNDS, next) && (next.left > 0 || next.right > 0))
            rect.right = next.left;
    }
    return TRUE;
}

void CTreeListCtrl::HitTest(int x, int y, int& column, int& row) const
{
    // Three outcomes are possible: a row with a column is a cell, a row with column -1 is the left
    // strip of an item with children, and row -1 is no hit.
    column = -1;
    row = CListCtrl::HitTest(CPoint(x, y));
    if (row < 0) {
        // The list answers only on an item's label: any x on the row's height counts.
        for (int i = GetTopIndex(); i >= 0 && i < GetItemCount(); ++i) {
            CRect bounds;
            if (!GetItemRect(i, &bounds, LVIR_BOUNDS))
                break;
            if (y >= bounds.top && y < bounds.bottom) {
                row = i;
                break;
            }
            // The rows run downwards, so once one starts below y no later one can match.
            if (bounds.top > y)
                break;
        }
    }
    if (row < 0)
        return;
    CRect bounds;
    GetItemRect(row, &bounds, LVIR_BOUNDS);
    const int offset = x - bounds.left;
    // In the property layout, unless flat, the first 14 pixels of a row belong to no cell. An
    // offset of 10 gives the row with column -1 if the item has children, and no hit if it has
    // none.
    if ((m_treeStyle & TreeStylePropertyLayout) != 0 && (m_treeStyle & TreeStyleFlat) == 0 && offset <= 14) {
        CTreeListItem* item = GetItemAtRow(row);
        if (item == nullptr || item->m_firstChild == nullptr)
            row = -1;
        column = -1;
        return;
    }
    CRect first;
    if (m_lastColumn < 1 || !GetSubItemRect(row, 1, LVIR_BOUNDS, first) || x < first.left) {
        column = 0;
        return;
    }
    for (int c = 1; c <= m_lastColumn; ++c) {
        CRect cellRect;
        // The right edge counts as inside, so an x shared by two columns goes to the left one,
        // which is tried first.
        if (GetSubItemRect(row, c, LVIR_BOUNDS, cellRect) && cellRect.left <= x && x <= cellRect.right) {
            column = c;
            return;
        }
    }
    row = -1;
}

// --- Rows ------------------------------------------------------------------------------------------

void CTreeListCtrl::Renumber()
{
    int row = 0;
    // All rows are cleared first because the second walk reaches only shown items. For a collapsed
    // A with child B, followed by C, the result is A 0, B -1 and C 1.
    for (CTreeListItem* item = m_root; item != nullptr; item = item->GetNextPreorder())
        item->m_row = -1;
    for (CTreeListItem* item = m_root; item != nullptr; item = item->GetNextShown())
        item->m_row = row++;
}

void CTreeListCtrl::SyncRows()
{
    Renumber();
    if (GetSafeHwnd() == nullptr)
        return;
    // Delete the rows whose item is no longer shown, then insert the missing ones in order.
    for (int row = GetItemCount() - 1; row >= 0; --row) {
        // The row's data is read as a live item, so items must not be deleted while a row still
        // points at them. Going from the bottom up keeps the rows still to be checked in place.
        auto* item = (CTreeListItem*)GetItemData(row);
        if (item == nullptr || item->m_row < 0)
            CListCtrl::DeleteItem(row);
    }
    for (CTreeListItem* item = m_root; item != nullptr; item = item->GetNextShown()) {
        // When the walk reaches row n, all rows above it are already right. If the list holds A
        // and C and the tree shows A, B and C, A matches, row 1 holds C and so B goes in there,
        // and C then matches at row 2.
        if (item->m_row < GetItemCount() && (CTreeListItem*)GetItemData(item->m_row) == item)
            continue;
        LVITEMA row = {};
        row.mask = LVIF_PARAM | LVIF_TEXT;
        row.iItem = item->m_row;
        // The row text stays empty: the texts live in the cells, reached through the pointer in
        // lParam.
        row.pszText = const_cast<char*>("");
        row.lParam = (LPARAM)item;
        CListCtrl::InsertItem(&row);
    }
}

void CTreeListCtrl::Expand(int id)
{
    CTreeListItem* item = FindItem(id);
    if (item == nullptr || item->m_expanded)
        return;
    EndEdit(TRUE, TRUE);
    item->m_expanded = 1;
    SyncRows();
    // MeasureCell cannot measure an item without a row, so the cells that have just come into view
    // are measured now. The walk ends at the first shown item no deeper than this one.
    for (CTreeListItem* shown = item->GetNextShown(); shown != nullptr && shown->m_depth > item->m_depth;
         shown = shown->GetNextShown())
        for (CTreeListCell* cell = shown->m_firstCell; cell != nullptr; cell = cell->m_next)
            MeasureCell(shown->m_id, cell->m_column);
    Notify(WM_TREELIST_EXPANDED, 0, 0);
}

int CTreeListCtrl::Collapse(int id)
{
    CTreeListItem* item = FindItem(id);
    // The result is 1 only when something was really collapsed. The owner gets the same message as
    // for Expand.
    if (item == nullptr || !item->m_expanded)
        return 0;
    EndEdit(TRUE, TRUE);
    item->m_expanded = 0;
    SyncRows();
    Notify(WM_TREELIST_EXPANDED, 0, 0);
    return 1;
}

void CTreeListCtrl::MoveControl(const RECT& rect, BOOL repaint)
{
    EndEdit(TRUE, TRUE);
    MoveWindow(&rect, repaint);
    // Columns only grow here; when the control becomes narrower they keep their widths.
    if ((m_treeStyle & TreeStyleKeepWidths) == 0 && m_lastColumn >= 0) {
        CRect client;
        GetClientRect(&client);
        int used = 0;
        for (int c = 0; c <= m_lastColumn; ++c)
            used += GetColumnWidth(c);
        const int spare = client.Width() - used;
        if (spare > 0) {
            // Each column takes its share of the spare width; the last sharing column takes
            // what rounding leaves.
            int given = 0, lastSharing = -1, shares = 0;
            for (int c = 0; c <= m_lastColumn; ++c)
                if (m_shares[c] > 0) {
                    lastSharing = c;
                    shares += m_shares[c];
                }
            for (int c = 0; c <= m_lastColumn; ++c) {
                if (m_shares[c] <= 0)
                    continue;
                // Shares are percentages. A spare width of 101 with shares 50 and 50 gives the
                // first column 50 and the last one the remaining 51. If the shares add up to less
                // than 100, the rest of the spare width stays unused.
                int extra = spare * m_shares[c] / 100;
                if (c == lastSharing && shares >= 100)
                    extra = spare - given;
                given += extra;
                SetColumnWidth(c, GetColumnWidth(c) + extra);
            }
        }
    }
    // New column widths can cut off texts that fitted before, or the reverse, so the shown cells
    // are measured again.
    for (CTreeListItem* item = m_root; item != nullptr; item = item->GetNextShown())
        for (CTreeListCell* cell = item->m_firstCell; cell != nullptr; cell = cell->m_next)
            MeasureCell(item->m_id, cell->m_column);
    Notify(WM_TREELIST_MOVING, 0, 0);
}

void CTreeListCtrl::MeasureCell(int id, int column)
{
    CTreeListItem* item = FindItem(id);
    CTreeListCell* cell = GetCell(item, column);
    if (cell == nullptr)
        return;
    // A tip that says something other than the cell shows is needed at any width, so nothing is
    // measured.
    if (cell->GetTipSource() != cell->GetShownText()) {
        cell->m_tipNeeded = true;
        return;
    }
    // This answer stands when there is no window or row to measure in.
    cell->m_tipNeeded = false;
    CRect rect;
    if (GetSafeHwnd() == nullptr || item->m_row < 0 || !GetSubItemRect(item->m_row, column, LVIR_LABEL, rect))
        return;
    int width = GetStringWidth(cell->m_text);
    if (m_font.GetSafeHandle() != nullptr) {
        // The list measures with its own font; the cells are drawn with the control's.
        HDC dc = ::GetDC(m_hWnd);
        HGDIOBJ old = ::SelectObject(dc, m_font.GetSafeHandle());
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, cell->m_text, cell->m_text.GetLength(), &size);
        ::SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
        width = size.cx;
    }
    // The tip is needed only when the text is cut off: a width of 120 in a label of 100 needs one,
    // while exactly 100 fits.
    cell->m_tipNeeded = width > rect.Width();
}

bool CTreeListCtrl::IsNotifying() const
{
    // The style flag, an owner and the owner's window are all required; otherwise Notify sends
    // nothing and returns 0.
    return (m_treeStyle & TreeStyleNotify) != 0 && m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr;
}

LRESULT CTreeListCtrl::Notify(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsNotifying())
        return 0;
    // The old value is restored, not simply cleared: if the owner's handler causes another
    // notification, m_sending stays true until the outer one has returned.
    const bool wasSending = m_sending;
    m_sending = true;
    const LRESULT result = m_pOwner->SendMessage(message, wParam, lParam);
    m_sending = wasSending;
    return result;
}
