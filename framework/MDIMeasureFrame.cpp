// MDIMeasureFrame.cpp - the MDI editor frame making its rulers.
#include "framework/MDIMeasureFrame.h"

// Adds rulers to the MDI editor frame: they are created once the base class has made the window,
// and a fitted window rectangle grows by the corner box.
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
    if (!m_rulers.Create(this, m_nCornerSize, m_nHorzExtent, m_nVertExtent))
        return -1;
    RecalcLayout();
    return 0;
}

void CMDIMeasureFrame::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    CCadChildWnd::CalcWindowRect(lpClientRect, nAdjustType);
    // Adds nothing until the corner box has a window.
    m_rulers.AddCornerTo(lpClientRect);
}
