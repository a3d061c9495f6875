// CPreviewChildFrame: the preview documents' hidden frame, whose activation shows the Preview
// Setup window with the document.
#include "preview/PreviewChildFrame.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "platform/View.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDoc.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CPreviewChildFrame, CPaletteChildFrame)

CPreviewChildFrame::CPreviewChildFrame() = default;

void CPreviewChildFrame::ActivateFrame(int nCmdShow)
{
    (void)nCmdShow;  // the frame itself is never shown
    // A scene activates the frames of its documents while it opens them: the window then
    // shows what the scene left it showing, not each document in turn.
    const COpenDocumentRegistry* documents = EditorDocuments();
    if (documents != nullptr && documents->IsLoadingScene())
        return;
    CView* view = GetActiveView();
    ActivatePreviewDocument(view != nullptr ? view->GetDocument() : GetActiveDocument());
}

void CPreviewChildFrame::ActivatePreviewDocument(CDocument* doc)
{
    IMainWindowServices* main = EditorMainWindow();
    if (dynamic_cast<CPreviewDoc*>(doc) == nullptr || main == nullptr)
        return;
    main->ShowDockingWindow(ID_VIEW_PREVIEW_SETUP);
    if (CPreviewDetailView* setup = FindPreviewSetupView(TRUE))
        setup->SelectPreviewDocument(doc);
}
