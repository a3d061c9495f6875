// CScrView: the window of a screen document. It shows the screen magnified (the block
// images of the linked characters, or the cell numbers without them) and tells the
// document the cell under the mouse for the location rows and the status bar.
#pragma once

#include "framework/MeasureView.h"

class CScrDoc;

class CScrView : public CMeasureView
{
    DECLARE_DYNCREATE(CScrView)
public:
    CScrView();
    ~CScrView() override;

    // The view's document (nullptr when it has none or another kind).
    CScrDoc* GetDocument() const;
    // The screen's width and height in dots (0 without a grid).
    int GetCanvasWidth() const override;
    int GetCanvasHeight() const override;
    // Total (width x m + 1, height x m + 1) pixels, page 64 x m, line 8 x m.
    void SetDefaultScrollSizes() override;
    // Shows the cursor values of the dot (clamped to the screen) in the status bar and the
    // properties rows.
    void ShowCursorStatus(POINT dots);

    // Grey, then the visible cells through the document (their blocks rendered first).
    void OnDraw(CDC* pDC) override;
    // Hint 11 the frame title, 24 the scroll sizes, 25 renders the needed blocks, others
    // redraw.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // Without the client edge; the scroll sizes of the screen.
    void OnInitialUpdate() override;

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
