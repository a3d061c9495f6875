// The tab view with real docking windows as pages: where the selected page's frame goes
// with one page and with several, selection by a press on the strip, commands reaching the
// selected page's view, and how removing pages moves the selection.
#include <gtest/gtest.h>

#include "DockingFixture.h"

#include "framework/DockFrame.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "framework/MDIDockFrameWnd.h"
#include "framework/TabView.h"
#include "platform/WindowLayer.h"
#include "support/MessageBoxRecorder.h"
#include "support/PicturePixels.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Hosts real docking windows as pages of a tab view and checks page frames, selection and command
// routing. Each page view writes its docking window's id to a shared log, so a test can tell which
// page a command reached. One fixture puts a bare tab view in a plain window; the other uses a
// docking main frame with a frame context whose tab view holds two registered windows. Both drive
// the strip with mouse messages sent to its window. The log is global, so it must be cleared
// before the commands a test wants to check.
const UINT ID_PAGE_COMMAND = 41001;

// Global because the views are created from their runtime class, which leaves no place to hand a
// log in.
std::vector<std::string> g_commandLog;

// A page view that logs the commands it gets, by its frame's docking window id.
class CLoggingPageView : public CView
{
    // The docking windows are given just the runtime class, so the view must be creatable from it.
    DECLARE_DYNCREATE(CLoggingPageView)
public:
    void OnDraw(CDC*) override {}
    void OnPageCommand()
    {
        // The id is found through the parent, so the view has to be a direct child of its dock
        // frame. With any other parent, or a frame without a docking window, the entry reads "page
        // -1".
        CDockFrame* frame = DYNAMIC_DOWNCAST(CDockFrame, GetParent());
        const int id = frame != nullptr && frame->GetDockingWindow() != nullptr
                           ? frame->GetDockingWindow()->GetDockingWindowId()
                           : -1;
        g_commandLog.push_back("page " + std::to_string(id));
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CLoggingPageView, CView)

BEGIN_MESSAGE_MAP(CLoggingPageView, CView)
    ON_COMMAND(ID_PAGE_COMMAND, &CLoggingPageView::OnPageCommand)
END_MESSAGE_MAP()

class TabViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The log outlives a test, so entries of an earlier one would otherwise show up here.
        g_commandLog.clear();
        LPCTSTR className = CWnd::RegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                                   reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(m_main.CreateEx(0, className, "Main", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 500,
                                    400, nullptr, nullptr));
        m_app.m_pMainWnd = &m_main;
        // Created on the heap because the window's destruction deletes the object; the fixture
        // must not delete it as well.
        m_view = DYNAMIC_DOWNCAST(CTabView, RUNTIME_CLASS(CTabView)->CreateObject());
        ASSERT_NE(m_view, nullptr);
        // The rectangle from 10 to 410 and from 10 to 310 gives a view of 400 x 300, the size the
        // frame rectangles in the tests are compared with.
        ASSERT_TRUE(
            m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 310), &m_main, 256));
        ASSERT_TRUE(m_view->CreateTabStrip());
        // The pages get ids 100 to 102 and are created but not added, so each test chooses which
        // pages go in and in what order.
        for (int i = 0; i < 3; ++i) {
            auto page = std::make_unique<CDockWindowInfo>(100 + i, 0, nullptr,
                                                          RUNTIME_CLASS(CLoggingPageView), nullptr);
            page->SetCaptionTemplate(i == 0 ? "First" : i == 1 ? "Second page" : "Third");
            ASSERT_TRUE(page->Create());
            m_pages.push_back(std::move(page));
        }
    }
    void TearDown() override
    {
        // The pages go first: their frames may be children of the strip, and destroying the view
        // would take those windows away while the page objects still exist.
        m_pages.clear();
        // TearDown also runs when an ASSERT ended SetUp early, so the view or its window may not
        // exist.
        if (m_view != nullptr && m_view->m_hWnd != nullptr)
            m_view->DestroyWindow();
        m_main.DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }
    CDockWindowInfo* Page(int i) { return m_pages[i].get(); }
    // Frames are measured in the strip's client coordinates because the strip is their parent once
    // they are added. A frame that fills the view gives (0, 0, 400, 300) wherever the main window
    // stands.
    CRect FrameRectInStrip(int i)
    {
        CRect rect;
        Page(i)->GetFrame()->GetWindowRect(&rect);
        m_view->GetTabStrip().ScreenToClient(&rect);
        return rect;
    }
    // IsWindowVisible also needs every ancestor to be visible, so TRUE covers the strip and the
    // view too.
    BOOL Visible(int i) { return Page(i)->GetFrame()->IsWindowVisible(); }
    // Presses and releases at the same point, so the pointer never travels far enough to tear the
    // tab off. A failed ASSERT leaves this helper only; the calling test goes on.
    void PressTab(int index)
    {
        CRect tab;
        ASSERT_TRUE(m_view->GetTabStrip().GetItemRect(index, &tab));
        const CPoint p = tab.CenterPoint();
        m_view->GetTabStrip().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        m_view->GetTabStrip().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }

    CWinApp m_app;
    CWnd m_main;
    CTabView* m_view = nullptr;  // deletes itself with its window
    std::vector<std::unique_ptr<CDockWindowInfo>> m_pages;
};

TEST_F(TabViewTest, OnePageFillsTheViewAndASecondPageMovesThePagesBelowTheTabs)
{
    CRect none;
    EXPECT_FALSE(m_view->GetTabStripRect(&none, FALSE));
    EXPECT_TRUE(none.IsRectEmpty());

    // AddPage returns the new number of pages, not the index of the page; the position -1 appends.
    EXPECT_EQ(m_view->AddPage(-1, Page(0)), 1);
    EXPECT_EQ(m_view->GetCurSel(), 0);
    EXPECT_EQ(Page(0)->GetFrame()->GetParent(), &m_view->GetTabStrip());
    EXPECT_EQ(FrameRectInStrip(0), CRect(0, 0, 400, 300));
    EXPECT_TRUE(Visible(0));
    EXPECT_EQ(m_view->GetActivePageView(), Page(0)->GetView());

    EXPECT_EQ(m_view->AddPage(-1, Page(1)), 2);
    EXPECT_EQ(m_view->GetCurSel(), 0);
    CRect firstTab;
    ASSERT_TRUE(m_view->GetTabStrip().GetItemRect(0, &firstTab));
    // The strip's rectangle ends at the tab's bottom, and the page starts one pixel further down.
    // If the tabs end at 20, the page covers the rows from 21 to 299.
    EXPECT_EQ(FrameRectInStrip(0), CRect(0, firstTab.bottom + 1, 400, 300));
    EXPECT_TRUE(Visible(0));
    // Adding behind the selected page leaves the selection alone, so the new page's frame stays
    // hidden.
    EXPECT_FALSE(Visible(1));

    CRect strip;
    ASSERT_TRUE(m_view->GetTabStripRect(&strip, FALSE));
    EXPECT_EQ(strip, CRect(0, 0, 400, firstTab.bottom));
    CRect screen;
    ASSERT_TRUE(m_view->GetTabStripRect(&screen, TRUE));
    CRect expected = strip;
    m_view->GetTabStrip().ClientToScreen(&expected);
    EXPECT_EQ(screen, expected);

    // The tab texts are the pages' captions.
    char text[32] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    ASSERT_TRUE(m_view->GetTabStrip().GetItem(1, &item));
    EXPECT_STREQ(text, "Second page");

    // A resize stretches the strip and the page area with it.
    m_view->MoveWindow(10, 10, 300, 200);
    // The tab bottom measured before the resize still counts, which needs the tabs to fit into 300
    // pixels: the strip's own tests show tabs one pixel less high once they have to share the
    // width.
    EXPECT_EQ(FrameRectInStrip(0), CRect(0, firstTab.bottom + 1, 300, 200));
}

TEST_F(TabViewTest, EachTabShowsTheIconOfItsPagesResourceOrElseTheProgramsIcon)
{
    // Page 0 has no resource id; this one names the properties icon.
    auto properties =
        std::make_unique<CDockWindowInfo>(200, 293, nullptr, RUNTIME_CLASS(CLoggingPageView), nullptr);
    properties->SetCaptionTemplate("Properties");
    ASSERT_TRUE(properties->Create());
    m_view->AddPage(-1, Page(0));
    m_view->AddPage(-1, properties.get());
    CImageList* icons = m_view->GetTabStrip().GetImageList();
    ASSERT_NE(nullptr, icons);
    HIMAGELIST list = icons->GetSafeHandle();
    // Tab 0 falls back to icon 128, as its page was made with resource id 0; tab 1 uses 293, the
    // id given to its page.
    const struct {
        int tab;
        UINT icon;
    } cases[] = {{0, 128}, {1, 293}};
    for (const auto& c : cases) {
        TCITEMA item = {};
        item.mask = TCIF_IMAGE;
        ASSERT_TRUE(m_view->GetTabStrip().GetItem(c.tab, &item));
        // Loaded without the shared flag, so the icon belongs to the test and is destroyed once
        // its pixels are read.
        HICON icon =
            (HICON)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.icon), IMAGE_ICON, 16, 16, 0);
        ASSERT_NE(nullptr, icon) << c.icon;
        const PicturePixels expected = IconPixels(icon, 16);
        ::DestroyIcon(icon);
        // The list keeps 256 colours: the shape, not each colour, is compared.
        const PicturePixels shown = ImageListPixels(list, item.iImage, 16);
        EXPECT_TRUE(shown.clear == expected.clear) << "tab " << c.tab;
        // Two blank pictures would have equal shapes too, so more than 16 of the 256 pixels must
        // be opaque.
        EXPECT_GT(shown.OpaqueCount(), 16) << "tab " << c.tab;
    }
    // The page is a local object that ends before TearDown destroys the view, so it is taken out
    // while both still exist.
    m_view->RemovePage(properties.get());
}

TEST_F(TabViewTest, PressingATabShowsItsPageAndCommandsGoToThatPage)
{
    for (int i = 0; i < 3; ++i)
        m_view->AddPage(-1, Page(i));
    // The command goes to the tab view, not to a page. The first page added became the selected
    // one, so page 100 gets it.
    m_view->SendMessage(WM_COMMAND, ID_PAGE_COMMAND, 0);
    EXPECT_EQ(g_commandLog, (std::vector<std::string>{"page 100"}));

    PressTab(2);
    EXPECT_EQ(m_view->GetCurSel(), 2);
    EXPECT_TRUE(Visible(2));
    EXPECT_FALSE(Visible(0));
    EXPECT_FALSE(Visible(1));
    EXPECT_EQ(m_view->GetActivePageView(), Page(2)->GetView());
    // A page's view can be fetched by index even while the page is hidden; an index past the end
    // gives null.
    EXPECT_EQ(m_view->GetPageView(1), Page(1)->GetView());
    EXPECT_EQ(m_view->GetPage(3), nullptr);

    g_commandLog.clear();
    m_view->SendMessage(WM_COMMAND, ID_PAGE_COMMAND, 0);
    // The command takes two routes, as a window message and as a direct call, so the log must hold
    // two entries for page 102.
    EXPECT_TRUE(m_view->OnCmdMsg(ID_PAGE_COMMAND, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(g_commandLog, (std::vector<std::string>{"page 102", "page 102"}));

    // Selecting beyond the pages selects the first.
    m_view->SetActivePage(7);
    // The strip itself ignores an index past its end and keeps its selection; the tab view turns 7
    // into 0.
    EXPECT_EQ(m_view->GetCurSel(), 0);
    EXPECT_TRUE(Visible(0));
    EXPECT_FALSE(Visible(2));
}

TEST_F(TabViewTest, RemovingPagesKeepsTheSelectedPageOrFallsBackToTheFirst)
{
    for (int i = 0; i < 3; ++i)
        m_view->AddPage(-1, Page(i));

    // The selected last page goes: the first page is selected.
    m_view->SetActivePage(2);
    // The strip alone would select the last remaining tab, index 1 here. The view has to end at 0
    // instead, with the first page's frame shown.
    m_view->RemovePage(Page(2));
    EXPECT_EQ(m_view->GetPageCount(), 2);
    EXPECT_EQ(m_view->GetCurSel(), 0);
    EXPECT_EQ(m_view->GetActivePageView(), Page(0)->GetView());
    EXPECT_TRUE(Visible(0));

    // An unselected page before the selected one goes: the selected page stays shown.
    m_view->SetActivePage(1);
    // Page 1 moves from index 1 to index 0, so the check goes by its view and not by the index.
    m_view->RemovePage(Page(0));
    EXPECT_EQ(m_view->GetPageCount(), 1);
    EXPECT_EQ(m_view->GetActivePageView(), Page(1)->GetView());
    EXPECT_TRUE(Visible(1));
    // Alone again, the page has the whole view.
    EXPECT_EQ(FrameRectInStrip(1), CRect(0, 0, 400, 300));

    m_view->RemovePage(Page(2));  // not a page here: nothing
    EXPECT_EQ(m_view->GetPageCount(), 1);
    // With the last page gone there is no active view, so callers of GetActivePageView must be
    // ready for null.
    m_view->RemovePage(Page(1));
    EXPECT_EQ(m_view->GetPageCount(), 0);
    EXPECT_EQ(m_view->GetCurSel(), -1);
    EXPECT_EQ(m_view->GetActivePageView(), nullptr);
}

TEST_F(TabViewTest, AddingAtTheSelectedPlaceShowsTheNewPage)
{
    m_view->AddPage(-1, Page(0));
    m_view->AddPage(-1, Page(1));
    m_view->SetActivePage(1);
    // The selected index stays 1 but now means the new page; the page selected before moves to
    // index 2 and is hidden.
    m_view->AddPage(1, Page(2));
    EXPECT_EQ(m_view->GetCurSel(), 1);
    EXPECT_EQ(m_view->GetActivePageView(), Page(2)->GetView());
    EXPECT_TRUE(Visible(2));
    EXPECT_FALSE(Visible(1));
    EXPECT_EQ(m_view->GetPage(2), Page(1));
}

// The tab view inside the docking main frame: a press activates the frame context and a
// drag tears the selected page off into a new docked frame context.
class TabViewDockingTest : public DockingFixture<>
{
protected:
    TabViewDockingTest() : DockingFixture(RUNTIME_CLASS(CLoggingPageView)) {}
    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns from that function only. Without this
        // check the code below would go on to use a main frame that may not be there.
        ASSERT_NO_FATAL_FAILURE(DockingFixture::SetUp());
        m_context = m_main->CreateFrameContext(0);
        ASSERT_NE(m_context, nullptr);
        for (int i = 0; i < 2; ++i) {
            // The last argument is the docking window id that the page view logs, 200 or 201. The
            // fixture keeps plain pointers to the windows and does not delete them.
            CDockWindowInfo* window = m_main->RegisterDockingWindow(
                9100 + i, nullptr, RUNTIME_CLASS(CLoggingPageView), nullptr, 200 + i);
            ASSERT_NE(window, nullptr);
            window->SetCaptionTemplate(i == 0 ? "Left tool" : "Right tool");
            m_context->AddPage(window);
            m_windows.push_back(window);
        }
        m_context->Show(TRUE);
        m_view = m_context->GetTabView();
        ASSERT_NE(m_view, nullptr);
        ASSERT_EQ(m_view->GetPageCount(), 2);
    }
    // The point is in the strip's client coordinates, as mouse messages sent to the strip expect.
    CPoint TabCentre(int index)
    {
        CRect tab;
        m_view->GetTabStrip().GetItemRect(index, &tab);
        return tab.CenterPoint();
    }
    void Strip(UINT message, CPoint p, WPARAM keys = 0)
    {
        // Sent rather than posted, so the press has been handled when the call returns and can be
        // checked on the next line.
        m_view->GetTabStrip().SendMessage(message, keys, MAKELPARAM(p.x, p.y));
    }

    CDockFrameWndContext* m_context = nullptr;
    CTabView* m_view = nullptr;
    std::vector<CDockWindowInfo*> m_windows;
};

TEST_F(TabViewDockingTest, PressingATabSelectsItsPageAndActivatesTheFrameContext)
{
    // Cleared first, so the check below shows that the press activated the context and not the
    // setup.
    m_main->SetActiveFrameContext(nullptr);
    const CPoint first = TabCentre(0);
    Strip(WM_LBUTTONDOWN, first, MK_LBUTTON);
    Strip(WM_LBUTTONUP, first);
    EXPECT_EQ(m_view->GetCurSel(), 0);
    EXPECT_EQ(m_main->GetActiveFrameContext(), m_context);
    EXPECT_EQ(m_windows[0]->GetFrame()->GetActiveView(), m_windows[0]->GetView());
    EXPECT_TRUE(m_windows[0]->GetFrame()->IsWindowVisible());
    EXPECT_FALSE(m_windows[1]->GetFrame()->IsWindowVisible());

    // Commands to the main frame reach the selected page.
    g_commandLog.clear();
    // Sent to the main frame, so the command has to find its way down through the frame context to
    // the selected page's view.
    m_main->SendMessage(WM_COMMAND, ID_PAGE_COMMAND, 0);
    EXPECT_EQ(g_commandLog, (std::vector<std::string>{"page 200"}));
}

TEST_F(TabViewDockingTest, OnlyAMoveBeyondSixteenPixelsTearsTheSelectedPageOff)
{
    // Compared with a starting count, because the fixture's main frame may already have contexts
    // besides this one.
    const int contexts = m_main->GetFrameContextCount();
    const CPoint second = TabCentre(1);
    Strip(WM_LBUTTONDOWN, second, MK_LBUTTON);
    EXPECT_EQ(m_view->GetCurSel(), 1);
    // A distance of exactly 16 still counts as a press; the next move, to 17, is the first that
    // tears off.
    Strip(WM_MOUSEMOVE, CPoint(second.x + 16, second.y), MK_LBUTTON);
    EXPECT_EQ(m_main->GetFrameContextCount(), contexts);
    EXPECT_EQ(m_context->GetPageCount(), 2);

    // The drag of the new bar ends at once: Escape is waiting for it.
    m_main->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    // The drag of the torn-off bar runs inside this call, so Escape has to be in the queue
    // beforehand. Posted afterwards, it would come too late to end the drag.
    Strip(WM_MOUSEMOVE, CPoint(second.x + 17, second.y), MK_LBUTTON);
    EXPECT_EQ(m_main->GetFrameContextCount(), contexts + 1);
    EXPECT_EQ(m_context->GetPageCount(), 1);
    CDockFrameWndContext* torn = m_windows[1]->GetFrameContext();
    ASSERT_NE(torn, nullptr);
    EXPECT_NE(torn, m_context);
    // Escape ends the drag but does not undo the tear-off: the same window object now sits in a
    // new, docked context.
    EXPECT_EQ(torn->GetDockingState(), (int)CDockFrameWndContext::stateDocking);
    EXPECT_EQ(torn->GetTabView()->GetPage(0), m_windows[1]);
    EXPECT_EQ(m_view->GetPageCount(), 1);
    EXPECT_EQ(m_view->GetPage(0), m_windows[0]);
}

}  // namespace
