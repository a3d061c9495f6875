// COleDropTarget: makes a window a drop target of drag and drop. Register attaches it to a
// window; the system then calls the COM methods, which hand the drag to the overridables
// with a COleDataObject of the dragged data and the point in the window's client
// coordinates. A window that is not a view uses a subclass of its own that overrides
// them; the defaults refuse every drop. No exception leaves a COM method.
#pragma once
#include <ole2.h>
#include <windows.h>

#include "Geometry.h"
#include "OleDataObject.h"

class CWnd;

class COleDropTarget : public IDropTarget
{
public:
    COleDropTarget() = default;
    // Revokes the registration when still registered.
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // Registers the window as a drop target (OLE must be initialised); FALSE on failure.
    BOOL Register(CWnd* window);
    // Registers a window by its handle; FALSE on failure.
    BOOL RegisterWindow(HWND window);
    // Ends the registration; nothing when not registered.
    void Revoke();
    // The registered window, or nullptr.
    HWND GetWindow() const { return m_window; }

    // Overridables; point in client coordinates. The defaults refuse the drop.
    // A drag enters the window: returns the effect it would have.
    virtual DWORD OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
    // The drag moves over the window: returns the effect it would have.
    virtual DWORD OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
    // The drag leaves the window or is cancelled.
    virtual void OnDragLeave(CWnd* window);
    // The data is dropped: returns TRUE when it was taken.
    virtual BOOL OnDrop(CWnd* window, COleDataObject* data, DWORD effect, CPoint point);
    // Called before OnDrop with the effect chosen and the effects allowed: returns the
    // effect of the drop, or (DWORD)-1 to have OnDrop called.
    virtual DWORD OnDropEx(CWnd* window, COleDataObject* data, DWORD effect, DWORD allowed, CPoint point);

    // IUnknown and IDropTarget (COM entry points: they never throw).
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

private:
    CPoint ClientPoint(POINTL point) const;
    CWnd* TargetWindow() const;
    // The effect the key state asks for among the allowed ones.
    static DWORD FilterEffect(DWORD wanted, DWORD allowed);

    HWND m_window = nullptr;
    CWnd* m_windowObject = nullptr;
    COleDataObject m_data;  // the dragged data while a drag is over the window
    DWORD m_allowed = DROPEFFECT_NONE;
    LONG m_references = 0;
};
