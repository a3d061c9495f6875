// CTabCtrlEx: the owner-drawn tab strip of the tab view. It keeps its own tab records
// and answers the tab item protocol (TCITEM with the text, image and item-data mask bits)
// on its own window, lays the tabs out in one row that shrinks the tabs when they do not
// fit, paints them with a shaded background (only while it holds two tabs or more), shows
// the full text of a cut tab as a tool tip, and tells its parent about selection changes
// with TCN_SELCHANGING / TCN_SELCHANGE. Pressing on the strip and dragging more than 16
// pixels away tears the selected page off (through the parent, when it is an ITabStripOwner).
#pragma once

#include "platform/CommonControls.h"
#include "platform/Gdi.h"
#include "platform/ImageList.h"
#include "platform/Wnd.h"

#include <memory>
#include <vector>

class CTabCtrlEx;

// What the strip asks of the window that holds it (the tab view implements it).
class ITabStripOwner
{
public:
    virtual ~ITabStripOwner() = default;
    // The left button went down on the strip, before the tab under it is selected.
    virtual void OnTabStripPressed(CTabCtrlEx* strip) = 0;
    // A press moved beyond the tear-off distance: the selected page leaves; screenPoint is
    // where the pointer is now.
    virtual void OnTabStripTearOff(CTabCtrlEx* strip, CPoint screenPoint) = 0;
};

class CTabCtrlEx : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrlEx)
public:
    // One tab: its text, image (-1 none), item data and place in the strip.
    struct TabRecord {
        CTabCtrlEx* owner = nullptr;  // the strip that holds the tab
        CString text;                 // the tab's text
        int image = -1;               // index in the strip's image list, -1 = none
        LPARAM data = 0;              // the caller's value (the tab view keeps its page here)
        CRect rect;                   // place in the strip's client coordinates
        BOOL truncated = FALSE;       // the tab is narrower than its text needs
    };

    // How far (in pixels, either axis) the pointer must move from the press before the
    // selected page is torn off.
    static const int tearOffDistance = 16;

    CTabCtrlEx();
    ~CTabCtrlEx() override;

    // Creates the strip (window text "BW_TabControl") with its tool tip; gives the parent
    // the clip-siblings and clip-children styles. FALSE when the window cannot be made.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Sets the borrowed image list (may be nullptr); returns the previous one.
    CImageList* SetImageList(CImageList* pImageList);
    // The borrowed image list, or nullptr.
    CImageList* GetImageList() const { return m_pImageList; }
    // Sets the font of the tab texts (not owned) and lays the tabs out again; repaints when
    // bRedraw is set.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);

    // The selected tab, -1 when none.
    int GetCurSel() const { return m_nCurSel; }
    // Number of tabs.
    int GetItemCount() const { return (int)m_tabs.size(); }
    // Copies the text (at most cchTextMax bytes with the terminator), item data and image
    // as pItem->mask asks; FALSE for an index outside the tabs.
    BOOL GetItem(int nItem, TCITEMA* pItem) const;
    // Sets the text, item data and image as pItem->mask asks and lays the tabs out; FALSE
    // for an index outside the tabs.
    BOOL SetItem(int nItem, TCITEMA* pItem);
    // Inserts a tab at nItem (clamped to 0..count) and sets it from pItem; the first tab
    // becomes the selection with the change notifications. Returns the new tab's index.
    int InsertItem(int nItem, TCITEMA* pItem);
    // Removes a tab, with the change notifications when it was the selected one; FALSE for
    // an index outside the tabs.
    BOOL DeleteItem(int nItem);
    // Removes every tab; TRUE.
    BOOL DeleteAllItems();
    // Selects nItem (-1 none) with the change notifications; returns the previous selection
    // (-1 for an index beyond the tabs, which changes nothing).
    int SetCurSel(int nItem);
    // The tab's rectangle in client coordinates; FALSE for an index outside the tabs.
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    // The first tab whose rectangle holds pt, else -1; *pFlags (when given) becomes 0.
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    // TRUE when the tab is narrower than its text needs (it then shows a tip).
    BOOL IsItemTruncated(int nItem) const;
    // The tip of the point: the full text of a cut tab under pt, else empty.
    CString GetTipText(CPoint pt) const;
    // The tool tip control of the strip.
    CToolTipCtrl& GetToolTip() { return m_toolTip; }
    // TRUE while a press on the strip may still turn into a tear-off.
    BOOL IsDragPending() const { return m_bDragPending; }

    // The text a tab shows in width pixels with pDC's font: the whole text when it fits,
    // else the first prefix (whole double-byte characters) that no longer fits followed by
    // "...   "; it is drawn clipped, so the trailing spaces go first and the points stay.
    static CString FitTabText(CDC* pDC, const CString& text, int width);

    // Lays the tabs out for the current client width, font and images.
    void RecalcTabLayout();

    // Draws the strip into pDC (the whole client area); nothing below two tabs.
    void DrawStrip(CDC* pDC);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Handlers of the strip's map.
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    BOOL IsValidIndex(int nItem) const { return nItem >= 0 && nItem < (int)m_tabs.size(); }
    void ApplyItem(TabRecord& tab, const TCITEMA* pItem);
    // Sends TCN_SELCHANGING or TCN_SELCHANGE to the parent.
    void Notify(int code);
    void DrawTab(CDC* pDC, const TabRecord& tab, BOOL selected);
    void DrawTabBackground(CDC* pDC, const CRect& rc, BOOL selected);
    void DrawTabEdges(CDC* pDC, const CRect& rc, BOOL selected);
    void DrawTabText(CDC* pDC, const TabRecord& tab, const CRect& rc, int imageWidth);
    // The image size of the strip's list (0, 0 without one); TRUE when the tab's image exists.
    BOOL GetImageSize(int image, int& cx, int& cy) const;
    CFont* GetTextFont() const;
    void TearOff(CPoint point);

    BOOL m_bDragPending = FALSE;                     // the left button went down on the strip
    CPoint m_ptDragStart;                            // where it went down (client coordinates)
    int m_nCurSel = -1;                              // the selected tab, -1 none
    std::vector<std::unique_ptr<TabRecord>> m_tabs;  // the tabs, owned
    CImageList* m_pImageList = nullptr;              // borrowed
    CFont* m_pFont = nullptr;                        // font of the texts (not owned)
    CToolTipCtrl m_toolTip;                          // tip of a cut tab
    int m_nTipTab = -1;                              // the tab whose tip the tip control shows
    CString m_tipBuffer;                             // keeps the tip text alive while the tip shows it
};
