// MeasureFrame.cpp - the docking-window frame making its rulers, and the rulers of either
// kind of frame with rulers.
#include "framework/MeasureFrame.h"

#include "framework/MDIMeasureFrame.h"

// Gives docking-window frames their rulers, created after the base class has set up the window
// that becomes their parent, and finds the ruler set of either kind of ruled frame through runtime
// class checks.
IMPLEMENT_DYNCREATE(CMeasureFrame, CDockFrame)

BEGIN_MESSAGE_MAP(CMeasureFrame, CDockFrame)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CMeasureFrame::CMeasureFrame() = default;

CMeasureFrame::~CMeasureFrame() = default;

int CMeasureFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CDockFrame::OnCreate(lpcs) == -1)
        return -1;
    if (!m_rulers.Create(this, m_nCornerSize, m_nHorzExtent, m_nVertExtent))
        return -1;
    // Lays the frame out again so that the new bars take their room.
    RecalcLayout();
    return 0;
}

void CMeasureFrame::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    CDockFrame::CalcWindowRect(lpClientRect, nAdjustType);
    m_rulers.AddCornerTo(lpClientRect);
}

CMeasureRulers* GetFrameRulers(CWnd* frame)
{
    // A null frame fails both casts and yields nullptr.
    if (auto* mdi = DYNAMIC_DOWNCAST(CMDIMeasureFrame, frame))
        return &mdi->GetRulers();
    if (auto* docking = DYNAMIC_DOWNCAST(CMeasureFrame, frame))
        return &docking->GetRulers();
    return nullptr;
}
