// MDIMeasureFrame.h - CMDIMeasureFrame, the editor frame with rulers: a horizontal ruler
// above the view, a vertical ruler left of it and a corner box where they meet, all three
// made when the frame is created. Fitting the frame to its view leaves room for the rulers.
#pragma once

#include "framework/CadChildWnd.h"
#include "framework/MeasureRulers.h"

class CMDIMeasureFrame : public CCadChildWnd
{
    DECLARE_DYNCREATE(CMDIMeasureFrame)
public:
    // The control id of the three bars.
    enum { kRulerId = CMeasureRulers::kRulerId };

    CMDIMeasureFrame();
    ~CMDIMeasureFrame() override;

    // Tick spacing (pixels) of both rulers; FALSE, nothing changed, while either ruler has
    // no window.
    BOOL SetRulerTickSpacing(int nPixels) { return m_rulers.SetTickSpacing(nPixels); }
    // A label every nTicks ticks on both rulers; FALSE while either ruler has no window.
    BOOL SetRulerLabelInterval(int nTicks) { return m_rulers.SetLabelInterval(nTicks); }
    // Extent of the horizontal ruler (cx) and of the vertical ruler (cy); FALSE while either
    // ruler has no window.
    BOOL SetRulerExtent(int cx, int cy) { return m_rulers.SetExtent(cx, cy); }
    // Scale drawing of both rulers on or off.
    void ShowRulerScale(BOOL bShow) { m_rulers.ShowScale(bShow); }

    CMeasureBar* GetHorzRuler() { return &m_rulers.m_horz; }
    CMeasureBar* GetVertRuler() { return &m_rulers.m_vert; }
    CMeasureBar* GetCornerBox() { return &m_rulers.m_corner; }
    // The three bars.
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
