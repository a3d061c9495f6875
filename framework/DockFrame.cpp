// The frame of one docking window.
#include "framework/DockFrame.h"

#include "framework/DockFrameSite.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "platform/Document.h"
#include "platform/ResourceLoader.h"
#include "platform/Resources.h"
#include "platform/View.h"
#include "platform/WinApp.h"

IMPLEMENT_DYNCREATE(CDockFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CDockFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_MOUSEACTIVATE, &CDockFrame::OnMouseActivateMessage)
END_MESSAGE_MAP()

CDockFrame::CDockFrame() = default;

CDockFrame::~CDockFrame()
{
    if (m_hOwnMenu != nullptr && ::IsMenu(m_hOwnMenu)) {
        // A menu still shown by the main window belongs to it until it is replaced.
        CWnd* main = AfxGetMainWnd();
        if (main == nullptr || ::GetMenu(main->GetSafeHwnd()) != m_hOwnMenu)
            ::DestroyMenu(m_hOwnMenu);
    }
}

void CDockFrame::LoadOwnMenu(UINT nID)
{
    if (m_hOwnMenu != nullptr && ::IsMenu(m_hOwnMenu))
        ::DestroyMenu(m_hOwnMenu);
    m_hOwnMenu = nullptr;
    m_hOwnMenu = LoadMenuForLanguage(nID);
}

BOOL CDockFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    return CFrameWnd::PreCreateWindow(cs);
}

int CDockFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    ModifyStyle(0, WS_CLIPCHILDREN);
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    if (!m_bContentsDeferred && !EnsureContents())
        return -1;
    return 0;
}

BOOL CDockFrame::EnsureContents()
{
    if (m_bContentsMade)
        return TRUE;
    if (GetSafeHwnd() == nullptr || !MakeContents())
        return FALSE;
    m_bContentsMade = TRUE;
    return TRUE;
}

BOOL CDockFrame::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the view covers the frame
}

LRESULT CDockFrame::OnMouseActivateMessage(WPARAM, LPARAM)
{
    CDockFrameWndContext* context =
        m_pDockingWindow != nullptr ? m_pDockingWindow->GetFrameContext() : nullptr;
    if (context != nullptr) {
        CDockFrameSite* site = context->GetSite();
        // Coming back from another window (the focus is outside this frame) activates the
        // window again, so that what follows the active view returns to it.
        const HWND focus = ::GetFocus();
        const bool focusInside = focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
        if (site == nullptr || site->GetCurrentFrameContext() != context || !focusInside)
            context->Activate(nullptr);
        return MA_NOACTIVATE;  // the click still reaches the window
    }
    LRESULT answer = Default();
    if (answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT)
        return answer;
    return MA_ACTIVATE;
}

BOOL CDockFrame::DestroyWindow()
{
    if (m_pDockingWindow == nullptr)
        return DestroyFrameWindow();
    CView* view = m_pDockingWindow->GetView();
    if (!m_pDockingWindow->GetCloseDestroys() && view != nullptr && view->GetDocument() != nullptr) {
        // A tool window outlives the document it showed: only the view leaves it.
        view->GetDocument()->RemoveView(view);
        return TRUE;
    }
    m_pDockingWindow->Close();
    return TRUE;
}

BOOL CDockFrame::DestroyFrameWindow() { return CFrameWnd::DestroyWindow(); }

void CDockFrame::PostNcDestroy()
{
    if (m_pDockingWindow != nullptr)
        m_pDockingWindow->ForgetWindows();
    CFrameWnd::PostNcDestroy();
}
