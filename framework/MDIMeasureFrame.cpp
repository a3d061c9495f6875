// MDIMeasureFrame.cpp - creation and settings of the rulers of the measure frames.
#include "framework/MDIMeasureFrame.h"

IMPLEMENT_DYNCREATE(CMDIMeasureFrame, CCadChildWnd)

BEGIN_MESSAGE_MAP(CMDIMeasureFrame, CCadChildWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CMDIMeasureFrame::CMDIMeasureFrame() = default;

CMDIMeasureFrame::~CMDIMeasureFrame() = default;

int CMDIMeasureFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CCadChildWnd::OnCreate(lpcs) == -1)
        return -1;
    const int c = m_nCornerSize;
    if (!m_wndCorner.Create(this, 0x54003C00, CRect(0, 0, c, c), kRulerId, 0x2040))
        return -1;
    CRect corner;
    m_wndCorner.GetClientRect(&corner);
    const int cw = corner.Width(), ch = corner.Height();
    if (!m_wndHorzRuler.Create(this, 0x54002800, CRect(cw, 0, cw + m_nHorzExtent + 1, ch), kRulerId, 0x2040))
        return -1;
    if (!m_wndVertRuler.Create(this, 0x54001400, CRect(0, ch, cw, ch + m_nVertExtent + 1), kRulerId, 0x1040))
        return -1;
    m_wndHorzRuler.ShowMark(TRUE);
    m_wndVertRuler.ShowMark(TRUE);
    RecalcLayout();
    return 0;
}

BOOL CMDIMeasureFrame::RulersReady() const
{
    return m_wndHorzRuler.GetSafeHwnd() != nullptr && m_wndVertRuler.GetSafeHwnd() != nullptr;
}

BOOL CMDIMeasureFrame::SetRulerTickSpacing(int nPixels)
{
    if (!RulersReady())
        return FALSE;
    m_wndHorzRuler.SetTickSpacing(nPixels);
    m_wndVertRuler.SetTickSpacing(nPixels);
    return TRUE;
}

BOOL CMDIMeasureFrame::SetRulerLabelInterval(int nTicks)
{
    if (!RulersReady())
        return FALSE;
    m_wndHorzRuler.SetLabelInterval(nTicks);
    m_wndVertRuler.SetLabelInterval(nTicks);
    return TRUE;
}

BOOL CMDIMeasureFrame::SetRulerExtent(int cx, int cy)
{
    if (!RulersReady())
        return FALSE;
    m_wndHorzRuler.SetExtent(cx, m_wndHorzRuler.GetExtent().cy);
    m_wndVertRuler.SetExtent(m_wndVertRuler.GetExtent().cx, cy);
    return TRUE;
}

void CMDIMeasureFrame::ShowRulerScale(BOOL bShow)
{
    m_wndHorzRuler.ShowScale(bShow);
    m_wndVertRuler.ShowScale(bShow);
}

void CMDIMeasureFrame::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    CCadChildWnd::CalcWindowRect(lpClientRect, nAdjustType);
    if (m_wndCorner.GetSafeHwnd() != nullptr) {
        CRect corner;
        m_wndCorner.GetWindowRect(&corner);
        lpClientRect->left -= corner.Width();
        lpClientRect->top -= corner.Height();
    }
}
