// CPreviewDetailBasisPage: what each control event does with the setup: the rows it moves,
// the sections it stores and shows, and the views it refreshes.
#include "preview/PreviewDetailBasisPage.h"

#include "docbase/DocumentKinds.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "platform/MessageBox.h"
#include "preview/PreviewBasisCells.h"
#include "preview/PreviewBasisLists.h"
#include "preview/PreviewDetail.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewLink.h"
#include "preview/PreviewSession.h"
#include "preview/ViewerValueReader.h"
#include "res/PreviewBasisPageIds.h"

#include <algorithm>

namespace {
// Carries each control event of the page through the same round: open edits are committed, the
// controls' sections are stored into the setup, the setup works out what depends on them, and the
// sections are shown again from it. The order matters, because the setup's own steps read what was
// stored, and showing first would put old values over the user's input. Changes to whole rows end
// in AfterBgRowsChanged or AfterAnimationRowsChanged, while single cell edits arrive through
// OnListEndEdit and refresh only what their column affects. Viewer values go the other way, from
// the target into the setup and then to the lists. The section masks are bits that can be
// combined; VramSections (0x60) already contains BankRows (0x40).
const UINT BgOptions = 0x0002, BgRows = 0x0004, ObjFiles = 0x0008, AnimationRows = 0x0010, BankRows = 0x0040,
           VramSections = 0x0060;

// Without a registry the result is nullptr, and the callers hand it to FillFileCombo as it is.
CDocTemplate* TemplateOf(DocKind kind)
{
    COpenDocumentRegistry* registry = EditorDocuments();
    return registry != nullptr ? registry->GetTemplateOfKind(kind) : nullptr;
}
}  // namespace

// --- Shared steps ------------------------------------------------------------------------------------

void CPreviewDetailBasisPage::StoreAndShow(UINT storeMask, UINT showMask, int row, BOOL rebuild)
{
    // Storing comes before showing, so one call with the same mask in both places writes the
    // controls into the setup and then redraws them from it. A zero mask skips its half, and
    // without a view the call does nothing.
    if (CPreviewDetailView* view = GetView()) {
        if (storeMask != 0)
            view->StoreSections(storeMask, row, rebuild);
        if (showMask != 0)
            view->ShowSections(showMask, row, rebuild);
    }
}

void CPreviewDetailBasisPage::RefreshViews()
{
    // The refresh goes through the view when there is one; otherwise the page runs its own
    // RefreshDerivedViews.
    if (CPreviewDetailView* view = GetView())
        view->RefreshDerivedViews();
    else
        RefreshDerivedViews();
}

// Common end of the commands that add, delete, clear, show or hide BG rows. Pass TRUE for rebuild
// when the number of rows changed and FALSE when only cell contents did.
void CPreviewDetailBasisPage::AfterBgRowsChanged(BOOL rebuild)
{
    DisableBgViewerButton();
    // The rows must be in the setup before UpdateBgAssignment runs. They are shown only further
    // down, so that the lists get the result of the new assignment and not the state before it.
    StoreAndShow(BgRows, 0, -1, rebuild);
    if (CPreviewDetail* detail = GetDetail())
        detail->m_group.UpdateBgAssignment();
    RefreshViews();
    UpdateBgInformation(FALSE);
    StoreAndShow(0, BgRows, -1, rebuild);
    StoreAndShow(0, BankRows);
}

// Animation rows need no assignment step between storing and showing, so one call does both. The
// summary comes last because the rows have to be stored first.
void CPreviewDetailBasisPage::AfterAnimationRowsChanged(BOOL rebuild)
{
    DisableObjViewerButton();
    StoreAndShow(AnimationRows, AnimationRows, -1, rebuild);
    UpdateObjSummary();
}

// Moves the selected rows by one place as a block, in the list and in the setup together. Without
// a setup only the list rows are exchanged.
void CPreviewDetailBasisPage::MoveSelectedRows(CTreeListCtrl& list, bool up)
{
    CPreviewDetail* detail = GetDetail();
    std::vector<int> rows = GetSelectedListRows(list);
    // The row nearest the edge it moves towards has to go first. Moving rows 1 and 2 up swaps 1
    // with 0 and then 2 with 1, which leaves them at 0 and 1; in the opposite order the second
    // swap would carry the same row up again and leave the other behind.
    if (!up)
        std::reverse(rows.begin(), rows.end());
    const int count = GetListRowCount(list);
    for (int row : rows) {
        const int other = up ? row - 1 : row + 1;
        // Only the first row handled can hit the edge, so stopping here leaves the whole selection
        // where it was. With rows 0 and 2 selected, moving up changes nothing.
        if (other < 0 || other >= count)
            break;
        SwapListRows(list, row, other);
        // The setup's item travels with its row, so that the store done by the callers writes each
        // row into the item it already belonged to.
        if (detail != nullptr) {
            if (&list == &m_bgList)
                detail->m_group.SwapScreens(row, other);
            else
                detail->m_cell.SwapAnimations(row, other);
        }
        // The old place is deselected before the new one is selected, so the selection follows the
        // rows. In the example of rows 1 and 2, row 1 loses its selection in the first round and
        // gets it back in the second.
        list.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
        list.SetItemState(other, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void CPreviewDetailBasisPage::DeleteSelectedRows(CTreeListCtrl& list)
{
    std::vector<int> rows = GetSelectedListRows(list);
    // Deleting from the bottom up keeps the remaining indices valid. With rows 1 and 3 selected,
    // deleting 1 first would turn the old row 4 into row 3, and the wrong row would go.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        DeleteListRow(list, *it);
}

// The rows stay in place and only take their default cells, so callers follow this with rebuild
// FALSE. The list's address decides which set of defaults applies.
void CPreviewDetailBasisPage::ClearSelectedRows(CTreeListCtrl& list)
{
    for (int row : GetSelectedListRows(list)) {
        if (&list == &m_bgList)
            SetBgRowDefaults(list, row);
        else
            SetAnimationRowDefaults(list, row);
    }
}

// --- BG group ----------------------------------------------------------------------------------------

void CPreviewDetailBasisPage::OnShowBg()
{
    CommitEdits();
    UpdateBgControls();
    // The check box and the rows are stored first, so that the refreshed views and the bank rows
    // shown last reflect the new setting.
    StoreAndShow(BgOptions | BgRows, 0);
    RefreshViews();
    UpdateBgInformation(FALSE);
    StoreAndShow(0, BankRows);
}

void CPreviewDetailBasisPage::OnNormalPalette()
{
    CommitEdits();
    FillFileCombo(TemplateOf(kindPalette), IDC_BASIS_NORMAL_PALETTE);
    DisableBgViewerButton();
    // The chosen file has to be in the setup before RefreshNormalPaletteFile works on it; the
    // options are then shown with whatever that call changed.
    StoreAndShow(BgOptions, 0);
    if (CPreviewDetail* detail = GetDetail())
        detail->m_group.RefreshNormalPaletteFile();
    StoreAndShow(0, BgOptions);
}

void CPreviewDetailBasisPage::OnAutoPriority()
{
    CommitEdits();
    // The rows are stored along with the option, so the priorities are assigned to what the list
    // shows now. Clearing the box assigns nothing, and the rows keep the priorities just stored.
    StoreAndShow(BgOptions | BgRows, 0);
    if (CPreviewDetail* detail = GetDetail())
        if (IsDlgButtonChecked(IDC_BASIS_AUTO_PRIORITY) == BST_CHECKED)
            detail->m_group.AssignPriorities();
    StoreAndShow(0, BgOptions | BgRows);
}

void CPreviewDetailBasisPage::OnBgAutoRelated()
{
    CommitEdits();
    StoreAndShow(BgOptions, 0);
}

void CPreviewDetailBasisPage::OnBg0Priority()
{
    CommitEdits();
    StoreAndShow(BgOptions, 0);
}

void CPreviewDetailBasisPage::OnBgViewerValue() { ReadViewerValues(TRUE); }

void CPreviewDetailBasisPage::MoveBgRows(bool up)
{
    CommitEdits();
    MoveSelectedRows(m_bgList, up);
    DisableBgViewerButton();
    // MoveSelectedRows has already exchanged the setup's screens, so this store meets the same
    // order in the list and in the setup. The assignment is then made for that new order and
    // shown.
    StoreAndShow(BgRows, 0);
    if (CPreviewDetail* detail = GetDetail())
        detail->m_group.UpdateBgAssignment();
    StoreAndShow(0, BgRows);
    UpdateBgInformation(FALSE);
}

void CPreviewDetailBasisPage::OnBgUp() { MoveBgRows(true); }

void CPreviewDetailBasisPage::OnBgDown() { MoveBgRows(false); }

void CPreviewDetailBasisPage::OnBgShowAll()
{
    CommitEdits();
    SetAllViewChecks(m_bgList, true);
    AfterBgRowsChanged(FALSE);
}

void CPreviewDetailBasisPage::OnBgHideAll()
{
    CommitEdits();
    SetAllViewChecks(m_bgList, false);
    AfterBgRowsChanged(FALSE);
}

void CPreviewDetailBasisPage::OnBgAdd()
{
    CommitEdits();
    // A fifth BG is refused with its message and changes nothing.
    if (!AddBgRow(m_bgList, IsDlgButtonChecked(IDC_BASIS_AUTO_PRIORITY) == BST_CHECKED))
        return;
    AfterBgRowsChanged(TRUE);
}

void CPreviewDetailBasisPage::OnBgDelete()
{
    CommitEdits();
    DeleteSelectedRows(m_bgList);
    AfterBgRowsChanged(TRUE);
}

void CPreviewDetailBasisPage::OnBgClear()
{
    CommitEdits();
    ClearSelectedRows(m_bgList);
    AfterBgRowsChanged(FALSE);
}

// Passes TRUE to UpdateBgInformation, where the other handlers pass FALSE for a plain update after
// a change.
void CPreviewDetailBasisPage::OnDetails()
{
    CommitEdits();
    UpdateBgInformation(TRUE);
}

// --- OBJ group ---------------------------------------------------------------------------------------

void CPreviewDetailBasisPage::OnShowObj()
{
    CommitEdits();
    UpdateObjControls();
    DisableObjViewerButton();
    StoreAndShow(ObjFiles | AnimationRows, 0);
    RefreshViews();
    UpdateObjSummary();
    StoreAndShow(0, BankRows);
}

// Shared by the multi-cell and the cell file. The callers work out the changed argument before
// this body runs, so the comparison is made before CommitEdits.
void CPreviewDetailBasisPage::OnObjFileChosen(int id, BOOL changed)
{
    CommitEdits();
    // Choosing the same file again stops here. Going on would resolve labels and follow related
    // files once more, which could replace file names the user had set by hand.
    if (!changed)
        return;
    FillFileCombo(TemplateOf(id == IDC_BASIS_MULTICELL ? kindMultiCell : kindCell), id);
    DisableObjViewerButton();
    StoreAndShow(ObjFiles, 0);
    if (CPreviewDetail* detail = GetDetail()) {
        // Both refreshes resolve the animation labels and may follow on to the related files, so
        // choosing a multi-cell file can also change the cell, character and palette files.
        if (id == IDC_BASIS_MULTICELL)
            detail->m_cell.RefreshMultiCellFile(true, true);
        else
            detail->m_cell.RefreshCellFile(true, true);
    }
    // Applied after the refresh, because the cell file that decides the rule may just have been
    // replaced by the one the multi-cell file names.
    ApplyObjCharacterRule();
    StoreAndShow(0, ObjFiles | AnimationRows);
    UpdateObjSummary();
}

void CPreviewDetailBasisPage::OnMultiCellFile()
{
    OnObjFileChosen(IDC_BASIS_MULTICELL, IsMultiCellFileChanged());
}

void CPreviewDetailBasisPage::OnCellFile() { OnObjFileChosen(IDC_BASIS_CELL, IsCellFileChanged()); }

void CPreviewDetailBasisPage::OnObjLinkFileChosen(int id)
{
    CommitEdits();
    const bool character = id == IDC_BASIS_CHARACTER;
    FillFileCombo(TemplateOf(character ? kindCharacter : kindPalette), id);
    DisableObjViewerButton();
    StoreAndShow(ObjFiles, 0);
    if (CPreviewDetail* detail = GetDetail()) {
        if (character)
            detail->m_cell.RefreshCharacterFile(true);
        else
            detail->m_cell.RefreshPaletteFile();
    }
    // All file boxes are shown again, since a new character file can bring its own palette file
    // with it.
    StoreAndShow(0, ObjFiles);
    RefreshViews();
    UpdateObjSummary();
    StoreAndShow(0, BankRows);
}

void CPreviewDetailBasisPage::OnCharacterFile() { OnObjLinkFileChosen(IDC_BASIS_CHARACTER); }

void CPreviewDetailBasisPage::OnPaletteFile() { OnObjLinkFileChosen(IDC_BASIS_PALETTE); }

void CPreviewDetailBasisPage::OnObjAutoRelated()
{
    CommitEdits();
    StoreAndShow(ObjFiles, 0);
}

void CPreviewDetailBasisPage::OnObjViewerValue() { ReadViewerValues(FALSE); }

void CPreviewDetailBasisPage::OnAnimationUp()
{
    CommitEdits();
    MoveSelectedRows(m_animationList, true);
    AfterAnimationRowsChanged(FALSE);
}

void CPreviewDetailBasisPage::OnAnimationDown()
{
    CommitEdits();
    MoveSelectedRows(m_animationList, false);
    AfterAnimationRowsChanged(FALSE);
}

void CPreviewDetailBasisPage::OnAnimationShowAll()
{
    CommitEdits();
    SetAllViewChecks(m_animationList, true);
    AfterAnimationRowsChanged(FALSE);
}

void CPreviewDetailBasisPage::OnAnimationHideAll()
{
    CommitEdits();
    SetAllViewChecks(m_animationList, false);
    AfterAnimationRowsChanged(FALSE);
}

void CPreviewDetailBasisPage::OnAnimationAdd()
{
    CommitEdits();
    AddAnimationRow(m_animationList);
    AfterAnimationRowsChanged(TRUE);
}

void CPreviewDetailBasisPage::OnAnimationDelete()
{
    CommitEdits();
    DeleteSelectedRows(m_animationList);
    AfterAnimationRowsChanged(TRUE);
}

void CPreviewDetailBasisPage::OnAnimationClear()
{
    CommitEdits();
    ClearSelectedRows(m_animationList);
    AfterAnimationRowsChanged(FALSE);
}

// --- The 1D character rule ---------------------------------------------------------------------------

void CPreviewDetailBasisPage::ApplyObjCharacterRule()
{
    CPreviewDetail* detail = GetDetail();
    if (detail == nullptr)
        return;
    CPreviewCellItem& cell = detail->m_cell;
    CPreviewCellFacts facts;
    // A cell file whose facts cannot be had is treated like one with 2D mapping. The mapping is
    // looked at only after GetCell succeeded, since the facts mean nothing otherwise.
    if (GetPreviewDocuments().GetCell(cell.m_cellFile.m_fileName, facts) && !facts.twoDimensional) {
        m_character.EnableWindow(FALSE);
        // A single space is the name for no file; the refresh that follows then clears the size
        // and colour state of the character file.
        cell.m_characterFile.m_fileName = facts.characterPath.IsEmpty() ? CString(" ") : facts.characterPath;
        cell.RefreshCharacterFile(true);
        StoreAndShow(0, ObjFiles);
        // The character file's size does not apply in 1D mapping: the cells send the
        // characters they use.
        if (CPreviewDetailView* view = GetView())
            view->SetObjCharacterDataSize(cell.m_cellFile.m_fileName, facts.characterBytes);
        RefreshViews();
        StoreAndShow(0, VramSections);
        CString note;
        note.LoadString(IDS_PREVIEW_1D_NOTE);
        m_oneDimensionNote.SetWindowText(note);
        return;
    }
    m_character.EnableWindow(IsChecked(IDC_BASIS_SHOW_OBJ));
    // Here the character file was not chosen by the rule, so its facts are refreshed without
    // asking for the palette file to follow.
    cell.RefreshCharacterFile(false);
    RefreshViews();
    StoreAndShow(0, VramSections);
    m_oneDimensionNote.SetWindowText("");
}

// --- Viewer values -----------------------------------------------------------------------------------

void CPreviewDetailBasisPage::ReadViewerValues(BOOL bg)
{
    // The button of the chosen group also acts as the permission to read: while it is missing or
    // disabled the call ends before committing anything.
    CButton& gate = bg ? m_bgViewerButton : m_objViewerButton;
    if (gate.GetSafeHwnd() == nullptr || !gate.IsWindowEnabled())
        return;
    CommitEdits();
    CPreviewDetailView* view = GetView();
    if (view == nullptr)
        return;
    const BOOL preview =
        view->m_previewButton.GetSafeHwnd() != nullptr && view->m_previewButton.IsWindowEnabled();
    // Taken after the commit, since storing an open edit can disable a viewer button. Both states
    // are kept separately because one group may be available while the other is not.
    const BOOL bgOn = m_bgViewerButton.IsWindowEnabled();
    const BOOL objOn = m_objViewerButton.IsWindowEnabled();
    if (view->m_previewButton.GetSafeHwnd() != nullptr)
        view->m_previewButton.EnableWindow(FALSE);
    // The preview button and both viewer buttons stay disabled during the copy, so none of them
    // can be pressed while values are being read.
    EnableViewerButtons(TRUE, TRUE, FALSE);
    // CopyViewerValues has early returns of its own; as a separate call, it cannot skip the lines
    // below that restore the buttons.
    CopyViewerValues(bg);
    if (view->m_previewButton.GetSafeHwnd() != nullptr)
        view->m_previewButton.EnableWindow(preview);
    EnableViewerButtons(TRUE, FALSE, bgOn);
    EnableViewerButtons(FALSE, TRUE, objOn);
}

// The target's current values copied into the setup: for the BGs their affine parameters and
// then their positions, for the OBJ layer the places of its animations; each read that changed
// something marks the setup modified, and the lists show what was read.
void CPreviewDetailBasisPage::CopyViewerValues(BOOL bg)
{
    CPreviewLink* link = GetPreviewLink();
    CPreviewDoc* doc = GetCurrentDocument();
    CPreviewDetailView* view = GetView();
    if (link == nullptr || doc == nullptr || view == nullptr)
        return;
    CViewerValueReader reader(*link);
    CPreviewDetail& setup = doc->GetDetail();
    // Marks the document and refreshes its entry in the view's combo box only when a read reported
    // a change, so reading identical values leaves the document as it was.
    auto markChanged = [&](bool changed) {
        if (changed) {
            doc->SetModifiedFlag(TRUE);
            view->ShowCurrentDocumentInCombo();
        }
    };
    bool changed = false;
    if (bg) {
        reader.ReadAffineParams(setup, changed);
        markChanged(changed);
        // Cleared between the two reads, so that a change in the affine parameters is not reported
        // again for the positions.
        changed = false;
        reader.ReadBgPositions(setup, changed);
        markChanged(changed);
        view->ShowSections(CPreviewDetailView::SectionBgRows);
    } else {
        reader.ReadAnimationPositions(setup, changed);
        markChanged(changed);
        view->ShowSections(CPreviewDetailView::SectionAnimationRows);
    }
}

// --- The lists' notices ------------------------------------------------------------------------------

LRESULT CPreviewDetailBasisPage::OnListBeginEdit(WPARAM wParam, LPARAM)
{
    CTreeListCtrl* list = GetSendingList();
    if (list == nullptr)
        return 1;
    // The notice packs the item id into the low word and the column into the high word; the row
    // has to be looked up, because an id is not a row index.
    const int row = GetListRowOfItem(*list, LOWORD(wParam));
    const int column = HIWORD(wParam);
    if (list == &m_animationList) {
        if (column == AnimationColumnLabel)
            FillChoiceList(ChoiceAnimationLabels, row);
    } else if (column >= BgColumnScreen && column <= BgColumnExtPalette) {
        // This sum needs the choice constants to stand in the same order as the columns: the
        // column right after BgColumnScreen uses the choice right after ChoiceScreenFiles.
        FillChoiceList(ChoiceScreenFiles + column - BgColumnScreen, row);
    }
    return 1;
}

LRESULT CPreviewDetailBasisPage::OnListEndEdit(WPARAM wParam, LPARAM)
{
    CTreeListCtrl* list = GetSendingList();
    if (list == nullptr)
        return 1;
    const int row = GetListRowOfItem(*list, LOWORD(wParam));
    // An id that no longer belongs to a row has nothing to store, and the edit is simply accepted.
    if (row < 0)
        return 1;
    if (list == &m_bgList) {
        // Only a BG edit can be refused; the special result tells the list so. Animation edits are
        // accepted in every case.
        if (!ApplyBgCellEdit(row, HIWORD(wParam)))
            return TreeListValueRefused;
    } else
        ApplyAnimationCellEdit(row, HIWORD(wParam));
    return 1;
}

LRESULT CPreviewDetailBasisPage::OnListScroll(WPARAM, LPARAM)
{
    // Scrolling ends an open edit by committing it, so the typed value is kept.
    if (CPreviewDetailView* view = GetView())
        view->CommitListEdits();
    else
        CommitEdits();
    return 1;
}

namespace {
// The selected rows with the edited row among them, ascending.
std::vector<int> EditedRows(CTreeListCtrl& list, int row)
{
    std::vector<int> rows = GetSelectedListRows(list);
    // The edited row need not be selected. With rows 0 and 3 selected and row 2 edited, the result
    // is 0, 2, 3, and no row appears twice.
    if (std::find(rows.begin(), rows.end(), row) == rows.end()) {
        rows.push_back(row);
        std::sort(rows.begin(), rows.end());
    }
    return rows;
}
}  // namespace

// Stores a finished edit for the edited row and for the other selected rows, then refreshes as
// much as the column calls for. Returns false only for a refused scale; without a setup the edit
// counts as accepted.
bool CPreviewDetailBasisPage::ApplyBgCellEdit(int row, int column)
{
    CPreviewDetail* detail = GetDetail();
    if (detail == nullptr)
        return true;
    // A scale that would be saved as 0.00 is refused (the list refuses one beyond what the
    // target carries): the cell gets the model's value back.
    if ((column == BgColumnScaleX || column == BgColumnScaleY) &&
        IsScaleTextRefused(GetListCellText(m_bgList, row, column))) {
        AfxMessageBox(IDS_PREVIEW_SCALE_NOT_ZERO, MB_OK | MB_ICONEXCLAMATION);
        // The row is shown from the setup, which replaces the refused text. This happens before
        // the copy below, so the other selected rows never receive it.
        StoreAndShow(0, BgRows, row);
        return false;
    }
    CopyCellToSelectedRows(m_bgList, row, column);
    const std::vector<int> rows = EditedRows(m_bgList, row);
    switch (column) {
    case BgColumnView:
        DisableBgViewerButton();
        for (int r : rows)
            StoreAndShow(BgRows, 0, r);
        // Runs once after the loop, when the view state of every edited row is already stored.
        detail->m_group.UpdateBgAssignment();
        RefreshViews();
        UpdateBgInformation(FALSE);
        StoreAndShow(0, BgRows);
        StoreAndShow(0, VramSections);
        break;
    case BgColumnScreen:
    case BgColumnCharacter:
    case BgColumnExtPalette:
        DisableBgViewerButton();
        for (int r : rows) {
            // Each row is stored before its layer is refreshed, because the refresh takes the file
            // name from the setup and not from the cell.
            StoreAndShow(BgRows, 0, r);
            if (CPreviewScreenItem* layer = detail->m_group.GetScreen(r)) {
                if (column == BgColumnScreen)
                    layer->RefreshScreenFile(true);
                else if (column == BgColumnCharacter)
                    layer->RefreshCharacterFile(true);
                else
                    layer->RefreshExtPaletteFile();
            }
        }
        RefreshViews();
        UpdateBgInformation(FALSE);
        StoreAndShow(0, BgOptions | BgRows);
        StoreAndShow(0, VramSections);
        break;
    case BgColumnPriority:
        for (int r : rows)
            StoreAndShow(BgRows, 0, r);
        break;
    case BgColumnX:
    case BgColumnY:
    case BgColumnScaleX:
    case BgColumnScaleY:
    case BgColumnRotate:
        for (int r : rows)
            StoreAndShow(BgRows, BgRows, r);
        break;
    case BgColumnStartX:
    case BgColumnStartY:
        for (int r : rows)
            StoreAndShow(BgRows, 0, r);
        // The start values reach beyond the row itself, so the derived views, the BG information
        // and the VRAM sections are renewed too.
        RefreshViews();
        UpdateBgInformation(FALSE);
        StoreAndShow(0, BgRows);
        StoreAndShow(0, VramSections);
        break;
    default: break;
    }
    // The whole list is repainted, as the copy may have changed cells in rows other than the
    // edited one.
    if (m_bgList.GetSafeHwnd() != nullptr)
        m_bgList.Invalidate();
    return true;
}

void CPreviewDetailBasisPage::ApplyAnimationCellEdit(int row, int column)
{
    CPreviewDetail* detail = GetDetail();
    if (detail == nullptr)
        return;
    CopyCellToSelectedRows(m_animationList, row, column);
    const std::vector<int> rows = EditedRows(m_animationList, row);
    switch (column) {
    case AnimationColumnView:
        DisableObjViewerButton();
        for (int r : rows)
            StoreAndShow(AnimationRows, 0, r);
        UpdateObjSummary();
        break;
    case AnimationColumnLabel: {
        DisableObjViewerButton();
        bool missing = false;
        for (int r : rows) {
            StoreAndShow(AnimationRows, 0, r);
            // ResolveLabel stands before the || on purpose: with missing first, the remaining rows
            // would be skipped once one label had reported something. The entry's own multi-cell
            // state tells the call which kind of label to resolve.
            if (CPreviewAnimationItem* entry = detail->m_cell.GetAnimation(r))
                missing = entry->ResolveLabel(entry->HasState(CPreviewAnimationItem::StateMultiCell)) != 0 ||
                          missing;
            StoreAndShow(0, AnimationRows, r);
        }
        // The loop only collects the result, so several affected rows mark the document and
        // refresh the combo box once.
        if (missing) {
            if (CPreviewDoc* doc = GetCurrentDocument())
                doc->SetModifiedFlag(TRUE);
            if (CPreviewDetailView* view = GetView())
                view->ShowCurrentDocumentInCombo();
        }
        break;
    }
    case AnimationColumnX:
    case AnimationColumnY:
        for (int r : rows)
            StoreAndShow(AnimationRows, AnimationRows, r);
        break;
    default: break;
    }
    if (m_animationList.GetSafeHwnd() != nullptr)
        m_animationList.Invalidate();
}
