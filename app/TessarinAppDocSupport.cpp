// CTessarinApp: the services the document base asks of the windows around a document
// (workspace frame layouts, project tree, properties pane, preview setup window). These
// windows keep no state of their own, so each service does only what the document needs.
#include "app/TessarinApp.h"

#include "platform/Document.h"
#include "platform/View.h"

void CTessarinApp::SaveFrameLayout(CFrameWnd* /*pFrame*/) {}

void CTessarinApp::RefreshProjectNode(LPCTSTR /*path*/) {}

BOOL CTessarinApp::IsPropertyPaneView(CView* /*pView*/) { return FALSE; }

void CTessarinApp::DetachPropertyPane(CView* pView)
{
    if (pView != nullptr && pView->GetDocument() != nullptr)
        pView->GetDocument()->RemoveView(pView);
}

void CTessarinApp::MarkPropertyPaneDirty(CView* /*pView*/, BOOL /*bRefresh*/) {}

void CTessarinApp::ApplyPreviewRelatedFiles(CDocument* /*pDoc*/) {}
