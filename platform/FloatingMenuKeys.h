// Alt with a menu's letter typed in a floating window (a mini frame the main window owns):
// the floating window has no menu of its own, so the letter opens the main window's menu.
#pragma once

#include <windows.h>

// When msg is such a key (WM_SYSCHAR with Alt held, a letter that marks no control of the
// dialog around the focus) in a shown floating window that mainWnd owns, opens mainWnd's menu
// of that letter, the focus staying where it is, and returns TRUE; else FALSE.
BOOL RouteFloatingMenuKey(HWND mainWnd, const MSG& msg);
