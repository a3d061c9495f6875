// CChrView: activation. The properties pane takes the document's rows with this view as
// their owner, the palette window shows the linked palette, the bit change panel counts
// colour numbers in the document's colour mode and the main frame remembers the view.
#include "BitChangeView.h"
#include "ChrDoc.h"
#include "ChrView.h"

#include "framework/EditViewActivation.h"

void CChrView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    auto* doc = dynamic_cast<CChrDoc*>(GetDocument());
    if (bActivate) {
        // The palette window follows only once the view is set up: during its first update
        // the palette it would pick may still be opening.
        const CString palette =
            m_initialUpdateDone && doc != nullptr ? doc->GetLinkedPalettePath() : CString();
        ActivateEditView(this, &palette);
    }
    CMeasureView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (!bActivate || doc == nullptr || doc->GetImage() == nullptr)
        return;
    if (CBitChangeView* panel = CBitChangeView::GetPanel())
        panel->SetColorMode(doc->GetColorMode());
}
