// ToolWindowView.h - CToolWindowView, the plain view a tool window of the main frame shows
// when no editor gives it a view of its own: it draws the tool window's caption on the
// window colour.
#pragma once

#include "platform/View.h"

class CToolWindowView : public CView
{
    DECLARE_DYNCREATE(CToolWindowView)
public:
    // Paints the window colour and the parent frame's caption text; no failure.
    void OnDraw(CDC* pDC) override;
};
