// The "Bit Change" tool window of the real main frame with the classes the program sets: the
// bit change frame with its tool bar and Apply button around the panel of pairs, which the
// character documents reach.
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "character/BitChangeDockFrame.h"
#include "character/BitChangeView.h"
#include "platform/WinApp.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "tests/app/MainFrameFixture.h"

namespace {

class BitChangeWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CMainFrame::SetToolWindowClasses(ID_VIEW_BIT_CHANGE, RUNTIME_CLASS(CBitChangeView),
                                         RUNTIME_CLASS(CBitChangeDockFrame));
    }
    void TearDown() override
    {
        DestroyMainFrame(m_app, m_frame);
        CMainFrame::SetToolWindowClasses(ID_VIEW_BIT_CHANGE, nullptr);
    }
    MessageBoxRecorder m_boxes;
    CWinApp m_app;
    CMainFrame* m_frame = nullptr;
};

}  // namespace

TEST_F(BitChangeWindowTest, TheToolWindowShowsThePanelInItsOwnFrame)
{
    m_frame = OpenMainFrame(m_app);
    ASSERT_NE(nullptr, m_frame);
    ASSERT_TRUE(m_frame->ShowDockingWindow(ID_VIEW_BIT_CHANGE));
    CView* view = m_frame->GetDockingView(ID_VIEW_BIT_CHANGE);
    ASSERT_NE(nullptr, view);
    auto* panel = dynamic_cast<CBitChangeView*>(view);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(CBitChangeView::GetPanel(), panel);
    EXPECT_EQ(panel->GetColumnCount(), 2);
    auto* frame = dynamic_cast<CBitChangeDockFrame*>(panel->GetParentFrame());
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, frame->GetApplyButton());
    EXPECT_TRUE(::IsWindowVisible(frame->GetApplyButton()->GetSafeHwnd()));
    // The bar's Add button reaches the panel through the frame.
    frame->SendMessage(WM_COMMAND, CBitChangeView::CmdAdd, 0);
    EXPECT_EQ(panel->GetRowCount(), 1);
}
