// The screen view's context menus: over the selection its flips, palettes and clipboard
// commands, elsewhere the clipboard commands; each item shows whether it can be used now.
#include "ScrView.h"

#include "ScrDoc.h"
#include "platform/CmdTarget.h"
#include "platform/Menu.h"
#include "platform/ResourceLoader.h"
#include "platform/WinApp.h"
#include "res/resource.h"

namespace {

UINT TrackWithRightButton(HMENU popup, POINT screen, HWND owner)
{
    return static_cast<UINT>(::TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, screen.x,
                                              screen.y, 0, owner, nullptr));
}

ScrMenuChooser g_chooser = nullptr;

// Asks target whether each command item of the menu (and its submenus) can be used now.
void UpdateItems(HMENU menu, CCmdTarget& target)
{
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if (HMENU sub = ::GetSubMenu(menu, i)) {
            UpdateItems(sub, target);
            continue;
        }
        const UINT id = ::GetMenuItemID(menu, static_cast<int>(i));
        // Properties belongs to the application, which the view does not reach.
        if (id == 0 || id == static_cast<UINT>(-1) || id == ID_VIEW_PROPERTIES)
            continue;
        CCmdUI state;
        state.m_nID = id;
        state.m_pMenu = CMenu::FromHandle(menu);
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(menu));
        state.DoUpdate(&target, TRUE);
    }
}

}  // namespace

ScrMenuChooser SetScrMenuChooser(ScrMenuChooser chooser)
{
    ScrMenuChooser previous = g_chooser;
    g_chooser = chooser;
    return previous;
}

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
    UpdateItems(popup, *this);
    POINT screen = client;
    ClientToScreen(&screen);
    CWnd* main = AfxGetMainWnd();
    const HWND owner =
        main != nullptr && main->GetSafeHwnd() != nullptr ? main->GetSafeHwnd() : GetSafeHwnd();
    const UINT chosen = (g_chooser != nullptr ? g_chooser : &TrackWithRightButton)(popup, screen, owner);
    ::DestroyMenu(menu);
    if (chosen == 0)
        return;
    if (!OnCmdMsg(chosen, CN_COMMAND, nullptr, nullptr) && main != nullptr)
        main->SendMessage(WM_COMMAND, chosen);
}
