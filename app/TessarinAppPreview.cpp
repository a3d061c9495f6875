// CTessarinApp: the connection to the preview target (connect, disconnect and their
// commands), the F5 run of the preview setup view, the resend of edited data the preview
// services ask for, and the maker's web page and support mail.
#include "app/TessarinApp.h"

#include "app/MainFrame.h"
#include "app/base/PreviewServices.h"
#include "app/base/PreviewSetupService.h"
#include "app/ShellAddress.h"
#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"
#include "platform/MessageBox.h"
#include "platform/View.h"
#include "res/resource.h"

BOOL CTessarinApp::IsPreviewStreamOpen()
{
    return m_previewLink != nullptr && m_previewLink->EnsureStream(FALSE, FALSE);
}

BOOL CTessarinApp::ConnectPreviewTarget(BOOL report)
{
    CPreviewLinkService* link = m_previewLink.get();
    if (link == nullptr || (m_previewConnected && IsPreviewStreamOpen()))
        return TRUE;
    if (!link->OpenViewerStream()) {
        if (report) {
            UINT message = IDS_PREVIEW_NO_CONNECTION;
            switch (link->GetErrorKind()) {
            case CPreviewLinkService::ErrorNoEnvironment: message = IDS_PREVIEW_NO_ENVIRONMENT; break;
            case CPreviewLinkService::ErrorNoLibrary: message = IDS_PREVIEW_NO_LIBRARY; break;
            default: break;
            }
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        }
        return FALSE;
    }
    m_previewConnected = TRUE;
    m_previewState = 2;
    if (CPreviewSetupService* setup = FindPreviewSetupView(FALSE))
        setup->RefreshBankUsage();
    return TRUE;
}

void CTessarinApp::DisconnectPreviewTarget()
{
    CPreviewLinkService* link = m_previewLink.get();
    if (link == nullptr || (!m_previewConnected && !IsPreviewStreamOpen()))
        return;
    if (link->CloseViewerStream(FALSE)) {
        m_previewConnected = FALSE;
        m_previewState = 0;
    }
}

void CTessarinApp::ResendPreviewEdits()
{
    if (m_previewTransferMap != nullptr)
        m_previewTransferMap->ResendEditedData();
    m_resendEnabled = TRUE;
}

CPreviewSetupService* CTessarinApp::FindPreviewSetupView(BOOL make)
{
    if (m_pMainFrame == nullptr || m_pMainFrame->GetSafeHwnd() == nullptr)
        return nullptr;
    CView* view = make ? m_pMainFrame->GetDockingView(ID_VIEW_PREVIEW_SETUP)
                       : m_pMainFrame->GetMadeDockingView(ID_VIEW_PREVIEW_SETUP);
    return dynamic_cast<CPreviewSetupService*>(view);
}

void CTessarinApp::OnConnectPreview() { ConnectPreviewTarget(TRUE); }

void CTessarinApp::OnUpdateConnectPreview(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!(m_previewConnected && IsPreviewStreamOpen()));
}

void CTessarinApp::OnDisconnectPreview() { DisconnectPreviewTarget(); }

void CTessarinApp::OnUpdateDisconnectPreview(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_previewConnected && IsPreviewStreamOpen());
}

void CTessarinApp::OnRunPreview()
{
    // Running is the user's own request: a setup window never shown gets its view now.
    if (CPreviewSetupService* setup = FindPreviewSetupView(TRUE)) {
        setup->RunPreviewCommand();
        return;
    }
    // Without a setup window that runs it, the preview document opened last is sent.
    CDocument* current = nullptr;
    if (m_pPreviewTemplate != nullptr) {
        POSITION pos = m_pPreviewTemplate->GetFirstDocPosition();
        while (pos != nullptr)
            current = m_pPreviewTemplate->GetNextDoc(pos);
    }
    if (current != nullptr && m_previewLink != nullptr)
        m_previewLink->RunPreviewDocument(current);
}

void CTessarinApp::OnResendPreviewMessage(WPARAM, LPARAM) { ResendPreviewEdits(); }

void CTessarinApp::OnOpenHomepage()
{
    OpenShellAddress(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr,
                     CString::FromResource(IDS_HOMEPAGE_ADDRESS), shellAddressWeb, IDS_HOMEPAGE_FAILED);
}

void CTessarinApp::OnSendSupportMail()
{
    OpenShellAddress(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr,
                     CString::FromResource(IDS_SUPPORT_MAIL_ADDRESS), shellAddressMail, IDS_MAIL_FAILED);
}
