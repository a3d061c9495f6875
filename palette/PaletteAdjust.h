// The colour changes of the colour edit panel: a single colour set from its 5-bit channels
// or its hue, saturation and brightness, and the relative changes applied to several colours
// at once (each channel moved towards 255 or 0 in proportion to what is left).
#pragma once

#include <windows.h>

// A channel byte v changed by d (-255..255): v + (255 - v) d / 255 for d >= 0, v + v d / 255
// below; the result is clamped to 0..255.
int RelativeChannelChange(int v, int d);
// The colour with each channel relatively changed by its own offset (-255..255).
COLORREF AdjustColorRgb(COLORREF colour, int dr, int dg, int db);
// The colour made from (h, s, v) changed by offsets: hue' = |h + dh| mod 1535, saturation
// relatively changed by ds, converted through HSB, then every channel relatively changed by dv.
COLORREF AdjustColorHsb(int h, int s, int v, int dh, int ds, int dv);
// The byte of a 5-bit channel value (clamped to 0..31): (c << 3) | (c >> 2).
int ExpandChannel(int c);
// The 5-bit value of a channel byte.
inline int ChannelBits(int byte) { return (byte & 0xFF) >> 3; }
