// OBJ rows pasted into the OBJ pane of the cell window of the assembled program from the
// clipboard, as another program may have put them there: a damaged copy changes nothing
// and is reported; the same copy whole is pasted whole.
#include "tests/assembled/CellWindowFixture.h"
#include "tests/assembled/ClipboardBlocks.h"

#include "cell/ObjTree.h"
#include "res/CellEditingIds.h"
#include "res/resource.h"

#include <string>
#include <vector>

namespace {

// An OBJ row as the pane copies it: the character column's text, then the fields.
std::vector<ListViewExDataCell> ObjRow(int x, int palette = 0, int sizeCode = 0)
{
    std::vector<ListViewExDataCell> row = {TextCell("dummy")};
    // The array's size follows the column count, so with the text cell in front a row holds
    // exactly one cell for each column: 15 numbers and the text make 16.
    const int values[CObjTree::ColumnCount - 1] = {0, x, 0, 0, 1, palette, sizeCode, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int value : values)
        row.push_back(NumberCell(value));
    return row;
}

class ObjTreeCopies : public CellWindow
{
protected:
    CObjTree& Tree() { return *m_frame->GetFramePaneObjTree(); }
    // Counts in the document, not in the pane, so the test can tell a change in the cell from one
    // in the rows shown.
    int Objs() { return m_doc->GetCell(m_frame->GetOptionBar().GetCurrentCell())->GetObjCount(); }
    ClipboardBlock Rows(const std::vector<std::vector<ListViewExDataCell>>& rows)
    {
        return ListRowsBlock(CObjTree::ListKind, Tree().GetViewIdentity(), rows);
    }
};

}  // namespace

TEST_F(ObjTreeCopies, ADamagedCopyChangesNothingAndAWholeOneIsPastedWhole)
{
    // One cell too many, 16 + 1 = 17. Both rows get it, so they still agree with each other in
    // length and only the pane's own column count shows the damage.
    std::vector<ListViewExDataCell> longer = ObjRow(16);
    longer.push_back(NumberCell(0));
    std::vector<ListViewExDataCell> longerFirst = ObjRow(8);
    longerFirst.push_back(NumberCell(0));
    std::vector<ListViewExDataCell> nameAsText = ObjRow(16);
    nameAsText[CObjTree::ColName] = TextCell("001");
    // Where a single row is bad it is the second, after a good one: a paste that took rows one by
    // one would leave one OBJ behind and fail the counts below.
    const struct {
        const char* what;
        std::vector<std::vector<ListViewExDataCell>> rows;
    } damaged[] = {
        {"rows of seventeen columns", {longerFirst, longer}},
        {"a palette beyond 15", {ObjRow(8), ObjRow(16, 40)}},
        {"a size the hardware lacks", {ObjRow(8), ObjRow(16, 0, 0x13)}},
        {"a character name as a text", {ObjRow(8), nameAsText}},
    };
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Detailed Information List|詳細情報リスト"}));
    const CRect first = Tree().GetCellRect(CObjTree::ColChr, 0);
    const CPoint scroll = Tree().GetScrollPosition();
    // The scroll position is taken off the cell's rectangle to get a client point. The click makes
    // the pane the active view, which the next line requires before Paste is chosen.
    Click(Tree().GetSafeHwnd(), POINT{first.CenterPoint().x - scroll.x, first.CenterPoint().y - scroll.y});
    ASSERT_EQ(m_frame->GetActiveView(), static_cast<CView*>(&Tree()));
    const int objs = Objs(), rows = Tree().GetRowCount();
    ASSERT_EQ(rows, objs);
    for (const auto& c : damaged) {
        ASSERT_TRUE(PutClipboardBlocks({Rows(c.rows)})) << c.what;
        // Emptied each round, so the single box expected below belongs to this paste.
        m_boxes.Clear();
        ASSERT_TRUE(ChooseMenu({"Edit|編集", "Paste|貼り付け"})) << c.what;
        EXPECT_EQ(Objs(), objs) << c.what;
        EXPECT_EQ(Tree().GetRowCount(), rows) << c.what;
        EXPECT_FALSE(m_doc->IsModified()) << c.what;
        ASSERT_EQ(m_boxes.Count(), 1u) << c.what;
        EXPECT_EQ(m_boxes.Last().stringId, static_cast<UINT>(IDS_OBJ_TREE_DAMAGED)) << c.what;
    }
    // The same two rows undamaged. This comes last because it modifies the document, which the
    // loop expects unmodified.
    ASSERT_TRUE(PutClipboardBlocks({Rows({ObjRow(8), ObjRow(16)})}));
    m_boxes.Clear();
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Paste|貼り付け"}));
    EXPECT_EQ(Objs(), objs + 2);
    EXPECT_EQ(Tree().GetRowCount(), rows + 2);
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_TRUE(m_doc->IsModified());
}
