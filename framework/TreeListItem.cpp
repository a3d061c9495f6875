// CTreeListItem and CTreeListCell: ownership and the walks of the tree.
#include "framework/TreeListItem.h"

CTreeListCell::~CTreeListCell()
{
    // The chain is freed iteratively so that long rows cannot exhaust the stack.
    CTreeListCell* next = m_next;
    // Each cell is unlinked before it is deleted, so its own destructor finds no chain and the
    // recursion stays one level deep.
    m_next = nullptr;
    while (next != nullptr) {
        CTreeListCell* after = next->m_next;
        next->m_next = nullptr;
        delete next;
        next = after;
    }
}

// Deleting the first cell frees the whole row.
CTreeListItem::~CTreeListItem() { delete m_firstCell; }

void CTreeListItem::DeleteSubtree(CTreeListItem* item)
{
    while (item != nullptr) {
        // The sibling is read before the item is freed. Only child levels recurse; siblings are
        // looped over. Pointers to the first item from its parent or previous sibling are not
        // reset, so the caller must unlink it.
        CTreeListItem* next = item->m_next;
        DeleteSubtree(item->m_firstChild);
        delete item;
        item = next;
    }
}

CTreeListItem* CTreeListItem::GetNextPreorder() const
{
    if (m_firstChild != nullptr)
        return m_firstChild;
    // The climb starts at this item: the last child of A continues with A's next sibling.
    for (const CTreeListItem* item = this; item != nullptr; item = item->m_parent)
        if (item->m_next != nullptr)
            return item->m_next;
    return nullptr;
}

CTreeListItem* CTreeListItem::GetNextShown() const
{
    // An expanded item can still sit under a collapsed ancestor, hence the IsShown test too.
    if (m_firstChild != nullptr && m_expanded && IsShown())
        return m_firstChild;
    for (const CTreeListItem* item = this; item != nullptr; item = item->m_parent)
        if (item->m_next != nullptr)
            return item->m_next;
    return nullptr;
}

bool CTreeListItem::IsShown() const
{
    // The item's own m_expanded plays no part.
    for (const CTreeListItem* parent = m_parent; parent != nullptr; parent = parent->m_parent)
        if (!parent->m_expanded)
            return false;
    return true;
}

CTreeListItem* CTreeListItem::GetLastSibling()
{
    CTreeListItem* item = this;
    while (item->m_next != nullptr)
        item = item->m_next;
    return item;
}

CTreeListCell* CTreeListItem::GetCell(int column) const
{
    if (column < 0)
        return nullptr;
    for (CTreeListCell* cell = m_firstCell; cell != nullptr; cell = cell->m_next)
        if (cell->m_column == column)
            return cell;
    return nullptr;
}
