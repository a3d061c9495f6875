// Placing a top-level window over the window it belongs to.
#pragma once

#include <windows.h>

// Centres the top-level window over owner (its own owner when null) when that is visible and
// not minimised, else over the work area, and keeps it inside the work area of its monitor.
void CenterPopupOverOwner(HWND window, HWND owner = nullptr);
