// The main window's menus reached from wherever the user works in the assembled program:
// Alt with a menu's letter opens that menu of the main window while a floating tool window
// has the focus, and the screen window's context menus carry out Properties as the main
// window's View menu does.
#include "tests/app/ProgramEditingFixture.h"

#include "character/ScrDoc.h"
#include "character/ScrView.h"
#include "res/resource.h"
#include "support/SystemInput.h"

#include <atomic>
#include <string>
#include <thread>

using namespace program_test;

namespace {

class MainMenuReach : public ProgramEditing
{
protected:
    // A shown, enabled control of window that takes the focus (the window itself when it has
    // none).
    static HWND FirstFocusable(HWND window)
    {
        HWND found = nullptr;
        ::EnumChildWindows(
            window,
            [](HWND child, LPARAM out) -> BOOL {
                const LONG style = ::GetWindowLongA(child, GWL_STYLE);
                if ((style & WS_TABSTOP) == 0 || !::IsWindowVisible(child) || !::IsWindowEnabled(child))
                    return TRUE;
                *reinterpret_cast<HWND*>(out) = child;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found != nullptr ? found : window;
    }
    // Presses Alt+F; the menu that opened (nullptr: none), closed again with Escape.
    static HMENU MenuOpenedByAltF()
    {
        std::atomic<HMENU> opened(nullptr);
        std::thread looker([&]() {
            for (int wait = 0; wait < 30 && opened == nullptr; ++wait) {
                ::Sleep(100);
                for (HWND menu = ::FindWindowExA(nullptr, nullptr, "#32768", nullptr); menu != nullptr;
                     menu = ::FindWindowExA(nullptr, menu, "#32768", nullptr))
                    if (::IsWindowVisible(menu))
                        opened = reinterpret_cast<HMENU>(::SendMessageA(menu, MN_GETHMENU, 0, 0));
            }
            system_input::PressKey(VK_ESCAPE);
            ::Sleep(200);
            system_input::PressKey(VK_ESCAPE);
        });
        system_input::KeyState(VK_MENU, true);
        system_input::PressKey('F');
        system_input::KeyState(VK_MENU, false);
        // The menu's own loop runs inside the key until the other thread closes it.
        Settle(300);
        looker.join();
        Settle();
        return opened;
    }
};

}  // namespace

TEST_F(MainMenuReach, AltWithTheFileMenusLetterOpensItFromAFloatingToolWindow)
{
    ASSERT_NE(nullptr, Open(m_files.palette));
    const struct Tool {
        UINT id;
        const char* item;
    } tools[] = {{ID_VIEW_PREVIEW_SETUP, "Preview Setup|プレビュー設定"},
                 {ID_VIEW_PROJECT, "Project|プロジェクト"},
                 {ID_VIEW_COLOR_PALETTE1, "Color Palette 1|カラーパレット 1"}};
    HWND main = Frame().GetSafeHwnd();
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.item);
        if (!Frame().IsDockingWindowVisible(tool.id))
            ASSERT_TRUE(ChooseMenu({kView, tool.item}));
        Settle();
        CView* view = Frame().GetDockingView(tool.id);
        ASSERT_NE(nullptr, view);
        HWND floating = ::GetAncestor(view->GetSafeHwnd(), GA_ROOT);
        ASSERT_NE(main, floating);
        ::SetForegroundWindow(floating);
        Settle();
        // A window may pass the focus on to a control of its own.
        ::SetFocus(FirstFocusable(view->GetSafeHwnd()));
        Settle();
        HWND focus = ::GetFocus();
        ASSERT_EQ(floating, ::GetAncestor(focus, GA_ROOT));

        const HMENU opened = MenuOpenedByAltF();
        EXPECT_NE(nullptr, opened);
        EXPECT_EQ(::GetSubMenu(::GetMenu(main), 0), opened);
        // The focus is back where the user worked.
        EXPECT_EQ(focus, ::GetFocus());
    }
}

TEST_F(MainMenuReach, PropertiesInTheScreenWindowsContextMenusShowsThePropertiesWindow)
{
    ASSERT_NE(nullptr, Open(m_files.palette));
    ASSERT_NE(nullptr, Open(m_files.character));
    auto* screen = dynamic_cast<CScrDoc*>(Open(m_files.screen));
    ASSERT_NE(nullptr, screen);
    CScrView* view = ViewOf<CScrView>(screen);
    ASSERT_NE(nullptr, view);
    const struct Case {
        const char* menu;
        bool selection;  // the click lies in a selection
    } cases[] = {{"the screen's menu", false}, {"the selection's menu", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        if (Frame().IsDockingWindowVisible(ID_VIEW_PROPERTIES))
            ASSERT_TRUE(ChooseMenu({kView, "Properties|プロパティ"}));
        Settle();
        ASSERT_FALSE(Frame().IsDockingWindowVisible(ID_VIEW_PROPERTIES));
        ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));
        view->SetFocus();
        if (c.selection) {
            Key('A', true);
            ASSERT_TRUE(screen->HasSelection());
        }
        ASSERT_TRUE(
            ChooseFromContextMenu(view->GetSafeHwnd(), CellPoint(view, 1, 1), {"Properties|プロパティ"}));
        EXPECT_TRUE(Frame().IsDockingWindowVisible(ID_VIEW_PROPERTIES));
    }
}
