// CToolWindowView: the plain view a tool window shows when no editor gives it one.
#include "app/ToolWindowView.h"

#include "platform/Frame.h"
#include "platform/Gdi.h"

IMPLEMENT_DYNCREATE(CToolWindowView, CView)

void CToolWindowView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_WINDOW));
    CString caption;
    if (CWnd* parent = GetParent())
        parent->GetWindowText(caption);
    HDC dc = pDC->GetSafeHdc();
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
    ::DrawTextA(dc, caption.GetString(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}
