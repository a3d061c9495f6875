// TestContainer.h: a minimal in-process control container for the control tests: a host
// window, a site (client site, in-place site, control site, ambient properties), an event
// sink that records what it receives, calls by DISPID and rendering into a bitmap.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <ocidl.h>
#include <olectl.h>

#include <functional>
#include <vector>

// One event as the sink received it: the DISPID and the arguments in declared order.
// By-reference arguments keep the firer's address (byref) as it arrived.
struct RecordedEvent {
    DISPID id;
    std::vector<VARIANT> args;
};

// Event sink: answers IDispatch and the event interface IID; records each call and runs
// the test's handler (which may write through by-reference arguments).
class CTestSink final : public IDispatch
{
public:
    explicit CTestSink(REFIID eventIid) : m_iid(eventIid) {}
    std::vector<RecordedEvent> events;
    std::function<void(DISPID, DISPPARAMS*)> handler;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTypeInfoCount(UINT* n) override
    {
        *n = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                        UINT*) override;
    // Number of recorded events with this DISPID.
    int Count(DISPID id) const;

private:
    IID m_iid;
    ULONG m_refs = 1;
};

class CTestContainer;

// The site of one control inside the container.
class CTestSite final : public IOleClientSite,
                        public IOleInPlaceSite,
                        public IOleControlSite,
                        public IDispatch
{
public:
    explicit CTestSite(CTestContainer* owner) : m_owner(owner) {}
    bool inPlaceActive = false;
    bool uiActive = false;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override;
    // IOleClientSite
    STDMETHODIMP SaveObject() override { return S_OK; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** mk) override
    {
        *mk = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** c) override
    {
        *c = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
    // IOleWindow / IOleInPlaceSite
    STDMETHODIMP GetWindow(HWND* wnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override
    {
        inPlaceActive = true;
        return S_OK;
    }
    STDMETHODIMP OnUIActivate() override
    {
        uiActive = true;
        return S_OK;
    }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos,
                                  LPRECT clip, LPOLEINPLACEFRAMEINFO info) override;
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override
    {
        uiActive = false;
        return S_OK;
    }
    STDMETHODIMP OnInPlaceDeactivate() override
    {
        inPlaceActive = false;
        return S_OK;
    }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
    STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }
    // IOleControlSite
    STDMETHODIMP OnControlInfoChanged() override { return S_OK; }
    STDMETHODIMP LockInPlaceActive(BOOL) override { return S_OK; }
    STDMETHODIMP GetExtendedControl(IDispatch** d) override
    {
        *d = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP TransformCoords(POINTL*, POINTF*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(LPMSG, DWORD) override { return S_FALSE; }
    STDMETHODIMP OnFocus(BOOL) override { return S_OK; }
    STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }
    // IDispatch: the ambient properties (none answered: the control uses its defaults)
    STDMETHODIMP GetTypeInfoCount(UINT* n) override
    {
        *n = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    CTestContainer* m_owner;
    ULONG m_refs = 1;
};

// A top-level host window of a given client size holding one control.
class CTestContainer
{
public:
    // Creates the host window (client width x height) at the screen's top-left.
    CTestContainer(int width, int height);
    // Deactivates and releases the control, the sink and the window.
    ~CTestContainer();

    // Creates the control by CLSID through COM and activates it; the HRESULT of the first failure.
    HRESULT Create(REFCLSID clsid);
    // Hosts an existing control object (takes a reference) and activates it.
    HRESULT Attach(IUnknown* control);
    // The control's IDispatch (no reference added), or null.
    IDispatch* Dispatch() const { return m_dispatch; }
    // The control's IOleObject (no reference added), or null.
    IOleObject* OleObject() const { return m_oleObject; }
    // The event sink (connected when the control offers its event interface).
    CTestSink* Sink() const { return m_sink; }
    // The control's site (activation state as the control reported it).
    CTestSite* Site() const { return m_site; }
    // The control's window, found through IOleWindow; null when not active.
    HWND ControlWindow() const;
    HWND Host() const { return m_host; }
    const RECT& Position() const { return m_pos; }

    // Invokes a method with args in declared order; result may be null.
    HRESULT Call(DISPID id, std::vector<VARIANT> args, VARIANT* result = nullptr);
    // Reads a property.
    HRESULT Get(DISPID id, VARIANT* result);
    // Writes a property.
    HRESULT Put(DISPID id, VARIANT value);

    // Renders the control through IViewObject::Draw into a fresh bitmap of bpp bits per
    // pixel (32 or 8) of the client size; pixels are read back with Pixel.
    bool Render(int bpp = 32);
    // Colour (0x00BBGGRR) of a rendered pixel.
    COLORREF Pixel(int x, int y) const;

private:
    HRESULT Activate();
    HWND m_host = nullptr;
    RECT m_pos = {};
    CTestSite* m_site = nullptr;
    CTestSink* m_sink = nullptr;
    IUnknown* m_control = nullptr;
    IOleObject* m_oleObject = nullptr;
    IDispatch* m_dispatch = nullptr;
    IConnectionPoint* m_point = nullptr;
    DWORD m_cookie = 0;
    HDC m_renderDC = nullptr;
    HBITMAP m_renderBitmap = nullptr;
    HGDIOBJ m_renderOld = nullptr;
};

// Variant helpers for calls.
VARIANT VI2(short v);
VARIANT VI4(long v);
VARIANT VBool(bool v);
VARIANT VRefI2(short* p);
