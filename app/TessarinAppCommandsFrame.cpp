// CTessarinApp: the application's commands around the main frame: the scene commands, the
// About box and the zoom tool bar's buttons.
#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/SceneDoc.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "framework/ToolBarEx.h"
#include "platform/DocTemplate.h"
#include "platform/VersionInfo.h"
#include "res/resource.h"

// ---------------------------------------------------------------------------------------
// scenes

void CTessarinApp::OnSaveScene()
{
    CDocument* scene = m_openDocuments.FindSceneDocument(nullptr);
    if (scene == nullptr)
        return;
    CDocument::CKeepAlive keepScene(scene);
    // Moving or sizing a window changes nothing the scene hears of, yet the scene keeps the
    // windows' places: chosen with nothing else to save, it is written as the windows stand.
    CSceneDocManager* manager = GetSceneDocManager();
    if (!scene->IsModified() && manager != nullptr && !manager->IsAnyDocumentModified()) {
        scene->DoFileSave();
        return;
    }
    scene->SaveModified();
}

void CTessarinApp::OnCloseScene() { CloseScene(); }

void CTessarinApp::OnUpdateSceneOpen(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_openDocuments.FindSceneDocument(nullptr) != nullptr);
}

void CTessarinApp::OnSaveSceneAs()
{
    if (CDocument* scene = m_openDocuments.FindSceneDocument(nullptr)) {
        CDocument::CKeepAlive keepScene(scene);
        scene->DoSave(nullptr);
        return;
    }
    CDocTemplate* scenes = m_openDocuments.GetTemplateOfKind(kindScene);
    if (scenes == nullptr)
        return;
    auto* created = dynamic_cast<CSceneDoc*>(scenes->OpenDocumentFile(nullptr, TRUE));
    if (created == nullptr)
        return;
    // A scene that is not saved under a name is dropped again; the documents stay open.
    CDocument::CKeepAlive keepScene(created);
    if (!created->DoFileSave() && !created->IsClosed())
        created->CloseSceneOnly();
}

// ---------------------------------------------------------------------------------------
// About

void CTessarinApp::OnAppAbout()
{
    CTessarinAboutDlg dialog;
    CVersionInfo info;
    if (info.Load())
        dialog.FillFromVersionInfo(info);
    dialog.DoModal();
}

// ---------------------------------------------------------------------------------------
// zoom tool bar

void CTessarinApp::BuildToolbarLayouts()
{
    for (int i = 0; i < 16; ++i) {
        ZoomToolbarButton& record = m_zoomButtons[i];
        record = ZoomToolbarButton();
        const int factor = i + 1;
        record.visible = factor == 1 || factor % 2 == 0;
        record.button.iBitmap = i;
        record.button.idCommand = ID_VIEW_ZOOM1 + i;
        record.button.fsState = TBSTATE_ENABLED;
        record.button.fsStyle = 0;
        record.button.dwData = 0;
        record.button.iString = 0;
    }
}

BOOL CTessarinApp::SetZoomButtons(CToolBarEx& bar) const
{
    if (bar.GetSafeHwnd() == nullptr)
        return FALSE;
    // The bar's own button list is replaced, so that its count follows; each button then
    // takes its record's image.
    UINT ids[16] = {};
    int images[16] = {};
    int count = 0;
    for (const ZoomToolbarButton& record : m_zoomButtons) {
        if (!record.visible)
            continue;
        ids[count] = static_cast<UINT>(record.button.idCommand);
        images[count] = record.button.iBitmap;
        ++count;
    }
    // Filled already (when the bar was made): the bar keeps its size and place.
    BOOL same = bar.GetCount() == count;
    for (int i = 0; same && i < count; ++i) {
        UINT id = 0, style = 0;
        int image = -1;
        bar.GetButtonInfo(i, id, style, image);
        same = id == ids[i] && image == images[i];
    }
    if (same)
        return FALSE;
    if (!bar.SetButtons(ids, count))
        return FALSE;
    for (int i = 0; i < count; ++i)
        bar.SetButtonInfo(i, ids[i], TBSTYLE_BUTTON, images[i]);
    bar.GetToolBarCtrl().AutoSize();
    return TRUE;
}

void CTessarinApp::FillZoomToolbar()
{
    if (m_pMainFrame == nullptr)
        return;
    CToolBarEx& bar = m_pMainFrame->GetZoomBar();
    if (!SetZoomButtons(bar))
        return;
    if (bar.IsFloating()) {
        if (CFrameWnd* frame = bar.GetDockingFrame())
            frame->RecalcLayout();
    } else {
        m_pMainFrame->RecalcLayout();
    }
}
