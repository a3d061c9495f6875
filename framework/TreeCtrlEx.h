// CTreeCtrlEx: the tree-view control of the project window. Every item carries a
// CTreeItemPeer as its data, which gives the item's colours, sort order and highlight key;
// the control draws item labels itself (items sharing the caret item's key use a second
// font), keeps a multi-selection of marked items besides the caret (Ctrl and Shift with
// the mouse, Shift with Up/Down), builds its fonts and base image list and tells its
// parent when the list is rebuilt, so that the parent can add its own images.
#pragma once

#include "platform/CommonControls.h"
#include "platform/Gdi.h"
#include "platform/ImageList.h"

class CTreeItemPeer;

// Notification code sent to the parent (WM_NOTIFY, NMTREEIMAGES) after the image list has
// been rebuilt; the parent appends its images to the list.
constexpr UINT TVN_EX_IMAGELISTREBUILT = (UINT)-500;
// Notification code and action of the double-click notice (WM_NOTIFY, NMTREEVIEWA: the
// clicked item in itemNew, the client point in ptDrag); a non-zero answer skips the
// control's own expanding or collapsing.
constexpr UINT TVN_EX_DBLCLK = 515;

// The image-list notice: header, icon size, the list (owned by the control).
struct NMTREEIMAGES {
    NMHDR hdr;
    int iconSize;
    CImageList* imageList;
};

class CTreeCtrlEx : public CTreeCtrl
{
    DECLARE_DYNAMIC(CTreeCtrlEx)
public:
    // Face name from string 370, no fonts or image list yet, multi-selection off.
    CTreeCtrlEx();
    // Deletes both fonts and the image list.
    ~CTreeCtrlEx() override;

    // Sets up the control once its window exists: common controls version 5 at least, then
    // SetAppearance with redraw off.
    virtual void Initialize();
    // Deletes the peers of every item, then every item; FALSE when the control refuses.
    virtual BOOL DeleteAllItems();
    // Rebuilds fonts, item height and image list from the face name and icon size (peers
    // refreshed first, the parent notified with TVN_EX_IMAGELISTREBUILT), then repaints.
    void SetAppearance();
    // Deletes the peers of item's subtree (and of its following siblings' subtrees when
    // withSiblings), clearing the items' data; FALSE for no item.
    BOOL DeleteItemPeers(HTREEITEM item, BOOL withSiblings);
    // Sorts item's children by their peers' Compare, then every child's, recursively.
    void SortChildren(HTREEITEM item);
    // The first marked item in tree order; nullptr when none is marked.
    HTREEITEM GetFirstSelectedItem() const;
    // The next marked item after item in tree order (from the root for nullptr); nullptr at the end.
    HTREEITEM GetNextSelectedItem(HTREEITEM item) const;
    // Removes the mark from every marked item but keep (nullptr: from all).
    void ClearSelectionExcept(HTREEITEM keep);
    // Refreshes every peer (children first) and repaints the control.
    void RefreshAllItems();

    // The peer kept as item's data, nullptr when none.
    CTreeItemPeer* GetPeer(HTREEITEM item) const;
    // TRUE when item carries the selected mark.
    BOOL IsMarked(HTREEITEM item) const;
    // Sets or clears item's selected mark (the caret stays where it is).
    void SetMark(HTREEITEM item, BOOL marked);
    // Multi-selection with Ctrl, Shift and keys; 0 (off) at construction.
    void SetMultiSelect(int on) { m_multiSelect = on; }
    int GetMultiSelect() const { return m_multiSelect; }
    // The item a Shift range starts from; nullptr when none.
    HTREEITEM GetAnchor() const { return m_anchor; }
    void SetAnchor(HTREEITEM item) { m_anchor = item; }
    // The face name, icon size, fonts and image list (fonts and list empty before SetAppearance).
    const CString& GetFaceName() const { return m_faceName; }
    int GetIconSize() const { return m_iconSize; }
    CFont& GetNormalFont() { return m_normalFont; }
    CFont& GetKeyFont() { return m_keyFont; }
    CImageList& GetOwnImageList() { return m_imageList; }
    // The character height SetAppearance chose for the fonts (0: the system's default).
    int GetFontHeight() const { return m_fontHeight; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The custom-draw answer; the label drawing of one item.
    LRESULT OnCustomDraw(NMTVCUSTOMDRAW* draw);
    void DrawLabel(HDC dc, HTREEITEM item);
    // The caret moved from oldItem to newItem.
    void OnCaretChanged(HTREEITEM oldItem, HTREEITEM newItem);
    // Mouse and key handling of the multi-selection; TRUE when the message is done.
    BOOL OnLeftButtonDown(WPARAM flags, CPoint point);
    BOOL OnRightButtonDown(CPoint point);
    BOOL OnKeyDown(UINT key);
    // Marks anchor..clicked in visible order and clears every other mark.
    void SelectRange(HTREEITEM anchor, HTREEITEM clicked);
    void RepaintMarkedItems();
    void RefreshPeers(HTREEITEM item);
    int SortLevel(HTREEITEM item);
    // The next item in pre-order (first child, else the next sibling of the item or of its
    // nearest ancestor that has one).
    HTREEITEM NextInTreeOrder(HTREEITEM item) const;

private:
    CString m_faceName;
    int m_iconSize = 16;
    CFont m_normalFont;
    CFont m_keyFont;
    CImageList m_imageList;
    int m_multiSelect = 0;
    HTREEITEM m_anchor = nullptr;
    int m_fontHeight = 0;
};
