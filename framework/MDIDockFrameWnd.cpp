// The docking main frame: registries, active frame context, commands, Window list, routing.
#include "framework/MDIDockFrameWnd.h"

#include "framework/ControlBarEx.h"
#include "framework/DockBarEx.h"
#include "framework/DockContextEx.h"
#include "framework/DockFrame.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockMDIWindowListDlg.h"
#include "framework/DockWindowInfo.h"
#include "framework/DockingLayout.h"
#include "framework/EditControlRouting.h"
#include "framework/MDIDockChildWnd.h"
#include "framework/MiniDockFrameWndEx.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Menu.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "res/DockingIds.h"
#include "res/resource.h"

#include <algorithm>

// Owns the docking windows and the frame contexts that show them as pages, and decides which
// context is active. The active and last active pointers are kept in the event child, which exists
// only between OnCreate and OnDestroy, so their users test for it. A command first brings the
// active context in line with the keyboard focus, then goes to that context's bar, and last to the
// platform. Loading a layout hides the contexts, applies their records, then the dock state, and
// finally removes contexts without pages. Before a context is deleted, the pointers to it in the
// event child, m_pRemembered and the list have to go.
IMPLEMENT_DYNAMIC(CMDIDockFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMDIDockFrameWnd, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_MESSAGE(WM_INITMENU, &CMDIDockFrameWnd::OnInitMenuMessage)
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_ACTIVATEAPP, &CMDIDockFrameWnd::OnActivateAppMessage)
    ON_MESSAGE(WM_ENTERSIZEMOVE, &CMDIDockFrameWnd::OnEnterSizeMoveMessage)
    ON_MESSAGE(WM_EXITSIZEMOVE, &CMDIDockFrameWnd::OnExitSizeMoveMessage)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMDIDockFrameWnd::OnIdleUpdateWithWaiting)
    ON_COMMAND(ID_DOCK_DOCKING, &CMDIDockFrameWnd::OnDockingCommand)
    ON_COMMAND(ID_DOCK_FLOATING, &CMDIDockFrameWnd::OnFloatingCommand)
    ON_COMMAND(ID_DOCK_HIDE, &CMDIDockFrameWnd::OnHideCommand)
    ON_UPDATE_COMMAND_UI(ID_DOCK_DOCKING, &CMDIDockFrameWnd::OnUpdateDocking)
    ON_UPDATE_COMMAND_UI(ID_DOCK_FLOATING, &CMDIDockFrameWnd::OnUpdateFloating)
    ON_UPDATE_COMMAND_UI(ID_DOCK_HIDE, &CMDIDockFrameWnd::OnUpdateHide)
    ON_COMMAND_RANGE(ID_DOCK_WINDOW_FIRST, ID_DOCK_WINDOW_LAST, &CMDIDockFrameWnd::OnWindowListItem)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DOCK_WINDOW_FIRST, ID_DOCK_WINDOW_LAST,
                               &CMDIDockFrameWnd::OnUpdateWindowListItem)
    ON_COMMAND(ID_DOCK_WINDOW_LIST, &CMDIDockFrameWnd::OnWindowListDialog)
END_MESSAGE_MAP()

namespace {

// Sets a flag for the lifetime of the guard, also when a handler throws.
class FlagGuard
{
public:
    // The destructor writes FALSE, not the earlier value, so guards on the same flag must not be
    // nested. The two command routes test their flag before they make a guard.
    explicit FlagGuard(BOOL& flag) : m_flag(flag) { m_flag = TRUE; }
    ~FlagGuard() { m_flag = FALSE; }
    // A copy would clear the flag as soon as the first of the two objects died.
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    BOOL& m_flag;
};

// The platform's MDI child items in the menus.
const UINT mdiChildItemFirst = 0xFF00;
// Both ends belong to the range, so 0xFF00 to 0xFF0A makes eleven ids. The first also marks where
// the separator stands in OnInitMenuMessage.
const UINT mdiChildItemLast = 0xFF0A;

// Covers a null pointer, an object without a window, and a handle the system no longer knows.
BOOL IsAlive(const CWnd* wnd)
{
    return wnd != nullptr && wnd->GetSafeHwnd() != nullptr && ::IsWindow(wnd->GetSafeHwnd());
}

// The parent frame of the focus window, or nullptr.
CFrameWnd* FocusParentFrame()
{
    // GetFocus sees only this thread's windows, so the result is null while another application
    // has the focus.
    HWND focus = ::GetFocus();
    if (focus == nullptr)
        return nullptr;
    CWnd* wnd = CWnd::FromHandle(focus);
    return wnd != nullptr ? wnd->GetParentFrame() : nullptr;
}

// Writes the main window's own caption. While an MDI child is maximised the system shows
// that child's caption in brackets after the main window's own text, so the own text is then
// the title alone: a docking window's name or the last document beside the bracket would
// name another window than the one shown. Otherwise, with named, "name - title"; without, the
// title. An unchanged caption is not written again (writing repaints it).
void UpdateOwnTitle(CMDIDockFrameWnd& frame, LPCTSTR name, BOOL named)
{
    BOOL maximized = FALSE;
    CMDIChildWnd* child = frame.MDIGetActive(&maximized);
    // Without a maximised child the frame shows no bracketed caption. Then only a caller that has
    // a name writes anything; with named FALSE the caption stays as the platform left it.
    if (!maximized || child == nullptr || child->GetSafeHwnd() == nullptr) {
        if (named)
            frame.UpdateFrameTitleForDocument(name);
        return;
    }
    const CString own = frame.GetTitle();
    CString childText, current;
    child->GetWindowText(childText);
    frame.GetWindowText(current);
    // With the title "App" and a maximised child "Plan", both "App" and "App - [Plan]" are
    // accepted as they are. "Tools - App - [Plan]" is replaced by "App", to which the system adds
    // the bracket.
    if (current != own && current != own + " - [" + childText + "]")
        frame.SetWindowText(own);
}

}  // namespace

CMDIDockFrameWnd::CMDIDockFrameWnd() = default;

// After OnDestroy the lists are empty and the template is null, so nothing is deleted twice. The
// loops matter for a frame whose window was never created. Contexts go before the windows they
// hold as pages.
CMDIDockFrameWnd::~CMDIDockFrameWnd()
{
    for (CDockFrameWndContext* context : m_contexts)
        delete context;
    m_contexts.clear();
    for (CDockWindowInfo* window : m_windows)
        delete window;
    m_windows.clear();
    delete m_pSharedTemplate;
    m_pSharedTemplate = nullptr;
}

// --- Registry of docking windows -------------------------------------------------------------

CDockWindowInfo* CMDIDockFrameWnd::RegisterDockingWindow(UINT resourceId, CRuntimeClass* documentClass,
                                                         CRuntimeClass* viewClass, CRuntimeClass* frameClass,
                                                         int dockingWindowId, BOOL deferView,
                                                         BOOL deferWindows)
{
    // One template serves the whole registry. The first registration makes it with its own
    // document and view classes; later ones leave it as it is.
    if (m_pSharedTemplate == nullptr)
        m_pSharedTemplate =
            new CMultiDocTemplate(IDR_MAINFRAME, documentClass, RUNTIME_CLASS(CMDIDockChildWnd), viewClass);
    CDockWindowInfo* window =
        new CDockWindowInfo(dockingWindowId, resourceId, documentClass, viewClass, frameClass);
    // Set before Create, so that Create already finds the choice.
    window->SetViewDeferred(deferView);
    // A record that makes its own document makes its view with it, and so its windows.
    if (deferView && deferWindows && documentClass == nullptr) {
        // This record is registered without calling Create, which leaves its windows to be made
        // later. The branch needs both defer flags and no document class; any other combination
        // goes through Create at once.
        window->SetWindowsDeferred(TRUE);
        m_windows.push_back(window);
    } else if (window->Create()) {
        m_windows.push_back(window);
    }
    return window;
}

CDockWindowInfo* CMDIDockFrameWnd::FindDockingWindow(int dockingWindowId) const
{
    // If two windows share an id, the one registered first is found.
    for (CDockWindowInfo* window : m_windows)
        if (window->GetDockingWindowId() == dockingWindowId)
            return window;
    return nullptr;
}

CDockWindowInfo* CMDIDockFrameWnd::FindDockingWindowByView(CView* view) const
{
    // Null is refused up front, since it could otherwise match a window whose view has not been
    // made yet.
    if (view == nullptr)
        return nullptr;
    for (CDockWindowInfo* window : m_windows)
        if (window->GetView() == view)
            return window;
    return nullptr;
}

CDockWindowInfo* CMDIDockFrameWnd::GetDockingWindow(int index) const
{
    if (index < 0 || index >= (int)m_windows.size())
        return nullptr;
    return m_windows[index];
}

void CMDIDockFrameWnd::UnregisterDockingWindow(CDockWindowInfo* window)
{
    if (window == nullptr)
        return;
    // The page leaves its context before it is deleted, so the context keeps no pointer to it. The
    // caller's pointer is invalid after this call.
    if (window->GetFrameContext() != nullptr)
        window->GetFrameContext()->RemovePage(window);
    auto found = std::find(m_windows.begin(), m_windows.end(), window);
    if (found != m_windows.end())
        m_windows.erase(found);
    delete window;
}

// --- Frame contexts --------------------------------------------------------------------------

int CMDIDockFrameWnd::FindFreeFrameId() const
{
    // Gives the lowest unused id. 0 is the answer when the range is used up, which is why 0 can
    // also mean "choose one" in the creation methods.
    for (int id = DOCK_FRAME_ID_FIRST; id <= DOCK_FRAME_ID_LAST; ++id)
        if (FindFrameContext(id) == nullptr)
            return id;
    return 0;
}

CDockFrameWndContext* CMDIDockFrameWnd::CreateFrameContext(int frameId)
{
    if (frameId == 0)
        frameId = FindFreeFrameId();
    // Still 0 after the search means that no id is free.
    if (frameId == 0)
        return nullptr;
    CDockFrameWndContext* context = new CDockFrameWndContext(this);
    // The context joins the list only after Create has succeeded, so a failed one can be deleted
    // without touching the registry.
    if (!context->Create(frameId, CDockFrameWndContext::stateMDIChild)) {
        delete context;
        return nullptr;
    }
    m_contexts.push_back(context);
    return context;
}

CDockFrameWndContext* CMDIDockFrameWnd::CreateHostPendingFrameContext(int frameId, int firstState,
                                                                      BOOL deferWindows)
{
    if (frameId == 0)
        frameId = FindFreeFrameId();
    // Unlike CreateFrameContext, this refuses an id that is already in use, so the caller gets
    // nullptr and not a second context with the same id.
    if (frameId == 0 || FindFrameContext(frameId) != nullptr)
        return nullptr;
    CDockFrameWndContext* context = new CDockFrameWndContext(this);
    if (!context->CreateHostPending(frameId, firstState, deferWindows)) {
        delete context;
        return nullptr;
    }
    m_contexts.push_back(context);
    return context;
}

void CMDIDockFrameWnd::MakePendingHosts()
{
    // Walks a copy, because making a host can change m_contexts. IsFrameContext then skips entries
    // that disappeared meanwhile, and hosts waiting to be shown are left to wait.
    for (CDockFrameWndContext* context : std::vector<CDockFrameWndContext*>(m_contexts))
        if (IsFrameContext(context) && !context->IsHostWaitingForShow())
            context->MakePendingHost();
}

CDockFrameWndContext* CMDIDockFrameWnd::FindFrameContext(int frameId) const
{
    for (CDockFrameWndContext* context : m_contexts)
        if (context->GetFrameId() == frameId)
            return context;
    return nullptr;
}

CDockFrameWndContext* CMDIDockFrameWnd::GetFrameContextAt(int index) const
{
    if (index < 0 || index >= (int)m_contexts.size())
        return nullptr;
    return m_contexts[index];
}

BOOL CMDIDockFrameWnd::IsFrameContext(const CDockFrameWndContext* context) const
{
    // Compares addresses without following the pointer, so it can be asked about a context that
    // may already be deleted. Several callers depend on this after a call that can destroy
    // contexts.
    return context != nullptr && std::find(m_contexts.begin(), m_contexts.end(), context) != m_contexts.end();
}

BOOL CMDIDockFrameWnd::DockFrameContext(CDockFrameWndContext* context)
{
    return context != nullptr && context->ChangeState(CDockFrameWndContext::stateDocking);
}

void CMDIDockFrameWnd::DestroyFrameContext(CDockFrameWndContext* context)
{
    // The context must not be null, as it is used below without a test. Its active role ends
    // first, while the event child and the list still know it.
    if (GetActiveFrameContext() == context)
        SetActiveFrameContext(nullptr);
    // This also clears the last active pointer, which SetActiveFrameContext(nullptr) leaves alone.
    if (m_pEventChild != nullptr)
        m_pEventChild->ForgetFrameContext(context);
    if (m_pRemembered == context)
        m_pRemembered = nullptr;
    auto found = std::find(m_contexts.begin(), m_contexts.end(), context);
    if (found != m_contexts.end())
        m_contexts.erase(found);
    // Destroying windows sends messages that can come back to this frame. By now neither the list
    // nor the remembered pointers lead to the dying context.
    context->DestroyWindows();
    delete context;
}

void CMDIDockFrameWnd::RemoveEmptyFrameContexts()
{
    bool removed = false;
    for (int i = (int)m_contexts.size() - 1; i >= 0; --i) {
        // Going backwards, an erase does not move the entries still to be visited. The index is
        // checked again because destroying one context may shorten the list by more than one.
        if (i < (int)m_contexts.size() && m_contexts[i]->GetPageCount() == 0) {
            DestroyFrameContext(m_contexts[i]);
            removed = true;
        }
    }
    // One layout pass serves the whole batch of removals.
    if (removed && m_hWnd != nullptr)
        RecalcLayout();
}

// --- Active frame context ---------------------------------------------------------------------

CDockFrameWndContext* CMDIDockFrameWnd::GetActiveFrameContext() const
{
    return m_pEventChild != nullptr ? m_pEventChild->GetActiveFrameContext() : nullptr;
}

CDockFrameWndContext* CMDIDockFrameWnd::GetCurrentFrameContext() const
{
    // A context in state MDI child can be current without being the active one kept by the event
    // child. In that case the MDI-active child is asked, and its context counts only while
    // visible.
    CDockFrameWndContext* active = GetActiveFrameContext();
    if (active != nullptr)
        return active;
    CMDIChildWnd* child = m_hWndMDIClient != nullptr ? MDIGetActive() : nullptr;
    CMDIDockChildWnd* host = DYNAMIC_DOWNCAST(CMDIDockChildWnd, child);
    if (host != nullptr && host->GetFrameContext() != nullptr && host->GetFrameContext()->IsVisible())
        return host->GetFrameContext();
    return nullptr;
}

void CMDIDockFrameWnd::SetActiveFrameContext(CDockFrameWndContext* context)
{
    if (m_pEventChild == nullptr)
        return;
    m_pEventChild->SetActiveFrameContext(context);
    // Clearing the active context keeps the last one, so FindFocusFrameContext can still name it
    // when the application is deactivated.
    if (context == nullptr)
        return;
    m_pEventChild->SetLastFrameContext(context);
    if (context->GetMDIChild() == nullptr && IsAlive(m_pEventChild)) {
        // No document window stays MDI-active beside an active docking window.
        BOOL maximized = FALSE;
        CMDIChildWnd* active = MDIGetActive(&maximized);
        // A maximised child stays MDI-active, so "event child is active" does not hold for that
        // case; FindFocusFrameContext has a separate branch for it.
        if (!maximized && active != m_pEventChild)
            MDIActivate(m_pEventChild);
    }
    CDockWindowInfo* page = context->GetActiveDockingWindow();
    if (page != nullptr && m_hWnd != nullptr)
        UpdateOwnTitle(*this, page->ExpandCaption(), TRUE);
}

void CMDIDockFrameWnd::UpdateDockingCaptions()
{
    CDockFrameWndContext* active = GetActiveFrameContext();
    for (CDockFrameWndContext* context : m_contexts) {
        // A host that waits to be shown has nothing to draw.
        if (context->IsHostWaitingForShow())
            continue;
        CControlBarEx* bar = context->GetControlBar();
        if (bar == nullptr || !IsAlive(bar) ||
            context->GetDockingState() == CDockFrameWndContext::stateMDIChild)
            continue;
        // A floating bar is drawn in a mini frame, which is told its state by message: FS_ACTIVATE
        // for the active context, FS_DEACTIVATE for the others. A docked bar has no such frame and
        // places its client again.
        if (bar->IsFloating()) {
            CFrameWnd* mini = bar->GetParentFrame();
            if (mini != nullptr && mini->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWndEx)))
                mini->SendMessage(WM_FLOATSTATUS, context == active ? FS_ACTIVATE : FS_DEACTIVATE, 0);
        } else {
            bar->PlaceClient();
        }
    }
}

CDockFrameWndContext* CMDIDockFrameWnd::FindFocusFrameContext() const
{
    BOOL maximized = FALSE;
    CMDIChildWnd* active = m_hWndMDIClient != nullptr ? MDIGetActive(&maximized) : nullptr;
    // With a maximised child the event child is not made active, so the focus itself has to tell.
    // The walk goes up through the parents to the nearest bar, and no bar on the way means no
    // docking window had the focus.
    if (active != nullptr && maximized) {
        for (HWND wnd = ::GetFocus(); wnd != nullptr && wnd != m_hWnd; wnd = ::GetParent(wnd)) {
            // FromHandlePermanent gives null for a window without a C++ object of its own, and the
            // walk simply goes on to its parent.
            CControlBarEx* bar = DYNAMIC_DOWNCAST(CControlBarEx, CWnd::FromHandlePermanent(wnd));
            if (bar != nullptr)
                return bar->GetFrameContext();
        }
        return nullptr;
    }
    CDockFrameWndContext* last = m_pEventChild != nullptr ? m_pEventChild->GetLastFrameContext() : nullptr;
    // Otherwise the event child being MDI-active is the sign that a docking window was in use. Any
    // other active child means the user was in that window, so nothing is remembered.
    if (last == nullptr || (active != nullptr && active != m_pEventChild))
        return nullptr;
    HWND popup = ::GetLastActivePopup(m_hWnd);
    CWnd* popupWnd = CWnd::FromHandlePermanent(popup);
    // The last active popup is the frame itself when no popup is open. A floating docking frame
    // counts as well, but a dialog does not.
    if (popup == m_hWnd || (popupWnd != nullptr && popupWnd->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWndEx))))
        return last;
    return nullptr;
}

// Runs ahead of both command routes. A pending restore comes first, because it can change the
// active context that the next steps compare with. The bar is examined only if the focus was not
// found in an MDI child.
void CMDIDockFrameWnd::SyncActiveFrameWithFocus()
{
    if (m_hWnd == nullptr || m_pEventChild == nullptr)
        return;
    if (m_bRestorePending)
        RestoreRememberedFrameContext();
    if (FollowFocusIntoMDIChild())
        return;
    FollowFocusIntoBar();
}

void CMDIDockFrameWnd::RestoreRememberedFrameContext()
{
    // The remembered context may have been destroyed since, so it is checked against the list
    // before it is used.
    if (IsFrameContext(m_pRemembered) && !IsIconic()) {
        if (MDIGetActive() == m_pEventChild && m_pEventChild->GetLastFrameContext() == m_pRemembered &&
            m_pRemembered->IsVisible())
            m_pRemembered->Activate(nullptr);
    }
    // Both members are reset whether or not the context was activated: a restore is tried once
    // and, for a minimised frame, dropped rather than postponed.
    m_bRestorePending = FALSE;
    m_pRemembered = nullptr;
}

BOOL CMDIDockFrameWnd::FollowFocusIntoMDIChild()
{
    CFrameWnd* frame = FocusParentFrame();
    // With no active context there is nothing to take the active role from, and the method leaves
    // things as they are.
    if (frame == nullptr || GetActiveFrameContext() == nullptr)
        return FALSE;
    if (frame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) && !frame->IsKindOf(RUNTIME_CLASS(CMDIDockChildWnd))) {
        // The focus is in an ordinary document window: it becomes the active one.
        SetActiveFrameContext(nullptr);
        CMDIChildWnd* child = static_cast<CMDIChildWnd*>(frame);
        MDIActivate(child);
        // The menu is switched explicitly and the bar redrawn. The captions come after the active
        // context was cleared, so they are drawn without an active docking window.
        child->OnUpdateFrameMenu(TRUE, child, nullptr);
        DrawMenuBar();
        UpdateDockingCaptions();
        OnUpdateFrameTitle(TRUE);
        return TRUE;
    }
    // The same CDockFrame class can sit in a bar, so its parent frame decides. Any parent other
    // than a CMDIDockChildWnd gives FALSE, and FollowFocusIntoBar gets its turn.
    CFrameWnd* host = frame->IsKindOf(RUNTIME_CLASS(CDockFrame)) ? frame->GetParentFrame() : nullptr;
    if (host == nullptr || !host->IsKindOf(RUNTIME_CLASS(CMDIDockChildWnd)))
        return FALSE;
    // The focus is in a docking window in state MDI child: its host becomes the active one.
    SetActiveFrameContext(nullptr);
    HMENU own = static_cast<CDockFrame*>(frame)->GetOwnMenu();
    // A page frame without a menu of its own leaves the current menu in place.
    if (own != nullptr) {
        ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)own, 0);
        DrawMenuBar();
    }
    MDIActivate(host);
    UpdateDockingCaptions();
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

void CMDIDockFrameWnd::FollowFocusIntoBar()
{
    // The nearest bar above the focus ends the walk, whether or not anything had to be activated.
    for (HWND wnd = ::GetFocus(); wnd != nullptr && wnd != m_hWnd; wnd = ::GetParent(wnd)) {
        CControlBarEx* bar = DYNAMIC_DOWNCAST(CControlBarEx, CWnd::FromHandlePermanent(wnd));
        if (bar == nullptr)
            continue;
        CDockFrameWndContext* context = bar->GetFrameContext();
        CDockFrameWndContext* active = GetActiveFrameContext();
        // Nothing happens when this context is already active, or when the active context uses the
        // same bar. Without these tests each command would activate it again and move the focus.
        if (context != nullptr && context != active &&
            (active == nullptr || active->GetControlBar() != bar)) {
            CDockWindowInfo* page = context->GetActiveDockingWindow();
            context->Activate(page);
            // The page may not have a live view yet, so the focus moves only when there is a
            // window to receive it.
            if (page != nullptr && IsAlive(page->GetView()))
                page->GetView()->SetFocus();
            UpdateDockingCaptions();
        }
        break;
    }
}

BOOL CMDIDockFrameWnd::IsDockingMDIChild(const CWnd* wnd) const
{
    return wnd != nullptr && (wnd->IsKindOf(RUNTIME_CLASS(CMDIDockChildWnd)) ||
                              wnd->IsKindOf(RUNTIME_CLASS(CMDIDockEventChildWnd)));
}

// --- Hosts ------------------------------------------------------------------------------------

CDockFrameHost* CMDIDockFrameWnd::CreateBarHost(CDockFrameWndContext* context, LPCTSTR title)
{
    const DWORD style =
        WS_CHILD | CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    const CRect floatRect = context->GetFloatRect();
    CControlBarEx* bar = new CControlBarEx;
    if (!bar->CreateBar(context, title, this, floatRect.Width(), floatRect.Height(), context->GetFrameId(),
                        style)) {
        // m_bAutoDelete is not set at this point, so the bar has to be deleted by hand.
        delete bar;
        return nullptr;
    }
    // The bar is dragged, merged and resized by the frame contexts' own drag context.
    bar->m_pDockContext = new CDockContextEx(bar);
    // Comes after the drag context is assigned: the framework's EnableDocking makes a standard
    // context when it finds none.
    bar->EnableDocking(CBRS_ALIGN_ANY);
    // From here on the bar deletes itself along with its window. Set before creation succeeded, it
    // could clash with the delete above.
    bar->m_bAutoDelete = TRUE;
    return bar;
}

CDockFrameHost* CMDIDockFrameWnd::CreateMDIChildHost(CDockFrameWndContext* context, UINT resourceId)
{
    CObject* object = RUNTIME_CLASS(CMDIDockChildWnd)->CreateObject();
    CMDIDockChildWnd* child = DYNAMIC_DOWNCAST(CMDIDockChildWnd, object);
    // CreateObject can return null, or an object that fails the cast; deleting the original
    // pointer is right for both.
    if (child == nullptr) {
        delete object;
        return nullptr;
    }
    CCreateContext create = {};
    if (!child->LoadFrame(resourceId, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, this, &create)) {
        delete child;
        return nullptr;
    }
    // Set only after LoadFrame, so size and move messages sent during creation find no context and
    // cannot overwrite the stored placement.
    child->SetFrameContext(context);
    return child;
}

// --- Docking ----------------------------------------------------------------------------------

void CMDIDockFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWndEx);
    CMDIFrameWnd::EnableDocking(dwDockStyle);
}

CDockBar* CMDIDockFrameWnd::NewDockBar() { return new CDockBarEx; }

void CMDIDockFrameWnd::StoreDockedBarSizes()
{
    // The window size, not the client size: the dock bars lay a bar out at exactly its
    // docked size, borders included, so a client size would shrink it at every store.
    for (CDockFrameWndContext* context : m_contexts) {
        if (context->IsHostWaitingForShow())
            continue;  // hidden, without a bar
        CControlBarEx* bar = context->GetControlBar();
        // Hidden and floating bars are passed over, because their window size says nothing about
        // the docked size to be kept.
        if (bar == nullptr || !IsAlive(bar) || bar->IsFloating() || !bar->IsWindowVisible())
            continue;
        CRect rect;
        bar->GetWindowRect(&rect);
        // The two orientations are stored separately. A bar 600 by 120 along the top updates only
        // the horizontal size, and the size for the left or right side stays as it was.
        if (bar->GetBarStyle() & CBRS_ORIENT_HORZ)
            context->SetHorzSize(rect.Size());
        else
            context->SetVertSize(rect.Size());
    }
}

void CMDIDockFrameWnd::KeepFloatingFramesOnScreen()
{
    for (CDockFrameWndContext* context : m_contexts)
        context->KeepOnScreen();
}

void CMDIDockFrameWnd::HideFloatingBars()
{
    for (CDockFrameWndContext* context : m_contexts)
        context->HideIfFloating();
}

// --- Layout ------------------------------------------------------------------------------------

BOOL CMDIDockFrameWnd::SaveLayout(CArchive& ar, const char* header)
{
    // A waiting bar that no layout placed has no records to write: it is made as it comes.
    MakeWaitingBars(waitingBarsUnplaced);
    CDockingLayout layout;
    for (CDockFrameWndContext* context : m_contexts) {
        layout.m_frames.emplace_back();
        context->SaveLayout(layout.m_frames.back());
    }
    try {
        GetDockState(layout.m_state);
    } catch (CException* e) {
        // Framework exceptions are thrown as pointers and must be deleted by the catcher. Write
        // has not run yet, so the archive holds nothing of this layout.
        e->Delete();
        return FALSE;
    }
    return layout.Write(ar, header);
}

BOOL CMDIDockFrameWnd::LoadLayout(CArchive& ar, const char* header)
{
    // Hosts that wait to be shown are made first: the layout then moves them as it moves
    // the others. So are the bars a layout placed, and, unless this layout may keep them
    // waiting, those that wait for their first layout.
    MakeWaitingHosts();
    MakeWaitingBars(m_bDeferHiddenHosts ? waitingBarsPlaced : waitingBarsAll);
    // Cleared before the contexts are hidden, so that no hidden one stays active while the layout
    // is applied.
    SetActiveFrameContext(nullptr);
    for (CDockFrameWndContext* context : m_contexts)
        context->Show(FALSE);
    RecalcLayout();
    CDockingLayout layout;
    try {
        if (!layout.Read(ar, header))
            return FALSE;
        // A host kept waiting depends on the dock state that is applied further down, so waiting
        // is allowed only when that state will in fact be used.
        const BOOL defer = m_bDeferHiddenHosts && layout.m_bStateUsable && !layout.m_bStateTooLarge;
        // Points into the local layout object, so it must not outlive this call; the returns below
        // and the catch block set it back to null.
        m_pLoadingState = &layout.m_state;
        for (const CDockFrameLayout& frame : layout.m_frames) {
            // A record with an unknown id gets a new context. An id within the allowed range is
            // kept; one outside it becomes 0, which asks for the lowest free id. If no context can
            // be made, the record is skipped.
            CDockFrameWndContext* context = FindFrameContext(frame.nFrameId);
            if (context == nullptr)
                context = CreateFrameContext(frame.nFrameId >= DOCK_FRAME_ID_FIRST &&
                                                     frame.nFrameId <= DOCK_FRAME_ID_LAST
                                                 ? frame.nFrameId
                                                 : 0);
            if (context == nullptr)
                continue;
            // Waiting needs three things: the layout allows it, the host has not been made yet,
            // and the dock state does not need the host for this frame.
            const BOOL keep = defer && context->IsHostPending() &&
                              CanKeepHostWaiting(layout.m_state, frame.nFrameId, frame.nDockingState);
            // A frame left without windows for a wait that does not come gets them now, before
            // the layout moves it, as it would have had them from its creation.
            if (!keep)
                context->MakeWindows();
            context->SetKeepHostWaiting(keep);
            context->LoadLayout(frame);
            // The permission covers only the LoadLayout call above; a later request to show the
            // context is not held back by it.
            context->SetKeepHostWaiting(FALSE);
        }
        if (layout.m_bStateTooLarge) {
            m_pLoadingState = nullptr;
            // The contexts were hidden at the start, so they are shown again before the oversized
            // layout is given up.
            for (CDockFrameWndContext* context : m_contexts)
                context->Show(TRUE);
            return FALSE;
        }
        if (!layout.m_bStateUsable) {
            m_pLoadingState = nullptr;
            return FALSE;
        }
        // Has to come before SetDockState, which arranges bars: by then each waiting bar must
        // either exist or be marked to go on waiting.
        KeepOrMakeWaitingBars(layout.m_state, defer);
        SetDockState(layout.m_state);
        m_pLoadingState = nullptr;
    } catch (CException* e) {
        e->Delete();
        m_pLoadingState = nullptr;
        // What waits was kept for a dock state that is not applied: made as the others are.
        MakeWaitingHosts();
        MakeWaitingBars(waitingBarsAll);
        return FALSE;
    }
    // The windows the layout shows get their deferred views.
    for (CDockFrameWndContext* context : std::vector<CDockFrameWndContext*>(m_contexts))
        if (context->IsHostShown())
            context->MakePendingViews();
    // Runs after the pages have found their frames, since a context can become empty only through
    // that. Captions are updated last, for the contexts that remain.
    RemoveEmptyFrameContexts();
    UpdateDockingCaptions();
    return TRUE;
}

BOOL CMDIDockFrameWnd::SaveLayoutToProfile(const char* section, const char* entry, const char* header)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    return SaveDockingLayoutToProfile(app->GetProfileStore(), section, entry,
                                      [&](CArchive& ar) { return SaveLayout(ar, header); });
}

BOOL CMDIDockFrameWnd::LoadLayoutFromProfile(const char* section, const char* entry, const char* header)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    return LoadDockingLayoutFromProfile(app->GetProfileStore(), section, entry,
                                        [&](CArchive& ar) { return LoadLayout(ar, header); });
}

// --- Active document and view -----------------------------------------------------------------

CFrameWnd* CMDIDockFrameWnd::GetActiveFrame()
{
    // The frame around the focus wins, and that can be a page's frame inside a bar rather than an
    // MDI child.
    CFrameWnd* frame = FocusParentFrame();
    if (frame != nullptr)
        return frame;
    return CMDIFrameWnd::GetActiveFrame();
}

CDocument* CMDIDockFrameWnd::GetActiveDockingDocument()
{
    CDockFrameWndContext* active = GetActiveFrameContext();
    // The search goes from the nearest source to the widest: the page in the active context's bar,
    // the frame around the focus, the event child's active page, then the active frame. A page
    // without a document does not stop this first step.
    if (active != nullptr && active->GetActiveDockingWindow() != nullptr &&
        active->GetControlBar() != nullptr) {
        // The bar is asked for its context, and that context's selected page is used; it need not
        // be the active context itself.
        CDockFrameWndContext* barContext = active->GetControlBar()->GetFrameContext();
        CDockWindowInfo* page = barContext != nullptr ? barContext->GetActiveDockingWindow() : nullptr;
        if (page != nullptr && page->GetDocument() != nullptr)
            return page->GetDocument();
    }
    CFrameWnd* focusFrame = FocusParentFrame();
    // The main frame is left out, since its answer would end the search before the event child's
    // page was tried.
    if (focusFrame != nullptr && !focusFrame->IsKindOf(RUNTIME_CLASS(CMDIDockFrameWnd)))
        return focusFrame->GetActiveDocument();
    CDockFrameWndContext* eventActive =
        m_pEventChild != nullptr ? m_pEventChild->GetActiveFrameContext() : nullptr;
    CDockWindowInfo* eventPage = eventActive != nullptr ? eventActive->GetActiveDockingWindow() : nullptr;
    if (eventPage != nullptr)
        return eventPage->GetDocument();
    CFrameWnd* frame = GetActiveFrame();
    return frame != nullptr ? frame->GetActiveDocument() : nullptr;
}

CView* CMDIDockFrameWnd::GetActiveDockingView()
{
    CDockFrameWndContext* active = GetActiveFrameContext();
    if (active != nullptr && active->GetActiveDockingWindow() != nullptr &&
        active->GetControlBar() != nullptr) {
        CDockFrameWndContext* barContext = active->GetControlBar()->GetFrameContext();
        CDockWindowInfo* page = barContext != nullptr ? barContext->GetActiveDockingWindow() : nullptr;
        // The same order as for the document, but here a step counts only if it yields a view, so
        // a page with a deferred view lets the search go on.
        if (page != nullptr && page->GetView() != nullptr)
            return page->GetView();
    }
    CFrameWnd* focusFrame = FocusParentFrame();
    if (focusFrame != nullptr && !focusFrame->IsKindOf(RUNTIME_CLASS(CMDIDockFrameWnd)) &&
        focusFrame->GetActiveView() != nullptr)
        return focusFrame->GetActiveView();
    CDockFrameWndContext* eventActive =
        m_pEventChild != nullptr ? m_pEventChild->GetActiveFrameContext() : nullptr;
    CDockWindowInfo* eventPage = eventActive != nullptr ? eventActive->GetActiveDockingWindow() : nullptr;
    if (eventPage != nullptr && eventPage->GetView() != nullptr)
        return eventPage->GetView();
    CFrameWnd* frame = GetActiveFrame();
    return frame != nullptr ? frame->GetActiveView() : nullptr;
}

void CMDIDockFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // The platform writes its title first, and the docking title then replaces it; in the other
    // order the platform would overwrite the page's name.
    CMDIFrameWnd::OnUpdateFrameTitle(bAddToTitle);
    CDockFrameWndContext* active = GetActiveFrameContext();
    CDockWindowInfo* page = active != nullptr ? active->GetActiveDockingWindow() : nullptr;
    if (page == nullptr) {
        UpdateOwnTitle(*this, nullptr, FALSE);
        return;
    }
    // A page with a document is named by the document's path, one without by its own caption.
    if (page->GetDocument() != nullptr)
        UpdateOwnTitle(*this, page->GetDocument()->GetPathName(), TRUE);
    else
        UpdateOwnTitle(*this, page->ExpandCaption(), TRUE);
    active->UpdateCaptions();
}

HMENU CMDIDockFrameWnd::GetWindowMenuPopup(HMENU)
{
    return nullptr;  // the window list is built here, not by the MDI client
}

HMENU CMDIDockFrameWnd::FindWindowMenu(HMENU menuBar) const
{
    // The qualified call passes by the override above, which answers null, and so finds the real
    // menu. The cast is needed because the platform's method is not const.
    return const_cast<CMDIDockFrameWnd*>(this)->CMDIFrameWnd::GetWindowMenuPopup(menuBar);
}

// --- Routing ------------------------------------------------------------------------------------

BOOL CMDIDockFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The Edit commands and their keys (Select All, Undo, Copy ...) act on the text being
    // typed when an edit box has the focus, not on the items of the window around it.
    if (pHandlerInfo == nullptr && (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI))
        if (CWnd* edit = FocusedEditControlOf(m_hWnd))
            if (RouteEditControlCommand(edit, nID, nCode,
                                        static_cast<CCmdUI*>(nCode == CN_COMMAND ? nullptr : pExtra)))
                return TRUE;
    SyncActiveFrameWithFocus();
    CDockFrameWndContext* active = GetActiveFrameContext();
    // A bar may route a message back to this frame. With the flag set, that inner call goes
    // straight to the platform, which prevents an endless loop between the two.
    if (active != nullptr && !m_bForwardingRoute && active->GetActiveDockingWindow() != nullptr) {
        CControlBarEx* bar = active->GetControlBar();
        if (IsAlive(bar)) {
            FlagGuard guard(m_bForwardingRoute);
            if (bar->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                return TRUE;
        }
    }
    return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIDockFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A menu item, key or tool bar button (no other control's notification) goes to a
    // focused edit box first, as in OnCmdMsg: the route below hands it to the active tool
    // window straight away.
    if (lParam == 0 || HIWORD(wParam) == 0)
        if (CWnd* edit = FocusedEditControlOf(m_hWnd))
            if (RouteEditControlCommand(edit, LOWORD(wParam), CN_COMMAND, nullptr))
                return TRUE;
    SyncActiveFrameWithFocus();
    CDockFrameWndContext* active = GetActiveFrameContext();
    // This flag is separate from the one in OnCmdMsg: while a command is being forwarded here, the
    // OnCmdMsg calls it causes can still reach the active bar.
    if (active != nullptr && !m_bForwardingCommand && active->GetActiveDockingWindow() != nullptr) {
        CControlBarEx* bar = active->GetControlBar();
        if (IsAlive(bar)) {
            FlagGuard guard(m_bForwardingCommand);
            if (bar->OnCommand(wParam, lParam))
                return TRUE;
        }
    }
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

// --- Window life ---------------------------------------------------------------------------------

int CMDIDockFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    CMDIDockEventChildWnd* child = new CMDIDockEventChildWnd;
    if (!child->Create(nullptr, "UnvisibleEventWnd", WS_CHILD, CRect(0, 0, 1, 1), this, nullptr)) {
        delete child;
        // Without the event child there is nowhere to keep the active context, so the creation of
        // the main frame fails as a whole.
        return -1;
    }
    m_pEventChild = child;
    return 0;
}

void CMDIDockFrameWnd::OnDestroy()
{
    // The contexts and pages are taken down while the frame's own window still exists; the base
    // class comes last.
    delete m_pSharedTemplate;
    m_pSharedTemplate = nullptr;
    m_pRemembered = nullptr;
    m_bRestorePending = FALSE;
    if (m_pEventChild != nullptr)
        m_pEventChild->SetActiveFrameContext(nullptr);
    while (!m_contexts.empty()) {
        CDockFrameWndContext* context = m_contexts.front();
        // Each context leaves the list before its windows are destroyed, and the loop takes the
        // front entry anew each time. Messages sent by the destruction therefore do not find it,
        // and changes to the list do no harm.
        m_contexts.erase(m_contexts.begin());
        if (m_pEventChild != nullptr)
            m_pEventChild->ForgetFrameContext(context);
        context->DestroyWindows();
        delete context;
    }
    // The pages go after the contexts that refer to them.
    while (!m_windows.empty()) {
        CDockWindowInfo* window = m_windows.front();
        m_windows.erase(m_windows.begin());
        delete window;
    }
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos forward, so the position of the current entry is saved for RemoveAt.
        POSITION current = pos;
        CObject* bar = static_cast<CObject*>(m_listControlBars.GetNext(pos));
        // The platform's cleanup also walks this list, and must not meet bars that went with their
        // contexts.
        if (bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CControlBarEx)))
            m_listControlBars.RemoveAt(current);
    }
    // Bars that still wait are not made while the frame goes.
    for (BarMaker& maker : m_barMakers)
        if (maker.zMark != nullptr && ::IsWindow(maker.zMark))
            ::DestroyWindow(maker.zMark);
    m_barMakers.clear();
    m_waiting.clear();
    if (m_hWaitingParent != nullptr && ::IsWindow(m_hWaitingParent))
        ::DestroyWindow(m_hWaitingParent);
    m_hWaitingParent = nullptr;
    m_pEventChild = nullptr;  // the window goes with the MDI client and deletes itself
    CMDIFrameWnd::OnDestroy();
}

void CMDIDockFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CMDIFrameWnd::OnSize(nType, cx, cy);
    static const UINT dockBarIds[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                      AFX_IDW_DOCKBAR_RIGHT};
    for (UINT id : dockBarIds) {
        CWnd* dockBar = GetDlgItem(id);
        if (dockBar != nullptr)
            dockBar->Invalidate();
    }
    if (nType != SIZE_MINIMIZED) {
        // Docked bars scale with the window during this layout.
        FlagGuard guard(m_bSizing);
        // Only this pass runs with m_bSizing set, and the flag is cleared when the block ends. A
        // minimised window is left out, because its tiny client area would squeeze the docked
        // bars.
        RecalcLayout();
    }
}

LRESULT CMDIDockFrameWnd::OnActivateAppMessage(WPARAM wParam, LPARAM)
{
    Default();
    if (!wParam) {
        // Deactivating the application saves the context in use and then clears the active one, so
        // the captions are drawn inactive.
        m_pRemembered = FindFocusFrameContext();
        SetActiveFrameContext(nullptr);
        UpdateDockingCaptions();
    } else if (m_pRemembered != nullptr) {
        // Only a mark is set on return; SyncActiveFrameWithFocus does the restoring at its next
        // call.
        m_bRestorePending = TRUE;
    }
    return 0;
}

LRESULT CMDIDockFrameWnd::OnEnterSizeMoveMessage(WPARAM, LPARAM)
{
    // A context remembered by an earlier message is kept, as it is older than whatever the focus
    // says now.
    if (m_pRemembered == nullptr)
        m_pRemembered = FindFocusFrameContext();
    return Default();
}

LRESULT CMDIDockFrameWnd::OnExitSizeMoveMessage(WPARAM, LPARAM)
{
    if (m_pRemembered != nullptr)
        m_bRestorePending = TRUE;
    return Default();
}

// --- Menus -------------------------------------------------------------------------------------

std::vector<HWND> CMDIDockFrameWnd::VisibleMDIChildren() const
{
    std::vector<HWND> children;
    if (m_hWndMDIClient == nullptr)
        return children;
    // Lists the children from the top of the Z order down. The event child is created hidden and
    // so stays out. Menu ids are positions in this list, which is why menu and command must both
    // use it.
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if (::IsWindowVisible(child))
            children.push_back(child);
    return children;
}

LRESULT CMDIDockFrameWnd::OnInitMenuMessage(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = Default();
    HMENU menuBar = (HMENU)wParam;
    HMENU windowMenu = FindWindowMenu(menuBar);
    if (windowMenu == nullptr)
        return result;
    (void)lParam;
    // The platform's own MDI child items go; the list is built below.
    const int popups = ::GetMenuItemCount(menuBar);
    for (int p = 0; p < popups; ++p) {
        HMENU popup = ::GetSubMenu(menuBar, p);
        if (popup == nullptr)
            continue;
        // Backwards, so that removing an item does not shift those still to be checked.
        for (int i = ::GetMenuItemCount(popup) - 1; i >= 0; --i) {
            const UINT id = ::GetMenuItemID(popup, i);
            if (id < mdiChildItemFirst || id > mdiChildItemLast)
                continue;
            ::RemoveMenu(popup, i, MF_BYPOSITION);
            // The item before the first child entry is the separator above the list. With the
            // entry at 5, positions 5 and 4 are removed; the extra step down and the loop's own
            // continue at 3.
            if (id == mdiChildItemFirst && i > 1) {
                ::RemoveMenu(popup, i - 1, MF_BYPOSITION);
                --i;
            }
        }
    }
    for (int i = ::GetMenuItemCount(windowMenu) - 1; i >= 0; --i) {
        const UINT id = ::GetMenuItemID(windowMenu, i);
        // Takes out what the previous opening of the menu added, including the entry for the
        // window list dialog at the end of the range.
        if (id >= ID_DOCK_WINDOW_FIRST && id <= ID_DOCK_WINDOW_LIST)
            ::RemoveMenu(windowMenu, i, MF_BYPOSITION);
    }
    for (int i = ::GetMenuItemCount(windowMenu) - 1; i >= 0; --i) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE;
        // Stops at the first item from the bottom that is not a separator. Without this loop, each
        // opening would leave one more separator behind.
        if (!::GetMenuItemInfoA(windowMenu, i, TRUE, &info) || !(info.fType & MFT_SEPARATOR))
            break;
        ::RemoveMenu(windowMenu, i, MF_BYPOSITION);
    }
    ::AppendMenuA(windowMenu, MF_SEPARATOR, 0, nullptr);
    CMDIChildWnd* active = MDIGetActive();
    if (active != nullptr) {
        UINT id = ID_DOCK_WINDOW_FIRST;
        for (HWND child : VisibleMDIChildren()) {
            // Ids stop short of ID_DOCK_WINDOW_LIST, which belongs to the dialog entry below.
            // Windows beyond that number get no item of their own.
            if (id >= ID_DOCK_WINDOW_LIST)
                break;
            // Longer captions are cut to 255 characters plus the terminating zero. The check mark
            // goes to the MDI-active child, so none appears while the hidden event child is
            // active.
            char text[256] = {};
            ::GetWindowTextA(child, text, sizeof(text));
            ::AppendMenuA(windowMenu, MF_STRING | (child == active->m_hWnd ? MF_CHECKED : 0), id, text);
            ++id;
        }
        CString more;
        more.LoadString(IDS_DOCK_WINDOW_LIST);
        ::AppendMenuA(windowMenu, MF_STRING, ID_DOCK_WINDOW_LIST, more);
    }
    return result;
}

void CMDIDockFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    // The platform's update runs first, so the marks set below are the ones that stay. Popups
    // without these ids are unaffected, as the menu calls change nothing for an id they cannot
    // find.
    CMDIFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    CDockFrameWndContext* active = GetActiveFrameContext();
    if (active == nullptr || pPopupMenu == nullptr)
        return;
    HMENU menu = pPopupMenu->GetSafeHmenu();
    const int state = active->GetDockingState();
    ::CheckMenuItem(menu, ID_DOCK_DOCKING,
                    MF_BYCOMMAND | (state == CDockFrameWndContext::stateDocking ? MF_CHECKED : MF_UNCHECKED));
    ::CheckMenuItem(menu, ID_DOCK_FLOATING,
                    MF_BYCOMMAND |
                        (state == CDockFrameWndContext::stateFloating ? MF_CHECKED : MF_UNCHECKED));
    CDockWindowInfo* page = active->GetActiveDockingWindow();
    // Hiding is offered only for pages that survive being closed, the same rule as in
    // OnHideCommand.
    if (page != nullptr && page->GetCloseDestroys())
        ::EnableMenuItem(menu, ID_DOCK_HIDE, MF_BYCOMMAND | MF_GRAYED);
}

// --- Commands ------------------------------------------------------------------------------------

void CMDIDockFrameWnd::AfterToggle(CDockFrameWndContext* context)
{
    // The toggle may have destroyed the context, so the pointer is looked up in the list before it
    // is used. Only a context that ended up as an MDI child needs the extra work.
    if (IsFrameContext(context) && context->GetDockingState() == CDockFrameWndContext::stateMDIChild) {
        UpdateDockingCaptions();
        context->Show(TRUE);
    }
}

void CMDIDockFrameWnd::OnDockingCommand()
{
    CDockFrameWndContext* context = GetCurrentFrameContext();
    if (context == nullptr)
        return;
    // The pointer may be invalid after this call; AfterToggle is written to cope with that.
    context->OnDockingCommand();
    AfterToggle(context);
}

void CMDIDockFrameWnd::OnFloatingCommand()
{
    CDockFrameWndContext* context = GetCurrentFrameContext();
    if (context == nullptr)
        return;
    context->OnFloatingCommand();
    AfterToggle(context);
}

void CMDIDockFrameWnd::OnHideCommand()
{
    CDockFrameWndContext* context = GetCurrentFrameContext();
    CDockWindowInfo* page = context != nullptr ? context->GetActiveDockingWindow() : nullptr;
    // A page that closing would destroy is left open, because this command is meant to be
    // reversible.
    if (page != nullptr && !page->GetCloseDestroys())
        page->Close();
}

void CMDIDockFrameWnd::OnUpdateDocking(CCmdUI* pCmdUI)
{
    CDockFrameWndContext* context = GetCurrentFrameContext();
    pCmdUI->Enable(context != nullptr);
    pCmdUI->SetCheck(context != nullptr && context->GetDockingState() == CDockFrameWndContext::stateDocking);
}

void CMDIDockFrameWnd::OnUpdateFloating(CCmdUI* pCmdUI)
{
    CDockFrameWndContext* context = GetCurrentFrameContext();
    pCmdUI->Enable(context != nullptr);
    pCmdUI->SetCheck(context != nullptr && context->GetDockingState() == CDockFrameWndContext::stateFloating);
}

void CMDIDockFrameWnd::OnUpdateHide(CCmdUI* pCmdUI)
{
    CDockFrameWndContext* context = GetCurrentFrameContext();
    CDockWindowInfo* page = context != nullptr ? context->GetActiveDockingWindow() : nullptr;
    // Uses the same test as OnHideCommand, so an enabled item always has a page to act on.
    pCmdUI->Enable(page != nullptr && !page->GetCloseDestroys());
}

void CMDIDockFrameWnd::OnWindowListItem(UINT nID)
{
    const std::vector<HWND> children = VisibleMDIChildren();
    // The item id gives the position: ID_DOCK_WINDOW_FIRST + 2 is the third visible child. The
    // list is read afresh, so a window closed since the menu was built can make the index too
    // large, and the test below ignores it.
    const size_t index = nID - ID_DOCK_WINDOW_FIRST;
    if (index >= children.size())
        return;
    CWnd* child = CWnd::FromHandle(children[index]);
    // Restored first, since activation alone would leave the child as an icon.
    if (child->IsIconic())
        MDIRestore(child);
    MDIActivate(child);
}

void CMDIDockFrameWnd::OnUpdateWindowListItem(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CMDIDockFrameWnd::OnWindowListDialog()
{
    CDockMDIWindowListDlg dialog(this);
    dialog.DoModal();
}
