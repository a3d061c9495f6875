// The second pass of the BMP import in the assembled program ("Investigate color distribution
// over time. (2-pass)" in "Import Options"): in every layout that offers it, the picture it
// makes lies no further from the BMP, four by four dots at a time, than the one pass makes,
// on a plasma of colour bands and on a noisy photograph-like picture.
#include "tests/assembled/PictureImportProgram.h"

#include "support/PictureCloseness.h"
#include "tests/character/PictureImportFixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

const int kSize = 100;

// Waves of different lengths summed and turned into bands of saturated colour through every
// hue (0x00RRGGBB).
DWORD PlasmaColour(int x, int y)
{
    const double pi = 3.14159265358979323846;
    const double v = std::sin(x / 7.0) + std::sin(y / 5.0) + std::sin((x + y) / 11.0) +
                     std::sin(std::sqrt(double(x - 30) * (x - 30) + double(y - 60) * (y - 60)) / 6.0);
    auto channel = [&](double phase) {
        return static_cast<DWORD>(127.5 + 127.5 * std::sin(v * pi / 2 + phase));
    };
    return channel(0) << 16 | channel(2 * pi / 3) << 8 | channel(4 * pi / 3);
}

// Gradients and rings with noise, so that every part holds many colours (0x00RRGGBB).
DWORD PhotoColour(int x, int y)
{
    const unsigned noise = (static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u) >> 7;
    const int n = static_cast<int>(noise % 17) - 8;
    const double r =
        std::sqrt(double(x - kSize / 2) * (x - kSize / 2) + double(y - kSize / 3) * (y - kSize / 3));
    auto clamp = [](double v) { return static_cast<DWORD>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return clamp(128 + 127 * std::sin(r / 5.0) + n) << 16 | clamp(y * 255.0 / kSize + n) << 8 |
           clamp(x * 255.0 / kSize + n);
}

struct Picture {
    const char* name;
    DWORD (*colour)(int, int);
};
const Picture kPictures[] = {{"plasma", PlasmaColour}, {"photo", PhotoColour}};

class BmpImportTwoPass : public PictureImportProgram
{
protected:
    void BeforeStart() override
    {
        for (const Picture& picture : kPictures)
            m_files.push_back(m_folder.Write(std::string(picture.name) + ".bmp",
                                             picture_import_test::MakeBmp(kSize, kSize, 24, picture.colour)));
    }

    // How far the import of the picture with the choice lies from it; the documents are closed
    // afterwards.
    double ImportError(size_t picture, const ImportChoice& choice)
    {
        const std::vector<DWORD> shown =
            ShownColours(ImportThroughMenu(m_files[picture], choice), kSize, kSize);
        EXPECT_EQ(m_boxes.Count(), 0u);
        CloseEveryDocument();
        if (shown.size() != static_cast<size_t>(kSize) * kSize) {
            ADD_FAILURE() << "no sheet";
            return 1e9;
        }
        return SquareAverageError(kSize, kSize, kPictures[picture].colour,
                                  [&](int x, int y) { return shown[static_cast<size_t>(y) * kSize + x]; });
    }

    std::vector<std::string> m_files;
};

}  // namespace

TEST_F(BmpImportTwoPass, TwoPassesNeverLieFurtherFromThePictureThanOne)
{
    struct Layout {
        const char* name;
        int radio, palettes;
    } const layouts[] = {
        {"16 colours x 16 palettes, 16 made", IDC_BMP_IMPORT_LAYOUT_16X16, 16},
        {"256 colours x 16 palettes, 16 made", IDC_BMP_IMPORT_LAYOUT_256X16, 16},
        {"256 colours x 16 palettes, 4 made", IDC_BMP_IMPORT_LAYOUT_256X16, 4},
    };
    for (size_t picture = 0; picture < m_files.size(); ++picture)
        for (const Layout& layout : layouts) {
            SCOPED_TRACE(std::string(kPictures[picture].name) + ", " + layout.name);
            ImportChoice choice;
            choice.layout = layout.radio;
            choice.palettes = layout.palettes;
            choice.diffusion = true;
            const double onePass = ImportError(picture, choice);
            choice.twoPass = true;
            const double twoPasses = ImportError(picture, choice);
            EXPECT_LE(twoPasses, onePass);
        }
}
