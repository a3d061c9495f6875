// The brush file: the default text byte for byte, its ten brushes, the pattern rules, damaged
// lines and blocks, the file reading, and the drawing table filled from the brushes.
#include <gtest/gtest.h>

#include "character/BrushFile.h"
#include "character/BrushHost.h"
#include "graphics/ChrImage.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "tests/graphics/ChrImageTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Checks the brush text parser, the brush list it yields and the shape table that drawing uses.
// Parser tests build their text mostly with Block, load it through LoadString and compare the
// result, a brush count or a negative code, with the entries from GetBrush. Offsets turns dot
// positions into pairs that can be compared as a list. The last tests carry loaded brushes
// further: FillTable turns them into pen sizes, and SetBrushList installs the table that
// CChrImage::Plot stamps from.
int LoadString(CBrushFile& brushes, const std::string& text)
{
    return brushes.LoadText(text.data(), text.size());
}

// A whole block with the given size, center and pattern lines.
std::string Block(const std::string& size, const std::string& center, const std::string& pattern)
{
    // The pattern is pasted in as it is, so a caller can spread it over several lines with its own
    // CR LF. The key order matters: the case table below has a pattern ahead of its center, and
    // that block counts as damaged.
    return "brush {\r\n\tname = test\r\n\tsize = " + size + "\r\n\tcenter = " + center +
           "\r\n\tpattern = " + pattern + "\r\n};\r\n";
}

std::vector<std::pair<int, int>> Offsets(const BrushFileEntry& brush)
{
    // POINT is a plain struct without operator==, while vectors of pairs can be compared directly
    // and printed by gtest on a mismatch.
    std::vector<std::pair<int, int>> offsets;
    for (const POINT& p : brush.offsets)
        offsets.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
    return offsets;
}

}  // namespace

TEST(BrushFile, DefaultTextIsTheExactFileOfTenBrushes)
{
    // Built from pointer and length, not up to a terminator, so the size check below tests the
    // length the class reports.
    const std::string text(CBrushFile::GetDefaultText(), CBrushFile::GetDefaultTextLength());
    ASSERT_EQ(1683u, text.size());
    EXPECT_EQ(
        0u,
        text.find(
            "brush {\r\n\tname = 1dot\r\n\tsize = 1x1\r\n\tcenter = 1x1\r\n\tpattern = 100\r\n};\r\n\r\n"));
    EXPECT_NE(std::string::npos, text.find("\tpattern =  0,   0,  30,  60,  30,   0,  0, \r\n"));
    EXPECT_NE(std::string::npos, text.find("\tpattern = 100, 100,\r\n\t\t  100, 100\r\n};"));
    EXPECT_EQ("};\r\n\r\n", text.substr(text.size() - 6));
    // Every LF has its CR.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            // Index i - 1 stays in range because the text starts with "brush", not with an LF.
            EXPECT_EQ('\r', text[i - 1]) << i;
        }
    }

    CBrushFile brushes;
    ASSERT_EQ(10, brushes.LoadDefault());
    const char* names[] = {"1dot",   "2dot",   "3dot",   "4dot",   "5dot",
                           "Brush1", "Brush2", "Brush3", "Brush4", "Brush5"};
    // Only non-zero weights count as dots: the third brush fills a 3 x 3 box but has 5 dots, since
    // its corners carry none.
    const int dots[] = {1, 4, 5, 12, 21, 5, 12, 13, 21, 37};
    const int widths[] = {1, 2, 3, 4, 5, 3, 4, 5, 5, 7};
    for (int n = 0; n < 10; ++n) {
        const BrushFileEntry* brush = brushes.GetBrush(n);
        ASSERT_NE(nullptr, brush);
        EXPECT_STREQ(names[n], brush->name) << n;
        EXPECT_EQ(static_cast<size_t>(dots[n]), brush->offsets.size()) << n;
        EXPECT_EQ(brush->offsets.size(), brush->weights.size()) << n;
        // The bounds are half-open: right is one past the last column, so right - left is the
        // width without adding 1.
        EXPECT_EQ(widths[n], brush->bounds.right - brush->bounds.left) << n;
    }
    EXPECT_EQ(nullptr, brushes.GetBrush(10));
    EXPECT_EQ(7, brushes.GetMaxWidth());
    EXPECT_EQ(7, brushes.GetMaxHeight());

    const BrushFileEntry& plus = *brushes.GetBrush(2);
    // An offset is the pattern cell minus the center, listed row by row from the top. With the
    // center at (1, 1), the cell (1, 0) comes first and becomes (0, -1).
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}), Offsets(plus));
    EXPECT_EQ((std::vector<int>{100, 100, 100, 100, 100}), plus.weights);
    EXPECT_EQ(-1, plus.bounds.left);
    EXPECT_EQ(-1, plus.bounds.top);
    // The dots reach from -1 to 1, and the half-open bounds therefore end at 2.
    EXPECT_EQ(2, plus.bounds.right);
    EXPECT_EQ(2, plus.bounds.bottom);
    // The one-dot brush's center lies outside its pattern.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, -1}}), Offsets(*brushes.GetBrush(0)));
    // Soft brushes keep their weights in pattern order.
    EXPECT_EQ((std::vector<int>{50, 50, 100, 50, 50}), brushes.GetBrush(5)->weights);
}

// The result is 1 for a readable block, 0 for text without any block and -2 for damage. A pattern
// must give exactly width x height values with a comma between neighbours: 2x2 needs four, so
// three values fail, and so does a comma after the fourth.
TEST(BrushFile, PatternRulesDecideBetweenABrushAndADamagedFile)
{
    struct Case {
        const char* what;
        std::string text;
        int result;
        std::vector<int> weights;  // of brush 0 when the load succeeds
    } cases[] = {
        {"two lines, comma at the first line's end",
         Block("2x2", "1x1", "1, 2,\r\n\t\t  3, 4"),
         1,
         {1, 2, 3, 4}},
        {"first comma missing: the second value is skipped",
         Block("2x2", "1x1", "1 2,\r\n\t\t  3, 4"),
         -2,
         {}},
        {"comma after the last value", Block("2x2", "1x1", "1, 2, 3, 4,"), -2, {}},
        {"too few values", Block("2x2", "1x1", "1, 2, 3"), -2, {}},
        {"too many values", Block("1x1", "0x0", "1, 2"), -2, {}},
        {"leading zero is octal", Block("1x2", "0x0", "010, 0x10"), 1, {8, 16}},
        {"zero weights are no dots", Block("2x1", "0x0", "0, 7"), 1, {7}},
        {"weights are clamped into 1..100", Block("2x1", "0x0", "250, -5"), 1, {100}},
        {"TABs and blank lines between values", Block("2x1", "0x0", "\t5\t,\r\n\r\n\t6\t"), 1, {5, 6}},
        {"zero size", Block("0x0", "0x0", "1"), -2, {}},
        {"negative size", Block("-1x2", "0x0", "1, 1"), -2, {}},
        {"size beyond the largest brush", Block("300x1", "0x0", "1"), -2, {}},
        {"size that cannot be read", Block("axb", "0x0", "1"), -2, {}},
        {"no block at all", "nothing here\r\n", 0, {}},
        {"block without its end",
         "brush {\r\n\tname = a\r\n\tsize = 1x1\r\n\tcenter = 0x0\r\n\tpattern = 1",
         -2,
         {}},
        {"block cut inside the pattern",
         "brush {\r\n\tname = a\r\n\tsize = 2x1\r\n\tcenter = 0x0\r\n\tpattern = 1,",
         -2,
         {}},
        {"block without a name",
         "brush {\r\n\tsize = 1x1\r\n\tcenter = 0x0\r\n\tpattern = 1\r\n};\r\n",
         -2,
         {}},
        {"pattern before center",
         "brush {\r\n\tname = a\r\n\tsize = 1x1\r\n\tpattern = 1\r\n\tcenter = 0x0\r\n};\r\n",
         -2,
         {}},
        {"pattern without size",
         "brush {\r\n\tname = a\r\n\tcenter = 0x0\r\n\tpattern = 1\r\n};\r\n",
         -2,
         {}},
        {"empty text", "", 0, {}},
    };
    for (const Case& c : cases) {
        CBrushFile brushes;
        // Each case starts with ten brushes already loaded, so a count of zero after a failure
        // proves that the old list was cleared, not that it was never filled.
        ASSERT_EQ(10, brushes.LoadDefault());
        EXPECT_EQ(c.result, LoadString(brushes, c.text)) << c.what;
        if (c.result == 1) {
            // Numbers follow C notation, so 010 gives 8 and 0x10 gives 16. For "250, -5" the 250
            // is lowered to 100 while -5 leaves no dot at all, which is why that case expects a
            // single weight.
            EXPECT_EQ(c.weights, brushes.GetBrush(0)->weights) << c.what;
        }
        if (c.result < 0) {
            // Damage leaves no half-read list behind: the count and the largest width both drop to
            // zero.
            EXPECT_EQ(0, brushes.GetCount()) << c.what;
            EXPECT_EQ(0, brushes.GetMaxWidth()) << c.what;
        }
    }
}

TEST(BrushFile, DamagedLinesInsideAndOutsideBlocksKeepTheGoodBrushes)
{
    // Three cells in a row with the center on the middle one put the dots at x = -1, 0 and 1.
    const std::string good = Block("3x1", "1x0", "10, 20, 30");
    // Each text holds two readable blocks with the same pattern, so one set of expectations serves
    // both. The binary case gives std::string explicit lengths because its literals contain NUL
    // bytes, which would otherwise end the string.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"text between blocks", "; comment\r\nbrush\r\n{ brush{\r\n" + good + "garbage };\r\n" + good},
        {"unknown key and empty lines inside a block",
         "brush {\r\n\tname = odd\r\n\r\n\tcolour = red\r\n\t  \t\r\n\tsize = 3x1\r\n\tcenter = 1x0\r\n"
         "\tweights are below\r\n\tpattern = 10, 20, 30\r\n};\r\n" +
             good},
        {"binary bytes outside blocks",
         std::string("\0\xff\x01\r\n", 4) + good + std::string("\0\0", 2) + good},
        {"lines ending in LF alone",
         "brush {\n\tname = lf\n\tsize = 3x1\n\tcenter = 1x0\n\tpattern = 10, 20, 30\n};\n" + good},
    };
    for (const auto& c : cases) {
        CBrushFile brushes;
        // A count above 2 would mean that a stray "brush" or "{ brush{" line had opened a block.
        // The assertion also has to hold before GetBrush(n) is dereferenced below.
        ASSERT_EQ(2, LoadString(brushes, c.text)) << c.what;
        for (int n = 0; n < 2; ++n) {
            EXPECT_EQ((std::vector<int>{10, 20, 30}), brushes.GetBrush(n)->weights) << c.what;
            EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, 0}, {0, 0}, {1, 0}}),
                      Offsets(*brushes.GetBrush(n)))
                << c.what;
        }
    }
    // A name keeps its text without the line end, whatever the line ending.
    CBrushFile brushes;
    // This text stops right after "};" without a line end, and the block still counts. The blank
    // inside the name is kept.
    ASSERT_EQ(1, LoadString(brushes,
                            "brush {\n\tname = soft one\n\tsize = 1x1\n\tcenter = 0x0\n\tpattern = 1\n};"));
    EXPECT_STREQ("soft one", brushes.GetBrush(0)->name);
}

TEST(BrushFile, AnUnreadableCenterCountsAsZero)
{
    CBrushFile brushes;
    // A size that cannot be read makes the file damaged, but a center that cannot be read is taken
    // as (0, 0), so the two cells keep their own positions 0 and 1.
    ASSERT_EQ(1, LoadString(brushes, Block("2x1", "middle", "100, 50")));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}), Offsets(*brushes.GetBrush(0)));
    EXPECT_EQ(0, brushes.GetBrush(0)->bounds.left);
    EXPECT_EQ(2, brushes.GetBrush(0)->bounds.right);
}

TEST(BrushFile, ReadingStopsAfterTheLargestNumberOfBrushes)
{
    std::string text;
    for (int i = 0; i < CBrushFile::kMaxBrushes; ++i)
        text += Block("1x1", "0x0", "100");
    // A damaged block after the last one that fits is never read.
    text += Block("2x2", "0x0", "1");
    CBrushFile brushes;
    // The extra block has one value for 2 x 2 cells, which would turn the result into -2 if the
    // parser reached it.
    EXPECT_EQ(CBrushFile::kMaxBrushes, LoadString(brushes, text));
}

TEST(BrushFile, LoadReadsTheFileAndReportsAMissingOne)
{
    MessageBoxRecorder boxes;
    TempFolder folder;
    const std::string text(CBrushFile::GetDefaultText(), CBrushFile::GetDefaultTextLength());
    const std::string path = folder.Write("brush.ini", std::vector<BYTE>(text.begin(), text.end()));
    CBrushFile brushes;
    EXPECT_EQ(10, brushes.Load(path.c_str()));
    EXPECT_EQ(0u, boxes.Count());

    const std::string missing = folder.Path("none.ini");
    // The failed open is both returned and shown: the one message contains the full path of the
    // missing file.
    EXPECT_EQ(CBrushFile::kCannotOpen, brushes.Load(missing.c_str()));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_NE(std::string::npos, std::string(boxes.Last().text.GetString()).find(missing));
    // A failed open leaves the list as it was.
    EXPECT_EQ(10, brushes.GetCount());

    const std::string damaged =
        folder.Write("damaged.ini", std::vector<BYTE>{'b', 'r', 'u', 's', 'h', ' ', '{'});
    // The block opens but the text ends before it closes. Unlike a failed open, this empties the
    // list of ten.
    EXPECT_EQ(CBrushFile::kDamaged, brushes.Load(damaged.c_str()));
    EXPECT_EQ(0, brushes.GetCount());
    // Still the single message from the missing file: Load reports damage through its result
    // alone, which leaves telling the user to the caller.
    EXPECT_EQ(1u, boxes.Count());
}

TEST(BrushFile, TheDrawingTableHoldsBrushOneAndUpAsPenSizes)
{
    CBrushFile brushes;
    ASSERT_EQ(10, brushes.LoadDefault());
    CBrushList table;
    // A shape added beforehand shows that FillTable replaces the content: appending would give 1 +
    // 9 = 10 sizes instead of 9.
    table.AddShape(BrushShape());
    brushes.FillTable(table);
    // Brush 0 is left out of the table, so ten brushes give nine sizes and pen size n is brush n.
    ASSERT_EQ(9, table.GetSizeCount());
    // Pen size 2 is brush 2, the plus of five dots; its bounds are the dots' own.
    const BrushShape* plus = table.GetShape(2);
    ASSERT_NE(nullptr, plus);
    ASSERT_EQ(5u, plus->points.size());
    EXPECT_EQ(0, plus->points[0].dx);
    EXPECT_EQ(-1, plus->points[0].dy);
    EXPECT_EQ(100, plus->points[0].weight);
    EXPECT_EQ(-1, plus->left);
    EXPECT_EQ(-1, plus->top);
    // In the table right and bottom are the last dot itself, unlike the half-open bounds of the
    // file entry: the same plus has right 2 there and 1 here.
    EXPECT_EQ(1, plus->right);
    EXPECT_EQ(1, plus->bottom);
    // Pen size 9 is Brush5, 7 x 7 around its centre.
    EXPECT_EQ(-3, table.GetShape(9)->left);
    EXPECT_EQ(3, table.GetShape(9)->bottom);
    // Zero weights give no point, so points[0] is the first non-zero weight of the pattern, not
    // its top left cell.
    EXPECT_EQ(30, table.GetShape(9)->points[0].weight);
    EXPECT_EQ(nullptr, table.GetShape(10));

    // A bounds box always holds the stroke's own dot.
    ASSERT_EQ(2, LoadString(brushes, Block("1x1", "0x0", "1") + Block("1x1", "3x3", "50")));
    brushes.FillTable(table);
    ASSERT_EQ(1, table.GetSizeCount());
    // The only dot lies at 0 - 3 = -3 in both directions. The box is stretched from there to 0 so
    // that it includes the point the pen is on.
    EXPECT_EQ(-3, table.GetShape(1)->left);
    EXPECT_EQ(0, table.GetShape(1)->right);
    EXPECT_EQ(0, table.GetShape(1)->bottom);

    CBrushFile empty;
    // An empty list still clears the table, so no shapes of the earlier load remain.
    empty.FillTable(table);
    EXPECT_EQ(0, table.GetSizeCount());
}

TEST(BrushFile, TheInstalledTableStampsTheChosenBrushOnACharacterBitmap)
{
    CBrushFile brushes;
    ASSERT_EQ(10, brushes.LoadDefault());
    CBrushList table;
    brushes.FillTable(table);
    // The previous list is kept because the new table is a local of this test and must not stay
    // installed after it.
    const CBrushList* previous = SetBrushList(&table);
    FakePalette palette(256);
    FakeLinkService links;
    links.current = &palette;
    CChrImage image;
    ASSERT_TRUE(image.Create(2, 2, 0, 7));
    image.SetSoftPen(true);
    image.SetPenSize(2);  // brush 2, "3dot"
    RECT dirty = image.Plot(5, 5, 0, 3);
    // Put back before the pixel checks, because a failing ASSERT in the loop returns from the test
    // at once and would skip this line.
    SetBrushList(previous);
    std::vector<std::pair<int, int>> set;
    // The scan covers one pixel more on each side than the plus can reach (4 to 6), so a stray dot
    // next to it would show up. Going row by row gives the same order as the expected list.
    for (int y = 3; y <= 7; ++y)
        for (int x = 3; x <= 7; ++x) {
            int palette = 0, index = 0;
            ASSERT_TRUE(image.GetPixelIndex(x, y, &palette, &index));
            if (index == 3)
                set.emplace_back(x, y);
        }
    EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 4}, {4, 5}, {5, 5}, {6, 5}, {5, 6}}), set);
    EXPECT_EQ(4, dirty.left);
    EXPECT_EQ(4, dirty.top);
    // The returned rectangle is inclusive: 5 + 1 = 6 is the last column touched, not one past it.
    EXPECT_EQ(6, dirty.right);
    EXPECT_EQ(6, dirty.bottom);
}
