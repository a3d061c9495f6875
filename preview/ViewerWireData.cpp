// ViewerWireData.cpp - the encodings of palettes, characters and screen maps as the viewer
// writes them into video memory.
#include "ViewerWire.h"

#include <algorithm>
#include <cstring>

std::vector<BYTE> CViewerWire::EncodePalette(const COLORREF* colours, int columns, int rows)
{
    std::vector<BYTE> block;
    EncodePalette(colours, columns, rows, block);
    return block;
}

void CViewerWire::EncodePalette(const COLORREF* colours, int columns, int rows, std::vector<BYTE>& block)
{
    const size_t blockSize = columns == 256 && rows == 16 ? 8192 : 512;
    block.assign(blockSize, 0);
    if (colours == nullptr || columns <= 0 || rows <= 0)
        return;
    const size_t wordCount = blockSize / 2;
    const size_t colourCount = (size_t)columns * (size_t)rows;
    for (size_t i = 0; i < colourCount && i < wordCount; ++i) {
        DWORD c = colours[i];
        WORD word = (WORD)(((c >> 3) & 0x1F) | ((c >> 6) & 0x3E0) | ((c >> 9) & 0x7C00));
        block[2 * i] = (BYTE)word;
        block[2 * i + 1] = (BYTE)(word >> 8);
    }
}

std::vector<BYTE> CViewerWire::EncodeCharacters(const BYTE* tiles, size_t tileCount, bool colors256,
                                                DWORD requestedSize)
{
    std::vector<BYTE> data;
    EncodeCharacters(tiles, tileCount, colors256, requestedSize, data);
    return data;
}

void CViewerWire::EncodeCharacters(const BYTE* tiles, size_t tileCount, bool colors256, DWORD requestedSize,
                                   std::vector<BYTE>& data)
{
    data.assign(requestedSize, 0);
    if (tiles == nullptr)
        return;
    if (colors256) {
        // A 256-colour tile is sent as it is held: the tiles run on in one copy.
        const size_t n = std::min(data.size(), tileCount * 64);
        if (n > 0)
            std::memcpy(data.data(), tiles, n);
        return;
    }
    size_t offset = 0;
    for (size_t t = 0; t < tileCount && offset < data.size(); ++t) {
        const BYTE* pixels = tiles + t * 64;
        for (size_t i = 0; i < 32 && offset < data.size(); ++i)
            data[offset++] = (BYTE)((pixels[2 * i] & 0x0F) | ((pixels[2 * i + 1] & 0x0F) << 4));
    }
}

SIZE CViewerWire::GetScreenMapSize(int widthCells, int heightCells, int startX, int startY, bool affine)
{
    int w = widthCells - startX / 8;
    int h = heightCells - startY / 8;
    SIZE size;
    if (affine) {
        int m = std::max(w, h);
        int side = m > 64 ? 128 : m > 32 ? 64 : m > 16 ? 32 : 16;
        size.cx = side;
        size.cy = side;
    } else {
        size.cx = w <= 32 ? 32 : 64;
        size.cy = h <= 32 ? 32 : 64;
    }
    return size;
}

int CViewerWire::GetScreenEntryWidth(bool affine, bool hasCharacterImage, int colorMode)
{
    return affine && (!hasCharacterImage || colorMode == 6) ? 1 : 2;
}

std::vector<BYTE> CViewerWire::EncodeScreen(const WireScreenSource& screen)
{
    std::vector<BYTE> data;
    EncodeScreen(screen, data);
    return data;
}

void CViewerWire::EncodeScreen(const WireScreenSource& screen, std::vector<BYTE>& data)
{
    const SIZE map =
        GetScreenMapSize(screen.widthCells, screen.heightCells, screen.startX, screen.startY, screen.affine);
    const bool byteEntries = screen.affine && screen.byteEntries;
    const size_t entry = byteEntries ? 1 : 2;
    data.assign(entry * (size_t)map.cx * (size_t)map.cy, 0);
    const int cx = screen.startX / 8;
    const int cy = screen.startY / 8;
    const WORD clear = byteEntries
                           ? (WORD)(screen.clearCharacter & 0xFF)
                           : (WORD)((screen.clearCharacter & 0x3FF) | (screen.clearFlipH ? 0x400 : 0) |
                                    (screen.clearFlipV ? 0x800 : 0) | ((screen.clearPalette & 0xF) << 12));
    // A text map goes in blocks of 32 x 32 cells, an affine map as one block.
    const int blockW = screen.affine ? map.cx : 32;
    const int blockH = screen.affine ? map.cy : 32;
    size_t offset = 0;
    for (int by = 0; by < map.cy; by += blockH) {
        for (int bx = 0; bx < map.cx; bx += blockW) {
            for (int y = by; y < by + blockH; ++y) {
                for (int x = bx; x < bx + blockW; ++x) {
                    int sx = cx + x, sy = cy + y;
                    bool inside = sx >= 0 && sy >= 0 && sx < screen.widthCells && sy < screen.heightCells;
                    WORD value = inside && screen.packedCell ? screen.packedCell(sx, sy) : clear;
                    data[offset++] = (BYTE)value;
                    if (!byteEntries)
                        data[offset++] = (BYTE)(value >> 8);
                }
            }
        }
    }
}
