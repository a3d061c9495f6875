// Bringing forward or making the windows of the cell-style documents.
#include "DocumentWindowOpening.h"

#include "docbase/EditorContext.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/View.h"

bool BringDocumentWindowForward(CDocument& doc, CRuntimeClass* frameClass)
{
    // The shell knows which of several windows on the file was used last.
    IEditorShell* shell = EditorShell();
    // Without a shell, or when it finds no such window, the document's own views are searched
    // below.
    if (shell != nullptr && shell->ActivateFrameOf(doc.GetPathName(), frameClass))
        return true;
    POSITION pos = doc.GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = doc.GetNextView(pos);
        CFrameWnd* parent = view != nullptr ? view->GetParentFrame() : nullptr;
        auto* frame = dynamic_cast<CMDIChildWnd*>(parent);
        if (frame == nullptr || !frame->IsKindOf(frameClass))
            continue;
        // Activating a minimised child leaves it an icon, so it is restored as well.
        frame->MDIActivate();
        if (frame->IsIconic())
            frame->MDIRestore();
        return true;
    }
    return false;
}

CFrameWnd* MakeDocumentWindow(CDocument& doc, CRuntimeClass* frameClass)
{
    CDocTemplate* docTemplate = doc.GetDocTemplate();
    if (docTemplate == nullptr)
        return nullptr;
    // The template outlives this call and serves later windows too, so its own frame class is
    // remembered here and put back straight after the creation, before the result is tested; a
    // failed creation therefore leaves the template unchanged as well.
    CRuntimeClass* const kept = docTemplate->m_pFrameClass;
    if (frameClass != nullptr)
        docTemplate->SetFrameClass(frameClass);
    CFrameWnd* frame = docTemplate->CreateNewFrame(&doc, nullptr);
    docTemplate->SetFrameClass(kept);
    // CreateNewFrame only builds the frame and its views; this step sends the views their initial
    // update and shows the window.
    if (frame != nullptr)
        docTemplate->InitialUpdateFrame(frame, &doc);
    return frame;
}

void ShowDocumentWindow(CDocument& doc, CRuntimeClass* frameClass)
{
    if (!BringDocumentWindowForward(doc, frameClass))
        MakeDocumentWindow(doc, frameClass);
}
