// The limits of a character bitmap's size: what a character file holds (32768 characters a
// side, a file of at most 4 GB) and the memory its characters and display take.
#include <gtest/gtest.h>

#include "graphics/ChrImageSize.h"

namespace {

constexpr unsigned long long kGiB = 1ull << 30;

struct SizeCase {
    int width, height, mode;
    bool withDisplay;
    unsigned long long freeBytes;
    ChrSizeFit expected;
};

}  // namespace

TEST(ChrImageSize, EachSizeIsJudgedByTheFileFirstAndThenByTheMemory)
{
    const SizeCase cases[] = {
        {1, 32768, 7, true, 8 * kGiB, ChrSizeFit::Fits},
        {1, 32769, 7, true, 8 * kGiB, ChrSizeFit::BeyondFile},
        {32769, 1, 6, false, 8 * kGiB, ChrSizeFit::BeyondFile},
        {65536, 65536, 7, false, ~0ull, ChrSizeFit::BeyondFile},
        // 16384 x 16384 characters of 33 file bytes each: 8.25 GiB, beyond 32-bit file sizes.
        {16384, 16384, 7, false, ~0ull, ChrSizeFit::BeyondFile},
        // 8192 x 8192: 2.06 GiB in mode 7, 4.06 GiB (too much) at 65 bytes in mode 6.
        {8192, 8192, 7, false, ~0ull, ChrSizeFit::Fits},
        {8192, 8192, 6, false, ~0ull, ChrSizeFit::BeyondFile},
        // In memory 66 bytes a character, and 192 more for a 24-bit display.
        {8192, 8192, 7, false, 5 * kGiB, ChrSizeFit::Fits},
        {8192, 8192, 7, false, 4 * kGiB, ChrSizeFit::BeyondMemory},
        {4096, 4096, 7, true, 4 * kGiB, ChrSizeFit::BeyondMemory},
        {4096, 4096, 7, true, 5 * kGiB, ChrSizeFit::Fits},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " mode " << c.mode);
        EXPECT_EQ(JudgeChrImageSize(c.width, c.height, c.mode, c.withDisplay, c.freeBytes), c.expected);
    }
}

TEST(ChrImageSize, APictureIsCountedInWholeCharacters)
{
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER), 0);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = 1;
    header->biHeight = 262152;
    int width = 0, height = 0;
    ASSERT_TRUE(PictureSizeInCharacters(dib, width, height));
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 32769);
    header->biWidth = 0;
    EXPECT_FALSE(PictureSizeInCharacters(dib, width, height));
    dib.resize(12);
    EXPECT_FALSE(PictureSizeInCharacters(dib, width, height));
}
