// CTabView: the view that shows the docking windows of one frame context as tab pages. Its
// client area is covered by the owner-drawn tab strip (CTabCtrlEx, control id 100); the
// frame of the selected page fills the area below the tabs (the whole view while there is
// only one page, since the strip then draws nothing). Selecting a tab shows its page and
// makes its frame context active; dragging a tab away tears its page off into a new frame
// context. Commands, command messages and message pre-translation go to the selected
// page first.
#pragma once

#include "framework/TabCtrlEx.h"
#include "platform/Gdi.h"
#include "platform/ImageList.h"
#include "platform/View.h"

class CDockWindowInfo;
class CDockFrameWndContext;
class CFrameWnd;

class CTabView : public CView, public ITabStripOwner
{
    DECLARE_DYNCREATE(CTabView)
public:
    // The strip's control id.
    static const UINT stripId = 100;

    CTabView();
    ~CTabView() override;

    // Creates the strip over the client area with the icon-title font and the page icon
    // list. FALSE when the strip cannot be created.
    BOOL CreateTabStrip();
    // Adds page as a tab at index (-1 or beyond the count: at the end); its frame becomes a
    // hidden child of the strip. Returns the number of pages.
    int AddPage(int index, CDockWindowInfo* page);
    // Removes the tab of page (nothing when page is not here); the selection stays on the
    // page that was selected, or moves to the first page when that was the last one.
    void RemovePage(CDockWindowInfo* page);
    // Selects the page at index (beyond the count: the first page).
    void SetActivePage(int index);
    // The page at index, or nullptr.
    CDockWindowInfo* GetPage(int index) const;
    // The view of the page at index, or nullptr.
    CView* GetPageView(int index) const;
    // The selected tab (-1 none).
    int GetCurSel() const;
    // The number of tabs (0 before the strip exists).
    int GetPageCount() const;
    // The view of the selected page, or nullptr.
    CView* GetActivePageView() const;
    // The strip's client rectangle cut at the bottom of the first tab, in screen
    // coordinates when bScreen; FALSE (and an empty rectangle) when there are no tabs.
    BOOL GetTabStripRect(LPRECT lpRect, BOOL bScreen) const;
    // Shows the selected page's frame in the page area and hides the other pages.
    void RecalcLayout();
    // The strip.
    CTabCtrlEx& GetTabStrip() { return m_tabStrip; }
    // The page area: the strip's client area below the tabs when there are two or more.
    CRect GetPageRect() const;

    // The strip was pressed: the frame context of the first page becomes active.
    void OnTabStripPressed(CTabCtrlEx* strip) override;
    // The selected page leaves for a new docking frame context, whose bar is then dragged.
    void OnTabStripTearOff(CTabCtrlEx* strip, CPoint screenPoint) override;

    void OnDraw(CDC* pDC) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // Starts dragging the bar of a frame context that was just torn off.
    virtual void StartBarDrag(CDockFrameWndContext* context, CPoint screenPoint);
    // Hides the selected page's frame (the selection is about to change).
    void OnSelChanging();
    // The selected page is shown, its frame context brought forward.
    void OnSelChanged();
    // The frame of a page, or nullptr.
    static CFrameWnd* FrameOf(const CDockWindowInfo* page);
    // The tab index of page, -1 when it is not here.
    int FindPage(const CDockWindowInfo* page) const;
    // Appends the page's icon (its group icon, else icon 128) to the image list; its index or -1.
    int AddPageIcon(const CDockWindowInfo* page);

    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CTabCtrlEx m_tabStrip;   // the strip (owned)
    CFont m_font;            // the icon-title font of the tab texts
    CImageList m_pageIcons;  // page icons, 16 x 16
};
