// The sheet of cell thumbnails a cell canvas prints: how many cells fit a page and how
// many pages the cells take. Sizes are in printer device units.
#pragma once

struct CellPrintLayout {
    int columns = 0;
    int rows = 0;
    int pages = 0;  // pages the cells need; 0 when no cell fits a page
};

// Columns: one for each cell width plus gap while the remaining width still exceeds one
// cell width; rows: the height over (cell height + label height + gap). Pages round up,
// so an exact multiple of a page prints no empty page; no cell at all prints one page.
CellPrintLayout ComputeCellPrintLayout(int areaWidth, int areaHeight, int cellWidth, int cellHeight, int gap,
                                       int labelHeight, int cellCount);
// The first cell of a page (counted from 1).
int FirstCellOfPage(const CellPrintLayout& layout, int page);
