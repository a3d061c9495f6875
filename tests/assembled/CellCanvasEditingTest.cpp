// Editing a cell on the canvas of the assembled program as a user does: OBJs selected by
// click and rubber band and dragged with the real mouse, the object commands of the context
// menus chosen by their item texts, arrow keys and Delete, each edit one step of Edit > Undo,
// and the edits found in the file File > Save writes.
#include "support/WindowShot.h"
#include "tests/assembled/CellWindowFixture.h"

#include "cell/ObjList.h"
#include "cell/ObjTree.h"

#include <string>
#include <vector>

namespace {

// What a user can tell of an OBJ, as one text, to compare states.
std::string Describe(const ObjRecord& r)
{
    char text[160];
    snprintf(text, sizeof text, "(%d,%d) chr %d pal %d size %02X h%d v%d pri %d flags %X group %d", r.x, r.y,
             r.name, r.palette, r.sizeCode, r.hflip, r.vflip, r.priority, r.flags, r.group);
    return text;
}

std::string Describe(CObjSet* cell)
{
    std::string text;
    for (int i = 0; cell != nullptr && i < cell->GetObjCount(); ++i)
        text += Describe(cell->GetObj(i)) + "; ";
    return text;
}

// A cell window whose cells hold three 8 x 8 OBJs: 0 at (0, 0), 1 at (16, 0), 2 at (40, 16).
class CellCanvasEditing : public CellWindow
{
protected:
    void BeforeStart() override { m_files = WriteCellFiles(m_folder, {{0, 0}, {16, 0}, {40, 16}}, 2); }
    void SetUp() override
    {
        CellWindow::SetUp();
        Show(Canvas(), 20, 8);
    }
    CObjSet* Cell() { return m_doc->GetCell(0); }
    ObjRecord Obj(int i) { return Cell()->GetObj(i); }
    void ClickDot(int x, int y) { Click(Canvas()->GetSafeHwnd(), ClientOf(x, y)); }
    // The saved file's first cell, as described.
    std::string Saved()
    {
        CellTestObjDoc saved;
        if (saved.ReadCellFile(m_files.cell.c_str()) != 1)
            return "unreadable";
        return Describe(saved.GetCell(0));
    }
};

}  // namespace

TEST_F(CellCanvasEditing, ARubberBandAndADragMoveTheObjsAsOneUndoStepAndTheFileKeepsThem)
{
    const HWND canvas = Canvas()->GetSafeHwnd();
    // A band from the empty canvas above touches OBJs 0 and 1.
    Drag(canvas, ClientOf(-6, -6), ClientOf(20, 4));
    ASSERT_EQ(Cell()->GetSelectedCount(), 2);
    EXPECT_TRUE(Cell()->GetObj(0).selected && Cell()->GetObj(1).selected);
    const std::string before = Describe(Cell());
    const int steps = m_doc->GetSnapshotPosition();
    // The press on OBJ 0 and the drag 24 dots right and 8 down move both.
    DragInLoop(canvas, ClientOf(2, 2), canvas, ClientOf(26, 10));
    EXPECT_EQ(Obj(0).x, 24);
    EXPECT_EQ(Obj(0).y, 8);
    EXPECT_EQ(Obj(1).x, 40);
    EXPECT_EQ(Obj(1).y, 8);
    EXPECT_EQ(Obj(2).x, 40);
    EXPECT_EQ(Obj(2).y, 16);
    EXPECT_EQ(Cell()->GetObjCount(), 3);
    EXPECT_EQ(m_doc->GetSnapshotPosition(), steps + 1);
    // The canvas shows the OBJ where it went.
    EXPECT_EQ(CanvasDot(256 + 24, 128 + 8), PaletteColour(3));
    EXPECT_EQ(CanvasDot(256, 128), PaletteColour(0));
    const std::string moved = Describe(Cell());
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    EXPECT_EQ(Saved(), moved);
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Undo|元に戻す"}));
    EXPECT_EQ(Describe(Cell()), before);
}

TEST_F(CellCanvasEditing, TheContextMenusCommandsAreEachOneUndoStepAndSaved)
{
    const HWND canvas = Canvas()->GetSafeHwnd();
    ClickDot(2, 2);
    ASSERT_EQ(Cell()->GetSelectedCount(), 1);
    struct Case {
        std::vector<const char*> path;
        bool ctrl;  // the copy menu, opened with Ctrl held
        const char* what;
        bool (*holds)(CObjSet& cell);
    };
    const Case cases[] = {
        {{"Flip Horizontal|左右反転"}, false, "flip", [](CObjSet& c) { return c.GetObj(0).hflip == 1; }},
        {{"Color Palette|カラーパレット", "Palette 5|パレット5"},
         false,
         "re-palette",
         [](CObjSet& c) { return c.GetObj(0).palette == 5 && c.GetObj(1).palette == 0; }},
        {{"OBJ Size (Set Directly)|OBJサイズ直接指定", "16x16"},
         false,
         "resize",
         [](CObjSet& c) { return c.GetObj(0).sizeCode == 0x11; }},
        {{"Priority|優先度", "Priority 2|優先度2"},
         false,
         "priority",
         [](CObjSet& c) { return c.GetObj(0).priority == 2; }},
        {{"Mode|モード", "Translucent OBJ|半透明OBJ"},
         false,
         "translucent",
         [](CObjSet& c) { return (c.GetObj(0).flags & ObjFlagTranslucent) != 0; }},
        {{"Vertical Flip across Center Line|中心線で上下反転"},
         false,
         "flip across the centre line",
         [](CObjSet& c) { return c.GetObj(0).vflip == 1 && c.GetObj(0).y == -16; }},
        {{"Copy and Horizontal Flip|コピーして左右反転"},
         true,
         "copy and flip",
         [](CObjSet& c) { return c.GetObjCount() == 4; }},
    };
    std::vector<std::string> states{Describe(Cell())};
    for (const Case& c : cases) {
        const int steps = m_doc->GetSnapshotPosition();
        // The OBJ under the pointer is the one the menu acts on (16 x 16 after the resize).
        const POINT at = Obj(0).y < 0 ? ClientOf(2, -14) : ClientOf(2, 2);
        bool chosen = false;
        if (c.path.size() == 1)
            chosen = ChooseFromContextMenu(canvas, at, {c.path[0]}, c.ctrl);
        else
            chosen = ChooseFromContextMenu(canvas, at, {c.path[0], c.path[1]}, c.ctrl);
        ASSERT_TRUE(chosen) << c.what;
        EXPECT_TRUE(c.holds(*Cell())) << c.what << ": " << Describe(Cell());
        EXPECT_EQ(m_doc->GetSnapshotPosition(), steps + 1) << c.what;
        states.push_back(Describe(Cell()));
    }
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    EXPECT_EQ(Saved(), states.back());
    // Edit > Undo takes the commands back one by one.
    for (size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(ChooseMenu({"Edit|編集", "Undo|元に戻す"})) << i;
        EXPECT_EQ(Describe(Cell()), states[i - 1]) << cases[i - 1].what;
    }
}

TEST_F(CellCanvasEditing, GroupedObjsAreSelectedTogetherAndShiftBringsThemToTheFront)
{
    const HWND canvas = Canvas()->GetSafeHwnd();
    Drag(canvas, ClientOf(-6, -6), ClientOf(20, 4));
    ASSERT_EQ(Cell()->GetSelectedCount(), 2);
    ASSERT_TRUE(ChooseFromContextMenu(canvas, ClientOf(2, 2), {"Group|グループ化"}));
    ASSERT_NE(Obj(0).group, 0);
    EXPECT_EQ(Obj(1).group, Obj(0).group);
    // A click on empty canvas clears the selection; a click on OBJ 1 selects its group.
    ClickDot(30, 40);
    ASSERT_EQ(Cell()->GetSelectedCount(), 0);
    ClickDot(18, 2);
    EXPECT_EQ(Cell()->GetSelectedCount(), 2);
    // OBJ 2 alone, then a press with Shift on it puts it in front (first in the cell).
    ClickDot(30, 40);
    ClickDot(42, 18);
    ASSERT_EQ(Cell()->GetSelectedCount(), 1);
    system_input::KeyState(VK_SHIFT, true);
    ClickDot(42, 18);
    system_input::KeyState(VK_SHIFT, false);
    Settle();
    EXPECT_EQ(Obj(0).x, 40);
    EXPECT_EQ(Obj(0).y, 16);
    ClickDot(30, 40);
    ClickDot(2, 2);
    ASSERT_EQ(Cell()->GetSelectedCount(), 2);
    ASSERT_TRUE(ChooseFromContextMenu(canvas, ClientOf(2, 2), {"Ungroup|グループ解除"}));
    EXPECT_EQ(Obj(1).group, 0);
    EXPECT_EQ(Obj(2).group, 0);
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    EXPECT_EQ(Saved(), Describe(Cell()));
}

// The keys the context menu names: Ctrl+G gives the selected OBJs the lowest group number no
// OBJ uses, Ctrl+Shift+G takes them out of their group; each is one undo step and saved.
TEST_F(CellCanvasEditing, CtrlGGroupsTheSelectionAndCtrlShiftGUngroupsIt)
{
    const HWND canvas = Canvas()->GetSafeHwnd();
    auto ungroupKey = [] {
        system_input::KeyState(VK_SHIFT, true);
        Settle(60);
        Key('G', true);
        system_input::KeyState(VK_SHIFT, false);
        Settle();
    };
    Drag(canvas, ClientOf(-6, -6), ClientOf(20, 4));
    ASSERT_EQ(Cell()->GetSelectedCount(), 2);
    int steps = m_doc->GetSnapshotPosition();
    Key('G', true);
    EXPECT_EQ(Obj(0).group, 1);
    EXPECT_EQ(Obj(1).group, 1);
    EXPECT_EQ(Obj(2).group, 0);
    EXPECT_EQ(m_doc->GetSnapshotPosition(), steps + 1);
    // OBJ 2 alone gets the next free number.
    ClickDot(30, 40);
    ClickDot(42, 18);
    ASSERT_EQ(Cell()->GetSelectedCount(), 1);
    Key('G', true);
    EXPECT_EQ(Obj(2).group, 2);
    EXPECT_EQ(Obj(0).group, 1);
    // A click on OBJ 1 selects its group, which Ctrl+Shift+G dissolves.
    ClickDot(30, 40);
    ClickDot(18, 2);
    ASSERT_EQ(Cell()->GetSelectedCount(), 2);
    steps = m_doc->GetSnapshotPosition();
    ungroupKey();
    EXPECT_EQ(Obj(0).group, 0);
    EXPECT_EQ(Obj(1).group, 0);
    EXPECT_EQ(Obj(2).group, 2);
    EXPECT_EQ(m_doc->GetSnapshotPosition(), steps + 1);
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    EXPECT_EQ(Saved(), Describe(Cell()));
    EXPECT_NE(Saved().find("group 2"), std::string::npos) << Saved();
}

TEST_F(CellCanvasEditing, ArrowKeysMoveTheSelectionAndDeleteRemovesItEachOneUndoStep)
{
    ClickDot(42, 18);
    ASSERT_EQ(Cell()->GetSelectedCount(), 1);
    const int steps = m_doc->GetSnapshotPosition();
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_UP);
    EXPECT_EQ(Obj(2).x, 43);
    EXPECT_EQ(Obj(2).y, 15);
    EXPECT_EQ(m_doc->GetSnapshotPosition(), steps + 1);
    Key(VK_DELETE);
    ASSERT_EQ(Cell()->GetObjCount(), 2);
    EXPECT_EQ(m_doc->GetSnapshotPosition(), steps + 2);
    // Edit > Delete of the menu bar removes the OBJ then selected.
    ClickDot(2, 2);
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Delete|削除"}));
    ASSERT_EQ(Cell()->GetObjCount(), 1);
    EXPECT_EQ(Obj(0).x, 16);
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    EXPECT_EQ(Saved(), Describe(Cell()));
    // Ctrl+Z, the accelerator of Edit > Undo: the deletion, the selection by the click (a
    // selection change is a step too), the Delete key, the key moves.
    Key('Z', true);
    EXPECT_EQ(Cell()->GetObjCount(), 2);
    EXPECT_EQ(Cell()->GetSelectedCount(), 1);
    Key('Z', true);
    EXPECT_EQ(Cell()->GetObjCount(), 2);
    EXPECT_EQ(Cell()->GetSelectedCount(), 0);
    Key('Z', true);
    ASSERT_EQ(Cell()->GetObjCount(), 3);
    EXPECT_EQ(Obj(2).x, 43);
    EXPECT_EQ(Obj(2).y, 15);
    Key('Z', true);
    EXPECT_EQ(Obj(2).x, 40);
    EXPECT_EQ(Obj(2).y, 16);
}

TEST_F(CellCanvasEditing, AValueTypedInTheObjTreeMovesTheObjOnTheCanvasAndTheSelectionsFollow)
{
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Detailed Information List|詳細情報リスト"}));
    CObjTree* tree = m_frame->GetFramePaneObjTree();
    ASSERT_NE(tree, nullptr);
    // A click on the canvas selects the OBJ's row; a click in the tree selects the OBJ.
    ClickDot(42, 18);
    ASSERT_EQ(tree->GetSelectedCount(), 1);
    EXPECT_EQ(tree->GetSelectedRow(0), 2);
    const CRect chr = tree->GetCellRect(CObjTree::ColChr, 0);
    const CPoint scroll = tree->GetScrollPosition();
    Click(tree->GetSafeHwnd(), POINT{chr.CenterPoint().x - scroll.x, chr.CenterPoint().y - scroll.y});
    ASSERT_EQ(Cell()->GetSelectedCount(), 1);
    EXPECT_TRUE(Obj(0).selected);
    // Right, Right to the X column, then the value typed and Enter.
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    const int steps = m_doc->GetSnapshotPosition();
    Key('3');
    Key('2');
    Key(VK_RETURN);
    EXPECT_EQ(Obj(0).x, 32);
    EXPECT_EQ(m_doc->GetSnapshotPosition(), steps + 1);
    EXPECT_EQ(CanvasDot(256 + 32, 128), PaletteColour(3));
    EXPECT_EQ(CanvasDot(256, 128), PaletteColour(0));
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    EXPECT_EQ(Saved(), Describe(Cell()));
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Undo|元に戻す"}));
    EXPECT_EQ(Obj(0).x, 0);
    EXPECT_EQ(CanvasDot(256, 128), PaletteColour(3));
}

// The selected OBJs are marked on the canvas itself, grid on or off: Ctrl+A puts a solid ring
// of white and one of black around each, Esc takes them away again, and the picture with
// nothing selected differs from the one with everything selected.
TEST_F(CellCanvasEditing, TheCanvasMarksTheSelectedObjsWithOrWithoutTheGrid)
{
    CObjView* view = Canvas();
    const HWND canvas = view->GetSafeHwnd();
    // The client pixels around OBJ 1 (16, 0) - (24, 8): the pixel n outside each side's middle.
    auto ring = [&](int n) {
        view->Invalidate();
        view->UpdateWindow();
        const int m = static_cast<int>(view->m_nMag);
        const CPoint scroll = view->GetScrollPosition();
        const int left = (256 + 16) * m - scroll.x, top = 128 * m - scroll.y;
        const int right = left + 8 * m, bottom = top + 8 * m;
        const int midX = (left + right) / 2, midY = (top + bottom) / 2;
        // The marks go around the OBJ's outline, which starts a pixel above and left of it.
        const POINT at[4] = {
            {left - 1 - n, midY}, {right - 1 + n, midY}, {midX, top - 1 - n}, {midX, bottom - 1 + n}};
        HDC dc = ::GetDC(canvas);
        std::vector<COLORREF> colours;
        for (const POINT& p : at)
            colours.push_back(::GetPixel(dc, p.x, p.y));
        ::ReleaseDC(canvas, dc);
        return colours;
    };
    auto picture = [&]() {
        view->Invalidate();
        view->UpdateWindow();
        WindowPicture shot;
        EXPECT_TRUE(ReadWindowPicture(canvas, shot));
        return shot;
    };
    const std::vector<COLORREF> white(4, RGB(255, 255, 255)), black(4, RGB(0, 0, 0));
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "grid on" : "grid off");
        view->SetFocus();
        if ((view->m_bGrid != 0) != grid)
            Key('F');
        ASSERT_EQ(view->m_bGrid != 0, grid);
        Key(VK_ESCAPE);
        ASSERT_EQ(Cell()->GetSelectedCount(), 0);
        const WindowPicture none = picture();
        EXPECT_NE(ring(1), white);
        EXPECT_NE(ring(2), black);
        Key('A', true);
        ASSERT_EQ(Cell()->GetSelectedCount(), 3);
        EXPECT_EQ(ring(1), white);
        EXPECT_EQ(ring(2), black);
        EXPECT_NE(picture(), none);
        Key(VK_ESCAPE);
        EXPECT_NE(ring(1), white);
        EXPECT_EQ(picture(), none);
    }
}

// The cell list draws each thumbnail as soon as the idle refresh has made its picture, with
// no click on the list: right after the file opened, and again after an edit on the canvas
// made the edited cell's picture anew.
TEST_F(CellCanvasEditing, TheThumbnailsAppearWithoutAClickAfterOpeningAndAfterAnEdit)
{
    CObjList* list = m_frame->GetFramePaneCellList();
    ASSERT_NE(list, nullptr);
    const COLORREF ink = PaletteColour(3);
    // Whether the row's thumbnail shows the OBJs' colour, as the list's pixels are on screen.
    auto shows = [&](int row) {
        CRect rect = list->GetCellRect(0, row);
        const CPoint scroll = list->GetScrollPosition();
        rect.OffsetRect(-scroll.x, -scroll.y);
        HDC dc = ::GetDC(list->GetSafeHwnd());
        bool found = false;
        for (int y = rect.top; y < rect.bottom && !found; ++y)
            for (int x = rect.left; x < rect.right && !found; ++x)
                found = ::GetPixel(dc, x, y) == ink;
        ::ReleaseDC(list->GetSafeHwnd(), dc);
        return found;
    };
    // The refresh runs once a second: a few seconds are plenty.
    auto appears = [&](int row) {
        for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < 6000; Settle(100))
            if (shows(row))
                return true;
        return shows(row);
    };
    ASSERT_GT(list->GetCellRect(0, 1).Width(), 0);
    EXPECT_TRUE(appears(0));
    EXPECT_TRUE(appears(1));
    // A key move of an OBJ of cell 0 makes its picture anew.
    ClickDot(2, 2);
    ASSERT_EQ(Cell()->GetSelectedCount(), 1);
    Key(VK_RIGHT);
    ASSERT_EQ(Obj(0).x, 1);
    EXPECT_TRUE(appears(0));
    EXPECT_TRUE(appears(1));
}
