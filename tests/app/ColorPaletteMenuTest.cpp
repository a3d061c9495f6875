// The colour palette view's context menu through the real view in the real main frame:
// where and for whom it opens (right click over the grid, Shift+F10, the menu key), which
// items it holds and how they are enabled (as the tool bars enable them), and that a
// chosen item runs through the owning frame as a tool bar button does.
#include "framework/PopupMenus.h"
#include "res/PaletteMenuIds.h"
#include "tests/app/ColorPaletteWindowFixture.h"

#include <map>
#include <string>
#include <vector>

using namespace palette_window_test;

namespace {

// One item of an opened menu: its command (0 for a submenu), state and submenu depth.
struct MenuItem {
    UINT id;
    bool enabled;
    bool checked;
    int depth;
};

// What the last opened menu held and where it was opened; the command to choose next.
struct OpenedMenu {
    int opened = 0;
    POINT screen = {0, 0};
    HWND owner = nullptr;
    HWND focus = nullptr;
    std::vector<MenuItem> items;
    UINT choose = 0;
};
OpenedMenu g_menu;
bool g_realMenuShown = false;

// Closes the system's menu loop once the menu is on the screen (saving the screen when asked).
void CALLBACK CloseRealMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND menu = ::FindWindowA("#32768", nullptr);
    if (menu != nullptr && ::IsWindowVisible(menu)) {
        g_realMenuShown = true;
        SaveScreenIfAsked("palette-context-menu");
    }
    ::EndMenu();
}

void Collect(HMENU menu, int depth)
{
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        MENUITEMINFOA info = {sizeof info};
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        ::GetMenuItemInfoA(menu, (UINT)i, TRUE, &info);
        if (info.fType & MFT_SEPARATOR)
            continue;
        g_menu.items.push_back({info.hSubMenu != nullptr ? 0u : info.wID, (info.fState & MFS_DISABLED) == 0,
                                (info.fState & MFS_CHECKED) != 0, depth});
        if (info.hSubMenu != nullptr)
            Collect(info.hSubMenu, depth + 1);
    }
}

UINT RecordMenu(HMENU popup, POINT screen, HWND owner)
{
    ++g_menu.opened;
    g_menu.screen = screen;
    g_menu.owner = owner;
    g_menu.focus = ::GetFocus();
    g_menu.items.clear();
    Collect(popup, 0);
    return g_menu.choose;
}

class ColorPaletteMenuTest : public ColorPaletteWindowTest
{
protected:
    void SetUp() override
    {
        g_menu = OpenedMenu();
        m_previousTracker = SetPopupMenuTracker(&RecordMenu);
        ColorPaletteWindowTest::SetUp();
        m_doc = OpenPalette("menu.zcl", 4);
    }
    void TearDown() override
    {
        ColorPaletteWindowTest::TearDown();
        SetPopupMenuTracker(m_previousTracker);
    }
    void Select(int left, int top, int right, int bottom)
    {
        m_view->GetGrid().SetSelection(0, (short)(16 * top + left));
        m_view->GetGrid().SetSelections((short)left, (short)top, (short)right, (short)bottom);
        m_view->OnGridSelectionChanged(TRUE);
    }
    // Opens the menu from the keyboard and returns the items by command.
    std::map<UINT, MenuItem> OpenFromKeyboard()
    {
        m_view->SendMessage(WM_CONTEXTMENU, (WPARAM)m_view->GetSafeHwnd(), MAKELPARAM(-1, -1));
        PumpMessages();
        std::map<UINT, MenuItem> items;
        for (const MenuItem& item : g_menu.items)
            if (item.id != 0)
                items[item.id] = item;
        return items;
    }
    std::vector<DWORD> Colours()
    {
        std::vector<DWORD> colours(256);
        for (int i = 0; i < 256; ++i)
            colours[i] = m_doc->GetColor(i % 16, i / 16);
        return colours;
    }
    // A key message as the message loop hands it to the view, with Shift held or not.
    BOOL PressKey(WPARAM key, bool shift)
    {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        const BYTE before = keys[VK_SHIFT];
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        ::SetKeyboardState(keys);
        MSG msg = {m_view->GetGrid().GetSafeHwnd(), key == VK_F10 ? (UINT)WM_SYSKEYDOWN : (UINT)WM_KEYDOWN,
                   key, 1};
        const BOOL taken = m_view->PreTranslateMessage(&msg);
        keys[VK_SHIFT] = before;
        ::SetKeyboardState(keys);
        return taken;
    }

    CPalDoc* m_doc = nullptr;
    PopupMenuTracker m_previousTracker = nullptr;
};

}  // namespace

TEST_F(ColorPaletteMenuTest, FromTheKeyboardItOpensAtTheViewsCornerOwnedByItsFrame)
{
    OpenFromKeyboard();
    ASSERT_EQ(g_menu.opened, 1);
    CRect window;
    m_view->GetWindowRect(&window);
    EXPECT_EQ(g_menu.screen.x, window.left + 5);
    EXPECT_EQ(g_menu.screen.y, window.top + 5);
    EXPECT_EQ(g_menu.owner, m_view->GetParentFrame()->GetSafeHwnd());
    // The edit items, then the invert, sort and effect submenus, then New Palette.
    std::vector<UINT> ids;
    for (const MenuItem& item : g_menu.items)
        ids.push_back(item.id);
    const std::vector<UINT> expected = {ID_EDIT_UNDO,
                                        ID_EDIT_REDO,
                                        ID_PALETTE_START_OVER_ITEM,
                                        ID_EDIT_CUT,
                                        ID_EDIT_COPY,
                                        ID_EDIT_PASTE,
                                        ID_PALETTE_DELETE,
                                        ID_PALETTE_SELECT_ALL,
                                        0,
                                        ID_PALETTE_INVERT,
                                        ID_PALETTE_INVERT_LINE,
                                        ID_PALETTE_INVERT_COLUMN,
                                        0,
                                        ID_PALETTE_SORT_RED,
                                        ID_PALETTE_SORT_GREEN,
                                        ID_PALETTE_SORT_BLUE,
                                        ID_PALETTE_SORT_HUE,
                                        ID_PALETTE_SORT_SATURATION,
                                        ID_PALETTE_SORT_BRIGHTNESS,
                                        ID_PALETTE_SORT_RGB,
                                        0,
                                        ID_PALETTE_GRAYSCALE,
                                        ID_PALETTE_BINARY,
                                        ID_PALETTE_INVERT_COLORS,
                                        ID_PALETTE_NEW_PALETTE};
    EXPECT_EQ(ids, expected);
}

TEST_F(ColorPaletteMenuTest, ItemsAreEnabledAsTheToolBarsEnableThem)
{
    struct Case {
        const char* name;
        int left, top, right, bottom;
        UINT mode;  // a command that sets the edit mode first; 0: none
        std::vector<std::pair<UINT, bool>> states;
    };
    const std::vector<Case> cases = {
        {"one entry",
         3,
         2,
         3,
         2,
         0,
         {{ID_EDIT_UNDO, false},
          {ID_EDIT_REDO, false},
          {ID_PALETTE_START_OVER_ITEM, true},
          {ID_EDIT_CUT, true},
          {ID_EDIT_COPY, true},
          {ID_PALETTE_DELETE, true},
          {ID_PALETTE_SELECT_ALL, true},
          {ID_PALETTE_INVERT, false},
          {ID_PALETTE_INVERT_LINE, false},
          {ID_PALETTE_SORT_HUE, false},
          {ID_PALETTE_GRAYSCALE, true},
          {ID_PALETTE_NEW_PALETTE, true}}},
        {"a rectangle",
         1,
         1,
         4,
         3,
         0,
         {{ID_PALETTE_INVERT, true},
          {ID_PALETTE_INVERT_LINE, true},
          {ID_PALETTE_INVERT_COLUMN, true},
          {ID_PALETTE_SORT_RED, true},
          {ID_PALETTE_SORT_RGB, true},
          {ID_PALETTE_BINARY, true}}},
        {"a line",
         1,
         1,
         4,
         3,
         ID_PALETTE_SELECT_LINE,
         {{ID_PALETTE_INVERT_LINE, false}, {ID_PALETTE_INVERT_COLUMN, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mode != 0)
            m_view->SendMessage(WM_COMMAND, c.mode, 0);
        Select(c.left, c.top, c.right, c.bottom);
        const std::map<UINT, MenuItem> items = OpenFromKeyboard();
        for (const auto& state : c.states) {
            SCOPED_TRACE(state.first);
            ASSERT_EQ(items.count(state.first), 1u);
            EXPECT_EQ(items.at(state.first).enabled, state.second);
        }
    }
    // An edit makes Undo available.
    Select(0, 0, 15, 15);
    m_view->SendMessage(WM_COMMAND, ID_PALETTE_INVERT_COLORS, 0);
    EXPECT_TRUE(OpenFromKeyboard().at(ID_EDIT_UNDO).enabled);
}

TEST_F(ColorPaletteMenuTest, AChosenItemRunsAsTheToolBarsCommandAndUndoes)
{
    const std::vector<DWORD> before = Colours();
    Select(0, 0, 15, 15);
    g_menu.choose = ID_PALETTE_GRAYSCALE;
    OpenFromKeyboard();
    const std::vector<DWORD> grey = Colours();
    EXPECT_NE(grey, before);
    for (DWORD colour : grey) {
        EXPECT_EQ(GetRValue(colour), GetGValue(colour));
        EXPECT_EQ(GetGValue(colour), GetBValue(colour));
    }
    g_menu.choose = ID_EDIT_UNDO;
    OpenFromKeyboard();
    EXPECT_EQ(Colours(), before);
    // Dismissing the menu changes nothing.
    g_menu.choose = 0;
    OpenFromKeyboard();
    EXPECT_EQ(Colours(), before);
}

TEST_F(ColorPaletteMenuTest, ARightClickShiftF10AndTheMenuKeyOpenIt)
{
    // A right click over the grid: the menu opens at the pointer and the grid has the focus.
    CWnd& grid = m_view->GetGrid();
    ::SetFocus(Combo()->GetSafeHwnd());
    CRect cells;
    grid.GetWindowRect(&cells);
    const CPoint at = cells.CenterPoint();
    m_view->SendMessage(WM_CONTEXTMENU, (WPARAM)grid.GetSafeHwnd(), MAKELPARAM(at.x, at.y));
    ASSERT_EQ(g_menu.opened, 1);
    EXPECT_EQ(g_menu.screen.x, at.x);
    EXPECT_EQ(g_menu.screen.y, at.y);
    EXPECT_EQ(g_menu.focus, grid.GetSafeHwnd());

    // Shift+F10 and the menu key open it from the keyboard; F10 alone does not.
    PressKey(VK_F10, false);
    EXPECT_EQ(g_menu.opened, 1);
    EXPECT_TRUE(PressKey(VK_F10, true));
    EXPECT_EQ(g_menu.opened, 2);
    EXPECT_TRUE(PressKey(VK_APPS, false));
    EXPECT_EQ(g_menu.opened, 3);
    CRect window;
    m_view->GetWindowRect(&window);
    EXPECT_EQ(g_menu.screen.x, window.left + 5);

    // While another window holds the mouse nothing opens.
    ::SetCapture(m_frame->GetSafeHwnd());
    m_view->SendMessage(WM_CONTEXTMENU, (WPARAM)grid.GetSafeHwnd(), MAKELPARAM(at.x, at.y));
    ::ReleaseCapture();
    EXPECT_EQ(g_menu.opened, 3);
}

TEST_F(ColorPaletteMenuTest, TheSystemsMenuOpensAndClosesWithoutRunningAnything)
{
    SetPopupMenuTracker(nullptr);
    Select(1, 1, 4, 3);
    const std::vector<DWORD> before = Colours();
    g_realMenuShown = false;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 300, &CloseRealMenu);
    m_view->SendMessage(WM_CONTEXTMENU, (WPARAM)m_view->GetSafeHwnd(), MAKELPARAM(-1, -1));
    ::KillTimer(nullptr, timer);
    SetPopupMenuTracker(&RecordMenu);
    EXPECT_TRUE(g_realMenuShown);
    EXPECT_EQ(Colours(), before);
}
