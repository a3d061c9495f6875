// The crawling selection frame.
#include "MarchingFrame.h"

namespace {
// The two 8 x 8 outline patterns: diagonal stripes and their inverse.
HBITMAP MakeStripes(bool inverse)
{
    // Each row is a WORD because bitmap rows are 16-bit aligned; the low byte holds the eight
    // pixels. Plain row 0 is 0xF0, row 1 is 0xE1.
    WORD rows[8];
    for (int y = 0; y < 8; ++y) {
        WORD bits = 0;
        for (int x = 0; x < 8; ++x)
            if ((((x + y) % 8) < 4) != inverse)
                bits |= static_cast<WORD>(0x80 >> x);
        rows[y] = bits;
    }
    return CreateBitmap(8, 8, 1, 1, rows);
}
}  // namespace

void DrawMarchingFrame(HDC dc, const RECT& rect, int phase)
{
    if (dc == nullptr)
        return;
    static const int kPatternOfPhase[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    // Only the low three bits of the phase count; phases 3 to 6 take the inverse.
    HBITMAP pattern = MakeStripes(kPatternOfPhase[phase & 7] != 0);
    HBRUSH brush = pattern != nullptr ? CreatePatternBrush(pattern) : nullptr;
    if (brush != nullptr) {
        POINT old, origin = {0, 0};
        // Brush origins are in device coordinates, so the viewport origin is added: origin -20 at
        // phase 3 gives -17 & 7 = 7.
        GetViewportOrgEx(dc, &origin);
        SetBrushOrgEx(dc, (origin.x + (phase & 7)) & 7, (origin.y + (phase & 7)) & 7, &old);
        // In a monochrome pattern brush set bits take the background colour, black here, and clear
        // bits the text colour, white.
        const COLORREF oldBk = SetBkColor(dc, RGB(0, 0, 0));
        const COLORREF oldText = SetTextColor(dc, RGB(255, 255, 255));
        FrameRect(dc, &rect, brush);
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBk);
        SetBrushOrgEx(dc, old.x, old.y, nullptr);
        DeleteObject(brush);
    }
    if (pattern != nullptr)
        DeleteObject(pattern);
}

void RepaintMarchingFrame(HWND window, const RECT& rect)
{
    if (window == nullptr || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // The side strips leave out the corner pixels, which the top and bottom strips cover; at
    // height 2 or less they are empty and skipped.
    const RECT edges[4] = {{rect.left, rect.top, rect.right, rect.top + 1},
                           {rect.left, rect.bottom - 1, rect.right, rect.bottom},
                           {rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1},
                           {rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1}};
    for (const RECT& edge : edges) {
        if (edge.right <= edge.left || edge.bottom <= edge.top)
            continue;
        InvalidateRect(window, &edge, FALSE);
        UpdateWindow(window);
    }
}
