// CTreeItemPeer: the object a multi-select tree control keeps as an item's data; the
// control asks it for the item's colours, sort order and highlight key, and tells it when
// the item becomes the caret item or is activated.
#pragma once

#include "platform/Object.h"

#include <windows.h>
#include <commctrl.h>

class CTreeCtrlEx;
class CView;

class CTreeItemPeer : public CObject
{
    DECLARE_DYNAMIC(CTreeItemPeer)
public:
    // A peer of item in tree (either may be nullptr until bound).
    explicit CTreeItemPeer(CTreeCtrlEx* tree = nullptr, HTREEITEM item = nullptr);
    ~CTreeItemPeer() override = default;
    CTreeItemPeer(const CTreeItemPeer&) = delete;
    CTreeItemPeer& operator=(const CTreeItemPeer&) = delete;

    // The highlight key: items whose keys equal the caret item's draw with the key font;
    // 0 = no key (here always 0).
    virtual int GetKey();
    // The label's text colour; 0 leaves the control's own colour (here the window text).
    virtual COLORREF GetTextColor();
    // The label's background colour; 0 leaves the control's own colour (here the window's).
    virtual COLORREF GetBackColor();
    // Brings cached values up to date before a repaint; nothing here.
    virtual void Refresh();
    // An image drawn left of the label at the given height; nullptr (none) here.
    virtual HICON GetImage(int height);
    // A colour swatch drawn left of the label; FALSE (none) here.
    virtual BOOL GetSwatch(COLORREF& colour);
    // The item became the caret item; nothing here.
    virtual void OnSelect();
    // The item was double-clicked in view; nothing here.
    virtual void OnActivate(CView* view);
    // TRUE when the item carries the selected mark; FALSE without control or item.
    virtual BOOL IsSelected();
    // TRUE when the peer has a control and an item and the control has the keyboard focus.
    virtual BOOL HasFocus();
    // Deletes the item (and the peers of its children) from the control and forgets both;
    // FALSE when there is none or the control refuses. The peer itself stays.
    virtual BOOL DeleteItem();
    // Sort order against other: the two item texts compared without case.
    virtual int Compare(CTreeItemPeer* other);

    // Points the peer at item of tree.
    void Bind(CTreeCtrlEx* tree, HTREEITEM item)
    {
        m_tree = tree;
        m_item = item;
    }
    // The control and item, nullptr when unbound.
    CTreeCtrlEx* GetTree() const { return m_tree; }
    HTREEITEM GetItem() const { return m_item; }

protected:
    CTreeCtrlEx* m_tree = nullptr;
    HTREEITEM m_item = nullptr;
};
