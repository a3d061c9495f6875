// CPreviewDetailBasisPage: its sections of the view's StoreSections / ShowSections (the
// detail flag, the BG options, the BG rows, the OBJ files and the animation rows), the
// choice lists of its list cells and fixed combo, its file combos and its two information
// texts.
#include "preview/PreviewDetailBasisPage.h"

#include "docbase/AssocDoc.h"
#include "docbase/DocumentKinds.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "platform/DocTemplate.h"
#include "preview/PreviewBasisCells.h"
#include "preview/PreviewBasisLists.h"
#include "preview/PreviewDetail.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewFileNames.h"
#include "res/PreviewBasisPageIds.h"

namespace {
// Bits of the mask taken by StorePageSections and ShowPageSections. The sections of a mask run in
// this order. The value 0xFFFFFFFF does more than select them all: it also makes both methods
// rebuild the lists and, when storing, ignore the row.
const UINT SectionDetail = 0x0001, SectionBgOptions = 0x0002, SectionBgRows = 0x0004,
           SectionObjFiles = 0x0008, SectionAnimations = 0x0010;

// The first and last row of a range: every row for -1.
bool RowRange(int row, int count, int& first, int& last)
{
    // With 3 rows, row -1 gives 0 to 2 and row 2 gives 2 to 2, while row 3 is refused. With no
    // rows, -1 gives 0 to -1 and is refused too, so callers need no test of their own for an empty
    // list. The two results are written even when the answer is false.
    first = row < 0 ? 0 : row;
    last = row < 0 ? count - 1 : row;
    return first <= last && first >= 0 && last < count;
}

CString FormatInt(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

void SetBit(CPreviewItem& item, DWORD bit, bool on) { item.ModifyState(bit, on ? bit : 0); }

// The names of the open documents of a kind, in the template's order.
std::vector<CDocument*> OpenDocumentsOf(DocKind kind)
{
    std::vector<CDocument*> documents;
    COpenDocumentRegistry* registry = EditorDocuments();
    CDocTemplate* docTemplate = registry != nullptr ? registry->GetTemplateOfKind(kind) : nullptr;
    // Without a registry or a template the list is empty, and the caller's loop simply has nothing
    // to do.
    if (docTemplate == nullptr)
        return documents;
    POSITION position = docTemplate->GetFirstDocPosition();
    while (position != nullptr)
        if (CDocument* document = docTemplate->GetNextDoc(position))
            documents.push_back(document);
    return documents;
}

CString DisplayNameOf(CDocument* document)
{
    const CAssocDoc* assoc = dynamic_cast<CAssocDoc*>(document);
    // A document that is not a CAssocDoc has no display name of its own, so the display form of
    // its path is used.
    return assoc != nullptr ? assoc->GetDisplayName() : GetPreviewDisplayFileName(document->GetPathName());
}

// The animation labels of the OBJ layer's open cell (multi false) or multi-cell document;
// false when it is not open.
bool GetAnimationNames(const CPreviewDetail& detail, bool multi, std::vector<CString>& names)
{
    // Cleared before the lookup, so a document that is not open leaves an empty list.
    // FillChoiceList relies on this, as it does not look at the result.
    names.clear();
    if (multi) {
        CPreviewMultiCellFacts facts;
        if (!GetPreviewDocuments().GetMultiCell(detail.m_cell.m_multiCellFile.m_fileName, facts))
            return false;
        names = facts.animations.labels;
    } else {
        CPreviewCellFacts facts;
        if (!GetPreviewDocuments().GetCell(detail.m_cell.m_cellFile.m_fileName, facts))
            return false;
        names = facts.animations.labels;
    }
    return true;
}

// The index of a label among the animations of its document, -1 when not found or not open.
int FindAnimationIndex(const CPreviewDetail& detail, const CString& text)
{
    std::vector<CString> names;
    // The mark in the text decides which document is searched: a label with the multi-cell mark is
    // looked for among the multi-cell animations, another among those of the cell document.
    if (!GetAnimationNames(detail, HasMultiCellMark(text), names))
        return -1;
    // The documents hold bare labels, so the mark must go before the comparison. When a label
    // occurs twice, the first index wins.
    const CString name = StripMarks(text);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return (int)i;
    return -1;
}
}  // namespace

// --- Store -------------------------------------------------------------------------------------------

void CPreviewDetailBasisPage::StorePageSections(UINT mask, int row, BOOL rebuild)
{
    CPreviewDetail* detail = GetDetail();
    if (detail == nullptr)
        return;
    const BOOL all = mask == 0xFFFFFFFF;
    if (mask & SectionDetail)
        StoreDetailFlag();
    if (mask & SectionBgOptions)
        StoreBgOptions();
    if (mask & SectionBgRows) {
        // A rebuild makes the list the source of the layers: all of them are dropped here and
        // StoreBgRow adds one for each row it stores. Without the removal the new layers would
        // come on top of the old ones. This happens before the range is checked, so an empty list
        // leaves the group without layers.
        if (rebuild || all)
            detail->m_group.RemoveAllScreens();
        int first = 0, last = -1;
        if (RowRange(all ? -1 : row, GetListRowCount(m_bgList), first, last))
            for (int r = first; r <= last; ++r)
                StoreBgRow(*detail, r, rebuild || all);
    }
    if (mask & SectionObjFiles)
        StoreObjFiles();
    if (mask & SectionAnimations) {
        // The same scheme as for the BG rows: the entries are dropped first, and StoreAnimationRow
        // adds them again from the list.
        if (rebuild || all)
            detail->m_cell.RemoveAllAnimations();
        int first = 0, last = -1;
        if (RowRange(all ? -1 : row, GetListRowCount(m_animationList), first, last))
            for (int r = first; r <= last; ++r)
                StoreAnimationRow(*detail, r, rebuild || all);
    }
}

void CPreviewDetailBasisPage::StoreDetailFlag()
{
    CPreviewDetailView* view = GetView();
    CPreviewDetail* detail = GetDetail();
    // This check box belongs to the view and not to the page. While its window does not exist the
    // flag in the model is left as it is.
    if (view != nullptr && detail != nullptr && view->m_detailCheck.GetSafeHwnd() != nullptr)
        SetBit(*detail, CPreviewDetail::StateDetailShown, view->m_detailCheck.GetCheck() == BST_CHECKED);
}

void CPreviewDetailBasisPage::StoreBgOptions()
{
    // The detail is used without a test, here and in StoreObjFiles; StorePageSections has already
    // returned when there is none.
    CPreviewScreenGroup& group = GetDetail()->m_group;
    SetBit(group, CPreviewScreenGroup::StateEnabled, IsDlgButtonChecked(IDC_BASIS_SHOW_BG) == BST_CHECKED);
    SetBit(group, CPreviewScreenGroup::StateAutoPriority,
           IsDlgButtonChecked(IDC_BASIS_AUTO_PRIORITY) == BST_CHECKED);
    SetBit(group, CPreviewScreenGroup::StateAutoRelated,
           IsDlgButtonChecked(IDC_BASIS_BG_AUTO_RELATED) == BST_CHECKED);
    // The combo works with the display form of a path and the model keeps the full one, so names
    // are converted in each direction: here when storing, and in ShowBgOptions when showing.
    group.m_normalPaletteFile.m_fileName = GetPreviewFullFileName(m_normalPalette.GetPath());
    // FillChoiceList fills this combo with 0, 1, 2 and 3 in that order, so the index of the entry
    // is the priority itself.
    group.m_3dPriority = m_bg0Priority.GetCurSel();
    // The refresh and the BG assignment come last, once the flags, the palette name and the
    // priority they may depend on are stored.
    group.RefreshNormalPaletteFile();
    group.UpdateBgAssignment();
}

void CPreviewDetailBasisPage::StoreBgRow(CPreviewDetail& detail, int row, BOOL rebuild)
{
    // In a rebuild the group was emptied beforehand, so a new layer is made for the row; otherwise
    // the row number is the index of an existing layer.
    CPreviewScreenItem* layer = rebuild ? detail.m_group.AddScreen() : detail.m_group.GetScreen(row);
    if (layer == nullptr)
        return;
    SetBit(*layer, CPreviewScreenItem::StateShown, GetBgCell(m_bgList, row, BgColumnView) != 0);
    layer->m_bgSurface = (int)GetBgCell(m_bgList, row, BgColumnBg);
    // ShowBgRow puts a kind mark on the screen name. It has to be stripped before the text can be
    // turned into a full path.
    layer->m_screenFile.m_fileName =
        GetPreviewFullFileName(StripMarks(GetListCellText(m_bgList, row, BgColumnScreen)));
    layer->m_characterFile.m_fileName =
        GetPreviewFullFileName(StripMarks(GetListCellText(m_bgList, row, BgColumnCharacter)));
    // The cell keeps the layer's own path while it shows that the normal palette is used.
    layer->m_extPaletteFile.m_fileName =
        GetPreviewFullFileName(StripMarks(GetListCellText(m_bgList, row, BgColumnExtPalette)));
    layer->m_priority = (int)GetBgCell(m_bgList, row, BgColumnPriority);
    layer->m_positionX = (int)GetBgCell(m_bgList, row, BgColumnX);
    layer->m_positionY = (int)GetBgCell(m_bgList, row, BgColumnY);
    // The cell counts in steps of 8 and the layer does not. The cast applies to the cell value
    // before the multiplication, so the stored start is a whole multiple of 8: a cell value of 5
    // is stored as 40.
    layer->m_startPositionX = (int)GetBgCell(m_bgList, row, BgColumnStartX) * 8;
    layer->m_startPositionY = (int)GetBgCell(m_bgList, row, BgColumnStartY) * 8;
    layer->m_affine.scaleX = GetBgCell(m_bgList, row, BgColumnScaleX);
    layer->m_affine.scaleY = GetBgCell(m_bgList, row, BgColumnScaleY);
    layer->m_affine.rotate = GetBgCell(m_bgList, row, BgColumnRotate);
    layer->m_comment = GetListCellText(m_bgList, row, BgColumnComment);
    // The refreshes run after all the cells are read and do not follow related files. Following
    // would let the links of the screen document replace the character and palette names just
    // taken from the row.
    layer->RefreshScreenFile(false);
    layer->RefreshCharacterFile(false);
    layer->RefreshExtPaletteFile();
    // Clamping needs the screen size, which RefreshScreenFile has just brought up to date, so it
    // must stay behind that call.
    layer->ClampStartPosition();
}

void CPreviewDetailBasisPage::StoreObjFiles()
{
    // Two things share a name here: the m_cell of the detail is the OBJ layer, while the page's
    // own m_cell, read below, is the combo for the cell file.
    CPreviewCellItem& cell = GetDetail()->m_cell;
    SetBit(cell, CPreviewCellItem::StateShown, IsDlgButtonChecked(IDC_BASIS_SHOW_OBJ) == BST_CHECKED);
    SetBit(cell, CPreviewCellItem::StateAutoRelated,
           IsDlgButtonChecked(IDC_BASIS_OBJ_AUTO_RELATED) == BST_CHECKED);
    cell.m_multiCellFile.m_fileName = GetPreviewFullFileName(m_multiCell.GetPath());
    cell.m_cellFile.m_fileName = GetPreviewFullFileName(m_cell.GetPath());
    cell.m_characterFile.m_fileName = GetPreviewFullFileName(m_character.GetPath());
    cell.m_colorPaletteFile.m_fileName = GetPreviewFullFileName(m_palette.GetPath());
    // All four names and both flags are in place before the first refresh, and the refreshes then
    // go down from the multi-cell file to the palette.
    cell.RefreshMultiCellFile(true, false);
    cell.RefreshCellFile(true, false);
    cell.RefreshCharacterFile(false);
    cell.RefreshPaletteFile();
}

void CPreviewDetailBasisPage::StoreAnimationRow(CPreviewDetail& detail, int row, BOOL rebuild)
{
    // As with the BG rows, a rebuild adds a new entry and otherwise the row number is the index of
    // the entry to change.
    CPreviewAnimationItem* entry = rebuild ? detail.m_cell.AddAnimation() : detail.m_cell.GetAnimation(row);
    if (entry == nullptr)
        return;
    const CString label = GetListCellText(m_animationList, row, AnimationColumnLabel);
    // The label cell is the one place in the row that tells the kind of animation: the mark added
    // by ShowAnimationLabel is read back here.
    const bool multi = HasMultiCellMark(label);
    SetBit(*entry, CPreviewAnimationItem::StateShown,
           GetAnimationCell(m_animationList, row, AnimationColumnView) != 0);
    SetBit(*entry, CPreviewAnimationItem::StateMultiCell, multi);
    // With the labels "walk" and "run", the text "run" gives index 1. When the label is not found
    // or its document is not open, the entry keeps the index it had, and ShowAnimationLabel can
    // still use that to find a label whose name has changed.
    const int index = FindAnimationIndex(detail, label);
    if (index >= 0)
        entry->m_labelId = index;
    entry->m_labelName = StripMarks(label);
    entry->m_positionX = GetAnimationCell(m_animationList, row, AnimationColumnX);
    entry->m_positionY = GetAnimationCell(m_animationList, row, AnimationColumnY);
    entry->m_comment = GetListCellText(m_animationList, row, AnimationColumnComment);
    // Resolving comes last because the kind, the index and the name have to be stored first.
    entry->ResolveLabel(multi);
}

// --- Show --------------------------------------------------------------------------------------------

void CPreviewDetailBasisPage::ShowPageSections(UINT mask, int row, BOOL rebuild)
{
    CPreviewDetail* detail = GetDetail();
    if (detail == nullptr)
        return;
    const BOOL all = mask == 0xFFFFFFFF;
    if (mask & SectionDetail)
        ShowDetailFlag();
    if (mask & SectionBgOptions)
        ShowBgOptions();
    if (mask & SectionBgRows) {
        const int count = detail->m_group.GetScreenCount();
        // A list that no longer matches the layers is built again.
        if (rebuild || all || GetListRowCount(m_bgList) != count) {
            // An edit still open in the list is ended before the rows it belongs to are deleted.
            m_bgList.EndEdit(FALSE, TRUE);
            m_bgList.DeleteAllItems();
            for (int r = 0; r < count; ++r)
                AddBgRow(m_bgList, false);
            // The new rows are blank, so all of them have to be filled, even when the caller asked
            // for a single row.
            row = -1;
        }
        int first = 0, last = -1;
        if (RowRange(row, count, first, last))
            for (int r = first; r <= last; ++r)
                ShowBgRow(*detail, r);
        if (m_bgList.GetSafeHwnd() != nullptr)
            m_bgList.Invalidate();
    }
    if (mask & SectionObjFiles)
        ShowObjFiles();
    if (mask & SectionAnimations) {
        const int count = detail->m_cell.GetAnimationCount();
        // An entry added or removed since the last show changes the count, and this brings the
        // list back in step without the caller asking for a rebuild. A change that keeps the count
        // is not noticed here.
        if (rebuild || all || GetListRowCount(m_animationList) != count) {
            m_animationList.EndEdit(FALSE, TRUE);
            m_animationList.DeleteAllItems();
            for (int r = 0; r < count; ++r)
                AddAnimationRow(m_animationList);
            row = -1;
        }
        int first = 0, last = -1;
        if (RowRange(row, count, first, last)) {
            for (int r = first; r <= last; ++r)
                ShowAnimationRow(*detail, r);
            // A single row is scrolled into view; after a full show the list stands at its last
            // row. The BG list is not scrolled.
            if (m_animationList.GetSafeHwnd() != nullptr)
                m_animationList.EnsureVisible(last, FALSE);
        }
        if (m_animationList.GetSafeHwnd() != nullptr)
            m_animationList.Invalidate();
    }
}

void CPreviewDetailBasisPage::ShowDetailFlag()
{
    CPreviewDetailView* view = GetView();
    if (view != nullptr && view->m_detailCheck.GetSafeHwnd() != nullptr)
        view->m_detailCheck.SetCheck(GetDetail()->HasState(CPreviewDetail::StateDetailShown) ? BST_CHECKED
                                                                                             : BST_UNCHECKED);
}

void CPreviewDetailBasisPage::ShowBgOptions()
{
    // ShowPageSections has made sure there is a detail before this and the other show methods use
    // it.
    const CPreviewScreenGroup& group = GetDetail()->m_group;
    CheckDlgButton(IDC_BASIS_SHOW_BG,
                   group.HasState(CPreviewScreenGroup::StateEnabled) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BASIS_AUTO_PRIORITY,
                   group.HasState(CPreviewScreenGroup::StateAutoPriority) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BASIS_BG_AUTO_RELATED,
                   group.HasState(CPreviewScreenGroup::StateAutoRelated) ? BST_CHECKED : BST_UNCHECKED);
    m_normalPalette.SetPath(GetPreviewDisplayFileName(group.m_normalPaletteFile.m_fileName));
    // The priority serves as the index, the reverse of what StoreBgOptions does.
    m_bg0Priority.SetCurSel(group.m_3dPriority);
}

void CPreviewDetailBasisPage::ShowBgRow(CPreviewDetail& detail, int row)
{
    const CPreviewScreenItem* layer = detail.m_group.GetScreen(row);
    CTreeListItem* item = m_bgList.GetItemAtRow(row);
    if (layer == nullptr || item == nullptr)
        return;
    const bool shown = layer->HasState(CPreviewScreenItem::StateShown);
    SetBgCell(m_bgList, row, BgColumnView, shown ? 1 : 0);
    // The number is asked for with the exchange, so while the group swaps BG0 and BG1 a layer with
    // surface 0 is listed as 1.
    const int number = layer->GetBgNumber(true);
    // The cell gets -1 both for a hidden layer and for a shown one that has no BG number.
    SetBgCell(m_bgList, row, BgColumnBg, shown && number >= 0 ? number : -1);
    SetListCellText(m_bgList, row, BgColumnScreen,
                    AddBgKindMark(GetPreviewDisplayFileName(layer->m_screenFile.m_fileName),
                                  layer->GetKind() == CPreviewScreenItem::StateKindAffine));
    SetListCellText(m_bgList, row, BgColumnCharacter,
                    GetPreviewDisplayFileName(layer->m_characterFile.m_fileName));
    SetListCellText(m_bgList, row, BgColumnExtPalette,
                    GetPreviewDisplayFileName(layer->m_extPaletteFile.m_fileName));
    // Without extended palettes the cell shows that the normal palette is used and keeps
    // the layer's own path as its value.
    if (CTreeListCell* cell = GetListCell(m_bgList, row, BgColumnExtPalette)) {
        // The cell can be edited only for an extended layer. Colour mode 2 goes with an editable
        // cell and 1 with a locked one, the same pairing as in the priority cell below.
        const bool extended = layer->HasState(CPreviewScreenItem::StateExtended);
        cell->m_display = extended ? CString() : CString::FromResource(IDS_PREVIEW_USE_NORMAL_PALETTE);
        cell->m_editable = extended ? 1 : 0;
        cell->m_colorMode = extended ? 2 : 1;
    }
    // While the group's automatic priority is on, the priority cell is locked, and a hidden layer
    // shows no number in it. With it off, the number is shown for hidden layers too.
    const bool autoPriority = GetDetail()->m_group.HasState(CPreviewScreenGroup::StateAutoPriority);
    SetListCellText(m_bgList, row, BgColumnPriority,
                    autoPriority && !shown ? CString() : FormatInt(layer->m_priority));
    if (CTreeListCell* cell = GetListCell(m_bgList, row, BgColumnPriority)) {
        cell->m_editable = autoPriority ? 0 : 1;
        cell->m_colorMode = autoPriority ? 1 : 2;
    }
    SetBgCell(m_bgList, row, BgColumnX, layer->m_positionX);
    SetBgCell(m_bgList, row, BgColumnY, layer->m_positionY);
    // Shown in the steps of 8 that StoreBgRow multiplies back: a start of 40 appears as 5. The
    // division drops any remainder.
    SetBgCell(m_bgList, row, BgColumnStartX, layer->m_startPositionX / 8);
    SetBgCell(m_bgList, row, BgColumnStartY, layer->m_startPositionY / 8);
    SetBgCell(m_bgList, row, BgColumnScaleX, layer->m_affine.scaleX);
    SetBgCell(m_bgList, row, BgColumnScaleY, layer->m_affine.scaleY);
    SetBgCell(m_bgList, row, BgColumnRotate, layer->m_affine.rotate);
    SetListCellText(m_bgList, row, BgColumnComment, layer->m_comment);
    // The display text was set straight on the cell above, so the cell is measured once that text
    // is final.
    m_bgList.MeasureCell(item->m_id, BgColumnExtPalette);
}

void CPreviewDetailBasisPage::ShowObjFiles()
{
    const CPreviewCellItem& cell = GetDetail()->m_cell;
    CheckDlgButton(IDC_BASIS_SHOW_OBJ,
                   cell.HasState(CPreviewCellItem::StateShown) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BASIS_OBJ_AUTO_RELATED,
                   cell.HasState(CPreviewCellItem::StateAutoRelated) ? BST_CHECKED : BST_UNCHECKED);
    m_multiCell.SetPath(GetPreviewDisplayFileName(cell.m_multiCellFile.m_fileName));
    m_cell.SetPath(GetPreviewDisplayFileName(cell.m_cellFile.m_fileName));
    m_character.SetPath(GetPreviewDisplayFileName(cell.m_characterFile.m_fileName));
    m_palette.SetPath(GetPreviewDisplayFileName(cell.m_colorPaletteFile.m_fileName));
}

void CPreviewDetailBasisPage::ShowAnimationRow(CPreviewDetail& detail, int row)
{
    const CPreviewAnimationItem* entry = detail.m_cell.GetAnimation(row);
    CTreeListItem* item = m_animationList.GetItemAtRow(row);
    if (entry == nullptr || item == nullptr)
        return;
    SetAnimationCell(m_animationList, row, AnimationColumnView,
                     entry->HasState(CPreviewAnimationItem::StateShown));
    ShowAnimationLabel(row, entry->m_labelName, entry->m_labelId,
                       entry->HasState(CPreviewAnimationItem::StateMultiCell));
    SetAnimationCell(m_animationList, row, AnimationColumnX, entry->m_positionX);
    SetAnimationCell(m_animationList, row, AnimationColumnY, entry->m_positionY);
    SetListCellText(m_animationList, row, AnimationColumnComment, entry->GetDisplayComment());
    // A label that could not be resolved turns the whole row gray. The colours are set again at
    // each show, so the row goes back to the normal text colour once its label is found.
    const COLORREF text = ::GetSysColor(
        entry->HasState(CPreviewAnimationItem::StateLabelNotFound) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    for (int column = 0; column < AnimationColumnCount; ++column) {
        m_animationList.SetCellColorMode(item->m_id, column, 0);
        m_animationList.SetCellColors(item->m_id, column, text, ::GetSysColor(COLOR_WINDOW),
                                      ::GetSysColor(COLOR_ACTIVEBORDER));
    }
}

void CPreviewDetailBasisPage::ShowAnimationLabel(int row, const CString& labelName, int labelId,
                                                 BOOL multiCell)
{
    std::vector<CString> names;
    // The stored name is what appears when the document is not open or has no animations, so the
    // user still sees which label was meant.
    CString text = labelName;
    if (GetAnimationNames(*GetDetail(), multiCell != FALSE, names) && !names.empty()) {
        // With an open document the name is tried first, then the index, and the dashes remain
        // when both fail. For the labels "walk" and "run", a stored name "jump" with index 1 shows
        // "run"; with index 5 it shows the dashes.
        text = "------";
        bool found = false;
        for (const CString& name : names)
            if (name == labelName) {
                text = name;
                found = true;
                break;
            }
        if (!found && labelId >= 0 && labelId < (int)names.size())
            text = names[(size_t)labelId];
    }
    // The mark is what StoreAnimationRow later reads to tell a multi-cell animation from a cell
    // animation.
    SetListCellText(m_animationList, row, AnimationColumnLabel,
                    AddAnimationKindMark(text, multiCell != FALSE));
}

// --- Choices and file combos ------------------------------------------------------------------------

void CPreviewDetailBasisPage::FillChoiceList(int kind, int row)
{
    // This kind fills a combo of the page and not a list cell, so the row plays no part.
    if (kind == ChoiceBg0Priority) {
        m_bg0Priority.ResetContent();
        for (const char* choice : {"0", "1", "2", "3"})
            m_bg0Priority.AddString(choice);
        return;
    }
    CTreeListCtrl& list = kind == ChoiceAnimationLabels ? m_animationList : m_bgList;
    // The choice kinds of the BG list are numbered one above their columns, so kind - 1 is the
    // column. The two sets of constants have to be changed together.
    const int column = kind == ChoiceAnimationLabels ? (int)AnimationColumnLabel : kind - 1;
    CTreeListCell* cell = GetListCell(list, row, column);
    if (cell == nullptr)
        return;
    // The choices are built anew from the documents open now; without clearing, each call would
    // add to the old ones.
    cell->ClearChoices();
    if (kind == ChoiceAnimationLabels) {
        CPreviewDetail* detail = GetDetail();
        std::vector<CString> names;
        if (detail != nullptr) {
            // Labels of both documents are offered, cell animations first. Each gets the mark of
            // its kind, which also lets StoreAnimationRow tell apart two animations of the same
            // name.
            std::vector<CString> cellNames, multiNames;
            GetAnimationNames(*detail, false, cellNames);
            GetAnimationNames(*detail, true, multiNames);
            for (const CString& name : cellNames)
                names.push_back(AddAnimationKindMark(name, false));
            for (const CString& name : multiNames)
                names.push_back(AddAnimationKindMark(name, true));
        }
        bool current = false;
        for (const CString& name : names) {
            if (name == " ")
                continue;
            cell->AddChoice(name);
            current = current || name == cell->m_text;
        }
        // The text the cell holds stays among the choices even when no open document has that
        // label, so opening the list does not take the present value away.
        if (!current)
            cell->AddChoice(cell->m_text);
        return;
    }
    // The blank entry lets the user leave the row without a file.
    cell->AddChoice(" ");
    const DocKind docKind = kind == ChoiceScreenFiles      ? kindScreen
                            : kind == ChoiceCharacterFiles ? kindCharacter
                                                           : kindPalette;
    for (CDocument* document : OpenDocumentsOf(docKind)) {
        CString name = DisplayNameOf(document);
        if (kind == ChoiceExtPaletteFiles) {
            // The extended palette column offers just the palettes of type 2. One whose facts
            // cannot be read is left out here, whereas FillFileCombo keeps such a palette in the
            // normal palette combo.
            CPreviewPaletteFacts facts;
            if (!GetPreviewDocuments().GetPalette(document->GetPathName(), facts) || facts.paletteType != 2)
                continue;
        }
        if (kind == ChoiceScreenFiles) {
            CPreviewScreenFacts facts;
            // A screen whose facts cannot be read is listed without being taken for affine. The
            // mark is made as in ShowBgRow, so that a choice and the text of the cell look alike
            // for the same file.
            const bool affine =
                GetPreviewDocuments().GetScreen(document->GetPathName(), facts) && facts.affine;
            name = AddBgKindMark(name, affine);
        }
        if (name.IsEmpty() || name == " ")
            continue;
        cell->AddChoice(name);
    }
}

BOOL CPreviewDetailBasisPage::FillFileCombo(CDocTemplate* pTemplate, int id)
{
    CWnd* control = GetDlgItem(id);
    // RefreshFileCombos passes on whatever the registry returns, so a missing template ends here
    // with the combo untouched.
    if (control == nullptr || pTemplate == nullptr)
        return FALSE;
    CAbbreviableComboBox& combo = GetFileCombo(id);
    // The combo found for the id must be the very control the dialog has under that id, already
    // attached to its window; otherwise nothing is filled.
    if (combo.GetSafeHwnd() != control->GetSafeHwnd())
        return FALSE;
    // The entry just chosen becomes the path; the shortened form of the kept path does not.
    CString chosen;
    // The list can hold a shortened text, so the selected entry alone does not tell whether the
    // user picked something new. Its text is read first, then SetPath selects the kept path and
    // the text that gives is read for comparison. If "C:\work\stage\bg.dat" is listed as
    // "C:\...\bg.dat", finding that same text both times means the full path is kept; a different
    // text was chosen by the user and becomes the path.
    const int selected = combo.GetCurSel();
    if (selected != CB_ERR)
        combo.GetLBText(selected, chosen);
    CString keep = combo.GetPath();
    combo.SetPath(keep);
    CString shortened;
    if (combo.GetCurSel() != CB_ERR)
        combo.GetLBText(combo.GetCurSel(), shortened);
    if (!chosen.IsEmpty() && chosen != shortened)
        keep = chosen;
    // Drawing is held back while the entries are replaced, which avoids flicker.
    combo.SetRedraw(FALSE);
    combo.ResetContent();
    combo.AddString(" ");
    POSITION position = pTemplate->GetFirstDocPosition();
    while (position != nullptr) {
        CDocument* document = pTemplate->GetNextDoc(position);
        if (document == nullptr)
            continue;
        const CString name = DisplayNameOf(document);
        if (name.IsEmpty())
            continue;
        // The reverse of the filter in FillChoiceList: palettes of type 2 are left out of the
        // normal palette combo. The test depends on the id, so the OBJ palette combo, filled from
        // the same template, still lists them.
        if (id == IDC_BASIS_NORMAL_PALETTE) {
            CPreviewPaletteFacts facts;
            if (GetPreviewDocuments().GetPalette(document->GetPathName(), facts) && facts.paletteType == 2)
                continue;
        }
        // Documents with the same display name are listed once. FindStringExact ignores case, so
        // names that differ only in case count as the same.
        if (combo.FindStringExact(-1, name) == CB_ERR)
            combo.AddString(name);
    }
    // ResetContent dropped the selection along with the entries, so the path is set again once the
    // new list is complete.
    combo.SetPath(keep);
    combo.SetRedraw(TRUE);
    // Turning redraw on again does not paint what changed meanwhile, so the combo is invalidated
    // as well.
    combo.Invalidate();
    return TRUE;
}

namespace {
// True when the entry chosen in the combo names another file than the model's path; the
// shortened text of the model's own path counts as that path.
BOOL IsComboPathChanged(CAbbreviableComboBox& combo, const CString& modelPath)
{
    // The chosen text must be read before SetPath below moves the selection to the model's path.
    CString chosen;
    if (combo.GetCurSel() != CB_ERR)
        combo.GetLBText(combo.GetCurSel(), chosen);
    combo.SetPath(GetPreviewDisplayFileName(modelPath));
    CString shortened;
    if (combo.GetCurSel() != CB_ERR)
        combo.GetLBText(combo.GetCurSel(), shortened);
    // Here the combo is left on the model's path, which is the same file the user sees.
    if (chosen == shortened)
        return FALSE;
    // SetPath moved the selection away from the user's choice, so it is put back; a later store
    // has to read the new file and not the old one.
    const int index = combo.FindStringExact(-1, chosen);
    if (index != CB_ERR)
        combo.SetCurSel(index);
    // The last word is a comparison of full paths that ignores case, so another spelling of the
    // same file does not count as a change.
    return GetPreviewFullFileName(chosen).CompareNoCase(modelPath) != 0;
}
}  // namespace

BOOL CPreviewDetailBasisPage::IsCellFileChanged()
{
    CPreviewDetail* detail = GetDetail();
    // The comparison is with the model as it stands, so the answer has a meaning only until
    // StoreObjFiles copies the combo into the model.
    return detail != nullptr && IsComboPathChanged(m_cell, detail->m_cell.m_cellFile.m_fileName);
}

BOOL CPreviewDetailBasisPage::IsMultiCellFileChanged()
{
    CPreviewDetail* detail = GetDetail();
    return detail != nullptr && IsComboPathChanged(m_multiCell, detail->m_cell.m_multiCellFile.m_fileName);
}

void CPreviewDetailBasisPage::RefreshFileCombos(UINT kinds)
{
    COpenDocumentRegistry* registry = EditorDocuments();
    if (registry == nullptr)
        return;
    if (kinds & CPreviewDetailView::FilePalette) {
        // The palette template fills two combos, and FillFileCombo decides by the id which
        // palettes each one lists.
        FillFileCombo(registry->GetTemplateOfKind(kindPalette), IDC_BASIS_NORMAL_PALETTE);
        FillFileCombo(registry->GetTemplateOfKind(kindPalette), IDC_BASIS_PALETTE);
    }
    if (kinds & CPreviewDetailView::FileCharacter)
        FillFileCombo(registry->GetTemplateOfKind(kindCharacter), IDC_BASIS_CHARACTER);
    if (kinds & CPreviewDetailView::FileCell)
        FillFileCombo(registry->GetTemplateOfKind(kindCell), IDC_BASIS_CELL);
    if (kinds & CPreviewDetailView::FileMultiCell)
        FillFileCombo(registry->GetTemplateOfKind(kindMultiCell), IDC_BASIS_MULTICELL);
}

// --- Information texts -------------------------------------------------------------------------------

void CPreviewDetailBasisPage::UpdateBgInformation(BOOL markSelected)
{
    CPreviewDetail* detail = GetDetail();
    if (detail == nullptr || m_bgInformation.GetSafeHwnd() == nullptr)
        return;
    CPreviewScreenGroup& group = detail->m_group;
    // The selection of the list is copied into the layers, with all old marks cleared first so
    // that deselected rows drop out. Without markSelected the text is built from the marks left by
    // an earlier call.
    if (markSelected) {
        for (int i = 0; i < group.GetScreenCount(); ++i)
            group.GetScreen(i)->ModifyState(CPreviewScreenItem::StateSelected, 0);
        for (int row : GetSelectedListRows(m_bgList))
            if (CPreviewScreenItem* layer = group.GetScreen(row))
                layer->ModifyState(CPreviewScreenItem::StateSelected, CPreviewScreenItem::StateSelected);
    }
    PreviewBgWarnings warnings;
    // While the BGs are switched off as a whole, none of the three warnings is worked out.
    if (group.HasState(CPreviewScreenGroup::StateEnabled)) {
        int affine = 0;
        // The count goes by BG number and not by layer, so it is at most four and a layer without
        // a BG does not add to it.
        for (int bg = 0; bg < 4; ++bg)
            if (CPreviewScreenItem* layer = group.GetScreenByBg(bg, true))
                if (layer->GetKind() == CPreviewScreenItem::StateKindAffine)
                    ++affine;
        // Two affine BGs are accepted; the third brings the warning.
        warnings.tooManyAffine = affine > 2;
        warnings.cannotAllocate = detail->m_rambank.HasState(CPreviewRambankItem::StateBgNotAllocated);
        // This warning needs both: BG0 taken by 3D and a layer that is assigned to BG0 at the same
        // time.
        warnings.fourInSharedMode = detail->m_rambank.HasState(CPreviewRambankItem::StateBg0Is3D) &&
                                    group.GetScreenByBg(0, true) != nullptr;
    }
    std::vector<PreviewBgDetailFacts> layers;
    for (int i = 0; i < group.GetScreenCount(); ++i) {
        const CPreviewScreenItem* layer = group.GetScreen(i);
        if (!layer->HasState(CPreviewScreenItem::StateSelected))
            continue;
        PreviewBgDetailFacts facts;
        // The text counts layers from 1, so the layer at index 0 appears as number 1.
        facts.number = i + 1;
        // The kind sits in bits 2 and 3 of the state, so the shift makes a small number of it:
        // text 0x0 gives 0 and affine 0x4 gives 1.
        facts.kind = (int)(layer->GetKind() >> 2);
        facts.extended = layer->HasState(CPreviewScreenItem::StateExtended);
        facts.colors256 = layer->HasState(CPreviewScreenItem::State256Colors);
        facts.screenWidth = layer->m_screenSizeX;
        facts.screenHeight = layer->m_screenSizeY;
        facts.screenSize = layer->m_screenFile.m_dataSize;
        facts.characterSize = layer->m_characterFile.m_dataSize;
        layers.push_back(facts);
    }
    // With no layer selected a null pointer and a count of 0 are passed, and the text is still
    // built because the warnings do not depend on the selection.
    m_bgInformation.SetWindowText(
        BuildBgInformationText(warnings, layers.empty() ? nullptr : layers.data(), (int)layers.size()));
}

void CPreviewDetailBasisPage::UpdateObjSummary()
{
    CPreviewDetail* detail = GetDetail();
    if (detail == nullptr || m_objSummary.GetSafeHwnd() == nullptr)
        return;
    const CPreviewCellItem& cell = detail->m_cell;
    PreviewObjSummaryFacts facts;
    // A failed allocation is reported just for an OBJ layer that is shown; for a hidden one the
    // mark in the bank item is passed over.
    facts.cannotAllocate = cell.HasState(CPreviewCellItem::StateShown) &&
                           detail->m_rambank.HasState(CPreviewRambankItem::StateObjNotAllocated);
    facts.multiCellSize = cell.m_multiCellFile.m_dataSize;
    // The mapping is a field of several bits in the state: the mask cuts it out and the shift
    // brings it down to a plain number.
    facts.mapping =
        (int)((cell.GetState() & CPreviewCellItem::StateMappingMask) >> CPreviewCellItem::StateMappingShift);
    facts.compression = cell.HasState(CPreviewCellItem::StateFileUnits);
    facts.cellSize = cell.m_cellFile.m_dataSize;
    facts.colors256 = cell.HasState(CPreviewCellItem::State256Colors);
    facts.extendedPalette = cell.HasState(CPreviewCellItem::StateExtendedPalette);
    facts.characterSize = cell.m_characterFile.m_dataSize;
    m_objSummary.SetWindowText(BuildObjSummaryText(facts));
}
