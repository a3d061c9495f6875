// The check of a BMP file before an import: every header field, the bits offset and the
// rows against the file's real length.
#include <gtest/gtest.h>

#include "graphics/BmpFileReader.h"
#include "graphics/DibImage.h"

#include <cstring>
#include <functional>

namespace {

// An 8 x 4 BMP of the depth (an indexed one with four colours), with gap bytes between the
// colour table and the rows.
std::vector<BYTE> MakeFile(int bpp, size_t gap = 0)
{
    const int width = 8, height = 4;
    const DWORD entries = bpp <= 8 ? 4 : 0;
    const int stride = ((width * bpp + 31) / 32) * 4;
    const DWORD offset = static_cast<DWORD>(14 + 40 + entries * 4 + gap);
    const DWORD size = offset + stride * height;
    std::vector<BYTE> bytes(size, 0);
    BITMAPFILEHEADER file = {0x4D42, size, 0, 0, offset};
    BITMAPINFOHEADER info = {sizeof(info), width, height, 1, static_cast<WORD>(bpp), BI_RGB};
    info.biClrUsed = entries;
    std::memcpy(bytes.data(), &file, 14);
    std::memcpy(bytes.data() + 14, &info, 40);
    for (DWORD i = 0; i < entries; ++i)
        bytes[54 + i * 4] = static_cast<BYTE>(0x40 * i);
    for (size_t i = offset; i < size; ++i)
        bytes[i] = static_cast<BYTE>(bpp == 8 ? (i - offset) % 4 : i);
    return bytes;
}

BITMAPFILEHEADER& FileHeader(std::vector<BYTE>& b) { return *reinterpret_cast<BITMAPFILEHEADER*>(b.data()); }
BITMAPINFOHEADER& InfoHeader(std::vector<BYTE>& b)
{
    return *reinterpret_cast<BITMAPINFOHEADER*>(b.data() + 14);
}

}  // namespace

TEST(BmpFileReader, EveryFieldIsCheckedAgainstTheFile)
{
    struct Case {
        const char* name;
        int bpp;
        size_t gap;
        std::function<void(std::vector<BYTE>&)> spoil;
        BmpFileResult result;
    } cases[] = {
        {"24 bits", 24, 0, [](std::vector<BYTE>&) {}, BmpFileResult::Ok},
        {"8 bits", 8, 0, [](std::vector<BYTE>&) {}, BmpFileResult::Ok},
        {"rows after a gap", 8, 6, [](std::vector<BYTE>&) {}, BmpFileResult::Ok},
        {"4 bits", 4, 0, [](std::vector<BYTE>&) {}, BmpFileResult::Ok},
        {"not BM", 24, 0, [](std::vector<BYTE>& b) { b[1] = 'N'; }, BmpFileResult::Damaged},
        {"size field too large", 24, 0, [](std::vector<BYTE>& b) { FileHeader(b).bfSize += 1; },
         BmpFileResult::Damaged},
        {"size field too small", 24, 0, [](std::vector<BYTE>& b) { FileHeader(b).bfSize -= 1; },
         BmpFileResult::Damaged},
        {"offset inside the table", 8, 0, [](std::vector<BYTE>& b) { FileHeader(b).bfOffBits -= 4; },
         BmpFileResult::Damaged},
        {"offset leaving a row out", 8, 0, [](std::vector<BYTE>& b) { FileHeader(b).bfOffBits += 1; },
         BmpFileResult::Damaged},
        {"offset past the end", 24, 0, [](std::vector<BYTE>& b) { FileHeader(b).bfOffBits = 0x7FFFFFFF; },
         BmpFileResult::Damaged},
        {"header size huge", 24, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biSize = 0x10000; },
         BmpFileResult::Damaged},
        {"height beyond the rows", 24, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biHeight = 5; },
         BmpFileResult::Damaged},
        {"width huge", 24, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biWidth = 0x7FFFFFFF; },
         BmpFileResult::Damaged},
        {"table count huge", 8, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biClrUsed = 0x40000000; },
         BmpFileResult::Damaged},
        {"compressed", 8, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biCompression = BI_RLE8; },
         BmpFileResult::Damaged},
        {"top-down", 24, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biHeight = -4; },
         BmpFileResult::TopDown},
        {"16 bits", 24, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biBitCount = 16; },
         BmpFileResult::UnsupportedBits},
        {"1 bit", 24, 0, [](std::vector<BYTE>& b) { InfoHeader(b).biBitCount = 1; },
         BmpFileResult::UnsupportedBits},
        {"cut inside the header", 24, 0,
         [](std::vector<BYTE>& b) {
             b.resize(30);
             FileHeader(b).bfSize = 30;
         },
         BmpFileResult::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> file = MakeFile(c.bpp, c.gap);
        c.spoil(file);
        std::vector<BYTE> dib;
        int bits = 0;
        EXPECT_EQ(CheckBmpBytes(file, dib, &bits), c.result);
        if (c.result != BmpFileResult::Ok) {
            EXPECT_TRUE(dib.empty());
            continue;
        }
        EXPECT_EQ(bits, c.bpp);
        CDibImage image;
        ASSERT_TRUE(image.LoadPackedDib(dib.data(), dib.size()));
        EXPECT_EQ(image.GetWidth(), 8);
        EXPECT_EQ(image.GetHeight(), 4);
        if (c.bpp == 8) {
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(image.GetPixel(x, 3), x);  // the first row stored is the bottom one
        }
    }
}
