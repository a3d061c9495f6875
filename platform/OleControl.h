// OleControl.h: COleControl, the base of an in-process ActiveX control. It answers the
// embedding, in-place activation, view, persistence, class-info and connection-point
// interfaces a control container asks for, dispatches automation calls from the derived
// class's table, fires events to connected sinks and owns the control's window, which is
// created on in-place activation and whose paint calls OnDraw. Its state is kept through
// DoPropExchange in a stream (IPersistStreamInit) or a property bag (IPersistPropertyBag). Stock members: the
// Enabled and BorderStyle properties, the About box and the mouse, key and click events. Every COM method and
// the window procedure catch all C++ exceptions.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <ocidl.h>
#include <olectl.h>

#include "OleConnectionPoint.h"
#include "OleDispatch.h"
#include "PropExchange.h"

class COleControl : public IDispatch,
                    public IOleObject,
                    public IOleInPlaceObject,
                    public IOleInPlaceActiveObject,
                    public IOleControl,
                    public IViewObject2,
                    public IPersistStreamInit,
                    public IPersistPropertyBag,
                    public IProvideClassInfo2,
                    public IConnectionPointContainer
{
public:
    // Counts the object in the module; the reference count starts at 1.
    COleControl();
    virtual ~COleControl();
    COleControl(const COleControl&) = delete;
    COleControl& operator=(const COleControl&) = delete;

    // ---- what a control class supplies ----
    // The dispatch table of the control's properties and methods.
    virtual const COleDispatchTable& GetDispatchTable() const = 0;
    // The IID of the dispatch interface the control answers to besides IDispatch.
    virtual REFIID GetDispatchIID() const = 0;
    // The IID of the event (source) dispinterface.
    virtual REFIID GetEventIID() const = 0;
    // The registered type library's GUID, version and the locale it is registered under.
    virtual void GetTypeLibID(GUID* libId, WORD* major, WORD* minor, LCID* lcid) const = 0;
    // The control's CLSID (also IPersist::GetClassID); S_OK.
    STDMETHODIMP GetClassID(CLSID* clsid) override = 0;
    // String id of the user type name.
    virtual UINT GetUserTypeNameID() const = 0;
    // OLEMISC_ bits of the control.
    virtual DWORD GetMiscStatus() const = 0;
    // The property page CLSIDs into pages (up to max); returns how many.
    virtual int GetPropPageIDs(CLSID* pages, int max) const = 0;
    // Paints the control into dc; bounds is the control's rectangle, invalid the part to paint.
    virtual void OnDraw(HDC dc, const RECT& bounds, const RECT& invalid) = 0;
    // Restores every property to its default (new control); the base does nothing.
    virtual void OnResetState() {}
    // Loads or saves the persistent state; the base exchanges the extent and the stock
    // properties. A control exchanges its version first, then calls the base, then its own.
    virtual void DoPropExchange(CPropExchange* px);
    // Stock properties kept in the persistent state: 0x20 BorderStyle (short), 0x40
    // Enabled (BOOL), in that order. The base keeps both.
    virtual DWORD GetStockPropMask() const { return 0x60; }
    // Called after the stock Enabled property changed; the base repaints.
    virtual void OnEnabledChanged() { InvalidateControl(); }
    // Shows the modal About box; the base does nothing.
    virtual void AboutBox() {}
    // The control window's messages; the base paints, fires the stock mouse and key events
    // and passes the rest to the default procedure. Overrides call it for what they leave.
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);

    // ---- services to the control class ----
    // The control's window, or null while it is not active in place.
    HWND GetHwnd() const { return m_hWnd; }
    // The client rectangle of the window, or of the extent in pixels when there is none.
    void GetClientRect(RECT* rect) const;
    // Whether the stock Enabled property is TRUE.
    BOOL GetEnabled() const { return m_enabled; }
    // Sets the stock Enabled property (enables the window, repaints, marks modified).
    void SetEnabled(BOOL enabled);
    // The stock BorderStyle property (0 none, 1 single).
    short GetBorderStyle() const { return m_borderStyle; }
    // Sets the stock BorderStyle property (window border, repaint, modified).
    void SetBorderStyle(short style);
    // Marks the control modified (persistent state changed) or clean.
    void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified; }
    // Whether the persistent state changed since the last save or reset.
    BOOL IsModified() const { return m_modified; }
    // Repaints the whole control (no-op without a window).
    void InvalidateControl();
    // Fires an event to every sink unless events are frozen. Catches everything.
    void FireEvent(DISPID dispid, const CEventArg* args, int count);
    // Exchanges the extent as two 32-bit HIMETRIC values; FALSE when missing or unwritable.
    BOOL ExchangeExtent(CPropExchange* px);
    // Exchanges the stock-property mask and the stock properties it names; FALSE when a
    // value is missing or the mask names a property this layer cannot read.
    BOOL ExchangeStockProps(CPropExchange* px);
    // Reads ambient property id from the container's site, converted to type; FALSE when
    // there is no site or it has no such property. value is cleared first.
    BOOL GetAmbientProperty(DISPID id, VARTYPE type, VARIANT* value) const;
    // The container's ambient font (the caller releases it), or null when it gives none.
    IFontDisp* AmbientFont() const;
    // Number of sinks connected to the event interface.
    int GetEventSinkCount() const { return m_events.GetSinkCount(); }
    // Shows dialog id of the module modally as an About box (OK or Cancel closes it).
    void DoModalAboutBox(UINT idDialog);
    // Opens the property frame on the control's property pages; FALSE when it cannot.
    BOOL OnProperties();
    // Stock events, fired by the base window procedure (key codes lent by reference).
    void FireClick();
    void FireDblClick();
    void FireKeyDown(short* keyCode, short shift);
    void FireKeyPress(short* keyAscii);
    void FireKeyUp(short* keyCode, short shift);
    void FireMouseDown(short button, short shift, long x, long y);
    void FireMouseMove(short button, short shift, long x, long y);
    void FireMouseUp(short button, short shift, long x, long y);
    void FireReadyStateChange();

    // Dispatch handlers of the stock members (Enabled, BorderStyle, AboutBox) for the table.
    static void DispGetEnabled(COleControl& c, CDispCall& k);
    static void DispSetEnabled(COleControl& c, CDispCall& k);
    static void DispGetBorderStyle(COleControl& c, CDispCall& k);
    static void DispSetBorderStyle(COleControl& c, CDispCall& k);
    static void DispAboutBox(COleControl& c, CDispCall& k);

    // ---- IUnknown ----
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // ---- IDispatch: 1 type info (the registered library's dispatch interface) ----
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* excep, UINT* argErr) override;

    // ---- IOleObject ----
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP SetHostNames(LPCOLESTR app, LPCOLESTR obj) override;
    STDMETHODIMP Close(DWORD saveOption) override;
    STDMETHODIMP SetMoniker(DWORD which, IMoniker* mk) override;
    STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** mk) override;
    STDMETHODIMP InitFromData(IDataObject* data, BOOL creation, DWORD reserved) override;
    STDMETHODIMP GetClipboardData(DWORD reserved, IDataObject** data) override;
    STDMETHODIMP DoVerb(LONG verb, LPMSG msg, IOleClientSite* site, LONG index, HWND parent,
                        LPCRECT pos) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override;
    STDMETHODIMP Update() override;
    STDMETHODIMP IsUpToDate() override;
    STDMETHODIMP GetUserClassID(CLSID* clsid) override;
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override;
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* conn) override;
    STDMETHODIMP Unadvise(DWORD conn) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** e) override;
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE* pal) override;

    // ---- IOleWindow / IOleInPlaceObject / IOleInPlaceActiveObject ----
    STDMETHODIMP GetWindow(HWND* wnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL enter) override;
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(LPCRECT pos, LPCRECT clip) override;
    STDMETHODIMP ReactivateAndUndo() override;
    STDMETHODIMP TranslateAccelerator(LPMSG msg) override;
    STDMETHODIMP OnFrameWindowActivate(BOOL activate) override;
    STDMETHODIMP OnDocWindowActivate(BOOL activate) override;
    STDMETHODIMP ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* ui, BOOL frame) override;
    STDMETHODIMP EnableModeless(BOOL enable) override;

    // ---- IOleControl ----
    STDMETHODIMP GetControlInfo(CONTROLINFO* info) override;
    STDMETHODIMP OnMnemonic(MSG* msg) override;
    STDMETHODIMP OnAmbientPropertyChange(DISPID id) override;
    STDMETHODIMP FreezeEvents(BOOL freeze) override;

    // ---- IViewObject2: Draw paints through OnDraw into any DC ----
    STDMETHODIMP Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* target, HDC targetDev,
                      HDC dc, LPCRECTL bounds, LPCRECTL wbounds, BOOL(STDMETHODCALLTYPE* cont)(ULONG_PTR),
                      ULONG_PTR contArg) override;
    STDMETHODIMP GetColorSet(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* target,
                             HDC targetDev, LOGPALETTE** colors) override;
    STDMETHODIMP Freeze(DWORD aspect, LONG index, void* aspectInfo, DWORD* freeze) override;
    STDMETHODIMP Unfreeze(DWORD freeze) override;
    STDMETHODIMP SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* sink) override;
    STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* advf, IAdviseSink** sink) override;
    STDMETHODIMP GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* target, SIZEL* size) override;

    // ---- IPersistStreamInit: a new control starts from OnResetState ----
    STDMETHODIMP IsDirty() override;
    STDMETHODIMP Load(LPSTREAM stream) override;
    STDMETHODIMP Save(LPSTREAM stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;
    STDMETHODIMP InitNew() override;

    // ---- IPersistPropertyBag: the same exchange with named values (InitNew is shared) ----
    STDMETHODIMP Load(IPropertyBag* bag, IErrorLog* log) override;
    STDMETHODIMP Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override;

    // ---- IProvideClassInfo2 ----
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override;

    // ---- IConnectionPointContainer: one point, the event interface ----
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** e) override;
    STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

private:
    HRESULT LoadTypeInfo(REFGUID guid, ITypeInfo** info) const;
    HRESULT ActivateInPlace(bool uiActivate);
    void DestroyControlWindow();
    static LRESULT CALLBACK StaticWindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    void FireStockMouse(DISPID id, UINT msg, WPARAM wp, LPARAM lp);
    // The load of both persistence forms: the properties read through px, then not modified
    // and redrawn. S_OK, or E_FAIL when the exchange threw.
    HRESULT LoadProperties(CPropExchange& px);
    // The save of both forms: the properties written through px; shortResult when the
    // target took fewer bytes, E_FAIL when the exchange threw; with clearDirty a saved
    // control is no longer modified.
    HRESULT SaveProperties(CPropExchange& px, BOOL clearDirty, HRESULT shortResult);

    LONG m_refs = 1;
    HWND m_hWnd = nullptr;
    IOleClientSite* m_clientSite = nullptr;
    IOleInPlaceSite* m_inPlaceSite = nullptr;
    IAdviseSink* m_viewAdvise = nullptr;
    bool m_uiActive = false;
    SIZEL m_extent;  // HIMETRIC
    BOOL m_enabled = TRUE;
    short m_borderStyle = 0;
    BOOL m_modified = FALSE;
    int m_freezeEvents = 0;
    CConnectionPoint m_events;
};
