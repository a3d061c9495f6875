// CDockFrameSite: what the docking main frame offers the rest of the docking family. Frame
// contexts, their pages, their host windows, the dock bars and the drag context reach the
// main frame only through it, so that none of them needs the main frame's own header and
// the main frame alone knows every class of the family. CMDIDockFrameWnd implements it.
#pragma once

#include "platform/Platform.h"

#include <vector>
#include <windows.h>

class CDockFrameHost;
class CDockFrameWndContext;
class CDockWindowInfo;
class CMDIFrameWnd;
class CWnd;

class CDockFrameSite
{
public:
    virtual ~CDockFrameSite() = default;

    // The main window itself, for the MDI and control-bar calls of the platform.
    virtual CMDIFrameWnd* GetDockFrame() const = 0;

    // The registered docking window with that id, or nullptr.
    virtual CDockWindowInfo* FindDockingWindow(int dockingWindowId) const = 0;
    // Takes the record out of its frame context and the registry and deletes it.
    virtual void UnregisterDockingWindow(CDockWindowInfo* window) = 0;

    // A new hidden frame context in state MDI child with that id (0 = the first free one);
    // nullptr when no id is free or its creation failed.
    virtual CDockFrameWndContext* CreateFrameContext(int frameId = 0) = 0;
    // Puts the frame context into state docking.
    virtual BOOL DockFrameContext(CDockFrameWndContext* context) = 0;
    // Destroys every frame context without pages.
    virtual void RemoveEmptyFrameContexts() = 0;
    // TRUE when context is one of the live frame contexts.
    virtual BOOL IsFrameContext(const CDockFrameWndContext* context) const = 0;

    // The active frame context, or nullptr.
    virtual CDockFrameWndContext* GetActiveFrameContext() const = 0;
    // Makes context (or none) the active frame context.
    virtual void SetActiveFrameContext(CDockFrameWndContext* context) = 0;
    // The frame context the commands act on, or nullptr.
    virtual CDockFrameWndContext* GetCurrentFrameContext() const = 0;
    // The frame context that holds the focus, or nullptr.
    virtual CDockFrameWndContext* FindFocusFrameContext() const = 0;
    // Redraws the active or inactive caption state of every bar and mini frame.
    virtual void UpdateDockingCaptions() = 0;

    // Records the size of every docked bar in its frame context.
    virtual void StoreDockedBarSizes() = 0;
    // TRUE while the main window's own resize recalculates the layout.
    virtual BOOL IsSizing() const = 0;
    // The visible MDI children in window order.
    virtual std::vector<HWND> VisibleMDIChildren() const = 0;
    // TRUE when wnd is an MDI child of the docking family (a frame context's host or the
    // invisible event child), not a document window of its own.
    virtual BOOL IsDockingMDIChild(const CWnd* wnd) const = 0;

    // A bar host for context (the bar window titled title, its float rectangle's size,
    // docking enabled, floating at the point the rectangle gives); nullptr on failure.
    virtual CDockFrameHost* CreateBarHost(CDockFrameWndContext* context, LPCTSTR title) = 0;
    // An MDI-child host for context loaded from frame resource resourceId; nullptr on failure.
    virtual CDockFrameHost* CreateMDIChildHost(CDockFrameWndContext* context, UINT resourceId) = 0;

    // A hidden bar host that waits until it is first shown (CDockFrameWndContext::
    // KeepHostWaiting): the site keeps its place among the bars from now on; once the host
    // is made, the site puts it where a bar made now would be; a frame context that goes
    // while it waits gives its place up.
    virtual void OnHostKeptWaiting(CDockFrameWndContext* context) = 0;
    virtual void OnWaitingHostMade(CDockFrameWndContext* context) = 0;
    virtual void ForgetWaitingHost(CDockFrameWndContext* context) = 0;
    // The hidden window, outside the main window, that holds the tab views of frame contexts
    // whose host waits to be shown (nullptr when it cannot be made).
    virtual HWND GetWaitingHostParent() = 0;
};
