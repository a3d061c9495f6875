// CTessarinApp: the commands of the preview target (connect, disconnect, the F5 run of the
// preview setup view) handed to the preview session, the resend of edited data and palettes
// the preview's windows ask for, and the maker's web page and support mail.
#include "app/TessarinApp.h"

#include "app/ShellAddress.h"
#include "platform/CmdTarget.h"
#include "platform/View.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewTransferMap.h"
#include "res/resource.h"

CPreviewDetailView* CTessarinApp::FindPreviewSetupView(BOOL make)
{
    return dynamic_cast<CPreviewDetailView*>(GetDockingView(ID_VIEW_PREVIEW_SETUP, make));
}

void CTessarinApp::ResendPaletteToPreview(CDocument* paletteDoc, int size, int paletteNumber)
{
    if (CPreviewTransferMap* map = m_previewSession.GetTransferMap())
        map->ResendPalette(paletteDoc, size, paletteNumber);
}

void CTessarinApp::OnConnectPreview() { m_previewSession.Connect(TRUE); }

void CTessarinApp::OnUpdateConnectPreview(CCmdUI* pCmdUI) { pCmdUI->Enable(m_previewSession.CanConnect()); }

void CTessarinApp::OnDisconnectPreview() { m_previewSession.Disconnect(); }

void CTessarinApp::OnUpdateDisconnectPreview(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_previewSession.CanDisconnect());
}

void CTessarinApp::OnRunPreview()
{
    // Running is the user's own request: a setup window never shown gets its view now.
    if (CPreviewDetailView* setup = FindPreviewSetupView(TRUE)) {
        setup->RunPreviewCommand();
        return;
    }
    // Without a setup window that runs it, the preview document opened last is sent.
    m_previewSession.RunLastPreviewDocument(m_pPreviewTemplate);
}

void CTessarinApp::OnResendPreviewMessage(WPARAM, LPARAM) { m_previewSession.ResendEdits(); }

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
