// The recent-projects list of the Project window in the assembled program: dropped down by a
// click on its button, it is as tall as the projects it lists, one line for the one project
// of a new machine, with no blank lines below.
#include "support/AssembledProgram.h"
#include "support/TestFolderProject.h"

#include "app/ProjectView.h"
#include "platform/Controls.h"
#include "res/resource.h"

namespace {

class ProjectRecentList : public AssembledProgram
{
protected:
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenFolderAsNewProject(App(), m_folder.Path("")));
        Settle();
    }
};

}  // namespace

TEST_F(ProjectRecentList, DropsDownOneLineForItsOneProject)
{
    if (!Frame().IsDockingWindowVisible(ID_VIEW_PROJECT)) {
        ASSERT_TRUE(ChooseMenu({"View|表示", "Project|プロジェクト"}));
    }
    Settle();
    auto* view = dynamic_cast<CProjectView*>(Frame().GetDockingView(ID_VIEW_PROJECT));
    ASSERT_NE(nullptr, view);
    CComboBox* box = view->GetRecentBox();
    ASSERT_NE(nullptr, box);
    COMBOBOXINFO info = {sizeof info};
    ASSERT_TRUE(::GetComboBoxInfo(box->GetSafeHwnd(), &info));
    // The first click into the floating window may only bring it forward; the user clicks again.
    const POINT button = {(info.rcButton.left + info.rcButton.right) / 2,
                          (info.rcButton.top + info.rcButton.bottom) / 2};
    for (int attempt = 0; attempt < 2 && !box->GetDroppedState(); ++attempt)
        Click(box->GetSafeHwnd(), button);
    ASSERT_TRUE(box->GetDroppedState());

    EXPECT_EQ(1, box->GetCount());
    RECT list = {};
    ::GetWindowRect(info.hwndList, &list);
    const int line = static_cast<int>(box->SendMessage(CB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(line, 0);
    // One line and the list's frame.
    EXPECT_LE(list.bottom - list.top, line + 2 * ::GetSystemMetrics(SM_CYEDGE) + 2);
    EXPECT_GE(list.bottom - list.top, line);

    Key(VK_ESCAPE);
    Settle();
    EXPECT_FALSE(box->GetDroppedState());
    EXPECT_EQ(1, box->GetCount());
}
