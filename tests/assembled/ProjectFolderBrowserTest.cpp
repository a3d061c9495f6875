// The folder picker of the assembled program's Specify Project Folder, asked for from the
// File menu and from the project window's tool bar: it belongs to the main window, lies
// centred over it, opens at the project folder in use (on the Windows side's drive and on
// the Linux side's alike) and makes the folder chosen the project folder.
#include "support/AssembledProgram.h"

#include "app/DialogDriver.h"
#include "app/ProjectDockFrame.h"
#include "platform/FolderPicker.h"
#include "platform/View.h"
#include "app/TessarinApp.h"
#include "res/MainFrameIds.h"
#include "res/ProjectTreeIds.h"
#include "support/TempFiles.h"

#include <functional>
#include <memory>
#include <random>
#include <string>

namespace {

class ProjectFolderBrowser : public AssembledProgram
{
protected:
    void SetUp() override
    {
        m_cwd = std::make_unique<CurrentDirectoryKeeper>();
        AssembledProgram::SetUp();
        CTessarinApp* app = dynamic_cast<CTessarinApp*>(&App());
        ASSERT_NE(app, nullptr);
        app->m_projectNoAskCreateSubDir = TRUE;
        app->m_projectNoAutoCreateSubDir = TRUE;
        // The temporary folder lies on C:; the second base lies on the Linux side's Z:.
        m_onC = m_folder.Path("");
        m_onC.pop_back();
        // Test programs of other Wine prefixes run at the same time, and their process ids
        // repeat: the folder takes a name no other holds.
        std::random_device random;
        for (int attempt = 0; attempt < 100 && m_onZ.empty(); ++attempt) {
            const std::string name = "Z:\\tmp\\tessarin-picker-" + std::to_string(random());
            if (::CreateDirectoryA(name.c_str(), nullptr))
                m_onZ = name;
        }
        ASSERT_FALSE(m_onZ.empty());
        for (const std::string& base : {m_onC, m_onZ})
            for (const std::string& name : {Stage(), std::string("other")})
                ASSERT_TRUE(::CreateDirectoryA((base + "\\" + name).c_str(), nullptr)) << base << name;
        OpenProject(m_onC + "\\" + Stage());
    }
    void TearDown() override
    {
        AssembledProgram::TearDown();
        m_cwd.reset();  // the project folder opened last is current and could not be removed
        if (!m_onZ.empty())
            TempFolder::Remove(m_onZ);
    }
    // The project's folder name, beyond ASCII in the program's code page (Japanese under the
    // Japanese locale), so that the path's way to the picker and back is checked too.
    static std::string Stage() { return ::GetACP() == 932 ? "\x83\x58\x83\x65\x81\x5b\x83\x57" : "\xe9tape"; }
    static CTessarinApp& TheApp() { return dynamic_cast<CTessarinApp&>(App()); }
    static void OpenProject(const std::string& folder)
    {
        ASSERT_TRUE(TheApp().OpenProjectFolder(folder.c_str(), FALSE));
        Settle();
    }
    static std::string ProjectFolder() { return static_cast<LPCTSTR>(TheApp().GetProject().GetFolder()); }

    // Clicks the project window's Specify Project Folder button (the window shown first).
    static void ClickProjectBarButton()
    {
        if (!Frame().IsDockingWindowVisible(ID_VIEW_PROJECT)) {
            ASSERT_TRUE(ChooseMenu({"View|表示", "Project|プロジェクト"}));
        }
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
    static void ChooseFromMenu()
    {
        EXPECT_TRUE(ChooseMenu({"File|ファイル", "Specify Project Folder...|プロジェクトフォルダの指定..."}));
    }

    // A step that waits (within the driver's timer, for at most ten seconds) until the picker
    // shows a folder, then hands the picker and that folder (empty when none) to then.
    struct WhenFolderShown {
        DialogDriver* dialogs;
        std::function<void(HWND, const std::string&)> then;
        DWORD deadline = ::GetTickCount() + 10000;

        void operator()(HWND picker) const
        {
            std::string shown;
            if (PickerShownFolder(picker, shown) || static_cast<LONG>(::GetTickCount() - deadline) > 0)
                then(picker, shown);
            else
                dialogs->Then(*this);
        }
    };

    std::unique_ptr<CurrentDirectoryKeeper> m_cwd;
    std::string m_onC, m_onZ;
};

bool SameFolder(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

}  // namespace

TEST_F(ProjectFolderBrowser, OpensCentredOverTheMainWindowAtTheProjectFolder)
{
    const struct Way {
        const char* name;
        void (*ask)();
    } ways[] = {
        {"File menu", &ChooseFromMenu},
        {"project window's button", &ClickProjectBarButton},
    };
    HWND main = Frame().GetSafeHwnd();
    for (const std::string& base : {m_onC, m_onZ}) {
        const std::string project = base + "\\" + Stage();
        OpenProject(project);
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(way.name) + " at " + project);
            HWND owner = nullptr;
            CRect picker;
            std::string shown = "(no picker)";
            DialogDriver dialogs;
            dialogs.Then(WhenFolderShown{&dialogs, [&](HWND d, const std::string& folder) {
                                             owner = ::GetWindow(d, GW_OWNER);
                                             ::GetWindowRect(d, &picker);
                                             shown = folder;
                                             ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
                                         }});
            way.ask();
            Settle();
            EXPECT_EQ(0u, dialogs.Remaining());
            EXPECT_EQ(0, dialogs.Unexpected());
            EXPECT_EQ(main, owner);
            EXPECT_PRED2(SameFolder, project, shown);
            CRect frame;
            ::GetWindowRect(main, &frame);
            EXPECT_NEAR(frame.CenterPoint().x, picker.CenterPoint().x, 2)
                << picker.left << "," << picker.top << "-" << picker.right << "," << picker.bottom;
            EXPECT_NEAR(frame.CenterPoint().y, picker.CenterPoint().y, 2)
                << picker.left << "," << picker.top << "-" << picker.right << "," << picker.bottom;
            // Cancelled, the picker leaves the project as it was.
            EXPECT_PRED2(SameFolder, project, ProjectFolder());
        }
    }
}

TEST_F(ProjectFolderBrowser, TheFolderChosenBecomesTheProjectFolder)
{
    // The picker's own file name box, where a user types the folder to choose.
    const int nameBox = 1152;
    for (const std::string& base : {m_onC, m_onZ}) {
        const std::string project = base + "\\" + Stage();
        const std::string other = base + "\\other";
        OpenProject(project);
        SCOPED_TRACE(other);
        std::string shown = "(no picker)";
        DialogDriver dialogs;
        dialogs.Then(WhenFolderShown{&dialogs, [&](HWND d, const std::string& folder) {
                                         shown = folder;
                                         EXPECT_TRUE(::SetDlgItemTextA(d, nameBox, other.c_str()));
                                         ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                                     }});
        ChooseFromMenu();
        Settle();
        EXPECT_EQ(0u, dialogs.Remaining());
        EXPECT_EQ(0, dialogs.Unexpected());
        EXPECT_PRED2(SameFolder, project, shown);
        EXPECT_PRED2(SameFolder, other, ProjectFolder());
    }
}

TEST_F(ProjectFolderBrowser, ItsButtonSaysItSelectsTheFolder)
{
    std::string button = "(no picker)";
    DialogDriver dialogs;
    dialogs.Then(WhenFolderShown{&dialogs, [&](HWND d, const std::string&) {
                                     char text[128] = "";
                                     ::GetDlgItemTextA(d, IDOK, text, sizeof text);
                                     button = text;
                                     ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
                                 }});
    ChooseFromMenu();
    Settle();
    EXPECT_EQ(0u, dialogs.Remaining());
    EXPECT_EQ(0, dialogs.Unexpected());
    EXPECT_EQ(Text("Select Folder", "フォルダの選択"), button);
}
