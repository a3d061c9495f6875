// Characters moved with Rearrange Characters in the character window of the assembled
// program while a cell file linked to it is open with its animation window: the cell file
// follows only when an OBJ names a moved character, and is not marked modified (nor given an
// undo step) when none does, so leaving the program asks nothing about it.
#include "tests/assembled/CellWindowFixture.h"

#include "cell/ObjAnimeChildFrm.h"
#include "character/ChrView.h"

#include <string>

namespace {

struct RearrangeCase {
    const char* name;
    int moved;      // the character moved (to character 7)
    bool followed;  // whether the cell file changes
    int objName;    // the character the OBJ names afterwards
};

class CharacterRearrangeCells : public AssembledProgram, public testing::WithParamInterface<RearrangeCase>
{
protected:
    // The cell tests' files (two cells, each an OBJ of character 1) with one animation.
    void BeforeStart() override
    {
        m_files = WriteCellFiles(m_folder, {{0, 0}}, 2);
        // The top rows of characters 1 to 5 painted, so that moving one changes the file.
        WriteCharacterFile(m_files.character, m_files.palette, RECT{8, 0, 48, 1}, 3);
        CellTestObjDoc cells;
        ASSERT_EQ(cells.ReadCellFile(m_files.cell.c_str()), 1);
        ASSERT_EQ(cells.GetAnimationCount(), 0);
        ASSERT_TRUE(cells.AddAnimation(0, 0));
        cells.SetAnimationName(0, "Walk", 0);
        ASSERT_EQ(cells.WriteCellFile(m_files.cell.c_str(), 1), 1);
    }
    // The document's window (not its animation window).
    static CFrameWnd* CellWindowOf(CObjDoc* doc)
    {
        CObjView* view = ViewOf<CObjView>(doc);
        return view != nullptr ? view->GetParentFrame() : nullptr;
    }

    CellFiles m_files;
};

TEST_P(CharacterRearrangeCells, TheCellFileChangesOnlyWhenAnObjNamesAMovedCharacter)
{
    const RearrangeCase& c = GetParam();
    // The cell file opened (its characters come along) and its animation window opened.
    auto* doc = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_files.cell));
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(ChooseWindow(CellWindowOf(doc)));
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Cell Animation Window|セルアニメーション ウィンドウ"}));
    ASSERT_FALSE(doc->IsModified());
    CChrView* view = nullptr;
    for (CDocument* open : OpenDocuments())
        if (open->GetPathName().CompareNoCase(m_files.character.c_str()) == 0)
            view = ViewOf<CChrView>(open);
    ASSERT_NE(view, nullptr);

    // In the character window, the character is selected with Rearrange Characters and dragged
    // onto character 7.
    ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));
    view->GetParentFrame()->MoveWindow(450, 0, 500, 500);
    view->ScrollToPosition(CPoint(0, 0));
    Settle();
    const int m = static_cast<int>(view->m_nMag);
    auto dot = [m](int x, int y) { return POINT{x * m + m / 2, y * m + m / 2}; };
    ASSERT_TRUE(ChooseMenu({"Tool|ツール", "Rearrange Characters|キャラクタの並べ替え"}));
    const int left = c.moved * 8;
    Drag(view->GetSafeHwnd(), dot(left + 1, 1), dot(left + 6, 6));
    DragInLoop(view->GetSafeHwnd(), dot(left + 3, 3), view->GetSafeHwnd(), dot(7 * 8 + 3, 3));
    ASSERT_TRUE(view->GetDocument()->IsModified());

    EXPECT_EQ(doc->IsModified() != FALSE, c.followed);
    for (int cell = 0; cell < 2; ++cell)
        EXPECT_EQ(doc->GetCell(cell)->GetObj(0).name, c.objName) << cell;
    ASSERT_TRUE(ChooseWindow(CellWindowOf(doc)));
    EXPECT_EQ(IsMenuItemEnabled({"Edit|編集", "Undo|元に戻す"}), c.followed);
}

INSTANTIATE_TEST_SUITE_P(Moves, CharacterRearrangeCells,
                         testing::Values(RearrangeCase{"AnUnusedCharacter", 5, false, 1},
                                         RearrangeCase{"TheCharacterTheObjsName", 1, true, 7}),
                         [](const testing::TestParamInfo<RearrangeCase>& info) { return info.param.name; });

}  // namespace
