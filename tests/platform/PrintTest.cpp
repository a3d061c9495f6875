// Printing of a view through the print command into bitmap pages: the page loop with a
// last page learned while printing, a page range, the pages' contents, the print preview
// window with its buttons and the frame's close while a preview is shown, and the page
// count helpers that must never divide by zero.
#include <gtest/gtest.h>

#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/Print.h"
#include "platform/PrintPreview.h"
#include "platform/ScrollView.h"
#include "support/MessageBoxRecorder.h"
#include "tests/platform/DocViewTestIds.h"

#include <vector>

namespace {

class CPrintDoc : public CDocument
{
    DECLARE_DYNCREATE(CPrintDoc)
};
IMPLEMENT_DYNCREATE(CPrintDoc, CDocument)

// Prints three pages; page n carries a black band n * 50 pixels wide at the top left of
// the drawing rectangle. The page count is learned on the first page.
class CPagedView : public CScrollView
{
    DECLARE_DYNCREATE(CPagedView)
public:
    std::vector<UINT> printed;
    int begins = 0, ends = 0, previewEnds = 0;
    CRect firstRect;
    void OnDraw(CDC*) override {}
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++begins; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++ends; }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        if (pInfo->m_nCurPage == 1) {
            pInfo->SetMaxPage(3);
            firstRect = pInfo->m_rectDraw;
        }
        printed.push_back(pInfo->m_nCurPage);
        CRect band(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top,
                   pInfo->m_rectDraw.left + 50 * (int)pInfo->m_nCurPage, pInfo->m_rectDraw.top + 20);
        ::FillRect(pDC->GetSafeHdc(), &band, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    }
    void OnEndPrintPreview(CDC*, CPrintInfo*, POINT, CPrintPreviewWnd*) override { ++previewEnds; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPagedView, CScrollView)
BEGIN_MESSAGE_MAP(CPagedView, CScrollView)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

class PrintTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_template = new CMultiDocTemplate(IDR_TEST_SAMPLE, RUNTIME_CLASS(CPrintDoc),
                                           RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CPagedView));
        m_template->LoadTemplate();
        m_doc = m_template->OpenDocumentFile(nullptr);
        ASSERT_NE(m_doc, nullptr);
        POSITION pos = m_doc->GetFirstViewPosition();
        m_view = static_cast<CPagedView*>(m_doc->GetNextView(pos));
        m_previous = AfxSetPrintTarget(&m_pages);
    }
    void TearDown() override
    {
        AfxSetPrintTarget(m_previous);
        if (m_doc != nullptr)
            m_doc->OnCloseDocument();
        delete m_template;
    }

    MessageBoxRecorder m_boxes;
    CBitmapPrintTarget m_pages{100, 150, 72};  // a small page: 283 x 425 pixels
    CPrintTarget* m_previous = nullptr;
    CMultiDocTemplate* m_template = nullptr;
    CDocument* m_doc = nullptr;
    CPagedView* m_view = nullptr;
};

TEST_F(PrintTest, PrintCommandPrintsEveryPageOnceTheViewKnowsTheLastOne)
{
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_EQ(m_pages.GetPageCount(), 3);
    EXPECT_EQ(m_view->printed, (std::vector<UINT>{1, 2, 3}));
    EXPECT_EQ(m_view->begins, 1);
    EXPECT_EQ(m_view->ends, 1);
    EXPECT_EQ(m_boxes.Count(), 0u);
    // The drawing rectangle is the whole page; each page carries its own band.
    EXPECT_EQ(m_view->firstRect, CRect(0, 0, m_pages.GetPageSize().cx, m_pages.GetPageSize().cy));
    for (int page = 0; page < 3; ++page) {
        const int width = 50 * (page + 1);
        EXPECT_EQ(m_pages.GetPixel(page, width - 1, 10), RGB(0, 0, 0)) << page;
        EXPECT_EQ(m_pages.GetPixel(page, width + 1, 10), RGB(255, 255, 255)) << page;
        EXPECT_EQ(m_pages.CountInkPixels(page), width * 20) << page;
    }
    // The pages report the page's size and resolution, as a printer would.
    EXPECT_EQ(m_pages.GetPageSize(), CSize(283, 425));
}

TEST_F(PrintTest, PageRangeLimitsTheLoopAndTheJobIsNamedAfterTheDocument)
{
    m_doc->SetTitle("Sheet");
    CPrintInfo info;
    info.m_pTarget = &m_pages;
    info.SetPageRange(2, 3);
    EXPECT_EQ(m_view->RunPrintLoop(&info), 2);
    EXPECT_EQ(m_view->printed, (std::vector<UINT>{2, 3}));
    EXPECT_EQ(m_pages.m_strLastDocName, CString("Sheet"));
}

TEST_F(PrintTest, PreviewShowsThePagesAndItsButtonsTurnThem)
{
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPrintPreviewWnd* preview = CPrintPreviewWnd::FindForView(m_view);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(preview->GetPageCount(), 3);
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    // The preview draws into its own pages, never into the installed target.
    EXPECT_EQ(m_pages.GetPageCount(), 0);
    ASSERT_NE(preview->GetPages(), nullptr);
    EXPECT_GT(preview->GetPages()->CountInkPixels(2), preview->GetPages()->CountInkPixels(0));

    HWND next = ::GetDlgItem(preview->GetSafeHwnd(), CPrintPreviewWnd::IDC_PREVIEW_NEXT);
    HWND prev = ::GetDlgItem(preview->GetSafeHwnd(), CPrintPreviewWnd::IDC_PREVIEW_PREV);
    EXPECT_FALSE(::IsWindowEnabled(prev));
    ::SendMessageA(next, BM_CLICK, 0, 0);
    ::SendMessageA(next, BM_CLICK, 0, 0);
    EXPECT_EQ(preview->GetCurrentPage(), 3);
    EXPECT_FALSE(::IsWindowEnabled(next));
    ::SendMessageA(prev, BM_CLICK, 0, 0);
    EXPECT_EQ(preview->GetCurrentPage(), 2);

    // The page is painted scaled into the window: white paper where the page lies.
    preview->UpdateWindow();
    HWND close = ::GetDlgItem(preview->GetSafeHwnd(), CPrintPreviewWnd::IDC_PREVIEW_CLOSE);
    ::SendMessageA(close, BM_CLICK, 0, 0);
    EXPECT_EQ(CPrintPreviewWnd::FindForView(m_view), nullptr);
    EXPECT_EQ(m_view->previewEnds, 1);
}

TEST_F(PrintTest, ClosingTheFrameWhilePreviewingClosesOnlyThePreview)
{
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(CPrintPreviewWnd::FindForView(m_view), nullptr);
    CFrameWnd* frame = m_view->GetParentFrame();
    EXPECT_NE(frame->m_lpfnCloseProc, nullptr);
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(CPrintPreviewWnd::FindForView(m_view), nullptr);
    EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd()));
    EXPECT_EQ(frame->m_lpfnCloseProc, nullptr);
    EXPECT_EQ(m_view->previewEnds, 1);
}

TEST_F(PrintTest, PreviewClosesWithItsView)
{
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    HWND previewWindow = CPrintPreviewWnd::FindForView(m_view)->GetSafeHwnd();
    m_doc->OnCloseDocument();
    m_doc = nullptr;
    EXPECT_FALSE(::IsWindow(previewWindow));
}

TEST(PrintPages, CountsNeverDivideByZero)
{
    struct Case {
        int items, perPage;
        UINT pages;
    };
    const Case cases[] = {{10, 3, 4}, {9, 3, 3}, {0, 5, 1}, {5, 0, 5}, {5, -2, 5}, {1, 1, 1}, {-4, 2, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(AfxPrintPageCount(c.items, c.perPage), c.pages) << c.items << "/" << c.perPage;
    EXPECT_EQ(AfxItemsPerPage(100, 30), 3);
    EXPECT_EQ(AfxItemsPerPage(100, 0), 1);
    EXPECT_EQ(AfxItemsPerPage(100, 200), 1);
    EXPECT_EQ(AfxItemsPerPage(0, -5), 1);
}

TEST(PrintPages, BandedBitmapOutputCoversTheWholeDestination)
{
    CBitmapPrintTarget target(50, 50, 72);
    ASSERT_TRUE(target.StartDoc("bands", nullptr));
    ASSERT_TRUE(target.StartPage());
    std::vector<DWORD> bits(10 * 30, 0x000000);  // a black 10 x 30 picture
    EXPECT_TRUE(AfxStretchDIBInBands(target.GetDC(), CRect(10, 10, 30, 70), bits.data(), 10, 30, 7));
    ASSERT_TRUE(target.EndPage());
    target.EndDoc(FALSE);
    EXPECT_EQ(target.CountInkPixels(0), 20 * 60);
    EXPECT_EQ(target.GetPixel(0, 10, 10), RGB(0, 0, 0));
    EXPECT_EQ(target.GetPixel(0, 29, 69), RGB(0, 0, 0));
    EXPECT_EQ(target.GetPixel(0, 30, 70), RGB(255, 255, 255));
}

}  // namespace
