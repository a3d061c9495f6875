// CTessarinApp: the notices and broadcasts by path that let linked documents follow a
// file that was opened, closed, renamed, recoloured or renumbered, and the related-file set.
#include "framework/PropView.h"
#include "app/AssocDoc.h"
#include "app/DocumentServices.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "framework/AppHelpers.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/MessageBox.h"
#include "res/DocManagerIds.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Update hints the editors' views understand.
const LPARAM kHintRedraw = 2;
// EndSelections sends this one to the views of cell documents; character and screen documents are
// asked through ILinkedFileUser instead.
const LPARAM kHintEndSelection = 13;

// Returns a copy of the template's list, so that a document opened while a caller loops does not
// disturb the loop. The copy holds plain pointers and keeps no document alive: a call made from
// such a loop must not destroy a document still to be visited. A null template gives an empty
// list.
std::vector<CDocument*> DocumentsOf(CDocTemplate* tmpl)
{
    std::vector<CDocument*> docs;
    if (tmpl == nullptr)
        return docs;
    POSITION pos = tmpl->GetFirstDocPosition();
    while (pos != nullptr)
        docs.push_back(tmpl->GetNextDoc(pos));
    return docs;
}

// Every open document of every template, in template and opening order.
std::vector<CDocument*> AllDocuments(CDocManager* manager)
{
    std::vector<CDocument*> docs;
    if (manager == nullptr)
        return docs;
    POSITION pos = manager->GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        for (CDocument* doc : DocumentsOf(manager->GetNextDocTemplate(pos)))
            docs.push_back(doc);
    }
    return docs;
}

// Empty or null matches nothing, not even another empty path. Without this, a document with no
// link would count as a user of a file with no name.
bool SamePath(const CString& a, const char* b)
{
    return !a.IsEmpty() && b != nullptr && *b != '\0' && PathsEqual(a, b);
}

// The kinds whose documents hear that a file of kind `opened` was opened.
std::vector<DocKind> ListenersOfOpened(DocKind opened)
{
    // Palettes, characters and files of no known kind share one list. A character file's own kind
    // is in it too, and NotifyDocumentOpened drops it: opening a character tells screens, cells,
    // multi-cells and previews, while opening a palette tells the characters as well. A scene
    // tells no document.
    switch (opened) {
    case kindScene: return {};
    case kindPalette:
    case kindCharacter:
    case kindNone: return {kindCharacter, kindScreen, kindCell, kindMultiCell, kindPreview};
    case kindScreen:
    case kindMultiCell: return {kindPreview};
    case kindCell: return {kindMultiCell, kindPreview};
    case kindPreview: return {kindCharacter, kindScreen, kindCell, kindMultiCell};
    default: return {};
    }
}

}  // namespace

// --- Notices --------------------------------------------------------------------------------

void CTessarinApp::AddNoticeListener(IDocumentNoticeListener* listener)
{
    // A listener is entered once, however often it is added, so it hears each notice once. The
    // list does not own it: it has to be removed before it is destroyed.
    if (listener != nullptr &&
        std::find(m_noticeListeners.begin(), m_noticeListeners.end(), listener) == m_noticeListeners.end())
        m_noticeListeners.push_back(listener);
}

void CTessarinApp::RemoveNoticeListener(IDocumentNoticeListener* listener)
{
    // remove() moves the other entries forward and erase() cuts off the rest; a listener that is
    // not in the list changes nothing.
    m_noticeListeners.erase(std::remove(m_noticeListeners.begin(), m_noticeListeners.end(), listener),
                            m_noticeListeners.end());
}

void CTessarinApp::NotifyDocumentOpened(LPCTSTR path)
{
    const CString opened(path != nullptr ? path : "");
    // While a batch of files is being opened nobody is told: the path is only put aside, and that
    // only when collecting is on. Documents, listeners, pane and scene are all skipped.
    if (m_batchOpen) {
        if (m_collectOpenedPaths)
            m_collectedPaths.push_back(opened);
        return;
    }
    const DocKind kind = GetKindForPath(opened);
    for (DocKind listener : ListenersOfOpened(kind)) {
        if (listener == kind)
            continue;  // documents of the file's own kind are not told
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(listener))) {
            if (CAssocDoc* assoc = DYNAMIC_DOWNCAST(CAssocDoc, doc))
                assoc->OnFileOpened(opened);
        }
    }
    // The loop runs over a copy, since a listener may add or remove entries while it is called.
    // One that is removed during the loop is still in the copy and is still called.
    for (IDocumentNoticeListener* listener : std::vector<IDocumentNoticeListener*>(m_noticeListeners))
        listener->OnDocumentOpened(opened);
    // The properties pane shows the new state of the rows it shows.
    if (CPropView* pane = CPropView::GetPane())
        if (pane->GetSafeHwnd() != nullptr)
            pane->OnUpdate(nullptr, CPropView::HintRefill, nullptr);
    // The scene lists its documents: one more makes it modified; opening the scene
    // itself changes nothing in it.
    CDocument* scene = FindSceneDocument(nullptr);
    // A scene that has no path yet does not match, so it is marked as modified whatever was
    // opened.
    if (scene != nullptr && !SamePath(scene->GetPathName(), opened))
        scene->SetModifiedFlag(TRUE);
}

void CTessarinApp::NotifyDocumentClosed(LPCTSTR path)
{
    if (path == nullptr || *path == '\0')
        return;
    const CString closed(path);
    // During a batch a closed file is not reported, and its path is not collected either.
    if (m_batchOpen)
        return;
    // Documents of every kind are told here, the closed file's own kind included; there is no
    // choice of listeners as there is on opening.
    for (CDocument* doc : AllDocuments(m_pDocManager)) {
        if (CAssocDoc* assoc = DYNAMIC_DOWNCAST(CAssocDoc, doc))
            assoc->OnFileClosed(closed);
    }
    for (IDocumentNoticeListener* listener : std::vector<IDocumentNoticeListener*>(m_noticeListeners))
        listener->OnDocumentClosed(closed);
    if (CDocument* scene = FindSceneDocument(nullptr))
        scene->SetModifiedFlag(TRUE);
    // The set is built again from its first file, because the closed document may have supplied
    // some of its links. The path is copied out first, since SetRelatedFileSet clears the set
    // before it adds anything. With an empty set, null is passed and it stays empty.
    CString first;
    if (m_relatedFiles.GetFirst(first))
        SetRelatedFileSet(first);
    else
        SetRelatedFileSet(nullptr);
}

int CTessarinApp::NotifyDocumentRenamed(LPCTSTR oldPath, LPCTSTR newPath, BOOL updateProject)
{
    // Null becomes an empty text, so listeners get valid strings. An empty old path belongs to a
    // document that had no name before. Unlike opening and closing, a rename is reported during a
    // batch as well.
    const CString before(oldPath != nullptr ? oldPath : "");
    const CString after(newPath != nullptr ? newPath : "");
    for (CDocument* doc : AllDocuments(m_pDocManager)) {
        if (CAssocDoc* assoc = DYNAMIC_DOWNCAST(CAssocDoc, doc))
            assoc->OnFileRenamed(before, after);
    }
    for (IDocumentNoticeListener* listener : std::vector<IDocumentNoticeListener*>(m_noticeListeners))
        listener->OnDocumentRenamed(before, after);
    if (CDocument* scene = FindSceneDocument(nullptr))
        scene->SetModifiedFlag(TRUE);
    // Without an old path there is no entry in the set to rename. This has to come before the
    // IsFirst test below, which asks for the new path.
    if (!before.IsEmpty())
        m_relatedFiles.Rename(before, after);
    (void)updateProject;  // no project tree keeps nodes to rename yet
    ProjectSync(after, TRUE);
    if (m_relatedFiles.IsFirst(after))
        SelectProjectNode(after);
    return 0;
}

// Every associated document drops its link state before the listeners are called, so a listener
// that looks at the documents finds them already cleared.
void CTessarinApp::RefreshAfterSceneChange()
{
    for (CDocument* doc : AllDocuments(m_pDocManager)) {
        if (CAssocDoc* assoc = DYNAMIC_DOWNCAST(CAssocDoc, doc))
            assoc->ClearLink();
    }
    for (IDocumentNoticeListener* listener : std::vector<IDocumentNoticeListener*>(m_noticeListeners))
        listener->OnSceneChanged();
}

// --- Broadcasts by path ----------------------------------------------------------------------

int CTessarinApp::RefreshPaletteUsers()
{
    // The answer is 0 only before the main frame exists; 1 says nothing about whether a document
    // was refreshed, as it is also given when no palette is active.
    if (!m_frameCreated)
        return 0;
    const CString palette = GetActivePalettePath();
    if (palette.IsEmpty())
        return 1;
    for (DocKind kind : {kindCharacter, kindScreen, kindCell}) {
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kind))) {
            ILinkedFileUser* user = GetLinkedFileUser(doc);
            if (user != nullptr && SamePath(user->GetLinkedPalettePath(), palette))
                user->RefreshFromLinks();
        }
    }
    // A multi-cell document is matched through its cell document: multi-cell to cell, cell to
    // palette. The cell document has to be open to be found. This loop comes after the one above,
    // so the views are redrawn when the cells have been refreshed.
    for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kindMultiCell))) {
        ILinkedFileUser* user = GetLinkedFileUser(doc);
        CDocument* cell = user != nullptr ? FindCellDocument(user->GetLinkedCellPath()) : nullptr;
        ILinkedFileUser* cellUser = GetLinkedFileUser(cell);
        if (cellUser != nullptr && SamePath(cellUser->GetLinkedPalettePath(), palette))
            doc->UpdateAllViews(nullptr, kHintRedraw);
    }
    return 1;
}

// Refreshes the screens and cells that link to the character file. Multi-cell documents are not
// reached from here, as they are by RefreshPaletteUsers.
int CTessarinApp::RefreshCharacterUsers(LPCTSTR characterPath)
{
    if (!m_frameCreated || characterPath == nullptr || *characterPath == '\0')
        return 0;
    for (DocKind kind : {kindScreen, kindCell}) {
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kind))) {
            ILinkedFileUser* user = GetLinkedFileUser(doc);
            if (user != nullptr && SamePath(user->GetLinkedCharacterPath(), characterPath))
                user->RefreshFromLinks();
        }
    }
    return 1;
}

int CTessarinApp::UpdateAllEditorViews()
{
    // The documents are only redrawn, their links are not read again; for that,
    // RefreshPaletteUsers and RefreshCharacterUsers call RefreshFromLinks. The result is 0 in
    // either case.
    if (!m_frameCreated)
        return 0;
    for (DocKind kind : {kindCharacter, kindScreen, kindCell, kindMultiCell}) {
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kind)))
            doc->UpdateAllViews(nullptr, kHintRedraw);
    }
    return 0;
}

void CTessarinApp::NotifyCharactersRenumbered(LPCTSTR characterPath, const DWORD* pairs, int count)
{
    if (characterPath == nullptr || *characterPath == '\0')
        return;
    for (DocKind kind : {kindScreen, kindCell}) {
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kind))) {
            ILinkedFileUser* user = GetLinkedFileUser(doc);
            // The same pairs and count go unchanged to each screen and cell that links to the
            // file. The redraw has to follow the renumbering, else the views would show the old
            // numbers.
            if (user != nullptr && SamePath(user->GetLinkedCharacterPath(), characterPath)) {
                user->ApplyCharacterRenumbering(pairs, count);
                doc->UpdateAllViews(nullptr, kHintRedraw);
            }
        }
    }
    // Multi-cell documents are not renumbered themselves. They are redrawn if their open cell
    // document uses the file, and only after the loop above has renumbered the cells.
    for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kindMultiCell))) {
        ILinkedFileUser* user = GetLinkedFileUser(doc);
        CDocument* cell = user != nullptr ? FindCellDocument(user->GetLinkedCellPath()) : nullptr;
        ILinkedFileUser* cellUser = GetLinkedFileUser(cell);
        if (cellUser != nullptr && SamePath(cellUser->GetLinkedCharacterPath(), characterPath))
            doc->UpdateAllViews(nullptr, kHintRedraw);
    }
}

int CTessarinApp::NotifyCharacterNumbersReplaced(LPCTSTR characterPath, int a, int b, int c)
{
    if (characterPath == nullptr || *characterPath == '\0')
        return 0;
    // The character document itself is changed first, if it is open, then the screens and cells
    // linked to it. No views are updated here, unlike after a renumbering.
    if (ILinkedFileUser* own = GetLinkedFileUser(FindCharacterDocument(characterPath)))
        own->ReplaceCharacterNumbers(a, b, c);
    for (DocKind kind : {kindScreen, kindCell}) {
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kind))) {
            ILinkedFileUser* user = GetLinkedFileUser(doc);
            if (user != nullptr && SamePath(user->GetLinkedCharacterPath(), characterPath))
                user->ReplaceCharacterNumbers(a, b, c);
        }
    }
    return 0;
}

// A null or empty palettePath means the active palette. If there is none either, the text stays
// empty, SamePath matches nothing and no document is changed, yet the result is still 1.
int CTessarinApp::RemapCharacterDots(const std::vector<int>& table, LPCTSTR palettePath)
{
    const CString palette =
        palettePath != nullptr && *palettePath != '\0' ? CString(palettePath) : GetActivePalettePath();
    for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kindCharacter))) {
        ILinkedFileUser* user = GetLinkedFileUser(doc);
        if (user != nullptr && SamePath(user->GetLinkedPalettePath(), palette))
            user->RemapColors(table);
    }
    return 1;
}

// Chooses its documents just as RemapCharacterDots does, but hands each of them the palette along
// with the table, in one call to ApplyBitChange.
int CTessarinApp::RemapCharacterDotsAndFree(const std::vector<int>& table, const std::vector<DWORD>& palette,
                                            LPCTSTR palettePath)
{
    const CString path =
        palettePath != nullptr && *palettePath != '\0' ? CString(palettePath) : GetActivePalettePath();
    for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kindCharacter))) {
        ILinkedFileUser* user = GetLinkedFileUser(doc);
        if (user != nullptr && SamePath(user->GetLinkedPalettePath(), path))
            user->ApplyBitChange(table, palette);
    }
    return 1;
}

int CTessarinApp::RemapPaletteUsers(const std::vector<int>& table, LPCTSTR palettePath)
{
    const CString palette =
        palettePath != nullptr && *palettePath != '\0' ? CString(palettePath) : GetActivePalettePath();
    // Screens and cells take part here besides characters, whereas the two remaps of dots above go
    // to character documents only.
    for (DocKind kind : {kindCharacter, kindScreen, kindCell}) {
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kind))) {
            ILinkedFileUser* user = GetLinkedFileUser(doc);
            if (user != nullptr && SamePath(user->GetLinkedPalettePath(), palette))
                user->ReorderPalettes(table);
        }
    }
    return 1;
}

int CTessarinApp::EndSelections()
{
    for (DocKind kind : {kindCharacter, kindScreen}) {
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kind))) {
            ILinkedFileUser* user = GetLinkedFileUser(doc);
            // Only a document that really has a floating selection is ended and redrawn; the
            // others are left as they are.
            if (user != nullptr && user->HasFloatingSelection()) {
                user->EndFloatingSelection();
                doc->UpdateAllViews(nullptr, kHintRedraw);
            }
        }
    }
    // Cell documents are not asked about a selection: all their views get the hint, whether
    // something is selected or not.
    for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kindCell)))
        doc->UpdateAllViews(nullptr, kHintEndSelection);
    return 0;
}

int CTessarinApp::RotateCharacterSelections(int angle)
{
    // Goes to every character document, not just the active one, and without asking for a floating
    // selection first.
    for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kindCharacter))) {
        if (ILinkedFileUser* user = GetLinkedFileUser(doc))
            user->RotateSelection(angle);
    }
    return 0;
}

// --- Closing and referenced files -------------------------------------------------------------

BOOL CTessarinApp::CloseDocumentByPath(LPCTSTR path)
{
    if (path == nullptr || *path == '\0')
        return FALSE;
    for (CDocument* doc : AllDocuments(m_pDocManager)) {
        if (SamePath(doc->GetPathName(), path)) {
            // A changed document may ask the user, and a refusal leaves it open. The result is
            // TRUE even then: it says that the path was open, not that it is closed now.
            if (doc->SaveModified())
                doc->OnCloseDocument();
            // Leaving at once matters: the list still holds the pointer of the document just
            // closed and must not be walked any further.
            return TRUE;
        }
    }
    return FALSE;
}

CDocument* CTessarinApp::OpenReferencedFile(LPCTSTR path, LPCTSTR kindText)
{
    // In a batch that does not collect paths nothing is opened and no message appears. When the
    // batch collects them, the referenced file is opened as usual.
    if (m_batchOpen && !m_collectOpenedPaths)
        return nullptr;
    const CString file(path != nullptr ? path : "");
    const DWORD attributes = file.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(file);
    // A folder counts as missing, just like an empty path, and both lead to the message below.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return OpenDocumentFile(file);
    CString format, text;
    format.LoadString(IDS_RELATED_FILE_MISSING);
    // The loaded text is the format: it receives the kind's text first and the file second, so a
    // translation must keep both places in that order.
    text.Format(format, kindText != nullptr ? kindText : "", (LPCTSTR)file);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return nullptr;
}

// --- Related-file set and project tree ------------------------------------------------------------

void CTessarinApp::SetRelatedFileSet(LPCTSTR path)
{
    // The set is emptied before path is read, so path must not point into the set itself; callers
    // pass a copy of the first entry.
    m_relatedFiles.Clear();
    if (path != nullptr) {
        // Added before the linked files, so that it is the first entry, from which the set is
        // later built again after a close or a change.
        m_relatedFiles.Add(path);
        CDocument* doc = FindOpenDocument(m_pDocManager, path);
        CDocTemplate* tmpl = doc != nullptr ? doc->GetDocTemplate() : nullptr;
        // If the file is not open, the kind is kindNone and the set holds just the path itself.
        const DocKind kind = tmpl != nullptr ? GetKindOfTemplateId(tmpl->GetResourceID()) : kindNone;
        ILinkedFileUser* user = GetLinkedFileUser(doc);
        auto addIfAny = [this](const CString& linked) {
            if (!linked.IsEmpty())
                m_relatedFiles.Add(linked);
        };
        if (user != nullptr && kind == kindCharacter) {
            addIfAny(user->GetLinkedPalettePath());
        } else if (user != nullptr && (kind == kindScreen || kind == kindCell)) {
            addIfAny(user->GetLinkedPalettePath());
            addIfAny(user->GetLinkedCharacterPath());
        } else if (user != nullptr && kind == kindMultiCell) {
            // The chain is followed one step further, through the cell document if it is open:
            // multi-cell M with cell C, which uses palette P and character H, gives M, C, P, H. If
            // C is closed, the set ends after C.
            addIfAny(user->GetLinkedCellPath());
            if (ILinkedFileUser* cell = GetLinkedFileUser(FindCellDocument(user->GetLinkedCellPath()))) {
                addIfAny(cell->GetLinkedPalettePath());
                addIfAny(cell->GetLinkedCharacterPath());
            }
        } else if (kind == kindScene) {
            // A scene is related to every other open document that has a path; those without one
            // are dropped by addIfAny.
            for (CDocument* other : AllDocuments(m_pDocManager)) {
                if (other != doc)
                    addIfAny(other->GetPathName());
            }
        }
    }
    // The project tree highlights the set under a new number (none keeps nodes yet).
    if (!GetProjectFolder().IsEmpty())
        m_relatedFiles.NextGeneration();
}

void CTessarinApp::RebuildRelatedFileSet(LPCTSTR path)
{
    // Nothing happens unless path is in the set. The set is then built again from its first file
    // and not from path, since a link changed in one member can bring in or drop others.
    CString first;
    if (path != nullptr && m_relatedFiles.Contains(path) && m_relatedFiles.GetFirst(first))
        SetRelatedFileSet(first);
}

BOOL CTessarinApp::IsInRelatedFileSet(LPCTSTR path) const { return m_relatedFiles.Contains(path); }

BOOL CTessarinApp::GetFirstRelatedFile(CString& first) const { return m_relatedFiles.GetFirst(first); }

BOOL CTessarinApp::IsFirstRelatedFile(LPCTSTR path) const { return m_relatedFiles.IsFirst(path); }

BOOL CTessarinApp::ProjectSync(LPCTSTR path, BOOL expand)
{
    (void)expand;
    // TRUE is given only for a file inside the project folder while a batch is being opened.
    if (m_batchOpen && IsInProjectFolder(path))
        return TRUE;
    // No project tree keeps nodes yet: there is nothing to refresh or add.
    return FALSE;
}

void CTessarinApp::SelectProjectNode(LPCTSTR path)
{
    // No project window exists yet to select the node in.
    (void)path;
}
