// CPreviewSession: connecting and disconnecting the target, the resend of edits, the share
// mode and the session the running program installs.
#include "preview/PreviewSession.h"

#include "platform/DocTemplate.h"
#include "platform/MessageBox.h"
#include "platform/OpenEditEnd.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewLink.h"
#include "preview/PreviewTransferMap.h"
#include "res/resource.h"

namespace {
CPreviewSession* g_session = nullptr;
}

CPreviewSession* GetPreviewSession() { return g_session; }

void SetPreviewSession(CPreviewSession* session) { g_session = session; }

CPreviewLink* GetPreviewLink() { return g_session != nullptr ? g_session->GetLink() : nullptr; }

CPreviewTransferMap* GetPreviewTransferMap()
{
    return g_session != nullptr ? g_session->GetTransferMap() : nullptr;
}

CPreviewSession::CPreviewSession() = default;

CPreviewSession::~CPreviewSession()
{
    // Another session may have been installed meanwhile, and that one stays in place.
    if (g_session == this)
        g_session = nullptr;
    // With the map gone first, SetLink(nullptr) has no map left to tell of the change.
    SetTransferMap(nullptr);
    SetLink(nullptr);
}

void CPreviewSession::SetLink(std::unique_ptr<CPreviewLink> link)
{
    ReleasePreviewLink(std::move(m_link));
    m_link = std::move(link);
    if (m_link != nullptr)
        m_link->SetSession(this);
    // The map gets a bare pointer it does not own, so it is told of each change here, a null link
    // included; otherwise it would go on pointing at the link just replaced.
    if (m_transferMap != nullptr)
        m_transferMap->SetLink(m_link.get());
}

void CPreviewSession::SetTransferMap(std::unique_ptr<CPreviewTransferMap> map)
{
    m_transferMap = std::move(map);
    if (m_transferMap != nullptr)
        m_transferMap->SetLink(m_link.get());
}

BOOL CPreviewSession::IsStreamOpen() const { return m_link != nullptr && m_link->EnsureStream(FALSE, FALSE); }

BOOL CPreviewSession::Connect(BOOL report)
{
    CPreviewLink* link = m_link.get();
    if (link == nullptr || IsConnectedAndOpen())
        return TRUE;
    if (m_letGo && !report)
        return FALSE;
    if (!link->OpenViewerStream()) {
        if (report) {
            // This message stands for the error kinds without a case below.
            UINT message = IDS_PREVIEW_NO_CONNECTION;
            switch (link->GetErrorKind()) {
            case CPreviewLink::ErrorNoEnvironment: message = IDS_PREVIEW_NO_ENVIRONMENT; break;
            case CPreviewLink::ErrorNoLibrary: message = IDS_PREVIEW_NO_LIBRARY; break;
            case CPreviewLink::ErrorBusy: message = IDS_PREVIEW_RUN_BUSY; break;
            default: break;
            }
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        }
        return FALSE;
    }
    m_connected = TRUE;
    m_state = StateConnected;
    // A successful connect lifts the block on quiet connects that LetGo set.
    m_letGo = FALSE;
    if (CPreviewDetailView* setup = FindPreviewSetupView(FALSE))
        setup->RefreshBankUsage();
    return TRUE;
}

void CPreviewSession::Disconnect()
{
    CPreviewLink* link = m_link.get();
    if (link == nullptr || (!m_connected && !IsStreamOpen()))
        return;
    LetGo();
}

void CPreviewSession::LoseConnection()
{
    if (m_link != nullptr)
        LetGo();
}

void CPreviewSession::LetGo()
{
    // When the stream does not close, the mark, the state and m_letGo all stay as they were, so a
    // later Disconnect can try again.
    if (!m_link->CloseViewerStream(FALSE))
        return;
    m_connected = FALSE;
    m_state = StateIdle;
    m_letGo = TRUE;
    if (CPreviewDetailView* setup = FindPreviewSetupView(FALSE))
        setup->OnTargetLetGo();
}

void CPreviewSession::ResendEdits()
{
    if (m_transferMap != nullptr)
        m_transferMap->ResendEditedData();
    m_resendEnabled = TRUE;
}

void CPreviewSession::UpdateVramShareMode()
{
    if (m_link == nullptr)
        return;
    int mode = 0;
    // The call comes first in the condition: without an answer the result is FALSE, whatever mode
    // holds.
    m_vramShareMode = m_link->GetVramUseMode(mode) && mode == 1;
}

void CPreviewSession::OnIdle()
{
    // This tests m_state and not m_connected. MarkRunStarted sets the mark alone, so by itself it
    // does not start the idle work.
    if (m_state != StateConnected)
        return;
    // The loss is looked for before the resend, so that no edits are sent to a target already
    // reported gone. If LetGo cannot close the stream, the state stays connected and the next idle
    // call tries again.
    if (m_link != nullptr && m_link->IsConnectionLost()) {
        LoseConnection();
        return;
    }
    if (m_resendEnabled)
        ResendEdits();
    if (m_link != nullptr)
        m_link->HandlePreviewError();
}

void CPreviewSession::End()
{
    // Unlike LetGo, this clears the mark and the state whether or not the stream closed, and
    // neither tells the setup view nor touches m_letGo.
    m_resendEnabled = FALSE;
    if (m_link != nullptr)
        m_link->CloseViewerStream(FALSE);
    m_connected = FALSE;
    m_state = StateIdle;
}

void CPreviewSession::RunLastPreviewDocument(CDocTemplate* previewTemplate)
{
    // The run sends a value still open in an edit; a refused one stops it.
    if (!EndOpenEdit())
        return;
    CDocument* current = nullptr;
    if (previewTemplate != nullptr) {
        POSITION pos = previewTemplate->GetFirstDocPosition();
        // The loop runs to the end on purpose: current is left holding the last document of the
        // template, or nullptr when it has none.
        while (pos != nullptr)
            current = previewTemplate->GetNextDoc(pos);
    }
    if (current != nullptr && m_link != nullptr)
        m_link->RunPreviewDocument(current);
}
