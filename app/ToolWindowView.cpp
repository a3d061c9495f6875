// CToolWindowView: the plain view a tool window shows when no editor gives it one.
#include "app/ToolWindowView.h"

#include "platform/Gdi.h"

IMPLEMENT_DYNCREATE(CToolWindowView, CView)

void CToolWindowView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_WINDOW));
}
