// Error diffusion in the BMP import of the assembled program: a ramp of greys and colours
// imported through File > Import > BMP into one new palette of sixteen colours comes out
// closer to the picture, four by four dots at a time, with "Error Diffusion Dithering"
// ticked in "Import Options" than without, and a band of the grey ramp that comes out in
// one colour without it comes out in mixed colours with it.
#include "tests/assembled/PictureImportProgram.h"

#include "support/PictureCloseness.h"
#include "tests/character/PictureImportFixture.h"

#include <set>
#include <string>
#include <vector>

namespace {

const int kWidth = 256, kHeight = 128;
// The grey ramp fills the upper half, the colour ramp the lower.
const int kGreyRows = 64;

// The picture's colour at (x, y), 0x00RRGGBB as a BMP file holds it: greys rising from
// black to white from left to right over the upper half, and below them a ramp from blue
// to red over a fixed green.
DWORD RampColour(int x, int y)
{
    const DWORD v = static_cast<DWORD>(x);
    if (y < kGreyRows)
        return v << 16 | v << 8 | v;
    return v << 16 | 0x60u << 8 | (255 - v);
}

class BmpImportDiffusion : public PictureImportProgram
{
protected:
    void BeforeStart() override
    {
        m_ramp = m_folder.Write("ramp.bmp", picture_import_test::MakeBmp(kWidth, kHeight, 24, RampColour));
    }

    // Imports the ramp through the menu, "Import Options" answered with a new palette of
    // the 16 colours x 16 palettes layout, one palette, no pattern, no transparent colour,
    // one pass, and error diffusion as asked. The colours (0x00BBGGRR) the import's dots
    // show through their palette, row by row; the documents are closed afterwards.
    std::vector<DWORD> ImportRamp(bool diffusion)
    {
        ImportChoice choice;
        choice.diffusion = diffusion;
        const std::vector<DWORD> colours = ShownColours(ImportThroughMenu(m_ramp, choice), kWidth, kHeight);
        EXPECT_EQ(0u, m_boxes.Count());
        CloseEveryDocument();
        return colours;
    }

    std::string m_ramp;
};

// How far the import lies from the ramp as the eye averages it.
double RampError(const std::vector<DWORD>& imported)
{
    return SquareAverageError(kWidth, kHeight, RampColour,
                              [&](int x, int y) { return imported[static_cast<size_t>(y) * kWidth + x]; });
}

// The widest run of whole dot columns of the grey ramp that the import shows in one colour:
// its first column and its width.
std::pair<int, int> WidestFlatBand(const std::vector<DWORD>& imported)
{
    auto flatColour = [&](int x, DWORD& colour) {
        colour = imported[static_cast<size_t>(x)];
        for (int y = 1; y < kGreyRows; ++y)
            if (imported[static_cast<size_t>(y) * kWidth + x] != colour)
                return false;
        return true;
    };
    std::pair<int, int> widest{0, 0};
    int start = -1;
    DWORD runColour = 0;
    for (int x = 0; x <= kWidth; ++x) {
        DWORD colour = 0;
        const bool flat = x < kWidth && flatColour(x, colour);
        if (start >= 0 && (!flat || colour != runColour)) {
            if (x - start > widest.second)
                widest = {start, x - start};
            start = -1;
        }
        if (flat && start < 0) {
            start = x;
            runColour = colour;
        }
    }
    return widest;
}

}  // namespace

TEST_F(BmpImportDiffusion, BringsTheImportCloserToTheRampAndMixesItsFlatBands)
{
    const std::vector<DWORD> plain = ImportRamp(false);
    const std::vector<DWORD> diffused = ImportRamp(true);
    ASSERT_EQ(static_cast<size_t>(kWidth * kHeight), plain.size());
    ASSERT_EQ(static_cast<size_t>(kWidth * kHeight), diffused.size());

    const double plainError = RampError(plain), diffusedError = RampError(diffused);
    EXPECT_LT(diffusedError, plainError * 0.8)
        << "without diffusion " << plainError << ", with " << diffusedError;

    // Sixteen colours for the two ramps leave bands of many grey levels in one colour.
    const std::pair<int, int> band = WidestFlatBand(plain);
    ASSERT_GE(band.second, 12) << "at column " << band.first;
    // Diffused, the band's dots mix colours: most of its rows change colour from dot to dot
    // again and again, where moved band edges would change a row's colour once.
    const int from = band.first, to = band.first + band.second;
    int mixedRows = 0;
    std::set<DWORD> seen;
    for (int y = 0; y < kGreyRows; ++y) {
        int changes = 0;
        for (int x = from; x < to; ++x) {
            const DWORD colour = diffused[static_cast<size_t>(y) * kWidth + x];
            seen.insert(colour);
            if (x > from && colour != diffused[static_cast<size_t>(y) * kWidth + x - 1])
                ++changes;
        }
        if (changes >= 2)
            ++mixedRows;
    }
    EXPECT_GE(seen.size(), 2u);
    EXPECT_GE(mixedRows, kGreyRows / 2) << "band at column " << band.first << ", " << band.second << " wide";
}
