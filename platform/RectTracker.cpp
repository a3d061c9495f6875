// CRectTracker: hit test, handle geometry, drawing and cursors.
#include "RectTracker.h"

#include <algorithm>

// Works out where the eight handles of a rectangle lie and uses that one geometry for hit testing
// and drawing. HitTest and Draw both go through GetHandleMask and GetHandleRect, so a handle is
// hit just where it is painted. All of them start from the normalised rectangle, so m_rect may
// have its edges swapped. The hit code from HitTest is also the index SetCursor uses to choose a
// cursor.
RECT CRectTracker::GetNormalizedRect() const
{
    return RECT{std::min(m_rect.left, m_rect.right), std::min(m_rect.top, m_rect.bottom),
                std::max(m_rect.left, m_rect.right), std::max(m_rect.top, m_rect.bottom)};
}

bool CRectTracker::GetHandleRect(int handle, RECT* rect) const
{
    if (rect == nullptr)
        return false;
    *rect = RECT{0, 0, 0, 0};
    if (handle < hitTopLeft || handle > hitLeft)
        return false;
    const RECT r = GetNormalizedRect();
    const int s = m_nHandleSize;
    // Outside handles sit just beyond the edges, inside ones just within them.
    const bool outside = (m_nStyle & resizeOutside) != 0;
    // For a rectangle from x 10 to 50 and handles of 6, outside handles start at 4 and 50, inside
    // ones at 10 and 44. The middle one starts at (10 + 50 - 6) / 2 = 27 either way.
    const int left = outside ? r.left - s : r.left, right = outside ? r.right : r.right - s;
    const int top = outside ? r.top - s : r.top, bottom = outside ? r.bottom : r.bottom - s;
    const int midX = (r.left + r.right - s) / 2, midY = (r.top + r.bottom - s) / 2;
    // Both tables are indexed by hit code, so they must follow the order of TrackerHit: 0 is the
    // left or top place, 1 the middle, 2 the right or bottom. Code 5 (hitRight) reads 2 and 1:
    // right edge, middle height.
    static const int xs[8] = {0, 2, 2, 0, 1, 2, 1, 0};
    static const int ys[8] = {0, 0, 2, 2, 0, 1, 2, 1};
    const int x = xs[handle] == 0 ? left : xs[handle] == 1 ? midX : right;
    const int y = ys[handle] == 0 ? top : ys[handle] == 1 ? midY : bottom;
    *rect = RECT{x, y, x + s, y + s};
    return true;
}

UINT CRectTracker::GetHandleMask() const { return (m_nStyle & (resizeInside | resizeOutside)) ? 0xFFu : 0u; }

int CRectTracker::HitTest(POINT point) const
{
    const UINT mask = GetHandleMask();
    // Corners have the lowest codes, so where handles overlap on a small rectangle the corner
    // wins.
    for (int handle = hitTopLeft; handle <= hitLeft; ++handle) {
        RECT h;
        if ((mask & (1u << handle)) && GetHandleRect(handle, &h) && PtInRect(&h, point))
            return handle;
    }
    const RECT r = GetNormalizedRect();
    return PtInRect(&r, point) ? hitMiddle : hitNothing;
}

void CRectTracker::Draw(HDC dc) const
{
    if (dc == nullptr)
        return;
    const RECT r = GetNormalizedRect();
    const int saved = SaveDC(dc);
    if (m_nStyle & hatchInside) {
        HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        SelectObject(dc, GetStockObject(NULL_PEN));
        SelectObject(dc, hatch);
        // Without a pen GDI draws the shape one pixel smaller at the right and bottom, hence the +
        // 1.
        Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
        // A brush still selected into a device context cannot be deleted, so a stock one replaces
        // it first.
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        DeleteObject(hatch);
    }
    if (m_nStyle & hatchedBorder) {
        // A band of handle width outside the rectangle, hatched black on white: it shows on
        // a dark picture as on a light one.
        const int w = m_nHandleSize > 0 ? m_nHandleSize : 1;
        HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, RGB(255, 255, 255));
        // The top and bottom bands include the corners; the side bands span only the rectangle's
        // height, so none overlap.
        const RECT bands[4] = {{r.left - w, r.top - w, r.right + w, r.top},
                               {r.left - w, r.bottom, r.right + w, r.bottom + w},
                               {r.left - w, r.top, r.left, r.bottom},
                               {r.right, r.top, r.right + w, r.bottom}};
        for (const RECT& band : bands)
            FillRect(dc, &band, hatch);
        DeleteObject(hatch);
    }
    if (m_nStyle & (solidLine | dottedLine)) {
        HPEN pen = CreatePen((m_nStyle & dottedLine) ? PS_DOT : PS_SOLID, 0, RGB(0, 0, 0));
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, RGB(255, 255, 255));
        SelectObject(dc, pen);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
    const UINT mask = GetHandleMask();
    for (int handle = hitTopLeft; handle <= hitLeft; ++handle) {
        RECT h;
        if (!(mask & (1u << handle)) || !GetHandleRect(handle, &h))
            continue;
        SetBkColor(dc, RGB(0, 0, 0));
        // With no text, ETO_OPAQUE just fills the handle with the background colour, and no brush
        // is needed.
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &h, nullptr, 0, nullptr);
    }
    RestoreDC(dc, saved);
}

bool CRectTracker::SetCursor(int hit) const
{
    static const LPCSTR cursors[9] = {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENS,
                                      IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE,   IDC_SIZEALL};
    if (hit < hitTopLeft || hit > hitMiddle)
        return false;
    ::SetCursor(LoadCursorA(nullptr, cursors[hit]));
    return true;
}
