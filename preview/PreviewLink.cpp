// CPreviewLink: construction, the stream and the package, starting and stopping the
// threads and queueing messages.
#include "preview/PreviewLink.h"

#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "preview/PreviewConverterRun.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewSession.h"
#include "res/resource.h"

#include <cmath>

CPreviewLink::CPreviewLink(std::unique_ptr<CViewerPackage> package)
    : m_package(package != nullptr ? std::move(package) : std::make_unique<CViewerPackage>()),
      m_userInterfaceThread(::GetCurrentThreadId())
{
    Create(kRingSize, 0);
}

CPreviewLink::~CPreviewLink()
{
    if (!CloseViewerStream(FALSE)) {
        // A worker thread that did not end may still read the ring, write the run's data and
        // call into the package's libraries: they are left to it, never freed or unloaded.
        // (The session never deletes such a link at all; see ReleasePreviewLink.)
        LeaveBytes();
        (void)m_package.release();
        (void)m_runData.release();
        return;
    }
    DeleteAllPreviewTempFiles();
    m_package->Unload();
    if (m_transferThread != nullptr)
        ::CloseHandle(m_transferThread);
    if (m_pipeThread != nullptr)
        ::CloseHandle(m_pipeThread);
}

void ReleasePreviewLink(std::unique_ptr<CPreviewLink> link)
{
    if (link == nullptr)
        return;
    link->SetSession(nullptr);
    // The threads are stopped here, where a failure can still be answered: a link whose
    // thread would not end is the memory that thread works on, so it is kept for the rest
    // of the program's life rather than deleted under it.
    if (!link->CPreviewLink::CloseViewerStream(FALSE)) {
        (void)link.release();
        return;
    }
    link.reset();
}

// ---- the stream and the package -----------------------------------------------------------

BOOL CPreviewLink::IsStreamOpen() const { return CViewerPackage::IsValidStream(m_stream.load()); }

BOOL CPreviewLink::AreViewerLibrariesLoaded() const { return m_package->IsLoaded(); }

int CPreviewLink::GetErrorKind() const { return m_connectFailure; }

bool CPreviewLink::IsStreamBroken(HANDLE stream)
{
    if (!CViewerPackage::IsValidStream(stream))
        return false;
    DWORD waiting = 0;
    if (::PeekNamedPipe(stream, nullptr, 0, nullptr, &waiting, nullptr))
        return false;
    const DWORD error = ::GetLastError();
    return error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED || error == ERROR_NO_DATA;
}

BOOL CPreviewLink::IsConnectionLost()
{
    if (IsErrorPending())
        return FALSE;
    if (m_lost.exchange(false, std::memory_order_acq_rel))
        return TRUE;
    // While a worker thread lives, the stream is its own: a look at it here could wait behind
    // a write the target does not take.
    if (IsThreadRunning(m_transferThread) || IsThreadRunning(m_pipeThread))
        return FALSE;
    return IsStreamBroken(m_stream.load(std::memory_order_acquire));
}

void CPreviewLink::WakeUserInterface() const
{
    if (m_userInterfaceThread != 0)
        ::PostThreadMessageA(m_userInterfaceThread, WM_NULL, 0, 0);
}

BOOL CPreviewLink::EnsureStream(BOOL connect, BOOL report)
{
    if (IsStreamOpen())
        return TRUE;
    if (!connect)
        return FALSE;
    if (m_session != nullptr)
        return m_session->Connect(report) && IsStreamOpen();
    return OpenViewerStream();
}

BOOL CPreviewLink::OpenViewerStream()
{
    if (IsStreamOpen())
        return TRUE;
    m_connectFailure = ErrorNone;
    // A stream opened here beside the one the pipe thread is making anew would take the
    // target (which serves one editor at a time) from it, and the run with it.
    if (IsThreadRunning(m_pipeThread)) {
        m_connectFailure = ErrorBusy;
        return FALSE;
    }
    if (!m_package->HasStreamEntry()) {
        const int loaded = m_package->Load();
        if (loaded != CViewerPackage::LoadDone) {
            m_connectFailure =
                loaded == CViewerPackage::LoadNoEnvironment ? ErrorNoEnvironment : ErrorNoLibrary;
            return FALSE;
        }
    }
    HANDLE stream = m_package->OpenStream();
    if (!CViewerPackage::IsValidStream(stream)) {
        m_connectFailure = ErrorNoConnection;
        return FALSE;
    }
    m_stream.store(stream, std::memory_order_release);
    // A registration left from a stream the pipe thread closed ended with that stream: the
    // new stream makes its own.
    m_package->UnregisterNotifyWindow();
    RegisterNoticeWindow();
    return TRUE;
}

void CPreviewLink::RegisterNoticeWindow()
{
    CWnd* main = AfxGetMainWnd();
    if (m_session == nullptr || main == nullptr || main->GetSafeHwnd() == nullptr)
        return;
    CPreviewDetailView* setup = FindPreviewSetupView(FALSE);
    if (setup == nullptr || setup->GetSafeHwnd() == nullptr)
        return;
    m_package->RegisterNotifyWindow(setup->GetSafeHwnd());
    setup->RefreshBankUsage();
}

BOOL CPreviewLink::CloseViewerStream(BOOL keepThreads)
{
    m_package->UnregisterNotifyWindow();
    if (!keepThreads) {
        if (!StopThreads())
            return FALSE;
        m_errorIdle = true;
    }
    HANDLE stream = m_stream.exchange(nullptr, std::memory_order_acq_rel);
    if (CViewerPackage::IsValidStream(stream))
        ::CloseHandle(stream);
    return TRUE;
}

BOOL CPreviewLink::GetVramUseMode(int& mode)
{
    if (!IsStreamOpen())
        return FALSE;
    int value = 0;
    if (m_package->GetVramUseMode(value) != 0)
        return FALSE;
    mode = value;
    return TRUE;
}

WORD CPreviewLink::ReadVramAvailability()
{
    BYTE map[9] = {};
    m_package->GetVramAllocateMap(map);
    WORD usable = 0;
    for (int bank = 0; bank < 9; ++bank) {
        int mode = 0;
        const bool shared = m_package->GetVramUseMode(mode) == 0 && mode == 1;
        if (!shared || map[bank] == 0)
            usable |= (WORD)(1 << bank);
    }
    m_usableBanks = usable;
    return usable;
}

// ---- threads --------------------------------------------------------------------------------

bool CPreviewLink::IsThreadRunning(HANDLE thread)
{
    DWORD code = 0;
    return thread != nullptr && ::GetExitCodeThread(thread, &code) && code == STILL_ACTIVE;
}

namespace {
// Milliseconds on the performance counter. The tick count may move in steps of about 16 ms
// (it does under Wine), which would stretch every 100 ms pause of the pipe thread by up to a
// step.
double CounterMs()
{
    static const double perMs = [] {
        LARGE_INTEGER frequency;
        ::QueryPerformanceFrequency(&frequency);
        return (double)frequency.QuadPart / 1000.0;
    }();
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    return (double)counter.QuadPart / perMs;
}
}  // namespace

bool CPreviewLink::RestUnlessStopped(DWORD ms)
{
    const double end = CounterMs() + ms;
    while (!IsStopRequested()) {
        const double left = end - CounterMs();
        if (left <= 0)
            return true;
        // Steps of at most 10 ms, so that a stop is seen soon.
        ::Sleep(left < 10 ? (DWORD)std::ceil(left) : 10);
    }
    return false;
}

BOOL CPreviewLink::IsTransferActive()
{
    return (m_transferThread != nullptr || m_pipeThread != nullptr) && !m_stopping.load();
}

BOOL CPreviewLink::StopThreads()
{
    m_stopping = true;
    if (m_transferThread == nullptr && m_pipeThread == nullptr) {
        m_stopping = false;
        return TRUE;
    }
    m_pipeStop.store(true, std::memory_order_release);
    BOOL result = TRUE;
    for (HANDLE* thread : {&m_transferThread, &m_pipeThread}) {
        if (*thread == nullptr)
            continue;
        if (::WaitForSingleObject(*thread, m_timing.stopWait) != WAIT_OBJECT_0) {
            // A write the viewer never takes holds the thread: the write is called off.
            ::CancelSynchronousIo(*thread);
            if (::WaitForSingleObject(*thread, m_timing.stopWait) != WAIT_OBJECT_0) {
                result = FALSE;
                continue;
            }
        }
        ::CloseHandle(*thread);
        *thread = nullptr;
    }
    if (result) {
        m_pipeStop.store(false, std::memory_order_release);
        EndAllRuns();
    }
    m_stopping = false;
    return result;
}

BOOL CPreviewLink::StopPreview()
{
    BOOL result = TRUE;
    if (m_transferThread != nullptr || m_pipeThread != nullptr)
        result = StopThreads();
    m_errorIdle = true;
    return result;
}

BOOL CPreviewLink::ResetRing()
{
    // The ring is made afresh only while nobody reads or writes it.
    if (IsThreadRunning(m_transferThread) || IsThreadRunning(m_pipeThread))
        return FALSE;
    m_replies.Clear();
    return Create(kRingSize, 0) != 0;
}

BOOL CPreviewLink::StopAndReset() { return StopPreview() && ResetRing(); }

BOOL CPreviewLink::QueueMessages(const BYTE* messages, size_t size)
{
    if (messages == nullptr || size == 0 || size > (size_t)GetSize())
        return FALSE;
    return Write(messages, (DWORD)size, FALSE, 0) == size;
}

std::unique_ptr<PreviewSentLists> CPreviewLink::TakeSentLists()
{
    std::lock_guard<std::mutex> hold(m_sentLock);
    return std::move(m_sentLists);
}

BOOL CPreviewLink::WaitForTransferThread(DWORD timeout)
{
    return m_transferThread == nullptr || ::WaitForSingleObject(m_transferThread, timeout) == WAIT_OBJECT_0;
}
