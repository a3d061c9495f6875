// Tests of drawing a CDibImage into a device context, plain and with a transparent colour.
#include <gtest/gtest.h>

#include "graphics/DibImage.h"
#include "platform/Gdi.h"

namespace {
// A 24-bit memory surface filled with one colour, whose pixels the test can read.
class Surface
{
public:
    Surface(int width, int height, COLORREF fill) : m_width(width), m_height(height)
    {
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateTopDownDib32(width, height, &m_bits);  // top-down, so row y is y
        m_old = SelectObject(m_dc, m_bitmap);
        for (int i = 0; i < width * height; ++i)
            m_bits[i] = RGB(GetBValue(fill), GetGValue(fill), GetRValue(fill));
    }
    ~Surface()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }
    // The pixel as 0x00RRGGBB.
    DWORD At(int x, int y)
    {
        GdiFlush();
        return m_bits[y * m_width + x] & 0xFFFFFF;
    }

private:
    int m_width, m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    DWORD* m_bits = nullptr;
};
}  // namespace

TEST(DibImageDraw, DrawCopiesTheSourceRectangle)
{
    CDibImage image;
    ASSERT_TRUE(image.Create(3, 2, 1, 24, 0));
    image.SetPixel(0, 0, 0x0000FF);  // blue
    image.SetPixel(2, 1, 0xFF0000);  // red
    for (bool direct : {false, true}) {
        image.SetDirectDraw(direct);
        Surface surface(8, 8, RGB(0, 255, 0));
        EXPECT_NE(0, image.Draw(surface.Dc(), RECT{1, 1, 4, 3}, RECT{0, 0, 3, 2}, SRCCOPY));
        EXPECT_EQ(0x0000FFu, surface.At(1, 1)) << direct;
        EXPECT_EQ(0xFF0000u, surface.At(3, 2)) << direct;
        EXPECT_EQ(0x000000u, surface.At(2, 1)) << direct;
        EXPECT_EQ(0x00FF00u, surface.At(0, 0)) << direct;
        EXPECT_EQ(0x00FF00u, surface.At(4, 3)) << direct;

        Surface zoomed(8, 8, RGB(0, 255, 0));  // the bottom-right pixel, doubled
        image.Draw(zoomed.Dc(), RECT{0, 0, 2, 2}, RECT{2, 1, 3, 2}, SRCCOPY);
        EXPECT_EQ(0xFF0000u, zoomed.At(1, 1)) << direct;
    }
}

TEST(DibImageDraw, TransparentColourLeavesTheBackground)
{
    CDibImage image;
    ASSERT_TRUE(image.Create(2, 2, 1, 24, 0));
    image.Fill(0xFF00FF);                 // magenta: the transparent colour
    image.SetPixel(1, 0, 0x0000FF);       // blue
    for (int pass = 0; pass < 2; ++pass)  // the second pass uses the cached bitmaps
    {
        Surface surface(4, 4, RGB(0, 255, 0));
        ASSERT_TRUE(
            image.DrawTransparent(surface.Dc(), RECT{0, 0, 2, 2}, RECT{0, 0, 2, 2}, RGB(255, 0, 255)));
        EXPECT_EQ(0x00FF00u, surface.At(0, 0)) << pass;
        EXPECT_EQ(0x0000FFu, surface.At(1, 0)) << pass;
        EXPECT_EQ(0x00FF00u, surface.At(1, 1)) << pass;
    }
}
