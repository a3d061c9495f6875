// CTreeItemPeer: the base answers of a tree item's peer.
#include "framework/TreeItemPeer.h"

#include "framework/TreeCtrlEx.h"

// Supplies neutral answers for derived peers to override, and a few operations on the bound item.
// IsSelected, HasFocus and DeleteItem answer FALSE unless there is a control with a window and an
// item.
IMPLEMENT_DYNAMIC(CTreeItemPeer, CObject)

CTreeItemPeer::CTreeItemPeer(CTreeCtrlEx* tree, HTREEITEM item) : m_tree(tree), m_item(item) {}

int CTreeItemPeer::GetKey() { return 0; }

COLORREF CTreeItemPeer::GetTextColor() { return ::GetSysColor(COLOR_WINDOWTEXT); }

COLORREF CTreeItemPeer::GetBackColor() { return ::GetSysColor(COLOR_WINDOW); }

void CTreeItemPeer::Refresh() {}

HICON CTreeItemPeer::GetImage(int) { return nullptr; }

BOOL CTreeItemPeer::GetSwatch(COLORREF&) { return FALSE; }

void CTreeItemPeer::OnSelect() {}

void CTreeItemPeer::OnActivate(CView*) {}

BOOL CTreeItemPeer::IsSelected()
{
    if (m_tree == nullptr || m_item == nullptr || m_tree->GetSafeHwnd() == nullptr)
        return FALSE;
    return (m_tree->GetItemState(m_item, TVIS_SELECTED) & TVIS_SELECTED) != 0;
}

BOOL CTreeItemPeer::HasFocus()
{
    return m_tree != nullptr && m_item != nullptr && m_tree->GetSafeHwnd() != nullptr &&
           ::GetFocus() == m_tree->GetSafeHwnd();
}

BOOL CTreeItemPeer::DeleteItem()
{
    if (m_tree == nullptr || m_item == nullptr || m_tree->GetSafeHwnd() == nullptr)
        return FALSE;
    // The children's peers go with their items; this peer stays with its owner.
    if (HTREEITEM child = m_tree->GetChildItem(m_item))
        m_tree->DeleteItemPeers(child, TRUE);
    // The data is cleared first, so the control no longer finds this peer through the item while
    // it deletes it.
    m_tree->SetItemData(m_item, 0);
    const BOOL deleted = m_tree->DeleteItem(m_item);
    // Both are forgotten even when the control refuses, so a second call returns FALSE.
    m_tree = nullptr;
    m_item = nullptr;
    return deleted;
}

int CTreeItemPeer::Compare(CTreeItemPeer* other)
{
    // Without another peer or a control on either side the two count as equal. Otherwise "abc" and
    // "ABC" also give 0.
    if (other == nullptr || m_tree == nullptr || other->m_tree == nullptr)
        return 0;
    const CString mine = m_tree->GetItemText(m_item);
    return mine.CompareNoCase(other->m_tree->GetItemText(other->m_item));
}
