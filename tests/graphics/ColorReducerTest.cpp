// Tests of CColorReducer: counting, box measuring and splitting.
#include <gtest/gtest.h>

#include "graphics/ColorReducer.h"

#include <algorithm>
#include <vector>

namespace {
// A width x height picture filled by colour(x, y) (0x00BBGGRR).
template <class F>
std::vector<DWORD> Picture(int width, int height, F colour)
{
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = colour(x, y);
    return pixels;
}

// Boxes are split until the asked number exists, or earlier when PickBox gives a negative index or
// SplitBox fails. Callers therefore check GetBoxCount themselves: sixteen asked for a single
// colour still leave one.
void Reduce(CColorReducer& reducer, const std::vector<DWORD>& pixels, int width, int height, int boxes)
{
    reducer.Init();
    reducer.SetRegion(pixels.data(), width, height, RECT{0, 0, width, height});
    reducer.ComputeMoments();
    reducer.StartBoxes();
    while (reducer.GetBoxCount() < boxes) {
        int box = reducer.PickBox();
        if (box < 0 || !reducer.SplitBox(box))
            break;
    }
}
}  // namespace

TEST(ColorReducer, KeysAndWidening)
{
    EXPECT_EQ(0x7FFF, CColorReducer::KeyOf(0xFFFFFF));
    EXPECT_EQ(31 << 10, CColorReducer::KeyOf(0x0000F8));  // red in the low byte
    EXPECT_EQ(0x0000FFu, CColorReducer::WidenKey(31 << 10));
    // A key holds five bits per channel with blue lowest. Widening repeats the top bits at the
    // bottom, so 16 becomes 16 << 3 | 16 >> 2 = 132 = 0x84, and 31 becomes 255 rather than 248.
    EXPECT_EQ(0x840000u, CColorReducer::WidenKey(16));
}

TEST(ColorReducer, OneColourGivesOneBoxWithoutError)
{
    auto pixels = Picture(5, 3, [](int, int) { return 0x4080C0u; });
    CColorReducer reducer;
    Reduce(reducer, pixels, 5, 3, 16);
    ASSERT_EQ(1, reducer.GetBoxCount());
    EXPECT_EQ(-1, reducer.PickBox());
    EXPECT_EQ(15u, reducer.GetBox(0).count);
    EXPECT_EQ(CColorReducer::KeyOf(0x4080C0), reducer.GetBoxKey(0));
    EXPECT_EQ(1, reducer.GetBox(0).redLength);  // shrunk to the one cell
}

TEST(ColorReducer, SplitsSeparateClustersExactly)
{
    // Channels are 0 or 0xF8, the ends 0 and 31 of the five-bit range. Each colour fills one
    // column, four pixels, so four boxes can separate them without any error left.
    const DWORD colours[4] = {0x000000, 0xF80000, 0x00F800, 0x0000F8};
    auto pixels = Picture(4, 4, [&](int x, int) { return colours[x]; });
    CColorReducer reducer;
    Reduce(reducer, pixels, 4, 4, 16);
    ASSERT_EQ(4, reducer.GetBoxCount());
    std::vector<int> keys;
    for (int b = 0; b < 4; ++b) {
        keys.push_back(reducer.GetBoxKey(b));
        EXPECT_EQ(0, reducer.GetBox(b).error);
    }
    for (DWORD c : colours)
        EXPECT_NE(keys.end(), std::find(keys.begin(), keys.end(), CColorReducer::KeyOf(c))) << c;
    // Four bytes for each of the four boxes; the marker is set beforehand in the last byte of the
    // first entry.
    BYTE entries[16] = {};
    entries[3] = 0x77;
    reducer.GetColors(entries);
    EXPECT_EQ(0x77, entries[3]);  // byte 3 is not written
}

TEST(ColorReducer, CountsDoNotWrapPastSixteenBits)
{
    // 70000 pixels of one colour and 5000 of another: a 16-bit count would hold 4464.
    const int width = 500, height = 150;
    auto pixels = Picture(width, height, [](int, int y) { return y < 140 ? 0x0000F8u : 0u; });
    CColorReducer reducer;
    reducer.Init();
    reducer.SetRegion(pixels.data(), width, height, RECT{0, 0, width, height});
    EXPECT_EQ(70000u, reducer.GetCount(CColorReducer::KeyOf(0x0000F8)));
    reducer.ComputeMoments();
    // Before any split, box 0 covers every counted pixel, so both colours go into its mean.
    // 2170000 / 75000 is 28.93, which has to round to 29 and not truncate to 28.
    reducer.StartBoxes();
    // Mean red: (70000 x 31 + 37500) / 75000 = 29.
    EXPECT_EQ(29, reducer.GetBox(0).meanRed);
    EXPECT_EQ(75000u, reducer.GetBox(0).count);
}

TEST(ColorReducer, AddRegionCountsWithoutClearing)
{
    auto pixels = Picture(16, 8, [](int x, int) { return x < 8 ? 0x000000u : 0xFFFFFFu; });
    CColorReducer reducer;
    reducer.Init();
    reducer.SetRegion(pixels.data(), 16, 8, RECT{0, 0, 8, 8});
    reducer.AddRegion(pixels.data(), 16, 8, RECT{8, 0, 20, 8});  // clipped to the picture
    EXPECT_EQ(64u, reducer.GetCount(0));
    EXPECT_EQ(64u, reducer.GetCount(0x7FFF));
    // Unlike AddRegion, SetRegion discards the earlier counts, so the 64 black pixels of the left
    // half are gone afterwards.
    reducer.SetRegion(pixels.data(), 16, 8, RECT{8, 0, 16, 8});
    EXPECT_EQ(0u, reducer.GetCount(0));
}

TEST(ColorReducer, PickBoxTakesTheLargestError)
{
    // Two grey ramps of different spread: the wider one is split first.
    auto pixels = Picture(32, 2, [](int x, int y) {
        // The upper row takes each five-bit level from 0 to 31 once; the lower one repeats levels
        // 0 to 3, eight pixels each. Both go into the same counts.
        DWORD v = y == 0 ? static_cast<DWORD>(x * 8) : static_cast<DWORD>(x % 4) * 8;
        return v | v << 8 | v << 16;
    });
    CColorReducer reducer;
    Reduce(reducer, pixels, 32, 2, 2);
    ASSERT_EQ(2, reducer.GetBoxCount());
    int picked = reducer.PickBox();
    ASSERT_GE(picked, 0);
    // Compared with <=, so that boxes of equal error may be picked in either order.
    for (int b = 0; b < reducer.GetBoxCount(); ++b)
        EXPECT_LE(reducer.GetBox(b).error, reducer.GetBox(picked).error);
}
