// The character view's painting: the dirty part of the window, widened to whole magnified
// dots, is drawn into one off-screen bitmap (grey background, the bitmap's dots, the grid
// lines, the rubber band) and copied to the window at once, so nothing flickers.
#include "ChrView.h"

#include "ChrDoc.h"
#include "canvas/ChrViewHost.h"
#include "platform/Gdi.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const COLORREF kBackground = RGB(0x7F, 0x7F, 0x7F);

// a rounded down (up) to a multiple of m, also for negative a.
int FloorTo(int a, int m) { return (a >= 0 ? a / m : -((-a + m - 1) / m)) * m; }
int CeilTo(int a, int m) { return -FloorTo(-a, m); }

// A solid rectangle without creating a brush.
void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT r{left, top, right, bottom};
    SetBkColor(dc, colour);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// Writes w x h dot colours (32-bit, row after row) each as an m x m square into 32-bit
// top-down pixels (pitch in pixels) from (dx, dy).
void ScaleDots(const DWORD* dots, int w, int h, int m, DWORD* bits, int pitch, int dx, int dy)
{
    const size_t width = static_cast<size_t>(w) * m;
    for (int y = 0; y < h; ++y) {
        const DWORD* source = dots + static_cast<size_t>(y) * w;
        DWORD* row = bits + static_cast<size_t>(dy + y * m) * pitch + dx;
        if (m == 1) {
            std::memcpy(row, source, width * sizeof(DWORD));
            continue;
        }
        DWORD* out = row;
        for (int x = 0; x < w; ++x) {
            const DWORD colour = source[x];
            for (int k = 0; k < m; ++k)
                *out++ = colour;
        }
        for (int k = 1; k < m; ++k)
            std::memcpy(row + static_cast<size_t>(k) * pitch, row, width * sizeof(DWORD));
    }
}

}  // namespace

HBITMAP CChrView::CreatePixelBitmap(int width, int height, DWORD** bits)
{
    return CreateTopDownDib32(width, height, bits);
}

BOOL CChrView::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CChrView::OnDraw(CDC* pDC)
{
    if (pDC->IsPrinting())
        return;
    SchedulePendingImport();
    const int m = static_cast<int>(m_nMag);
    CRect clip;
    if (pDC->GetClipBox(&clip) == ERROR || clip.IsRectEmpty())
        GetClientRect(&clip), clip.OffsetRect(GetScrollPosition());
    const RECT area{FloorTo(clip.left, m), FloorTo(clip.top, m), CeilTo(clip.right, m),
                    CeilTo(clip.bottom, m)};
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return;
    HDC target = pDC->GetSafeHdc();
    HDC memory = CreateCompatibleDC(target);
    DWORD* bits = nullptr;
    HBITMAP bitmap = memory != nullptr ? OffscreenBitmap(width, height, &bits) : nullptr;
    if (bitmap == nullptr) {
        // Without an off-screen bitmap the area is painted straight onto the window.
        if (memory != nullptr)
            DeleteDC(memory);
        const int saved = SaveDC(target);
        SetViewportOrgEx(target, 0, 0, nullptr);
        const CPoint s = GetScrollPosition();
        SetViewportOrgEx(target, area.left - s.x, area.top - s.y, nullptr);
        PaintArea(target, area, m);
        RestoreDC(target, saved);
        return;
    }
    HGDIOBJ old = SelectObject(memory, bitmap);
    PaintArea(memory, area, m, bits);
    BitBlt(target, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

HBITMAP CChrView::OffscreenBitmap(int width, int height, DWORD** bits)
{
    if (m_offscreen != nullptr && m_offscreenSize.cx == width && m_offscreenSize.cy == height) {
        *bits = m_offscreenBits;
        return m_offscreen;
    }
    if (m_offscreen != nullptr)
        DeleteObject(m_offscreen);
    m_offscreen = CreatePixelBitmap(width, height, &m_offscreenBits);
    m_offscreenSize = m_offscreen != nullptr ? SIZE{width, height} : SIZE{0, 0};
    *bits = m_offscreenBits;
    return m_offscreen;
}

void CChrView::PaintArea(HDC dc, const RECT& area, int m, DWORD* bits)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    CChrDoc* doc = GetDocument();
    CChrImage* image = doc != nullptr ? doc->GetImage() : nullptr;
    // Where the dots are written straight into the pixels only the rest needs the grey.
    RECT covered{0, 0, 0, 0};
    if (bits != nullptr && image != nullptr && image->IsValid()) {
        covered.left = std::max<int>(area.left / m, 0) * m - area.left;
        covered.top = std::max<int>(area.top / m, 0) * m - area.top;
        covered.right = std::min<int>(area.right / m, image->GetWidth()) * m - area.left;
        covered.bottom = std::min<int>(area.bottom / m, image->GetHeight()) * m - area.top;
    }
    if (covered.right <= covered.left || covered.bottom <= covered.top) {
        Fill(dc, 0, 0, width, height, kBackground);
    } else {
        Fill(dc, 0, 0, width, covered.top, kBackground);
        Fill(dc, 0, covered.bottom, width, height, kBackground);
        Fill(dc, 0, covered.top, covered.left, covered.bottom, kBackground);
        Fill(dc, covered.right, covered.top, width, covered.bottom, kBackground);
    }
    if (image != nullptr && image->IsValid()) {
        const int x0 = std::max<int>(area.left / m, 0), y0 = std::max<int>(area.top / m, 0);
        const int x1 = std::min<int>(area.right / m, image->GetWidth());
        const int y1 = std::min<int>(area.bottom / m, image->GetHeight());
        if (x1 > x0 && y1 > y0) {
            const RECT destination{x0 * m - area.left, y0 * m - area.top, x1 * m - area.left,
                                   y1 * m - area.top};
            // The colours of the dots shown, no more: the bitmap derives them from its dots.
            const int w = x1 - x0, h = y1 - y0;
            if (bits != nullptr && m == 1) {
                // At magnification 1 the colours go straight into the pixels.
                GdiFlush();
                image->ReadDisplay(x0, y0, x1, y1,
                                   bits + static_cast<size_t>(destination.top) * width + destination.left,
                                   static_cast<size_t>(width));
            } else if (bits != nullptr) {
                m_paintDots.resize(static_cast<size_t>(w) * h);
                image->ReadDisplay(x0, y0, x1, y1, m_paintDots.data(), static_cast<size_t>(w));
                // Each dot written as an m x m square straight into the pixels.
                GdiFlush();
                ScaleDots(m_paintDots.data(), w, h, m, bits, width, destination.left, destination.top);
            } else {
                m_paintDots.resize(static_cast<size_t>(w) * h);
                image->ReadDisplay(x0, y0, x1, y1, m_paintDots.data(), static_cast<size_t>(w));
                // The dots scaled into pixels of their own and copied in one go.
                const int dw = destination.right - destination.left,
                          dh = destination.bottom - destination.top;
                std::vector<DWORD> scaled;
                const DWORD* pixels = m_paintDots.data();
                if (m > 1) {
                    scaled.resize(static_cast<size_t>(dw) * dh);
                    ScaleDots(m_paintDots.data(), w, h, m, scaled.data(), dw, 0, 0);
                    pixels = scaled.data();
                }
                const BITMAPINFO info = TopDownDib32Info(dw, dh);
                SetDIBitsToDevice(dc, destination.left, destination.top, dw, dh, 0, 0, 0, dh, pixels, &info,
                                  DIB_RGB_COLORS);
            }
        }
    }
    if (m_bGrid)
        PaintGrid(dc, area, m);
    if (m_bPrinting)
        return;  // a printed page shows the dots and the grid only
    PaintDropFeedback(dc, area);
    // The outline of the selection hides under a drop's feedback unless Ctrl is held.
    if (!m_dropImage || ::GetKeyState(VK_CONTROL) < 0)
        PaintSelection(dc, area);
    if (m_leftDown && m_tools.HasBand())
        m_tools.DrawRubberBand(dc, m, POINT{area.left, area.top});
}

void CChrView::PaintGrid(HDC dc, const RECT& area, int m)
{
    const int w = GetCanvasWidth(), h = GetCanvasHeight();
    if (w <= 0 || h <= 0)
        return;
    const ChrViewOptions o = GetChrViewHost().GetOptions();
    // The lines span the bitmap only; its last line lies at w x m (the total size is one
    // pixel larger than the bitmap).
    const int top = std::max<int>(area.top, 0) - area.top,
              bottom = std::min<int>(area.bottom, h * m + 1) - area.top;
    const int left = std::max<int>(area.left, 0) - area.left,
              right = std::min<int>(area.right, w * m + 1) - area.left;
    if (top >= bottom || left >= right)
        return;
    const int firstX = std::max<int>(area.left / m, 0), lastX = std::min<int>(area.right / m, w);
    const int firstY = std::max<int>(area.top / m, 0), lastY = std::min<int>(area.bottom / m, h);
    if (o.dotGrid && m >= o.dotGridMagnification && !m_bPrinting) {
        for (int x = firstX; x <= lastX; ++x)
            Fill(dc, x * m - area.left, top, x * m - area.left + 1, bottom, o.dotGridColour);
        for (int y = firstY; y <= lastY; ++y)
            Fill(dc, left, y * m - area.top, right, y * m - area.top + 1, o.dotGridColour);
    }
    // At every character boundary: the guide where its spacing falls, else the grid.
    auto lineColour = [&](int index, int guideSpacing, int gridSpacing, COLORREF& colour) {
        if (o.guide && guideSpacing > 0 && index % guideSpacing == 0) {
            colour = o.guideColour;
            return true;
        }
        if (o.grid && gridSpacing > 0 && index % gridSpacing == 0) {
            colour = o.gridColour;
            return true;
        }
        return false;
    };
    COLORREF colour = 0;
    for (int c = (firstX + 7) / 8; c * 8 <= lastX; ++c)
        if (lineColour(c, o.guideWidth, o.gridWidth, colour))
            Fill(dc, c * 8 * m - area.left, top, c * 8 * m - area.left + 1, bottom, colour);
    for (int r = (firstY + 7) / 8; r * 8 <= lastY; ++r)
        if (lineColour(r, o.guideHeight, o.gridHeight, colour))
            Fill(dc, left, r * 8 * m - area.top, right, r * 8 * m - area.top + 1, colour);
}
