// Printing the shown palette through the real colour palette view into page bitmaps: one
// page with the header block and a large grid whose cells carry the palette's colours, or
// sixteen small grids for an extended palette; the print preview opens and closes with
// the view's preview flag.
#include "platform/Print.h"
#include "platform/PrintPreview.h"
#include "tests/app/ColorPaletteWindowFixture.h"

#include <vector>

using namespace palette_window_test;

namespace {

class ColorPalettePrintTest : public ColorPaletteWindowTest
{
protected:
    void SetUp() override
    {
        ColorPaletteWindowTest::SetUp();
        m_previous = AfxSetPrintTarget(&m_pages);
    }
    void TearDown() override
    {
        AfxSetPrintTarget(m_previous);
        ColorPaletteWindowTest::TearDown();
    }
    CPalDoc* OpenExtended(const char* name) { return OpenExtendedPalette(name); }
    static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    CBitmapPrintTarget m_pages{210, 297, 150};
    CPrintTarget* m_previous = nullptr;
};

TEST_F(ColorPalettePrintTest, ASixteenBySixteenPaletteGivesOnePageWithItsColours)
{
    CPalDoc* doc = OpenPalette("print.zcl", 4);
    ASSERT_EQ(doc->GetPaletteType(), 0);
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    PumpMessages();
    ASSERT_EQ(m_pages.GetPageCount(), 1);
    const CPalettePrintLayout& layout = m_view->GetPrintLayout();
    // 210 mm at 150 dpi less 10 mm margins each side and the inner margin: about 1121 units.
    EXPECT_GT(layout.GetCellSize(), 40);
    for (int i = 0; i < 256; ++i) {
        const POINT p = Centre(layout.LargeCell(i % 16, i / 16));
        EXPECT_EQ(m_pages.GetPixel(0, p.x, p.y), doc->GetColorAt(i)) << i;
    }
    // The header block and the numbers are printed above the grid.
    const RECT first = layout.LargeCell(0, 0);
    int ink = 0;
    for (int y = 0; y < first.top; ++y)
        for (int x = 0; x < 1240; x += 2)
            ink += m_pages.GetPixel(0, x, y) != RGB(255, 255, 255);
    EXPECT_GT(ink, 100);
    // Below the last row nothing is printed.
    const RECT last = layout.LargeCell(15, 15);
    for (int x = 0; x < 1240; x += 7)
        EXPECT_EQ(m_pages.GetPixel(0, x, last.bottom + 30), RGB(255, 255, 255)) << x;
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ColorPalettePrintTest, AnExtendedPalettePrintsSixteenSmallGrids)
{
    CPalDoc* doc = OpenExtended("extended.zcl");
    ASSERT_EQ(doc->GetPaletteType(), 2);
    ASSERT_EQ(m_view->GetCurrentPaletteDoc(), doc);
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    PumpMessages();
    ASSERT_EQ(m_pages.GetPageCount(), 1);
    const CPalettePrintLayout& layout = m_view->GetPrintLayout();
    ASSERT_GE(layout.GetSmallCellSize(), 5);
    for (int g = 0; g < 16; ++g)
        for (int i : {0, 17, 128, 255}) {
            const POINT p = Centre(layout.SmallCell(g, i % 16, i / 16));
            EXPECT_EQ(m_pages.GetPixel(0, p.x, p.y), doc->GetColor(i, g)) << g << " " << i;
        }
}

TEST_F(ColorPalettePrintTest, ThePreviewSetsTheFlagUntilItCloses)
{
    OpenPalette("preview.zcl", 6);
    AfxSetPrintTarget(nullptr);
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    PumpMessages();
    CPrintPreviewWnd* preview = CPrintPreviewWnd::FindForView(m_view);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(m_view->IsPrintPreview());
    EXPECT_EQ(preview->GetPageCount(), 1);
    SaveScreenIfAsked("palette-print-preview");
    CPrintPreviewWnd::CloseForView(m_view);
    PumpMessages();
    EXPECT_EQ(CPrintPreviewWnd::FindForView(m_view), nullptr);
    EXPECT_FALSE(m_view->IsPrintPreview());
    EXPECT_EQ(m_boxes.Count(), 0u);
}

}  // namespace
