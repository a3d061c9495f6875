// CMultiCellInfo: the placement table: rows rebuilt from the current multi-cell, a selection
// that is the placements' marks, in-place edits, paste and drop of copied rows, nudges.
#include "MultiCellInfo.h"

#include "MultiCellChildFrm.h"
#include "MultiCellDoc.h"
#include "MultiCellPaneRules.h"

#include "cell/ListClipboardKeys.h"
#include "cell/ObjDoc.h"
#include "framework/EditViewActivation.h"
#include "framework/PopupMenus.h"
#include "framework/TypedNumbers.h"
#include "graphics/AnimeSequence.h"
#include "platform/MessageBox.h"
#include "res/CellEditingIds.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>

// The table shows the placements of the multi-cell that the frame names as current, one row per
// placement with the same index in both. Edits go to the multi-cell data or its document first;
// the methods that make them then push an undo state and send a hint, and the rows are rebuilt
// from the data. m_selection is a copy of the marks kept in the placements, so code that changes
// one must bring the other into step. Handlers fetch document and multi-cell afresh and give up
// when either is absent, as the current multi-cell may change between two calls.
IMPLEMENT_DYNCREATE(CMultiCellInfo, CListViewEx)

BEGIN_MESSAGE_MAP(CMultiCellInfo, CListViewEx)
    ON_COMMAND(CMultiCellInfo::CmdGroup, &CMultiCellInfo::OnGroup)
    ON_COMMAND(CMultiCellInfo::CmdUngroup, &CMultiCellInfo::OnUngroup)
    ON_UPDATE_COMMAND_UI(CMultiCellInfo::CmdGroup, &CMultiCellInfo::OnUpdateGroup)
    ON_UPDATE_COMMAND_UI(CMultiCellInfo::CmdUngroup, &CMultiCellInfo::OnUpdateUngroup)
    ON_COMMAND(ID_FILE_PRINT, &CMultiCellInfo::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CMultiCellInfo::OnFilePrintPreview)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Without CBS_SORT the entries stay in the order they are added, so the index of an entry can
// serve directly as the stored value of the cell.
const DWORD kDropDown = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST;
const DWORD kNumberEdit = WS_CHILD | WS_BORDER | ES_AUTOHSCROLL;
const UINT kCentred = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

// The hint's object pointer carries a plain index, possibly -1; a receiver must cast it back and
// never follow it as a pointer.
CObject* HintOfIndex(int index) { return reinterpret_cast<CObject*>(static_cast<INT_PTR>(index)); }

CString Title(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

}  // namespace

CMultiCellInfo::CMultiCellInfo()
{
    SetOrientation(2);
    SetAppendRow(FALSE);
    SetSelectionMarking(1);
    // Rows travel only within this very table.
    SetCrossViewData(FALSE);
    SetDropsFromOtherViews(FALSE);
    SetSelectCursorRowOnRestore(FALSE);
}

CMultiCellInfo::~CMultiCellInfo() = default;

CMultiCellDoc* CMultiCellInfo::GetMultiCellDocument() const
{
    return dynamic_cast<CMultiCellDoc*>(m_pDocument);
}

// Null without a document or without a linked cell file. Refill, editor and paste take that null
// as the sign to leave everything as it is.
CObjDoc* CMultiCellInfo::GetCellDocument() const
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    return doc ? doc->GetLinkedCellDocument() : nullptr;
}

// The index is recorded in m_hintMultiCell before the views are told, so it already holds while
// NotifyViews runs.
void CMultiCellInfo::SendHint(int hint)
{
    m_hintMultiCell = GetCurrentMultiCell();
    if (CMultiCellDoc* doc = GetMultiCellDocument())
        doc->NotifyViews(hint, HintOfIndex(m_hintMultiCell));
}

// --- rows ------------------------------------------------------------------------------------------------

void CMultiCellInfo::OnInitialUpdate()
{
    EnableLayout(FALSE);
    CListViewEx::OnInitialUpdate();
    // Columns are added once; a repeated initial update only refills the rows. Their order must
    // match ColAnimation, ColGroup, ColX, ColY and ColReset, by which the rest of the class
    // addresses cells.
    if (GetColumnCount() == 0) {
        AddColumn(EditorCombo, kDropDown, kCentred, 60, Title(IDS_MULTICELL_COLUMN_CELL_ANIM));
        AddColumn(EditorCombo, kDropDown, kCentred, 30, Title(IDS_MULTICELL_COLUMN_GROUP));
        AddColumn(EditorEdit, kNumberEdit, kCentred, 32, Title(IDS_MULTICELL_COLUMN_X));
        AddColumn(EditorEdit, kNumberEdit, kCentred, 32, Title(IDS_MULTICELL_COLUMN_Y));
        AddColumn(EditorCombo, kDropDown, kCentred, 40, Title(IDS_MULTICELL_COLUMN_RESET));
        // The default names of the first hundred cell animations and the mark of a missing
        // one show whole.
        KeepColumnWideFor(ColAnimation, CCellDocBase::DefaultAnimationName(99));
        KeepColumnWideFor(ColAnimation, Title(IDS_MULTICELL_NOT_FOUND));
    }
    EnableLayout(TRUE);
    SetRowNumbers(TRUE);
    // This has to follow the columns, because the refill returns at once while fewer than
    // ColumnCount exist.
    RefillPlacementTable(true);
    UpdateScrollSizes();
    FrameLayoutRestored();
}

// Rebuilds all rows from the placements. With keep the marked placements become m_selection again;
// without it the table's selection ends empty while the marks in the data stay untouched. When the
// view, its columns, the cell file or a current multi-cell is not there yet, the old rows remain.
void CMultiCellInfo::RefillPlacementTable(bool keep)
{
    const int m = GetCurrentMultiCell();
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (!IsInitialised() || GetCellDocument() == nullptr || m == -1 || GetColumnCount() < ColumnCount)
        return;
    // The document needs no test of its own: GetCellDocument gives null without one, and the check
    // above has then already returned.
    const CMultiCellData* data = doc->GetMultiCell(m);
    EnableLayout(FALSE);
    FreeAllRows();
    m_selection.clear();
    const int count = data ? data->GetCount() : 0;
    if (count == 0) {
        m_cursorRow = 0;
        m_cursorColumn = 0;
    }
    for (int i = 0; i < count; ++i) {
        const CellPlacement p = data->GetPlacement(i);
        CString x, y;
        x.Format("%d", p.x);
        y.Format("%d", p.y);
        // Cells are added in column order. Animation, group and reset are stored as numbers and
        // turned into words only when drawn; the coordinates are stored as text, which the edit
        // box takes over unchanged.
        AddIntCell(ColAnimation, p.animation);
        AddIntCell(ColGroup, p.group);
        AddTextCell(ColX, x);
        AddTextCell(ColY, y);
        AddIntCell(ColReset, p.Reset);
        if (keep && p.selected)
            m_selection.push_back(i);
    }
    // A shorter list pulls the cursor back to its last row: with the cursor on row 4 and 3
    // placements left it goes to row 2.
    if (count > 0 && m_cursorRow >= count)
        m_cursorRow = count - 1;
    // The cursor should stand on a selected row. If it does not, it goes to the last one: with
    // rows 2 and 5 selected and the cursor on 0, it moves to 5.
    if (keep && !m_selection.empty() && !IsRowSelected(m_cursorRow))
        m_cursorRow = m_selection.back();
    EnableLayout(TRUE);
    UpdateScrollSizes();
}

void CMultiCellInfo::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    // The first three hints can change which rows exist, so the editor is hidden before the row
    // under it is replaced. Other hints, a changed selection among them, only repaint and leave
    // rows and m_selection alone.
    switch (lHint) {
    case HintStateReplaced:
    case HintPlacementsChanged:
    case HintCurrentMultiCell:
        HideEditor();
        RefillPlacementTable(true);
        Invalidate(FALSE);
        break;
    default:
        if (GetSafeHwnd() != nullptr)
            Invalidate(FALSE);
        break;
    }
}

// --- selection
// ----------------------------------------------------------------------------------------------

void CMultiCellInfo::SelectRow(int row, BOOL add)
{
    // Accepts -1, which clears the selection, or an existing row. A row that is already selected
    // changes nothing, so pressing on one row of a multiple selection keeps the others selected.
    CMultiCellDoc* doc = GetMultiCellDocument();
    const int m = GetCurrentMultiCell();
    CMultiCellData* data = doc ? doc->GetMultiCell(m) : nullptr;
    m_hintMultiCell = m;
    if (data == nullptr || (row >= 0 && IsRowSelected(row)) || row >= GetRowCount() || row < -1)
        return;
    if (row == -1) {
        m_selection.clear();
        data->ClearSelection();
    } else if (IsKeyHeld(VK_SHIFT) && !m_selection.empty()) {
        // Shift extends from the first selected row to the given one, both included and in either
        // direction: from 2 to 5 it visits 2, 3, 4, 5, from 4 to 1 it visits 4, 3, 2, 1. The start
        // is copied because each SelectPlacementAndSync rebuilds m_selection.
        const int first = m_selection.front();
        const int step = row >= first ? 1 : -1;
        for (int r = first;; r += step) {
            if (!IsRowSelected(r))
                SelectPlacementAndSync(m, r);
            if (r == row)
                break;
        }
    } else if (IsKeyHeld(VK_CONTROL) || add) {
        SelectPlacementAndSync(m, row);
    } else {
        // Only the marks need clearing here; the sync that follows rebuilds m_selection from them.
        data->ClearSelection();
        SelectPlacementAndSync(m, row);
    }
    SortSelection(TRUE);
    doc->NotifyViews(HintSelectionChanged, HintOfIndex(m));
}

// Marks placement p and then reads the whole selection back from the data instead of adding p to
// the list, so the table shows exactly what SelectPlacement marked, whether that is one placement
// or several.
void CMultiCellInfo::SelectPlacementAndSync(int m, int p)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    CMultiCellData* data = doc ? doc->GetMultiCell(m) : nullptr;
    if (data == nullptr)
        return;
    if (data->GetCount() == 0) {
        m_cursorRow = 0;
        m_cursorColumn = 0;
        return;
    }
    data->SelectPlacement(p, IsKeyHeld(VK_SHIFT) != FALSE);
    m_selection.clear();
    for (int i = data->GetFirstSelected(); i != -1; i = data->GetNextSelected(i))
        m_selection.push_back(i);
}

// --- editing
// ---------------------------------------------------------------------------------------------------

BOOL CMultiCellInfo::IsCharAllowed(UINT ch) const
{
    // A whole number as every list takes it; the keypad's plus and minus, which nudge the
    // selection, open nothing (CListViewEx::OnChar).
    return (m_cursorColumn == ColX || m_cursorColumn == ColY) && StartsSignedNumber(ch);
}

// Loads the editor with the value at the cursor row. FALSE means there is nothing to edit: no
// linked cell file, a row outside the table, no editor window or an unknown column.
BOOL CMultiCellInfo::PrepareEditor(int column)
{
    CObjDoc* cells = GetCellDocument();
    const int row = m_cursorRow;
    if (cells == nullptr || row < 0 || row >= GetRowCount())
        return FALSE;
    int value = 0;
    GetCellInt(column, row, value);
    if (column == ColX || column == ColY) {
        CEdit* edit = GetEditBox();
        if (edit == nullptr || edit->GetSafeHwnd() == nullptr)
            return FALSE;
        CString text;
        GetCellText(column, row, text);
        edit->SetWindowText(text);
        // CommitEditor ignores an unmodified field, so one that is opened and left again changes
        // no placement and adds no undo state.
        edit->SendMessage(EM_SETMODIFY, FALSE);
        // The whole text is selected so that the first typed character replaces it.
        edit->SendMessage(EM_SETSEL, 0, -1);
        edit->SendMessage(EM_SCROLLCARET);
        return TRUE;
    }
    CComboBox* combo = GetComboBox();
    if (combo == nullptr || combo->GetSafeHwnd() == nullptr)
        return FALSE;
    combo->ResetContent();
    switch (column) {
    case ColAnimation:
        for (int i = 0; i < cells->GetAnimationCount(); ++i) {
            const CAnimeSequence* animation = cells->GetAnimation(i);
            // A missing animation still gets an empty entry. Leaving it out would shift the later
            // entries, and the chosen index would no longer be the animation's index.
            combo->AddString(animation ? animation->GetLabel().GetString() : "");
        }
        break;
    case ColGroup:
        // Entry 0 stands for no group, and entry g for group g, written in hexadecimal: 1 is
        // "G01", 10 is "G0a" and 256 is "G100".
        combo->AddString("---");
        for (int g = 1; g <= 256; ++g) {
            char text[8];
            std::snprintf(text, sizeof(text), "G%02x", g);
            combo->AddString(text);
        }
        break;
    case ColReset:
        combo->AddString("OFF");
        combo->AddString("ON");
        break;
    default: return FALSE;
    }
    // A value beyond the list, such as animation 12 in a cell file with 10, leaves the combo box
    // without a selection. CommitEditor then sees a negative index and keeps the stored value.
    combo->SetCurSel(value);
    return TRUE;
}

// Writes the edited value to all selected placements, not just the cursor row. TRUE also covers
// the cases with nothing to write; only a refused number takes the RefuseEditorText path.
BOOL CMultiCellInfo::CommitEditor()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    const int m = GetCurrentMultiCell();
    if (doc == nullptr || GetCellDocument() == nullptr || doc->GetMultiCell(m) == nullptr)
        return TRUE;
    const int column = m_cursorColumn;
    int value = 0;
    if (column == ColX || column == ColY) {
        CEdit* edit = GetEditBox();
        if (edit == nullptr || edit->GetSafeHwnd() == nullptr || edit->SendMessage(EM_GETMODIFY) == 0)
            return TRUE;
        CString text;
        edit->GetWindowText(text);
        // As in the OBJ pane: a place off the canvas, or what is no whole number, is refused
        // with the range and the field stays open with the text; never cut to the nearest edge.
        const bool x = column == ColX;
        // The number is read into a wide type and compared with the limits before it is narrowed
        // to int, so a huge entry is refused instead of wrapping round into the range.
        long long typed = 0;
        if (!ReadTypedWholeNumber(text, typed) || typed < (x ? CMultiCellData::MinX : CMultiCellData::MinY) ||
            typed > (x ? CMultiCellData::MaxX : CMultiCellData::MaxY))
            return RefuseEditorText(x ? IDS_OBJ_X_RANGE : IDS_OBJ_Y_RANGE);
        // The accepted text no longer counts as modified, so a second commit of the same field
        // returns early.
        edit->SendMessage(EM_SETMODIFY, FALSE);
        ApplyPlacementColumn(*doc, m, m_selection, column, static_cast<int>(typed));
    } else {
        CComboBox* combo = GetComboBox();
        if (combo == nullptr || combo->GetSafeHwnd() == nullptr || combo->GetCurSel() < 0)
            return TRUE;
        value = combo->GetCurSel();
        ApplyPlacementColumn(*doc, m, m_selection, column, value);
    }
    doc->PushUndoState(0, 1);
    SendHint(HintPlacementsChanged);
    return TRUE;
}

// Placement and row go together, which keeps row i showing placement i. Without a multi-cell only
// the row is removed.
void CMultiCellInfo::DeleteRow(int row)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (CMultiCellData* data = doc ? doc->GetMultiCell(GetCurrentMultiCell()) : nullptr)
        data->DeletePlacement(row);
    CListViewEx::DeleteRow(row);
}

// The placement takes the value first, and the cell enters the table only if the data accepted it,
// so a refused value is never shown. The cell is moved last because its text and value are read
// before that.
BOOL CMultiCellInfo::InsertCell(int column, int row, std::unique_ptr<Cell> cell)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    CMultiCellData* data = doc ? doc->GetMultiCell(GetCurrentMultiCell()) : nullptr;
    if (data == nullptr || cell == nullptr)
        return FALSE;
    int applied = 0;
    if ((cell->flags & ListCellText) != 0)
        applied = data->SetPlacementValueFromText(column, row, cell->text);
    else
        applied = data->SetPlacementValue(column, row, cell->value);
    if (!applied)
        return FALSE;
    return CListViewEx::InsertCell(column, row, std::move(cell));
}

BOOL CMultiCellInfo::PastePlacementRows(COleDataObject* pDataObject, DWORD dropEffect)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    const int m = GetCurrentMultiCell();
    CMultiCellData* data = doc ? doc->GetMultiCell(m) : nullptr;
    ListViewExDataBlock block;
    ListViewExDataHeader header;
    // A refusal also resets m_insertRow to -1, since a leftover value would be taken as the target
    // of the next paste.
    if (data == nullptr || GetCellDocument() == nullptr || !ReadListBlock(pDataObject, &block, &header) ||
        !AcceptsHeader(header)) {
        m_insertRow = -1;
        Invalidate(FALSE);
        return FALSE;
    }
    // The rows are read and checked whole before the multi-cell changes: damaged rows from
    // another program are refused as a whole.
    std::vector<CellPlacement> rows;
    if (!ReadPlacementRows(block, rows)) {
        m_insertRow = -1;
        Invalidate(FALSE);
        AfxMessageBox(IDS_MULTICELL_PLACEMENTS_DAMAGED, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // A negative insert row means that no drop chose a place; the rows then go in before the
    // cursor row, or at 0 when there is no cursor.
    if (m_insertRow < 0)
        m_insertRow = std::min(std::max(m_cursorRow, 0), GetRowCount());
    // A move inside the table takes the source rows out first. A copy leaves them but drops their
    // marks, so that only the pasted placements end up selected.
    if (dropEffect == DROPEFFECT_MOVE && IsDraggingOut()) {
        RemoveMovedRows();
    } else {
        m_selection.clear();
        data->ClearSelection();
    }
    // This is computed after the removal because the count may have shrunk: an insert row of 5
    // with 3 placements left becomes 3.
    const int drop = std::min(m_insertRow, data->GetCount());
    // One map serves all rows of the paste and is built before the first is inserted, so it starts
    // from the groups already in the multi-cell.
    CPastedGroupNumbers groups(*data);
    int pasted = 0;
    for (CellPlacement& p : rows) {
        p.group = static_cast<uint16_t>(groups.Map(p.group));
        // A full multi-cell (256 placements) takes no more.
        if (!data->InsertPlacement(drop + pasted, p))
            break;
        // The count doubles as the offset of the next row, which keeps the copied order: three
        // rows dropped at 2 become placements 2, 3 and 4.
        ++pasted;
    }
    // The pasted placements arrive selected.
    for (int i = 0; i < pasted; ++i)
        data->SelectPlacement(drop + i, true);
    m_insertRow = -1;
    if (pasted > 0) {
        doc->PushUndoState(0, 1);
        RefillPlacementTable(true);
        // The refill may have moved the cursor to the last selected row; this puts it on the first
        // pasted one, and needs the new row count for its limit.
        m_cursorRow = std::min(drop, std::max(0, GetRowCount() - 1));
        SendHint(HintPlacementsChanged);
    }
    Invalidate(FALSE);
    return pasted > 0;
}

BOOL CMultiCellInfo::PasteData(COleDataObject* pDataObject, DWORD dropEffect)
{
    return PastePlacementRows(pDataObject, dropEffect);
}

// Deletes the selected rows and their placements, then selects the row that moved up to the
// cursor's place, or the last row if the cursor was beyond it.
void CMultiCellInfo::DeletePlacementRows()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    const int m = GetCurrentMultiCell();
    CMultiCellData* data = doc ? doc->GetMultiCell(m) : nullptr;
    if (data == nullptr || m_selection.empty())
        return;
    const int former = m_cursorRow;
    std::vector<int> rows = m_selection;
    // Rows are deleted from the highest down, because each deletion shifts the ones behind it.
    // With 1 and 3 selected, removing 1 first would turn 3 into 2, and the wrong placement would
    // go.
    std::sort(rows.begin(), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        DeleteRow(*it);
    m_selection.clear();
    // The marks must be gone before SelectRow, which ignores a row that still counts as selected.
    data->ClearSelection();
    if (GetRowCount() > 0) {
        m_cursorRow = std::min(former, GetRowCount() - 1);
        SelectRow(m_cursorRow, FALSE);
    }
    RefillPlacementTable(true);
    doc->PushUndoState(0, 1);
    // When no row is left SelectRow has not run, and this hint is what tells the views that the
    // selection is empty.
    SendHint(HintSelectionChanged);
    SendHint(HintPlacementsChanged);
}

void CMultiCellInfo::DeleteSelectedRows() { DeletePlacementRows(); }

void CMultiCellInfo::NudgeSelectedPlacements(bool plus)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    const int m = GetCurrentMultiCell();
    if (doc == nullptr || doc->GetMultiCell(m) == nullptr ||
        (m_cursorColumn != ColX && m_cursorColumn != ColY))
        return;
    // Plus and minus are translated into an arrow key along the axis of the cursor's column, so
    // they follow the same movement rules as the arrows: in the X column plus is right, in the Y
    // column plus is down.
    const UINT key = m_cursorColumn == ColX ? (plus ? VK_RIGHT : VK_LEFT) : (plus ? VK_DOWN : VK_UP);
    // Nothing selected, or the selection at the border: no step, the file unchanged.
    if (doc->MovePlacementsByKey(m, key, false) == 0)
        return;
    doc->PushUndoState(0, 1);
    SendHint(HintPlacementsChanged);
}

void CMultiCellInfo::DrawCell(CDC* pDC, int row, int column, const CRect& rect)
{
    if (column != ColAnimation && column != ColGroup && column != ColReset) {
        CListViewEx::DrawCell(pDC, row, column, rect);
        return;
    }
    int value = 0;
    if (!GetCellInt(column, row, value))
        return;
    // Only the named animation's label is needed: names[value] when the cell file has it,
    // nothing (shown as not found) when it does not.
    std::vector<CString> names;
    if (column == ColAnimation)
        if (CObjDoc* cells = GetCellDocument())
            if (const CAnimeSequence* animation = cells->AnimationAt(value)) {
                // The list is just long enough for names[value] to exist: for value 3 it holds
                // four strings, the first three empty. This spares copying every label for each
                // drawn cell.
                names.assign(static_cast<size_t>(value) + 1, CString());
                names.back() = animation->GetLabel();
            }
    DrawCellText(pDC, PlacementCellText(column, value, names), column, rect);
}

// --- commands
// -------------------------------------------------------------------------------------------------

void CMultiCellInfo::OnGroup()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    const int m = GetCurrentMultiCell();
    if (doc == nullptr || doc->GetMultiCell(m) == nullptr)
        return;
    doc->GroupSelectedPlacements(m, true);
    SendHint(HintPlacementsChanged);
    doc->PushUndoState(0, 1);
}

void CMultiCellInfo::OnUngroup()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    const int m = GetCurrentMultiCell();
    if (doc == nullptr || doc->GetMultiCell(m) == nullptr)
        return;
    doc->GroupSelectedPlacements(m, false);
    SendHint(HintPlacementsChanged);
    doc->PushUndoState(0, 1);
}

void CMultiCellInfo::OnUpdateGroup(CCmdUI* pCmdUI) { pCmdUI->Enable(GetMultiCellDocument() != nullptr); }

void CMultiCellInfo::OnUpdateUngroup(CCmdUI* pCmdUI)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    // Ungrouping is offered only for a grouped selection, whereas grouping needs no more than a
    // document.
    pCmdUI->Enable(doc != nullptr && doc->IsSelectionGrouped(GetCurrentMultiCell()));
}

void CMultiCellInfo::OnFilePrint() { SendToCanvas(this, ID_FILE_PRINT); }

void CMultiCellInfo::OnFilePrintPreview() { SendToCanvas(this, ID_FILE_PRINT_PREVIEW); }

// --- input
// ------------------------------------------------------------------------------------------------------

LRESULT CMultiCellInfo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Until the linked files are open the placements cannot be shown or edited: no input.
    if (message == WM_KEYDOWN || message == WM_CHAR ||
        (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK))
        if (CMultiCellDoc* doc = GetMultiCellDocument())
            if (!doc->IsReferenceComplete())
                return 1;
    // Messages outside the blocked ranges still arrive, the mouse wheel among them, as its number
    // lies just above WM_MBUTTONDBLCLK.
    return CListViewEx::WindowProc(message, wParam, lParam);
}

void CMultiCellInfo::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A modifier counts as held when either source says so: the sign bit of GetKeyState or the
    // view's own IsKeyHeld.
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0 || IsKeyHeld(VK_CONTROL);
    const bool shift = ::GetKeyState(VK_SHIFT) < 0 || IsKeyHeld(VK_SHIFT);
    CMultiCellDoc* doc = GetMultiCellDocument();
    const int m = GetCurrentMultiCell();
    switch (nChar) {
    case VK_TAB: FrameFocusPane(1); return;
    case VK_ESCAPE:
        // The table's list and the marks in the document are cleared together; otherwise the next
        // refill would bring the selection back.
        m_selection.clear();
        if (doc != nullptr)
            doc->ClearPlacementSelection(m);
        SendHint(HintSelectionChanged);
        Invalidate(FALSE);
        return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (ctrl && shift && doc != nullptr && doc->GetMultiCell(m) != nullptr) {
            if (doc->MovePlacementsByKey(m, nChar, false) != 0) {
                doc->PushUndoState(0, 1);
                SendHint(HintPlacementsChanged);
            }
            // Returns even when nothing moved, so that at the border the keys do not fall through
            // to the base class. Arrows without both modifiers do reach it.
            return;
        }
        break;
    case VK_ADD: NudgeSelectedPlacements(true); return;
    case VK_SUBTRACT: NudgeSelectedPlacements(false); return;
    case VK_OEM_COMMA: FrameSelectPrevious(); return;
    case VK_OEM_PERIOD: FrameSelectNext(); return;
    default: break;
    }
    if (SendClipboardKeyCommand(*this, nChar, ctrl))
        return;
    CListViewEx::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CMultiCellInfo::OnLButtonDown(UINT nFlags, CPoint point)
{
    CListViewEx::OnLButtonDown(nFlags, point);
    // Taken after the base class has handled the press, and kept until the release, so that
    // OnLButtonUp knows whether the press began in the table.
    m_pressInTable = m_buttonDown;
    SendHint(HintPlacementsChanged);
}

void CMultiCellInfo::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The base class finishes the click or drag before the rows are rebuilt, since the refill
    // replaces the rows and the selection it works with.
    CListViewEx::OnLButtonUp(nFlags, point);
    SendHint(HintPlacementsChanged);
    if (m_pressInTable)
        RefillPlacementTable(true);
    m_pressInTable = FALSE;
}

void CMultiCellInfo::OnRButtonUp(UINT, CPoint point)
{
    // The menu opens only when something is selected.
    if (HasSelection())
        RunViewContextMenu(*this, ContextMenuId, point);
}

void CMultiCellInfo::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (bActivate && pActivateView == this) {
        // The path of the linked palette goes along only when this view itself becomes active;
        // other activation changes go straight to the base class.
        const CString palette = LinkedPalettePath(GetMultiCellDocument());
        ActivateEditView(this, &palette);
    }
    CListViewEx::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CMultiCellInfo::OnDestroy()
{
    CListViewEx::OnDestroy();
    EditViewDestroyed(this);
}

// --- what the table asks of its frame
// ------------------------------------------------------------------------

int CMultiCellInfo::GetCurrentMultiCell()
{
    // -1 means that the view has no multi-cell frame around it; the refill then leaves the table
    // as it is.
    CMultiCellChildFrm* frame = MultiCellFrameOf(this);
    return frame ? frame->GetCurrentMultiCell() : -1;
}

void CMultiCellInfo::FrameFocusPane(int pane)
{
    // Without a frame this and the calls below do nothing, so key handling and the initial update
    // need no test of their own.
    if (CMultiCellChildFrm* frame = MultiCellFrameOf(this))
        frame->FocusPane(pane);
}

void CMultiCellInfo::FrameSelectPrevious()
{
    if (CMultiCellChildFrm* frame = MultiCellFrameOf(this))
        frame->SelectPreviousMultiCell();
}

void CMultiCellInfo::FrameSelectNext()
{
    if (CMultiCellChildFrm* frame = MultiCellFrameOf(this))
        frame->SelectNextMultiCell();
}

void CMultiCellInfo::FrameLayoutRestored()
{
    if (CMultiCellChildFrm* frame = MultiCellFrameOf(this))
        frame->OnLayoutRestored();
}
