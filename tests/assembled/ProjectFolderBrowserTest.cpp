// The folder browser of the assembled program's Specify Project Folder, asked for from the
// File menu and from the project window's tool bar: it belongs to the main window and lies
// centred over it.
#include "support/AssembledProgram.h"

#include "app/DialogDriver.h"
#include "app/ProjectDockFrame.h"
#include "platform/View.h"
#include "app/TessarinApp.h"
#include "res/MainFrameIds.h"
#include "res/ProjectTreeIds.h"

#include <functional>
#include <string>

namespace {

class ProjectFolderBrowser : public AssembledProgram
{
protected:
    void SetUp() override
    {
        AssembledProgram::SetUp();
        CTessarinApp* app = dynamic_cast<CTessarinApp*>(&App());
        ASSERT_NE(app, nullptr);
        app->m_projectNoAskCreateSubDir = TRUE;
        app->m_projectNoAutoCreateSubDir = TRUE;
        const std::string project = m_folder.Path("stage");
        ASSERT_TRUE(::CreateDirectoryA(project.c_str(), nullptr));
        ASSERT_TRUE(app->OpenProjectFolder(project.c_str(), FALSE));
        Settle();
    }
    // Clicks the project window's Specify Project Folder button (the window shown first).
    static void ClickProjectBarButton()
    {
        if (!Frame().IsDockingWindowVisible(ID_VIEW_PROJECT))
            ASSERT_TRUE(ChooseMenu({"View|表示", "Project|プロジェクト"}));
        Settle();
        CView* view = Frame().GetDockingView(ID_VIEW_PROJECT);
        ASSERT_NE(nullptr, view);
        auto* frame = dynamic_cast<CProjectDockFrame*>(view->GetParentFrame());
        ASSERT_NE(nullptr, frame);
        CToolBar& bar = frame->GetToolBar();
        CRect button;
        bar.GetItemRect(bar.CommandToIndex(ID_PROJECT_SPECIFY_FOLDER), &button);
        ASSERT_FALSE(button.IsRectEmpty());
        Click(bar.GetSafeHwnd(), button.CenterPoint());
    }
};

}  // namespace

TEST_F(ProjectFolderBrowser, OpensCentredOverTheMainWindow)
{
    const struct Way {
        const char* name;
        std::function<void()> ask;
    } ways[] = {
        {"File menu",
         [] {
             EXPECT_TRUE(
                 ChooseMenu({"File|ファイル", "Specify Project Folder...|プロジェクトフォルダの指定..."}));
         }},
        {"project window's button", [] { ClickProjectBarButton(); }},
    };
    HWND main = Frame().GetSafeHwnd();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        HWND owner = nullptr;
        CRect browser;
        DialogDriver dialogs;
        dialogs.Then([&](HWND d) {
            owner = ::GetWindow(d, GW_OWNER);
            ::GetWindowRect(d, &browser);
            ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        });
        way.ask();
        Settle();
        EXPECT_EQ(0u, dialogs.Remaining());
        EXPECT_EQ(main, owner);
        CRect frame;
        ::GetWindowRect(main, &frame);
        EXPECT_NEAR(frame.CenterPoint().x, browser.CenterPoint().x, 2)
            << browser.left << "," << browser.top << "-" << browser.right << "," << browser.bottom;
        EXPECT_NEAR(frame.CenterPoint().y, browser.CenterPoint().y, 2)
            << browser.left << "," << browser.top << "-" << browser.right << "," << browser.bottom;
    }
}
