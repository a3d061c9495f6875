// The computations behind a colour block pasted or dropped onto the palette grid: reading
// the bounded header of a block, the entries of the source and target areas (a rectangle
// of cells or a line of entries), the check that decides whether two areas can be swapped,
// and the swap or combine of the areas with the table that tells where the character dots
// of each moved colour go.
#pragma once

#include <windows.h>

#include <vector>

// A rectangle of cells (column, row, width x height) or a line (start entry, length) of
// the 16 x 16 grid.
struct PaletteArea {
    bool line = false;
    int column = 0, row = 0;  // the rectangle's top-left cell
    int width = 0, height = 0;
    int start = 0, length = 0;  // the line

    // The area of a block of width x height placed at (column, row): a line of width
    // entries from 16 x row + column in line mode, else the rectangle.
    static PaletteArea At(bool line, int column, int row, int width, int height);
    // The entries row by row (or in line order). A cell past the right edge or an entry past
    // 255 is given as 256, so that the caller can see that the area leaves the grid.
    std::vector<int> Entries() const;
};

// The header words of a colour block the palette reads (origin cell and size).
struct PaletteBlockHeader {
    int column = 0, row = 0, width = 0, height = 0;

    // Reads words 2, 3, 6 and 7 of block. False (header unchanged in meaning) for a null
    // block, a size below 1 x 1, more than 256 entries, or an origin outside the 16 x 16 grid:
    // such a block did not come from a palette grid and is refused.
    bool Read(const long* block);
};

// What a swap or combine of two areas would meet.
enum PaletteSwapCheck {
    SwapPossible,    // disjoint areas inside the grid
    SwapOverlaps,    // a target entry is also a source entry
    SwapOutOfRange,  // an entry lies outside the grid (met before any overlap)
};

// Walks the target entries in order, and for each the source entries: the first entry past
// 255 gives SwapOutOfRange, the first target that equals a source gives SwapOverlaps.
PaletteSwapCheck CheckPaletteSwap(const std::vector<int>& targets, const std::vector<int>& sources);

// Swaps (combine false) or combines the areas in colours, the 256 grid colours after the
// block was written over the targets; old holds the 256 colours before. For each place k
// with target t and source s: swap: s takes old[t], t keeps the source colour it was given;
// combine: t takes old[t] back and s becomes black. mapping (256 entries) starts as the
// identity and receives, per entry, where that entry's dots go: swap s <-> t, combine s -> t.
// The lists must be of equal length and hold entries 0..255 (CheckPaletteSwap said possible).
void ApplyPaletteSwap(DWORD* colours, const DWORD* old, const std::vector<int>& targets,
                      const std::vector<int>& sources, bool combine, int* mapping);
