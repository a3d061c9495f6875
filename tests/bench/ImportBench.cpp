// Times the import of a generated 1024 x 1024, 24-bit picture into a mode 7 character
// image with new 16-colour palettes (sixteen, or the count given as the first argument)
// and error diffusion. Not a test: run it by hand
// and read the time it prints.
#include "../graphics/ImportTestSupport.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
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

// A packed 24-bit DIB with smooth gradients, rings and some noise, so that every region
// has many colours.
std::vector<BYTE> MakePicture(int size)
{
    // The noise is drawn in the order the rows are stored (bottom row first).
    std::vector<int> noise(static_cast<size_t>(size) * size);
    unsigned seed = 12345;
    for (int& n : noise) {
        seed = seed * 1103515245u + 12345u;
        n = static_cast<int>((seed >> 16) % 17) - 8;
    }
    return MakeDib24(size, size, [&](int x, int top) {
        int y = size - 1 - top;
        int n = noise[static_cast<size_t>(y) * size + x];
        double r = std::sqrt(double(x - size / 2) * (x - size / 2) + double(y - size / 3) * (y - size / 3));
        DWORD blue = static_cast<DWORD>(std::min(255, std::max(0, x * 255 / size + n)));
        DWORD green = static_cast<DWORD>(std::min(255, std::max(0, y * 255 / size + n)));
        DWORD red = static_cast<DWORD>(std::min(255.0, std::max(0.0, 128 + 127 * std::sin(r / 23.0) + n)));
        return red | green << 8 | blue << 16;
    });
}
}  // namespace

int main(int argc, char** argv)
{
    BenchServices services;
    SetImportServices(&services);
    SetPaletteLinkService(&services);
    std::vector<BYTE> dib = MakePicture(1024);
    ChrImportOptions options;
    options.palettes = argc > 1 ? atoi(argv[1]) : 16;
    options.makeNewPalette = true;
    options.errorDiffusion = true;
    options.name = "bench";

    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    CChrImage image;
    int mode = image.ImportDib(dib.data(), dib.size(), 7, options);
    QueryPerformanceCounter(&end);
    double ms = 1000.0 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
    std::printf("import 1024 x 1024, 24 bpp -> mode %d, %d palettes of 16, error diffusion: %.1f ms\n", mode,
                options.palettes, ms);
    SetPaletteLinkService(nullptr);
    SetImportServices(nullptr);
    return mode == 7 ? 0 : 1;
}
