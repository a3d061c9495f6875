// The screen window in a real editor frame: the cells painted from the linked characters
// (block images), the cell numbers without them, and the cursor values the mouse reports.
#include "ScrViewFixture.h"

#include "character/ScrView.h"
#include "framework/MDIMeasureFrame.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"
#include "support/TempFiles.h"

#include <cstdlib>
#include <memory>

namespace {

// The MDI main frame with one ruler frame holding the view of a 40 x 30 screen linked to a
// 16-colour character document whose every tile has its own colours.
class ScrViewTest : public testing::Test
{
public:
    void SetUp() override
    {
        m_previousWriter = CAssocDoc::SetStatusPaneWriter(
            [this](int pane, const CString& text) { m_panes.emplace_back(pane, text.GetString()); });
        m_chr = std::make_unique<TestChrDoc>();
        MakeNewDocument(*m_chr, 7, 4, 4);
        m_chr->SetPathName("C:\\chars\\tiles.zcg", FALSE);
        CChrImage* image = m_chr->GetImage();
        for (int i = 0; i < image->GetTileCount(); ++i) {
            ChrTile tile = image->GetTile(i);
            for (int d = 0; d < 64; ++d)
                tile.pixels[d] = static_cast<BYTE>(d < 32 ? i : 15 - i);
            image->SetTile(i, tile, true);
        }
        image->RefreshDisplay(true, nullptr);
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Screen view test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   CRect(0, 0, 900, 700)));
        m_main->ShowWindow(SW_SHOW);
        m_doc = new TestScrDoc;
        m_doc->m_bAutoDelete = FALSE;
        m_doc->m_characters = {m_chr.get()};
        m_doc->m_choice.freeSize = true;
        m_doc->m_choice.freeWidth = 40;
        m_doc->m_choice.freeHeight = 30;
        m_doc->m_choice.characterPath = m_chr->GetPathName();
        m_doc->m_choice.clearCharacter = "0x003";
        ASSERT_TRUE(m_doc->OnNewDocument());
        for (int x = 0; x < 40; ++x)
            m_doc->SetCell(x, 0, Cell(x % 3, 0, 0, 0));
        m_doc->SetCell(5, 5, Cell(1, 0, 0, 1));
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CScrView);
        context.m_pCurrentDoc = m_doc;
        m_frame = new CMDIMeasureFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Screen", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(10, 10, 610, 470), m_main, &context));
        m_frame->InitialUpdateFrame(m_doc, TRUE);
        m_view = DYNAMIC_DOWNCAST(CScrView, m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        ASSERT_NE(m_view, nullptr);
        m_view->m_nMag = 2;
        m_view->SetDefaultScrollSizes();
        m_view->Invalidate(FALSE);
        PumpMessages();
    }
    void TearDown() override
    {
        if (m_main != nullptr && ::IsWindow(m_main->GetSafeHwnd()))
            m_main->DestroyWindow();
        delete m_doc;
        CAssocDoc::SetStatusPaneWriter(m_previousWriter);
        PumpMessages();
    }
    // The colour painted on the window at a client pixel.
    COLORREF Painted(int x, int y)
    {
        m_view->UpdateWindow();
        HDC dc = ::GetDC(m_view->GetSafeHwnd());
        const COLORREF colour = ::GetPixel(dc, x, y);
        ::ReleaseDC(m_view->GetSafeHwnd(), dc);
        return colour;
    }
    // The colour of the middle of dot (x, y) of the screen.
    COLORREF PaintedDot(int x, int y) { return Painted(x * 2 + 1, y * 2 + 1); }
    // Keeps a picture of the main window as a BMP file when the environment names one.
    void KeepPicture()
    {
        m_view->UpdateWindow();
        KeepWindowPicture(m_main->GetSafeHwnd(), "TESSARIN_SCR_VIEW_PICTURE");
    }

    MessageBoxRecorder m_boxes;
    OnePaletteLinks m_links;
    CAssocDoc::StatusPaneWriter m_previousWriter;
    std::vector<std::pair<int, std::string>> m_panes;
    std::unique_ptr<TestChrDoc> m_chr;
    CMDIFrameWnd* m_main = nullptr;
    TestScrDoc* m_doc = nullptr;
    CMDIMeasureFrame* m_frame = nullptr;
    CScrView* m_view = nullptr;
};

TEST_F(ScrViewTest, CellsArePaintedFromTheLinkedCharactersAndTheClearCode)
{
    EXPECT_EQ(m_view->GetTotalSize(), CSize(40 * 16 + 1, 30 * 16 + 1));
    KeepPicture();
    // Cells (0, 0), (1, 0), (2, 0) show tiles 0, 1, 2; (3, 0) tile 0 again.
    const COLORREF tile0 = PaintedDot(1, 1), tile1 = PaintedDot(9, 1), tile2 = PaintedDot(17, 1);
    EXPECT_NE(tile0, tile1);
    EXPECT_NE(tile1, tile2);
    EXPECT_EQ(PaintedDot(25, 1), tile0);
    // The upper half of a tile holds its number, the lower half 15 minus it.
    EXPECT_NE(PaintedDot(9, 6), tile1);
    // A cleared cell shows the clear code's tile (3); a vertically flipped tile 1 shows its
    // lower half on top.
    const COLORREF tile3 = PaintedDot(8 * 7 + 1, 8 * 7 + 1);
    EXPECT_NE(tile3, tile0);
    EXPECT_EQ(PaintedDot(8 * 5 + 1, 8 * 5 + 1), PaintedDot(9, 6));
    // Beyond the screen: grey.
    m_main->MoveWindow(0, 0, 1200, 900);
    m_frame->MoveWindow(0, 0, 1100, 800);
    PumpMessages();
    EXPECT_EQ(Painted(40 * 16 + 20, 10), RGB(0x7F, 0x7F, 0x7F));
}

TEST_F(ScrViewTest, WithoutLinkedCharactersTheCellNumbersAreShown)
{
    m_doc->SetLinkedCharacter("", true);
    m_view->m_nMag = 8;
    m_view->SetDefaultScrollSizes();
    m_view->Invalidate(FALSE);
    PumpMessages();
    // White cells with black text somewhere in the first cell.
    EXPECT_EQ(Painted(60, 60), RGB(0xFF, 0xFF, 0xFF));
    bool black = false;
    for (int y = 1; y < 32 && !black; ++y)
        for (int x = 1; x < 60 && !black; ++x)
            black = Painted(x, y) == RGB(0, 0, 0);
    EXPECT_TRUE(black);
}

TEST_F(ScrViewTest, MouseMovesReportTheCellUnderTheCursor)
{
    // The real pointer may rest over the view and have moved the status already: it goes to
    // a far corner, and only what the test's own moves show counts.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    PumpMessages();
    m_panes.clear();
    m_view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5 * 16 + 3, 5 * 16 + 3));
    ASSERT_EQ(m_panes.size(), 4u);
    EXPECT_EQ(m_panes[0].second, "POS(dot): 41x 41");
    EXPECT_EQ(m_panes[1].second, "CHR:001");
    EXPECT_EQ(m_panes[3].second, "FLIP:-V ---------");
    EXPECT_STREQ(m_doc->GetPropertyRows()[CScrDoc::RowCharacterNumber].m_value, "0x01");
    // The same cell again changes nothing.
    m_view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5 * 16 + 3, 5 * 16 + 3));
    EXPECT_EQ(m_panes.size(), 4u);
    m_view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(7 * 16, 7 * 16));
    ASSERT_EQ(m_panes.size(), 8u);
    EXPECT_EQ(m_panes[7].second, "FLIP:-- ClearCode");
}

}  // namespace
