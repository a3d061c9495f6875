// Every command a user can reach in the main frame's menu, its tool bars and the docking
// windows' caption menu has a status-bar prompt, and every tool bar button a tool tip, in
// English and in Japanese.
#include <gtest/gtest.h>

#include "platform/ControlBar.h"
#include "platform/ResourceLoader.h"
#include "platform/Resources.h"
#include "platform/ToolBar.h"
#include "res/resource.h"

#include <set>
#include <string>

namespace {

// Puts the resource language back after the test.
class CommandTextsTest : public testing::Test
{
protected:
    void SetUp() override { m_language = GetResourceLanguage(); }
    void TearDown() override { SetResourceLanguage(m_language); }
    LANGID m_language = 0;
};

void CollectMenuCommands(HMENU menu, std::set<UINT>& ids)
{
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU sub = ::GetSubMenu(menu, i)) {
            CollectMenuCommands(sub, ids);
            continue;
        }
        const UINT id = ::GetMenuItemID(menu, i);
        if (id != 0 && id != (UINT)-1)
            ids.insert(id);
    }
}

// The commands of the menus (in the current resource language).
std::set<UINT> MenuCommands()
{
    std::set<UINT> ids;
    for (UINT menuId : {(UINT)IDR_MAINFRAME, (UINT)IDR_DOCK_CAPTION_MENU}) {
        HMENU menu = LoadMenuForLanguage(menuId);
        EXPECT_NE(nullptr, menu) << menuId;
        if (menu == nullptr)
            continue;
        CollectMenuCommands(menu, ids);
        ::DestroyMenu(menu);
    }
    return ids;
}

// The button commands of the three tool bars of the main frame.
std::set<UINT> ToolBarCommands()
{
    std::set<UINT> ids;
    for (UINT barId : {(UINT)IDR_MAINFRAME, (UINT)IDR_DRAW_TOOLBAR, (UINT)IDR_ZOOM_TOOLBAR}) {
        DWORD size = 0;
        const BYTE* data = static_cast<const BYTE*>(
            LoadResourceForLanguage(TOOLBAR_RESOURCE_TYPE, MAKEINTRESOURCEA(barId), &size));
        EXPECT_NE(nullptr, data) << barId;
        if (data == nullptr || size < 8)
            continue;
        const UINT count = data[6] | (data[7] << 8);
        for (UINT i = 0; i < count && 8 + 2 * i + 1 < size; ++i) {
            const UINT id = data[8 + 2 * i] | (data[9 + 2 * i] << 8);
            if (id != 0)
                ids.insert(id);
        }
    }
    return ids;
}

std::string Full(UINT id)
{
    CString text;
    LoadResourceString(id, text);
    return text.GetString();
}

}  // namespace

TEST_F(CommandTextsTest, EveryMenuCommandAndToolBarButtonHasItsPromptAndTipInBothLanguages)
{
    SetResourceLanguage(0x0409);
    const std::set<UINT> menu = MenuCommands();
    const std::set<UINT> buttons = ToolBarCommands();
    EXPECT_GE(menu.size(), 20u);
    EXPECT_EQ(50u, buttons.size());  // 11 Standard, 23 Draw and 16 Zoom buttons
    std::set<UINT> all = menu;
    all.insert(buttons.begin(), buttons.end());
    for (UINT id = ID_FILE_MRU_FIRST; id <= ID_FILE_MRU_LAST; ++id)
        all.insert(id);  // the places the recent-file list fills the menu with

    for (UINT id : all) {
        SetResourceLanguage(0x0409);
        CString prompt, tip;
        EXPECT_TRUE(AfxGetCommandTexts(id, &prompt, &tip)) << id;
        EXPECT_FALSE(prompt.IsEmpty()) << id;
        if (buttons.count(id) != 0) {
            EXPECT_FALSE(tip.IsEmpty()) << id;
        }
        const std::string english = Full(id);
        SetResourceLanguage(0x0411);
        CString promptJa, tipJa;
        EXPECT_TRUE(AfxGetCommandTexts(id, &promptJa, &tipJa)) << id;
        EXPECT_FALSE(promptJa.IsEmpty()) << id;
        if (buttons.count(id) != 0) {
            EXPECT_FALSE(tipJa.IsEmpty()) << id;
        }
        // A text of its own, not the English one the loader falls back on.
        EXPECT_NE(english, Full(id)) << id;
    }
}

TEST_F(CommandTextsTest, ToolTipsOfTheToolsAreTheTextsAfterTheLineBreak)
{
    SetResourceLanguage(0x0409);
    const struct {
        UINT id;
        const char* prompt;
        const char* tip;
    } cases[] = {
        {ID_FILE_NEW, "Create a new document", "New File"},
        {ID_FILE_SAVE_ALL, "Save all modified documents", "Save All"},
        {ID_TOOL_ZOOM, "Changing zoom", "Zoom"},
        {ID_TOOL_SOLID_CIRCLE, "Solid Circle tool", "Solid Circle"},
        {ID_TOOL_COLOR_PALETTE, "Change Palette", "Color Palette"},
        {ID_TOOL_REARRANGE, "Rearrange", "Rearrange"},
        {ID_VIEW_SNAP_TO_GRID, "Snap to the grid on or off", "Snap to grid ON/OFF"},
        {ID_VIEW_ZOOM1 + 15, "Set the magnification to x16", "x16"},
    };
    for (const auto& c : cases) {
        CString prompt, tip;
        AfxGetCommandTexts(c.id, &prompt, &tip);
        EXPECT_STREQ(c.prompt, prompt.GetString()) << c.id;
        EXPECT_STREQ(c.tip, tip.GetString()) << c.id;
    }
}
