#include "framework/PalView.h"

IMPLEMENT_DYNCREATE(CPalView, CView)

void CPalView::OnDraw(CDC*) {}
