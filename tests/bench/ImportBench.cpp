// Times the steps of the import of a generated 24-bit picture (a photograph-like one and a
// plasma, 2048 x 2048 unless the first argument gives another side) into a new character
// image with new palettes and error diffusion, in each layout a new palette can have: the
// colour reduction by regions, each mapping pass (with the choice of the blocks'
// palettes), the second pass's reduction, and the whole import; and how far the result lies
// from the picture as the eye averages it (the mean over 4 x 4 squares and channels). In
// process, without windows: the steps the assembled program's bench (bmp_import_bench) sees as
// one. Not a test: run it by hand and read the times it prints.
#include "../graphics/ImportTestSupport.h"
#include "../support/PictureCloseness.h"
#include "BenchTiming.h"
#include "ImportPictures.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
class BenchServices : public IImportServices, public IPaletteLinkService
{
public:
    IPaletteEditor* CreatePaletteDocument(const char*) override
    {
        palettes.push_back(std::make_unique<FakeEditablePalette>());
        return palettes.back().get();
    }
    void RefreshColorPaletteWindow() override { current = palettes.back().get(); }
    std::unique_ptr<IImportProgress> CreateProgress() override { return nullptr; }
    void InvalidateCharacters(void*, RECT) override {}

    IPaletteColors* FindPaletteDocument(const char*) override { return current; }
    IPaletteColors* GetCurrentPaletteDocument() override { return current; }
    CString ResolveLinkedFilePath(const char* stored, const char*) override { return CString(stored); }
    bool IsPaletteFileAvailable(const char*) override { return false; }
    void OpenReferencedFile(const char*, const char*) override {}

    std::vector<std::unique_ptr<FakeEditablePalette>> palettes;
    IPaletteColors* current = nullptr;
};

// Milliseconds spent inside a scope, added to a total.
class Timed
{
public:
    explicit Timed(double& total) : m_total(total), m_start(Now()) {}
    ~Timed() { m_total += 1000.0 * (Now() - m_start); }

private:
    double& m_total;
    double m_start;
};

// The image with its import steps timed.
class TimedImage : public CChrImage
{
public:
    double reduce = 0, rederive = 0;
    std::vector<double> passes;

    bool ReduceByRegions(CDibImage& picture, const ChrImportOptions& options) override
    {
        Timed t(reduce);
        return CChrImage::ReduceByRegions(picture, options);
    }
    bool MapPixels(CDibImage& picture, const ChrImportOptions& options) override
    {
        passes.push_back(0);
        Timed t(passes.back());
        return CChrImage::MapPixels(picture, options);
    }
    bool RederivePalettes(CDibImage& picture, const ChrImportOptions& options) override
    {
        Timed t(rederive);
        return CChrImage::RederivePalettes(picture, options);
    }
};

struct Picture {
    const char* name;
    std::vector<DWORD> colours;  // 0x00RRGGBB, row by row from the top
    std::vector<BYTE> dib;
};

Picture MakePicture(const char* name, int size)
{
    Picture picture{name, std::vector<DWORD>(static_cast<size_t>(size) * size), {}};
    unsigned seed = 12345;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            seed = seed * 1103515245u + 12345u;
            picture.colours[static_cast<size_t>(y) * size + x] =
                std::string(name) == "photo" ? PhotoColour(x, y, size, seed >> 16) : PlasmaColour(x, y);
        }
    // MakeDib24 takes 0x00BBGGRR.
    picture.dib = MakeDib24(size, size, [&](int x, int y) {
        const DWORD c = picture.colours[static_cast<size_t>(y) * size + x];
        return (c >> 16 & 0xFF) | (c & 0xFF00) | (c & 0xFF) << 16;
    });
    return picture;
}

// How far the image lies from the picture as the eye averages it.
double ImportError(const Picture& picture, CChrImage& image, int size)
{
    IPaletteColors* palette = image.GetLinkedPalette();
    if (palette == nullptr)
        return 0;
    return SquareAverageError(
        size, size, [&](int x, int y) { return picture.colours[static_cast<size_t>(y) * size + x]; },
        [&](int x, int y) {
            int number = 0, index = 0;
            image.GetPixelIndex(x, y, &number, &index);
            return palette->GetColorFor(index, number, image.GetMode());
        });
}

struct Layout {
    const char* name;
    int mode, palettes;
    bool twoPass;
};
const Layout kLayouts[] = {
    {"256 x 1", 6, 1, false},
    {"16 x 16, 16 palettes", 7, 16, false},
    {"16 x 16, 16 palettes, 2 passes", 7, 16, true},
    {"256 x 16, 16 palettes", 8, 16, false},
    {"256 x 16, 16 palettes, 2 passes", 8, 16, true},
};
}  // namespace

int main(int argc, char** argv)
{
    const int size = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 2048;
    BenchServices services;
    SetImportServices(&services);
    SetPaletteLinkService(&services);
    std::printf("%-7s %-32s %8s %8s %8s %8s %8s %7s\n", "picture", "layout", "whole", "reduce", "pass 1",
                "rederive", "pass 2", "error");
    for (const char* name : {"photo", "plasma"}) {
        const Picture picture = MakePicture(name, size);
        for (const Layout& layout : kLayouts) {
            ChrImportOptions options;
            options.palettes = layout.palettes;
            options.makeNewPalette = true;
            options.errorDiffusion = true;
            options.twoPass = layout.twoPass;
            options.name = "bench";
            TimedImage image;
            double whole = 0;
            int mode = 0;
            {
                Timed t(whole);
                mode = image.ImportDib(picture.dib.data(), picture.dib.size(), layout.mode, options);
            }
            if (mode != layout.mode) {
                std::printf("%s, %s: the import failed\n", name, layout.name);
                return 1;
            }
            std::printf("%-7s %-32s %8.0f %8.0f %8.0f %8.0f %8.0f %7.3f\n", name, layout.name, whole,
                        image.reduce, image.passes.empty() ? 0.0 : image.passes[0], image.rederive,
                        image.passes.size() > 1 ? image.passes[1] : 0.0, ImportError(picture, image, size));
            std::fflush(stdout);
        }
    }
    SetPaletteLinkService(nullptr);
    SetImportServices(nullptr);
    return 0;
}
