// CPalView: an empty view for the documents whose visible windows are docking windows with
// views of their own (palette, preview and scene): their templates need a view class, and
// this one draws nothing.
#pragma once

#include "platform/View.h"

class CPalView : public CView
{
    DECLARE_DYNCREATE(CPalView)
public:
    CPalView() = default;
    // Draws nothing.
    void OnDraw(CDC* pDC) override;
    // Activated, the view hands its document's rows to the properties pane (or lets the
    // pane go of the rows it showed when the document has none).
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
