// COpenDocumentRegistry: the notices and broadcasts by path that let linked documents
// follow a file that was opened, closed, renamed, recoloured or renumbered, closing by
// path, and the related-file set.
#include "docbase/OpenDocumentRegistry.h"

#include "docbase/AssocDoc.h"
#include "docbase/DocumentServices.h"
#include "docbase/Project.h"
#include "framework/AppHelpers.h"
#include "framework/PropView.h"
#include "graphics/PathFunctions.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Update hints the editors' views understand.
const LPARAM kHintRedraw = 2;
const LPARAM kHintEndSelection = 13;

// The list is copied before any document is called, so a callback that opens or closes documents
// cannot upset the walk through the template's positions. The pointers are not owned. A null
// template gives an empty list, so callers pass the result of GetTemplateOfKind straight in.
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
    // Built on the same copying as DocumentsOf: the whole list stands before the caller acts on
    // the first document. Without a manager it is empty, and the loops over it do nothing.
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

// An empty path on either side never matches, not even another empty one. Without this rule a
// document that links no palette would count as a user when the palette asked for is empty too.
bool SamePath(const CString& a, const char* b)
{
    return !a.IsEmpty() && b != nullptr && *b != '\0' && PathsEqual(a, b);
}

// The kinds whose documents hear that a file of kind `opened` was opened.
std::vector<DocKind> ListenersOfOpened(DocKind opened)
{
    // Only kinds that can be affected are listed: an opened cell file concerns multi-cells and
    // previews, while a screen or multi-cell file concerns previews alone. Palette and scene
    // documents appear in no list, and an opened scene is announced to no document at all.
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

void COpenDocumentRegistry::AddNoticeListener(IDocumentNoticeListener* listener)
{
    // The search keeps a listener from hearing one notice twice. New listeners go to the end, so
    // notices go out in the order of registration.
    if (listener != nullptr &&
        std::find(m_noticeListeners.begin(), m_noticeListeners.end(), listener) == m_noticeListeners.end())
        m_noticeListeners.push_back(listener);
}

void COpenDocumentRegistry::RemoveNoticeListener(IDocumentNoticeListener* listener)
{
    // Removing a listener that was never registered changes nothing, and the others keep their
    // order. Notices walk a copy of this list, so a removal made during a round takes effect from
    // the next round.
    m_noticeListeners.erase(std::remove(m_noticeListeners.begin(), m_noticeListeners.end(), listener),
                            m_noticeListeners.end());
}

// Outside a batch the linked documents hear first, then the listeners, then the properties pane,
// and the scene is marked last. The windows are thus told after the documents have had their
// chance to pick the file up.
void COpenDocumentRegistry::NotifyDocumentOpened(LPCTSTR path)
{
    const CString opened(path != nullptr ? path : "");
    // During a batch no one is told file by file. The path is at most noted, in opening order and
    // without a check for duplicates.
    if (m_batchOpen) {
        if (m_collectOpenedPaths)
            m_collectedPaths.push_back(opened);
        return;
    }
    const DocKind kind = GetKindForPath(opened);
    for (DocKind listener : ListenersOfOpened(kind)) {
        // For a character file the list names five kinds; this test drops kindCharacter, so
        // screens, cells, multi-cells and previews are left.
        if (listener == kind)
            continue;  // documents of the file's own kind are not told
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(listener))) {
            if (CAssocDoc* assoc = DYNAMIC_DOWNCAST(CAssocDoc, doc))
                assoc->OnFileOpened(opened);
        }
    }
    // The loop runs over a temporary copy because a listener may register or remove listeners
    // while it handles the notice, which would invalidate iterators into m_noticeListeners.
    for (IDocumentNoticeListener* listener : std::vector<IDocumentNoticeListener*>(m_noticeListeners))
        listener->OnDocumentOpened(opened);
    // The properties pane shows the new state of the rows it shows.
    if (CPropView* pane = CPropView::GetPane())
        if (pane->GetSafeHwnd() != nullptr)
            pane->OnUpdate(nullptr, CPropView::HintRefill, nullptr);
    // The scene lists its documents: one more makes it modified; opening the scene
    // itself changes nothing in it.
    CDocument* scene = FindSceneDocument(nullptr);
    if (scene != nullptr && !SamePath(scene->GetPathName(), opened))
        scene->SetModifiedFlag(TRUE);
}

// Unlike an opening, a closing is told to the linked documents of every template, with no choice
// by kind.
void COpenDocumentRegistry::NotifyDocumentClosed(LPCTSTR path)
{
    if (path == nullptr || *path == '\0')
        return;
    const CString closed(path);
    // In a batch the listeners still hear of the closing, through a call of its own. Documents,
    // the scene's modified flag and the related-file set are left untouched.
    if (m_batchOpen) {
        for (IDocumentNoticeListener* listener : std::vector<IDocumentNoticeListener*>(m_noticeListeners))
            listener->OnDocumentClosedInBatch(closed);
        return;
    }
    for (CDocument* doc : AllDocuments(m_manager)) {
        if (CAssocDoc* assoc = DYNAMIC_DOWNCAST(CAssocDoc, doc))
            assoc->OnFileClosed(closed);
    }
    for (IDocumentNoticeListener* listener : std::vector<IDocumentNoticeListener*>(m_noticeListeners))
        listener->OnDocumentClosed(closed);
    if (CDocument* scene = FindSceneDocument(nullptr))
        scene->SetModifiedFlag(TRUE);
    // The first path is taken into a local string because SetRelatedFileSet clears the set before
    // it reads its argument. An empty set goes through the null call, which still starts a new
    // generation when a project is open.
    CString first;
    if (m_relatedFiles.GetFirst(first))
        SetRelatedFileSet(first);
    else
        SetRelatedFileSet(nullptr);
}

void COpenDocumentRegistry::NotifyDocumentRenamed(LPCTSTR oldPath, LPCTSTR newPath)
{
    // Null paths become empty strings, so documents and listeners can be handed both without a
    // test. There is no batch check here: a rename is announced during a batch open as well.
    const CString before(oldPath != nullptr ? oldPath : "");
    const CString after(newPath != nullptr ? newPath : "");
    for (CDocument* doc : AllDocuments(m_manager)) {
        if (CAssocDoc* assoc = DYNAMIC_DOWNCAST(CAssocDoc, doc))
            assoc->OnFileRenamed(before, after);
    }
    for (IDocumentNoticeListener* listener : std::vector<IDocumentNoticeListener*>(m_noticeListeners))
        listener->OnDocumentRenamed(before, after);
    if (CDocument* scene = FindSceneDocument(nullptr))
        scene->SetModifiedFlag(TRUE);
    // Without an old path there is no entry to look for. The set is edited in place rather than
    // made again, so its first file keeps its role and no new generation is asked for here.
    if (!before.IsEmpty())
        m_relatedFiles.Rename(before, after);
}

void COpenDocumentRegistry::RefreshAfterSceneChange()
{
    // Documents drop their links before the listeners are called, so a listener that looks
    // something up through a document does not meet a link from before the change.
    for (CDocument* doc : AllDocuments(m_manager)) {
        if (CAssocDoc* assoc = DYNAMIC_DOWNCAST(CAssocDoc, doc))
            assoc->ClearLink();
    }
    for (IDocumentNoticeListener* listener : std::vector<IDocumentNoticeListener*>(m_noticeListeners))
        listener->OnSceneChanged();
}

void COpenDocumentRegistry::RefreshPaletteUsers()
{
    // The path is fetched once, so all the documents below are compared with the same palette even
    // if a refresh changes which one is shown.
    const CString palette = GetActivePalettePath();
    if (palette.IsEmpty())
        return;
    for (DocKind kind : {kindCharacter, kindScreen, kindCell}) {
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kind))) {
            ILinkedFileUser* user = GetLinkedFileUser(doc);
            if (user != nullptr && SamePath(user->GetLinkedPalettePath(), palette))
                user->RefreshFromLinks();
        }
    }
    // A multi-cell names only its cell file, so the palette is reached in two steps: multi-cell to
    // open cell document, cell document to palette. This loop comes after the one above so that
    // the cells are already refreshed when the multi-cells redraw.
    for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kindMultiCell))) {
        ILinkedFileUser* user = GetLinkedFileUser(doc);
        CDocument* cell = user != nullptr ? FindDocumentOfKind(kindCell, user->GetLinkedCellPath()) : nullptr;
        ILinkedFileUser* cellUser = GetLinkedFileUser(cell);
        if (cellUser != nullptr && SamePath(cellUser->GetLinkedPalettePath(), palette))
            doc->UpdateAllViews(nullptr, kHintRedraw);
    }
}

void COpenDocumentRegistry::RefreshCharacterUsers(LPCTSTR characterPath)
{
    if (characterPath == nullptr || *characterPath == '\0')
        return;
    // Only screens and cells are asked, as they link a character file directly. Multi-cells, which
    // reach it through their cell, are not told here.
    for (DocKind kind : {kindScreen, kindCell}) {
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kind))) {
            ILinkedFileUser* user = GetLinkedFileUser(doc);
            if (user != nullptr && SamePath(user->GetLinkedCharacterPath(), characterPath))
                user->RefreshFromLinks();
        }
    }
}

void COpenDocumentRegistry::UpdateAllEditorViews()
{
    for (DocKind kind : {kindCharacter, kindScreen, kindCell, kindMultiCell}) {
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kind)))
            doc->UpdateAllViews(nullptr, kHintRedraw);
    }
}

void COpenDocumentRegistry::NotifyCharactersRenumbered(LPCTSTR characterPath, const DWORD* pairs, int count)
{
    if (characterPath == nullptr || *characterPath == '\0')
        return;
    // Each pair holds the new number in the high word and the old one in the low word: character 5
    // becoming 9 arrives as 0x00090005. The numbers are changed before the views are updated,
    // since a redraw in the other order would show the old ones.
    for (DocKind kind : {kindScreen, kindCell}) {
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kind))) {
            ILinkedFileUser* user = GetLinkedFileUser(doc);
            if (user != nullptr && SamePath(user->GetLinkedCharacterPath(), characterPath)) {
                user->ApplyCharacterRenumbering(pairs, count);
                doc->UpdateAllViews(nullptr, kHintRedraw);
            }
        }
    }
    // The multi-cells hold no character link that is asked for here, so the test goes through
    // their cell document. Their own data is not renumbered; they only redraw, after the cells
    // have taken the new numbers.
    for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kindMultiCell))) {
        ILinkedFileUser* user = GetLinkedFileUser(doc);
        CDocument* cell = user != nullptr ? FindDocumentOfKind(kindCell, user->GetLinkedCellPath()) : nullptr;
        ILinkedFileUser* cellUser = GetLinkedFileUser(cell);
        if (cellUser != nullptr && SamePath(cellUser->GetLinkedCharacterPath(), characterPath))
            doc->UpdateAllViews(nullptr, kHintRedraw);
    }
}

void COpenDocumentRegistry::NotifyCharacterNumbersReplaced(LPCTSTR characterPath, int a, int b, int c)
{
    if (characterPath == nullptr || *characterPath == '\0')
        return;
    // The character document is looked up by its own path because the loop below finds only
    // documents that link to the file. Here the path is resolved as a linked file name, while the
    // loop compares it as given.
    if (ILinkedFileUser* own = GetLinkedFileUser(FindDocumentOfKind(kindCharacter, characterPath)))
        own->ReplaceCharacterNumbers(a, b, c);
    for (DocKind kind : {kindScreen, kindCell}) {
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kind))) {
            ILinkedFileUser* user = GetLinkedFileUser(doc);
            if (user != nullptr && SamePath(user->GetLinkedCharacterPath(), characterPath))
                user->ReplaceCharacterNumbers(a, b, c);
        }
    }
}

void COpenDocumentRegistry::RemapCharacterDots(const std::vector<int>& table, LPCTSTR palettePath)
{
    // A given path wins over the shown palette. When neither exists the path stays empty, and as
    // SamePath never matches an empty path, no document is remapped.
    const CString palette =
        palettePath != nullptr && *palettePath != '\0' ? CString(palettePath) : GetActivePalettePath();
    for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kindCharacter))) {
        ILinkedFileUser* user = GetLinkedFileUser(doc);
        if (user != nullptr && SamePath(user->GetLinkedPalettePath(), palette))
            user->RemapColors(table);
    }
}

void COpenDocumentRegistry::RemapCharacterDotsAndFree(const std::vector<int>& table,
                                                      const std::vector<DWORD>& palette, LPCTSTR palettePath)
{
    // The palette is chosen as in RemapCharacterDots. Table and colours travel in one call, so a
    // document never has the new numbers without the colours that belong to them.
    const CString path =
        palettePath != nullptr && *palettePath != '\0' ? CString(palettePath) : GetActivePalettePath();
    for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kindCharacter))) {
        ILinkedFileUser* user = GetLinkedFileUser(doc);
        if (user != nullptr && SamePath(user->GetLinkedPalettePath(), path))
            user->ApplyBitChange(table, palette);
    }
}

void COpenDocumentRegistry::RemapPaletteUsers(const std::vector<int>& table, LPCTSTR palettePath)
{
    const CString palette =
        palettePath != nullptr && *palettePath != '\0' ? CString(palettePath) : GetActivePalettePath();
    // Screens and cells take part here, unlike in the two colour remaps above, because the table
    // reorders palette numbers and not the colour numbers of character dots.
    for (DocKind kind : {kindCharacter, kindScreen, kindCell}) {
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kind))) {
            ILinkedFileUser* user = GetLinkedFileUser(doc);
            if (user != nullptr && SamePath(user->GetLinkedPalettePath(), palette))
                user->ReorderPalettes(table);
        }
    }
}

void COpenDocumentRegistry::EndSelections()
{
    for (DocKind kind : {kindCharacter, kindScreen}) {
        for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kind))) {
            ILinkedFileUser* user = GetLinkedFileUser(doc);
            // Documents without a floating selection are passed over, which spares them a needless
            // redraw. The selection is written back first, so the redraw shows the finished state.
            if (user != nullptr && user->HasFloatingSelection()) {
                user->EndFloatingSelection();
                doc->UpdateAllViews(nullptr, kHintRedraw);
            }
        }
    }
    // Cells are not asked whether anything is selected: the hint goes to the views of every cell
    // document, and they decide what to do with it.
    for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kindCell)))
        doc->UpdateAllViews(nullptr, kHintEndSelection);
}

void COpenDocumentRegistry::RotateCharacterSelections(int angle)
{
    // The angle is handed on unchanged, and no test for a floating selection is made here; that is
    // left to each document.
    for (CDocument* doc : DocumentsOf(GetTemplateOfKind(kindCharacter))) {
        if (ILinkedFileUser* user = GetLinkedFileUser(doc))
            user->RotateSelection(angle);
    }
}

BOOL COpenDocumentRegistry::CloseDocumentByPath(LPCTSTR path)
{
    if (path == nullptr || *path == '\0')
        return FALSE;
    // The search covers all templates and stops at the first match. TRUE says only that a document
    // was found: when SaveModified refuses, the document stays open and the result is TRUE all the
    // same.
    for (CDocument* doc : AllDocuments(m_manager)) {
        if (SamePath(doc->GetPathName(), path)) {
            // The question's message loop may close the document meanwhile.
            CDocument::CKeepAlive keepDocument(doc);
            if (doc->SaveModified() && !doc->IsClosed())
                doc->OnCloseDocument();
            return TRUE;
        }
    }
    return FALSE;
}

void COpenDocumentRegistry::SetRelatedFileSet(LPCTSTR path)
{
    // The set is emptied before path is read, so path must not point into a string the set owns.
    // Callers that rebuild from the set copy its first path beforehand.
    m_relatedFiles.Clear();
    if (path != nullptr) {
        // The path goes in first and whether or not the file is open, so GetFirst can later name
        // the file the set was made from.
        m_relatedFiles.Add(path);
        CDocument* doc = FindOpenDocument(m_manager, path);
        CDocTemplate* tmpl = doc != nullptr ? doc->GetDocTemplate() : nullptr;
        // The kind comes from the template that holds the document, not from the extension. A file
        // that is not open has kindNone and adds nothing beyond its own path.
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
            // The cell file is added even when it is not open, but its palette and character file
            // are known only through an open cell document. A multi-cell thus gives up to four
            // entries: itself, cell, palette and character file.
            addIfAny(user->GetLinkedCellPath());
            if (ILinkedFileUser* cell =
                    GetLinkedFileUser(FindDocumentOfKind(kindCell, user->GetLinkedCellPath()))) {
                addIfAny(cell->GetLinkedPalettePath());
                addIfAny(cell->GetLinkedCharacterPath());
            }
        } else if (kind == kindScene) {
            // Documents that have no path yet are left out by addIfAny, and the scene itself is
            // skipped because it was added at the top.
            for (CDocument* other : AllDocuments(m_manager)) {
                if (other != doc)
                    addIfAny(other->GetPathName());
            }
        }
    }
    // With a project open the set is shown highlighted in the project window, each
    // making under a new number.
    if (!m_project.GetFolder().IsEmpty())
        m_relatedFiles.NextGeneration();
}

void COpenDocumentRegistry::RebuildRelatedFileSet(LPCTSTR path)
{
    CString first;
    // Any member may trigger the rebuild, but it starts from the first file, so a change in a
    // linked palette does not turn the set into that palette's own. A null or foreign path leaves
    // both set and generation alone.
    if (path != nullptr && m_relatedFiles.Contains(path) && m_relatedFiles.GetFirst(first))
        SetRelatedFileSet(first);
}
