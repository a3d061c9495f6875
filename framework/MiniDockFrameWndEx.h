// CMiniDockFrameWndEx: the mini frame around a floating CControlBarEx (a CDockFrameHost of
// kind hostMiniFrame, whose frame context is its bar's). Its caption shows
// active exactly when its frame context is the main frame's active one; a frame context
// that is not resizable cannot be sized at the borders; a floating (never docking) frame
// context does not dock on a double click; closing it hides or closes the selected page;
// a right click on the caption shows the caption menu.
#pragma once

#include "platform/Platform.h"
#include "platform/MiniFrameWnd.h"
#include "framework/DockFrameHost.h"

#include <windows.h>

class CControlBarEx;
class CDockFrameWndContext;

class CMiniDockFrameWndEx : public CMiniDockFrameWnd, public CDockFrameHost
{
    DECLARE_DYNCREATE(CMiniDockFrameWndEx)
public:
    CMiniDockFrameWndEx();

    // Its CControlBarEx, or nullptr when it holds another kind of bar.
    CControlBarEx* GetDockedBar() const;

    // --- CDockFrameHost ------------------------------------------------------------------------
    // The host kind (see CDockFrameHost).
    int GetHostKind() const override { return hostMiniFrame; }
    // The frame context of its bar, or nullptr.
    CDockFrameWndContext* GetFrameContext() const override;
    // Nothing: the bar keeps the frame context.
    void ForgetFrameContext() override {}
    // The window itself.
    CWnd* GetHostWnd() const override { return const_cast<CMiniDockFrameWndEx*>(this); }
    // The window text.
    void SetHostCaption(LPCTSTR caption) override { SetWindowText(caption); }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // The flags of the float-status message for this frame: activate (4) when its frame
    // context is the active one, else deactivate (8), in place of the activation bits.
    WPARAM FloatStatusFlags(WPARAM flags) const;

protected:
    // The bar in its dock bar as a host (nullptr when it holds another kind of bar).
    CDockFrameHost* GetBarHost() const;

    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnNcLButtonDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTestMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcActivateMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnFloatStatusMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLButtonDblClkMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcRButtonDownMessage(WPARAM wParam, LPARAM lParam);
    void OnClose();
    void OnHideCommand();
    void OnDockingCommand();
    void OnFloatingCommand();
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    // Activated (by a window manager, a click), its docking window becomes the active one.
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    DECLARE_MESSAGE_MAP()
};
