// CPalettePrintLayout: the sizes and positions of a printed palette.
#include "palette/PalettePrintLayout.h"

CPalettePrintLayout::CPalettePrintLayout()
{
    // The first 16 pairs are the groups' places in a 4 x 4 arrangement, column then row: group 6
    // gets (2, 1).
    for (int g = 0; g < 16; ++g) {
        m_pairs[g][0] = g % 4;
        m_pairs[g][1] = g / 4;
    }
    // Row i fills pair 16 + i, so the rows must stay in the order of the pair indices. SetPage
    // later replaces many of these values but leaves Origin alone.
    const int initial[PairCount - 16][2] = {{0, 0}, {48, 18}, {32, 64}, {64, 64}, {24, 24},
                                            {4, 4}, {24, 32}, {24, 48}, {18, 0}};
    for (int i = 16; i < PairCount; ++i) {
        m_pairs[i][0] = initial[i - 16][0];
        m_pairs[i][1] = initial[i - 16][1];
    }
}

void CPalettePrintLayout::SetOrigin(int x, int y)
{
    // This pair holds y first and x second, the reverse of the group places.
    m_pairs[Origin][0] = y;
    m_pairs[Origin][1] = x;
}

void CPalettePrintLayout::SetPage(const RECT& page, int marginX, int marginY)
{
    RECT inner = page;
    inner.left += marginX;
    inner.right -= marginX;
    inner.top += marginY;
    inner.bottom -= marginY;
    const int width = inner.right - inner.left;
    // The sizes follow from the width between the margins alone. A width of 2400 gives c = 100:
    // large cells of 100, small cells of 25, gaps of 4. Without a positive width c is 0 and the
    // cells are empty.
    const int c = width > 0 ? width / 24 : 0;
    const int gap = c <= 4 ? 1 : 4;
    m_pairs[Fonts][0] = 2 * (c / 3);
    m_pairs[Fonts][1] = c / 4;
    m_pairs[Above][0] = 32;
    m_pairs[Above][1] = 2 * (c / 3);
    m_pairs[LargeSize][0] = m_pairs[LargeSize][1] = c;
    m_pairs[SmallSize][0] = m_pairs[SmallSize][1] = c / 4;
    m_pairs[CellGap][0] = m_pairs[CellGap][1] = gap;
    m_pairs[GroupGap][0] = c / 4;
    m_pairs[GroupGap][1] = 2 * (c / 4);
    m_pairs[NumberSizes][0] = c / 3;
    // Dividing before doubling keeps this exactly twice the first value: c = 100 gives 33 and 66.
    m_pairs[NumberSizes][1] = 2 * (c / 3);
    m_pairs[SmallNumbers][0] = c / 4;
}

RECT CPalettePrintLayout::LargeCell(int column, int row) const
{
    // A negative column is raised to 0 because LargeColumnNumberX would answer it with the place
    // of the row numbers.
    const int x = LargeColumnNumberX(column < 0 ? 0 : column);
    // With c = 100, row 0 starts 32 + 66 + 66 = 164 below the origin and each further row 104
    // lower.
    const int y = OriginY() + m_pairs[Above][0] + m_pairs[Above][1] + m_pairs[NumberSizes][1] +
                  row * (m_pairs[CellGap][1] + m_pairs[LargeSize][1]);
    return RECT{x, y, x + m_pairs[LargeSize][0], y + m_pairs[LargeSize][1]};
}

int CPalettePrintLayout::LargeColumnNumberX(int column) const
{
    if (column < 0)
        return OriginX();
    return OriginX() + m_pairs[NumberSizes][0] + column * (m_pairs[CellGap][0] + m_pairs[LargeSize][0]);
}

int CPalettePrintLayout::LargeRowNumberY(int row) const
{
    // Row -1 stands for the line of column numbers, one number height above the first cells.
    if (row < 0)
        return LargeCell(0, 0).top - m_pairs[NumberSizes][1];
    return LargeCell(0, row).top;
}

POINT CPalettePrintLayout::GroupPlace(int group) const
{
    // Pairs from 16 on hold sizes, not places, so a group outside 0 to 15 falls back to group 0.
    const int g = group >= 0 && group < 16 ? group : 0;
    return POINT{m_pairs[g][0], m_pairs[g][1]};
}

RECT CPalettePrintLayout::GroupRect(int group) const
{
    const POINT place = GroupPlace(group);
    // Groups step by their own size plus the gap, so group 6 lies two steps right and one down.
    const int x = OriginX() + (GroupWidth() + m_pairs[GroupGap][0]) * place.x;
    const int y = OriginY() + m_pairs[Above][0] + (GroupHeight() + m_pairs[GroupGap][1]) * place.y;
    return RECT{x, y, x + GroupWidth(), y + GroupHeight()};
}

int CPalettePrintLayout::SmallCellX(int group, int column) const
{
    return GroupRect(group).left + m_pairs[NumberSizes][0] + column * SmallStepX();
}

int CPalettePrintLayout::SmallCellY(int group, int row) const
{
    // With c = 100 the first row lies 25 + 66 = 91 below the group's top.
    return GroupRect(group).top + m_pairs[SmallNumbers][0] + m_pairs[Above][1] + row * SmallStepY();
}

RECT CPalettePrintLayout::SmallCell(int group, int column, int row) const
{
    const int x = SmallCellX(group, column), y = SmallCellY(group, row);
    return RECT{x, y, x + m_pairs[SmallSize][0], y + m_pairs[SmallSize][1]};
}

int CPalettePrintLayout::SmallColumnNumberX(int group, int column) const
{
    return column < 0 ? GroupRect(group).left : SmallCellX(group, column);
}

int CPalettePrintLayout::SmallRowNumberY(int group, int row) const
{
    // Row -1 gives the column numbers' line, just above the first cells: 91 - 25 = 66 below the
    // group's top when c = 100.
    return row < 0 ? SmallCellY(group, 0) - m_pairs[SmallNumbers][0] : SmallCellY(group, row);
}
