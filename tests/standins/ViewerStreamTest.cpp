// The viewer package stand-in reached as the editor reaches it: both libraries loaded by
// path, the stream opened through the stream library, messages built by the editor's wire
// code, and the target simulator's answers and log checked.
#include <gtest/gtest.h>

#include "preview/ViewerWire.h"
#include "standins/ViewerStandin.h"
#include "support/ViewerStandins.h"
#include "ViewerLibraryClient.h"
#include "WireRuns.h"

namespace {
// A whole run in the order the target expects, with the display control and the scroll
// offset of BG0 given.
void BuildRun(CByteWriter& out, DWORD displayControl, int scrollX, int scrollY)
{
    PutRunHead(out, displayControl);
    CViewerWire::BuildScrollOffsetWrite(out, 0, scrollX, scrollY);
    const WORD controls[4] = {0, 0, 0, 0};
    PutRunTail(out, displayControl, controls);
}

std::vector<std::string> Violations(const ViewerPackage& package)
{
    std::vector<std::string> found;
    for (const TargetLogRecord& record : package.TargetLog())
        if (record.Has("violation"))
            found.push_back(record.Get("seq") + ": " + record.Get("violation"));
    return found;
}

class ViewerStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_package.IsComplete()) << ViewerPackage::BuiltPackage();
        ASSERT_TRUE(m_package.StartTarget());
        ASSERT_TRUE(m_client.Load());
        ASSERT_TRUE(m_client.Open());
    }

    // Sends one request and returns its reply (empty when none came in time).
    std::vector<BYTE> Ask(const CByteWriter& request, int polls = 80)
    {
        std::vector<BYTE> reply;
        EXPECT_TRUE(m_client.Send(request));
        if (m_client.WaitReply(reply, polls) != 0)
            reply.clear();
        return reply;
    }

    ViewerPackage m_package;
    ViewerLibraryClient m_client;
};
}  // namespace

TEST_F(ViewerStreamTest, AWholeRunIsTakenInOrderAndItsRegistersReadBack)
{
    CByteWriter run;
    BuildRun(run, 0x00010100, -1, 3);
    ASSERT_TRUE(m_client.Send(run));
    CByteWriter read;
    CViewerWire::BuildRegisterRead(read, CViewerWire::kBgScrollOffset, 4);
    const std::vector<BYTE> reply = Ask(read);

    DWORD value = 0;
    ASSERT_TRUE(CViewerWire::TakeRegisterValue(reply.data(), reply.size(), 4, &value, sizeof value));
    EXPECT_EQ(value, 0x000301FFu);
    EXPECT_EQ(m_package.Command("status"), "ok status runs=1 messages=32 connections=1 "
                                           "masks=0x001,0x000,0x000,0x000,0x000,0x000,0x000,0x000,0x000");
    EXPECT_EQ(Violations(m_package), std::vector<std::string>());
}

TEST_F(ViewerStreamTest, ABrokenPipeThatAcceptsAgainLosesNoWrittenMessage)
{
    ASSERT_EQ(m_package.Command("break 3 300"), "ok break");
    CByteWriter run;
    BuildRun(run, 0x00010100, 0, 0);
    // The editor's pipe thread: one write a message; a failed write closes the stream, waits
    // 1000 ms, opens it again and writes the same message again.
    const BYTE* bytes = run.Data();
    size_t at = 0;
    int reopened = 0;
    while (at < run.Size()) {
        const DWORD length = bytes[at + 2] | (bytes[at + 3] << 8);
        if (m_client.Send(bytes + at, length)) {
            at += length;
            continue;
        }
        m_client.Close();
        ::Sleep(1000);
        ASSERT_TRUE(m_client.Open());
        ASSERT_LT(++reopened, 3);
    }
    ASSERT_TRUE(m_package.WaitForRecords("in", 31, 5000));

    EXPECT_EQ(reopened, 1);
    std::vector<std::string> events;
    for (const TargetLogRecord& record : m_package.TargetLog())
        if (record.Has("event"))
            events.push_back(record.Get("event"));
    EXPECT_EQ(events, (std::vector<std::string>{"connect", "break", "connect"}));
    EXPECT_EQ(m_package.Command("status"), "ok status runs=1 messages=31 connections=2 "
                                           "masks=0x001,0x000,0x000,0x000,0x000,0x000,0x000,0x000,0x000");
    EXPECT_EQ(Violations(m_package), std::vector<std::string>());
}

TEST_F(ViewerStreamTest, ARefusedConnectionCarriesNoMessageAndTheNextOneDoes)
{
    // The target has taken the first connection before it is told to refuse the next one.
    ASSERT_TRUE(m_package.WaitForRecords("event", 1, 5000));
    m_client.Close();
    ASSERT_EQ(m_package.Command("refuse 1"), "ok refuse");
    CByteWriter start;
    CViewerWire::BuildStartMessage(start);
    // The target closes the refused connection, then logs it. The client learns of it within
    // the library's call (the pipe was closed before the call set it up: no stream) or at the
    // stream's first write; either way no message gets through.
    const bool opened = m_client.OpenOnce();
    ASSERT_TRUE(m_package.WaitForEvent("refused", 5000));
    if (opened)
        EXPECT_FALSE(m_client.Send(start));
    m_client.Close();
    ASSERT_TRUE(m_client.Open());
    EXPECT_TRUE(m_client.Send(start));
    ASSERT_TRUE(m_package.WaitForRecords("in", 1, 5000));
    std::vector<std::string> records;
    for (const TargetLogRecord& record : m_package.TargetLog())
        records.push_back(record.Has("event") ? record.Get("event") : record.Get("dir"));
    EXPECT_EQ(records, (std::vector<std::string>{"connect", "disconnect", "refused", "connect", "in"}));
}

TEST_F(ViewerStreamTest, AConnectionRefusedAfterAMomentTakesTheStreamButReadsNothingFromIt)
{
    ASSERT_TRUE(m_package.WaitForRecords("event", 1, 5000));
    m_client.Close();
    ASSERT_EQ(m_package.Command("refuse 1 300"), "ok refuse");
    // The target takes the connection (the library gives a stream), then drops it with the
    // message that came meanwhile unread: the write waiting on it fails.
    ASSERT_TRUE(m_client.OpenOnce());
    CByteWriter start;
    CViewerWire::BuildStartMessage(start);
    EXPECT_FALSE(m_client.Send(start));
    ASSERT_TRUE(m_package.WaitForEvent("refused", 5000));
    m_client.Close();
    ASSERT_TRUE(m_client.Open());
    EXPECT_TRUE(m_client.Send(start));
    ASSERT_TRUE(m_package.WaitForRecords("in", 1, 5000));
    std::vector<std::string> records;
    for (const TargetLogRecord& record : m_package.TargetLog())
        records.push_back(record.Has("event") ? record.Get("event") : record.Get("dir"));
    EXPECT_EQ(records, (std::vector<std::string>{"connect", "disconnect", "refused", "connect", "in"}));
}

TEST_F(ViewerStreamTest, RegisterReadsAnswerTheRegisterFileOrItsOverride)
{
    CByteWriter run;
    BuildRun(run, 0x00010100, 8, 0);
    ASSERT_TRUE(m_client.Send(run));
    struct Case {
        const char* command;  // before the read, or nullptr
        DWORD address;
        DWORD size;
        bool taken;
        DWORD value;
    };
    const Case cases[] = {
        {nullptr, CViewerWire::kDisplayControl, 4, true, 0x00010100},
        {nullptr, CViewerWire::kBgScrollOffset, 4, true, 8},
        {nullptr, CViewerWire::kBg2AffineA, 2, true, 0x100},
        {"register 0x04000010 0x1F8", CViewerWire::kBgScrollOffset, 4, true, 0x1F8},
        {"register 0x04000020 0", CViewerWire::kBg2AffineA, 2, true, 0},
        {"result 1", CViewerWire::kDisplayControl, 4, false, 0},
        {"clear", CViewerWire::kBgScrollOffset, 4, true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command ? c.command : "no command");
        if (c.command) {
            ASSERT_EQ(m_package.Command(c.command).substr(0, 2), "ok");
        }
        CByteWriter read;
        CViewerWire::BuildRegisterRead(read, c.address, c.size);
        const std::vector<BYTE> reply = Ask(read);
        ASSERT_EQ(reply.size(), 10u + c.size);
        DWORD value = 0;
        EXPECT_EQ(CViewerWire::TakeRegisterValue(reply.data(), reply.size(), c.size, &value, sizeof value) !=
                      FALSE,
                  c.taken);
        if (c.taken) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST_F(ViewerStreamTest, PositionReadsAnswerThePlacementOrItsOverride)
{
    CByteWriter list;
    const WireAnimationRecord records[2] = {{0, 4, 0}, {1, 2, 1}};
    CViewerWire::BuildAnimationList(list, "a.zcer", "a.zanr", nullptr, nullptr, 2, records);
    const std::vector<BYTE> listReply = Ask(list);
    ASSERT_EQ(listReply, (std::vector<BYTE>{0x84, 0x01, 8, 0, 0, 0, 2, 0}));  // 388: result 0, 2 accepted
    CByteWriter placements;
    CViewerWire::BuildAnimationPlacement(placements, 10, -20, 0);
    CViewerWire::BuildAnimationPlacement(placements, -3, 7, 1);
    ASSERT_TRUE(m_client.Send(placements));

    struct Case {
        const char* command;
        WORD index;
        bool taken;
        short x, y;
    };
    const Case cases[] = {
        {nullptr, 0, true, 10, -20},  {nullptr, 1, true, -3, 7},
        {nullptr, 2, false, 0, 0},    {"position 1 100 -100", 1, true, 100, -100},
        {"result 1", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        if (c.command) {
            ASSERT_EQ(m_package.Command(c.command).substr(0, 2), "ok");
        }
        CByteWriter read;
        CViewerWire::BuildAnimationPositionRead(read, c.index);
        const std::vector<BYTE> reply = Ask(read);
        ASSERT_EQ(reply.size(), 20u);
        short x = 0, y = 0;
        EXPECT_EQ(CViewerWire::TakeAnimationPosition(reply.data(), reply.size(), c.index, x, y) != FALSE,
                  c.taken);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    ASSERT_EQ(m_package.Command("listreply 389"), "ok listreply");
    const std::vector<BYTE> dropped = Ask(list);
    ASSERT_EQ(dropped.size(), 8u);
    EXPECT_EQ(dropped[0] | (dropped[1] << 8), 389);
}

TEST_F(ViewerStreamTest, ReplyFaultsGiveTheEditorsTimeOutAndShortReadCases)
{
    struct Case {
        const char* command;
        int firstPolls;   // the polls of a first wait
        int firstResult;  // 0 reply, 368 nothing in time, 369 short read
        int laterResult;  // a second wait of up to 80 polls (-1: none)
    };
    // 1500 ms: too late for the user-interface reader (about 1 s), in time for the pipe thread.
    const Case cases[] = {{"delay 1500", 10, 368, 0},
                          {"drop", 15, 368, -1},
                          {"lone5", 15, 368, -1},
                          {"short5", 15, 369, -1},
                          {"clear", 15, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        m_client.Close();
        ASSERT_TRUE(m_client.Open());
        ASSERT_EQ(m_package.Command(c.command).substr(0, 2), "ok");
        CByteWriter read;
        CViewerWire::BuildRegisterRead(read, CViewerWire::kDisplayControl, 4);
        ASSERT_TRUE(m_client.Send(read));
        std::vector<BYTE> reply;
        EXPECT_EQ(m_client.WaitReply(reply, c.firstPolls), c.firstResult);
        if (c.laterResult >= 0) {
            EXPECT_EQ(m_client.WaitReply(reply), c.laterResult);
            EXPECT_EQ(reply.size(), 14u);
        }
    }
}

TEST_F(ViewerStreamTest, TheTargetShowsTheMemoryItHoldsAndDrawsItsLayers)
{
    CByteWriter run;
    PutRunHead(run, 0x00010100);
    std::vector<BYTE> palette(512);
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = (BYTE)(i * 7);
    CViewerWire::BuildMemoryWrites(run, CViewerWire::kBgPalette, 512, palette.data());
    const WORD controls[4] = {0x0004, 0, 0, 0};
    PutRunTail(run, 0x00010100, controls);
    ASSERT_TRUE(m_client.Send(run));
    ASSERT_TRUE(m_package.WaitForRecords("in", 31, 5000));

    EXPECT_EQ(
        m_package.Command("memory 0x05000000 512"),
        ViewerStandin::Format("ok memory 0x%08lX", ViewerStandin::Crc32(palette.data(), palette.size())));
    EXPECT_EQ(m_package.Command("memory 0x07000000 4"), "error outside the target's memory");
    const std::string picture = m_package.Path("bg0.bmp");
    ASSERT_EQ(m_package.Command("picture 0 " + picture), "ok picture");
    HANDLE file =
        ::CreateFileA(picture.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(::GetFileSize(file, nullptr), 54u + 256u * 256u * 3u);
    ::CloseHandle(file);
    EXPECT_EQ(Violations(m_package), std::vector<std::string>());
}
