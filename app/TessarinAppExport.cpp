// The application's Export Scene command: saving first when asked, the choice of scenes
// and folder, then the project's export.
#include "app/TessarinApp.h"

#include "app/ExportSceneDialog.h"
#include "app/ProjectTreeService.h"
#include "app/SceneDoc.h"
#include "app/SceneDocManager.h"
#include "app/TreeNodeProject.h"
#include "platform/CmdTarget.h"
#include "platform/Document.h"
#include "platform/MessageBox.h"
#include "platform/OpenEditEnd.h"
#include "res/resource.h"

BOOL CTessarinApp::ChooseScenesToExport(CString& folder, CStringArray& scenes)
{
    CExportSceneDialog dialog;
    dialog.m_strExportFolder = folder;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    folder = dialog.m_strExportFolder;
    scenes.RemoveAll();
    scenes.Append(dialog.m_scenePaths);
    return TRUE;
}

void CTessarinApp::OnExportScene()
{
    // The export asks to save first: a value still open in an edit is a change it must know of.
    if (!EndOpenEdit())
        return;
    CTreeNodeProject* root = GetProjectTreeService().GetRoot();
    if (root == nullptr || m_project.GetFolder().IsEmpty())
        return;
    CSceneDocManager* manager = GetSceneDocManager();
    CDocument* scene = manager != nullptr ? manager->GetSceneDocument() : nullptr;
    if (scene != nullptr && (scene->IsModified() || manager->IsAnyDocumentModified())) {
        const int answer = AfxMessageBox(IDS_EXPORT_SAVE_FIRST, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        // Yes runs Save Scene with the scene answering for itself: the scene and every
        // changed document are saved without the save-changes question.
        if (answer == IDYES) {
            auto* sceneDoc = dynamic_cast<CSceneDoc*>(scene);
            const BOOL before = sceneDoc != nullptr && sceneDoc->IsAnsweringWithoutAsking();
            if (sceneDoc != nullptr)
                sceneDoc->SetAnswerWithoutAsking(TRUE);
            OnSaveScene();
            if (sceneDoc != nullptr)
                sceneDoc->SetAnswerWithoutAsking(before);
        }
    }
    CString folder = root->GetExportFolder();
    CStringArray scenes;
    if (!ChooseScenesToExport(folder, scenes))
        return;
    ExportScenes(scenes, folder);
}

void CTessarinApp::OnUpdateExportScene(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetProjectTreeService().GetRoot() != nullptr && !m_project.GetFolder().IsEmpty());
}
