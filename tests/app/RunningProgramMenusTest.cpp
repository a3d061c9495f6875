// The commands of the palette, character and screen windows on the menu bar of the running
// program, in both languages, and enabled where they apply: magnification, grid and the Bit
// Change window with an editing window active, New Window and the Window menu's list.
#include "tests/app/ProgramEditingFixture.h"

#include "platform/ResourceLoader.h"
#include "res/PaletteMenuIds.h"

#include <set>

using namespace program_test;

namespace {

// Each caption holds its English and its Japanese text joined by a bar, so that one menu path
// serves both languages of the program.
const char kWindow[] = "Window|ウィンドウ";
const char kFile[] = "File|ファイル";

// Every command id of a menu and its popups, in order.
void CollectIds(HMENU menu, std::vector<UINT>& ids)
{
    // A popup is recognised by its submenu handle and walked in place, so the ids come out in the
    // order a reader meets them. Separators have id 0 and are skipped. For a null menu
    // GetMenuItemCount returns -1, so the loop does not run.
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if (HMENU sub = ::GetSubMenu(menu, i))
            CollectIds(sub, ids);
        else if (const UINT id = ::GetMenuItemID(menu, i); id != 0 && id != UINT(-1))
            ids.push_back(id);
    }
}

std::vector<UINT> MenuIds(UINT menuId, LANGID language)
{
    // The resource language is shared by the whole process, so it is switched only around the load
    // and put back before anything else runs; otherwise later tests would load their resources in
    // the language left here.
    const LANGID before = GetResourceLanguage();
    SetResourceLanguage(language);
    HMENU menu = LoadMenuForLanguage(menuId);
    SetResourceLanguage(before);
    std::vector<UINT> ids;
    // A menu that fails to load gives an empty list, which the caller has to check. A loaded menu
    // belongs to this function and is destroyed once its ids are copied.
    if (menu != nullptr) {
        CollectIds(menu, ids);
        ::DestroyMenu(menu);
    }
    return ids;
}

// One menu resource with the commands expected on it in addition to kCommon. An empty command list
// means that only the common ones are checked.
struct WindowMenuCase {
    const char* name;
    UINT menu;
    std::vector<UINT> commands;  // the window's own commands that must be on its menu
};

// The commands of each window kind, beside those every menu has (print, New Window).
const std::vector<UINT> kCommon = {
    ID_FILE_PRINT,     ID_FILE_PRINT_PREVIEW,         ID_FILE_PRINT_SETUP,  ID_WINDOW_NEW,
    ID_WINDOW_CASCADE, ID_PALETTE_COMBINE_DUPLICATES, ID_PALETTE_REAL_TIME, ID_PALETTE_VERIFY_COLORS};

class EditorMenus : public testing::TestWithParam<WindowMenuCase>
{};

}  // namespace

TEST_P(EditorMenus, HoldTheWindowsCommandsInBothLanguagesAlike)
{
    const WindowMenuCase& c = GetParam();
    const std::vector<UINT> english = MenuIds(c.menu, 0x0409), japanese = MenuIds(c.menu, 0x0411);
    // Without this check two menus that both failed to load would compare equal as empty lists.
    ASSERT_FALSE(english.empty());
    // Comparing the lists rather than sets also catches a command that is repeated or stands in
    // another place in one language.
    EXPECT_EQ(english, japanese);
    const std::set<UINT> present(english.begin(), english.end());
    std::vector<UINT> wanted = kCommon;
    wanted.insert(wanted.end(), c.commands.begin(), c.commands.end());
    // EXPECT rather than ASSERT lets one run name every missing command. The Japanese menu needs
    // no loop of its own, being compared with the English one above.
    for (UINT id : wanted)
        EXPECT_TRUE(present.count(id)) << c.name << " lacks command " << id;
}

// The name of each case becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Program, EditorMenus,
    testing::Values(WindowMenuCase{"main", IDR_MAINFRAME, {}},
                    WindowMenuCase{"palette",
                                   IDR_PALETTE_DOC,
                                   {ID_PALETTE_DELETE, ID_PALETTE_ARRANGE_PALETTES, ID_PALETTE_GRADATION_ROW,
                                    ID_PALETTE_MASK_SELECTION, ID_COLOR_EDIT_PANEL, ID_PALETTE_NEW_PALETTE}},
                    WindowMenuCase{"character",
                                   IDR_CHARACTER_DOC,
                                   {CChrDoc::CmdOptimize, ID_CHR_RESIZE_EDIT_AREA, CChrDoc::CmdSaveAsBmp,
                                    ID_JUMP_TO_REFERENCE, ID_VIEW_ZOOM1, ID_VIEW_ZOOM16, ID_VIEW_GRID,
                                    ID_CHR_APPLY_BIT_CHANGE, ID_CHR_REGISTER_BIT_CHANGE}},
                    WindowMenuCase{"screen",
                                   IDR_SCREEN_DOC,
                                   {ID_SCR_RESIZE_EDIT_AREA, ID_SCREEN_SAVE_AS_BMP, ID_JUMP_TO_REFERENCE,
                                    ID_VIEW_SNAP_TO_GRID, ID_VIEW_ZOOM1, ID_VIEW_ZOOM16}}),
    [](const testing::TestParamInfo<WindowMenuCase>& info) { return std::string(info.param.name); });

namespace {

class ProgramMenus : public ProgramEditing
{
protected:
    // The document's character views (the Properties pane counts among its views too).
    static int CountViews(CDocument* doc)
    {
        int n = 0;
        for (POSITION pos = doc->GetFirstViewPosition(); pos != nullptr;)
            if (dynamic_cast<CChrView*>(doc->GetNextView(pos)) != nullptr)
                ++n;
        return n;
    }
    bool ZoomButtonEnabled(UINT id)
    {
        // MFC normally refreshes toolbar buttons when the program is idle. Sending the update
        // message by hand makes the button state current before it is read; the TRUE in wParam
        // disables buttons whose command has no handler.
        Frame().SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        // The button is looked up by command id, not by position. A missing bar or button answers
        // 0 and so reads as disabled.
        return ::SendMessage(Frame().GetZoomBar().GetSafeHwnd(), TB_ISBUTTONENABLED, id, 0) != 0;
    }
};

}  // namespace

TEST_F(ProgramMenus, MagnificationGridAndBitChangeAreEnabledWithACharacterWindowActive)
{
    ASSERT_NE(nullptr, Open(m_files.palette));
    CDocument* chr = Open(m_files.character);
    CChrView* view = ViewOf<CChrView>(chr);
    ASSERT_NE(nullptr, view);
    // The click makes the character window the active one, which the commands checked below depend
    // on.
    Click(view->GetSafeHwnd(), CPoint(5, 5));

    EXPECT_TRUE(ZoomButtonEnabled(ID_VIEW_ZOOM1 + 3));
    EXPECT_TRUE(IsMenuItemEnabled({kView, "Bit Change|ビットチェンジ"}));
    ASSERT_TRUE(ChooseMenu({kView, "Magnification|表示倍率", "x 4"}));
    EXPECT_EQ(4, view->m_nMag);
    EXPECT_TRUE(IsMenuItemChecked({kView, "Magnification|表示倍率", "x 4"}));
    // The command toggles the grid, so the test compares with the state before it and does not
    // depend on how the view starts.
    const long grid = view->m_bGrid;
    ASSERT_TRUE(ChooseMenu({kTool, "Grid|グリッド"}));
    EXPECT_NE(grid, view->m_bGrid);
    ASSERT_TRUE(ChooseMenu({kView, "Bit Change|ビットチェンジ"}));
    EXPECT_TRUE(Frame().IsDockingWindowVisible(ID_VIEW_BIT_CHANGE));
}

TEST_F(ProgramMenus, NewWindowOpensASecondWindowAndTheWindowMenuListsThem)
{
    ASSERT_NE(nullptr, Open(m_files.palette));
    CDocument* chr = Open(m_files.character);
    ASSERT_NE(nullptr, chr);
    ASSERT_EQ(1, CountViews(chr));
    ASSERT_TRUE(ChooseMenu({kWindow, "New Window|新しいウィンドウを開く"}));
    EXPECT_EQ(2, CountViews(chr));

    // Both windows of the document are listed, under their titles.
    HMENU popup = nullptr;
    int position = -1;
    // The item is looked up only to get the handle of the popup that holds it; its position is not
    // used.
    ASSERT_TRUE(FindMenuItem({kWindow, "Iconify All|すべてアイコン化"}, popup, position));
    int listed = 0;
    for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
        const UINT id = ::GetMenuItemID(popup, i);
        // The upper bound is excluded: ids 53248 to 53257 count as window entries, 53258 does not.
        if (id >= 53248 && id < 53258)
            ++listed;
    }
    // The palette file is open too, yet exactly two entries are expected, so an entry for it in
    // this id range would fail the test.
    EXPECT_EQ(2, listed);
}

TEST_F(ProgramMenus, TheCharacterWindowsOwnCommandsAndPrintingAreOnItsMenuBar)
{
    ASSERT_NE(nullptr, Open(m_files.palette));
    CDocument* chr = Open(m_files.character);
    CChrView* view = ViewOf<CChrView>(chr);
    ASSERT_NE(nullptr, view);
    Click(view->GetSafeHwnd(), CPoint(5, 5));
    const char* const character = "Character|キャラクタ";
    EXPECT_TRUE(IsMenuItemEnabled({character, "Optimize Character...|キャラクタの最適化..."}));
    EXPECT_TRUE(IsMenuItemEnabled({character, "Resize Edit Area|編集領域のサイズ変更"}));
    EXPECT_TRUE(IsMenuItemEnabled({kFile, "Save As BMP...|BMP形式で保存..."}));
    // For these two only their presence on the menu is checked, so a greyed item passes; Print
    // Setup must be enabled as well.
    EXPECT_TRUE(HasMenuItem({kFile, "Print...|印刷..."}));
    EXPECT_TRUE(HasMenuItem({kFile, "Print Preview|印刷プレビュー"}));
    EXPECT_TRUE(IsMenuItemEnabled({kFile, "Print Setup...|プリンタの設定..."}));
    EXPECT_TRUE(IsMenuItemEnabled({"Edit|編集", "Jump to Reference|参照先へジャンプ"}));
}
