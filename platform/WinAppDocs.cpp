// CWinApp's document calls: forwarded to the document manager, created on first use
// unless the program installed its own in its constructor.
#include "platform/DocManager.h"
#include "platform/Document.h"
#include "platform/OpenEditEnd.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <commdlg.h>

namespace {
CDocManager* Manager(CWinApp* app)
{
    if (app->m_pDocManager == nullptr)
        app->m_pDocManager = new CDocManager;
    return app->m_pDocManager;
}
}  // namespace

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { Manager(this)->AddDocTemplate(pTemplate); }

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (m_pDocManager == nullptr)
        return nullptr;
    // The manager's questions and messages on the way to a document run message loops.
    const CDocumentCall opening;
    return m_pDocManager->OpenDocumentFile(lpszFileName);
}

BOOL CWinApp::SaveAllModified()
{
    // A value still open in an edit is a change the questions must know of.
    if (!EndOpenEdit())
        return FALSE;
    return m_pDocManager == nullptr || m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager != nullptr)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileOpen();
}

void CWinApp::OnFilePrintSetup()
{
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
    dialog.Flags = PD_PRINTSETUP;
    if (::PrintDlgA(&dialog)) {
        if (dialog.hDevMode)
            ::GlobalFree(dialog.hDevMode);
        if (dialog.hDevNames)
            ::GlobalFree(dialog.hDevNames);
    }
}
