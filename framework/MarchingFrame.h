// The crawling one-pixel frame that editor views draw around a selection or a band: a
// pattern brush of diagonal stripes, or of their inverse, chosen by the phase (0 to 7),
// with the brush origin moved by the phase, so that stepping the phase makes it crawl.
#pragma once
#include <windows.h>

// Frames rect (one pixel wide) with the pattern of phase; nothing on a null dc.
void DrawMarchingFrame(HDC dc, const RECT& rect, int phase);
