// CPreviewDetailView: the current preview document, the preview file combo and how the view
// follows other documents (files opened, closed and renamed, animation labels, cell changes,
// related files, the viewer's bank usage).
#include "preview/PreviewDetailView.h"

#include "docbase/DocumentKinds.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "framework/AppHelpers.h"
#include "platform/DocTemplate.h"
#include "preview/AbbreviableComboBox.h"
#include "preview/PreviewDetail.h"
#include "preview/PreviewDetailRambankPage.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewDocuments.h"
#include "preview/PreviewDockFrame.h"
#include "preview/PreviewLink.h"
#include "preview/PreviewSession.h"
#include "res/PreviewRambankPageIds.h"
#include "res/PreviewSetupIds.h"
#include "res/resource.h"

#include <algorithm>

namespace {
// A bank's use (State bits 0-2) and the use the viewer reserves.
const DWORD kUseMask = 0x7;
// The use is one number in three bits, so code masks the state with kUseMask and compares the
// whole result; the bits of 5 are not tested singly.
const DWORD kUseReserved = 5;

// The text the combo shows for no document.
const char* const kNoDocument = " ";

// The extension of a path in lower case, with its dot; empty when it has none.
CString LowerExtension(const CString& path)
{
    const int dot = path.ReverseFind('.');
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    // A dot before the last slash belongs to a folder name. In "a.b\file" the dot is at 1 and the
    // slash at 3, so the result is empty.
    if (dot < 0 || dot < slash)
        return CString();
    CString extension = path.Mid(dot);
    extension.MakeLower();
    return extension;
}

// The open document of kind for path, or nullptr.
CDocument* FindOpen(int kind, LPCTSTR path)
{
    // A null or empty path ends here as "not open", so the callers can pass on what a notice gave
    // them.
    return path != nullptr && *path != '\0' ? GetPreviewDocuments().FindDocument(kind, path) : nullptr;
}
}  // namespace

// --- Open preview documents and the combo --------------------------------------------------------

std::vector<CPreviewDoc*> CPreviewDetailView::GetOpenPreviewDocuments()
{
    // The order of this list matters to its users: Previous and Next step through it, and
    // OnSceneChanged takes its last entry. Without a registry or a preview template the list is
    // empty.
    std::vector<CPreviewDoc*> documents;
    const COpenDocumentRegistry* registry = EditorDocuments();
    CDocTemplate* preview = registry != nullptr ? registry->GetTemplateOfKind(kindPreview) : nullptr;
    if (preview == nullptr)
        return documents;
    for (POSITION pos = preview->GetFirstDocPosition(); pos != nullptr;) {
        // GetNextDoc moves pos on before the type is tested, so a document of another class is
        // skipped and the loop still ends.
        if (auto* doc = dynamic_cast<CPreviewDoc*>(preview->GetNextDoc(pos)))
            documents.push_back(doc);
    }
    return documents;
}

CString CPreviewDetailView::GetPreviewComboName(CPreviewDoc* doc)
{
    if (doc == nullptr)
        return kNoDocument;
    CString name = doc->GetDisplayName();
    if (doc->IsModified())
        name = CString::FromResource(IDS_PREVIEW_MODIFIED_MARK) + name;
    return name;
}

// Names are compared through this function, because an entry may have been written before the
// document was modified or saved and so carry a mark that no longer fits.
CString CPreviewDetailView::StripPreviewMark(const CString& text)
{
    const CString mark = CString::FromResource(IDS_PREVIEW_MODIFIED_MARK);
    if (!mark.IsEmpty() && text.Left(mark.GetLength()) == mark)
        return text.Mid(mark.GetLength());
    return text;
}

void CPreviewDetailView::FillPreviewFileCombo()
{
    CAbbreviableComboBox* combo = GetPreviewFileCombo();
    if (combo == nullptr)
        return;
    // Drawing stays off while the list is emptied and filled again. Emptying also loses the
    // selection, which is why the current document is selected after the names are in.
    combo->SetRedraw(FALSE);
    combo->ResetContent();
    for (CPreviewDoc* doc : GetOpenPreviewDocuments())
        combo->AddString(GetPreviewComboName(doc));
    ShowCurrentDocumentInCombo();
    // The list drops down as wide as its longest name, however narrow the box is.
    FitComboDropWidth(combo);
    combo->SetRedraw(TRUE);
    combo->Invalidate();
}

void CPreviewDetailView::ShowCurrentDocumentInCombo()
{
    CAbbreviableComboBox* combo = GetPreviewFileCombo();
    // While UpdateCurrentDocument fills the pages, the document may be marked modified for a
    // moment. Leaving here keeps that passing mark out of the combo.
    if (combo == nullptr || m_filling)
        return;
    const CString wanted = GetPreviewComboName(m_currentDoc);
    // The entry of the current document is replaced, so that its mark follows the document.
    if (m_currentDoc != nullptr) {
        const CString plain = StripPreviewMark(wanted);
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            // Both sides are compared without their mark, so the entry "* a" is found when "a" is
            // wanted after a save. An entry that already reads as wanted is left alone.
            if (StripPreviewMark(text).CompareNoCase(plain) == 0 && text != wanted) {
                // Putting the new text in at the same index keeps the order of the list. Deleting
                // a selected entry clears the selection, so it is set again below.
                combo->DeleteString(i);
                combo->InsertString(i, wanted);
                break;
            }
        }
    }
    // Without a current document the wanted text is the blank entry, which is added the first time
    // it is needed.
    int index = combo->FindStringExact(-1, wanted);
    if (index == CB_ERR)
        index = combo->AddString(wanted);
    combo->SetCurSel(index);
    FitComboDropWidth(combo);
}

// --- The current document ------------------------------------------------------------------------

void CPreviewDetailView::UpdateCurrentDocument()
{
    // The combo's selection decides: its text, without the mark, is matched with the display names
    // of the open preview documents, ignoring case. A caller therefore sets the selection first
    // and then calls this.
    CPreviewDoc* found = nullptr;
    if (CAbbreviableComboBox* combo = GetPreviewFileCombo()) {
        CString text;
        const int selected = combo->GetCurSel();
        if (selected != CB_ERR)
            combo->GetLBText(selected, text);
        const CString name = StripPreviewMark(text);
        for (CPreviewDoc* doc : GetOpenPreviewDocuments()) {
            if (doc->GetDisplayName().CompareNoCase(name) == 0) {
                found = doc;
                break;
            }
        }
    }
    CPreviewDoc* previous = m_currentDoc;
    // The old pointer may belong to a document already destroyed, so it is looked up by address
    // among the open ones before anything is called on it.
    if (found == nullptr && previous != nullptr && !IsOpenPreviewDocument(previous))
        previous = nullptr;  // the document went away: nothing to keep
    // Nothing is filled again when the same document is still selected. A text that matches no
    // open document does not take away a current document that is still open.
    if ((previous != nullptr && found == previous) || (found == nullptr && previous != nullptr))
        return;
    // Before initialisation the code goes on even without a document, so that the pages are reset,
    // the tabs added and the controls disabled once.
    if (found == nullptr && previous == nullptr && m_currentDoc == nullptr && m_initialised)
        return;
    if (m_initialised && previous != nullptr && previous != found) {
        if (IsOpenPreviewDocument(previous))
            previous->RemoveView(this);
    }
    m_currentDoc = found;
    // The view may already be attached to this document, and must not be added to it a second
    // time.
    if (m_currentDoc != nullptr && GetDocument() != m_currentDoc)
        m_currentDoc->AddView(this);
    if (m_initialised)
        AttachPropertiesPane(m_currentDoc);
    // The flag is read before the pages are reset and filled and put back afterwards, so that
    // merely showing a document does not change whether it counts as modified.
    const BOOL modified = m_currentDoc != nullptr && m_currentDoc->IsModified();
    ResetPageControls();
    if (m_currentDoc != nullptr) {
        DisableBgViewerButton();
        DisableObjViewerButton();
        // This changes bank states and the BG0 setting in the model, so it comes before the pages
        // are filled from that model.
        UpdateVramBankUsage();
        m_filling = TRUE;
        ShowSections(SectionAll, -1, TRUE);
        m_filling = FALSE;
        m_currentDoc->SetModifiedFlag(modified);
        // This has to follow both the end of filling, or it would return at once, and the restored
        // flag, or the mark could be wrong.
        ShowCurrentDocumentInCombo();
        ForEachPage([](CPreviewDetailPage& page) { page.OnDocumentShown(); });
    }
    AddDetailPageTabs();
    EnablePageControls(m_currentDoc != nullptr);
    // The rule runs after the general enabling, so that call cannot undo what the rule sets.
    if (m_currentDoc != nullptr)
        ApplyObjCharacterRule();
}

// Compares addresses and does not touch doc, so a pointer to a destroyed document may be passed.
// nullptr gives FALSE.
BOOL CPreviewDetailView::IsOpenPreviewDocument(CPreviewDoc* doc)
{
    for (CPreviewDoc* open : GetOpenPreviewDocuments())
        if (open == doc)
            return TRUE;
    return FALSE;
}

// For a preview document this sets the combo's selection and leaves the change to
// UpdateCurrentDocument, which reads it back. Anything else, nullptr or a document of another
// class, empties the view directly.
void CPreviewDetailView::SelectPreviewDocument(CDocument* document)
{
    CAbbreviableComboBox* combo = GetPreviewFileCombo();
    auto* preview = dynamic_cast<CPreviewDoc*>(document);
    if (preview == nullptr) {
        if (m_currentDoc != nullptr && IsOpenPreviewDocument(m_currentDoc))
            m_currentDoc->RemoveView(this);
        // The pointer is cleared before the pages are reset: StoreSections does nothing without a
        // current document, so the emptied controls cannot be written into the document just left.
        m_currentDoc = nullptr;
        if (combo != nullptr) {
            int index = combo->FindStringExact(-1, kNoDocument);
            if (index == CB_ERR)
                index = combo->AddString(kNoDocument);
            combo->SetCurSel(index);
        }
        ResetPageControls();
        EnablePageControls(FALSE);
        AttachPropertiesPane(nullptr);
        return;
    }
    if (combo != nullptr) {
        const CString name = GetPreviewComboName(preview);
        int index = combo->FindStringExact(-1, name);
        if (index == CB_ERR)
            index = combo->AddString(name);
        combo->SetCurSel(index);
    }
    UpdateCurrentDocument();
}

// Takes the first open preview document that is not the current one, so a closing document is
// passed over although it is still in the list. With no other one open the view ends up empty.
void CPreviewDetailView::SelectOtherPreviewDocument()
{
    for (CPreviewDoc* doc : GetOpenPreviewDocuments()) {
        if (doc != m_currentDoc) {
            SelectPreviewDocument(doc);
            return;
        }
    }
    SelectPreviewDocument(nullptr);
}

void CPreviewDetailView::DetachDocument(CPreviewDoc* doc)
{
    if (doc == nullptr || doc != m_currentDoc)
        return;
    // The document is still alive here, so the view can be removed without looking it up. Clearing
    // the pointer afterwards keeps later calls from using it once it is gone; the pages are left
    // as they are until the next selection.
    doc->RemoveView(this);
    m_currentDoc = nullptr;
}

void CPreviewDetailView::OnSceneChanged()
{
    // Two null paths refresh every list. The preview combo is filled first, so the entry of the
    // document selected below is already there.
    RefreshFileLists(nullptr, nullptr);
    // The documents a scene closed left the view without one (a setup closing while a scene
    // opens or closes picks no other), and a scene's own setups opened without the window
    // following them: the window now shows the one opened last, or none.
    const std::vector<CPreviewDoc*> documents = GetOpenPreviewDocuments();
    // Set around this one selection, so that a later choice made by the user moves the properties
    // pane as usual.
    m_paneOnlyWhenHeld = TRUE;
    SelectPreviewDocument(documents.empty() ? nullptr : documents.back());
    m_paneOnlyWhenHeld = FALSE;
}

void CPreviewDetailView::StepPreviewDocument(int step)
{
    if (m_currentDoc == nullptr)
        return;
    // Running list edits are ended while their own document is still current, so an accepted value
    // goes to that document and not to the next one.
    CommitListEdits();
    const std::vector<CPreviewDoc*> documents = GetOpenPreviewDocuments();
    const int n = (int)documents.size();
    int position = 0;  // 1-based
    for (int i = 0; i < n; ++i) {
        if (documents[i]->GetPathName().CompareNoCase(m_currentDoc->GetPathName()) == 0) {
            position = i + 1;
            break;
        }
    }
    if (n == 0 || position == 0)
        return;
    // As position counts from 1, it is also the 0-based index of the next document. With n = 3,
    // Next from position 3 gives 3 % 3 = 0, the first; Previous from position 1 gives (1 + 3 - 2)
    // % 3 = 2, the last. With one document both give 0, and the selection changes nothing.
    const int index = step < 0 ? (position + n - 2) % n : position % n;
    SelectPreviewDocument(documents[index]);
}

// --- Notices -------------------------------------------------------------------------------------

void CPreviewDetailView::RefreshFileLists(LPCTSTR path, LPCTSTR newPath)
{
    // After a rename the new path decides the kind; after opening or closing there is only the old
    // one.
    const CString extension = LowerExtension(
        CString(newPath != nullptr && *newPath != '\0' ? newPath : (path != nullptr ? path : "")));
    // An extension not named below, or none at all, refreshes every list. Screen and scene files
    // set 0, as no FileKind bit stands for them.
    UINT kinds = FileAll;
    if (extension == ".zcl")
        kinds = FilePalette;
    else if (extension == ".zcg")
        kinds = FileCharacter;
    else if (extension == ".zce")
        kinds = FileCell;
    else if (extension == ".zmc")
        kinds = FileMultiCell;
    else if (extension == ".zpv")
        kinds = FilePreview;
    else if (extension == ".zsc" || extension == ".zsn")
        kinds = 0;
    if (kinds & FilePreview)
        FillPreviewFileCombo();
    // The preview bit is taken out because that combo belongs to the view: FileAll, 0x1F, reaches
    // the pages as 0x0F.
    if (kinds & ~FilePreview)
        ForEachPage([&](CPreviewDetailPage& page) { page.RefreshFileCombos(kinds & ~FilePreview); });
}

void CPreviewDetailView::RefreshScreenItems(LPCTSTR path)
{
    CPreviewDetail* detail = GetCurrentDetail();
    CDocument* screen = FindOpen(PreviewFileScreen, path);
    if (detail == nullptr || screen == nullptr)
        return;
    const std::vector<std::unique_ptr<CPreviewScreenItem>>& layers = detail->m_group.m_screens;
    for (int i = 0; i < (int)layers.size(); ++i) {
        // Layers are matched by the open document they resolve to, not by path text. The loop goes
        // on after a match, since several layers may show the same screen.
        if (layers[i]->m_screenFile.FindDocument() != screen)
            continue;
        layers[i]->RefreshScreenFile(true);
        ShowSections(SectionBgRows, i);
    }
}

namespace {
// The open cell document of path, else its open multi-cell document; multi tells which.
CDocument* FindAnimationDocument(LPCTSTR path, bool& multi)
{
    multi = false;
    if (CDocument* cell = FindOpen(PreviewFileCell, path))
        return cell;
    // multi is also true when neither kind is open, so callers test the returned document before
    // they rely on it.
    multi = true;
    return FindOpen(PreviewFileMultiCell, path);
}

// The OBJ layer of doc uses document as its cell or multi-cell file.
bool UsesAnimationDocument(CPreviewDoc& doc, CDocument* document)
{
    CPreviewCellItem& cell = doc.GetDetail().m_cell;
    return cell.m_multiCellFile.FindDocument() == document || cell.m_cellFile.FindDocument() == document;
}
}  // namespace

void CPreviewDetailView::RenameAnimationLabel(LPCTSTR path, LPCTSTR oldName, LPCTSTR newName)
{
    bool multi = false;
    CDocument* document = FindAnimationDocument(path, multi);
    if (document == nullptr || oldName == nullptr || newName == nullptr)
        return;
    // Every open preview that uses the file is changed, not just the one shown, or the others
    // would keep a label that no longer exists.
    for (CPreviewDoc* doc : GetOpenPreviewDocuments()) {
        if (!UsesAnimationDocument(*doc, document))
            continue;
        bool changed = false;
        for (auto& entry : doc->GetDetail().m_cell.m_animations) {
            // Entries whose label was already missing are left out, even if their text equals the
            // old name. The comparison is case-sensitive.
            if (entry->HasState(CPreviewAnimationItem::StateLabelNotFound) || entry->m_labelName != oldName)
                continue;
            entry->m_labelName = newName;
            changed = true;
        }
        if (!changed)
            continue;
        // The flag comes before the combo refresh, which reads it to decide on the mark. A
        // document without a matching entry was skipped above and stays unmarked.
        doc->SetModifiedFlag(TRUE);
        if (doc == m_currentDoc) {
            ShowCurrentDocumentInCombo();
            ShowSections(SectionObjFiles | SectionAnimationRows);
        }
    }
}

void CPreviewDetailView::UpdateAnimationLabels(LPCTSTR path)
{
    bool multi = false;
    CDocument* document = FindAnimationDocument(path, multi);
    if (document == nullptr)
        return;
    for (CPreviewDoc* doc : GetOpenPreviewDocuments()) {
        if (!UsesAnimationDocument(*doc, document))
            continue;
        bool changed = false;
        for (auto& entry : doc->GetDetail().m_cell.m_animations) {
            // Only entries of the changed file's kind are resolved again: multi-cell entries for a
            // multi-cell document, cell entries for a cell document.
            if (entry->HasState(CPreviewAnimationItem::StateMultiCell) != multi)
                continue;
            if (entry->ResolveLabel(multi) != 0)
                changed = true;
        }
        if (changed) {
            doc->SetModifiedFlag(TRUE);
            if (doc == m_currentDoc)
                ShowCurrentDocumentInCombo();
        }
    }
    // The rows are shown again even when no label changed, and only for the current document; the
    // other documents were updated in their models alone.
    ShowSections(SectionObjFiles | SectionAnimationRows);
}

void CPreviewDetailView::SetObjCharacterDataSize(LPCTSTR cellPath, int size)
{
    CPreviewDetail* detail = GetCurrentDetail();
    if (detail == nullptr)
        return;
    CPreviewCellItem& cell = detail->m_cell;
    CPreviewCellFacts facts;
    if (cellPath != nullptr && cell.m_cellFile.m_fileName.CompareNoCase(cellPath) == 0 &&
        GetPreviewDocuments().GetCell(cellPath, facts)) {
        // The cell file's link to its characters is resolved against the cell file's own path, so
        // that it can be compared with the name the setup keeps.
        const CString linked =
            GetPreviewDocuments().ResolveFileName(facts.characterPath, facts.path.GetString());
        // The size is taken over only when the setup uses the character file the cell links to. If
        // the user chose another one, its size stays.
        if (!facts.characterPath.IsEmpty() && cell.m_characterFile.m_fileName.CompareNoCase(linked) == 0)
            cell.m_characterFile.m_dataSize = size;
    }
    RefreshDerivedViews();
}

void CPreviewDetailView::OnCellDocumentChanged(CDocument* document)
{
    CPreviewDetail* detail = GetCurrentDetail();
    // Looking the path up as a cell file and comparing the result with document proves that the
    // notice comes from an open cell document and not from another kind.
    if (detail == nullptr || document == nullptr ||
        FindOpen(PreviewFileCell, document->GetPathName()) != document)
        return;
    // The cell file's facts are read again first, because the rule and the views below work from
    // the refreshed model.
    detail->m_cell.RefreshCellFile(true, false);
    ApplyObjCharacterRule();
    ShowSections(SectionObjFiles);
    RefreshDerivedViews();
}

void CPreviewDetailView::ApplyAutoRelatedFiles(CDocument* document, BOOL all)
{
    bool currentChanged = false;
    if (all) {
        currentChanged = m_currentDoc != nullptr && m_currentDoc->ApplyRelatedFileRule(nullptr, true);
    } else {
        // The rule is the first operand so that it runs for each open document; the test for the
        // current one only decides whether the window must follow.
        for (CPreviewDoc* doc : GetOpenPreviewDocuments())
            if (doc->ApplyRelatedFileRule(document, false) && doc == m_currentDoc)
                currentChanged = true;
    }
    if (!currentChanged)
        return;
    // The rule changed the model, so it is shown before anything is stored. Storing first would
    // write the old control values back over the new links.
    ShowSections(SectionAll);
    DisableObjViewerButton();
    ApplyObjCharacterRule();
    StoreSections(SectionObjFiles | SectionAnimationRows);
    StoreSections(SectionBgOptions | SectionBgRows);
    RefreshDerivedViews();
}

void CPreviewDetailView::OnPreviewFileRenamed(LPCTSTR oldPath, LPCTSTR newPath)
{
    (void)oldPath;
    // The current document is compared with the new path, so it must already carry its new name
    // when this is called. Its old entry cannot be found under that name, hence the full refill.
    if (m_currentDoc != nullptr && newPath != nullptr &&
        m_currentDoc->GetPathName().CompareNoCase(newPath) == 0) {
        FillPreviewFileCombo();
        return;
    }
    ShowCurrentDocumentInCombo();
    ShowSections(SectionBgRows | SectionObjFiles | SectionAnimationRows);
}

// --- The viewer's bank usage ---------------------------------------------------------------------

void CPreviewDetailView::UpdateVramBankUsage()
{
    CPreviewDetail* detail = GetCurrentDetail();
    if (detail == nullptr)
        return;
    CPreviewLink* link = GetPreviewLink();
    CPreviewRambankItem& banks = detail->m_rambank;
    // Without a link, or when the stream cannot be had, the banks are treated as not connected.
    const BOOL open = link != nullptr && link->EnsureStream(TRUE, FALSE);
    // The string each viewer cell shows; 0 leaves a cell as it is.
    std::vector<UINT> textIds(CPreviewRambankItem::BankCount, 0);
    if (open) {
        int mode = 0;
        link->GetVramUseMode(mode);
        // The map starts as zeros and is read only in mode 1. In any other mode each bank
        // therefore falls into the 2D case below.
        BYTE map[16] = {};
        if (mode == 1) {
            banks.ModifyState(0, CPreviewRambankItem::StateBg0Is3D);
            link->GetPackage().GetVramAllocateMap(map);
        } else {
            banks.ModifyState(CPreviewRambankItem::StateBg0Is3D, 0);
        }
        for (int i = 0; i < CPreviewRambankItem::BankCount && i < banks.GetVramCount(); ++i) {
            CPreviewVramItem* bank = banks.GetVram(i);
            if (map[i] == 0) {
                // Only a bank that was reserved for 3D is freed. A bank the setup uses otherwise
                // keeps its use and size.
                if ((bank->GetState() & kUseMask) == kUseReserved) {
                    bank->ModifyState(kUseMask, 0);
                    bank->m_currentSize = 0;
                }
                textIds[i] = IDS_PREVIEW_VIEWER_2D;
            } else if (map[i] == 1) {
                // A bank the viewer holds for 3D loses whatever use the setup gave it, and its
                // size drops to 0. A map value other than 0 or 1 changes neither the bank nor its
                // cell.
                bank->ModifyState(kUseMask, kUseReserved);
                bank->m_currentSize = 0;
                textIds[i] = IDS_PREVIEW_VIEWER_3D;
            }
        }
        RefreshDerivedViews();
        detail->m_group.UpdateBgAssignment();
    } else {
        // Reservations describe a connected viewer, so without one the 3D setting of BG0 and the
        // reserved banks are released, and each cell shows the text for no connection.
        banks.ModifyState(CPreviewRambankItem::StateBg0Is3D, 0);
        for (int i = 0; i < CPreviewRambankItem::BankCount && i < banks.GetVramCount(); ++i) {
            CPreviewVramItem* bank = banks.GetVram(i);
            if ((bank->GetState() & kUseMask) == kUseReserved)
                bank->ModifyState(kUseMask, 0);
            textIds[i] = IDS_PREVIEW_VIEWER_OFF;
        }
        RefreshDerivedViews();
    }
    // All texts start empty, and a bank without a string keeps the empty one, which readers take
    // as "unchanged". The list is complete before the pages' hook runs.
    m_viewerBankTexts.assign(textIds.size(), CString());
    for (int i = 0; i < (int)textIds.size(); ++i) {
        if (textIds[i] == 0)
            continue;
        m_viewerBankTexts[i] = CString::FromResource(textIds[i]);
        if (m_rambankPage != nullptr)
            m_rambankPage->SetViewerCellText(i, textIds[i]);
    }
    ForEachPage([](CPreviewDetailPage& page) { page.ShowViewerBankUsage(); });
    ShowSections(SectionBankRows);
}

// --- The dock frame ------------------------------------------------------------------------------

CPreviewDockFrame* CPreviewDetailView::GetDockFrame() const { return CPreviewDockFrame::FromView(this); }

CAbbreviableComboBox* CPreviewDetailView::GetPreviewFileCombo() const
{
    // The combo belongs to the frame and not to the form, so it is looked up on each call, and
    // callers must allow for nullptr.
    CPreviewDockFrame* frame = GetDockFrame();
    return frame != nullptr ? frame->GetFileCombo() : nullptr;
}
