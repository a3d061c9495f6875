// Printing the screen view through the print command into page bitmaps: pages of whole
// cells numbered row by row, each page showing its own cells, and the same pages drawn in
// bands when the page bitmap is limited.
#include "ScrViewFixture.h"

#include "platform/Print.h"

namespace {

// A page of 189 x 285 mm at 254 pixels per inch (ten pixels a millimetre): with the default
// margins, header and labels and a printed dot of 1 mm it holds 20 x 30 cells.
const int kPageWidthMM = 189, kPageHeightMM = 285, kPageDpi = 254;

class ScrViewPrintTest : public ScrViewEditTest
{
public:
    void SetUp() override
    {
        ScrViewEditTest::SetUp();
        m_wide = MakeScreen(64, 32);
        // Columns 0 to 19 of rows 30 and 31 (page 5) show palette 5.
        for (int y = 30; y < 32; ++y)
            for (int x = 0; x < 20; ++x)
                m_wide->SetCell(x, y, Cell(3, 5));
        m_wideView = OpenView(m_wide, CRect(20, 20, 620, 520));
        ASSERT_NE(m_wideView, nullptr);
        m_wideView->ScrollTo(0, 30 * 16 - 40);
        m_wideView->Invalidate(FALSE);
        const CPoint p = PixelOf(m_wideView, 4, 30 * 8 + 4);
        m_marked = Painted(m_wideView, p.x, p.y);
        m_host.m_options.printDotSize = 10;
        m_previousTarget = AfxSetPrintTarget(&m_pages);
    }
    void TearDown() override
    {
        AfxSetPrintTarget(m_previousTarget);
        ScrViewEditTest::TearDown();
    }
    std::vector<int> CountMarked(const CBitmapPrintTarget& pages)
    {
        std::vector<int> counts;
        for (int page = 0; page < pages.GetPageCount(); ++page) {
            int count = 0;
            for (int y = 0; y < kPageHeightMM * 10; y += 2)
                for (int x = 0; x < kPageWidthMM * 10; x += 2)
                    count += pages.GetPixel(page, x, y) == m_marked;
            counts.push_back(count);
        }
        return counts;
    }

    TestScrDoc* m_wide = nullptr;
    CScrView* m_wideView = nullptr;
    COLORREF m_marked = 0;
    CBitmapPrintTarget m_pages{kPageWidthMM, kPageHeightMM, kPageDpi};
    CPrintTarget* m_previousTarget = nullptr;
};

TEST_F(ScrViewPrintTest, SixtyFourByThirtyTwoCellsAtTwentyByThirtyAPageGiveEightPages)
{
    m_wideView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(m_wideView->GetPrintCellsPerPage(), CSize(20, 30));
    EXPECT_EQ(m_wideView->GetPrintPageCount(), 8u);
    ASSERT_EQ(m_pages.GetPageCount(), 8);
    // Only page 5 (columns 0 to 19 of rows 30 and 31) shows the marked cells: 40 cells of
    // 80 x 80 pixels, less the grid lines, counted every second pixel both ways.
    const std::vector<int> counts = CountMarked(m_pages);
    for (int page = 0; page < 8; ++page)
        if (page == 4)
            EXPECT_GT(counts[static_cast<size_t>(page)], 40 * 39 * 39 * 9 / 10) << page;
        else
            EXPECT_EQ(counts[static_cast<size_t>(page)], 0) << page;
    for (int page = 0; page < 8; ++page)
        EXPECT_GT(m_pages.CountInkPixels(page), 1000) << page;
    EXPECT_EQ(m_wideView->GetLastPrintBands(), 1);

    // The same job in bands of fewer rows gives the same pages.
    CBitmapPrintTarget banded{kPageWidthMM, kPageHeightMM, kPageDpi};
    AfxSetPrintTarget(&banded);
    m_wideView->m_printBitmapLimit = 20 * 80 * 80 * 7;
    m_wideView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    ASSERT_EQ(banded.GetPageCount(), 8);
    EXPECT_EQ(CountMarked(banded), counts);
    AfxSetPrintTarget(&m_pages);
}

}  // namespace
