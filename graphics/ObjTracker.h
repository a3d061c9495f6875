// CObjTracker: the rectangle tracker of an OBJ selection: a screen rectangle with a style
// (dotted outline, or none while hidden), its hit test and a dotted outline drawn on a raw
// device context. It is plain data, so selections can be tested without a window.
#pragma once
#include <windows.h>

class CObjTracker
{
public:
    enum {
        StyleNone = 0,
        StyleDotted = 2,
    };
    enum {
        HitNothing = -1,
        HitMiddle = 8,
    };

    // A dotted tracker with an empty rectangle.
    CObjTracker() = default;

    // HitMiddle when the point lies inside the rectangle (right and bottom exclusive),
    // else HitNothing. A dotted tracker has no resize handles.
    int HitTest(POINT point) const;
    // Draws the dotted outline on the device context; nothing with StyleNone or a null DC.
    void Draw(HDC dc) const;
    // Sets the move cursor when the hit code is HitMiddle; false (nothing set) otherwise.
    bool SetCursor(HWND window, int hit) const;

    RECT m_rect = {0, 0, 0, 0};
    int m_nStyle = StyleDotted;
};
