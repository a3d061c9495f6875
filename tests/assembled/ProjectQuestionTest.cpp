// A folder without a project dropped on the main window: the Create New Project question
// comes, and its Options button opens the Options sheet.
#include "support/AssembledProgram.h"

#include "app/DialogDriver.h"
#include "res/resource.h"
#include "support/ShellDrop.h"

#include <string>

namespace {

class ProjectQuestion : public AssembledProgram
{};

}  // namespace

TEST_F(ProjectQuestion, TheOptionsButtonOpensTheOptionsSheet)
{
    const std::string folder = m_folder.Path("game");
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
    DialogDriver dialogs;
    bool optionsEnabled = false, sheetShown = false;
    dialogs.Then([&](HWND question) {
        HWND button = ::GetDlgItem(question, IDC_PROJECT_NEW_OPTIONS);
        optionsEnabled = button != nullptr && ::IsWindowEnabled(button) && ::IsWindowVisible(button);
        ::PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDC_PROJECT_NEW_OPTIONS, BN_CLICKED),
                       reinterpret_cast<LPARAM>(button));
    });
    dialogs.Then([&](HWND sheet) {
        sheetShown = ::FindWindowExA(sheet, nullptr, "SysTabControl32", nullptr) != nullptr;
        ::PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
    });
    dialogs.Press(IDCANCEL);  // the question again, the project not made
    Frame().PostMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({folder})), 0);
    Settle();
    EXPECT_TRUE(optionsEnabled);
    EXPECT_TRUE(sheetShown);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(dialogs.Unexpected(), 0);
}
