// CChrView: activation. The properties pane takes the document's rows with this view as
// their owner, the palette window shows the linked palette, the bit change panel counts
// colour numbers in the document's colour mode and the main frame remembers the view.
#include "BitChangeView.h"
#include "ChrDoc.h"
#include "ChrView.h"

#include "framework/EditViewActivation.h"

CString CChrView::PaletteToShow()
{
    auto* doc = dynamic_cast<CChrDoc*>(GetDocument());
    return m_initialUpdateDone && doc != nullptr ? doc->GetLinkedPalettePath() : CString();
}

void CChrView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    auto* doc = dynamic_cast<CChrDoc*>(GetDocument());
    if (bActivate) {
        const CString palette = PaletteToShow();
        ActivateEditView(this, &palette);
    }
    CMeasureView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (!bActivate || doc == nullptr || doc->GetImage() == nullptr)
        return;
    if (CBitChangeView* panel = CBitChangeView::GetPanel())
        panel->SetColorMode(doc->GetColorMode());
}

void CChrView::OnSetFocus(CWnd* pOldWnd)
{
    CMeasureView::OnSetFocus(pOldWnd);
    const CString palette = PaletteToShow();
    EditViewFocused(this, &palette);
}
