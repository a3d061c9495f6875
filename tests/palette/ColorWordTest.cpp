/*
 * Checks the conversion between colour words and 32-bit colours, first against fixed values in
 * each direction, then by a round trip over the words below 0x8000.
 */
#include <gtest/gtest.h>

#include "palette/ColorWord.h"

TEST(ColorWord, DecodesEachChannelWithItsTopBitsRepeated)
{
    // Five bits widen to eight by repeating their top three: 0x10 gives 0x80 + 0x04 = 0x84, and
    // 0x1F reaches 0xFF.
    const struct {
        WORD word;
        DWORD color;
    } cases[] = {
        {0x0000, 0x00000000}, {0x001F, 0x000000FF}, {0x03E0, 0x0000FF00}, {0x7C00, 0x00FF0000},
        {0x8000, 0x00000000}, {0x7FFF, 0x00FFFFFF}, {0x0001, 0x00000008}, {0x0010, 0x00000084},
        {0x0421, 0x00080808}, {0xFC00, 0x00FF0000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordToColor(c.word), c.color) << std::hex << c.word;
}

TEST(ColorWord, EncodesTheTopFiveBitsOfEachChannel)
{
    // The low three bits are dropped without rounding: 0x102030 gives 2, 4 and 6, packed as
    // 0x0886.
    const struct {
        DWORD color;
        WORD word;
    } cases[] = {
        {0x00FFFFFF, 0x7FFF}, {0x00070707, 0x0000}, {0x000000FF, 0x001F}, {0x0000FF00, 0x03E0},
        {0x00FF0000, 0x7C00}, {0xFF000000, 0x0000}, {0x00102030, 0x0886},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToWord(c.color), c.word) << std::hex << c.color;
}

TEST(ColorWord, EveryWordSurvivesDecodingAndEncoding)
{
    for (DWORD word = 0; word < 0x8000; ++word)
        ASSERT_EQ(ColorToWord(WordToColor(static_cast<WORD>(word))), word);
    // Bit 15 plays no part either way.
    EXPECT_EQ(ColorToWord(WordToColor(0xFFFF)), 0x7FFF);
}
