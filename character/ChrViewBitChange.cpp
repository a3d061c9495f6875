// CChrView: the bit change panel counts colour numbers in the colour mode of the character
// window that became active.
#include "BitChangeView.h"
#include "ChrDoc.h"
#include "ChrView.h"

void CChrView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CMeasureView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    auto* doc = dynamic_cast<CChrDoc*>(GetDocument());
    if (!bActivate || doc == nullptr || doc->GetImage() == nullptr)
        return;
    if (CBitChangeView* panel = CBitChangeView::GetPanel())
        panel->SetColorMode(doc->GetColorMode());
}
