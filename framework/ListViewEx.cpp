// CListViewEx: columns and cells, geometry, cursor and selection, the layout keys.
#include "framework/ListViewEx.h"

#include "framework/PropertyList.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CListViewEx, CCadScrollView)

namespace {

// A process-wide serial mixed with the process id: views of one process never share an
// identity, and views of two processes are very unlikely to.
DWORD NextViewIdentity()
{
    static DWORD serial = 0;
    // Multiplying by an odd number maps different serials to different 32-bit values, and the XOR
    // with the same process value keeps them apart until the serial wraps.
    return (::GetCurrentProcessId() * 0x9E3779B1u) ^ (++serial * 0x85EBCA6Bu);
}

}  // namespace

CListViewEx::CListViewEx() : m_identity(NextViewIdentity()) {}

CListViewEx::~CListViewEx() = default;

// --- Columns and cells ---------------------------------------------------------------------

namespace {

// The width text needs in font, with the room DrawCellText leaves on either side.
int TextWidthInFont(CFont* font, const CString& text)
{
    if (text.IsEmpty() || font == nullptr)
        return 0;
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, font->GetSafeHandle());
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(screen, text.GetString(), text.GetLength(), &size);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    return static_cast<int>(size.cx) + 2 * CListViewEx::CellTextInset;
}

// The width a column needs to show its title whole in the header's font: a title of another
// language may be wider than the width the column was made with. Rotated titles run along
// the column and need no width.
int TitleWidth(const CString& title, bool bold, bool rotated)
{
    return rotated ? 0 : TextWidthInFont(CListViewEx::GetHeaderFont(bold, false), title);
}

}  // namespace

int CListViewEx::AddColumn(int editorKind, DWORD editorStyle, UINT textFormat, int width, LPCTSTR title)
{
    if ((int)m_columns.size() >= MaxColumns)
        return -1;
    Column column;
    column.editorKind = editorKind;
    column.editorStyle = editorStyle;
    column.textFormat = textFormat;
    column.title = CutText(title);
    // The title is measured after it is cut, so the width fits what is shown. With a width of 50
    // and a title needing 64 the column gets 64; with orientation 1 the title counts as 0 and the
    // column gets 50.
    column.width = std::max(width, TitleWidth(column.title, m_boldHeader != FALSE, m_orientation == 1));
    m_columns.push_back(std::move(column));
    UpdateScrollSizes();
    return (int)m_columns.size() - 1;
}

void CListViewEx::KeepColumnWideFor(int column, LPCTSTR text)
{
    if (column < 0 || column >= GetColumnCount() || text == nullptr)
        return;
    Column& kept = m_columns[column];
    // The need only grows: texts needing 80 and then 60 leave it at 80. It is kept apart from the
    // width so that GetLaidOutColumnWidth can still raise a narrower stored width to it.
    kept.textWidth = std::max(kept.textWidth, TextWidthInFont(GetListFont(), text));
    if (kept.width < kept.textWidth)
        SetColumnWidth(column, kept.textWidth);
}

int CListViewEx::GetNeededColumnWidth(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return 0;
    const Column& c = m_columns[column];
    return std::max(c.textWidth, TitleWidth(c.title, m_boldHeader != FALSE, m_orientation == 1));
}

int CListViewEx::GetLaidOutColumnWidth(int column) const
{
    if (column >= 0 && column < (int)m_restoredWidths.size())
        return std::max(m_restoredWidths[column], GetNeededColumnWidth(column));
    return GetColumnWidth(column);
}

int CListViewEx::GetWidthToLastTitle() const
{
    if (m_columns.empty())
        return 0;
    const int last = GetColumnCount() - 1;
    int x = 1 + (m_rowNumbers ? m_rowNumberWidth : 0);
    // Each column but the last adds its width and one pixel of grid line; the last adds only its
    // title. Without row numbers, widths 50 and 200 and a last title needing 40 give 1 + 51 + 40 =
    // 92.
    for (int c = 0; c < last; ++c)
        x += GetLaidOutColumnWidth(c) + 1;
    return x + TitleWidth(m_columns[last].title, m_boldHeader != FALSE, m_orientation == 1);
}

// Column 0 alone decides the row count, so a row built cell by cell counts as soon as its cell in
// column 0 exists.
int CListViewEx::GetRowCount() const { return GetCellCount(0); }

int CListViewEx::GetCellCount(int column) const
{
    return column >= 0 && column < (int)m_columns.size() ? (int)m_columns[column].cells.size() : 0;
}

const CListViewEx::Cell* CListViewEx::GetCell(int column, int row) const
{
    if (row < 0 || row >= GetCellCount(column))
        return nullptr;
    return m_columns[column].cells[row].get();
}

CString CListViewEx::GetColumnTitle(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_columns[column].title : CString();
}

int CListViewEx::GetColumnEditorKind(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_columns[column].editorKind : EditorNone;
}

CString CListViewEx::CutText(LPCTSTR text) const
{
    if (text == nullptr)
        return CString();
    // With a maximum of 10, at most 9 characters stay. SetMaxTextLength keeps the maximum at 1 or
    // more, so the subtraction cannot turn into a huge size_t.
    const size_t most = (size_t)(m_maxTextLength - 1);
    const size_t length = std::strlen(text);
    return length <= most ? CString(text) : CString(text, (int)most);
}

void CListViewEx::SetInsertRow(int row) { m_insertRow = row < 0 ? -1 : std::min(row, GetRowCount()); }

int CListViewEx::AddIntCell(int column, int value)
{
    auto cell = std::make_unique<Cell>();
    cell->flags = ListCellInt;
    cell->value = value;
    return AppendCell(column, std::move(cell));
}

int CListViewEx::AddNumberCell(int column, int value) { return AddIntCell(column, value); }

int CListViewEx::AddTextCell(int column, LPCTSTR text)
{
    auto cell = std::make_unique<Cell>();
    cell->flags = ListCellText;
    cell->text = CutText(text);
    return AppendCell(column, std::move(cell));
}

// Grows one column only, so a whole row takes one call for each column, and InsertCell likewise
// shifts only its own column. The Add functions all end here, so an override sees their cells too.
// A refused cell is freed with its unique_ptr.
int CListViewEx::AppendCell(int column, std::unique_ptr<Cell> cell)
{
    if (column < 0 || column >= GetColumnCount() || cell == nullptr)
        return -1;
    m_columns[column].cells.push_back(std::move(cell));
    UpdateScrollSizes();
    return (int)m_columns[column].cells.size() - 1;
}

BOOL CListViewEx::InsertIntCell(int column, int row, int value)
{
    auto cell = std::make_unique<Cell>();
    cell->flags = ListCellInt;
    cell->value = value;
    return InsertCell(column, row, std::move(cell));
}

BOOL CListViewEx::InsertNumberCell(int column, int row, int value)
{
    return InsertIntCell(column, row, value);
}

BOOL CListViewEx::InsertTextCell(int column, int row, LPCTSTR text)
{
    auto cell = std::make_unique<Cell>();
    cell->flags = ListCellText;
    cell->text = CutText(text);
    return InsertCell(column, row, std::move(cell));
}

BOOL CListViewEx::InsertCell(int column, int row, std::unique_ptr<Cell> cell)
{
    if (column < 0 || column >= GetColumnCount() || row < 0 || row > GetCellCount(column) || cell == nullptr)
        return FALSE;
    auto& cells = m_columns[column].cells;
    cells.insert(cells.begin() + row, std::move(cell));
    UpdateScrollSizes();
    return TRUE;
}

void CListViewEx::SetCellInt(int column, int row, int value)
{
    // The cast lets the setter share GetCell's range checks. Nothing is redrawn here, so a caller
    // that wants the new value shown must invalidate the view.
    Cell* cell = const_cast<Cell*>(GetCell(column, row));
    if (cell != nullptr && (cell->flags & ListCellInt) != 0)
        cell->value = value;
}

void CListViewEx::SetCellNumber(int column, int row, int value) { SetCellInt(column, row, value); }

void CListViewEx::SetCellText(int column, int row, LPCTSTR text)
{
    Cell* cell = const_cast<Cell*>(GetCell(column, row));
    if (cell != nullptr && (cell->flags & ListCellText) != 0)
        cell->text = CutText(text);
}

BOOL CListViewEx::GetCellInt(int column, int row, int& value) const
{
    const Cell* cell = GetCell(column, row);
    if (cell == nullptr)
        return FALSE;
    if ((cell->flags & ListCellInt) != 0) {
        value = cell->value;
        return TRUE;
    }
    // The value is 0 before parsing, so an empty text gives TRUE with 0 and "abc" gives FALSE with
    // 0, while "12 px" gives 12. Outside the table the caller's value is left untouched.
    value = 0;
    if ((cell->flags & ListCellText) == 0 || cell->text.IsEmpty())
        return TRUE;
    return std::sscanf(cell->text.GetString(), "%d", &value) == 1;
}

BOOL CListViewEx::GetCellText(int column, int row, CString& text) const
{
    const Cell* cell = GetCell(column, row);
    if (cell == nullptr)
        return FALSE;
    if ((cell->flags & ListCellInt) != 0)
        text.Format("%d", cell->value);
    else if ((cell->flags & ListCellText) != 0)
        text = cell->text;
    else
        text.Empty();
    return TRUE;
}

void CListViewEx::IncrementCell(int column, int row)
{
    Cell* cell = const_cast<Cell*>(GetCell(column, row));
    // The strict comparison also stops the step at the largest int, the default maximum, before it
    // could overflow. A value already above the maximum stays as it is.
    if (cell != nullptr && (cell->flags & ListCellInt) != 0 && cell->value < m_incrementMaximum)
        ++cell->value;
}

void CListViewEx::DecrementCell(int column, int row)
{
    Cell* cell = const_cast<Cell*>(GetCell(column, row));
    if (cell != nullptr && (cell->flags & ListCellInt) != 0 && cell->value > 0)
        --cell->value;
}

// Empties the cells but leaves the selection, the cursor and the scroll sizes alone; a caller must
// bring those in line with the empty table.
int CListViewEx::DeleteAllRows()
{
    for (Column& column : m_columns)
        while (!column.cells.empty())
            column.cells.pop_back();
    return GetColumnCount();
}

void CListViewEx::DeleteRow(int row)
{
    if (row < 0)
        return;
    // Columns may differ in length, so each is checked by itself. The scroll sizes are not updated
    // here, which lets DeleteSelectedRows do it once for the whole batch.
    for (Column& column : m_columns)
        if (row < (int)column.cells.size())
            column.cells.erase(column.cells.begin() + row);
}

void CListViewEx::DeleteSelectedRows()
{
    // A sorted copy is deleted from the highest row down, so that no deletion shifts a row still
    // to be deleted. With rows 1 and 3 selected and insertion row 4, deleting 3 makes the
    // insertion row 3 and deleting 1 makes it 2.
    std::vector<int> rows = m_selection;
    std::sort(rows.begin(), rows.end(), [](int a, int b) { return a > b; });
    for (int row : rows) {
        DeleteRow(row);
        if (row < m_insertRow)
            --m_insertRow;
    }
    m_selection.clear();
    // The row count is one past the last row; MoveCursorTo keeps it when there is an append row
    // and otherwise clamps it to the last row.
    if (m_cursorRow >= GetRowCount())
        MoveCursorTo(GetRowCount(), FALSE);
    UpdateScrollSizes();
}

void CListViewEx::RemoveMovedRows() { DeleteSelectedRows(); }

int CListViewEx::FreeAllRows()
{
    for (Column& column : m_columns)
        column.cells.clear();
    return GetColumnCount();
}

// --- Layout --------------------------------------------------------------------------------

int CListViewEx::GetRowHeight() const
{
    // The default font height of 12 gives 16 pixels. The floor of 1 while printing keeps a tiny
    // zoom from giving 0, a height by which EnsureVisible and HitTest divide.
    const int h = m_fontHeight + 4;
    return m_bPrinting ? std::max(1, (int)(h * m_zoom)) : h;
}

int CListViewEx::GetColumnWidth(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return 0;
    const int width = m_columns[column].width;
    return m_bPrinting ? (int)(width * m_zoom) : width;
}

void CListViewEx::StoreColumnWidth(int column, int width)
{
    if (column >= 0 && column < GetColumnCount())
        m_columns[column].width = width;
}

int CListViewEx::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= GetColumnCount())
        return 0;
    if (width < m_minColumnWidth)
        width = m_minColumnWidth;
    // The maximum is applied last and so wins over a larger minimum; -1 means no maximum.
    if (m_maxColumnWidth != -1 && width > m_maxColumnWidth)
        width = m_maxColumnWidth;
    if (m_columns[column].width != width) {
        StoreColumnWidth(column, width);
        UpdateScrollSizes();
    }
    return m_columns[column].width;
}

int CListViewEx::GetColumnLeft(int column) const
{
    if (column == -1)
        return 0;
    // Without row numbers and with column 0 at 50 wide, column 1 starts at 1 + 51 = 52 here, while
    // GetCellRect puts its left edge at 51; the two must not be mixed.
    int x = 1 + (m_rowNumbers ? m_rowNumberWidth : 0);
    for (int c = 0; c < column && c < GetColumnCount(); ++c)
        x += GetColumnWidth(c) + 1;
    return x;
}

int CListViewEx::GetTotalWidth() const
{
    int width = m_rowNumbers ? m_rowNumberWidth : 0;
    for (int c = 0; c < GetColumnCount(); ++c)
        width += GetColumnWidth(c) + 1;
    return width + 1;
}

CRect CListViewEx::GetCellRect(int column, int row) const
{
    const int h = GetRowHeight();
    int left = m_rowNumbers ? m_rowNumberWidth : 0;
    for (int c = 0; c < column && c < GetColumnCount(); ++c)
        left += GetColumnWidth(c) + 1;
    const int top = row * h + m_fontHeight + 4;
    return CRect(left, top, left + GetColumnWidth(column), top + h);
}

void CListViewEx::UpdateScrollSizes()
{
    // Without a window there are no scroll bars to set, so columns and cells can be added before
    // the view is created.
    if (!m_layoutEnabled || m_columns.empty() || GetSafeHwnd() == nullptr)
        return;
    const int h = GetRowHeight();
    int width = m_rowNumbers ? m_rowNumberWidth : 0;
    for (int c = 0; c < GetColumnCount(); ++c)
        width += GetColumnWidth(c) + 1;
    width += ::GetSystemMetrics(SM_CXVSCROLL);
    const int height = h * (GetRowCount() + 1) + m_fontHeight + 4 + ::GetSystemMetrics(SM_CYHSCROLL);
    const CSize total(width, height), page(std::max(1, width / 10), 5 * h), line(1, h);
    // The bars are set only when a size changed: setting them costs a round through the
    // window system, and a list filled row by row would pay it for every cell.
    if (m_nMapMode != MM_TEXT || total != m_totalLog || page != m_pageDev || line != m_lineDev)
        SetScrollSizes(MM_TEXT, total, page, line);
    Invalidate(FALSE);
}

void CListViewEx::HitTest(int x, int y, int& row, int& column) const
{
    const CPoint scroll = GetScrollPosition();
    column = -1;
    int right = m_rowNumbers ? m_rowNumberWidth : 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
        right += GetColumnWidth(c) + 1;
        // Takes the first column whose right edge, grid line included, lies beyond the point.
        // Unscrolled and without row numbers, a column 50 wide takes x up to 50, and 51 belongs to
        // the next. A point over the row numbers falls to column 0 while the view is not scrolled
        // sideways.
        if (right > x + scroll.x) {
            column = c;
            break;
        }
    }
    const int h = GetRowHeight();
    // With a font height of 12 and a scroll of 32, y 40 gives (40 - 16) / 16 + 32 / 16 = 3.
    // Division rounds towards zero, so a y inside the header would pass for the first visible row;
    // the test on y below turns it into -1.
    row = (y - (m_fontHeight + 4)) / h + scroll.y / h;
    if (y < m_fontHeight + 4 || row < 0 || row >= GetDrawableRowCount())
        row = -1;
}

int CListViewEx::GetDrawableRowCount() const { return GetRowCount() + (m_appendRow ? 1 : 0); }

BOOL CListViewEx::EnsureVisible(int column, int row, int axes)
{
    if (axes == 2 || GetSafeHwnd() == nullptr)
        return FALSE;
    const int h = GetRowHeight();
    const int header = m_fontHeight + 4;
    CRect cell = GetCellRect(column, row);
    cell.right += 2;
    cell.bottom += 2;
    if (column == 0 && m_rowNumbers)
        cell.left -= m_rowNumberWidth;
    // Taking off the header's height makes a cell that lies under the header row count as hidden,
    // so it is scrolled out from beneath it.
    cell.top -= header;
    CRect client;
    GetClientRect(&client);
    const CPoint old = GetScrollPosition();
    // Only whole rows below the header count: a client height of 100 with a header and rows of 16
    // gives 16 + 5 * 16 = 96, so a row cut off at the bottom is treated as hidden.
    const int visibleHeight = header + std::max(0, (client.Height() - header) / h) * h;
    CRect visible(old.x, old.y, old.x + client.Width(), old.y + visibleHeight);
    // Right is tested before left and bottom before top, so for a cell larger than the view the
    // left and top edges win.
    if (cell.right > visible.right)
        visible.OffsetRect(cell.right - visible.right, 0);
    if (cell.left < visible.left)
        visible.OffsetRect(cell.left - visible.left, 0);
    if (cell.bottom > visible.bottom)
        visible.OffsetRect(0, cell.bottom - visible.bottom);
    if (cell.top < visible.top)
        visible.OffsetRect(0, cell.top - visible.top);
    CPoint target = old;
    if (axes == 0 || axes == 3)
        target.x = visible.left;
    if (axes == 1 || axes == 3)
        target.y = visible.top;
    if (target == old)
        return FALSE;
    OnScrollBy(CSize(target.x - old.x, target.y - old.y), TRUE);
    return GetScrollPosition() != old;
}

// --- Cursor and selection ------------------------------------------------------------------

void CListViewEx::SetCursorColumn(int column) { m_cursorColumn = column; }

int CListViewEx::GetCursorLimit() const { return GetCellCount(m_cursorColumn) + (m_appendRow ? 1 : 0); }

void CListViewEx::MoveCursorTo(int row, BOOL select)
{
    if (row < 0)
        return;
    // The limit comes from the cursor column's own cells, so SetCursorColumn must run before this.
    // With 5 cells the last place is 4, or 5 with the append row.
    const int last = GetCellCount(m_cursorColumn) - (m_appendRow ? 0 : 1);
    // Reached only without the append row and with no cell in the cursor column; the selection is
    // left as it is.
    if (last == -1) {
        m_cursorColumn = 0;
        m_cursorRow = 0;
        return;
    }
    m_cursorRow = std::min(row, last);
    EnsureVisible(m_cursorColumn, m_cursorRow, 1);
    if (select)
        SelectRow(m_cursorRow, FALSE);
}

BOOL CListViewEx::IsKeyHeld(int virtualKey) const { return (::GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

void CListViewEx::SelectRow(int row, BOOL add)
{
    if (row == -1) {
        m_selection.clear();
        return;
    }
    // A row already selected changes nothing, so a plain click on one of several selected rows
    // keeps them all. To reduce the selection to one row, it must be emptied first or set with
    // SelectOnly.
    if (row < 0 || row >= GetRowCount() || IsRowSelected(row))
        return;
    // The range runs from the anchor to the row in either direction and replaces the selection:
    // anchor 5 and row 2 give 5, 4, 3, 2. The anchor stays, so the next Shift selection starts
    // from the same row.
    if (m_anchor != -1 && m_multiSelect && IsKeyHeld(VK_SHIFT) && !m_selection.empty()) {
        m_selection.clear();
        const int step = row >= m_anchor ? 1 : -1;
        for (int r = m_anchor;; r += step) {
            if (r >= 0 && r < GetRowCount())
                m_selection.push_back(r);
            if (r == row)
                break;
        }
    } else if (m_multiSelect && (IsKeyHeld(VK_CONTROL) || add)) {
        m_selection.push_back(row);
    } else {
        m_selection.assign(1, row);
        m_anchor = row;
    }
}

void CListViewEx::SelectAll()
{
    m_selection.clear();
    for (int row = 0; row < GetRowCount(); ++row)
        m_selection.push_back(row);
    m_anchor = 0;
}

// The result tells whether the view scrolled, not whether the cursor moved; MoveCursorLeft answers
// the same way.
BOOL CListViewEx::MoveCursorRight()
{
    ++m_cursorColumn;
    return EnsureVisible(m_cursorColumn, m_cursorRow, 3);
}

BOOL CListViewEx::MoveCursorLeft()
{
    --m_cursorColumn;
    return EnsureVisible(m_cursorColumn, m_cursorRow, 3);
}

void CListViewEx::MoveCursorNext() { MoveCursorTo(m_cursorRow + 1, TRUE); }

// On row 0 this asks for row -1, which MoveCursorTo ignores, so cursor and selection stay.
void CListViewEx::MoveCursorPrev() { MoveCursorTo(m_cursorRow - 1, TRUE); }

BOOL CListViewEx::IsRowSelected(int row) const
{
    return std::find(m_selection.begin(), m_selection.end(), row) != m_selection.end();
}

int CListViewEx::GetSelectedRow(int index) const
{
    return index >= 0 && index < (int)m_selection.size() ? m_selection[index] : -1;
}

void CListViewEx::SortSelection(BOOL ascending)
{
    if (ascending)
        std::sort(m_selection.begin(), m_selection.end());
    else
        std::sort(m_selection.begin(), m_selection.end(), [](int a, int b) { return a > b; });
}

// Takes the row as given, without SelectRow's key rules or range test, and leaves the anchor
// alone.
void CListViewEx::SelectOnly(int row, BOOL setCursor)
{
    if (setCursor)
        m_cursorRow = row;
    m_selection.clear();
    if (row != -1)
        m_selection.push_back(row);
}

void CListViewEx::SelectCursorRow() { SelectRow(m_cursorRow, FALSE); }

BOOL CListViewEx::ClickAt(int x, int y)
{
    int row = -1, column = -1;
    HitTest(x, y, row, column);
    if (row != -1 && column != -1) {
        // The column goes first because MoveCursorTo clamps the row to that column's cells.
        SetCursorColumn(column);
        MoveCursorTo(row, TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return TRUE;
    }
    const bool hadSelection = !m_selection.empty();
    // Emptied first because SelectRow ignores a row that is still selected. With rows 1 and 3
    // selected, the cursor on 3 and m_selectCursorRowOnRestore set, a click beside the cells
    // leaves only row 3 selected; the result is FALSE all the same.
    m_selection.clear();
    if (m_selectCursorRowOnRestore && hadSelection)
        MoveCursorTo(m_cursorRow, TRUE);
    else
        SelectRow(-1, FALSE);
    return FALSE;
}

// --- Layout keys ---------------------------------------------------------------------------

std::vector<int> CListViewEx::ParseHeaderWidths(const char* text)
{
    std::vector<int> widths;
    if (text == nullptr)
        return widths;
    const char* p = text;
    for (;;) {
        int width = 0;
        if (std::sscanf(p, "%d", &width) != 1)
            break;
        widths.push_back(width);
        // The comma is searched from where the number was read, so other text before it is
        // skipped: "120 px,80" gives 120 and 80, while "120,80,x,40" stops at x with the same two.
        const char* comma = std::strchr(p, ',');
        if (comma == nullptr)
            break;
        p = comma + 1;
        while (*p == ' ' || *p == '\t')
            ++p;
    }
    return widths;
}

BOOL CListViewEx::LoadLayout(LPCTSTR lpszSection, CPropertyList* pList)
{
    if (pList != nullptr && lpszSection != nullptr) {
        // The values are only stored here; RestoreScrollPosition applies them later, and
        // GetLaidOutColumnWidth can already report the widths. A missing key reads as an empty
        // text and gives no widths.
        m_restoredWidths = ParseHeaderWidths(pList->GetString(lpszSection, "HeaderWidth", "").GetString());
        int column = 0, row = 0;
        // Both numbers must be read for either to count; otherwise the restored cursor keeps its
        // former value, -1 at first, and RestoreScrollPosition leaves the cursor alone.
        if (std::sscanf(pList->GetString(lpszSection, "Cursor", "").GetString(), "%i,%i", &column, &row) ==
            2) {
            m_restoredCursorColumn = column;
            m_restoredCursorRow = row;
        }
    }
    return CCadScrollView::LoadLayout(lpszSection, pList);
}

void CListViewEx::SaveLayout(LPCTSTR lpszSection, CPropertyList* pList)
{
    if (pList == nullptr || lpszSection == nullptr)
        return;
    const CPoint pos = GetScrollPosition();
    CString text;
    text.Format("%d,%d", (int)pos.x, (int)pos.y);
    pList->SetString(lpszSection, "Scroll", text);
    text.Format("%d,%d", m_cursorColumn, m_cursorRow);
    pList->SetString(lpszSection, "Cursor", text);
    // Without columns "HeaderWidth" is not written, so widths stored earlier are not replaced by
    // an empty list.
    if (m_columns.empty())
        return;
    CString widths;
    for (int c = 0; c < GetColumnCount(); ++c) {
        text.Format(c == 0 ? "%d" : ",%d", m_columns[c].width);
        widths += text;
    }
    pList->SetString(lpszSection, "HeaderWidth", widths);
}

int CListViewEx::RestoreScrollPosition()
{
    // A stored width narrower than the column's title or the texts it keeps whole (a layout
    // of another language or font, or of before the title grew) still shows them whole.
    for (size_t c = 0; c < m_restoredWidths.size() && (int)c < GetColumnCount(); ++c)
        SetColumnWidth((int)c, GetLaidOutColumnWidth((int)c));
    // The widths come first because SetColumnWidth changes the scroll sizes the position belongs
    // to; the cursor comes last because MoveCursorTo may scroll to show its row.
    const int result = CCadScrollView::RestoreScrollPosition();
    if (m_restoredCursorColumn != -1 && m_restoredCursorRow != -1) {
        m_selection.clear();
        // A stored column the list no longer has would leave the cursor on no cell.
        SetCursorColumn(std::max(0, std::min(m_restoredCursorColumn, GetColumnCount() - 1)));
        MoveCursorTo(m_restoredCursorRow, m_selectCursorRowOnRestore);
    }
    return result;
}
