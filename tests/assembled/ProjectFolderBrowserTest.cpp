// The folder browser of the assembled program's Specify Project Folder, asked for from the
// File menu and from the project window's tool bar: it belongs to the main window, lies
// centred over it and opens at the project folder in use.
#include "support/AssembledProgram.h"

#include "app/DialogDriver.h"
#include "app/ProjectDockFrame.h"
#include "platform/View.h"
#include "app/TessarinApp.h"
#include "res/MainFrameIds.h"
#include "res/ProjectTreeIds.h"
#include "support/TempFiles.h"

#include <commctrl.h>

#include <functional>
#include <string>

namespace {

class ProjectFolderBrowser : public AssembledProgram
{
protected:
    // The project lies in a folder the browser's tree shows (the temporary folder lies inside
    // a hidden one, which the tree leaves out).
    void BeforeStart() override
    {
        m_base = "C:\\tessarin-browse-" + std::to_string(::GetCurrentProcessId());
        TempFolder::Remove(m_base);
        ASSERT_TRUE(::CreateDirectoryA(m_base.c_str(), nullptr));
        m_project = m_base + "\\stage";
        ASSERT_TRUE(::CreateDirectoryA(m_project.c_str(), nullptr));
    }
    void TearDown() override
    {
        AssembledProgram::TearDown();
        TempFolder::Remove(m_base);
    }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        CTessarinApp* app = dynamic_cast<CTessarinApp*>(&App());
        ASSERT_NE(app, nullptr);
        app->m_projectNoAskCreateSubDir = TRUE;
        app->m_projectNoAutoCreateSubDir = TRUE;
        ASSERT_TRUE(app->OpenProjectFolder(m_project.c_str(), FALSE));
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
    // The text of the tree item selected in the browser.
    static std::string SelectedFolder(HWND browser)
    {
        HWND tree = nullptr;
        ::EnumChildWindows(
            browser,
            [](HWND child, LPARAM found) -> BOOL {
                char name[32] = "";
                ::GetClassNameA(child, name, sizeof name);
                if (lstrcmpiA(name, WC_TREEVIEWA) != 0)
                    return TRUE;
                *reinterpret_cast<HWND*>(found) = child;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&tree));
        if (tree == nullptr)
            return "(no tree)";
        const HTREEITEM item = TreeView_GetSelection(tree);
        char text[MAX_PATH] = "";
        TVITEMA data = {};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        data.pszText = text;
        data.cchTextMax = sizeof text;
        if (item == nullptr || !::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data)))
            return "(nothing selected)";
        return text;
    }

    std::string m_base, m_project;
};

}  // namespace

TEST_F(ProjectFolderBrowser, OpensCentredOverTheMainWindowAtTheProjectFolder)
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
        std::string selected = "(no browser)";
        DialogDriver dialogs;
        // The tree fills itself and opens the folders down to the start once the browser is
        // ready: the browser is looked at again until the start is selected, for a while.
        int looks = 0;
        std::function<void(HWND)> look = [&](HWND d) {
            owner = ::GetWindow(d, GW_OWNER);
            ::GetWindowRect(d, &browser);
            selected = SelectedFolder(d);
            if (selected != "stage" && ++looks < 100)
                dialogs.Then(look);
            else
                ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        };
        dialogs.Then(look);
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
        EXPECT_EQ("stage", selected) << looks;
    }
}
