// The viewer end of the stream for the link's tests: a message-mode pipe served on a thread
// of the test, which keeps every message it receives and answers the requests, with the
// faults of a real target at hand (no reply, short replies, a broken connection, a viewer
// that stops reading). FakeViewerPackage hands the link this pipe in place of the package.
#pragma once

#include <gtest/gtest.h>

#include "preview/ViewerPackage.h"

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One message as the viewer received it.
struct ReceivedMessage {
    WORD type = 0;
    WORD length = 0;
    DWORD address = 0;  // 259, 261, 258: the address; else 0
    DWORD count = 0;    // 259, 261: n
    std::vector<BYTE> bytes;
};

class FakeViewer
{
public:
    enum ReplyMode { ReplyNormal, ReplyNone, ReplyLoneShort, ReplyShortThenFull, ReplyOfOtherType };

    FakeViewer();
    ~FakeViewer();

    // A client end of the pipe in message read mode; nullptr when none could be opened.
    HANDLE Connect();
    // The messages received so far.
    std::vector<ReceivedMessage> Received();
    // Waits until at least count messages arrived; false after timeout ms.
    bool WaitForMessages(size_t count, DWORD timeout);
    // Waits until a message of type arrived; false after timeout ms.
    bool WaitForType(WORD type, DWORD timeout);
    // The number of connections accepted.
    int Connections() const { return m_connections.load(); }
    // Takes new connections again after a break: true once the pipe is there to connect to,
    // false when it is not after timeout ms. A client that connects before that finds no pipe.
    bool AcceptAgain(DWORD timeout);

    std::atomic<int> replyMode{ReplyNormal};
    std::atomic<int> breakAfter{-1};       // drop the connection after this many messages
    std::atomic<bool> acceptAgain{true};   // take a new connection after a break
    std::atomic<bool> stopReading{false};  // the viewer hangs

private:
    void Serve();
    void Answer(HANDLE pipe, const ReceivedMessage& message);

    std::string m_name;
    std::mutex m_lock;
    std::vector<ReceivedMessage> m_received;
    std::atomic<bool> m_quit{false};
    std::atomic<int> m_connections{0};
    std::atomic<bool> m_listening{false};  // a pipe instance waits for a client
    std::atomic<bool> m_served{false};     // the serving thread has ended
    std::atomic<int> m_count{0};
    std::thread m_thread;
};

// The package as the link sees it, without libraries: loaded at once, its stream the fake
// viewer's pipe.
class FakeViewerPackage : public CViewerPackage
{
public:
    explicit FakeViewerPackage(FakeViewer& viewer) : m_viewer(viewer) {}
    int Load() override
    {
        m_loaded = true;
        return LoadDone;
    }
    void Unload() override { m_loaded = false; }
    bool IsLoaded() const override { return m_loaded; }
    bool HasStreamEntry() const override { return m_loaded; }
    HANDLE OpenStream() override
    {
        ++opens;
        if (refuse.load())
            return nullptr;
        return m_viewer.Connect();
    }
    int GetVramUseMode(int& mode) override
    {
        mode = useMode;
        return 0;
    }
    int GetVramAllocateMap(BYTE* map) override
    {
        memcpy(map, bankMap, 9);
        return 0;
    }
    int RegisterNotifyWindow(HWND) override { return 0; }
    int UnregisterNotifyWindow() override { return 0; }

    std::atomic<int> opens{0};
    std::atomic<bool> refuse{false};
    int useMode = 0;
    BYTE bankMap[9] = {};

private:
    FakeViewer& m_viewer;
    bool m_loaded = false;
};
