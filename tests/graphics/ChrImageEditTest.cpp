// Tests of drawing, tile operations, remaps, rotation and the optimised copy of CChrImage.
#include <gtest/gtest.h>

#include "ChrImageTestSupport.h"
#include "graphics/BrushList.h"
#include "graphics/ChrImage.h"

#include <cstring>

namespace {
// An image of the given tiles in mode 7 linked (as the current palette) to 256 colours.
class ChrEdit : public testing::Test
{
protected:
    void SetUp() override { links.current = &palette; }
    // A failed ASSERT in a helper returns from the helper alone, so the test body carries on after
    // it. Calling Make again replaces the image, which lets one test start each case from blank
    // tiles.
    void Make(int w, int h, int mode = 7) { ASSERT_TRUE(image.Create(w, h, 0, mode)); }
    // Both out values start at 0, so a call that writes nothing reads as index 0 here and as
    // palette 0 in Pal.
    int Index(int x, int y)
    {
        int p = 0, i = 0;
        image.GetPixelIndex(x, y, &p, &i);
        return i;
    }
    int Pal(int x, int y)
    {
        int p = 0, i = 0;
        image.GetPixelIndex(x, y, &p, &i);
        return p;
    }

    FakePalette palette{256};
    FakeLinkService links;
    CChrImage image;
};

// Counts the pen plots of a shape.
class CountingImage : public CChrImage
{
public:
    RECT Plot(int x, int y, int palette, int index) override
    {
        // Counts calls, not distinct pixels, so a pixel plotted twice adds two. It works because
        // the base class's drawing reaches Plot through virtual dispatch.
        ++plots;
        return CChrImage::Plot(x, y, palette, index);
    }
    int plots = 0;
};

// Installs a brush table for a test.
class BrushScope
{
public:
    // SetBrushList hands back the table it replaces, and the destructor installs that one again,
    // also when an ASSERT leaves the test early. Declare the scope after its CBrushList: locals
    // are destroyed in reverse order, so the table is uninstalled while it still exists.
    explicit BrushScope(const CBrushList* list) : m_previous(SetBrushList(list)) {}
    ~BrushScope() { SetBrushList(m_previous); }

private:
    const CBrushList* m_previous;
};

ChrTile TileOf(const BYTE* pixels, int palette = 0)
{
    // The empty braces zero the whole record, so a tile built here starts without flags.
    ChrTile tile = {};
    tile.palette = static_cast<BYTE>(palette);
    std::memcpy(tile.pixels, pixels, 64);
    return tile;
}

// A colour 0x00BBGGRR as a 24-bit display pixel reads back (0x00RRGGBB).
long long Raw(DWORD colour) { return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF); }

// Gives 64 values below 16, which fit mode 7. Stepping by 7 alone moves 56, or 8 modulo 16, per
// row, so rows 0 and 2 would be equal; adding i / 8 makes the eight rows start at different
// values. With seed 1, pixels 0, 1 and 8 are 3, 10 and 12. The next seed shifts each pixel by 3,
// so tiles of neighbouring seeds differ everywhere.
void Pattern(BYTE* pixels, int seed)
{
    for (int i = 0; i < 64; ++i)
        pixels[i] = static_cast<BYTE>((i * 7 + seed * 3 + i / 8) % 16);
}
}  // namespace

TEST_F(ChrEdit, ShapesSetTheirPixelsAndReturnTheirDirtyRectangle)
{
    // Each case names a pixel that must be set and one that must stay 0. The "rect" case passes
    // its corners in reverse, (5, 4) to (1, 1), and still expects the ordered rectangle {1, 1, 5,
    // 4}, whose right and bottom are inclusive. Pixel (3, 2) separates outline from filling: clear
    // in "rect", set in "filled". The "clamped" case starts at -3 and must report a rectangle
    // starting at 0.
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        int setX, setY, clearX, clearY;
        RECT dirty;
    } cases[] = {
        {"line", 1, 1, 6, 3, 6, 3, 6, 1, {1, 1, 6, 3}},
        {"rect", 5, 4, 1, 1, 1, 4, 3, 2, {1, 1, 5, 4}},
        {"filled", 1, 1, 5, 4, 3, 2, 6, 2, {1, 1, 5, 4}},
        {"clamped", -3, -3, 2, 2, 0, 2, 1, 1, {0, 0, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(2, 2);
        RECT r;
        std::string name = c.name;
        // "clamped" has no branch of its own and is drawn by DrawRect, as "rect" is.
        if (name == "line")
            r = image.DrawLine(c.x1, c.y1, c.x2, c.y2, 2, 5, false);
        else if (name == "filled")
            r = image.FillRect(c.x1, c.y1, c.x2, c.y2, 2, 5, false);
        else
            r = image.DrawRect(c.x1, c.y1, c.x2, c.y2, 2, 5, false);
        EXPECT_EQ(5, Index(c.setX, c.setY));
        EXPECT_EQ(2, Pal(c.setX, c.setY));
        EXPECT_EQ(0, Index(c.clearX, c.clearY));
        EXPECT_EQ(c.dirty.left, r.left);
        EXPECT_EQ(c.dirty.top, r.top);
        EXPECT_EQ(c.dirty.right, r.right);
        EXPECT_EQ(c.dirty.bottom, r.bottom);
        // The display follows the tiles: entry 2 x 16 + 5 of the palette.
        EXPECT_EQ(Raw(palette.colours[37]), image.GetPixel(c.setX, c.setY));
    }
}

TEST_F(ChrEdit, KeepPaletteLeavesTheTilePaletteForTheDrawingOnly)
{
    Make(1, 1);
    image.SetTilePaletteInRect(0, 0, 7, 7, 3);
    image.DrawLine(0, 0, 3, 0, 9, 4, true);
    // The line asked for palette 9, but the last argument kept the tile's 3. That setting must end
    // with the call, or the second line could not change the palette.
    EXPECT_EQ(3, Pal(0, 0));
    EXPECT_EQ(4, Index(3, 0));
    EXPECT_FALSE(image.GetKeepPalette());
    image.DrawLine(0, 1, 3, 1, 9, 4, false);
    // The line lies in row 1 and (0, 0) is read: the palette number belongs to the whole tile, not
    // to a pixel.
    EXPECT_EQ(9, Pal(0, 0));
}

TEST_F(ChrEdit, FilledRectangleSetsTheInteriorWithoutThePen)
{
    // A brush whose only point lies ten rows below the centre shows where the pen went.
    CBrushList brushes;
    BrushShape shape;
    shape.points.push_back(BrushPoint{0, 10, 100});
    // The shape's extent has to match its points, since the returned rectangle is expected to grow
    // by it: the lowest border row 3 plus 10 gives the bottom 13 checked below.
    shape.bottom = 10;
    brushes.AddShape(shape);
    BrushScope scope(&brushes);
    // Two tiles high, 16 rows, so that the pen's marks ten rows down (rows 11 to 13) still fall
    // inside the image.
    Make(1, 2);
    image.SetSoftPen(true);
    image.SetPenSize(1);
    // Border pixel (1, 2) leaves its pen mark at (1, 12) and corner (3, 3) at (3, 13). The
    // interior is the single pixel (2, 2), whose mark would be (2, 12).
    RECT r = image.FillRect(1, 1, 3, 3, 0, 7, false);
    EXPECT_EQ(7, Index(2, 2));   // the centre
    EXPECT_EQ(0, Index(2, 12));  // ... without the pen
    EXPECT_EQ(7, Index(1, 12));  // the border with it
    EXPECT_EQ(7, Index(3, 13));
    EXPECT_EQ(13, r.bottom);
}

TEST_F(ChrEdit, SoftPenBlendsTowardsTheColourAndTakesTheNearestEntry)
{
    // White in the remaining entries keeps them far from the blend, so entry 2 is the one nearest
    // match.
    palette.colours.assign(256, 0x00FFFFFF);
    palette.colours[0] = 0x000000;  // old colour
    palette.colours[1] = 0x3264C8;  // new colour (red 200, green 100, blue 50)
    palette.colours[2] = 0x193264;  // half way: (100, 50, 25)
    CBrushList brushes;
    BrushShape shape;
    // One pixel to the right of the centre at a strength of 50 percent: red 200 x 50 / 100 = 100,
    // green 50, blue 25, which is exactly entry 2.
    shape.points.push_back(BrushPoint{1, 0, 50});
    shape.right = 1;
    brushes.AddShape(shape);
    BrushScope scope(&brushes);
    Make(1, 1);
    image.SetSoftPen(true);
    image.SetPenSize(1);
    // The centre (2, 2) takes the new index itself, while its neighbour (3, 2) takes the entry
    // found for the blend. The rectangle therefore reaches x = 3.
    RECT r = image.Plot(2, 2, 0, 1);
    EXPECT_EQ(1, Index(2, 2));
    EXPECT_EQ(2, Index(3, 2));
    EXPECT_EQ(3, r.right);
    // A pen size the table does not have sets the centre only.
    image.SetPenSize(2);
    r = image.Plot(5, 5, 0, 1);
    EXPECT_EQ(0, Index(6, 5));
    EXPECT_EQ(5, r.right);
}

TEST_F(ChrEdit, EllipseStepsGrowWithItsSize)
{
    // A position is taken at both ends of the half turn, so n steps a degree give 180 x n + 1
    // positions: 181, 361 and 541. Each position is plotted twice, once in the upper and once in
    // the lower half. The cases 90 and 91 pin down where the second step begins.
    struct Case {
        int x2, y2, plots;
    } cases[] = {
        {20, 10, 2 * 181},  // one step a degree
        {90, 10, 2 * 181},
        {91, 10, 2 * 361},   // two steps
        {199, 50, 2 * 541},  // 200 pixels wide: three steps a degree
    };
    for (const auto& c : cases) {
        CountingImage counting;
        // 256 x 64 pixels, large enough for the widest case, which ends at (199, 50).
        ASSERT_TRUE(counting.Create(32, 8, 0, 7));
        counting.DrawEllipse(0, 0, c.x2, c.y2, 0, 1, false);
        EXPECT_EQ(c.plots, counting.plots) << c.x2;
    }
}

TEST_F(ChrEdit, EllipsePointsAndFilling)
{
    Make(2, 2);
    // The box (0, 0) to (10, 6) has its centre at (5, 3) and radii of 5 and 3, which gives the
    // points checked below. The box corner (0, 0) lies outside the curve and must stay clear.
    RECT r = image.FillEllipse(0, 0, 10, 6, 1, 3, false);
    EXPECT_EQ(3, Index(10, 3));  // angle 0: (rx + cx, cy)
    EXPECT_EQ(3, Index(5, 0));   // 90 degrees: top and bottom
    EXPECT_EQ(3, Index(5, 6));
    EXPECT_EQ(3, Index(5, 3));  // between the halves
    EXPECT_EQ(0, Index(0, 0));
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(10, r.right);
    Make(2, 2);
    image.DrawEllipse(0, 0, 10, 6, 1, 3, false);
    // The outline alone leaves the centre clear, so the 3 found there before came from the
    // filling.
    EXPECT_EQ(0, Index(5, 3));
}

TEST_F(ChrEdit, FloodFillFillsTheRegionOfEqualColourAndIndex)
{
    Make(2, 1);
    image.DrawLine(4, 0, 4, 7, 0, 1, false);  // a wall
    // The wall in column 4 spans the full height, so the fill stops at column 3 and cannot get
    // round to column 5. The returned rectangle covers the filled pixels, not the whole image.
    RECT r = image.FloodFill(0, 0, 0, 2, false);
    EXPECT_EQ(2, Index(3, 7));
    EXPECT_EQ(1, Index(4, 3));
    EXPECT_EQ(0, Index(5, 3));
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(3, r.right);
    EXPECT_EQ(7, r.bottom);
}

TEST_F(ChrEdit, FloodFillWithTheStartValueChangesNothing)
{
    Make(1, 1);
    // Clears the flags first, so that a non-zero summary afterwards could come from the fill
    // alone. The rectangle returned is just the start point.
    image.ClearTileFlags();
    RECT r = image.FloodFill(3, 4, 0, 0, false);
    EXPECT_EQ(3, r.left);
    EXPECT_EQ(3, r.right);
    EXPECT_EQ(4, r.top);
    EXPECT_EQ(4, r.bottom);
    EXPECT_EQ(0, image.GetFlagSummary());
}

TEST_F(ChrEdit, FloodFillEndsWhenTheNewColourLooksLikeTheOld)
{
    // Two entries of the same colour: the filled pixels still match the target's display.
    palette.colours[1] = palette.colours[0];
    Make(1, 1);
    image.RefreshDisplay(true, nullptr);
    // A fill that judged by colour alone would take its own pixels for unfilled ones and go round
    // them again. Reaching the far corner (7, 7) shows that it both ends and covers the tile.
    image.FloodFill(0, 0, 0, 1, false);
    EXPECT_EQ(1, Index(7, 7));
}

TEST_F(ChrEdit, FlipTileVerticalThenHorizontalTurnsIt)
{
    Make(1, 1);
    BYTE pixels[64];
    Pattern(pixels, 1);
    image.SetTile(0, TileOf(pixels), false);
    image.FlipTile(0, true, false, false);
    image.FlipTile(0, false, true, true);
    ChrTile tile = image.GetTile(0);
    // Row r becomes 7 - r and column c becomes 7 - c, so pixel r x 8 + c moves to 63 minus that
    // number. Pixel 0 ends up at 63.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(pixels[63 - i], tile.pixels[i]);
    EXPECT_EQ(0x60, tile.flags & 0x60);
}

TEST_F(ChrEdit, FindTileReportsTheFlipOfTheMatch)
{
    BYTE a[64], mirrored[64], flippedDown[64], turned[64];
    Pattern(a, 2);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            mirrored[r * 8 + c] = a[r * 8 + 7 - c];
            flippedDown[r * 8 + c] = a[(7 - r) * 8 + c];
            turned[r * 8 + c] = a[(7 - r) * 8 + 7 - c];
        }
    Make(3, 2);
    // Stored with palette 5 and looked up with palette 1: a match depends on the pixels, not on
    // the palette number.
    image.SetTile(4, TileOf(a, 5), false);
    // The result is the tile number plus 0x10000 times the flip: 1 for left-right, 2 for
    // top-bottom, 3 for both. A tile that matches as it stands must come back without a flip even
    // when flips are allowed, and a mirrored one gives -1 when they are not.
    struct Case {
        const BYTE* wanted;
        bool flips;
        int found;
    } cases[] = {
        {a, false, 4},
        {a, true, 4},
        {mirrored, true, 4 + 0x10000},
        {flippedDown, true, 4 + 0x20000},
        {turned, true, 4 + 0x30000},
        {mirrored, false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.found, image.FindTile(TileOf(c.wanted, 1), c.flips, nullptr));
    // Only the rectangle is searched (right and bottom exclusive).
    RECT left{0, 0, 1, 2};
    EXPECT_EQ(-1, image.FindTile(TileOf(a), false, &left));
    // Column 1, row 1 of a grid three tiles wide: 1 x 3 + 1 = tile 4 and no other.
    RECT second{1, 1, 2, 2};
    EXPECT_EQ(4, image.FindTile(TileOf(a), false, &second));
}

TEST_F(ChrEdit, OptimizedCopyRenumbersDuplicatesAndFlips)
{
    BYTE a[64], b[64], mirrored[64];
    Pattern(a, 3);
    Pattern(b, 4);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            mirrored[r * 8 + c] = a[r * 8 + 7 - c];
    Make(2, 2);
    image.SetTile(0, TileOf(a, 1), false);
    image.SetTile(1, TileOf(mirrored, 2), false);
    image.SetTile(2, TileOf(b, 3), false);
    image.SetTile(3, TileOf(a, 4), false);  // a duplicate that differs in its palette only
    std::unique_ptr<CChrImage> copy;
    std::vector<RenumberEntry> list;
    ASSERT_TRUE(image.BuildOptimizedCopy(copy, list, true, nullptr, nullptr, false, true));
    // One entry for each old tile, in order, then an end entry with -1, hence five for four tiles.
    // Tile 1 is found as the mirror of tile 0 and gets flip 1; b becomes the second kept tile and
    // moves from 2 to 1.
    struct Expected {
        int oldIndex, newIndex, flip;
    } expected[] = {
        {0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 0, 0}, {-1, -1, 0},
    };
    ASSERT_EQ(5u, list.size());
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(expected[i].oldIndex, list[i].oldIndex) << i;
        EXPECT_EQ(expected[i].newIndex, list[i].newIndex) << i;
        EXPECT_EQ(expected[i].flip, list[i].flip) << i;
    }
    EXPECT_EQ(0, std::memcmp(copy->GetTile(1).pixels, b, 64));
    // Two different tiles remain, so place 3 is left over in the copy and still carries the edit
    // mark.
    EXPECT_EQ(image.GetEditMark(), copy->GetTile(3).flags);
    // The backup tiles stay in the old order: number 1 is still the mirrored tile, although b now
    // stands at that place.
    EXPECT_EQ(0, std::memcmp(copy->GetBackupTile(1).pixels, mirrored, 64));
}

TEST_F(ChrEdit, OptimizedCopyFailsWithoutTilesOrWithAnEmptyRectangle)
{
    std::unique_ptr<CChrImage> copy;
    std::vector<RenumberEntry> list;
    EXPECT_FALSE(image.BuildOptimizedCopy(copy, list, false, nullptr, nullptr, false, true));
    Make(2, 2);
    RECT empty{0, 0, 0, 0};
    EXPECT_FALSE(image.BuildOptimizedCopy(copy, list, false, nullptr, &empty, false, true));
    EXPECT_EQ(nullptr, copy.get());
}

TEST_F(ChrEdit, OptimizedCopyOutsideTheRectangleAndUnselectedTilesKeepTheirPlace)
{
    BYTE a[64];
    Pattern(a, 5);
    Make(3, 1);
    image.SetTile(0, TileOf(a), false);
    // The same picture as tile 0, which lies outside the rectangle. A search of the whole copy
    // would renumber tile 2 to 0.
    image.SetTile(2, TileOf(a), false);
    RECT rect{1, 0, 3, 1};
    std::unique_ptr<CChrImage> copy;
    std::vector<RenumberEntry> list;
    ASSERT_TRUE(image.BuildOptimizedCopy(copy, list, false, nullptr, &rect, false, true));
    EXPECT_EQ(0, list[0].newIndex);  // outside: copied in place
    EXPECT_EQ(1, list[1].newIndex);  // the blank tile goes to the first free place
    EXPECT_EQ(2, list[2].newIndex);  // only tiles of the rectangle are searched
}

TEST_F(ChrEdit, OptimizedCopyMatchesOnlyTilesAlreadyPlaced)
{
    // Keeping places, an unselected tile's place holds nothing in the copy yet; a blank
    // selected tile must not be renumbered onto it.
    BYTE a[64];
    Pattern(a, 6);
    Make(2, 1);
    image.SetTile(0, TileOf(a), false);
    // One byte for each tile, in tile order: tile 0 is not selected, tile 1 is.
    BYTE selection[2] = {0, 1};
    std::unique_ptr<CChrImage> copy;
    std::vector<RenumberEntry> list;
    ASSERT_TRUE(image.BuildOptimizedCopy(copy, list, false, selection, nullptr, true, true));
    EXPECT_EQ(0, list[0].newIndex);
    EXPECT_EQ(1, list[1].newIndex);
    EXPECT_EQ(0, list[1].flip);
}

TEST_F(ChrEdit, AddTileTakesTheFirstUnflaggedTile)
{
    Make(3, 1);
    image.ClearTileFlags();
    BYTE a[64];
    Pattern(a, 7);
    // Writes tile 0 back unchanged just to flag it, so that the first AddTile has to pass over it.
    image.SetTile(0, image.GetTile(0), true);
    EXPECT_EQ(1, image.AddTile(TileOf(a, 2)));
    EXPECT_EQ(2, image.GetTile(1).palette);
    EXPECT_EQ(image.GetEditMark(), image.GetTile(1).flags);
    EXPECT_EQ(2, image.AddTile(TileOf(a)));
    // Each added tile is flagged in turn, so with three tiles the third call finds no free one and
    // reports -1.
    EXPECT_EQ(-1, image.AddTile(TileOf(a)));
}

TEST_F(ChrEdit, CellDataRoundTripAndTransparentStretch)
{
    Make(1, 1);
    image.DrawLine(0, 0, 2, 0, 4, 9, false);
    BYTE data[12];
    // A filler different from the expected values, so that a byte GetCellData does not write
    // cannot pass for a result.
    std::memset(data, 0xAA, sizeof(data));
    image.GetCellData(data, 3, 2, POINT{0, 0});  // a 3 x 2 block: 12 bytes
    EXPECT_EQ(9, data[0]);
    EXPECT_EQ(4, data[1]);
    // Each pixel takes two bytes, index then palette, so a row of three takes six and byte 6 opens
    // the second row.
    EXPECT_EQ(0, data[6]);

    CChrImage other;
    ASSERT_TRUE(other.Create(1, 1, 0, 7));
    CDibImage block;
    ASSERT_TRUE(block.Create(3, 2, 1, 24, 0));
    // Block pixel (2, 0) lands at (4 + 2, 5 + 0) = (6, 5).
    other.PasteCellData(block, data, POINT{4, 5});
    int p, i;
    other.GetPixelIndex(6, 5, &p, &i);
    EXPECT_EQ(9, i);
    EXPECT_EQ(4, p);

    // Transparent samples (palette 255) leave the image as it was.
    BYTE transparent[8] = {3, 255, 3, 255, 3, 255, 3, 255};
    other.StretchCellData(transparent, 2, 2, RECT{4, 5, 7, 6}, nullptr);
    other.GetPixelIndex(6, 5, &p, &i);
    EXPECT_EQ(9, i);
    // A sampled pixel: the block stretched from 2 x 2 to 4 x 2.
    BYTE two[8] = {1, 2, 5, 2, 6, 2, 7, 2};
    // The target's right and bottom are inclusive, so 0 to 3 is four pixels. Target x 2 samples
    // column 2 x 2 / 4 = 1, index 5, and (1, 1) samples column 0 of the second row, index 6.
    other.StretchCellData(two, 2, 2, RECT{0, 0, 3, 1}, nullptr);
    other.GetPixelIndex(2, 0, &p, &i);
    EXPECT_EQ(5, i);
    other.GetPixelIndex(1, 1, &p, &i);
    EXPECT_EQ(6, i);
    // A filter that rejects colour number 2 x 16 + 7.
    std::vector<int> filter(1 + 64, 1);
    // Entry 0 holds the count and colour number n is looked up at 1 + n, where zero rejects it.
    filter[0] = 64;
    filter[1 + 39] = 0;
    // Rows 2 and 3 have not been written before, so a 0 at (3, 3) means that the pixel was
    // skipped, while its neighbour with index 6 passed.
    other.StretchCellData(two, 2, 2, RECT{0, 2, 3, 3}, &filter);
    other.GetPixelIndex(3, 3, &p, &i);
    EXPECT_EQ(0, i);
    other.GetPixelIndex(0, 3, &p, &i);
    EXPECT_EQ(6, i);
}

TEST_F(ChrEdit, RemapsUseExclusiveUpperBounds)
{
    Make(2, 1);
    image.FillRect(0, 0, 15, 7, 1, 3, false);
    image.ClearTileFlags();
    // Laid out like the filter: entry 0 is set apart and value k is looked up at 1 + k. Here each
    // value maps to the next one.
    std::vector<int> table(1 + 256);
    for (int k = 0; k < 256; ++k)
        table[1 + k] = k + 1;
    EXPECT_EQ(0, image.RemapPixelIndices(5, 0, 5, 7, table, 0));  // equal x: nothing
    EXPECT_EQ(0, image.GetFlagSummary());
    // Columns and rows 2 and 3 make four pixels, which is the count returned. Colour number 19
    // becomes 20 = 1 x 16 + 4, seen as index 4.
    EXPECT_EQ(4, image.RemapPixelIndices(2, 2, 4, 4, table, 0));  // mode 7: entry 1 + 16 + 3
    EXPECT_EQ(4, Index(3, 3));
    EXPECT_EQ(3, Index(4, 4));
    // Bounds in pixels that cover just the second tile. Its palette 1 becomes 2, and the first
    // tile keeps 1.
    image.RemapTilePalettes(8, 0, 16, 8, table);
    EXPECT_EQ(2, Pal(9, 0));
    EXPECT_EQ(1, Pal(0, 0));
}

TEST_F(ChrEdit, TileCopiesAndCutsCarryRecords)
{
    Make(3, 2);
    image.FillRect(8, 0, 15, 7, 6, 2, false);
    CChrImage piece;
    ASSERT_TRUE(piece.Create(2, 1, 0, 7));
    image.CopyTilesTo(piece, POINT{8, 0});
    EXPECT_EQ(6, piece.GetTile(0).palette);
    EXPECT_EQ(2, piece.GetTile(0).pixels[9]);
    EXPECT_EQ(image.GetPixel(8, 0), piece.GetPixel(0, 0));
    // The image is 24 x 16 pixels, so the second tile of the piece would start at x = 24, past the
    // right edge. It must come out blank, not keep what the earlier copy put there.
    image.CutTilesTo(piece, POINT{16, 8});  // the last tile and one outside
    EXPECT_EQ(0, piece.GetTile(1).palette);
    // Fetches tile 1 again, since the cut before it overwrote the piece. The source loses its
    // pixels and its palette number and is flagged as edited.
    image.CutTilesTo(piece, POINT{8, 0});
    EXPECT_EQ(0, Index(9, 1));
    EXPECT_EQ(0, Pal(9, 1));
    EXPECT_EQ(image.GetEditMark(), image.GetTile(1).flags);
    // The rectangle starts at row 8, so the piece's first tile goes to tile 3, where pixel (1, 9)
    // is read.
    image.PasteTilesFrom(piece, RECT{0, 8, 16, 16});
    EXPECT_EQ(2, Index(1, 9));
    EXPECT_EQ(6, Pal(1, 9));
}

TEST_F(ChrEdit, ClearRectKeepsPalettes)
{
    Make(1, 1);
    image.FillRect(0, 0, 7, 7, 5, 3, false);
    // Corners given in reverse are put in order, and both ends are inclusive: columns and rows 2
    // to 6 are cleared.
    RECT r = image.ClearRect(6, 6, 2, 2);
    EXPECT_EQ(0, Index(4, 4));
    EXPECT_EQ(3, Index(1, 1));
    EXPECT_EQ(5, Pal(4, 4));
    EXPECT_EQ(2, r.left);
    EXPECT_EQ(6, r.bottom);
    image.ClearAll();
    EXPECT_TRUE(image.IsBlank());
}

TEST_F(ChrEdit, RotateByHalfATurnAndAZeroScale)
{
    Make(1, 1);
    image.SetPixelIndexLinked(1, 2, 3, 7);
    CChrImage target;
    // In a tile of eight pixels half a turn takes (1, 2) to (7 - 1, 7 - 2) = (6, 5).
    image.RotateScaleTo(target, 180.0, 1.0, 1.0, false);
    int p, i;
    target.GetPixelIndex(6, 5, &p, &i);
    EXPECT_EQ(7, i);
    EXPECT_EQ(3, p);
    EXPECT_EQ(Raw(palette.colours[3 * 16 + 7]), target.GetPixel(6, 5));
    // A zero scale samples nothing rather than pixels at undefined places.
    image.RotateScaleTo(target, 0.0, 0.0, 1.0, true);
    EXPECT_EQ(2, target.GetTileWidth());
    EXPECT_TRUE(target.IsBlank());
}

TEST_F(ChrEdit, RotateCellDataMarksSamplesOutsideTransparent)
{
    Make(1, 1);
    BYTE data[3 * 2 * 2] = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0};
    CDibImage target;
    ASSERT_TRUE(target.Create(3, 2, 1, 24, 0));
    // The bytes are replaced in place, so the samples have to come from the state before the turn:
    // (0, 0) takes the 6 of the last cell while that cell takes the 1 of the first.
    image.RotateCellData(target, data, 0, 0, 2, 1, 180.0);
    // Half a turn about (1, 0.5): (0, 0) samples (2, 1).
    EXPECT_EQ(6, data[0]);
    EXPECT_EQ(1, data[10]);
    BYTE row[4 * 2] = {1, 0, 2, 0, 3, 0, 4, 0};
    CDibImage line;
    ASSERT_TRUE(line.Create(4, 1, 1, 24, 0));
    image.RotateCellData(line, row, 0, 0, 3, 0, 90.0);
    EXPECT_EQ(255, row[1]);  // (0, 0) samples (1, -1), outside the block
    EXPECT_EQ(0, row[0]);
    EXPECT_EQ(1, line.GetPixel(0, 0));
}
