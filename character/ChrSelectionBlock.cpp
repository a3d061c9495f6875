// Building and reading the blocks of copied characters.
#include "ChrSelectionBlock.h"

#include "platform/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace {
// Packs and unpacks the byte blocks that carry copied characters. PutU32 stores the 32-bit fields
// without a bounds check, so each builder sizes its block first. The header's builder and reader
// share one field order and must change together. Dot conversion stands apart from the blocks and
// takes both colour modes from its caller.
void PutU32(std::vector<BYTE>& out, size_t at, DWORD value)
{
    // The lowest byte goes first: 300 (0x12C) becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<BYTE>(value >> (8 * i));
}
}  // namespace

std::vector<BYTE> BuildChrSelectionHeader(const ChrSelectionHeader& h)
{
    std::vector<BYTE> out(ChrSelectionHeaderSize, 0);
    const int fields[7] = {h.grabX, h.grabY, h.width1, h.height1, h.kind, h.mode, h.freeSize};
    for (int i = 0; i < 7; ++i)
        PutU32(out, static_cast<size_t>(i) * 4, static_cast<DWORD>(fields[i]));
    return out;
}

bool ReadChrSelectionHeader(const void* block, size_t size, ChrSelectionHeader& out)
{
    if (block == nullptr)
        return false;
    CByteReader reader(block, size);
    int fields[7] = {};
    for (int& field : fields)
        if (!reader.ReadI32(field))
            return false;
    ChrSelectionHeader h;
    h.grabX = fields[0], h.grabY = fields[1], h.width1 = fields[2], h.height1 = fields[3];
    h.kind = fields[4], h.mode = fields[5], h.freeSize = fields[6];
    if (h.mode != 6 && h.mode != 7 && h.mode != 8)
        return false;
    // The fields hold the size minus 1, so 16383 passes as an extent of 16384, and -1 passes as no
    // given size.
    if (h.width1 < -1 || h.width1 >= ChrSelectionMaxExtent || h.height1 < -1 ||
        h.height1 >= ChrSelectionMaxExtent)
        return false;
    out = h;
    return true;
}

void ConvertChrDots(std::vector<BYTE>& dots, int documentMode, int sourceMode)
{
    if (documentMode == sourceMode)
        return;
    for (size_t i = 0; i + 1 < dots.size(); i += 2) {
        BYTE& colour = dots[i];
        BYTE& palette = dots[i + 1];
        if (palette == 255)
            continue;
        if (documentMode == 7) {
            // 256 colours become palette (colour / 16), colour (colour % 16).
            palette = static_cast<BYTE>(colour >> 4);
            // Palette is taken first because this line overwrites its source: 58 gives palette 3,
            // colour 10.
            colour = static_cast<BYTE>(colour & 15);
        } else if (sourceMode == 7) {
            // The reverse packing: palette 3, colour 10 gives 3 x 16 + 10 = 58; palette bits above
            // the low four are lost in the cast.
            colour = static_cast<BYTE>((palette << 4) | (colour & 15));
            palette = 0;
        } else if (documentMode == 6) {
            palette = 0;
        }
    }
}

std::vector<BYTE> BuildChrScreenBlock(const RECT& c, int charactersPerRow, const char* path,
                                      const std::vector<BYTE>& palettes)
{
    const int width = c.right - c.left + 1, height = c.bottom - c.top + 1;
    if (width <= 0 || height <= 0 || charactersPerRow <= 0)
        return {};
    // Cells begin at byte 268, so 8 zero bytes remain after the last one.
    std::vector<BYTE> out(276 + static_cast<size_t>(8) * width * height, 0);
    PutU32(out, 0, static_cast<DWORD>(width));
    PutU32(out, 4, static_cast<DWORD>(height));
    // Copying at most 259 bytes leaves a zero after the path.
    if (path != nullptr)
        std::memcpy(out.data() + 8, path, std::min<size_t>(std::strlen(path), MAX_PATH - 1));
    size_t at = 268;
    for (int y = c.top; y <= c.bottom; ++y)
        for (int x = c.left; x <= c.right; ++x, at += 8) {
            const int number = x + y * charactersPerRow;
            out[at] = static_cast<BYTE>(number);
            out[at + 1] = static_cast<BYTE>(number >> 8);
            out[at + 2] = number >= 0 && static_cast<size_t>(number) < palettes.size() ? palettes[number] : 0;
        }
    return out;
}
