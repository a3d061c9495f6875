// CImportPalettes: the palettes a BMP import maps to, laid out for the question which of
// them suits an 8 x 8 block of dots best. Per palette it keeps its distinct colours in the
// order of their luminance and the box of red, green and blue that holds them, so that the
// nearest colour is looked for only among the colours of a luminance near a dot's, several
// at a time, and a palette too far from a block is left without a search.
#pragma once

#include <cstddef>
#include <vector>

class CImportPalettes
{
public:
    // Lays out the palettes 0 .. palettes - 1: palette p is the perPalette entries from
    // p x stride of planes (red, green, blue and luminance of each entry, entries in all);
    // with reserveZero the first entry of each palette is no candidate. A palette that does
    // not lie whole inside the entries has every distance 0.
    void Prepare(const int* planes, size_t entries, int stride, int perPalette, int palettes,
                 bool reserveZero);
    // Forgets the palettes (the import's colours changed).
    void Clear();
    // Whether the palettes are laid out, and with entry 0 left out or not.
    bool IsPreparedFor(bool reserveZero) const { return m_prepared && m_reserveZero == reserveZero; }
    // The number of palettes laid out.
    int GetCount() const { return static_cast<int>(m_palettes.size()); }

    // What one choice works in: each thread that chooses keeps its own.
    struct Work {
        std::vector<int> order;        // the order in which the palettes are tried
        std::vector<long long> least;  // the least distance of each
    };
    // The palette 0 .. palettes - 1 whose nearest colours lie closest to the dots (red, green,
    // blue and luminance of each of count dots) in sum; the lowest number among equal sums.
    // The hint is tried first: a palette that comes close early lets the others stop sooner.
    // Reads the palettes only: several threads may choose at once, each in its own work.
    int Choose(const int (*rgb)[3], const int* lumas, int count, int palettes, int hint, Work& work) const;
    // The distance from a colour to the nearest colour of palette p; when none lies within
    // limit, some value above limit.
    int NearestDistance(const int* rgb, int luma, int palette, int limit) const;

private:
    // The colours are kept channel by channel (red, green, blue, luminance), 16 bits each,
    // in runs of Lane colours that the search compares at once: each palette's colours start
    // a run, and its last run is filled up with far colours.
    enum { Lane = 8 };
    struct Palette {
        bool whole = false;             // inside the entries: else every distance is 0
        size_t first = 0;               // its distinct colours in the runs, by luminance
        size_t count = 0;               // how many
        size_t below = 0;               // its counts in m_below
        int low[3] = {}, high[3] = {};  // the box of its colours
        // The first palette of the same colours (itself when no palette before has them): a
        // later one is as close to every dot, so it never wins and is not looked at.
        int sameAs = 0;
    };
    // Whether two palettes are as close to every colour: the same distinct colours, or both
    // with every distance 0.
    bool SameColours(const Palette& a, const Palette& b) const;
    // The least distance any dot whose channels lie between low and high and whose
    // luminance lies between lowLuma and highLuma can have to a colour of the palette.
    int LeastDistance(const Palette& palette, const int* low, const int* high, int lowLuma,
                      int highLuma) const;
    // The least distance of the colours of the runs first .. last - 1 (in Lane units) to a colour.
    int RunMinimum(size_t first, size_t last, const int* rgb, int luma) const;

    std::vector<Palette> m_palettes;
    std::vector<short> m_channels[4];  // red, green, blue, luminance of each colour
    // Per palette, for each luminance 0 .. 256: how many of its colours lie below it.
    std::vector<short> m_below;
    bool m_prepared = false;
    bool m_reserveZero = false;
};
