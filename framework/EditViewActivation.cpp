// EditViewActivation.cpp - the properties pane, palette window and last editing view on the
// activation and destruction of an editing view.
#include "framework/EditViewActivation.h"

#include "framework/PropInfo.h"
#include "framework/PropView.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/View.h"

namespace {

// Borrowed: nothing here deletes the host, so it has to be replaced before it is destroyed.
IEditViewActivationHost* g_host = nullptr;

}  // namespace

IEditViewActivationHost* SetEditViewActivationHost(IEditViewActivationHost* host)
{
    IEditViewActivationHost* previous = g_host;
    g_host = host;
    return previous;
}

IEditViewActivationHost* GetEditViewActivationHost() { return g_host; }

void ActivateEditView(CView* view, const CString* palettePath)
{
    if (view == nullptr || (g_host != nullptr && g_host->IsHandOverHeld()))
        return;
    // A view without a document also ends up with null rows, since dynamic_cast of a null pointer
    // gives null.
    auto* owner = dynamic_cast<IPropertyRowsOwner*>(view->GetDocument());
    CPropInfo* rows = owner != nullptr ? owner->GetPropertyRows() : nullptr;
    // owner is used only when rows is set, which implies that owner is too.
    CPropView::ActivateForView(view, rows, rows != nullptr ? owner->GetPropertyRowCount() : 0);
    if (g_host == nullptr)
        return;
    if (palettePath != nullptr && !palettePath->IsEmpty())
        g_host->SelectPaletteInPaletteWindow(*palettePath);
    g_host->SetLastEditView(view);
}

void EditViewFocused(CView* view, const CString* palettePath)
{
    if (view == nullptr)
        return;
    CFrameWnd* frame = view->GetParentFrame();
    if (frame == nullptr || frame->GetActiveView() != view)
        return;  // the frame's own activation hands over
    // Running the activation again would end an edit in progress, so it is skipped while the pane
    // still shows this document for this view.
    CPropView* pane = CPropView::GetPane();
    if (pane != nullptr && pane->GetSafeHwnd() != nullptr && pane->GetOwnerView() == view &&
        pane->GetDocument() == view->GetDocument())
        return;
    ActivateEditView(view, palettePath);
}

// The host is not asked: even while hand-overs are held, the pane must not keep a destroyed view.
void EditViewDestroyed(CView* view) { CPropView::ViewDestroyed(view); }
