/*
 * Works out new colour values without keeping state; both colour functions send their channels
 * through RelativeChannelChange, whose clamp keeps each one a valid byte.
 */
#include "palette/PaletteAdjust.h"

#include "palette/ColorConversions.h"

#include <algorithm>
#include <cstdlib>

int RelativeChannelChange(int v, int d)
{
    const int changed = d >= 0 ? v + (255 - v) * d / 255 : v + v * d / 255;
    return std::max(0, std::min(255, changed));
}

COLORREF AdjustColorRgb(COLORREF colour, int dr, int dg, int db)
{
    return RGB(RelativeChannelChange(GetRValue(colour), dr), RelativeChannelChange(GetGValue(colour), dg),
               RelativeChannelChange(GetBValue(colour), db));
}

COLORREF AdjustColorHsb(int h, int s, int v, int dh, int ds, int dv)
{
    const int hue = std::abs(h + dh) % 1535;
    const int saturation = RelativeChannelChange(s, ds);
    int r = 0, g = 0, b = 0;
    HsbToRgbModel(hue, saturation, v, 0, r, g, b);
    return RGB(RelativeChannelChange(r, dv), RelativeChannelChange(g, dv), RelativeChannelChange(b, dv));
}

int ExpandChannel(int c)
{
    c = std::max(0, std::min(31, c));
    // Repeating the top three bits below makes both ends exact: 31 gives 248 | 7 = 255, and 16
    // gives 128 | 4 = 132.
    return (c << 3) | (c >> 2);
}
