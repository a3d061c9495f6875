// Building and reading blocks of screen cells.
#include "ScrCellBlock.h"

#include "platform/ByteReader.h"

#include <algorithm>
#include <cstring>

// Converts a grid of screen cells to one flat byte block and back. Writer and reader share one
// layout: two 4-byte sizes, the path field at byte 8 and the cells from byte 268. The reader tests
// the sizes and the path before it copies cells, then normalises the copies and hands the result
// over.
std::vector<BYTE> BuildScrCellBlock(int width, int height, const char* path,
                                    const std::vector<CScrCell>& cells)
{
    if (width <= 0 || height <= 0 || cells.size() != static_cast<size_t>(width) * height)
        return {};
    // Zero filling supplies the path's terminator and the closing 8 bytes; a 2 x 3 block takes 268
    // + 48 + 8 = 324 bytes.
    std::vector<BYTE> out(ScrCellBlockHeaderSize + 8 * cells.size() + 8, 0);
    const DWORD w = static_cast<DWORD>(width), h = static_cast<DWORD>(height);
    std::memcpy(out.data(), &w, 4);
    std::memcpy(out.data() + 4, &h, 4);
    if (path != nullptr)
        std::memcpy(out.data() + 8, path, std::min<size_t>(std::strlen(path), MAX_PATH - 1));
    for (size_t i = 0; i < cells.size(); ++i) {
        CScrCell cell = cells[i];
        cell.spare = 0;
        std::memcpy(out.data() + ScrCellBlockHeaderSize + 8 * i, &cell, 8);
    }
    return out;
}

bool ReadScrCellBlock(const void* block, size_t size, ScrCellBlock& out)
{
    if (block == nullptr)
        return false;
    CByteReader reader(block, size);
    int width = 0, height = 0;
    if (!reader.ReadI32(width) || !reader.ReadI32(height))
        return false;
    if (width < 1 || height < 1 || width > ScrCellBlockMaxSide || height > ScrCellBlockMaxSide)
        return false;
    const size_t count = static_cast<size_t>(width) * height;
    // Testing the size first keeps the subtraction from wrapping. The closing 8 bytes are not
    // demanded, so a block that ends after its last cell is accepted.
    if (size < ScrCellBlockHeaderSize || (size - ScrCellBlockHeaderSize) / 8 < count)
        return false;
    const char* field = static_cast<const char*>(block) + 8;
    const void* zero = std::memchr(field, 0, MAX_PATH);
    if (zero == nullptr)
        return false;
    // Filled apart from out, which therefore changes only once every check has passed.
    ScrCellBlock read;
    read.width = width;
    read.height = height;
    read.path.assign(field, static_cast<const char*>(zero));
    read.cells.resize(count);
    std::memcpy(read.cells.data(), static_cast<const BYTE*>(block) + ScrCellBlockHeaderSize, 8 * count);
    for (CScrCell& cell : read.cells) {
        // Only the flag values 0 and 1 mean anything; the marks are this document's own.
        cell.hFlip = cell.hFlip ? 1 : 0;
        cell.vFlip = cell.vFlip ? 1 : 0;
        cell.cleared = cell.cleared ? 1 : 0;
        cell.palette &= 0x0F;
        cell.marks = 0;
        cell.spare = 0;
    }
    out = std::move(read);
    return true;
}
