// CMultiCellDoc: its window and Jump to Reference.
#include "MultiCellDoc.h"

#include "MultiCellChildFrm.h"
#include "MultiCellView.h"

#include "cell/DocumentWindowOpening.h"
#include "cell/ObjDoc.h"
#include "platform/View.h"
#include "res/resource.h"

// Opens the document's main window and takes the user to what a multi-cell refers to. The jump
// goes to an existing canvas first and falls back to the animation window of the linked cell
// document.
void CMultiCellDoc::OpenMultiCellWindow() { ShowDocumentWindow(*this, RUNTIME_CLASS(CMultiCellChildFrm)); }

CView* CMultiCellDoc::FindMultiCellCanvas()
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = GetNextView(pos);
        // A view without a window handle is passed over, as it cannot show anything.
        if (view != nullptr && view->IsKindOf(RUNTIME_CLASS(CMultiCellView)) &&
            view->GetSafeHwnd() != nullptr)
            return view;
    }
    return nullptr;
}

void CMultiCellDoc::OnJumpToReference()
{
    if (!IsReferenceComplete())
        return;
    // The cast relies on FindMultiCellCanvas returning nothing but a CMultiCellView or null.
    if (auto* canvas = static_cast<CMultiCellView*>(FindMultiCellCanvas())) {
        canvas->JumpToReference();
        return;
    }
    if (CObjDoc* cells = GetLinkedCellDocument())
        cells->OpenAnimationWindow();
}

void CMultiCellDoc::OnUpdateJumpToReference(CCmdUI* pCmdUI) { pCmdUI->Enable(IsReferenceComplete() != 0); }
