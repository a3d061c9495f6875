// CPalView: the palette's placeholder view.
#include "PalView.h"

IMPLEMENT_DYNCREATE(CPalView, CView)

CPalView::CPalView() = default;

void CPalView::OnDraw(CDC* pDC)
{
    (void)pDC;
}
