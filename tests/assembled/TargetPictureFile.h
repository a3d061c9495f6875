// A 24-bit bottom-up BMP file as the simulated target writes its pictures, read back dot by dot.
#pragma once

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Loads the whole file into memory, takes the size from its header and computes each dot's offset
// on request, so At needs a Read that returned true.
struct TargetPictureFile {
    int width = 0, height = 0;
    std::vector<BYTE> bytes;

    bool Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A file that didn't open leaves bytes empty and fails here too.
        if (bytes.size() < 54)
            return false;
        width = bytes[18] | bytes[19] << 8;
        height = bytes[22] | bytes[23] << 8;
        return bytes.size() >= 54u + static_cast<size_t>(Stride()) * height;
    }
    // Rows are padded to four bytes: width 5 gives 15 + 3 = 18, masked to 16.
    int Stride() const { return (width * 3 + 3) & ~3; }
    COLORREF At(int x, int y) const
    {
        // The top row, y = 0, is stored last; each dot's bytes run blue, green, red.
        const size_t at = 54u + static_cast<size_t>(height - 1 - y) * Stride() + x * 3u;
        return RGB(bytes[at + 2], bytes[at + 1], bytes[at]);
    }
};
