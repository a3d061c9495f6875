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

// Asks a view, then the main window, for a command: the items of a view's context menu are
// shown as usable when the command they send is carried out, and a command the view does not
// handle goes on to the main window (the properties window's toggle, say).
class CViewThenMainTarget : public CCmdTarget
{
public:
    CViewThenMainTarget(CWnd& view, CWnd* main) : m_view(view), m_main(main) {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_view.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return m_main != nullptr && m_main->GetSafeHwnd() != nullptr &&
               m_main->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

private:
    CWnd& m_view;
    CWnd* m_main;
};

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
    CWnd* main = AfxGetMainWnd();
    CViewThenMainTarget states(view, main);
    UpdatePopupMenuItems(popup, states);
    POINT screen = client;
    ::ClientToScreen(view.GetSafeHwnd(), &screen);
    const HWND owner =
        main != nullptr && main->GetSafeHwnd() != nullptr ? main->GetSafeHwnd() : view.GetSafeHwnd();
    const UINT chosen = TrackPopupMenuForCommand(popup, screen, owner);
    ::DestroyMenu(menu);
    if (chosen == 0)
        return;
    if (!view.OnCmdMsg(chosen, CN_COMMAND, nullptr, nullptr) && main != nullptr)
        main->SendMessage(WM_COMMAND, chosen);
}
