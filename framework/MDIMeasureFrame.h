// MDIMeasureFrame.h - CMDIMeasureFrame, the editor frame with rulers: a horizontal ruler
// above the view, a vertical ruler left of it and a corner box where they meet, all three
// made when the frame is created. Fitting the frame to its view leaves room for the rulers.
#pragma once

#include "framework/CadChildWnd.h"
#include "framework/MeasureBar.h"

class CMDIMeasureFrame : public CCadChildWnd
{
    DECLARE_DYNCREATE(CMDIMeasureFrame)
public:
    // The control id of the three bars.
    enum { kRulerId = 0xE801 };

    CMDIMeasureFrame();
    ~CMDIMeasureFrame() override;

    // Tick spacing (pixels) of both rulers; FALSE, nothing changed, while either ruler has
    // no window.
    BOOL SetRulerTickSpacing(int nPixels);
    // A label every nTicks ticks on both rulers; FALSE while either ruler has no window.
    BOOL SetRulerLabelInterval(int nTicks);
    // Extent of the horizontal ruler (cx) and of the vertical ruler (cy); FALSE while either
    // ruler has no window.
    BOOL SetRulerExtent(int cx, int cy);
    // Scale drawing of both rulers on or off.
    void ShowRulerScale(BOOL bShow);

    CMeasureBar* GetHorzRuler() { return &m_wndHorzRuler; }
    CMeasureBar* GetVertRuler() { return &m_wndVertRuler; }
    CMeasureBar* GetCornerBox() { return &m_wndCorner; }

    // The platform's window rectangle for the client size, enlarged to the left by the
    // corner box's width and upward by its height.
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;

    int m_nHorzExtent = 256;
    int m_nVertExtent = 256;
    int m_nCornerSize = 20;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

    BOOL RulersReady() const;

    CMeasureBar m_wndHorzRuler;
    CMeasureBar m_wndVertRuler;
    CMeasureBar m_wndCorner;
};
