// Positions typed into the X and Y columns of the cell window's OBJ pane in the assembled
// program: one rule both ways. A whole number inside the cell (x -256 to 255, y -128 to 127)
// is taken; anything else (outside the cell either way, too long for any integer, a number
// with an exponent, no number at all) is refused with a message naming the range, and the
// OBJ keeps its place.
#include "tests/assembled/CellWindowFixture.h"

#include "cell/ObjTree.h"
#include "res/CellEditingIds.h"

namespace {

class ObjTreeTypedPosition : public CellWindow
{
protected:
    void BeforeStart() override { m_files = WriteCellFiles(m_folder, {{-24, 8}}); }
    CObjTree& Tree() { return *m_frame->GetFramePaneObjTree(); }
    ObjRecord Obj() { return m_doc->GetCell(m_frame->GetOptionBar().GetCurrentCell())->GetObj(0); }
    // The cursor put on the column's cell of the first OBJ: the cell clicked unless the cursor
    // is on it already (a second click there would be a double click).
    void PutCursorOn(int column)
    {
        if (Tree().GetCursorSubItem() != column || Tree().GetCursorItem() != 0) {
            const CRect cell = Tree().GetCellRect(column, 0);
            const CPoint scroll = Tree().GetScrollPosition();
            Click(Tree().GetSafeHwnd(),
                  POINT{cell.CenterPoint().x - scroll.x, cell.CenterPoint().y - scroll.y});
        }
        ASSERT_EQ(Tree().GetCursorSubItem(), column);
        ASSERT_EQ(::GetFocus(), Tree().GetSafeHwnd());
    }
    // Types text over the cell's value with the keys: the cursor put on the cell, its editor
    // opened with F2, Enter pressed.
    void TypeInto(int column, const char* text)
    {
        ASSERT_NO_FATAL_FAILURE(PutCursorOn(column)) << text;
        Key(VK_F2);
        ASSERT_TRUE(Tree().IsEditorShown()) << text;
        for (const char* c = text; *c != 0; ++c)
            system_input::PressKey(LOBYTE(::VkKeyScanA(*c)));
        Key(VK_RETURN);
    }
    int Shown(UINT message) const
    {
        int shown = 0;
        for (const MessageBoxRequest& request : m_boxes.Requests())
            shown += request.stringId == message ? 1 : 0;
        return shown;
    }
};

}  // namespace

TEST_F(ObjTreeTypedPosition, APositionOutsideTheCellOrNoWholeNumberIsRefusedWithTheRangeEitherWay)
{
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Detailed Information List|詳細情報リスト"}));
    Settle();
    const struct {
        int column;
        const char* text;
        bool taken;
        int x, y;  // the OBJ's place afterwards
    } cases[] = {
        {CObjTree::ColX, "1e30", false, -24, 8},
        {CObjTree::ColX, "nan", false, -24, 8},
        {CObjTree::ColX, "99999999999999999999", false, -24, 8},
        {CObjTree::ColX, "-99999999999999999999", false, -24, 8},
        {CObjTree::ColX, "256", false, -24, 8},
        {CObjTree::ColX, "-257", false, -24, 8},
        {CObjTree::ColX, "255", true, 255, 8},
        {CObjTree::ColX, "-256", true, -256, 8},
        {CObjTree::ColX, "010", true, 10, 8},
        {CObjTree::ColY, "1e30", false, 10, 8},
        {CObjTree::ColY, "nan", false, 10, 8},
        {CObjTree::ColY, "99999999999999999999", false, 10, 8},
        {CObjTree::ColY, "-99999999999999999999", false, 10, 8},
        {CObjTree::ColY, "128", false, 10, 8},
        {CObjTree::ColY, "-129", false, 10, 8},
        {CObjTree::ColY, "127", true, 10, 127},
        {CObjTree::ColY, "-128", true, 10, -128},
    };
    for (const auto& c : cases) {
        const UINT message = c.column == CObjTree::ColX ? IDS_OBJ_X_RANGE : IDS_OBJ_Y_RANGE;
        const int refused = Shown(message);
        ASSERT_NO_FATAL_FAILURE(TypeInto(c.column, c.text));
        EXPECT_EQ(Shown(message), refused + (c.taken ? 0 : 1)) << c.text;
        EXPECT_EQ(Tree().IsEditorShown(), !c.taken) << c.text;
        EXPECT_EQ(Obj().x, c.x) << c.text;
        EXPECT_EQ(Obj().y, c.y) << c.text;
        if (!c.taken)
            Key(VK_ESCAPE);
        EXPECT_FALSE(Tree().IsEditorShown()) << c.text;
    }
    EXPECT_EQ(m_boxes.Count(), 12u);
}

// Typed straight onto X or Y, without F2, a number keeps its minus as in every list that
// takes numbers: the minus opens the cell's editor as a digit does, and the OBJ takes the
// number whole. The keypad's minus steps the OBJ and opens nothing. The saved file holds
// what was typed.
TEST_F(ObjTreeTypedPosition, ANumberTypedStraightOntoTheCellKeepsItsMinus)
{
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Detailed Information List|詳細情報リスト"}));
    Settle();
    const struct {
        int column;
        const char* keys;
        int x, y;  // the OBJ's place afterwards
    } cases[] = {
        {CObjTree::ColX, "-5", -5, 8},    {CObjTree::ColX, "-100", -100, 8},
        {CObjTree::ColY, "-7", -100, -7}, {CObjTree::ColY, "-128", -100, -128},
        {CObjTree::ColX, "12", 12, -128},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(PutCursorOn(c.column)) << c.keys;
        ASSERT_FALSE(Tree().IsEditorShown()) << c.keys;
        // Each key once the one before it was handled: the first opens the editor, which
        // takes the rest.
        for (const char* key = c.keys; *key != 0; ++key)
            Key(LOBYTE(::VkKeyScanA(*key)));
        EXPECT_TRUE(Tree().IsEditorShown()) << c.keys;
        Key(VK_RETURN);
        EXPECT_FALSE(Tree().IsEditorShown()) << c.keys;
        EXPECT_EQ(Obj().x, c.x) << c.keys;
        EXPECT_EQ(Obj().y, c.y) << c.keys;
    }
    // The keypad's minus on X: one dot left, no editor.
    Key(VK_SUBTRACT);
    EXPECT_FALSE(Tree().IsEditorShown());
    EXPECT_EQ(Obj().x, 11);
    EXPECT_EQ(m_boxes.Count(), 0u);

    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    CellTestObjDoc saved;
    ASSERT_EQ(saved.ReadCellFile(m_files.cell.c_str()), 1);
    ASSERT_NE(saved.GetCell(0), nullptr);
    EXPECT_EQ(saved.GetCell(0)->GetObj(0).x, 11);
    EXPECT_EQ(saved.GetCell(0)->GetObj(0).y, -128);
}
