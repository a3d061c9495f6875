// CTreeNode and CTreeNodePath: the nodes of the project tree, the in-memory model of the
// project folder. A node owns its children (a doubly linked sibling chain) and knows the
// peers that show it in tree controls; CTreeNodePath adds a path relative to the parent's
// folder (or absolute) with a cached full path. Folders, resource folders, files and the
// project root derive from these (TreeNodeDir.h, TreeNodeFile.h, TreeNodeProject.h).
#pragma once

#include "app/ShellFloor.h"

#include "platform/Object.h"
#include "platform/String.h"

#include <windows.h>
#include <commctrl.h>

#include <vector>

class CPropInfo;
class CTreeCtrlEx;
class CTreeNodePeer;
class CView;

// Sort kinds: folders and the project; files from 0x10001 by extension; resource folders
// sort by their index, ahead of everything.
constexpr int kTreeKindFolder = 0x10000;

class CTreeNode : public CObject
{
    DECLARE_DYNAMIC(CTreeNode)
public:
    explicit CTreeNode(LPCTSTR name);
    // Detaches the peers and deletes every child.
    ~CTreeNode() override;
    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;

    // Inserts an item for the node under parent (after `after`, appended for nullptr), binds
    // it, inserts every child below it and expands it; the item, nullptr on failure.
    virtual HTREEITEM InsertIntoTree(CTreeCtrlEx* tree, HTREEITEM parent, HTREEITEM after);
    // Binds item of tree to the node (reusing the item's peer or making one) and sets the
    // item's text, images and data; the item, nullptr when that fails.
    virtual HTREEITEM BindTreeItem(CTreeCtrlEx* tree, HTREEITEM item);
    // The item's image and selected image (0, 0 here).
    virtual void GetImages(int& image, int& selectedImage);
    // The label colours for peer; 0 leaves the control's own.
    virtual COLORREF GetTextColor(CTreeNodePeer* peer);
    virtual COLORREF GetBackColor(CTreeNodePeer* peer);
    // The node's item became the caret item in peer's control.
    virtual void OnSelect(CTreeNodePeer* peer);
    // The related-file generation of the node (0: none); setting passes it to the children.
    virtual int GetHighlightKey();
    virtual void SetHighlightKey(int generation);
    // Brings the items of the node's subtree up to date (files rebind their items).
    virtual void RefreshItems();
    // Hands the node's rows to the properties pane through the host.
    virtual void ShowProperties();
    // Sort order: kinds first, then the display names without case.
    virtual int Compare(CTreeNode* other);
    // The sort kind (kTreeKindFolder here).
    virtual int GetKind();
    // The node's item was double-clicked in view; nothing here.
    virtual void OnActivate(CView* view);
    virtual void SetName(LPCTSTR name);
    // The text shown in the tree (the name here).
    virtual CString GetDisplayName();
    // The full path (the parent's here; "" without a parent).
    virtual CString GetFullPath();
    // The path relative to the parent's folder ("" here).
    virtual CString GetRelativePath();
    // Adds a node for the file at fullPath below this node; the new node, nullptr when it
    // does not belong here (nothing here).
    virtual CTreeNode* AddFile(LPCTSTR fullPath);
    // Renames the node's file on disk; FALSE here.
    virtual BOOL Rename(LPCTSTR newName);
    // The node's property rows with their values filled in (owned by the node); rows is
    // nullptr and the count 0 here.
    virtual int GetPropertyRows(CPropInfo*& rows);
    // Document broadcasts, passed to every child here.
    virtual void OnDocumentOpened(LPCTSTR path);
    virtual void OnDocumentClosed(LPCTSTR path);
    virtual void OnDocumentRenamed(LPCTSTR oldPath, LPCTSTR newPath);
    // The outdated state of the file at path changed; passed to every child here.
    virtual void OnLinkedFileChanged(LPCTSTR path, BOOL outdated);

    // Tree structure.
    // Appends child as the last child and makes this node its parent.
    void AppendChild(CTreeNode* child);
    // Takes the node out of its parent's chain (the node is not deleted).
    void Unlink();
    // Forgets every peer and clears their node references (their items stay).
    void DetachPeers();
    // Detaches peers, unlinks and deletes every descendant, deepest first.
    void DeleteChildren();
    // The node itself or its nearest ancestor of the class; nullptr when none.
    CTreeNode* FindAncestorOfClass(const CRuntimeClass* cls);
    // The first descendant of the class, depth first; nullptr when none.
    CTreeNode* FindDescendantOfClass(const CRuntimeClass* cls);
    // The topmost ancestor (the node itself without a parent).
    CTreeNode* GetRoot();
    // The node's place among its siblings (0 for the first).
    int GetSiblingIndex() const;
    CTreeNode* GetParent() const { return m_parent; }
    CTreeNode* GetFirstChild() const { return m_firstChild; }
    CTreeNode* GetNextSibling() const { return m_next; }
    CTreeNode* GetPrevSibling() const { return m_prev; }
    const CString& GetName() const { return m_name; }

    // Peers showing this node (the node does not own them).
    void AddPeer(CTreeNodePeer* peer);
    void RemovePeer(CTreeNodePeer* peer);
    const std::vector<CTreeNodePeer*>& GetPeers() const { return m_peers; }
    // This node's peer in tree, nullptr when it has no item there.
    CTreeNodePeer* FindPeer(CTreeCtrlEx* tree) const;

protected:
    CTreeNode* m_parent = nullptr;
    CTreeNode* m_prev = nullptr;
    CTreeNode* m_next = nullptr;
    CTreeNode* m_firstChild = nullptr;
    std::vector<CTreeNodePeer*> m_peers;
    CString m_name;
};

class CTreeNodePath : public CTreeNode
{
    DECLARE_DYNAMIC(CTreeNodePath)
public:
    // A node named name (may be empty: the path is shown) at path (relative or absolute).
    CTreeNodePath(LPCTSTR name, LPCTSTR path);

    CString GetDisplayName() override;
    CString GetFullPath() override;
    CString GetRelativePath() override;

    // Rebuilds the node's subtree from the disk; TRUE (nothing else) here.
    virtual BOOL Rescan();
    // Fills the node's subtree from the disk; TRUE here.
    virtual BOOL Populate();
    // TRUE when the stored path (without a leading "./" or ".\") equals relativePath, no case.
    virtual BOOL MatchesRelativePath(LPCTSTR relativePath);

    const CString& GetPath() const { return m_path; }

protected:
    CString m_path;
    CString m_fullPath;
};

// The path node below (and including) node whose full path equals fullPath (no case);
// nullptr when none.
CTreeNode* FindTreeNodeByPath(CTreeNode* node, LPCTSTR fullPath);
// True when path lies inside folder (case ignored, '/' and '\' equal).
bool IsPathInFolder(const CString& path, const CString& folder);
// The project folder the tree answers to: the host's, else that of the tree's root.
CString GetTreeProjectFolder(CTreeNode* node);
