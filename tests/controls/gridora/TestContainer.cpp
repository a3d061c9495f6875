// The minimal control container of the control tests.
#include "TestContainer.h"

#include "controls/gridora/GridoraGuids.h"

namespace {

// Hosts one ActiveX control in a popup window so that tests can call it, record its events and
// look at its pixels. The constructor makes the window and the site; Create or Attach then obtains
// the control, and both end in Activate, which connects the event sink and activates in place.
// Calls go out through the control's IDispatch, and events come back through the sink's Invoke.
// Render draws into a bitmap that stays selected in a memory DC, from which Pixel reads. Call,
// Get, Put and Render use the control's pointers directly, so activation must have succeeded
// first.
const char kHostClass[] = "GridoraTestHost";

void RegisterHostClass()
{
    WNDCLASSA wc = {};
    // A window class is registered once per process, so a second container in the same run finds
    // it here and leaves it alone.
    if (GetClassInfoA(GetModuleHandleA(nullptr), kHostClass, &wc))
        return;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    // Windows takes a system colour index plus one here, so that index 0 cannot be mistaken for a
    // null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kHostClass;
    RegisterClassA(&wc);
}

}  // namespace

VARIANT VI2(short v)
{
    VARIANT r;
    VariantInit(&r);
    r.vt = VT_I2;
    r.iVal = v;
    return r;
}
VARIANT VI4(long v)
{
    VARIANT r;
    VariantInit(&r);
    r.vt = VT_I4;
    r.lVal = v;
    return r;
}
VARIANT VBool(bool v)
{
    VARIANT r;
    VariantInit(&r);
    r.vt = VT_BOOL;
    // Automation's true is -1 (all bits set), not the C++ value 1.
    r.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    return r;
}
// Stores the address alone: the short must outlive the call, and the callee's result is read from
// it afterwards.
VARIANT VRefI2(short* p)
{
    VARIANT r;
    VariantInit(&r);
    r.vt = VT_BYREF | VT_I2;
    r.piVal = p;
    return r;
}

// ---------------------------------------------------------------- sink

STDMETHODIMP CTestSink::QueryInterface(REFIID riid, void** ppv)
{
    // The event IID gets the plain IDispatch pointer, because events of a dispatch interface
    // arrive through Invoke. A connection point asks for exactly this IID when advised.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, m_iid)) {
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CTestSink::Release()
{
    // The new count is kept in a local because m_refs is gone once the object has deleted itself.
    ULONG n = --m_refs;
    if (n == 0)
        delete this;
    return n;
}

STDMETHODIMP CTestSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*)
{
    RecordedEvent e{id, {}};
    // COM passes arguments last first. With three arguments, i = 0 reads rgvarg[2], the first
    // declared one, so args ends up in declared order.
    for (UINT i = 0; i < params->cArgs; ++i)
        e.args.push_back(params->rgvarg[params->cArgs - 1 - i]);
    // Recorded before the handler runs, so the handler already finds this event in the list. The
    // VARIANTs are copied bitwise, without references or string copies of their own.
    events.push_back(e);
    // The handler gets the raw params, where rgvarg[0] is the last declared argument, unlike the
    // recorded args.
    if (handler)
        handler(id, params);
    return S_OK;
}

int CTestSink::Count(DISPID id) const
{
    int n = 0;
    for (const RecordedEvent& e : events)
        if (e.id == id)
            ++n;
    return n;
}

// ---------------------------------------------------------------- site

STDMETHODIMP CTestSite::QueryInterface(REFIID riid, void** ppv)
{
    *ppv = nullptr;
    // With several COM bases each cast yields a different pointer. IUnknown is answered through
    // IOleClientSite every time, which keeps the object's COM identity stable.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite))
        *ppv = static_cast<IOleClientSite*>(this);
    else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceSite))
        *ppv = static_cast<IOleInPlaceSite*>(this);
    else if (IsEqualIID(riid, IID_IOleControlSite))
        *ppv = static_cast<IOleControlSite*>(this);
    else if (IsEqualIID(riid, IID_IDispatch))
        *ppv = static_cast<IDispatch*>(this);
    if (!*ppv)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CTestSite::Release()
{
    ULONG n = --m_refs;
    if (n == 0)
        delete this;
    return n;
}

STDMETHODIMP CTestSite::GetWindow(HWND* wnd)
{
    *wnd = m_owner->Host();
    return S_OK;
}

// Offers no frame or document window, so there is no border space to negotiate. Position and clip
// are the same rectangle, so the control may paint its whole area.
STDMETHODIMP CTestSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos,
                                         LPRECT clip, LPOLEINPLACEFRAMEINFO info)
{
    *frame = nullptr;
    *doc = nullptr;
    *pos = m_owner->Position();
    *clip = m_owner->Position();
    info->fMDIApp = FALSE;
    info->hwndFrame = m_owner->Host();
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

// ---------------------------------------------------------------- container

CTestContainer::CTestContainer(int width, int height)
{
    RegisterHostClass();
    RECT r = {0, 0, width, height};
    // WS_POPUP has no border or caption, so the size stays as it is; the call keeps the client
    // area right if the style ever gains a frame.
    AdjustWindowRect(&r, WS_POPUP, FALSE);
    m_host = CreateWindowExA(0, kHostClass, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                             r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                             nullptr);
    m_pos = {0, 0, width, height};
    m_site = new CTestSite(this);
}

// Tears down in the reverse sense of Activate. Pointers that a failed activation left null are
// skipped, so this also cleans up after a partial start.
CTestContainer::~CTestContainer()
{
    if (m_renderDC) {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        SelectObject(m_renderDC, m_renderOld);
        DeleteDC(m_renderDC);
    }
    if (m_renderBitmap)
        DeleteObject(m_renderBitmap);
    if (m_point) {
        // Disconnected before deactivation, so events fired while the control closes no longer
        // reach the sink.
        m_point->Unadvise(m_cookie);
        m_point->Release();
    }
    if (m_oleObject) {
        IOleInPlaceObject* inPlace = nullptr;
        if (SUCCEEDED(
                m_oleObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
            inPlace->InPlaceDeactivate();
            inPlace->Release();
        }
        m_oleObject->Close(OLECLOSE_NOSAVE);
        m_oleObject->SetClientSite(nullptr);
        m_oleObject->Release();
    }
    if (m_dispatch)
        m_dispatch->Release();
    if (m_control)
        m_control->Release();
    if (m_sink)
        m_sink->Release();
    m_site->Release();
    // Destroyed last, because the site still hands out this window while the control deactivates.
    if (m_host)
        DestroyWindow(m_host);
}

HRESULT CTestContainer::Create(REFCLSID clsid)
{
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                  reinterpret_cast<void**>(&m_control));
    if (FAILED(hr))
        return hr;
    return Activate();
}

// The reference taken here is the one the destructor releases; the caller keeps its own.
HRESULT CTestContainer::Attach(IUnknown* control)
{
    control->AddRef();
    m_control = control;
    return Activate();
}

// The order matters: site if asked for, fresh state, events, then the verb that shows the control.
// On failure the pointers obtained so far stay set for the destructor.
HRESULT CTestContainer::Activate()
{
    HRESULT hr = m_control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&m_oleObject));
    if (FAILED(hr))
        return hr;
    hr = m_control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_dispatch));
    if (FAILED(hr))
        return hr;
    DWORD misc = 0;
    m_oleObject->GetMiscStatus(DVASPECT_CONTENT, &misc);
    // The flag says that the control wants its site before its state is initialised, for instance
    // to read ambient properties.
    if (misc & OLEMISC_SETCLIENTSITEFIRST)
        m_oleObject->SetClientSite(m_site);
    IPersistStreamInit* persist = nullptr;
    if (SUCCEEDED(m_control->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist)))) {
        hr = persist->InitNew();
        persist->Release();
        if (FAILED(hr))
            return hr;
    }
    // Find the event interface the way a container does: from the class info.
    IProvideClassInfo2* info = nullptr;
    // Stays IID_NULL when the control names no default event interface; connecting is then skipped
    // and activation goes on without a sink.
    IID eventIid = IID_NULL;
    if (SUCCEEDED(m_control->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&info)))) {
        info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &eventIid);
        info->Release();
    }
    IConnectionPointContainer* cpc = nullptr;
    if (!IsEqualIID(eventIid, IID_NULL) &&
        SUCCEEDED(m_control->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&cpc)))) {
        if (SUCCEEDED(cpc->FindConnectionPoint(eventIid, &m_point))) {
            // The sink starts with one reference, which belongs to the container; Advise makes the
            // connection point take its own.
            m_sink = new CTestSink(eventIid);
            hr = m_point->Advise(static_cast<IDispatch*>(m_sink), &m_cookie);
            if (FAILED(hr)) {
                cpc->Release();
                return hr;
            }
        }
        cpc->Release();
    }
    return m_oleObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, m_site, 0, m_host, &m_pos);
}

HWND CTestContainer::ControlWindow() const
{
    IOleWindow* window = nullptr;
    HWND wnd = nullptr;
    if (m_control &&
        SUCCEEDED(m_control->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)))) {
        window->GetWindow(&wnd);
        window->Release();
    }
    return wnd;
}

HRESULT CTestContainer::Call(DISPID id, std::vector<VARIANT> args, VARIANT* result)
{
    // Invoke expects the last argument first: {a, b, c} goes out as {c, b, a}.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr,
                         static_cast<UINT>(reversed.size()), 0};
    if (result)
        VariantInit(result);
    return m_dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result, nullptr,
                              nullptr);
}

HRESULT CTestContainer::Get(DISPID id, VARIANT* result)
{
    DISPPARAMS params = {nullptr, nullptr, 0, 0};
    VariantInit(result);
    return m_dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &params, result,
                              nullptr, nullptr);
}

HRESULT CTestContainer::Put(DISPID id, VARIANT value)
{
    // A property put must pass its value as a named argument with this special DISPID, hence one
    // argument and one name.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&value, &named, 1, 1};
    return m_dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr,
                              nullptr, nullptr);
}

bool CTestContainer::Render(int bpp)
{
    if (m_renderDC) {
        SelectObject(m_renderDC, m_renderOld);
        DeleteDC(m_renderDC);
        // Cleared at once, so that an early return below cannot leave the destructor a deleted
        // handle.
        m_renderDC = nullptr;
    }
    if (m_renderBitmap) {
        DeleteObject(m_renderBitmap);
        m_renderBitmap = nullptr;
    }
    const int width = m_pos.right - m_pos.left, height = m_pos.bottom - m_pos.top;
    // BITMAPINFO has room for a single colour; this layout adds the full 256-entry table that an
    // 8-bit bitmap needs.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info = {};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    // A negative height makes the rows run from the top down.
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bpp);
    info.header.biCompression = BI_RGB;
    if (bpp == 8) {
        // A 6 x 6 x 6 colour cube plus greys, as an 8-bit display would have.
        int n = 0;
        // The index is 36r + 6g + b and each step is 51, so r = 1, g = 2, b = 3 is entry 51 with
        // the colour (51, 102, 153). RGBQUAD stores blue first.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b, ++n)
                    info.colours[n] = {static_cast<BYTE>(b * 51), static_cast<BYTE>(g * 51),
                                       static_cast<BYTE>(r * 51), 0};
        for (; n < 256; ++n) {
            // The 40 entries left after the cube run from black to white: 216 gives 0, 217 gives 6
            // and 255 gives 255.
            BYTE v = static_cast<BYTE>((n - 216) * 255 / 39);
            info.colours[n] = {v, v, v, 0};
        }
        info.header.biClrUsed = 256;
    }
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    m_renderBitmap =
        CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    m_renderDC = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!m_renderBitmap || !m_renderDC)
        return false;
    m_renderOld = SelectObject(m_renderDC, m_renderBitmap);
    IViewObject* view = nullptr;
    if (FAILED(m_control->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view))))
        return false;
    RECTL bounds = {0, 0, width, height};
    HRESULT hr =
        view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, m_renderDC, &bounds, nullptr, nullptr, 0);
    view->Release();
    // GDI may batch drawing calls; flushing makes sure they have reached the bitmap before it is
    // read.
    GdiFlush();
    return SUCCEEDED(hr);
}

// Needs an earlier Render; a point outside the bitmap gives CLR_INVALID.
COLORREF CTestContainer::Pixel(int x, int y) const { return GetPixel(m_renderDC, x, y); }
