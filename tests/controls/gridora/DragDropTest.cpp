// Drag and drop of colour blocks with real mouse input: between two controls of this
// process, inside one control (a move), and to and from a second process (this test
// program started again as a peer that hosts one control).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "GridoraFixture.h"
#include "support/MessagePump.h"

namespace {

const char kPeerRole[] = "TESSARIN_GRIDORA_PEER";
const char kPeerOut[] = "TESSARIN_GRIDORA_PEER_OUT";
const char kPeerReady[] = "TessarinGridoraPeerReady";
const int kPeerLeft = 320;

class GridoraDragDrop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        // Start with the pointer away from every window and no button held.
        InputLeft(false);
        InputMoveTo({700, 500});
        PumpMessages();
    }
    void TearDown() override
    {
        OleSetClipboard(nullptr);
        OleUninitialize();
    }
};

// Presses at from, moves through via and releases at to (screen points), all queued at
// once: the drag loop started by the first move takes the rest.
void DragWithInput(POINT from, POINT via, POINT to)
{
    InputMoveTo(from);
    PumpMessages();
    InputLeft(true);
    PumpMessages();
    InputMoveTo(via);
    InputMoveTo(to);
    InputLeft(false);
}

TEST_F(GridoraDragDrop, ARectangleDraggedToAnotherControlIsWrittenThere)
{
    CHostedGrid a(0, 0), b(kPeerLeft, 0);
    a.control->SetSelections(1, 1, 2, 2);
    b.control->SetKeepSelection(2);
    DragWithInput(a.ScreenPoint(1, 1), a.ScreenPoint(3, 3), b.ScreenPoint(5, 5));
    ASSERT_TRUE(PumpUntil([&] { return b.container->Sink()->Count(evPasted) > 0; }));
    EXPECT_EQ(0x1000 + 17, b.control->GetPalette(16 * 5 + 5));
    EXPECT_EQ(0x1000 + 18, b.control->GetPalette(16 * 5 + 6));
    EXPECT_EQ(0x1000 + 33, b.control->GetPalette(16 * 6 + 5));
    EXPECT_EQ(0x1000 + 34, b.control->GetPalette(16 * 6 + 6));
    EXPECT_EQ(0x1000 + 87, b.control->GetPalette(16 * 5 + 7));
    EXPECT_EQ(1, b.container->Sink()->Count(evPrePaste));
    EXPECT_EQ(85, b.control->GetSelection(0));
    // nKeepSelection 0 in the source: its selection collapsed to selector 0.
    short start, len;
    ASSERT_TRUE(a.control->GetSelectLine(&start, &len));
    EXPECT_EQ(17, start);
    EXPECT_EQ(1, len);
    EXPECT_FALSE(a.control->IsDragArmed());
    EXPECT_EQ(0, a.control->GetCaptureMode());
}

TEST_F(GridoraDragDrop, ARunDraggedAlongItsRowIsMovedThere)
{
    CHostedGrid a(0, 0);
    a.control->SetSelectMode(1);
    a.control->SetEnableInsertMode(TRUE);
    a.control->SetKeepSelection(1);
    a.control->SetSelectLine(2, 3);
    DragWithInput(a.ScreenPoint(2, 0), a.ScreenPoint(4, 0), a.ScreenPoint(6, 0));
    ASSERT_TRUE(PumpUntil([&] { return a.container->Sink()->Count(evMoved) > 0; }));
    const std::vector<long> moved = {0, 1, 5, 6, 7, 8, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(moved, a.Colours());
    EXPECT_EQ(1, a.container->Sink()->Count(evPreMove));
    EXPECT_EQ(0, a.container->Sink()->Count(evPrePaste));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(moved[i], a.control->GetMapping(i)) << i;
    // nKeepSelection 1: the source's selection comes back after the drag.
    short start, len;
    ASSERT_TRUE(a.control->GetSelectLine(&start, &len));
    EXPECT_EQ(2, start);
    EXPECT_EQ(3, len);
}

TEST_F(GridoraDragDrop, ADragThatEndsOutsideLeavesTheOrderAlone)
{
    CHostedGrid a(0, 0);
    a.control->SetSelectMode(1);
    a.control->SetEnableInsertMode(TRUE);
    a.control->SetSelectLine(2, 3);
    DragWithInput(a.ScreenPoint(2, 0), a.ScreenPoint(6, 0), {700, 500});
    PumpUntil([&] { return !a.control->IsDragArmed(); });
    PumpMessages();
    EXPECT_FALSE(a.control->IsDragArmed());
    std::vector<long> identity;
    for (int i = 0; i < 16; ++i)
        identity.push_back(i);
    EXPECT_EQ(identity, a.Colours());
    EXPECT_EQ(0, a.container->Sink()->Count(evMoved));
}

// ---------------------------------------------------------------- two processes

std::string PeerOutPath()
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + "tessarin-gridora-peer.txt";
}

// Starts this program as a peer in a role; the handle of its process, or null.
HANDLE StartPeer(const char* role)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string command = std::string("\"") + exe + "\" --gtest_filter=GridoraPeer.Serve --gtest_color=no";
    SetEnvironmentVariableA(kPeerRole, role);
    SetEnvironmentVariableA(kPeerOut, PeerOutPath().c_str());
    STARTUPINFOA si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    BOOL ok = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableA(kPeerRole, nullptr);
    SetEnvironmentVariableA(kPeerOut, nullptr);
    if (!ok)
        return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

// Pumps messages (the peer may call back into this process) until handle is signalled.
bool PumpWhileWaiting(HANDLE handle, DWORD milliseconds)
{
    const DWORD until = GetTickCount() + milliseconds;
    for (;;) {
        DWORD now = GetTickCount();
        if (static_cast<int>(until - now) <= 0)
            return false;
        DWORD r = MsgWaitForMultipleObjects(1, &handle, FALSE, until - now, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0)
            return true;
        PumpMessages();
    }
}

// The colour values the peer wrote, one per line.
std::vector<long> PeerColours()
{
    std::vector<long> v;
    FILE* f = std::fopen(PeerOutPath().c_str(), "r");
    if (!f)
        return v;
    long x;
    while (std::fscanf(f, "%ld", &x) == 1)
        v.push_back(x);
    std::fclose(f);
    return v;
}

TEST_F(GridoraDragDrop, ABlockCopiedHereIsPastedByAnotherProcess)
{
    DeleteFileA(PeerOutPath().c_str());
    CHostedGrid a(0, 0);
    for (int i = 0; i < 4; ++i)
        a.control->SetPalette(static_cast<short>(i), 0x5000 + i);
    a.control->SetSelections(0, 0, 3, 0);
    ASSERT_TRUE(a.control->CopyToClipboard());
    HANDLE peer = StartPeer("paste");
    ASSERT_NE(nullptr, peer);
    ASSERT_TRUE(PumpWhileWaiting(peer, 30000));
    DWORD code = 1;
    GetExitCodeProcess(peer, &code);
    CloseHandle(peer);
    EXPECT_EQ(0u, code);
    const std::vector<long> got = PeerColours();
    ASSERT_EQ(16u, got.size());
    EXPECT_EQ(0x5000, got[0]);
    EXPECT_EQ(0x5003, got[3]);
    EXPECT_EQ(0x1000 + 4, got[4]);
}

TEST_F(GridoraDragDrop, ABlockDraggedIntoAnotherProcessIsDroppedThere)
{
    DeleteFileA(PeerOutPath().c_str());
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, kPeerReady);
    CHostedGrid a(0, 0);
    for (int i = 0; i < 4; ++i)
        a.control->SetPalette(static_cast<short>(i), 0x6000 + i);
    a.control->SetSelections(0, 0, 1, 0);
    HANDLE peer = StartPeer("drop");
    ASSERT_NE(nullptr, peer);
    ASSERT_TRUE(PumpWhileWaiting(ready, 30000));
    // The peer's control has the same size as this one, kPeerLeft pixels to the right.
    POINT target = a.ScreenPoint(3, 2);
    target.x += kPeerLeft;
    DragWithInput(a.ScreenPoint(0, 0), a.ScreenPoint(2, 2), target);
    EXPECT_TRUE(PumpWhileWaiting(peer, 30000));
    DWORD code = 1;
    GetExitCodeProcess(peer, &code);
    CloseHandle(peer);
    CloseHandle(ready);
    EXPECT_EQ(0u, code);
    const std::vector<long> got = PeerColours();
    ASSERT_EQ(48u, got.size());
    EXPECT_EQ(0x6000, got[2 * 16 + 3]);
    EXPECT_EQ(0x6001, got[2 * 16 + 4]);
    EXPECT_EQ(0x1000 + 2 * 16 + 5, got[2 * 16 + 5]);
}

// The peer's side: runs only when this program is started as a peer.
TEST(GridoraPeer, Serve)
{
    const char* role = std::getenv(kPeerRole);
    const char* out = std::getenv(kPeerOut);
    if (!role || !out)
        GTEST_SKIP() << "only run as a peer of the drag-and-drop tests";
    OleInitialize(nullptr);
    {
        CHostedGrid grid(kPeerLeft, 0);
        int count = 16;
        if (std::string(role) == "paste") {
            EXPECT_TRUE(grid.control->Paste(0, 0));
        } else {
            count = 48;
            HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, kPeerReady);
            ASSERT_NE(nullptr, ready);
            SetEvent(ready);
            CloseHandle(ready);
            for (int i = 0; i < 2000 && grid.container->Sink()->Count(evPasted) == 0; ++i) {
                PumpMessages();
                Sleep(10);
            }
            EXPECT_EQ(1, grid.container->Sink()->Count(evPasted));
        }
        FILE* f = std::fopen(out, "w");
        ASSERT_NE(nullptr, f);
        for (int i = 0; i < count; ++i)
            std::fprintf(f, "%ld\n", grid.control->GetPalette(static_cast<short>(i)));
        std::fclose(f);
    }
    OleUninitialize();
}

}  // namespace
