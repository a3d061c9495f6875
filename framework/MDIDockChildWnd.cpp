// The MDI host of a frame context and the invisible event child of the docking main frame.
#include "framework/MDIDockChildWnd.h"

#include "framework/DockFrameSite.h"
#include "framework/DockFrameWndContext.h"
#include "platform/View.h"

// Ties a frame context to an MDI child window and hands that window's events to the context. The
// link can be cut from either side, so code that uses m_pFrameContext tests it for null first.
// Sizing and moving store the placement, activation and focus go on to the selected page, and
// commands try that page's frame before the platform. The event child shows no page; its two
// context pointers are shared state for the main frame, and its deactivation refreshes the docking
// captions.
IMPLEMENT_DYNCREATE(CMDIDockChildWnd, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CMDIDockEventChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CMDIDockChildWnd, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_ACTIVATE()
    ON_MESSAGE(WM_MDIACTIVATE, &CMDIDockChildWnd::OnMDIActivateMessage)
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_NCHITTEST, &CMDIDockChildWnd::OnNcHitTestMessage)
    ON_MESSAGE(WM_NCRBUTTONDOWN, &CMDIDockChildWnd::OnNcRButtonDownMessage)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMDIDockChildWnd::CMDIDockChildWnd() = default;

CMDIDockChildWnd::~CMDIDockChildWnd()
{
    // Covers a host deleted without passing through OnDestroy, which clears the pointer; so
    // ForgetHost is not called twice from here.
    if (m_pFrameContext != nullptr)
        m_pFrameContext->ForgetHost(this);
}

CDockWindowInfo* CMDIDockChildWnd::GetDockingWindow() const
{
    return m_pFrameContext != nullptr ? m_pFrameContext->GetActiveDockingWindow() : nullptr;
}

CView* CMDIDockChildWnd::GetDockingView() const
{
    return m_pFrameContext != nullptr ? m_pFrameContext->GetActiveView() : nullptr;
}

CDocument* CMDIDockChildWnd::GetActiveDocument()
{
    if (GetDockingWindow() != nullptr)
        return m_pFrameContext->GetActiveDocument();
    return CMDIChildWnd::GetActiveDocument();
}

BOOL CMDIDockChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The main frame asks for WS_VISIBLE when it loads this window; clearing it here creates the
    // host hidden. WS_CLIPCHILDREN keeps the frame from painting over the tab view.
    cs.style &= ~WS_VISIBLE;
    cs.style |= WS_CLIPCHILDREN;
    return CMDIChildWnd::PreCreateWindow(cs);
}

int CMDIDockChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIChildWnd::OnCreate(lpcs) == -1)
        return -1;
    // The system caches a window's frame measurements, so the removed edge takes effect only with
    // SWP_FRAMECHANGED.
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return 0;
}

BOOL CMDIDockChildWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the tab view covers the client area
}

void CMDIDockChildWnd::StorePlacement()
{
    if (m_pFrameContext == nullptr || m_hWnd == nullptr)
        return;
    WINDOWPLACEMENT placement = {};
    // GetWindowPlacement requires the length to be set beforehand.
    placement.length = sizeof(placement);
    if (GetWindowPlacement(&placement))
        m_pFrameContext->SetMDIPlacement(placement);
}

void CMDIDockChildWnd::OnSize(UINT nType, int cx, int cy)
{
    CMDIChildWnd::OnSize(nType, cx, cy);
    CWnd* tabView = GetDlgItem(AFX_IDW_PANE_FIRST);
    // Null while the tab view does not exist yet, as a size message can arrive during creation.
    if (tabView != nullptr)
        tabView->MoveWindow(0, 0, cx, cy);
    StorePlacement();
}

void CMDIDockChildWnd::OnMove(int, int)
{
    Default();
    StorePlacement();
}

void CMDIDockChildWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_ACTIVE && m_pFrameContext != nullptr)
        m_pFrameContext->Activate(nullptr);
}

LRESULT CMDIDockChildWnd::OnMDIActivateMessage(WPARAM wParam, LPARAM lParam)
{
    OnMDIActivateMsg(wParam, lParam);
    // WM_MDIACTIVATE goes to both the child losing activation and the one gaining it; lParam names
    // the gaining one, so only that host sets the active view.
    if ((HWND)lParam == m_hWnd && m_pFrameContext != nullptr) {
        CFrameWnd* frame = m_pFrameContext->GetActivePageFrame();
        CView* view = m_pFrameContext->GetActiveView();
        if (frame != nullptr && view != nullptr)
            frame->SetActiveView(view);
    }
    return 0;
}

void CMDIDockChildWnd::OnSetFocus(CWnd*)
{
    CView* view = GetDockingView();
    if (view != nullptr && view->GetSafeHwnd() != nullptr)
        view->SetFocus();
}

LRESULT CMDIDockChildWnd::OnNcHitTestMessage(WPARAM, LPARAM)
{
    LRESULT hit = Default();
    if (hit == HTSYSMENU && m_pFrameContext != nullptr && m_pFrameContext->IsActivePageToolWindow())
        return HTCAPTION;  // tool windows have no system menu
    return hit;
}

LRESULT CMDIDockChildWnd::OnNcRButtonDownMessage(WPARAM wParam, LPARAM lParam)
{
    if (wParam == HTCAPTION && m_pFrameContext != nullptr) {
        m_pFrameContext->Activate(nullptr);
        // The casts to short keep the sign of screen coordinates: left of the primary monitor, a
        // low word of 0xFFF6 means -10, not 65526.
        ShowCaptionMenu(this, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;  // the caption menu replaces the system menu
    }
    return Default();
}

void CMDIDockChildWnd::OnClose()
{
    // The base class is not called, so the message itself does not destroy the host; closing the
    // page decides what happens to it.
    if (m_pFrameContext != nullptr)
        m_pFrameContext->CloseActivePage();
}

void CMDIDockChildWnd::OnDestroy()
{
    if (m_pFrameContext != nullptr) {
        // The context drops this host before the base class runs, and the cleared pointer makes
        // later handlers and the destructor skip the context.
        m_pFrameContext->ForgetHost(this);
        m_pFrameContext = nullptr;
    }
    CMDIChildWnd::OnDestroy();
}

BOOL CMDIDockChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CFrameWnd* frame = m_pFrameContext != nullptr ? m_pFrameContext->GetActivePageFrame() : nullptr;
    if (frame != nullptr && frame->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) == 1)
        return TRUE;
    return CMDIChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIDockChildWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CFrameWnd* frame = m_pFrameContext != nullptr ? m_pFrameContext->GetActivePageFrame() : nullptr;
    if (frame != nullptr && frame->OnCommand(wParam, lParam) == 1)
        return TRUE;
    return CMDIChildWnd::OnCommand(wParam, lParam);
}

// --- The event child ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMDIDockEventChildWnd, CMDIChildWnd)
    ON_MESSAGE(WM_NCACTIVATE, &CMDIDockEventChildWnd::OnNcActivateMessage)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CMDIDockEventChildWnd::CMDIDockEventChildWnd() = default;

// Must run before the context is deleted, or a stale pointer stays behind. Both members are tested
// because they can name the same context.
void CMDIDockEventChildWnd::ForgetFrameContext(const CDockFrameWndContext* context)
{
    if (m_pActive == context)
        m_pActive = nullptr;
    if (m_pLast == context)
        m_pLast = nullptr;
}

BOOL CMDIDockEventChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE);
    cs.style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    return CMDIChildWnd::PreCreateWindow(cs);
}

LRESULT CMDIDockEventChildWnd::OnNcActivateMessage(WPARAM wParam, LPARAM)
{
    if (!wParam) {
        // Cleared before the captions are updated, because UpdateDockingCaptions compares against
        // this pointer. A context in state MDI child stays active here.
        if (m_pActive != nullptr && m_pActive->GetDockingState() != CDockFrameWndContext::stateMDIChild)
            m_pActive = nullptr;
        CDockFrameSite* site = dynamic_cast<CDockFrameSite*>(GetMDIFrame());
        if (site != nullptr)
            site->UpdateDockingCaptions();
    }
    return Default();
}

void CMDIDockEventChildWnd::OnClose()
{
    // The event child itself is never closed: the active docking window is.
    if (m_pActive != nullptr)
        m_pActive->CloseActivePage();
}
