/*
 * Computes the colour of each cell of a strip and paints it as lines across an image area. Render
 * maps every pixel along the length to a cell and LineColor picks the ramp by the display flags,
 * with hue ahead of saturation and saturation ahead of brightness; without a flag it is the plain
 * gradient.
 */
#include "palette/ColorStrip.h"

#include "graphics/DibImage.h"
#include "palette/ColorConversions.h"

#include <cstdlib>

COLORREF CColorStrip::GradientColor(int index, int count) const
{
    if (count == -1)
        count = m_count;
    return ::GradientColor(m_start, m_middle, m_end, m_threeColours, index, count);
}

COLORREF CColorStrip::LineColor(int d, int band) const
{
    int e = d, d2 = d;
    if (m_centred) {
        // The distance from the middle cell: with 3071 cells, d = 1535 gives 0 and both ends give
        // 1535. Halving d likewise fits 511 cells into 0 to 255.
        e = std::abs(d + m_count / 2 - m_count + 1);
        d2 = d / 2;
    }
    static const int bandHue[3] = {0, 512, 1024};
    int r = 0, g = 0, b = 0;
    if (m_hue || m_secondHue)
        HsbToRgbModel(e, 255, m_model ? 255 : 127, m_model, r, g, b);
    else if (m_saturationRows)
        HsbToRgbModel(bandHue[band], d2, m_model ? 255 : 127, m_model, r, g, b);
    else if (m_brightnessRows)
        HsbToRgbModel(bandHue[band], 255, d2, m_model, r, g, b);
    else
        return GradientColor(d);
    return RGB(r, g, b);
}

void CColorStrip::Render(CDibImage& image, const RECT& area, bool vertical) const
{
    if (m_count < 1 || !image.IsValid())
        return;
    const int length = vertical ? area.bottom - area.top : area.right - area.left;
    const int across = vertical ? area.right - area.left : area.bottom - area.top;
    if (length <= 0 || across <= 0)
        return;
    const bool bands = !(m_hue || m_secondHue) && (m_saturationRows || m_brightnessRows);
    for (int i = 0; i < length; ++i) {
        // Since i stays below length, d stays below m_count.
        const int d = m_count * i / length;
        for (int band = 0; band < (bands ? 3 : 1); ++band) {
            // Neighbouring bands share their computed border, so rounding leaves no gap: 20 pixels
            // split at 6 and 13.
            const int from = bands ? across * band / 3 : 0;
            const int to = bands ? across * (band + 1) / 3 : across;
            if (to <= from)
                continue;
            const DWORD pixel = ColorToPixel(LineColor(d, band));
            for (int k = from; k < to; ++k) {
                if (vertical)
                    image.SetPixel(area.left + k, area.top + i, pixel);
                else
                    image.SetPixel(area.left + i, area.top + k, pixel);
            }
        }
    }
}

int CColorStrip::MiddleLine(int length) const
{
    if (m_count < 1)
        return 0;
    // The start of the middle cell plus half a cell: 256 cells over 512 pixels give 256 + 1 = 257.
    return m_count / 2 * length / m_count + length / m_count / 2;
}

void DrawCheckerLine(HDC dc, int x1, int y1, int x2, int y2)
{
    const COLORREF white = RGB(255, 255, 255);
    // Equal x values select the vertical line; otherwise y2 is ignored. The end point is not
    // drawn.
    if (x1 == x2) {
        for (int y = y1; y < y2; ++y)
            if (((x1 + y) & 1) == 0)
                ::SetPixelV(dc, x1, y, white);
    } else {
        for (int x = x1; x < x2; ++x)
            if (((x + y1) & 1) == 0)
                ::SetPixelV(dc, x, y1, white);
    }
}
