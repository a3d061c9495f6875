// The main frame's outline timer: each tick steps the marching selection outline of the
// active editor view, and only on the outline timer; the timer runs only while that view
// has an outline to march.
#include <gtest/gtest.h>
#include <windows.h>

#include "MainFrameFixture.h"

#include "app/TessarinApp.h"
#include "framework/MarchingOutline.h"
#include "platform/View.h"
#include "support/MessageBoxRecorder.h"

namespace {

// A view that counts the steps of its outline.
class CCountingOutlineView : public CView, public IMarchingOutline
{
    DECLARE_DYNCREATE(CCountingOutlineView)
public:
    void OnDraw(CDC*) override {}
    void StepOutlinePhase() override { ++m_steps; }
    bool HasMarchingOutline() const override { return m_outline; }
    int m_steps = 0;
    bool m_outline = true;
};
IMPLEMENT_DYNCREATE(CCountingOutlineView, CView)

class MainFrameOutlineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = OpenMainFrame(m_app);
        ASSERT_NE(nullptr, m_frame);
        m_app.m_pMainFrame = m_frame;
        m_app.m_frameCreated = TRUE;
        // The ticks are sent by the test alone: the frame's own timer is stopped.
        m_frame->KillTimer(CMainFrame::kOutlineTimer);
        PumpMessages();
    }
    void TearDown() override
    {
        m_app.m_frameCreated = FALSE;
        DestroyMainFrame(m_app, m_frame);
    }
    // A new MDI child holding a counting view, made active.
    CCountingOutlineView* OpenChild()
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CCountingOutlineView);
        auto* child = new CMDIChildWnd;
        EXPECT_TRUE(child->Create(nullptr, "Child", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CRect(0, 0, 200, 200), m_frame, &context));
        auto* view =
            DYNAMIC_DOWNCAST(CCountingOutlineView, child->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        child->SetActiveView(view);
        m_frame->MDIActivate(child);
        PumpMessages();
        return view;
    }
    void Tick(UINT_PTR id) { m_frame->SendMessage(WM_TIMER, id, 0); }

    MessageBoxRecorder m_boxes;
    CTessarinApp m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(MainFrameOutlineTest, EachOutlineTickStepsTheActiveEditorViewOnce)
{
    // Without an editor view a tick steps nothing and harms nothing.
    Tick(CMainFrame::kOutlineTimer);
    CCountingOutlineView* first = OpenChild();
    ASSERT_NE(first, nullptr);
    Tick(CMainFrame::kOutlineTimer);
    Tick(CMainFrame::kOutlineTimer);
    EXPECT_EQ(first->m_steps, 2);
    // Another timer is not the outline's.
    Tick(CMainFrame::kOutlineTimer + 100);
    EXPECT_EQ(first->m_steps, 2);
    // Only the active view marches.
    CCountingOutlineView* second = OpenChild();
    ASSERT_NE(second, nullptr);
    Tick(CMainFrame::kOutlineTimer);
    EXPECT_EQ(second->m_steps, 1);
    EXPECT_EQ(first->m_steps, 2);
}

TEST_F(MainFrameOutlineTest, TheTimerRunsOnlyWhileTheActiveViewHasAnOutlineToMarch)
{
    const HWND frame = m_frame->GetSafeHwnd();
    // A new frame and the idle work without any editor view: no timer.
    EXPECT_FALSE(m_frame->IsOutlineTimerRunning());
    m_app.OnIdle(0);
    EXPECT_FALSE(m_frame->IsOutlineTimerRunning());
    CCountingOutlineView* view = OpenChild();
    ASSERT_NE(view, nullptr);
    view->m_outline = false;
    m_app.OnIdle(0);
    EXPECT_FALSE(m_frame->IsOutlineTimerRunning());
    // A selection appears: the next idle work starts the timer, later ones keep it.
    view->m_outline = true;
    m_app.OnIdle(0);
    EXPECT_TRUE(m_frame->IsOutlineTimerRunning());
    m_app.OnIdle(0);
    EXPECT_TRUE(m_frame->IsOutlineTimerRunning());
    Tick(CMainFrame::kOutlineTimer);
    EXPECT_EQ(view->m_steps, 1);
    // The selection ends: the next tick steps nothing and stops the timer for good.
    view->m_outline = false;
    Tick(CMainFrame::kOutlineTimer);
    EXPECT_EQ(view->m_steps, 1);
    EXPECT_FALSE(m_frame->IsOutlineTimerRunning());
    EXPECT_FALSE(::KillTimer(frame, CMainFrame::kOutlineTimer));
    // Or the idle work stops it, when it comes first.
    view->m_outline = true;
    m_app.OnIdle(0);
    EXPECT_TRUE(m_frame->IsOutlineTimerRunning());
    view->m_outline = false;
    m_app.OnIdle(0);
    EXPECT_FALSE(m_frame->IsOutlineTimerRunning());
    EXPECT_FALSE(::KillTimer(frame, CMainFrame::kOutlineTimer));
}

}  // namespace
