// The mini frame of a floating frame-context bar.
#include "framework/MiniDockFrameWndEx.h"

#include "framework/DockFrameWndContext.h"
#include "platform/ControlBar.h"
#include "platform/DockBar.h"
#include "res/DockingIds.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWndEx, CMiniDockFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWndEx, CMiniDockFrameWnd)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_NCLBUTTONDOWN, &CMiniDockFrameWndEx::OnNcLButtonDownMessage)
    ON_MESSAGE(WM_NCHITTEST, &CMiniDockFrameWndEx::OnNcHitTestMessage)
    ON_MESSAGE(WM_NCACTIVATE, &CMiniDockFrameWndEx::OnNcActivateMessage)
    ON_MESSAGE(WM_FLOATSTATUS, &CMiniDockFrameWndEx::OnFloatStatusMessage)
    ON_MESSAGE(WM_NCLBUTTONDBLCLK, &CMiniDockFrameWndEx::OnNcLButtonDblClkMessage)
    ON_MESSAGE(WM_NCRBUTTONDOWN, &CMiniDockFrameWndEx::OnNcRButtonDownMessage)
    ON_WM_CLOSE()
    ON_COMMAND(ID_DOCK_HIDE, &CMiniDockFrameWndEx::OnHideCommand)
    ON_COMMAND(ID_DOCK_DOCKING, &CMiniDockFrameWndEx::OnDockingCommand)
    ON_COMMAND(ID_DOCK_FLOATING, &CMiniDockFrameWndEx::OnFloatingCommand)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

CMiniDockFrameWndEx::CMiniDockFrameWndEx() = default;

// Searches two levels of native windows, the mini frame's children and then their children, anew
// on each call. Nothing is cached, so the answer follows the bar as it comes and goes, and callers
// must expect nullptr while no bar is there.
CDockFrameHost* CMiniDockFrameWndEx::GetBarHost() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // The bar sits in the mini frame's dock bar.
    for (HWND dock = ::GetWindow(m_hWnd, GW_CHILD); dock != nullptr; dock = ::GetWindow(dock, GW_HWNDNEXT)) {
        for (HWND child = ::GetWindow(dock, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            // Only windows that already have a lasting C++ object count; FromHandlePermanent makes
            // no temporary wrapper. The first control bar found ends the search, even when FromWnd
            // answers nullptr for it.
            CWnd* wnd = CWnd::FromHandlePermanent(child);
            if (wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CControlBar)))
                return FromWnd(wnd, hostBar);
        }
    }
    return nullptr;
}

CControlBarEx* CMiniDockFrameWndEx::GetDockedBar() const
{
    CDockFrameHost* bar = GetBarHost();
    return bar != nullptr ? bar->AsControlBar() : nullptr;
}

CDockFrameWndContext* CMiniDockFrameWndEx::GetFrameContext() const
{
    CDockFrameHost* bar = GetBarHost();
    return bar != nullptr ? bar->GetFrameContext() : nullptr;
}

BOOL CMiniDockFrameWndEx::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return CMiniDockFrameWnd::PreCreateWindow(cs);
}

BOOL CMiniDockFrameWndEx::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the bar covers the client area
}

// Raises the window to the top without activating it, before the base handles the press.
LRESULT CMiniDockFrameWndEx::OnNcLButtonDownMessage(WPARAM wParam, LPARAM lParam)
{
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return CMiniDockFrameWnd::OnNcLButtonDown(wParam, lParam);
}

LRESULT CMiniDockFrameWndEx::OnNcHitTestMessage(WPARAM, LPARAM lParam)
{
    // The casts to short keep the sign of screen coordinates, which are negative left of or above
    // the primary monitor: a low word of 0xFFF6 means -10, not 65526.
    LRESULT hit = CMiniFrameWnd::OnNcHitTest(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
    CDockFrameWndContext* context = GetFrameContext();
    // The eight border and corner codes run without a gap from HTLEFT (10) to HTBOTTOMRIGHT (17).
    // Reported as caption, they offer no sizing.
    if (context != nullptr && !context->IsResizable() && hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
        return HTCAPTION;
    return hit;
}

LRESULT CMiniDockFrameWndEx::OnNcActivateMessage(WPARAM wParam, LPARAM lParam)
{
    if (GetBarHost() == nullptr)
        return CWnd::DefWindowProc(WM_NCACTIVATE, FALSE, lParam);  // keeps its inactive look
    (void)lParam;
    return CMiniFrameWnd::OnNcActivate((BOOL)wParam);
}

WPARAM CMiniDockFrameWndEx::FloatStatusFlags(WPARAM flags) const
{
    // A message with neither activation bit, such as a plain show or hide, passes unchanged.
    if (!(flags & (FS_ACTIVATE | FS_DEACTIVATE)))
        return flags;
    CDockFrameWndContext* context = GetFrameContext();
    const BOOL active = context != nullptr && context->IsActive();
    // Both bits are cleared before one is set, so exactly one remains and the other flags survive:
    // 5 with an inactive context becomes 1, then 9. A missing context counts as inactive.
    return (flags & ~(WPARAM)(FS_ACTIVATE | FS_DEACTIVATE)) | (active ? FS_ACTIVATE : FS_DEACTIVATE);
}

LRESULT CMiniDockFrameWndEx::OnFloatStatusMessage(WPARAM wParam, LPARAM lParam)
{
    return CMiniFrameWnd::OnFloatStatus(FloatStatusFlags(wParam), lParam);
}

LRESULT CMiniDockFrameWndEx::OnNcLButtonDblClkMessage(WPARAM wParam, LPARAM lParam)
{
    CDockFrameWndContext* context = GetFrameContext();
    // The base, which can dock the bar, is reached only when the context is dockable and in its
    // docking state; a bar without a context gets the default handling too.
    if (context == nullptr || !context->IsDockable() ||
        context->GetDockingState() != CDockFrameWndContext::stateDocking)
        return CWnd::DefWindowProc(WM_NCLBUTTONDBLCLK, wParam, lParam);  // never docks
    return CMiniDockFrameWnd::OnNcLButtonDblClk(wParam, lParam);
}

LRESULT CMiniDockFrameWndEx::OnNcRButtonDownMessage(WPARAM wParam, LPARAM lParam)
{
    CDockFrameWndContext* context = GetFrameContext();
    if (context == nullptr)
        return Default();
    // wParam is the hit-test code. The docking window becomes active before its menu opens; a
    // press elsewhere in the non-client area is swallowed.
    if (wParam == HTCAPTION) {
        context->Activate(nullptr);
        ShowCaptionMenu(this, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
    }
    return 0;
}

void CMiniDockFrameWndEx::OnClose()
{
    CDockFrameWndContext* context = GetFrameContext();
    // Without a context the mini frame closes as a whole. With one, the base is not called and the
    // context decides what happens to the selected page.
    if (context == nullptr) {
        CMiniDockFrameWnd::OnClose();
        return;
    }
    context->CloseActivePage();
}

// The menu's hide command takes the same path as the close button.
void CMiniDockFrameWndEx::OnHideCommand() { OnClose(); }

void CMiniDockFrameWndEx::OnDockingCommand()
{
    CDockFrameWndContext* context = GetFrameContext();
    if (context != nullptr)
        context->OnDockingCommand();
}

void CMiniDockFrameWndEx::OnFloatingCommand()
{
    CDockFrameWndContext* context = GetFrameContext();
    if (context != nullptr)
        context->OnFloatingCommand();
}

void CMiniDockFrameWndEx::OnSize(UINT nType, int cx, int cy)
{
    // The base lays out the frame first, so that the bar places its client in the new size. Sizing
    // can happen while no bar is docked here, hence the test below.
    CFrameWnd::OnSize(nType, cx, cy);
    CDockFrameHost* bar = GetBarHost();
    if (bar != nullptr)
        bar->PlaceClient();
}

void CMiniDockFrameWndEx::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CMiniDockFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    // A window manager makes the floating window it gives the keyboard focus the active window
    // (a window just shown, the one clicked, the one used last when a dialog closes), and the
    // main window loses its activation, which deactivates the docking windows. The window is
    // then the docking window the commands go to, drawn active, with the focus in its page, as
    // a click into it makes it where no window manager runs.
    CDockFrameWndContext* context = GetFrameContext();
    // A context that is already active is left alone, so an activation that changes nothing does
    // not run Activate again.
    if (nState == WA_INACTIVE || bMinimized || context == nullptr || !IsWindowVisible() ||
        context->IsActive())
        return;
    context->Activate(nullptr);
}

void CMiniDockFrameWndEx::OnDestroy()
{
    // The parent gets WM_DESTROY before its child windows are destroyed, so the bar, and through
    // it the context, can still be found here. The context is deactivated before the base handles
    // the message.
    CDockFrameWndContext* context = GetFrameContext();
    if (context != nullptr)
        context->Deactivate();
    CFrameWnd::OnDestroy();
}
