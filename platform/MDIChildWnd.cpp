// CMDIChildWnd: a document window inside the MDI frame.
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/ResourceLoader.h"
#include "platform/View.h"
#include "platform/WinApp.h"

#include <map>
#include <utility>

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

namespace {

// Children of one resource id share one menu and one accelerator table per language;
// they live as long as the program.
struct SharedResources {
    HMENU menu = nullptr;
    HACCEL accel = nullptr;
};

SharedResources& Shared(UINT nIDResource)
{
    static std::map<std::pair<UINT, LANGID>, SharedResources> cache;
    auto key = std::make_pair(nIDResource, GetResourceLanguage());
    auto it = cache.find(key);
    if (it == cache.end()) {
        SharedResources loaded;
        loaded.menu = LoadMenuForLanguage(nIDResource);
        loaded.accel = LoadAcceleratorsForLanguage(nIDResource);
        it = cache.emplace(key, loaded).first;
    }
    return it->second;
}

}  // namespace

CMDIChildWnd::CMDIChildWnd() = default;
CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) { return CFrameWnd::PreCreateWindow(cs); }

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (pParentWnd == nullptr)
        pParentWnd = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    if (pParentWnd == nullptr || pParentWnd->m_hWndMDIClient == nullptr)
        return FALSE;
    if (lpszWindowName != nullptr && m_strTitle.IsEmpty())
        m_strTitle = lpszWindowName;
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT, cx = CW_USEDEFAULT, cy = CW_USEDEFAULT;
    if (rect.left != CW_USEDEFAULT) {
        x = rect.left;
        y = rect.top;
        cx = rect.right - rect.left;
        cy = rect.bottom - rect.top;
    }
    // A new child opens maximised when the active one is. One made hidden (a document's
    // window while its new-document dialog asks, a placeholder never shown) is not: the
    // system would restore the maximised window for it and give the menu bar and the main
    // title its caption buttons and name. It takes the state when it is shown.
    if ((dwStyle & WS_VISIBLE) != 0 && pParentWnd->IsMDIMaximized())
        dwStyle |= WS_MAXIMIZE;
    m_pContextCreating = pContext;
    BOOL created = CreateEx(WS_EX_MDICHILD, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, x, y, cx, cy,
                            pParentWnd->m_hWndMDIClient, nullptr, pContext);
    m_pContextCreating = nullptr;
    return created;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext)
{
    LoadFrameTitle(nIDResource);
    SharedResources& shared = Shared(nIDResource);
    m_hMenuShared = shared.menu;
    m_hAccelShared = shared.accel;
    CMDIFrameWnd* frame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd);
    if (!Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, frame, pContext))
        return FALSE;
    HICON icon =
        LoadIconForLanguage(nIDResource, ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
    return FinishLoadFrame(icon, FALSE, pContext);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    HWND client = ::GetParent(m_hWnd);
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(client ? ::GetParent(client) : nullptr));
}

void CMDIChildWnd::MDIDestroy() { ::SendMessageA(::GetParent(m_hWnd), WM_MDIDESTROY, (WPARAM)m_hWnd, 0); }

void CMDIChildWnd::MDIActivate() { ::SendMessageA(::GetParent(m_hWnd), WM_MDIACTIVATE, (WPARAM)m_hWnd, 0); }
void CMDIChildWnd::MDIMaximize() { ::SendMessageA(::GetParent(m_hWnd), WM_MDIMAXIMIZE, (WPARAM)m_hWnd, 0); }
void CMDIChildWnd::MDIRestore() { ::SendMessageA(::GetParent(m_hWnd), WM_MDIRESTORE, (WPARAM)m_hWnd, 0); }

BOOL CMDIChildWnd::OpensMaximized() const
{
    if (IsZoomed())
        return TRUE;
    CMDIFrameWnd* frame = GetMDIFrame();
    return frame != nullptr && frame->IsMDIMaximized();
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
        nCmdShow = IsIconic() ? SW_RESTORE : OpensMaximized() ? SW_SHOWMAXIMIZED : SW_SHOW;
    ShowWindow(nCmdShow);
    MDIActivate();
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    (void)pDeactivateWnd;
    Default();
    if (bActivate)
        OnUpdateFrameMenu(TRUE, pActivateWnd, nullptr);
    else if (pActivateWnd == nullptr)
        OnUpdateFrameMenu(FALSE, nullptr, nullptr);  // the last child went away
    CView* view = GetActiveView();
    if (view != nullptr && view->GetSafeHwnd() != nullptr)
        view->OnActivateView(bActivate, view, view);
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnMDIActivateMsg(WPARAM wParam, LPARAM lParam)
{
    OnMDIActivate((HWND)lParam == m_hWnd, CWnd::FromHandle((HWND)lParam), CWnd::FromHandle((HWND)wParam));
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd*, HMENU hMenuAlt)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    if (frame == nullptr)
        return;
    if (bActivate)
        frame->OnUpdateFrameMenu(hMenuAlt != nullptr ? hMenuAlt : m_hMenuShared);
    else
        frame->OnUpdateFrameMenu(nullptr);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* doc = GetActiveDocument();
    CString text = (bAddToTitle && doc != nullptr) ? MakeDocumentTitle(doc) : m_strTitle;
    CString current;
    GetWindowText(current);
    if (current != text)
        SetWindowText(text);
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(TRUE);
}

HACCEL CMDIChildWnd::GetDefaultAccelerator()
{
    if (m_hAccelShared != nullptr)
        return m_hAccelShared;
    CMDIFrameWnd* frame = GetMDIFrame();
    return frame != nullptr ? frame->m_hAccelTable : nullptr;
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // Accelerators are translated by the MDI frame for the active child.
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // Through the client, so that it activates the next child and updates its menus.
    MDIDestroy();
    return TRUE;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs) { return CFrameWnd::OnCreate(lpcs); }

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    Default();  // the client tracks maximised children through it
    CFrameWnd::OnSize(nType, cx, cy);
    // Leaving the maximised state uncovers the client area behind every child; the system
    // does not repaint all of it, so the whole client and its children are drawn again. The
    // last size type is kept with the window.
    static const char kWasMaximized[] = "Tessarin.WasMaximized";
    const bool wasMaximized = ::GetPropA(m_hWnd, kWasMaximized) != nullptr;
    if (nType == SIZE_MAXIMIZED)
        ::SetPropA(m_hWnd, kWasMaximized, reinterpret_cast<HANDLE>(1));
    else
        ::RemovePropA(m_hWnd, kWasMaximized);
    if (wasMaximized && nType != SIZE_MAXIMIZED) {
        if (HWND client = ::GetParent(m_hWnd))
            ::RedrawWindow(client, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void CMDIChildWnd::OnSetFocus(CWnd* pOldWnd)
{
    Default();  // activates the child when it gets the focus
    CFrameWnd::OnSetFocus(pOldWnd);
}

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()
