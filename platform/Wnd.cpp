// CWnd: handle maps, creation through a creation hook, the window procedure with its
// exception barrier, message-map dispatch with reflection, and the window calls.
#include "platform/Wnd.h"
#include "platform/CenterPopup.h"
#include "platform/CommonControls.h"
#include "platform/Frame.h"
#include "platform/WinApp.h"
#include "platform/WndHandleMap.h"

#include <algorithm>
#include <cstdio>
#include <exception>

// Ties C++ window objects to system windows and carries messages between them. CreateEx leaves the
// object in a thread slot; a CBT hook enters it in the handle map and installs StandardWindowProc
// before the window's first message. That procedure looks the object up and runs WindowProc, then
// OnWndMsg, which calls a message-map thunk or leaves the message to DefWindowProc.
// t_currentMessage holds the message in hand, and Default() and the reflection to child controls
// depend on it. WM_NCDESTROY undoes the link and ends in PostNcDestroy, where an object may delete
// itself.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const RECT rectDefaultWindow = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

namespace {

using WndMap = HandleMap<CWnd, HWND>;
WndMap& Map() { return ThreadHandleMap<CWnd, HWND>(); }

// The message being handled by the innermost window procedure of this thread.
thread_local MSG* t_currentMessage = nullptr;

// The object waiting for its window during CreateEx, and the hook that attaches it.
thread_local CWnd* t_windowBeingCreated = nullptr;
thread_local HHOOK t_createHook = nullptr;

void StoreMessage(MSG& msg, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // Time and cursor position are not filled in, so a handler that reads GetCurrentMessage()
    // finds 0 for time and (0, 0) for pt. Code that needs the position must take it from lParam or
    // ask the system.
    msg.time = 0;
    msg.pt.x = msg.pt.y = 0;
}

}  // namespace

// Attaches the waiting object to the first window created while CreateEx runs.
struct WndCreateHook {
    // Input-method windows the system may create on its own during the first creation.
    static bool IsHelperWindow(HWND hWnd)
    {
        char name[32] = "";
        ::GetClassNameA(hWnd, name, sizeof name);
        // The first name is compared whole and the second by its first 8 letters, so "MSCTFIME UI"
        // counts as a helper too. Without this test such a window, arriving first, would take the
        // object meant for the window CreateEx asked for.
        return lstrcmpiA(name, "IME") == 0 || _strnicmp(name, "MSCTFIME", 8) == 0;
    }

    // Runs for each window created on the thread while the hook is set. HCBT_CREATEWND comes
    // before the window gets its first message, so an object attached here also sees WM_NCCREATE
    // and WM_CREATE in its own message map.
    static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND && t_windowBeingCreated != nullptr && !IsHelperWindow((HWND)wParam)) {
            CWnd* wnd = t_windowBeingCreated;
            // The slot is emptied before anything else happens, so one CreateEx attaches one
            // window. Windows created later in the same call, such as children made by a control's
            // own WM_CREATE code, pass through the hook untouched.
            t_windowBeingCreated = nullptr;
            HWND hWnd = (HWND)wParam;
            try {
                wnd->m_hWnd = hWnd;
                // The map entry must exist before the window procedure is replaced:
                // StandardWindowProc finds its object through the map and treats a window without
                // an entry as a plain DefWindowProcA window.
                Map().SetPermanent(hWnd, wnd);
                wnd->PreSubclassWindow();
                WNDPROC current = (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
                // A window that already runs StandardWindowProc must not get it as its previous
                // procedure, because DefWindowProc would then call back into StandardWindowProc
                // without end.
                if (current != &CWnd::StandardWindowProc) {
                    ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)&CWnd::StandardWindowProc);
                    *wnd->GetSuperWndProcAddr() = current;
                }
            } catch (CException* e) {
                CWnd::ReportHandlerException(e);
            } catch (...) {
                // Exceptions stop here because the caller of a hook is the system, whose frames
                // C++ exceptions must not cross. Creation goes on after the report.
                CWnd::ReportUnknownHandlerException();
            }
        }
        return ::CallNextHookEx(t_createHook, code, wParam, lParam);
    }

    static void Begin(CWnd* wnd)
    {
        t_windowBeingCreated = wnd;
        // A nested CreateEx, for example a frame creating its children in OnCreate, finds the hook
        // already set and shares it, so the thread holds one hook however deep creation nests.
        if (t_createHook == nullptr)
            t_createHook = ::SetWindowsHookExA(WH_CBT, &Proc, nullptr, ::GetCurrentThreadId());
    }

    // previous is the hook that was set before the matching Begin. The hook is removed when that
    // is nullptr, which means the outermost CreateEx is ending; an inner call leaves it in place
    // for the outer one.
    static void End(HHOOK previous)
    {
        t_windowBeingCreated = nullptr;
        if (previous == nullptr && t_createHook != nullptr) {
            ::UnhookWindowsHookEx(t_createHook);
            t_createHook = nullptr;
        }
    }
};

// ---------------------------------------------------------------------------
// Handle map

CWnd::CWnd() = default;

// Destroys the window along with its object, unless the object is a temporary wrapper, which does
// not own its window. By now the derived parts are gone, so messages sent during this destruction
// reach CWnd's own virtual functions. A class that needs its handlers to run for WM_DESTROY must
// call DestroyWindow before its destructor ends.
CWnd::~CWnd()
{
    if (m_hWnd != nullptr && !m_bTemporary) {
        if (Map().LookupPermanent(m_hWnd) == this) {
            // The window outlives a careless owner no longer: take it down with the object.
            HWND hWnd = m_hWnd;
            ::DestroyWindow(hWnd);
            Map().RemovePermanent(hWnd, this);
        }
        m_hWnd = nullptr;
    }
}

HWND CWnd::GetSafeHwnd() const
{
    const CWnd* self = this;
    // The empty asm makes the compiler treat self as possibly changed. Without it the compiler may
    // assume that this is not null and drop the test below, and calls such as
    // pParentWnd->GetSafeHwnd() with a null parent would read through the null pointer.
    asm("" : "+r"(self));  // callers may ask through a null pointer
    return self ? self->m_hWnd : nullptr;
}

// Gives the object attached to the handle, else a wrapper already made for it, else a new
// temporary wrapper. Don't keep a temporary pointer beyond the current message: DeleteTempMap
// gives these wrappers up. A wrapper is a plain CWnd, whatever the window's real class is, so it
// must not be cast to a derived class.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    if (CWnd* permanent = Map().LookupPermanent(hWnd))
        return permanent;
    if (CWnd* temporary = Map().LookupTemporary(hWnd))
        return temporary;
    return Map().AddTemporary(hWnd, [hWnd] {
        auto wnd = std::make_unique<CWnd>();
        wnd->m_hWnd = hWnd;
        // The flag marks the wrapper as not owning its window; without it the destructor would go
        // on to check the permanent map for this handle.
        wnd->m_bTemporary = true;
        return wnd;
    });
}

// Unlike FromHandle this makes no wrapper, so nullptr means that no object of the program is
// attached. Dispatch, reflection and the frame search use it for that reason.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return hWnd ? Map().LookupPermanent(hWnd) : nullptr; }

// Tells whether a remembered pointer still belongs to the window. pWnd is compared but not
// dereferenced, so the question may be asked even after the object was deleted.
BOOL CWnd::IsWindowOf(HWND hWnd, const CWnd* pWnd)
{
    return hWnd != nullptr && pWnd != nullptr && ::IsWindow(hWnd) && FromHandlePermanent(hWnd) == pWnd;
}

void CWnd::DeleteTempMap()
{
    Map().DeleteTemporaries([](CWnd* wnd) { wnd->m_hWnd = nullptr; });
}

// ---------------------------------------------------------------------------
// Creation

LPCTSTR CWnd::RegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // The returned name lives in one buffer per thread and the next call on that thread overwrites
    // it. Use it at once or copy it; two results held side by side would show the same text.
    thread_local char name[128];
    HINSTANCE instance = AfxGetInstanceHandle();
    // The name spells out the module, style, cursor, brush and icon, so equal arguments give the
    // same name and find the class already registered, while a change in one of them gives a new
    // class.
    std::snprintf(name, sizeof name, "TessarinWnd:%p:%x:%p:%p:%p", (void*)instance, nClassStyle,
                  (void*)hCursor, (void*)hbrBackground, (void*)hIcon);
    WNDCLASSA existing;
    if (::GetClassInfoA(instance, name, &existing))
        return name;
    WNDCLASSA wc = {};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProcA;  // every window is subclassed to ours on creation
    wc.hInstance = instance;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    // Failure is thrown, not returned, so callers can use the result without a test.
    // PreCreateWindow passes the exception on when it asks for the default class.
    if (!::RegisterClassA(&wc))
        throw new CResourceException;
    return name;
}

namespace {
LPCTSTR DefaultClassName()
{
    // A system colour used as a class brush is written as its index plus one, here 5 + 1 = 6,
    // since index 0 would otherwise look like no brush. CS_DBLCLKS is needed for the window to
    // receive double-click messages.
    return CWnd::RegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
}
}  // namespace

// Last chance to change the creation arguments: CreateEx passes its structure by reference and
// creates the window from what comes back. An override that returns FALSE stops the creation. One
// that neither sets a class nor calls this base leaves lpszClass null when the caller gave none.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = DefaultClassName();
    return TRUE;
}

void CWnd::PreSubclassWindow() {}

// WS_CHILD is added whatever dwStyle says, and nID travels in the menu argument, which the system
// reads as the control ID for child windows. rect holds edges, so {10, 20, 110, 50} gives a window
// of 100 by 30 at (10, 20).
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    (HMENU)(UINT_PTR)nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    (HMENU)(UINT_PTR)nID, lpParam);
}

// The other Create and CreateEx forms end here. On FALSE the object has no window; it is not
// deleted, as PostNcDestroy is skipped for a window that dies during its creation, so the caller
// still owns the object.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd != nullptr)
        return FALSE;  // one object, one window
    CREATESTRUCTA cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs))
        return FALSE;

    // Both thread values are saved because creation can nest: a handler running inside
    // CreateWindowExA may create further windows through this same function, and the outer call
    // must find its state as it was.
    HHOOK previousHook = t_createHook;
    CWnd* previousWaiting = t_windowBeingCreated;
    WndCreateHook::Begin(this);
    // Read by StandardWindowProc at WM_NCDESTROY. While it is set, PostNcDestroy is not called, so
    // an object that deletes itself there survives a failed creation and the lines after
    // CreateWindowExA can still use its members.
    m_bCreating = true;
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    WndCreateHook::End(previousHook);
    t_windowBeingCreated = previousWaiting;
    m_bCreating = false;
    if (hWnd == nullptr) {
        // A window destroyed during creation (OnCreate answered -1) left the map already.
        if (m_hWnd != nullptr) {
            // The handle is still set here when the hook attached the object but no WM_NCDESTROY
            // came through our procedure. Clearing the entry and the handle keeps the object from
            // pointing at a dead window and lets CreateEx be called again.
            Map().RemovePermanent(m_hWnd, this);
            m_hWnd = nullptr;
        }
        return FALSE;
    }
    return m_hWnd == hWnd;
}

// Links an existing window to this object, refusing a null handle, an object that has a window and
// a window that has an object. The window procedure is not changed, so messages do not start to
// arrive through Attach alone; SubclassWindow does both.
BOOL CWnd::Attach(HWND hWnd)
{
    if (hWnd == nullptr || m_hWnd != nullptr || Map().LookupPermanent(hWnd) != nullptr)
        return FALSE;
    m_hWnd = hWnd;
    m_bTemporary = false;
    Map().SetPermanent(hWnd, this);
    return TRUE;
}

// Breaks the link and hands the window back without destroying it. The window procedure stays as
// it is, so a subclassed window would from then on be answered by DefWindowProcA and not by its
// original procedure; use UnsubclassWindow for those.
HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr)
        Map().RemovePermanent(hWnd, this);
    m_hWnd = nullptr;
    return hWnd;
}

// Attach comes first because the new procedure looks for its object in the map from its first
// message on. PreSubclassWindow therefore runs with m_hWnd valid while the original procedure
// still answers messages.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC previous = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)&StandardWindowProc);
    if (previous != &StandardWindowProc)
        *GetSuperWndProcAddr() = previous;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND child = ::GetDlgItem(pParent->GetSafeHwnd(), (int)nID);
    return child != nullptr && SubclassWindow(child);
}

// Puts the original procedure back before detaching, so the control works on as it did before
// SubclassWindow. Returns the handle, or nullptr when there was no window.
HWND CWnd::UnsubclassWindow()
{
    WNDPROC* super = GetSuperWndProcAddr();
    if (*super != nullptr && m_hWnd != nullptr) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)*super);
        *super = nullptr;
    }
    return Detach();
}

WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // Must be worked out before the system call. For an attached object, WM_NCDESTROY runs inside
    // that call and PostNcDestroy may delete the object, so from then on members may be touched
    // only in the case that this flag is false.
    bool permanent = Map().LookupPermanent(m_hWnd) == this;
    HWND hWnd = m_hWnd;
    BOOL result = ::DestroyWindow(hWnd);
    // Our object left the map during WM_NCDESTROY (and may be deleted); a wrapper that is
    // not in the map only forgets the handle.
    if (!permanent)
        m_hWnd = nullptr;
    return result;
}

void CWnd::PostNcDestroy() {}

// ---------------------------------------------------------------------------
// The window procedure

void CWnd::ReportHandlerException(CException* e)
{
    if (e == nullptr)
        return;
    try {
        e->ReportError(MB_ICONSTOP);
    } catch (...) {
    }
    // The exception object is given up here even when showing its message failed, so a caller must
    // not use e after this function.
    e->Delete();
}

void CWnd::ReportUnknownHandlerException()
{
    try {
        AfxMessageBox("An unexpected error occurred. The operation was not completed.", MB_ICONSTOP);
    } catch (...) {
    }
}

namespace {

// The answer of a message whose handler failed: creation fails, painting is validated so
// that the paint message does not come back forever, everything else gets 0.
LRESULT FailedMessageResult(HWND hWnd, UINT message)
{
    // These are the answers by which the system abandons a creation: -1 for WM_CREATE and FALSE
    // for WM_NCCREATE. CreateWindowExA then returns null and CreateEx returns FALSE.
    if (message == WM_CREATE || message == WM_NCCREATE)
        return message == WM_CREATE ? -1 : FALSE;
    if (message == WM_PAINT)
        ::ValidateRect(hWnd, nullptr);
    return 0;
}

}  // namespace

// Entry point for messages of attached windows. It finds the object, publishes the message for
// Default() and reflection, and lets no handler's exception out, since the caller is system code.
// At WM_NCDESTROY it also takes the object and its window apart.
LRESULT CALLBACK CWnd::StandardWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = FromHandlePermanent(hWnd);
    if (wnd == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);

    MSG msg;
    StoreMessage(msg, hWnd, message, wParam, lParam);
    // Messages nest: a handler that calls SendMessage comes back in here. Each level keeps the
    // outer pointer and restores it afterwards, so Default() in the outer handler still passes on
    // the outer message and not the inner one.
    MSG* previous = t_currentMessage;
    t_currentMessage = &msg;
    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (CException* e) {
        CWinApp* app = AfxGetApp();
        if (app != nullptr) {
            try {
                // The application decides the answer when there is one, and the message goes along
                // so that it can tell a failed WM_CREATE from a failed WM_PAINT. If that function
                // throws as well, the fixed answers of FailedMessageResult are used.
                result = app->ProcessWndProcException(e, &msg);
            } catch (...) {
                result = FailedMessageResult(hWnd, message);
            }
        } else {
            ReportHandlerException(e);
            result = FailedMessageResult(hWnd, message);
        }
    } catch (...) {
        ReportUnknownHandlerException();
        result = FailedMessageResult(hWnd, message);
    }
    t_currentMessage = previous;

    if (message == WM_NCDESTROY) {
        // The window is gone: give back the previous procedure, leave the map, and let the
        // object delete itself when it wants to.
        WNDPROC* super = wnd->GetSuperWndProcAddr();
        if (*super != nullptr) {
            // The procedure is put back only if ours is still the outermost. When other code
            // subclassed the window after us, writing here would cut that code out of its own
            // chain.
            if ((WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC) == &StandardWindowProc)
                ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)*super);
            *super = nullptr;
        }
        Map().RemovePermanent(hWnd, wnd);
        wnd->m_hWnd = nullptr;
        // The program ends with its main window.
        CWinApp* app = AfxGetApp();
        if (app != nullptr && app->m_pMainWnd == wnd) {
            // Clearing the pointer before the quit message keeps AfxGetMainWnd from handing out
            // the dead window while the message loop winds down.
            app->m_pMainWnd = nullptr;
            ::PostQuitMessage(0);
        }
        // A window that dies inside its own creation leaves its object to CreateEx's caller.
        if (wnd->m_bCreating)
            return result;
        try {
            // The object may be gone after this call, so nothing below it may use wnd; result is a
            // local value for that reason.
            wnd->PostNcDestroy();
        } catch (CException* e) {
            ReportHandlerException(e);
        } catch (...) {
            ReportUnknownHandlerException();
        }
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Passes a message to the procedure the window had before ours, and to DefWindowProcA when none
// was stored. For a subclassed system control this is what makes it draw and behave as usual.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Sends the current message on with the parameters it arrived with, so changes a handler made to
// its own arguments have no effect. In a reflected handler the current message is still the one
// sent to the parent. Outside message handling there is nothing to send and the result is 0.
LRESULT CWnd::Default()
{
    const MSG* msg = t_currentMessage;
    if (msg == nullptr)
        return 0;
    return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

const MSG* CWnd::GetCurrentMessage() { return t_currentMessage; }

namespace {

bool IsCtlColor(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

}  // namespace

// Looks for a handler and returns FALSE when WindowProc should fall back to the default procedure.
// WM_COMMAND and WM_NOTIFY take their own routes and return before the message-map search below,
// so a plain window-message entry for either of them is not reached from here.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
        if (header == nullptr || !OnNotify(wParam, lParam, &result))
            return FALSE;
        *pResult = result;
        return TRUE;
    }
    // Messages a control sends its parent are offered to the control first.
    HWND child = nullptr;
    // Where the control is found depends on the message: colour messages carry its handle in
    // lParam, owner-draw messages its ID in wParam (0 means a menu), and scroll messages its
    // handle in lParam (0 means the window's own scroll bar). The cases with 0 go straight to this
    // window's map.
    if (IsCtlColor(message))
        child = (HWND)lParam;
    else if ((message == WM_DRAWITEM || message == WM_DELETEITEM || message == WM_COMPAREITEM) && wParam != 0)
        child = ::GetDlgItem(m_hWnd, (int)wParam);
    else if (message == WM_MEASUREITEM && wParam != 0)
        child = ::GetDlgItem(m_hWnd, (int)wParam);
    else if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam != 0)
        child = (HWND)lParam;
    if (child != nullptr && child != m_hWnd && ReflectLastMsg(child, &result)) {
        *pResult = result;
        return TRUE;
    }

    const MessageMapEntry* entry = FindEntry(GetMessageMap(), MessageEntryKind::WindowMessage, message, 0, 0);
    if (entry == nullptr)
        return FALSE;
    MessageCall call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    *pResult = entry->thunk(this, call);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    HWND control = (HWND)lParam;
    int code = HIWORD(wParam);
    if (control != nullptr) {
        // The control is asked only if it lives on this thread, since reflection works with this
        // thread's current message and would run the control's code on the wrong thread.
        if (::GetWindowThreadProcessId(control, nullptr) == ::GetCurrentThreadId() && ReflectLastMsg(control))
            return TRUE;  // the control handled its own notification
        if (id == 0)
            return FALSE;
        // A button click is a command; other notifications travel with their code.
        int nCode = code == 0 ? CN_COMMAND : (int)MAKELONG(code, WM_COMMAND);
        // Notification codes share the code argument with commands, so the message number goes in
        // the high word to keep them apart: EN_CHANGE, 0x0300, arrives as 0x01110300 because
        // WM_COMMAND is 0x0111. A click has code 0 and is sent as CN_COMMAND, the same as a menu
        // command.
        return OnCmdMsg(id, nCode, nullptr, nullptr);
    }
    if (id == 0)
        return FALSE;
    // A menu item or accelerator: a command whose update handler disabled it is not run
    // (an accelerator must not bypass a greyed menu item).
    struct ProbeCmdUI : CCmdUI {
        // Starts as TRUE, so a command whose update handler does not call Enable still runs, as
        // does a command without an update handler.
        BOOL enabled = TRUE;
        void Enable(BOOL bOn) override
        {
            enabled = bOn;
            m_bEnableChanged = TRUE;
        }
        void SetCheck(int) override {}
        void SetRadio(BOOL) override {}
        void SetText(LPCTSTR) override {}
    } probe;
    probe.m_nID = id;
    probe.m_nIndexMax = 1;
    // The update handler is asked at the moment of the command, not when the menu was last drawn.
    // TRUE tells the caller that the command was dealt with, although no handler ran.
    if (OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr) && !probe.enabled)
        return TRUE;  // swallowed: the command is disabled
    return OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    HWND control = header->hwndFrom;
    if (control != nullptr && ::GetWindowThreadProcessId(control, nullptr) == ::GetCurrentThreadId() &&
        ReflectLastMsg(control, pResult))
        return TRUE;
    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = header;
    // The low 16 bits of the notification code are joined with WM_NOTIFY (0x004E) in the high
    // word: NM_CLICK, which is -2, becomes 0x004EFFFE. Handlers see the whole header and set the
    // answer through the AFX_NOTIFY passed along.
    return OnCmdMsg((UINT)header->idFrom, (int)MAKELONG(header->code, WM_NOTIFY), &notify, nullptr);
}

// Offers the message this window is handling to the control that caused it. FALSE, also for a
// control without an attached object, means that the parent should go on and handle it. pResult
// may be nullptr, as for WM_COMMAND, whose answer is not needed.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* child = FromHandlePermanent(hWndChild);
    const MSG* msg = t_currentMessage;
    if (child == nullptr || msg == nullptr)
        return FALSE;
    LRESULT ignored = 0;
    return child->OnChildNotify(msg->message, msg->wParam, msg->lParam, pResult ? pResult : &ignored);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks in the control's own map for reflection entries: WM_COMMAND by its notification code,
// WM_NOTIFY by the code in the header, other messages by their number. The thunk's return value
// counts for the first two: with 0 the parent still gets the notification.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const MessageMap* map = GetMessageMap();
    MessageCall call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    if (message == WM_COMMAND) {
        const MessageMapEntry* entry =
            FindEntry(map, MessageEntryKind::ReflectedControl, message, HIWORD(wParam), 0);
        if (entry == nullptr)
            return FALSE;
        call.id = LOWORD(wParam);
        return entry->thunk(this, call) != 0;
    }
    if (message == WM_NOTIFY) {
        NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
        const MessageMapEntry* entry =
            FindEntry(map, MessageEntryKind::ReflectedNotify, message, header->code, 0);
        if (entry == nullptr)
            return FALSE;
        AFX_NOTIFY notify;
        notify.pResult = pResult;
        notify.pNMHDR = header;
        call.id = (UINT)header->idFrom;
        call.extra = &notify;
        return entry->thunk(this, call) != 0;
    }
    const MessageMapEntry* entry = FindEntry(map, MessageEntryKind::ReflectedMessage, message, 0, 0);
    if (entry != nullptr) {
        LRESULT result = entry->thunk(this, call);
        // A colour handler that gives no brush leaves the colours to the parent.
        if (IsCtlColor(message) && result == 0)
            return FALSE;
        *pResult = result;
        return TRUE;
    }
    // Handlers written as ON_MESSAGE(WM_REFLECT_BASE + message, ...).
    entry = FindEntry(map, MessageEntryKind::WindowMessage, WM_REFLECT_BASE + message, 0, 0);
    if (entry == nullptr)
        return FALSE;
    // The call must carry the shifted number, the one the entry was found under. Here 0 also
    // counts as an answer, unlike the colour case above, so such a handler keeps the message from
    // the parent whatever it returns.
    call.message = WM_REFLECT_BASE + message;
    *pResult = entry->thunk(this, call);
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Asks the target window first and then its parents. GetParent gives the owner for a popup window,
// so without a stop window the walk can go on from a dialog into the frame that owns it. hWndStop
// itself is still asked.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* wnd = FromHandlePermanent(hWnd);
        if (wnd != nullptr && wnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        if (CWnd* wnd = FromHandlePermanent(child)) {
            // Our objects get it directly (also messages the system would not deliver).
            MSG msg;
            StoreMessage(msg, child, message, wParam, lParam);
            MSG* previous = t_currentMessage;
            t_currentMessage = &msg;
            try {
                // WindowProc is called directly and not through StandardWindowProc, which is why
                // the current message is set and exceptions are caught here too. One failing
                // window does not keep its siblings from getting the message.
                wnd->WindowProc(message, wParam, lParam);
            } catch (CException* e) {
                ReportHandlerException(e);
            } catch (...) {
                ReportUnknownHandlerException();
            }
            t_currentMessage = previous;
        } else if (!bOnlyPerm) {
            ::SendMessageA(child, message, wParam, lParam);
        }
        if (bDeep && ::GetTopWindow(child) != nullptr) {
            // FromHandle supplies a wrapper where the child has no object, so the walk goes on
            // below it. With bOnlyPerm such a child is skipped itself, but attached windows inside
            // it are still reached.
            CWnd* wrapper = FromHandle(child);
            wrapper->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
        }
    }
}

BOOL CWnd::IsFrameWnd() const { return FALSE; }

// Grows a client rectangle to the window rectangle that fits the current styles. The FALSE passed
// on means no menu bar, so its height is not included. adjustBorder leaves the sunken client edge
// out of the sum.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD exStyle = GetExStyle();
    if (nAdjustType == adjustBorder)
        exStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, exStyle);
}

// Lays out the bars along the window's edges and gives the rest to the nIDLeftOver child.
// WM_SIZEPARENT goes to each attached child in the ID range in z-order, and they share one
// structure whose rect is what remains after the bars so far. Bars therefore take their space in
// z-order.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = bStretch;
    // A query passes no deferred-position handle, so that nothing is moved and just the sizes come
    // back. The 8 is a first guess at the number of windows; the system enlarges the structure
    // when more are added.
    layout.hDWP = (nFlag & reposQuery) ? nullptr : ::BeginDeferWindowPos(8);
    if (lpRectClient != nullptr)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    HWND leftOver = nullptr;
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        UINT id = (UINT)::GetDlgCtrlID(child);
        if (id == nIDLeftOver)
            leftOver = child;
        else if (id >= nIDFirst && id <= nIDLast && FromHandlePermanent(child) != nullptr)
            ::SendMessageA(child, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }
    if (nFlag & reposQuery) {
        if (lpRectParam != nullptr) {
            if (bStretch)
                *lpRectParam = layout.rect;
            else {
                lpRectParam->left = lpRectParam->top = 0;
                lpRectParam->right = layout.sizeTotal.cx;
                lpRectParam->bottom = layout.sizeTotal.cy;
            }
        }
        return;
    }
    if (nIDLeftOver != 0 && leftOver != nullptr && !(nFlag & reposNoPosLeftOver)) {
        RECT rect = layout.rect;
        // With reposExtra the parameter is not a rectangle but a margin for each side: a remaining
        // area of (0, 0, 400, 300) and margins of 2 become (2, 2, 398, 298). The tests below stop
        // width and height at 0 when the bars and margins use up the space.
        if ((nFlag & reposExtra) && lpRectParam != nullptr) {
            rect.left += lpRectParam->left;
            rect.top += lpRectParam->top;
            rect.right -= lpRectParam->right;
            rect.bottom -= lpRectParam->bottom;
        }
        if (rect.right < rect.left)
            rect.right = rect.left;
        if (rect.bottom < rect.top)
            rect.bottom = rect.top;
        if (layout.hDWP)
            layout.hDWP =
                ::DeferWindowPos(layout.hDWP, leftOver, nullptr, rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top, SWP_NOACTIVATE | SWP_NOZORDER);
    }
    if (layout.hDWP)
        ::EndDeferWindowPos(layout.hDWP);
}

// ---------------------------------------------------------------------------
// Relatives

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
// Returns the former parent. A null pointer for the new parent becomes a null handle, with which
// the system makes the desktop the parent.
CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd()));
}

// Starts at the parent, so a frame does not find itself. The cast relies on IsFrameWnd: a class
// that returns TRUE there must derive from CFrameWnd.
CFrameWnd* CWnd::GetParentFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* wnd = FromHandlePermanent(hWnd);
        if (wnd != nullptr && wnd->IsFrameWnd())
            return static_cast<CFrameWnd*>(wnd);
    }
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND top = m_hWnd;
    // Climbs while the window has WS_CHILD, so it ends at the first popup or overlapped window. A
    // button in a dialog gives the dialog, not the frame that owns the dialog.
    for (HWND hWnd = m_hWnd; hWnd != nullptr && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD);) {
        hWnd = ::GetParent(hWnd);
        if (hWnd != nullptr)
            top = hWnd;
    }
    return FromHandle(top);
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    CFrameWnd* frame =
        IsFrameWnd() ? const_cast<CFrameWnd*>(static_cast<const CFrameWnd*>(this)) : GetParentFrame();
    // Goes on from frame to frame until one has no frame above it, so from a view inside an MDI
    // child the result is the main frame and not the MDI child.
    while (frame != nullptr) {
        CFrameWnd* parent = frame->GetParentFrame();
        if (parent == nullptr)
            break;
        frame = parent;
    }
    return frame;
}

CWnd* CWnd::GetOwner() const { return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent(); }

// The handle is kept, not the pointer, so a temporary wrapper may be passed. Passing nullptr
// clears it, and GetOwner falls back to the parent.
void CWnd::SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = pOwnerWnd->GetSafeHwnd(); }

// First climbs from a child to its top-level window, then follows the owners of tool windows. A
// tool window without an owner is returned itself, and null gives null.
HWND OwnerBeyondToolWindows(HWND window)
{
    while (window != nullptr && (::GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
        window = ::GetParent(window);
    // A floating tool window belongs to the window that owns it; a box it owned would leave
    // that window enabled, to be clicked and raised over the box.
    while (window != nullptr && (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
        HWND owner = ::GetWindow(window, GW_OWNER);
        if (owner == nullptr)
            break;
        window = owner;
    }
    return window;
}

// Picks the owner for a dialog or message box: the given parent or else the main window, raised to
// top level, then its last active popup if that can be used, then past tool windows. The result is
// nullptr when no visible window remains.
CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    HWND hWnd = pParent->GetSafeHwnd();
    if (hWnd == nullptr) {
        CWnd* main = AfxGetMainWnd();
        hWnd = main->GetSafeHwnd();
    }
    while (hWnd != nullptr && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    // No window is disabled in this function, so there is none to report back through pWndTop.
    if (pWndTop != nullptr)
        *pWndTop = nullptr;
    if (hWnd != nullptr) {
        // When a dialog is already open over the window, the new box should belong to that dialog.
        // Otherwise the box would be tied to the disabled window underneath.
        HWND popup = ::GetLastActivePopup(hWnd);
        if (popup != nullptr && ::IsWindowEnabled(popup) && ::IsWindowVisible(popup))
            hWnd = popup;
    }
    hWnd = OwnerBeyondToolWindows(hWnd);
    if (hWnd != nullptr && !::IsWindowVisible(hWnd))
        hWnd = nullptr;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

// Searches depth first: a child, then everything below it, then its next sibling, so with a
// repeated ID the first in that order wins. With bOnlyPerm a match without an attached object is
// passed over and the search goes on, also beneath it.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == nID) {
            CWnd* wnd = bOnlyPerm ? FromHandlePermanent(child) : FromHandle(child);
            if (wnd != nullptr)
                return wnd;
        }
        if (::GetTopWindow(child) != nullptr) {
            if (CWnd* found = FromHandle(child)->GetDescendantWindow(nID, bOnlyPerm))
                return found;
        }
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int nID) { return (int)::SetWindowLongPtrA(m_hWnd, GWLP_ID, nID); }
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }

// ---------------------------------------------------------------------------
// State and geometry

DWORD CWnd::GetStyle() const { return (DWORD)::GetWindowLongA(m_hWnd, GWL_STYLE); }
DWORD CWnd::GetExStyle() const { return (DWORD)::GetWindowLongA(m_hWnd, GWL_EXSTYLE); }

namespace {
BOOL ModifyLong(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD style = (DWORD)::GetWindowLongA(hWnd, index);
    // dwAdd is applied last and wins for a bit named in both. Example: 0x50000000 (WS_CHILD and
    // WS_VISIBLE), removing WS_VISIBLE and adding WS_TABSTOP, gives 0x40010000.
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongA(hWnd, index, (LONG)newStyle);
    // The system keeps frame measurements from earlier, so a changed border or caption shows after
    // SetWindowPos with SWP_FRAMECHANGED, which the caller passes in nFlags. The other flags keep
    // size, place and z-order as they are.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}
// The result tells whether the window was visible before, not whether the call worked.
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
// Returns nonzero when the window was disabled before the call, which lets a caller restore the
// earlier state.
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, pWnd->GetSafeHwnd()); }
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // The special z-order values (HWND_TOP, HWND_BOTTOM, ...) are passed as pointers.
    HWND after = (HWND)pWndInsertAfter;
    // HWND_TOP (0) and HWND_BOTTOM (1) fail the first test, HWND_TOPMOST (-1) and HWND_NOTOPMOST
    // (-2) the second. They are used as they stand, and just real objects are dereferenced.
    if ((UINT_PTR)pWndInsertAfter > 0x10 && (INT_PTR)pWndInsertAfter > 0)
        after = pWndInsertAfter->m_hWnd;
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

// A RECT has the layout of two POINTs, (left, top) and (right, bottom), so the two corners are
// converted one after the other in place.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)lpRect);
    ::ClientToScreen(m_hWnd, ((LPPOINT)lpRect) + 1);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)lpRect);
    ::ScreenToClient(m_hWnd, ((LPPOINT)lpRect) + 1);
}

// Both corners go in one call, which lets the system keep left and right in order between mirrored
// windows. A null pwndTo means screen coordinates.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), (LPPOINT)lpRect, 2);
}

void CenterPopupOverOwner(HWND window, HWND owner)
{
    if (window == nullptr)
        return;
    if (owner == nullptr)
        owner = ::GetWindow(window, GW_OWNER);
    RECT rect;
    ::GetWindowRect(window, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    RECT area;
    // A hidden or minimised owner has no useful place on the screen, so the work area of the
    // primary monitor takes its part.
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner))
        ::GetWindowRect(owner, &area);
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    // Half the sum of the edges less the size puts the middles together: an owner from 100 to 500
    // and a width of 200 give x = (100 + 500 - 200) / 2 = 200.
    int x = (area.left + area.right - width) / 2;
    int y = (area.top + area.bottom - height) / 2;
    // Never beyond the work area of the monitor it lands on: the caption stays reachable.
    RECT target{x, y, x + width, y + height};
    MONITORINFO monitor = {sizeof monitor};
    if (::GetMonitorInfoA(::MonitorFromRect(&target, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        // The lower limit is applied last, so a window larger than the work area keeps its left
        // and top edges visible. With a work area from 0 to 1040 and a height of 1200, min gives
        // at most -160 and max brings y back to 0.
        x = std::max<int>(work.left, std::min<int>(x, work.right - width));
        y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
    }
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Popups are centred in screen coordinates and kept on the monitor. A child is centred in its
// parent's client area, or over pAlternateOwner with both rectangles converted to the parent's
// coordinates, because SetWindowPos expects those for a child. The child's place is not limited to
// the parent.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    if ((GetStyle() & WS_CHILD) == 0) {
        CenterPopupOverOwner(m_hWnd, pAlternateOwner ? pAlternateOwner->m_hWnd : nullptr);
        return;
    }
    HWND parent = ::GetParent(m_hWnd);
    RECT area;
    ::GetClientRect(parent, &area);
    if (pAlternateOwner) {
        ::GetWindowRect(pAlternateOwner->m_hWnd, &area);
        ::MapWindowPoints(nullptr, parent, (LPPOINT)&area, 2);
    }
    RECT rect;
    ::GetWindowRect(m_hWnd, &rect);
    ::MapWindowPoints(nullptr, parent, (LPPOINT)&rect, 2);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    int x = (area.left + area.right - width) / 2;
    int y = (area.top + area.bottom - height) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    // Works on a copy because the caller's structure is const, while the system refuses a
    // structure whose length is not set.
    WINDOWPLACEMENT placement = *lpwndpl;
    placement.length = sizeof(WINDOWPLACEMENT);
    return ::SetWindowPlacement(m_hWnd, &placement);
}

void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
CWnd* CWnd::FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName)
{
    return FromHandle(::FindWindowA(lpszClassName, lpszWindowName));
}

// ---------------------------------------------------------------------------
// Painting

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, (HRGN)prgnUpdate->GetSafeHandle(), flags);
}

void CWnd::SetRedraw(BOOL bRedraw) { ::SendMessageA(m_hWnd, WM_SETREDRAW, bRedraw, 0); }
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
// Gives back a context from GetDC or GetWindowDC of this same window. One from BeginPaint goes
// back through EndPaint instead.
int CWnd::ReleaseDC(CDC* pDC) { return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc()); }
CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint) { return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint)); }
void CWnd::EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }

BOOL CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    return ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

// ---------------------------------------------------------------------------
// Text, font, menu

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString ? lpszString : ""); }
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    int length = ::GetWindowTextLengthA(m_hWnd);
    std::string buffer((size_t)length + 1, '\0');
    ::GetWindowTextA(m_hWnd, &buffer[0], length + 1);
    // Assigning from c_str() stops at the first zero byte. That matters because the length the
    // system reports may be larger than the text it then copies, and the unused end of the buffer
    // must not become part of the string.
    rString = buffer.c_str();
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
// The control keeps using the font's handle and makes no copy, so the font must live as long as
// the control shows text with it.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), bRedraw);
}
CFont* CWnd::GetFont() const { return CFont::FromHandle((HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)); }
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu->GetSafeHmenu()); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return (HICON)::SendMessageA(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, (LPARAM)hIcon);
}
HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return (HICON)::SendMessageA(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0);
}

// ---------------------------------------------------------------------------
// Input

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
BOOL CWnd::ReleaseCapture() { return ::ReleaseCapture(); }
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }
int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}
void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

// fMask comes from the caller here, while GetScrollInfo sets it from nMask. The system call
// returns the scroll position, which may well be 0, so it is not used as a sign of success.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, (int)nBar, bShow); }

namespace {

// The one tip control of the thread that shows the tips of the windows that enabled them.
HWND SharedToolTip()
{
    static thread_local HWND tip = nullptr;
    // The control can be destroyed behind this variable, so the handle is checked on each call and
    // a new control is made when the old one is gone.
    if (tip != nullptr && ::IsWindow(tip))
        return tip;
    if (!EnsureCommonControls(ICC_WIN95_CLASSES))
        return nullptr;
    tip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                            ::GetModuleHandleA(nullptr), nullptr);
    return tip;
}

// Adds (or with add false removes) the tool of window tool, whose text owner is asked for.
void ToggleTool(HWND tip, HWND owner, HWND tool, bool add)
{
    TTTOOLINFOA info = {};
    // The size of the structure's first version is accepted by old and new releases of the common
    // controls, whereas an older one refuses the full size.
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    // TTF_IDISHWND says that uId is a window handle, so the tool is that whole window.
    // TTF_SUBCLASS lets the tip control watch the window's mouse messages itself, with no relaying
    // from our message loop.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = owner;
    info.uId = (UINT_PTR)tool;
    info.lpszText = LPSTR_TEXTCALLBACKA;
    ::SendMessageA(tip, add ? TTM_ADDTOOLA : TTM_DELTOOLA, 0, (LPARAM)&info);
}

}  // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    // The window and each of its child windows become tools of the shared tip control; the
    // tip asks this window for their texts with TTN_NEEDTEXT, and the control itself watches
    // the mouse over them.
    if (m_hWnd == nullptr)
        return FALSE;
    HWND tip = SharedToolTip();
    if (tip == nullptr)
        return FALSE;
    // Removing before adding keeps a repeated call from registering the same tool twice. Removing
    // a tool that was not there does nothing. Children created after this call have no tips until
    // it is made again.
    ToggleTool(tip, m_hWnd, m_hWnd, false);
    if (bEnable)
        ToggleTool(tip, m_hWnd, m_hWnd, true);
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        ToggleTool(tip, m_hWnd, child, false);
        if (bEnable)
            ToggleTool(tip, m_hWnd, child, true);
    }
    ::SendMessageA(tip, TTM_ACTIVATE, TRUE, 0);
    return TRUE;
}

HWND CWnd::GetToolTipWindow() { return SharedToolTip(); }

// ---------------------------------------------------------------------------
// Messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }

// A missing control gives an empty string and 0, the same as an empty one, so callers who must
// tell them apart have to look for the control first.
int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    HWND item = ::GetDlgItem(m_hWnd, nID);
    if (item == nullptr) {
        rString = "";
        return 0;
    }
    FromHandle(item)->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}
void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }

// The caption argument has no effect, as AfxMessageBox takes just the text and the type.
int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    (void)lpszCaption;
    // Every box goes through the program's one message-box function (tests answer there).
    return AfxMessageBox(lpszText, nType);
}

// ---------------------------------------------------------------------------
// Default handlers

int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// This and the handlers that follow ignore their arguments and hand the current message to
// Default(). Call them from the handler of the same message: OnPaint called from an OnSize handler
// would pass on WM_SIZE, not WM_PAINT.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
// The default procedure answers WM_CLOSE by destroying the window, so an override keeps the window
// open by not calling this.
void CWnd::OnClose() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
// Reached after the control has had its turn: OnWndMsg reflects colour messages first, and the
// parent's handler decides when the control gives no brush.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return (HBRUSH)Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return (BOOL)Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
BOOL CWnd::OnQueryEndSession() { return (BOOL)Default(); }
void CWnd::OnEndSession(BOOL) { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnSysColorChange() { Default(); }

// The map has no entries, so a bare CWnd leaves its window messages to the default procedure. The
// handlers above come into play when a derived class names them in its own map.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()
