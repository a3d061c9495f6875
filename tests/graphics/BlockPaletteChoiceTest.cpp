// The palette a BMP import gives an 8 x 8 block: of palettes 0 .. n - 1, the one whose
// nearest colours lie closest to the block's dots in sum (distance |dR| + |dG| + |dB| +
// 2 x |dY|, Y = trunc(0.30 R + 0.59 G + 0.11 B)), the lowest number among equal sums; the
// first entry of a palette is no candidate when index 0 is reserved, and entries past the
// end of the palette's colours are black. Every block of pictures with many colours, with
// repeated colours, with dots that are palette colours and with palettes that tie is
// checked against that definition worked out in full.
#include <gtest/gtest.h>

#include "ImportTestSupport.h"
#include "graphics/ChrImage.h"
#include "graphics/DibImage.h"

#include <climits>
#include <cstdlib>
#include <ostream>
#include <vector>

namespace {

int Luma(DWORD c)
{
    return static_cast<int>(0.30 * (c & 0xFF) + 0.59 * ((c >> 8) & 0xFF) + 0.11 * ((c >> 16) & 0xFF));
}

int Distance(DWORD a, DWORD b)
{
    int d = 2 * std::abs(Luma(a) - Luma(b));
    for (int shift : {0, 8, 16})
        d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return d;
}

class Random
{
public:
    explicit Random(unsigned seed) : m_state(seed) {}
    unsigned Next(unsigned below)
    {
        m_state = m_state * 1103515245u + 12345u;
        return (m_state >> 8) % below;
    }
    DWORD Colour() { return Next(256) | Next(256) << 8 | Next(256) << 16; }

private:
    unsigned m_state;
};

struct ChoiceCase {
    const char* name;
    int mode;
    int palettes;     // the n of the choice
    int madeColours;  // the colours the palette document holds
    bool reserveZero;
    bool fewColours;  // palettes of a few colours repeated, as a second pass leaves them
};

const ChoiceCase kCases[] = {
    {"16 palettes of 16", 7, 16, 256, false, false},
    {"16 palettes of 16, index 0 reserved", 7, 16, 256, true, false},
    {"7 palettes of 16 with repeated colours", 7, 7, 256, false, true},
    {"16 palettes of 256", 8, 16, 4096, false, false},
    {"16 palettes of 256, index 0 reserved", 8, 16, 4096, true, false},
    {"16 palettes of 256 holding 17 colours each", 8, 16, 4096, false, true},
    {"6 palettes of 256, the last two past the colours", 8, 6, 1024, false, false},
    {"3 palettes in the single palette of 256", 6, 3, 256, false, false},
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class BlockPaletteChoice : public testing::TestWithParam<ChoiceCase>
{
protected:
    FakeLinkService links;
    FakeEditablePalette palette;
    std::vector<DWORD> colours;

    // The colour of (palette p, index i) as the mode reads it; black past the colours.
    DWORD ColourOf(int mode, int p, int i) const
    {
        const size_t entry = mode == 7 ? p * 16 + i : mode == 8 ? p * 256 + i : i;
        return entry < colours.size() ? colours[entry] : 0;
    }
};

}  // namespace

TEST_P(BlockPaletteChoice, IsThePaletteWithTheLeastSumOfNearestDistances)
{
    const ChoiceCase& c = GetParam();
    const int perPalette = c.mode == 7 ? 16 : 256;
    Random random(7 + static_cast<unsigned>(c.mode * 100 + c.palettes));
    // The palettes: colours spread over the cube or, as a second pass leaves them, a few
    // colours with black after them; palette 2 repeats palette 1, so that they tie.
    colours.assign(static_cast<size_t>(c.madeColours), 0);
    for (size_t k = 0; k < colours.size(); ++k) {
        const size_t at = k % static_cast<size_t>(perPalette);
        colours[k] = c.fewColours && at >= 16 ? 0 : random.Colour();
        if (c.fewColours && at < 16 && random.Next(4) == 0 && at > 0)
            colours[k] = colours[k - 1];
    }
    if (c.mode != 6 && c.palettes > 2)
        for (int i = 0; i < perPalette && static_cast<size_t>(2 * perPalette + i) < colours.size(); ++i)
            colours[static_cast<size_t>(2 * perPalette + i)] = colours[static_cast<size_t>(perPalette + i)];
    palette.Resize(c.madeColours, 1);
    for (int k = 0; k < c.madeColours; ++k)
        palette.SetColorAt(k, 0, colours[static_cast<size_t>(k)]);
    links.current = &palette;

    // 12 x 9 blocks, the last row and column cut short: blocks of random colours, of one
    // colour, of palette colours, and of colours near some palette's.
    const int width = 93, height = 69;
    std::vector<DWORD> dots(static_cast<size_t>(width) * height);
    for (int by = 0; by * 8 < height; ++by)
        for (int bx = 0; bx * 8 < width; ++bx) {
            const int kind = (bx + by * 3) % 4;
            const DWORD flat = random.Colour();
            const int source = static_cast<int>(random.Next(static_cast<unsigned>(c.palettes)));
            for (int y = by * 8; y < by * 8 + 8 && y < height; ++y)
                for (int x = bx * 8; x < bx * 8 + 8 && x < width; ++x) {
                    DWORD dot = random.Colour();
                    if (kind == 1)
                        dot = flat;
                    else if (kind >= 2)
                        dot = ColourOf(c.mode, source,
                                       static_cast<int>(random.Next(static_cast<unsigned>(perPalette))));
                    if (kind == 3)
                        dot = (dot & 0xF0F0F0) | (random.Colour() & 0x070707);
                    dots[static_cast<size_t>(y) * width + x] = dot;
                }
        }
    const std::vector<BYTE> dib =
        MakeDib24(width, height, [&](int x, int y) { return dots[static_cast<size_t>(y) * width + x]; });
    CDibImage picture;
    ASSERT_TRUE(picture.LoadPackedDib(dib.data(), dib.size()));
    CChrImage image;
    ASSERT_TRUE(image.Create((width + 7) / 8, (height + 7) / 8, 0, c.mode));

    for (int by = 0; by * 8 < height; ++by)
        for (int bx = 0; bx * 8 < width; ++bx) {
            int expected = 0;
            long long least = LLONG_MAX;
            for (int p = 0; p < c.palettes; ++p) {
                long long sum = 0;
                for (int y = by * 8; y < by * 8 + 8 && y < height; ++y)
                    for (int x = bx * 8; x < bx * 8 + 8 && x < width; ++x) {
                        int nearest = INT_MAX;
                        for (int i = c.reserveZero ? 1 : 0; i < perPalette; ++i)
                            nearest = std::min(nearest, Distance(dots[static_cast<size_t>(y) * width + x],
                                                                 ColourOf(c.mode, p, i)));
                        sum += nearest;
                    }
                if (sum < least) {
                    least = sum;
                    expected = p;
                }
            }
            EXPECT_EQ(expected, image.ChooseBlockPalette(picture, bx, by, c.palettes, c.reserveZero))
                << "block " << bx << ", " << by;
        }
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, BlockPaletteChoice, testing::ValuesIn(kCases));
