// CPreviewLink's pipe thread: the queued messages written to the viewer stream one by one,
// a broken write mended by reopening the stream, and the replies waited for and kept.
#include "preview/PreviewLink.h"

#include <mmsystem.h>

#include "preview/ViewerWire.h"
#include "res/PreviewLinkIds.h"

namespace {
const DWORD kReplyBlock = 0x8000;
// More than this many bytes make a reply worth reading.
const DWORD kReplyThreshold = 6;
// Milliseconds between two looks at an idle stream.
const ULONGLONG kIdleLook = 200;
}  // namespace

DWORD WINAPI CPreviewLink::PipeThreadMain(LPVOID self)
{
    return static_cast<CPreviewLink*>(self)->RunPipeThread();
}

namespace {
// Asks for a 1 ms timer while the pipe thread lives: its passes begin with a 1 ms sleep, which
// the system's default timer would stretch to a whole tick (about 16 ms) per message.
class FineTimer
{
public:
    FineTimer() : m_set(::timeBeginPeriod(1) == TIMERR_NOERROR) {}
    ~FineTimer()
    {
        if (m_set)
            ::timeEndPeriod(1);
    }
    FineTimer(const FineTimer&) = delete;
    FineTimer& operator=(const FineTimer&) = delete;

private:
    bool m_set;
};
}  // namespace

DWORD CPreviewLink::RunPipeThread()
{
    const FineTimer timer;
    std::vector<BYTE> reply;
    std::vector<BYTE> message;
    try {
        reply.resize(kReplyBlock);
        message.reserve(0x10000);
    } catch (...) {
        SetError(StateFatal, IDS_PREVIEW_NO_MEMORY);
        return 1;
    }
    if (!IsStreamOpen()) {
        SetError(StateFatal, IDS_PREVIEW_PIPE_ENDED);
        return 1;
    }
    ULONGLONG lastLook = ::GetTickCount64();
    for (;;) {
        ::Sleep(1);
        if (IsStopRequested())
            return 0;
        const int readable = GetReadableSize(0, 0);
        if (readable < 0) {
            if (GetErrorState() != StateFatal)
                SetError(StateFatal, IDS_PREVIEW_BUFFER_ERROR);
            return 1;
        }
        // A run is sent once the target took its last message: runs are queued whole, so
        // when nothing waits any more, so was the run whose start was read last.
        if (readable == 0)
            QueuedMessagesSent();
        if (readable == 0) {
            // Nothing to send: a target that went away is noticed all the same, a few times a
            // second.
            if (::GetTickCount64() - lastLook >= kIdleLook) {
                lastLook = ::GetTickCount64();
                if (IsStreamBroken(m_stream.load(std::memory_order_acquire)) && !ReopenBrokenIdleStream())
                    return IsStopRequested() ? 0 : 1;
            }
            continue;
        }
        // Runs are queued whole, so a message is never cut at the ring's writer.
        BYTE head[4];
        if (Read(head, 4, FALSE, 0, 0) != 4) {
            SetError(StateFatal, IDS_PREVIEW_BUFFER_ERROR);
            return 1;
        }
        const WORD length = (WORD)(head[2] | (head[3] << 8));
        if (length < 4) {
            SetError(StateFatal, IDS_PREVIEW_BUFFER_ERROR);
            return 1;
        }
        // The block is as long as the message says, whatever its type.
        message.assign(head, head + 4);
        message.resize(length);
        if (length > 4 && Read(&message[4], length - 4u, FALSE, 0, 0) != length - 4u) {
            SetError(StateFatal, IDS_PREVIEW_BUFFER_ERROR);
            return 1;
        }
        const WORD type = (WORD)(head[0] | (head[1] << 8));
        if (type == WireStart)
            StartOfRunRead();
        if (type == WireRegisterWrite && length >= 8) {
            const DWORD address =
                message[4] | (message[5] << 8) | (message[6] << 16) | ((DWORD)message[7] << 24);
            if (address == CViewerWire::kDisplayControl && !RestUnlessStopped(m_timing.displayPause))
                return 0;
        }
        if (!WriteWithReconnect(message.data(), length))
            return IsStopRequested() ? 0 : 1;
        if (!CViewerWire::ExpectsReply(message.data(), length))
            continue;
        if (!ReceiveReply(reply))
            return IsStopRequested() ? 0 : 1;
    }
}

bool CPreviewLink::WriteWithReconnect(const BYTE* message, DWORD size)
{
    DWORD written = 0;
    if (::WriteFile(m_stream.load(std::memory_order_acquire), message, size, &written, nullptr) &&
        written == size)
        return true;
    if (IsStopRequested())
        return false;
    // Only the stream is closed and opened again here; the notice window follows on the
    // user-interface thread.
    HANDLE stream = nullptr;
    if (!ReplaceBrokenStream(stream))
        return false;
    if (!CViewerPackage::IsValidStream(stream)) {
        SetError(StateRetryable, 0);
        return false;
    }
    m_stream.store(stream, std::memory_order_release);
    m_reopened.store(true, std::memory_order_release);
    if (!RestUnlessStopped(m_timing.retryPause))
        return false;
    const DWORD start = ::GetTickCount();
    for (;;) {
        written = 0;
        if (::WriteFile(stream, message, size, &written, nullptr) && written == size)
            return true;
        if (::GetTickCount() - start > m_timing.retryLimit) {
            SetError(StateRetryable, 0);
            return false;
        }
        if (!RestUnlessStopped(m_timing.retryPause))
            return false;
    }
}

bool CPreviewLink::ReplaceBrokenStream(HANDLE& stream)
{
    HANDLE broken = m_stream.exchange(nullptr, std::memory_order_acq_rel);
    if (CViewerPackage::IsValidStream(broken))
        ::CloseHandle(broken);
    if (!RestUnlessStopped(m_timing.reopenDelay))
        return false;
    stream = m_package->OpenStream();
    return true;
}

bool CPreviewLink::ReopenBrokenIdleStream()
{
    HANDLE stream = nullptr;
    if (!ReplaceBrokenStream(stream))
        return false;
    if (!CViewerPackage::IsValidStream(stream)) {
        if (IsRunUnderWay()) {
            // A run is being made ready (its converter may still run): the target broke it
            // off before its first message, and the user is asked as for any broken run.
            SetError(StateRetryable, 0);
            return false;
        }
        // Nothing was being sent, so there is nothing to retry: the connection is gone.
        m_lost.store(true, std::memory_order_release);
        WakeUserInterface();
        return false;
    }
    m_stream.store(stream, std::memory_order_release);
    m_reopened.store(true, std::memory_order_release);
    WakeUserInterface();
    return true;
}

bool CPreviewLink::ReceiveReply(std::vector<BYTE>& buffer)
{
    HANDLE stream = m_stream.load(std::memory_order_acquire);
    for (int tries = 0;; ++tries) {
        if (tries >= m_timing.replyTries) {
            SetError(StateFatal, IDS_PREVIEW_REPLY_TIMEOUT);
            return false;
        }
        if (!RestUnlessStopped(m_timing.replyPoll))
            return false;
        DWORD waiting = 0;
        if (::PeekNamedPipe(stream, nullptr, 0, nullptr, &waiting, nullptr) && waiting > kReplyThreshold)
            break;
    }
    DWORD read = 0;
    BOOL ok = ::ReadFile(stream, buffer.data(), (DWORD)buffer.size(), &read, nullptr);
    if (!ok && ::GetLastError() == ERROR_MORE_DATA) {
        // A reply longer than the block is no reply of the viewer: the rest is read and dropped
        // so it is not taken for the next one.
        std::vector<BYTE> rest(kReplyBlock);
        DWORD more = 0;
        while (!::ReadFile(stream, rest.data(), (DWORD)rest.size(), &more, nullptr) &&
               ::GetLastError() == ERROR_MORE_DATA) {
        }
        return true;
    }
    if (!ok || read < kReplyThreshold) {
        SetError(StateFatal, IDS_PREVIEW_REPLY_LENGTH);
        return false;
    }
    m_replies.Add(buffer.data(), read);
    return true;
}
