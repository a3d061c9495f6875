// Laying out the printed listing of multi-cell animations and the catalogue's page count:
// where the header lines, row titles and frame columns fall, how rows wrap and continue on
// the next page, and the number texts of the frame columns.
#include <gtest/gtest.h>

#include "cell/CellPrintLayout.h"
#include "graphics/AnimeSequence.h"
#include "cell/AnimePrintListing.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Animations of given frame counts and transform use; every column 10 wide.
class FakeSource : public IPrintListingSource
{
public:
    struct Animation {
        int frames;
        bool transforms;
    };
    explicit FakeSource(std::vector<Animation> animations) : m_animations(std::move(animations)) {}
    int GetAnimationCount() const override { return (int)m_animations.size(); }
    int GetFrameCount(int a) const override { return m_animations[a].frames; }
    bool HasTransforms(int a) const override { return m_animations[a].transforms; }
    int GetColumnWidth(int, int) const override { return 10; }

private:
    std::vector<Animation> m_animations;
};

// Line height 1, frame columns from x 20 (titles beside them), right edge 100: 8 columns
// beside the titles, 10 in a further block.
PrintListingMetrics Metrics(int height)
{
    PrintListingMetrics m;
    m.lineHeight = 1;
    m.left = 0;
    m.right = 100;
    m.top = 0;
    m.bottom = height;
    m.indent = 20;
    return m;
}

std::vector<PrintListingItem> Page(const FakeSource& source, const PrintListingMetrics& m, int page)
{
    std::vector<PrintListingItem> items;
    PrintListing::LayOutPage(source, m, PrintListing::PageStart(source, m, page), &items);
    return items;
}

TEST(MultiCellPrintListingTest, AnimationWithoutTransformsTakesThreeRowsAndOneWithTakesEight)
{
    // Header, blank, rows, blank: 1 + 1 + 3 + 1 = 6 lines, then 1 + 1 + 8 + 1 = 11 lines.
    FakeSource source({{2, false}, {2, true}, {1, false}});
    const auto items = Page(source, Metrics(100), 1);
    ASSERT_EQ(items.size(), 11u);
    struct Expected {
        PrintListingItem::Kind kind;
        int animation, frame, x, y;
    } const expected[] = {
        {PrintListingItem::Header, 0, 0, 0, 0},        {PrintListingItem::RowTitles, 0, 0, 0, 2},
        {PrintListingItem::FrameColumn, 0, 0, 20, 2},  {PrintListingItem::FrameColumn, 0, 1, 30, 2},
        {PrintListingItem::Header, 1, 0, 0, 6},        {PrintListingItem::RowTitles, 1, 0, 0, 8},
        {PrintListingItem::FrameColumn, 1, 0, 20, 8},  {PrintListingItem::FrameColumn, 1, 1, 30, 8},
        {PrintListingItem::Header, 2, 0, 0, 17},       {PrintListingItem::RowTitles, 2, 0, 0, 19},
        {PrintListingItem::FrameColumn, 2, 0, 20, 19},
    };
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].kind, expected[i].kind) << i;
        EXPECT_EQ(items[i].animation, expected[i].animation) << i;
        EXPECT_EQ(items[i].frame, expected[i].frame) << i;
        EXPECT_EQ(items[i].x, expected[i].x) << i;
        EXPECT_EQ(items[i].y, expected[i].y) << i;
    }
    EXPECT_EQ(PrintListing::CountPages(source, Metrics(100)), 1);
}

TEST(MultiCellPrintListingTest, LongFrameListsWrapIntoBlocksAndContinueOnTheNextPageWithoutTitles)
{
    // 8 columns beside the titles, then 10 a block; blocks 4 lines apart (3 rows + blank).
    // A page of 10 lines holds the header (y 0), the first block (y 2) and one more (y 6).
    FakeSource source({{30, false}});
    const PrintListingMetrics m = Metrics(10);
    const auto first = Page(source, m, 1);
    ASSERT_EQ(first.size(), 1u + 1u + 18u);
    EXPECT_EQ(first[2].x, 20);
    EXPECT_EQ(first[9].frame, 7);
    EXPECT_EQ(first[10].frame, 8);
    EXPECT_EQ(first[10].x, 0);
    EXPECT_EQ(first[10].y, 6);
    EXPECT_EQ(PrintListing::PageStart(source, m, 2), (PrintListingPosition{0, PrintListing::PartRows, 18}));
    const auto second = Page(source, m, 2);
    ASSERT_EQ(second.size(), 12u);
    EXPECT_EQ(second[0].kind, PrintListingItem::FrameColumn);
    EXPECT_EQ(second[0].frame, 18);
    EXPECT_EQ(second[0].x, 0);
    EXPECT_EQ(second[0].y, 0);
    EXPECT_EQ(second[10].y, 4);
    EXPECT_EQ(PrintListing::CountPages(source, m), 2);
}

TEST(MultiCellPrintListingTest, PagesBeginAtHeadersAndAPageTooSmallStillMovesOnOrCountsNothing)
{
    // Each animation takes 6 lines; a page of 7 lines holds one (the next header would not
    // fit after the blank line).
    FakeSource source({{1, false}, {1, false}, {1, false}});
    EXPECT_EQ(PrintListing::CountPages(source, Metrics(7)), 3);
    EXPECT_EQ(PrintListing::PageStart(source, Metrics(7), 3), (PrintListingPosition{2, 0, 0}));
    // A page of 2 lines cannot hold a frame block but each page takes at least one piece.
    EXPECT_EQ(PrintListing::CountPages(source, Metrics(2)), 6);
    // No line fits: no page; no animation: one (empty) page.
    EXPECT_EQ(PrintListing::CountPages(source, Metrics(0)), 0);
    EXPECT_EQ(PrintListing::CountPages(FakeSource({}), Metrics(10)), 1);
}

TEST(MultiCellPrintListingTest, TrimNumberTextDropsTrailingZerosAndPointAndRightAligns)
{
    const struct {
        const char* in;
        int column;
        const char* out;
        int last;
    } cases[] = {
        {"1.500000", -1, "1.5", 2}, {"2.000000", -1, "2", 0},     {"-90.000000", -1, "-90", 2},
        {"100", -1, "100", 2},      {"0.250000", 5, "  0.25", 5}, {"", -1, "", -1},
    };
    for (const auto& c : cases) {
        char buffer[32] = {};
        std::strcpy(buffer, c.in);
        EXPECT_EQ(PrintListing::TrimNumberText(buffer, sizeof(buffer), c.column), c.last) << c.in;
        EXPECT_STREQ(buffer, c.out) << c.in;
    }
}

TEST(MultiCellPrintListingTest, FrameColumnValuesAndWidth)
{
    CAnimeFrame frame;
    frame.cell = 0x1f;
    frame.duration = 120;
    frame.x = -3;
    frame.y = 7;
    frame.scaleX = 1.5f;
    frame.scaleY = 1.0f;
    frame.rotation = 45.25f;
    EXPECT_EQ(PrintListing::FrameColumnValues(9, frame, false),
              (std::vector<std::string>{"10", "1f", "120"}));
    EXPECT_EQ(PrintListing::FrameColumnValues(9, frame, true),
              (std::vector<std::string>{"10", "1f", "120", "-3", "7", "1.5", "1", "45.25"}));
    EXPECT_EQ(PrintListing::MeasureFrameColumn(9, frame, false), 3);
    EXPECT_EQ(PrintListing::MeasureFrameColumn(9, frame, true), 5);
    EXPECT_EQ(PrintListing::RowTitles(true).size(), 8u);
    EXPECT_EQ(PrintListing::RowTitles(false).back(), " Frame:");
}

// The catalogue: 7 multi-cells on pages of 3 columns and 2 rows take two pages, the second
// beginning at multi-cell 6; an exact multiple prints no empty page; a page too small for
// one thumbnail counts no page.
TEST(MultiCellPrintListingTest, CatalogueRoundsPagesUpAndCountsNoneWhenNothingFits)
{
    // Thumbnails 350 wide and high, gap 40, text 30: 3 columns need width > 350 + 390 * 2.
    const CellPrintLayout layout = ComputeCellPrintLayout(1200, 900, 350, 350, 40, 30, 7);
    EXPECT_EQ(layout.columns, 3);
    EXPECT_EQ(layout.rows, 2);
    EXPECT_EQ(layout.pages, 2);
    EXPECT_EQ(FirstCellOfPage(layout, 2), 6);
    EXPECT_EQ(ComputeCellPrintLayout(1200, 900, 350, 350, 40, 30, 6).pages, 1);
    EXPECT_EQ(ComputeCellPrintLayout(300, 900, 350, 350, 40, 30, 6).pages, 0);
    EXPECT_EQ(ComputeCellPrintLayout(1200, 100, 350, 350, 40, 30, 6).pages, 0);
}

}  // namespace

TEST(MultiCellPrintListingTest, AListingThatEndsExactlyAtThePageBottomTakesNoFurtherPage)
{
    // Each animation: header, blank, three rows = 5 lines, then a blank line after it.
    const FakeSource two({{2, false}, {2, false}});
    struct Case {
        int height;
        int pages;
    } cases[] = {{11, 1}, {10, 2}, {5, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(PrintListing::CountPages(two, Metrics(c.height)), c.pages) << c.height;
    // Eight columns beside the titles end the first block exactly at the right edge: a
    // ninth frame wraps into a further block, eight do not.
    EXPECT_EQ(PrintListing::CountPages(FakeSource({{8, false}}), Metrics(5)), 1);
    EXPECT_EQ(PrintListing::CountPages(FakeSource({{9, false}}), Metrics(5)), 2);
}
