// Tests of the geometry and drawing of a cell: boxes under draw transforms, bounds, and the
// rendering of OBJs into a bitmap compared with a reference worked out by hand.
#include <gtest/gtest.h>

#include "ChrImageTestSupport.h"
#include "ObjSetTestSupport.h"
#include "graphics/CadDataSource.h"
#include "graphics/DrawTransform.h"
#include "platform/OleDataObject.h"

namespace {
DrawTransform Transform(WORD flags, int angle, double sx = 1.0, double sy = 1.0, int px = 0, int py = 0,
                        int tx = 0, int ty = 0)
{
    DrawTransform t;
    t.flags = flags;
    t.angle = angle;
    t.scaleX = sx;
    t.scaleY = sy;
    t.pivotX = px;
    t.pivotY = py;
    t.translateX = tx;
    t.translateY = ty;
    return t;
}

std::vector<LONG> Sides(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A 4 x 1 tile character image in 16 colours linked to a palette whose entry n is the
// COLORREF 0x010000 + n, answered for "chars.zcg".
class CellFixture : public ::testing::Test
{
protected:
    CellFixture() : palette(256), lookup("chars.zcg", &characters)
    {
        links.byPath = &palette;
        characters.Create(4, 1, 0, 7);
        characters.SetPathSlot("pal.zcl", 0);
        ChrTile edge = {};
        for (int y = 0; y < 8; ++y)
            edge.pixels[y * 8] = 5;  // the left column only
        characters.SetTile(1, edge, false);
        ChrTile solid = {};
        for (BYTE& p : solid.pixels)
            p = 3;
        characters.SetTile(2, solid, false);
    }
    // The colour the palette gives (palette p, index i) in 16 colours.
    static COLORREF Colour(int p, int i) { return 0x010000 + p * 16 + i; }
    static COLORREF At(const CDibImage& image, int x, int y)
    {
        RGBQUAD q = image.GetPixelColor(x, y);
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }

    FakePalette palette;
    FakeLinkService links;
    CChrImage characters;
    FakeCharacterLookup lookup;
};
}  // namespace

TEST(ObjGeometry, TransformRectCases)
{
    const RECT box = {0, 0, 16, 16};
    struct Case {
        const char* what;
        DrawTransform t;
        RECT in;
        std::vector<LONG> out;
    } cases[] = {
        {"off", Transform(0, 90, -3, 5, 7, 7, 9, 9), box, {0, 0, 16, 16}},
        {"90", Transform(DrawRotate, 90), box, {-16, 0, 0, 16}},
        {"450", Transform(DrawRotate, 450), box, {-16, 0, 0, 16}},
        {"180", Transform(DrawRotate, 180), box, {-16, -16, 0, 0}},
        {"mirrored", Transform(DrawPivot, 0, -1.0), box, {-16, 0, 0, 16}},
        {"270 on an axis", Transform(DrawRotate, 270), {4, -4, 12, 4}, {-4, -12, 4, -4}},
        {"-90 on an axis", Transform(DrawRotate, -90), {4, -4, 12, 4}, {-4, -12, 4, -4}},
        {"odd width", Transform(DrawRotate, 0), {0, 0, 15, 8}, {0, 0, 15, 8}},
        {"scaled", Transform(DrawScale, 0, 2.0, 2.0), box, {8, 8, 24, 24}},
        {"about its centre", Transform(DrawRotate | DrawPivot, 90, 1, 1, -8, -8), box, {0, 0, 16, 16}},
        {"translated", Transform(DrawTranslate, 0, 1, 1, 0, 0, 5, -3), box, {5, -3, 21, 13}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, Sides(TransformRectBy(c.in, c.t))) << c.what;
}

TEST(ObjGeometry, MinusNinetyTakesThePolarPathCloseTo270)
{
    // Off the axes the polar path rounds its direction, so the centre may differ by a dot.
    RECT a = TransformRectBy({0, 0, 16, 16}, Transform(DrawRotate, -90));
    RECT b = TransformRectBy({0, 0, 16, 16}, Transform(DrawRotate, 270));
    EXPECT_LE(std::abs(a.left - b.left), 1);
    EXPECT_LE(std::abs(a.top - b.top), 1);
    EXPECT_EQ(16, a.right - a.left);
}

TEST(ObjGeometry, BoundsOfTheDisplayedBoxes)
{
    CObjSet set("chars.zcg");
    EXPECT_EQ((std::vector<LONG>{0, 0, 0, 0}), Sides(set.GetBounds(false)));
    set.AddObj(MakeObj(0, 0, 0x11));
    set.AddObj(MakeObj(-20, 10, 0x00));
    EXPECT_EQ((std::vector<LONG>{-20, 0, 16, 18}), Sides(set.GetBounds(false)));
    ObjRecord doubled = MakeObj(100, 100, 0x00);
    doubled.flags = ObjFlagAffine | ObjFlagDoubleSize;
    set.AddObj(doubled);
    ObjRecord notAffine = MakeObj(-100, -100, 0x00);
    notAffine.flags = ObjFlagDoubleSize;  // double size alone does not enlarge the box
    set.AddObj(notAffine);
    EXPECT_EQ((std::vector<LONG>{-100, -100, 116, 116}), Sides(set.GetBounds(false)));
    set.SetDrawTransform(0, 0, 1.0, 1.0, 0, 0, 10, 20, DrawTranslate, 0);
    EXPECT_EQ((std::vector<LONG>{-90, -80, 126, 136}), Sides(set.GetBounds(true)));
    EXPECT_EQ((std::vector<LONG>{-100, -100, 116, 116}), Sides(set.GetBounds(false)));
}

TEST(ObjGeometry, ScreenRectanglesOfTrackersFollowZoomAndScroll)
{
    TestObjSet set;
    set.AddObj(MakeObj(-4, 2, 0x01));  // 16 x 8
    set.AddObj(MakeObj(10, 10));
    set.Select(0);
    set.UpdateTrackerRects(2, 100, 50);
    EXPECT_EQ((std::vector<LONG>{2 * 252 - 100, 2 * 130 - 50, 2 * 252 - 100 + 32, 2 * 130 - 50 + 16}),
              Sides(set.GetTracker(0).m_rect));
    RECT screen = set.GetScreenBounds(1, 0, 0);
    EXPECT_EQ((std::vector<LONG>{252, 130, 282, 154}), Sides(screen));
    EXPECT_EQ(CRectTracker::hitMiddle, set.SetCursorOnTrackers(nullptr, 0, 2 * 252 - 100, 2 * 130 - 50));
    EXPECT_EQ(-1, set.SetCursorOnTrackers(nullptr, 0, 0, 0));
}

TEST_F(CellFixture, RenderedCellMatchesTheHandComputedReference)
{
    CObjSet set("chars.zcg");
    ObjRecord front = MakeObj(0, 0, 0x00, 1);  // tile 1, left column index 5
    front.palette = 2;
    front.hflip = 1;                          // the column lands at x = 7
    ObjRecord back = MakeObj(4, 4, 0x00, 2);  // tile 2, all index 3
    back.palette = 1;
    back.priority = 1;
    set.AddObj(front);
    set.AddObj(back);
    RECT bounds = set.GetBounds(false);
    ASSERT_EQ((std::vector<LONG>{0, 0, 12, 12}), Sides(bounds));

    CDibImage target;
    ASSERT_TRUE(target.Create(12, 12, 1, 24, 0));
    ASSERT_EQ(1, set.RenderObjs(target, 15, false, false));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            COLORREF expected = 0;
            if (x >= 4 && y >= 4)
                expected = Colour(1, 3);  // the OBJ behind
            if (x == 7 && y < 8)
                expected = Colour(2, 5);  // the front OBJ's only dots
            EXPECT_EQ(expected, At(target, x, y)) << x << "," << y;
        }

    CDibImage onlyBack;
    onlyBack.Create(12, 12, 1, 24, 0);
    set.RenderObjs(onlyBack, 1 << 1, false, false);
    EXPECT_EQ(Colour(1, 3), At(onlyBack, 7, 4));
    CDibImage none;
    none.Create(12, 12, 1, 24, 0);
    set.RenderObjs(none, 0, false, false);
    EXPECT_EQ(0u, At(none, 7, 4));
}

TEST_F(CellFixture, RenderingNeedsTheCharactersAndSomeObjs)
{
    CObjSet empty("chars.zcg");
    CDibImage target;
    target.Create(8, 8, 1, 24, 0);
    EXPECT_EQ(0, empty.RenderObjs(target, 15, false, false));
    CObjSet unlinked("other.zcg");
    unlinked.AddObj(MakeObj(0, 0, 0x00, 2));
    EXPECT_EQ(0, unlinked.RenderObjs(target, 15, false, false));
    EXPECT_EQ(0, unlinked.BuildCachedImage(15, false, false));
}

TEST_F(CellFixture, AffineDoubleSizeDrawsTheTileInTheMiddleOfItsBox)
{
    CObjSet set("chars.zcg");
    ObjRecord r = MakeObj(0, 0, 0x00, 2);
    r.flags = ObjFlagAffine | ObjFlagDoubleSize;
    set.AddObj(r);
    CDibImage target;
    ASSERT_TRUE(target.Create(16, 16, 1, 24, 0));
    set.RenderObjs(target, 15, false, false);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
            EXPECT_EQ(inside ? Colour(0, 3) : 0u, At(target, x, y)) << x << "," << y;
        }
}

TEST_F(CellFixture, CachedImageUsesAKeyColourNextToTheBackground)
{
    CObjSet set("chars.zcg");
    set.AddObj(MakeObj(0, 0, 0x00, 1));
    ASSERT_EQ(1, set.BuildCachedImage(15, false, false));
    // Entry 0 of palette 0 is 0x010000 (blue byte 1): the key raises blue by one.
    EXPECT_EQ(0x020000u, set.GetKeyColour());
    const CDibImage* image = set.GetCachedImage();
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(0x020000u, At(*image, 3, 3));
    EXPECT_EQ(Colour(0, 5), At(*image, 0, 3));
    set.SetObjField(ObjFieldX, 0, 1);  // any change drops the cache
    EXPECT_EQ(nullptr, set.GetCachedImage());

    CDibImage copy;
    copy.Create(4, 4, 1, 24, 0);
    ASSERT_EQ(1, set.CopyRenderedTo(copy, {CanvasOriginX, CanvasOriginY}));
    EXPECT_EQ(0u, At(copy, 0, 0));            // left of the cell: untouched
    EXPECT_EQ(Colour(0, 5), At(copy, 1, 2));  // the OBJ's left column
}

TEST_F(CellFixture, CachedImageIsCopiedToADeviceContext)
{
    CObjSet set("chars.zcg");
    set.AddObj(MakeObj(0, 0, 0x00, 2));  // solid index 3
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, 40, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Canvas 252..272 x 124..144 shown at twice the size: the cell's dots start at 8, 8.
    set.DrawCachedImage(dc, {0, 0, 40, 40}, {252, 124, 272, 144}, 15, false, false);
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 2, 2));
    EXPECT_EQ(Colour(0, 3), GetPixel(dc, 9, 9));
    EXPECT_EQ(Colour(0, 3), GetPixel(dc, 23, 23));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 25, 25));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(CellFixture, TransformedRenderingTurnsTheDotsAndMovesTheBox)
{
    CObjSet set("chars.zcg");
    set.AddObj(MakeObj(0, 0, 0x00, 1));  // left column of index 5
    set.SetDrawTransform(180, 0, 1.0, 1.0, 0, 0, 0, 0, DrawRotate, 0);
    ASSERT_EQ((std::vector<LONG>{-8, -8, 0, 0}), Sides(set.GetBounds(true)));
    CDibImage target;
    ASSERT_TRUE(target.Create(8, 8, 1, 24, 0));
    ASSERT_EQ(1, set.RenderObjs(target, 15, false, true));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(x == 7 ? Colour(0, 5) : 0u, At(target, x, y)) << x << "," << y;

    ASSERT_EQ(1, set.BuildCachedImage(15, false, true));
    const CDibImage* turned = set.GetCachedTransformedImage();
    ASSERT_NE(nullptr, turned);
    set.SetDrawTransform(180, 0, 1.0, 1.0, 0, 0, 0, 0, DrawRotate, 0);  // same values: kept
    EXPECT_EQ(turned, set.GetCachedTransformedImage());
    set.SetDrawTransform(90, 0, 1.0, 1.0, 0, 0, 0, 0, DrawRotate, 0);
    EXPECT_EQ(nullptr, set.GetCachedTransformedImage());
    set.ClearDrawTransform();
    EXPECT_EQ(0, set.GetDrawTransform().flags);
}

TEST_F(CellFixture, SelectionPictureCoversTheSelectedObjs)
{
    CObjSet set("chars.zcg");
    set.AddObj(MakeObj(-8, 0, 0x00, 1));
    set.AddObj(MakeObj(0, 0, 0x01, 2));  // 16 x 8
    set.Select(1);
    CCadDataSource source;
    ASSERT_EQ(1, set.PutSelectionImage(&source));
    EXPECT_EQ(nullptr, set.GetCachedImage());
    COleDataObject data;
    data.Attach(source.GetDataObject(), false);
    HGLOBAL global = data.GetGlobalData(CF_DIB);
    ASSERT_NE(nullptr, global);
    ASSERT_GE(GlobalSize(global), sizeof(BITMAPINFOHEADER));
    auto* info = static_cast<const BITMAPINFOHEADER*>(GlobalLock(global));
    EXPECT_EQ(16, info->biWidth);
    EXPECT_EQ(8, info->biHeight);
    GlobalUnlock(global);
    GlobalFree(global);
}

TEST_F(CellFixture, CharacterUseAndTheLinkedMode)
{
    CObjSet set("chars.zcg");
    set.AddObj(MakeObj(0, 0, 0x11, 1, 6));  // 2 x 2 tiles from character 1
    set.SetCharacterPath("chars.zcg");
    EXPECT_EQ(7, set.GetObj(0).mode);
    struct Case {
        int number;
        bool used;
    } cases[] = {{1, true}, {2, true}, {5, true}, {6, true}, {0, false}, {3, false}, {4, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.used, set.UsesCharacters(&c.number, 1)) << c.number;
    EXPECT_EQ(Colour(0, 0), set.GetBackgroundColour());
    CObjSet unlinked("none.zcg");
    unlinked.AddObj(MakeObj(0, 0));
    int one = 0;
    EXPECT_FALSE(unlinked.UsesCharacters(&one, 1));
    EXPECT_EQ(0u, unlinked.GetBackgroundColour());
}

TEST(ObjGeometry, OutlinesAreDrawnOnTheBoxEdgesOnly)
{
    CObjSet set("chars.zcg");
    set.AddObj(MakeObj(-252, -124, 0x11));  // canvas 4..20 x 4..20
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, 32, 32};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    set.DrawObjOutlines(dc, 1, 0, 0, false);
    int onEdge = 0, elsewhere = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool edge = (x == 4 || x == 19) && y >= 4 && y <= 19;
            edge = edge || ((y == 4 || y == 19) && x >= 4 && x <= 19);
            if (GetPixel(dc, x, y) != RGB(0, 0, 0))
                ++(edge ? onEdge : elsewhere);
        }
    EXPECT_GT(onEdge, 8);
    EXPECT_EQ(0, elsewhere);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// A cell scaled 40 times spreads its OBJs some 7,000 dots apart; drawn into a window of
// 40 x 40 pixels, only the part the window can show (at most the canvas) is rendered, and
// the middle OBJ, scaled about its own middle at the origin, is where it belongs.
TEST_F(CellFixture, AScaledCellIsRenderedOnlyWhereTheDrawingCanShowIt)
{
    CObjSet set("chars.zcg");
    set.AddObj(MakeObj(-4, -4, 0x00, 2));  // solid index 3 about the origin
    set.AddObj(MakeObj(-100, -100, 0x00, 2));
    set.AddObj(MakeObj(92, 92, 0x00, 2));
    set.SetDrawTransform(0, 0, 40.0, 40.0, 0, 0, 0, 0, DrawScale, 0);
    const RECT bounds = set.GetBounds(true);
    ASSERT_GT(bounds.right - bounds.left, 7000);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, 40, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Canvas dots 246..266 x 118..138 (the origin in the middle) at twice the size; the
    // source asked for is the whole bounds, far more than the 40 x 40 pixels show.
    RECT source = bounds;
    OffsetRect(&source, CanvasOriginX, CanvasOriginY);
    const RECT dest = {(source.left - 246) * 2, (source.top - 118) * 2, (source.right - 246) * 2,
                       (source.bottom - 118) * 2};
    set.DrawCachedImage(dc, dest, source, 15, true, true);
    const CDibImage* picture = set.GetCachedTransformedImage();
    ASSERT_NE(nullptr, picture);
    EXPECT_LE(picture->GetWidth(), CanvasWidth);
    EXPECT_LE(picture->GetHeight(), CanvasHeight);
    EXPECT_EQ(Colour(0, 3), GetPixel(dc, 20, 20));  // canvas dot (256, 128): the origin
    EXPECT_EQ(Colour(0, 3), GetPixel(dc, 13, 13));  // dot (252, 124): the OBJ's top left
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 2, 2));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // Built on its own, the picture covers the part of the bounds on the canvas.
    set.SetDrawTransform(0, 0, 30.0, 30.0, 0, 0, 0, 0, DrawScale, 0);
    ASSERT_EQ(1, set.BuildCachedImage(15, false, true));
    const RECT covered = set.GetCachedTransformedArea();
    EXPECT_EQ((std::vector<LONG>{-256, -128, 256, 128}), Sides(covered));
}
