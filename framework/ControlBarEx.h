// CControlBarEx: the control bar that hosts a frame context's tab view in the docking and
// floating states (a CDockFrameHost of kind hostBar). Docked, it draws a 20-pixel caption strip with the
// page's caption and a close button above the tab view; floating, the mini frame's caption takes that role.
// It keeps the frame context's docked and floating sizes, starts drags from the caption,
// sends navigation keys straight to the selected page's view and routes commands to its
// tab view first.
#pragma once

#include "platform/Platform.h"
#include "platform/ControlBar.h"
#include "framework/DockFrameHost.h"

#include <windows.h>

class CDockFrameWndContext;

class CControlBarEx : public CControlBar, public CDockFrameHost
{
    DECLARE_DYNAMIC(CControlBarEx)
public:
    // Height of the caption strip of a docked bar and the smallest floating width.
    static const int captionHeight = 20;
    static const int minFloatWidth = 150;

    CControlBarEx();
    ~CControlBarEx() override;

    // Creates the bar window for context: bar style bits from style, borders of 2 pixels,
    // the float rectangle's size and both docked sizes set to (cx, cy), the window
    // (0, 0, cx, cy) titled caption, child nID of pParent. FALSE on failure.
    BOOL CreateBar(CDockFrameWndContext* context, LPCTSTR caption, CWnd* pParent, int cx, int cy, UINT nID,
                   DWORD style);
    // The platform's enabling of docking; the drag context is the one its maker put into
    // m_pDockContext before (the frame contexts' CDockContextEx). The bar's parent becomes
    // its owner when it has none.
    void EnableDocking(DWORD dwDockStyle);
    // The child with id 0xE900 (the frame context's tab view), or nullptr.
    virtual CWnd* GetClientView() const;
    // Places the tab view inside the borders (below the caption strip when docked), repaints.
    void PlaceClient() override;
    // The caption strip and close button rectangles in client coordinates (empty when floating).
    CRect GetCaptionRect() const;
    CRect GetCloseButtonRect() const;
    // Repaints the caption strip.
    void RedrawCaption();

    // --- CDockFrameHost ------------------------------------------------------------------------
    // The host kind (see CDockFrameHost).
    int GetHostKind() const override { return hostBar; }
    // The frame context (nullptr once it forgot the bar).
    CDockFrameWndContext* GetFrameContext() const override { return m_pFrameContext; }
    // The frame context no longer has this bar.
    void ForgetFrameContext() override { m_pFrameContext = nullptr; }
    // The window itself.
    CWnd* GetHostWnd() const override { return const_cast<CControlBarEx*>(this); }
    // The window text, and the caption strip repainted.
    void SetHostCaption(LPCTSTR caption) override;
    // This bar.
    CControlBarEx* AsControlBar() override { return this; }

    // TRUE while the close button is held down.
    BOOL IsClosePressed() const { return m_bClosePressed; }

    int m_nStretchWidth = 0;   // width to reach when stretched in a row (0: none)
    int m_nStretchHeight = 0;  // height to reach when stretched in a column (0: none)

    // --- Overrides --------------------------------------------------------------------------
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    // Nothing to update: the pages update themselves.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // No fly-by text for the tab view.
    BOOL SetStatusText(INT_PTR nHit) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The tab view first, then the bar's own command routing.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The frame context forgets the bar, then the bar deletes itself.
    void PostNcDestroy() override;

    // The floating size rule: the float rectangle's size, or (unless nMode has LM_MRUWIDTH
    // or LM_COMMIT) nLength as the width (LM_LENGTHY: the height), at least 150 x 1.
    static CSize FloatingSize(CSize floatSize, int nLength, DWORD nMode);

protected:
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnSysCommand(UINT nID, LPARAM lParam);
    LRESULT OnMouseActivateMessage(WPARAM wParam, LPARAM lParam);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnCaptureChanged(CWnd* pWnd);
    void OnDockingCommand();
    DECLARE_MESSAGE_MAP()

    // TRUE when the bar is docked in a dock bar (not floating).
    BOOL IsDocked() const;

    BOOL m_bClosePressed = FALSE;
    CDockFrameWndContext* m_pFrameContext = nullptr;
};
