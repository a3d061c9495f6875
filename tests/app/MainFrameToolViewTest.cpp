// The view classes of the main frame's tool windows: the plain view unless the program has
// set an editor's view for the window, and the plain one again once the setting is removed.
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/ToolWindowView.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "tests/app/MainFrameFixture.h"

namespace {

// A tool-window view that counts its initial updates.
class CCountingToolView : public CView
{
    DECLARE_DYNCREATE(CCountingToolView)
public:
    static int s_initialUpdates;
    void OnInitialUpdate() override
    {
        CView::OnInitialUpdate();
        ++s_initialUpdates;
    }
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CCountingToolView, CView)
int CCountingToolView::s_initialUpdates = 0;

class MainFrameToolViewTest : public testing::Test
{
protected:
    void TearDown() override
    {
        DestroyMainFrame(m_app, m_frame);
        CMainFrame::SetToolWindowClasses(ID_VIEW_BRUSH, nullptr);
    }
    MessageBoxRecorder m_boxes;
    CWinApp m_app;
    CMainFrame* m_frame = nullptr;
};

}  // namespace

TEST_F(MainFrameToolViewTest, TheBrushWindowShowsTheViewTheProgramSet)
{
    CCountingToolView::s_initialUpdates = 0;
    CMainFrame::SetToolWindowClasses(ID_VIEW_BRUSH, RUNTIME_CLASS(CCountingToolView));
    m_frame = OpenMainFrame(m_app);
    ASSERT_NE(nullptr, m_frame);
    CView* brush = m_frame->GetDockingView(ID_VIEW_BRUSH);
    ASSERT_NE(nullptr, brush);
    EXPECT_TRUE(brush->IsKindOf(RUNTIME_CLASS(CCountingToolView)));
    EXPECT_EQ(1, CCountingToolView::s_initialUpdates);
    // The other tool windows keep the plain view.
    CView* bitChange = m_frame->GetDockingView(ID_VIEW_BIT_CHANGE);
    ASSERT_NE(nullptr, bitChange);
    EXPECT_TRUE(bitChange->IsKindOf(RUNTIME_CLASS(CToolWindowView)));
}

TEST_F(MainFrameToolViewTest, RemovingTheSettingBringsThePlainViewBack)
{
    CMainFrame::SetToolWindowClasses(ID_VIEW_BRUSH, RUNTIME_CLASS(CCountingToolView));
    CMainFrame::SetToolWindowClasses(ID_VIEW_BRUSH, nullptr);
    m_frame = OpenMainFrame(m_app);
    ASSERT_NE(nullptr, m_frame);
    CView* brush = m_frame->GetDockingView(ID_VIEW_BRUSH);
    ASSERT_NE(nullptr, brush);
    EXPECT_TRUE(brush->IsKindOf(RUNTIME_CLASS(CToolWindowView)));
}
