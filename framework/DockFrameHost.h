// CDockFrameHost: a window that holds a frame context's tab view, or holds the bar that does.
// The three kinds are the bar of a docking or floating frame context (CControlBarEx), the MDI
// child of one in state MDI child (CMDIDockChildWnd) and the mini frame around a floating bar
// (CMiniDockFrameWndEx). The frame context keeps its bar and MDI-child hosts through this
// interface and the main frame makes them (CDockFrameSite::CreateBarHost and
// CreateMDIChildHost), so a frame context never needs a host's header; hosts in turn talk
// only to their frame context. The caption menu that all three show lives here.
#pragma once

#include "platform/Platform.h"
#include "platform/Geometry.h"

#include <windows.h>

class CControlBarEx;
class CDockFrameWndContext;
class CMDIDockChildWnd;
class CWnd;

class CDockFrameHost
{
public:
    // The kinds of host.
    enum { hostBar = 0, hostMDIChild = 1, hostMiniFrame = 2 };

    virtual ~CDockFrameHost() = default;

    // The kind of this host.
    virtual int GetHostKind() const = 0;
    // The frame context whose tab view it holds (for the mini frame: that of its bar), or
    // nullptr once the frame context forgot it.
    virtual CDockFrameWndContext* GetFrameContext() const = 0;
    // The frame context no longer has this host (nothing for the mini frame, whose bar keeps it).
    virtual void ForgetFrameContext() = 0;
    // The host's window.
    virtual CWnd* GetHostWnd() const = 0;
    // Shows caption as the host's window text (and repaints what draws it).
    virtual void SetHostCaption(LPCTSTR caption) = 0;
    // Fits the tab view into the host again (nothing for hosts that hold no tab view).
    virtual void PlaceClient() {}
    // The host as a bar or as an MDI child; nullptr for the other kinds.
    virtual CControlBarEx* AsControlBar() { return nullptr; }
    virtual CMDIDockChildWnd* AsMDIChild() { return nullptr; }

    // The host that wnd is, or nullptr when wnd is none (or is nullptr).
    static CDockFrameHost* FromWnd(CWnd* wnd);
    // The host of that kind that wnd is, or nullptr.
    static CDockFrameHost* FromWnd(CWnd* wnd, int kind);
    // Shows the caption menu at a screen point ((-1, -1): the client top-left plus 5) with
    // the main window as owner. Nothing when the menu resource cannot be loaded.
    static void ShowCaptionMenu(CWnd* window, CPoint point);
    // Tests replace the tracking of the caption menu (a modal loop) with their own record.
    static void (*s_captionMenuHook)(CWnd* window, CPoint point);
};
