// CPreviewLink: the error the worker threads leave and its showing on the user-interface
// thread at idle.
#include "preview/PreviewLink.h"

#include "platform/ControlBar.h"
#include "platform/Frame.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewSession.h"
#include "res/PreviewLinkIds.h"

namespace {
CString LoadText(UINT id)
{
    CString text;
    if (id != 0)
        text.LoadString(id);
    if (text.GetLength() > 4095)
        text = text.Left(4095);
    return text;
}

CString SystemText(DWORD code)
{
    char* buffer = nullptr;
    ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                         FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    CString text(buffer != nullptr ? buffer : "");
    if (buffer != nullptr)
        ::LocalFree(buffer);
    return text;
}

// Has the setup window show the viewer's banks as the stream now stands.
void RefreshSetupBankUsage()
{
    if (CPreviewDetailView* setup = FindPreviewSetupView(FALSE))
        setup->RefreshBankUsage();
}
}  // namespace

void CPreviewLink::SetError(int state, UINT id, BOOL withSystemText, DWORD systemError, const CString& script)
{
    CString text;
    if (id != 0) {
        CString head = LoadText(id);
        if (!script.IsEmpty()) {
            CString where;
            where.Format(LoadText(IDS_PREVIEW_SCRIPT_LOOKED_FOR).GetString(), script.GetString());
            head += where;
        }
        if (withSystemText && systemError != 0)
            text.Format("%s%s\n%s", (const char*)head, (const char*)LoadText(IDS_PREVIEW_ERRORS_FOLLOW),
                        (const char*)SystemText(systemError));
        else
            text.Format("%s\n", (const char*)head);
    }
    PublishError(state, id, text);
}

void CPreviewLink::PublishError(int state, UINT id, const CString& text)
{
    {
        std::lock_guard<std::mutex> hold(m_errorLock);
        m_messageId = id;
        m_errorText = text;
    }
    // Published after the id and text, which a reader takes only after seeing the state.
    m_state.store(state, std::memory_order_release);
    // An error of a worker thread shows when it happens, not at the user's next click.
    if (state != StateNone && ::GetCurrentThreadId() != m_userInterfaceThread)
        WakeUserInterface();
}

void CPreviewLink::SetConverterError(UINT id, const CString& converterText)
{
    CString text;
    if (!converterText.IsEmpty())
        text.Format("%s%s\n\n%s", (const char*)LoadText(id), (const char*)LoadText(IDS_PREVIEW_ERRORS_FOLLOW),
                    (const char*)converterText);
    else
        text.Format("%s\n", (const char*)LoadText(id));
    PublishError(StateFatal, id, text);
}

void CPreviewLink::ShowRunStatus(UINT id)
{
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    if (id != 0)
        frame->SetMessageText(LoadText(id));
    else
        frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

UINT CPreviewLink::GetErrorMessageId() const
{
    std::lock_guard<std::mutex> hold(m_errorLock);
    return m_messageId;
}

CString CPreviewLink::GetErrorText() const
{
    std::lock_guard<std::mutex> hold(m_errorLock);
    return m_errorText;
}

void CPreviewLink::HandlePreviewError()
{
    // The pipe thread reopened a broken stream in the middle of a run. Its registration ends
    // with the stream it was made for; the new stream tells the window a run's notices go to,
    // so that a bank taken by another tool still refits the run.
    if (m_reopened.exchange(false)) {
        m_package->UnregisterNotifyWindow();
        HandNoticesToRunWindow();
        RefreshSetupBankUsage();
    }
    // A run whose messages went to the target says so, unless another run started since,
    // which is still being sent; an error of the run below says otherwise in its box.
    if (m_sentNotice.exchange(false, std::memory_order_acq_rel) &&
        m_runSent.load(std::memory_order_acquire) == m_runsStarted.load(std::memory_order_acquire))
        ShowRunStatus(IDS_PREVIEW_RUN_SENT);
    if (m_errorIdle)
        return;
    const int state = m_state.load(std::memory_order_acquire);
    if (state == StateRetryable) {
        // A broken stream the pipe thread could not open again leaves no target: the setup
        // window stops showing its banks as the editor's before the user is asked.
        if (!IsStreamOpen())
            RefreshSetupBankUsage();
        const int answer = AfxMessageBox(IDS_PREVIEW_STREAM_ERROR, MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION);
        // The ring is made afresh only once no thread reads or writes it; a thread that
        // will not end keeps the error, so the question comes again.
        if (!StopThreads())
            return;
        ResetRing();
        ShowRunStatus(0);
        // The error is handled with the answer: a restart that fails has reported why (a
        // target that cannot be reached: message 371) and leaves no error behind, so the
        // question does not come back and the user's next F5 starts a run anew.
        PublishError(StateNone, 0, CString());
        if (answer == IDRETRY && StartRun(nullptr)) {
            // As after any run started: the run's notices go to the main window.
            HandNoticesToRunWindow();
            return;
        }
        // Abort gives the run up with the target. After Ignore, or a Retry that could not
        // connect, a target that is gone is let go all the same: nothing connects again until
        // the user asks, and the setup window and the View menu show nothing connected.
        if (answer == IDABORT || !IsStreamOpen()) {
            if (m_session != nullptr)
                m_session->LoseConnection();
            else
                CloseViewerStream(FALSE);
        }
        return;
    } else if (state == StateFatal) {
        const bool stopped = StopThreads() != FALSE;
        if (stopped)
            ResetRing();
        const CString text = GetErrorText();
        const UINT id = GetErrorMessageId();
        ShowRunStatus(0);
        if (!text.IsEmpty())
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        else
            AfxMessageBox(id != 0 ? id : (UINT)IDS_PREVIEW_FAILED, MB_OK | MB_ICONEXCLAMATION);
        if (!stopped)
            return;
    } else {
        return;
    }
    PublishError(StateNone, 0, CString());
}
