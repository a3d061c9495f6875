// Times the import of a generated 1024 x 1024, 24-bit picture into a mode 7 character
// image with new 16-colour palettes (sixteen, or the count given as the first argument)
// and error diffusion. Not a test: run it by hand
// and read the time it prints.
#include "graphics/BmpImport.h"
#include "graphics/ChrImage.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
class BenchPalette : public IPaletteEditor
{
public:
    const DWORD* GetColorArray(int& count) const override
    {
        count = static_cast<int>(colours.size());
        return colours.data();
    }
    DWORD GetColorFor(int index, int palette, int mode) const override
    {
        return CChrImage::ColourOf(mode, palette, index, colours.data(), static_cast<int>(colours.size()));
    }
    void Resize(int w, int h) override
    {
        width = w;
        colours.assign(static_cast<size_t>(w) * h, 0);
    }
    void SetColorAt(int column, int row, DWORD colour) override
    {
        size_t at = static_cast<size_t>(row) * width + column;
        if (at < colours.size())
            colours[at] = colour;
    }
    void EndColorUpdate() override {}

    std::vector<DWORD> colours;
    int width = 0;
};

class BenchServices : public IImportServices, public IPaletteLinkService
{
public:
    IPaletteEditor* CreatePaletteDocument(const char*) override
    {
        palettes.push_back(std::make_unique<BenchPalette>());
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

    std::vector<std::unique_ptr<BenchPalette>> palettes;
    IPaletteColors* current = nullptr;
};

// A packed 24-bit DIB with smooth gradients, rings and some noise, so that every region
// has many colours.
std::vector<BYTE> MakePicture(int size)
{
    int stride = (size * 3 + 3) & ~3;
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * size);
    auto* info = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    *info = BITMAPINFOHEADER{};
    info->biSize = sizeof(BITMAPINFOHEADER);
    info->biWidth = size;
    info->biHeight = size;
    info->biPlanes = 1;
    info->biBitCount = 24;
    BYTE* rows = dib.data() + sizeof(BITMAPINFOHEADER);
    unsigned seed = 12345;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            seed = seed * 1103515245u + 12345u;
            int noise = static_cast<int>((seed >> 16) % 17) - 8;
            double r = std::sqrt(double(x - size / 2) * (x - size / 2) + double(y - size / 3) * (y - size / 3));
            BYTE* p = rows + static_cast<size_t>(y) * stride + x * 3;
            p[0] = static_cast<BYTE>(std::min(255, std::max(0, x * 255 / size + noise)));
            p[1] = static_cast<BYTE>(std::min(255, std::max(0, y * 255 / size + noise)));
            p[2] = static_cast<BYTE>(std::min(255.0, std::max(0.0, 128 + 127 * std::sin(r / 23.0) + noise)));
        }
    return dib;
}
} // namespace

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
    std::printf("import 1024 x 1024, 24 bpp -> mode %d, %d palettes of 16, error diffusion: %.1f ms\n",
                mode, options.palettes, ms);
    SetPaletteLinkService(nullptr);
    SetImportServices(nullptr);
    return mode == 7 ? 0 : 1;
}
