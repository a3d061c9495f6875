// VideoBanks.cpp - the bank table and the layer data sizes.
#include "VideoBanks.h"

namespace {

// Holds the table of video memory banks A-G and computes how much memory screens, characters and
// palettes take or may take. The functions keep no state: each works from its arguments, mostly a
// state word whose bits select the case, and negative dimensions count as 0 in the data sizes.
const PreviewBankInfo kBanks[CVideoBanks::kBankCount] = {
    {'A', 0x20000, 0x38}, {'B', 0x20000, 0x38}, {'C', 0x20000, 0x18}, {'D', 0x20000, 0x18},
    {'E', 0x10000, 0x78}, {'F', 0x4000, 0xF8},  {'G', 0x4000, 0xF8},
};

DWORD NonNegative(int v) { return v > 0 ? (DWORD)v : 0; }

}  // namespace

const PreviewBankInfo* CVideoBanks::GetBank(int index)
{
    return index >= 0 && index < kBankCount ? &kBanks[index] : nullptr;
}

// Replaces bits 0-2 (use) and 9-10 (slot) and keeps the rest: use 4 with slot 2 adds 0x404.
DWORD CVideoBanks::SetUseAndSlot(DWORD state, int use, int slot)
{
    return (state & ~(DWORD)0x607) | ((DWORD)use & 7) | (((DWORD)slot & 3) << 9);
}

int CVideoBanks::GetExtendedPaletteSlot(int bg, DWORD bankItemState)
{
    if (bg == 0 && (bankItemState & 0x10))
        return 2;
    if (bg == 1 && (bankItemState & 0x20))
        return 3;
    return bg;
}

SIZE CVideoBanks::GetScreenAreaSize(DWORD layerState, int screenSizeX, int screenSizeY, int startX,
                                    int startY)
{
    // Start and size are cut to whole cells first: 512 dots from start 12 leave (64 - 1) * 8 =
    // 504.
    const int w = (screenSizeX / 8 - startX / 8) * 8;
    const int h = (screenSizeY / 8 - startY / 8) * 8;
    SIZE area;
    if ((layerState & 0xC) == 0) {
        area.cx = w <= 256 ? 256 : 512;
        area.cy = h <= 256 ? 256 : 512;
        return area;
    }
    // Layers with bits 2-3 set get a square area, sized by the longer side: 300 x 100 becomes 512
    // x 512.
    const int m = w > h ? w : h;
    const int side = m > 512 ? 1024 : m > 256 ? 512 : m > 128 ? 256 : 128;
    area.cx = side;
    area.cy = side;
    return area;
}

DWORD CVideoBanks::GetScreenVramSize(DWORD layerState, SIZE area)
{
    const DWORD cells = NonNegative(area.cx / 8) * NonNegative(area.cy / 8);
    return IsPlainAffine(layerState) ? cells : cells * 2;
}

DWORD CVideoBanks::GetPaletteDataSize(int width, int height)
{
    return NonNegative(width) * NonNegative(height) * 2;
}

DWORD CVideoBanks::GetScreenDataSize(DWORD layerState, int widthCells, int heightCells)
{
    const DWORD cells = NonNegative(widthCells) * NonNegative(heightCells);
    return IsPlainAffine(layerState) ? cells : cells * 2;
}

DWORD CVideoBanks::GetCharacterDataSize(int widthDots, int heightDots, bool colors256)
{
    const DWORD dots = NonNegative(widthDots) * NonNegative(heightDots);
    return colors256 ? dots : dots / 2;
}

DWORD CVideoBanks::GetBgCharacterLimit(DWORD layerState)
{
    // 64 bytes with bit 13 set, else 32; 1024 characters of 64 bytes make 0x10000.
    const DWORD bytesPerCharacter = (layerState & 0x2000) ? 64 : 32;
    return bytesPerCharacter * (IsPlainAffine(layerState) ? 256 : 1024);
}

DWORD CVideoBanks::GetBgScreenLimit(DWORD layerState)
{
    if (IsPlainAffine(layerState))
        return 0x4000;
    return (layerState & 0xC) == 0 ? 0x2000 : 0x8000;
}

DWORD CVideoBanks::GetObjCharacterLimit(DWORD cellState)
{
    // Bits 10-12 select the limit; values 5-7 have none and give 0.
    switch ((cellState >> 10) & 7) {
    case 0:
    case 1: return 0x8000;
    case 2: return 0x10000;
    case 3: return 0x20000;
    case 4: return 0x40000;
    default: return 0;
    }
}
