// CMultiCellDoc: its window and Jump to Reference.
#include "MultiCellDoc.h"

#include "MultiCellChildFrm.h"
#include "MultiCellView.h"

#include "app/base/EditorContext.h"
#include "cell/ObjDoc.h"
#include "platform/DocTemplate.h"
#include "platform/Frame.h"
#include "res/resource.h"

void CMultiCellDoc::OpenMultiCellWindow()
{
    // The application brings forward this file's multi-cell window used last.
    IEditorShell* shell = EditorShell();
    if (shell != nullptr && shell->ActivateFrameOf(GetPathName(), RUNTIME_CLASS(CMultiCellChildFrm)))
        return;
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = GetNextView(pos);
        auto* frame =
            view != nullptr ? DYNAMIC_DOWNCAST(CMultiCellChildFrm, view->GetParentFrame()) : nullptr;
        if (frame == nullptr)
            continue;
        frame->MDIActivate();
        if (frame->IsIconic())
            frame->MDIRestore();
        return;
    }
    CDocTemplate* docTemplate = GetDocTemplate();
    if (docTemplate == nullptr)
        return;
    if (CFrameWnd* frame = docTemplate->CreateNewFrame(this, nullptr))
        docTemplate->InitialUpdateFrame(frame, this, TRUE);
}

CView* CMultiCellDoc::FindMultiCellCanvas()
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = GetNextView(pos);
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
    if (auto* canvas = static_cast<CMultiCellView*>(FindMultiCellCanvas())) {
        canvas->JumpToReference();
        return;
    }
    if (CObjDoc* cells = GetLinkedCellDocument())
        cells->OpenAnimationWindow();
}

void CMultiCellDoc::OnUpdateJumpToReference(CCmdUI* pCmdUI) { pCmdUI->Enable(IsReferenceComplete() != 0); }
