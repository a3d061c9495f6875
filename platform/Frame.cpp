// CFrameWnd: loading by resource id, the client view, layout, titles, the command route
// and menu update.
#include "platform/Frame.h"

#include "platform/ControlBar.h"
#include "platform/MiniFrameWnd.h"
#include "platform/Document.h"
#include "platform/OpenEditEnd.h"
#include "platform/ResourceLoader.h"
#include "platform/View.h"
#include "platform/WinApp.h"

#include <shellapi.h>

#include <vector>

// Builds a frame window around its views: it loads the title, menu, accelerators and icon, lays
// out the client area, routes commands and decides what a close takes down. LoadFrame gathers the
// resources and calls Create, which keeps the creation context in a member so that OnCreate can
// pass it to OnCreateClient. Without a context FinishLoadFrame sends the initial update; with one,
// InitialUpdateFrame has to be called afterwards. The active view is the hub for focus, commands,
// the title and the document asked about closing. The object deletes itself when its window is
// gone, so it must be created with new.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // OnDestroy clears m_hMenuDefault when the window takes the menu with it, so the menu test
    // below only finds a handle the system has not destroyed.
    if (m_hAccelTable != nullptr)
        ::DestroyAcceleratorTable(m_hAccelTable);
    // A menu that never went to a window is still ours.
    if (m_hMenuDefault != nullptr && (m_hWnd == nullptr || ::GetMenu(m_hWnd) != m_hMenuDefault))
        ::DestroyMenu(m_hMenuDefault);
    m_hMenuDefault = nullptr;
    if (m_hIconLoaded != nullptr)
        ::DestroyIcon(m_hIconLoaded);
}

BOOL CFrameWnd::IsFrameWnd() const { return TRUE; }

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Only a caller that named no class gets this one. COLOR_WINDOW + 1 is the form in which Win32
    // takes a system colour in place of a class brush.
    if (cs.lpszClass == nullptr)
        cs.lpszClass =
            RegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
    return TRUE;
}

namespace {

// The size part of a rectangle given to Create; rectDefault lets the system choose.
void PlaceFromRect(const RECT& rect, int& x, int& y, int& cx, int& cy)
{
    // Only left is tested. rectDefault has right and bottom 0, so subtracting its CW_USEDEFAULT
    // corner would give no usable size. An ordinary rectangle {10, 20, 110, 220} becomes x 10, y
    // 20, cx 100, cy 200.
    if (rect.left == CW_USEDEFAULT) {
        x = y = cx = cy = CW_USEDEFAULT;
        return;
    }
    x = rect.left;
    y = rect.top;
    cx = rect.right - rect.left;
    cy = rect.bottom - rect.top;
}

}  // namespace

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU menu = nullptr;
    // A menu that is named but cannot be loaded fails the call before any window exists; a null
    // name simply means no menu.
    if (lpszMenuName != nullptr) {
        menu = LoadMenuForLanguage(lpszMenuName);
        if (menu == nullptr)
            return FALSE;
    }
    // A title already set, as LoadFrame does from the string resource, wins over the window name.
    if (lpszWindowName != nullptr && m_strTitle.IsEmpty())
        m_strTitle = lpszWindowName;
    int x, y, cx, cy;
    PlaceFromRect(rect, x, y, cx, cy);
    // WM_CREATE arrives inside CreateEx, and OnCreate reads the context from this member. It is
    // valid for this one call only and is cleared right after.
    m_pContextCreating = pContext;
    BOOL created = CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                            pParentWnd->GetSafeHwnd(), menu, pContext);
    m_pContextCreating = nullptr;
    if (!created) {
        // The system destroyed the menu with a window that died during creation.
        if (menu != nullptr && ::IsMenu(menu) && (m_hWnd == nullptr || ::GetMenu(m_hWnd) != menu))
            ::DestroyMenu(menu);
        return FALSE;
    }
    if (menu != nullptr) {
        // From here the frame owns the new menu, and a different one kept from before would have
        // no owner left.
        if (m_hMenuDefault != nullptr && m_hMenuDefault != menu)
            ::DestroyMenu(m_hMenuDefault);
        m_hMenuDefault = menu;
    }
    return TRUE;
}

// One id serves the title string, accelerators, icon and menu, and each of them may be absent. The
// accelerators and the icon stay in locals until the window exists, so a failed Create has to
// destroy them here.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    LoadFrameTitle(nIDResource);
    HACCEL accel = LoadAcceleratorsForLanguage(nIDResource);
    HICON icon = LoadIconForLanguage(nIDResource);
    // Create fails when a menu it is given cannot be loaded, so the id is passed on only if such a
    // menu exists.
    BOOL hasMenu = FindLocalizedResource(nullptr, RT_MENU, MAKEINTRESOURCEA(nIDResource)) != nullptr;
    if (!Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd,
                hasMenu ? MAKEINTRESOURCEA(nIDResource) : nullptr, 0, pContext)) {
        if (accel)
            ::DestroyAcceleratorTable(accel);
        if (icon)
            ::DestroyIcon(icon);
        return FALSE;
    }
    if (m_hAccelTable != nullptr)
        ::DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = accel;
    return FinishLoadFrame(icon, TRUE, pContext);
}

void CFrameWnd::LoadFrameTitle(UINT nIDResource)
{
    m_nIDHelp = nIDResource;
    CString text;
    if (LoadResourceString(nIDResource, text)) {
        // Only the part before the first line break is the title: "App\nDoc" gives end 3 and
        // "App". Without a break the whole text is taken, and without the string the title stays
        // as it was.
        int end = text.Find('\n');
        m_strTitle = end >= 0 ? text.Left(end) : text;
    }
}

BOOL CFrameWnd::FinishLoadFrame(HICON icon, BOOL bBigIcon, CCreateContext* pContext)
{
    if (icon != nullptr) {
        if (bBigIcon)
            SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
        // The old icon is destroyed only after the window has received the new one. The frame
        // keeps the handle, since setting an icon on a window does not pass on its ownership.
        if (m_hIconLoaded != nullptr)
            ::DestroyIcon(m_hIconLoaded);
        m_hIconLoaded = icon;
    }
    // With a context the views are not updated here: InitialUpdateFrame sends the same message,
    // after it has chosen the active view.
    if (pContext == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

// --- Views and documents --------------------------------------------------------------

CView* CFrameWnd::GetActiveView() const { return m_pViewActive; }

// Makes pViewNew the active view, or none when it is null. The old view hears of the change first,
// then the new one, and both are given the two pointers. Naming the view that is already active
// does nothing, not even a notification.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* previous = m_pViewActive;
    if (pViewNew == previous)
        return;
    // No view is active while the old one hears about its deactivation.
    m_pViewActive = nullptr;
    if (bNotify && previous != nullptr && previous->GetSafeHwnd() != nullptr)
        previous->OnActivateView(FALSE, pViewNew, previous);
    m_pViewActive = pViewNew;
    if (bNotify && pViewNew != nullptr)
        pViewNew->OnActivateView(TRUE, pViewNew, previous);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view != nullptr ? view->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return nullptr;
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    CWnd* view = DYNAMIC_DOWNCAST(CWnd, object);
    // Covers both a failed CreateObject and a class that is not a CWnd; deleting a null object
    // does nothing.
    if (view == nullptr) {
        delete object;
        return nullptr;
    }
    // The empty rectangle is enough because OnCreate runs RecalcLayout once the client exists, and
    // that gives the pane its place.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID,
                      pContext)) {
        delete view;  // a failed creation leaves the object to us
        return nullptr;
    }
    return view;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A context without a view class is no error: the frame just opens without a view. A view that
    // cannot be made returns FALSE, which makes OnCreate abort the window.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    (void)pDoc;
    // The first pane becomes active without being notified, because it has not had its initial
    // update yet. It is told below, after the update and once the frame is shown. A view that is
    // already active is kept.
    if (GetActiveView() == nullptr) {
        CWnd* pane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CView)))
            SetActiveView(static_cast<CView*>(pane), FALSE);
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (bMakeVisible) {
        ActivateFrame();
        // The same view is passed as new and previous, since the active view itself does not
        // change here.
        if (CView* view = GetActiveView())
            view->OnActivateView(TRUE, view, view);
    }
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    // Done last, so that the title is made from the active view and m_nWindow as the steps above
    // leave them.
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 lets the frame choose: a minimized window is restored, any other is shown in its present
    // size, so a maximized one stays maximized.
    if (nCmdShow == -1)
        nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    // After a command such as SW_HIDE the window is not visible and keeps its place in the window
    // order.
    if (IsWindowVisible())
        BringWindowToTop();
}

// --- Title and menu -------------------------------------------------------------------

void CFrameWnd::SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }

void CFrameWnd::RaiseOwnedPopups()
{
    // Not over another program's windows: only while the user works in this frame.
    const HWND foreground = ::GetForegroundWindow();
    if (m_hWnd == nullptr || foreground == nullptr ||
        (foreground != m_hWnd && ::GetWindow(foreground, GW_OWNER) != m_hWnd))
        return;
    // Collected before any is moved, because raising a window changes the very order this loop
    // walks. With A above B the list is {A, B}; B is raised first and A then goes over it.
    std::vector<HWND> popups;  // top first, in window order
    for (HWND wnd = ::GetWindow(m_hWnd, GW_HWNDFIRST); wnd != nullptr; wnd = ::GetWindow(wnd, GW_HWNDNEXT))
        if (wnd != m_hWnd && ::GetWindow(wnd, GW_OWNER) == m_hWnd && ::IsWindowVisible(wnd))
            popups.push_back(wnd);
    // The lowest first: each one raised goes over those before it, so the order stays.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it)
        ::SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The visible and enabled mini frames this window owns, topmost first. Leaving out disabled ones
// matters to OnEnable: it must not record, and later enable, a window that something else had
// disabled.
std::vector<HWND> CFrameWnd::GetShownFloatingFrames() const
{
    std::vector<HWND> frames;
    if (m_hWnd == nullptr)
        return frames;
    for (HWND wnd = ::GetWindow(m_hWnd, GW_HWNDFIRST); wnd != nullptr; wnd = ::GetWindow(wnd, GW_HWNDNEXT)) {
        if (wnd == m_hWnd || ::GetWindow(wnd, GW_OWNER) != m_hWnd || !::IsWindowVisible(wnd) ||
            !::IsWindowEnabled(wnd))
            continue;
        CWnd* floating = CWnd::FromHandlePermanent(wnd);
        if (floating != nullptr && floating->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
            frames.push_back(wnd);
    }
    return frames;
}

void CFrameWnd::OnEnable(BOOL bEnable)
{
    Default();
    // Only a top-level frame without an owner carries its floating frames along; child and owned
    // frames stop after the default handling.
    if ((GetStyle() & WS_CHILD) != 0 || ::GetWindow(m_hWnd, GW_OWNER) != nullptr)
        return;
    if (!bEnable) {
        for (HWND floating : GetShownFloatingFrames()) {
            ::EnableWindow(floating, FALSE);
            // Remembered so that enabling undoes exactly this. A second disable in a row adds
            // nothing, since these windows are then no longer enabled and are not listed.
            m_modalDisabled.push_back(floating);
        }
        return;
    }
    // The list is moved out before any window is enabled, so messages handled during the loop find
    // an empty member and cannot disturb the iteration.
    const std::vector<HWND> disabled = std::move(m_modalDisabled);
    m_modalDisabled.clear();
    // A floating frame may have been destroyed or given another owner meanwhile, so each handle is
    // checked again before use.
    for (HWND floating : disabled)
        if (::IsWindow(floating) && ::GetWindow(floating, GW_OWNER) == m_hWnd)
            ::EnableWindow(floating, TRUE);
}

BOOL CFrameWnd::HasOwnedPopupBelow() const
{
    if (m_hWnd == nullptr)
        return FALSE;
    // GW_HWNDNEXT goes down the window order from the frame, so only visible owned windows lying
    // beneath it count, the ones RaiseOwnedPopups would bring back on top.
    for (HWND wnd = ::GetWindow(m_hWnd, GW_HWNDNEXT); wnd != nullptr; wnd = ::GetWindow(wnd, GW_HWNDNEXT))
        if (::GetWindow(wnd, GW_OWNER) == m_hWnd && ::IsWindowVisible(wnd))
            return TRUE;
    return FALSE;
}

CString CFrameWnd::GetTitle() const { return m_strTitle; }

CString CFrameWnd::MakeDocumentTitle(CDocument* pDoc) const
{
    CString title = pDoc != nullptr ? pDoc->GetTitle() : CString();
    // A positive m_nWindow is appended: "Plan" with 2 becomes "Plan:2". The buffer holds the
    // colon, up to ten digits and the terminator, 12 of its 16 bytes.
    if (m_nWindow > 0) {
        char number[16];
        wsprintfA(number, ":%d", m_nWindow);
        title += number;
    }
    return title;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Frames without FWS_ADDTOTITLE keep whatever caption they were given.
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && doc != nullptr) {
        CString name = MakeDocumentTitle(doc);
        UpdateFrameTitleForDocument(name);
    } else {
        UpdateFrameTitleForDocument(nullptr);
    }
}

// Joins the document name and m_strTitle with a dash; when either is empty the other stands alone.
// For "Plan" and "App" the result is "App - Plan" with FWS_PREFIXTITLE and "Plan - App" without
// it.
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString text;
    if (lpszDocName == nullptr || *lpszDocName == '\0')
        text = m_strTitle;
    else if (m_strTitle.IsEmpty())
        text = lpszDocName;
    else if (GetStyle() & FWS_PREFIXTITLE)
        text = m_strTitle + " - " + lpszDocName;
    else
        text = CString(lpszDocName) + " - " + m_strTitle;
    // Setting the same caption again would only make it flicker.
    CString current;
    GetWindowText(current);
    if (current != text)
        SetWindowText(text);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // Null brings back the frame's own menu. SetMenu does not destroy the menu it replaces, so an
    // alternative menu still belongs to whoever passed it, and OnDestroy swaps it out before the
    // window goes.
    HMENU menu = hMenuAlt != nullptr ? hMenuAlt : m_hMenuDefault;
    if (menu != nullptr && ::GetMenu(m_hWnd) != menu)
        ::SetMenu(m_hWnd, menu);
}

HACCEL CFrameWnd::GetDefaultAccelerator() { return m_hAccelTable; }

// --- Layout -------------------------------------------------------------------------------

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the bars and the pane can lead back here, for instance through OnSize; the flag turns
    // such a nested call into a no-op instead of a recursion.
    if (m_bInRecalcLayout || m_hWnd == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    // The range 0 to 0xFFFF takes in every child id, and the pane AFX_IDW_PANE_FIRST gets the
    // space the bars leave.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposDefault);
    m_bInRecalcLayout = FALSE;
}

// Brings the items of a popup up to date by sending each command through the frame's routing. The
// item count is read again after every update, because handlers may change the menu being walked.
void CFrameWnd::UpdateMenuCommandUI(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    (void)nIndex;
    if (bSysMenu || pPopupMenu == nullptr)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        UINT id = pPopupMenu->GetMenuItemID((int)state.m_nIndex);
        if (id == 0)
            continue;  // separator
        if (id == (UINT)-1) {
            // A popup item follows the state of its first command.
            CMenu* sub = pPopupMenu->GetSubMenu((int)state.m_nIndex);
            if (sub == nullptr)
                continue;
            // An empty popup, or one that begins with a separator or another popup, has no first
            // command to follow and is left as it is.
            UINT first = sub->GetMenuItemID(0);
            if (first == 0 || first == (UINT)-1)
                continue;
            state.m_nID = first;
            state.m_pSubMenu = sub;
            // FALSE here, where plain items pass m_bAutoMenuEnable, so a popup is not greyed
            // merely because its first command has no handler.
            state.DoUpdate(this, FALSE);
            state.m_pSubMenu = nullptr;
        } else {
            // System commands and the MDI window list belong to the system.
            if (id >= 0xF000 || (id >= AFX_IDM_FIRST_MDICHILD && id < 0xF000))
                continue;
            state.m_nID = id;
            state.m_pSubMenu = nullptr;
            state.DoUpdate(this, m_bAutoMenuEnable);
        }
        // A handler may have added or removed items.
        UINT count = pPopupMenu->GetMenuItemCount();
        // Steps back by the number of items removed, so none is skipped. If the handler at index 2
        // of 5 removes its own item, count is 4, the index drops to 1 and the loop's increment
        // returns to 2, now the following item. At index 0 the step goes below zero and the
        // increment brings it back to 0.
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= (state.m_nIndexMax - count);
            // Items that still carry the id just handled are passed over, so that they are not
            // updated again.
            while (state.m_nIndex < count && pPopupMenu->GetMenuItemID((int)state.m_nIndex) == id)
                ++state.m_nIndex;
        }
        // Taking the new count also lets the loop reach items a handler has added further down.
        state.m_nIndexMax = count;
    }
}

// --- Routing and input ------------------------------------------------------------------

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        // The command of a matching key goes to this frame even when a child window has the focus.
        // CFormView also calls this method for the frames around it, before its dialog navigation
        // sees the key.
        HACCEL accel = GetDefaultAccelerator();
        if (accel != nullptr && ::TranslateAcceleratorA(m_hWnd, accel, pMsg))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// Offers a command to the active view, then to the frame, then to the application; the first one
// that handles it ends the search. A view whose window is gone is passed over.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CView* view = GetActiveView();
    if (view != nullptr && view->GetSafeHwnd() != nullptr && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::CanCloseFrame()
{
    CDocument* doc = GetActiveDocument();
    return doc == nullptr || doc->CanCloseFrame(this);
}

// Ends the life of the object together with its window: after a DestroyWindow call no member may
// be touched.
void CFrameWnd::PostNcDestroy() { delete this; }

// --- Handlers ---------------------------------------------------------------------------------

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 from WM_CREATE makes the system destroy the window, and Create then reports
    // failure.
    if (Default() == -1)
        return -1;
    if (!OnCreateClient(lpcs, m_pContextCreating))
        return -1;
    // Must follow OnCreateClient, because CreateView makes the view with an empty rectangle.
    RecalcLayout();
    return 0;
}

void CFrameWnd::OnDestroy()
{
    // The system destroys the menu the window holds: give it back its own, so that a
    // shared menu shown for a child survives.
    if (m_hMenuDefault != nullptr && ::GetMenu(m_hWnd) != m_hMenuDefault && !(GetStyle() & WS_CHILD))
        ::SetMenu(m_hWnd, m_hMenuDefault);
    // Has to be settled before Default, while the window can still be asked for its menu. Clearing
    // the member keeps the destructor from destroying the same menu again.
    if (m_hMenuDefault != nullptr && ::GetMenu(m_hWnd) == m_hMenuDefault)
        m_hMenuDefault = nullptr;  // goes with the window
    Default();
}

BOOL CFrameWnd::IsViewOfOtherFrame(CView* pView)
{
    // A view without any parent frame does not count as another frame's view, so it does not keep
    // a document open in OnClose.
    CFrameWnd* frame = pView->GetParentFrame();
    return frame != nullptr && frame != this;
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A close asked while a document call runs (from the message loop of its message box,
    // dialog or progress window) would take documents and frames away under that call,
    // this frame's own handler perhaps among them: it waits until the call has returned.
    if (message == WM_CLOSE && CDocument::IsAnyCallRunning()) {
        // The request is kept by window handle, not by object, and returning 0 drops the present
        // message so that nothing closes now.
        CDocument::PostWhenNoCallRuns(m_hWnd, WM_CLOSE);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameWnd::OnClose()
{
    // A value still open in an edit of the window is a change the close must know of.
    if (!EndOpenEdit())
        return;
    // An installed close procedure can veto the close, before any question about saving is asked.
    if (m_lpfnCloseProc != nullptr && !m_lpfnCloseProc(this))
        return;
    // The questions below run message loops, which may close this frame or its document
    // meanwhile: the frame is known by its handle and the document is held.
    const HWND self = m_hWnd;
    CWinApp* app = AfxGetApp();
    // A cancelled save keeps the program open. The window is tested after SaveAllModified and
    // again after CloseAllDocuments, since either may already have destroyed this frame.
    if (app != nullptr && app->m_pMainWnd == this) {
        // Closing the main window ends the program: every document gets its say first.
        if (!app->SaveAllModified() || !IsWindowOf(self, this))
            return;
        app->CloseAllDocuments(FALSE);
        if (IsWindowOf(self, this))
            DestroyWindow();
        return;
    }
    CDocument* doc = GetActiveDocument();
    // Keeps the document object alive through the question in CanCloseFrame, so that IsClosed can
    // still be called on it afterwards. Its destructor lets go on every return below.
    CDocument::CKeepAlive keepDocument(doc);
    // The order counts: the frame is asked first, and only then is it checked whether the frame
    // and the document outlived the question.
    if (!CanCloseFrame() || !IsWindowOf(self, this) || (doc != nullptr && doc->IsClosed()))
        return;
    if (doc != nullptr) {
        // The last frame of a document closes the document (which takes its frames down).
        bool otherFrame = false;
        // With a document shown in two frames, closing one finds a view in the other and takes
        // down only this frame. Closing the second finds none and closes the document.
        POSITION pos = doc->GetFirstViewPosition();
        while (pos != nullptr) {
            CView* view = doc->GetNextView(pos);
            if (IsViewOfOtherFrame(view))
                otherFrame = true;
        }
        if (!otherFrame) {
            doc->OnCloseDocument();
            // No member is used after OnCloseDocument and DestroyWindow is not called, because
            // closing the document has taken this frame with it.
            return;
        }
        doc->PreCloseFrame(this);
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    // A minimized window has no client area to share out; the layout runs again when it is
    // restored.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    (void)pOldWnd;
    // The frame passes the focus on to its active view, so that keys reach the view after the
    // frame is activated.
    CView* view = GetActiveView();
    if (view != nullptr && view->GetSafeHwnd() != nullptr)
        view->SetFocus();
    else
        Default();
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    // The items are updated while the popup is about to open, so they show the state of that
    // moment.
    Default();
    UpdateMenuCommandUI(pPopupMenu, nIndex, bSysMenu);
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
    UINT count = ::DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    CWinApp* app = AfxGetApp();
    for (UINT i = 0; i < count && app != nullptr; ++i) {
        char path[MAX_PATH] = "";
        if (::DragQueryFileA(hDropInfo, i, path, sizeof path) > 0)
            app->OpenDocumentFile(path);
    }
    ::DragFinish(hDropInfo);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The views cover the client area; erasing behind them would only flicker.
    if (GetActiveView() != nullptr || GetDescendantWindow(AFX_IDW_PANE_FIRST, FALSE) != nullptr)
        return TRUE;
    // With neither a view nor a pane nothing else paints the client area, so the normal erasing is
    // needed.
    return CWnd::OnEraseBkgnd(pDC);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Refreshing at idle lets the caption follow a changed document title or active view without
    // anyone asking for it; an unchanged caption is not set again.
    OnUpdateFrameTitle(TRUE);
    UpdateControlBarsAtIdle();
    return 0;
}

LRESULT CFrameWnd::OnRecalcParent(WPARAM, LPARAM)
{
    RecalcLayout();
    return 0;
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    (void)pWndOther;
    (void)bMinimized;
    // The default handling comes first: for an activated window it sets the focus, which
    // OnSetFocus passes to the view before the view hears of the activation.
    Default();
    CView* view = GetActiveView();
    if (view != nullptr && view->GetSafeHwnd() != nullptr)
        view->OnActivateFrame(nState, this);
}

// Connects the messages to the handlers. The last entry covers a whole range of ids, so the key
// indicators must stay numbered between ID_INDICATOR_CAPS and ID_INDICATOR_SCRL to reach their
// handler.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_WM_DROPFILES()
    ON_WM_ERASEBKGND()
    ON_WM_ACTIVATE()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_RECALCPARENT, &CFrameWnd::OnRecalcParent)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_MENUSELECT, &CFrameWnd::OnMenuSelectBars)
    ON_MESSAGE(WM_ENTERIDLE, &CFrameWnd::OnEnterIdleBars)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
END_MESSAGE_MAP()
