// The screen view's context menus: over the selection its flips, palettes and clipboard
// commands, elsewhere the clipboard commands; each item shows whether it can be used now.
#include "ScrView.h"

#include "ScrDoc.h"
#include "framework/PopupMenus.h"
#include "platform/ResourceLoader.h"
#include "platform/WinApp.h"
#include "res/resource.h"

void CScrView::ShowContextMenu(CPoint client)
{
    CScrDoc* doc = GetDocument();
    int hit = -1;
    if (doc != nullptr && doc->HasSelection()) {
        const CPoint s = GetScrollPosition();
        doc->PlaceTracker(static_cast<int>(m_nMag), s.x, s.y);
        hit = doc->GetTracker()->HitTest(client);
    }
    HMENU menu =
        LoadMenuForLanguage(hit == CRectTracker::hitMiddle ? IDR_SCREEN_SELECTION_MENU : IDR_SCREEN_MENU);
    HMENU popup = menu != nullptr ? ::GetSubMenu(menu, 0) : nullptr;
    if (popup == nullptr) {
        if (menu != nullptr)
            ::DestroyMenu(menu);
        return;
    }
    UpdatePopupMenuItems(popup, *this);
    POINT screen = client;
    ClientToScreen(&screen);
    CWnd* main = AfxGetMainWnd();
    const HWND owner =
        main != nullptr && main->GetSafeHwnd() != nullptr ? main->GetSafeHwnd() : GetSafeHwnd();
    const UINT chosen = TrackPopupMenuForCommand(popup, screen, owner);
    ::DestroyMenu(menu);
    if (chosen == 0)
        return;
    if (!OnCmdMsg(chosen, CN_COMMAND, nullptr, nullptr) && main != nullptr)
        main->SendMessage(WM_COMMAND, chosen);
}
