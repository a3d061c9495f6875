// Tests of BMP import: region palettes, block palettes, dithering, the second pass,
// cancelling, direct and series imports.
#include <gtest/gtest.h>

#include "ImportTestSupport.h"
#include "graphics/ChrImage.h"
#include "platform/Exceptions.h"
#include "res/resource.h"

#include <algorithm>
#include "support/MessageBoxRecorder.h"

namespace {
// Feeds small generated pictures to the BMP imports of CChrImage and checks the dots, palette
// numbers, palettes and progress that result. The fakes record what an import does to its
// surroundings: palettes it makes are appended to services.documents, and messages, progress and
// polls go to services.log. An import maps into links.current unless the options ask for a new
// palette. Expected colours are in 0x00BBGGRR order, so displayed dots go through Shown before
// they are compared.
class BmpImport : public testing::Test
{
protected:
    FakeLinkService links;
    // Must stay declared after links: members are initialised in declaration order, and this one
    // is built from links.
    FakeImportServices services{links};
    CChrImage image;

    // The colour the display shows for (x, y), as 0x00BBGGRR.
    DWORD Shown(int x, int y)
    {
        // GetPixel gives red in the high byte, so the outer bytes are swapped: 0x102030 becomes
        // 0x302010.
        DWORD raw = static_cast<DWORD>(image.GetPixel(x, y));
        return ((raw & 0xFF) << 16) | (raw & 0xFF00) | ((raw >> 16) & 0xFF);
    }
    int Index(int x, int y)
    {
        int p = 0, i = 0;
        image.GetPixelIndex(x, y, &p, &i);
        return i;
    }
    // The lookup is range-checked, so a palette that was not made ends the test with an exception
    // instead of a read past the end.
    FakeEditablePalette& Document(size_t n = 0) { return *services.documents.at(n); }
};

const DWORD kWhite = 0xFFFFFF;
}  // namespace

TEST_F(BmpImport, OneColourMakesOnePaletteEntryFollowedByWhite)
{
    DWORD colour = KeyExact(20, 10, 5);
    // Neither side is a whole number of characters, so the last dot (11, 9) lies in a tile that
    // the picture fills only in part.
    auto dib = MakeDib24(12, 10, [&](int, int) { return colour; });
    ChrImportOptions options;
    options.makeNewPalette = true;
    options.name = "imported";
    EXPECT_EQ(7, image.ImportDib(dib.data(), dib.size(), 7, options));
    EXPECT_EQ(2, image.GetTileWidth());  // ceil(12 / 8)
    EXPECT_EQ(2, image.GetTileHeight());
    ASSERT_EQ(1u, services.documents.size());
    EXPECT_EQ("imported", services.names[0]);
    FakeEditablePalette& doc = Document();
    EXPECT_EQ(16, doc.width);
    EXPECT_EQ(16, doc.height);
    EXPECT_EQ(colour, doc.colours[0]);
    for (int k = 1; k < 16; ++k)
        EXPECT_EQ(kWhite, doc.colours[k]) << k;  // entries no box filled
    // Entry 16 is the first of the second row of the 16 x 16 document, the start of palette 1.
    EXPECT_EQ(0u, doc.colours[16]);              // the rest of the 256 is black
    EXPECT_EQ(0, Index(11, 9));
    EXPECT_EQ(colour, Shown(11, 9));
    // One palette: the temporary-palette message and no second pass.
    ASSERT_FALSE(services.log.messages.empty());
    EXPECT_EQ("Creating a temporary color palette.", services.log.messages.front());
    EXPECT_EQ("Import", services.log.caption);
}

TEST_F(BmpImport, ReservedIndexZeroIsNeverChosenAndBlack)
{
    DWORD a = KeyExact(31, 0, 0), b = KeyExact(0, 31, 0);
    // The two colours meet at the tile border, which is also the border of the two regions, so
    // each palette gets one colour.
    auto dib = MakeDib24(16, 8, [&](int x, int) { return x < 8 ? a : b; });
    ChrImportOptions options;
    options.makeNewPalette = true;
    options.reserveZero = true;
    options.palettes = 2;
    options.errorDiffusion = true;
    ASSERT_EQ(7, image.ImportDib(dib.data(), dib.size(), 7, options));
    FakeEditablePalette& doc = Document();
    EXPECT_EQ(0u, doc.colours[0]);
    EXPECT_EQ(0u, doc.colours[16]);
    // With entry 0 reserved, the first colour found moves up to entry 1: 1 for palette 0 and 16 +
    // 1 = 17 for palette 1.
    EXPECT_EQ(a, doc.colours[1]);
    EXPECT_EQ(b, doc.colours[17]);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_NE(0, Index(x, y));
    EXPECT_EQ(1, image.GetTilePalette(1, 0));
    EXPECT_EQ(b, Shown(12, 3));
}

TEST_F(BmpImport, SixteenPalettesComeFromAFourByFourGrid)
{
    // The last argument is the region number, so the sixteen colours all differ, and every
    // argument stays within 0 to 31.
    auto regionColour = [](int region) { return KeyExact(region * 2, 31 - region, region); };
    // Regions are 16 dots, or two tiles, a side. Dot (40, 20) gives 20 / 16 * 4 + 40 / 16 = 6, the
    // region checked below.
    auto dib = MakeDib24(64, 64, [&](int x, int y) { return regionColour((y / 16) * 4 + x / 16); });
    ChrImportOptions options;
    options.makeNewPalette = true;
    options.palettes = 16;
    ASSERT_EQ(7, image.ImportDib(dib.data(), dib.size(), 7, options));
    FakeEditablePalette& doc = Document();
    for (int region = 0; region < 16; ++region)
        EXPECT_EQ(regionColour(region), doc.colours[region * 16]) << region;
    for (int ty = 0; ty < 8; ++ty)
        for (int tx = 0; tx < 8; ++tx)
            EXPECT_EQ((ty / 2) * 4 + tx / 2, image.GetTilePalette(tx, ty));
    EXPECT_EQ(regionColour(6), Shown(40, 20));
    EXPECT_EQ("Creating Color Palette", services.log.messages.front());
}

TEST_F(BmpImport, RegionGridTable)
{
    struct Case {
        int n, columns, rows;
    } cases[] = {
        {1, 1, 1}, {2, 2, 1}, {4, 2, 2}, {6, 3, 2}, {9, 3, 3}, {11, 11, 1}, {12, 4, 3}, {16, 4, 4},
    };
    for (const auto& c : cases) {
        // The grid has exactly n cells and at least as many columns as rows. A prime such as 11
        // falls back to a single row, while 12 becomes 4 x 3 rather than 6 x 2.
        POINT grid = ImportRegionGrid(c.n);
        EXPECT_EQ(c.columns, grid.x) << c.n;
        EXPECT_EQ(c.rows, grid.y) << c.n;
    }
}

TEST_F(BmpImport, EachModeMapsAGeneratedPicture)
{
    const DWORD colours[4] = {KeyExact(0, 0, 0), KeyExact(31, 31, 31), KeyExact(31, 0, 0),
                              KeyExact(16, 16, 16)};
    auto dib = MakeDib24(16, 16, [&](int x, int y) { return colours[(x / 4 + y) % 4]; });
    struct Case {
        int mode, width, height;
    } cases[] = {{6, 256, 1}, {7, 16, 16}, {8, 256, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CChrImage target;
        // The documents of earlier modes stay in the list, so its size before the import is the
        // position of the palette this import makes.
        size_t before = services.documents.size();
        ChrImportOptions options;
        options.makeNewPalette = true;
        ASSERT_EQ(c.mode, target.ImportDib(dib.data(), dib.size(), c.mode, options));
        FakeEditablePalette& doc = Document(before);
        EXPECT_EQ(c.width, doc.width);
        EXPECT_EQ(c.height, doc.height);
        EXPECT_EQ(c.mode, target.GetMode());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                int p, i;
                target.GetPixelIndex(x, y, &p, &i);
                // The index alone finds the colour only while every dot uses palette 0; with more
                // palettes, p would have to count too.
                ASSERT_EQ(colours[(x / 4 + y) % 4], doc.colours[i]) << x << "," << y;
            }
    }
}

TEST_F(BmpImport, PatternDitherAddsTheTwoByTwoOffsets)
{
    // A grey ramp palette: entry k is grey k, so the chosen index is the dithered level.
    FakeEditablePalette grey;
    grey.Resize(256, 1);
    for (int k = 0; k < 256; ++k)
        grey.colours[k] = static_cast<DWORD>(k) * 0x010101;
    // No new palette is asked for, so the import maps into this one; that is why no document may
    // exist at the end.
    links.current = &grey;
    auto dib = MakeDib24(2, 2, [](int, int) { return 0x808080u; });
    ChrImportOptions options;
    options.pattern = true;
    ASSERT_EQ(6, image.ImportDib(dib.data(), dib.size(), 6, options));
    // 128 x 240 >> 8 = 120, plus 0, 10, 15, 5.
    EXPECT_EQ(120, Index(0, 0));
    // Scaling by 240 / 256 leaves room for the largest offset: 255 x 240 >> 8 = 239, and 239 + 15
    // = 254 still fits a byte.
    EXPECT_EQ(130, Index(1, 0));
    EXPECT_EQ(135, Index(0, 1));
    EXPECT_EQ(125, Index(1, 1));
    EXPECT_TRUE(services.documents.empty());
}

TEST_F(BmpImport, NearestColourTakesTheLastOfEquallyCloseEntries)
{
    FakeEditablePalette pal;
    pal.Resize(16, 16);
    pal.colours[0] = 0x000010;
    pal.colours[1] = 0x000030;  // as close to 0x000020 as entry 0
    pal.colours[2] = 0x0000FF;
    links.current = &pal;
    ASSERT_TRUE(image.Create(1, 1, 0, 7));
    int index = -1;
    EXPECT_EQ(1, image.FindNearestColor(0x000020, 0, false, &index));
    EXPECT_EQ(1, index);
    // All entries of palette 1 match exactly, yet the first is expected, not the last: the rule
    // for ties holds for inexact matches only. The value returned is palette x 16 + index.
    EXPECT_EQ(16 + 0, image.FindNearestColor(0x000000, 1, false, &index));  // palette 1 is black
    EXPECT_EQ(0, index);
    EXPECT_EQ(17, image.FindNearestColor(0x000000, 1, true, &index));  // reserved 0
    EXPECT_EQ(0, image.DistanceToPaletteEntry(0x123456, 0x123456));
    // |dR| 30 + 2 x |dY| (trunc(0.30 x 30) = 9).
    EXPECT_EQ(48, image.DistanceToPaletteEntry(0x000000, 0x00001E));
    // True when the third colour is at least as close to the first as the second is. Equality
    // counts, the same rule by which entry 1 beat entry 0 above.
    EXPECT_TRUE(image.IsCloserOrEqual(0, 0x40, 0x40));
    EXPECT_FALSE(image.IsCloserOrEqual(0, 0x10, 0x40));
}

TEST_F(BmpImport, WithoutAPaletteNothingIsImported)
{
    MessageBoxRecorder boxes;
    auto dib = MakeDib24(8, 8, [](int, int) { return 0u; });
    ChrImportOptions options;
    // Neither a linked palette nor a new one is available. The refusal comes before any tiles are
    // made, so the image stays empty.
    EXPECT_EQ(0, image.ImportDib(dib.data(), dib.size(), 7, options));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(static_cast<UINT>(IDS_NO_COLOR_PALETTE), boxes.Last().stringId);
    EXPECT_EQ(0, image.GetTileCount());
}

TEST_F(BmpImport, CancelStopsTheMappingAndKeepsWhatWasMapped)
{
    DWORD colour = KeyExact(5, 25, 5);
    // Four block rows of one tile each; the second covers y 8 to 15 and the third starts at y 16.
    auto dib = MakeDib24(8, 32, [&](int, int) { return colour; });
    services.log.cancelAt = 3;  // the region poll, then two block rows
    ChrImportOptions options;
    options.makeNewPalette = true;
    // A cancelled import returns 0, as one without a palette does, but here the tiles already
    // mapped remain.
    EXPECT_EQ(0, image.ImportDib(dib.data(), dib.size(), 7, options));
    EXPECT_EQ(3, services.log.polls);
    EXPECT_EQ(colour, Shown(7, 15));  // the second block row was mapped
    EXPECT_NE(colour, Shown(0, 16));  // the third was not
}

TEST_F(BmpImport, TheViewAndTheProgressFollowEachPercentOfTheBlockRows)
{
    // A picture of few block rows is shown row by row; a tall one a percent at a time, every
    // percent once, each time with the whole rows mapped since the last.
    const struct {
        int rows, reports;
    } cases[] = {{1, 1}, {2, 2}, {7, 7}, {100, 100}, {256, 100}, {301, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // Each case needs its own fakes, because the logs only grow and the counts below are
        // exact.
        FakeLinkService caseLinks;
        FakeImportServices caseServices(caseLinks);
        CChrImage caseImage;
        auto dib = MakeDib24(16, c.rows * 8, [](int x, int y) { return (x + y) % 3 == 0 ? 0u : 0xFFFFFFu; });
        ChrImportOptions options;
        options.makeNewPalette = true;
        int view = 0;
        ASSERT_EQ(7, caseImage.ImportDibInView(&view, dib.data(), dib.size(), 7, options));
        const std::vector<RECT>& redrawn = caseServices.invalidated;
        const ProgressLog& log = caseServices.log;
        ASSERT_EQ(static_cast<size_t>(c.reports), redrawn.size());
        ASSERT_EQ(2u, log.ranges.size());
        // The second range belongs to the mapping and counts two steps a block row.
        EXPECT_EQ(std::make_pair(0, 2 * c.rows), log.ranges[1]);
        ASSERT_EQ(redrawn.size(), log.positions.size());
        EXPECT_EQ(c.reports + 1, log.polls);  // the region's poll, then one a report
        LONG next = 0;
        for (size_t i = 0; i < redrawn.size(); ++i) {
            EXPECT_EQ(0, redrawn[i].left);
            EXPECT_EQ(1, redrawn[i].right);
            // Rectangles are in tiles with inclusive edges. Each must start where the one before
            // ended, so no row is skipped or shown twice.
            EXPECT_EQ(next, redrawn[i].top);
            next = redrawn[i].bottom + 1;
            EXPECT_EQ(2 * next, log.positions[i]);  // the progress stands where the view is
            if (c.rows >= 100) {
                // With 256 rows the first report comes after row 3, since 2 rows are still under
                // one percent: 6 * 100 / 512 = 1.
                EXPECT_EQ(static_cast<int>(i) + 1, log.positions[i] * 100 / (2 * c.rows));
            }
        }
        EXPECT_EQ(c.rows, next);
    }
}

TEST_F(BmpImport, SecondPassInModeEightStoresPalettesWhereModeEightReadsThem)
{
    // Left half reds, right half greens; each block of a half uses one colour of it.
    auto dib = MakeDib24(32, 16, [](int x, int y) {
        // The four blocks of a half get shades 10, 20, 15 and 25, so no colour is shared between
        // blocks.
        int shade = 10 + (x / 8 % 2) * 10 + (y / 8) * 5;
        return x < 16 ? KeyExact(shade, 0, 0) : KeyExact(0, shade, 0);
    });
    ChrImportOptions options;
    options.makeNewPalette = true;
    options.palettes = 2;
    options.twoPass = true;
    ASSERT_EQ(8, image.ImportDib(dib.data(), dib.size(), 8, options));
    FakeEditablePalette& doc = Document();
    ASSERT_EQ(4096u, doc.colours.size());
    // Palette 1 (the right half) starts at entry 256, not 16.
    std::vector<DWORD> second(doc.colours.begin() + 256, doc.colours.begin() + 272);
    // Only membership in the first sixteen entries is checked; the order within a palette is left
    // open.
    EXPECT_NE(second.end(), std::find(second.begin(), second.end(), KeyExact(0, 10, 0)));
    std::vector<DWORD> first(doc.colours.begin(), doc.colours.begin() + 16);
    EXPECT_NE(first.end(), std::find(first.begin(), first.end(), KeyExact(10, 0, 0)));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            int shade = 10 + (x / 8 % 2) * 10 + (y / 8) * 5;
            DWORD expected = x < 16 ? KeyExact(shade, 0, 0) : KeyExact(0, shade, 0);
            ASSERT_EQ(expected, Shown(x, y)) << x << "," << y;
        }
    EXPECT_EQ("Checking color distribution", services.log.messages[1]);
}

TEST_F(BmpImport, SecondPassWithReservedZeroKeepsEveryColour)
{
    // Fifteen colours a half: with index 0 reserved each palette holds exactly fifteen.
    auto colourAt = [](int x) {
        // The 30 blocks across give n from 0 to 14 twice, and the half changes at 15 x 8 = 120, on
        // the region border.
        int n = x / 8 % 15;
        return x < 120 ? KeyExact(n * 2, 0, 31) : KeyExact(31, n * 2, 0);
    };
    auto dib = MakeDib24(240, 16, [&](int x, int) { return colourAt(x); });
    ChrImportOptions options;
    options.makeNewPalette = true;
    options.palettes = 2;
    options.twoPass = true;
    options.reserveZero = true;
    ASSERT_EQ(7, image.ImportDib(dib.data(), dib.size(), 7, options));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 240; ++x) {
            // There is no spare entry, so a single lost or merged colour makes some dot differ
            // here.
            ASSERT_EQ(colourAt(x), Shown(x, y)) << x << "," << y;
            ASSERT_NE(0, Index(x, y));
        }
    EXPECT_EQ(0u, Document().colours[0]);
    EXPECT_EQ(0u, Document().colours[16]);
}

TEST_F(BmpImport, DirectImportTakesTheIndices)
{
    // A 4 bpp, 8 x 2 DIB with a palette of 16 entries.
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + 16 * 4 + 2 * 4, 0);
    auto* info = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    info->biSize = sizeof(BITMAPINFOHEADER);
    info->biWidth = 8;
    // A positive height means the rows are stored from the bottom up. A row is 8 x 4 bits = 4
    // bytes, so it needs no padding.
    info->biHeight = 2;
    info->biPlanes = 1;
    info->biBitCount = 4;
    info->biClrUsed = 16;
    RGBQUAD* entries = reinterpret_cast<RGBQUAD*>(dib.data() + sizeof(BITMAPINFOHEADER));
    // RGBQUAD starts with blue, whereas the document holds blue in its high byte, hence 0xFF0000
    // below.
    entries[3] = RGBQUAD{0xFF, 0x00, 0x00, 0};  // blue
    BYTE* rows = dib.data() + sizeof(BITMAPINFOHEADER) + 64;
    // The high half of a byte is the left dot: 0x3F gives 3, then 15.
    rows[4] = 0x3F;  // the top row (stored second): pixels 3 and 15
    EXPECT_EQ(7, image.ImportDibDirect(dib.data(), dib.size(), "direct"));
    EXPECT_EQ(3, Index(0, 0));
    EXPECT_EQ(15, Index(1, 0));
    EXPECT_EQ(0, Index(0, 1));
    ASSERT_EQ(1u, services.documents.size());
    EXPECT_EQ(0xFF0000u, Document().colours[3]);
    info->biBitCount = 24;
    CChrImage other;
    EXPECT_EQ(-1, other.ImportDibDirect(dib.data(), dib.size(), "direct"));
}

TEST_F(BmpImport, SeriesNumbersColourTuples)
{
    // One picture changes across and the other down, so together they give all four pairs of
    // colours.
    auto first = MakeDib24(8, 8, [](int x, int) { return x < 4 ? 0u : 0xFFFFFFu; });
    auto second = MakeDib24(8, 8, [](int, int y) { return y < 4 ? 0u : 0x0000F8u; });
    EXPECT_EQ(6, image.ImportDibSeries({first, second}, "series"));
    // Tuples in reading order: (black, black) 0, (white, black) 1, (black, red) 2, ...
    EXPECT_EQ(0, Index(0, 0));
    EXPECT_EQ(1, Index(5, 0));
    EXPECT_EQ(2, Index(0, 5));
    EXPECT_EQ(3, Index(5, 5));
    // Each picture gets its own palette, and a tuple's number is the entry in all of them: entry 1
    // is white in the first and black in the second.
    ASSERT_EQ(2u, services.documents.size());
    EXPECT_EQ(kWhite, Document(0).colours[1]);
    // The red given as 0xF8 comes back as 0xFF, so the palette does not repeat the picture's bytes
    // unchanged.
    EXPECT_EQ(0x0000FFu, Document(1).colours[3]);
    EXPECT_EQ(0u, Document(1).colours[1]);
}

TEST_F(BmpImport, SeriesOfUnequalSizesIsRefused)
{
    MessageBoxRecorder boxes;
    auto a = MakeDib24(8, 8, [](int, int) { return 0u; });
    auto b = MakeDib24(8, 9, [](int, int) { return 0u; });
    EXPECT_EQ(-1, image.ImportDibSeries({a, b}, "series"));
    EXPECT_EQ(1u, boxes.Count());
    EXPECT_EQ(0, image.GetTileCount());
    // The exception is thrown as a pointer, so the test catches it, checks its class and must free
    // it with Delete.
    try {
        image.ImportDibSeries({}, "series");
        ADD_FAILURE() << "an empty list must be refused";
    } catch (CException* e) {
        EXPECT_NE(nullptr, dynamic_cast<CInvalidArgException*>(e));
        e->Delete();
    }
}

TEST_F(BmpImport, BlocksTakeTheLowestOfEquallyGoodPalettes)
{
    // Palettes 1 and 3 are equal; the block before chose palette 2.
    FakeEditablePalette pal;
    pal.Resize(16, 16);
    // Each palette is a single colour, so the choice of entry cannot affect which palette fits
    // best.
    for (int i = 0; i < 16; ++i) {
        pal.colours[i] = 0xFFFFFF;
        pal.colours[16 + i] = 0x808080;
        pal.colours[32 + i] = 0x0000FF;
        pal.colours[48 + i] = 0x808080;
    }
    links.current = &pal;
    // The left block matches palette 2 exactly. The right one is 0x10 a channel away from palettes
    // 1 and 3, and much farther from white and red.
    auto dib = MakeDib24(16, 8, [](int x, int) { return x < 8 ? 0x0000FFu : 0x707070u; });
    ChrImportOptions options;
    // Four palettes are needed for palette 3 to compete with its equal, palette 1.
    options.palettes = 4;
    ASSERT_EQ(7, image.ImportDib(dib.data(), dib.size(), 7, options));
    EXPECT_EQ(2, image.GetTilePalette(0, 0));
    // Equal palettes go to the lowest number, unlike equal entries within a palette, where the
    // last wins.
    EXPECT_EQ(1, image.GetTilePalette(1, 0));
}
