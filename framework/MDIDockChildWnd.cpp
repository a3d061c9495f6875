// The MDI host of a frame context and the invisible event child of the docking main frame.
#include "framework/MDIDockChildWnd.h"

#include "framework/DockFrame.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "framework/MDIDockFrameWnd.h"
#include "platform/Menu.h"
#include "platform/ResourceLoader.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "res/DockingIds.h"

IMPLEMENT_DYNCREATE(CMDIDockChildWnd, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CMDIDockEventChildWnd, CMDIChildWnd)

void (*CMDIDockChildWnd::s_captionMenuHook)(CWnd* window, CPoint point) = nullptr;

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
    if (m_pFrameContext != nullptr)
        m_pFrameContext->ForgetMDIChild(this);
}

CDockWindowInfo* CMDIDockChildWnd::GetDockingWindow() const
{
    return m_pFrameContext != nullptr ? m_pFrameContext->GetActiveDockingWindow() : nullptr;
}

CView* CMDIDockChildWnd::GetDockingView() const
{
    CDockWindowInfo* page = GetDockingWindow();
    return page != nullptr ? page->GetView() : nullptr;
}

CDocument* CMDIDockChildWnd::GetActiveDocument()
{
    CDockWindowInfo* page = GetDockingWindow();
    if (page != nullptr)
        return page->GetDocument();
    return CMDIChildWnd::GetActiveDocument();
}

BOOL CMDIDockChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~WS_VISIBLE;
    cs.style |= WS_CLIPCHILDREN;
    return CMDIChildWnd::PreCreateWindow(cs);
}

int CMDIDockChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIChildWnd::OnCreate(lpcs) == -1)
        return -1;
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
    placement.length = sizeof(placement);
    if (GetWindowPlacement(&placement))
        m_pFrameContext->SetMDIPlacement(placement);
}

void CMDIDockChildWnd::OnSize(UINT nType, int cx, int cy)
{
    CMDIChildWnd::OnSize(nType, cx, cy);
    CWnd* tabView = GetDlgItem(AFX_IDW_PANE_FIRST);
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
    if ((HWND)lParam == m_hWnd) {
        CDockWindowInfo* page = GetDockingWindow();
        if (page != nullptr && page->GetFrame() != nullptr && page->GetView() != nullptr)
            page->GetFrame()->SetActiveView(page->GetView());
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
    CDockWindowInfo* page = GetDockingWindow();
    if (hit == HTSYSMENU && page != nullptr && !page->GetCloseDestroys())
        return HTCAPTION;  // tool windows have no system menu
    return hit;
}

LRESULT CMDIDockChildWnd::OnNcRButtonDownMessage(WPARAM wParam, LPARAM lParam)
{
    if (wParam == HTCAPTION && m_pFrameContext != nullptr) {
        m_pFrameContext->Activate(nullptr);
        ShowCaptionMenu(this, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;  // the caption menu replaces the system menu
    }
    return Default();
}

void CMDIDockChildWnd::OnClose()
{
    CDockWindowInfo* page = GetDockingWindow();
    if (page != nullptr)
        page->Close();
}

void CMDIDockChildWnd::OnDestroy()
{
    if (m_pFrameContext != nullptr) {
        m_pFrameContext->ForgetMDIChild(this);
        m_pFrameContext = nullptr;
    }
    CMDIChildWnd::OnDestroy();
}

BOOL CMDIDockChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CDockWindowInfo* page = GetDockingWindow();
    if (page != nullptr && page->GetFrame() != nullptr &&
        page->GetFrame()->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) == 1)
        return TRUE;
    return CMDIChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIDockChildWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CDockWindowInfo* page = GetDockingWindow();
    if (page != nullptr && page->GetFrame() != nullptr && page->GetFrame()->OnCommand(wParam, lParam) == 1)
        return TRUE;
    return CMDIChildWnd::OnCommand(wParam, lParam);
}

void CMDIDockChildWnd::ShowCaptionMenu(CWnd* window, CPoint point)
{
    if (point.x == -1 && point.y == -1) {
        point = CPoint(0, 0);
        window->ClientToScreen(&point);
        point.x += 5;
        point.y += 5;
    }
    if (s_captionMenuHook != nullptr) {
        s_captionMenuHook(window, point);
        return;
    }
    HMENU menu = LoadMenuForLanguage(IDR_DOCK_CAPTION_MENU);
    if (menu == nullptr)
        return;
    CWnd* main = AfxGetMainWnd();
    HMENU popup = ::GetSubMenu(menu, 0);
    if (popup != nullptr && main != nullptr)
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, main->GetSafeHwnd(), nullptr);
    ::DestroyMenu(menu);
}

// --- The event child ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMDIDockEventChildWnd, CMDIChildWnd)
    ON_MESSAGE(WM_NCACTIVATE, &CMDIDockEventChildWnd::OnNcActivateMessage)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CMDIDockEventChildWnd::CMDIDockEventChildWnd() = default;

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
        if (m_pActive != nullptr && m_pActive->GetDockingState() != CDockFrameWndContext::stateMDIChild)
            m_pActive = nullptr;
        CMDIDockFrameWnd* main = DYNAMIC_DOWNCAST(CMDIDockFrameWnd, GetMDIFrame());
        if (main != nullptr)
            main->UpdateDockingCaptions();
    }
    return Default();
}

void CMDIDockEventChildWnd::OnClose()
{
    // The event child itself is never closed: the active docking window is.
    if (m_pActive != nullptr) {
        CDockWindowInfo* page = m_pActive->GetActiveDockingWindow();
        if (page != nullptr)
            page->Close();
    }
}
