// Tests of CChrClipImage: the picture and cell data of copied characters.
#include <gtest/gtest.h>

#include "graphics/CadDataSource.h"
#include "graphics/ChrClipImage.h"
#include "platform/OleDataObject.h"

#include <cstring>

namespace {
HGLOBAL BlockOf(const std::vector<BYTE>& bytes)
{
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1);
    if (!bytes.empty())
        std::memcpy(GlobalLock(global), bytes.data(), bytes.size());
    GlobalUnlock(global);
    return global;
}

// The packed DIB of a 3 x 2, 24 bpp picture whose pixel (x, y) has the raw value 10 y + x + 5.
std::vector<BYTE> Picture()
{
    CDibImage image;
    image.Create(3, 2, 1, 24, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.SetPixel(x, y, 10 * y + x + 5);
    return image.GetPackedDib();
}

class ChrClip : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    void TearDown() override { OleUninitialize(); }
};
}  // namespace

TEST_F(ChrClip, CreateMakesTwoBytesAPixel)
{
    CChrClipImage clip;
    ASSERT_TRUE(clip.Create(3, 2, 1, 24, 0));
    ASSERT_EQ(12u, clip.GetCellData().size());
    EXPECT_EQ(255, clip.GetCellData()[1]);  // not yet filled: transparent
    EXPECT_FALSE(clip.Create(3, 2, 1, 7, 0));
    EXPECT_TRUE(clip.GetCellData().empty());
}

TEST_F(ChrClip, PasteTakesThePictureAndTheCellData)
{
    std::vector<BYTE> cells = {1, 0, 2, 0, 3, 4, 5, 4, 6, 255, 7, 9};  // a 3 x 2 selection
    CCadDataSource source;
    source.CacheGlobalData(CF_DIB, BlockOf(Picture()));
    source.CacheGlobalData(CChrClipImage::GetCellDataFormat(), BlockOf(cells));
    COleDataObject data;
    data.Attach(source.GetDataObject(), false);
    CChrClipImage clip;
    ASSERT_TRUE(clip.PasteFromDataObject(data));
    EXPECT_EQ(3, clip.GetWidth());
    EXPECT_EQ(16, clip.GetPixel(1, 1));
    EXPECT_EQ(cells, clip.GetCellData());
}

TEST_F(ChrClip, WithoutCellDataThePictureIsTakenButPasteFails)
{
    CCadDataSource source;
    source.CacheGlobalData(CF_DIB, BlockOf(Picture()));
    COleDataObject data;
    data.Attach(source.GetDataObject(), false);
    CChrClipImage clip;
    EXPECT_FALSE(clip.PasteFromDataObject(data));
    EXPECT_EQ(2, clip.GetHeight());
    EXPECT_EQ(5, clip.GetPixel(0, 0));
}

TEST_F(ChrClip, ShortAndLongCellDataStayWithinTheBuffer)
{
    struct Case {
        size_t bytes;
    } cases[] = {{4}, {40}};
    for (const auto& c : cases) {
        std::vector<BYTE> cells(c.bytes, 7);
        CCadDataSource source;
        source.CacheGlobalData(CF_DIB, BlockOf(Picture()));
        source.CacheGlobalData(CChrClipImage::GetCellDataFormat(), BlockOf(cells));
        COleDataObject data;
        data.Attach(source.GetDataObject(), false);
        CChrClipImage clip;
        ASSERT_TRUE(clip.PasteFromDataObject(data));
        ASSERT_EQ(12u, clip.GetCellData().size());
        EXPECT_EQ(7, clip.GetCellData()[3]);
        // Pixels the block does not reach paste as nothing.
        EXPECT_EQ(c.bytes < 12 ? 255 : 7, clip.GetCellData()[11]);
    }
}

TEST_F(ChrClip, HideFilteredPixelsMarksThePictureOnly)
{
    CChrClipImage clip;
    ASSERT_TRUE(clip.Create(3, 2, 1, 24, 0));
    clip.Fill(0x123456);
    auto& cells = clip.GetCellData();
    const BYTE indices[6] = {0, 1, 2, 1, 0, 200};
    for (int p = 0; p < 6; ++p)
        cells[2 * p] = indices[p], cells[2 * p + 1] = 0;
    std::vector<int> table = {3, 1, 0, 1};  // index 1 filtered out; 200 lies past the end
    clip.HideFilteredPixels(table);
    EXPECT_EQ(1, clip.GetPixel(1, 0));
    EXPECT_EQ(1, clip.GetPixel(0, 1));
    EXPECT_EQ(0x123456, clip.GetPixel(0, 0));
    EXPECT_EQ(0x123456, clip.GetPixel(2, 1));
    EXPECT_EQ(1, cells[2]);
}

// A picture of a byte a pixel (a copy of few colours comes so) is taken in 24 bits with the
// colours of its table, so that marking the hidden pixels leaves the others their colours.
TEST_F(ChrClip, APictureOfAByteAPixelIsTakenInItsColours)
{
    CDibImage eight;
    ASSERT_TRUE(eight.Create(3, 2, 1, 8, 2));
    eight.SetPaletteEntry(0, RGBQUAD{0x30, 0x20, 0x10, 0});
    eight.SetPaletteEntry(1, RGBQUAD{0x60, 0x50, 0x40, 0});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            eight.SetPixel(x, y, (x + y) % 2);
    std::vector<BYTE> cells = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    CCadDataSource source;
    source.CacheGlobalData(CF_DIB, BlockOf(eight.GetPackedDib()));
    source.CacheGlobalData(CChrClipImage::GetCellDataFormat(), BlockOf(cells));
    COleDataObject data;
    data.Attach(source.GetDataObject(), false);
    CChrClipImage clip;
    ASSERT_TRUE(clip.PasteFromDataObject(data));
    EXPECT_EQ(24, clip.GetBitsPerPixel());
    EXPECT_EQ(0x102030, clip.GetPixel(0, 0));
    EXPECT_EQ(0x405060, clip.GetPixel(1, 0));
    clip.HideFilteredPixels(std::vector<int>{2, 1, 0});  // colour 1 hidden
    EXPECT_EQ(1, clip.GetPixel(1, 0));
    EXPECT_EQ(0x102030, clip.GetPixel(0, 0));
    EXPECT_EQ(0x102030, clip.GetPixel(1, 1));
}
