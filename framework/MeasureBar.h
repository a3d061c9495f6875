// MeasureBar.h - CMeasureBar, a ruler bar of the editors' measure frames. A bar aligned top
// is the horizontal ruler, one aligned left the vertical ruler, one aligned both the empty
// corner box where they meet. A ruler counts the canvas in lower-case hexadecimal: a tick
// every tick-spacing pixels from the scroll offset on, up to the ruler's extent, a label every
// label-interval ticks (tick number times the tick value), and a small triangle marking the
// mouse position. Every change of a setting repaints the bar at once.
#pragma once

#include "platform/ControlBar.h"
#include "platform/String.h"

#include <vector>

class CMeasureBar : public CControlBar
{
    DECLARE_DYNAMIC(CMeasureBar)
public:
    CMeasureBar();
    ~CMeasureBar() override;

    // Creates the bar in pParentWnd: dwStyle holds the window style and the bar's alignment
    // and border bits (the alignment chooses ruler or corner box), rect the bar's origin and
    // extent, nID its control id, dwBarStyle further bar style bits. FALSE on failure.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, const RECT& rect, UINT nID, DWORD dwBarStyle);

    // The scroll position the ruler follows (the offset becomes its negative).
    void SetScrollPos(int nPos);
    // The offset (the negative scroll position).
    int GetOffset() const { return m_nOffset; }
    // The mouse position along the ruler, in the view's client coordinates.
    void SetMarkPos(int nPos);
    int GetMarkPos() const { return m_nMarkPos; }
    // Pixels between ticks (values below 1 count as 1).
    void SetTickSpacing(int nPixels);
    int GetTickSpacing() const { return m_nTickSpacing; }
    // A label every nTicks ticks (values below 1 count as 1).
    void SetLabelInterval(int nTicks);
    int GetLabelInterval() const { return m_nLabelInterval; }
    // The value step per tick.
    void SetTickValue(int nValue);
    // How far the scale is drawn: the width for the horizontal ruler, the height for the
    // vertical one.
    void SetExtent(int cx, int cy);
    CSize GetExtent() const { return m_sizeExtent; }
    // Draws the scale, or only fills the bar.
    void ShowScale(BOOL bShow);
    BOOL IsScaleShown() const { return m_bShowScale; }
    // Draws the mouse mark.
    void ShowMark(BOOL bShow);
    // Labels centred between a tick and the next, or at the tick.
    void SetLabelsCentred(BOOL bCentred);
    // TRUE for the corner box.
    BOOL IsCorner() const { return m_bCorner; }
    // TRUE for the horizontal ruler.
    BOOL IsHorizontal() const { return !m_bCorner && (m_dwOrientation & CBRS_ALIGN_TOP) != 0; }
    // The labels the ruler shows now with their positions along it (tick positions plus the
    // inner edge), in order; used by painting.
    struct Label {
        int tick;      // the tick's position along the ruler (pixels)
        CString text;  // the label text
    };
    std::vector<Label> GetLabels() const;
    // The number of hexadecimal digits of the greatest label the ruler shows over its extent
    // (1 for the corner box).
    int GetWidestLabelDigits() const;
    // The width a vertical ruler's window (with the corner box's) needs to show labels of up
    // to `digits` hexadecimal digits whole in the label font, clear of its frame and ticks.
    static int WidthForLabelDigits(int digits);
    // The height a horizontal ruler needs to show its labels above its ticks.
    static int HeightForLabels();
    // Where the bar sits in its parent: left of the horizontal ruler, top of the vertical one
    // (taken at the next layout).
    void SetOrigin(CPoint origin);
    // The length recorded at the last layout (available width or height).
    int GetLength() const { return m_nLength; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;

protected:
    // Draws the ruler into pDC over the client rectangle rect.
    void DrawRuler(CDC* pDC, CRect rect);
    // Repaints at once.
    void Repaint();
    LRESULT OnSizeParentRuler(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    int m_nLength = 0;
    int m_nMarkPos = 0;
    DWORD m_dwOrientation = CBRS_ALIGN_TOP;
    int m_nOffset = 0;
    int m_nTickSpacing = 16;
    int m_nLabelInterval = 8;
    int m_nTickValue = 1;
    BOOL m_bShowScale = TRUE;
    BOOL m_bCorner = FALSE;
    BOOL m_bShowMark = FALSE;
    BOOL m_bLabelsCentred = TRUE;
    CPoint m_ptOrigin;
    CSize m_sizeExtent;
};
