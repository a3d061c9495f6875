// CTreeNodePeer: the peer that binds an item of a multi-select tree control to a project
// tree node; every question of the control goes to the node, and the base answers stand
// while the node is gone (a rescan detached it).
#pragma once

#include "app/ShellFloor.h"

#include "framework/TreeItemPeer.h"

class CTreeNode;

class CTreeNodePeer : public CTreeItemPeer
{
    DECLARE_DYNAMIC(CTreeNodePeer)
public:
    // A peer of item in tree standing for node (which lists it).
    CTreeNodePeer(CTreeCtrlEx* tree, HTREEITEM item, CTreeNode* node);
    // Takes itself off its node's list.
    ~CTreeNodePeer() override;

    int GetKey() override;
    COLORREF GetTextColor() override;
    COLORREF GetBackColor() override;
    void OnSelect() override;
    void OnActivate(CView* view) override;
    int Compare(CTreeItemPeer* other) override;

    // The node, nullptr once it detached the peer.
    CTreeNode* GetNode() const { return m_node; }
    void SetNode(CTreeNode* node) { m_node = node; }

private:
    CTreeNode* m_node = nullptr;
};
