// Where a user takes a window by its caption: a screen point on the caption bar, away from
// its icon and buttons.
#pragma once

#include <windows.h>

// A screen point on window's caption a third of the way across (0, 0 when it has none).
inline POINT CaptionPointOf(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    const int x = rect.left + (rect.right - rect.left) / 3;
    for (int y = rect.top; y < rect.bottom; ++y)
        if (::SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCAPTION)
            return POINT{x, y + 2};
    return POINT{0, 0};
}
