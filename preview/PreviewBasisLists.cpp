// The Basis page's BG list and animation list: columns, cells, rows and the selection.
#include "preview/PreviewBasisLists.h"

#include "platform/MessageBox.h"
#include "preview/PreviewBasisCells.h"
#include "res/PreviewBasisPageIds.h"
#include "res/PropertiesIds.h"

#include <algorithm>
#include <cmath>

namespace {
// Sets up the columns of two list controls, adds, deletes and swaps their rows, and reads and
// writes cells by row and column. The controls themselves hold the data: a row is the position of
// an item in the chain of root items, looked up afresh by walking that chain on each access.
// Numbers pass through the cell's text, with the text rules of the Basis page converting in both
// directions, while View goes through the cell's check state. Adding a row appends its cells from
// left to right, so the order of those calls must match the column enums.
struct ColumnSpec {
    UINT title;
    int width;
};

// Measures texts in a list's font, with the margins a header title or a cell keeps on both
// sides; 0 without a window.
class ListTextMeasure
{
public:
    // A list without a window leaves the device context null, and Width then gives 0 instead of
    // failing.
    explicit ListTextMeasure(CTreeListCtrl& list) : m_window(list.GetSafeHwnd())
    {
        m_dc = m_window != nullptr ? ::GetDC(m_window) : nullptr;
        // A device context from GetDC does not carry the window's font, so the list's font is
        // selected to measure texts as the list draws them.
        if (m_dc != nullptr)
            m_previous = ::SelectObject(m_dc, (HFONT)::SendMessageA(m_window, WM_GETFONT, 0, 0));
    }
    // The earlier font goes back before the context is released. The list's font is not deleted
    // here, because it was just borrowed from the window.
    ~ListTextMeasure()
    {
        if (m_dc == nullptr)
            return;
        ::SelectObject(m_dc, m_previous);
        ::ReleaseDC(m_window, m_dc);
    }
    // A copy would release the same device context a second time.
    ListTextMeasure(const ListTextMeasure&) = delete;
    ListTextMeasure& operator=(const ListTextMeasure&) = delete;

    // The pixels the widest of the texts needs.
    int Width(const std::vector<CString>& texts) const
    {
        // -1 stands for "nothing measured", which gives a width of 0 and so leaves a column's
        // preset width in force. An empty text that was measured counts as 0 and still gets its
        // margins.
        LONG widest = -1;
        for (const CString& text : texts) {
            SIZE size = {};
            if (m_dc != nullptr && ::GetTextExtentPoint32A(m_dc, text, text.GetLength(), &size))
                widest = std::max(widest, size.cx);
        }
        // Each side gets three edge widths: with an edge of 2 pixels, a text 50 pixels wide needs
        // 50 + 2 * 2 * 3 = 62.
        return widest < 0 ? 0 : widest + 2 * ::GetSystemMetrics(SM_CXEDGE) * 3;
    }

private:
    HWND m_window;
    HDC m_dc = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// The entries stand in the order of PreviewBgColumn, since the column number is the index both
// here and in BgCellRangeTexts. The widths are minimums that SetupColumns may enlarge.
const ColumnSpec BgColumns[BgColumnCount] = {{IDS_PREVIEW_COL_NUMBER, 20},
                                             {IDS_PREVIEW_COL_VIEW, 14},
                                             {IDS_PREVIEW_COL_SCREEN, 160},
                                             {IDS_PREVIEW_COL_CHARACTER, 160},
                                             {IDS_PREVIEW_COL_EXT_PALETTE, 160},
                                             {IDS_PREVIEW_COL_BG, 30},
                                             {IDS_PREVIEW_COL_PRIORITY, 40},
                                             {IDS_PREVIEW_COL_X, 40},
                                             {IDS_PREVIEW_COL_Y, 40},
                                             {IDS_PREVIEW_COL_START_X, 40},
                                             {IDS_PREVIEW_COL_START_Y, 40},
                                             {IDS_PREVIEW_COL_SCALE_X, 40},
                                             {IDS_PREVIEW_COL_SCALE_Y, 40},
                                             {IDS_PREVIEW_COL_ROTATE, 40},
                                             {IDS_PREVIEW_COL_COMMENT, 600}};

// Ordered by PreviewAnimationColumn in the same way; a new column needs its entry at the matching
// place.
const ColumnSpec AnimationColumns[AnimationColumnCount] = {
    {IDS_PREVIEW_COL_NUMBER, 20}, {IDS_PREVIEW_COL_VIEW, 14}, {IDS_PREVIEW_COL_LABEL, 160},
    {IDS_PREVIEW_COL_X, 40},      {IDS_PREVIEW_COL_Y, 40},    {IDS_PREVIEW_COL_COMMENT, 600}};

void SetupColumns(CTreeListCtrl& list, const ColumnSpec* columns, int count,
                  std::vector<CString> (*rangeTexts)(int column))
{
    list.ModifyTreeStyle(0, 0x1E4);
    if (list.GetSafeHwnd() != nullptr) {
        // The first argument removes styles and the second adds them. Dropping LVS_SINGLESEL
        // allows several selected rows, which CopyCellToSelectedRows relies on.
        list.ModifyStyle(LVS_SINGLESEL | LVS_NOCOLUMNHEADER, LVS_NOSORTHEADER);
        list.ModifyStyleEx(0, WS_EX_ACCEPTFILES);
        // The present extended styles are read and kept, because the call sets the whole group at
        // once.
        list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        if (CHeaderCtrl* header = list.GetHeaderCtrl())
            header->ModifyStyle(HDS_FULLDRAG, 0);
    }
    CString face;
    face.LoadString(IDS_PROP_FONT_FACE);
    // The size is in tenths of a point, so 90 is 9 points. The font must be set before the
    // measuring object below is made, as that object picks up the list's font when constructed.
    list.SetPointFont(90, face);
    list.m_backColor = ::GetSysColor(COLOR_WINDOW);
    list.SetDefaultColorMode(2);
    const ListTextMeasure measure(list);
    for (int i = 0; i < count; ++i) {
        CString title;
        title.LoadString(columns[i].title);
        // A column is at least as wide as its title and as the widest value it shows, so that
        // neither is cut short: ScaleX and ScaleY would both read "Sc..", and 32767 "327..".
        const int width = std::max({columns[i].width, measure.Width({title}), measure.Width(rangeTexts(i))});
        list.AddColumn(title, width, 0);
    }
}

CString RowNumberText(int row)
{
    CString text;
    text.Format("%d", row + 1);
    return text;
}

void RedrawRow(CTreeListCtrl& list, int row)
{
    // Callers that change cells directly, without the list's setters, use this to make the change
    // visible.
    if (list.GetSafeHwnd() != nullptr && row >= 0)
        list.RedrawItems(row, row);
}
}  // namespace

void SetupBgListColumns(CTreeListCtrl& list)
{
    SetupColumns(list, BgColumns, BgColumnCount, &BgCellRangeTexts);
}

void SetupAnimationListColumns(CTreeListCtrl& list)
{
    SetupColumns(list, AnimationColumns, AnimationColumnCount, &AnimationCellRangeTexts);
}

int GetListRowCount(const CTreeListCtrl& list)
{
    int count = 0;
    // Follows the root items alone; children of an item would not count as rows.
    for (CTreeListItem* item = list.GetRootItem(); item != nullptr; item = item->m_next)
        ++count;
    return count;
}

namespace {
CTreeListItem* ItemAtRow(const CTreeListCtrl& list, int row)
{
    // Without this test a negative row would skip the loop and return the first item. A row past
    // the end runs off the chain and gives null.
    if (row < 0)
        return nullptr;
    CTreeListItem* item = list.GetRootItem();
    for (int i = 0; item != nullptr && i < row; ++i)
        item = item->m_next;
    return item;
}
}  // namespace

CTreeListCell* GetListCell(const CTreeListCtrl& list, int row, int column)
{
    return list.GetCell(ItemAtRow(list, row), column);
}

CString GetListCellText(const CTreeListCtrl& list, int row, int column)
{
    const CTreeListCell* cell = GetListCell(list, row, column);
    // A missing cell reads as an empty text, so callers need not check the row first.
    return cell != nullptr ? cell->m_text : CString();
}

int GetListCellCheck(const CTreeListCtrl& list, int row, int column)
{
    const CTreeListCell* cell = GetListCell(list, row, column);
    return cell != nullptr && cell->m_check != 0 ? 1 : 0;
}

void SetListCellText(CTreeListCtrl& list, int row, int column, const char* text)
{
    // The row is turned into the item's id, by which the list addresses its cells; a row that does
    // not exist is passed over.
    if (CTreeListItem* item = ItemAtRow(list, row))
        list.SetCellText(item->m_id, column, text);
}

void SetListCellCheck(CTreeListCtrl& list, int row, int column, int checked)
{
    if (CTreeListItem* item = ItemAtRow(list, row))
        list.SetCellCheck(item->m_id, column, checked != 0 ? 1 : 0);
}

double GetBgCell(const CTreeListCtrl& list, int row, int column)
{
    // View has to be taken before the text rules, which would answer -1 for it.
    if (column == BgColumnView)
        return GetListCellCheck(list, row, column);
    return ParseBgCellValue(column, GetListCellText(list, row, column));
}

void SetBgCell(CTreeListCtrl& list, int row, int column, double value)
{
    if (column == BgColumnView)
        SetListCellCheck(list, row, column, value != 0);
    else if (column == BgColumnBg || (column >= BgColumnPriority && column <= BgColumnRotate))
        SetListCellText(list, row, column, FormatBgCellValue(column, value));
}

int GetAnimationCell(const CTreeListCtrl& list, int row, int column)
{
    if (column == AnimationColumnView)
        return GetListCellCheck(list, row, column);
    return ParseAnimationCellValue(column, GetListCellText(list, row, column));
}

void SetAnimationCell(CTreeListCtrl& list, int row, int column, int value)
{
    if (column == AnimationColumnView) {
        // Takes any nonzero value as checked, since SetListCellCheck reduces it to 0 or 1.
        SetListCellCheck(list, row, column, value);
    } else if (column == AnimationColumnX || column == AnimationColumnY) {
        CString text;
        text.Format("%d", value);
        SetListCellText(list, row, column, text);
    }
}

void SetBgRowDefaults(CTreeListCtrl& list, int row)
{
    SetListCellCheck(list, row, BgColumnView, 0);
    // One blank, not an empty text, stands for "no name": the functions that add marks leave it as
    // it is.
    for (int column : {BgColumnScreen, BgColumnCharacter, BgColumnExtPalette})
        SetListCellText(list, row, column, " ");
    // Runs over Priority, X, Y and the two start positions, which must stay neighbours in the
    // enum.
    for (int column = BgColumnPriority; column <= BgColumnStartY; ++column)
        SetListCellText(list, row, column, "0");
    // Going through SetBgCell gives the cells their usual form, "1.00" for the scales and "0" for
    // the turn. The BG number is not reset here.
    SetBgCell(list, row, BgColumnScaleX, 1.0);
    SetBgCell(list, row, BgColumnScaleY, 1.0);
    SetBgCell(list, row, BgColumnRotate, 0.0);
    SetListCellText(list, row, BgColumnComment, "");
}

void SetAnimationRowDefaults(CTreeListCtrl& list, int row)
{
    SetListCellCheck(list, row, AnimationColumnView, 0);
    SetListCellText(list, row, AnimationColumnLabel, " ");
    // The same starting position as AddAnimationRow gives a new row.
    SetListCellText(list, row, AnimationColumnX, "128");
    SetListCellText(list, row, AnimationColumnY, "96");
    SetListCellText(list, row, AnimationColumnComment, "");
}

bool AddBgRow(CTreeListCtrl& list, bool autoPriority)
{
    const int row = GetListRowCount(list);
    // Checked before anything is inserted, so a refused fifth row leaves the list unchanged.
    if (row >= MaxBgRows) {
        AfxMessageBox(IDS_PREVIEW_NO_MORE_BGS, MB_OK);
        return false;
    }
    // The id is kept because the color modes at the end are set by item, after the cells exist.
    // The calls between them fill the columns from View to Comment in enum order, and each
    // SetCurrentCell call belongs to the cell added just before it.
    const int id = list.InsertItem(RowNumberText(row), -1, 0, 0, CTreeListCtrl::EditText);
    list.AddSubItem("", 1, CTreeListCtrl::EditCheck);
    list.SetCurrentCellCheck(1);
    // The three name cells: screen, character and extended palette.
    for (int i = 0; i < 3; ++i) {
        list.AddSubItem(" ", 1, CTreeListCtrl::EditList);
        list.SetCurrentCellPathEllipsis(true);
    }
    list.AddSubItem("", 0, CTreeListCtrl::EditText);
    list.AddSubItem("0", 1, CTreeListCtrl::EditList);
    // The choices match the range BgCellRangeTexts gives for priorities, 0 to MaxBgRows - 1, and
    // must change along with it.
    for (const char* choice : {"0", "1", "2", "3"})
        list.AddCurrentCellChoice(choice);
    for (int column = BgColumnX; column <= BgColumnStartY; ++column) {
        list.AddSubItem("0", 1, CTreeListCtrl::EditText);
        // X and Y may be negative, while the start positions begin at 0.
        if (column <= BgColumnY)
            list.SetCurrentCellWholeNumber(PreviewBgPositionMin, PreviewBgPositionMax);
        else
            list.SetCurrentCellWholeNumber(0, PreviewBgStartMax);
    }
    CString text;
    text.Format("%lf", 1.0);
    for (int scale = 0; scale < 2; ++scale) {
        list.AddSubItem(text, 1, CTreeListCtrl::EditText);
        list.SetCurrentCellDecimalNumber(-PreviewBgScaleMax, PreviewBgScaleMax);
    }
    text.Format("%lf", 0.0);
    list.AddSubItem(text, 1, CTreeListCtrl::EditText);
    // Infinite limits leave any finite turn open to typing; ParseBgCellValue brings it into
    // -360..360 when the cell is read.
    list.SetCurrentCellDecimalNumber(-HUGE_VAL, HUGE_VAL);
    // The comment is the screen's own: shown, not edited here.
    list.AddSubItem("", 0, CTreeListCtrl::EditText);
    list.SetCellColorMode(id, BgColumnBg, 1);
    // An automatic priority takes the same color mode as the BG number column; otherwise it gets a
    // mode of its own.
    list.SetCellColorMode(id, BgColumnPriority, autoPriority ? 1 : 2);
    return true;
}

void AddAnimationRow(CTreeListCtrl& list)
{
    // Unlike the BG list, this one has no upper limit on rows.
    const int row = GetListRowCount(list);
    list.InsertItem(RowNumberText(row), -1, 0, 0, CTreeListCtrl::EditText);
    list.AddSubItem("", 1, CTreeListCtrl::EditCheck);
    list.SetCurrentCellCheck(1);
    list.AddSubItem(" ", 1, CTreeListCtrl::EditList);
    list.AddSubItem("128", 1, CTreeListCtrl::EditText);
    list.SetCurrentCellWholeNumber(PreviewAnimationPositionMin, PreviewAnimationPositionMax);
    list.AddSubItem("96", 1, CTreeListCtrl::EditText);
    list.SetCurrentCellWholeNumber(PreviewAnimationPositionMin, PreviewAnimationPositionMax);
    // The comment is the animation's own: shown, not edited here.
    list.AddSubItem("", 0, CTreeListCtrl::EditText);
}

void DeleteListRow(CTreeListCtrl& list, int row)
{
    CTreeListItem* item = ItemAtRow(list, row);
    if (item == nullptr)
        return;
    list.DeleteTreeItem(item->m_id);
    const int count = GetListRowCount(list);
    // The later rows have moved up by one, so renumbering starts at the deleted position. Deleting
    // row 1 of four leaves a count of 3, and rows 1 and 2 are given the texts "2" and "3".
    for (int later = row; later < count; ++later)
        SetListCellText(list, later, 0, RowNumberText(later));
}

void SwapListRows(CTreeListCtrl& list, int i, int j)
{
    CTreeListItem* first = ItemAtRow(list, i);
    CTreeListItem* second = ItemAtRow(list, j);
    if (first == nullptr || second == nullptr || first == second)
        return;
    // Editing is ended before the cells are taken, so that no edit is open on a cell while it
    // changes its row.
    list.EndEdit(TRUE, TRUE);
    // The exchange starts at the second cell. The first holds the row number and stays, so the
    // rows still read in order after the swap.
    CTreeListCell* a = first->m_firstCell != nullptr ? first->m_firstCell->m_next : nullptr;
    CTreeListCell* b = second->m_firstCell != nullptr ? second->m_firstCell->m_next : nullptr;
    // The chains are exchanged whole; each cell learns its new item.
    first->m_firstCell->m_next = b;
    second->m_firstCell->m_next = a;
    // The chain b now hangs on the first item and must carry its id. The items keep their own ids
    // and places; what moves is their cells.
    for (CTreeListCell* cell = b; cell != nullptr; cell = cell->m_next)
        cell->m_itemId = first->m_id;
    for (CTreeListCell* cell = a; cell != nullptr; cell = cell->m_next)
        cell->m_itemId = second->m_id;
    RedrawRow(list, i);
    RedrawRow(list, j);
}

int SetAllViewChecks(CTreeListCtrl& list, bool checked)
{
    const int count = GetListRowCount(list);
    // Column 1 is View in both column enums, which lets one function serve both lists.
    for (int row = 0; row < count; ++row)
        SetListCellCheck(list, row, 1, checked ? 1 : 0);
    // The result is the number of rows, not the number of checks that changed.
    return count;
}

std::vector<int> GetSelectedListRows(CTreeListCtrl& list)
{
    std::vector<int> rows;
    if (list.GetSafeHwnd() == nullptr)
        return rows;
    int row = -1;
    // Starting from -1 makes the search include row 0, and a result of -1 ends it.
    while ((row = list.GetNextItem(row, LVNI_SELECTED)) >= 0)
        rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SelectListRow(CTreeListCtrl& list, int row, bool add)
{
    if (list.GetSafeHwnd() == nullptr)
        return;
    // Index -1 addresses all items at once. With add false and a negative row the call therefore
    // just clears the selection.
    if (!add)
        list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row >= 0)
        list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CopyCellToSelectedRows(CTreeListCtrl& list, int row, int column)
{
    const CTreeListCell* source = GetListCell(list, row, column);
    if (source == nullptr)
        return;
    // Text and check are copied out before the loop, so each target gets the values the source had
    // at the start.
    const CString text = source->m_text;
    const int check = source->m_check;
    for (int other : GetSelectedListRows(list)) {
        CTreeListCell* cell = GetListCell(list, other, column);
        // Cells that are not editable keep their content even when their row is selected. The
        // source row itself need not be part of the selection.
        if (other == row || cell == nullptr || !cell->m_editable)
            continue;
        cell->m_text = text;
        cell->m_check = check;
        RedrawRow(list, other);
    }
}

int GetListRowOfItem(const CTreeListCtrl& list, int itemId)
{
    int row = 0;
    for (CTreeListItem* item = list.GetRootItem(); item != nullptr; item = item->m_next, ++row)
        if (item->m_id == itemId)
            return row;
    // Ids are not row numbers, so a caller must expect -1 for an id that no root item has.
    return -1;
}

void ScrollListToStart(CTreeListCtrl& list)
{
    if (list.GetSafeHwnd() == nullptr)
        return;
    if (GetListRowCount(list) > 0)
        list.EnsureVisible(0, FALSE);
    const int x = list.GetScrollPos(SB_HORZ);
    // LVM_SCROLL takes a distance, not a position: at a scroll position of 120 it is sent -120,
    // which leads back to 0.
    if (x != 0)
        list.SendMessage(LVM_SCROLL, (WPARAM)-x, 0);
}
