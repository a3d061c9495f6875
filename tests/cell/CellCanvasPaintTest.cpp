// The cell canvas's painting read back as pixels: surround, backdrop, the cell's dots, grid,
// guide and dot lines, centre cross, image frame and the floating set, at several
// magnifications; and the geometry of its areas, invalidations and zoom scrolls.
#include "CellChrSupport.h"
#include "CellTestSupport.h"

#include "cell/ObjViewBase.h"
#include "tests/character/ChrDocTestSupport.h"

#include <memory>

namespace {

const char* const kCharacterPath = "C:\\cells\\hero.zcg";
const COLORREF kGrey = RGB(0x7F, 0x7F, 0x7F);

// A canvas with the test's options and current cell.
class TestCanvas : public CObjViewBase
{
public:
    CellCanvasOptions m_options;
    int m_cell = 0;
    CellCanvasOptions GetCanvasOptions() const override { return m_options; }
    int GetCurrentCell() override { return m_cell; }
};

// A 32-bit picture the canvas paints into, showing the logical pixels (left, top) on.
class Picture
{
public:
    Picture(int left, int top, int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap =
            ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = ::SelectObject(m_dc, m_bitmap);
        for (int i = 0; i < width * height; ++i)
            m_bits[i] = 0x00123456;
        ::SetViewportOrgEx(m_dc, -left, -top, nullptr);
        m_left = left;
        m_top = top;
    }
    ~Picture()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    void Paint(CObjViewBase& view)
    {
        CDC dc;
        dc.Attach(m_dc);
        view.OnDraw(&dc);
        dc.Detach();
        ::GdiFlush();
    }
    // The colour at logical pixel (x, y).
    COLORREF At(int x, int y) const
    {
        const DWORD p = m_bits[(y - m_top) * m_width + (x - m_left)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
    int m_width, m_height, m_left = 0, m_top = 0;
};

class CellCanvasPaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeNewDocument(m_chr, 7);
        m_chr.SetPathName(kCharacterPath, FALSE);
        // Character 1: colour 3 at its top-left dot, colour 5 at its dot (7, 7).
        ASSERT_TRUE(m_chr.GetImage()->SetPixelIndexLinked(8, 0, 0, 3));
        ASSERT_TRUE(m_chr.GetImage()->SetPixelIndexLinked(15, 7, 0, 5));
        m_doc.SetPathName("C:\\cells\\hero.zce", FALSE);
        m_doc.m_linked = &m_chr;
        m_doc.SetLinkedCharFile(kCharacterPath);
        ASSERT_EQ(m_doc.AddCell(), 0);
        // One 8 x 8 OBJ of character 1 at the cell origin.
        m_doc.GetCell(0)->AddObjValues(0, 0, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        m_doc.AddView(&m_view);
        // Solid lines unless a test asks for dots: every pixel of a line is then its colour.
        m_view.m_options.dotted = false;
    }
    void TearDown() override { m_doc.RemoveView(&m_view); }
    COLORREF Colour(int index) const { return m_palettes.m_palette.GetColorFor(index, 0, 7) & 0xFFFFFF; }
    // Paints the canvas area of logical pixels (left, top) to (left + w, top + h).
    std::unique_ptr<Picture> Paint(int m, int left, int top, int w, int h)
    {
        m_view.m_nMag = m;
        auto picture = std::make_unique<Picture>(left, top, w, h);
        picture->Paint(m_view);
        return picture;
    }

    OnePaletteLinks m_palettes;
    TestChrDoc m_chr;
    ChrDocLookup m_lookup{m_chr};
    TestObjDoc m_doc;
    TestCanvas m_view;
};

TEST_F(CellCanvasPaintTest, TheCellsDotsLieOnTheBackdropAroundTheOriginAtEveryMagnification)
{
    for (int m : {1, 2, 4, 7, 16}) {
        SCOPED_TRACE(m);
        // Grid off: only the cell, the backdrop and the centre cross are drawn.
        m_view.m_bGrid = 0;
        m_view.m_options.centreLine = false;
        const int ox = 256 * m, oy = 128 * m;
        auto p = Paint(m, ox - 40 * m, oy - 20 * m, 80 * m, 40 * m);
        // The middle pixel of a dot: dot (256, 128) shows colour 3, (263, 135) colour 5.
        EXPECT_EQ(p->At(ox + m / 2, oy + m / 2), Colour(3));
        EXPECT_EQ(p->At(ox + 7 * m + m / 2, oy + 7 * m + m / 2), Colour(5));
        // Colour 0 of the OBJ and the space around it show the backdrop (colour 0).
        EXPECT_EQ(p->At(ox + m + m / 2, oy + m / 2), Colour(0));
        EXPECT_EQ(p->At(ox - 30 * m, oy - 10 * m), Colour(0));
    }
}

TEST_F(CellCanvasPaintTest, BeyondTheCanvasIsGreyAndWithoutACellEverythingIs)
{
    m_view.m_bGrid = 0;
    auto p = Paint(1, 400, 200, 200, 100);
    EXPECT_EQ(p->At(500, 250), Colour(0));
    EXPECT_EQ(p->At(520, 250), kGrey);
    EXPECT_EQ(p->At(500, 270), kGrey);
    m_view.m_cell = -1;
    auto none = Paint(1, 400, 200, 200, 100);
    EXPECT_EQ(none->At(500, 250), kGrey);
    EXPECT_EQ(none->At(411, 211), kGrey);
}

TEST_F(CellCanvasPaintTest, WithoutTheLinkedPaletteTheBackdropIsBlack)
{
    m_palettes.m_open = false;
    m_view.m_bGrid = 0;
    auto p = Paint(2, 0, 0, 100, 100);
    EXPECT_EQ(p->At(51, 51), RGB(0, 0, 0));
}

TEST_F(CellCanvasPaintTest, CharacterLinesAreCountedOutwardFromTheOriginWithTheGuideEveryEighth)
{
    CellCanvasOptions& o = m_view.m_options;
    o.guide = true;  // 8 x 8 characters
    o.centreLine = false;
    o.imageFrame = false;
    o.dotGrid = false;
    auto p = Paint(1, 0, 0, 512, 256);
    const int y = 131;  // between two horizontal lines
    EXPECT_EQ(p->At(256, y), o.guideColour);
    EXPECT_EQ(p->At(256 + 8, y), o.gridColour);
    EXPECT_EQ(p->At(256 - 8, y), o.gridColour);
    EXPECT_EQ(p->At(256 + 64, y), o.guideColour);
    EXPECT_EQ(p->At(256 - 64, y), o.guideColour);
    EXPECT_EQ(p->At(256 - 56, y), o.gridColour);
    EXPECT_EQ(p->At(256 + 4, y), Colour(0));
    EXPECT_EQ(p->At(300, 128 + 64), o.guideColour);
    EXPECT_EQ(p->At(300, 128 - 8), o.gridColour);
    // A grid of 2 x 2 characters draws every second line.
    o.guide = false;
    o.gridWidth = 2;
    auto wide = Paint(1, 0, 0, 512, 256);
    EXPECT_EQ(wide->At(256 + 16, y), o.gridColour);
    EXPECT_EQ(wide->At(256 + 8, y), Colour(0));
    EXPECT_EQ(wide->At(256 - 8, y), Colour(0));
}

TEST_F(CellCanvasPaintTest, DotLinesAppearFromTheirMagnificationOn)
{
    CellCanvasOptions& o = m_view.m_options;
    o.centreLine = false;
    o.imageFrame = false;
    o.grid = false;
    for (int m : {7, 8}) {
        SCOPED_TRACE(m);
        const int ox = 256 * m, oy = 128 * m;
        auto p = Paint(m, ox - 20 * m, oy - 20 * m, 40 * m, 40 * m);
        // The left column of dot (250, 120): a dot line at 8, the backdrop at 7.
        const COLORREF expected = m >= 8 ? o.dotGridColour : Colour(0);
        EXPECT_EQ(p->At(250 * m, 120 * m + m / 2), expected);
        EXPECT_EQ(p->At(250 * m + m / 2, 120 * m + m / 2), Colour(0));
    }
}

TEST_F(CellCanvasPaintTest, DottedLinesLeaveEveryOtherPixelOfTheImage)
{
    CellCanvasOptions& o = m_view.m_options;
    o.dotted = true;
    o.centreLine = false;
    o.imageFrame = false;
    o.dotGrid = false;
    auto p = Paint(2, 0, 0, 1024, 512);
    const int x = (256 + 8) * 2;  // a vertical character line
    int line = 0, image = 0;
    for (int y = 100; y < 140; ++y) {
        const COLORREF c = p->At(x, y);
        line += c == o.gridColour;
        image += c == Colour(0);
    }
    EXPECT_EQ(line, 20);
    EXPECT_EQ(image, 20);
    EXPECT_NE(p->At(x, 100), p->At(x, 101));
}

TEST_F(CellCanvasPaintTest, WithTheGridOffOnlyTheCentreCrossStays)
{
    CellCanvasOptions& o = m_view.m_options;
    for (bool always : {true, false}) {
        SCOPED_TRACE(always);
        o.centreLineWithoutGrid = always;
        m_view.m_bGrid = 0;
        auto off = Paint(1, 0, 0, 512, 256);
        // Centre cross (256, y) and (x, 128); image frame left edge at x = 128, top at 32.
        EXPECT_EQ(off->At(256, 40), always ? o.centreLineColour : Colour(0));
        EXPECT_EQ(off->At(40, 128), always ? o.centreLineColour : Colour(0));
        EXPECT_EQ(off->At(128, 100), Colour(0));
        EXPECT_EQ(off->At(200, 32), Colour(0));
    }
    m_view.m_bGrid = 1;
    auto on = Paint(1, 0, 0, 512, 256);
    EXPECT_EQ(on->At(256, 40), o.centreLineColour);
    EXPECT_EQ(on->At(128, 100), o.frameColour);
    EXPECT_EQ(on->At(200, 32), o.frameColour);
    // The frame is 32 x 24 characters: its last column and row lie at 383 and 223.
    EXPECT_EQ(on->At(383, 100), o.frameColour);
    EXPECT_EQ(on->At(200, 223), o.frameColour);
    EXPECT_EQ(on->At(203, 225), Colour(0));  // off the grid lines, just below the frame
}

TEST_F(CellCanvasPaintTest, TheFloatingSetIsDrawnShiftedOverTheCell)
{
    m_view.m_bGrid = 0;
    m_view.m_options.centreLine = false;
    auto floating = std::make_unique<CObjSet>(kCharacterPath);
    floating->AddObjValues(0, 0, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_view.SetFloatingSet(std::move(floating));
    // The canvas area is read from the floating set shifted by (position - origin): its
    // objects at (256, 128) show at (236, 118).
    m_view.m_floatingOrigin = {236, 118};
    m_view.m_floatingPosition = {256, 128};
    auto p = Paint(2, 0, 0, 1024, 512);
    EXPECT_EQ(p->At(236 * 2 + 1, 118 * 2 + 1), Colour(3));
    EXPECT_EQ(p->At(256 * 2 + 1, 128 * 2 + 1), Colour(3));  // the cell itself stays
    EXPECT_EQ(p->At(237 * 2 + 1, 118 * 2 + 1), Colour(0));
}

TEST_F(CellCanvasPaintTest, TheRangeRectangleIsDrawnOverTheCanvas)
{
    m_view.m_bGrid = 0;
    m_view.m_options.centreLine = false;
    auto before = Paint(2, 0, 0, 1024, 512);
    m_view.m_rangeShown = 1;
    m_view.m_range = {110, 60, 100, 50};  // corners in any order
    auto after = Paint(2, 0, 0, 1024, 512);
    int changed = 0;
    for (int x = 196; x < 226; ++x)
        changed += after->At(x, 98) != before->At(x, 98) || after->At(x, 99) != before->At(x, 99);
    EXPECT_GT(changed, 0);
    EXPECT_EQ(after->At(210, 110), before->At(210, 110));  // inside stays
}

TEST(CellCanvasGeometry, InvalidatedRectanglesClearBitsZeroAndThreeAndAddMargins)
{
    struct Case {
        int xa, ya, xb, yb, m, sx, sy;
        RECT expected;
    } cases[] = {
        {0, 0, 0, 0, 1, 0, 0, {-5, -5, 13, 13}},
        {9, 9, 9, 9, 1, 0, 0, {-5, -5, 22, 22}},  // 9 & ~9 = 0
        {15, 7, 15, 7, 2, 0, 0, {7, 7, 51, 35}},  // 15 -> 6, 7 -> 6
        {20,
         40,
         10,
         30,
         4,
         8,
         16,
         {2 * 4 - 8 - 5, 22 * 4 - 16 - 5, 28 * 4 - 8 + 5, 48 * 4 - 16 + 5}},  // 10 -> 2, 30 -> 22
    };
    for (const Case& c : cases) {
        const RECT r = CObjViewBase::CanvasRectToClient(c.xa, c.ya, c.xb, c.yb, c.m, c.sx, c.sy);
        EXPECT_EQ(r.left, c.expected.left) << c.xa;
        EXPECT_EQ(r.top, c.expected.top) << c.ya;
        EXPECT_EQ(r.right, c.expected.right) << c.xb;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.yb;
    }
}

TEST(CellCanvasGeometry, TheClipBoxGivesTheCanvasAreaPlusTwoAndItsPlaceInTheBitmap)
{
    // Magnification 4, clip box (1030, 514)-(1230, 614).
    const CObjViewBase::CanvasArea a = CObjViewBase::ComputeCanvasArea(RECT{1030, 514, 1230, 614}, 4);
    EXPECT_EQ(a.c0, 257);
    EXPECT_EQ(a.r0, 128);
    EXPECT_EQ(a.c1, 257 + 50 + 2);
    EXPECT_EQ(a.r1, 128 + 25 + 2);
    EXPECT_EQ(a.dst.left, -2);
    EXPECT_EQ(a.dst.top, -2);
    EXPECT_EQ(a.dst.right, -2 + 52 * 4);
    // A clip box wider than the canvas covers at most the canvas.
    const CObjViewBase::CanvasArea w = CObjViewBase::ComputeCanvasArea(RECT{0, 0, 900, 400}, 1);
    EXPECT_EQ(w.c1, 512);
    EXPECT_EQ(w.r1, 256);
}

TEST(CellCanvasGeometry, AZoomKeepsTheCentreAndStopsAtTheCanvasEnd)
{
    // Centre dot (256, 128) in a 400 x 300 client at 4: scroll (1024 - 200, 512 - 148).
    POINT p = CObjViewBase::ZoomScrollPosition(4, POINT{256, 128}, 400, 300);
    EXPECT_EQ(p.x, 4 * (256 - 50));
    EXPECT_EQ(p.y, 4 * (128 - 37));
    // Near the right and bottom edges the canvas end meets the window edge.
    p = CObjViewBase::ZoomScrollPosition(4, POINT{510, 250}, 400, 300);
    EXPECT_EQ(p.x, 512 * 4 - 400);
    EXPECT_EQ(p.y, 256 * 4 - 300);
}

}  // namespace
