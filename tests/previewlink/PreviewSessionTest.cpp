// The preview session against a viewer served by the test: the link connects through its
// session, which then counts the target connected and reads the share mode; a refused
// connection is named once and leaves the session idle; the session ties its link and
// transfer map together and is the running one only while it lives.
#include <gtest/gtest.h>

#include "FakeViewer.h"
#include "platform/MessageBox.h"
#include "preview/PreviewLink.h"
#include "preview/PreviewSession.h"
#include "preview/PreviewTransferMap.h"
#include "res/resource.h"

#include <memory>
#include <vector>

namespace {

class PreviewSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto package = std::make_unique<FakeViewerPackage>(m_viewer);
        m_package = package.get();
        auto link = std::make_unique<CPreviewLink>(std::move(package));
        m_link = link.get();
        m_session.SetLink(std::move(link));
        m_previousHook = SetMessageBoxHook([this](const MessageBoxRequest& request) {
            m_boxes.push_back(request);
            return IDOK;
        });
    }
    void TearDown() override
    {
        m_session.SetLink(nullptr);
        SetMessageBoxHook(m_previousHook);
    }

    FakeViewer m_viewer;
    FakeViewerPackage* m_package = nullptr;
    CPreviewSession m_session;
    CPreviewLink* m_link = nullptr;
    std::vector<MessageBoxRequest> m_boxes;
    MessageBoxHook m_previousHook;
};

}  // namespace

TEST_F(PreviewSessionTest, TheLinkConnectsThroughItsSessionWhichThenCountsTheTargetConnected)
{
    m_package->useMode = 1;
    EXPECT_FALSE(m_session.IsStreamOpen());
    EXPECT_TRUE(m_session.CanConnect());
    ASSERT_TRUE(m_link->EnsureStream(TRUE, TRUE));
    EXPECT_TRUE(m_session.m_connected);
    EXPECT_EQ(CPreviewSession::StateConnected, m_session.m_state);
    EXPECT_FALSE(m_session.CanConnect());
    EXPECT_TRUE(m_session.CanDisconnect());
    m_session.UpdateVramShareMode();
    EXPECT_TRUE(m_session.IsShareMode());
    // Connected with the stream open: nothing is opened again.
    EXPECT_TRUE(m_session.Connect(TRUE));
    EXPECT_EQ(1, m_package->opens.load());

    m_session.Disconnect();
    EXPECT_FALSE(m_session.m_connected);
    EXPECT_EQ(CPreviewSession::StateIdle, m_session.m_state);
    EXPECT_FALSE(m_link->IsStreamOpen());
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(PreviewSessionTest, ARefusedConnectionIsNamedOnlyWhenReportedAndLeavesTheSessionIdle)
{
    m_package->refuse = true;
    for (BOOL report : {FALSE, TRUE}) {
        SCOPED_TRACE(report);
        m_boxes.clear();
        EXPECT_FALSE(m_link->EnsureStream(TRUE, report));
        EXPECT_FALSE(m_session.m_connected);
        EXPECT_EQ(CPreviewSession::StateIdle, m_session.m_state);
        ASSERT_EQ(report ? 1u : 0u, m_boxes.size());
        if (report) {
            EXPECT_EQ(static_cast<UINT>(IDS_PREVIEW_NO_CONNECTION), m_boxes.back().stringId);
        }
    }
}

TEST(PreviewSession, TiesItsLinkAndMapTogetherAndIsTheRunningSessionOnlyWhileItLives)
{
    {
        CPreviewSession session;
        SetPreviewSession(&session);
        auto link = std::make_unique<CPreviewLink>();
        CPreviewLink* first = link.get();
        session.SetTransferMap(std::make_unique<CPreviewTransferMap>());
        session.SetLink(std::move(link));
        EXPECT_EQ(first, GetPreviewLink());
        EXPECT_EQ(&session, first->GetSession());
        EXPECT_EQ(session.GetTransferMap(), GetPreviewTransferMap());
        EXPECT_EQ(first, session.GetTransferMap()->GetLink());

        // A map put in later resends through the link already there; without a link it has none.
        session.SetTransferMap(std::make_unique<CPreviewTransferMap>());
        EXPECT_EQ(first, session.GetTransferMap()->GetLink());
        session.SetLink(nullptr);
        EXPECT_EQ(nullptr, session.GetTransferMap()->GetLink());
        EXPECT_EQ(nullptr, GetPreviewLink());
    }
    EXPECT_EQ(nullptr, GetPreviewSession());
    EXPECT_EQ(nullptr, GetPreviewTransferMap());
}
