// Printing of the character view through the print command into bitmap pages: pages of
// whole characters numbered row by row, each page showing its own characters, a page too
// small for one character, and the banded drawing when the page bitmap is limited.
#include "ChrViewFixture.h"

#include "platform/Print.h"

#include <map>

namespace {

// A page of 155 x 173 mm at 254 pixels per inch (ten pixels a millimetre): with the default
// margins, header and labels and a printed dot of 1 mm it holds 16 x 16 characters.
const int kPageWidthMM = 155, kPageHeightMM = 173, kPageDpi = 254;

// The view on a 33 x 20-character bitmap (mode 7); characters (16, 0), (32, 0), (0, 16) and
// (32, 19) are filled with colours 3, 5, 9 and 12.
class ChrViewPrintTest : public ChrViewTest
{
public:
    void SetUp() override
    {
        ChrViewTest::SetUp();
        m_doc->m_choice.width = 33;
        m_doc->m_choice.height = 20;
        m_doc->m_choice.freeSize = true;
        ASSERT_TRUE(m_doc->OnNewDocument());
        m_view->OnUpdate(nullptr, 24, nullptr);
        FillCharacter(16, 0, 3);
        FillCharacter(32, 0, 5);
        FillCharacter(0, 16, 9);
        FillCharacter(32, 19, 12);
        m_doc->GetImage()->RefreshDisplay(true, &m_links.m_palette);
        m_host.m_options.printDotSize = 10;
        m_previousTarget = AfxSetPrintTarget(&m_pages);
    }
    void TearDown() override
    {
        AfxSetPrintTarget(m_previousTarget);
        ChrViewTest::TearDown();
    }
    void FillCharacter(int column, int row, int colour)
    {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                m_doc->GetImage()->SetPixelIndexLinked(column * 8 + x, row * 8 + y, 0, colour);
    }
    // How many pixels of each page have the colour.
    static std::vector<int> CountColour(const CBitmapPrintTarget& pages, COLORREF colour)
    {
        std::vector<int> counts;
        const CSize size(kPageWidthMM * 10, kPageHeightMM * 10);
        for (int page = 0; page < pages.GetPageCount(); ++page) {
            int count = 0;
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x)
                    count += pages.GetPixel(page, x, y) == colour;
            counts.push_back(count);
        }
        return counts;
    }

    CBitmapPrintTarget m_pages{kPageWidthMM, kPageHeightMM, kPageDpi};
    CPrintTarget* m_previousTarget = nullptr;
};

TEST_F(ChrViewPrintTest, PagesHoldWholeCharactersRowByRowEachWithItsOwnCharacters)
{
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(m_view->GetPrintCharactersPerPage(), CSize(16, 16));
    // 33 x 20 characters at 16 x 16 a page: 3 x 2 pages.
    EXPECT_EQ(m_view->GetPrintPageCount(), 6u);
    ASSERT_EQ(m_pages.GetPageCount(), 6);
    // Each filled character shows on the one page that holds it, as a square of 8 x 8
    // printed dots of 10 pixels less the grid lines crossing it; page 2 holds columns 16 to
    // 31 of rows 0 to 15, page 3 column 32, pages 4 to 6 rows 16 to 19.
    const struct {
        int x, y, page;
    } cases[] = {{16 * 8, 0, 1}, {32 * 8, 0, 2}, {0, 16 * 8, 3}, {32 * 8, 19 * 8, 5}};
    for (const auto& c : cases) {
        const COLORREF colour = ImageColour(c.x + 1, c.y + 1);
        ASSERT_NE(colour, ImageColour(1, 1));
        const std::vector<int> counts = CountColour(m_pages, colour);
        for (int page = 0; page < 6; ++page) {
            if (page == c.page) {
                EXPECT_GE(counts[page], 79 * 79) << c.x << "," << c.y;
                EXPECT_LE(counts[page], 80 * 80) << c.x << "," << c.y;
            } else {
                EXPECT_EQ(counts[page], 0) << c.x << "," << c.y << " page " << page;
            }
        }
    }
    // Page 2 starts with character column 16 where page 1 starts with column 0: the filled
    // character lies where page 1 shows character (0, 0).
    const COLORREF first = ImageColour(16 * 8 + 1, 1);
    int left = -1, top = -1;
    for (int y = 0; y < kPageHeightMM * 10 && left < 0; ++y)
        for (int x = 0; x < kPageWidthMM * 10 && left < 0; ++x)
            if (m_pages.GetPixel(1, x, y) == first)
                left = x, top = y;
    ASSERT_GE(left, 0);
    EXPECT_EQ(m_pages.GetPixel(0, left + 40, top + 40), ImageColour(1, 1));
    // Above the characters: the header lines and their rule, then the column numbers ("10"
    // over the first column of page 2) and the row numbers left of the rows.
    auto ink = [&](int page, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += m_pages.GetPixel(page, x, y) != RGB(255, 255, 255);
        return count;
    };
    EXPECT_GT(ink(1, 100, 100, 1450, top - 61), 500);
    EXPECT_GT(ink(1, left, top - 60, left + 79, top - 1), 20);
    EXPECT_GT(ink(1, 100, top + 10, left - 1, top + 70), 20);
    // The view paints the screen again afterwards.
    EXPECT_FALSE(m_view->m_bPrinting);
}

TEST_F(ChrViewPrintTest, PageTooSmallForOneCharacterPrintsOneCharacterAPageWithoutDividingByZero)
{
    CBitmapPrintTarget tiny(30, 30, 25);  // the margins leave no room at all
    CPrintInfo info;
    info.m_pTarget = &tiny;
    info.SetPageRange(1, 2);
    EXPECT_EQ(m_view->RunPrintLoop(&info), 2);
    EXPECT_EQ(m_view->GetPrintCharactersPerPage(), CSize(1, 1));
    EXPECT_EQ(m_view->GetPrintPageCount(), 33u * 20u);
    EXPECT_EQ(tiny.GetPageCount(), 2);
}

TEST_F(ChrViewPrintTest, LimitedPageBitmapDrawsTheSamePageInBands)
{
    CPrintInfo whole;
    whole.m_pTarget = &m_pages;
    whole.SetPageRange(1, 1);
    ASSERT_EQ(m_view->RunPrintLoop(&whole), 1);
    EXPECT_EQ(m_view->GetLastPrintBands(), 1);

    // Room for 5 of the 16 character rows: half the rows (8) does not fit, nor 7 or 6.
    CBitmapPrintTarget banded(kPageWidthMM, kPageHeightMM, kPageDpi);
    m_view->m_printBitmapLimit = 16LL * 80 * 80 * 5;
    CPrintInfo info;
    info.m_pTarget = &banded;
    info.SetPageRange(1, 1);
    ASSERT_EQ(m_view->RunPrintLoop(&info), 1);
    EXPECT_EQ(m_view->GetLastPrintBands(), 4);
    int differences = 0;
    for (int y = 0; y < kPageHeightMM * 10; ++y)
        for (int x = 0; x < kPageWidthMM * 10; ++x)
            differences += m_pages.GetPixel(0, x, y) != banded.GetPixel(0, x, y);
    EXPECT_EQ(differences, 0);
}

}  // namespace
