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

namespace {
// Bytes offset to offset + count of the character data of tileCount tiles (zero after the
// last tile): 256-colour tiles as they are held, 16-colour tiles two pixels a byte with the
// left one in the low nibble, so that byte o holds pixels 2o and 2o + 1.
void FillCharacters(const BYTE* tiles, size_t tileCount, bool colors256, size_t offset, size_t count,
                    BYTE* destination)
{
    const size_t available = tiles == nullptr ? 0 : tileCount * (colors256 ? 64 : 32);
    const size_t present = offset < available ? std::min(count, available - offset) : 0;
    if (colors256) {
        if (present > 0)
            std::memcpy(destination, tiles + offset, present);
    } else if (present > 0) {
        const BYTE* pixels = tiles + 2 * offset;
        for (size_t i = 0; i < present; ++i)
            destination[i] = (BYTE)((pixels[2 * i] & 0x0F) | ((pixels[2 * i + 1] & 0x0F) << 4));
    }
    if (present < count)
        std::memset(destination + present, 0, count - present);
}
}  // namespace

void CViewerWire::EncodeCharacters(const BYTE* tiles, size_t tileCount, bool colors256, DWORD requestedSize,
                                   std::vector<BYTE>& data)
{
    data.resize(requestedSize);
    if (requestedSize > 0)
        FillCharacters(tiles, tileCount, colors256, 0, requestedSize, data.data());
}

BOOL CViewerWire::BuildCharacterWrites(CByteWriter& out, DWORD address, const BYTE* tiles, size_t tileCount,
                                       bool colors256, DWORD requestedSize)
{
    // 256-colour tiles that fill the request are sent as they are held, in one copy.
    if (colors256 && tiles != nullptr && tileCount * 64 >= requestedSize)
        return BuildMemoryWrites(out, address, requestedSize, tiles);
    return BuildMemoryWrites(out, address, requestedSize, [&](DWORD offset, DWORD count, BYTE* destination) {
        FillCharacters(tiles, tileCount, colors256, offset, count, destination);
    });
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
    data.resize(entry * (size_t)map.cx * (size_t)map.cy);
    const int cx = screen.startX / 8;
    const int cy = screen.startY / 8;
    const WORD clear = byteEntries
                           ? (WORD)(screen.clearCharacter & 0xFF)
                           : (WORD)((screen.clearCharacter & 0x3FF) | (screen.clearFlipH ? 0x400 : 0) |
                                    (screen.clearFlipV ? 0x800 : 0) | ((screen.clearPalette & 0xF) << 12));
    // A text map goes in blocks of 32 x 32 cells, an affine map as one block.
    const int blockW = screen.affine ? map.cx : 32;
    const int blockH = screen.affine ? map.cy : 32;
    std::vector<WORD> row((size_t)blockW);
    BYTE* p = data.data();
    // Writes count entries of the clear code, or of values when given, little-endian (the
    // byte order of the program's processors, so that a run of two-byte entries is the
    // values' own bytes).
    auto put = [&p, byteEntries, clear](const WORD* values, int count) {
        if (count <= 0)
            return;
        BYTE* q = p;
        if (byteEntries) {
            for (int i = 0; i < count; ++i)
                q[i] = (BYTE)(values ? values[i] : clear);
            p = q + count;
        } else if (values) {
            std::memcpy(q, values, 2 * (size_t)count);
            p = q + 2 * count;
        } else {
            const BYTE low = (BYTE)clear, high = (BYTE)(clear >> 8);
            for (int i = 0; i < count; ++i) {
                q[2 * i] = low;
                q[2 * i + 1] = high;
            }
            p = q + 2 * count;
        }
    };
    for (int by = 0; by < map.cy; by += blockH) {
        for (int bx = 0; bx < map.cx; bx += blockW) {
            // The columns of the block that lie inside the screen: x0 to x1 (end excluded).
            const int x0 = std::min(std::max(bx, -cx), bx + blockW);
            const int x1 = std::max(std::min(bx + blockW, screen.widthCells - cx), x0);
            for (int y = by; y < by + blockH; ++y) {
                const int sy = cy + y;
                const int inside = sy >= 0 && sy < screen.heightCells ? x1 - x0 : 0;
                if (inside == 0 || (!screen.packedRow && !screen.packedCell)) {
                    put(nullptr, blockW);
                    continue;
                }
                if (screen.packedRow) {
                    screen.packedRow(sy, cx + x0, inside, row.data());
                } else {
                    for (int i = 0; i < inside; ++i)
                        row[(size_t)i] = screen.packedCell(cx + x0 + i, sy);
                }
                put(nullptr, x0 - bx);
                put(row.data(), inside);
                put(nullptr, bx + blockW - x1);
            }
        }
    }
}
