// OleConnectionPoint.h: the outgoing side of a control: one connection point per outgoing
// interface, holding the sinks that advised, and the firing of an event to every sink.
// Events go to in-process sinks through IDispatch::Invoke; by-reference arguments carry
// the caller's own variable, so a sink reads and writes it at the same address.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <vector>

// One argument of an event: a value or the address of the firer's variable.
struct CEventArg {
    VARIANTARG value;
    // A 16-bit value.
    static CEventArg I2(short v)
    {
        CEventArg a;
        a.value.vt = VT_I2;
        a.value.iVal = v;
        return a;
    }
    // A 32-bit value.
    static CEventArg I4(long v)
    {
        CEventArg a;
        a.value.vt = VT_I4;
        a.value.lVal = v;
        return a;
    }
    // The address of a 16-bit variable of the firer (VT_BYREF | VT_I2).
    static CEventArg PI2(short* p)
    {
        CEventArg a;
        a.value.vt = VT_BYREF | VT_I2;
        a.value.piVal = p;
        return a;
    }
    // The address of a 32-bit variable of the firer (VT_BYREF | VT_I4).
    static CEventArg PI4(void* p)
    {
        CEventArg a;
        a.value.vt = VT_BYREF | VT_I4;
        a.value.plVal = static_cast<long*>(p);
        return a;
    }

private:
    CEventArg() { VariantInit(&value); }
};

// A connection point for one outgoing interface. It lives inside its container's object
// and forwards its reference counting to that object's IUnknown.
class CConnectionPoint : public IConnectionPoint
{
public:
    // iid: the outgoing interface; owner: the object whose lifetime holds this point;
    // container: the owner's IConnectionPointContainer.
    CConnectionPoint(REFIID iid, IUnknown* owner, IConnectionPointContainer* container);
    ~CConnectionPoint();
    CConnectionPoint(const CConnectionPoint&) = delete;
    CConnectionPoint& operator=(const CConnectionPoint&) = delete;

    // The outgoing interface's IID.
    REFIID GetIID() const { return m_iid; }
    // Sets the outgoing interface once the owner can tell it (not from its constructor).
    void SetIID(REFIID iid) { m_iid = iid; }
    // Invokes dispid on every sink with args in declared order; results are ignored.
    // A sink that throws or fails does not stop the others. Catches everything.
    void Fire(DISPID dispid, const CEventArg* args, int count);
    // Number of connected sinks.
    int GetSinkCount() const;
    // Releases every sink (when the owner goes away).
    void DisconnectAll();

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // The outgoing IID.
    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    // The owning container, referenced.
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** cpc) override;
    // Connects a sink that answers IDispatch (or the outgoing IID); the cookie is 1-based.
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    // Disconnects the sink of a cookie; CONNECT_E_NOCONNECTION for an unknown cookie.
    STDMETHODIMP Unadvise(DWORD cookie) override;
    // Enumeration of connections is not offered (E_NOTIMPL).
    STDMETHODIMP EnumConnections(IEnumConnections** e) override;

private:
    IID m_iid;
    IUnknown* m_owner;
    IConnectionPointContainer* m_container;
    std::vector<IDispatch*> m_sinks;  // slot k holds cookie k + 1; null when free
};
