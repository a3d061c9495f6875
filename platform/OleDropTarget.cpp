// COleDropTarget: the COM drop target that forwards to the overridables.
#include "OleDropTarget.h"

#include "Wnd.h"

// Revoking here matters because the reference count never keeps the target alive: the registration
// has to end before the object does.
COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* window)
{
    if (!window || !window->GetSafeHwnd())
        return FALSE;
    if (!RegisterWindow(window->GetSafeHwnd()))
        return FALSE;
    // Set only after RegisterWindow, whose call to Revoke clears m_windowObject. A target
    // registered by handle alone passes a null window to the overridables.
    m_windowObject = window;
    return TRUE;
}

BOOL COleDropTarget::RegisterWindow(HWND window)
{
    // One target serves one window at a time. The old registration ends first, so a failed call
    // leaves the target unregistered.
    Revoke();
    if (!window || FAILED(RegisterDragDrop(window, this)))
        return FALSE;
    m_window = window;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_window)
        RevokeDragDrop(m_window);
    m_window = nullptr;
    m_windowObject = nullptr;
}

DWORD COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

DWORD COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

void COleDropTarget::OnDragLeave(CWnd*) {}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DWORD, CPoint) { return FALSE; }

DWORD COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DWORD, DWORD, CPoint)
{
    return static_cast<DWORD>(-1);
}

CPoint COleDropTarget::ClientPoint(POINTL point) const
{
    POINT p = {point.x, point.y};
    // The system gives screen coordinates; with no registered window they are passed on unchanged.
    if (m_window)
        ScreenToClient(m_window, &p);
    return CPoint(p.x, p.y);
}

CWnd* COleDropTarget::TargetWindow() const { return m_windowObject; }

// Reduces the effects to a single one, with move before copy before link. Wanted copy|move (3) and
// allowed copy|link (5) leave copy (1). Other bits, such as DROPEFFECT_SCROLL, are dropped.
DWORD COleDropTarget::FilterEffect(DWORD wanted, DWORD allowed)
{
    DWORD effect = wanted & allowed;
    if (effect & DROPEFFECT_MOVE)
        return DROPEFFECT_MOVE;
    if (effect & DROPEFFECT_COPY)
        return DROPEFFECT_COPY;
    if (effect & DROPEFFECT_LINK)
        return DROPEFFECT_LINK;
    return DROPEFFECT_NONE;
}

HRESULT STDMETHODCALLTYPE COleDropTarget::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The C++ owner decides the target's lifetime; the count only serves COM's bookkeeping.
ULONG STDMETHODCALLTYPE COleDropTarget::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

ULONG STDMETHODCALLTYPE COleDropTarget::Release()
{
    // The count starts at 0 and reaching 0 deletes nothing; an extra Release is reported as 0
    // instead of a huge unsigned number.
    LONG left = InterlockedDecrement(&m_references);
    return static_cast<ULONG>(left < 0 ? 0 : left);
}

HRESULT STDMETHODCALLTYPE COleDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point,
                                                    DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    try {
        // On entry the effect holds what the source allows, so it is saved before the answer
        // overwrites it.
        m_allowed = *effect;
        // DragOver receives no data object, so the reference taken here has to last until
        // DragLeave or Drop releases m_data.
        if (data)
            data->AddRef();
        m_data.Attach(data, true);
        *effect = FilterEffect(OnDragEnter(TargetWindow(), &m_data, keys, ClientPoint(point)), m_allowed);
        return S_OK;
    } catch (...) {
        *effect = DROPEFFECT_NONE;
        return E_UNEXPECTED;
    }
}

HRESULT STDMETHODCALLTYPE COleDropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    try {
        m_allowed = *effect;
        *effect = FilterEffect(OnDragOver(TargetWindow(), &m_data, keys, ClientPoint(point)), m_allowed);
        return S_OK;
    } catch (...) {
        *effect = DROPEFFECT_NONE;
        return E_UNEXPECTED;
    }
}

HRESULT STDMETHODCALLTYPE COleDropTarget::DragLeave()
{
    try {
        OnDragLeave(TargetWindow());
    } catch (...) {
    }
    // Outside the try block, so the dragged data is let go even when the overridable throws.
    m_data.Release();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleDropTarget::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    HRESULT result = S_OK;
    try {
        DWORD allowed = *effect;
        if (data)
            data->AddRef();
        m_data.Attach(data, true);
        CPoint client = ClientPoint(point);
        // OnDragOver is asked once more, so the effect fits the keys and the point at the moment
        // of the drop.
        DWORD chosen = FilterEffect(OnDragOver(TargetWindow(), &m_data, keys, client), allowed);
        // OnDropEx runs even when the chosen effect is none, and its answer is not filtered: any
        // value but -1 goes back to the source as it is. OnDrop runs only for -1 and a real
        // effect.
        DWORD done = OnDropEx(TargetWindow(), &m_data, chosen, allowed, client);
        if (done == static_cast<DWORD>(-1))
            done = (chosen != DROPEFFECT_NONE && OnDrop(TargetWindow(), &m_data, chosen, client))
                       ? chosen
                       : DROPEFFECT_NONE;
        *effect = done;
    } catch (...) {
        *effect = DROPEFFECT_NONE;
        result = E_UNEXPECTED;
    }
    m_data.Release();
    return result;
}
