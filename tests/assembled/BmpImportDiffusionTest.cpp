// Error diffusion in the BMP import of the assembled program: a ramp of greys and colours
// imported through File > Import > BMP into one new palette of sixteen colours comes out
// closer to the picture, four by four dots at a time, with "Error Diffusion Dithering"
// ticked in "Import Options" than without, and a band of the grey ramp that comes out in
// one colour without it comes out in mixed colours with it.
#include "support/AssembledProgram.h"

#include "app/DialogDriver.h"
#include "character/ChrDoc.h"
#include "res/BmpImportIds.h"
#include "tests/character/PictureImportFixture.h"

#include <cstdlib>
#include <functional>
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

// A colour's red, green and blue bytes.
struct Channels {
    int red, green, blue;
};
Channels OfRgb(DWORD rgb) { return {int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)}; }
Channels OfBgr(DWORD bgr) { return {int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)}; }

class BmpImportDiffusion : public AssembledProgram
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
        DialogDriver dialogs;
        int optionsAsked = 0;
        // The import's progress window is left to the import, which closes it.
        std::function<void(HWND)> answer = [&](HWND d) {
            if (::GetDlgItem(d, IDC_BMP_IMPORT_ERROR_DIFFUSION) != nullptr) {
                ++optionsAsked;
                ::SendDlgItemMessageA(d, IDC_BMP_IMPORT_NEW_PALETTE, BM_CLICK, 0, 0);
                ::SendDlgItemMessageA(d, IDC_BMP_IMPORT_LAYOUT_16X16, BM_CLICK, 0, 0);
                ::SendDlgItemMessageA(d, IDC_BMP_IMPORT_PALETTE_COUNT, CB_SETCURSEL, 0, 0);
                ::CheckDlgButton(d, IDC_BMP_IMPORT_ERROR_DIFFUSION, diffusion ? BST_CHECKED : BST_UNCHECKED);
                ::CheckDlgButton(d, IDC_BMP_IMPORT_PATTERN_DITHER, BST_UNCHECKED);
                ::CheckDlgButton(d, IDC_BMP_IMPORT_TRANSPARENT, BST_UNCHECKED);
                ::CheckDlgButton(d, IDC_BMP_IMPORT_TWO_PASS, BST_UNCHECKED);
                ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
            dialogs.Then(answer);
        };
        dialogs.Then(answer);
        AnswerFileDialogs({m_ramp});
        std::vector<DWORD> colours;
        if (!ChooseMenu({"File|ファイル", "Import|インポート", "BMP|BMP"}))
            return colours;
        CChrDoc* chr = nullptr;
        for (int wait = 0; wait < 600 && (chr == nullptr || chr->HasPendingImport()); ++wait) {
            Settle(50);
            for (CDocument* doc : OpenDocuments())
                if (auto* c = dynamic_cast<CChrDoc*>(doc))
                    chr = c;
        }
        EXPECT_EQ(1, optionsAsked);
        EXPECT_EQ(0u, m_boxes.Count());
        CChrImage* image = chr != nullptr && !chr->HasPendingImport() ? chr->GetImage() : nullptr;
        IPaletteColors* palette = image != nullptr ? image->GetLinkedPalette() : nullptr;
        EXPECT_NE(nullptr, palette);
        if (palette != nullptr && image->GetWidth() >= kWidth && image->GetHeight() >= kHeight)
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    int number = 0, index = 0;
                    EXPECT_TRUE(image->GetPixelIndex(x, y, &number, &index));
                    colours.push_back(palette->GetColorFor(index, number, image->GetMode()));
                }
        CloseEveryDocument();
        return colours;
    }

    std::string m_ramp;
};

// How far the import lies from the picture as the eye averages it: the mean, over the
// 4 x 4 squares of dots and their three channels, of the distance between the square's
// average in the picture and in the import.
double SquareAverageError(const std::vector<DWORD>& imported)
{
    double total = 0;
    int squares = 0;
    for (int top = 0; top < kHeight; top += 4)
        for (int left = 0; left < kWidth; left += 4) {
            int source[3] = {}, made[3] = {};
            for (int y = top; y < top + 4; ++y)
                for (int x = left; x < left + 4; ++x) {
                    const Channels s = OfRgb(RampColour(x, y));
                    const Channels m = OfBgr(imported[static_cast<size_t>(y) * kWidth + x]);
                    source[0] += s.red, source[1] += s.green, source[2] += s.blue;
                    made[0] += m.red, made[1] += m.green, made[2] += m.blue;
                }
            for (int c = 0; c < 3; ++c)
                total += std::abs(source[c] - made[c]) / 16.0;
            ++squares;
        }
    return total / (3.0 * squares);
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

    const double plainError = SquareAverageError(plain), diffusedError = SquareAverageError(diffused);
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
