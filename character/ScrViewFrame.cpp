// CScrView: its place in the child frame (title pieces, fitting) and its activation (the
// properties pane, the palette window and the main frame's last editing view).
#include "ChrDoc.h"
#include "ScrDoc.h"
#include "ScrView.h"

#include "framework/EditViewActivation.h"
#include "graphics/ChrImage.h"
#include "res/resource.h"

void CScrView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (bActivate) {
        CScrDoc* doc = GetDocument();
        CChrDoc* characters = doc != nullptr ? doc->GetLinkedCharacterDoc() : nullptr;
        // The palette window follows only once the view is set up: during its first update
        // the palette it would pick may still be opening.
        const CString palette =
            !m_firstUpdate && characters != nullptr ? characters->GetLinkedPalettePath() : CString();
        ActivateEditView(this, &palette);
    }
    CMeasureView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CScrView::FitFrameToView() { FitParentFrameToCanvas(); }

CString CScrView::GetFrameKind() const { return CChildFrame::DocumentKindText(IDR_SCREEN_DOC); }

CString CScrView::GetFrameTitleDetails() const
{
    CScrDoc* doc = GetDocument();
    CChrDoc* characters = doc != nullptr ? doc->GetLinkedCharacterDoc() : nullptr;
    if (characters == nullptr || characters->GetImage() == nullptr)
        return CString();
    CString size;
    size.Format(" SIZE:%dx%d", doc->GetWidth(), doc->GetHeight());
    return CChildFrame::PaletteShapeText(characters->GetColorMode()) + size;
}
