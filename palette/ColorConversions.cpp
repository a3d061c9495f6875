// The HSB and HLS conversions and the gradient colours.
#include "palette/ColorConversions.h"

#include <shlwapi.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Hue runs over six sextants of 256 steps, 0 to 1535. Scaling by (v + 1) / 256 makes a full factor
// of 255 come out as exactly v. For h = 300 and s = v = 255: sextant 1, f = 44, p = 0, q = 211, so
// the colour is (211, 255, 0).
void HsbSextants(int h, int s, int v, int& r, int& g, int& b)
{
    const int f = h % 256;  // the remainder takes the sign of h
    const int sextant = (h / 256) % 6;
    // The outputs stay as the caller set them, so they need a value beforehand.
    if (sextant < 0)
        return;
    const int p = (255 - s) * (v + 1) / 256;
    const int q = (255 - (s + 1) * f / 256) * (v + 1) / 256;
    const int t = (255 - (255 - f) * (s + 1) / 256) * (v + 1) / 256;
    switch (sextant) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
    }
}

int Channel(COLORREF colour, int shift) { return (int)((colour >> shift) & 0xFF); }

}  // namespace

void HsbToRgb(int h, int s, int v, int& r, int& g, int& b)
{
    // Grey does not depend on the hue, so this also covers hues for which HsbSextants writes
    // nothing.
    if (s == 0) {
        r = g = b = v;
        return;
    }
    HsbSextants(h, s, v, r, g, b);
}

void HsbToRgbModel(int h, int s, int v, int model, int& r, int& g, int& b)
{
    if (model != 0) {
        HsbSextants(h, s, v, r, g, b);
        return;
    }
    // The shell function works in 0 to 240 and takes lightness before saturation, so v is passed
    // second. Saturation is kept at 1 or more.
    const WORD saturation = (WORD)std::max(1, s * 240 / 255);
    const COLORREF colour = ::ColorHLSToRGB((WORD)(h * 240 / 1535), (WORD)(v * 240 / 255), saturation);
    r = GetRValue(colour);
    g = GetGValue(colour);
    b = GetBValue(colour);
}

void RgbToHsb(int r, int g, int b, int model, int& h, int& s, int& v)
{
    if (model == 0) {
        WORD hue = 0, lightness = 0, saturation = 0;
        ::ColorRGBToHLS(RGB(r, g, b), &hue, &lightness, &saturation);
        // Back from 240 steps to the wider ranges, with loss: the scaling alone takes hue 100 to
        // 15 and then to 95.
        h = hue * 1535 / 240;
        s = saturation * 255 / 240;
        v = lightness * 255 / 240;
        return;
    }
    const int max = std::max(r, std::max(g, b));
    const int min = std::min(r, std::min(g, b));
    const int d = max - min;
    v = max;
    s = max != 0 ? d * 255 / max : 0;
    // How far each channel lies below the maximum, as 0 to 255 of the spread; a zero spread gives
    // 0 instead of a division by zero.
    const int rr = d != 0 ? (max - r) * 255 / d : 0;
    const int rg = d != 0 ? (max - g) * 255 / d : 0;
    const int rb = d != 0 ? (max - b) * 255 / d : 0;
    int hue = 0;
    // The order settles ties. Greys match here with rg = 0 and get hue 256 at saturation 0. Orange
    // (255, 128, 0) has rg = 127 and gets 129.
    if (r == max && b == min)
        hue = 256 - rg;
    else if (r == max)
        hue = 1280 + rb;
    else if (g == max && b == min)
        hue = 256 + rr;
    else if (g == max)
        hue = 768 - rb;
    else if (b == max && r == min)
        hue = 768 + rg;
    else
        hue = 1280 - rr;
    h = hue % 1536;
}

void ColorToHsb(COLORREF colour, int model, int& h, int& s, int& v)
{
    RgbToHsb(Channel(colour, 0), Channel(colour, 8), Channel(colour, 16), model, h, s, v);
}

COLORREF HsbToColor(int h, int s, int v, int model)
{
    // Start values for the case where HsbSextants returns without writing; the result is then
    // black.
    int r = 0, g = 0, b = 0;
    HsbToRgbModel(h, s, v, model, r, g, b);
    return RGB(r, g, b);
}

COLORREF QuantizeColor(COLORREF colour)
{
    COLORREF result = 0;
    for (int shift : {0, 8, 16}) {
        // Keeps the top 5 bits and repeats the upper 3 of them below, so 0 and 255 stay exact: 200
        // gives 25, then 200 | 6 = 206.
        const int c = Channel(colour, shift) >> 3;
        result |= (COLORREF)((c << 3) | (c >> 2)) << shift;
    }
    return result;
}

COLORREF GradientColor(COLORREF start, COLORREF middle, COLORREF end, bool threeColours, int index, int count)
{
    if (count < 1)
        count = 1;
    index = std::max(0, std::min(index, count - 1));
    COLORREF from = start, to = end;
    int steps = count - 1;
    if (threeColours) {
        // Each half is a full ramp of its own. With 32 cells, cells 0 to 15 run from start to
        // middle and 16 to 31 from middle to end, so 15 and 16 both show the middle colour.
        const int half = count / 2;
        if (index < half) {
            to = middle;
            steps = half - 1;
        } else {
            from = middle;
            index -= half;
            steps = half - 1;
        }
    }
    // A strip of one cell has no steps: the cell takes the first colour.
    if (steps <= 0)
        return QuantizeColor(from);
    // Needed for odd counts: with 33 cells the last one becomes index 16 of 15 steps and is held
    // at the end colour.
    index = std::min(index, steps);
    COLORREF result = 0;
    for (int shift : {0, 8, 16}) {
        const int a = Channel(from, shift), z = Channel(to, shift);
        // The difference may be negative: from 200 to 100 at step 5 of 15 gives 200 - 33 = 167,
        // rounded toward the starting value.
        result |= (COLORREF)((a + (z - a) * index / steps) & 0xFF) << shift;
    }
    return QuantizeColor(result);
}
