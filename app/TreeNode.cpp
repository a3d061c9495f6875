// CTreeNode and CTreeNodePath: structure, binding to tree items, paths and broadcasts.
#include "app/TreeNode.h"

#include "app/ProjectTreeHost.h"
#include "app/TreeNodePeer.h"
#include "app/TreeNodeProject.h"
#include "framework/TreeCtrlEx.h"
#include "graphics/PathFunctions.h"

#include <algorithm>

// Keeps the project tree in memory and mirrors it into tree controls. Nodes form parent and
// sibling chains that AppendChild and Unlink maintain, while peers tie a node to its item in a
// control. InsertIntoTree creates an item, has BindTreeItem attach a peer, then repeats this for
// the children. Notices about documents run down the same chains, and full paths are worked out
// upwards through the parents. A process-wide host pointer supplies the project folder and
// receives property requests; without one, those requests do nothing.
IMPLEMENT_DYNAMIC(CTreeNode, CObject)
IMPLEMENT_DYNAMIC(CTreeNodePath, CTreeNode)

namespace {
IProjectTreeHost* g_host = nullptr;
}

IProjectTreeHost* GetProjectTreeHost() { return g_host; }

// Returns the host it replaces, so a caller can put that one back later; nullptr leaves the tree
// without a host. The pointer is borrowed, so a host must be replaced here before it is destroyed.
IProjectTreeHost* SetProjectTreeHost(IProjectTreeHost* host)
{
    IProjectTreeHost* previous = g_host;
    g_host = host;
    return previous;
}

bool IsPathInFolder(const CString& path, const CString& folder)
{
    // An empty folder would otherwise become the prefix "\" and match paths that start at a root.
    if (folder.IsEmpty())
        return false;
    CString prefix = folder;
    prefix.Replace('/', '\\');
    // The closing backslash makes the match end at a folder boundary: "C:/Game" becomes
    // "C:\Game\", which accepts "c:\game\a.txt" but not "C:\Game2\a.txt".
    if (prefix.Right(1) != "\\")
        prefix += '\\';
    CString text = path;
    text.Replace('/', '\\');
    // The length must be greater, not equal, so the folder itself, written "C:\Game\", does not
    // count as lying inside.
    return text.GetLength() > prefix.GetLength() && text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

CString GetTreeProjectFolder(CTreeNode* node)
{
    if (IProjectTreeHost* host = GetProjectTreeHost()) {
        const CString folder = host->GetProjectFolder();
        if (!folder.IsEmpty())
            return folder;
    }
    // The node matters only when the host is absent or names no folder. The tree's root must then
    // be a project node, or the result is empty.
    CTreeNode* root = node != nullptr ? node->GetRoot() : nullptr;
    if (CTreeNodeProject* project = DYNAMIC_DOWNCAST(CTreeNodeProject, root))
        return project->GetPath();
    return CString();
}

// ===== CTreeNode ===============================================================

CTreeNode::CTreeNode(LPCTSTR name) : m_name(name != nullptr ? name : "") {}

// The node does not take itself out of its parent's chain here. Whoever deletes a linked node
// calls Unlink first, as DeleteChildren does, or the parent and siblings keep pointers to freed
// memory.
CTreeNode::~CTreeNode()
{
    DetachPeers();
    DeleteChildren();
}

HTREEITEM CTreeNode::InsertIntoTree(CTreeCtrlEx* tree, HTREEITEM parent, HTREEITEM after)
{
    if (tree == nullptr)
        return nullptr;
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent != nullptr ? parent : TVI_ROOT;
    insert.hInsertAfter = after != nullptr ? after : TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    // The local copy keeps the text buffer alive until InsertItem has read it through pszText.
    const CString text = GetDisplayName();
    insert.item.pszText = const_cast<char*>(text.GetString());
    HTREEITEM item = tree->InsertItem(&insert);
    if (item == nullptr)
        return nullptr;
    // An item that could not be bound is removed again, so the control keeps no row from a failed
    // insert.
    if (BindTreeItem(tree, item) == nullptr) {
        tree->DeleteItem(item);
        return nullptr;
    }
    for (CTreeNode* child = m_firstChild; child != nullptr; child = child->m_next)
        child->InsertIntoTree(tree, item, nullptr);
    // Expanding comes after the children are inserted, because a tree control cannot expand an
    // item that has none.
    tree->Expand(item, TVE_EXPAND);
    return item;
}

HTREEITEM CTreeNode::BindTreeItem(CTreeCtrlEx* tree, HTREEITEM item)
{
    if (tree == nullptr || item == nullptr)
        return nullptr;
    CTreeNodePeer* peer = DYNAMIC_DOWNCAST(CTreeNodePeer, tree->GetPeer(item));
    if (peer != nullptr) {
        // A reused peer must leave its old node's list before it joins this one. Otherwise two
        // nodes would list the same peer, and detaching the old node would clear the link to the
        // new one.
        if (peer->GetNode() != nullptr && peer->GetNode() != this)
            peer->GetNode()->RemovePeer(peer);
        peer->Bind(tree, item);
        if (peer->GetNode() != this) {
            peer->SetNode(this);
            AddPeer(peer);
        }
    } else {
        peer = new CTreeNodePeer(tree, item, this);
        AddPeer(peer);
    }
    int image = 0;
    int selectedImage = 0;
    GetImages(image, selectedImage);
    const CString text = GetDisplayName();
    TVITEMA data = {};
    data.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    data.hItem = item;
    data.pszText = const_cast<char*>(text.GetString());
    data.iImage = image;
    data.iSelectedImage = selectedImage;
    data.lParam = (LPARAM)peer;
    return tree->SetItem(&data) ? item : nullptr;
}

void CTreeNode::GetImages(int& image, int& selectedImage)
{
    image = 0;
    selectedImage = 0;
}

COLORREF CTreeNode::GetTextColor(CTreeNodePeer*) { return 0; }

COLORREF CTreeNode::GetBackColor(CTreeNodePeer*) { return 0; }

void CTreeNode::OnSelect(CTreeNodePeer* peer)
{
    if (IProjectTreeHost* host = GetProjectTreeHost())
        host->SetRelatedFile("");
    if (peer != nullptr && peer->GetTree() != nullptr)
        peer->GetTree()->Invalidate();
    // The rows follow the caret only while the user works in the tree, not when the tree
    // follows the active document.
    if (peer != nullptr && peer->HasFocus())
        ShowProperties();
}

int CTreeNode::GetHighlightKey() { return 0; }

// Nothing is stored at this level: the number is handed down, and a node that wants to keep it
// overrides this and GetHighlightKey.
void CTreeNode::SetHighlightKey(int generation)
{
    for (CTreeNode* child = m_firstChild; child != nullptr; child = child->m_next)
        child->SetHighlightKey(generation);
}

void CTreeNode::RefreshItems()
{
    for (CTreeNode* child = m_firstChild; child != nullptr; child = child->m_next)
        child->RefreshItems();
}

void CTreeNode::ShowProperties()
{
    if (IProjectTreeHost* host = GetProjectTreeHost())
        host->ShowNodeProperties(this);
}

int CTreeNode::Compare(CTreeNode* other)
{
    if (other == nullptr)
        return 0;
    const int mine = GetKind();
    const int theirs = other->GetKind();
    // A negative result sorts this node first: a folder (0x10000) against a file of kind 0x10001
    // gives -1. Names are compared only for equal kinds.
    if (mine != theirs)
        return mine - theirs;
    return GetDisplayName().CompareNoCase(other->GetDisplayName());
}

int CTreeNode::GetKind() { return kTreeKindFolder; }

void CTreeNode::OnActivate(CView*) {}

void CTreeNode::SetName(LPCTSTR name) { m_name = name != nullptr ? name : ""; }

CString CTreeNode::GetDisplayName() { return m_name; }

CString CTreeNode::GetFullPath() { return m_parent != nullptr ? m_parent->GetFullPath() : CString(); }

CString CTreeNode::GetRelativePath() { return CString(); }

CTreeNode* CTreeNode::AddFile(LPCTSTR) { return nullptr; }

BOOL CTreeNode::Rename(LPCTSTR) { return FALSE; }

int CTreeNode::GetPropertyRows(CPropInfo*& rows)
{
    rows = nullptr;
    return 0;
}

void CTreeNode::OnDocumentOpened(LPCTSTR path)
{
    for (CTreeNode* child = m_firstChild; child != nullptr; child = child->m_next)
        child->OnDocumentOpened(path);
}

void CTreeNode::OnLinkedFileChanged(LPCTSTR path, BOOL outdated)
{
    for (CTreeNode* child = m_firstChild; child != nullptr; child = child->m_next)
        child->OnLinkedFileChanged(path, outdated);
}

void CTreeNode::OnDocumentClosed(LPCTSTR path)
{
    // A child may go while it hears the notice: the next one is taken first.
    for (CTreeNode* child = m_firstChild; child != nullptr;) {
        CTreeNode* next = child->m_next;
        child->OnDocumentClosed(path);
        child = next;
    }
}

void CTreeNode::OnDocumentRenamed(LPCTSTR oldPath, LPCTSTR newPath)
{
    for (CTreeNode* child = m_firstChild; child != nullptr; child = child->m_next)
        child->OnDocumentRenamed(oldPath, newPath);
}

void CTreeNode::AppendChild(CTreeNode* child)
{
    if (child == nullptr)
        return;
    // Unlinking first lets a node move here from another parent, or to the end of the same chain,
    // and clears its old sibling links. The child must not be this node or one of its ancestors,
    // since that would close the chain into a loop.
    child->Unlink();
    child->m_parent = this;
    if (m_firstChild == nullptr) {
        m_firstChild = child;
        return;
    }
    CTreeNode* last = m_firstChild;
    while (last->m_next != nullptr)
        last = last->m_next;
    last->m_next = child;
    child->m_prev = last;
}

void CTreeNode::Unlink()
{
    // The neighbours and the parent are repaired while the node's own links are still set; those
    // are cleared last. On a node that is not linked, all the tests fail and nothing changes.
    if (m_parent != nullptr && m_parent->m_firstChild == this)
        m_parent->m_firstChild = m_next;
    if (m_prev != nullptr)
        m_prev->m_next = m_next;
    if (m_next != nullptr)
        m_next->m_prev = m_prev;
    m_parent = nullptr;
    m_prev = nullptr;
    m_next = nullptr;
}

void CTreeNode::DetachPeers()
{
    std::vector<CTreeNodePeer*> peers;
    // The list is emptied before the peers are told, so the loop walks a private copy that calls
    // back to AddPeer or RemovePeer cannot disturb.
    peers.swap(m_peers);
    for (CTreeNodePeer* peer : peers)
        peer->SetNode(nullptr);
}

void CTreeNode::DeleteChildren()
{
    while (CTreeNode* child = m_firstChild) {
        child->DetachPeers();
        child->DeleteChildren();
        // Unlink moves m_firstChild on to the next sibling, which is what brings the loop to its
        // end.
        child->Unlink();
        delete child;
    }
}

CTreeNode* CTreeNode::FindAncestorOfClass(const CRuntimeClass* cls)
{
    for (CTreeNode* node = this; node != nullptr; node = node->m_parent) {
        if (node->IsKindOf(cls))
            return node;
    }
    return nullptr;
}

CTreeNode* CTreeNode::FindDescendantOfClass(const CRuntimeClass* cls)
{
    for (CTreeNode* child = m_firstChild; child != nullptr; child = child->m_next) {
        if (child->IsKindOf(cls))
            return child;
        if (CTreeNode* found = child->FindDescendantOfClass(cls))
            return found;
    }
    return nullptr;
}

CTreeNode* CTreeNode::GetRoot()
{
    CTreeNode* node = this;
    while (node->m_parent != nullptr)
        node = node->m_parent;
    return node;
}

int CTreeNode::GetSiblingIndex() const
{
    int index = 0;
    for (const CTreeNode* node = m_prev; node != nullptr; node = node->m_prev)
        ++index;
    return index;
}

void CTreeNode::AddPeer(CTreeNodePeer* peer)
{
    // Adding a peer twice has no effect. The peer's own node reference is not touched, so the
    // caller sets that separately, as BindTreeItem does.
    if (peer != nullptr && std::find(m_peers.begin(), m_peers.end(), peer) == m_peers.end())
        m_peers.push_back(peer);
}

void CTreeNode::RemovePeer(CTreeNodePeer* peer)
{
    m_peers.erase(std::remove(m_peers.begin(), m_peers.end(), peer), m_peers.end());
}

CTreeNodePeer* CTreeNode::FindPeer(CTreeCtrlEx* tree) const
{
    for (CTreeNodePeer* peer : m_peers) {
        // A peer of this tree that has no item at present is passed over.
        if (peer->GetTree() == tree && peer->GetItem() != nullptr)
            return peer;
    }
    return nullptr;
}

// ===== CTreeNodePath ===========================================================

CTreeNodePath::CTreeNodePath(LPCTSTR name, LPCTSTR path)
    : CTreeNode(name), m_path(path != nullptr ? path : "")
{}

CString CTreeNodePath::GetDisplayName()
{
    if (!m_name.IsEmpty())
        return m_name;
    CString relative;
    // The parent's path is a temporary string, but it lives until the whole call ends, so the
    // pointer taken from it stays valid.
    MakeRelativePath(relative, m_parent != nullptr ? m_parent->GetFullPath().GetString() : "", m_path);
    return relative;
}

CString CTreeNodePath::GetFullPath()
{
    // A non-empty result is kept and returned from then on, so a node with a relative path should
    // have its parent before this is first called.
    if (!m_fullPath.IsEmpty())
        return m_fullPath;
    if (IsAbsolutePath(m_path))
        m_fullPath = m_path;
    else
        m_fullPath = ResolveDotPath(m_parent != nullptr ? m_parent->GetFullPath().GetString() : "", m_path);
    return m_fullPath;
}

CString CTreeNodePath::GetRelativePath()
{
    CString relative;
    MakeRelativePath(relative, m_parent != nullptr ? m_parent->GetFullPath().GetString() : "", m_path);
    return relative;
}

BOOL CTreeNodePath::Rescan() { return TRUE; }

BOOL CTreeNodePath::Populate() { return TRUE; }

BOOL CTreeNodePath::MatchesRelativePath(LPCTSTR relativePath)
{
    // Works on a copy, so m_path keeps its "./". One leading pair is dropped, and slashes are not
    // unified: ".\gfx\a.txt" matches "GFX\a.txt" but not "gfx/a.txt".
    CString stored = m_path;
    if (stored.Left(2) == "./" || stored.Left(2) == ".\\")
        stored = stored.Mid(2);
    return relativePath != nullptr && stored.CompareNoCase(relativePath) == 0;
}

CTreeNode* FindTreeNodeByPath(CTreeNode* node, LPCTSTR fullPath)
{
    if (node == nullptr || fullPath == nullptr)
        return nullptr;
    // The class test is needed because a plain CTreeNode reports its parent's full path and would
    // be taken for the parent's match. Such nodes are still searched below.
    if (node->IsKindOf(RUNTIME_CLASS(CTreeNodePath)) && node->GetFullPath().CompareNoCase(fullPath) == 0)
        return node;
    for (CTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
        if (CTreeNode* found = FindTreeNodeByPath(child, fullPath))
            return found;
    }
    return nullptr;
}
