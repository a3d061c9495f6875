// Tests of CDibImage: layout, pixels, pen shapes, lines, fills, flips, rotation, BMP files.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "graphics/DibImage.h"

#include <set>
#include <utility>

namespace {
using PointSet = std::set<std::pair<int, int>>;

// Every pixel that is not 0.
PointSet SetPixels(const CDibImage& image)
{
    PointSet points;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetPixel(x, y) != 0)
                points.insert({x, y});
    return points;
}

// The drawing methods return rectangles whose right and bottom are the last pixel touched, not one
// past it: a single pixel at (5, 5) gives 5, 5, 5, 5.
bool SameRect(const RECT& r, int l, int t, int rt, int b)
{
    return r.left == l && r.top == t && r.right == rt && r.bottom == b;
}
}  // namespace

TEST(DibImage, StrideFollowsWidthAndDepth)
{
    // Rows are padded to whole 32-bit units: 33 pixels of 1 bit need two units, 8 bytes, and 5
    // pixels of 24 bits are 120 bits, four units, 16 bytes.
    struct Case {
        int width, bpp, stride;
    } cases[] = {
        {3, 1, 4}, {33, 1, 8},  {8, 4, 4},   {9, 4, 8},   {5, 8, 8},
        {4, 8, 4}, {5, 24, 16}, {4, 24, 12}, {3, 32, 12},
    };
    for (const auto& c : cases) {
        CDibImage image;
        ASSERT_TRUE(image.Create(c.width, 2, 1, c.bpp, 0));
        EXPECT_EQ(c.stride, image.GetStride()) << c.width << "x" << c.bpp;
        // Four bytes for each of the 2^bpp colours: 8 bytes at 1 bit, 1024 at 8. Deeper images
        // have no palette.
        size_t palette = c.bpp <= 8 ? (4u << c.bpp) : 0;
        // 54 is the 14-byte file header and the 40-byte info header, which the buffer holds in
        // front of palette and rows.
        EXPECT_EQ(54 + palette + c.stride * 2, image.GetLength());
        const BYTE* b = image.GetBuffer();
        EXPECT_EQ('B', b[0]);
        EXPECT_EQ('M', b[1]);
    }
}

TEST(DibImage, PixelsKeepTheirStoredLayout)
{
    struct Case {
        int bpp;
        DWORD value;
        DWORD stored;
        int byteOffset;
        BYTE byte;
    } cases[] = {
        {1, 1, 1, 0, 0x20},        // x = 2: bit 5 of the first byte
        {4, 0x1A, 0x0A, 1, 0xA0},  // x = 2: high nibble of byte 1, masked to 4 bits
        {8, 0x1FE, 0xFE, 2, 0xFE},
        {24, 0x00112233, 0x112233, 6, 0x33},  // blue first
        {32, 0xFF112233, 0xFF112233, 8, 0x33},
    };
    for (const auto& c : cases) {
        CDibImage image;
        ASSERT_TRUE(image.Create(4, 3, 1, c.bpp, 0));
        ASSERT_TRUE(image.SetPixel(2, 0, c.value));
        // The wide type keeps 0xFF112233 positive, apart from the -1 that stands for a position
        // outside the image.
        EXPECT_EQ(static_cast<long long>(c.stored), image.GetPixel(2, 0)) << c.bpp;
        // Row 0 of the image is the last row of the buffer.
        const BYTE* topRow = image.GetBits() + image.GetStride() * 2;
        EXPECT_EQ(c.byte, topRow[c.byteOffset]) << c.bpp;
        EXPECT_EQ(-1, image.GetPixel(4, 0));
        EXPECT_EQ(-1, image.GetPixel(0, -1));
        EXPECT_FALSE(image.SetPixel(4, 0, 1));
        EXPECT_FALSE(image.SetPixel(0, -1, 1));
    }
}

TEST(DibImage, SetPixelColorWritesBlueGreenRed)
{
    CDibImage image;
    ASSERT_TRUE(image.Create(2, 2, 1, 24, 0));
    // The argument is a COLORREF with red in the low byte, here red 1, green 2, blue 3. GetPixel
    // returns the stored order with blue lowest, hence 0x010203.
    EXPECT_TRUE(image.SetPixelColor(1, 1, 0x030201));
    EXPECT_EQ(0x010203, image.GetPixel(1, 1));
    CDibImage indexed;
    ASSERT_TRUE(indexed.Create(2, 2, 1, 8, 0));
    // At 8 bits the call answers true although the pixel stays 0, so its result does not prove
    // that a colour was written.
    EXPECT_TRUE(indexed.SetPixelColor(0, 0, 0x030201));
    EXPECT_EQ(0, indexed.GetPixel(0, 0));
}

TEST(DibImage, HardPenShapes)
{
    // low and high are the offsets of the touched rectangle from the pen position. Even sizes
    // reach one pixel further to the left and up: size 4 covers -2 to 1. Size 6 draws a single
    // pixel, as size 1 does.
    struct Case {
        int size;
        PointSet points;
        int low, high;
    } cases[] = {
        {1, {{5, 5}}, 0, 0},
        {6, {{5, 5}}, 0, 0},
        {2, {{4, 4}, {5, 4}, {4, 5}, {5, 5}}, -1, 0},
        {3, {{5, 4}, {4, 5}, {5, 5}, {6, 5}, {5, 6}}, -1, 1},
        {4,
         {{4, 3}, {5, 3}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {4, 6}, {5, 6}},
         -2,
         1},
    };
    for (const auto& c : cases) {
        CDibImage image;
        ASSERT_TRUE(image.Create(11, 11, 1, 8, 0));
        image.SetPenSize(c.size);
        RECT r = image.Plot(5, 5, 7);
        EXPECT_EQ(c.points, SetPixels(image)) << "size " << c.size;
        EXPECT_TRUE(SameRect(r, 5 + c.low, 5 + c.low, 5 + c.high, 5 + c.high)) << c.size;
    }
    CDibImage image;
    ASSERT_TRUE(image.Create(11, 11, 1, 8, 0));
    image.SetPenSize(5);
    image.Plot(5, 5, 1);
    PointSet five = SetPixels(image);
    // A 5 x 5 square without its four corners: 25 - 4 = 21. (3, 3) is such a corner and (3, 4)
    // lies next to it on the edge.
    EXPECT_EQ(21u, five.size());
    EXPECT_EQ(0u, five.count({3, 3}));
    EXPECT_EQ(1u, five.count({3, 4}));
}

TEST(DibImage, PenRectangleIsClampedAtTheEdge)
{
    CDibImage image;
    ASSERT_TRUE(image.Create(4, 4, 1, 8, 0));
    RECT r = image.Plot(0, 0, 1);  // the initial pen is the size-3 plus
    EXPECT_EQ(3, image.GetPenSize());
    // The plus would reach from -1 to 1 in both directions. The returned rectangle is cut to the
    // image, and the two arms outside it are not drawn.
    EXPECT_TRUE(SameRect(r, 0, 0, 1, 1));
    EXPECT_EQ((PointSet{{0, 0}, {1, 0}, {0, 1}}), SetPixels(image));
}

TEST(DibImage, SoftPenBlendsOnlyAt24Bits)
{
    CDibImage image;
    ASSERT_TRUE(image.Create(5, 5, 1, 24, 0));
    image.Fill(0x0000C8);  // blue 200
    image.SetSoftPen(true);
    image.SetPenSize(1);
    // With the soft pen size 1 also touches the four direct neighbours, at half strength. The
    // rectangle is 3 x 3 although its corners, such as (1, 1), keep their colour.
    RECT r = image.Plot(2, 2, 0x000064);  // blue 100
    EXPECT_EQ(0x64, image.GetPixel(2, 2));
    EXPECT_EQ(0x96, image.GetPixel(2, 1));  // 200 + (100 - 200) * 50 / 100
    EXPECT_EQ(0xC8, image.GetPixel(1, 1));
    EXPECT_TRUE(SameRect(r, 1, 1, 3, 3));

    CDibImage indexed;
    ASSERT_TRUE(indexed.Create(5, 5, 1, 8, 0));
    indexed.SetSoftPen(true);
    indexed.SetPenSize(3);
    // Palette indices cannot be blended, so the soft pen sets just the one pixel here, even at
    // size 3, and the rectangle shrinks to match.
    RECT single = indexed.Plot(2, 2, 9);
    EXPECT_EQ((PointSet{{2, 2}}), SetPixels(indexed));
    EXPECT_TRUE(SameRect(single, 2, 2, 2, 2));
}

TEST(DibImage, LineWalksBresenham)
{
    CDibImage image;
    ASSERT_TRUE(image.Create(6, 4, 1, 8, 0));
    image.SetPenSize(1);
    // Both end points are drawn. The exact height is 0.33 at x = 1 and 0.67 at x = 2, so the step
    // to row 1 falls between them.
    RECT r = image.DrawLine(0, 0, 3, 1, 5);
    EXPECT_EQ((PointSet{{0, 0}, {1, 0}, {2, 1}, {3, 1}}), SetPixels(image));
    EXPECT_TRUE(SameRect(r, 0, 0, 3, 1));

    CDibImage steep;
    ASSERT_TRUE(steep.Create(6, 6, 1, 8, 0));
    steep.SetPenSize(1);
    // Steeper than wide, so there is one pixel per row. At y = 2 the exact x is 0.5, and this tie
    // goes to the end point's column 0. The rectangle comes back ordered although the line runs up
    // and left.
    r = steep.DrawLine(1, 4, 0, 0, 5);
    EXPECT_EQ((PointSet{{1, 4}, {1, 3}, {0, 2}, {0, 1}, {0, 0}}), SetPixels(steep));
    EXPECT_TRUE(SameRect(r, 0, 0, 1, 4));
}

TEST(DibImage, RectanglesAndEllipses)
{
    CDibImage image;
    ASSERT_TRUE(image.Create(6, 6, 1, 8, 0));
    image.SetPenSize(1);
    // The corners are given in reverse and count as part of the rectangle: columns 1 to 4 and rows
    // 1 to 3, 12 pixels, less the two inside, leave 10.
    RECT r = image.DrawRect(4, 3, 1, 1, 2);
    EXPECT_TRUE(SameRect(r, 1, 1, 4, 3));
    EXPECT_EQ(10u, SetPixels(image).size());  // 4 x 3 outline
    EXPECT_EQ(0, image.GetPixel(2, 2));

    CDibImage filled;
    ASSERT_TRUE(filled.Create(6, 6, 1, 8, 0));
    filled.SetPenSize(1);
    filled.FillRect(1, 1, 4, 3, 2);
    EXPECT_EQ(12u, SetPixels(filled).size());

    CDibImage ellipse;
    ASSERT_TRUE(ellipse.Create(9, 9, 1, 8, 0));
    ellipse.SetPenSize(1);
    // The corners bound the ellipse and are included, so it is centred on (4, 4) and touches
    // column 8 and row 0. The image corner (0, 0) stays outside it, even when filled.
    r = ellipse.DrawEllipse(0, 0, 8, 8, 1);
    EXPECT_TRUE(SameRect(r, 0, 0, 8, 8));
    EXPECT_EQ(1, ellipse.GetPixel(8, 4));
    EXPECT_EQ(1, ellipse.GetPixel(4, 0));
    EXPECT_EQ(0, ellipse.GetPixel(4, 4));
    ellipse.FillEllipse(0, 0, 8, 8, 1);
    EXPECT_EQ(1, ellipse.GetPixel(4, 4));
    EXPECT_EQ(0, ellipse.GetPixel(0, 0));
}

TEST(DibImage, FloodFillStaysInsideTheRegion)
{
    // A wall of 1s splits the image; the fill reaches round the corner but not past it.
    CDibImage image;
    ASSERT_TRUE(image.Create(6, 5, 1, 8, 0));
    for (int y = 0; y < 4; ++y)
        image.SetPixel(3, y, 1);
    image.SetPixel(1, 1, 1);
    // The wall in column 3 ends at row 3, which leaves row 4 as the way to the right side. The
    // rectangle bounds all filled pixels, so it spans the image although the wall and (1, 1) are
    // not changed.
    RECT r = image.FloodFill(0, 0, 2);
    EXPECT_EQ(2, image.GetPixel(5, 0));  // reached under the wall
    EXPECT_EQ(2, image.GetPixel(0, 4));
    EXPECT_EQ(1, image.GetPixel(1, 1));
    EXPECT_EQ(1, image.GetPixel(3, 0));
    EXPECT_TRUE(SameRect(r, 0, 0, 5, 4));

    CDibImage enclosed;
    ASSERT_TRUE(enclosed.Create(5, 5, 1, 8, 0));
    enclosed.SetPenSize(1);
    enclosed.DrawRect(0, 0, 4, 4, 1);
    r = enclosed.FloodFill(2, 2, 3);
    EXPECT_TRUE(SameRect(r, 1, 1, 3, 3));
    // The outline contributes 16 of the pixels that are not 0, and the 3 x 3 inside adds the other
    // 9.
    EXPECT_EQ(9, static_cast<int>(SetPixels(enclosed).size()) - 16);
    EXPECT_EQ(1, enclosed.GetPixel(0, 0));
}

TEST(DibImage, FloodFillWithThePresentValueChangesNothing)
{
    CDibImage image;
    ASSERT_TRUE(image.Create(4, 4, 1, 4, 0));
    image.SetPixel(1, 1, 3);
    std::vector<BYTE> before = image.CopyPackedImage();
    // A fill that searches for the old value while writing the same one would keep finding its own
    // pixels, so this case needs its own end. Just the start pixel is returned as the rectangle.
    RECT r = image.FloodFill(1, 1, 3);
    EXPECT_TRUE(SameRect(r, 1, 1, 1, 1));
    // A value wider than the depth is stored as its low bits: the same value again.
    image.FloodFill(1, 1, 0x13);
    EXPECT_EQ(before, image.CopyPackedImage());
}

TEST(DibImage, FlipsMirrorTheRegion)
{
    // Numbers the pixels 1 2 3 over 4 5 6, so that each expected list reads as the two rows after
    // the flip.
    auto make = [](CDibImage& image) {
        ASSERT_TRUE(image.Create(3, 2, 1, 8, 0));
        int v = 1;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                image.SetPixel(x, y, v++);
    };
    // Kind 1 swaps left and right, 2 swaps top and bottom, and 3 does both, which reverses the
    // whole list.
    struct Case {
        int kind;
        int expected[6];
    } cases[] = {
        {1, {3, 2, 1, 6, 5, 4}},
        {2, {4, 5, 6, 1, 2, 3}},
        {3, {6, 5, 4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        CDibImage image;
        make(image);
        // The region is given from its last corner to its first; the returned rectangle has them
        // in order.
        RECT r = image.FlipRegion(2, 1, 0, 0, c.kind);
        EXPECT_TRUE(SameRect(r, 0, 0, 2, 1));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(c.expected[i], image.GetPixel(i % 3, i / 3)) << "kind " << c.kind;
    }
}

TEST(DibImage, RotateScaleSamplesTheSource)
{
    CDibImage source;
    ASSERT_TRUE(source.Create(4, 4, 1, 8, 0));
    // Values run from 1 to 16, so a 0 in a result means that no source pixel was sampled there.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.SetPixel(x, y, 1 + x + 4 * y);

    CDibImage same;
    source.RotateScaleTo(same, 0, 1, 1, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(source.GetPixel(x, y), same.GetPixel(x, y));

    CDibImage zoomed;
    // With false the output keeps the size of the source, so a zoom of 2 shows only its middle 2 x
    // 2 pixels: the corners (0, 0) and (3, 3) come from (1, 1) and (2, 2).
    source.RotateScaleTo(zoomed, 0, 2, 2, false);
    EXPECT_EQ(source.GetPixel(1, 1), zoomed.GetPixel(0, 0));
    EXPECT_EQ(source.GetPixel(2, 2), zoomed.GetPixel(3, 3));

    CDibImage doubled;
    // True doubles both sides and centres the picture. 4 becomes 8, which leaves a border of 2, so
    // source (0, 0) lands on (2, 2) and (3, 3) on (5, 5).
    source.RotateScaleTo(doubled, 0, 1, 1, true);
    EXPECT_EQ(8, doubled.GetWidth());
    EXPECT_EQ(8, doubled.GetHeight());
    EXPECT_EQ(0, doubled.GetPixel(1, 1));
    EXPECT_EQ(source.GetPixel(0, 0), doubled.GetPixel(2, 2));
    EXPECT_EQ(source.GetPixel(3, 3), doubled.GetPixel(5, 5));

    CDibImage flat;  // a zero scale samples nothing rather than overflowing
    source.RotateScaleTo(flat, 30, 0, 0, false);
    EXPECT_EQ(4, flat.GetWidth());
}

TEST(DibImage, CopiesCutsAndStretches)
{
    CDibImage source;
    ASSERT_TRUE(source.Create(4, 4, 1, 8, 0));
    source.SetPaletteEntry(5, RGBQUAD{1, 2, 3, 0});
    source.SetPixel(2, 1, 5);
    CDibImage part;
    ASSERT_TRUE(part.Create(2, 2, 1, 8, 0));
    // Takes a block of part's size starting at (1, 1), so source (2, 1) becomes part (1, 0). The
    // palette comes along, and the pixel taken is left as 0 in the source.
    source.CutTo(part, 1, 1);
    EXPECT_EQ(5, part.GetPixel(1, 0));
    EXPECT_EQ(3, part.GetPaletteEntry(5).rgbRed);
    EXPECT_EQ(0, source.GetPixel(2, 1));

    CDibImage big;
    ASSERT_TRUE(big.Create(4, 4, 1, 8, 0));
    // Here right and bottom are exclusive, unlike in the drawing methods. Each pixel doubles, so
    // (1, 0) covers columns 2 to 3 and rows 0 to 1.
    big.StretchFrom(part, RECT{0, 0, 4, 4});
    EXPECT_EQ((PointSet{{2, 0}, {3, 0}, {2, 1}, {3, 1}}), SetPixels(big));

    CDibImage target;
    ASSERT_TRUE(target.Create(3, 3, 1, 8, 0));
    // Exclusive edges again: a 2 x 2 block, placed with its first pixel at (1, 1).
    big.CopyRectTo(RECT{2, 0, 4, 2}, target, 1, 1);
    EXPECT_EQ((PointSet{{1, 1}, {2, 1}, {1, 2}, {2, 2}}), SetPixels(target));

    CDibImage colour;
    ASSERT_TRUE(colour.Create(2, 2, 1, 24, 0));
    // Going from 8 to 24 bits, an index is replaced by its palette colour: entry 5 has blue 1,
    // green 2, red 3 and gives 0x030201. No pixel of part has the value 0xFF.
    colour.PutMasked(part, 0, 0, 0xFF);
    EXPECT_EQ(0x030201, colour.GetPixel(1, 0));
    EXPECT_EQ(0, colour.GetPixel(0, 0));
}

TEST(DibImage, TraceOutlineFollowsTheBorder)
{
    CDibImage image;
    ASSERT_TRUE(image.Create(5, 5, 1, 8, 0));
    image.SetPenSize(1);
    image.FillRect(1, 1, 2, 2, 1);
    auto outline = image.TraceOutline(1, 1);
    ASSERT_TRUE(outline);
    // Down from (2,1), left along the bottom, up, right along the top: four corners.
    ASSERT_EQ(3, outline->GetCount());
    EXPECT_EQ(2, outline->Get(0).x);
    EXPECT_EQ(2, outline->Get(0).y);
    // Three pairs have the indices 0 to 2; reading past them gives -1 instead of failing.
    EXPECT_EQ(-1, outline->Get(3).x);

    CDibImage single;
    ASSERT_TRUE(single.Create(3, 3, 1, 8, 0));
    single.SetPixel(1, 1, 1);
    // A lone pixel has an outline object without pairs, while a start outside the image gives none
    // at all, so a caller has to test the pointer before the count.
    auto none = single.TraceOutline(1, 1);
    ASSERT_TRUE(none);
    EXPECT_EQ(0, none->GetCount());
    EXPECT_FALSE(single.TraceOutline(3, 0));
}

TEST(DibImage, PointStackAndPairArray)
{
    CFillPointStack stack;
    for (int i = 0; i < 1000; ++i)
        stack.Push(i, 70000 + i);  // kept as 16-bit values
    int x = 0, y = 0;
    ASSERT_TRUE(stack.Pop(x, y));
    EXPECT_EQ(999, x);
    EXPECT_EQ((70000 + 999) & 0xFFFF, y);
    // Each point takes two values, so there is room for 1280 points after the stack has grown to
    // hold the 1000 pushed. Points come back last in, first out, and 70999 returns as 5463, having
    // lost its upper bits.
    EXPECT_EQ(2u + 1280u * 2u, stack.GetCapacity());
    while (stack.Pop(x, y)) {
    }
    EXPECT_FALSE(stack.Pop(x, y));

    CHeapPairArray pairs;
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(i, pairs.Push(i, -i));
    // Removal moves the later pairs down by one. 39 remain, so index 39 now reads as -1, and Set
    // refuses it rather than appending.
    EXPECT_TRUE(pairs.RemoveAt(0));
    EXPECT_EQ(1, pairs.Get(0).x);
    EXPECT_EQ(-1, pairs.Get(39).x);
    EXPECT_FALSE(pairs.Set(39, 0, 0));
    EXPECT_TRUE(pairs.Set(38, 7, 8));
    EXPECT_EQ(8, pairs.Get(38).y);
}

// ------------------------------------------------------------------------------------
// BMP files

TEST(DibImageFiles, WriteThenReadIsExact)
{
    TempFolder folder;
    CDibImage image;
    ASSERT_TRUE(image.Create(5, 3, 1, 4, 0));
    image.SetPaletteEntry(3, RGBQUAD{10, 20, 30, 0});
    image.SetPixel(4, 2, 3);
    std::string path = folder.Path("a.bmp");
    ASSERT_TRUE(image.WriteBmp(path.c_str()));
    CDibImage back;
    // Has to exist before the read to catch what it reports; a successful read must report
    // nothing.
    MessageRecorder messages;
    ASSERT_TRUE(back.ReadBmp(path.c_str()));
    // Compares the whole buffer, so headers, palette and row padding must survive the file as well
    // as the pixels.
    EXPECT_EQ(image.CopyPackedImage(), back.CopyPackedImage());
    EXPECT_EQ(30, back.GetPixelColor(4, 2).rgbRed);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(DibImageFiles, DamagedFilesAreRefusedAndChangeNothing)
{
    CDibImage good;
    ASSERT_TRUE(good.Create(4, 4, 1, 8, 0));
    const std::vector<BYTE> valid = good.CopyPackedImage();

    // Offsets count from the 14-byte file header: 14 is the info header size, 18 the width, 22 the
    // height, 30 the compression and 46 the number of colours. Bytes are written lowest first, as
    // the format stores them.
    auto withU32 = [&](size_t offset, DWORD v) {
        std::vector<BYTE> b = valid;
        b[offset] = BYTE(v);
        b[offset + 1] = BYTE(v >> 8);
        b[offset + 2] = BYTE(v >> 16);
        b[offset + 3] = BYTE(v >> 24);
        return b;
    };
    auto withU16 = [&](size_t offset, WORD v) {
        std::vector<BYTE> b = valid;
        b[offset] = BYTE(v);
        b[offset + 1] = BYTE(v >> 8);
        return b;
    };
    // Each case damages one thing in a valid file. 0x4142 is stored as "BA", so only the second
    // letter is wrong; 0xFFFFFFFC is a width of -4; 257 is one colour more than 8 bits allow; 30
    // bytes end inside the info header.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"truncated rows", std::vector<BYTE>(valid.begin(), valid.end() - 1)},
        {"header only", std::vector<BYTE>(valid.begin(), valid.begin() + 30)},
        {"bad magic", withU16(0, 0x4142)},
        {"zero width", withU32(18, 0)},
        {"huge height", withU32(22, 0x7FFFFFFF)},
        {"negative width", withU32(18, 0xFFFFFFFC)},
        {"bad depth", withU16(28, 7)},
        {"compressed", withU32(30, BI_RLE8)},
        {"too many colours", withU32(46, 257)},
        {"bad header size", withU32(14, 0xFFFF)},
        {"empty", {}},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        std::string path = folder.Path("bad.bmp");
        WriteBytes(path, c.bytes);
        CDibImage image;
        // Differs from the file in size and depth and has a marked pixel, so even a partly applied
        // header would show in the comparison.
        ASSERT_TRUE(image.Create(2, 2, 1, 24, 0));
        image.SetPixel(1, 1, 0x123456);
        std::vector<BYTE> before = image.CopyPackedImage();
        MessageRecorder messages;
        EXPECT_FALSE(image.ReadBmp(path.c_str())) << c.name;
        EXPECT_EQ(before, image.CopyPackedImage()) << c.name;
        // Asserted rather than expected, because the next checks read the first message.
        ASSERT_EQ(1u, messages.Texts().size()) << c.name;
        EXPECT_NE(std::string::npos, messages.Texts()[0].find("Unknown format or damaged file.")) << c.name;
        EXPECT_NE(std::string::npos, messages.Texts()[0].find(path)) << c.name;
    }
}

TEST(DibImageFiles, PackedDibWithShortPaletteKeepsTheRowsInPlace)
{
    // 8 bpp, 2 x 1 pixels, two palette entries only: the rows follow those two.
    std::vector<BYTE> dib(40 + 8 + 4, 0);
    // Fields by offset: header size at 0, width at 4, height at 8, planes at 12, depth at 14 and
    // colours used at 32. A loader that assumed 256 entries would look for the row at 40 + 1024,
    // beyond these 52 bytes.
    dib[0] = 40;
    dib[4] = 2;
    dib[8] = 1;
    dib[12] = 1;
    dib[14] = 8;
    dib[32] = 2;
    dib[40 + 4 + 2] = 0xFF;  // entry 1 red
    dib[48] = 1;             // first pixel: index 1
    CDibImage image;
    ASSERT_TRUE(image.LoadPackedDib(dib.data(), dib.size()));
    EXPECT_EQ(1, image.GetPixel(0, 0));
    EXPECT_EQ(0xFF, image.GetPixelColor(0, 0).rgbRed);
    // The loaded image has the full 256 entries although the DIB brought two, so higher indices
    // still have a palette entry.
    EXPECT_EQ(256, image.GetColorCount());
    EXPECT_FALSE(image.LoadPackedDib(dib.data(), dib.size() - 1));
    EXPECT_EQ(1, image.GetPixel(0, 0));
}

TEST(DibImageFiles, PackedImageConstructorCopiesOrRefuses)
{
    CDibImage source;
    ASSERT_TRUE(source.Create(3, 2, 1, 1, 0));
    source.SetPixel(2, 1, 1);
    std::vector<BYTE> packed = source.CopyPackedImage();
    CDibImage copy(packed.data(), packed.size());
    EXPECT_EQ(packed, copy.CopyPackedImage());
    // A constructor cannot return a result, so data that is too short shows only through IsValid.
    CDibImage refused(packed.data(), packed.size() - 2);
    EXPECT_FALSE(refused.IsValid());
}

TEST(DibImage, CreateFromPartsChecksTheRows)
{
    BITMAPINFOHEADER info = {};
    info.biSize = 40;
    info.biWidth = 3;
    info.biHeight = 2;
    info.biPlanes = 1;
    info.biBitCount = 4;
    info.biClrUsed = 2;
    RGBQUAD palette[2] = {{0, 0, 0, 0}, {9, 8, 7, 0}};
    // Three pixels of 4 bits take 12 bits, padded to a 4-byte row. The second row is the image's
    // top one: 0x10 0x10 reads as 1, 0, 1 and an unused nibble.
    BYTE rows[8] = {0x00, 0x00, 0, 0, 0x10, 0x10, 0, 0};  // bottom row first
    CDibImage image;
    ASSERT_TRUE(image.CreateFromParts(info, palette, rows, sizeof(rows)));
    EXPECT_EQ(1, image.GetPixel(0, 0));
    EXPECT_EQ(0, image.GetPixel(1, 0));
    EXPECT_EQ(1, image.GetPixel(2, 0));
    EXPECT_EQ(7, image.GetPixelColor(2, 0).rgbRed);
    // Here the palette keeps the two entries named by biClrUsed, 8 bytes, and is not widened to
    // the 16 that the depth allows.
    EXPECT_EQ(54u + 8 + 8, image.GetLength());
    // One byte less than two rows of 4 is refused, and the image made before stays in place.
    EXPECT_FALSE(image.CreateFromParts(info, palette, rows, 7));
    EXPECT_EQ(1, image.GetPixel(0, 0));
}

TEST(DibImage, CreateRefusesWhatCannotBeHeld)
{
    CDibImage image;
    ASSERT_TRUE(image.Create(2, 2, 1, 8, 0));
    EXPECT_FALSE(image.Create(0, 1, 1, 7, 0));            // no such depth, even without rows
    EXPECT_FALSE(image.Create(0x7FFFFFFF, 1, 1, 32, 0));  // a row wider than a stride can say
    EXPECT_FALSE(image.Create(4, 4, 1, 4, 17));           // more colours than the depth has
    // None of the refused calls above may disturb the image that was already there.
    EXPECT_EQ(2, image.GetWidth());
    CDibImage empty;
    EXPECT_TRUE(empty.Create(0, 3, 1, 24, 0));  // no rows is allowed
    EXPECT_EQ(-1, empty.GetPixel(0, 0));
}
