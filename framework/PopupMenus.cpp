// Context menus: item states from a command target, and the replaceable tracking call.
#include "framework/PopupMenus.h"

#include "platform/CmdTarget.h"
#include "platform/Menu.h"
#include "platform/ResourceLoader.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

namespace {

UINT TrackWithRightButton(HMENU popup, POINT screen, HWND owner)
{
    return static_cast<UINT>(::TrackPopupMenu(popup,
                                              TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                              screen.x, screen.y, 0, owner, nullptr));
}

PopupMenuTracker g_tracker = nullptr;

}  // namespace

void UpdatePopupMenuItems(HMENU menu, CCmdTarget& target)
{
    if (menu == nullptr)
        return;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU sub = ::GetSubMenu(menu, i)) {
            UpdatePopupMenuItems(sub, target);
            continue;
        }
        const UINT id = ::GetMenuItemID(menu, i);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        CCmdUI state;
        state.m_nID = id;
        state.m_pMenu = CMenu::FromHandle(menu);
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(count);
        state.DoUpdate(&target, TRUE);
    }
}

PopupMenuTracker SetPopupMenuTracker(PopupMenuTracker tracker)
{
    const PopupMenuTracker previous = g_tracker;
    g_tracker = tracker;
    return previous;
}

UINT TrackPopupMenuForCommand(HMENU popup, POINT screen, HWND owner)
{
    if (popup == nullptr)
        return 0;
    return (g_tracker != nullptr ? g_tracker : &TrackWithRightButton)(popup, screen, owner);
}

void RunViewContextMenu(CWnd& view, UINT menuId, POINT client)
{
    HMENU menu = LoadMenuForLanguage(menuId);
    HMENU popup = menu != nullptr ? ::GetSubMenu(menu, 0) : nullptr;
    if (popup == nullptr) {
        if (menu != nullptr)
            ::DestroyMenu(menu);
        return;
    }
    UpdatePopupMenuItems(popup, view);
    POINT screen = client;
    ::ClientToScreen(view.GetSafeHwnd(), &screen);
    CWnd* main = AfxGetMainWnd();
    const HWND owner =
        main != nullptr && main->GetSafeHwnd() != nullptr ? main->GetSafeHwnd() : view.GetSafeHwnd();
    const UINT chosen = TrackPopupMenuForCommand(popup, screen, owner);
    ::DestroyMenu(menu);
    if (chosen == 0)
        return;
    if (!view.OnCmdMsg(chosen, CN_COMMAND, nullptr, nullptr) && main != nullptr)
        main->SendMessage(WM_COMMAND, chosen);
}
