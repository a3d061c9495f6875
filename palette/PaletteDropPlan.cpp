// The computations behind a colour block pasted or dropped onto the palette grid.
#include "palette/PaletteDropPlan.h"

namespace {
const int kGridSide = 16;
const int kEntries = 256;
}  // namespace

PaletteArea PaletteArea::At(bool line, int column, int row, int width, int height)
{
    PaletteArea area;
    area.line = line;
    area.column = column;
    area.row = row;
    area.width = width;
    area.height = height;
    // Both forms are filled whatever line says. Column 3, row 2 gives start 16 * 2 + 3 = 35.
    area.start = kGridSide * row + column;
    area.length = width;
    return area;
}

std::vector<int> PaletteArea::Entries() const
{
    std::vector<int> entries;
    if (line) {
        // The second bound stops a huge length from growing the list past 256 entries.
        for (int k = 0; k < length && k < kEntries; ++k) {
            const int entry = start + k;
            entries.push_back(entry >= 0 && entry < kEntries ? entry : kEntries);
        }
        return entries;
    }
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            if ((int)entries.size() >= kEntries)
                return entries;
            const int x = column + c, y = row + r;
            // Column and row are tested apart so that a cell past the right edge does not wrap to
            // the next row: column 15, row 2, width 2 gives 47, 256 and not 47, 48.
            const bool inside = x >= 0 && x < kGridSide && y >= 0 && y < kGridSide;
            entries.push_back(inside ? kGridSide * y + x : kEntries);
        }
    return entries;
}

bool PaletteBlockHeader::Read(const long* block)
{
    if (block == nullptr)
        return false;
    const long c = block[2], r = block[3], w = block[6], h = block[7];
    // Each side is bounded before the product is formed, so w * h is at most 65536 and cannot
    // overflow.
    if (w < 1 || h < 1 || w > kEntries || h > kEntries || w * h > kEntries)
        return false;
    if (c < 0 || c >= kGridSide || r < 0 || r >= kGridSide)
        return false;
    // Stored only after both checks, so a refused block leaves the fields untouched. An origin
    // inside the grid does not mean the whole block fits; Entries marks the cells that leave it.
    column = (int)c;
    row = (int)r;
    width = (int)w;
    height = (int)h;
    return true;
}

PaletteSwapCheck CheckPaletteSwap(const std::vector<int>& targets, const std::vector<int>& sources)
{
    for (int t : targets) {
        if (t < 0 || t >= kEntries)
            return SwapOutOfRange;
        for (int s : sources) {
            if (s < 0 || s >= kEntries)
                return SwapOutOfRange;
            if (s == t)
                return SwapOverlaps;
        }
    }
    return SwapPossible;
}

void ApplyPaletteSwap(DWORD* colours, const DWORD* old, const std::vector<int>& targets,
                      const std::vector<int>& sources, bool combine, int* mapping)
{
    for (int i = 0; i < kEntries; ++i)
        mapping[i] = i;
    const size_t n = targets.size() < sources.size() ? targets.size() : sources.size();
    for (size_t k = 0; k < n; ++k) {
        const int t = targets[k], s = sources[k];
        if (t < 0 || t >= kEntries || s < 0 || s >= kEntries)
            continue;
        mapping[s] = t;
        // The block already lies over the targets, so a target's former colour must come from old.
        // With t = 5 and s = 40, a swap sets colours[40] = old[5] and maps 40 to 5 and 5 to 40; a
        // combine restores entry 5, blackens 40 and leaves 5 mapped to itself.
        if (combine) {
            colours[t] = old[t];
            colours[s] = 0;
        } else {
            colours[s] = old[t];
            mapping[t] = s;
        }
    }
}
