// Opening, closing and choosing the project folder, the project commands of the
// application and the project's remembered scene.
#include "app/TessarinApp.h"

#include "app/MainFrame.h"
#include "app/ProjectNewDlg.h"
#include "app/ProjectTreeService.h"
#include "app/SceneDocManager.h"
#include "app/SceneFiles.h"
#include "app/TreeNodeProject.h"
#include "framework/AppHelpers.h"
#include "framework/PropView.h"
#include "graphics/PathFunctions.h"
#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/MessageBox.h"
#include "platform/RecentFileList.h"
#include "res/resource.h"

#include <algorithm>
#include <memory>

namespace {

// The properties pane when it has a window.
CPropView* ShownPropertiesPane()
{
    CPropView* pane = CPropView::GetPane();
    return pane != nullptr && pane->GetSafeHwnd() != nullptr ? pane : nullptr;
}

// Empties the properties pane's rows whatever way the opening ends.
class CPropertiesPaneReset
{
public:
    CPropertiesPaneReset() = default;
    ~CPropertiesPaneReset()
    {
        if (CPropView* pane = ShownPropertiesPane())
            pane->ClearRows();
    }
    CPropertiesPaneReset(const CPropertiesPaneReset&) = delete;
    CPropertiesPaneReset& operator=(const CPropertiesPaneReset&) = delete;
};

}  // namespace

// Closes the old project, settles what a new folder needs, hands the node tree to the tree service
// and may reopen the last scene. TRUE also means that the user kept the old project; FALSE stands
// for a missing folder, a cancelled new-project question or material folders not made, and
// OnRecentProject drops its entry on it.
BOOL CTessarinApp::OpenProjectFolder(LPCTSTR folder, BOOL reopenLastScene)
{
    if (!IsExistingFolder(folder)) {
        CString text;
        // The cast selects the Format that reads its pattern from a string resource.
        text.Format(static_cast<UINT>(IDS_PROJECT_FOLDER_NOT_FOUND), folder != nullptr ? folder : "");
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // The user kept the old project and scene.
    if (!CloseSceneAndProject())
        return TRUE;
    // Made only after the close went through, so the rows are emptied on every return from here
    // on, failed or not.
    CPropertiesPaneReset paneReset;
    RefreshProjectView(TRUE);

    CString name;
    if (!GetFileTitleNoSpaces(name, folder) || name.IsEmpty())
        name = folder;
    auto root = std::make_unique<CTreeNodeProject>(name, folder);
    // A folder without a workset counts as a new project. The two stored options supply the answer
    // when the user asked not to be questioned; otherwise they are the dialog's starting values
    // and take its answer after OK.
    if (!root->HasWorkset()) {
        int choice = m_projectNoAutoCreateSubDir ? CProjectNewDlg::choiceDoNothing
                                                 : CProjectNewDlg::choiceCreateFolders;
        int noAsk = m_projectNoAskCreateSubDir ? TRUE : FALSE;
        if (!noAsk) {
            if (!AskNewProject(choice, noAsk)) {
                // The old project is already closed, so a cancelled question leaves no project
                // open instead of going back to it.
                m_project.SetFolder(nullptr);
                return FALSE;
            }
            m_projectNoAutoCreateSubDir = choice == CProjectNewDlg::choiceDoNothing;
            m_projectNoAskCreateSubDir = noAsk ? TRUE : FALSE;
        }
        if (choice == CProjectNewDlg::choiceCreateFolders && !root->CreateMaterialFolders(folder, TRUE)) {
            m_project.SetFolder(nullptr);
            return FALSE;
        }
    }

    // Comes after the steps that can still give up, so a failed opening does not reach this call.
    m_project.Open(folder);
    LoadWorkspaceList(GetProgramFolder() + "workspace.dat");

    const BOOL recentRead = root->ReadWorksetRecent();
    const CString lastScene = root->GetLastScenePath();
    // The move below leaves root null, so from then on the node is reached through this plain
    // pointer, while the tree service owns it.
    CTreeNodeProject* adopted = root.get();
    GetProjectTreeService().Adopt(std::move(root));
    std::vector<CProject::ResourceFolder> folders;
    for (CTreeNode* child = adopted->GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
        if (CTreeNodeResourceDir* kind = DYNAMIC_DOWNCAST(CTreeNodeResourceDir, child))
            folders.push_back({kind->GetExtensionName(), kind->GetFullPath(), kind->GetName()});
    }
    m_project.SetResourceFolders(std::move(folders));

    CDocTemplate* sceneTemplate = m_openDocuments.GetTemplateOfKind(kindScene);
    // A scene is reopened only when the caller wants it, the workset's recent data was read and it
    // names a scene. Otherwise the documents are refreshed directly.
    if (reopenLastScene && recentRead && !lastScene.IsEmpty() && sceneTemplate != nullptr)
        sceneTemplate->OpenDocumentFile(lastScene, TRUE);
    else
        m_openDocuments.RefreshAfterSceneChange();

    RefreshProjectView(TRUE);
    m_openDocuments.ResetUntitledCounters();
    return TRUE;
}

BOOL CTessarinApp::AskNewProject(int& choice, int& noAsk)
{
    CProjectNewDlg dialog;
    dialog.m_nChoice = choice;
    dialog.m_bNoAsk = noAsk;
    // Lets the dialog run the option sheet while it is open. After OK the stored options are read
    // back into the dialog's values; false tells it that nothing was taken over.
    dialog.m_runOptions = [this](int& sheetChoice, int& sheetNoAsk) {
        if (OnOptions(m_lastOptionPage) != IDOK)
            return false;
        sheetChoice = m_projectNoAutoCreateSubDir ? CProjectNewDlg::choiceDoNothing
                                                  : CProjectNewDlg::choiceCreateFolders;
        sheetNoAsk = m_projectNoAskCreateSubDir ? TRUE : FALSE;
        return true;
    };
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Any value but choiceDoNothing counts as creating the folders.
    choice = dialog.m_nChoice == CProjectNewDlg::choiceDoNothing ? CProjectNewDlg::choiceDoNothing
                                                                 : CProjectNewDlg::choiceCreateFolders;
    noAsk = dialog.m_bNoAsk ? TRUE : FALSE;
    return TRUE;
}

BOOL CTessarinApp::BrowseForProjectFolder(CString& folder)
{
    CString title;
    title.LoadString(IDS_SPECIFY_PROJECT_LOCATION);
    HWND owner = m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr;
    return BrowseForFolder(owner, title, folder, TRUE);
}

// Without alwaysBrowse, a project already open is opened again from its own folder with no dialog;
// startFolder matters only when the dialog is shown.
BOOL CTessarinApp::SpecifyProjectFolder(BOOL alwaysBrowse, LPCTSTR startFolder, BOOL reopenLastScene)
{
    // A copy, because OpenProjectFolder closes the project while it still needs the path.
    CString folder = m_project.GetFolder();
    if (folder.IsEmpty() || alwaysBrowse) {
        folder = startFolder != nullptr ? startFolder : "";
        if (!BrowseForProjectFolder(folder))
            return FALSE;
    }
    return OpenProjectFolder(folder, reopenLastScene);
}

BOOL CTessarinApp::CloseScene()
{
    if (!SaveAllModified())
        return FALSE;
    if (CSceneDocManager* manager = GetSceneDocManager()) {
        // Saving is settled by now, so the flags are cleared first; changes the user chose not to
        // save must not count as modified during the closing.
        manager->ClearAllModifiedFlags();
        manager->CloseAllDocuments(FALSE);
    } else if (m_pDocManager != nullptr) {
        m_pDocManager->CloseAllDocuments(FALSE);
    }
    if (CPropView* pane = ShownPropertiesPane())
        pane->ClearRows();
    return TRUE;
}

// The related file set goes before the tree, the same order RefreshProjectView keeps before a
// rescan.
void CTessarinApp::CloseProject()
{
    m_openDocuments.SetRelatedFileSet(nullptr);
    GetProjectTreeService().Close();
    m_project.Close();
}

// The scene goes first because its closing can be refused; the project is then left as it was.
BOOL CTessarinApp::CloseSceneAndProject()
{
    if (!CloseScene())
        return FALSE;
    CloseProject();
    return TRUE;
}

// With rescan the tree is read again and its views rebuilt; without it only the items already
// there are refreshed. Nothing happens while the program exits or a batch of documents opens.
void CTessarinApp::RefreshProjectView(BOOL rescan)
{
    if (m_pMainFrame == nullptr && m_pMainWnd == nullptr)
        return;
    if (m_exiting || m_openDocuments.IsBatchOpen())
        return;
    m_openDocuments.SetRelatedFileSet(nullptr);
    CProjectTreeService& tree = GetProjectTreeService();
    if (CTreeNodeProject* root = tree.GetRoot()) {
        if (rescan) {
            tree.Rescan();
            tree.ShowNodeProperties(root);
        } else {
            root->RefreshItems();
        }
    }
    tree.UpdateViews(rescan ? kProjectHintRebuild : 0);
    // The open scene stays as it is: the tree shows the project's files, none of which the
    // scene records, so a refresh (the one after a scene reopened with its project among
    // them) gives it nothing to save.
    if (m_pMainFrame != nullptr && m_pMainFrame->GetSafeHwnd() != nullptr)
        m_pMainFrame->ShowDockingWindow(ID_VIEW_PROJECT);
}

// The lighter update: no rescan, and the related file set stays. With a node, that node is
// refreshed and the views get the file-state hint; null refreshes from the root.
void CTessarinApp::UpdateProjectView(CTreeNode* node, BOOL showWindow)
{
    if ((m_pMainFrame == nullptr && m_pMainWnd == nullptr) || m_exiting || m_openDocuments.IsBatchOpen())
        return;
    CProjectTreeService& tree = GetProjectTreeService();
    if (node != nullptr) {
        node->RefreshItems();
        tree.UpdateViews(kProjectHintFileState);
    } else {
        if (CTreeNodeProject* root = tree.GetRoot())
            root->RefreshItems();
        tree.UpdateViews(0);
    }
    if (showWindow && m_pMainFrame != nullptr && m_pMainFrame->GetSafeHwnd() != nullptr)
        m_pMainFrame->ShowDockingWindow(ID_VIEW_PROJECT);
}

BOOL CTessarinApp::CollectSceneFiles(LPCTSTR baseFolder, LPCTSTR scenePath, CStringArray& paths)
{
    // The leading :: calls the free function; without it the method would call itself without end.
    return ::CollectSceneFiles(baseFolder, scenePath, paths);
}

void CTessarinApp::RememberLastScene(LPCTSTR scenePath)
{
    CTreeNodeProject* root = GetProjectTreeService().GetRoot();
    if (root == nullptr)
        return;
    // Null is stored as an empty path, which OpenProjectFolder takes as no scene to reopen.
    root->SetLastScene(scenePath != nullptr ? scenePath : "");
    root->WriteWorksetRecent();
}

BOOL CTessarinApp::ExportScenes(const CStringArray& scenes, LPCTSTR exportFolder)
{
    CTreeNodeProject* root = GetProjectTreeService().GetRoot();
    if (root == nullptr)
        return FALSE;
    const BOOL exported = root->ExportScene(scenes, exportFolder);
    // The folder is remembered whether or not the export succeeded, and OnExportScene offers it
    // the next time.
    root->SetExportFolder(exportFolder);
    return exported;
}

// --- Commands ---------------------------------------------------------------------------------

void CTessarinApp::OnSpecifyProjectFolder() { SpecifyProjectFolder(TRUE, m_project.GetFolder(), TRUE); }

void CTessarinApp::OnCloseProject()
{
    if (CloseSceneAndProject())
        RefreshProjectView(TRUE);
}

void CTessarinApp::OnUpdateCloseProject(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_project.GetFolder().IsEmpty()); }

void CTessarinApp::OnRescanProject() { RefreshProjectView(TRUE); }

void CTessarinApp::OnUpdateRescanProject(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetProjectTreeService().GetRoot() != nullptr);
}

void CTessarinApp::OnRecentProject(UINT id)
{
    CRecentFileList* recent = m_project.GetRecentProjects();
    // The distance from the first id is the index: ID_PROJECT_MRU_FIRST + 2 gives 2. An id one
    // below the first wraps round as unsigned and becomes -1 in the cast, which the check turns
    // away.
    const int index = (int)(id - ID_PROJECT_MRU_FIRST);
    if (recent == nullptr || index < 0 || index >= recent->GetSize())
        return;
    const CString folder = (*recent)[index];
    if (folder.IsEmpty())
        return;
    if (!OpenProjectFolder(folder, TRUE))
        recent->Remove(index);
}

void CTessarinApp::OnUpdateRecentProject(CCmdUI* pCmdUI)
{
    if (CRecentFileList* recent = m_project.GetRecentProjects())
        recent->UpdateMenu(pCmdUI);
}
