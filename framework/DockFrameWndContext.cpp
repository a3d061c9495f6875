// Frame contexts: pages, docking states and their host windows, showing, activation,
// captions, layout copies and keeping floating frames on screen.
#include "framework/DockFrameWndContext.h"

#include "framework/DockFrame.h"
#include "framework/DockFrameHost.h"
#include "framework/DockFrameSite.h"
#include "framework/DockingLayout.h"
#include "framework/DockWindowInfo.h"
#include "framework/TabView.h"
#include "platform/ControlBar.h"
#include "platform/DockBar.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/DockContext.h"
#include "platform/MiniFrameWnd.h"
#include "platform/View.h"
#include "res/DockingIds.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CDockFrameWndContext, CObject)

namespace {

// Control id of a new tab view, before it moves into its first host.
const UINT newTabViewId = 256;

BOOL IsWindowAlive(const CWnd* wnd)
{
    return wnd != nullptr && wnd->GetSafeHwnd() != nullptr && ::IsWindow(wnd->GetSafeHwnd());
}

// The MDI client places a child without a place of its own by how many children it made
// before. A hidden stand-in of the size a new child gets takes the next place, answers its
// placement and goes; FALSE without an MDI client or when it could not be made.
BOOL TakeNextMDIChildPlace(CMDIFrameWnd* main, WINDOWPLACEMENT& placement)
{
    if (main == nullptr || main->m_hWndMDIClient == nullptr)
        return FALSE;
    static const char* const className = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = ::DefMDIChildProcA;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "TessarinMDIPlace";
        ::RegisterClassA(&windowClass);
        return "TessarinMDIPlace";
    }();
    HWND child = ::CreateWindowExA(WS_EX_MDICHILD, className, "", WS_CHILD | WS_OVERLAPPEDWINDOW,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   main->m_hWndMDIClient, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (child == nullptr)
        return FALSE;
    WINDOWPLACEMENT taken = {};
    taken.length = sizeof taken;
    const BOOL got = ::GetWindowPlacement(child, &taken);
    ::DestroyWindow(child);
    if (got)
        placement = taken;
    return got;
}

}  // namespace

CDockFrameWndContext::CDockFrameWndContext(CDockFrameSite* site) : m_pSite(site) {}

CDockFrameWndContext::~CDockFrameWndContext() { DestroyWindows(); }

void CDockFrameWndContext::DestroyWindows()
{
    if (m_bHostWaitsForShow) {
        m_bHostWaitsForShow = FALSE;
        if (m_pSite != nullptr)
            m_pSite->ForgetWaitingHost(this);
    }
    // Pages outlive their frame context: their frames leave the tab view first.
    for (int i = 0; i < GetPageCount(); ++i) {
        CDockWindowInfo* page = GetPage(i);
        if (page != nullptr && page->GetFrameContext() == this) {
            page->SetFrameContext(nullptr);
            CDockFrame* frame = page->GetFrame();
            if (IsWindowAlive(frame)) {
                frame->ShowWindow(SW_HIDE);
                frame->SetParent(MainWnd());
            }
        }
    }
    m_pages.clear();
    // The tab view goes first: it is a child of the host and would die with it. A floating host
    // is owned by the main frame and is destroyed before it, taking the view along, and the view
    // deletes itself: only its handle, checked against the window map, says whether it is still there.
    if (m_pTabView != nullptr) {
        CTabView* view = m_pTabView;
        HWND handle = m_hTabView;
        m_pTabView = nullptr;
        m_hTabView = nullptr;
        if (handle != nullptr && ::IsWindow(handle) && CWnd::FromHandlePermanent(handle) == view)
            view->DestroyWindow();  // deletes itself
    }
    DestroyControlBar();
    DestroyMDIChild();
}

void CDockFrameWndContext::DestroyControlBar()
{
    if (m_pBarHost == nullptr)
        return;
    CDockFrameHost* host = m_pBarHost;
    m_pBarHost = nullptr;
    host->ForgetFrameContext();
    CWnd* bar = host->GetHostWnd();
    if (IsWindowAlive(bar))
        bar->DestroyWindow();  // deletes itself
    else
        delete host;
}

void CDockFrameWndContext::DestroyMDIChild()
{
    if (m_pMDIHost == nullptr)
        return;
    CDockFrameHost* host = m_pMDIHost;
    m_pMDIHost = nullptr;
    host->ForgetFrameContext();
    CWnd* child = host->GetHostWnd();
    if (IsWindowAlive(child))
        child->DestroyWindow();
}

void CDockFrameWndContext::ForgetHost(CDockFrameHost* host)
{
    if (m_pBarHost == host)
        m_pBarHost = nullptr;
    if (m_pMDIHost == host)
        m_pMDIHost = nullptr;
}

void CDockFrameWndContext::MakeWaitingHostFor() const
{
    // Whoever asks for the host windows gets them: a host that waits to be shown is made.
    if (m_bHostWaitsForShow)
        const_cast<CDockFrameWndContext*>(this)->MakePendingHost();
}

CControlBarEx* CDockFrameWndContext::GetControlBar() const
{
    MakeWaitingHostFor();
    return m_pBarHost != nullptr ? m_pBarHost->AsControlBar() : nullptr;
}

CMDIDockChildWnd* CDockFrameWndContext::GetMDIChild() const
{
    MakeWaitingHostFor();
    return m_pMDIHost != nullptr ? m_pMDIHost->AsMDIChild() : nullptr;
}

CControlBar* CDockFrameWndContext::Bar() const
{
    return m_pBarHost != nullptr ? DYNAMIC_DOWNCAST(CControlBar, m_pBarHost->GetHostWnd()) : nullptr;
}

CMDIChildWnd* CDockFrameWndContext::MDIChild() const
{
    return m_pMDIHost != nullptr ? DYNAMIC_DOWNCAST(CMDIChildWnd, m_pMDIHost->GetHostWnd()) : nullptr;
}

CMDIFrameWnd* CDockFrameWndContext::MainWnd() const
{
    return m_pSite != nullptr ? m_pSite->GetDockFrame() : nullptr;
}

void CDockFrameWndContext::MoveTabViewInto(CWnd* host)
{
    if (IsWindowAlive(m_pTabView)) {
        m_pTabView->SetParent(host);
        m_pTabView->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    }
}

BOOL CDockFrameWndContext::CreateTabView(int frameId)
{
    m_nFrameId = frameId;
    m_bDockable = TRUE;
    m_bResizable = TRUE;
    return CreateTabViewWindow();
}

BOOL CDockFrameWndContext::CreateTabViewWindow()
{
    CObject* object = RUNTIME_CLASS(CTabView)->CreateObject();
    CTabView* view = DYNAMIC_DOWNCAST(CTabView, object);
    if (view == nullptr) {
        delete object;
        return FALSE;
    }
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), MainWnd(), newTabViewId,
                      nullptr)) {
        delete view;
        return FALSE;
    }
    m_pTabView = view;
    m_hTabView = view->GetSafeHwnd();
    view->CreateTabStrip();
    return TRUE;
}

BOOL CDockFrameWndContext::CreateHostPending(int frameId, int firstState, BOOL deferWindows)
{
    if (firstState != stateDocking && firstState != stateMDIChild && firstState != stateFloating)
        return FALSE;
    if (deferWindows) {
        m_nFrameId = frameId;
        m_bDockable = TRUE;
        m_bResizable = TRUE;
        m_bWindowsDeferred = TRUE;
    } else if (!CreateTabView(frameId)) {
        return FALSE;
    }
    // The first MDI child Create makes takes a place in the MDI client's cascade and gives
    // the frame context its MDI placement: the waiting one takes the same, so that document
    // windows opened later still open where they did.
    TakeNextMDIChildPlace(MainWnd(), m_placementMDI);
    m_nState = firstState;
    m_bHostPending = TRUE;
    return TRUE;
}

void CDockFrameWndContext::AddTabPage(int position, CDockWindowInfo* window)
{
    m_pTabView->AddPage(position, window);
    m_pTabView->SetActivePage(position);
    m_pTabView->Invalidate();
    m_pTabView->RecalcLayout();
}

BOOL CDockFrameWndContext::MakeWindows()
{
    if (!m_bWindowsDeferred)
        return TRUE;
    m_bWindowsDeferred = FALSE;
    if (!CreateTabViewWindow())
        return FALSE;
    // The pages come as AddPage brought them in at creation, each with its windows.
    for (int i = 0; i < GetPageCount(); ++i) {
        CDockWindowInfo* page = GetPage(i);
        if (page == nullptr)
            continue;
        page->MakeWindows(MainWnd());
        AddTabPage(i, page);
    }
    UpdateCaptions();
    if (m_bHostWaitsForShow) {
        // Where the wait had put them: hidden, out of the main window, and with the idle
        // update the waiting windows get (a frame's bar shows its commands' states at once).
        m_pTabView->ShowWindow(SW_HIDE);
        ParkTabView();
        if (IsWindowAlive(m_pTabView)) {
            m_pTabView->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            m_pTabView->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    }
    return TRUE;
}

BOOL CDockFrameWndContext::MakePendingHost()
{
    if (!m_bHostPending)
        return TRUE;
    if (!MakeWindows())
        return FALSE;
    if (m_bHostWaitsForShow) {
        // Made now as the layout's first ChangeState would have made it, then put where the
        // layout put the bar and its floating frame.
        m_bHostWaitsForShow = FALSE;
        if (IsWindowAlive(m_pTabView))
            m_pTabView->ShowWindow(SW_SHOW);
        m_bKeepFloatRect = TRUE;
        m_bHostPending = FALSE;
        const BOOL made = MakeBar(m_nState);
        if (m_pSite != nullptr)
            m_pSite->OnWaitingHostMade(this);
        return made;
    }
    // The float rectangle set while waiting is where the frame floats, also after the bar
    // took its size from it.
    const CRect floatRect = m_rectFloat;
    m_bHostPending = FALSE;
    if (m_nState == stateMDIChild) {
        if (!MoveIntoMDIChild())
            return FALSE;
    } else {
        m_bKeepFloatRect = TRUE;
        if (!MakeBar(m_nState))
            return FALSE;
    }
    m_rectFloat = floatRect;
    if (CWnd* floating = GetFloatingFrame())
        floating->SetWindowPos(nullptr, floatRect.left, floatRect.top, floatRect.Width(), floatRect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CDockFrameWndContext::ParkTabView()
{
    if (!IsWindowAlive(m_pTabView))
        return;
    // A hidden window keeps no focus: the user goes on in the window area.
    const HWND focus = ::GetFocus();
    CMDIFrameWnd* main = MainWnd();
    if (focus != nullptr && (focus == m_hTabView || ::IsChild(m_hTabView, focus)) && main != nullptr &&
        main->m_hWndMDIClient != nullptr)
        ::SetFocus(main->m_hWndMDIClient);
    // Not a child of the main window while it waits: what the main window sends to all its
    // descendants (the first update of its views, the idle updates) is not for a window
    // that nobody sees, as it is not for one hidden in its own bar.
    const HWND parking = m_pSite != nullptr ? m_pSite->GetWaitingHostParent() : nullptr;
    if (parking != nullptr)
        ::SetParent(m_hTabView, parking);
}

BOOL CDockFrameWndContext::Create(int frameId, int firstState)
{
    if (!CreateTabView(frameId))
        return FALSE;
    if (!ChangeState(firstState))
        return FALSE;
    CMDIChildWnd* child = MDIChild();
    if (m_nState == stateMDIChild && child != nullptr) {
        CRect client;
        child->GetClientRect(&client);
        m_pTabView->MoveWindow(&client);
    }
    return TRUE;
}

// --- Pages ------------------------------------------------------------------------------------

CDockWindowInfo* CDockFrameWndContext::GetPage(int position) const
{
    if (position < 0 || position >= GetPageCount() || m_pSite == nullptr)
        return nullptr;
    return m_pSite->FindDockingWindow(m_pages[position]);
}

int CDockFrameWndContext::GetPageId(int position) const
{
    if (position < 0 || position >= GetPageCount())
        return 0;
    return m_pages[position];
}

CDockWindowInfo* CDockFrameWndContext::GetActiveDockingWindow() const
{
    // Without a tab view yet, the one page is the selected one.
    if (m_bWindowsDeferred)
        return GetPage(0);
    if (!IsWindowAlive(m_pTabView))
        return nullptr;
    return GetPage(m_pTabView->GetCurSel());
}

CView* CDockFrameWndContext::GetActiveView() const
{
    CDockWindowInfo* page = GetActiveDockingWindow();
    return page != nullptr ? page->GetView() : nullptr;
}

CFrameWnd* CDockFrameWndContext::GetActivePageFrame() const
{
    CDockWindowInfo* page = GetActiveDockingWindow();
    return page != nullptr ? page->GetFrame() : nullptr;
}

CDocument* CDockFrameWndContext::GetActiveDocument() const
{
    CDockWindowInfo* page = GetActiveDockingWindow();
    return page != nullptr ? page->GetDocument() : nullptr;
}

BOOL CDockFrameWndContext::IsActivePageToolWindow() const
{
    CDockWindowInfo* page = GetActiveDockingWindow();
    return page != nullptr && !page->GetCloseDestroys();
}

BOOL CDockFrameWndContext::CloseActivePage()
{
    CDockWindowInfo* page = GetActiveDockingWindow();
    return page != nullptr && page->Close();
}

void CDockFrameWndContext::InstallActiveMenu()
{
    CDockWindowInfo* page = GetActiveDockingWindow();
    if (page != nullptr)
        page->InstallMenu();
}

BOOL CDockFrameWndContext::IsInTabStrip(CPoint screen) const
{
    CRect strip;
    return IsWindowAlive(m_pTabView) && m_pTabView->GetTabStripRect(strip, TRUE) && strip.PtInRect(screen);
}

BOOL CDockFrameWndContext::AddPage(CDockWindowInfo* window) { return InsertPage(-1, window); }

BOOL CDockFrameWndContext::InsertPage(int position, CDockWindowInfo* window)
{
    if (window == nullptr)
        return FALSE;
    if (window->GetFrameContext() == this)
        return TRUE;
    // Windows that wait hold only their first page, itself waiting for its windows.
    if (m_bWindowsDeferred && (GetPageCount() > 0 || !window->AreWindowsPending()))
        MakeWindows();
    if (!m_bWindowsDeferred && window->AreWindowsPending())
        window->MakeWindows(MainWnd());
    if (position < 0 || position > GetPageCount())
        position = GetPageCount();
    if (window->GetFrameContext() != nullptr)
        window->GetFrameContext()->RemovePage(window);
    m_pages.insert(m_pages.begin() + position, window->GetDockingWindowId());
    window->SetFrameContext(this);
    // A page that joins a shown frame context is seen at once.
    if (IsHostShown())
        window->EnsureView();
    if (IsWindowAlive(m_pTabView))
        AddTabPage(position, window);
    UpdateCaptions();
    return TRUE;
}

void CDockFrameWndContext::RemovePage(CDockWindowInfo* window)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (GetPage(i) != window)
            continue;
        window->SetFrameContext(nullptr);
        if (IsWindowAlive(m_pTabView))
            m_pTabView->RemovePage(window);
        m_pages.erase(m_pages.begin() + i);
        // A page between frame contexts must not go down with this one's windows.
        CDockFrame* frame = window->GetFrame();
        if (IsWindowAlive(frame) && IsWindowAlive(MainWnd())) {
            frame->ShowWindow(SW_HIDE);
            frame->SetParent(MainWnd());
        }
        UpdateCaptions();
        return;
    }
}

void CDockFrameWndContext::MergePagesFrom(CDockFrameWndContext* other, int position)
{
    if (other == nullptr || other == this || !AcceptsPages() || !other->AcceptsPages())
        return;
    if (position < 0 || position > GetPageCount())
        position = GetPageCount();
    while (other->GetPageCount() > 0) {
        CDockWindowInfo* page = other->GetPage(0);
        if (page == nullptr) {
            other->m_pages.erase(other->m_pages.begin());  // an unregistered id
            continue;
        }
        InsertPage(position++, page);
    }
}

// --- States ---------------------------------------------------------------------------------

BOOL CDockFrameWndContext::ChangeState(int state)
{
    if (state != stateDocking && state != stateMDIChild && state != stateFloating)
        return FALSE;
    if (m_bHostPending && GetPageCount() > 1 && state != stateDocking) {
        // A waiting host is made first in the kept state, as it would have been at creation.
        if (!MakePendingHost())
            return FALSE;
    }
    if (m_bHostWaitsForShow && !MakePendingHost())
        return FALSE;
    const BOOL keepWaiting = m_bHostPending && m_bKeepHostWaiting && state != stateMDIChild &&
                             (state == stateDocking || GetPageCount() <= 1);
    if (!keepWaiting && !MakeWindows())
        return FALSE;
    if (keepWaiting) {
        // Hidden until it is first shown: nothing is made, but the pages get their first
        // update now, as in a host made hidden.
        m_bDockable = state == stateDocking;
        m_bAcceptsPages = state == stateDocking;
        m_nState = state;
        m_bHostWaitsForShow = TRUE;
        if (IsWindowAlive(m_pTabView))
            m_pTabView->ShowWindow(SW_HIDE);
        if (m_pSite != nullptr)
            m_pSite->OnHostKeptWaiting(this);
        InitialUpdatePages();
        ParkTabView();
        return TRUE;
    }
    if ((state == stateMDIChild || state == stateFloating) && GetPageCount() > 1)
        return SplitSelectedPage(state);
    // The first bar of a frame that waited keeps the float rectangle it was given.
    m_bKeepFloatRect = m_bHostPending && state != stateMDIChild;
    m_bHostPending = FALSE;
    switch (state) {
    case stateDocking:
    case stateFloating: return MakeBar(state);
    default:
        if (!MoveIntoMDIChild())
            return FALSE;
        m_nState = stateMDIChild;
        return TRUE;
    }
}

BOOL CDockFrameWndContext::SplitSelectedPage(int state)
{
    CDockWindowInfo* page = GetActiveDockingWindow();
    if (page == nullptr || m_pSite == nullptr)
        return FALSE;
    CDockFrameWndContext* split = m_pSite->CreateFrameContext(0);
    if (split == nullptr)
        return FALSE;
    split->CopyLayoutFrom(this);
    split->InsertPage(0, page);
    split->m_bDockable = FALSE;
    split->m_bAcceptsPages = FALSE;
    split->Show(TRUE);
    return split->ChangeState(state);
}

// A docking bar docks and takes other pages as tabs; a floating one does neither. Both
// live in a bar of their own.
BOOL CDockFrameWndContext::MakeBar(int state)
{
    const BOOL docking = state == stateDocking;
    m_bDockable = docking;
    m_bAcceptsPages = docking;
    if (!MoveIntoBar())
        return FALSE;
    m_nState = state;
    if (IsVisible() && GetActiveDockingWindow() != nullptr)
        Activate(nullptr);
    return TRUE;
}

BOOL CDockFrameWndContext::OnDockingCommand()
{
    return ChangeState(m_nState == stateDocking ? stateMDIChild : stateDocking);
}

BOOL CDockFrameWndContext::OnFloatingCommand()
{
    return ChangeState(m_nState == stateFloating ? stateMDIChild : stateFloating);
}

void CDockFrameWndContext::ScreenBounds(int& right, int& bottom)
{
    // The system reports an NT-family version above 4.0: the virtual screen counts.
    right = ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    bottom = ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

CRect CDockFrameWndContext::FirstFloatRect(const CRect& rect, const RECT& mdiNormal, POINT clientOrigin,
                                           int boundRight, int boundBottom)
{
    CRect result = rect;
    if (result == CRect(0, 0, 150, 150) && mdiNormal.right - mdiNormal.left != 0) {
        result = mdiNormal;
        result.OffsetRect(clientOrigin.x, clientOrigin.y);
        if (result.Width() > 512)
            result.right = result.left + 512;
        if (result.Height() > 512)
            result.bottom = result.top + 512;
    }
    if (result.left >= boundRight)
        result.OffsetRect(boundRight - result.right, 0);
    if (result.bottom >= boundBottom)
        result.OffsetRect(0, boundBottom - result.bottom);
    return result;
}

CPoint CDockFrameWndContext::ShownFloatPlace(const CRect& rect, const CRect& screen)
{
    return CPoint(std::max(rect.left, screen.left), std::max(rect.top, screen.top));
}

void CDockFrameWndContext::KeepFloatingFrameOnScreen()
{
    // A frame left partly beyond the left or top edge (dropped there, or stored so) shows
    // with its caption out of reach and, on some displays, drawn shifted.
    CControlBar* bar = Bar();
    if (bar == nullptr || !IsWindowAlive(bar) || !bar->IsFloating())
        return;
    CWnd* frame = bar->GetParentFrame();
    if (!IsWindowAlive(frame) || frame == MainWnd())
        return;
    CRect rect;
    frame->GetWindowRect(&rect);
    const CRect screen(CPoint(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN)),
                       CSize(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)));
    const CPoint place = ShownFloatPlace(rect, screen);
    if (place != rect.TopLeft())
        frame->SetWindowPos(nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Whether the window that holds the pages now (the bar, else the MDI child) is shown.
BOOL CDockFrameWndContext::IsHostVisible() const
{
    if (m_pBarHost != nullptr)
        return m_pBarHost->GetHostWnd()->IsWindowVisible();
    CWnd* child = MDIChild();
    return IsWindowAlive(child) && child->IsWindowVisible();
}

BOOL CDockFrameWndContext::MakeBarHost()
{
    CString title;
    CDockWindowInfo* first = GetPage(0);
    if (first == nullptr || !title.LoadString(first->GetResourceId()))
        title.LoadString(IDS_DOCKING_WINDOW);

    POINT origin = {0, 0};
    CMDIFrameWnd* main = MainWnd();
    if (main != nullptr && main->m_hWndMDIClient != nullptr)
        ::ClientToScreen(main->m_hWndMDIClient, &origin);
    int boundRight = 0, boundBottom = 0;
    ScreenBounds(boundRight, boundBottom);
    const BOOL keepFloatRect = m_bKeepFloatRect;
    m_bKeepFloatRect = FALSE;
    if (!keepFloatRect)
        m_rectFloat =
            FirstFloatRect(m_rectFloat, m_placementMDI.rcNormalPosition, origin, boundRight, boundBottom);

    // Making the bar sets the sizes to the float rectangle's; the frame context keeps its own.
    const CSize horz = m_sizeHorz;
    const CSize vert = m_sizeVert;
    CDockFrameHost* host = m_pSite != nullptr ? m_pSite->CreateBarHost(this, title) : nullptr;
    if (host == nullptr)
        return FALSE;
    m_sizeHorz = horz;
    m_sizeVert = vert;
    m_pBarHost = host;
    MoveTabViewInto(host->GetHostWnd());
    UpdateCaptions();
    SetBarFloatPoint();
    return TRUE;
}

void CDockFrameWndContext::SetBarFloatPoint()
{
    // Where the bar's mini frame puts the bar: inside the frame's borders and caption.
    CRect frameRect = m_rectFloat;
    ::AdjustWindowRectEx(&frameRect, WS_POPUP | WS_CAPTION | WS_THICKFRAME, FALSE, WS_EX_TOOLWINDOW);
    CPoint floatPoint = frameRect.TopLeft();
    CControlBar* bar = Bar();
    const DWORD barStyle = bar->GetBarStyle();
    if (barStyle & CBRS_BORDER_LEFT)
        floatPoint.x += ::GetSystemMetrics(SM_CXBORDER);
    if (barStyle & CBRS_BORDER_TOP)
        floatPoint.y += ::GetSystemMetrics(SM_CYBORDER);
    m_ptFloat = floatPoint;
    if (bar->m_pDockContext != nullptr)
        bar->m_pDockContext->m_ptMRUFloatPos = floatPoint;
}

BOOL CDockFrameWndContext::MoveIntoBar()
{
    const BOOL visible = IsHostVisible();
    CMDIChildWnd* child = MDIChild();
    if (IsWindowAlive(child))
        child->ShowWindow(SW_HIDE);
    if (m_pBarHost == nullptr) {
        if (!MakeBarHost())
            return FALSE;
    } else {
        // The float rectangle may have changed since the bar was made (a loaded layout gives
        // each frame its own): the bar floats there, not where it floated first.
        SetBarFloatPoint();
    }
    DestroyMDIChild();

    // A change between docking and floating always starts with the bar floating.
    CControlBar* bar = Bar();
    MainWnd()->FloatControlBar(bar, m_ptFloat, CBRS_ALIGN_ANY);
    CWnd* dockBar = bar->GetParent();
    if (dockBar != nullptr)
        dockBar->ModifyStyle(0, WS_CLIPCHILDREN);
    Show(visible);
    if (visible)
        MainWnd()->RecalcLayout();
    return TRUE;
}

BOOL CDockFrameWndContext::MoveIntoMDIChild()
{
    const BOOL visible = IsHostVisible();
    CMDIFrameWnd* main = MainWnd();
    if (m_pBarHost != nullptr)
        main->ShowControlBar(Bar(), FALSE, FALSE);

    CDockWindowInfo* selected = GetActiveDockingWindow();
    const UINT frameResource = selected != nullptr ? selected->GetResourceId() : (UINT)m_nFrameId;

    if (m_pMDIHost != nullptr) {
        if (IsWindowAlive(m_pTabView))
            m_pTabView->SetParent(main);
        DestroyMDIChild();
    }

    CDockFrameHost* host = m_pSite->CreateMDIChildHost(this, frameResource);
    if (host == nullptr)
        return FALSE;
    m_pMDIHost = host;
    CMDIChildWnd* child = MDIChild();
    MoveTabViewInto(child);

    DestroyControlBar();

    const BOOL placementValid = m_placementMDI.length == sizeof(WINDOWPLACEMENT);
    if (placementValid) {
        WINDOWPLACEMENT placement = m_placementMDI;
        // Visibility is Show's business below; the placement only moves the window.
        if (!visible)
            placement.showCmd = SW_HIDE;
        child->SetWindowPlacement(&placement);
    }
    Show(visible);
    UpdateCaptions();
    child->RecalcLayout();
    CRect client;
    child->GetClientRect(&client);
    if (IsWindowAlive(m_pTabView))
        m_pTabView->MoveWindow(&client);
    // A hidden host must not take the activation from the window the user works in.
    if (visible)
        main->MDIActivate(child);
    if (!placementValid) {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof(placement);
        if (child->GetWindowPlacement(&placement))
            m_placementMDI = placement;
    }
    return TRUE;
}

// --- Showing, activation, captions ------------------------------------------------------------

void CDockFrameWndContext::InitialUpdatePages()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        CDockWindowInfo* page = GetPage(i);
        // A deferred view gets its first update when it is made.
        if (page == nullptr || page->IsInitiallyUpdated() || page->IsViewPending())
            continue;
        page->SetInitiallyUpdated(TRUE);
        CDockFrame* frame = page->GetFrame();
        if (IsWindowAlive(frame))
            frame->InitialUpdateFrame(page->GetDocument(), TRUE);
        CView* view = page->GetView();
        if (IsWindowAlive(view)) {
            view->ShowWindow(SW_SHOW);
            view->SetFocus();
        }
    }
}

void CDockFrameWndContext::MakePendingViews()
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (CDockWindowInfo* page = GetPage(i))
            if (!page->IsViewHeld())
                page->EnsureView();
}

void CDockFrameWndContext::Show(BOOL show)
{
    // A frame context whose host waits is hidden already; its pages get their first update
    // in their host, as they would have at creation.
    if (m_bHostPending && !show)
        return;
    if (show && !MakePendingHost())
        return;
    if (show)
        MakePendingViews();
    InitialUpdatePages();
    if (m_pBarHost != nullptr && m_pSite != nullptr) {
        MainWnd()->ShowControlBar(Bar(), show, FALSE);
        if (show)
            KeepFloatingFrameOnScreen();
        m_pSite->UpdateDockingCaptions();
        if (!show && m_pSite->FindFocusFrameContext() == this)
            m_pSite->SetActiveFrameContext(nullptr);
    }
    CMDIChildWnd* mdiChild = MDIChild();
    if (IsWindowAlive(mdiChild) && m_pSite != nullptr) {
        if (!show) {
            if (mdiChild->IsZoomed()) {
                BOOL otherVisible = FALSE;
                for (HWND child : m_pSite->VisibleMDIChildren())
                    if (child != mdiChild->m_hWnd)
                        otherVisible = TRUE;
                if (otherVisible)
                    ::SendMessageA(MainWnd()->m_hWndMDIClient, WM_MDINEXT, (WPARAM)mdiChild->m_hWnd, 1);
                else
                    MainWnd()->MDIRestore(mdiChild);
            }
            mdiChild->ShowWindow(SW_HIDE);
        } else {
            mdiChild->ShowWindow(SW_SHOWNA);
        }
    }
    UpdateCaptions();
}

BOOL CDockFrameWndContext::IsVisible() const
{
    if (m_pBarHost != nullptr) {
        CWnd* bar = m_pBarHost->GetHostWnd();
        return IsWindowAlive(bar) && bar->IsWindowVisible();
    }
    CWnd* child = MDIChild();
    if (IsWindowAlive(child))
        return child->IsWindowVisible();
    return FALSE;
}

BOOL CDockFrameWndContext::IsHostShown() const
{
    CWnd* host = m_pBarHost != nullptr ? m_pBarHost->GetHostWnd() : MDIChild();
    return IsWindowAlive(host) && (host->GetStyle() & WS_VISIBLE) != 0;
}

CWnd* CDockFrameWndContext::GetFloatingFrame() const
{
    MakeWaitingHostFor();
    CControlBar* bar = Bar();
    if (bar == nullptr || !IsWindowAlive(bar) || !bar->IsFloating())
        return nullptr;
    return bar->GetParentFrame();
}

void CDockFrameWndContext::Activate(CDockWindowInfo* window)
{
    // Activation needs the host around the tab view.
    if (m_bHostWaitsForShow && !MakePendingHost())
        return;
    if (window == nullptr)
        window = GetActiveDockingWindow();
    CMDIFrameWnd* main = MainWnd();
    if (window == nullptr || !IsWindowAlive(m_pTabView) || main == nullptr)
        return;
    int index = -1;
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i) == window)
            index = i;
    if (index < 0)
        return;

    // The frame around the tab view: the MDI child, the floating bar's mini frame, or the
    // main window itself for a docked bar.
    CFrameWnd* host = m_pTabView->GetParentFrame();
    const BOOL inMDIChild = CDockFrameHost::FromWnd(host, CDockFrameHost::hostMDIChild) != nullptr;
    if (inMDIChild) {
        if (host->IsWindowVisible())
            main->MDIActivate(host);
    } else if (CDockFrameHost::FromWnd(host, CDockFrameHost::hostMiniFrame) != nullptr) {
        host->BringWindowToTop();
    }
    if (!IsVisible())
        Show(TRUE);
    if (inMDIChild && main->MDIGetActive() != host)
        main->MDIActivate(host);

    window->InstallMenu();
    m_pSite->SetActiveFrameContext(this);
    m_pSite->UpdateDockingCaptions();
    main->OnUpdateFrameTitle(TRUE);
    m_pTabView->SetActivePage(index);

    CDockFrame* frame = window->GetFrame();
    if (IsWindowAlive(frame)) {
        CView* previous = frame->GetActiveView();
        frame->SetActiveView(nullptr, FALSE);
        frame->SetActiveView(previous != nullptr ? previous : window->GetView());
    }
}

BOOL CDockFrameWndContext::IsActive() const
{
    return m_pSite != nullptr && m_pSite->GetActiveFrameContext() == this;
}

void CDockFrameWndContext::Deactivate()
{
    if (IsActive())
        m_pSite->SetActiveFrameContext(nullptr);
}

void CDockFrameWndContext::UpdateCaptions()
{
    CDockWindowInfo* page = GetActiveDockingWindow();
    const CString caption = page != nullptr ? page->ExpandCaption() : CString();
    if (m_pBarHost != nullptr && IsWindowAlive(m_pBarHost->GetHostWnd())) {
        m_pBarHost->SetHostCaption(caption);
        CWnd* parent = m_pBarHost->GetHostWnd()->GetParent();
        if (parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CDockBar)))
            parent->SetWindowText(caption);
        CWnd* mini = GetFloatingFrame();
        if (mini != nullptr && mini != MainWnd())
            mini->SetWindowText(caption);
    }
    if (m_pMDIHost != nullptr && IsWindowAlive(m_pMDIHost->GetHostWnd()))
        m_pMDIHost->SetHostCaption(caption);
}

void CDockFrameWndContext::RefreshTabLabels()
{
    InitialUpdatePages();
    if (!IsWindowAlive(m_pTabView))
        return;
    for (int i = 0; i < GetPageCount(); ++i) {
        CDockWindowInfo* page = GetPage(i);
        if (page == nullptr)
            continue;
        CString label = page->ExpandCaption();
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(label.GetString());
        m_pTabView->GetTabStrip().SetItem(i, &item);
    }
}

// --- Layout -----------------------------------------------------------------------------------

void CDockFrameWndContext::CopyLayoutFrom(CDockFrameWndContext* other)
{
    if (other == nullptr || other == this)
        return;
    CControlBar* otherBar = other->Bar();
    if ((m_nState == stateDocking || m_nState == stateFloating) && otherBar != nullptr &&
        IsWindowAlive(otherBar)) {
        CWnd* mine = GetFloatingFrame();
        CWnd* theirs = other->GetFloatingFrame();
        if (mine != nullptr) {
            if (CDockFrameHost::FromWnd(theirs, CDockFrameHost::hostMiniFrame) != nullptr) {
                CRect rect;
                theirs->GetWindowRect(&rect);
                mine->MoveWindow(&rect);
            } else if (!otherBar->IsFloating()) {
                CRect rect;
                otherBar->GetWindowRect(&rect);
                ::AdjustWindowRectEx(&rect, WS_POPUP | WS_CAPTION | WS_THICKFRAME, FALSE, WS_EX_TOOLWINDOW);
                mine->MoveWindow(&rect);
            }
        }
    }
    m_sizeHorz = other->m_sizeHorz;
    m_sizeVert = other->m_sizeVert;
    m_rectFloat = other->m_rectFloat;
    m_placementMDI = other->m_placementMDI;
}

void CDockFrameWndContext::KeepOnScreen()
{
    CWnd* mini = GetFloatingFrame();
    if (mini != nullptr)
        KeepWindowOnMonitor(mini, TRUE, 0);
}

void CDockFrameWndContext::HideIfFloating()
{
    CControlBar* bar = Bar();
    if (bar != nullptr && IsWindowAlive(bar) && bar->IsFloating())
        MainWnd()->ShowControlBar(bar, FALSE, FALSE);
}

void CDockFrameWndContext::SaveLayout(CDockFrameLayout& layout) const
{
    layout.nFrameId = m_nFrameId;
    layout.nVersion = 0;
    layout.nDockingState = m_nState;
    CWnd* host = m_pBarHost != nullptr ? m_pBarHost->GetHostWnd() : MDIChild();
    layout.bVisible = IsWindowAlive(host) && host->IsWindowVisible();
    layout.sizeHorz = m_sizeHorz;
    layout.sizeVert = m_sizeVert;
    layout.rectFloat = m_rectFloat;
    layout.placement = m_placementMDI;
    layout.pageIds = m_pages;
    if (m_bWindowsDeferred)
        layout.nActivePage = GetPageCount() > 0 ? 0 : -1;  // what its tab view would select
    else
        layout.nActivePage = IsWindowAlive(m_pTabView) ? m_pTabView->GetCurSel() : -1;
}

void CDockFrameWndContext::LoadLayout(const CDockFrameLayout& layout)
{
    Show(FALSE);
    m_sizeHorz = layout.sizeHorz;
    m_sizeVert = layout.sizeVert;
    m_rectFloat = layout.rectFloat;
    m_placementMDI = layout.placement;
    // Pages that are already here in the stored order stay where they are; others wait in a
    // hidden frame context.
    if (GetPageCount() > 0 && m_pSite != nullptr && m_pages != layout.pageIds) {
        // The pages held now wait in a hidden frame context; one left empty is removed later.
        CDockFrameWndContext* parking = m_pSite->CreateFrameContext(0);
        if (parking != nullptr) {
            while (GetPageCount() > 0) {
                CDockWindowInfo* page = GetPage(0);
                if (page == nullptr) {
                    m_pages.erase(m_pages.begin());
                    continue;
                }
                parking->InsertPage(-1, page);
            }
        }
    }
    for (int id : layout.pageIds) {
        CDockWindowInfo* window = m_pSite != nullptr ? m_pSite->FindDockingWindow(id) : nullptr;
        if (window != nullptr)
            InsertPage(-1, window);
    }
    if (!ChangeState(layout.nDockingState))
        return;
    if (m_nState == stateMDIChild)
        Show(layout.bVisible);
    else if (m_nState == stateDocking && IsWindowAlive(m_pTabView) && GetPageCount() > 0)
        m_pTabView->SetActivePage(layout.nActivePage);
}

CRect KeepRectOnWorkArea(const CRect& rect, const CRect& workArea, BOOL force, int snap)
{
    const int top = rect.top - workArea.top;
    const int bottom = workArea.bottom - rect.bottom;
    const int left = rect.left - workArea.left;
    const int right = workArea.right - rect.right;
    bool markTop = false, markBottom = false, markLeft = false, markRight = false;
    if (force) {
        if (top < 0)
            markTop = true;
        else if (bottom < 0)
            markBottom = true;
        if (left < 0)
            markLeft = true;
        else if (right < 0)
            markRight = true;
    }
    CRect result = rect;
    if (std::abs(top) < std::abs(bottom)) {
        if (markTop || top < snap)
            result.OffsetRect(0, -top);
    } else if (markBottom || bottom < snap) {
        result.OffsetRect(0, bottom);
    }
    if (std::abs(left) < std::abs(right)) {
        if (markLeft || left < snap)
            result.OffsetRect(-left, 0);
    } else if (markRight || right < snap) {
        result.OffsetRect(right, 0);
    }
    return result;
}

void KeepWindowOnMonitor(CWnd* window, BOOL force, int snap)
{
    if (!IsWindowAlive(window))
        return;
    CRect rect;
    window->GetWindowRect(&rect);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoA(::MonitorFromWindow(window->m_hWnd, MONITOR_DEFAULTTONEAREST), &info))
        return;
    const CRect moved = KeepRectOnWorkArea(rect, CRect(info.rcWork), force, snap);
    if (moved == rect)
        return;
    CRect place = moved;
    CWnd* parent = window->GetParent();
    if ((window->GetStyle() & WS_CHILD) && parent != nullptr)
        parent->ScreenToClient(&place);
    window->MoveWindow(&place, TRUE);
}
