// The colour-model conversions and the gradient colours of the colour edit panel.
#include <gtest/gtest.h>

#include "palette/ColorConversions.h"

#include <cstdlib>

namespace {

TEST(ColorConversions, RgbToHsbGivesTheSextantStarts)
{
    // Hue counts 256 steps to a sextant. Yellow, cyan and magenta land exactly on 256, 768 and
    // 1280, while red, green and blue come out one step off their starts, at 1, 511 and 1023.
    // Greys and black report saturation 0 with hue 256, not 0.
    const struct {
        int r, g, b;
        int h, s, v;
    } cases[] = {
        {255, 0, 0, 1, 255, 255},     {255, 255, 0, 256, 255, 255}, {0, 255, 0, 511, 255, 255},
        {0, 255, 255, 768, 255, 255}, {0, 0, 255, 1023, 255, 255},  {255, 0, 255, 1280, 255, 255},
        {128, 128, 128, 256, 0, 128}, {0, 0, 0, 256, 0, 0},
    };
    for (const auto& c : cases) {
        int h = -1, s = -1, v = -1;
        RgbToHsb(c.r, c.g, c.b, 1, h, s, v);
        EXPECT_EQ(h, c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(s, c.s) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(v, c.v) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ColorConversions, HsbToRgbCornersGreysAndNegativeHues)
{
    int r = 1, g = 2, b = 3;
    HsbToRgb(0, 255, 255, r, g, b);
    EXPECT_EQ(RGB(r, g, b), RGB(255, 0, 0));
    // With saturation 0 the hue has no say, so even -7 gives the plain grey. The second function
    // gets 0 in place of the negative hue.
    for (int h : {0, 300, 1535, -7}) {
        HsbToRgb(h, 0, 77, r, g, b);
        EXPECT_EQ(RGB(r, g, b), RGB(77, 77, 77)) << h;
        HsbToRgbModel(h < 0 ? 0 : h, 0, 77, 1, r, g, b);
        EXPECT_EQ(RGB(r, g, b), RGB(77, 77, 77)) << h;
    }
    // Three distinct values are set first to show that a negative hue with full saturation leaves
    // the outputs untouched.
    r = 1, g = 2, b = 3;
    HsbToRgb(-300, 255, 255, r, g, b);
    EXPECT_EQ(RGB(r, g, b), RGB(1, 2, 3));
    // Each sextant starts at its pure colour.
    const struct {
        int h;
        COLORREF colour;
    } sextants[] = {{0, RGB(255, 0, 0)},     {256, RGB(255, 255, 0)}, {512, RGB(0, 255, 0)},
                    {768, RGB(0, 255, 255)}, {1024, RGB(0, 0, 255)},  {1280, RGB(255, 0, 255)}};
    for (const auto& c : sextants)
        EXPECT_EQ(HsbToColor(c.h, 255, 255, 1), c.colour) << c.h;
}

TEST(ColorConversions, HlsGoesThroughTheSystemScale)
{
    int h = -1, s = -1, v = -1;
    ColorToHsb(RGB(255, 0, 0), 0, h, s, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 255);
    // Scaled from 240 to 255, lightness 120 becomes 120 x 255 / 240 = 127.5, cut to 127.
    EXPECT_EQ(v, 127);  // lightness 120 of 240
    const COLORREF back = HsbToColor(0, 255, 127, 0);
    // The rounding on the way in and out loses a little, so red is only required to come back
    // close to 255.
    EXPECT_GE(GetRValue(back), 250);
    EXPECT_EQ(GetGValue(back), 0);
    EXPECT_EQ(GetBValue(back), 0);
    // A grey goes in with saturation 1 at least: it stays nearly grey.
    const COLORREF grey = HsbToColor(512, 0, 128, 0);
    EXPECT_LE(std::abs((int)GetRValue(grey) - (int)GetGValue(grey)), 4);
    EXPECT_LE(std::abs((int)GetGValue(grey) - (int)GetBValue(grey)), 4);
}

TEST(ColorConversions, GradientsQuantiseAndNeverDivideByZero)
{
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), red = RGB(255, 0, 0);
    // With three false the middle colour is ignored. With three true the cells split into two
    // halves: of 4 cells, cell 2 starts the second half at red and cell 3 ends it at white. In row
    // {1, 3}, 255 x 1 / 2 = 127, which is level 15 of 31 and widens back to 123.
    const struct {
        bool three;
        int index, count;
        COLORREF expected;
    } cases[] = {
        {false, 0, 32, black},
        {false, 31, 32, white},
        {false, 99, 32, white},             // clamped to the last cell
        {false, -4, 32, black},             // clamped to the first cell
        {false, 1, 3, RGB(123, 123, 123)},  // 127 quantised to 5 bits
        {false, 0, 1, black},               // one cell: the start colour
        {false, 5, 1, black},
        {true, 0, 2, black},  // halves of one cell
        {true, 1, 2, red},
        {true, 0, 3, black},
        {true, 2, 4, red},
        {true, 3, 4, white},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GradientColor(black, red, white, c.three, c.index, c.count), c.expected)
            << c.three << " " << c.index << "/" << c.count;
}

}  // namespace
