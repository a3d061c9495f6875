// The link against a viewer served by the test: runs sent whole and in order by the pipe
// thread, replies kept or dropped, the reply faults and their messages, a broken connection
// that recovers or not, and a stop while the viewer hangs. No thread outlives its stop.
#include <gtest/gtest.h>

#include "FakeViewer.h"
#include "platform/MessageBox.h"
#include "preview/PreviewLink.h"
#include "res/PreviewLinkIds.h"

#include <algorithm>
#include <memory>

namespace {

class LinkStream : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto package = std::make_unique<FakeViewerPackage>(m_viewer);
        m_package = package.get();
        m_link = std::make_unique<CPreviewLink>(std::move(package));
        CPreviewLink::Timing& timing = m_link->GetTiming();
        timing.replyPoll = 20;
        timing.replyTries = 20;
        timing.reopenDelay = 100;
        timing.displayPause = 1;
        timing.afterRun = 10;
        m_previousHook = SetMessageBoxHook([this](const MessageBoxRequest& request) {
            m_boxes.push_back(request);
            return m_answer;
        });
    }
    void TearDown() override
    {
        m_viewer.stopReading = false;
        m_link.reset();
        SetMessageBoxHook(m_previousHook);
    }

    // A run with a BG palette and one text layer of characters and screen.
    void StartSmallRun()
    {
        CPreviewRunRecord& record = m_record;
        record.m_displayControl = 0x100;
        record.m_bg.enabled = 1;
        record.m_bg.shown[0] = 1;
        ASSERT_TRUE(m_link->OpenViewerStream());
        ASSERT_TRUE(m_link->StartRun(&record));
    }

    // Queues messages the way a run does.
    void Queue(std::function<void(CByteWriter&)> build)
    {
        CByteWriter out;
        build(out);
        ASSERT_TRUE(m_link->QueueMessages(out.Data(), out.Size()));
    }

    // Waits until the link's state is not 0; false after timeout.
    bool WaitForError(DWORD timeout)
    {
        const DWORD start = ::GetTickCount();
        while (m_link->GetErrorState() == CPreviewLink::StateNone) {
            if (::GetTickCount() - start > timeout)
                return false;
            ::Sleep(5);
        }
        return true;
    }

    FakeViewer m_viewer;
    FakeViewerPackage* m_package = nullptr;
    std::unique_ptr<CPreviewLink> m_link;
    CPreviewRunRecord m_record;
    std::vector<MessageBoxRequest> m_boxes;
    int m_answer = IDOK;
    MessageBoxHook m_previousHook;
};

TEST_F(LinkStream, ARunArrivesWholeAndInOrderAndTheThreadsEndOnStop)
{
    StartSmallRun();
    // 0, display, nine banks, nine registers, offset of BG0, eight affine, display, BG control.
    ASSERT_TRUE(m_viewer.WaitForMessages(1 + 1 + 9 + 9 + 1 + 8 + 2, 5000));
    const std::vector<ReceivedMessage> received = m_viewer.Received();
    EXPECT_EQ(0, received.front().type);
    EXPECT_EQ(259, received.back().type);
    EXPECT_EQ(0x04000008u, received.back().address);
    for (const ReceivedMessage& message : received)
        EXPECT_EQ(message.length, message.bytes.size());
    EXPECT_TRUE(m_link->WaitForTransferThread(3000));
    EXPECT_TRUE(m_link->IsTransferCompleted());
    EXPECT_TRUE(m_link->StopThreads());
    EXPECT_FALSE(m_link->IsTransferActive());
    EXPECT_EQ(CPreviewLink::StateNone, m_link->GetErrorState());
}

TEST_F(LinkStream, RepliesAreKeptOnlyWhenSomeoneTakesThem)
{
    StartSmallRun();
    ASSERT_TRUE(m_link->WaitForTransferThread(3000));
    Queue([](CByteWriter& out) {
        CViewerWire::BuildRegisterRead(out, 0x04000010, 4);
        CViewerWire::BuildAnimationPositionRead(out, 2);
        const WireAnimationRecord record = {0, 1, 0};
        CViewerWire::BuildAnimationList(out, "a", "b", nullptr, nullptr, 1, &record);
    });
    ASSERT_TRUE(m_viewer.WaitForType(512, 3000));
    const DWORD start = ::GetTickCount();
    while (m_link->GetReplies().GetCount() < 2 && ::GetTickCount() - start < 3000)
        ::Sleep(5);
    ::Sleep(100);
    // The list's answer (388) is never taken, so it is not kept at all.
    EXPECT_EQ(2u, m_link->GetReplies().GetCount());
    BYTE value[4] = {};
    EXPECT_FALSE(m_link->GetReplies().TakeRegisterValue(2, value, sizeof(value)));
    EXPECT_TRUE(m_link->GetReplies().TakeRegisterValue(4, value, sizeof(value)));
    EXPECT_EQ(0x10, value[0]);
    short x = 0, y = 0;
    EXPECT_FALSE(m_link->GetReplies().TakeAnimationPosition(3, x, y));
    EXPECT_TRUE(m_link->GetReplies().TakeAnimationPosition(2, x, y));
    EXPECT_EQ(7, x);
    EXPECT_EQ(9, y);
    EXPECT_EQ(0u, m_link->GetReplies().GetCount());
    EXPECT_EQ(CPreviewLink::StateNone, m_link->GetErrorState());
}

TEST_F(LinkStream, ReplyFaultsEndThePipeThreadWithTheirMessage)
{
    const struct {
        int mode;
        UINT message;
    } cases[] = {{FakeViewer::ReplyNone, IDS_PREVIEW_REPLY_TIMEOUT},
                 {FakeViewer::ReplyLoneShort, IDS_PREVIEW_REPLY_TIMEOUT},
                 {FakeViewer::ReplyShortThenFull, IDS_PREVIEW_REPLY_LENGTH}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        m_viewer.replyMode = c.mode;
        m_boxes.clear();
        StartSmallRun();
        ASSERT_TRUE(m_link->WaitForTransferThread(3000));
        Queue([](CByteWriter& out) { CViewerWire::BuildRegisterRead(out, 0x04000000, 4); });
        ASSERT_TRUE(WaitForError(5000));
        EXPECT_EQ(CPreviewLink::StateFatal, m_link->GetErrorState());
        EXPECT_EQ(c.message, m_link->GetErrorMessageId());
        // The idle pass stops the threads, then shows the message and forgets it.
        m_link->HandlePreviewError();
        ASSERT_EQ(1u, m_boxes.size());
        CString expected;
        expected.LoadString(c.message);
        EXPECT_EQ(0, m_boxes[0].text.Find(expected));
        EXPECT_EQ(CPreviewLink::StateNone, m_link->GetErrorState());
        EXPECT_FALSE(m_link->IsTransferActive());
        m_link->CloseViewerStream(FALSE);
        // The short piece left in the pipe goes with the connection.
    }
}

TEST_F(LinkStream, ABrokenConnectionThatRecoversLosesNoMessage)
{
    // The viewer drops the connection after the start message, before the display write
    // (which waits its pause) comes.
    m_viewer.breakAfter = 1;
    m_link->GetTiming().displayPause = 300;
    StartSmallRun();
    ASSERT_TRUE(m_viewer.WaitForMessages(31, 8000));
    ASSERT_TRUE(m_link->WaitForTransferThread(3000));
    const std::vector<ReceivedMessage> received = m_viewer.Received();
    EXPECT_EQ(31u, received.size());
    EXPECT_EQ(0, received[0].type);
    EXPECT_EQ(2, m_viewer.Connections());
    EXPECT_EQ(2, m_package->opens.load());
    EXPECT_EQ(CPreviewLink::StateNone, m_link->GetErrorState());
}

TEST_F(LinkStream, ABrokenConnectionWithoutReconnectAsksAndRetrySendsTheRunAgain)
{
    m_viewer.breakAfter = 1;
    m_link->GetTiming().displayPause = 300;
    m_viewer.acceptAgain = false;
    StartSmallRun();
    m_package->refuse = true;  // the reopen finds no viewer
    ASSERT_TRUE(WaitForError(8000));
    EXPECT_EQ(CPreviewLink::StateRetryable, m_link->GetErrorState());
    EXPECT_FALSE(m_link->IsStreamOpen());
    // Retry: the viewer is back, listening before the question is answered.
    ASSERT_TRUE(m_viewer.AcceptAgain(5000));
    m_package->refuse = false;
    m_answer = IDRETRY;
    m_link->HandlePreviewError();
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_EQ((UINT)IDS_PREVIEW_STREAM_ERROR, m_boxes[0].stringId);
    EXPECT_EQ((UINT)(MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION), m_boxes[0].type);
    ASSERT_TRUE(m_viewer.WaitForMessages(1 + 31, 8000));
    const std::vector<ReceivedMessage> received = m_viewer.Received();
    EXPECT_EQ(0, received[1].type);  // the whole run again
    EXPECT_EQ(CPreviewLink::StateNone, m_link->GetErrorState());
}

TEST_F(LinkStream, AStopWhileTheViewerHangsEndsEveryThread)
{
    m_link->GetTiming().stopWait = 2000;
    m_viewer.stopReading = true;
    StartSmallRun();
    ASSERT_TRUE(m_link->WaitForTransferThread(3000));
    // More than the pipe holds: the pipe thread waits in its write.
    for (int i = 0; i < 8; ++i)
        Queue([](CByteWriter& out) {
            std::vector<BYTE> data(0x8000, 0x5A);
            CViewerWire::BuildMemoryWrites(out, 0x06000000, (DWORD)data.size(), data.data());
        });
    ::Sleep(300);
    const DWORD start = ::GetTickCount();
    EXPECT_TRUE(m_link->CloseViewerStream(FALSE));
    EXPECT_LT(::GetTickCount() - start, 9000u);
    EXPECT_FALSE(m_link->IsTransferActive());
    EXPECT_FALSE(m_link->IsStreamOpen());
}

TEST_F(LinkStream, ASecondRunWhileTheFirstIsBuiltIsRefusedWith259)
{
    StartSmallRun();
    // The transfer thread rests a second after queueing.
    m_link->GetTiming().afterRun = 1000;
    ASSERT_TRUE(m_link->WaitForTransferThread(3000));
    ASSERT_TRUE(m_link->StartRun(&m_record));
    EXPECT_FALSE(m_link->StartRun(&m_record));
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_EQ((UINT)IDS_PREVIEW_RUN_BUSY, m_boxes[0].stringId);
}

TEST_F(LinkStream, AResentCharacterReachesTheViewerWithinAPass)
{
    StartSmallRun();
    ASSERT_TRUE(m_link->WaitForTransferThread(3000));
    ASSERT_TRUE(m_viewer.WaitForMessages(31, 5000));
    std::vector<DWORD> times;
    for (int i = 0; i < 20; ++i) {
        const size_t before = m_viewer.Received().size();
        std::vector<BYTE> character(64, (BYTE)i);
        const DWORD start = ::GetTickCount();
        Queue(
            [&](CByteWriter& out) { CViewerWire::BuildMemoryWrites(out, 0x06000000, 64, character.data()); });
        ASSERT_TRUE(m_viewer.WaitForMessages(before + 1, 1000));
        times.push_back(::GetTickCount() - start);
    }
    std::sort(times.begin(), times.end());
    const DWORD median = times[times.size() / 2];
    const DWORD worst = times.back();
    printf("[ figures  ] one resent character, queue to viewer: median %lu ms, at most %lu ms "
           "in 20 tries\n",
           (unsigned long)median, (unsigned long)worst);
    // A tick and a pass, with the timer's own granularity. The median is held to it: a busy
    // machine may delay a single try, but a thread that sleeps past its wake-up delays them all.
    EXPECT_LE(median, 17u + 15u);
    EXPECT_LE(worst, 500u);
}

TEST_F(LinkStream, AMissingViewerIsAConnectFailureOfItsOwnKind)
{
    m_package->refuse = true;
    EXPECT_FALSE(m_link->OpenViewerStream());
    EXPECT_EQ(CPreviewLink::ErrorNoConnection, m_link->GetErrorKind());
    EXPECT_FALSE(m_link->StartRun(&m_record));
    EXPECT_FALSE(m_link->IsTransferActive());
}

}  // namespace
