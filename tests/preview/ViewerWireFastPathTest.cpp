// The viewer wire's direct builds give the very bytes of the plain ones: characters packed
// straight into their memory writes, pieces filled in place, and screen maps taken a row at
// a time instead of a cell at a time.
#include <gtest/gtest.h>

#include "preview/ViewerWire.h"

#include <vector>

namespace {

std::vector<BYTE> Bytes(const CByteWriter& out)
{
    return out.Size() == 0 ? std::vector<BYTE>() : std::vector<BYTE>(out.Data(), out.Data() + out.Size());
}

std::vector<BYTE> Tiles(size_t count)
{
    std::vector<BYTE> tiles(count * 64);
    for (size_t i = 0; i < tiles.size(); ++i)
        tiles[i] = (BYTE)(i * 37 + (i >> 7));
    return tiles;
}

TEST(ViewerWireFastPathTest, CharacterWritesEqualEncodedCharactersCutIntoPieces)
{
    const struct {
        size_t tiles;
        bool colors256;
        DWORD size;
    } cases[] = {
        {300, true, 0x4000},   // more tiles than the size holds
        {100, true, 0x4000},   // fewer: zeros after the last tile, across pieces
        {700, false, 0x4000},  // 16 colours, two pixels a byte
        {255, false, 8160},    // exactly one piece, short of tiles
        {1, false, 8161},      // one byte into a second piece
        {0, true, 100},        // no tiles at all
    };
    for (const auto& c : cases) {
        const std::vector<BYTE> tiles = Tiles(c.tiles);
        const BYTE* data = tiles.empty() ? nullptr : tiles.data();
        CByteWriter plain;
        const std::vector<BYTE> encoded = CViewerWire::EncodeCharacters(data, c.tiles, c.colors256, c.size);
        ASSERT_TRUE(CViewerWire::BuildMemoryWrites(plain, 0x06004000, (DWORD)encoded.size(), encoded.data()));
        CByteWriter direct;
        ASSERT_TRUE(
            CViewerWire::BuildCharacterWrites(direct, 0x06004000, data, c.tiles, c.colors256, c.size));
        EXPECT_EQ(Bytes(plain), Bytes(direct)) << c.tiles << " " << c.colors256 << " " << c.size;
    }
    CByteWriter none;
    EXPECT_TRUE(CViewerWire::BuildCharacterWrites(none, 0x06000000, nullptr, 0, true, 0));
    EXPECT_EQ(0u, none.Size());
}

TEST(ViewerWireFastPathTest, FilledPiecesEqualCopiedPiecesAndAMissingFillIsRefused)
{
    std::vector<BYTE> data(20000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (BYTE)(i ^ (i >> 8));
    CByteWriter copied, filled;
    ASSERT_TRUE(CViewerWire::BuildMemoryWrites(copied, 0x06400000, (DWORD)data.size(), data.data()));
    std::vector<DWORD> offsets;
    ASSERT_TRUE(CViewerWire::BuildMemoryWrites(
        filled, 0x06400000, (DWORD)data.size(), [&](DWORD offset, DWORD count, BYTE* destination) {
            offsets.push_back(offset);
            std::copy(data.begin() + offset, data.begin() + offset + count, destination);
        }));
    EXPECT_EQ(Bytes(copied), Bytes(filled));
    EXPECT_EQ((std::vector<DWORD>{0, 8160, 16320}), offsets);
    CByteWriter refused;
    EXPECT_FALSE(CViewerWire::BuildMemoryWrites(refused, 0x06400000, 10, {}));
    EXPECT_TRUE(CViewerWire::BuildMemoryWrites(refused, 0x06400000, 0, {}));
    EXPECT_EQ(0u, refused.Size());
}

TEST(ViewerWireFastPathTest, ScreenRowsGiveTheMapOfSingleCells)
{
    const struct {
        int width, height, startX, startY;
        bool affine, byteEntries;
    } cases[] = {
        {40, 20, 0, 0, false, false},      // text, two blocks a row, clear code right and below
        {70, 70, 24, 300, false, false},   // text shown from an inner cell
        {20, 10, 8, 0, true, true},        // affine with byte entries
        {100, 30, 0, 16, true, false},     // affine with two-byte entries
        {10, 10, 200, 200, false, false},  // start beyond the screen: clear code only
        {12, 12, -16, -8, true, false},    // a start before the screen
    };
    for (const auto& c : cases) {
        WireScreenSource screen;
        screen.widthCells = c.width;
        screen.heightCells = c.height;
        screen.startX = c.startX;
        screen.startY = c.startY;
        screen.affine = c.affine;
        screen.byteEntries = c.byteEntries;
        screen.clearCharacter = 0x3A5;
        screen.clearFlipV = true;
        screen.clearPalette = 9;
        auto cell = [&c](int x, int y) {
            EXPECT_TRUE(x >= 0 && y >= 0 && x < c.width && y < c.height) << x << "," << y;
            return (WORD)(x * 131 + y * 7 + 0x1000);
        };
        screen.packedCell = cell;
        const std::vector<BYTE> single = CViewerWire::EncodeScreen(screen);
        screen.packedCell = nullptr;
        screen.packedRow = [&cell](int y, int x, int count, WORD* out) {
            for (int i = 0; i < count; ++i)
                out[i] = cell(x + i, y);
        };
        const std::vector<BYTE> rows = CViewerWire::EncodeScreen(screen);
        EXPECT_EQ(single, rows) << c.width << "x" << c.height << " from " << c.startX << "," << c.startY;
    }
}

}  // namespace
