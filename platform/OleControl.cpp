// The control base: embedding, activation, view, dispatch, events and the window.
#include "OleControl.h"
#include "OleControlModule.h"

#include <windowsx.h>
#include <new>

namespace {

const char kWindowClass[] = "TessarinOleControlWindow";

// Registers the window class of control windows in the module once.
bool EnsureWindowClass()
{
    HINSTANCE instance = COleControlModule::GetInstance();
    WNDCLASSEXA existing = {sizeof existing};
    // Only looks the class up; when this returns false, ActivateInPlace fills in the class and
    // registers it before creating the window.
    if (GetClassInfoExA(instance, kWindowClass, &existing))
        return true;
    return false;
}

// Pixels per logical inch of the screen, for HIMETRIC conversions.
int ScreenDpi(bool horizontal)
{
    HDC dc = GetDC(nullptr);
    // 96 stands in when there is no screen DC or the device reports nothing usable, so callers can
    // divide by the result.
    int dpi = dc ? GetDeviceCaps(dc, horizontal ? LOGPIXELSX : LOGPIXELSY) : 96;
    if (dc)
        ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

INT_PTR CALLBACK AboutProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    if (msg == WM_INITDIALOG)
        return TRUE;
    // IDCANCEL also arrives for Esc and the close box, so each usual way of leaving the dialog
    // ends here.
    if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
        EndDialog(dlg, LOWORD(wp));
        return TRUE;
    }
    return FALSE;
}

// Builds the shift argument of the stock events as a bit sum: Shift 1, Ctrl 2, Alt 4, so Shift
// with Alt gives 5. GetKeyState is negative while a key is down, as of the message being handled.
short ShiftState()
{
    short s = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        s |= 1;
    if (GetKeyState(VK_CONTROL) < 0)
        s |= 2;
    if (GetKeyState(VK_MENU) < 0)
        s |= 4;
    return s;
}

}  // namespace

// The event IID starts as IID_NULL because a derived class cannot answer GetEventIID while the
// base is being built; FireEvent and FindConnectionPoint fill it in later. The point only stores
// the pointers to this object.
COleControl::COleControl() : m_events(IID_NULL, static_cast<IDispatch*>(this), this)
{
    // Paired with Unlock at the end of the destructor, so the module counts this control for its
    // whole life.
    COleControlModule::Lock();
    // A new control is 100 x 50 pixels until the container sets its extent.
    m_extent.cx = MulDiv(100, 2540, ScreenDpi(true));
    // Extents are in HIMETRIC, 2540 units to the inch. At 96 dpi, 100 pixels become 254000 / 96,
    // rounded to 2646, and 50 pixels become 1323.
    m_extent.cy = MulDiv(50, 2540, ScreenDpi(false));
}

COleControl::~COleControl()
{
    // The window goes first: destroying it can send WM_KILLFOCUS, whose handler still uses
    // m_clientSite, so the sites must be released after it.
    DestroyControlWindow();
    if (m_inPlaceSite)
        m_inPlaceSite->Release();
    if (m_clientSite)
        m_clientSite->Release();
    if (m_viewAdvise)
        m_viewAdvise->Release();
    COleControlModule::Unlock();
}

// ---------------------------------------------------------------- services

void COleControl::GetClientRect(RECT* rect) const
{
    if (m_hWnd) {
        ::GetClientRect(m_hWnd, rect);
        return;
    }
    rect->left = rect->top = 0;
    // Without a window the size comes from the stored extent, converted back to pixels: at 96 dpi,
    // 2646 x 1323 HIMETRIC gives 100 x 50 again.
    rect->right = MulDiv(m_extent.cx, ScreenDpi(true), 2540);
    rect->bottom = MulDiv(m_extent.cy, ScreenDpi(false), 2540);
}

void COleControl::SetEnabled(BOOL enabled)
{
    // Reduced to TRUE or FALSE so that the stored value is the same whatever nonzero value the
    // caller passed.
    m_enabled = enabled ? TRUE : FALSE;
    if (m_hWnd)
        EnableWindow(m_hWnd, m_enabled);
    SetModifiedFlag();
    // The hook runs last, when the field, the window and the modified flag already agree.
    OnEnabledChanged();
}

void COleControl::SetBorderStyle(short style)
{
    // Any nonzero style counts as the single border, so the field holds 0 or 1 only.
    m_borderStyle = style ? 1 : 0;
    if (m_hWnd) {
        LONG_PTR ws = GetWindowLongPtrA(m_hWnd, GWL_STYLE);
        ws = m_borderStyle ? (ws | WS_BORDER) : (ws & ~static_cast<LONG_PTR>(WS_BORDER));
        SetWindowLongPtrA(m_hWnd, GWL_STYLE, ws);
        // Windows caches the frame metrics, so a changed WS_BORDER shows only after
        // SWP_FRAMECHANGED makes it recompute the non-client area. The other flags leave position,
        // size and z-order alone.
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    SetModifiedFlag();
    InvalidateControl();
}

void COleControl::InvalidateControl()
{
    // With a window the repaint is queued without erasing, as OnDraw covers the whole area.
    // Without one, the container draws the control, so its view sink is told that the content
    // changed; -1 means the whole aspect.
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, FALSE);
    else if (m_viewAdvise)
        m_viewAdvise->OnViewChange(DVASPECT_CONTENT, -1);
}

void COleControl::FireEvent(DISPID dispid, const CEventArg* args, int count)
{
    // Events raised while frozen are dropped, not queued for later.
    if (m_freezeEvents > 0)
        return;
    m_events.SetIID(GetEventIID());
    m_events.Fire(dispid, args, count);
}

BOOL COleControl::GetAmbientProperty(DISPID id, VARTYPE type, VARIANT* value) const
{
    // The output is initialised before anything can fail, so a caller always holds a valid
    // VARIANT, even after FALSE.
    VariantInit(value);
    IDispatch* ambient = nullptr;
    if (!m_clientSite ||
        FAILED(m_clientSite->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ambient))) || !ambient)
        return FALSE;
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VARIANT raw;
    VariantInit(&raw);
    HRESULT hr = ambient->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &raw,
                                 nullptr, nullptr);
    ambient->Release();
    if (FAILED(hr))
        return FALSE;
    // The container may answer in another type than asked for, such as VT_I4 for VT_I2; the
    // conversion gives the caller the type it named. The raw value is cleared in either case, and
    // on TRUE the caller clears the converted one.
    hr = VariantChangeType(value, &raw, 0, type);
    VariantClear(&raw);
    return SUCCEEDED(hr);
}

IFontDisp* COleControl::AmbientFont() const
{
    VARIANT v;
    if (!GetAmbientProperty(DISPID_AMBIENT_FONT, VT_DISPATCH, &v))
        return nullptr;
    // The font gets its own reference from QueryInterface before the VARIANT drops its one. The
    // caller releases the font; nullptr means no ambient font or an object that is not a font.
    IFontDisp* font = nullptr;
    if (V_DISPATCH(&v))
        V_DISPATCH(&v)->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(&font));
    VariantClear(&v);
    return font;
}

void COleControl::DoModalAboutBox(UINT idDialog)
{
    // Modal: the call returns once AboutProc ends the dialog. A control without a window passes a
    // null owner.
    DialogBoxParamA(COleControlModule::GetInstance(), MAKEINTRESOURCEA(idDialog), m_hWnd, AboutProc, 0);
}

BOOL COleControl::OnProperties()
{
    CLSID pages[8];
    // At most eight pages fit; a count of zero or less means there is nothing to show, which
    // DoVerb reports as E_FAIL.
    int count = GetPropPageIDs(pages, 8);
    if (count <= 0)
        return FALSE;
    // The property frame takes an array of objects; this one-element array is the local pointer
    // itself. It needs no AddRef because it is only lent for the call.
    IUnknown* self = static_cast<IDispatch*>(this);
    HWND parent = m_hWnd ? GetParent(m_hWnd) : nullptr;
    return SUCCEEDED(OleCreatePropertyFrame(parent, 0, 0, nullptr, 1, &self, static_cast<ULONG>(count), pages,
                                            GetUserDefaultLCID(), 0, nullptr));
}

void COleControl::FireClick() { FireEvent(DISPID_CLICK, nullptr, 0); }
void COleControl::FireDblClick() { FireEvent(DISPID_DBLCLICK, nullptr, 0); }
void COleControl::FireReadyStateChange() { FireEvent(DISPID_READYSTATECHANGE, nullptr, 0); }

void COleControl::FireKeyDown(short* keyCode, short shift)
{
    // The key code travels by address and the shift state by value, so a sink can change the first
    // but not the second.
    CEventArg args[] = {CEventArg::PI2(keyCode), CEventArg::I2(shift)};
    FireEvent(DISPID_KEYDOWN, args, 2);
}

void COleControl::FireKeyPress(short* keyAscii)
{
    CEventArg args[] = {CEventArg::PI2(keyAscii)};
    FireEvent(DISPID_KEYPRESS, args, 1);
}

void COleControl::FireKeyUp(short* keyCode, short shift)
{
    CEventArg args[] = {CEventArg::PI2(keyCode), CEventArg::I2(shift)};
    FireEvent(DISPID_KEYUP, args, 2);
}

void COleControl::FireMouseDown(short button, short shift, long x, long y)
{
    CEventArg args[] = {CEventArg::I2(button), CEventArg::I2(shift), CEventArg::I4(x), CEventArg::I4(y)};
    FireEvent(DISPID_MOUSEDOWN, args, 4);
}

void COleControl::FireMouseMove(short button, short shift, long x, long y)
{
    CEventArg args[] = {CEventArg::I2(button), CEventArg::I2(shift), CEventArg::I4(x), CEventArg::I4(y)};
    FireEvent(DISPID_MOUSEMOVE, args, 4);
}

void COleControl::FireMouseUp(short button, short shift, long x, long y)
{
    CEventArg args[] = {CEventArg::I2(button), CEventArg::I2(shift), CEventArg::I4(x), CEventArg::I4(y)};
    FireEvent(DISPID_MOUSEUP, args, 4);
}

// These adapters receive the control as an argument. Writes go through the public setters, so a
// property set by automation updates the window and the modified flag just as a direct call does.
void COleControl::DispGetEnabled(COleControl& c, CDispCall& k) { k.ReturnBool(c.GetEnabled()); }
void COleControl::DispSetEnabled(COleControl& c, CDispCall& k) { c.SetEnabled(k.Bool(0)); }
void COleControl::DispGetBorderStyle(COleControl& c, CDispCall& k) { k.ReturnI2(c.GetBorderStyle()); }
void COleControl::DispSetBorderStyle(COleControl& c, CDispCall& k) { c.SetBorderStyle(k.I2(0)); }
void COleControl::DispAboutBox(COleControl& c, CDispCall&) { c.AboutBox(); }

// ---------------------------------------------------------------- window

LRESULT CALLBACK COleControl::StaticWindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // No exception may pass through the system code that calls a window procedure, so whatever
    // escapes a handler ends here as the answer 0.
    try {
        if (msg == WM_NCCREATE) {
            // CreateWindowExA in ActivateInPlace passes the control as creation parameter. It is
            // tied to the window here, so m_hWnd is already valid for the messages that follow
            // during creation.
            auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
            auto* self = static_cast<COleControl*>(cs->lpCreateParams);
            SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            self->m_hWnd = wnd;
        }
        auto* self = reinterpret_cast<COleControl*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
        // Messages that come before WM_NCCREATE or after WM_NCDESTROY have no control to go to and
        // get the default handling.
        if (!self)
            return DefWindowProcA(wnd, msg, wp, lp);
        if (msg == WM_NCDESTROY) {
            // Last message of the window: both links are cut here, also when the parent destroys
            // the window, so m_hWnd never outlives it.
            SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
            self->m_hWnd = nullptr;
            return DefWindowProcA(wnd, msg, wp, lp);
        }
        return self->WindowProc(msg, wp, lp);
    } catch (...) {
        return 0;
    }
}

// Finds the button argument, then passes the client coordinates on. A press or release names the
// one button that changed; a move gives the sum of the buttons held, so left and right together
// make 3.
void COleControl::FireStockMouse(DISPID id, UINT msg, WPARAM wp, LPARAM lp)
{
    short button = 0;
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: button = 1; break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: button = 2; break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: button = 4; break;
    default:
        if (wp & MK_LBUTTON)
            button |= 1;
        if (wp & MK_RBUTTON)
            button |= 2;
        if (wp & MK_MBUTTON)
            button |= 4;
    }
    // The signed macros matter: while the mouse is captured or left of the client area, a
    // coordinate can be negative, which LOWORD would turn into a large positive number.
    long x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    if (id == DISPID_MOUSEDOWN)
        FireMouseDown(button, ShiftState(), x, y);
    else if (id == DISPID_MOUSEUP)
        FireMouseUp(button, ShiftState(), x, y);
    else
        FireMouseMove(button, ShiftState(), x, y);
}

LRESULT COleControl::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region; without it and EndPaint, Windows would keep
        // sending WM_PAINT. OnDraw gets the full client area for layout and rcPaint as the part
        // that needs drawing.
        HDC dc = BeginPaint(m_hWnd, &ps);
        if (dc) {
            RECT client;
            ::GetClientRect(m_hWnd, &client);
            OnDraw(dc, client, ps.rcPaint);
        }
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;  // OnDraw paints everything
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: FireStockMouse(DISPID_MOUSEDOWN, msg, wp, lp); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        FireStockMouse(DISPID_MOUSEUP, msg, wp, lp);
        // A click is the release of the left button, fired after MouseUp; the other buttons raise
        // no click.
        if (msg == WM_LBUTTONUP)
            FireClick();
        return 0;
    case WM_MOUSEMOVE: FireStockMouse(DISPID_MOUSEMOVE, msg, wp, lp); return 0;
    // CS_DBLCLKS makes the second press arrive as this message instead of WM_LBUTTONDOWN. A
    // double-click therefore fires MouseDown, MouseUp, Click, DblClick, MouseUp, Click.
    case WM_LBUTTONDBLCLK: FireDblClick(); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        // The event passes the key code by address, so it needs a variable that lives until the
        // sinks have returned.
        short code = static_cast<short>(wp);
        FireKeyDown(&code, ShiftState());
        return 0;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        short code = static_cast<short>(wp);
        FireKeyUp(&code, ShiftState());
        return 0;
    }
    case WM_CHAR: {
        short ascii = static_cast<short>(wp);
        FireKeyPress(&ascii);
        return 0;
    }
    case WM_MOUSEACTIVATE: {
        // The windows around the control hear of the click first, as they do for any child
        // window, so that a view or tool window holding the control becomes active with it.
        const LRESULT answer = DefWindowProcA(m_hWnd, msg, wp, lp);
        // The click makes the control the container's active one and gives it the focus.
        if (!m_uiActive)
            ActivateInPlace(true);
        // 0 is not one of the MA_ answers, so it is replaced by MA_ACTIVATE; any real answer from
        // the parent windows is kept.
        return answer != 0 ? answer : MA_ACTIVATE;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        IOleControlSite* site = nullptr;
        if (m_clientSite &&
            SUCCEEDED(m_clientSite->QueryInterface(IID_IOleControlSite, reinterpret_cast<void**>(&site)))) {
            // The container hears of both gain and loss of focus through the same call. The break
            // below still gives the message to the default handling.
            site->OnFocus(msg == WM_SETFOCUS);
            site->Release();
        }
        InvalidateControl();  // the focus rectangle follows the focus
        break;
    }
    default: break;
    }
    return DefWindowProcA(m_hWnd, msg, wp, lp);
}

// Climbs three steps: obtain the in-place site, create the window, become UI active. Each is
// skipped when already done, so repeated calls are harmless and a later call resumes at the step
// still missing. Without a client site nothing can start.
HRESULT COleControl::ActivateInPlace(bool uiActivate)
{
    if (!m_clientSite)
        return E_UNEXPECTED;
    if (!m_inPlaceSite) {
        IOleInPlaceSite* site = nullptr;
        if (FAILED(m_clientSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&site))))
            return E_NOINTERFACE;
        if (site->CanInPlaceActivate() != S_OK) {
            site->Release();
            return E_FAIL;
        }
        // The reference from QueryInterface is kept in the member until InPlaceDeactivate or the
        // destructor releases it. The container is told of the activation before the window
        // exists.
        m_inPlaceSite = site;
        m_inPlaceSite->OnInPlaceActivate();
    }
    if (!m_hWnd) {
        HWND parent = nullptr;
        IOleInPlaceFrame* frame = nullptr;
        IOleInPlaceUIWindow* doc = nullptr;
        RECT pos = {}, clip = {};
        OLEINPLACEFRAMEINFO info = {sizeof info};
        // The container supplies the parent window and the position rectangle in the parent's
        // client coordinates. Frame and document come back referenced but are not needed here, so
        // they are released at once.
        if (FAILED(m_inPlaceSite->GetWindow(&parent)) ||
            FAILED(m_inPlaceSite->GetWindowContext(&frame, &doc, &pos, &clip, &info)))
            return E_FAIL;
        if (frame)
            frame->Release();
        if (doc)
            doc->Release();
        if (!EnsureWindowClass()) {
            WNDCLASSEXA wc = {sizeof wc};
            // Without this style Windows would send a second WM_LBUTTONDOWN instead of
            // WM_LBUTTONDBLCLK, and DblClick would never fire.
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = StaticWindowProc;
            wc.hInstance = COleControlModule::GetInstance();
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
            wc.lpszClassName = kWindowClass;
            if (!RegisterClassExA(&wc))
                return E_FAIL;
        }
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;
        // State set before the window existed is put into its style here; afterwards
        // SetBorderStyle and SetEnabled update the live window.
        if (m_borderStyle)
            style |= WS_BORDER;
        if (!m_enabled)
            style |= WS_DISABLED;
        // The last argument hands the control to StaticWindowProc, which sets m_hWnd during this
        // call; the local handle serves only as the success test.
        HWND wnd =
            CreateWindowExA(0, kWindowClass, "", style, pos.left, pos.top, pos.right - pos.left,
                            pos.bottom - pos.top, parent, nullptr, COleControlModule::GetInstance(), this);
        if (!wnd)
            return E_FAIL;
        // The container's rectangle becomes the stored extent: 200 pixels wide at 96 dpi gives
        // 5292 HIMETRIC.
        m_extent.cx = MulDiv(pos.right - pos.left, 2540, ScreenDpi(true));
        m_extent.cy = MulDiv(pos.bottom - pos.top, 2540, ScreenDpi(false));
    }
    if (uiActivate && !m_uiActive) {
        // The flag is set before the calls out, because the container or the focus change can come
        // back into this method and must not activate a second time.
        m_uiActive = true;
        m_inPlaceSite->OnUIActivate();
        SetFocus(m_hWnd);
    }
    return S_OK;
}

void COleControl::DestroyControlWindow()
{
    if (m_hWnd) {
        // DestroyWindow runs WM_NCDESTROY before it returns, and that handler clears m_hWnd
        // itself. With no window the method does nothing, so the destructor may follow
        // InPlaceDeactivate.
        HWND wnd = m_hWnd;
        DestroyWindow(wnd);
        m_hWnd = nullptr;
    }
}

// Finds the library by the ids from GetTypeLibID in the registry, so it fails when the type
// library is not registered. The guid may name an interface or a class; on success the caller owns
// the reference in info.
HRESULT COleControl::LoadTypeInfo(REFGUID guid, ITypeInfo** info) const
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    GUID libId;
    WORD major = 0, minor = 0;
    LCID lcid = 0;
    GetTypeLibID(&libId, &major, &minor, &lcid);
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadRegTypeLib(libId, major, minor, lcid, &lib);
    if (FAILED(hr))
        return hr;
    hr = lib->GetTypeInfoOfGuid(guid, info);
    // The type info keeps its own hold on the library, so this reference can go whether or not the
    // lookup succeeded.
    lib->Release();
    return hr;
}

// ---------------------------------------------------------------- IUnknown

STDMETHODIMP COleControl::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    try {
        // IUnknown must give the same pointer on each request, since COM compares it to tell
        // objects apart; the IDispatch base is the one chosen. The casts matter because each
        // interface base sits at its own address within the object.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
            IsEqualIID(riid, GetDispatchIID()))
            *ppv = static_cast<IDispatch*>(this);
        else if (IsEqualIID(riid, IID_IOleObject))
            *ppv = static_cast<IOleObject*>(this);
        else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceObject))
            *ppv = static_cast<IOleInPlaceObject*>(this);
        else if (IsEqualIID(riid, IID_IOleInPlaceActiveObject))
            *ppv = static_cast<IOleInPlaceActiveObject*>(this);
        else if (IsEqualIID(riid, IID_IOleControl))
            *ppv = static_cast<IOleControl*>(this);
        else if (IsEqualIID(riid, IID_IViewObject) || IsEqualIID(riid, IID_IViewObject2))
            *ppv = static_cast<IViewObject2*>(this);
        else if (IsEqualIID(riid, IID_IPersist) || IsEqualIID(riid, IID_IPersistStreamInit))
            *ppv = static_cast<IPersistStreamInit*>(this);
        else if (IsEqualIID(riid, IID_IPersistPropertyBag))
            *ppv = static_cast<IPersistPropertyBag*>(this);
        else if (IsEqualIID(riid, IID_IProvideClassInfo) || IsEqualIID(riid, IID_IProvideClassInfo2))
            *ppv = static_cast<IProvideClassInfo2*>(this);
        else if (IsEqualIID(riid, IID_IConnectionPointContainer))
            *ppv = static_cast<IConnectionPointContainer*>(this);
    } catch (...) {
        return E_UNEXPECTED;
    }
    if (!*ppv)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) COleControl::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }

STDMETHODIMP_(ULONG) COleControl::Release()
{
    LONG n = InterlockedDecrement(&m_refs);
    if (n == 0) {
        // Keep the count up while tearing down: the window and the sinks call back in.
        m_refs = 1;
        try {
            // Sinks are released while the control is still whole. The destructor of m_events
            // calls DisconnectAll again and then finds an empty list.
            m_events.DisconnectAll();
            delete this;
        } catch (...) {
        }
        return 0;
    }
    return static_cast<ULONG>(n);
}

// ---------------------------------------------------------------- IDispatch

STDMETHODIMP COleControl::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

STDMETHODIMP COleControl::GetTypeInfo(UINT index, LCID, ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    // There is just one type info, at index 0, matching the count of 1 given by GetTypeInfoCount.
    if (index != 0)
        return DISP_E_BADINDEX;
    try {
        return LoadTypeInfo(GetDispatchIID(), info);
    } catch (...) {
        return E_UNEXPECTED;
    }
}

STDMETHODIMP COleControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (!names || !ids)
        return E_POINTER;
    try {
        HRESULT hr = S_OK;
        // Each id is preset to unknown, so after a failure the caller can see which names were not
        // resolved. Only names[0], the member name, is looked up.
        for (UINT i = 0; i < count; ++i)
            ids[i] = DISPID_UNKNOWN;
        if (count > 0) {
            ids[0] = GetDispatchTable().FindName(names[0]);
            if (ids[0] == DISPID_UNKNOWN)
                hr = DISP_E_UNKNOWNNAME;
        }
        if (count > 1)
            hr = DISP_E_UNKNOWNNAME;  // named arguments are not offered
        return hr;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

STDMETHODIMP COleControl::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                                 VARIANT* result, EXCEPINFO*, UINT* argErr)
{
    // The interface argument is reserved in IDispatch::Invoke and has to be IID_NULL.
    if (!IsEqualIID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    try {
        AddRef();  // a call may make the container drop its last reference
        HRESULT hr = GetDispatchTable().Invoke(*this, id, flags, params, result, argErr);
        Release();
        return hr;
    } catch (...) {
        return DISP_E_EXCEPTION;
    }
}

// ---------------------------------------------------------------- IOleObject

STDMETHODIMP COleControl::SetClientSite(IOleClientSite* site)
{
    // The new site is referenced before the old one is released; setting the same site again could
    // otherwise destroy it in between. Null is accepted and clears the site.
    if (site)
        site->AddRef();
    if (m_clientSite)
        m_clientSite->Release();
    m_clientSite = site;
    return S_OK;
}

STDMETHODIMP COleControl::GetClientSite(IOleClientSite** site)
{
    if (!site)
        return E_POINTER;
    *site = m_clientSite;
    if (m_clientSite)
        m_clientSite->AddRef();
    return S_OK;
}

STDMETHODIMP COleControl::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

STDMETHODIMP COleControl::Close(DWORD)
{
    try {
        // Ends the in-place state only. The client site stays until SetClientSite replaces it or
        // the control is destroyed.
        InPlaceDeactivate();
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

STDMETHODIMP COleControl::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }
STDMETHODIMP COleControl::GetMoniker(DWORD, DWORD, IMoniker** mk)
{
    if (mk)
        *mk = nullptr;
    return E_NOTIMPL;
}
STDMETHODIMP COleControl::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }
STDMETHODIMP COleControl::GetClipboardData(DWORD, IDataObject** data)
{
    if (data)
        *data = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND, LPCRECT pos)
{
    try {
        // The site given with the verb is used only when none was set before; it does not replace
        // an existing one.
        if (site && !m_clientSite)
            SetClientSite(site);
        switch (verb) {
        case OLEIVERB_PRIMARY:  // Edit
        case OLEIVERB_SHOW:
        case OLEIVERB_UIACTIVATE: return ActivateInPlace(true);
        case OLEIVERB_INPLACEACTIVATE: {
            HRESULT hr = ActivateInPlace(false);
            // The caller's rectangle overrides the one from GetWindowContext, which
            // ActivateInPlace used to create the window.
            if (SUCCEEDED(hr) && pos && m_hWnd)
                SetObjectRects(pos, pos);
            return hr;
        }
        case OLEIVERB_HIDE:
            if (m_hWnd)
                ShowWindow(m_hWnd, SW_HIDE);
            return S_OK;
        case OLEIVERB_PROPERTIES: return OnProperties() ? S_OK : E_FAIL;
        // Negative verbs are the predefined ones, so an unhandled one is not implemented. An
        // unknown positive verb such as 5 gets a success code that tells the container the verb
        // was invalid.
        default: return verb < 0 ? E_NOTIMPL : OLEOBJ_S_INVALIDVERB;
        }
    } catch (...) {
        return E_UNEXPECTED;
    }
}

STDMETHODIMP COleControl::EnumVerbs(IEnumOLEVERB** verbs)
{
    if (verbs)
        *verbs = nullptr;
    // Tells the container to read the verbs from the registry entries of the class; GetUserType
    // answers in the same way.
    return OLE_S_USEREG;
}

STDMETHODIMP COleControl::Update() { return S_OK; }
STDMETHODIMP COleControl::IsUpToDate() { return S_OK; }

STDMETHODIMP COleControl::GetUserClassID(CLSID* clsid)
{
    try {
        return GetClassID(clsid);
    } catch (...) {
        return E_UNEXPECTED;
    }
}

STDMETHODIMP COleControl::GetUserType(DWORD, LPOLESTR* type)
{
    if (type)
        *type = nullptr;
    return OLE_S_USEREG;
}

STDMETHODIMP COleControl::SetExtent(DWORD aspect, SIZEL* size)
{
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!size)
        return E_POINTER;
    // Stores the HIMETRIC size without touching the window; a live window is resized through
    // SetObjectRects.
    m_extent = *size;
    return S_OK;
}

STDMETHODIMP COleControl::GetExtent(DWORD aspect, SIZEL* size)
{
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!size)
        return E_POINTER;
    *size = m_extent;
    return S_OK;
}

STDMETHODIMP COleControl::Advise(IAdviseSink*, DWORD* conn)
{
    if (conn)
        *conn = 0;
    return E_NOTIMPL;
}
STDMETHODIMP COleControl::Unadvise(DWORD) { return E_NOTIMPL; }
STDMETHODIMP COleControl::EnumAdvise(IEnumSTATDATA** e)
{
    if (e)
        *e = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::GetMiscStatus(DWORD, DWORD* status)
{
    if (!status)
        return E_POINTER;
    try {
        *status = GetMiscStatus();
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

STDMETHODIMP COleControl::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

// ---------------------------------------------------------------- in-place

STDMETHODIMP COleControl::GetWindow(HWND* wnd)
{
    if (!wnd)
        return E_POINTER;
    *wnd = m_hWnd;
    // A null handle goes with E_FAIL, so a caller can tell that the control is not active in
    // place.
    return m_hWnd ? S_OK : E_FAIL;
}

STDMETHODIMP COleControl::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

STDMETHODIMP COleControl::InPlaceDeactivate()
{
    try {
        // Undoes activation in reverse: UI state, window, then in-place state. UIDeactivate needs
        // m_inPlaceSite to notify the container, so it must run before that pointer is cleared.
        if (m_uiActive)
            UIDeactivate();
        DestroyControlWindow();
        if (m_inPlaceSite) {
            IOleInPlaceSite* site = m_inPlaceSite;
            // Cleared before the calls out: if the container deactivates again from its
            // notification, the nested call finds no site and cannot release it twice.
            m_inPlaceSite = nullptr;
            site->OnInPlaceDeactivate();
            site->Release();
        }
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

STDMETHODIMP COleControl::UIDeactivate()
{
    try {
        if (m_uiActive) {
            // Reset before the notification so that a nested call does nothing. FALSE tells the
            // container that there is no undo state to keep.
            m_uiActive = false;
            if (m_inPlaceSite)
                m_inPlaceSite->OnUIDeactivate(FALSE);
        }
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

STDMETHODIMP COleControl::SetObjectRects(LPCRECT pos, LPCRECT)
{
    if (!pos)
        return E_POINTER;
    try {
        if (m_hWnd)
            MoveWindow(m_hWnd, pos->left, pos->top, pos->right - pos->left, pos->bottom - pos->top, TRUE);
        // The extent follows the position even without a window. A rectangle of (10, 20, 110, 70)
        // is 100 x 50 pixels, which at 96 dpi is stored as 2646 x 1323.
        m_extent.cx = MulDiv(pos->right - pos->left, 2540, ScreenDpi(true));
        m_extent.cy = MulDiv(pos->bottom - pos->top, 2540, ScreenDpi(false));
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

STDMETHODIMP COleControl::ReactivateAndUndo() { return E_NOTIMPL; }
STDMETHODIMP COleControl::TranslateAccelerator(LPMSG) { return S_FALSE; }
STDMETHODIMP COleControl::OnFrameWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP COleControl::OnDocWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP COleControl::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }
STDMETHODIMP COleControl::EnableModeless(BOOL) { return S_OK; }

// ---------------------------------------------------------------- IOleControl

STDMETHODIMP COleControl::GetControlInfo(CONTROLINFO* info)
{
    if (!info)
        return E_POINTER;
    info->cb = sizeof *info;
    info->hAccel = nullptr;
    info->cAccel = 0;
    info->dwFlags = 0;
    return S_OK;
}

STDMETHODIMP COleControl::OnMnemonic(MSG*) { return E_NOTIMPL; }
STDMETHODIMP COleControl::OnAmbientPropertyChange(DISPID) { return S_OK; }

STDMETHODIMP COleControl::FreezeEvents(BOOL freeze)
{
    // Freezes nest: two need two releases before events flow again. A surplus release leaves the
    // count at 0, so it cannot cancel a later freeze.
    m_freezeEvents += freeze ? 1 : (m_freezeEvents > 0 ? -1 : 0);
    return S_OK;
}

// ---------------------------------------------------------------- IViewObject2

STDMETHODIMP COleControl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds,
                               LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR)
{
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!dc || !bounds)
        return E_INVALIDARG;
    try {
        // The drawing code works in control coordinates with the origin at the top-left.
        int saved = SaveDC(dc);
        POINT old;
        // Bounds of (30, 40, 130, 90) move the origin by 30 and 40 and give OnDraw the rectangle
        // (0, 0, 100, 50), the same kind it gets from WM_PAINT.
        OffsetViewportOrgEx(dc, bounds->left, bounds->top, &old);
        RECT rc = {0, 0, bounds->right - bounds->left, bounds->bottom - bounds->top};
        OnDraw(dc, rc, rc);
        RestoreDC(dc, saved);
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

STDMETHODIMP COleControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors)
{
    if (colors)
        *colors = nullptr;
    return S_FALSE;
}

STDMETHODIMP COleControl::Freeze(DWORD, LONG, void*, DWORD* freeze)
{
    if (freeze)
        *freeze = 0;
    return E_NOTIMPL;
}
STDMETHODIMP COleControl::Unfreeze(DWORD) { return E_NOTIMPL; }

STDMETHODIMP COleControl::SetAdvise(DWORD, DWORD, IAdviseSink* sink)
{
    // One view sink is held at a time. The new one is referenced first, so passing the current
    // sink again does not destroy it; null ends the connection.
    if (sink)
        sink->AddRef();
    if (m_viewAdvise)
        m_viewAdvise->Release();
    m_viewAdvise = sink;
    return S_OK;
}

STDMETHODIMP COleControl::GetAdvise(DWORD* aspects, DWORD* advf, IAdviseSink** sink)
{
    if (aspects)
        *aspects = DVASPECT_CONTENT;
    if (advf)
        *advf = 0;
    if (sink) {
        *sink = m_viewAdvise;
        // The caller receives a reference of its own, and null when no sink is set.
        if (m_viewAdvise)
            m_viewAdvise->AddRef();
    }
    return S_OK;
}

STDMETHODIMP COleControl::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* size)
{
    return GetExtent(aspect, size);
}

// ---------------------------------------------------------------- IPersistStreamInit

STDMETHODIMP COleControl::IsDirty() { return m_modified ? S_OK : S_FALSE; }
void COleControl::DoPropExchange(CPropExchange* px)
{
    // Extent first, then the stock properties. Loading and saving both run through here, which
    // keeps the order of the values the same in both directions.
    ExchangeExtent(px);
    ExchangeStockProps(px);
}

BOOL COleControl::ExchangeExtent(CPropExchange* px)
{
    // Both values go through locals and are committed only when both were read, so a failed load
    // cannot leave a new width with an old height. The present extent serves as the default.
    long cx = m_extent.cx, cy = m_extent.cy;
    BOOL ok = PX_Long(px, "_ExtentX", cx, m_extent.cx) && PX_Long(px, "_ExtentY", cy, m_extent.cy);
    if (px->IsLoading() && ok) {
        m_extent.cx = cx;
        m_extent.cy = cy;
    }
    return ok;
}

BOOL COleControl::ExchangeStockProps(CPropExchange* px)
{
    const DWORD known = 0x20 | 0x40;
    // Saving writes the mask of the stock properties this control uses. Loading replaces the local
    // mask with the stored one, so the data decides which values follow: a stored 0x20 means
    // BorderStyle alone is read.
    unsigned long mask = GetStockPropMask() & known;
    if (!PX_ULong(px, "_StockProps", mask, mask))
        return FALSE;
    // For example, a stored 0xA0 leaves 0x80 after the known bits 0x60 are removed, so loading
    // stops here.
    if (px->IsLoading() && (mask & ~known))
        return FALSE;  // a property of unknown width: the rest cannot be read
    BOOL ok = TRUE;
    if (mask & 0x20) {
        short border = m_borderStyle;
        ok = PX_Short(px, "BorderStyle", border, 0);
        if (px->IsLoading())
            m_borderStyle = border ? 1 : 0;
    }
    if (ok && (mask & 0x40)) {
        BOOL enabled = m_enabled;
        ok = PX_Bool(px, "Enabled", enabled, TRUE);
        if (px->IsLoading()) {
            // The field and the window are set directly, not through SetEnabled, which would mark
            // the control as modified and call OnEnabledChanged during a load.
            m_enabled = enabled;
            if (m_hWnd)
                EnableWindow(m_hWnd, m_enabled);
        }
    }
    return ok;
}

STDMETHODIMP COleControl::Load(LPSTREAM stream)
{
    if (!stream)
        return E_POINTER;
    // The second argument selects the direction: true loads, false saves. Stream and property bag
    // differ only in how this object is built and then share LoadProperties and SaveProperties.
    CPropExchange px(stream, true);
    return LoadProperties(px);
}

STDMETHODIMP COleControl::Save(LPSTREAM stream, BOOL clearDirty)
{
    if (!stream)
        return E_POINTER;
    CPropExchange px(stream, false);
    return SaveProperties(px, clearDirty, STG_E_CANTSAVE);
}

STDMETHODIMP COleControl::Load(IPropertyBag* bag, IErrorLog*)
{
    if (!bag)
        return E_POINTER;
    CPropExchange px(bag, true);
    return LoadProperties(px);
}

STDMETHODIMP COleControl::Save(IPropertyBag* bag, BOOL clearDirty, BOOL)
{
    if (!bag)
        return E_POINTER;
    CPropExchange px(bag, false);
    return SaveProperties(px, clearDirty, E_FAIL);
}

HRESULT COleControl::LoadProperties(CPropExchange& px)
{
    try {
        DoPropExchange(&px);
        // The state now matches what was stored, so the flag is cleared after the exchange, which
        // also covers changes made during it.
        m_modified = FALSE;
        InvalidateControl();
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT COleControl::SaveProperties(CPropExchange& px, BOOL clearDirty, HRESULT shortResult)
{
    try {
        DoPropExchange(&px);
        // An incomplete save returns before the flag is touched, so the control stays dirty and
        // can be saved again. The result differs by medium: STG_E_CANTSAVE for a stream, E_FAIL
        // for a property bag.
        if (px.IsShort())
            return shortResult;
        // A caller saving a copy passes FALSE and the control remains modified.
        if (clearDirty)
            m_modified = FALSE;
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

STDMETHODIMP COleControl::GetSizeMax(ULARGE_INTEGER* size)
{
    if (size)
        size->QuadPart = 0;
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::InitNew()
{
    try {
        OnResetState();
        // Cleared after the reset, because resetting through the setters would mark the new
        // control as modified.
        m_modified = FALSE;
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

// ---------------------------------------------------------------- class info, connection points

STDMETHODIMP COleControl::GetClassInfo(ITypeInfo** info)
{
    try {
        CLSID clsid;
        GetClassID(&clsid);
        // Looks up the type info of the class itself, not of its dispatch interface as GetTypeInfo
        // does.
        return LoadTypeInfo(clsid, info);
    } catch (...) {
        return E_UNEXPECTED;
    }
}

STDMETHODIMP COleControl::GetGUID(DWORD kind, GUID* guid)
{
    if (!guid)
        return E_POINTER;
    // Only the default event interface can be asked for; its IID is the one FindConnectionPoint
    // accepts.
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return E_INVALIDARG;
    *guid = GetEventIID();
    return S_OK;
}

STDMETHODIMP COleControl::EnumConnectionPoints(IEnumConnectionPoints** e)
{
    if (e)
        *e = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControl::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    try {
        if (!IsEqualIID(riid, GetEventIID()))
            return CONNECT_E_NOCONNECTION;
        // Set here as well as in FireEvent, since a sink usually connects before the first event
        // and Advise queries it for this IID.
        m_events.SetIID(GetEventIID());
        *point = &m_events;
        // The point forwards its counting to the control, so this reference keeps the whole
        // control alive until the caller releases the point.
        m_events.AddRef();
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}
