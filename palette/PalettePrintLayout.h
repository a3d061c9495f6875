// CPalettePrintLayout: the page layout of a printed palette, in device units of the page.
// A 16 x 16 (or 256 x 1) palette prints as one large grid of 16 x 16 cells with hexadecimal
// column numbers above and row numbers to the left; a 256 x 16 palette prints as sixteen
// small titled grids arranged four by four. All sizes follow from the page width: the cell
// size c is a 24th of the page's width inside the inner margins, and cells are square.
#pragma once

#include <windows.h>

class CPalettePrintLayout
{
public:
    // The initial sizes (cells 64, small cells 24, title font 48, number font 18, ...).
    CPalettePrintLayout();

    // The page origin: the printable rectangle's top-left.
    void SetOrigin(int x, int y);
    // Derives every size from the page rectangle shrunk by the margins (left and right by
    // marginX, top and bottom by marginY): c = its width / 24 (0 for an empty page).
    void SetPage(const RECT& page, int marginX, int marginY);

    // The cell size the page gave (the large cell's width).
    int GetCellSize() const { return m_pairs[LargeSize][0]; }
    int GetTitleFontHeight() const { return m_pairs[Fonts][0]; }
    int GetNumberFontHeight() const { return m_pairs[Fonts][1]; }
    // The gap between cells (x and y).
    int GetGapX() const { return m_pairs[CellGap][0]; }
    int GetGapY() const { return m_pairs[CellGap][1]; }
    // The small cell size.
    int GetSmallCellSize() const { return m_pairs[SmallSize][0]; }

    // --- The large grid ---
    // Cell (column, row) of the large grid.
    RECT LargeCell(int column, int row) const;
    // Where column number `column` goes (column -1: the row-number column's left).
    int LargeColumnNumberX(int column) const;
    // Where row number `row` goes (row -1: the column-number row above the cells).
    int LargeRowNumberY(int row) const;

    // --- The sixteen small grids ---
    // The group's place in the four-by-four arrangement (column g mod 4, row g / 4).
    POINT GroupPlace(int group) const;
    // The rectangle of group g (title, numbers and cells).
    RECT GroupRect(int group) const;
    // Cell (column, row) of group g's small grid.
    RECT SmallCell(int group, int column, int row) const;
    // Column number x of group g (column -1: the group's left).
    int SmallColumnNumberX(int group, int column) const;
    // Row number y of group g (row -1: the number row above the cells).
    int SmallRowNumberY(int group, int row) const;

private:
    // The pairs' meanings, by index.
    enum {
        Origin = 16,        // (y, x) of the page's top-left
        Fonts = 17,         // (title font height, number font height)
        Above = 18,         // (space above the grids, title line height)
        LargeSize = 19,     // (width, height)
        SmallSize = 20,     // (width, height)
        CellGap = 21,       // (x, y)
        GroupGap = 22,      // (x, y)
        NumberSizes = 23,   // (row-number column width, column-number row height) of the large grid
        SmallNumbers = 24,  // (column-number row height of the small grids, unused)
        PairCount = 25
    };
    int OriginX() const { return m_pairs[Origin][1]; }
    int OriginY() const { return m_pairs[Origin][0]; }
    int SmallStepX() const { return m_pairs[CellGap][0] + m_pairs[SmallSize][0]; }
    int SmallStepY() const { return m_pairs[CellGap][1] + m_pairs[SmallSize][1]; }
    int GroupWidth() const { return 16 * SmallStepX() + m_pairs[NumberSizes][0]; }
    int GroupHeight() const { return 16 * SmallStepY() + m_pairs[SmallNumbers][0] + m_pairs[Above][1]; }
    int SmallCellX(int group, int column) const;
    int SmallCellY(int group, int row) const;

    int m_pairs[PairCount][2];
};
