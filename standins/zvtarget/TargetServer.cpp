// TargetServer.cpp - the simulator's pipe loop, log and stream faults.
#include "TargetServer.h"

#include "standins/TargetDisplay.h"
#include "standins/TargetPicture.h"
#include "standins/ViewerStandin.h"

namespace {
// One read takes at most this many bytes (65536); ReadMessage joins the parts of a longer message.
const DWORD kReadBuffer = 0x10000;
const DWORD kReplyBuffer = 0x10000;
}

// The quit event is manual-reset, so once set it ends every later wait as well. The accept event
// is auto-reset, so one wait uses it up. The reading event starts set, so messages are taken until
// a hold resets it.
CTargetServer::CTargetServer(const std::string& logPath, DWORD bufferSize)
    : m_logPath(logPath), m_bufferSize(bufferSize), m_quit(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      m_accept(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      m_reading(CreateEventA(nullptr, TRUE, TRUE, nullptr)),
      m_io(CreateEventA(nullptr, TRUE, FALSE, nullptr)), m_start(GetTickCount())
{
    InitializeCriticalSection(&m_lock);
}

CTargetServer::~CTargetServer()
{
    CloseInstance();
    CloseHandle(m_io);
    CloseHandle(m_reading);
    CloseHandle(m_accept);
    CloseHandle(m_quit);
    DeleteCriticalSection(&m_lock);
}

// The fields go into the line as they are, so callers pass ready JSON members; only the violation
// is escaped here. Log takes no lock itself: the calls in this file all come from the thread
// running Serve, which keeps the sequence numbers in order.
void CTargetServer::Log(const char* direction, const std::string& fields, const std::string& violation)
{
    std::string line = ViewerStandin::Format("{\"seq\":%d,\"time\":%lu,\"dir\":\"%s\"", ++m_sequence,
                                             (unsigned long)(GetTickCount() - m_start), direction);
    if (!fields.empty())
        line += "," + fields;
    if (!violation.empty()) {
        std::string escaped;
        // A quote or backslash gets a backslash in front, so bad "x" is written as bad \"x\" and
        // the line stays one JSON object.
        for (char c : violation)
            escaped += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
        line += ",\"violation\":\"" + escaped + "\"";
    }
    ViewerStandin::AppendLine(m_logPath, line + "}");
}

// Does nothing while an instance exists, so main can create the pipe before it prints "ready" and
// Serve can call this again on every pass.
BOOL CTargetServer::Listen() { return m_pipe != INVALID_HANDLE_VALUE || CreateInstance(); }

BOOL CTargetServer::CreateInstance()
{
    // One instance: the target serves one editor at a time. Without an input buffer a write of
    // the editor ends only when the target has read it, so a broken pipe loses no written
    // message; replies are buffered, so that two of them may wait together.
    m_pipe = CreateNamedPipeA(ViewerStandin::kPipeName, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                              PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, kReplyBuffer,
                              m_bufferSize, 0, nullptr);
    return m_pipe != INVALID_HANDLE_VALUE;
}

// Resetting the handle makes a second call harmless and lets the next Listen create a fresh
// instance.
void CTargetServer::CloseInstance()
{
    if (m_pipe == INVALID_HANDLE_VALUE)
        return;
    DisconnectNamedPipe(m_pipe);
    CloseHandle(m_pipe);
    m_pipe = INVALID_HANDLE_VALUE;
}

// Ends an overlapped operation the same thread began on m_io. The quit event stands first because
// the lowest signalled index is returned, so quitting wins when both are set.
CTargetServer::Wait CTargetServer::WaitIo(OVERLAPPED& overlapped, DWORD& transferred)
{
    HANDLE waits[2] = {m_quit, m_io};
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0) {
        CancelIo(m_pipe);
        // The OVERLAPPED lives on the caller's stack, so the cancelled operation must have
        // finished before this returns; otherwise the system could still write into a dead frame.
        GetOverlappedResult(m_pipe, &overlapped, &transferred, TRUE);
        return Quitting;
    }
    // Failed leaves the cause in GetLastError, which ReadMessage needs to tell a partial message
    // from a broken pipe.
    return GetOverlappedResult(m_pipe, &overlapped, &transferred, FALSE) ? Done : Failed;
}

CTargetServer::Wait CTargetServer::Connect()
{
    OVERLAPPED overlapped = {};
    overlapped.hEvent = m_io;
    ResetEvent(m_io);
    if (ConnectNamedPipe(m_pipe, &overlapped))
        return Done;
    const DWORD error = GetLastError();
    // A client may open the pipe between its creation and ConnectNamedPipe; that error means it is
    // already connected.
    if (error == ERROR_PIPE_CONNECTED)
        return Done;
    if (error != ERROR_IO_PENDING)
        return Failed;
    DWORD transferred = 0;
    return WaitIo(overlapped, transferred);
}

CTargetServer::Wait CTargetServer::WaitWhileHeld()
{
    HANDLE waits[2] = {m_quit, m_reading};
    return WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 ? Quitting : Done;
}

// Reads until one whole message is gathered. With 70000 bytes, the first read gives 65536 and
// ERROR_MORE_DATA, the second 4464 and success. Any other error, such as the client leaving, ends
// in Failed.
CTargetServer::Wait CTargetServer::ReadMessage(std::vector<BYTE>& message)
{
    message.clear();
    std::vector<BYTE> buffer(kReadBuffer);
    for (;;) {
        OVERLAPPED overlapped = {};
        overlapped.hEvent = m_io;
        ResetEvent(m_io);
        DWORD transferred = 0;
        BOOL done = ReadFile(m_pipe, buffer.data(), kReadBuffer, &transferred, &overlapped);
        DWORD error = done ? ERROR_SUCCESS : GetLastError();
        if (!done && error == ERROR_IO_PENDING) {
            const Wait waited = WaitIo(overlapped, transferred);
            if (waited == Quitting)
                return waited;
            error = waited == Done ? ERROR_SUCCESS : GetLastError();
        } else if (done || error == ERROR_MORE_DATA) {
            // Done at once, or a part of a longer message: the count comes from the overlapped result.
            GetOverlappedResult(m_pipe, &overlapped, &transferred, FALSE);
        }
        message.insert(message.end(), buffer.begin(), buffer.begin() + transferred);
        if (error == ERROR_SUCCESS)
            return Done;
        if (error != ERROR_MORE_DATA)
            return Failed;
    }
}

// The pipe is in message mode, so each call sends one separate message.
CTargetServer::Wait CTargetServer::Write(const BYTE* bytes, size_t size)
{
    OVERLAPPED overlapped = {};
    overlapped.hEvent = m_io;
    ResetEvent(m_io);
    DWORD transferred = 0;
    if (!WriteFile(m_pipe, bytes, (DWORD)size, &transferred, &overlapped)) {
        if (GetLastError() != ERROR_IO_PENDING)
            return Failed;
        const Wait waited = WaitIo(overlapped, transferred);
        if (waited != Done)
            return waited;
    }
    return Done;
}

// The one-reply faults are copied and cleared together under the lock, then acted on without it,
// so commands still run during a delay, and a fault set meanwhile falls on the following reply.
// The delay comes first; a drop then outranks both short replies.
CTargetServer::Wait CTargetServer::SendReply(const std::vector<BYTE>& reply)
{
    Lock();
    TargetFaults taken = m_faults;
    m_faults.delayNextReplyMs = 0;
    m_faults.dropNextReply = m_faults.loneShortReply = m_faults.shortBeforeReply = false;
    Unlock();
    // Waiting on the quit event instead of sleeping lets Quit cut the delay short; a timeout means
    // the delay has passed.
    if (taken.delayNextReplyMs > 0 && WaitForSingleObject(m_quit, taken.delayNextReplyMs) == WAIT_OBJECT_0)
        return Quitting;
    static const BYTE shortReply[5] = {0x82, 0x01, 0x05, 0x00, 0x00};
    if (taken.dropNextReply) {
        Log("event", "\"event\":\"reply dropped\"");
        return Done;
    }
    if (taken.loneShortReply || taken.shortBeforeReply) {
        Log("out", CTargetMachine::DescribeReply(shortReply, sizeof shortReply));
        const Wait written = Write(shortReply, sizeof shortReply);
        // A lone short reply replaces the real one, so it stops here; otherwise the real reply
        // follows as a second message.
        if (written != Done || taken.loneShortReply)
            return written;
    }
    Log("out", CTargetMachine::DescribeReply(reply.data(), reply.size()));
    return Write(reply.data(), reply.size());
}

CTargetServer::Wait CTargetServer::ServeClient()
{
    std::vector<BYTE> message;
    for (;;) {
        if (WaitWhileHeld() == Quitting)
            return Quitting;
        const Wait read = ReadMessage(message);
        if (read != Done) {
            if (read == Failed)
                Log("event", ViewerStandin::Format("\"event\":\"disconnect\",\"error\":%lu", GetLastError()));
            return read;
        }
        TargetOutcome outcome;
        Lock();
        // Receive may complete a run; comparing the count before and after shows whether new
        // pictures are due. They are written under the same lock, so no command changes the
        // machine while it is drawn.
        const int runs = m_machine.GetCompletedRuns();
        m_machine.Receive(message.data(), message.size(), outcome);
        ++m_messages;
        Log("in", outcome.fields, outcome.violation);
        if (m_machine.GetCompletedRuns() != runs)
            WritePictures();
        // Counts down only while positive: with 2, the first message leaves 1 and is answered, the
        // second reaches 0 and breaks the pipe. At 0 it stays off.
        const bool breakNow = m_faults.breakAfterMessages > 0 && --m_faults.breakAfterMessages == 0;
        Unlock();
        if (breakNow) {
            // The pipe breaks before the message is answered, as a cable pulled out would.
            Log("event", "\"event\":\"break\"");
            // Tells Serve that this Failed was a planned break and not a client leaving.
            m_broken = true;
            return Failed;
        }
        // Sent after Unlock, because a delay or a slow reader could otherwise block the command
        // thread.
        if (outcome.hasReply) {
            const Wait sent = SendReply(outcome.reply);
            if (sent != Done)
                return sent;
        }
    }
}

void CTargetServer::WritePictures()
{
    if (m_pictureFolder.empty())
        return;
    // Fails harmlessly when the folder exists already.
    CreateDirectoryA(m_pictureFolder.c_str(), nullptr);
    for (int bg = 0; bg < 4; ++bg)
        CTargetPicture::Write(m_machine, bg, m_pictureFolder + ViewerStandin::Format("\\bg%d.bmp", bg));
    CTargetDisplay::Write(m_machine, m_pictureFolder + "\\display.bmp");
}

bool CTargetServer::WaitToAccept(int ms)
{
    HANDLE waits[2] = {m_quit, m_accept};
    // True for both a timeout and Accept; only the quit event, at index 0, gives false.
    return WaitForMultipleObjects(2, waits, FALSE, ms < 0 ? INFINITE : (DWORD)ms) != WAIT_OBJECT_0;
}

// Each pass creates an instance if none is left, waits for a client, serves it and closes the
// instance.
BOOL CTargetServer::Serve()
{
    for (;;) {
        if (!Listen())
            return FALSE;
        const Wait connected = Connect();
        if (connected == Quitting)
            return TRUE;
        Lock();
        // Refused and failed connections count too.
        ++m_connections;
        const bool refuse = connected == Done && m_faults.refuseConnections > 0;
        if (refuse)
            --m_faults.refuseConnections;
        const DWORD refuseAfterMs = (DWORD)m_faults.refuseAfterMs;
        Unlock();
        // A viewer busy or crashing on connect may take the connection and drop it only after
        // a while, without reading what came meanwhile.
        if (refuse && refuseAfterMs > 0 && WaitForSingleObject(m_quit, refuseAfterMs) == WAIT_OBJECT_0)
            return TRUE;
        if (connected == Failed || refuse) {
            // Closed before it is logged: a client that reads the log knows its stream is gone.
            CloseInstance();
            Log("event", refuse ? "\"event\":\"refused\"" : "\"event\":\"connect failed\"");
            continue;
        }
        Log("event", "\"event\":\"connect\"");
        const Wait served = ServeClient();
        CloseInstance();
        if (served == Quitting)
            return TRUE;
        // After an ordinary disconnect the pipe is offered again at once.
        if (!m_broken)
            continue;
        m_broken = false;
        Lock();
        const int reconnectMs = m_faults.reconnectAfterMs;
        Unlock();
        // No instance exists during this wait, so clients find no pipe until the time is up or
        // Accept is called.
        if (!WaitToAccept(reconnectMs))
            return TRUE;
    }
}
