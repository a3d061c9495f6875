// CProjectTreeService: the project tree's host in the application and its document notices.
#include "app/ProjectTreeService.h"

#include "docbase/AssocDoc.h"
#include "docbase/DocumentServices.h"
#include "app/ProjectView.h"
#include "app/TessarinApp.h"
#include "app/TreeNodeFile.h"
#include "app/TreeNodePeer.h"
#include "app/TreeNodeProject.h"
#include "framework/PropView.h"
#include "framework/TreeCtrlEx.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"

#include <algorithm>

namespace {
// Owns the project's node tree and links it with the project windows, the properties pane and the
// open documents. Opening, adopting, closing and rescanning first clear the shown node from the
// pane and end by having the windows rebuild. Notices about documents come in by path and go to
// the root node, or add a node when an opened file is not in the tree yet. Questions about open
// documents are answered by walking the documents of the registered templates and comparing paths
// without regard to case.
std::vector<CDocument*> OpenDocuments()
{
    std::vector<CDocument*> docs;
    CWinApp* app = AfxGetApp();
    if (app == nullptr || app->m_pDocManager == nullptr)
        return docs;
    POSITION templates = app->m_pDocManager->GetFirstDocTemplatePosition();
    while (templates != nullptr) {
        CDocTemplate* docTemplate = app->m_pDocManager->GetNextDocTemplate(templates);
        POSITION pos = docTemplate->GetFirstDocPosition();
        while (pos != nullptr)
            docs.push_back(docTemplate->GetNextDoc(pos));
    }
    return docs;
}

// The open document of path (case ignored); nullptr when none.
CDocument* OpenDocumentOf(LPCTSTR path)
{
    if (path == nullptr || *path == '\0')
        return nullptr;
    for (CDocument* doc : OpenDocuments())
        if (doc->GetPathName().CompareNoCase(path) == 0)
            return doc;
    return nullptr;
}

// Gives the last part of a path: "C:\work\demo\" loses its trailing backslash, the last one left
// is at index 7, and the text from index 8 is "demo".
CString FolderName(const CString& folder)
{
    CString text = folder;
    while (text.GetLength() > 3 && (text.Right(1) == "\\" || text.Right(1) == "/"))
        text = text.Left(text.GetLength() - 1);
    const int slash = std::max(text.ReverseFind('\\'), text.ReverseFind('/'));
    return slash >= 0 ? text.Mid(slash + 1) : text;
}
}  // namespace

// The service is made on the first call, and its constructor installs it as the tree's host.
CProjectTreeService& GetProjectTreeService()
{
    static CProjectTreeService service;
    return service;
}

// The host found here is kept so that the destructor can put it back.
CProjectTreeService::CProjectTreeService() { m_previousHost = SetProjectTreeHost(this); }

CProjectTreeService::~CProjectTreeService()
{
    // The nodes go while this object is still the installed host, so that their deletion can still
    // be reported to it. The earlier host returns only if nobody else has been installed since.
    m_root.reset();
    if (GetProjectTreeHost() == this)
        SetProjectTreeHost(m_previousHost);
}

// The old tree is dropped before the folder is checked, so a failed call leaves no project open
// and the windows are told so.
BOOL CProjectTreeService::Open(LPCTSTR folder)
{
    ForgetShownNode();
    m_root.reset();
    if (CTessarinApp* app = GetTessarinApp()) {
        // The application may have been made after the service: listen to its notices.
        app->GetOpenDocuments().RemoveNoticeListener(this);
        // Removing first keeps a repeated Open from registering the service twice.
        app->GetOpenDocuments().AddNoticeListener(this);
    }
    const DWORD attributes = folder != nullptr ? ::GetFileAttributesA(folder) : INVALID_FILE_ATTRIBUTES;
    // The failure value has all bits set, the directory bit included, so it must be tested on its
    // own; a path that names a plain file fails the second test.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        UpdateViews(kProjectHintRebuild);
        return FALSE;
    }
    m_root = std::make_unique<CTreeNodeProject>(FolderName(folder), folder);
    m_root->ReadWorksetRecent();
    m_root->Rebuild();
    UpdateViews(kProjectHintRebuild);
    return TRUE;
}

// Takes ownership of a ready-made root without checking any folder on disk. A null root leaves no
// project open, still updates the windows and returns FALSE.
BOOL CProjectTreeService::Adopt(std::unique_ptr<CTreeNodeProject> root)
{
    ForgetShownNode();
    m_root.reset();
    if (CTessarinApp* app = GetTessarinApp()) {
        app->GetOpenDocuments().RemoveNoticeListener(this);
        app->GetOpenDocuments().AddNoticeListener(this);
    }
    m_root = std::move(root);
    if (m_root)
        m_root->Rebuild();
    UpdateViews(kProjectHintRebuild);
    return m_root ? TRUE : FALSE;
}

void CProjectTreeService::Close()
{
    ForgetShownNode();
    // The windows drop their items (and peers) before the nodes go.
    std::unique_ptr<CTreeNodeProject> root = std::move(m_root);
    // m_root is already empty here while the local pointer keeps the old nodes alive, so the
    // windows can let go of them during this update.
    UpdateViews(kProjectHintRebuild);
    root.reset();
}

BOOL CProjectTreeService::Rescan()
{
    if (!m_root)
        return FALSE;
    // The shown rows came from a node that the rebuild may replace, so the pane is cleared first.
    ForgetShownNode();
    m_root->Rebuild();
    UpdateViews(kProjectHintRebuild);
    return TRUE;
}

// Only the pointer is kept and a second registration is ignored; a view must be removed before it
// is destroyed.
void CProjectTreeService::AddView(CProjectView* view)
{
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CProjectTreeService::RemoveView(CProjectView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CProjectTreeService::UpdateViews(LPARAM hint)
{
    // The loop runs over a copy, so a view that registers or leaves during its update does not
    // invalidate the iteration.
    for (CProjectView* view : std::vector<CProjectView*>(m_views))
        view->OnUpdate(nullptr, hint, nullptr);
}

// Returns the node already there, or adds one and shows it; nullptr without a project, with an
// empty path or when the root does not take the file.
CTreeNode* CProjectTreeService::SyncFile(LPCTSTR path)
{
    if (!m_root || path == nullptr || *path == '\0')
        return nullptr;
    if (CTreeNode* node = FindTreeNodeByPath(m_root.get(), path))
        return node;
    CTreeNode* added = m_root->AddFile(path);
    if (added == nullptr)
        return nullptr;
    // Shown under its parent's item in every window, the parent's children sorted again.
    for (CProjectView* view : m_views) {
        CTreeCtrlEx& tree = view->GetTree();
        CTreeNode* parent = added->GetParent();
        CTreeNodePeer* parentPeer = parent != nullptr ? parent->FindPeer(&tree) : nullptr;
        // Without an item for the parent in this window there is nothing to insert under, so the
        // whole window is rebuilt instead.
        if (parentPeer == nullptr) {
            view->OnUpdate(nullptr, kProjectHintRebuild, nullptr);
            continue;
        }
        added->InsertIntoTree(&tree, parentPeer->GetItem(), nullptr);
        // Expanding follows the insertion because an item without children cannot be expanded.
        tree.Expand(parentPeer->GetItem(), TVE_EXPAND);
        tree.SortChildren(parentPeer->GetItem());
    }
    return added;
}

BOOL CProjectTreeService::SelectNode(LPCTSTR path)
{
    CTreeNode* node = m_root ? FindTreeNodeByPath(m_root.get(), path) : nullptr;
    if (node == nullptr)
        return FALSE;
    // The |= does not stop at the first success, so each window gets the selection; the result is
    // TRUE when at least one took it.
    BOOL selected = FALSE;
    for (CProjectView* view : m_views)
        selected |= view->SelectNode(node);
    return selected;
}

void CProjectTreeService::RefreshNode(LPCTSTR path)
{
    if (CTreeNode* node = m_root ? FindTreeNodeByPath(m_root.get(), path) : nullptr)
        node->RefreshItems();
}

// The application's folder takes precedence; the root's own path serves only when there is no
// application object.
CString CProjectTreeService::GetProjectFolder()
{
    if (CTessarinApp* app = GetTessarinApp())
        return app->GetProject().GetFolder();
    return m_root ? m_root->GetPath() : CString();
}

void CProjectTreeService::GetOpenDocumentPaths(CStringArray& paths)
{
    for (CDocument* doc : OpenDocuments()) {
        // A document that was never saved has no path and is left out.
        if (!doc->GetPathName().IsEmpty())
            paths.Add(doc->GetPathName());
    }
}

BOOL CProjectTreeService::IsOpenDocumentModified(LPCTSTR path)
{
    for (CDocument* doc : OpenDocuments()) {
        if (path != nullptr && doc->GetPathName().CompareNoCase(path) == 0)
            return doc->IsModified();
    }
    return FALSE;
}

BOOL CProjectTreeService::IsRelatedFile(LPCTSTR path)
{
    CTessarinApp* app = GetTessarinApp();
    return app != nullptr && path != nullptr && app->GetOpenDocuments().GetRelatedFileSet().Contains(path);
}

void CProjectTreeService::SetRelatedFile(LPCTSTR path)
{
    // An empty path is turned into nullptr, so both mean "no related file".
    if (CTessarinApp* app = GetTessarinApp())
        app->GetOpenDocuments().SetRelatedFileSet(path != nullptr && *path != '\0' ? path : nullptr);
}

// The open documents take the new path before the application sends its notice, so a listener that
// looks them up finds the new name. FALSE in SetPathName keeps the file out of the recent-file
// list.
void CProjectTreeService::OnFileRenamed(LPCTSTR oldPath, LPCTSTR newPath)
{
    for (CDocument* doc : OpenDocuments()) {
        if (doc->GetPathName().CompareNoCase(oldPath) == 0)
            doc->SetPathName(newPath, FALSE);
    }
    if (CTessarinApp* app = GetTessarinApp())
        app->NotifyDocumentRenamed(oldPath, newPath, FALSE);
}

void CProjectTreeService::ShowNodeProperties(CTreeNode* node)
{
    CPropView* pane = CPropView::GetPane();
    if (node == nullptr || pane == nullptr || pane->GetSafeHwnd() == nullptr)
        return;
    // An edit in progress is ended while the old rows are still in place.
    pane->EndEdit(TRUE);
    CPropInfo* rows = nullptr;
    const int count = node->GetPropertyRows(rows);
    pane->SetRows(rows, count);
    // Remembered so that the pane can be cleared when this node is deleted; a node without rows
    // needs no such care.
    m_shownNode = rows != nullptr ? node : nullptr;
}

void CProjectTreeService::ForgetShownNode()
{
    if (m_shownNode == nullptr)
        return;
    // Cleared before the pane is touched, so a nested call returns at once.
    m_shownNode = nullptr;
    if (CPropView* pane = CPropView::GetPane())
        if (pane->GetSafeHwnd() != nullptr)
            pane->SetRows(nullptr, 0);
}

void CProjectTreeService::OnNodeDeleted(CTreeNode* node)
{
    if (node != nullptr && node == m_shownNode)
        ForgetShownNode();
}

BOOL CProjectTreeService::IsLoadingScene()
{
    CTessarinApp* app = GetTessarinApp();
    return app != nullptr && app->GetOpenDocuments().IsLoadingScene();
}

// The link counts as changed later only if both are CAssocDoc documents, the linked one is
// modified and its time is strictly later: 10:05 against 10:00 gives TRUE, equal times give FALSE.
BOOL CProjectTreeService::GetOpenDocumentLink(LPCTSTR path, OpenDocumentLink& link)
{
    CDocument* doc = OpenDocumentOf(path);
    if (doc == nullptr)
        return FALSE;
    // Starts from the defaults, so nothing the caller left in link survives for a document that
    // links no file.
    link = OpenDocumentLink();
    if (ILinkedFileUser* user = GetLinkedFileUser(doc)) {
        link.dependsOnLink = user->DependsOnLinkedCharacters() ? TRUE : FALSE;
        link.linkedPath = user->GetLinkedCharacterPath();
    }
    auto* mine = DYNAMIC_DOWNCAST(CAssocDoc, doc);
    // An empty linkedPath finds no document, which leaves linkChangedLater FALSE.
    auto* linked = DYNAMIC_DOWNCAST(CAssocDoc, OpenDocumentOf(link.linkedPath));
    link.linkChangedLater = mine != nullptr && linked != nullptr && linked->IsModified() &&
                            *mine->GetModTime() < *linked->GetModTime();
    return TRUE;
}

void CProjectTreeService::MarkOpenDocumentModified(LPCTSTR path)
{
    CDocument* doc = OpenDocumentOf(path);
    if (doc == nullptr)
        return;
    if (ILinkedFileUser* user = GetLinkedFileUser(doc))
        user->MarkModifiedByLink();
    // The flag is set here only if MarkModifiedByLink did not already leave the document modified.
    if (!doc->IsModified())
        doc->SetModifiedFlag(TRUE);
}

void CProjectTreeService::OnDocumentOpened(const char* path)
{
    if (!m_root)
        return;
    // A file already in the tree only has its opening passed on; an unknown one gets a node
    // through SyncFile.
    if (FindTreeNodeByPath(m_root.get(), path) != nullptr)
        m_root->OnDocumentOpened(path);
    else
        SyncFile(path);
}

void CProjectTreeService::OnDocumentClosed(const char* path)
{
    if (m_root)
        m_root->OnDocumentClosed(path);
}

void CProjectTreeService::OnDocumentClosedInBatch(const char* path)
{
    // A file of the tree that goes when its document closes (one never saved, one from
    // outside the project) goes also when a scene closes it.
    OnDocumentClosed(path);
}

void CProjectTreeService::OnDocumentRenamed(const char* oldPath, const char* newPath)
{
    if (m_root)
        m_root->OnDocumentRenamed(oldPath, newPath);
}
