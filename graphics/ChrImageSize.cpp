// The limits of a character bitmap's size.
#include "ChrImageSize.h"

#include "ChrTile.h"

#include <algorithm>
#include <cstring>

namespace {
// Room in a character file beyond its characters: the header, the block heads and their
// padding, the link (a path) and a comment.
constexpr unsigned long long kFileRoom = 64 * 1024;
}  // namespace

unsigned long long ChrFileBytes(int width, int height, int mode)
{
    const unsigned long long count = static_cast<unsigned long long>(std::max(width, 0)) *
                                     static_cast<unsigned long long>(std::max(height, 0));
    // Each character: its dots (two a byte in mode 7) and its palette byte.
    const unsigned long long perCharacter = (mode == 7 ? 32 : 64) + 1;
    return count * perCharacter + kFileRoom;
}

unsigned long long ChrImageMemoryBytes(int width, int height, bool withDisplay)
{
    const unsigned long long w = static_cast<unsigned long long>(std::max(width, 0));
    const unsigned long long h = static_cast<unsigned long long>(std::max(height, 0));
    unsigned long long bytes = (w * h + 1) * sizeof(ChrTile);
    if (withDisplay) {
        // 8 x 8 dots a character, three bytes a dot, rows padded to four bytes.
        const unsigned long long stride = (w * 8 * 3 + 3) / 4 * 4;
        bytes += stride * h * 8;
    }
    return bytes;
}

ChrSizeFit JudgeChrImageSize(int width, int height, int mode, bool withDisplay, unsigned long long freeBytes)
{
    if (width > kLargestChrSide || height > kLargestChrSide ||
        ChrFileBytes(width, height, mode) > kLargestChrFileBytes)
        return ChrSizeFit::BeyondFile;
    if (ChrImageMemoryBytes(width, height, withDisplay) > freeBytes)
        return ChrSizeFit::BeyondMemory;
    return ChrSizeFit::Fits;
}

unsigned long long FreeMemoryBytes()
{
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof(status);
    // Without an answer only the allocation itself can tell.
    if (!::GlobalMemoryStatusEx(&status))
        return ~0ull;
    return std::min(status.ullAvailPageFile, status.ullAvailVirtual);
}

ChrSizeFit JudgeChrImageSize(int width, int height, int mode, bool withDisplay)
{
    return JudgeChrImageSize(width, height, mode, withDisplay, FreeMemoryBytes());
}

bool PictureSizeInCharacters(const std::vector<BYTE>& dib, int& width, int& height)
{
    if (dib.size() < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof(header));
    const long long w = header.biWidth;
    const long long h = header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
    if (w <= 0 || h <= 0)
        return false;
    width = static_cast<int>((w + 7) / 8);
    height = static_cast<int>((h + 7) / 8);
    return true;
}
