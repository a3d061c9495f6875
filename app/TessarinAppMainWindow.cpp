// CTessarinApp: the main window's services the editors ask for through the editor context
// (docking windows and their views, the editing view worked in last, new documents) and the
// scene's closing of the other documents.
#include "app/TessarinApp.h"

#include "app/MainFrame.h"
#include "app/SceneDocManager.h"

namespace {

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

}  // namespace

BOOL CTessarinApp::ShowDockingWindow(int dockingWindowId)
{
    CMainFrame* main = MainFrame();
    return main != nullptr && main->ShowDockingWindow(dockingWindowId);
}

BOOL CTessarinApp::IsDockingWindowVisible(int dockingWindowId)
{
    CMainFrame* main = MainFrame();
    return main != nullptr && main->IsDockingWindowVisible(dockingWindowId);
}

void CTessarinApp::ToggleDockingWindow(int dockingWindowId)
{
    if (CMainFrame* main = MainFrame())
        main->ToggleDockingWindow(dockingWindowId);
}

CView* CTessarinApp::GetDockingView(int dockingWindowId, BOOL make)
{
    if (m_pMainFrame == nullptr || m_pMainFrame->GetSafeHwnd() == nullptr)
        return nullptr;
    return make ? m_pMainFrame->GetDockingView(dockingWindowId)
                : m_pMainFrame->GetMadeDockingView(dockingWindowId);
}

CView* CTessarinApp::GetLastEditView()
{
    CMainFrame* main = MainFrame();
    return main != nullptr ? main->GetLastEditView() : nullptr;
}

CDocument* CTessarinApp::NewDocumentByExtension(LPCTSTR ext)
{
    CSceneDocManager* manager = GetSceneDocManager();
    return manager != nullptr ? manager->NewDocumentByExtension(ext) : nullptr;
}

void CTessarinApp::CloseDocumentsForScene()
{
    if (CSceneDocManager* manager = GetSceneDocManager())
        manager->CloseOtherDocuments(FALSE);
}
