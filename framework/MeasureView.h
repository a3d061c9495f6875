// MeasureView.h - CMeasureView, the canvas view inside a measure frame: it tells the frame's
// rulers its scroll position (after every scroll and resize) and the mouse position.
#pragma once

#include "framework/CadScrollView.h"

class CMeasureBar;

class CMeasureView : public CCadScrollView
{
    DECLARE_DYNCREATE(CMeasureView)
public:
    CMeasureView();
    ~CMeasureView() override;

    // The horizontal and vertical ruler of the parent frame when it is a frame with rulers
    // (MDI or docking), else nullptr.
    CMeasureBar* GetHorzRuler() const;
    CMeasureBar* GetVertRuler() const;

    // The base scroll, then the rulers follow the position.
    void ScrollTo(int x, int y) override;
    // The platform's scroll, then the rulers follow the new position.
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
    // Sizes the parent frame so that the view shows its whole total size, limited to the
    // room from the frame's top-left corner to the end of its parent's client area; the
    // frame keeps its place and Z order and is not activated. Nothing while the frame is
    // maximised, has no window or is no MDI child (a docking window's frame is sized by
    // its host).
    void FitParentFrameToCanvas();
    // Sets the magnification (1 to 16) around a dot, the middle of the window when none
    // is given; a value outside 1..16 or the current one changes nothing. The editing
    // views keep what they show in place; this one only sets the new scroll sizes.
    virtual void SetZoom(int magnification, const POINT* centre = nullptr);

    // The View menu's commands that every measure view answers (the program's magnification
    // commands and Grid switch, CCadScrollView::OnViewZoom and the others).
    enum {
        CmdGrid = 32794,
        CmdZoomFirst = 32924,  // "x 1" ... "x 16"
        CmdZoomLast = 32939,
        CmdZoomIn = 33007,
        CmdZoomOut = 33008
    };

protected:
    // The magnification commands go to SetZoom, about the middle of the window.
    void ZoomCanvasTo(int n) override { SetZoom(n); }
    // Tells both rulers the current scroll position.
    void UpdateRulers();
    void OnSize(UINT nType, int cx, int cy);
    void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
