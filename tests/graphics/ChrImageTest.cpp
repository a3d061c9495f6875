// Tests of CChrImage: tiles in the three modes, flags, snapshots, rendering through a palette.
#include <gtest/gtest.h>

#include "ChrImageTestSupport.h"
#include "graphics/ChrImage.h"

#include <cstring>

// Each test builds a small CChrImage, edits its tile records and checks what comes back. A tile
// record holds a palette, flags and 64 colour indexes. Beside the records the image keeps a backup
// of them and a 24-bit display, which GetPixel reads and which changes only when something
// renders. SetTile with true raises 0x20 (changed) and 0x40 (stale display) on the tile; with
// false it stores the record alone. Tests that rely on the application's palette must have a
// FakeLinkService alive, because the image finds that palette through it.
TEST(ChrImage, CreateGivesTheCountsOfTheMode)
{
    struct Case {
        int mode, perPalette, highest, palettes;
    } cases[] = {
        {6, 256, 255, 1},
        {7, 16, 15, 16},
        {8, 256, 255, 16},
    };
    for (const auto& c : cases) {
        CChrImage image;
        // The arguments are columns, rows, starting palette and mode. At 8 pixels a side, 3 x 2
        // tiles give 24 x 16 pixels, and the last of the six tiles is number 5.
        ASSERT_TRUE(image.Create(3, 2, 4, c.mode));
        EXPECT_EQ(c.perPalette, image.GetColorsPerPalette());
        EXPECT_EQ(c.highest, image.GetHighestIndex());
        EXPECT_EQ(c.palettes, image.GetPaletteCount());
        EXPECT_EQ(24, image.GetWidth());
        EXPECT_EQ(16, image.GetHeight());
        EXPECT_EQ(24, image.GetBitsPerPixel());
        EXPECT_EQ(4, image.GetTile(5).palette);
        EXPECT_EQ(4, image.GetBackupTile(5).palette);
        EXPECT_EQ(0, image.GetTile(6).palette);  // outside: a blank record
    }
}

TEST(ChrImage, CreatingAnEmptyGridFailsAndKeepsTheImage)
{
    CChrImage image;
    ASSERT_TRUE(image.Create(2, 2, 1, 7));
    // A zero width, a zero height and an unsupported mode are each refused before anything is
    // replaced, so the 2 x 2 grid in mode 7 with palette 1 must survive all three calls.
    EXPECT_FALSE(image.Create(0, 5, 0, 7));
    EXPECT_FALSE(image.Create(5, 0, 0, 7));
    EXPECT_FALSE(image.Create(2, 2, 0, 5));
    EXPECT_EQ(2, image.GetTileWidth());
    EXPECT_EQ(7, image.GetMode());
    EXPECT_EQ(1, image.GetTile(3).palette);
}

TEST(ChrImage, RawTileFormsOfEachMode)
{
    BYTE raw[64];
    for (int i = 0; i < 64; ++i)
        raw[i] = static_cast<BYTE>(i * 3 + 1);
    // The two nibbles differ so that a swapped pixel order in mode 7 would show: 0x21 must unpack
    // to 1, then 2.
    raw[0] = 0x21;
    struct Case {
        int mode, bytes;
    } cases[] = {{7, 32}, {6, 64}, {8, 64}};
    for (const auto& c : cases) {
        CChrImage image;
        ASSERT_TRUE(image.Create(2, 1, 0, c.mode));
        // The return value is the number of bytes used: mode 7 packs two pixels into a byte, so 64
        // pixels take 32 bytes, while modes 6 and 8 take one byte a pixel.
        EXPECT_EQ(c.bytes, image.PutTileRaw(1, 0, raw, 9));
        ChrTile tile = image.GetTile(1);
        EXPECT_EQ(9, tile.palette);
        if (c.mode == 7) {
            EXPECT_EQ(1, tile.pixels[0]);  // the left pixel is the low nibble
            EXPECT_EQ(2, tile.pixels[1]);
        } else
            EXPECT_EQ(0x21, tile.pixels[0]);
        BYTE back[64] = {};
        int palette = -1;
        EXPECT_EQ(c.bytes, image.GetTileRaw(1, 0, back, &palette));
        EXPECT_EQ(0, std::memcmp(raw, back, c.bytes));
        EXPECT_EQ(9, palette);
        // Column 2 of a two-column grid and row 1 of a one-row grid are both outside, which is
        // reported as 0 bytes.
        EXPECT_EQ(0, image.PutTileRaw(2, 0, raw, 1));
        EXPECT_EQ(0, image.GetTileRaw(0, 1, back, nullptr));
    }
}

TEST(ChrImage, RenderingTakesColoursFromThePalette)
{
    // Mode 7 looks up entry palette x 16 + index, mode 8 palette x 256 + index, mode 6 the index
    // alone. Palette 15 with index 5 is entry 245, past 200 colours; palette 3 in mode 8 is entry
    // 773, past 256 but within 4096.
    struct Case {
        int mode, tilePalette, colourCount;
        long long expected;
    } cases[] = {
        {7, 2, 256, 0x010000 + 2 * 16 + 5},
        {7, 15, 200, 0},  // beyond the colours: black
        {6, 0, 256, 0x010000 + 5},
        {8, 0, 256, 0x010000 + 5},
        {8, 3, 256, 0},  // only 256 colours: other palettes are black
        {8, 3, 4096, 0x010000 + 3 * 256 + 5},
    };
    for (const auto& c : cases) {
        FakePalette palette(c.colourCount);
        CChrImage image;
        ASSERT_TRUE(image.Create(1, 1, c.tilePalette, c.mode));
        ChrTile tile = image.GetTile(0);
        tile.pixels[9] = 5;  // pixel (1, 1)
        image.SetTile(0, tile, true);
        image.RenderTile(0, 0, &palette);
        // A colour 0x00BBGGRR is stored blue, green, red: read back as 0x00RRGGBB.
        DWORD c24 = static_cast<DWORD>(c.expected);
        // Entry 37 is 0x010025, so the display must read back 0x250001.
        long long raw = ((c24 & 0xFF) << 16) | (c24 & 0xFF00) | ((c24 >> 16) & 0xFF);
        EXPECT_EQ(raw, image.GetPixel(1, 1)) << c.mode << "/" << c.tilePalette;
    }
}

TEST(ChrImage, TilesWithoutColoursRenderAsRawOne)
{
    FakePalette palette(256);
    CChrImage image;
    ASSERT_TRUE(image.Create(2, 1, 0, 7));
    ChrTile tile = image.GetTile(1);
    // Palette 255 stands for no colours, so even with a usable palette passed in, all 64 pixels of
    // the tile get the raw value 1.
    tile.palette = 255;
    image.SetTile(1, tile, false);
    image.RenderTile(1, 0, &palette);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
            ASSERT_EQ(1, image.GetPixel(x, y));
    FakeLinkService none;  // no palette linked or current
    image.RenderTile(0, 0, nullptr);
    EXPECT_EQ(1, image.GetPixel(0, 0));
}

TEST(ChrImage, SetPixelIndexFlagsTheTile)
{
    FakePalette palette(256);
    int count = 0;
    const DWORD* colours = palette.GetColorArray(count);
    CChrImage image;
    ASSERT_TRUE(image.Create(2, 2, 1, 7));
    // The edit mark is the set of flags that SetPixelIndex puts on a tile it changes.
    image.SetEditMark(0x03);
    ChrTile tile = image.GetTile(3);
    tile.flags = 0x10;
    image.SetTile(3, tile, false);

    // Pixel (9, 9) lies in column 1, row 1, which is tile 3, at offset 1 x 8 + 1 = 9 within it.
    // Flags 0x10 and mark 0x03 combine to 0x13.
    ASSERT_TRUE(image.SetPixelIndex(9, 9, 1, 4, colours, count));  // same palette: ORed
    EXPECT_EQ(0x13, image.GetTile(3).flags);
    EXPECT_EQ(4, image.GetTile(3).pixels[9]);
    // The summary lacks 0x10 because SetTile with false stored that flag in the record without
    // adding it to the summary.
    EXPECT_EQ(0x03, image.GetFlagSummary());

    ASSERT_TRUE(image.SetPixelIndex(9, 9, 2, 4, colours, count));  // new palette: replaced
    EXPECT_EQ(0x03, image.GetTile(3).flags);
    EXPECT_EQ(2, image.GetTile(3).palette);

    image.SetKeepPalette(true);
    // With the palette kept, the requested palette 6 is ignored for the record and for the colour
    // drawn; only index 5 is taken.
    ASSERT_TRUE(image.SetPixelIndex(9, 9, 6, 5, colours, count));
    EXPECT_EQ(2, image.GetTile(3).palette);
    long long shown = image.GetPixel(9, 9);
    EXPECT_EQ(2 * 16 + 5, shown >> 16);  // entry 37 of the fake palette: red 37, blue 1
    EXPECT_EQ(1, shown & 0xFF);

    EXPECT_FALSE(image.SetPixelIndex(16, 0, 1, 1, colours, count));
    EXPECT_FALSE(image.SetPixelIndex(0, 0, 1, 1, nullptr, 0));
    // Starting from 7 shows that a failed query still writes both outputs, as 0.
    int p = 7, i = 7;
    EXPECT_FALSE(image.GetPixelIndex(-1, 0, &p, &i));
    EXPECT_EQ(0, p);
    EXPECT_EQ(0, i);
}

TEST(ChrImage, FlagQueriesAndDirtyTiles)
{
    CChrImage image;
    ASSERT_TRUE(image.Create(3, 2, 0, 7));
    EXPECT_EQ(-1, image.FirstFlaggedTile(0x20));
    image.SetTile(1, image.GetTile(1), true);
    image.SetTile(4, image.GetTile(4), true);
    EXPECT_EQ(2, image.CountFlaggedTiles(0x20));
    EXPECT_EQ(1, image.FirstFlaggedTile(0x20));
    // The search starts after the given tile, so passing the last hit walks through the flagged
    // tiles without repeating one.
    EXPECT_EQ(4, image.NextFlaggedTile(0x20, 1));
    int list[4];
    // Two tiles carry 0x40, but the limit of 1 caps both the list and the returned count.
    EXPECT_EQ(1, image.ListFlaggedTiles(0x40, list, 1));
    image.ClearTileFlag(0x20, 1);
    // Tile 4 still carries 0x20, so the bit stays in the summary until the last tile holding it is
    // cleared.
    EXPECT_EQ(0x60, image.GetFlagSummary());
    image.ClearTileFlag(0x20, 4);
    EXPECT_EQ(0x40, image.GetFlagSummary());

    // Both tiles have lost 0x20 by now and are collected for 0x40 alone. Collecting clears the
    // flags and fills a stack, which gives x = -1 once it is empty.
    image.CollectDirtyTiles();
    EXPECT_EQ(0, image.GetFlagSummary());
    POINT a = image.PopDirtyTile(), b = image.PopDirtyTile(), c = image.PopDirtyTile();
    EXPECT_EQ(1, a.x);  // tile 4 = column 1, row 1, pushed last
    EXPECT_EQ(1, a.y);
    EXPECT_EQ(1, b.x);
    EXPECT_EQ(0, b.y);
    EXPECT_EQ(-1, c.x);
}

TEST(ChrImage, SnapshotsAndRestore)
{
    CChrImage image;
    ASSERT_TRUE(image.Create(2, 2, 0, 6));
    std::vector<BYTE> none = image.SnapshotTiles(0xFF);
    // With no tile flagged, the snapshot is still one record long: a closing record whose tile
    // number is filled with 0xFF. The snapshot of one tile below therefore has two records.
    ASSERT_EQ(CChrImage::SnapshotRecordSize, none.size());
    EXPECT_EQ(0xFF, none[0]);
    EXPECT_EQ(0xFF, none[3]);

    ChrTile tile = image.GetTile(2);
    tile.pixels[0] = 77;
    image.SetTile(2, tile, true);
    // The backup still holds the tile as it was: the undo record.
    std::vector<BYTE> before = image.SnapshotBackupTiles(0x20);
    ASSERT_EQ(2 * CChrImage::SnapshotRecordSize, before.size());
    EXPECT_EQ(2, before[0]);
    EXPECT_EQ(0, before[4 + 1]);
    // Taking the snapshot also brings the backup up to date with the edited tile, so the old
    // pixels now exist only in the returned bytes.
    EXPECT_EQ(77, image.GetBackupTile(2).pixels[0]);

    ASSERT_TRUE(image.RestoreTiles(before));
    EXPECT_EQ(0, image.GetTile(2).pixels[0]);
    EXPECT_EQ(image.GetEditMark(), image.GetTile(2).flags);
    EXPECT_EQ(0, image.GetBackupTile(2).pixels[0]);

    std::vector<BYTE> bad = before;
    bad[0] = 9;  // a tile beyond the grid
    EXPECT_FALSE(image.RestoreTiles(bad));
}

TEST(ChrImage, RefreshRendersOnlyStaleTiles)
{
    FakePalette palette(256);
    CChrImage image;
    ASSERT_TRUE(image.Create(2, 1, 0, 7));
    image.RefreshDisplay(false, &palette);  // nothing stale: stays black
    ChrTile tile = image.GetTile(0);
    tile.pixels[0] = 3;
    // Storing with false leaves the tile unmarked, so the refresh skips it and the display stays
    // black despite the new index.
    image.SetTile(0, tile, false);
    image.RefreshDisplay(false, &palette);
    EXPECT_EQ(0, image.GetPixel(0, 0));
    image.SetTile(0, tile, true);
    image.RefreshDisplay(false, &palette);
    EXPECT_NE(0, image.GetPixel(0, 0));
    EXPECT_EQ(0, image.GetTile(0).flags & 0x40);
    EXPECT_EQ(0, image.GetFlagSummary() & 0x40);
    // Entry 0 of the fake palette is not black, so a 0 here proves that the tile was never drawn.
    EXPECT_EQ(0, image.GetPixel(8, 0));  // the other tile was not stale
}

TEST(ChrImage, LinkedPaletteComesFromTheApplication)
{
    FakePalette linked(256), current(16);
    FakeLinkService service;
    service.byPath = &linked;
    service.current = &current;
    CChrImage image;
    ASSERT_TRUE(image.Create(1, 1, 0, 7));
    // While path slot 0 is empty the current palette document is used; once it holds a path, the
    // document found for that path takes precedence.
    EXPECT_EQ(&current, image.GetLinkedPalette());
    image.SetPathSlot("C:\\pal\\a.zcl", 0);
    EXPECT_EQ(&linked, image.GetLinkedPalette());
    EXPECT_EQ("C:\\pal\\a.zcl", service.found.back());
    EXPECT_TRUE(image.SetPixelIndexLinked(0, 0, 0, 2));
}

TEST(ChrImage, PathSlotsTakePathsOneAfterTheOther)
{
    const char paths[] = "first\0second\0";
    CChrImage image;
    const char* next = image.SetPathSlot(paths, 1);
    next = image.SetPathSlot(next, 2);
    EXPECT_STREQ("first", image.GetPathSlot(1));
    EXPECT_STREQ("second", image.GetPathSlot(2));
    // Each call returns the position just past the terminator it read. After both strings that is
    // offset 13 of 14, the literal's own closing null.
    EXPECT_EQ(paths + sizeof(paths) - 1, next);
    // Slot 16 is out of range, which gives null instead of a position to continue from.
    EXPECT_EQ(nullptr, image.SetPathSlot("x", 16));
}

TEST(ChrImage, CreateFromKeepsTheOtherTilesInTheBackup)
{
    CChrImage other;
    ASSERT_TRUE(other.Create(2, 2, 3, 8));
    other.SetPathSlot("C:\\p.zcl", 0);
    CChrImage image;
    ASSERT_TRUE(image.CreateFrom(other, 3, 1));
    EXPECT_EQ(8, image.GetMode());
    EXPECT_EQ(3, image.GetBackupTile(1).palette);
    // Tiles are matched by column and row, not by running number: tile 2 of the 3 x 1 grid is
    // column 2, which the 2 x 2 source lacks, so it stays blank.
    EXPECT_EQ(0, image.GetBackupTile(2).palette);
    EXPECT_STREQ("C:\\p.zcl", image.GetPathSlot(0));
}

TEST(ChrImage, WholeImageTileOperations)
{
    FakePalette palette(256);
    FakeLinkService service;
    service.current = &palette;
    CChrImage image;
    ASSERT_TRUE(image.Create(2, 1, 0, 7));
    EXPECT_TRUE(image.IsBlank());
    image.SetAllTilesPalette(3);
    EXPECT_EQ(3, image.GetTilePalette(1, 0));
    EXPECT_EQ(0, image.GetTilePalette(2, 0));
    EXPECT_EQ(0x20, image.GetTile(1).flags);  // rendered: no longer stale, still changed
    EXPECT_EQ(0x010000 + 3 * 16, image.GetPixel(8, 0) >> 16 | (image.GetPixel(8, 0) & 0xFF) << 16);

    ChrTile tile = image.GetTile(1);
    tile.pixels[63] = 9;
    image.SetTile(1, tile, true);
    EXPECT_FALSE(image.IsBlank());
    BYTE raw[64];
    int p = 0;
    EXPECT_EQ(32, image.TakeTile(1, raw, &p, 0x20));
    // Pixel 63 is the right one of its pair, so its 9 lands in the high nibble of the last byte.
    EXPECT_EQ(0x90, raw[31]);
    EXPECT_EQ(3, p);
    // TakeTile clears just the flag it was given; the tile remains stale for the display.
    EXPECT_EQ(0x40, image.GetTile(1).flags);
}

TEST(ChrImage, CellDataAndMaskedPutUseTheLinkedPalette)
{
    FakePalette palette(256);
    FakeLinkService service;
    service.current = &palette;
    CChrImage image;
    ASSERT_TRUE(image.Create(1, 1, 2, 7));
    CDibImage target;
    ASSERT_TRUE(target.Create(2, 1, 1, 24, 0));
    target.Fill(0x123456);
    const BYTE cells[] = {4, 1, 7, 255};  // (index 4, palette 1), then a transparent pixel
    ASSERT_TRUE(image.RenderCellData(target, cells, sizeof(cells)));
    EXPECT_EQ(20, target.GetPixel(0, 0) >> 16);  // entry 1 x 16 + 4 as red
    EXPECT_EQ(0x123456, target.GetPixel(1, 0));
    // Two target pixels need four bytes of index and palette pairs, so three are refused.
    EXPECT_FALSE(image.RenderCellData(target, cells, 3));

    ChrTile tile = image.GetTile(0);
    tile.pixels[1] = 6;
    image.SetTile(0, tile, false);
    CChrImage picture;
    ASSERT_TRUE(picture.Create(1, 1, 0, 7));
    picture.Fill(0);
    // The source tile was never rendered, so its colours must come from its record and the linked
    // palette: palette 2, index 6 is entry 38.
    picture.PutMasked(image, 0, 0, 0x0F);
    EXPECT_EQ(2 * 16 + 6, picture.GetPixel(1, 0) >> 16);
    EXPECT_EQ(0, picture.GetPixel(0, 0));  // index 0 is masked out
}
