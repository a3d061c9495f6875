// The crawling selection frame.
#include "MarchingFrame.h"

namespace {
// The two 8 x 8 outline patterns: diagonal stripes and their inverse.
HBITMAP MakeStripes(bool inverse)
{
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
    HBITMAP pattern = MakeStripes(kPatternOfPhase[phase & 7] != 0);
    HBRUSH brush = pattern != nullptr ? CreatePatternBrush(pattern) : nullptr;
    if (brush != nullptr) {
        POINT old;
        SetBrushOrgEx(dc, phase & 7, phase & 7, &old);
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
