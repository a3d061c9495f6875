// MeasureRulers.h - CMeasureRulers, the three bars of a frame with rulers: a horizontal ruler
// above the view, a vertical ruler left of it and a corner box where they meet. The MDI
// editor frame (CMDIMeasureFrame) and the docking-window frame (CMeasureFrame) both hold one
// and make it in their creation handlers.
#pragma once

#include "framework/MeasureBar.h"

class CFrameWnd;

class CMeasureRulers
{
public:
    // The control id of the three bars.
    enum { kRulerId = 0xE801 };

    // Makes the corner box (cornerSize pixels square, or as wide and high as the rulers'
    // labels need to show whole beside and above the ticks), the horizontal ruler (horzExtent
    // long) and the vertical ruler (vertExtent long) in frame, both rulers marking the
    // mouse; FALSE when a bar cannot be made.
    BOOL Create(CFrameWnd* frame, int cornerSize, int horzExtent, int vertExtent);
    // TRUE once both rulers have windows.
    BOOL Ready() const;
    // Tick spacing (pixels) of both rulers; FALSE, nothing changed, while either ruler has
    // no window.
    BOOL SetTickSpacing(int nPixels);
    // A label every nTicks ticks on both rulers; FALSE while either ruler has no window.
    BOOL SetLabelInterval(int nTicks);
    // Extent of the horizontal ruler (cx) and of the vertical ruler (cy); FALSE while either
    // ruler has no window.
    BOOL SetExtent(int cx, int cy);
    // The corner box and the vertical ruler as wide as the greatest label the vertical ruler
    // shows over its extent needs, three digits at least (never narrower than the corner size
    // given to Create); the frame is laid out again when the width changes. The settings
    // above call it.
    void FitLabelRoom();
    // Scale drawing of both rulers on or off.
    void ShowScale(BOOL bShow);
    // Enlarges a window rectangle to the left by the corner box's width and upward by its
    // height (nothing while the box has no window), so a frame fitted to its view keeps
    // room for the rulers.
    void AddCornerTo(LPRECT rect) const;

    // Labels of up to this many digits always have room beside the vertical ruler's ticks.
    enum { kLeastLabelDigits = 3 };

    CMeasureBar m_horz;
    CMeasureBar m_vert;
    CMeasureBar m_corner;

private:
    CFrameWnd* m_frame = nullptr;
    int m_cornerSize = 0;
};
