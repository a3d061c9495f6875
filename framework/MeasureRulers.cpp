// MeasureRulers.cpp - creation and settings of the rulers of the measure frames.
#include "framework/MeasureRulers.h"

#include "platform/Frame.h"

#include <algorithm>

BOOL CMeasureRulers::Create(CFrameWnd* frame, int cornerSize, int horzExtent, int vertExtent)
{
    const int c = cornerSize;
    m_frame = frame;
    m_cornerSize = cornerSize;
    // The vertical ruler, as wide as the corner box, shows tile numbers of up to three
    // hexadecimal digits whole beside its ticks (more once a taller canvas needs them, see
    // FitLabelRoom); the horizontal one, as high as the box, shows them above its ticks.
    const int width = std::max(c, CMeasureBar::WidthForLabelDigits(kLeastLabelDigits));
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
    FitLabelRoom();
    return TRUE;
}

BOOL CMeasureRulers::SetLabelInterval(int nTicks)
{
    if (!Ready())
        return FALSE;
    m_horz.SetLabelInterval(nTicks);
    m_vert.SetLabelInterval(nTicks);
    FitLabelRoom();
    return TRUE;
}

BOOL CMeasureRulers::SetExtent(int cx, int cy)
{
    if (!Ready())
        return FALSE;
    m_horz.SetExtent(cx, m_horz.GetExtent().cy);
    m_vert.SetExtent(m_vert.GetExtent().cx, cy);
    FitLabelRoom();
    return TRUE;
}

void CMeasureRulers::FitLabelRoom()
{
    if (!Ready() || m_corner.GetSafeHwnd() == nullptr || m_frame == nullptr)
        return;
    const int digits = std::max<int>(kLeastLabelDigits, m_vert.GetWidestLabelDigits());
    const int width = std::max(m_cornerSize, CMeasureBar::WidthForLabelDigits(digits));
    CRect window, client;
    m_corner.GetWindowRect(&window);
    if (window.Width() == width)
        return;
    m_corner.GetClientRect(&client);
    // The corner box's borders stay as they are; the rulers start where its client ends.
    const int cw = width - (window.Width() - client.Width());
    m_corner.SetExtent(width, m_corner.GetExtent().cy);
    m_horz.SetOrigin(CPoint(cw, 0));
    m_vert.SetExtent(cw, m_vert.GetExtent().cy);
    m_frame->RecalcLayout();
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
