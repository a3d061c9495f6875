/*
 * Hit-tests a selection rectangle, outlines it and shows the move cursor. HitTest's code is what
 * SetCursor expects; Draw depends only on the rectangle and style.
 */
#include "ObjTracker.h"

int CObjTracker::HitTest(POINT point) const
{
    if (point.x >= m_rect.left && point.x < m_rect.right && point.y >= m_rect.top && point.y < m_rect.bottom)
        return HitMiddle;
    return HitNothing;
}

void CObjTracker::Draw(HDC dc) const
{
    if (!dc || !(m_nStyle & StyleDotted))
        return;
    HPEN pen = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    if (!pen)
        return;
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    int oldRop = SetROP2(dc, R2_COPYPEN);
    int oldMode = SetBkMode(dc, OPAQUE);
    COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
    Rectangle(dc, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    // Settings are restored before the pen is deleted, because a pen must not be deleted while
    // selected into a device context.
    SetBkColor(dc, oldBk);
    SetBkMode(dc, oldMode);
    SetROP2(dc, oldRop);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

bool CObjTracker::SetCursor(HWND, int hit) const
{
    if (hit != HitMiddle)
        return false;
    ::SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
    return true;
}
