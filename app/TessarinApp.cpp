// CTessarinApp: construction, destruction, the options' registry form, the hooks the
// program installs, the File commands the application answers and what the application
// adds to the project and to the open-document registry.
#include "app/TessarinApp.h"

#include "docbase/AnimationTicker.h"
#include "app/HandOver.h"
#include "app/ProjectTreeService.h"
#include "app/TreeNodeProject.h"
#include "app/SceneDocManager.h"
#include "framework/PropView.h"
#include "platform/CmdTarget.h"
#include "platform/DocManager.h"
#include "platform/MessageBox.h"
#include "platform/RecentFileList.h"
#include "res/DocManagerIds.h"
#include "res/CharacterImportIds.h"
#include "res/resource.h"

// Routes menu, tool bar and thread messages to the application and ties its owned parts to the
// editors. The constructor publishes the preview session and the editor context, and the
// destructor withdraws them before the members go. In between, most methods here are thin: they
// check whether the frame exists or a batch open is running, then pass the work to the document
// registry, the project or the project tree. Commands entered as a range of one id use that form
// because their handler takes the id as an argument, which ON_COMMAND does not pass.
BEGIN_MESSAGE_MAP(CTessarinApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
    // The application's own commands (app/TessarinAppCommands*.cpp).
    ON_COMMAND(ID_APP_ABOUT, &CTessarinApp::OnAppAbout)
    ON_COMMAND_RANGE(ID_TOOL_ZOOM, ID_TOOL_PATTERN_FILL, &CTessarinApp::OnToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_ZOOM, ID_TOOL_PATTERN_FILL, &CTessarinApp::OnUpdateToolCommand)
    ON_COMMAND_RANGE(ID_EDIT_UNDO, ID_EDIT_REDO, &CTessarinApp::OnEditUndoRedo)
    ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_UNDO, ID_EDIT_REDO, &CTessarinApp::OnUpdateEditUndoRedo)
    ON_COMMAND_RANGE(ID_VIEW_ZOOM1, ID_VIEW_ZOOM16, &CTessarinApp::OnViewCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_ZOOM1, ID_VIEW_ZOOM16, &CTessarinApp::OnUpdateViewCommand)
    ON_COMMAND_RANGE(ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, &CTessarinApp::OnViewCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, &CTessarinApp::OnUpdateViewCommand)
    ON_COMMAND_RANGE(ID_VIEW_GRID, ID_VIEW_GRID, &CTessarinApp::OnViewCommand)
    ON_UPDATE_COMMAND_UI(ID_VIEW_GRID, &CTessarinApp::OnUpdateViewCommand)
    ON_COMMAND_RANGE(ID_APP_SELECT_ALL, ID_APP_SELECT_ALL, &CTessarinApp::OnViewCommand)
    ON_UPDATE_COMMAND_UI(ID_APP_SELECT_ALL, &CTessarinApp::OnUpdateViewCommand)
    ON_COMMAND_RANGE(ID_TOOL_DROPPER, ID_TOOL_CHARACTER_SELECT, &CTessarinApp::OnToggleSwitch)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_DROPPER, ID_TOOL_CHARACTER_SELECT, &CTessarinApp::OnUpdateToggleSwitch)
    ON_COMMAND_RANGE(ID_TOOL_PASTE_TRANSPARENT, ID_TOOL_PASTE_TRANSPARENT, &CTessarinApp::OnToggleSwitch)
    ON_UPDATE_COMMAND_UI(ID_TOOL_PASTE_TRANSPARENT, &CTessarinApp::OnUpdateToggleSwitch)
    ON_COMMAND_RANGE(ID_TOOL_KEEP_ATTRIBUTES, ID_TOOL_KEEP_ATTRIBUTES, &CTessarinApp::OnToggleSwitch)
    ON_UPDATE_COMMAND_UI(ID_TOOL_KEEP_ATTRIBUTES, &CTessarinApp::OnUpdateToggleSwitch)
    ON_COMMAND_RANGE(ID_PEN_SIZE1, ID_PEN_SIZE5, &CTessarinApp::OnPenSize)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PEN_SIZE1, ID_PEN_SIZE5, &CTessarinApp::OnUpdatePenSize)
    ON_COMMAND(ID_TOOL_NOTHING, &CTessarinApp::OnNothing)
    ON_COMMAND(ID_SCENE_SAVE, &CTessarinApp::OnSaveScene)
    ON_UPDATE_COMMAND_UI(ID_SCENE_SAVE, &CTessarinApp::OnUpdateSceneOpen)
    ON_COMMAND(ID_SCENE_CLOSE, &CTessarinApp::OnCloseScene)
    ON_UPDATE_COMMAND_UI(ID_SCENE_CLOSE, &CTessarinApp::OnUpdateSceneOpen)
    ON_COMMAND(ID_SCENE_SAVE_AS, &CTessarinApp::OnSaveSceneAs)
    ON_COMMAND(ID_FILE_SAVE_ALL, &CTessarinApp::OnFileSaveAll)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_ALL, &CTessarinApp::OnUpdateFileSaveAll)
    ON_COMMAND(ID_FILE_CLOSE_ALL, &CTessarinApp::OnFileCloseAll)
    ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE_ALL, &CTessarinApp::OnUpdateFileCloseAll)
    ON_COMMAND(ID_PROJECT_SPECIFY_FOLDER, &CTessarinApp::OnSpecifyProjectFolder)
    ON_COMMAND(ID_PROJECT_CLOSE, &CTessarinApp::OnCloseProject)
    ON_UPDATE_COMMAND_UI(ID_PROJECT_CLOSE, &CTessarinApp::OnUpdateCloseProject)
    ON_COMMAND(ID_PROJECT_RESCAN_ALL, &CTessarinApp::OnRescanProject)
    ON_UPDATE_COMMAND_UI(ID_PROJECT_RESCAN_ALL, &CTessarinApp::OnUpdateRescanProject)
    ON_COMMAND_RANGE(ID_PROJECT_MRU_FIRST, ID_PROJECT_MRU_LAST, &CTessarinApp::OnRecentProject)
    ON_UPDATE_COMMAND_UI(ID_PROJECT_MRU_FIRST, &CTessarinApp::OnUpdateRecentProject)
    ON_COMMAND(ID_EXPORT_SCENE, &CTessarinApp::OnExportScene)
    ON_UPDATE_COMMAND_UI(ID_EXPORT_SCENE, &CTessarinApp::OnUpdateExportScene)
    ON_COMMAND(ID_CELL_FILE_MERGE, &CTessarinApp::OnCellFileMerge)
    ON_COMMAND(ID_OPTIONS, &CTessarinApp::OnOptionCommand)
    ON_COMMAND(ID_CELL_OPTIONS, &CTessarinApp::OnCellOptionCommand)
    ON_COMMAND(ID_PREVIEW_CONNECT, &CTessarinApp::OnConnectPreview)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_CONNECT, &CTessarinApp::OnUpdateConnectPreview)
    ON_COMMAND(ID_PREVIEW_DISCONNECT, &CTessarinApp::OnDisconnectPreview)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_DISCONNECT, &CTessarinApp::OnUpdateDisconnectPreview)
    ON_COMMAND(ID_PREVIEW_RUN, &CTessarinApp::OnRunPreview)
    ON_THREAD_MESSAGE(WM_PREVIEW_RESEND, &CTessarinApp::OnResendPreviewMessage)
    ON_COMMAND(ID_HELP_HOMEPAGE, &CTessarinApp::OnOpenHomepage)
    ON_COMMAND(ID_HELP_SUPPORT_MAIL, &CTessarinApp::OnSendSupportMail)
    ON_COMMAND_RANGE(ID_IMPORT_BMP_KCG_COMMAND, ID_IMPORT_KOB_COMMAND, &CTessarinApp::OnImportFile)
    ON_COMMAND_RANGE(ID_IMPORT_BMP_COMMAND, ID_IMPORT_PREVIOUS_COMMAND, &CTessarinApp::OnImportFile)
    ON_COMMAND(ID_IMPORT_BMP_MULTIPLE_COMMAND, &CTessarinApp::OnImportMultipleBmp)
END_MESSAGE_MAP()

CTessarinApp::CTessarinApp() : CWinApp("Tessarin"), m_openDocuments(m_pDocManager, m_project)
{
    m_fileOpenMessage = GetHandOverMessage();
    // Publishes the address of a member, so the destructor has to take it back before
    // m_previewSession is destroyed.
    SetPreviewSession(&m_previewSession);
    // The object appears twice in the context: first as the options, last as the shell. The
    // destructor recognises its own context by that last entry.
    SetEditorContext({this, &m_project, &m_openDocuments, this});
}

CTessarinApp::~CTessarinApp()
{
    // No tick may reach the application while its parts go (see the members' order).
    StopAnimationTick();
    // The global function is meant here, not the member of the same name, hence the "::". The
    // session is withdrawn only while it is still this object's, so one installed later by someone
    // else stays in place.
    if (::GetPreviewSession() == &m_previewSession)
        SetPreviewSession(nullptr);
    CPropView::ForgetColumnWidthStore(m_propertyColumnWidth);
    // The editors reach none of the parts that go now.
    if (GetEditorContext().shell == this)
        SetEditorContext(EditorContext());
}

void CTessarinApp::LoadSettings()
{
    // The class name is required: this method hides the base's version with arguments, and an
    // unqualified call would not find it.
    CSettings::LoadSettings(GetProfileStore(), m_project.GetRecentProjects());
}

BOOL CTessarinApp::SaveSettings()
{
    // The stored project folder is the one open now: the next start reopens it.
    m_projectDirectory = m_project.GetFolder();
    // Has to follow the assignment above, since the project folder is written together with the
    // other options.
    return CSettings::SaveSettings(GetProfileStore(), m_project.GetRecentProjects());
}

CDocument* CTessarinApp::OpenHandedFile(LPCTSTR path)
{
    // An empty path is turned away here and never reaches the document opening, so the caller gets
    // nullptr for it.
    return (path != nullptr && *path != '\0') ? OpenDocumentFile(path) : nullptr;
}

void CTessarinApp::OnFileSaveAll() { SaveAllModified(); }

void CTessarinApp::OnUpdateFileSaveAll(CCmdUI* pCmdUI)
{
    // The manager can be absent before the templates are registered, and the command is then
    // disabled as it is with no document open.
    pCmdUI->Enable(m_pDocManager != nullptr && m_pDocManager->GetOpenDocumentCount() > 0);
}

void CTessarinApp::OnFileCloseAll()
{
    // Saving is settled for all documents before the first one closes. A FALSE answer, such as a
    // cancelled question, therefore leaves every document open.
    if (SaveAllModified())
        CloseAllDocuments(FALSE);
}

void CTessarinApp::OnUpdateFileCloseAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pDocManager != nullptr && m_pDocManager->GetOpenDocumentCount() > 0);
}

void CTessarinApp::CollectProjectSceneFiles(CStringArray& paths)
{
    CTreeNodeProject* root = GetProjectTreeService().GetRoot();
    // Without a tree there are no nodes to walk, so the project gathers the scene files itself.
    if (root == nullptr) {
        m_project.CollectSceneFiles(paths);
        return;
    }
    // The walk starts at the folder found for "zsn" files. When there is none it starts at the
    // root and covers the whole tree, with the same file pattern.
    CTreeNodeDir* scenes = root->FindResourceDirByExtension("zsn");
    (scenes != nullptr ? scenes : root)->CollectFilePaths(paths, TRUE, "*.zsn");
}

BOOL CTessarinApp::ProjectSync(LPCTSTR path, BOOL /*expand*/)
{
    // During a batch open its runner refreshes the tree's items once at its end.
    if (m_openDocuments.IsBatchOpen())
        return m_project.Contains(path);
    // The FALSE that follows does not mean that path lies outside the project; only the answer
    // given during a batch open tells that.
    GetProjectTreeService().SyncFile(path);
    return FALSE;
}

void CTessarinApp::SelectProjectNode(LPCTSTR path)
{
    // The option governs only the selection. ProjectSync updates the node whether it is on or off.
    if (m_projectSyncSelectNode)
        GetProjectTreeService().SelectNode(path);
}

CSceneDocManager* CTessarinApp::GetSceneDocManager() const
{
    return DYNAMIC_DOWNCAST(CSceneDocManager, m_pDocManager);
}

int CTessarinApp::NotifyDocumentRenamed(LPCTSTR oldPath, LPCTSTR newPath, BOOL /*updateProject*/)
{
    // The registry tells the documents; the project tree then syncs the new path's node
    // (refreshed, or added when new to the tree).
    m_openDocuments.NotifyDocumentRenamed(oldPath, newPath);
    // A null new path becomes an empty text, so the calls below always get a valid string.
    const CString after(newPath != nullptr ? newPath : "");
    ProjectSync(after, TRUE);
    // Only the first file of the related set moves the selection; renaming another related file
    // leaves the selected node alone. This comes after the sync, which may have just added the
    // node to select.
    if (m_openDocuments.GetRelatedFileSet().IsFirst(after))
        SelectProjectNode(after);
    return 0;
}

int CTessarinApp::RefreshPaletteUsers()
{
    // The answer tells the caller whether the broadcast was made: 0 before the frame exists, 1
    // after it.
    if (!m_frameCreated)
        return 0;
    m_openDocuments.RefreshPaletteUsers();
    return 1;
}

int CTessarinApp::RefreshCharacterUsers(LPCTSTR characterPath)
{
    // A missing or empty path counts as nothing to broadcast and answers 0, the same as a missing
    // frame.
    if (!m_frameCreated || characterPath == nullptr || *characterPath == '\0')
        return 0;
    m_openDocuments.RefreshCharacterUsers(characterPath);
    return 1;
}

int CTessarinApp::UpdateAllEditorViews()
{
    // Unlike the two refreshes above, the answer is 0 whether or not the views were updated, so
    // callers cannot tell from it.
    if (m_frameCreated)
        m_openDocuments.UpdateAllEditorViews();
    return 0;
}

int CTessarinApp::EndSelections()
{
    // Passed on without the frame check used by the broadcasts above.
    m_openDocuments.EndSelections();
    return 0;
}

int CTessarinApp::RotateCharacterSelections(int angle)
{
    m_openDocuments.RotateCharacterSelections(angle);
    return 0;
}

CDocument* CTessarinApp::OpenReferencedFile(LPCTSTR path, LPCTSTR kindText)
{
    // Gives up silently, before the file is looked at, so a batch open of this kind shows no
    // message for a missing file.
    if (m_openDocuments.IsBatchOpen() && !m_openDocuments.IsCollectingOpenedPaths())
        return nullptr;
    const CString file(path != nullptr ? path : "");
    // An empty path is treated as missing without asking the file system. A folder of that name
    // counts as missing too, through the attribute test below.
    const DWORD attributes = file.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(file);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return OpenDocumentFile(file);
    CString format, text;
    format.LoadString(IDS_RELATED_FILE_MISSING);
    // The order of the arguments must match the placeholders of the string resource: the kind
    // first, then the path. The cast is needed because Format takes variable arguments and would
    // not convert the CString itself.
    text.Format(format, kindText != nullptr ? kindText : "", (LPCTSTR)file);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return nullptr;
}
