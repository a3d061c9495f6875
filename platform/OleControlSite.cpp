// The control container: sites of hosted controls, their event sinks, the event-sink
// tables of the hosting windows and the calls by DISPID.
#include "platform/OleControlSite.h"

#include "platform/ResourceLoader.h"
#include "platform/Wnd.h"

#include <commctrl.h>
#include <ocidl.h>
#include <olectl.h>
#include <ole2.h>

#include <cstdarg>
#include <cstdio>
#include <map>

// Hosts ActiveX controls in windows and calls them by DISPID. CreateOleControl has a CControlSite
// create, load, connect and activate the control, then files the site under the control's window
// in SitesByControl, where the DISPID calls of CWnd look it up. Events travel the other way, from
// CEventSink through the host's window object to the matching entry of its event table. For a
// dialog, SplitOleControlTemplate first takes the controls out of the template, and
// CreateTemplateOleControls adds them once the other items exist as windows. The sites are closed
// when their host receives WM_DESTROY.
IMPLEMENT_DYNAMIC(COleException, CException)

BOOL COleException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId) const
{
    if (helpId != nullptr)
        *helpId = 0;
    if (buffer == nullptr || maxLength == 0)
        return FALSE;
    snprintf(buffer, maxLength, "A call to a control failed (error 0x%08lX).", (unsigned long)m_sc);
    return TRUE;
}

// The exception is allocated and thrown by pointer, so a handler must catch CException*, as
// CEventSink::Invoke does.
void AfxThrowOleException(HRESULT sc) { throw new COleException(sc); }

namespace {

class CControlSite;

// The hosted controls by their windows, and the sites of each hosting window.
std::map<HWND, CControlSite*>& SitesByControl()
{
    // Each entry stands for the site's creation reference. Close removes the entry but does not
    // release that reference; HostSubclassProc does so afterwards.
    static std::map<HWND, CControlSite*> sites;
    return sites;
}

// Windows tells subclasses apart by procedure and id together, so setting this pair again for a
// second control on the same host does not stack a second subclass.
const UINT_PTR kHostSubclassId = 0x4F43;  // the container's subclass of a hosting window

// Receives the control's events and hands them to the hosting window's table.
class CEventSink final : public IDispatch
{
public:
    CEventSink(REFIID iid, HWND host, UINT ctrlId) : m_iid(iid), m_host(host), m_ctrlId(ctrlId) {}
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        // A control may ask its sink for the event interface by its own id. That interface is a
        // dispinterface, so the plain IDispatch pointer serves for it.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, m_iid)) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        ULONG n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }
    STDMETHODIMP GetTypeInfoCount(UINT* n) override
    {
        *n = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                        UINT*) override
    {
        try {
            // The host is kept as a handle and looked up for each event. If no window object is
            // found, or it is not a COleEventSinkOwner, the cast gives null and the event is
            // dropped.
            auto* owner = dynamic_cast<COleEventSinkOwner*>(CWnd::FromHandlePermanent(m_host));
            if (owner != nullptr && params != nullptr)
                owner->DispatchControlEvent(m_ctrlId, id, params);
        } catch (CException* e) {
            // No C++ exception may pass into the control that fired the event, so both kinds are
            // reported here and the control gets S_OK either way.
            CWnd::ReportHandlerException(e);
        } catch (...) {
            CWnd::ReportUnknownHandlerException();
        }
        return S_OK;
    }

private:
    IID m_iid;
    HWND m_host;
    UINT m_ctrlId;
    // The first reference belongs to the site's m_sink; the control takes its own through Advise.
    ULONG m_refs = 1;
};

// The site of one hosted control: client site, in-place site, control site and the
// ambient properties (none answered, so the control keeps its defaults).
class CControlSite final : public IOleClientSite,
                           public IOleInPlaceSite,
                           public IOleControlSite,
                           public IDispatch
{
public:
    CControlSite(HWND host, UINT ctrlId, const RECT& rect) : m_host(host), m_ctrlId(ctrlId), m_rect(rect) {}

    HRESULT Create(REFCLSID clsid, const BYTE* initData, DWORD size);
    void Close();
    HWND Window() const { return m_window; }
    HWND Host() const { return m_host; }
    // Lends the pointer without AddRef; it is good until Close.
    IDispatch* Dispatch() const { return m_dispatch; }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        // COM requires one identity pointer per object, yet four bases here contain an IUnknown,
        // so IUnknown is answered through IOleClientSite each time. The casts matter: each base
        // has its own address within the object.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite))
            *ppv = static_cast<IOleClientSite*>(this);
        else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceSite))
            *ppv = static_cast<IOleInPlaceSite*>(this);
        else if (IsEqualIID(riid, IID_IOleControlSite))
            *ppv = static_cast<IOleControlSite*>(this);
        else if (IsEqualIID(riid, IID_IDispatch))
            *ppv = static_cast<IDispatch*>(this);
        if (*ppv == nullptr)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        ULONG n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }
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
    STDMETHODIMP GetWindow(HWND* wnd) override
    {
        *wnd = m_host;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    // Offers neither a frame nor a document interface, so the control has nowhere to merge menus
    // or tool bars. Position and clip are the same rectangle, in client coordinates of the host.
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos,
                                  LPRECT clip, LPOLEINPLACEFRAMEINFO info) override
    {
        *frame = nullptr;
        *doc = nullptr;
        *pos = m_rect;
        *clip = m_rect;
        info->fMDIApp = FALSE;
        // The top-level window above the host, which is the host itself when it has no parent.
        info->hwndFrame = ::GetAncestor(m_host, GA_ROOT);
        info->haccel = nullptr;
        info->cAccelEntries = 0;
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
    STDMETHODIMP OnPosRectChange(LPCRECT rect) override
    {
        if (rect != nullptr)
            m_rect = *rect;
        return S_OK;
    }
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
    // IDispatch (ambient properties)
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
    HRESULT Load(const BYTE* initData, DWORD size);
    HRESULT Connect();

    HWND m_host;
    UINT m_ctrlId;
    RECT m_rect;
    ULONG m_refs = 1;
    // Stays null until activation has produced a window; it is also the key of this site in
    // SitesByControl.
    HWND m_window = nullptr;
    IUnknown* m_control = nullptr;
    IOleObject* m_oleObject = nullptr;
    IDispatch* m_dispatch = nullptr;
    IConnectionPoint* m_point = nullptr;
    CEventSink* m_sink = nullptr;
    // Names the connection made by Advise; Unadvise needs it to end that same connection.
    DWORD m_cookie = 0;
};

// Gives the control its initial state, from initData or as a fresh object. A control without
// IPersistStreamInit passes only if there is no data to lose; otherwise the failed query is
// returned.
HRESULT CControlSite::Load(const BYTE* initData, DWORD size)
{
    IPersistStreamInit* persist = nullptr;
    HRESULT hr = m_control->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist));
    if (FAILED(hr))
        return initData != nullptr && size != 0 ? hr : S_OK;
    // The leading word tells the data's format; 0 is the only one: the control's stream.
    DWORD format = 0;
    if (initData != nullptr && size >= 4)
        memcpy(&format, initData, 4);
    // Four bytes or fewer hold no state behind the leading word, so the control starts with its
    // defaults. With a size of 20, the word takes 4 bytes and the control's stream the other 16.
    if (initData == nullptr || size <= 4) {
        hr = persist->InitNew();
    } else if (format != 0) {
        hr = E_INVALIDARG;
    } else {
        IStream* stream = nullptr;
        // TRUE ties the memory block to the stream, so the Release below frees both.
        hr = ::CreateStreamOnHGlobal(nullptr, TRUE, &stream);
        if (SUCCEEDED(hr)) {
            ULONG written = 0;
            hr = stream->Write(initData + 4, size - 4, &written);
            // Writing leaves the position at the end; without the seek the control would start
            // reading there and find nothing.
            LARGE_INTEGER zero = {};
            if (SUCCEEDED(hr))
                hr = stream->Seek(zero, STREAM_SEEK_SET, nullptr);
            if (SUCCEEDED(hr))
                hr = persist->Load(stream);
            stream->Release();
        }
    }
    persist->Release();
    return hr;
}

// Hooks a CEventSink to the control's default event interface. A control that offers no such
// interface or no connection point is still usable, so those cases return S_OK with no sink; only
// a failing Advise is passed on as an error.
HRESULT CControlSite::Connect()
{
    // The event interface as a container finds it: from the control's class information.
    IProvideClassInfo2* info = nullptr;
    IID eventIid = IID_NULL;
    if (SUCCEEDED(m_control->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&info)))) {
        // The result is not tested: if the call leaves eventIid as IID_NULL, the check below
        // treats the control as one without events.
        info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &eventIid);
        info->Release();
    }
    if (IsEqualIID(eventIid, IID_NULL))
        return S_OK;  // a control without events
    IConnectionPointContainer* cpc = nullptr;
    HRESULT hr = m_control->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&cpc));
    if (FAILED(hr))
        return S_OK;
    hr = cpc->FindConnectionPoint(eventIid, &m_point);
    cpc->Release();
    if (FAILED(hr))
        return S_OK;
    m_sink = new CEventSink(eventIid, m_host, m_ctrlId);
    return m_point->Advise(static_cast<IDispatch*>(m_sink), &m_cookie);
}

// Runs the steps a control expects in order: create, site, state, events, activation. It returns
// at the first failure with the interfaces obtained so far still held, so the caller must call
// Close in that case too.
HRESULT CControlSite::Create(REFCLSID clsid, const BYTE* initData, DWORD size)
{
    HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                    reinterpret_cast<void**>(&m_control));
    if (FAILED(hr))
        return hr;
    hr = m_control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&m_oleObject));
    if (FAILED(hr))
        return hr;
    hr = m_control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_dispatch));
    if (FAILED(hr))
        return hr;
    DWORD misc = 0;
    m_oleObject->GetMiscStatus(DVASPECT_CONTENT, &misc);
    // Controls with this bit want their site before loading, for instance to read ambient
    // properties while they load. The others get it after Load, so exactly one of the two
    // SetClientSite calls is made.
    if (misc & OLEMISC_SETCLIENTSITEFIRST)
        m_oleObject->SetClientSite(this);
    hr = Load(initData, size);
    if (FAILED(hr))
        return hr;
    if (!(misc & OLEMISC_SETCLIENTSITEFIRST))
        m_oleObject->SetClientSite(this);
    // Connected before activation, so that events fired while the control creates its window
    // already reach the host.
    hr = Connect();
    if (FAILED(hr))
        return hr;
    hr = m_oleObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, m_host, &m_rect);
    if (FAILED(hr))
        return hr;
    // The window exists only after in-place activation. A control that activates without one is
    // refused, because the window is the key by which it is found later.
    IOleWindow* window = nullptr;
    if (SUCCEEDED(m_control->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)))) {
        window->GetWindow(&m_window);
        window->Release();
    }
    return m_window != nullptr ? S_OK : E_FAIL;
}

// Undoes Create in whatever state it stopped: each part is tested before use and set to null
// afterwards, so a half-built site and a second call both work. The site itself lives on until its
// last Release.
void CControlSite::Close()
{
    // Must come while m_window is still known; from here on, lookups by window no longer find the
    // control.
    if (m_window != nullptr)
        SitesByControl().erase(m_window);
    if (m_point != nullptr) {
        // Events are cut off first, so that nothing the control fires while shutting down reaches
        // the host's handlers.
        m_point->Unadvise(m_cookie);
        m_point->Release();
        m_point = nullptr;
    }
    if (m_oleObject != nullptr) {
        IOleInPlaceObject* inPlace = nullptr;
        if (SUCCEEDED(
                m_oleObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
            inPlace->InPlaceDeactivate();
            inPlace->Release();
        }
        m_oleObject->Close(OLECLOSE_NOSAVE);
        // Makes the control give up its reference to this site; the two would otherwise keep each
        // other alive.
        m_oleObject->SetClientSite(nullptr);
        m_oleObject->Release();
        m_oleObject = nullptr;
    }
    if (m_dispatch != nullptr) {
        m_dispatch->Release();
        m_dispatch = nullptr;
    }
    if (m_control != nullptr) {
        m_control->Release();
        m_control = nullptr;
    }
    if (m_sink != nullptr) {
        m_sink->Release();
        m_sink = nullptr;
    }
    m_window = nullptr;
}

// Closes the sites of a hosting window when the window goes.
LRESULT CALLBACK HostSubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_DESTROY) {
        // Close erases from the map, which would invalidate the iterator of a loop running over
        // it, so the host's sites are collected first. WM_DESTROY reaches the parent before its
        // children are destroyed, so the controls still have their windows here.
        std::vector<CControlSite*> sites;
        for (const auto& entry : SitesByControl())
            if (entry.second->Host() == hWnd)
                sites.push_back(entry.second);
        for (CControlSite* site : sites) {
            site->Close();
            site->Release();
        }
        ::RemoveWindowSubclass(hWnd, &HostSubclassProc, kHostSubclassId);
    }
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}

// Reads a string-or-ordinal field of a template; FALSE when it runs past end.
BOOL SkipSzOrOrd(const BYTE*& p, const BYTE* end, std::wstring* text = nullptr)
{
    // Two bytes must be left before a word is read. The words are copied with memcpy, so p needs
    // no particular alignment.
    if (p + 2 > end)
        return FALSE;
    WORD first = 0;
    memcpy(&first, p, 2);
    // 0xFFFF announces an ordinal: that word and the ordinal make 4 bytes. Nothing is put into
    // text, so an ordinal leaves it empty just as an empty string does.
    if (first == 0xFFFF) {
        p += 4;
        return p <= end;
    }
    // The terminating zero is consumed as well, leaving p at the next field. An empty string is a
    // single zero word and ends in the first round.
    for (;;) {
        if (p + 2 > end)
            return FALSE;
        WORD ch = 0;
        memcpy(&ch, p, 2);
        p += 2;
        if (ch == 0)
            return TRUE;
        if (text != nullptr)
            text->push_back((wchar_t)ch);
    }
}

// Rounds the offset from base, not the address, up to a multiple of 4: offset 18 becomes 20, and
// 20 stays 20.
const BYTE* AlignDword(const BYTE* base, const BYTE* p) { return base + ((p - base + 3) & ~(ptrdiff_t)3); }

}  // namespace

// Finds the table entry for the control id and DISPID, brings the arguments to the declared types
// and calls the handler. Only the first matching entry counts: if its parameters do not fit, the
// event is refused and later entries are not tried.
BOOL COleEventSinkOwner::DispatchControlEvent(UINT ctrlId, DISPID dispid, DISPPARAMS* params)
{
    int count = 0;
    const OleEventSinkEntry* entries = GetEventSinkEntries(&count);
    for (int i = 0; i < count; ++i) {
        const OleEventSinkEntry& entry = entries[i];
        if (entry.ctrlId != ctrlId || entry.dispid != dispid)
            continue;
        COleEventCall call;
        UINT declared = 0;
        // The declared types end at the first VT_EMPTY or after 8, so a full list needs no end
        // mark.
        while (declared < 8 && entry.params[declared] != VT_EMPTY)
            ++declared;
        if (params->cArgs != declared)
            return FALSE;
        BOOL fits = TRUE;
        for (UINT k = 0; k < declared && fits; ++k) {
            // The arguments come in reverse order.
            VARIANT& source = params->rgvarg[declared - 1 - k];
            VARIANT value;
            ::VariantInit(&value);
            if (entry.params[k] & VT_BYREF) {
                // A by-reference argument must have exactly the declared type, since a converted
                // copy would catch what the handler writes instead of the firer's variable.
                // By-value arguments may be converted, say from VT_I2 to VT_I4.
                fits = source.vt == entry.params[k] && source.byref != nullptr;
                value = source;  // the firer's address itself
            } else {
                fits = SUCCEEDED(::VariantChangeType(&value, &source, 0, entry.params[k]));
            }
            call.m_args.push_back(value);
        }
        if (!fits)
            return FALSE;
        return entry.handler(this, call);
    }
    return FALSE;
}

// Creates a control as a child of parent and returns its window, or null on failure. rect is in
// pixels of the parent's client area, and a null insertAfter puts the control at the top of the
// z-order.
HWND CreateOleControl(CWnd* parent, REFCLSID clsid, UINT ctrlId, const RECT& rect, DWORD style,
                      const BYTE* initData, DWORD size, HWND insertAfter)
{
    HWND host = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    if (host == nullptr)
        return nullptr;
    auto* site = new CControlSite(host, ctrlId, rect);
    HRESULT hr = site->Create(clsid, initData, size);
    if (FAILED(hr)) {
        // Create may have stopped halfway: Close lets go of what it obtained, and Release gives up
        // the creation reference.
        site->Close();
        site->Release();
        return nullptr;
    }
    HWND window = site->Window();
    // From here the map entry stands for the creation reference, so this path does not release the
    // site. The subclass set next closes it with the host.
    SitesByControl()[window] = site;
    ::SetWindowSubclass(host, &HostSubclassProc, kHostSubclassId, 0);
    ::SetWindowLongPtrA(window, GWLP_ID, (LONG_PTR)ctrlId);
    // Only these two bits are taken from style; the rest stay as the control set them. They steer
    // tab and arrow key movement in a dialog. A template item with WS_TABSTOP alone clears a
    // WS_GROUP the control had set.
    const DWORD kept = WS_TABSTOP | WS_GROUP;
    LONG_PTR current = ::GetWindowLongPtrA(window, GWL_STYLE);
    ::SetWindowLongPtrA(window, GWL_STYLE, (current & ~(LONG_PTR)kept) | (LONG_PTR)(style & kept));
    ::SetWindowPos(window, insertAfter != nullptr ? insertAfter : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return window;
}

// Returns a borrowed pointer, not to be released by the caller, or null when the window is not a
// hosted control.
IDispatch* GetOleControlDispatch(HWND hWnd)
{
    auto found = SitesByControl().find(hWnd);
    return found != SitesByControl().end() ? found->second->Dispatch() : nullptr;
}

// Walks a dialog template in memory and sorts its items: those whose class name is a CLSID go to
// items, and the rest are copied with the header into copy, which is a valid template of its own.
// Each read is checked against size; on FALSE both outputs may be partly filled and must not be
// used.
BOOL SplitOleControlTemplate(const DLGTEMPLATE* dialogTemplate, DWORD size, std::vector<BYTE>& copy,
                             std::vector<OleControlTemplateItem>& items)
{
    copy.clear();
    items.clear();
    const BYTE* base = reinterpret_cast<const BYTE*>(dialogTemplate);
    const BYTE* end = base + size;
    if (size < sizeof(DLGTEMPLATE))
        return FALSE;
    WORD version = 0, signature = 0;
    memcpy(&version, base, 2);
    memcpy(&signature, base + 2, 2);
    // An extended template starts with version 1 and the signature 0xFFFF. A plain one has its
    // style in those four bytes, and its fields lie at other offsets.
    const bool extended = version == 1 && signature == 0xFFFF;
    DWORD style = 0;
    const BYTE* p = base;
    size_t countOffset = 0;
    WORD count = 0;
    if (extended) {
        if (size < 26)
            return FALSE;
        memcpy(&style, base + 12, 4);
        countOffset = 16;
        p = base + 26;
    } else {
        memcpy(&style, base, 4);
        countOffset = 8;
        p = base + 18;
    }
    memcpy(&count, base + countOffset, 2);
    // The three variable fields after the fixed header: menu, window class and title.
    if (!SkipSzOrOrd(p, end) || !SkipSzOrOrd(p, end) || !SkipSzOrOrd(p, end))
        return FALSE;
    if (style & DS_SETFONT) {
        // The font's fixed part before the face name is 6 bytes in an extended template (size,
        // weight, italic, character set) and 2 in a plain one (size only).
        p += extended ? 6 : 2;
        if (!SkipSzOrOrd(p, end))
            return FALSE;
    }
    copy.assign(base, p);
    WORD kept = 0;
    for (int index = 0; index < count; ++index) {
        // Items start on a 4-byte boundary counted from the start of the template. The padding
        // belongs to no item, so itemStart is taken after it.
        p = AlignDword(base, p);
        const BYTE* itemStart = p;
        const size_t fixed = extended ? 24 : 18;
        if (p + fixed > end)
            return FALSE;
        DWORD itemStyle = 0;
        short x = 0, y = 0, cx = 0, cy = 0;
        DWORD id = 0;
        if (extended) {
            memcpy(&itemStyle, p + 8, 4);
            memcpy(&x, p + 12, 2);
            memcpy(&y, p + 14, 2);
            memcpy(&cx, p + 16, 2);
            memcpy(&cy, p + 18, 2);
            memcpy(&id, p + 20, 4);
        } else {
            memcpy(&itemStyle, p, 4);
            memcpy(&x, p + 8, 2);
            memcpy(&y, p + 10, 2);
            memcpy(&cx, p + 12, 2);
            memcpy(&cy, p + 14, 2);
            WORD shortId = 0;
            memcpy(&shortId, p + 16, 2);
            id = shortId;
        }
        p += fixed;
        std::wstring className;
        if (!SkipSzOrOrd(p, end, &className) || !SkipSzOrOrd(p, end))
            return FALSE;
        if (p + 2 > end)
            return FALSE;
        WORD extra = 0;
        memcpy(&extra, p, 2);
        p += 2 + extra;
        if (p > end)
            return FALSE;
        CLSID clsid;
        // Ordinary class names and ordinals fail the brace test. Text that starts with a brace but
        // does not parse as a CLSID leaves the item in the copy.
        if (!className.empty() && className[0] == L'{' &&
            SUCCEEDED(::CLSIDFromString(const_cast<LPOLESTR>(className.c_str()), &clsid))) {
            // The size becomes a right and bottom edge, still in dialog units: x 10 with cx 50
            // gives right 60. index counts every template item, controls included, and later gives
            // the place in the z-order.
            items.push_back({clsid, (UINT)id, {x, y, x + cx, y + cy}, itemStyle, index});
            continue;
        }
        // Taking items out shifts the later ones, so the padding is made anew from the copy's own
        // length: 46 bytes get two zeros and the item starts at 48.
        while (copy.size() % 4 != 0)
            copy.push_back(0);
        copy.insert(copy.end(), itemStart, p);
        ++kept;
    }
    // The header was copied with the old count; it has to match the items kept, so 5 items with 2
    // controls become 3.
    memcpy(copy.data() + countOffset, &kept, 2);
    return TRUE;
}

// Searches the dialog's initialization resource for the record of ctrlId. A record is an id word,
// a word that is not read here, a 4-byte length and then the data. The result points into the
// resource itself, so it must not be freed; null with size 0 means there is no data.
const BYTE* FindOleControlInitData(LPCTSTR templateName, UINT ctrlId, DWORD* size)
{
    *size = 0;
    DWORD total = 0;
    const BYTE* bytes =
        static_cast<const BYTE*>(LoadResourceForLanguage(MAKEINTRESOURCEA(240), templateName, &total));
    if (bytes == nullptr)
        return nullptr;
    DWORD offset = 0;
    while (offset + 2 <= total) {
        WORD id = 0;
        memcpy(&id, bytes + offset, 2);
        // A zero id ends the list.
        if (id == 0 || offset + 8 > total)
            return nullptr;
        DWORD length = 0;
        memcpy(&length, bytes + offset + 4, 4);
        // Compared by subtraction, because adding a huge length to offset could wrap around. The
        // check above ensures that offset + 8 does not exceed total, so the subtraction cannot go
        // below zero.
        if (length > total - offset - 8)
            return nullptr;
        if (id == ctrlId) {
            *size = length;
            return bytes + offset + 8;
        }
        // A record at offset 0 with a length of 20 puts the next one at 28.
        offset += 8 + length;
    }
    return nullptr;
}

// Creates the controls that SplitOleControlTemplate set aside and fits them into the z-order, and
// so the tab order, of the template. The dialog must already exist with its other items, and items
// must be in rising index order. A control that fails makes the result FALSE, but the others are
// still created.
BOOL CreateTemplateOleControls(CWnd* parent, LPCTSTR templateName,
                               const std::vector<OleControlTemplateItem>& items)
{
    HWND host = parent->GetSafeHwnd();
    if (host == nullptr)
        return FALSE;
    // The template's other items are the children in z-order; the control goes after the
    // item before it in the template.
    std::vector<HWND> order;
    for (HWND child = ::GetWindow(host, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        order.push_back(child);
    BOOL all = TRUE;
    for (const OleControlTemplateItem& item : items) {
        RECT rect = item.dialogUnits;
        ::MapDialogRect(host, &rect);
        // For a template A, control, B, order starts as {A, B}. The control has index 1, goes
        // after order[0], which is A, and is inserted at 1 to give {A, control, B}. Index 0 has no
        // item before it and yields null, the top.
        HWND after = item.index > 0 && item.index - 1 < (int)order.size() ? order[item.index - 1] : nullptr;
        DWORD size = 0;
        const BYTE* data = FindOleControlInitData(templateName, item.id, &size);
        HWND window = CreateOleControl(parent, item.clsid, item.id, rect, item.style, data, size, after);
        if (window == nullptr) {
            all = FALSE;
            continue;
        }
        // Keeps the list in step with the template, so that the index of the next control still
        // points to the item before it.
        order.insert(order.begin() + (item.index <= (int)order.size() ? item.index : (int)order.size()),
                     window);
    }
    return all;
}

// --- Calls by DISPID on a window object -----------------------------------------------------

namespace {

// Calls dispid on the control behind wnd; args in declared order.
void CallControl(HWND wnd, DISPID dispid, WORD flags, VARTYPE vtRet, void* pvRet, std::vector<VARIANT>& args)
{
    IDispatch* dispatch = GetOleControlDispatch(wnd);
    if (dispatch == nullptr)
        AfxThrowOleException(E_NOINTERFACE);
    // IDispatch::Invoke expects the last argument first.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr, (UINT)reversed.size(), 0};
    // A property put must pass its new value as an argument named DISPID_PROPERTYPUT; controls may
    // refuse the call otherwise.
    if (flags & DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    VARIANT result;
    ::VariantInit(&result);
    HRESULT hr = dispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                  vtRet != VT_EMPTY ? &result : nullptr, nullptr, nullptr);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    if (vtRet == VT_EMPTY || pvRet == nullptr)
        return;
    VARIANT converted;
    ::VariantInit(&converted);
    // The control may answer in a related type, such as VT_I2 for a declared VT_I4, so the result
    // is converted before its field is read.
    hr = ::VariantChangeType(&converted, &result, 0, vtRet);
    ::VariantClear(&result);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    // vtRet decides how many bytes are written, so pvRet must point to the matching type. For
    // VT_BOOL that is a 4-byte BOOL set to 0 or 1, not the 2-byte VARIANT_BOOL with its -1.
    switch (vtRet) {
    case VT_I2: *static_cast<short*>(pvRet) = converted.iVal; break;
    case VT_I4: *static_cast<long*>(pvRet) = converted.lVal; break;
    case VT_UI4: *static_cast<unsigned long*>(pvRet) = converted.ulVal; break;
    case VT_BOOL: *static_cast<BOOL*>(pvRet) = converted.boolVal != VARIANT_FALSE; break;
    default: ::VariantClear(&converted); AfxThrowOleException(DISP_E_TYPEMISMATCH);
    }
}

// One argument of the kind code from the caller's list.
VARIANT TakeArgument(BYTE code, va_list& list)
{
    VARIANT v;
    ::VariantInit(&v);
    switch (code) {
    case VT_I2:
        v.vt = VT_I2;
        // A short is passed through an ellipsis as an int, so it must be fetched as one.
        v.iVal = (short)va_arg(list, int);
        break;
    case VT_I4:
        v.vt = VT_I4;
        v.lVal = va_arg(list, long);
        break;
    case VT_UI4:
        v.vt = VT_UI4;
        v.ulVal = va_arg(list, unsigned long);
        break;
    case VT_BOOL:
        v.vt = VT_BOOL;
        v.boolVal = va_arg(list, int) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    // VT_BYREF is 0x4000 and does not fit in a one-byte code, so 0x40 marks a reference here: 0x42
    // is 0x40 with VT_I2 (2), and 0x43 is 0x40 with VT_I4 (3).
    case 0x42:
        v.vt = VT_BYREF | VT_I2;
        v.piVal = va_arg(list, short*);
        break;
    case 0x43:
        v.vt = VT_BYREF | VT_I4;
        v.plVal = va_arg(list, long*);
        break;
    default: AfxThrowOleException(DISP_E_TYPEMISMATCH);
    }
    return v;
}

}  // namespace

// pbParamInfo has one byte per argument and ends with a zero: the bytes 2 and 3 take a short and
// then a long from the list. Null or an empty string means no arguments. Failures come out as a
// COleException.
void CWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const char* pbParamInfo,
                        ...)
{
    std::vector<VARIANT> args;
    va_list list;
    va_start(list, pbParamInfo);
    try {
        for (const char* code = pbParamInfo; code != nullptr && *code != 0; ++code)
            args.push_back(TakeArgument((BYTE)*code, list));
    } catch (...) {
        // TakeArgument throws on an unknown code, and va_end has to run on that path too before
        // the exception goes on.
        va_end(list);
        throw;
    }
    va_end(list);
    CallControl(m_hWnd, dwDispID, wFlags, vtRet, pvRet, args);
}

void CWnd::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...)
{
    std::vector<VARIANT> args;
    va_list list;
    va_start(list, vtProp);
    try {
        args.push_back(TakeArgument((BYTE)vtProp, list));
    } catch (...) {
        va_end(list);
        throw;
    }
    va_end(list);
    // A put returns nothing, so VT_EMPTY makes CallControl pass no result variable.
    CallControl(m_hWnd, dwDispID, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, args);
}

// Reads a property without arguments; pvProp must point to a variable of the type that CallControl
// writes for vtProp.
void CWnd::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const
{
    std::vector<VARIANT> args;
    CallControl(m_hWnd, dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, args);
}
