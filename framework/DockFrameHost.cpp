// The host interface of the frame contexts and the caption menu its hosts share.
#include "framework/DockFrameHost.h"

#include "platform/ResourceLoader.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "res/DockingIds.h"

// Finds the host behind a window by its run-time type and shows the caption menu the hosts share;
// a hook, when set, replaces loading and tracking that menu.
void (*CDockFrameHost::s_captionMenuHook)(CWnd* window, CPoint point) = nullptr;

CDockFrameHost* CDockFrameHost::FromWnd(CWnd* wnd) { return dynamic_cast<CDockFrameHost*>(wnd); }

CDockFrameHost* CDockFrameHost::FromWnd(CWnd* wnd, int kind)
{
    CDockFrameHost* host = FromWnd(wnd);
    return host != nullptr && host->GetHostKind() == kind ? host : nullptr;
}

void CDockFrameHost::ShowCaptionMenu(CWnd* window, CPoint point)
{
    // With the client corner at (300, 200) on screen, (-1, -1) becomes (305, 205), and the hook
    // below gets that resolved point too.
    if (point.x == -1 && point.y == -1) {
        point = CPoint(0, 0);
        window->ClientToScreen(&point);
        point.x += 5;
        point.y += 5;
    }
    if (s_captionMenuHook != nullptr) {
        s_captionMenuHook(window, point);
        return;
    }
    HMENU menu = LoadMenuForLanguage(IDR_DOCK_CAPTION_MENU);
    if (menu == nullptr)
        return;
    CWnd* main = AfxGetMainWnd();
    HMENU popup = ::GetSubMenu(menu, 0);
    // The chosen command goes to the main window, not to the window clicked; the popup belongs to
    // the loaded menu and is destroyed with it.
    if (popup != nullptr && main != nullptr)
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, main->GetSafeHwnd(), nullptr);
    ::DestroyMenu(menu);
}
