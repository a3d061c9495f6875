// CPalView: draws nothing; hands its document's rows to the properties pane.
#include "framework/PalView.h"

#include "framework/PropView.h"
#include "platform/Document.h"

IMPLEMENT_DYNCREATE(CPalView, CView)

void CPalView::OnDraw(CDC*) {}

void CPalView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // A deactivation, or a call that names another view as the activated one, leaves the pane as
    // it is.
    if (!bActivate || pActivateView != this)
        return;
    // The document need not offer rows; a null document also casts to nullptr and ends in the
    // empty call.
    auto* owner = dynamic_cast<IPropertyRowsOwner*>(GetDocument());
    if (owner != nullptr && owner->GetPropertyRows() != nullptr)
        CPropView::ActivateForView(this, owner->GetPropertyRows(), owner->GetPropertyRowCount());
    else
        CPropView::ActivateForView(this, nullptr, 0);
}

LRESULT CPalView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The pane is told before the base handles the message, while this object still exists.
    if (message == WM_DESTROY)
        CPropView::ViewDestroyed(this);
    return CView::WindowProc(message, wParam, lParam);
}
