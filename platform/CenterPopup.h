// Placing a top-level window over the window it belongs to, and which window a modal box
// belongs to.
#pragma once

#include <windows.h>

// Centres the top-level window over owner (its own owner when null) when that is visible and
// not minimised, else over the work area, and keeps it inside the work area of its monitor.
void CenterPopupOverOwner(HWND window, HWND owner = nullptr);

// The window a modal box over window is to be owned by: window's top-level window, or,
// when that is a floating tool window, the window owning it (in turn); nullptr for nullptr.
HWND OwnerBeyondToolWindows(HWND window);
