// The bytes a BMP import gives: for pictures with many colours, in every mode and with every
// option that changes the result, the dots, the palette numbers, the colours shown and the
// colours of the palettes made are compared, as one checksum, with what the import gave
// when these checksums were taken. A faster import must give the same bytes.
#include <gtest/gtest.h>

#include "ImportTestSupport.h"
#include "graphics/ChrImage.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <vector>

namespace {

// A picture with gradients, rings and noise, so that every region holds many colours; its
// sides are not whole characters.
std::vector<BYTE> ManyColourPicture(int width, int height)
{
    std::vector<int> noise(static_cast<size_t>(width) * height);
    unsigned seed = 2024;
    for (int& n : noise) {
        seed = seed * 1103515245u + 12345u;
        n = static_cast<int>((seed >> 16) % 41) - 20;
    }
    return MakeDib24(width, height, [&](int x, int y) {
        const int n = noise[static_cast<size_t>(y) * width + x];
        const double r =
            std::sqrt(double(x - width / 2) * (x - width / 2) + double(y - height / 3) * (y - height / 3));
        auto clamp = [](int v) { return static_cast<DWORD>(v < 0 ? 0 : v > 255 ? 255 : v); };
        const DWORD red = clamp(static_cast<int>(128 + 127 * std::sin(r / 7.0)) + n);
        const DWORD green = clamp(y * 255 / height + n);
        const DWORD blue = clamp(x * 255 / width - n);
        return red | green << 8 | blue << 16;
    });
}

class Checksum
{
public:
    void Add(uint64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i) {
            m_hash ^= (value >> (8 * i)) & 0xFF;
            m_hash *= 1099511628211ull;
        }
    }
    uint64_t Value() const { return m_hash; }

private:
    uint64_t m_hash = 14695981039346656037ull;
};

struct ImportCase {
    const char* name;
    int mode;
    int palettes;
    bool makeNewPalette, errorDiffusion, pattern, reserveZero, twoPass;
    uint64_t expected;
};

const ImportCase kCases[] = {
    {"256 colours, error diffusion", 6, 1, true, true, false, false, false, 0xc8d433afc83679f8ull},
    {"256 colours, pattern", 6, 1, true, false, true, false, false, 0x187667187956619full},
    {"16 x 16, diffusion and pattern", 7, 16, true, true, true, false, false, 0x752f1f28a210bf05ull},
    {"4 x 16, reserved zero, two passes", 7, 4, true, true, false, true, true, 0xa2865a909d64839dull},
    {"7 x 16, two passes", 7, 7, true, false, false, false, true, 0x7d2b19d1715192aeull},
    {"3 x 256, two passes, diffusion", 8, 3, true, true, false, false, true, 0xe3abed9fb1ec16f7ull},
    {"2 x 256, reserved zero", 8, 2, true, false, true, true, false, 0x886bc68d2db93c59ull},
    {"16 x 16 into the linked palette", 7, 16, false, true, false, false, false, 0x689bbcd1d9ce9791ull},
    {"256 colours into the linked palette", 6, 1, false, true, true, false, false, 0xa8259f4eaf318e55ull},
};

void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

class BmpImportResults : public testing::TestWithParam<ImportCase>
{
protected:
    FakeLinkService links;
    FakeImportServices services{links};
};

}  // namespace

TEST_P(BmpImportResults, AreTheBytesTheImportGave)
{
    const ImportCase& c = GetParam();
    const int width = 101, height = 75;
    const std::vector<BYTE> dib = ManyColourPicture(width, height);
    // A linked palette of 256 colours spread over the cube, for the imports that make none.
    FakeEditablePalette linked;
    linked.Resize(256, 1);
    for (int k = 0; k < 256; ++k)
        linked.SetColorAt(k, 0,
                          static_cast<DWORD>((k * 37 % 256) | (k * 91 % 256) << 8 | (k * 13 % 256) << 16));
    if (!c.makeNewPalette)
        links.current = &linked;

    CChrImage image;
    ChrImportOptions options;
    options.palettes = c.palettes;
    options.makeNewPalette = c.makeNewPalette;
    options.errorDiffusion = c.errorDiffusion;
    options.pattern = c.pattern;
    options.reserveZero = c.reserveZero;
    options.twoPass = c.twoPass;
    options.name = "results";
    int view = 0;
    ASSERT_EQ(c.mode, image.ImportDibInView(&view, dib.data(), dib.size(), c.mode, options));
    ASSERT_EQ((width + 7) / 8 * ((height + 7) / 8), image.GetTileCount());

    Checksum sum;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            int palette = 0, index = 0;
            ASSERT_TRUE(image.GetPixelIndex(x, y, &palette, &index));
            sum.Add(static_cast<uint64_t>(palette), 1);
            sum.Add(static_cast<uint64_t>(index), 1);
            sum.Add(static_cast<uint64_t>(image.GetPixel(x, y)) & 0xFFFFFF, 3);
        }
    ASSERT_EQ(c.makeNewPalette ? 1u : 0u, services.documents.size());
    for (const auto& document : services.documents) {
        sum.Add(static_cast<uint64_t>(document->width), 2);
        sum.Add(static_cast<uint64_t>(document->height), 2);
        for (DWORD colour : document->colours)
            sum.Add(colour, 4);
    }
    char shown[32];
    std::snprintf(shown, sizeof(shown), "0x%016llxull", static_cast<unsigned long long>(sum.Value()));
    EXPECT_EQ(c.expected, sum.Value()) << c.name << ": " << shown;
}

INSTANTIATE_TEST_SUITE_P(EveryMode, BmpImportResults, testing::ValuesIn(kCases));
