// The palette operations' engine on plain arrays: the exchange sort and the mapping of where
// each colour came from, reversal in groups, the colour formulas and the combining of
// duplicates with its old-to-new table.
#include <gtest/gtest.h>

#include "palette/PaletteSorter.h"

#include <vector>

namespace {

struct SortCase {
    int key;
    std::vector<DWORD> colours;  // of entries 0, 1, 2, ...
    std::vector<DWORD> sorted;
    std::vector<int> mapping;  // the old entry each place holds
};

TEST(PaletteSorterTest, SortsLargerKeysFirstAndRecordsWhereEachColourCameFrom)
{
    const std::vector<SortCase> cases = {
        {CPaletteSorter::KeyRed,
         {RGB(10, 0, 0), RGB(30, 0, 0), RGB(20, 0, 0), RGB(30, 1, 0)},
         {RGB(30, 0, 0), RGB(30, 1, 0), RGB(20, 0, 0), RGB(10, 0, 0)},
         {1, 3, 2, 0}},
        {CPaletteSorter::KeyRgbSum,
         {RGB(0, 0, 0), RGB(255, 255, 255), RGB(9, 9, 9)},
         {RGB(255, 255, 255), RGB(9, 9, 9), RGB(0, 0, 0)},
         {1, 2, 0}},
        {CPaletteSorter::KeyBlue, {RGB(0, 0, 5), RGB(0, 0, 5)}, {RGB(0, 0, 5), RGB(0, 0, 5)}, {0, 1}},
    };
    for (const SortCase& c : cases) {
        DWORD colours[256] = {};
        int selection[256] = {};
        for (size_t i = 0; i < c.colours.size(); ++i) {
            colours[i] = c.colours[i];
            selection[i] = (int)i;
        }
        CPaletteSorter sorter;
        sorter.Initialise((int)c.colours.size(), colours, selection, false, 1);
        sorter.Sort(c.key);
        for (size_t i = 0; i < c.sorted.size(); ++i) {
            EXPECT_EQ(sorter.GetColors()[i], c.sorted[i]) << c.key << " " << i;
            EXPECT_EQ(sorter.GetMapping()[i], c.mapping[i]) << c.key << " " << i;
        }
        EXPECT_EQ(sorter.GetMapping()[200], 200);
    }
}

TEST(PaletteSorterTest, ReversesInGroupsAndCombinesDuplicatesOldToNew)
{
    DWORD colours[256] = {};
    int selection[6] = {10, 11, 12, 20, 21, 22};
    for (int i = 0; i < 6; ++i)
        colours[selection[i]] = RGB(i, 0, 0);
    CPaletteSorter sorter;
    sorter.Initialise(6, colours, selection, false, 1);
    sorter.Reverse(3);
    const int byLine[6] = {2, 1, 0, 5, 4, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sorter.GetColors()[selection[i]], RGB(byLine[i], 0, 0)) << i;
    // red, red, black, red: every later red becomes black; their dots go to the first red,
    // the black that was there stays where it is.
    const DWORD red = RGB(255, 0, 0);
    DWORD combine[256] = {};
    combine[1] = red, combine[2] = red, combine[3] = 0, combine[4] = red;
    const int list[4] = {1, 2, 3, 4};
    sorter.Initialise(4, combine, list, false, 1);
    std::vector<int> remap;
    sorter.CombineDuplicates(remap);
    EXPECT_EQ(sorter.GetColors()[1], red);
    for (int entry : {2, 3, 4})
        EXPECT_EQ(sorter.GetColors()[entry], 0u) << entry;
    ASSERT_EQ(remap.size(), 256u);
    EXPECT_EQ(remap[2], 1);
    EXPECT_EQ(remap[4], 1);
    EXPECT_EQ(remap[3], 3);
    EXPECT_EQ(remap[0], 0);
}

TEST(PaletteSorterTest, ColourFormulas)
{
    EXPECT_EQ(GrayscaleColor(RGB(255, 0, 0)), RGB(76, 76, 76));
    EXPECT_EQ(BinaryColor(RGB(255, 0, 0)), RGB(0, 0, 0));
    EXPECT_EQ(ContrastColor(RGB(255, 0, 0)), RGB(255, 255, 255));
    EXPECT_EQ(ContrastColor(RGB(200, 200, 200)), RGB(0, 0, 0));
    EXPECT_EQ(InvertColor(RGB(255, 0, 8)), RGB(0, 255, 247));
}

}  // namespace
