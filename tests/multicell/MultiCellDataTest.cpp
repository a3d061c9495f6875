// CMultiCellData: clamps, the 256 limit, selection by group, group numbers, all-or-nothing
// moves, flips, pasting with group renumbering, remap entries and the clipboard payloads.
#include <gtest/gtest.h>

#include "multicell/MultiCellData.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Takes a pointer to an int member, so it can read x, y and animation. The narrower group and
// selected members need the two helpers below.
std::vector<int> Field(const CMultiCellData& data, int CellPlacement::*field)
{
    std::vector<int> values;
    for (const CellPlacement& p : data.GetPlacements())
        values.push_back(p.*field);
    return values;
}

// The two-byte group numbers are widened to int, so 0xFFFF compares as 65535 and not as -1.
std::vector<int> Groups(const CMultiCellData& data)
{
    std::vector<int> values;
    for (const CellPlacement& p : data.GetPlacements())
        values.push_back(p.group);
    return values;
}

std::vector<int> Selected(const CMultiCellData& data)
{
    std::vector<int> values;
    for (const CellPlacement& p : data.GetPlacements())
        values.push_back(p.selected);
    return values;
}

// Expects an empty object, since the returned index must equal i. The animation number is the
// index as well. A failed ASSERT_EQ leaves this helper only; the calling test goes on.
void Fill(CMultiCellData& data, int n)
{
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(data.AppendPlacement(MakePlacement(0, 0, i)), i);
}

// The clipboard blocks hold these records back to back and are read at fixed byte offsets, so a
// change of member size or order also changes the block format.
TEST(MultiCellDataTest, PlacementIsAPacked17ByteRecord)
{
    const CellPlacement p = MakePlacement(-2, 3, 0x01020304, 0x0506, 1, 1, 1);
    BYTE bytes[17];
    std::memcpy(bytes, &p, 17);
    // Numbers are stored low byte first: -2 is FE FF FF FF, 0x01020304 is 4, 3, 2, 1 and group
    // 0x0506 is 6, 5. Four bytes each for x, y and animation, two for the group and three single
    // bytes make 17.
    const BYTE expected[17] = {0xFE, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 4, 3, 2, 1, 6, 5, 1, 1, 1};
    EXPECT_EQ(0, std::memcmp(bytes, expected, 17));
}

TEST(MultiCellDataTest, ANewObjectIsEmptyWithLabelZero)
{
    CMultiCellData data;
    EXPECT_EQ(data.GetCount(), 0);
    EXPECT_EQ(data.GetLabelIndex(), 0);
    // The colour of label 0 comes from the system's settings, so the expected value is asked for
    // at run time and not written as a constant.
    EXPECT_EQ(data.GetLabelColor(), GetSysColor(COLOR_ACTIVEBORDER));
    EXPECT_TRUE(data.GetComment().IsEmpty());
}

TEST(MultiCellDataTest, TheLimitIs256Placements)
{
    CMultiCellData data;
    Fill(data, 256);
    // A refused append answers -1, because 0 is a valid index. InsertPlacement answers success or
    // failure, so its refusal is 0.
    EXPECT_EQ(data.AppendPlacement(MakePlacement(0, 0, 1)), -1);
    EXPECT_EQ(data.InsertPlacement(0, MakePlacement(0, 0, 1)), 0);
    EXPECT_EQ(data.GetCount(), 256);
    // At the limit the value edits are refused for every kind; SetPlacement still works.
    for (int kind = 0; kind <= 5; ++kind)
        EXPECT_EQ(data.SetPlacementValue(kind, 3, 1), 0) << kind;
    EXPECT_EQ(data.SetPlacementValueFromText(CMultiCellData::KindX, 3, "5"), 0);
    EXPECT_EQ(data.SetPlacementValueFromText(CMultiCellData::KindY, 3, "5"), 0);
    // Replacing a record does not raise the count, so a full object still accepts it.
    EXPECT_EQ(data.SetPlacement(3, MakePlacement(7, 8, 9)), 1);
    EXPECT_EQ(data.GetPlacement(3).x, 7);
}

TEST(MultiCellDataTest, EditsClampButAppendDoesNot)
{
    CMultiCellData data;
    // The append keeps 400 and -400 as given. The insert below pushes this record to index 1 and
    // stores its own copy as 255 and -128, the ends of x (-256 to 255) and y (-128 to 127).
    EXPECT_EQ(data.AppendPlacement(MakePlacement(400, -400, 1)), 0);
    EXPECT_EQ(data.GetPlacement(0).x, 400);
    EXPECT_EQ(data.InsertPlacement(0, MakePlacement(400, -400, 1)), 1);
    EXPECT_EQ(data.GetPlacement(0).x, 255);
    EXPECT_EQ(data.GetPlacement(0).y, -128);
    EXPECT_EQ(data.SetPlacement(1, MakePlacement(-300, 300, 1)), 1);
    EXPECT_EQ(data.GetPlacement(1).x, -256);
    EXPECT_EQ(data.GetPlacement(1).y, 127);
    // Index 2 equals the count. Setting there is refused and does not append.
    EXPECT_EQ(data.SetPlacement(2, MakePlacement(0, 0, 1)), 0);
}

TEST(MultiCellDataTest, TextEditsOfXAndY)
{
    struct Case {
        int kind;
        const char* text;
        int expected;
    } cases[] = {
        {CMultiCellData::KindX, "300", 255}, {CMultiCellData::KindX, "-300", -256},
        {CMultiCellData::KindX, "abc", 10},  {CMultiCellData::KindX, "-12", -12},
        {CMultiCellData::KindY, "200", 127}, {CMultiCellData::KindY, "-129", -128},
        {CMultiCellData::KindY, "", 20},
    };
    for (const Case& c : cases) {
        CMultiCellData data;
        data.AppendPlacement(MakePlacement(10, 20, 0));
        // The answer is 1 even where the text is no number and the old value stays: "abc" leaves x
        // at 10 and an empty text leaves y at 20. A result of 1 therefore does not prove that the
        // value changed.
        EXPECT_EQ(data.SetPlacementValueFromText(c.kind, 0, c.text), 1) << c.text;
        const CellPlacement p = data.GetPlacement(0);
        EXPECT_EQ(c.kind == CMultiCellData::KindX ? p.x : p.y, c.expected) << c.text;
    }
    CMultiCellData data;
    data.AppendPlacement(MakePlacement(10, 20, 0));
    // Typed text is refused for a group, even with room left and a valid index.
    EXPECT_EQ(data.SetPlacementValueFromText(CMultiCellData::KindGroup, 0, "3"), 0);
}

TEST(MultiCellDataTest, ValueEditsByKind)
{
    CMultiCellData data;
    data.AppendPlacement(MakePlacement(10, 20, 5, 0, 0, 0));
    // An animation edit does not change the record at the index: it inserts a new default one in
    // front of it. The count goes from 1 to 2 and the old record moves to index 1. The number is
    // cut to 16 bits, so 0x12345 becomes 0x2345.
    EXPECT_EQ(data.SetPlacementValue(CMultiCellData::KindAnimation, 0, 0x12345), 1);
    EXPECT_EQ(data.GetCount(), 2);
    const CellPlacement made = data.GetPlacement(0);
    EXPECT_EQ(made.animation, 0x2345);
    EXPECT_EQ(made.x, 0);
    EXPECT_EQ(made.Flag, 1);
    EXPECT_EQ(made.Reset, 0);
    // The group keeps the low 16 bits, so 0x10003 becomes 3. Flag below keeps the low byte, so
    // 0x102 becomes 2.
    EXPECT_EQ(data.SetPlacementValue(CMultiCellData::KindGroup, 1, 0x10003), 1);
    EXPECT_EQ(data.SetPlacementValue(CMultiCellData::KindReset, 1, 1), 1);
    EXPECT_EQ(data.SetPlacementValue(CMultiCellData::KindFlag, 1, 0x102), 1);
    // x and y are refused here; they are edited through SetPlacementValueFromText.
    EXPECT_EQ(data.SetPlacementValue(CMultiCellData::KindX, 1, 1), 0);
    EXPECT_EQ(data.SetPlacementValue(CMultiCellData::KindY, 1, 1), 0);
    const CellPlacement p = data.GetPlacement(1);
    EXPECT_EQ(p.group, 3);
    EXPECT_EQ(p.Reset, 1);
    EXPECT_EQ(p.Flag, 2);
}

TEST(MultiCellDataTest, GetPlacementBeyondTheCountIsTheDefault)
{
    CMultiCellData data;
    // An index past the end gives a default record and no error, so a caller that must tell the
    // two apart has to check the count first.
    const CellPlacement p = data.GetPlacement(4);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.animation, 0);
    EXPECT_EQ(p.group, 0);
    EXPECT_EQ(p.Flag, 1);
    EXPECT_EQ(p.Reset, 0);
    EXPECT_EQ(p.selected, 0);
}

TEST(MultiCellDataTest, SelectingAGroupMemberSelectsTheGroupUnlessShift)
{
    for (bool shift : {false, true}) {
        CMultiCellData data;
        for (int g : {3, 0, 3, 1, 3})
            data.AppendPlacement(MakePlacement(0, 0, 0, g));
        // Group 3 has its members at 0, 2 and 4. Without shift, choosing index 2 selects all
        // three; with shift it selects index 2 alone.
        data.SelectPlacement(2, shift);
        EXPECT_EQ(Selected(data),
                  shift ? (std::vector<int>{0, 0, 1, 0, 0}) : (std::vector<int>{1, 0, 1, 0, 1}));
        EXPECT_EQ(data.GetFirstSelected(), shift ? 2 : 0);
        // The search starts after the given index, and -1 ends a walk over the selection.
        EXPECT_EQ(data.GetNextSelected(2), shift ? -1 : 4);
        EXPECT_EQ(data.GetSelectedCount(), shift ? 1 : 3);
        EXPECT_EQ(data.IsSelectionGrouped(), 1);
        // The answer tells whether anything was deselected, so the second call gives 0.
        EXPECT_EQ(data.ClearSelection(), 1);
        EXPECT_EQ(data.ClearSelection(), 0);
        EXPECT_EQ(data.GetFirstSelected(), -1);
    }
}

TEST(MultiCellDataTest, GroupingTakesTheLowestFreeNumber)
{
    // Group 0 means ungrouped and is never handed out. With 1 and 3 in use the gap 2 is taken;
    // with 2, 1 and 3 in use, in whatever order, the next is 4.
    struct Case {
        std::vector<int> groups;
        int expected;
    } cases[] = {
        {{0, 0}, 1},
        {{1, 3, 0}, 2},
        {{2, 1, 3, 0}, 4},
    };
    for (const Case& c : cases) {
        CMultiCellData data;
        for (int g : c.groups)
            data.AppendPlacement(MakePlacement(0, 0, 0, g));
        // Shift keeps the selection to the last placement, which starts ungrouped in each case.
        data.SelectPlacement(data.GetCount() - 1, true);
        data.GroupSelected(true);
        EXPECT_EQ(data.GetPlacement(data.GetCount() - 1).group, c.expected);
        data.GroupSelected(false);
        EXPECT_EQ(data.GetPlacement(data.GetCount() - 1).group, 0);
    }
    CMultiCellData data;
    data.AppendPlacement(MakePlacement(0, 0, 0, 5));
    // The argument is where the search begins: 5 is in use, so the answer is 6, while 2 is free
    // and comes back unchanged.
    EXPECT_EQ(data.GetFreeGroupNumber(5), 6);
    EXPECT_EQ(data.GetFreeGroupNumber(2), 2);
    data.GroupSelected(true);  // nothing selected: nothing changes
    EXPECT_EQ(Groups(data), std::vector<int>{5});
}

TEST(MultiCellDataTest, MovesAreAllOrNothing)
{
    CMultiCellData data;
    data.AppendPlacement(MakePlacement(-256, 0, 0, 0, 1, 0, 1));
    data.AppendPlacement(MakePlacement(10, 0, 0, 0, 1, 0, 1));
    data.AppendPlacement(MakePlacement(20, 0, 0));
    // One step left would take the first placement to -257, so the second one, which has room,
    // stays where it is too.
    EXPECT_EQ(data.MoveSelectedByKey(VK_LEFT, false), 0);
    EXPECT_EQ(Field(data, &CellPlacement::x), (std::vector<int>{-256, 10, 20}));
    // The second argument makes the step 8 instead of 1: -256 becomes -248 and 10 becomes 18. Down
    // by 1 and up by 8 then leave y at -7.
    EXPECT_EQ(data.MoveSelectedByKey(VK_RIGHT, true), 1);
    EXPECT_EQ(Field(data, &CellPlacement::x), (std::vector<int>{-248, 18, 20}));
    EXPECT_EQ(data.MoveSelectedByKey(VK_DOWN, false), 1);
    EXPECT_EQ(data.MoveSelectedByKey(VK_UP, true), 1);
    EXPECT_EQ(Field(data, &CellPlacement::y), (std::vector<int>{-7, -7, 0}));
    // With true as the last argument unselected placements move as well. The selected ones would
    // fit at -7 + 128 = 121, but the third would reach 128, so nothing moves. A step of 127 puts
    // it exactly on the limit.
    EXPECT_EQ(data.MovePlacements(0, 128, true), 0);
    EXPECT_EQ(data.MovePlacements(0, 127, true), 1);
    EXPECT_EQ(Field(data, &CellPlacement::y), (std::vector<int>{120, 120, 127}));
}

// A flip negates the coordinate of the selected placements. As the ranges are not symmetric, -256
// becomes 256 and -128 becomes 128, each one past its upper end.
TEST(MultiCellDataTest, FlipsAreNotClamped)
{
    CMultiCellData data;
    data.AppendPlacement(MakePlacement(-256, -128, 0, 0, 1, 0, 1));
    data.AppendPlacement(MakePlacement(5, 6, 0));
    data.FlipSelected(CMultiCellData::FlipHorizontal);
    data.FlipSelected(CMultiCellData::FlipVertical);
    EXPECT_EQ(Field(data, &CellPlacement::x), (std::vector<int>{256, 5}));
    EXPECT_EQ(Field(data, &CellPlacement::y), (std::vector<int>{128, 6}));
    // A placement outside the range cannot be moved further out, nor by a step that keeps it out.
    EXPECT_EQ(data.MovePlacements(-1, 0, false), 0);
}

TEST(MultiCellDataTest, BringToFrontKeepsBothOrders)
{
    CMultiCellData data;
    for (int i = 0; i < 5; ++i)
        data.AppendPlacement(MakePlacement(0, 0, i, 0, 1, 0, i == 1 || i == 3));
    // Front is the start of the list. The selected 1 and 3 go there in their old order, followed
    // by the others in theirs.
    data.BringSelectedToFront();
    EXPECT_EQ(Field(data, &CellPlacement::animation), (std::vector<int>{1, 3, 0, 2, 4}));
}

TEST(MultiCellDataTest, DeletesKeepTheOrder)
{
    CMultiCellData data;
    for (int i = 0; i < 5; ++i)
        data.AppendPlacement(MakePlacement(0, 0, i, 0, 1, 0, i % 2));
    data.DeleteSelected();
    EXPECT_EQ(Field(data, &CellPlacement::animation), (std::vector<int>{0, 2, 4}));
    data.DeletePlacement(1);
    // An index past the end is ignored.
    data.DeletePlacement(7);
    EXPECT_EQ(Field(data, &CellPlacement::animation), (std::vector<int>{0, 4}));
}

TEST(MultiCellDataTest, RemapEntriesOfTheCellFile)
{
    // The entries as the cell document sends them for an insertion, a deletion and a move.
    struct Case {
        const char* what;
        // The low word is the old animation index and the high word the new one; 0xFFFF as the new
        // one removes every placement using the old.
        std::vector<DWORD> entries;
        std::vector<int> before, after;
    } cases[] = {
        {"insert at 1", {(3u << 16) | 2, (2u << 16) | 1}, {0, 1, 2}, {0, 2, 3}},
        {"delete 1", {(0xFFFFu << 16) | 1, (1u << 16) | 2, (2u << 16) | 3}, {0, 1, 2, 3, 1}, {0, 1, 2}},
        {"move 0 before 3", {(0u << 16) | 1, (1u << 16) | 2}, {0, 1, 2, 3}, {2, 0, 1, 3}},
        {"remove 4", {(0xFFFFu << 16) | 4}, {4, 4, 7}, {7}},
    };
    for (const Case& c : cases) {
        CMultiCellData data;
        for (int a : c.before)
            data.AppendPlacement(MakePlacement(0, 0, a));
        // An entry swaps its two indices, so order matters. For the move, 1 with 0 gives {1, 0, 2,
        // 3}, then 2 with 1 gives {2, 0, 1, 3}. The insertion starts at the highest index: the
        // other way round, {0, 1, 2} would end as {0, 3, 1}.
        for (DWORD e : c.entries)
            data.ApplyRemapEntry(e);
        EXPECT_EQ(Field(data, &CellPlacement::animation), c.after) << c.what;
    }
    CMultiCellData data;
    for (int a : {1, 2, 3})
        data.AppendPlacement(MakePlacement(0, 0, a));
    data.SwapAnimationIndex(1, 3);
    EXPECT_EQ(Field(data, &CellPlacement::animation), (std::vector<int>{3, 2, 1}));
}

TEST(MultiCellDataTest, PastingRenumbersGroups)
{
    CMultiCellData source;
    source.AppendPlacement(MakePlacement(1, 2, 10, 1, 1, 0, 1));
    source.AppendPlacement(MakePlacement(3, 4, 11, 1, 1, 0, 1));
    source.AppendPlacement(MakePlacement(0, 0, 99, 0, 1, 0, 0));
    source.AppendPlacement(MakePlacement(5, 6, 12, 2, 1, 1, 1));
    // The block takes the selected records only, so animation 99 stays out. The two arguments are
    // the origin that is subtracted on pasting.
    const std::vector<BYTE> block = source.BuildPlacementBlock(1, 1);
    // The 29 bytes are 12 in front of the records and 17 for a spare record after them.
    ASSERT_EQ(block.size(), 29u + 17u * 3u);

    CMultiCellData target;
    target.AppendPlacement(MakePlacement(0, 0, 50, 1, 1, 0, 1));
    // A position is the record's, less the origin, plus the target point: x 3 - 1 + 100 = 102 and
    // y 4 - 1 - 50 = -47. Group 1 is in use here, so the block's groups 1 and 2 become 2 and 3 and
    // members stay together. The earlier selection gives way to the pasted records.
    ASSERT_TRUE(target.PastePlacements(block.data(), block.size(), 100, -50, false));
    EXPECT_EQ(Field(target, &CellPlacement::animation), (std::vector<int>{50, 10, 11, 12}));
    EXPECT_EQ(Groups(target), (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(Field(target, &CellPlacement::x), (std::vector<int>{0, 100, 102, 104}));
    EXPECT_EQ(Field(target, &CellPlacement::y), (std::vector<int>{0, -49, -47, -45}));
    EXPECT_EQ(Selected(target), (std::vector<int>{0, 1, 1, 1}));

    // At the front the records come first in block order; either way they stay on the canvas.
    CMultiCellData front;
    front.AppendPlacement(MakePlacement(0, 0, 50));
    ASSERT_TRUE(front.PastePlacements(block.data(), block.size(), 300, 0, true));
    EXPECT_EQ(Field(front, &CellPlacement::animation), (std::vector<int>{10, 11, 12, 50}));
    EXPECT_EQ(Field(front, &CellPlacement::x), (std::vector<int>{255, 255, 255, 0}));
    CMultiCellData back;
    // Even an extreme target point ends at the edge of the range.
    ASSERT_TRUE(back.PastePlacements(block.data(), block.size(), -2000000000, 2000000000, false));
    EXPECT_EQ(Field(back, &CellPlacement::x), (std::vector<int>{-256, -256, -256}));
    EXPECT_EQ(Field(back, &CellPlacement::y), (std::vector<int>{127, 127, 127}));
}

// Whole multi-cells pasted from another program's block keep their placements on the canvas,
// as inserted and set ones are kept; appended placements (a file's, read as written) are not
// touched.
TEST(MultiCellDataTest, PastedMultiCellsKeepTheirPlacementsOnTheCanvas)
{
    CMultiCellData source;
    source.AppendPlacement(MakePlacement(589505315, -700000000, 1));
    source.AppendPlacement(MakePlacement(-300, 200, 2));
    source.AppendPlacement(MakePlacement(3, 4, 3));
    // Appending keeps the value as given, so the block really carries coordinates outside the
    // range for the paste to clamp.
    EXPECT_EQ(source.GetPlacement(0).x, 589505315);
    const std::vector<BYTE> block = source.BuildClipboardBlock();
    CMultiCellData target;
    ASSERT_TRUE(target.AppendFromClipboardBlock(block.data(), block.size()));
    EXPECT_EQ(Field(target, &CellPlacement::x), (std::vector<int>{255, -256, 3}));
    EXPECT_EQ(Field(target, &CellPlacement::y), (std::vector<int>{-128, 127, 4}));
    EXPECT_EQ(Field(target, &CellPlacement::animation), (std::vector<int>{1, 2, 3}));
}

TEST(MultiCellDataTest, PastingHighGroupNumbersStaysInBounds)
{
    CMultiCellData source;
    source.AppendPlacement(MakePlacement(0, 0, 1, 256, 1, 0, 1));
    source.AppendPlacement(MakePlacement(0, 0, 2, 0xFFFF, 1, 0, 1));
    const std::vector<BYTE> block = source.BuildPlacementBlock(0, 0);
    CMultiCellData target;
    target.AppendPlacement(MakePlacement(0, 0, 3, 0xFFFF));
    target.AppendPlacement(MakePlacement(0, 0, 4, 256));
    // 256 is in use, so the first record gets 257. 0xFFFF is in use too and has no 16-bit
    // successor, so the search goes round to 1, passing over 0, which means ungrouped.
    ASSERT_TRUE(target.PastePlacements(block.data(), block.size(), 0, 0, false));
    EXPECT_EQ(Groups(target), (std::vector<int>{0xFFFF, 256, 257, 1}));
}

TEST(MultiCellDataTest, PastingStopsAtTheLimitAndRefusesDamagedBlocks)
{
    CMultiCellData source;
    for (int i = 0; i < 5; ++i)
        source.AppendPlacement(MakePlacement(0, 0, i, 0, 1, 0, 1));
    std::vector<BYTE> block = source.BuildPlacementBlock(0, 0);
    CMultiCellData target;
    Fill(target, 253);
    // Three of the five records fit. The paste still succeeds and drops the rest, so callers must
    // compare counts to notice it.
    ASSERT_TRUE(target.PastePlacements(block.data(), block.size(), 0, 0, false));
    EXPECT_EQ(target.GetCount(), 256);

    // The block carries one spare record after its records: a count two above the records
    // runs past it.
    CMultiCellData other;
    // The first byte is the low byte of the record count. Seven records need 12 + 7 * 17 = 131
    // bytes and the block has 114.
    block[0] = 7;
    EXPECT_FALSE(other.PastePlacements(block.data(), block.size(), 0, 0, false));
    // Eight bytes do not even hold the part in front of the records. A refused block leaves the
    // object unchanged.
    EXPECT_FALSE(other.PastePlacements(block.data(), 8, 0, 0, false));
    EXPECT_EQ(other.GetCount(), 0);
}

TEST(MultiCellDataTest, MultiCellBlockBytesAndComment)
{
    CMultiCellData data;
    data.AppendPlacement(MakePlacement(-1, 2, 3, 4, 1, 1, 1));
    data.SetComment(std::string(1000, 'c').c_str());
    const std::vector<BYTE> block = data.BuildClipboardBlock();
    // A 4-byte count, 1000 bytes of comment and a spare record of 17 make 1021. The records begin
    // at 1004, and the comment is cut to 999 characters to leave room for its terminating zero.
    ASSERT_EQ(block.size(), 1021u + 17u);
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data()) + 4), std::string(999, 'c'));
    CellPlacement p;
    std::memcpy(&p, block.data() + 1004, 17);
    EXPECT_EQ(p.x, -1);
    EXPECT_EQ(p.group, 4);
    EXPECT_EQ(p.selected, 1);

    CMultiCellData target;
    target.AppendPlacement(MakePlacement(0, 0, 9, 0, 1, 0, 1));
    // The pasted record is added at the end and takes over the selection; the comment in the block
    // is not copied to the target.
    ASSERT_TRUE(target.AppendFromClipboardBlock(block.data(), block.size()));
    EXPECT_EQ(Field(target, &CellPlacement::animation), (std::vector<int>{9, 3}));
    EXPECT_EQ(Selected(target), (std::vector<int>{0, 1}));
    EXPECT_TRUE(target.GetComment().IsEmpty());
    // One record needs 1004 + 17 = 1021 bytes, and this length is 1020, a single byte short.
    EXPECT_FALSE(target.AppendFromClipboardBlock(block.data(), block.size() - 18));

    // Holds the same bytes as BuildClipboardBlock in global memory. The clipboard is not involved
    // here, so the test frees the handle itself.
    HGLOBAL memory = data.CreateClipboardBlock();
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(GlobalSize(memory), block.size());
    const void* locked = GlobalLock(memory);
    EXPECT_EQ(0, std::memcmp(locked, block.data(), block.size()));
    GlobalUnlock(memory);
    GlobalFree(memory);
}

TEST(MultiCellDataTest, LabelsAndCopies)
{
    struct Case {
        int index;
        COLORREF given, expected;
        int storedIndex;
    } cases[] = {
        {-1, 0x00123456, 0x00123456, -1},
        {1, 0, 0x009999FF, 1},
        {3, 5, 0x0099FFFF, 3},
        {7, 0, 0x00FFCDFF, 7},
        {9, 5, GetSysColor(COLOR_ACTIVEBORDER), 0},
    };
    for (const Case& c : cases) {
        CMultiCellData data;
        // Index -1 keeps the given colour. The indices 1, 3 and 7 ignore it and use a fixed
        // colour, written 0x00BBGGRR. Index 9 is out of range and falls back to label 0 with the
        // system colour.
        data.SetLabel(c.index, c.given);
        EXPECT_EQ(data.GetLabelColor(), c.expected) << c.index;
        EXPECT_EQ(data.GetLabelIndex(), c.storedIndex) << c.index;
    }
    CMultiCellData data, copy;
    data.AppendPlacement(MakePlacement(1, 2, 3, 0, 1, 0, 1));
    data.SetLabel(-1, 0x00ABCDEF);
    data.SetComment("note");
    // Two placements in the destination show that CopyTo replaces its contents and does not
    // append.
    copy.AppendPlacement(MakePlacement(0, 0, 0));
    copy.AppendPlacement(MakePlacement(0, 0, 0));
    data.CopyTo(copy);
    EXPECT_EQ(copy.GetCount(), 1);
    // Comparing the whole 17-byte record covers the selection mark too.
    EXPECT_EQ(0, std::memcmp(copy.GetPlacements().data(), data.GetPlacements().data(), 17));
    EXPECT_EQ(copy.GetLabelIndex(), -1);
    EXPECT_EQ(copy.GetLabelColor(), 0x00ABCDEFu);
    EXPECT_STREQ(copy.GetComment(), "note");
}

}  // namespace
