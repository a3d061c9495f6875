// The rules of the multi-cell window's panes on a document alone: whole multi-cells through
// their numbered clipboard blocks (damaged blocks refused, 4096 kept), the relative move, the
// placement table's texts, typed values and clamps, the group numbers of pasted rows and the
// thumbnail box.
#include <gtest/gtest.h>

#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellPaneRules.h"
#include "res/resource.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh fixture, hence a new document with three empty multi-cells at 0, 1 and 2.
class PaneRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(m_doc.AddMultiCell(), i);
    }
    // The index is looked up at each call, so after a paste the same number can mean another
    // multi-cell. It must exist, as the pointer is dereferenced unchecked.
    CMultiCellData& Cell(int i) { return *m_doc.GetMultiCell(i); }
    CMultiCellDoc m_doc;
};

TEST_F(PaneRulesTest, BlocksCarryPlacementsAndCommentAndLandInOrderAtTheRow)
{
    CMultiCellData source;
    source.AppendPlacement(MakePlacement(10, -5, 2, 3, 1, 1, 1));
    source.AppendPlacement(MakePlacement(-7, 4, 0));
    source.SetComment("hero");
    const std::vector<BYTE> block = source.BuildClipboardBlock();
    PastedMultiCell read;
    ASSERT_TRUE(ReadMultiCellBlock(block.data(), block.size(), read));
    EXPECT_STREQ("hero", read.comment);
    ASSERT_EQ(2u, read.placements.size());
    // The source placement was selected; the mark is dropped on the way through the block.
    EXPECT_EQ(0, read.placements[0].selected);

    Cell(1).SetComment("one");
    // Three copies go in at row 1, so the old row 1 with the comment "one" moves to row 4 and the
    // count rises from 3 to 6.
    const std::vector<int> rows = InsertPastedMultiCells(m_doc, {read, read, read}, 1);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), rows);
    ASSERT_EQ(6, m_doc.GetMultiCellCount());
    EXPECT_STREQ("hero", m_doc.GetComment(3));
    EXPECT_STREQ("one", m_doc.GetComment(4));
    EXPECT_EQ(2, Cell(2).GetCount());
    EXPECT_EQ(10, Cell(2).GetPlacement(0).x);
    EXPECT_EQ(0, Cell(2).GetSelectedCount());
    // The label is the default one, not the copied multi-cell's.
    EXPECT_EQ(0, Cell(2).GetLabelIndex());
}

TEST_F(PaneRulesTest, DamagedOrForeignBlocksAreRefused)
{
    CMultiCellData source;
    source.AppendPlacement(MakePlacement(1, 1, 1));
    std::vector<BYTE> block = source.BuildClipboardBlock();
    PastedMultiCell read;
    // A count the bytes cannot hold, and a block cut short.
    std::vector<BYTE> forged = block;
    // The placement count is the block's first DWORD. 65536 placements are claimed while the block
    // was built with one.
    const DWORD count = 0x10000;
    std::memcpy(forged.data(), &count, 4);
    EXPECT_FALSE(ReadMultiCellBlock(forged.data(), forged.size(), read));
    // 100 bytes end inside the comment field, which starts at offset 4.
    EXPECT_FALSE(ReadMultiCellBlock(block.data(), 100, read));
    EXPECT_FALSE(ReadMultiCellBlock(nullptr, 0, read));
    // A comment field with no zero byte stops at 999 characters.
    std::memset(block.data() + 4, 'a', CMultiCellData::CommentField);
    ASSERT_TRUE(ReadMultiCellBlock(block.data(), block.size(), read));
    EXPECT_EQ(CMultiCellData::CommentField - 1, read.comment.GetLength());
}

TEST_F(PaneRulesTest, PasteStopsAtTheLimit)
{
    // Leaves room for exactly one more multi-cell. The assertion also ends the loop if adding
    // fails, which would otherwise spin forever.
    while (m_doc.GetMultiCellCount() < CMultiCellDoc::MaxMultiCells - 1)
        ASSERT_GE(m_doc.AddMultiCell(), 0);
    PastedMultiCell cell;
    cell.comment = "last";
    const std::vector<int> rows = InsertPastedMultiCells(m_doc, {cell, cell, cell}, 2);
    // Only the first of the three finds room. It still lands at the requested row 2 rather than at
    // the end, and the returned rows name only what was inserted.
    EXPECT_EQ((std::vector<int>{2}), rows);
    EXPECT_EQ(CMultiCellDoc::MaxMultiCells, m_doc.GetMultiCellCount());
    EXPECT_STREQ("last", m_doc.GetComment(2));
}

TEST_F(PaneRulesTest, RelativeMoveMovesWholeMultiCellsThatStayOnTheCanvas)
{
    Cell(0).AppendPlacement(MakePlacement(0, 0, 0));
    Cell(0).AppendPlacement(MakePlacement(20, 10, 0));
    Cell(2).AppendPlacement(MakePlacement(250, 0, 0));
    // The result counts moved multi-cells, not placements. Both placements of multi-cell 0 shift
    // together, (20, 10) to (30, 7), while one placement out of range is enough to hold back its
    // whole multi-cell.
    EXPECT_EQ(1, MoveWholeMultiCells(m_doc, {0, 2}, 10, -3));
    EXPECT_EQ(10, Cell(0).GetPlacement(0).x);
    EXPECT_EQ(7, Cell(0).GetPlacement(1).y);
    EXPECT_EQ(250, Cell(2).GetPlacement(0).x);  // 260 would leave the canvas
}

TEST(PaneRules, PlacementTableTexts)
{
    const std::vector<CString> names = {"walk", "run"};
    // Column 0 looks the animation up in names, and an index outside it gives "(Not Found)".
    // Column 1 shows the group in hexadecimal with at least two digits, so 256 becomes "G100", and
    // 0 means no group. Column 4 is Reset.
    struct Case {
        int column, value;
        const char* text;
    } cases[] = {
        {0, 1, "run"},    {0, 2, "(Not Found)"}, {0, -1, "(Not Found)"}, {1, 0, "---"}, {1, 5, "G05"},
        {1, 256, "G100"}, {2, -12, "-12"},       {4, 0, "OFF"},          {4, 1, "ON"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, PlacementCellText(c.column, c.value, names)) << c.column << " " << c.value;
}

TEST(PaneRules, TypedCoordinates)
{
    int value = 7;
    // 300 lies beyond the canvas but is accepted here; the clamp to 255 comes when the value is
    // applied to a placement.
    EXPECT_TRUE(ReadTypedCoordinate("300", value));
    EXPECT_EQ(300, value);
    EXPECT_TRUE(ReadTypedCoordinate(" -200 ", value));
    EXPECT_EQ(-200, value);
    // A number too large for an int is limited to 100000 instead of being refused or wrapping.
    EXPECT_TRUE(ReadTypedCoordinate("99999999999999", value));
    EXPECT_EQ(100000, value);
    // Set back to 7 so that the last check proves the three refusals left the value alone.
    value = 7;
    EXPECT_FALSE(ReadTypedCoordinate("abc", value));
    EXPECT_FALSE(ReadTypedCoordinate("-200x", value));
    EXPECT_FALSE(ReadTypedCoordinate("", value));
    EXPECT_EQ(7, value);
}

TEST_F(PaneRulesTest, TableValuesGoToEverySelectedPlacementClamped)
{
    for (int i = 0; i < 4; ++i)
        Cell(1).AppendPlacement(MakePlacement(i, i, 0));
    // The columns are 0 animation, 1 group, 2 x, 3 y and 4 Reset. The return value is the number
    // of placements written, here two, and placement 1 between them keeps its x.
    EXPECT_EQ(2, ApplyPlacementColumn(m_doc, 1, {0, 2}, 2, 300));
    EXPECT_EQ(255, Cell(1).GetPlacement(0).x);
    EXPECT_EQ(255, Cell(1).GetPlacement(2).x);
    EXPECT_EQ(1, Cell(1).GetPlacement(1).x);
    ApplyPlacementColumn(m_doc, 1, {1}, 3, -200);
    EXPECT_EQ(-128, Cell(1).GetPlacement(1).y);
    EXPECT_EQ(3, ApplyPlacementColumn(m_doc, 1, {0, 1, 3}, 1, 5));
    EXPECT_EQ(5, Cell(1).GetPlacement(3).group);
    ApplyPlacementColumn(m_doc, 1, {3}, 4, 1);
    EXPECT_EQ(1, Cell(1).GetPlacement(3).Reset);
    ApplyPlacementColumn(m_doc, 1, {3}, 0, 9);
    EXPECT_EQ(9, Cell(1).GetPlacement(3).animation);
    // Placement 7 does not exist among the four, nor multi-cell 9 below. Both are passed over with
    // a result of 0.
    EXPECT_EQ(0, ApplyPlacementColumn(m_doc, 1, {7}, 2, 1));
    EXPECT_EQ(0, ApplyPlacementColumn(m_doc, 9, {0}, 2, 1));
}

TEST(PaneRules, PastedGroupsTakeFreeNumbersOnePerCopiedGroup)
{
    CMultiCellData target;
    target.AppendPlacement(MakePlacement(0, 0, 0, 3));
    target.AppendPlacement(MakePlacement(0, 0, 0, 4));
    CPastedGroupNumbers groups(target);
    EXPECT_EQ(0, groups.Map(0));
    // Group 3 is taken in the target, so it moves up past 4 to 5. The search goes upward from the
    // copied number, since 1 and 2 are free too. Asking again must give 5 again, or the rows of
    // one copied group would be split.
    EXPECT_EQ(5, groups.Map(3));
    EXPECT_EQ(5, groups.Map(3));
    // Group 4's lowest free number is 5 too, but this paste gave 5 to group 3 already.
    EXPECT_EQ(6, groups.Map(4));
    // Numbers the target does not use stay as they are, as 256 here and 1 below.
    EXPECT_EQ(256, groups.Map(256));
    EXPECT_EQ(1, groups.Map(1));
}

}  // namespace

// Copied placement rows become placements only when every row is whole, as the table
// writes them.
TEST(PlacementRows, AreReadWholeOrNotAtAll)
{
    auto number = [](int value) {
        ListViewExDataCell cell;
        cell.flags = ListCellInt;
        cell.value = value;
        return cell;
    };
    auto text = [](const char* value) {
        ListViewExDataCell cell;
        cell.flags = ListCellText;
        cell.text = value;
        return cell;
    };
    // One row as the table copies it: animation and group as numbers, x and y as texts, Reset as a
    // number. Group 3 and y -7 are fixed.
    auto row = [&](int animation, const char* x, int reset = 0) {
        return std::vector<ListViewExDataCell>{number(animation), number(3), text(x), text("-7"),
                                               number(reset)};
    };
    // The column count comes from the first row, so rows must not be empty and all of them need
    // the same length for the header to match the cells.
    auto block = [](const std::vector<std::vector<ListViewExDataCell>>& rows) {
        ListViewExDataBlock b;
        b.header.rows = static_cast<DWORD>(rows.size());
        b.header.columns = static_cast<DWORD>(rows.front().size());
        for (const auto& r : rows)
            b.cells.insert(b.cells.end(), r.begin(), r.end());
        return b;
    };
    std::vector<CellPlacement> placements;
    ASSERT_TRUE(ReadPlacementRows(block({row(2, "300", 1), row(-1, "5")}), placements));
    ASSERT_EQ(placements.size(), 2u);
    EXPECT_EQ(placements[0].animation, 2);
    EXPECT_EQ(placements[0].group, 3);
    EXPECT_EQ(placements[0].x, 300);  // the multi-cell clamps it when it takes it
    EXPECT_EQ(placements[0].y, -7);
    EXPECT_EQ(placements[0].Reset, 1);
    EXPECT_EQ(placements[0].selected, 0);
    // The copied -1 ends up as 0xFFFF, its low 16 bits.
    EXPECT_EQ(placements[1].animation, 0xFFFF);  // no animation, as the table stores it
    std::vector<ListViewExDataCell> xNumber = row(1, "5"), shorter = row(1, "5"), groupText = row(1, "5");
    xNumber[2] = number(5);
    shorter.pop_back();
    // A text such as the group column displays is still refused, because the group must arrive as
    // a number.
    groupText[1] = text("G03");
    // Where a good row comes first, the reader has already met a valid placement when it reaches
    // the damaged one, yet must hand back none. The four-column row stands alone so that header
    // and cells agree.
    const struct {
        const char* what;
        ListViewExDataBlock rows;
    } damaged[] = {
        {"an X as a number", block({row(1, "5"), xNumber})},
        {"four columns", block({shorter})},
        {"a group as a text", block({row(1, "5"), groupText})},
        {"an X that is no number", block({row(1, "5"), row(1, "left")})},
        {"a Reset of 2", block({row(1, "5"), row(1, "5", 2)})},
        {"an animation below -1", block({row(-2, "5")})},
    };
    for (const auto& c : damaged) {
        // Starts with one old placement in the list, so the empty check proves that a refusal
        // clears earlier content.
        placements.assign(1, CellPlacement());
        EXPECT_FALSE(ReadPlacementRows(c.rows, placements)) << c.what;
        EXPECT_TRUE(placements.empty()) << c.what;
    }
}
