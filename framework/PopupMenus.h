// Context menus of the editor's views: the items are brought up to date by a command
// target's update handlers, and the menu is tracked through one replaceable call so that
// tests can choose an item without a modal menu loop.
#pragma once

#include <windows.h>

class CCmdTarget;

// The call that shows a popup menu at a screen point for an owner window and returns the
// chosen command (0 when the menu was dismissed).
using PopupMenuTracker = UINT (*)(HMENU popup, POINT screen, HWND owner);

// Asks target whether each command item of menu and of its submenus can be used now, and
// whether it is checked; separators and submenu items are skipped. Nothing for a null menu.
void UpdatePopupMenuItems(HMENU menu, CCmdTarget& target);
// Installs the tracker TrackPopupMenuForCommand uses (nullptr: the system's menu, tracked
// with the right button); returns the previous one.
PopupMenuTracker SetPopupMenuTracker(PopupMenuTracker tracker);
// Shows popup at screen, owned by owner, and returns the chosen command without sending
// it; 0 when nothing was chosen or popup is null.
UINT TrackPopupMenuForCommand(HMENU popup, POINT screen, HWND owner);

class CWnd;
// The context menu of a view: the first popup of menu resource menuId (in the program's
// language), its items brought up to date by view and then the main window, tracked at the view's client
// point and owned by the main window; the command chosen goes to view, or to the main window when view does
// not handle it. Nothing when the resource has no popup.
void RunViewContextMenu(CWnd& view, UINT menuId, POINT client);
