// GDI wrappers: drawing into a memory DC, selection of objects, bitmaps from resources.
#include <gtest/gtest.h>

#include "platform/WindowLayer.h"
#include "WindowTestIds.h"

TEST(Gdi, ShapesDrawnIntoAMemoryDcHaveTheirColours)
{
    CClientDC screen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    // Made compatible with the screen, not with dc: a new memory DC holds a 1 by 1 monochrome
    // bitmap, and a bitmap compatible with that would have no colours.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 24, 24));
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    ASSERT_NE(nullptr, oldBitmap);
    dc.FillSolidRect(0, 0, 24, 24, RGB(255, 255, 255));

    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush brush(RGB(0, 0, 255));
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    EXPECT_EQ(::GetStockObject(BLACK_PEN), oldPen->m_hObject);  // a new DC's pen
    // Rectangle leaves out its right and bottom edges, so 2 to 12 covers pixels 2 to 11. That
    // makes (11, 11) outline and (12, 12) still background.
    dc.Rectangle(2, 2, 12, 12);
    // Takes a width and height instead of a far corner: 14 + 6 - 1 puts the last pixel at 19.
    dc.Draw3dRect(14, 14, 6, 6, RGB(0, 255, 0), RGB(0, 0, 0));

    struct Case {
        int x, y;
        COLORREF colour;
    };
    const Case cases[] = {
        {2, 2, RGB(255, 0, 0)},    // outline
        {11, 11, RGB(255, 0, 0)},  // outline, last pixel inside the right/bottom edge
        {6, 6, RGB(0, 0, 255)},    // fill
        {12, 12, RGB(255, 255, 255)}, {14, 14, RGB(0, 255, 0)},  // top-left of the 3-D frame
        {19, 19, RGB(0, 0, 0)},                                  // bottom-right of the 3-D frame
        {16, 16, RGB(255, 255, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.colour, dc.GetPixel(c.x, c.y)) << c.x << "," << c.y;

    // The old objects go back first, because GDI objects should not be deleted while selected and
    // the locals are destroyed at the end of the test. The temporary wrappers are freed only after
    // their last use here.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldBitmap);
    CGdiObject::DeleteTempMap();
}

TEST(Gdi, BitmapsLoadFromResourcesTopRowFirst)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(IDR_WT_BITMAP));
    BITMAP info = {};
    ASSERT_NE(0, bitmap.GetBitmap(&info));
    EXPECT_EQ(2, info.bmWidth);
    EXPECT_EQ(2, info.bmHeight);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CClientDC screen(nullptr);
    CBitmap copy;
    ASSERT_TRUE(copy.CreateCompatibleBitmap(&screen, 2, 2));
    CDC source;
    ASSERT_TRUE(source.CreateCompatibleDC(nullptr));
    CBitmap* oldSource = source.SelectObject(&bitmap);
    CBitmap* oldCopy = dc.SelectObject(&copy);
    // Copied into a screen-compatible bitmap so that the pixels are read back from there.
    ASSERT_TRUE(dc.BitBlt(0, 0, 2, 2, &source, 0, 0, SRCCOPY));
    // The four pixels all differ, so flipped rows, mirrored columns or swapped red and blue would
    // each fail a check.
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(0, 0));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(1, 0));
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(0, 1));
    EXPECT_EQ(RGB(0, 255, 0), dc.GetPixel(1, 1));
    source.SelectObject(oldSource);
    dc.SelectObject(oldCopy);
    EXPECT_FALSE(CBitmap().LoadBitmap(4998));
}

TEST(Gdi, WrappersOwnTheirHandleAndTemporariesDoNot)
{
    // Keeps the bare handle beyond the block, so that GDI can be asked about it after the brush is
    // gone.
    HGDIOBJ handle = nullptr;
    {
        CBrush brush(RGB(1, 2, 3));
        handle = brush.m_hObject;
        // A temporary wrapper of the same handle does not delete it when freed.
        CGdiObject* temporary = CGdiObject::FromHandle(handle);
        EXPECT_EQ(handle, temporary->m_hObject);
        CGdiObject::DeleteTempMap();
        LOGBRUSH logBrush = {};
        // GetObject returns 0 for a handle that no longer exists, so a nonzero result proves the
        // brush outlived its temporary wrapper.
        EXPECT_NE(0, ::GetObjectA(handle, sizeof logBrush, &logBrush));
    }
    LOGBRUSH logBrush = {};
    EXPECT_EQ(0, ::GetObjectA(handle, sizeof logBrush, &logBrush));  // deleted with its owner
}
