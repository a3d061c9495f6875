// ToolWindowView.h - CToolWindowView, the plain view a tool window of the main frame shows
// when no editor gives it a view of its own: an empty pane in the window colour.
#pragma once

#include "app/ShellFloor.h"

#include "platform/View.h"

class CToolWindowView : public CView
{
    DECLARE_DYNCREATE(CToolWindowView)
public:
    // Paints the whole pane in the window colour and nothing else (no frame or window names
    // meant for the program); no failure.
    void OnDraw(CDC* pDC) override;
};
