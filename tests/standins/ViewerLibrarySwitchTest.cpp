// The switches of the two library stand-ins, as the editor's wrappers meet them: failures of
// the first calls, the -1 handle, the shared block the simulator keeps, and the WM_APP
// notification posted to the registered window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/ViewerStandins.h"
#include "ViewerLibraryClient.h"

namespace {
// Calls f up to 16 times until it returns 0, as the editor's viewer-control wrappers do; the
// number of calls made, or 17 when every call failed.
template <typename F>
int CallsUntilSuccess(F f)
{
    for (int call = 1; call <= 16; ++call)
        if (f() == 0)
            return call;
    return 17;
}

int CountLines(const std::vector<std::string>& lines, const std::string& part)
{
    int count = 0;
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos)
            ++count;
    return count;
}

// Waits up to ms for a WM_APP of the window; true when one came.
bool WaitForNotification(HWND window, DWORD ms)
{
    const DWORD start = ::GetTickCount();
    MSG msg;
    do {
        if (::PeekMessageA(&msg, window, WM_APP, WM_APP, PM_REMOVE))
            return msg.wParam == 0 && msg.lParam == 0;
        ::Sleep(10);
    } while (::GetTickCount() - start < ms);
    return false;
}
}  // namespace

TEST(ViewerLibrarySwitchTest, StreamOpeningFollowsItsSwitches)
{
    struct Case {
        int failFirst;
        int returnInvalid;
        bool targetRunning;
        bool opened;
        int calls;
    };
    // null 15 times then a handle: connected; null 16 times: failed; -1 ends the retries at
    // once and is no handle; without a target every call gives null.
    const Case cases[] = {{0, 0, true, true, 1},
                          {15, 0, true, true, 16},
                          {16, 0, true, false, 16},
                          {0, 1, true, false, 1},
                          {0, 0, false, false, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.failFirst << " " << c.returnInvalid << " " << c.targetRunning);
        ViewerPackage package;
        package.SetSwitch("vksmcs", "FailFirst", c.failFirst);
        package.SetSwitch("vksmcs", "ReturnInvalid", c.returnInvalid);
        package.SetSwitch("vksmcs", "WaitMs", 0);
        if (c.targetRunning)
            ASSERT_TRUE(package.StartTarget());
        ViewerLibraryClient client;
        ASSERT_TRUE(client.Load());
        EXPECT_EQ(client.Open(), c.opened);
        const std::vector<std::string> log = package.LogLines("vksmcs.log");
        EXPECT_EQ((int)log.size(), c.calls);
        EXPECT_EQ(CountLines(log, "channel=20035 flags=0"), c.calls);
        EXPECT_EQ(CountLines(log, "result=ok"), c.opened ? 1 : 0);
    }
}

TEST(ViewerLibrarySwitchTest, OnlyTheViewerChannelOpens)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ViewerLibraryClient client;
    ASSERT_TRUE(client.Load());
    EXPECT_EQ(client.openStream(20034, 0), nullptr);
    HANDLE pipe = client.openStream(20035, 0);
    ASSERT_NE(pipe, nullptr);
    // A synchronous message-mode pipe end that belongs to the caller.
    DWORD state = 0;
    ASSERT_TRUE(::GetNamedPipeHandleStateA(pipe, &state, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(state & PIPE_NOWAIT, 0u);
    ::CloseHandle(pipe);
}

TEST(ViewerLibrarySwitchTest, VideoMemoryUseComesFromTheSharedBlock)
{
    ViewerPackage package;
    ViewerLibraryClient client;
    ASSERT_TRUE(client.Load());
    int mode = -1;
    unsigned char map[9];
    std::memset(map, 0xCC, sizeof map);
    // Without the simulator's block: the editor has the target alone.
    ASSERT_EQ(client.useMode(&mode), 0);
    ASSERT_EQ(client.allocateMap(map), 0);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(std::string((char*)map, 9), std::string(9, '\0'));

    ASSERT_TRUE(package.StartTarget());
    ASSERT_EQ(package.Command("share 1 010010000"), "ok share");
    ASSERT_EQ(client.useMode(&mode), 0);
    ASSERT_EQ(client.allocateMap(map), 0);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(std::string((char*)map, 9), std::string("\0\1\0\0\1\0\0\0\0", 9));
    EXPECT_NE(client.setMap(map), 0);
}

TEST(ViewerLibrarySwitchTest, ViewerControlCallsFailAsTheirSwitchesSay)
{
    struct Case {
        const char* key;
        int failures;
        int useModeCalls;  // until success; 17: never
        int mapCalls;
    };
    const Case cases[] = {{"FailFirst", 15, 16, 16},
                          {"FailFirst", 16, 17, 17},
                          {"FailFirst.VKS_ZvcGetVRAMUseMode", 16, 17, 1},
                          {"FailFirst.VKS_ZvcGetVRAMAllocateMap", 3, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << "=" << c.failures);
        ViewerPackage package;
        package.SetSwitch("vkszvc", c.key, c.failures);
        ViewerLibraryClient client;
        ASSERT_TRUE(client.Load());
        int mode = 0;
        unsigned char map[9] = {};
        EXPECT_EQ(CallsUntilSuccess([&] { return client.useMode(&mode); }), c.useModeCalls);
        EXPECT_EQ(CallsUntilSuccess([&] { return client.allocateMap(map); }), c.mapCalls);
        EXPECT_EQ(CountLines(package.LogLines("vkszvc.log"), "VKS_ZvcGetVRAMUseMode call="),
                  c.useModeCalls > 16 ? 16 : c.useModeCalls);
    }
}

TEST(ViewerLibrarySwitchTest, TheRegisteredWindowGetsTheNotificationUntilItIsUnregistered)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ViewerLibraryClient client;
    ASSERT_TRUE(client.Load());
    HWND window =
        ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);

    ASSERT_EQ(client.regist(window), 0);
    ASSERT_EQ(package.Command("notify"), "ok notify");
    EXPECT_TRUE(WaitForNotification(window, 3000));
    ASSERT_EQ(package.Command("notify"), "ok notify");
    EXPECT_TRUE(WaitForNotification(window, 3000));
    ASSERT_EQ(client.unregist(), 0);
    ASSERT_EQ(package.Command("notify"), "ok notify");
    EXPECT_FALSE(WaitForNotification(window, 500));
    ::DestroyWindow(window);
}
