// CCanvasOverlayPainter: grid, centre lines and image frame of the cell canvases.
#include "CanvasOverlay.h"

#include "graphics/DrawTransform.h"

#include <algorithm>

namespace {
// Draws straight lines over a canvas picture, either by writing pixels of a 32-bit bitmap or
// through GDI. The grid, centre line and frame methods turn canvas dots into device pixels with
// the magnification and hand the result to DrawLine, which picks the output path. DrawGrid also
// sets the dot anchor that dotted lines test against, so a dotted line drawn directly uses the
// anchor of the latest DrawGrid, or (0, 0) before the first.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    // An opaque ExtTextOut without characters fills the rectangle with the background colour, so
    // no brush has to be made; the old background colour is put back afterwards.
    const COLORREF old = ::SetBkColor(dc, colour);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}
}  // namespace

// The magnification is kept at 1 or more because the grid loops advance by multiples of it and
// would never end with a step of 0.
CCanvasOverlayPainter::CCanvasOverlayPainter(HDC dc, DWORD* bits, int width, int height, int m,
                                             const CellCanvasOptions& options)
    : m_dc(dc), m_bits(bits), m_width(width), m_height(height), m_m(std::max(1, m)), m_options(options)
{}

// Every other pixel, in a checker anchored at the canvas's first pixel so that the dots stay
// put while the view scrolls.
bool CCanvasOverlayPainter::IsDot(int x, int y) const
{
    return ((x - m_dotAnchor.x) + (y - m_dotAnchor.y)) % 2 == 0;
}

void CCanvasOverlayPainter::DrawLine(bool vertical, int x, int y, int length, COLORREF colour, bool dotted)
{
    if (length <= 0)
        return;
    if (m_bits != nullptr) {
        // COLORREF holds red in its low byte, the bitmap's pixels hold blue there, so the channels
        // are swapped: RGB(255, 128, 0) is written as 0xFF8000.
        const DWORD pixel = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        const int dx = vertical ? 0 : 1, dy = vertical ? 1 : 0;
        for (int i = 0; i < length; ++i) {
            const int px = x + dx * i, py = y + dy * i;
            // GDI does not clip direct writes, so pixels outside the bitmap are dropped one by
            // one; callers may pass lines that start or end beyond it.
            if (px < 0 || py < 0 || px >= m_width || py >= m_height)
                continue;
            if (dotted && !IsDot(px, py))
                continue;
            m_bits[py * m_width + px] = pixel;
        }
        return;
    }
    if (!dotted) {
        const RECT r = vertical ? RECT{x, y, x + 1, y + length} : RECT{x, y, x + length, y + 1};
        FillSolid(m_dc, r, colour);
        return;
    }
    for (int i = 0; i < length; ++i) {
        const int px = vertical ? x : x + i, py = vertical ? y + i : y;
        if (IsDot(px, py))
            ::SetPixelV(m_dc, px, py, colour);
    }
}

void CCanvasOverlayPainter::DrawGrid(int c0, int r0, int c1, int r1, int x0, int y0)
{
    if (c0 > CanvasWidth || r0 > CanvasHeight)
        return;
    c1 = std::min(c1, int(CanvasWidth));
    r1 = std::min(r1, int(CanvasHeight));
    const int m = m_m;
    const CellCanvasOptions& o = m_options;
    const bool dotted = o.dotted;
    // Only the parity matters for the checker, so the lowest bit of the start position is enough.
    m_dotAnchor = {x0 & 1, y0 & 1};
    // Device position of the canvas origin, which may lie outside the drawn area. With the origin
    // 10 dots right of c0, magnification 4 and x0 0, xc is 40.
    const int xc = x0 + (CanvasOriginX - c0) * m, yc = y0 + (CanvasOriginY - r0) * m;
    const int spanX = (c1 - c0) * m, spanY = (r1 - r0) * m;
    // The dot grid goes first so that the character lines drawn later cover it where they
    // coincide.
    if (o.dotGrid && m >= o.dotGridMagnification) {
        for (int x = xc; x <= spanX; x += m)
            DrawLine(true, x, y0, spanY, o.dotGridColour, dotted);
        // Starts one dot before the origin, whose line the loop above has already handled.
        for (int x = xc - m; x >= 0; x -= m)
            DrawLine(true, x, y0, spanY, o.dotGridColour, dotted);
        for (int y = yc; y <= spanY; y += m)
            DrawLine(false, x0, y, spanX, o.dotGridColour, dotted);
        for (int y = yc - m; y >= 0; y -= m)
            DrawLine(false, x0, y, spanX, o.dotGridColour, dotted);
    }
    // k is the distance from the origin in characters of 8 dots. The guide is asked first and wins
    // where both fall: with guide spacing 4 and grid spacing 2, k = 4 takes the guide colour, k =
    // 2 the grid colour and k = 3 gets no line. A spacing of 0 is skipped before the division.
    auto colourOf = [&](int k, int guideSpacing, int gridSpacing, COLORREF& colour) {
        if (o.guide && guideSpacing > 0 && k % guideSpacing == 0) {
            colour = o.guideColour;
            return true;
        }
        if (o.grid && gridSpacing > 0 && k % gridSpacing == 0) {
            colour = o.gridColour;
            return true;
        }
        return false;
    };
    COLORREF colour = 0;
    for (int k = 0, x = xc; x <= spanX; ++k, x += 8 * m)
        if (colourOf(k, o.guideWidth, o.gridWidth, colour))
            DrawLine(true, x, y0, spanY, colour, dotted);
    // Counting restarts at 1 because k = 0, the line through the origin, belongs to the loop
    // above.
    for (int k = 1, x = xc - 8 * m; x >= 0; ++k, x -= 8 * m)
        if (colourOf(k, o.guideWidth, o.gridWidth, colour))
            DrawLine(true, x, y0, spanY, colour, dotted);
    for (int k = 0, y = yc; y <= spanY; ++k, y += 8 * m)
        if (colourOf(k, o.guideHeight, o.gridHeight, colour))
            DrawLine(false, x0, y, spanX, colour, dotted);
    for (int k = 1, y = yc - 8 * m; y >= 0; ++k, y -= 8 * m)
        if (colourOf(k, o.guideHeight, o.gridHeight, colour))
            DrawLine(false, x0, y, spanX, colour, dotted);
}

void CCanvasOverlayPainter::DrawCenterLines(int c0, int r0, int c1, int r1, int x0, int y0)
{
    if (c0 > CanvasWidth || r0 > CanvasHeight)
        return;
    const int m = m_m;
    // The lines end at the canvas edge even when the area reaches past it, and are solid whatever
    // the dotted option says.
    DrawLine(true, x0 + (CanvasOriginX - c0) * m, y0, (std::min(r1, int(CanvasHeight)) - r0) * m,
             m_options.centreLineColour, false);
    DrawLine(false, x0, y0 + (CanvasOriginY - r0) * m, (std::min(c1, int(CanvasWidth)) - c0) * m,
             m_options.centreLineColour, false);
}

void CCanvasOverlayPainter::DrawImageFrame(int c0, int r0, int /*c1*/, int /*r1*/, int x0, int y0)
{
    if (c0 > CanvasWidth || r0 > CanvasHeight)
        return;
    const int m = m_m;
    const CellCanvasOptions& o = m_options;
    // The frame's location is in dots from the origin and its size in characters. With the origin
    // at pixel 100, frameX -16, frameWidth 4 and magnification 2, left is 68 and the width 64, so
    // the last column is 131.
    const int left = x0 + m * (CanvasOriginX - c0 + o.frameX);
    const int top = y0 + m * (CanvasOriginY - r0 + o.frameY);
    const int width = o.frameWidth * 8 * m, height = o.frameHeight * 8 * m;
    if (width <= 0 || height <= 0)
        return;
    // The outline of the rectangle: its last pixels lie one inside the right and bottom.
    DrawLine(false, left, top, width, o.frameColour, false);
    DrawLine(false, left, top + height - 1, width, o.frameColour, false);
    DrawLine(true, left, top, height, o.frameColour, false);
    DrawLine(true, left + width - 1, top, height, o.frameColour, false);
}
