// The frame list's values apart from the window: the texts of the columns, typed cells and
// durations with their limits, the seven calculation methods and the flip exchanges.
#include <gtest/gtest.h>

#include "cell/AnimeFrameCalc.h"

#include <string>
#include <vector>

namespace {

using namespace AnimeFrameCalc;

// Turns the results into std::string so that vectors compare by content; CString elements would
// have to be compared one by one.
std::vector<std::string> Texts(const std::vector<CString>& texts)
{
    std::vector<std::string> out;
    for (const CString& t : texts)
        out.emplace_back(static_cast<const char*>(t));
    return out;
}

// Lets a case list its column values as literals, in the CString form that Calculate takes.
std::vector<CString> Values(std::initializer_list<const char*> values)
{
    std::vector<CString> out;
    for (const char* v : values)
        out.emplace_back(v);
    return out;
}

// Zeros are dropped only after a decimal point: "10.0" loses its zero and then the bare point,
// while "100" has no point and must keep both zeros. Empty text stays empty.
TEST(AnimeFrameCalcTest, TrimZerosKeepsTheNumberAndDropsAFinalPoint)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"1.000000", "1"}, {"1.500000", "1.5"}, {"0.000000", "0"}, {"-2.250000", "-2.25"},
                 {"100", "100"},    {"10.0", "10"},      {"", ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(TrimZeros(c.in), c.out) << c.in;
}

// Digits alone are hexadecimal too, so "26" reads as 2 * 16 + 6 = 38. The value is compared only
// when the text was read; what v holds after a failure is left open.
TEST(AnimeFrameCalcTest, CellTextIsHexadecimalWithOrWithoutPrefix)
{
    const struct {
        const char* text;
        bool read;
        long long value;
    } cases[] = {{"1A", true, 26},  {"0x1A", true, 26}, {"0X1a", true, 26}, {"26", true, 38},
                 {"ff", true, 255}, {"zz", false, 0},   {"", false, 0}};
    for (const auto& c : cases) {
        long long v = 0;
        EXPECT_EQ(ReadCellText(c.text, v), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

// Negative input must end at 0; handled as unsigned, -1 would become a huge number and land on the
// last cell instead. The second argument of ClampCell is a count, so with 10 cells the highest
// result is 9.
TEST(AnimeFrameCalcTest, TypedValuesAreClampedAsSignedValues)
{
    EXPECT_EQ(ClampDuration(-5), 0);
    EXPECT_EQ(ClampDuration(70000), 65535);
    EXPECT_EQ(ClampDuration(12), 12);
    EXPECT_EQ(ClampCell(-1, 10), 0);
    EXPECT_EQ(ClampCell(10, 10), 9);
    EXPECT_EQ(ClampCell(3, 10), 3);
}

TEST(AnimeFrameCalcTest, ApplyFrameTextWritesTheFrameOrLeavesIt)
{
    CAnimeSequence a;
    // The steps below share this one frame and build on each other. Index 0 has to exist for them,
    // and index 1 has to be past the end for the refusal near the end of the test.
    ASSERT_EQ(a.GetFrameCount(), 1);
    EXPECT_EQ(ApplyFrameText(&a, 0, 0, "1A", 40), 1);
    EXPECT_EQ(a.GetFrame(0).cell, 26);
    // 0x30 is 48, beyond the 40 cells given as the last argument, yet the call still counts as a
    // write and returns 1.
    EXPECT_EQ(ApplyFrameText(&a, 0, 0, "0x30", 40), 1);
    EXPECT_EQ(a.GetFrame(0).cell, 39);  // clamped to the last cell
    // Unreadable text returns 0 and must leave the 39 of the step before in place.
    EXPECT_EQ(ApplyFrameText(&a, 0, 0, "??", 40), 0);
    EXPECT_EQ(a.GetFrame(0).cell, 39);
    EXPECT_EQ(ApplyFrameText(&a, 1, 0, "-5", 40), 1);
    EXPECT_EQ(a.GetFrame(0).duration, 0);
    // Unlike a cell, a duration needs the prefix to be hexadecimal: "0x10" gives 16, while "70000"
    // is read as decimal and then limited to 65535.
    EXPECT_EQ(ApplyFrameText(&a, 1, 0, "0x10", 40), 1);
    EXPECT_EQ(a.GetFrame(0).duration, 16);
    EXPECT_EQ(ApplyFrameText(&a, 1, 0, "70000", 40), 1);
    EXPECT_EQ(a.GetFrame(0).duration, 65535);
    EXPECT_EQ(ApplyFrameText(&a, 4, 0, "1.5", 40), 1);
    EXPECT_FLOAT_EQ(a.GetFrame(0).scaleX, 1.5f);
    EXPECT_EQ(ApplyFrameText(&a, 7, 0, "hop", 40), 1);
    EXPECT_STREQ(a.GetFrame(0).comment, "hop");
    EXPECT_EQ(ApplyFrameText(&a, 1, 1, "3", 40), 0);  // past the last frame
    EXPECT_EQ(ApplyFrameText(nullptr, 1, 0, "3", 40), 0);
}

TEST(AnimeFrameCalcTest, FrameColumnTexts)
{
    CAnimeFrame f;
    f.cell = 0x1c;
    f.duration = 6;
    f.x = -3;
    f.scaleX = 1.5f;
    f.rotation = 45.0f;
    f.comment = "jump";
    // One text for each column, in column order. The 0 and the 1 after -3 and 1.5 come from fields
    // left at their defaults. The loop runs to ColumnCount, so a new column needs an entry here or
    // the loop reads past the array.
    const char* expected[] = {"1c", "6", "-3", "0", "1.5", "1", "45", "jump"};
    for (int c = 0; c < ColumnCount; ++c)
        EXPECT_STREQ(FrameColumnText(f, c), expected[c]) << c;
}

TEST(AnimeFrameCalcTest, MethodsComputeTheirTable)
{
    // Methods 0 and 1 start from the first value and step by the argument: 1 with step 2 gives 1,
    // 3, 5, whatever the other rows held. Methods 2 to 5 work on each value by itself. Method 6
    // spreads evenly from the first value to the last, so 2 to 9 over three rows has 5.5 in the
    // middle. Column 0 yields whole hexadecimal numbers, the others six decimals. Rotation wraps
    // instead of stopping at a limit: 725 becomes 5, but exactly 360 stays.
    const struct {
        int method;
        int column;
        std::initializer_list<const char*> values;
        const char* argument;
        std::vector<std::string> expected;
    } cases[] = {
        {6, 0, {"2", "7", "9"}, "", {"2", "5", "9"}},  // Interp.: 5.5 truncated
        {6, 2, {"2", "7", "9"}, "", {"2.000000", "5.500000", "9.000000"}},
        {6, 1, {"4"}, "", {"4.000000"}},  // a single frame writes s
        {0, 1, {"1", "9", "9"}, "2", {"1.000000", "3.000000", "5.000000"}},
        {1, 1, {"10", "0", "0"}, "3", {"10.000000", "7.000000", "4.000000"}},
        {2, 2, {"1", "2"}, "0.5", {"1.500000", "2.500000"}},
        {3, 2, {"1", "2"}, "1", {"0.000000", "1.000000"}},
        {4, 4, {"1", "2"}, "3", {"3.000000", "6.000000"}},
        {5, 4, {"1", "2"}, "0", {"1.000000", "2.000000"}},  // [/]Each by 0 leaves the values
        {5, 4, {"1", "3"}, "2", {"0.500000", "1.500000"}},
        {2, 0, {"10", "31"}, "1", {"b", "20"}},  // cells (read as decimal) written in hexadecimal
        {9, 1, {"5"}, "1", {"0.000000"}},        // a method outside the table gives 0
        // A result beyond what its column holds is brought within it (an argument beyond a
        // float's reach counts as the largest float): its text reads back as such a value.
        {4, 0, {"2", "7", "9"}, "1e300", {"7fffffff", "7fffffff", "7fffffff"}},
        {4, 0, {"2"}, "-1e300", {"-80000000"}},
        {2, 1, {"0"}, "1e300", {"65535.000000"}},
        {3, 1, {"5"}, "1e300", {"0.000000"}},
        {2, 2, {"0"}, "1e300", {"2147483647.000000"}},
        {3, 3, {"0"}, "1e300", {"-2147483648.000000"}},
        {2, 4, {"1"}, "1e300", {"256.000000"}},
        {3, 5, {"1"}, "1e300", {"-256.000000"}},
        {2, 6, {"0"}, "725", {"5.000000"}},
        {2, 6, {"0"}, "360", {"360.000000"}},
    };
    for (const auto& c : cases) {
        std::vector<CString> values = Values(c.values);
        EXPECT_EQ(Texts(Calculate(c.method, c.column, values, c.argument)), c.expected)
            << "method " << c.method << " column " << c.column;
    }
}

// Only method 6 does without an argument; numbers outside the table count as needing one.
TEST(AnimeFrameCalcTest, ArgumentNeedAndNames)
{
    for (int m = 0; m < 6; ++m)
        EXPECT_TRUE(NeedsArgument(m)) << m;
    EXPECT_FALSE(NeedsArgument(6));
    EXPECT_TRUE(NeedsArgument(-1));
    EXPECT_TRUE(NeedsArgument(7));
}

// Pairing goes by position in the list, not by value: in 5, 0, 2 the outer entries 5 and 2 are
// exchanged and the middle one stays. Each pair names the entry from the back first.
TEST(AnimeFrameCalcTest, FlipExchangesFromBothEnds)
{
    EXPECT_EQ(FlipPairs({1, 2, 3, 4}), (std::vector<std::pair<int, int>>{{4, 1}, {3, 2}}));
    EXPECT_EQ(FlipPairs({5, 0, 2}), (std::vector<std::pair<int, int>>{{2, 5}}));
    EXPECT_TRUE(FlipPairs({3}).empty());
    EXPECT_TRUE(FlipPairs({}).empty());
}

}  // namespace

namespace {
ListViewExDataCell Number(int value)
{
    ListViewExDataCell cell;
    cell.flags = ListCellInt;
    cell.value = value;
    return cell;
}
ListViewExDataCell Text(const char* text)
{
    ListViewExDataCell cell;
    cell.flags = ListCellText;
    cell.text = text;
    return cell;
}
// Cells are stored row after row, with the column count taken from the first row. There must be at
// least one row, and all rows need the same length, or the header would not match the cells.
ListViewExDataBlock Block(const std::vector<std::vector<ListViewExDataCell>>& rows)
{
    ListViewExDataBlock block;
    block.header.rows = static_cast<DWORD>(rows.size());
    block.header.columns = static_cast<DWORD>(rows.front().size());
    for (const auto& row : rows)
        block.cells.insert(block.cells.end(), row.begin(), row.end());
    return block;
}
// A whole row of eight columns: cell and duration as numbers, the other six as texts. The damaged
// cases below each break one part of this.
std::vector<ListViewExDataCell> Row(int cell, int duration, const char* scale = "1.5",
                                    const char* rotation = "30")
{
    return {Number(cell), Number(duration), Text("2"),      Text("-3"),
            Text(scale),  Text("1"),        Text(rotation), Text("note")};
}
}  // namespace

// Copied frame rows become frames only when every row is whole, as the list writes them.
TEST(AnimeFrameCalc, CopiedFrameRowsAreReadWholeOrNotAtAll)
{
    std::vector<CAnimeFrame> frames;
    ASSERT_TRUE(ReadFrameRows(Block({Row(5, 70000), Row(-2, 3, "1000")}), 4, frames));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].cell, 3);  // clamped to the items
    EXPECT_EQ(frames[0].duration, 65535);
    EXPECT_EQ(frames[0].x, 2);
    EXPECT_EQ(frames[0].y, -3);
    EXPECT_EQ(frames[0].scaleX, 1.5f);
    EXPECT_EQ(frames[0].rotation, 30.0f);
    EXPECT_STREQ(frames[0].comment, "note");
    EXPECT_EQ(frames[1].cell, 0);
    EXPECT_EQ(frames[1].scaleX, 256.0f);  // as much as the target shows
    std::vector<ListViewExDataCell> cellText = Row(1, 3), shortRow = Row(1, 3), translationNumber = Row(1, 3);
    cellText[0] = Text("1");
    shortRow.pop_back();
    translationNumber[2] = Number(2);
    // In most cases a whole row comes before the damaged one, so a reader that kept rows as it
    // went would be caught with one frame left over.
    const struct {
        const char* what;
        ListViewExDataBlock block;
    } damaged[] = {
        {"a cell as a text", Block({Row(1, 3), cellText})},
        {"seven columns", Block({shortRow})},
        {"a translation as a number", Block({Row(1, 3), translationNumber})},
        {"a scale that is no number", Block({Row(1, 3), Row(1, 3, "wide")})},
        {"a rotation that is not finite", Block({Row(1, 3), Row(1, 3, "1", "inf")})},
    };
    for (const auto& c : damaged) {
        // Starts with one frame in the list, so that finding it empty shows the failed call
        // cleared it.
        frames.assign(1, CAnimeFrame());
        EXPECT_FALSE(ReadFrameRows(c.block, 4, frames)) << c.what;
        EXPECT_TRUE(frames.empty()) << c.what;
    }
    // Rows of an item list: the item of the first column, 4 ticks, the rest new.
    ASSERT_TRUE(ReadItemRows(Block({{Number(2), Text("a")}, {Number(9), Text("b")}}), 4, frames));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].cell, 2);
    // Item 9 is limited to 3, the last of the 4 items.
    EXPECT_EQ(frames[1].cell, 3);
    EXPECT_EQ(frames[1].duration, 4);
    EXPECT_EQ(frames[1].scaleX, 1.0f);
    // The "9" is refused because it is a text cell, though its digits could be read; the two
    // frames of the call before must be gone as well.
    EXPECT_FALSE(ReadItemRows(Block({{Number(2), Text("a")}, {Text("9"), Text("b")}}), 4, frames));
    EXPECT_TRUE(frames.empty());
}
