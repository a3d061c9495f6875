// CColorPaletteView: the editing commands of the view: undo and redo of the shown document,
// delete and select all, the edit modes, and the palette operations (sort, reverse, effects,
// combining duplicates, gradations). Every operation ends a running live edit first and is
// stored into the document as one undo step.
#include "palette/ColorPaletteView.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "palette/ColorConversions.h"
#include "palette/PalDoc.h"
#include "palette/PaletteSorter.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <algorithm>

namespace {
// Grid key codes and the shift state of Ctrl alone.
const short kKeyBackspace = 8;
const short kKeyEscape = 27;
const short kKeyDelete = 46;
const short kShiftCtrl = 2;
}  // namespace

// Gives the selected entries in the order an operation is to walk them, and in groupSize the
// length of one run. A block over columns 2 to 3 and rows 1 to 3 gives 18, 19, 34, 35, 50, 51 with
// groups of 2 row by row, and 18, 34, 50, 19, 35, 51 with groups of 3 column by column.
std::vector<int> CColorPaletteView::GetSelectionList(bool columnMajor, int* groupSize)
{
    std::vector<int> entries;
    // Set before the early return, so a caller that gets an empty list still has a usable group
    // size.
    if (groupSize != nullptr)
        *groupSize = 1;
    if (GetCurrentPaletteDoc() == nullptr || !HasGrid())
        return entries;
    short left = 0, top = 0, right = 0, bottom = 0;
    BOOL any = FALSE;
    try {
        any = m_grid.GetSelections(&left, &top, &right, &bottom);
    } catch (COleException* e) {
        // An MFC exception caught by pointer has to be released with Delete. The flag any stays
        // FALSE, so the list then comes from GetSelectedEntries.
        e->Delete();
    }
    // Column order has a meaning only for a block. A line selection or a lone caret falls back to
    // the row order, even when columnMajor was asked for.
    if (!columnMajor || !any || IsLineMode()) {
        entries = GetSelectedEntries();
        // A block has its width as the group size; a line or a single entry counts as one group of
        // the whole list.
        if (groupSize != nullptr)
            *groupSize = any && !IsLineMode() ? std::abs(right - left) + 1 : (int)entries.size();
        return entries;
    }
    // The corners can come in either order, depending on where the drag began, so both loops run
    // from the smaller to the larger. The mask keeps each number within 0 to 255.
    for (int column = std::min(left, right); column <= std::max(left, right); ++column)
        for (int row = std::min(top, bottom); row <= std::max(top, bottom); ++row)
            entries.push_back((16 * row + column) & 0xFF);
    if (groupSize != nullptr)
        *groupSize = std::abs(bottom - top) + 1;
    return entries;
}

// Arrange mode selects by line without touching FlagSelectLine, so the user's own setting applies
// again once that mode is left.
bool CColorPaletteView::IsLineMode() const
{
    return m_flags[FlagEditMode] == 2 || m_flags[FlagSelectLine] != 0;
}

// Brings the grid control in line with the two mode flags. The control holds its mode separately,
// so this has to follow a change of either flag; the selection is then read again, because the
// same corners mean other entries in line mode.
void CColorPaletteView::ApplyEditMode()
{
    if (HasGrid()) {
        try {
            const bool arrange = m_flags[FlagEditMode] == 2;
            m_grid.SetSelectMode(arrange || m_flags[FlagSelectLine] ? 1 : 0);
            m_grid.SetEnableInsertMode(arrange);
        } catch (COleException* e) {
            e->Delete();
        }
    }
    OnGridSelectionChanged(TRUE);
}

// --- Undo, redo, delete, select all --------------------------------------------------------------

void CColorPaletteView::UndoOrRedo(bool redo)
{
    // A running live edit becomes an undo step of its own here, so an undo takes back that edit
    // and not the one before it.
    EndLiveEdit();
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr)
        return;
    // A step of an extended palette shows the palette it was made in.
    const int id = doc->GetUndoId();
    // StoreGridIntoDocument hands m_extendedPalette to PushUndo for type 2, which is why an id
    // from 0 to 15 is taken as a palette number here. It must be set before the grids are reloaded
    // below.
    if (id != -1 && doc->GetPaletteType() == 2 && id >= 0 && id < 16)
        m_extendedPalette = id;
    // A result of -1 means that no step was made, so nothing is reloaded and no one is notified.
    if ((redo ? doc->Redo() : doc->Undo()) == -1)
        return;
    // Both windows may show this document, so this view reloads through the same loop as the other
    // one.
    for (int viewId : {FirstColorPaletteViewId, SecondColorPaletteViewId})
        if (IPaletteDocViews* views = GetPaletteDocViews(viewId))
            views->ReloadGridIfShown(doc);
    NotifyPaletteUsers();
}

void CColorPaletteView::OnEditUndo() { UndoOrRedo(false); }

void CColorPaletteView::OnEditRedo() { UndoOrRedo(true); }

void CColorPaletteView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    pCmdUI->Enable(doc != nullptr && doc->CanUndo());
}

void CColorPaletteView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    pCmdUI->Enable(doc != nullptr && doc->CanRedo());
}

// Deleting sets the selected entries to black and leaves the others in place; nothing moves up.
// The change is made in a copy of all 256 colours, so that StoreGridColors can store it as a
// single undo step.
void CColorPaletteView::OnDeleteColors()
{
    if (GetCurrentPaletteDoc() == nullptr || !HasGrid())
        return;
    EndLiveEdit();
    DWORD colours[256];
    std::copy(m_gridColors, m_gridColors + 256, colours);
    for (int entry : GetSelectedEntries())
        colours[entry] = 0;
    StoreGridColors(colours, true, true);
    OnGridSelectionChanged(TRUE);
}

// Works as a switch: if the whole grid is already selected, the selection shrinks back to the
// caret, otherwise everything is selected.
void CColorPaletteView::OnSelectAll()
{
    if (GetCurrentPaletteDoc() == nullptr || !HasGrid())
        return;
    try {
        // The size of 16 by 16 is only the starting value; the grid's own view port decides.
        // Corners count from 0, so 16 columns end at column 15.
        short columns = 16, rows = 16;
        m_grid.GetViewPort(&columns, &rows);
        short left = 0, top = 0, right = 0, bottom = 0;
        const BOOL any = m_grid.GetSelections(&left, &top, &right, &bottom);
        if (any && left == 0 && top == 0 && right == columns - 1 && bottom == rows - 1) {
            m_grid.SetSelection(0, m_grid.GetSelection(0));  // back to the caret
        } else {
            m_grid.SetSelection(0, 0);
            m_grid.SetSelections(0, 0, (short)(columns - 1), (short)(rows - 1));
        }
    } catch (COleException* e) {
        e->Delete();
    }
    OnGridSelectionChanged(TRUE);
    m_grid.Invalidate();
}

// Enables a command that needs a caret in the grid. Without a document or a grid, or when the grid
// fails, entry stays -1 and the command is disabled.
void CColorPaletteView::OnUpdateNeedsSelector(CCmdUI* pCmdUI)
{
    int entry = -1;
    if (GetCurrentPaletteDoc() != nullptr && HasGrid()) {
        try {
            entry = m_grid.GetSelection(0);
        } catch (COleException* e) {
            e->Delete();
        }
    }
    pCmdUI->Enable(entry >= 0);
}

// --- Modes ---------------------------------------------------------------------------------------

void CColorPaletteView::OnEditMode(UINT id)
{
    if (GetCurrentPaletteDoc() == nullptr)
        return;
    // An id that is none of the three named ones selects mode 0. OnUpdateEditMode repeats this
    // mapping for the check mark, so a new mode has to be added in both places.
    m_flags[FlagEditMode] = id == ID_PALETTE_REPLACE_MODE   ? 1
                            : id == ID_PALETTE_ARRANGE_MODE ? 2
                            : id == ID_PALETTE_COMBINE_MODE ? 3
                                                            : 0;
    ApplyEditMode();
}

void CColorPaletteView::OnUpdateEditMode(CCmdUI* pCmdUI)
{
    const int mode = pCmdUI->m_nID == ID_PALETTE_REPLACE_MODE   ? 1
                     : pCmdUI->m_nID == ID_PALETTE_ARRANGE_MODE ? 2
                     : pCmdUI->m_nID == ID_PALETTE_COMBINE_MODE ? 3
                                                                : 0;
    pCmdUI->Enable(GetCurrentPaletteDoc() != nullptr);
    pCmdUI->SetCheck(m_flags[FlagEditMode] == mode);
}

void CColorPaletteView::OnSelectLineMode()
{
    // Arrange mode already selects by line, so the switch does nothing there and its update
    // handler disables it.
    if (GetCurrentPaletteDoc() == nullptr || m_flags[FlagEditMode] == 2)
        return;
    m_flags[FlagSelectLine] = m_flags[FlagSelectLine] ? 0 : 1;
    ApplyEditMode();
}

void CColorPaletteView::OnUpdateSelectLineMode(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetCurrentPaletteDoc() != nullptr && m_flags[FlagEditMode] != 2);
    pCmdUI->SetCheck(IsLineMode());
}

void CColorPaletteView::OnToggleDots()
{
    if (GetCurrentPaletteDoc() != nullptr)
        m_flags[FlagDotsOff] = m_flags[FlagDotsOff] ? 0 : 1;
}

void CColorPaletteView::OnUpdateToggleDots(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetCurrentPaletteDoc() != nullptr);
    // The flag is stored the other way round: 0 means that the dots follow a reordering, and that
    // is the state shown as checked.
    pCmdUI->SetCheck(m_flags[FlagDotsOff] == 0);
}

void CColorPaletteView::OnToggleRealTime()
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr)
        return;
    m_flags[FlagRealTime] = m_flags[FlagRealTime] ? 0 : 1;
    // ShowGridInRealTime returns at once while the flag is 0, so the flag is switched first.
    // Turning the mode off withdraws this window's live view.
    if (m_flags[FlagRealTime])
        ShowGridInRealTime();
    else
        doc->SetLiveView(m_dockingWindowId, false);
}

void CColorPaletteView::OnUpdateRealTime(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetCurrentPaletteDoc() != nullptr);
    pCmdUI->SetCheck(m_flags[FlagRealTime] != 0);
}

void CColorPaletteView::OnUpdateNeedsSeveral(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetCurrentPaletteDoc() != nullptr && !m_singleColor);
}

void CColorPaletteView::OnUpdateNeedsSeveralNotLine(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetCurrentPaletteDoc() != nullptr && !m_singleColor && !IsLineMode());
}

// --- Operations ----------------------------------------------------------------------------------

bool CColorPaletteView::AskBeforeReorder(UINT question)
{
    // Returns true when the operation may go on. The user is asked only if the dots are to follow
    // and the selection touches a colour zero or several palettes; with the dots off nothing in
    // the documents is renumbered, so there is nothing to ask.
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr || m_flags[FlagDotsOff] != 0 || !HasGrid())
        return true;
    short left = 0, top = 0, right = 0, bottom = 0;
    BOOL any = FALSE;
    try {
        any = m_grid.GetSelections(&left, &top, &right, &bottom);
    } catch (COleException* e) {
        e->Delete();
    }
    const int kind = doc->GetPaletteType();
    // In type 0 each grid row is a palette, so column 0 holds a colour zero in every row. In the
    // other types only entry 0 counts: row 1, column 0 is entry 16 and asks nothing. Corners left
    // at 0 by a failing grid lead to the question.
    const bool colourZero = kind == 0 ? std::min(left, right) == 0 : (16 * top + left) == 0;
    const bool spansPalettes = kind == 0 && !m_singleColor && any && top != bottom;
    if (!colourZero && !spansPalettes)
        return true;
    return AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

// Stores the sorter's colours and then sends its table of 256 entries to the documents, so that
// their dots follow the moved colours. While the dots are to move, the refresh of the palette
// users is left out of the store, because the dots do not match the new colours until the remap is
// done.
void CColorPaletteView::StoreReordered(const CPaletteSorter& sorter)
{
    const bool arrangeDots = m_flags[FlagDotsOff] == 0;
    StoreGridColors(sorter.GetColors(), true, !arrangeDots);
    OnGridSelectionChanged(TRUE);
    COpenDocumentRegistry* documents = EditorDocuments();
    if (arrangeDots && documents != nullptr)
        documents->RemapCharacterDots(std::vector<int>(sorter.GetMapping(), sorter.GetMapping() + 256), "");
}

void CColorPaletteView::OnSort(UINT id)
{
    // The question comes before EndLiveEdit, so a cancel leaves a running live edit as it is.
    if (GetCurrentPaletteDoc() == nullptr || m_singleColor || !AskBeforeReorder(IDS_PALETTE_SORT_QUESTION))
        return;
    EndLiveEdit();
    const int key = id == ID_PALETTE_SORT_RED          ? CPaletteSorter::KeyRed
                    : id == ID_PALETTE_SORT_GREEN      ? CPaletteSorter::KeyGreen
                    : id == ID_PALETTE_SORT_BLUE       ? CPaletteSorter::KeyBlue
                    : id == ID_PALETTE_SORT_HUE        ? CPaletteSorter::KeyHue
                    : id == ID_PALETTE_SORT_SATURATION ? CPaletteSorter::KeySaturation
                    : id == ID_PALETTE_SORT_BRIGHTNESS ? CPaletteSorter::KeyBrightness
                                                       : CPaletteSorter::KeyRgbSum;
    const std::vector<int> list = GetSelectionList(false, nullptr);
    CPaletteSorter sorter;
    sorter.Initialise((int)list.size(), m_gridColors, list.data(), false, PanelModel());
    sorter.Sort(key);
    StoreReordered(sorter);
}

void CColorPaletteView::OnReverse(UINT id)
{
    if (GetCurrentPaletteDoc() == nullptr || m_singleColor || !AskBeforeReorder(IDS_PALETTE_INVERT_QUESTION))
        return;
    EndLiveEdit();
    const bool byColumn = id == ID_PALETTE_INVERT_COLUMN;
    int groupSize = 0;
    const std::vector<int> list = GetSelectionList(byColumn, &groupSize);
    CPaletteSorter sorter;
    sorter.Initialise((int)list.size(), m_gridColors, list.data(), false, PanelModel());
    // Plain invert passes 0 in place of a group size. For a block four wide and two high, the row
    // form passes 4 and the column form 2, matching the order in which the list was built.
    sorter.Reverse(id == ID_PALETTE_INVERT ? 0 : groupSize);
    StoreReordered(sorter);
}

void CColorPaletteView::OnEffect(UINT id)
{
    // Effects also work on a single colour and ask nothing, because no entry changes its place and
    // no dots have to be remapped.
    if (GetCurrentPaletteDoc() == nullptr)
        return;
    EndLiveEdit();
    const std::vector<int> list = GetSelectionList(false, nullptr);
    CPaletteSorter sorter;
    sorter.Initialise((int)list.size(), m_gridColors, list.data(), false, PanelModel());
    sorter.ApplyEffect(id == ID_PALETTE_GRAYSCALE ? CPaletteSorter::EffectGrayscale
                       : id == ID_PALETTE_BINARY  ? CPaletteSorter::EffectBinary
                                                  : CPaletteSorter::EffectInvert);
    StoreGridColors(sorter.GetColors(), true, true);
    OnGridSelectionChanged(TRUE);
}

void CColorPaletteView::OnCombineDuplicates()
{
    if (GetCurrentPaletteDoc() == nullptr || m_singleColor || !AskBeforeReorder(IDS_PALETTE_SORT_QUESTION))
        return;
    EndLiveEdit();
    const std::vector<int> list = GetSelectionList(false, nullptr);
    CPaletteSorter sorter;
    sorter.Initialise((int)list.size(), m_gridColors, list.data(), false, PanelModel());
    std::vector<int> remap;
    sorter.CombineDuplicates(remap);
    m_lastCombineRemap = remap;
    StoreGridColors(sorter.GetColors(), true, true);
    OnGridSelectionChanged(TRUE);
    // The dots of a removed duplicate move to the colour it duplicated. The table goes old
    // entry to new and sends two entries to one, so it is applied as it stands (the bit
    // change) rather than as a reordering, which would invert it.
    COpenDocumentRegistry* documents = EditorDocuments();
    if (m_flags[FlagDotsOff] == 0 && documents != nullptr)
        documents->RemapCharacterDotsAndFree(remap, std::vector<DWORD>(), "");
}

void CColorPaletteView::OnGradation(UINT id)
{
    if (GetCurrentPaletteDoc() == nullptr || m_singleColor || !HasGrid())
        return;
    // Kind 0 runs one gradation through the whole selection row by row, kind 1 the same column by
    // column. Kind 2 makes a separate gradation along each grid row, and kind 3 one down each grid
    // column.
    const int kind = id == ID_PALETTE_GRADATION_HORZ   ? 0
                     : id == ID_PALETTE_GRADATION_VERT ? 1
                     : id == ID_PALETTE_GRADATION_ROW  ? 3
                                                       : 2;
    // Kinds 1 to 3 need a block with corners; a line selection allows only kind 0.
    if (kind != 0 && IsLineMode())
        return;
    EndLiveEdit();
    DWORD colours[256];
    // Results go into this copy while the end colours are read from m_gridColors, so filling one
    // run cannot alter the ends of another.
    std::copy(m_gridColors, m_gridColors + 256, colours);
    CColorCtrl& row = m_rows[RowGradation];
    // Fills a run of entries from its first colour to its last; a run of one keeps its colour.
    auto fill = [&](const std::vector<int>& run) {
        if (run.empty())
            return;
        const int n = (int)run.size();
        row.SetStartEndColors(m_gridColors[run.front()], m_gridColors[run.back()]);
        for (int k = 0; k < n; ++k)
            colours[run[k]] =
                GradientColor(m_gridColors[run.front()], 0, m_gridColors[run.back()], false, k, n);
    };
    short left = 0, top = 0, right = 0, bottom = 0;
    try {
        m_grid.GetSelections(&left, &top, &right, &bottom);
    } catch (COleException* e) {
        e->Delete();
    }
    // If the grid fails, the corners stay 0 and kinds 2 and 3 fill a run of entry 0 alone, which
    // keeps its colour.
    const int l = std::min(left, right), r = std::max(left, right);
    const int t = std::min(top, bottom), b = std::max(top, bottom);
    if (kind == 0) {
        fill(GetSelectionList(false, nullptr));
    } else if (kind == 1) {
        fill(GetSelectionList(true, nullptr));
    } else if (kind == 2) {
        // Columns 2 to 4 of rows 1 and 2 give the runs 18, 19, 20 and 34, 35, 36.
        for (int y = t; y <= b; ++y) {
            std::vector<int> run;
            for (int x = l; x <= r; ++x)
                run.push_back(16 * y + x);
            fill(run);
        }
    } else {
        // The same block gives three runs here: 18, 34 then 19, 35 then 20, 36.
        for (int x = l; x <= r; ++x) {
            std::vector<int> run;
            for (int y = t; y <= b; ++y)
                run.push_back(16 * y + x);
            fill(run);
        }
    }
    m_gradationKind = kind;
    StoreGridColors(colours, true, true);
    OnGridSelectionChanged(TRUE);
}

// --- Grid keys -----------------------------------------------------------------------------------

void CColorPaletteView::OnGridKeyDown(short key, short shift)
{
    if (GetCurrentPaletteDoc() == nullptr)
        return;
    if (key == kKeyBackspace || key == kKeyDelete) {
        OnDeleteColors();
        return;
    }
    // Escape drops the selected block and keeps the caret where it is.
    if (key == kKeyEscape) {
        try {
            m_grid.SetSelection(0, m_grid.GetSelection(0));
        } catch (COleException* e) {
            e->Delete();
        }
        OnGridSelectionChanged(TRUE);
        m_grid.Invalidate();
        return;
    }
    // The whole shift state is compared, so Ctrl together with Shift or Alt runs none of the
    // commands below.
    if (shift != kShiftCtrl)
        return;
    if (key == 'C')
        OnCopyColors();
    else if (key == 'V')
        OnPasteColors();
    else if (key == 'X')
        OnCutColors();
    else if (key == 'Z')
        OnEditUndo();
    else if (key == 'Y')
        OnEditRedo();
}
