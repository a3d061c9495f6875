// TargetPicture.cpp - decoding a BG layer of the simulated target.
#include "TargetPicture.h"

#include "preview/ViewerWire.h"
#include "standins/RuntimeFile.h"

namespace {
enum LayerKind { Text, Affine, ExtendedAffine };

// The kind of BG n in BG mode mode (display control bits 0-2).
LayerKind KindOf(int bg, DWORD mode)
{
    if (bg == 2)
        return mode == 2 || mode == 4 ? Affine : mode == 5 ? ExtendedAffine : Text;
    if (bg == 3)
        return mode == 1 || mode == 2 ? Affine : mode >= 3 && mode <= 5 ? ExtendedAffine : Text;
    return Text;
}

COLORREF FromBgr555(WORD word)
{
    return RGB((word & 31) << 3, ((word >> 5) & 31) << 3, ((word >> 10) & 31) << 3);
}

// The target's memory the decoder reads, each area whole.
struct Memory {
    std::vector<BYTE> palette, vram, extended;

    BYTE At(const std::vector<BYTE>& area, size_t offset) const
    {
        return offset < area.size() ? area[offset] : 0;
    }
    WORD Word(const std::vector<BYTE>& area, size_t offset) const
    {
        return (WORD)(At(area, offset) | (At(area, offset + 1) << 8));
    }
};

// The colour index of pixel (x, y) of a tile at address, 4 or 8 bits a pixel.
BYTE TilePixel(const Memory& memory, DWORD tile, bool colors256, int x, int y)
{
    const size_t base = tile - CViewerWire::kBgVramBase;
    if (colors256)
        return memory.At(memory.vram, base + y * 8 + x);
    const BYTE pair = memory.At(memory.vram, base + y * 4 + x / 2);
    return (x & 1) ? pair >> 4 : pair & 15;
}
}  // namespace

BOOL CTargetPicture::Render(const CTargetMachine& machine, int bg, int& width, int& height,
                            std::vector<COLORREF>& pixels)
{
    if (bg < 0 || bg > 3)
        return FALSE;
    DWORD display = 0, control = 0;
    machine.ReadRegister(CViewerWire::kDisplayControl, 4, display);
    machine.ReadRegister(CViewerWire::kBgControl + 2 * bg, 2, control);
    Memory memory;
    machine.ReadMemory(CViewerWire::kBgPalette, 0x2000, memory.palette);
    machine.ReadMemory(CViewerWire::kBgVramBase, 0x100000, memory.vram);
    machine.ReadMemory(CViewerWire::kBgExtendedPalette, 0x8000, memory.extended);

    const LayerKind kind = KindOf(bg, display & 7);
    const DWORD characters = CViewerWire::GetCharacterBaseAddress((display >> 24) & 7, (control >> 2) & 15);
    const DWORD screen = CViewerWire::GetScreenBaseAddress((display >> 27) & 7, (control >> 8) & 31);
    const DWORD size = (control >> 14) & 3;
    const bool extendedPalettes = (display >> 30) & 1;
    const int slot = bg < 2 && ((control >> 13) & 1) ? bg + 2 : bg;
    const bool colors256 = kind != Text || ((control >> 7) & 1);
    const int columns = kind == Text ? ((size & 1) ? 64 : 32) : 16 << size;
    const int rows = kind == Text ? ((size & 2) ? 64 : 32) : 16 << size;
    width = columns * 8;
    height = rows * 8;
    pixels.assign((size_t)width * height, FromBgr555(memory.Word(memory.palette, 0)));

    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < columns; ++cx) {
            WORD entry = 0;
            const size_t base = screen - CViewerWire::kBgVramBase;
            if (kind == Text)
                entry = memory.Word(memory.vram, base + ((cy / 32) * (columns / 32) + cx / 32) * 0x800 +
                                                     ((cy % 32) * 32 + cx % 32) * 2);
            else if (kind == Affine)
                entry = memory.At(memory.vram, base + (size_t)cy * columns + cx);
            else
                entry = memory.Word(memory.vram, base + ((size_t)cy * columns + cx) * 2);
            const DWORD number = kind == Affine ? entry : entry & 0x3FF;
            const bool flipH = kind != Affine && ((entry >> 10) & 1);
            const bool flipV = kind != Affine && ((entry >> 11) & 1);
            const int palette = kind == Affine ? 0 : entry >> 12;
            const DWORD tile = characters + number * (colors256 ? 64 : 32);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    const BYTE index =
                        TilePixel(memory, tile, colors256, flipH ? 7 - x : x, flipV ? 7 - y : y);
                    if (index == 0)
                        continue;
                    WORD word;
                    if (!colors256)
                        word = memory.Word(memory.palette, (palette * 16 + index) * 2);
                    else if (extendedPalettes && kind != Affine)
                        word = memory.Word(memory.extended, slot * 0x2000 + (palette * 256 + index) * 2);
                    else
                        word = memory.Word(memory.palette, index * 2);
                    pixels[(size_t)(cy * 8 + y) * width + cx * 8 + x] = FromBgr555(word);
                }
            }
        }
    }
    return TRUE;
}

BOOL CTargetPicture::Write(const CTargetMachine& machine, int bg, const std::string& path)
{
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    if (!Render(machine, bg, width, height, pixels))
        return FALSE;
    const DWORD stride = ((DWORD)width * 3 + 3) & ~3u;
    const DWORD imageSize = stride * height;
    std::vector<BYTE> file(14 + 40 + imageSize, 0);
    BITMAPFILEHEADER fileHeader = {};
    fileHeader.bfType = 0x4D42;
    fileHeader.bfSize = (DWORD)file.size();
    fileHeader.bfOffBits = 14 + 40;
    BITMAPINFOHEADER info = {};
    info.biSize = 40;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = imageSize;
    memcpy(file.data(), &fileHeader, 14);
    memcpy(file.data() + 14, &info, 40);
    for (int y = 0; y < height; ++y) {
        BYTE* row = file.data() + 54 + (size_t)(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const COLORREF colour = pixels[(size_t)y * width + x];
            row[x * 3] = GetBValue(colour);
            row[x * 3 + 1] = GetGValue(colour);
            row[x * 3 + 2] = GetRValue(colour);
        }
    }
    return CRuntimeFile::WriteWhole(path, file);
}
