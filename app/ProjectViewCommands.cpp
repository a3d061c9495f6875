// CProjectView: the file commands that work on the open documents of the marked nodes
// (New, Close, Save, Save As, Import), the batch opening of several marked files and the
// states the context menu shows for them.
#include "app/ProjectView.h"

#include "app/ProjectTreeService.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "app/TreeNodeFile.h"
#include "app/TreeNodePeer.h"
#include "app/TreeNodeProject.h"
#include "framework/AppHelpers.h"
#include "graphics/PathFunctions.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <algorithm>

namespace {

// Nearly all the commands here turn tree nodes into file paths and look each path up among the
// application's open documents, so a marked file that is not open is passed over. Closing, saving
// and importing start alike: collect the marked nodes, stop if RefusesMultipleWithScene turns the
// set down, copy the paths, then work through them and return a count. UpdateFileCommandStates
// applies the same refusal, so the menu greys what the commands would decline. New goes by the
// caret instead of the marks, and batch opening takes ready paths and holds back repainting and
// tree updates until the last file.
bool IsScenePath(const CString& path)
{
    return path.GetLength() > 4 && path.Right(4).CompareNoCase(".zsn") == 0;
}

}  // namespace

// Searches the documents of every template and returns the first whose whole path matches without
// regard to case, so "C:\A.zsn" finds "c:\a.zsn". Null means that nothing matched or that there
// was nothing to search.
CDocument* CProjectView::FindOpenDocument(LPCTSTR path)
{
    CWinApp* app = AfxGetApp();
    // An empty path must stop here: it would otherwise match a document whose own path name is
    // still empty.
    if (app == nullptr || app->m_pDocManager == nullptr || path == nullptr || *path == '\0')
        return nullptr;
    POSITION templates = app->m_pDocManager->GetFirstDocTemplatePosition();
    while (templates != nullptr) {
        CDocTemplate* docTemplate = app->m_pDocManager->GetNextDocTemplate(templates);
        POSITION pos = docTemplate->GetFirstDocPosition();
        while (pos != nullptr) {
            CDocument* doc = docTemplate->GetNextDoc(pos);
            if (doc->GetPathName().CompareNoCase(path) == 0)
                return doc;
        }
    }
    return nullptr;
}

// For a scene, TRUE means that the caller may go on, which is also possible after the user answers
// No. It is therefore no proof that the file was written.
BOOL CProjectView::SaveDocumentInPlace(CDocument* doc)
{
    if (doc == nullptr)
        return FALSE;
    // A scene asks once for itself and its documents; any other document saves as it is.
    if (IsScenePath(doc->GetPathName()))
        return doc->SaveModified();
    return doc->DoFileSave();
}

// Null when the tree has no window yet, nothing is selected or the item's peer is of another
// class. Callers can start a parent walk from the result without a check of their own.
CTreeNode* CProjectView::GetCaretNode()
{
    HTREEITEM caret = m_tree.GetSafeHwnd() != nullptr ? m_tree.GetSelectedItem() : nullptr;
    CTreeNodePeer* peer = caret != nullptr ? DYNAMIC_DOWNCAST(CTreeNodePeer, m_tree.GetPeer(caret)) : nullptr;
    return peer != nullptr ? peer->GetNode() : nullptr;
}

CTreeNodeResourceDir* CProjectView::ResourceFolderAtCaret()
{
    // The walk starts with the caret node itself, so the nearest enclosing folder wins, and a
    // folder that holds the caret counts too.
    for (CTreeNode* node = GetCaretNode(); node != nullptr; node = node->GetParent()) {
        if (CTreeNodeResourceDir* folder = DYNAMIC_DOWNCAST(CTreeNodeResourceDir, node))
            return folder;
    }
    return nullptr;
}

// Tries the most specific place first: the resource folder around the caret, then the nearest
// directory node, then the general New command. The last two return 1 once the manager has been
// called, whatever came of it.
int CProjectView::NewAtCaret()
{
    if (CTreeNodeResourceDir* kind = ResourceFolderAtCaret())
        return kind->NewFile() ? 1 : 0;
    CTessarinApp* app = GetTessarinApp();
    CSceneDocManager* manager = app != nullptr ? app->GetSceneDocManager() : nullptr;
    if (manager == nullptr)
        return 0;
    for (CTreeNode* node = GetCaretNode(); node != nullptr; node = node->GetParent()) {
        if (node->IsKindOf(RUNTIME_CLASS(CTreeNodeDir))) {
            manager->NewFileInFolder(node->GetFullPath());
            return 1;
        }
    }
    manager->OnFileNew();
    return 1;
}

int CProjectView::CloseMarked()
{
    const std::vector<CTreeNode*> nodes = CollectMarkedNodes();
    if (RefusesMultipleWithScene(nodes))
        return 0;
    CTessarinApp* app = GetTessarinApp();
    int closed = 0;
    // The paths first: closing a document may rebuild nodes.
    std::vector<CString> paths;
    bool root = false;
    for (CTreeNode* node : nodes) {
        if (node->IsKindOf(RUNTIME_CLASS(CTreeNodeProject)))
            root = true;
        else if (node->IsKindOf(RUNTIME_CLASS(CTreeNodeFile)))
            paths.push_back(node->GetFullPath());
    }
    for (const CString& path : paths) {
        // Looked up afresh on each turn, since closing one document may have taken a later one
        // with it; such a path is skipped.
        CDocument* doc = FindOpenDocument(path);
        // The question's message loop may close the document meanwhile.
        CDocument::CKeepAlive keepDocument(doc);
        // The order matters: SaveModified may ask the user, and only afterwards can IsClosed tell
        // whether the document went away during the question. Without that check it would be
        // closed a second time.
        if (doc == nullptr || !doc->SaveModified() || doc->IsClosed())
            continue;
        doc->OnCloseDocument();
        ++closed;
    }
    // The project adds one to the count, so two closed files and the project give 3.
    if (root && app != nullptr && app->CloseSceneAndProject()) {
        app->RefreshProjectView(TRUE);
        ++closed;
    }
    return closed;
}

int CProjectView::SaveMarked(BOOL saveAs)
{
    const std::vector<CTreeNode*> nodes = CollectMarkedNodes();
    if (RefusesMultipleWithScene(nodes))
        return 0;
    std::vector<CString> paths;
    for (CTreeNode* node : nodes) {
        if (node->IsKindOf(RUNTIME_CLASS(CTreeNodeFile)))
            paths.push_back(node->GetFullPath());
    }
    int saved = 0;
    for (const CString& path : paths) {
        CDocument* doc = FindOpenDocument(path);
        if (doc == nullptr)
            continue;
        // Only successful saves count: with three files marked, two of them open and one of those
        // saves failing, the result is 1.
        if (saveAs ? doc->DoSave(nullptr) : SaveDocumentInPlace(doc))
            ++saved;
    }
    return saved;
}

int CProjectView::ImportMarked()
{
    const std::vector<CTreeNode*> nodes = CollectMarkedNodes();
    if (RefusesMultipleWithScene(nodes))
        return 0;
    if (AfxMessageBox(IDS_IMPORT_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    CTessarinApp* app = GetTessarinApp();
    if (app == nullptr)
        return 0;
    std::vector<CString> paths;
    for (CTreeNode* node : nodes) {
        if (node->IsKindOf(RUNTIME_CLASS(CTreeNodeFile)))
            paths.push_back(node->GetFullPath());
    }
    int imported = 0;
    for (const CString& path : paths) {
        CDocument* doc = FindOpenDocument(path);
        // A file already in the project needs no import, and one that is not open has no document
        // to save into the project.
        if (doc == nullptr || app->GetProject().Contains(path))
            continue;
        CString folder = app->GetProject().GetMaterialFolderFor(path);
        if (folder.IsEmpty())
            folder = app->GetProject().GetFolder();
        // The later of the two separators ends the folder part. For "C:\art\cat.bmp" that is index
        // 6, so Mid(7) gives "cat.bmp"; with no separator both searches give -1 and the whole path
        // is the name.
        const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
        const CString target = folder + "\\" + path.Mid(slash + 1);
        if (::GetFileAttributesA(target) == INVALID_FILE_ATTRIBUTES) {
            if (doc->DoSave(target, TRUE))
                ++imported;
            continue;
        }
        // A file of that name is there already: the user chooses another name.
        AfxMessageBox(IDS_IMPORT_FILE_EXISTS, MB_OK | MB_ICONWARNING);
        const CString old = doc->GetPathName();
        // The document takes the target path first so that the save without a name starts from the
        // project's folder. If that save fails, the old path must return, or the document would
        // claim a file it never wrote.
        doc->SetPathName(target, FALSE);
        if (!doc->DoSave(nullptr))
            doc->SetPathName(old, FALSE);
    }
    if (imported > 0)
        GetProjectTreeService().Rescan();
    return imported;
}

int CProjectView::OpenMarkedFilesAsBatch(const std::vector<CString>& files)
{
    CTessarinApp* app = GetTessarinApp();
    CWnd* main = AfxGetMainWnd();
    if (app != nullptr)
        app->GetOpenDocuments().SetBatchOpen(TRUE, TRUE);
    // Redrawing stays off until it is switched on again, so this needs its counterpart after the
    // loop.
    if (main != nullptr && main->GetSafeHwnd() != nullptr)
        main->SetRedraw(FALSE);
    int done = 0;
    for (const CString& path : files) {
        if (AfxGetApp() != nullptr && AfxGetApp()->OpenDocumentFile(path) != nullptr) {
            GetProjectTreeService().SetRelatedFile(path);
            ++done;
        }
    }
    if (app != nullptr)
        app->GetOpenDocuments().SetBatchOpen(FALSE, FALSE);
    if (main != nullptr && main->GetSafeHwnd() != nullptr) {
        main->SetRedraw(TRUE);
        // Switching redrawing on does not repaint what changed meanwhile, hence the explicit
        // repaint of the frame and its children.
        main->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
    }
    // The tree and the open documents' state are brought up to date once for the whole batch,
    // after the batch flag is off.
    if (CTreeNodeProject* root = GetProjectTreeService().GetRoot())
        root->RefreshItems();
    if (app != nullptr)
        app->GetOpenDocuments().RefreshAfterSceneChange();
    return done;
}

// Returns a path that exists on disk, or an empty string when the save fails or leaves no file
// there.
CString CProjectView::SavedPathForDuplicate(const CString& path)
{
    if (IsExistingFile(path))
        return path;
    AfxMessageBox(IDS_SAVE_BEFORE_DUPLICATE, MB_OK | MB_ICONINFORMATION);
    CDocument* doc = FindOpenDocument(path);
    if (doc == nullptr || !SaveDocumentInPlace(doc))
        return CString();
    // Read again because saving may have given the document another path. The disk is checked
    // again too, as a successful answer from a scene does not mean it was written.
    const CString saved = doc->GetPathName();
    if (!IsExistingFile(saved)) {
        CString text;
        text.Format(IDS_PATH_NOT_FOUND, saved.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return CString();
    }
    return saved;
}

void CProjectView::UpdateFileCommandStates(HMENU popup, const std::vector<CTreeNode*>& nodes)
{
    CTessarinApp* app = GetTessarinApp();
    const bool refused = RefusesMultipleWithScene(nodes);
    bool anyOpen = false, anyOpenOutside = false, rootMarked = false;
    for (CTreeNode* node : nodes) {
        if (node->IsKindOf(RUNTIME_CLASS(CTreeNodeProject)))
            rootMarked = true;
        CTreeNodeFile* file = DYNAMIC_DOWNCAST(CTreeNodeFile, node);
        if (file == nullptr)
            continue;
        // The open state is refreshed before it is read, so the menu does not go by an outdated
        // one.
        file->RefreshState();
        if (!file->IsOpen())
            continue;
        anyOpen = true;
        // One open file outside the project is enough to enable Import; without the application it
        // stays grey.
        if (app != nullptr && !app->GetProject().Contains(file->GetFullPath()))
            anyOpenOutside = true;
    }
    ::EnableMenuItem(popup, ID_PROJECT_CLOSE_FILE,
                     !refused && (anyOpen || rootMarked) ? MF_ENABLED : MF_GRAYED);
    ::EnableMenuItem(popup, ID_PROJECT_SAVE, !refused && anyOpen ? MF_ENABLED : MF_GRAYED);
    ::EnableMenuItem(popup, ID_PROJECT_SAVE_AS, !refused && anyOpen ? MF_ENABLED : MF_GRAYED);
    ::EnableMenuItem(popup, ID_PROJECT_IMPORT, !refused && anyOpenOutside ? MF_ENABLED : MF_GRAYED);
    ::EnableMenuItem(popup, ID_PROJECT_SPECIFY_FOLDER, MF_ENABLED);
    // New names the kind of the resource folder around the caret.
    if (CTreeNodeResourceDir* kind = ResourceFolderAtCaret()) {
        CString text;
        text.Format(IDS_NEW_KIND_FILE, kind->GetDisplayName().GetString(),
                    kind->IsNewFileKind() ? "..." : "");
        ::ModifyMenuA(popup, ID_PROJECT_NEW, MF_BYCOMMAND | MF_STRING, ID_PROJECT_NEW, text);
    }
}
