// Connection points and event firing.
#include "OleConnectionPoint.h"

#include <olectl.h>

// Owner and container are kept as plain pointers without AddRef: the point lives inside that
// object, so a counted reference would keep the object alive forever.
CConnectionPoint::CConnectionPoint(REFIID iid, IUnknown* owner, IConnectionPointContainer* container)
    : m_iid(iid), m_owner(owner), m_container(container)
{}

CConnectionPoint::~CConnectionPoint() { DisconnectAll(); }

void CConnectionPoint::Fire(DISPID dispid, const CEventArg* args, int count)
{
    try {
        // IDispatch::Invoke expects the last argument first, so the declared order is mirrored:
        // with count 3, args[0] lands in reversed[2] and args[2] in reversed[0].
        std::vector<VARIANTARG> reversed(count);
        for (int i = 0; i < count; ++i)
            reversed[count - 1 - i] = args[i].value;
        DISPPARAMS params = {count ? reversed.data() : nullptr, nullptr, static_cast<UINT>(count), 0};
        // Copy first: a sink may unadvise itself while handling the event.
        std::vector<IDispatch*> sinks;
        for (IDispatch* s : m_sinks)
            if (s) {
                s->AddRef();
                sinks.push_back(s);
            }
        for (IDispatch* s : sinks) {
            VARIANT result;
            VariantInit(&result);
            s->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr,
                      nullptr);
            VariantClear(&result);
            s->Release();
        }
    } catch (...) {
    }
}

int CConnectionPoint::GetSinkCount() const
{
    int n = 0;
    // Counts filled slots instead of taking the vector's size, because disconnected sinks leave
    // null slots behind.
    for (IDispatch* s : m_sinks)
        if (s)
            ++n;
    return n;
}

void CConnectionPoint::DisconnectAll()
{
    // The swap empties m_sinks before any Release runs, so a sink that calls Unadvise while being
    // released finds no connection and is not released twice.
    std::vector<IDispatch*> sinks;
    sinks.swap(m_sinks);
    for (IDispatch* s : sinks)
        if (s)
            s->Release();
}

STDMETHODIMP CConnectionPoint::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IConnectionPoint)) {
        *ppv = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CConnectionPoint::AddRef() { return m_owner->AddRef(); }
STDMETHODIMP_(ULONG) CConnectionPoint::Release() { return m_owner->Release(); }

STDMETHODIMP CConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_iid;
    return S_OK;
}

STDMETHODIMP CConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** cpc)
{
    if (!cpc)
        return E_POINTER;
    *cpc = m_container;
    m_container->AddRef();
    return S_OK;
}

STDMETHODIMP CConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    try {
        if (!sink || !cookie)
            return E_POINTER;
        *cookie = 0;
        IDispatch* dispatch = nullptr;
        // The outgoing interface is asked for first, plain IDispatch second. The reference
        // QueryInterface hands out becomes the slot's own; Unadvise or DisconnectAll gives it
        // back.
        if (FAILED(sink->QueryInterface(m_iid, reinterpret_cast<void**>(&dispatch))) &&
            FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
            return CONNECT_E_CANNOTCONNECT;
        // Free slots are reused before the vector grows: with cookies 1 to 3 given out and 1
        // disconnected, the next sink gets cookie 1 again.
        for (size_t k = 0; k < m_sinks.size(); ++k)
            if (!m_sinks[k]) {
                m_sinks[k] = dispatch;
                *cookie = static_cast<DWORD>(k + 1);
                return S_OK;
            }
        m_sinks.push_back(dispatch);
        *cookie = static_cast<DWORD>(m_sinks.size());
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

STDMETHODIMP CConnectionPoint::Unadvise(DWORD cookie)
{
    if (cookie == 0 || cookie > m_sinks.size() || !m_sinks[cookie - 1])
        return CONNECT_E_NOCONNECTION;
    IDispatch* s = m_sinks[cookie - 1];
    // The slot is nulled, not erased, since erasing would shift the later sinks and make their
    // cookies wrong. It is emptied before Release so that a nested call sees it free.
    m_sinks[cookie - 1] = nullptr;
    s->Release();
    return S_OK;
}

STDMETHODIMP CConnectionPoint::EnumConnections(IEnumConnections** e)
{
    if (e)
        *e = nullptr;
    return E_NOTIMPL;
}
