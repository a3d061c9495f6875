// The floating tool windows (Color Palette, Project, Properties, Preview Setup) of the
// assembled program stay above the main window, on a display without a window manager as
// the tests run on: a dialog asked for while a tool window is the active one belongs to the
// main window, shuts the main window and the tool windows out while it runs and lies above
// them all, centred over the main window; the menu bar opened from a tool window leaves them above the main
// window.
#include "tests/app/ProgramEditingFixture.h"

#include "app/DialogDriver.h"
#include "res/resource.h"
#include "support/SystemInput.h"

#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace program_test;

namespace {

class ToolWindowStacking : public ProgramEditing
{
protected:
    struct Tool {
        UINT id;           // the docking window
        const char* item;  // its View menu item
    };
    static constexpr Tool kTools[] = {{ID_VIEW_COLOR_PALETTE1, "Color Palette 1|カラーパレット 1"},
                                      {ID_VIEW_PROJECT, "Project|プロジェクト"},
                                      {ID_VIEW_PROPERTIES, "Properties|プロパティ"},
                                      {ID_VIEW_PREVIEW_SETUP, "Preview Setup|プレビュー設定"}};

    // The four tool windows shown; the top-level windows they float in.
    std::vector<HWND> ShowToolWindows()
    {
        std::vector<HWND> windows;
        for (const Tool& tool : kTools) {
            if (!Frame().IsDockingWindowVisible(tool.id))
                EXPECT_TRUE(ChooseMenu({kView, tool.item}));
            CView* view = Frame().GetDockingView(tool.id);
            EXPECT_NE(nullptr, view) << tool.item;
            HWND window = view != nullptr ? ::GetAncestor(view->GetSafeHwnd(), GA_ROOT) : nullptr;
            EXPECT_NE(Frame().GetSafeHwnd(), window) << tool.item << " floats";
            windows.push_back(window);
        }
        Settle();
        return windows;
    }
    // A window's place in the window order of the screen, 0 on top.
    static int PlaceOf(HWND window)
    {
        int place = 0;
        for (HWND each = ::GetTopWindow(nullptr); each != nullptr;
             each = ::GetWindow(each, GW_HWNDNEXT), ++place)
            if (each == window)
                return place;
        return -1;
    }
    // The windows of above that do not lie above below, by their captions; empty when all do.
    static std::string NotAbove(const std::vector<HWND>& above, HWND below)
    {
        std::ostringstream faults;
        for (HWND window : above) {
            if (PlaceOf(window) >= 0 && PlaceOf(window) < PlaceOf(below))
                continue;
            char caption[128] = "";
            ::GetWindowTextA(window, caption, sizeof caption);
            faults << "[" << caption << "] ";
        }
        return faults.str();
    }
    // Whether any of the windows is enabled.
    static bool AnyEnabled(const std::vector<HWND>& windows)
    {
        for (HWND window : windows)
            if (::IsWindowEnabled(window))
                return true;
        return false;
    }
    // A click in Color Palette 1's grid: the palette window becomes the active window.
    void ActivateThePaletteWindow()
    {
        CColorPaletteView* palette = PaletteWindow();
        ASSERT_NE(nullptr, palette);
        ClickEntry(palette, 0x12);
        ASSERT_EQ(0x12, palette->GetGrid().GetSelection(0));
        HWND floating = ::GetAncestor(palette->GetSafeHwnd(), GA_ROOT);
        ASSERT_EQ(floating, ::GetForegroundWindow());
    }
};

}  // namespace

TEST_F(ToolWindowStacking, ADialogAskedForFromAToolWindowBelongsToTheMainWindowAndLiesAboveItsWindows)
{
    ASSERT_NE(nullptr, Open(m_files.palette));
    const std::vector<HWND> tools = ShowToolWindows();
    ASSERT_EQ(4u, tools.size());
    HWND main = Frame().GetSafeHwnd();
    EXPECT_EQ("", NotAbove(tools, main));
    ActivateThePaletteWindow();

    // Ctrl+N's new-file dialog, looked at while it runs.
    HWND owner = nullptr;
    bool mainEnabled = true, toolsEnabled = true;
    std::string toolsNotAboveMain = "?", dialogNotAbove = "?";
    CRect placed;
    DialogDriver dialogs;
    dialogs.Then([&](HWND d) {
        owner = ::GetWindow(d, GW_OWNER);
        ::GetWindowRect(d, &placed);
        mainEnabled = ::IsWindowEnabled(main) != FALSE;
        toolsEnabled = AnyEnabled(tools);
        toolsNotAboveMain = NotAbove(tools, main);
        dialogNotAbove.clear();
        for (HWND tool : tools)
            dialogNotAbove += NotAbove({d}, tool);
        ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    });
    Key('N', true);
    EXPECT_EQ(0u, dialogs.Remaining());
    EXPECT_EQ(main, owner);
    EXPECT_FALSE(mainEnabled);
    EXPECT_FALSE(toolsEnabled);
    EXPECT_EQ("", toolsNotAboveMain);
    EXPECT_EQ("", dialogNotAbove);
    // Centred over the main window, not over the palette window it was asked for from.
    CRect frame;
    ::GetWindowRect(main, &frame);
    EXPECT_NEAR(frame.CenterPoint().x, placed.CenterPoint().x, 2);
    EXPECT_NEAR(frame.CenterPoint().y, placed.CenterPoint().y, 2);

    // The dialog gone, the tool windows are enabled again and still above the main window.
    for (HWND tool : tools)
        EXPECT_TRUE(::IsWindowEnabled(tool));
    EXPECT_TRUE(::IsWindowEnabled(main));
    EXPECT_EQ("", NotAbove(tools, main));
}

TEST_F(ToolWindowStacking, TheMenuBarOpenedFromAToolWindowLeavesTheToolWindowsAboveTheMainWindow)
{
    ASSERT_NE(nullptr, Open(m_files.palette));
    const std::vector<HWND> tools = ShowToolWindows();
    ASSERT_EQ(4u, tools.size());
    HWND main = Frame().GetSafeHwnd();
    ActivateThePaletteWindow();

    // The File menu opened with a click on the menu bar; while it is open, another thread
    // looks at the window order and then closes the menu with Escape.
    RECT file = {};
    ASSERT_TRUE(::GetMenuItemRect(main, ::GetMenu(main), 0, &file));
    std::atomic<bool> menuSeen(false);
    std::string whileOpen = "?";
    std::thread looker([&]() {
        for (int wait = 0; wait < 50 && !menuSeen; ++wait) {
            ::Sleep(100);
            for (HWND menu = ::FindWindowExA(nullptr, nullptr, "#32768", nullptr); menu != nullptr;
                 menu = ::FindWindowExA(nullptr, menu, "#32768", nullptr))
                if (::IsWindowVisible(menu))
                    menuSeen = true;
        }
        ::Sleep(400);
        whileOpen = NotAbove(tools, main);
        system_input::PressKey(VK_ESCAPE);
        ::Sleep(200);
        system_input::PressKey(VK_ESCAPE);
    });
    system_input::MoveMouseTo(POINT{(file.left + file.right) / 2, (file.top + file.bottom) / 2});
    Settle(60);
    system_input::Button(false, true);
    Settle(60);
    system_input::Button(false, false);
    // The menu's own loop runs inside the click until the other thread closes it.
    Settle(300);
    looker.join();
    Settle();
    EXPECT_TRUE(menuSeen);
    EXPECT_EQ("", whileOpen);
    EXPECT_EQ("", NotAbove(tools, main));
}
