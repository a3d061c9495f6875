/*
 * Works out how many cell thumbnails fit a printed page, how many pages they fill, and which cell
 * each page starts with.
 */
#include "CellPrintLayout.h"

CellPrintLayout ComputeCellPrintLayout(int areaWidth, int areaHeight, int cellWidth, int cellHeight, int gap,
                                       int labelHeight, int cellCount)
{
    CellPrintLayout layout;
    if (cellWidth <= 0 || cellWidth + gap <= 0 || cellHeight + labelHeight + gap <= 0)
        return layout;
    // The comparison is strict: width 100 with cells of 30 and gap 10 leaves 100, 60, then 20, so
    // two columns.
    for (int remaining = areaWidth; remaining > cellWidth; remaining -= cellWidth + gap)
        ++layout.columns;
    layout.rows = areaHeight > 0 ? areaHeight / (cellHeight + labelHeight + gap) : 0;
    const int perPage = layout.columns * layout.rows;
    if (perPage <= 0) {
        layout.columns = layout.rows = 0;
        return layout;
    }
    layout.pages = cellCount <= 0 ? 1 : (cellCount + perPage - 1) / perPage;
    return layout;
}

int FirstCellOfPage(const CellPrintLayout& layout, int page)
{
    return layout.rows * layout.columns * (page - 1);
}
