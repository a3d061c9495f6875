// The canvas view base inside its measure frame: layout keys and their bad values, drag
// scrolling with the mouse, thumb tracking past 32767 pixels through the real scroll bar,
// the print header with its switches, and printing three pages through the print command.
#include "CanvasFixture.h"

#include "framework/PropertyList.h"
#include "platform/PrintPreview.h"

namespace {

using CadScrollViewTest = CanvasFixture;

TEST_F(CadScrollViewTest, LayoutKeysAreWrittenAndReadBack)
{
    m_view->m_nMag = 4;
    m_view->m_bGrid = 0;
    // The scroll range depends on the magnification, so it has to be renewed before ScrollTo or
    // the position could be cut to the old range.
    m_view->SetDefaultScrollSizes();
    m_view->ScrollTo(120, 48);
    CPropertyList list;
    m_view->SaveLayout("View0", &list);
    EXPECT_EQ(list.GetInt("View0", "Mag", -1), 4);
    EXPECT_EQ(list.GetInt("View0", "Grid", -1), 0);
    EXPECT_EQ(list.GetString("View0", "Scroll"), CString("120,48"));

    CCanvasTestView* other = ViewOf(OpenFrame());
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->LoadLayout("View0", &list));
    EXPECT_EQ(other->m_nMag, 4);
    EXPECT_EQ(other->m_bGrid, 0);
    // Loading only remembers the position. It is applied by RestoreScrollPosition once the sizes
    // are set, which answers 0 on success.
    EXPECT_EQ(other->m_ptSavedScroll, CPoint(120, 48));
    other->SetDefaultScrollSizes();
    EXPECT_EQ(other->RestoreScrollPosition(), 0);
    EXPECT_EQ(other->GetScrollPosition(), CPoint(120, 48));
}

TEST_F(CadScrollViewTest, MissingCutOrOutOfRangeKeysFallBack)
{
    struct Case {
        const char* text;
        long mag, grid;
        CPoint saved;
    };
    // A missing or unusable key falls back to magnification 1, grid on and the position (-1, -1),
    // meaning none. Each key falls back alone: a magnification of 0 does not spoil the grid beside
    // it. Numbers follow C notation, so "0x10,010" is 16 and octal 8.
    const Case cases[] = {
        {"", 1, 1, CPoint(-1, -1)},
        {"V.Scroll = 17\n", 1, 1, CPoint(-1, -1)},
        {"V.Scroll = \nV.Mag = x\n", 1, 1, CPoint(-1, -1)},
        {"V.Mag = 0\nV.Grid = 0\nV.Scroll = 0x10,010\n", 1, 0, CPoint(16, 8)},
        {"V.Mag = -3\nV.Scroll = 5,\n", 1, 1, CPoint(-1, -1)},
        {"V.Mag = 2\nV.Scroll = 3,4\n", 2, 1, CPoint(3, 4)},
    };
    for (const Case& c : cases) {
        CCanvasTestView* view = ViewOf(OpenFrame());
        ASSERT_NE(view, nullptr);
        CPropertyList list;
        list.ReadText(c.text);
        EXPECT_TRUE(view->LoadLayout("V", &list));
        EXPECT_EQ(view->m_nMag, c.mag) << c.text;
        EXPECT_EQ(view->m_bGrid, c.grid) << c.text;
        EXPECT_EQ(view->m_ptSavedScroll, c.saved) << c.text;
        if (c.saved.x == -1) {
            // With no saved position there is nothing to restore, and the call says so with -1.
            EXPECT_EQ(view->RestoreScrollPosition(), -1);
        }
        // Each case opens its own frame and closes it again, so no case sees values left by the
        // one before.
        view->GetParentFrame()->DestroyWindow();
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(CadScrollViewTest, SceneRestoreAppliesSizesAndPositionAtOnce)
{
    CPropertyList list;
    list.ReadText("S.Mag = 2\nS.Scroll = 300,40\n");
    // In a batch the view restores itself within LoadLayout, with no separate calls for sizes and
    // position. The collecting pass must not scroll yet.
    m_host.batch = true;
    m_host.collecting = true;  // collecting paths: no restore yet
    m_view->LoadLayout("S", &list);
    EXPECT_EQ(m_view->GetScrollPosition(), CPoint(0, 0));
    m_host.collecting = false;
    m_view->LoadLayout("S", &list);
    EXPECT_EQ(m_view->GetScrollPosition(), CPoint(300, 40));
    // At magnification 2 this is a canvas of 50000 by 400 dots.
    EXPECT_EQ(m_view->GetTotalSize(), CSize(100000, 800));
}

TEST_F(CadScrollViewTest, DragKeepsTheGrabbedDotUnderThePointer)
{
    m_view->m_nMag = 3;
    m_view->SetDefaultScrollSizes();
    m_view->ScrollTo(300, 30);
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 100));
    // Dot under (200, 100): ((300 + 200) / 3, (30 + 100) / 3) = (166, 43).
    m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(110, 40));
    const CPoint pos = m_view->GetScrollPosition();
    // The integer division accepts any pixel of the grabbed dot: x may be 388 to 390 and y 89 to
    // 91, where an exact drag gives (390, 90).
    EXPECT_EQ((pos.x + 110) / 3, 166);
    EXPECT_EQ((pos.y + 40) / 3, 43);
    m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(110, 40));

    // Past the right edge: the canvas's right edge stops at the client area's right edge.
    CRect client;
    m_view->GetClientRect(&client);
    // Asks for the full canvas width, which is more than the view can scroll to. The position is
    // limited so that the last client width of the canvas stays visible.
    m_view->ScrollTo(50000 * 3, 0);
    const CPoint end = m_view->GetScrollPosition();
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 50));
    // Dragging 290 pixels to the left would scroll further right, but the view already stands at
    // its limit.
    m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 50));
    m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 50));
    EXPECT_EQ(m_view->GetScrollPosition().x, 50000 * 3 - client.Width());
    EXPECT_EQ(end.x, 50000 * 3 - client.Width());
}

TEST_F(CadScrollViewTest, CanvasSmallerThanTheWindowStaysAtZero)
{
    // At this size the whole canvas fits in the window, so the scroll range is empty and the drag
    // has nowhere to go.
    m_view->m_canvasWidth = 50;
    m_view->m_canvasHeight = 40;
    m_view->SetDefaultScrollSizes();
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 30));
    m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 2));
    m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
    EXPECT_EQ(m_view->GetScrollPosition(), CPoint(0, 0));
}

TEST_F(CadScrollViewTest, ThumbTrackingReachesPositionsBeyond32767)
{
    // Pending messages are handled first, so the scroll bar has its final place before it is
    // measured.
    PumpMessages();
    SCROLLBARINFO bar = {};
    bar.cbSize = sizeof(bar);
    ASSERT_TRUE(::GetScrollBarInfo(m_view->GetSafeHwnd(), OBJID_HSCROLL, &bar));
    // The thumb edges are given relative to the bar, so the bar's left edge is added to get a
    // screen position in the middle of the thumb.
    const int thumbX = bar.rcScrollBar.left + (bar.xyThumbTop + bar.xyThumbBottom) / 2;
    const int barY = (bar.rcScrollBar.top + bar.rcScrollBar.bottom) / 2;
    const int trackLength = (bar.rcScrollBar.right - bar.rcScrollBar.left) - 2 * (bar.dxyLineButton);
    // The whole drag is queued before the press: the scroll bar's own loop reads it.
    CPoint target(bar.rcScrollBar.left + trackLength * 3 / 4, barY);
    // Mouse messages to the client area carry client coordinates, while the press on the scroll
    // bar below takes screen coordinates.
    m_view->ScreenToClient(&target);
    ::PostMessageA(m_view->GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
    ::PostMessageA(m_view->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(target.x, target.y));
    // This call returns only when the scroll bar's own loop has seen the button go up. Without the
    // release already in the queue it would wait forever.
    m_view->SendMessage(WM_NCLBUTTONDOWN, HTHSCROLL, MAKELPARAM(thumbX, barY));
    PumpMessages();
    const CPoint pos = m_view->GetScrollPosition();
    // WM_HSCROLL carries just 16 bits of the thumb position, so a larger value shows that the view
    // asks the bar for the full one.
    EXPECT_GT(pos.x, 32767);
    EXPECT_LT(pos.x, 50000);
    // The horizontal ruler follows the thumb.
    EXPECT_EQ(m_frame->GetHorzRuler()->GetOffset(), -pos.x);
}

TEST_F(CadScrollViewTest, PrintHeaderAsksLinesByTheSwitchesAndRulesBelowThem)
{
    struct Case {
        int second, third;
        int linesAsked;
    };
    // Two lines are asked for in any case, and each of the two switches adds one.
    const Case cases[] = {{1, 1, 4}, {0, 1, 3}, {1, 0, 3}, {0, 0, 2}};
    for (const Case& c : cases) {
        m_host.options.headerSwitches[1] = c.second;
        m_host.options.headerSwitches[2] = c.third;
        CBitmapPrintTarget page(100, 100, 96);
        ASSERT_TRUE(page.StartDoc("header", nullptr));
        ASSERT_TRUE(page.StartPage());
        CPrintInfo info;
        info.m_rectDraw = CRect(10, 10, 300, 300);
        m_view->m_nHeaderFontHeight = 30;
        // The list grows with every line asked for, so it is emptied to count this case alone.
        m_view->m_headerTops.clear();
        m_view->PrintHeader(page.GetDC(), &info);
        ASSERT_EQ((int)m_view->m_headerTops.size(), c.linesAsked);
        // Each line starts one line height below the one before.
        const int h = c.linesAsked > 1 ? m_view->m_headerTops[1] - m_view->m_headerTops[0] : 0;
        EXPECT_GT(h, 0);
        for (int i = 0; i < c.linesAsked; ++i)
            EXPECT_EQ(m_view->m_headerTops[i], 10 + i * h);
        // The rule lies a third of a line below the text. With four lines of height 30 that is 10
        // + 120 + 10 = 140, and the drawing area then starts 20 lower at 160.
        const int ruleY = 10 + c.linesAsked * h + h / 3;
        EXPECT_EQ(info.m_rectDraw.top, 10 + c.linesAsked * h + h / 3 + 20);
        ASSERT_TRUE(page.EndPage());
        page.EndDoc(FALSE);
        EXPECT_EQ(page.GetPixel(0, 200, ruleY), RGB(0, 0, 0));
        // Three pixels further down the page is white again, so the rule is a thin line and not a
        // filled band.
        EXPECT_EQ(page.GetPixel(0, 200, ruleY + 3), RGB(255, 255, 255));
    }
}

TEST_F(CadScrollViewTest, PrintingTheViewGivesThreePagesWithTheirHeaders)
{
    CBitmapPrintTarget pages(210, 297, 96);
    // The target is a local object, so the previous one is put back as soon as the command
    // returns. SendMessage does not return until the job is done.
    CPrintTarget* previous = AfxSetPrintTarget(&pages);
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    AfxSetPrintTarget(previous);
    EXPECT_EQ(pages.GetPageCount(), 3);
    // The counters of the first and the fourth header line both stand at 3, which matches one
    // request per page.
    EXPECT_EQ(m_view->m_headerLinesAsked[0], 3);
    EXPECT_EQ(m_view->m_headerLinesAsked[3], 3);
    for (int page = 0; page < 3; ++page)
        EXPECT_GT(pages.CountInkPixels(page), 0) << page;
    EXPECT_GT(m_view->m_topAfterHeader, 20);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(CadScrollViewTest, LastPageRuleEndsTheJobAfterTheKnownLastPage)
{
    struct Case {
        UINT maxPage, curPage;
        BOOL goesOn;
    };
    // Printing goes on while the current page is not beyond the last one: page 3 of 3 is still
    // printed, page 4 ends the job, and a last page of 0 ends it at once. 0xFFFF stands for a last
    // page not yet known, so page 7 goes on.
    const Case cases[] = {{0xFFFF, 7, TRUE}, {3, 3, TRUE}, {3, 4, FALSE}, {0, 1, FALSE}};
    CBitmapPrintTarget page(50, 50, 72);
    for (const Case& c : cases) {
        CPrintInfo info;
        info.SetMaxPage(c.maxPage);
        info.m_nCurPage = c.curPage;
        m_view->OnPrepareDC(page.GetDC(), &info);
        EXPECT_EQ(info.m_bContinuePrinting, c.goesOn) << c.maxPage << "/" << c.curPage;
    }
    EXPECT_EQ(CCadScrollView::CountPrintPages(7, 0), 7u);
}

TEST_F(CadScrollViewTest, PreviewOfTheViewShowsItsThreePages)
{
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPrintPreviewWnd* preview = CPrintPreviewWnd::FindForView(m_view);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPageCount(), 3);
    // Lets the preview paint before it is closed.
    PumpMessages();
    // Closing the editor frame closes the preview first and keeps the frame.
    m_frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(CPrintPreviewWnd::FindForView(m_view), nullptr);
    EXPECT_TRUE(::IsWindow(m_frame->GetSafeHwnd()));
}

TEST_F(CadScrollViewTest, ActivationIsHandedToTheDocumentThroughTheHost)
{
    // Opening the frame may already have activated the view, so the test compares with the count
    // before the call and not with zero.
    const int before = m_host.activations;
    m_view->OnActivateView(TRUE, m_view, nullptr);
    EXPECT_EQ(m_host.activations, before + 1);
}

}  // namespace
