// CTessarinApp: construction, destruction, the options' registry form, the hooks the
// program installs and the File commands the application answers.
#include "app/TessarinApp.h"

#include "app/AnimationTicker.h"
#include "app/HandOver.h"
#include "app/PreviewServices.h"
#include "platform/CmdTarget.h"
#include "platform/DocManager.h"
#include "platform/RecentFileList.h"
#include "res/resource.h"

CTessarinApp::DocTemplateRegistrar CTessarinApp::s_docTemplateRegistrar = nullptr;
CTessarinApp::PreviewServicesFactory CTessarinApp::s_previewServicesFactory = nullptr;

namespace {
// Menu commands of the recent projects (the project menu fills them from the list).
const UINT kFirstRecentProjectCommand = 33093;
}

BEGIN_MESSAGE_MAP(CTessarinApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_SAVE_ALL, &CTessarinApp::OnFileSaveAll)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_ALL, &CTessarinApp::OnUpdateFileSaveAll)
    ON_COMMAND(ID_FILE_CLOSE_ALL, &CTessarinApp::OnFileCloseAll)
    ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE_ALL, &CTessarinApp::OnUpdateFileCloseAll)
END_MESSAGE_MAP()

CTessarinApp::CTessarinApp() : CWinApp("Tessarin")
{
    m_fileOpenMessage = GetHandOverMessage();
    m_pRecentProjects = new CRecentFileList(kFirstRecentProjectCommand, "RecentProjects", "MRU%d", 8, 30);
    if (s_previewServicesFactory != nullptr)
        s_previewServicesFactory(m_pPreviewLink, m_pPreviewTransferMap);
}

CTessarinApp::~CTessarinApp()
{
    StopAnimationTick();
    delete m_pTicker;
    m_pTicker = nullptr;
    // The project tree and the plug-in manager have no owner here yet; the preview
    // services and the lists go in the order they were made.
    delete m_pPreviewTransferMap;
    m_pPreviewTransferMap = nullptr;
    delete m_pPreviewLink;
    m_pPreviewLink = nullptr;
    delete m_pRecentProjects;
    m_pRecentProjects = nullptr;
    delete m_pInstanceGuard;
    m_pInstanceGuard = nullptr;
}

void CTessarinApp::LoadSettings() { CSettings::LoadSettings(GetProfileStore(), m_pRecentProjects); }

BOOL CTessarinApp::SaveSettings() { return CSettings::SaveSettings(GetProfileStore(), m_pRecentProjects); }

CDocument* CTessarinApp::OpenHandedFile(LPCTSTR path)
{
    return (path != nullptr && *path != '\0') ? OpenDocumentFile(path) : nullptr;
}

void CTessarinApp::SetDocTemplateRegistrar(DocTemplateRegistrar registrar)
{
    s_docTemplateRegistrar = registrar;
}

void CTessarinApp::SetPreviewServicesFactory(PreviewServicesFactory factory)
{
    s_previewServicesFactory = factory;
}

void CTessarinApp::OnFileSaveAll() { SaveAllModified(); }

void CTessarinApp::OnUpdateFileSaveAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pDocManager != nullptr && m_pDocManager->GetOpenDocumentCount() > 0);
}

void CTessarinApp::OnFileCloseAll()
{
    if (SaveAllModified())
        CloseAllDocuments(FALSE);
}

void CTessarinApp::OnUpdateFileCloseAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pDocManager != nullptr && m_pDocManager->GetOpenDocumentCount() > 0);
}
