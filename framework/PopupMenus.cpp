// Context menus: item states from a command target, and the replaceable tracking call.
#include "framework/PopupMenus.h"

#include "platform/CmdTarget.h"
#include "platform/Menu.h"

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
