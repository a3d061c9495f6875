// CMultiCellDoc and its animation windows: opening one or bringing it to the front.
#include "MultiCellDoc.h"

#include "MultiCellAnimeChildFrm.h"

#include "app/base/EditorContext.h"

#include "platform/Frame.h"
#include "platform/View.h"

void CMultiCellDoc::OpenAnimationWindow()
{
    // The application brings forward this file's animation window used last.
    IEditorShell* shell = EditorShell();
    if (shell != nullptr && shell->ActivateFrameOf(GetPathName(), RUNTIME_CLASS(CMultiCellAnimeChildFrm)))
        return;
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = GetNextView(pos);
        if (auto* frame =
                dynamic_cast<CMultiCellAnimeChildFrm*>(view != nullptr ? view->GetParentFrame() : nullptr)) {
            if (frame->IsIconic())
                frame->MDIRestore();
            frame->MDIActivate();
            return;
        }
    }
    CMultiCellAnimeChildFrm::OpenNewWindow(this);
}
