// The crawling one-pixel frame that editor views draw around a selection or a band: a
// pattern brush of diagonal stripes, or of their inverse, chosen by the phase (0 to 7),
// with the brush origin moved by the phase, so that stepping the phase makes it crawl.
#pragma once
#include <windows.h>

// Frames rect (one pixel wide) with the pattern of phase; nothing on a null dc. The pattern
// keeps to the dc's logical coordinates, so a frame painted piece by piece (each piece in a
// bitmap of its own) joins up.
void DrawMarchingFrame(HDC dc, const RECT& rect, int phase);
// Has window repaint at once the one-pixel frame rect (client coordinates) and nothing else
// there: each edge is painted by itself, so that a view which paints its clip box redraws
// four thin strips rather than everything the frame holds.
void RepaintMarchingFrame(HWND window, const RECT& rect);
