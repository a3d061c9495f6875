// CTessarinApp: the services the document base asks of the windows around a document
// (workspace frame layouts, project tree, properties pane, preview setup window).
#include "app/TessarinApp.h"

#include "preview/PreviewDetailView.h"
#include "app/ProjectTreeService.h"
#include "framework/PropView.h"
#include "platform/Document.h"
#include "platform/View.h"

void CTessarinApp::RefreshProjectNode(LPCTSTR path) { GetProjectTreeService().RefreshNode(path); }

BOOL CTessarinApp::IsPropertyPaneView(CView* pView)
{
    return pView != nullptr && pView == CPropView::GetPane();
}

void CTessarinApp::DetachPropertyPane(CView* pView)
{
    if (pView == nullptr)
        return;
    CDocument* doc = pView->GetDocument();
    if (auto* pane = DYNAMIC_DOWNCAST(CPropView, pView))
        pane->DetachDocument(doc);  // the pane forgets the rows with the document
    else if (doc != nullptr)
        doc->RemoveView(pView);
}

void CTessarinApp::MarkPropertyPaneDirty(CView* pView, BOOL bRefresh)
{
    auto* pane = DYNAMIC_DOWNCAST(CPropView, pView);
    if (pane == nullptr || pane != CPropView::GetPane())
        return;
    pane->SetRefillPending(1);
    if (bRefresh)
        pane->OnUpdate(nullptr, 0, nullptr);
}

void CTessarinApp::ApplyPreviewRelatedFiles(CDocument* pDoc)
{
    if (CPreviewDetailView* setup = FindPreviewSetupView(FALSE))
        setup->ApplyAutoRelatedFiles(pDoc, FALSE);
}

void CTessarinApp::RefreshPreviewScreenItems(LPCTSTR path)
{
    if (CPreviewDetailView* setup = FindPreviewSetupView(FALSE))
        setup->RefreshScreenItems(path);
}
