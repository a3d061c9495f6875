// MeasureFrame.h - CMeasureFrame, the frame of a docking window with rulers: like the MDI
// editor frame it holds a horizontal ruler above its view, a vertical ruler left of it and
// a corner box where they meet, made when the frame is created; fitting the frame to its
// view leaves room for them.
#pragma once

#include "framework/DockFrame.h"
#include "framework/MeasureRulers.h"

class CMeasureFrame : public CDockFrame
{
    DECLARE_DYNCREATE(CMeasureFrame)
public:
    CMeasureFrame();
    ~CMeasureFrame() override;

    // The three bars (their windows exist once the frame is created).
    CMeasureRulers& GetRulers() { return m_rulers; }
    // The platform's window rectangle for the client size, enlarged to the left by the
    // corner box's width and upward by its height.
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;

    int m_nHorzExtent = 256;
    int m_nVertExtent = 256;
    int m_nCornerSize = 20;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

    CMeasureRulers m_rulers;
};

// The rulers of a frame with rulers (an MDI editor frame or a docking-window frame), or
// nullptr for another frame or none.
CMeasureRulers* GetFrameRulers(CWnd* frame);
