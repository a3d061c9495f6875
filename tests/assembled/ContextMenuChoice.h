// The context menus the program's views track, answered as a user's click on an item would:
// while a ContextMenuChoice lives, a tracked popup returns the command of the item path last
// given to Choose ("English|Japanese" each step), or nothing when an item is missing, opens no
// further step or is disabled. The labels met on the way are kept.
#pragma once

#include "framework/PopupMenus.h"
#include "support/MenuPath.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

class ContextMenuChoice
{
public:
    ContextMenuChoice() : m_previous(SetPopupMenuTracker(&Track)) { Current() = this; }
    ~ContextMenuChoice()
    {
        SetPopupMenuTracker(m_previous);
        Current() = nullptr;
    }
    ContextMenuChoice(const ContextMenuChoice&) = delete;
    ContextMenuChoice& operator=(const ContextMenuChoice&) = delete;

    // The item path the next tracked popups choose.
    void Choose(std::vector<std::string> path) { m_path = std::move(path); }
    // The labels of the items found on the way, every popup tracked so far.
    const std::vector<std::string>& Seen() const { return m_seen; }

private:
    static ContextMenuChoice*& Current()
    {
        static ContextMenuChoice* current = nullptr;
        return current;
    }
    static UINT Track(HMENU popup, POINT, HWND)
    {
        ContextMenuChoice* self = Current();
        HMENU menu = popup;
        for (size_t step = 0; self != nullptr && menu != nullptr && step < self->m_path.size(); ++step) {
            const int at = menu_path::FindItem(menu, self->m_path[step].c_str());
            if (at < 0)
                return 0;
            self->m_seen.push_back(menu_path::ItemLabel(menu, at));
            if (step + 1 == self->m_path.size()) {
                if (::GetMenuState(menu, static_cast<UINT>(at), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED))
                    return 0;
                return ::GetMenuItemID(menu, at);
            }
            menu = ::GetSubMenu(menu, at);
        }
        return 0;
    }

    PopupMenuTracker m_previous;
    std::vector<std::string> m_path;
    std::vector<std::string> m_seen;
};
