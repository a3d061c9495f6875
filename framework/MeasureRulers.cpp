// MeasureRulers.cpp - creation and settings of the rulers of the measure frames.
#include "framework/MeasureRulers.h"

#include "platform/Frame.h"

#include <algorithm>

BOOL CMeasureRulers::Create(CFrameWnd* frame, int cornerSize, int horzExtent, int vertExtent)
{
    const int c = cornerSize;
    // The vertical ruler, as wide as the corner box, shows tile numbers of up to three
    // hexadecimal digits whole beside its ticks; the horizontal one, as high as the box, shows
    // them above its ticks.
    const int width = std::max(c, CMeasureBar::WidthForLabelDigits(3));
    const int height = std::max(c, CMeasureBar::HeightForLabels());
    if (!m_corner.Create(frame, 0x54003C00, CRect(0, 0, width, height), kRulerId, 0x2040))
        return FALSE;
    CRect corner;
    m_corner.GetClientRect(&corner);
    const int cw = corner.Width(), ch = corner.Height();
    if (!m_horz.Create(frame, 0x54002800, CRect(cw, 0, cw + horzExtent + 1, ch), kRulerId, 0x2040))
        return FALSE;
    if (!m_vert.Create(frame, 0x54001400, CRect(0, ch, cw, ch + vertExtent + 1), kRulerId, 0x1040))
        return FALSE;
    m_horz.ShowMark(TRUE);
    m_vert.ShowMark(TRUE);
    return TRUE;
}

BOOL CMeasureRulers::Ready() const
{
    return m_horz.GetSafeHwnd() != nullptr && m_vert.GetSafeHwnd() != nullptr;
}

BOOL CMeasureRulers::SetTickSpacing(int nPixels)
{
    if (!Ready())
        return FALSE;
    m_horz.SetTickSpacing(nPixels);
    m_vert.SetTickSpacing(nPixels);
    return TRUE;
}

BOOL CMeasureRulers::SetLabelInterval(int nTicks)
{
    if (!Ready())
        return FALSE;
    m_horz.SetLabelInterval(nTicks);
    m_vert.SetLabelInterval(nTicks);
    return TRUE;
}

BOOL CMeasureRulers::SetExtent(int cx, int cy)
{
    if (!Ready())
        return FALSE;
    m_horz.SetExtent(cx, m_horz.GetExtent().cy);
    m_vert.SetExtent(m_vert.GetExtent().cx, cy);
    return TRUE;
}

void CMeasureRulers::ShowScale(BOOL bShow)
{
    m_horz.ShowScale(bShow);
    m_vert.ShowScale(bShow);
}

void CMeasureRulers::AddCornerTo(LPRECT rect) const
{
    if (m_corner.GetSafeHwnd() == nullptr)
        return;
    CRect corner;
    m_corner.GetWindowRect(&corner);
    rect->left -= corner.Width();
    rect->top -= corner.Height();
}
