// The floating Project window of the assembled program, shown from the View menu at its
// first place: one click on its caption brings it forward and leaves it floating where it
// was; only a drag moves it.
#include "support/AssembledProgram.h"

#include "platform/View.h"
#include "res/resource.h"
#include "support/CaptionPoint.h"
#include "support/SystemInput.h"

#include <thread>

namespace {

class ProjectWindowCaption : public AssembledProgram
{
protected:
    // The top-level window that holds the project window's view.
    static HWND ProjectHolder()
    {
        CView* view = Frame().GetDockingView(ID_VIEW_PROJECT);
        return view != nullptr ? ::GetAncestor(view->GetSafeHwnd(), GA_ROOT) : nullptr;
    }
};

}  // namespace

TEST_F(ProjectWindowCaption, OneClickLeavesItFloatingWhereItWas)
{
    ASSERT_TRUE(ChooseMenu({"View|表示", "Project|プロジェクト"}));
    Settle();
    const HWND floating = ProjectHolder();
    ASSERT_NE(nullptr, floating);
    ASSERT_NE(Frame().GetSafeHwnd(), floating) << "the project window shows floating first";
    CRect before;
    ::GetWindowRect(floating, &before);
    const POINT caption = CaptionPointOf(floating);
    ASSERT_NE(0, caption.y) << "no caption found";

    system_input::MoveMouseTo(caption);
    Settle(60);
    // The press starts the window's drag loop, which waits for the release: that comes from
    // another thread meanwhile.
    std::thread release([] {
        ::Sleep(400);
        system_input::Button(false, false);
    });
    system_input::Button(false, true);
    Settle(800);
    release.join();
    Settle();

    EXPECT_EQ(floating, ProjectHolder()) << "docked in the main window";
    EXPECT_TRUE(::IsWindowVisible(floating));
    CRect after;
    ::GetWindowRect(floating, &after);
    EXPECT_EQ(before, after);
}
