// The assembled program on a display where a window manager (openbox) manages its windows, as
// on a user's desktop: the floating tool window that has the keyboard focus is the active one
// and its caption is drawn active: the Color Palette window made by File > New and after its
// Save As, the Properties window after a start with a file. These tests run only in the CTest
// entries that start the window manager (assembled_tests_window_manager*).
#include "support/PropertiesPaneProgram.h"

#include "app/DialogDriver.h"
#include "app/NewFileDialogSteps.h"
#include "framework/DockFrameWndContext.h"
#include "framework/MiniDockFrameWndEx.h"
#include "platform/MiniFrameWnd.h"
#include "support/WindowShot.h"
#include "tests/assembled/CellTestFiles.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace {

class UnderWindowManager : public PropertiesPaneProgram
{
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("TESSARIN_WINDOW_MANAGER"), nullptr)
            << "run in the entries with a window manager (ctest -R window_manager)";
        PropertiesPaneProgram::SetUp();
    }
    // The character sheet a start may be given, and its palette.
    void BeforeStart() override
    {
        m_sheet = m_folder.Path("start.zcg");
        const std::string palette = m_folder.Path("start.zcl");
        WriteDistinctPalette(palette, 41, 3);
        WriteCharacterFile(m_sheet, palette, RECT{0, 0, 8, 8}, 2);
    }
    std::string StartupCommandLine() override { return m_startWithSheet ? "\"" + m_sheet + "\"" : ""; }

    // Pumps until condition holds, for at most ten seconds (the window manager moves the
    // focus in its own time); whether it came to hold.
    static bool WaitUntil(const std::function<bool()>& condition)
    {
        for (int waited = 0; waited < 10000; waited += 50) {
            if (condition())
                return true;
            Settle(50);
        }
        return condition();
    }
    // The floating tool window (mini frame) that holds the keyboard focus, or null.
    static CMiniDockFrameWndEx* FocusedToolWindow()
    {
        HWND focus = ::GetFocus();
        HWND top = focus != nullptr ? ::GetAncestor(focus, GA_ROOT) : nullptr;
        return dynamic_cast<CMiniDockFrameWndEx*>(CWnd::FromHandlePermanent(top));
    }
    // The floating window of the docking window id, or null when it does not float.
    static CMiniDockFrameWndEx* ToolWindowOf(UINT id)
    {
        CView* view = Frame().GetDockingView(id);
        HWND top = view != nullptr ? ::GetAncestor(view->GetSafeHwnd(), GA_ROOT) : nullptr;
        return dynamic_cast<CMiniDockFrameWndEx*>(CWnd::FromHandlePermanent(top));
    }
    // Whether the caption of window shows, on the screen, the active caption's colour rather
    // than the inactive one's (read where its title's text has ended).
    static bool CaptionDrawnActive(HWND window)
    {
        WindowPicture picture;
        if (!ReadWindowPicture(window, picture))
            return false;
        TITLEBARINFO bar = {sizeof bar};
        ::GetTitleBarInfo(window, &bar);
        RECT place = {};
        ::GetWindowRect(window, &place);
        const int x = bar.rcTitleBar.right - place.left - 60;
        const int y = (bar.rcTitleBar.top + bar.rcTitleBar.bottom) / 2 - place.top;
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
            return false;
        const DWORD shown = picture.At(x, y);
        auto distance = [shown](int index) {
            const COLORREF c = ::GetSysColor(index);
            return std::abs(static_cast<int>((shown >> 16) & 0xFF) - GetRValue(c)) +
                   std::abs(static_cast<int>((shown >> 8) & 0xFF) - GetGValue(c)) +
                   std::abs(static_cast<int>(shown & 0xFF) - GetBValue(c));
        };
        return distance(COLOR_ACTIVECAPTION) < distance(COLOR_INACTIVECAPTION);
    }
    // The tool window has the keyboard focus, is the window the program's commands go to and
    // is drawn active; a failure names what is not so.
    static void ExpectActiveWithFocus(CMiniDockFrameWndEx* window, const char* what)
    {
        ASSERT_NE(window, nullptr) << what << " floats";
        EXPECT_TRUE(WaitUntil([window] { return FocusedToolWindow() == window; }))
            << what << " has the keyboard focus";
        EXPECT_TRUE(WaitUntil([window] { return window->IsCaptionActive() != FALSE; }))
            << what << "'s caption is active";
        EXPECT_TRUE(WaitUntil([window] { return CaptionDrawnActive(window->GetSafeHwnd()); }))
            << what << "'s caption is drawn active";
        CDockFrameWndContext* context = window->GetFrameContext();
        ASSERT_NE(context, nullptr);
        EXPECT_TRUE(context->IsActive()) << what << " is the active docking window";
    }
    // File > New, Color Palette, OK in the new palette dialog.
    void NewPaletteThroughMenu()
    {
        DialogDriver dialogs;
        dialogs.Then(new_file_dialog::ChooseType(new_file_dialog::TypePalette));
        dialogs.Press(IDOK);
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "New|新規作成"}));
        ASSERT_TRUE(WaitUntil([&dialogs] { return dialogs.Remaining() == 0; }));
        EXPECT_EQ(dialogs.Unexpected(), 0);
        Settle();
    }

    std::string m_sheet;
    bool m_startWithSheet = false;
};

}  // namespace

TEST_F(UnderWindowManager, TheColorPaletteWindowOfANewPaletteIsActiveAlsoAfterItsSaveAs)
{
    NewPaletteThroughMenu();
    CMiniDockFrameWndEx* palette = ToolWindowOf(ID_VIEW_COLOR_PALETTE1);
    ExpectActiveWithFocus(palette, "Color Palette 1 after File > New");

    const std::string path = m_folder.Path("saved.zcl");
    AnswerFileDialogs({path});
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save As...|名前を付けて保存..."}));
    ASSERT_EQ(::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES, true) << path;
    ExpectActiveWithFocus(palette, "Color Palette 1 after Save As");
}

TEST_F(UnderWindowManager, ThePropertiesWindowIsActiveAfterAStartWithAFile)
{
    // The Properties window shown floating, as the next start shows it again.
    ASSERT_TRUE(ChooseMenu({"View|表示", "Properties|プロパティ"}));
    ASSERT_NE(ToolWindowOf(ID_VIEW_PROPERTIES), nullptr);
    m_startWithSheet = true;
    RestartProgram();
    ExpectActiveWithFocus(ToolWindowOf(ID_VIEW_PROPERTIES), "Properties after a start with a file");
}
