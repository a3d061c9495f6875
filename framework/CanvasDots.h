// CanvasDots.h - the one rule by which every canvas turns a pointer's pixel into the dot
// under it: the scroll position is added and the sum divided by the magnification, rounding
// down. Every dot is then exactly magnification pixels wide on both sides of 0; a division
// towards zero would make dot 0 twice as wide and read every place left of or above 0 one
// dot short.
#pragma once

#include <windows.h>

// a / b rounded down (towards minus infinity); b must be above 0.
inline long FloorDivide(long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The canvas dot under a client point at a scroll position (pixels) and a magnification
// (below 1 counts as 1).
inline POINT CanvasDotAt(POINT client, POINT scroll, long magnification)
{
    const long m = magnification > 0 ? magnification : 1;
    return POINT{FloorDivide(client.x + scroll.x, m), FloorDivide(client.y + scroll.y, m)};
}
