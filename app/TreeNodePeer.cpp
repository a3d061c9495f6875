// CTreeNodePeer: tree item questions passed to the project tree node.
#include "app/TreeNodePeer.h"

#include "app/TreeNode.h"

// Forwards an item's key, colours, selection, activation and ordering to m_node; while that is
// null, queries get the base answer and events do nothing.
IMPLEMENT_DYNAMIC(CTreeNodePeer, CTreeItemPeer)

CTreeNodePeer::CTreeNodePeer(CTreeCtrlEx* tree, HTREEITEM item, CTreeNode* node)
    : CTreeItemPeer(tree, item), m_node(node)
{}

CTreeNodePeer::~CTreeNodePeer()
{
    // A node that goes first must have cleared m_node through SetNode, or this call would reach a
    // deleted object.
    if (m_node != nullptr)
        m_node->RemovePeer(this);
}

int CTreeNodePeer::GetKey()
{
    return m_node != nullptr ? m_node->GetHighlightKey() : CTreeItemPeer::GetKey();
}

COLORREF CTreeNodePeer::GetTextColor()
{
    return m_node != nullptr ? m_node->GetTextColor(this) : CTreeItemPeer::GetTextColor();
}

COLORREF CTreeNodePeer::GetBackColor()
{
    return m_node != nullptr ? m_node->GetBackColor(this) : CTreeItemPeer::GetBackColor();
}

void CTreeNodePeer::OnSelect()
{
    if (m_node != nullptr)
        m_node->OnSelect(this);
}

void CTreeNodePeer::OnActivate(CView* view)
{
    if (m_node != nullptr)
        m_node->OnActivate(view);
}

int CTreeNodePeer::Compare(CTreeItemPeer* other)
{
    CTreeNodePeer* peer = DYNAMIC_DOWNCAST(CTreeNodePeer, other);
    // Nodes are compared only when both peers have one; a peer of another class or a detached one
    // gets the base order.
    if (m_node == nullptr || peer == nullptr || peer->m_node == nullptr)
        return CTreeItemPeer::Compare(other);
    return m_node->Compare(peer->m_node);
}
