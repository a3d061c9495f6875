// The list panes of the multi-cell window in the assembled program, a multi-cell file opened
// through File > Open with its cell file: multi-cells are added, renamed, reordered by
// dragging and deleted in the multi-cell list; placements are edited in the placement table
// and on the canvas, each following the other; a cell animation is dragged from the left list
// onto the canvas; F4 shows it in the cell editor; and Ctrl+Z takes every step back.
#include "support/AssembledProgram.h"
#include "tests/assembled/ClipboardBlocks.h"
#include "tests/assembled/ContextMenuChoice.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include "cell/CellAnimeListBase.h"
#include "multicell/MultiCellCellList.h"
#include "multicell/MultiCellChildFrm.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellInfo.h"
#include "multicell/MultiCellList.h"
#include "multicell/MultiCellView.h"
#include "res/CellEditingIds.h"
#include "res/resource.h"
#include "support/MenuPath.h"
#include "support/SystemInput.h"
#include "support/WindowShot.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

class MultiCellPanes : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_character = WritePaintedCharacterFiles(m_folder, RECT{0, 0, 16, 8}).character;
        m_cells = m_folder.Path("hero.zce");
        m_scene = m_folder.Path("scene.zmc");
        // Two cells of one OBJ, and the animations "walk" (cell 0) and "run" (cell 1).
        CellTestObjDoc cells;
        AddOneObjCells(cells, m_character, 2, 0, 0);
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(cells.AddAnimation(i, 0));
            cells.GetAnimation(i)->SetLabel(i == 0 ? "walk" : "run");
            cells.GetAnimation(i)->SetFrameCount(0);
            cells.GetAnimation(i)->AddFrame(i, 4, 1.0f, 1.0f, 0.0f, 0, 0, "");
        }
        EXPECT_EQ(cells.WriteCellFile(m_cells.c_str(), 1), 1);
        // Three multi-cells: "front" with walk and run side by side, "back" with run, "empty";
        // the placements on the 8-dot grid, where a click's drag loop (which drops them where
        // they were) leaves them also with Character Select on.
        MultiCellTestDoc scene;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(scene.AddMultiCell(), i);
        scene.GetMultiCell(0)->AppendPlacement(MakePlacement(-24, 0, 0));
        scene.GetMultiCell(0)->AppendPlacement(MakePlacement(24, 0, 1));
        scene.GetMultiCell(1)->AppendPlacement(MakePlacement(0, 10, 1));
        scene.SetComment(0, "front");
        scene.SetComment(1, "back");
        scene.SetComment(2, "empty");
        EXPECT_TRUE(scene.AddAnimation(0, 0));
        scene.SetLinkedCellFile(m_cells.c_str());
        EXPECT_EQ(scene.SaveMultiCellFile(m_scene.c_str()), 1);
    }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NE(OpenThroughMenu(m_character), nullptr);
        m_cellDoc = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_cells));
        ASSERT_NE(m_cellDoc, nullptr);
        m_doc = dynamic_cast<CMultiCellDoc*>(OpenThroughMenu(m_scene));
        ASSERT_NE(m_doc, nullptr);
        Settle();
        m_list = ViewOf<CMultiCellList>(m_doc);
        ASSERT_NE(m_list, nullptr);
        m_frame = dynamic_cast<CMultiCellChildFrm*>(m_list->GetParentFrame());
        ASSERT_NE(m_frame, nullptr);
        m_info = m_frame->GetFramePanePlacementTable();
        m_animations = m_frame->GetFramePaneCellList();
        m_canvas = m_frame->GetFramePaneMultiCellView();
        ASSERT_NE(m_info, nullptr);
        ASSERT_NE(m_animations, nullptr);
        ASSERT_NE(m_canvas, nullptr);
        m_frame->MDIActivate();
        m_frame->ShowWindow(SW_MAXIMIZE);
        Settle();
        // The placement table shown, as its menu item shows it.
        if (!IsMenuItemChecked({"Multicell|マルチセル", "Detailed Information List|詳細情報リスト"})) {
            ASSERT_TRUE(ChooseMenu({"Multicell|マルチセル", "Detailed Information List|詳細情報リスト"}));
        }
        ASSERT_TRUE(m_doc->IsReferenceComplete());
    }
    // The middle of a cell of a list pane, in its client coordinates; of a cell wider than
    // the pane shows, a point of its visible part.
    static POINT CellPoint(CListViewEx* list, int column, int row)
    {
        const CRect rect = list->GetCellRect(column, row);
        const CPoint scroll = list->GetScrollPosition();
        CRect client;
        list->GetClientRect(&client);
        const int x =
            std::min<int>(rect.CenterPoint().x - scroll.x, (rect.left - scroll.x + client.right) / 2);
        return POINT{x, rect.CenterPoint().y - scroll.y};
    }
    // The canvas pixel of a multi-cell position (the canvas's magnification and scroll).
    POINT CanvasPoint(int x, int y)
    {
        struct Magnification : CMultiCellView {
            static long Of(CMultiCellView* view) { return static_cast<Magnification*>(view)->m_nMag; }
        };
        const long m = Magnification::Of(m_canvas);
        const CPoint scroll = m_canvas->GetScrollPosition();
        return POINT{(256 + x) * m + m / 2 - scroll.x, (128 + y) * m + m / 2 - scroll.y};
    }
    // The colour the canvas shows at a multi-cell position, painted afresh.
    COLORREF CanvasPixel(int x, int y)
    {
        m_canvas->Invalidate();
        m_canvas->UpdateWindow();
        const POINT at = CanvasPoint(x, y);
        HDC dc = ::GetDC(m_canvas->GetSafeHwnd());
        const COLORREF colour = ::GetPixel(dc, at.x, at.y);
        ::ReleaseDC(m_canvas->GetSafeHwnd(), dc);
        return colour;
    }
    // A drag through the system's drag loop: the press and the first moves are given here;
    // the pointer's way to the target and the release come from another hand (a thread)
    // while this one runs the loop that the window's move handling started.
    void DragAcross(HWND from, POINT a, HWND to, POINT b, bool ctrl = false)
    {
        ::ClientToScreen(from, &a);
        ::ClientToScreen(to, &b);
        system_input::MoveMouseTo(a);
        Settle(60);
        system_input::Button(false, true);
        Settle(60);
        std::thread hand([a, b, ctrl] {
            if (ctrl) {
                INPUT key = {};
                key.type = INPUT_KEYBOARD;
                key.ki.wVk = VK_CONTROL;
                ::SendInput(1, &key, sizeof key);
            }
            system_input::MoveMouseTo(POINT{a.x + 8, a.y + 8});
            ::Sleep(300);
            system_input::MoveMouseTo(POINT{(a.x + b.x) / 2, (a.y + b.y) / 2});
            ::Sleep(300);
            system_input::MoveMouseTo(b);
            ::Sleep(300);
            system_input::MoveMouseTo(POINT{b.x + 1, b.y});
            ::Sleep(300);
            system_input::Button(false, false);
            ::Sleep(100);
            if (ctrl) {
                INPUT key = {};
                key.type = INPUT_KEYBOARD;
                key.ki.wVk = VK_CONTROL;
                key.ki.dwFlags = KEYEVENTF_KEYUP;
                ::SendInput(1, &key, sizeof key);
            }
        });
        Settle(1600);
        hand.join();
        Settle();
    }
    // A click on the canvas: a press on a placement starts the system's drag loop at once, so
    // the release comes from another hand while this one runs that loop.
    void ClickCanvas(POINT at)
    {
        ::ClientToScreen(m_canvas->GetSafeHwnd(), &at);
        system_input::MoveMouseTo(at);
        Settle(60);
        std::thread hand([] {
            system_input::Button(false, true);
            ::Sleep(300);
            system_input::Button(false, false);
        });
        Settle(800);
        hand.join();
        Settle();
    }
    // A click with Shift held, pressed once the pointer is there (the pointer's moves bring the
    // modifier keys' state from the display).
    static void ShiftClick(HWND window, POINT client)
    {
        ::ClientToScreen(window, &client);
        system_input::MoveMouseTo(client);
        Settle(60);
        INPUT shift = {};
        shift.type = INPUT_KEYBOARD;
        shift.ki.wVk = VK_SHIFT;
        ::SendInput(1, &shift, sizeof shift);
        Settle(30);
        system_input::Button(false, true);
        Settle(60);
        system_input::Button(false, false);
        Settle(60);
        shift.ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(1, &shift, sizeof shift);
        Settle();
    }
    // Types text into the window with the focus.
    static void Type(const char* text)
    {
        for (const char* c = text; *c != 0; ++c) {
            const SHORT scan = ::VkKeyScanA(*c);
            if ((scan & 0x100) != 0) {
                INPUT in[4] = {};
                in[0].type = in[1].type = in[2].type = in[3].type = INPUT_KEYBOARD;
                in[0].ki.wVk = VK_SHIFT;
                in[1].ki.wVk = LOBYTE(scan);
                in[2].ki.wVk = LOBYTE(scan);
                in[2].ki.dwFlags = KEYEVENTF_KEYUP;
                in[3].ki.wVk = VK_SHIFT;
                in[3].ki.dwFlags = KEYEVENTF_KEYUP;
                ::SendInput(4, in, sizeof in[0]);
            } else {
                system_input::PressKey(LOBYTE(scan));
            }
            Settle(30);
        }
    }
    std::vector<std::string> Comments()
    {
        std::vector<std::string> comments;
        for (int i = 0; i < m_doc->GetMultiCellCount(); ++i)
            comments.push_back(m_doc->GetComment(i));
        return comments;
    }
    void Undo(int steps)
    {
        for (int i = 0; i < steps; ++i)
            Key('Z', true);
    }

    std::string m_character, m_cells, m_scene;
    CObjDoc* m_cellDoc = nullptr;
    CMultiCellDoc* m_doc = nullptr;
    CMultiCellChildFrm* m_frame = nullptr;
    CMultiCellList* m_list = nullptr;
    CMultiCellInfo* m_info = nullptr;
    CCellList* m_animations = nullptr;
    CMultiCellView* m_canvas = nullptr;
    ContextMenuChoice m_menus;
};

}  // namespace

TEST_F(MultiCellPanes, MultiCellsAreAddedRenamedReorderedDeletedAndUndone)
{
    EXPECT_EQ(m_list->GetRowCount(), 3);
    EXPECT_EQ(m_animations->GetRowCount(), 2);
    // A click chooses the current multi-cell of the whole window.
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 1));
    EXPECT_EQ(m_frame->GetCurrentMultiCell(), 1);
    EXPECT_EQ(m_info->GetRowCount(), 1);
    // Add from the context menu: a fourth, empty multi-cell becomes current.
    m_menus.Choose({"Add|追加"});
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 1), true);
    ASSERT_EQ(m_doc->GetMultiCellCount(), 4);
    EXPECT_EQ(m_frame->GetCurrentMultiCell(), 3);
    // Rename: a click on the comment and Enter open it, the typed name ends with Enter.
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 1, 3));
    Key(VK_RETURN);
    Type("side");
    Key(VK_RETURN);
    EXPECT_EQ(Comments(), (std::vector<std::string>{"front", "back", "empty", "side"}));
    // Reorder: "side" dragged above "front".
    DragAcross(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 3), m_list->GetSafeHwnd(),
               POINT{CellPoint(m_list, 0, 0).x, m_list->GetCellRect(0, 0).top + 2});
    EXPECT_EQ(Comments(), (std::vector<std::string>{"side", "front", "back", "empty"}));
    EXPECT_EQ(m_list->GetCursorItem(), 0);
    // Delete: "back" goes with the Delete key.
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 2));
    Key(VK_DELETE);
    EXPECT_EQ(Comments(), (std::vector<std::string>{"side", "front", "empty"}));
    // Every step comes back with Ctrl+Z: delete, reorder, rename, add.
    Undo(1);
    EXPECT_EQ(Comments(), (std::vector<std::string>{"side", "front", "back", "empty"}));
    Undo(1);
    EXPECT_EQ(Comments(), (std::vector<std::string>{"front", "back", "empty", "side"}));
    Undo(2);
    EXPECT_EQ(Comments(), (std::vector<std::string>{"front", "back", "empty"}));
    EXPECT_EQ(m_list->GetRowCount(), 3);
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(MultiCellPanes, TablePlacementEditsMoveTheCanvasAndCanvasClicksSelectTableRows)
{
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 0));
    ASSERT_EQ(m_info->GetRowCount(), 2);
    // The reverse first: a click on "run" on the canvas selects its row in the table.
    ClickCanvas(CanvasPoint(24, 4));
    ASSERT_EQ(m_info->GetSelectedCount(), 1);
    EXPECT_EQ(m_info->GetSelectedRow(0), 1);
    EXPECT_EQ(m_doc->GetPlacement(0, 1).x, 24);
    const COLORREF runColour = CanvasPixel(30, 4);
    ASSERT_EQ(runColour, CanvasPixel(-18, 4));
    ASSERT_NE(runColour, CanvasPixel(12, 20));
    // Typing 255 into X of that row moves it to the canvas border.
    Click(m_info->GetSafeHwnd(), CellPoint(m_info, CMultiCellInfo::ColX, 1));
    Type("255");
    Key(VK_RETURN);
    EXPECT_EQ(m_doc->GetPlacement(0, 1).x, 255);
    CString shown;
    m_info->GetCellText(CMultiCellInfo::ColX, 1, shown);
    EXPECT_STREQ(shown, "255");
    // The canvas follows: "run" is no longer where it was, and sits at the border.
    EXPECT_NE(CanvasPixel(30, 4), runColour);
    EXPECT_EQ(m_doc->HitPlacement(0, POINT{24, 4}), -1);
    EXPECT_EQ(m_doc->HitPlacement(0, POINT{258, 4}), 1);
    // Both rows (the second added with Shift) with -128 typed into Y, the field opened with
    // Enter: both at the top border.
    Click(m_info->GetSafeHwnd(), CellPoint(m_info, CMultiCellInfo::ColY, 0));
    ShiftClick(m_info->GetSafeHwnd(), CellPoint(m_info, CMultiCellInfo::ColY, 1));
    ASSERT_EQ(m_info->GetSelectedCount(), 2);
    Key(VK_RETURN);
    Type("-128");
    Key(VK_RETURN);
    EXPECT_EQ(m_doc->GetPlacement(0, 0).y, -128);
    EXPECT_EQ(m_doc->GetPlacement(0, 1).y, -128);
    // Keypad plus nudges the selection one dot; Ctrl+Z takes the nudge and the edits back.
    Key(VK_ADD);
    EXPECT_EQ(m_doc->GetPlacement(0, 0).y, -127);
    EXPECT_EQ(m_doc->GetPlacement(0, 1).y, -127);
    Undo(3);
    EXPECT_EQ(m_doc->GetPlacement(0, 0).y, 0);
    EXPECT_EQ(m_doc->GetPlacement(0, 1).y, 0);
    EXPECT_EQ(m_doc->GetPlacement(0, 1).x, 24);
    m_info->GetCellText(CMultiCellInfo::ColX, 1, shown);
    EXPECT_STREQ(shown, "24");
    EXPECT_EQ(CanvasPixel(30, 4), runColour);
}

// Typed straight onto X or Y of the placement table, without Enter first, a number keeps its
// minus as in every list that takes numbers. A place off the canvas, or what is no whole
// number, is refused with a message naming the range, as in the OBJ pane: the field stays open
// with the text and the placement keeps its place, never cut to the nearest edge; the ends of
// the range are taken. The keypad's minus nudges the placement and opens nothing. The saved
// file holds what was taken.
TEST_F(MultiCellPanes, ANumberTypedStraightOntoAPlacementKeepsItsMinusAndStaysOnTheCanvas)
{
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 0));
    ASSERT_EQ(m_info->GetRowCount(), 2);
    const int X = CMultiCellInfo::ColX, Y = CMultiCellInfo::ColY;
    const struct {
        int column;
        const char* keys;
        bool taken;
        int x, y;  // the place of the second placement afterwards
    } cases[] = {
        {X, "-5", true, -5, 0},        {X, "-100", true, -100, 0},   {Y, "-7", true, -100, -7},
        {X, "300", false, -100, -7},   {X, "-257", false, -100, -7}, {X, "99999999999", false, -100, -7},
        {X, "12abc", false, -100, -7}, {X, "255", true, 255, -7},    {Y, "-200", false, 255, -7},
        {Y, "128", false, 255, -7},    {Y, "-128", true, 255, -128}, {X, "12", true, 12, -128},
    };
    size_t refused = 0;
    for (const auto& c : cases) {
        // A second click on the cursor cell would be a double click, which opens the editor.
        if (m_info->GetCursorSubItem() != c.column || m_info->GetCursorItem() != 1)
            Click(m_info->GetSafeHwnd(), CellPoint(m_info, c.column, 1));
        ASSERT_EQ(::GetFocus(), m_info->GetSafeHwnd()) << c.keys;
        ASSERT_EQ(m_info->GetCursorSubItem(), c.column) << c.keys;
        ASSERT_FALSE(m_info->IsEditorShown()) << c.keys;
        Type(c.keys);
        ASSERT_TRUE(m_info->IsEditorShown()) << c.keys;
        Key(VK_RETURN);
        if (!c.taken) {
            ++refused;
            ASSERT_EQ(m_boxes.Count(), refused) << c.keys;
            EXPECT_EQ(m_boxes.Last().stringId,
                      static_cast<UINT>(c.column == X ? IDS_OBJ_X_RANGE : IDS_OBJ_Y_RANGE))
                << c.keys;
            EXPECT_TRUE(m_info->IsEditorShown()) << c.keys;
            Key(VK_ESCAPE);
        }
        EXPECT_EQ(m_boxes.Count(), refused) << c.keys;
        EXPECT_FALSE(m_info->IsEditorShown()) << c.keys;
        EXPECT_EQ(m_doc->GetPlacement(0, 1).x, c.x) << c.keys;
        EXPECT_EQ(m_doc->GetPlacement(0, 1).y, c.y) << c.keys;
    }
    // The keypad's minus on X: one dot left, no editor.
    Key(VK_SUBTRACT);
    EXPECT_FALSE(m_info->IsEditorShown());
    EXPECT_EQ(m_doc->GetPlacement(0, 1).x, 11);
    EXPECT_EQ(m_boxes.Count(), refused);

    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    MultiCellTestDoc saved;
    ASSERT_EQ(saved.LoadMultiCellFile(m_scene.c_str()), 1);
    ASSERT_EQ(saved.GetPlacementCount(0), 2);
    EXPECT_EQ(saved.GetPlacement(0, 1).x, 11);
    EXPECT_EQ(saved.GetPlacement(0, 1).y, -128);
}

// Tab in the placement table's edit box ends the edit as Enter does and moves on as Tab moves
// on from the table itself: X typed as 12, Tab, then 20 leaves X at 12 (not 1220), the 20
// typed where the focus went. A place the table refuses stays refused, its edit box open.
TEST_F(MultiCellPanes, TabEndsATypedPlaceAndMovesOnAsFromTheTable)
{
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 0));
    ASSERT_EQ(m_info->GetRowCount(), 2);
    const int X = CMultiCellInfo::ColX, Y = CMultiCellInfo::ColY;
    // Where Tab leads from the table itself.
    Click(m_info->GetSafeHwnd(), CellPoint(m_info, Y, 1));
    ASSERT_EQ(::GetFocus(), m_info->GetSafeHwnd());
    Key(VK_TAB);
    const HWND next = ::GetFocus();
    ASSERT_NE(next, m_info->GetSafeHwnd());

    Click(m_info->GetSafeHwnd(), CellPoint(m_info, X, 1));
    ASSERT_EQ(::GetFocus(), m_info->GetSafeHwnd());
    Type("12");
    ASSERT_TRUE(m_info->IsEditorShown());
    Key(VK_TAB);
    EXPECT_FALSE(m_info->IsEditorShown());
    EXPECT_EQ(::GetFocus(), next);
    Type("20");
    EXPECT_FALSE(m_info->IsEditorShown());
    EXPECT_EQ(m_doc->GetPlacement(0, 1).x, 12);
    EXPECT_EQ(m_boxes.Count(), 0u);
    Key(VK_ESCAPE);

    Click(m_info->GetSafeHwnd(), CellPoint(m_info, Y, 1));
    Click(m_info->GetSafeHwnd(), CellPoint(m_info, X, 1));
    ASSERT_EQ(::GetFocus(), m_info->GetSafeHwnd());
    Type("300");
    ASSERT_TRUE(m_info->IsEditorShown());
    Key(VK_TAB);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, static_cast<UINT>(IDS_OBJ_X_RANGE));
    EXPECT_TRUE(m_info->IsEditorShown());
    EXPECT_EQ(m_doc->GetPlacement(0, 1).x, 12);
    Key(VK_ESCAPE);
}

TEST_F(MultiCellPanes, GroupedPlacementsAreSelectedTogetherInTheTableAndOnTheCanvas)
{
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 0));
    ASSERT_EQ(m_info->GetRowCount(), 2);
    // Both rows grouped from the table's context menu.
    Click(m_info->GetSafeHwnd(), CellPoint(m_info, CMultiCellInfo::ColX, 0));
    ShiftClick(m_info->GetSafeHwnd(), CellPoint(m_info, CMultiCellInfo::ColX, 1));
    ASSERT_EQ(m_info->GetSelectedCount(), 2);
    m_menus.Choose({"Group|グループ化"});
    Click(m_info->GetSafeHwnd(), CellPoint(m_info, CMultiCellInfo::ColX, 1), true);
    const int group = m_doc->GetPlacement(0, 0).group;
    EXPECT_NE(group, 0);
    EXPECT_EQ(m_doc->GetPlacement(0, 1).group, group);
    // Escape clears the selection in the table and on the canvas.
    Key(VK_ESCAPE);
    EXPECT_EQ(m_info->GetSelectedCount(), 0);
    EXPECT_EQ(m_doc->GetMultiCell(0)->GetSelectedCount(), 0);
    // A click on one row selects the whole group, in the table and on the canvas.
    Click(m_info->GetSafeHwnd(), CellPoint(m_info, CMultiCellInfo::ColY, 1));
    EXPECT_EQ(m_info->GetSelectedCount(), 2);
    EXPECT_EQ(m_doc->GetMultiCell(0)->GetSelectedCount(), 2);
    // Keypad minus on the Y column nudges the whole group up, as one undo step.
    Key(VK_SUBTRACT);
    EXPECT_EQ(m_doc->GetPlacement(0, 0).y, -1);
    EXPECT_EQ(m_doc->GetPlacement(0, 1).y, -1);
    EXPECT_FALSE(m_info->IsEditorShown());
    Undo(2);
    EXPECT_EQ(m_doc->GetPlacement(0, 1).y, 0);
    EXPECT_EQ(m_doc->GetPlacement(0, 0).group, 0);
}

TEST_F(MultiCellPanes, PlacementRowsCopiedWithTheKeysArePastedSelectedAndDeleted)
{
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 0));
    ASSERT_EQ(m_info->GetRowCount(), 2);
    // "run" copied with Ctrl+C and pasted at row 0 with Ctrl+V: a third placement, selected.
    Click(m_info->GetSafeHwnd(), CellPoint(m_info, CMultiCellInfo::ColX, 1));
    Key('C', true);
    Click(m_info->GetSafeHwnd(), CellPoint(m_info, CMultiCellInfo::ColX, 0));
    Key('V', true);
    ASSERT_EQ(m_doc->GetPlacementCount(0), 3);
    EXPECT_EQ(m_info->GetRowCount(), 3);
    EXPECT_EQ(m_doc->GetPlacement(0, 0).animation, 1);
    EXPECT_EQ(m_doc->GetPlacement(0, 0).x, 24);
    EXPECT_EQ(m_doc->GetPlacement(0, 1).animation, 0);
    ASSERT_EQ(m_info->GetSelectedCount(), 1);
    EXPECT_EQ(m_info->GetSelectedRow(0), 0);
    // Delete takes the pasted row and its placement away; Ctrl+Z brings it back.
    Key(VK_DELETE);
    EXPECT_EQ(m_doc->GetPlacementCount(0), 2);
    EXPECT_EQ(m_info->GetRowCount(), 2);
    Undo(1);
    EXPECT_EQ(m_doc->GetPlacementCount(0), 3);
    EXPECT_EQ(m_info->GetRowCount(), 3);
}

TEST_F(MultiCellPanes, CellAnimationDraggedOntoTheCanvasIsPlacedAndF4ShowsIt)
{
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 2));
    ASSERT_EQ(m_doc->GetPlacementCount(2), 0);
    DragAcross(m_animations->GetSafeHwnd(), CellPoint(m_animations, 0, 1), m_canvas->GetSafeHwnd(),
               CanvasPoint(30, -10));
    ASSERT_EQ(m_doc->GetPlacementCount(2), 1);
    const CellPlacement placed = m_doc->GetPlacement(2, 0);
    EXPECT_EQ(placed.animation, 1);
    EXPECT_EQ(m_info->GetRowCount(), 1);
    int shownAnimation = -1;
    EXPECT_TRUE(m_info->GetCellInt(CMultiCellInfo::ColAnimation, 0, shownAnimation));
    EXPECT_EQ(shownAnimation, 1);
    // F4 in the cell-animation list shows "run" in the cell editor's animation list.
    Click(m_animations->GetSafeHwnd(), CellPoint(m_animations, 1, 1));
    Key(VK_F4);
    CCellAnimeListBase* animationList = ViewOf<CCellAnimeListBase>(m_cellDoc);
    ASSERT_NE(animationList, nullptr);
    EXPECT_EQ(static_cast<CMDIFrameWnd&>(Frame()).MDIGetActive(), animationList->GetParentFrame());
    EXPECT_EQ(animationList->GetCursorItem(), 1);
    EXPECT_TRUE(animationList->IsRowSelected(1));
    // Back in the multi-cell window, Ctrl+Z takes the placement away again.
    ASSERT_TRUE(ChooseWindow(m_frame));
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 2));
    Undo(1);
    EXPECT_EQ(m_doc->GetPlacementCount(2), 0);
    EXPECT_EQ(m_info->GetRowCount(), 0);
}

TEST_F(MultiCellPanes, CellAnimationListIsReadOnlyAndPastedRowsLandWhole)
{
    Click(m_animations->GetSafeHwnd(), CellPoint(m_animations, 0, 0));
    Key(VK_DELETE);
    Key('C', true);
    EXPECT_EQ(m_animations->GetRowCount(), 2);
    // Two multi-cells copied with Ctrl+C are pasted at row 1 with Ctrl+V: both, in order.
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 0));
    ShiftClick(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 1));
    ASSERT_EQ(m_list->GetSelectedCount(), 2);
    Key('C', true);
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 1));
    Key('V', true);
    EXPECT_EQ(Comments(), (std::vector<std::string>{"front", "front", "back", "back", "empty"}));
    EXPECT_EQ(m_doc->GetPlacementCount(1), 2);
    EXPECT_EQ(m_list->GetCursorItem(), 1);
    EXPECT_EQ(m_list->GetSelectedCount(), 2);
}

TEST_F(MultiCellPanes, PictureOfTheMultiCellWindow)
{
    m_doc->GetMultiCell(1)->SetLabel(1, 0);
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 0));
    ClickCanvas(CanvasPoint(-16, 4));
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Settle();
    EXPECT_TRUE(SaveWindowShotInTemp(Frame().GetSafeHwnd(),
                                     IsJapanese() ? "multicell-panes-ja.bmp" : "multicell-panes-en.bmp"));
}

namespace {

// Answers the "Move setting" dialog from another hand once it shows: the offsets typed and
// Apply, or Cancel when apply is false.
std::thread AnswerMoveSetting(bool apply, const char* dx, const char* dy)
{
    return std::thread([apply, dx, dy] {
        for (int i = 0; i < 400; ++i) {
            ::Sleep(50);
            HWND dialog = ::FindWindowA("#32770", nullptr);
            if (dialog == nullptr || !::IsWindowVisible(dialog) ||
                ::GetDlgItem(dialog, IDC_MOVE_X) == nullptr)
                continue;
            ::SetDlgItemTextA(dialog, IDC_MOVE_X, dx);
            ::SetDlgItemTextA(dialog, IDC_MOVE_Y, dy);
            ::PostMessageA(dialog, WM_COMMAND, apply ? IDOK : IDCANCEL, 0);
            return;
        }
    });
}

}  // namespace

TEST_F(MultiCellPanes, ColourLabelsAndTheRelativeMoveOfWholeMultiCells)
{
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 1));
    m_menus.Choose({"Color Label|カラーラベル", "1: Red|1: 赤"});
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 1), true);
    EXPECT_EQ(m_doc->GetMultiCell(1)->GetLabelIndex(), 1);
    EXPECT_EQ(m_doc->GetMultiCell(1)->GetLabelColor(), CMultiCellData::FixedLabelColor(1));
    // The relative move: Cancel records nothing and leaves the document as it was.
    Undo(1);
    ASSERT_FALSE(m_doc->IsModified());
    const int steps = m_doc->GetSnapshotCount();
    std::thread cancel = AnswerMoveSetting(false, "7", "7");
    m_list->SendMessage(WM_COMMAND, CMultiCellList::CmdRelativeMove);
    cancel.join();
    Settle();
    EXPECT_EQ(m_doc->GetSnapshotCount(), steps);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_doc->GetPlacement(1, 0).x, 0);
    // Apply moves every placement of the selected multi-cell, as one step.
    std::thread apply = AnswerMoveSetting(true, "5", "-3");
    m_list->SendMessage(WM_COMMAND, CMultiCellList::CmdRelativeMove);
    apply.join();
    Settle();
    EXPECT_EQ(m_doc->GetPlacement(1, 0).x, 5);
    EXPECT_EQ(m_doc->GetPlacement(1, 0).y, 7);
    EXPECT_TRUE(m_doc->IsModified());
    Undo(1);
    EXPECT_EQ(m_doc->GetPlacement(1, 0).x, 0);
}

// Placement rows on the clipboard from another program: a damaged copy changes nothing and
// is reported; the same copy whole is pasted whole.
TEST_F(MultiCellPanes, ADamagedPlacementCopyChangesNothingAndAWholeOneIsPastedWhole)
{
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 0));
    ASSERT_EQ(m_info->GetRowCount(), 2);
    Click(m_info->GetSafeHwnd(), CellPoint(m_info, CMultiCellInfo::ColX, 0));
    Key(VK_ESCAPE);
    ASSERT_FALSE(m_doc->IsModified());
    const auto row = [](const char* x, int reset = 0) {
        return std::vector<ListViewExDataCell>{NumberCell(1), NumberCell(0), TextCell(x), TextCell("6"),
                                               NumberCell(reset)};
    };
    std::vector<ListViewExDataCell> xAsNumber = row("5");
    xAsNumber[CMultiCellInfo::ColX] = NumberCell(5);
    std::vector<ListViewExDataCell> shorter = row("5");
    shorter.pop_back();
    const struct {
        const char* what;
        std::vector<std::vector<ListViewExDataCell>> rows;
    } damaged[] = {
        {"an X as a number", {row("5"), xAsNumber}},
        {"a Reset of 7", {row("5"), row("7", 7)}},
        {"an X that is no number", {row("5"), row("left")}},
        {"an X of digits and letters", {row("5"), row("12abc")}},
        {"rows of four columns", {shorter, shorter}},
    };
    for (const auto& c : damaged) {
        ASSERT_TRUE(
            PutClipboardBlocks({ListRowsBlock(m_info->GetListKind(), m_info->GetViewIdentity(), c.rows)}))
            << c.what;
        m_boxes.Clear();
        Key('V', true);
        EXPECT_EQ(m_doc->GetPlacementCount(0), 2) << c.what;
        EXPECT_EQ(m_info->GetRowCount(), 2) << c.what;
        EXPECT_FALSE(m_doc->IsModified()) << c.what;
        ASSERT_EQ(m_boxes.Count(), 1u) << c.what;
        EXPECT_EQ(m_boxes.Last().stringId, static_cast<UINT>(IDS_MULTICELL_PLACEMENTS_DAMAGED)) << c.what;
    }
    ASSERT_TRUE(PutClipboardBlocks(
        {ListRowsBlock(m_info->GetListKind(), m_info->GetViewIdentity(), {row("5"), row("-7", 1)})}));
    m_boxes.Clear();
    Key('V', true);
    ASSERT_EQ(m_doc->GetPlacementCount(0), 4);
    EXPECT_EQ(m_info->GetRowCount(), 4);
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(m_doc->GetPlacement(0, 0).x, 5);
    EXPECT_EQ(m_doc->GetPlacement(0, 1).x, -7);
    EXPECT_EQ(m_doc->GetPlacement(0, 1).Reset, 1);
    EXPECT_EQ(m_doc->GetPlacement(0, 1).y, 6);
}

// Whole multi-cells pasted into the multi-cell list from another program keep their
// placements on the canvas, as typed and inserted placements are kept: a place of 589505315
// comes in at the canvas's edge, and the saved file holds what the window showed.
TEST_F(MultiCellPanes, PastedMultiCellsKeepTheirPlacementsOnTheCanvas)
{
    CMultiCellData distant;
    distant.AppendPlacement(MakePlacement(589505315, -700000000, 1));
    distant.AppendPlacement(MakePlacement(-300, 200, 0));
    distant.AppendPlacement(MakePlacement(8, -8, 0));
    distant.SetComment("far");
    ASSERT_TRUE(PutClipboardBlocks(
        {ListRowsBlock(m_list->GetListKind(), m_list->GetViewIdentity(), {{TextCell("far")}}),
         {"BW.CADmulticelllistalldata0", distant.BuildClipboardBlock()}}));
    Click(m_list->GetSafeHwnd(), CellPoint(m_list, 0, 0));
    ASSERT_EQ(m_doc->GetMultiCellCount(), 3);
    Key('V', true);
    ASSERT_EQ(m_doc->GetMultiCellCount(), 4);
    EXPECT_EQ(m_boxes.Count(), 0u);
    const struct {
        int x, y;
    } places[] = {
        {CMultiCellData::MaxX, CMultiCellData::MinY}, {CMultiCellData::MinX, CMultiCellData::MaxY}, {8, -8}};
    ASSERT_EQ(m_doc->GetPlacementCount(0), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(m_doc->GetPlacement(0, p).x, places[p].x) << p;
        EXPECT_EQ(m_doc->GetPlacement(0, p).y, places[p].y) << p;
    }
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    MultiCellTestDoc saved;
    ASSERT_EQ(saved.LoadMultiCellFile(m_scene.c_str()), 1);
    ASSERT_EQ(saved.GetMultiCellCount(), 4);
    ASSERT_EQ(saved.GetPlacementCount(0), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(saved.GetPlacement(0, p).x, places[p].x) << p;
        EXPECT_EQ(saved.GetPlacement(0, p).y, places[p].y) << p;
    }
}
