// CScrView: its place in the child frame (title pieces, fitting) and its activation (the
// properties pane, the palette window and the main frame's last editing view).
#include "ChrDoc.h"
#include "ScrDoc.h"
#include "ScrView.h"

#include "framework/EditViewActivation.h"
#include "graphics/ChrImage.h"
#include "res/resource.h"

CString CScrView::PaletteToShow()
{
    CScrDoc* doc = GetDocument();
    CChrDoc* characters = doc != nullptr ? doc->GetLinkedCharacterDoc() : nullptr;
    // During the first update the palette it would pick may still be opening.
    return !m_firstUpdate && characters != nullptr ? characters->GetLinkedPalettePath() : CString();
}

void CScrView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (bActivate) {
        const CString palette = PaletteToShow();
        ActivateEditView(this, &palette);
    }
    CMeasureView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CScrView::OnSetFocus(CWnd* pOldWnd)
{
    CMeasureView::OnSetFocus(pOldWnd);
    const CString palette = PaletteToShow();
    EditViewFocused(this, &palette);
}

void CScrView::FitFrameToView() { FitParentFrameToCanvas(); }

void CScrView::FitFrameAfterLayout()
{
    ResizeParentToFit(TRUE);
    FitFrameToView();
    RestoreScrollPosition();
}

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
