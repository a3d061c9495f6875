// The fake viewer end of the stream.
#include "FakeViewer.h"

#include "preview/ViewerWire.h"

namespace {
// Reads the low byte first, the byte order of the messages, whatever the alignment of p.
WORD U16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }
// The top byte is cast before the shift because as an int a value from 0x80 up would be shifted
// into the sign bit.
DWORD U32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((DWORD)p[3] << 24); }

// In a message pipe one WriteFile call makes one message, so a reply has to be passed in one
// piece.
void WriteAll(HANDLE pipe, const std::vector<BYTE>& bytes)
{
    DWORD written = 0;
    ::WriteFile(pipe, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
}
}  // namespace

FakeViewer::FakeViewer()
{
    // The process id separates test programs running at the same time, the counter separates
    // viewers within one program.
    static std::atomic<int> serial{0};
    m_name = "\\\\.\\pipe\\tessarin-test-viewer-" + std::to_string(::GetCurrentProcessId()) + "-" +
             std::to_string(++serial);
    // m_served is set once Serve has returned, for whatever reason. The wait below therefore also
    // ends if the pipe could not be created.
    m_thread = std::thread([this]() {
        Serve();
        m_served = true;
    });
    // The first pipe instance is there before anyone connects.
    while (!m_listening.load() && !m_served.load())
        ::Sleep(1);
}

FakeViewer::~FakeViewer()
{
    // Serve looks at m_quit between connections, not while it reads messages, so clients must have
    // closed their handles before the viewer is destroyed.
    m_quit = true;
    stopReading = false;
    // A waiting ConnectNamedPipe ends only when a client comes. The serving thread may be just
    // about to make its next instance, so clients come until the thread has ended.
    while (!m_served.load()) {
        HANDLE client = ::CreateFileA(m_name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      0, nullptr);
        if (client != INVALID_HANDLE_VALUE)
            ::CloseHandle(client);
        else
            ::Sleep(1);
    }
    m_thread.join();
}

// Returns a handle the caller must close, or nullptr, not INVALID_HANDLE_VALUE, after 50 failed
// tries of up to 20 ms each.
HANDLE FakeViewer::Connect()
{
    for (int i = 0; i < 50; ++i) {
        HANDLE client = ::CreateFileA(m_name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      0, nullptr);
        if (client != INVALID_HANDLE_VALUE) {
            // A client handle starts in byte mode; in message mode a read stops at the end of one
            // reply.
            DWORD mode = PIPE_READMODE_MESSAGE;
            ::SetNamedPipeHandleState(client, &mode, nullptr, nullptr);
            return client;
        }
        ::WaitNamedPipeA(m_name.c_str(), 20);
    }
    return nullptr;
}

// Runs on the viewer's thread and serves one client at a time: it reads a message, stores it,
// answers it and repeats until the client goes or breakAfter is reached.
void FakeViewer::Serve()
{
    // The length field of a message has 16 bits, so 64 KB hold the longest one.
    std::vector<BYTE> buffer(0x10000);
    bool first = true;
    while (!m_quit) {
        // The first instance is made unasked; after a connection ends, new clients find no pipe
        // until acceptAgain is set.
        if (!first && !acceptAgain) {
            ::Sleep(10);
            continue;
        }
        first = false;
        HANDLE pipe = ::CreateNamedPipeA(m_name.c_str(), PIPE_ACCESS_DUPLEX,
                                         PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 0x10000,
                                         0x10000, 0, nullptr);
        if (pipe == INVALID_HANDLE_VALUE)
            return;
        m_listening = true;
        // A client may connect between the creation of the pipe and this call. ConnectNamedPipe
        // then fails with ERROR_PIPE_CONNECTED, which is a success here.
        const bool connected = ::ConnectNamedPipe(pipe, nullptr) || ::GetLastError() == ERROR_PIPE_CONNECTED;
        m_listening = false;
        if (!connected) {
            ::CloseHandle(pipe);
            continue;
        }
        // This client may be the one the destructor sent to wake the thread, so it is not counted.
        if (m_quit) {
            ::CloseHandle(pipe);
            return;
        }
        ++m_connections;
        for (;;) {
            // While reading is stopped the pipe buffer fills up, which lets a test see how the
            // sender copes with a viewer that hangs.
            while (stopReading && !m_quit)
                ::Sleep(10);
            DWORD read = 0;
            if (!::ReadFile(pipe, buffer.data(), (DWORD)buffer.size(), &read, nullptr) || read < 4)
                break;
            ReceivedMessage message;
            message.bytes.assign(buffer.begin(), buffer.begin() + read);
            message.type = U16(&buffer[0]);
            message.length = U16(&buffer[2]);
            // These types carry an address at byte 4 and a count at byte 8, so both can be read
            // only from 12 bytes on.
            if ((message.type == 259 || message.type == 261 || message.type == 258) && read >= 12) {
                message.address = U32(&buffer[4]);
                message.count = U32(&buffer[8]);
            }
            {
                std::lock_guard<std::mutex> hold(m_lock);
                m_received.push_back(message);
            }
            // Stored and counted before the answer, so a client that has its reply also finds the
            // message in Received. The count runs on across connections.
            const int count = ++m_count;
            Answer(pipe, message);
            if (breakAfter >= 0 && count == breakAfter) {
                // Works once: the next connection is not broken again. The disconnect below
                // discards a reply the client has not read yet.
                breakAfter = -1;
                break;
            }
        }
        ::DisconnectNamedPipe(pipe);
        ::CloseHandle(pipe);
    }
}

// Replies only to types 258, 512 and 583; replyMode can hold the reply back or spoil it.
void FakeViewer::Answer(HANDLE pipe, const ReceivedMessage& message)
{
    if (message.type != 258 && message.type != 512 && message.type != 583)
        return;
    // Read once, so a test changing the mode meanwhile cannot mix two modes in one answer.
    const int mode = replyMode.load();
    if (mode == ReplyNone)
        return;
    if (mode == ReplyLoneShort || mode == ReplyShortThenFull) {
        // A message of only 5 bytes. With ReplyShortThenFull the normal reply follows as a second
        // message.
        WriteAll(pipe, {0x82, 0x01, 5, 0, 0});
        if (mode == ReplyLoneShort)
            return;
    }
    std::vector<BYTE> reply;
    if (message.type == 258) {
        const DWORD size = message.count;
        // A header of 10 bytes, then the data. A count of 4 gives 14 bytes ending in 0x10, 0x11,
        // 0x12, 0x13, a pattern the test can predict.
        reply.resize(10 + size);
        reply[0] = 0x82;
        reply[1] = 0x01;
        reply[2] = (BYTE)reply.size();
        reply[3] = (BYTE)(reply.size() >> 8);
        memcpy(&reply[4], &size, 4);
        for (DWORD i = 0; i < size; ++i)
            reply[10 + i] = (BYTE)(0x10 + i);
    } else if (message.type == 583) {
        reply.assign(20, 0);
        reply[0] = 0x87;
        reply[1] = 0x02;
        reply[2] = 20;
        // Bytes 4 and 5 of the request come back, so the client can match the reply to its
        // request.
        reply[6] = message.bytes[4];
        reply[7] = message.bytes[5];
        reply[8] = 7;
        reply[10] = 9;
    } else {
        reply = {0x84, 0x01, 8, 0, 0, 0, 1, 0};
        if (mode == ReplyOfOtherType)
            reply[0] = 0x99;
    }
    WriteAll(pipe, reply);
}

// Returns true once a new pipe instance is waiting for a client, and false if that takes longer
// than timeout milliseconds.
bool FakeViewer::AcceptAgain(DWORD timeout)
{
    acceptAgain = true;
    const DWORD start = ::GetTickCount();
    while (!m_listening.load()) {
        // The unsigned difference stays right even when the tick counter wraps around to 0.
        if (::GetTickCount() - start > timeout)
            return false;
        ::Sleep(5);
    }
    return true;
}

std::vector<ReceivedMessage> FakeViewer::Received()
{
    // Returns a copy made under the lock, so the caller can walk through it while the thread goes
    // on adding messages.
    std::lock_guard<std::mutex> hold(m_lock);
    return m_received;
}

// Counts all messages since the viewer started, not just those that arrive after the call.
bool FakeViewer::WaitForMessages(size_t count, DWORD timeout)
{
    const DWORD start = ::GetTickCount();
    while (Received().size() < count) {
        if (::GetTickCount() - start > timeout)
            return false;
        ::Sleep(5);
    }
    return true;
}

bool FakeViewer::WaitForType(WORD type, DWORD timeout)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        // Searches the whole history, so an earlier message of this type is enough. The search
        // comes before the time check and runs at least once even with a timeout of 0.
        for (const ReceivedMessage& message : Received())
            if (message.type == type)
                return true;
        if (::GetTickCount() - start > timeout)
            return false;
        ::Sleep(5);
    }
}
