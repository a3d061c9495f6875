// The tool windows whose view the main frame makes only when they are first shown or their
// view is asked for (Project, Bit Change, Preview Setup): none of them is made while the
// frame opens with its tool windows hidden, the View commands make and show them, and the
// other tool windows keep their views from the start.
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/ProjectDockFrame.h"
#include "app/ProjectView.h"
#include "app/ToolWindowView.h"
#include "framework/DockWindowInfo.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "res/ProjectTreeIds.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "tests/app/MainFrameFixture.h"

#include <commctrl.h>

#include <string>

namespace {

const int kDeferred[] = {ID_VIEW_PROJECT, ID_VIEW_BIT_CHANGE, ID_VIEW_PREVIEW_SETUP};
const int kMadeAtOnce[] = {ID_VIEW_PROPERTIES, ID_VIEW_BRUSH, ID_VIEW_COLOR_PALETTE1, ID_VIEW_COLOR_PALETTE2};

class MainFrameDeferredViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = OpenMainFrame(m_app);
        ASSERT_NE(nullptr, m_frame);
    }
    void TearDown() override { DestroyMainFrame(m_app, m_frame); }
    MessageBoxRecorder m_boxes;
    CWinApp m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(MainFrameDeferredViewTest, HiddenToolWindowsOpenWithoutTheirDeferredViews)
{
    for (int id : kDeferred) {
        EXPECT_TRUE(CMainFrame::IsToolViewDeferred(id)) << id;
        EXPECT_FALSE(m_frame->IsDockingWindowVisible(id)) << id;
        EXPECT_EQ(nullptr, m_frame->GetMadeDockingView(id)) << id;
        CDockWindowInfo* window = m_frame->FindDockingWindow(id);
        ASSERT_NE(nullptr, window) << id;
        EXPECT_NE(nullptr, window->GetFrame()) << id;
    }
    for (int id : kMadeAtOnce) {
        EXPECT_FALSE(CMainFrame::IsToolViewDeferred(id)) << id;
        EXPECT_NE(nullptr, m_frame->GetMadeDockingView(id)) << id;
    }
}

TEST_F(MainFrameDeferredViewTest, TheViewCommandsMakeAndShowTheDeferredViews)
{
    // (Bit Change is offered only with a character document: it is asked for below.)
    struct Case {
        UINT command;
        int window;
        CRuntimeClass* viewClass;
    };
    const Case cases[] = {
        {ID_VIEW_PROJECT, ID_VIEW_PROJECT, RUNTIME_CLASS(CProjectView)},
        {ID_VIEW_PREVIEW_SETUP, ID_VIEW_PREVIEW_SETUP, RUNTIME_CLASS(CToolWindowView)},
    };
    for (const Case& c : cases) {
        m_frame->SendMessage(WM_COMMAND, c.command, 0);
        DrainMessages();
        EXPECT_TRUE(m_frame->IsDockingWindowVisible(c.window)) << c.window;
        CView* view = m_frame->GetMadeDockingView(c.window);
        ASSERT_NE(nullptr, view) << c.window;
        EXPECT_TRUE(view->IsKindOf(c.viewClass)) << c.window;
        EXPECT_TRUE(view->IsWindowVisible()) << c.window;
        CRect rect;
        view->GetClientRect(&rect);
        EXPECT_FALSE(rect.IsRectEmpty()) << c.window;
        // Hidden and shown again: the same view.
        m_frame->SendMessage(WM_COMMAND, c.command, 0);
        DrainMessages();
        EXPECT_FALSE(m_frame->IsDockingWindowVisible(c.window)) << c.window;
        m_frame->SendMessage(WM_COMMAND, c.command, 0);
        DrainMessages();
        EXPECT_EQ(view, m_frame->GetMadeDockingView(c.window)) << c.window;
    }
}

TEST_F(MainFrameDeferredViewTest, TheProjectViewMadeLateShowsTheTreeAndFillsTheBox)
{
    CDockWindowInfo* window = m_frame->FindDockingWindow(ID_VIEW_PROJECT);
    ASSERT_NE(nullptr, window);
    auto* frame = dynamic_cast<CProjectDockFrame*>(window->GetFrame());
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, frame->GetRecentBox());
    EXPECT_EQ(nullptr, frame->GetProjectView());

    ASSERT_TRUE(m_frame->ShowDockingWindow(ID_VIEW_PROJECT));
    DrainMessages();
    CProjectView* view = frame->GetProjectView();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(view, m_frame->GetMadeDockingView(ID_VIEW_PROJECT));
    // Without a project the tree holds the one "No Project" item.
    CTreeCtrlEx& tree = view->GetTree();
    ASSERT_NE(nullptr, tree.GetSafeHwnd());
    EXPECT_EQ(1u, (UINT)::SendMessageA(tree.GetSafeHwnd(), TVM_GETCOUNT, 0, 0));
    CString noProject;
    noProject.LoadString(IDS_NO_PROJECT);
    EXPECT_EQ(std::string(noProject.GetString()),
              std::string(tree.GetItemText(tree.GetRootItem()).GetString()));
    // The rebar keeps its place above the view, which fills the rest of the frame.
    CRect viewRect, boxRect;
    view->GetWindowRect(&viewRect);
    frame->GetRecentBox()->GetWindowRect(&boxRect);
    EXPECT_GT(viewRect.Height(), 0);
    EXPECT_GE(viewRect.top, boxRect.bottom);
}

TEST_F(MainFrameDeferredViewTest, AskingForADeferredViewMakesItWhileTheWindowStaysHidden)
{
    CView* view = m_frame->GetDockingView(ID_VIEW_BIT_CHANGE);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(view, m_frame->GetMadeDockingView(ID_VIEW_BIT_CHANGE));
    EXPECT_FALSE(m_frame->IsDockingWindowVisible(ID_VIEW_BIT_CHANGE));
    EXPECT_EQ(nullptr, m_frame->GetMadeDockingView(ID_VIEW_PREVIEW_SETUP));
}

}  // namespace
