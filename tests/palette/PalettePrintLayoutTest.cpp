// The printed palette's page layout: sizes derived from the page width, the positions of
// the large grid's cells and numbers, and the four-by-four arrangement of small grids.
#include <gtest/gtest.h>

#include "palette/PalettePrintLayout.h"

namespace {

TEST(PalettePrintLayout, APageOf2400UnitsGivesCellsOf99)
{
    CPalettePrintLayout layout;
    layout.SetOrigin(100, 200);
    layout.SetPage(RECT{0, 0, 2400, 3000}, 10, 10);
    EXPECT_EQ(layout.GetCellSize(), 99);
    EXPECT_EQ(layout.GetGapX(), 4);
    EXPECT_EQ(layout.GetGapY(), 4);
    EXPECT_EQ(layout.GetTitleFontHeight(), 66);
    EXPECT_EQ(layout.GetNumberFontHeight(), 24);
    EXPECT_EQ(layout.GetSmallCellSize(), 24);
    // Cells: origin + row-number column 33 + 103 per column; origin + 32 above + title 66 +
    // number row 66 + 103 per row.
    const RECT first = layout.LargeCell(0, 0);
    EXPECT_EQ(first.left, 133);
    EXPECT_EQ(first.top, 364);
    EXPECT_EQ(first.right - first.left, 99);
    EXPECT_EQ(first.bottom - first.top, 99);
    const RECT last = layout.LargeCell(15, 15);
    EXPECT_EQ(last.left, 133 + 15 * 103);
    EXPECT_EQ(last.top, 364 + 15 * 103);
    EXPECT_EQ(layout.LargeColumnNumberX(-1), 100);
    EXPECT_EQ(layout.LargeColumnNumberX(2), 133 + 2 * 103);
    EXPECT_EQ(layout.LargeRowNumberY(-1), 364 - 66);
    EXPECT_EQ(layout.LargeRowNumberY(3), 364 + 3 * 103);
}

TEST(PalettePrintLayout, ANarrowPageUsesGapsOfOne)
{
    CPalettePrintLayout layout;
    layout.SetPage(RECT{0, 0, 24 * 4 + 20, 500}, 10, 10);
    EXPECT_EQ(layout.GetCellSize(), 4);
    EXPECT_EQ(layout.GetGapX(), 1);
    EXPECT_EQ(layout.GetGapY(), 1);
    layout.SetPage(RECT{0, 0, 24 * 5 + 20, 500}, 10, 10);
    EXPECT_EQ(layout.GetCellSize(), 5);
    EXPECT_EQ(layout.GetGapX(), 4);
    // An empty page makes no cells rather than negative ones.
    layout.SetPage(RECT{0, 0, 10, 10}, 10, 10);
    EXPECT_EQ(layout.GetCellSize(), 0);
}

TEST(PalettePrintLayout, SixteenGroupsFourByFour)
{
    CPalettePrintLayout layout;
    layout.SetOrigin(0, 0);
    layout.SetPage(RECT{0, 0, 2400, 3000}, 0, 0);  // c = 100
    const POINT five = layout.GroupPlace(5);
    EXPECT_EQ(five.x, 1);
    EXPECT_EQ(five.y, 1);
    // Group width: 16 small steps (25 + 4) + row numbers 33; height: 16 x 29 + numbers 25 + title 66.
    const RECT g0 = layout.GroupRect(0);
    EXPECT_EQ(g0.right - g0.left, 16 * 29 + 33);
    EXPECT_EQ(g0.bottom - g0.top, 16 * 29 + 25 + 66);
    EXPECT_EQ(g0.top, 32);
    const RECT g5 = layout.GroupRect(5);
    EXPECT_EQ(g5.left, (16 * 29 + 33) + 25);
    EXPECT_EQ(g5.top, 32 + (16 * 29 + 25 + 66) + 50);
    const RECT cell = layout.SmallCell(5, 2, 3);
    EXPECT_EQ(cell.left, g5.left + 33 + 2 * 29);
    EXPECT_EQ(cell.top, g5.top + 25 + 66 + 3 * 29);
    EXPECT_EQ(cell.right - cell.left, 25);
    EXPECT_EQ(layout.SmallColumnNumberX(5, -1), g5.left);
    EXPECT_EQ(layout.SmallRowNumberY(5, -1), g5.top + 66);
    // Every group lies right of or below the previous one without overlapping.
    for (int g = 1; g < 16; ++g) {
        const RECT a = layout.GroupRect(g - 1), b = layout.GroupRect(g);
        EXPECT_TRUE(b.left >= a.right || b.top >= a.bottom) << g;
    }
}

}  // namespace
