// The main frame's dock bars with splitters, with real windows: rows and columns that fill
// the edge, scaling while the main window is resized, the splitters, and splitter drags
// driven by mouse messages to the dock bar.
#include <gtest/gtest.h>

#include "DockingFixture.h"

#include "framework/ControlBarEx.h"
#include "framework/DockBarEx.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "framework/MDIDockFrameWnd.h"
#include "platform/ControlBar.h"
#include "platform/DockBar.h"
#include "platform/Document.h"
#include "platform/View.h"
#include "platform/Resources.h"
#include "res/DockingIds.h"

#include <string>
#include <vector>

namespace {

// The smallest view that can be put in a tool window: OnDraw is pure virtual in CView, so an empty
// override is needed, and the dynamic creation macros let the fixture's constructor take the class
// as a RUNTIME_CLASS.
class CDockBarTestView : public CView
{
    DECLARE_DYNCREATE(CDockBarTestView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CDockBarTestView, CView)

// A bar of a fixed size that is no docking window (as a tool bar): horizontally size, vertically turned.
class CFixedTestBar : public CControlBar
{
public:
    explicit CFixedTestBar(CSize size) : m_size(size)
    {
        // Zero borders keep the bar's extent at exactly m_size, which the pixel positions in the
        // tests count on.
        m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    }
    BOOL CreateBar(CFrameWnd* frame, UINT id)
    {
        // The window is made at m_size under the given control id; the id has to differ from those
        // of the frame's other bars. A failed Create returns before docking is enabled.
        if (!CWnd::Create(nullptr, "Fixed", WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                          CRect(CPoint(0, 0), m_size), frame, id))
            return FALSE;
        // Docking has to be enabled before the bar is given to DockControlBar; any edge is allowed
        // because one test docks such a bar on the top edge and another one on the left.
        EnableDocking(CBRS_ALIGN_ANY);
        return TRUE;
    }
    // Turned by swapping the two extents, with the stretch flag ignored: a bar of (40, 100) is 100
    // wide and 40 high in a column.
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? m_size : CSize(m_size.cy, m_size.cx); }
    CSize CalcDynamicLayout(int, DWORD nMode) override
    {
        // Only LM_VERTDOCK in the mode matters here; the requested length is ignored, so the bar
        // has one size per direction and cannot be stretched.
        return CalcFixedLayout(FALSE, (nMode & LM_VERTDOCK) == 0);
    }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

private:
    CSize m_size;
};

// One axis of a rectangle. As in a RECT the end is exclusive, so the extent is to - from and a
// splitter 5 thick starts at the `to` of the bar before it.
struct Span {
    LONG from, to;
};

// Fixture for real dock bars in a main window of known client size. Tests dock bars with
// AddDocked, then compare three things: where a bar lies (Horz, Vert), what size its frame context
// stores (HorzSize, VertSize), and which splitters the dock bar holds.
class DockBarExTest : public DockingFixture<>
{
protected:
    DockBarExTest() : DockingFixture(RUNTIME_CLASS(CDockBarTestView)) {}
    void SetUp() override
    {
        // A fatal failure inside a called function only leaves that function, so the macro is what
        // stops SetUp when the main frame could not be made.
        ASSERT_NO_FATAL_FAILURE(CreateMainFrame(CRect(0, 0, 1100, 800)));
        // The pixel numbers in the tests rest on this client area of 1000 x 700; a test that needs
        // another one calls SetClientSize itself.
        SetClientSize(1000, 700);
    }

    // Gives the main window a client area of exactly cx x cy.
    void SetClientSize(int cx, int cy)
    {
        CRect window, client;
        m_main->GetWindowRect(&window);
        m_main->GetClientRect(&client);
        // SetWindowPos takes the outer size, so the borders and caption, window minus client, are
        // added to the wanted client size.
        m_main->SetWindowPos(nullptr, 0, 0, window.Width() - client.Width() + cx,
                             window.Height() - client.Height() + cy, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
        // Measured again because the system may not grant the requested size; a wrong client area
        // would otherwise show up as puzzling span failures later.
        m_main->GetClientRect(&client);
        ASSERT_EQ(cx, client.Width());
        ASSERT_EQ(cy, client.Height());
    }

    // The dynamic_cast gives null for a missing bar and for a dock bar of another class, which is
    // what the first test checks.
    CDockBarEx* DockBar(UINT id) { return dynamic_cast<CDockBarEx*>(m_main->GetControlBar(id)); }

    // A tool window alone in a docking frame context with the given docked sizes, docked on
    // dock bar id after the bar `after` in its row or column (nullptr: in a new row).
    CControlBarEx* AddDocked(UINT dockBarId, CSize horzSize, CSize vertSize, CControlBar* after = nullptr)
    {
        // Shown before it docks: a hidden bar takes the thickness of its row's visible ones.
        CDockWindowInfo* window =
            AddToolWindow(32801 + (int)m_bars.size(), CDockFrameWndContext::stateDocking);
        // Window ids count up from 32801 with the number of bars added so far. m_bars is not
        // cleared within a test, so a loop that docks fresh bars for each case gets new ids.
        CDockFrameWndContext* context = window != nullptr ? window->GetFrameContext() : nullptr;
        if (context == nullptr || context->GetDockingState() != CDockFrameWndContext::stateDocking)
            return nullptr;
        // Both sizes are set before the bar is docked, so that the first layout on the new edge
        // already works with them.
        context->SetHorzSize(horzSize);
        context->SetVertSize(vertSize);
        CControlBarEx* bar = context->GetControlBar();
        if (after == nullptr) {
            m_main->DockControlBar(bar, dockBarId);
        } else {
            // Dropped over the end of the previous bar: the same row, after it.
            CRect drop;
            // The drop rectangle is in screen coordinates and covers only the last 4 pixels of the
            // previous bar along the row or column. With that bar at 100..300 it is 296..300,
            // which places the new bar behind it.
            after->GetWindowRect(&drop);
            const BOOL rows = dockBarId == AFX_IDW_DOCKBAR_TOP || dockBarId == AFX_IDW_DOCKBAR_BOTTOM;
            if (rows)
                drop.left = drop.right - 4;
            else
                drop.top = drop.bottom - 4;
            m_main->DockControlBar(bar, dockBarId, &drop);
        }
        // The layout is run and the messages pumped before returning, so callers can measure the
        // bar at once.
        m_main->RecalcLayout();
        Pump();
        m_bars.push_back(bar);
        return bar;
    }

    // The bar's rectangle in its dock bar's client coordinates.
    static CRect RectInDockBar(CControlBar* bar)
    {
        // Valid only while the bar is docked, as its parent window is then the dock bar; the
        // rectangle goes from screen to that parent's client coordinates.
        CRect rect;
        bar->GetWindowRect(&rect);
        bar->GetParent()->ScreenToClient(&rect);
        return rect;
    }
    static Span Horz(CControlBar* bar)
    {
        CRect r = RectInDockBar(bar);
        return {r.left, r.right};
    }
    static Span Vert(CControlBar* bar)
    {
        CRect r = RectInDockBar(bar);
        return {r.top, r.bottom};
    }
    // The stored size, which can differ from the laid out one: the last bar of a row may be 490
    // wide on screen while 100 stays stored.
    static CSize HorzSize(CControlBarEx* bar) { return bar->GetFrameContext()->GetHorzSize(); }
    static CSize VertSize(CControlBarEx* bar) { return bar->GetFrameContext()->GetVertSize(); }

    // Standing splitters are kindVert and lie between the bars of a row or along the edge of a
    // column; kindHorz is the reverse. The pointers lead into the dock bar's own list, so the
    // tests read them before they cause another layout.
    static std::vector<const DockSplitter*> SplittersOfKind(CDockBarEx* dockBar, int kind)
    {
        std::vector<const DockSplitter*> found;
        for (const DockSplitter& splitter : dockBar->GetSplitters())
            if (splitter.kind == kind)
                found.push_back(&splitter);
        return found;
    }

    // A drag with the mouse in the dock bar's client coordinates: press at from, one move
    // to `to`, release there.
    static void Drag(CDockBarEx* dockBar, CPoint from, CPoint to)
    {
        // The messages go straight to the window procedure, so the real mouse is not involved.
        // MAKELPARAM keeps 16 bits for each coordinate: a y of -40 travels as 65496 and has to be
        // read back as a signed value.
        dockBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        dockBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        dockBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }

    std::vector<CControlBarEx*> m_bars;
};

// Returns an AssertionResult instead of a bool so that a failure prints both spans.
testing::AssertionResult SpanIs(LONG from, LONG to, Span span)
{
    if (span.from == from && span.to == to)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "span " << span.from << ".." << span.to << ", expected " << from << ".." << to;
}

// A macro rather than a function, so that a failure is reported at the line of the test and
// further text can be streamed on with <<. The casts let tests pass plain int expressions.
#define EXPECT_SPAN(from_, to_, span_) EXPECT_TRUE(SpanIs((LONG)(from_), (LONG)(to_), (span_)))

}  // namespace

TEST_F(DockBarExTest, TheMainFramesDockBarsAreDockBarsWithSplitters)
{
    for (UINT id : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT})
        EXPECT_NE(nullptr, DockBar(id)) << id;
}

TEST_F(DockBarExTest, ARowThatFitsKeepsItsWidthsAndTheLastBarReachesTheEdge)
{
    // 200 + 5 + 300 + 5 + 100 = 610 fits into 1000, so nothing is scaled and only the last bar is
    // stretched.
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(200, 150), CSize(150, 150));
    CControlBarEx* b = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(300, 150), CSize(150, 150), a);
    CControlBarEx* c = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(100, 150), CSize(150, 150), b);
    ASSERT_NE(nullptr, c);
    CDockBarEx* top = DockBar(AFX_IDW_DOCKBAR_TOP);
    // Bars count from 1 because entry 0 of a dock bar's array is the null that opens the row.
    // Consecutive numbers show that all three share one row.
    ASSERT_EQ(1, top->FindBar(a));
    ASSERT_EQ(2, top->FindBar(b));
    ASSERT_EQ(3, top->FindBar(c));

    EXPECT_SPAN(0, 200, Horz(a));
    EXPECT_SPAN(205, 505, Horz(b));
    EXPECT_SPAN(510, 1000, Horz(c));
    // The stretch is 1000 - 510 = 490. It is kept apart from the stored width, which stays at 100
    // below, so the extra room does not become the bar's own size.
    EXPECT_EQ(490, c->m_nStretchWidth);
    EXPECT_EQ(200, HorzSize(a).cx);
    EXPECT_EQ(300, HorzSize(b).cx);
    EXPECT_EQ(100, HorzSize(c).cx);
    for (CControlBarEx* bar : {a, b, c})
        EXPECT_SPAN(0, 150, Vert(bar));

    // Splitters between the bars, and one across the width below the row.
    std::vector<const DockSplitter*> between = SplittersOfKind(top, DockSplitter::kindVert);
    ASSERT_EQ(2u, between.size());
    // Each splitter fills the 5 pixel gap between two bars and belongs to the bar before it.
    EXPECT_EQ(CRect(200, 0, 205, 150), between[0]->rect);
    EXPECT_EQ(a, between[0]->bar);
    EXPECT_EQ(CRect(505, 0, 510, 150), between[1]->rect);
    EXPECT_EQ(b, between[1]->bar);
    std::vector<const DockSplitter*> edge = SplittersOfKind(top, DockSplitter::kindHorz);
    ASSERT_EQ(1u, edge.size());
    EXPECT_EQ(CRect(0, 150, 1000, 155), edge[0]->rect);
    CRect dockRect;
    top->GetWindowRect(&dockRect);
    // The dock bar is as high as the row plus the splitter below it: 150 + 5.
    EXPECT_EQ(155, dockRect.Height());

    // The main window made narrower: the row scales by 500/610.
    SetClientSize(500, 700);
    // Cut to integers: 200 * 500 / 610 = 163.9 gives 163, 300 gives 245 and 100 gives 81. The last
    // bar still reaches the edge, so it is laid out 82 wide, from 418 to 500, with 81 stored.
    EXPECT_EQ(163, HorzSize(a).cx);
    EXPECT_EQ(245, HorzSize(b).cx);
    EXPECT_EQ(81, HorzSize(c).cx);
    EXPECT_SPAN(0, 163, Horz(a));
    EXPECT_SPAN(168, 413, Horz(b));
    EXPECT_SPAN(418, 500, Horz(c));
}

TEST_F(DockBarExTest, RowWidthsScaleOnlyWhenTheyDoNotFitOrTheWindowIsResized)
{
    // Widths are what the frame contexts are given, expected is where the bars lie, and stored is
    // what the contexts hold afterwards. In the second case the last two differ: 300 scales to
    // 196, but the minimum of 20 for the middle bar pushes the last one to 620, leaving it 180
    // wide.
    struct Case {
        std::vector<LONG> widths;
        int clientWidth;
        std::vector<Span> expected;  // the last bar is stretched to the client width
        std::vector<LONG> stored;
    };
    const Case cases[] = {
        // Too wide for 600: scaled by 600/730 and cut to integers.
        {{400, 200, 120}, 600, {{0, 328}, {333, 497}, {502, 600}}, {328, 164, 98}},
        // A bar whose scaled width would be below 20 is 20 wide.
        {{900, 10, 300}, 800, {{0, 590}, {595, 615}, {620, 800}}, {590, 20, 196}},
        // A bar narrower than 20 that fits is widened to 20.
        {{300, 5, 100}, 1000, {{0, 300}, {305, 325}, {330, 1000}}, {300, 20, 100}},
    };
    for (const Case& c : cases) {
        // The window is sized before any bar is docked, so that the resize itself does not scale
        // the widths under test.
        SetClientSize(c.clientWidth, 700);
        std::vector<CControlBarEx*> bars;
        for (size_t i = 0; i < c.widths.size(); ++i) {
            bars.push_back(AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(100, 100), CSize(100, 100),
                                     bars.empty() ? nullptr : bars.back()));
            ASSERT_NE(nullptr, bars.back());
        }
        // The widths are given once the row is complete (docking one by one would scale
        // the earlier bars on the way).
        for (size_t i = 0; i < bars.size(); ++i)
            bars[i]->GetFrameContext()->SetHorzSize(CSize(c.widths[i], 100));
        // One layout only: the expected values are those of a single scaling step from the given
        // widths.
        m_main->RecalcLayout();
        for (size_t i = 0; i < bars.size(); ++i) {
            EXPECT_SPAN(c.expected[i].from, c.expected[i].to, Horz(bars[i])) << c.clientWidth << " bar " << i;
            EXPECT_EQ(c.stored[i], HorzSize(bars[i]).cx) << c.clientWidth << " bar " << i;
        }
        // Hiding the bars clears the edge for the next case, which docks new ones in a new row.
        for (CControlBarEx* bar : bars)
            bar->GetFrameContext()->Show(FALSE);
        m_main->RecalcLayout();
    }
}

TEST_F(DockBarExTest, TheDockingWindowsOfARowShareTheLargestHeight)
{
    // The heights 150 and 220 differ on purpose. The layout raises the lower bar to 220 and also
    // writes that into its stored size, so the row stays level; the dock bar then needs 220 + 5.
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(200, 150), CSize(150, 150));
    CControlBarEx* b = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(200, 220), CSize(150, 150), a);
    ASSERT_NE(nullptr, b);
    EXPECT_SPAN(0, 220, Vert(a));
    EXPECT_SPAN(0, 220, Vert(b));
    EXPECT_EQ(220, HorzSize(a).cy);
    EXPECT_EQ(220, HorzSize(b).cy);
    CRect dockRect;
    DockBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&dockRect);
    EXPECT_EQ(225, dockRect.Height());
}

TEST_F(DockBarExTest, TheBottomRowHasItsSplitterAboveIt)
{
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_BOTTOM, CSize(300, 120), CSize(150, 150));
    CControlBarEx* b = AddDocked(AFX_IDW_DOCKBAR_BOTTOM, CSize(300, 120), CSize(150, 150), a);
    ASSERT_NE(nullptr, b);
    CDockBarEx* bottom = DockBar(AFX_IDW_DOCKBAR_BOTTOM);
    std::vector<const DockSplitter*> edge = SplittersOfKind(bottom, DockSplitter::kindHorz);
    ASSERT_EQ(1u, edge.size());
    // On the bottom edge the splitter faces the middle of the main window, so it takes the first 5
    // pixels and the bars begin at 5. It names the first bar of the row as its bar.
    EXPECT_EQ(CRect(0, 0, 1000, 5), edge[0]->rect);
    EXPECT_EQ(a, edge[0]->bar);
    EXPECT_SPAN(5, 125, Vert(a));
    EXPECT_SPAN(5, 125, Vert(b));
    EXPECT_SPAN(0, 300, Horz(a));
    EXPECT_SPAN(305, 1000, Horz(b));
}

TEST_F(DockBarExTest, ColumnsMirrorRowsOnTheLeftAndRightEdges)
{
    struct Case {
        UINT dockBar;
        LONG barLeft;  // where the bars start across the column
        CRect edgeSplitter;
    };
    // The client area is 700 high; the heights 400 and 500 do not fit and scale by 700/905.
    const Case cases[] = {
        {AFX_IDW_DOCKBAR_LEFT, 0, CRect(250, 0, 255, 700)},
        {AFX_IDW_DOCKBAR_RIGHT, 5, CRect(0, 0, 5, 700)},
    };
    for (const Case& c : cases) {
        CControlBarEx* a = AddDocked(c.dockBar, CSize(100, 100), CSize(200, 400));
        CControlBarEx* b = AddDocked(c.dockBar, CSize(100, 100), CSize(250, 500), a);
        ASSERT_NE(nullptr, b);
        CDockBarEx* dockBar = DockBar(c.dockBar);
        // The second place shows that the drop put b into a's column and did not open a new one.
        ASSERT_EQ(2, dockBar->FindBar(b)) << c.dockBar;
        // 400 + 5 + 500 = 905 is too much for 700: 400 * 700 / 905 = 309.4 gives 309, and 500
        // gives 386. After the splitter b starts at 314 and its 386 end exactly at 700.
        EXPECT_SPAN(0, 309, Vert(a)) << c.dockBar;
        EXPECT_SPAN(314, 700, Vert(b)) << c.dockBar;
        EXPECT_EQ(386, b->m_nStretchHeight) << c.dockBar;
        // Both bars take over the larger width of 250, as the bars of a row take over the larger
        // height.
        EXPECT_EQ(CSize(250, 309), VertSize(a)) << c.dockBar;
        EXPECT_EQ(CSize(250, 386), VertSize(b)) << c.dockBar;
        EXPECT_SPAN(c.barLeft, c.barLeft + 250, Horz(a)) << c.dockBar;
        EXPECT_SPAN(c.barLeft, c.barLeft + 250, Horz(b)) << c.dockBar;
        std::vector<const DockSplitter*> between = SplittersOfKind(dockBar, DockSplitter::kindHorz);
        ASSERT_EQ(1u, between.size()) << c.dockBar;
        EXPECT_EQ(CRect(c.barLeft, 309, c.barLeft + 250, 314), between[0]->rect) << c.dockBar;
        std::vector<const DockSplitter*> edge = SplittersOfKind(dockBar, DockSplitter::kindVert);
        ASSERT_EQ(1u, edge.size()) << c.dockBar;
        EXPECT_EQ(c.edgeSplitter, edge[0]->rect) << c.dockBar;
        CRect dockRect;
        dockBar->GetWindowRect(&dockRect);
        EXPECT_EQ(255, dockRect.Width()) << c.dockBar;
        // The column is hidden before the next case so that the other edge is laid out without it.
        a->GetFrameContext()->Show(FALSE);
        b->GetFrameContext()->Show(FALSE);
        m_main->RecalcLayout();
    }
}

TEST_F(DockBarExTest, SplitterMovesAreLimitedAndStayPutBesideABarOfAnotherKind)
{
    // Each case builds a splitter by hand and asks only for the position after one move, so the
    // limits are checked without any layout or mouse. nextIsBarEx tells whether the neighbour is a
    // docking window, hasNext whether there is one.
    struct Case {
        int kind;
        UINT dockBar;
        bool nextIsBarEx, hasNext;
        CPoint to;
        LONG expected;
    };
    // The limits follow from these two rectangles. Across a row the lowest position is 10 + 20 =
    // 30 and the highest 415 - 25 = 390, where 25 is the minimum width of 20 plus the splitter's
    // 5. Down a column they are 20 + 20 = 40 and 425 - 25 = 400.
    const CRect bar(10, 20, 210, 220);
    const CRect next(215, 225, 415, 425);
    const Case cases[] = {
        // Between the bars of a row: 20 from the bar's left, 25 before the next bar's right.
        {DockSplitter::kindVert, AFX_IDW_DOCKBAR_TOP, true, true, CPoint(240, 0), 240},
        {DockSplitter::kindVert, AFX_IDW_DOCKBAR_TOP, true, true, CPoint(0, 0), 30},
        {DockSplitter::kindVert, AFX_IDW_DOCKBAR_BOTTOM, true, true, CPoint(900, 0), 390},
        // Without a next bar the far edge counts.
        {DockSplitter::kindVert, AFX_IDW_DOCKBAR_TOP, true, false, CPoint(990, 0), 975},
        // A next bar of another kind keeps the splitter where it is.
        {DockSplitter::kindVert, AFX_IDW_DOCKBAR_TOP, false, true, CPoint(300, 0), 210},
        // Between the bars of a column.
        {DockSplitter::kindHorz, AFX_IDW_DOCKBAR_LEFT, true, true, CPoint(0, 10), 40},
        {DockSplitter::kindHorz, AFX_IDW_DOCKBAR_RIGHT, true, true, CPoint(0, 600), 400},
        // Edge splitters move freely.
        {DockSplitter::kindHorz, AFX_IDW_DOCKBAR_TOP, true, true, CPoint(0, -300), -300},
        {DockSplitter::kindVert, AFX_IDW_DOCKBAR_RIGHT, true, true, CPoint(-50, 0), -50},
    };
    // Has no window; it only serves as a neighbour of the docking window kind, with its rectangle
    // passed separately.
    CControlBarEx barEx;
    CControlBar* other = DockBar(AFX_IDW_DOCKBAR_TOP);  // any bar that is no docking window
    for (const Case& c : cases) {
        DockSplitter splitter;
        splitter.kind = c.kind;
        // The splitter lies directly against the bar: at its right side for a standing one, below
        // it for a lying one. That start, 210, is also the result when the neighbour blocks the
        // move.
        splitter.rect =
            c.kind == DockSplitter::kindVert ? CRect(210, 20, 215, 220) : CRect(10, 220, 210, 225);
        // MoveTo shifts rectTrack, so it must start out equal to the resting rectangle.
        splitter.rectTrack = splitter.rect;
        const CControlBar* nextBar = !c.hasNext      ? nullptr
                                     : c.nextIsBarEx ? static_cast<CControlBar*>(&barEx)
                                                     : other;
        // The limits have to be set before the move. The 1000 is the far edge, used when there is
        // no next bar: 1000 - 25 = 975.
        splitter.SetDragLimits(c.dockBar, bar, nextBar, next, 1000);
        splitter.MoveTo(c.to);
        EXPECT_EQ(c.expected, splitter.TrackPosition())
            << c.kind << " " << c.dockBar << " " << c.to.x << "," << c.to.y;
        // A move shifts the tracked rectangle and must not change its thickness.
        EXPECT_EQ(DockSplitter::thickness, c.kind == DockSplitter::kindVert ? splitter.rectTrack.Width()
                                                                            : splitter.rectTrack.Height());
    }
}

TEST_F(DockBarExTest, DraggingTheBottomRowsSplitterUpHeightensEveryWindowOfTheRow)
{
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_BOTTOM, CSize(300, 120), CSize(150, 150));
    CControlBarEx* b = AddDocked(AFX_IDW_DOCKBAR_BOTTOM, CSize(300, 120), CSize(150, 150), a);
    ASSERT_NE(nullptr, b);
    CDockBarEx* bottom = DockBar(AFX_IDW_DOCKBAR_BOTTOM);
    // The press at y 0 hits the splitter, which lies at 0..5 above the row. Moving up by 40 makes
    // the row 120 + 40 = 160 high, and the bars then lie at 5..165.
    Drag(bottom, CPoint(400, 0), CPoint(400, -40));
    EXPECT_FALSE(bottom->IsDraggingSplitter());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_SPAN(5, 165, Vert(a));
    EXPECT_SPAN(5, 165, Vert(b));
    EXPECT_EQ(160, HorzSize(a).cy);
    EXPECT_EQ(160, HorzSize(b).cy);
    // The widths are stored as laid out, borders included: they do not creep.
    EXPECT_EQ(300, HorzSize(a).cx);
    // b was docked with 300 but fills the row from 305 to 1000; ending the drag stores those 695.
    EXPECT_EQ(695, HorzSize(b).cx);
    EXPECT_SPAN(0, 300, Horz(a));
}

TEST_F(DockBarExTest, DraggingTheSplitterBetweenTwoBarsMovesWidthFromOneToTheOther)
{
    // With a 300 wide, the splitter lies at 300..305 and b at 305..1000, 695 wide. Moving by 30
    // gives 330 and 665. The far moves stop at 20, leaving b 1000 - 25 = 975, and at 975, leaving
    // b 20.
    struct Case {
        LONG dx;
        LONG leftWidth, rightWidth;
    };
    const Case cases[] = {
        {30, 330, 665},
        {-30, 270, 725},
        {-1000, 20, 975},  // not past the left bar's left + 20
        {1000, 975, 20},   // not past the right bar's right - 25
    };
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(300, 150), CSize(150, 150));
    CControlBarEx* b = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(200, 150), CSize(150, 150), a);
    ASSERT_NE(nullptr, b);
    CDockBarEx* top = DockBar(AFX_IDW_DOCKBAR_TOP);
    for (const Case& c : cases) {
        // Each drag stores new widths, so both are set back before the next case.
        a->GetFrameContext()->SetHorzSize(CSize(300, 150));
        b->GetFrameContext()->SetHorzSize(CSize(200, 150));
        m_main->RecalcLayout();
        // The drag presses at x 300; were the splitter elsewhere, the press would miss it and the
        // results below would mean nothing.
        ASSERT_EQ(300, Horz(a).to);
        Drag(top, CPoint(300, 50), CPoint(300 + c.dx, 50));
        EXPECT_EQ(c.leftWidth, Horz(a).to - Horz(a).from) << c.dx;
        EXPECT_EQ(c.rightWidth, Horz(b).to - Horz(b).from) << c.dx;
        EXPECT_EQ(1000, Horz(b).to) << c.dx;
        EXPECT_EQ(c.leftWidth, HorzSize(a).cx) << c.dx;
        EXPECT_EQ(c.rightWidth, HorzSize(b).cx) << c.dx;
    }
}

TEST_F(DockBarExTest, DraggingTheRightColumnsEdgeLeftWidensEveryWindowOfTheColumn)
{
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_RIGHT, CSize(100, 100), CSize(200, 300));
    CControlBarEx* b = AddDocked(AFX_IDW_DOCKBAR_RIGHT, CSize(100, 100), CSize(200, 300), a);
    ASSERT_NE(nullptr, b);
    CDockBarEx* right = DockBar(AFX_IDW_DOCKBAR_RIGHT);
    CRect before;
    right->GetWindowRect(&before);
    // The edge splitter of the right column lies at x 0..5, so moving to -50 widens the column
    // from 200 to 250.
    Drag(right, CPoint(0, 100), CPoint(-50, 100));
    EXPECT_EQ(250, VertSize(a).cx);
    EXPECT_EQ(250, VertSize(b).cx);
    EXPECT_SPAN(5, 255, Horz(a));
    EXPECT_SPAN(5, 255, Horz(b));
    CRect after;
    right->GetWindowRect(&after);
    // The dock bar stays fixed at the window's right side and grows to the left by the dragged 50.
    EXPECT_EQ(before.right, after.right);
    EXPECT_EQ(before.left - 50, after.left);
}

TEST_F(DockBarExTest, DraggingTheLeftColumnsEdgeAndASplitterInsideTheColumn)
{
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_LEFT, CSize(100, 100), CSize(200, 300));
    CControlBarEx* b = AddDocked(AFX_IDW_DOCKBAR_LEFT, CSize(100, 100), CSize(200, 300), a);
    ASSERT_NE(nullptr, b);
    CDockBarEx* left = DockBar(AFX_IDW_DOCKBAR_LEFT);
    // The edge splitter lies at x 200..205, right of the column; 30 to the right gives both bars
    // 230.
    Drag(left, CPoint(200, 100), CPoint(230, 100));
    EXPECT_SPAN(0, 230, Horz(a));
    EXPECT_SPAN(0, 230, Horz(b));
    // The second drag takes the splitter between the bars at y 300..305. Its lower bar is
    // stretched to 700, so after the move of 40 it runs from 345 to 700.
    Drag(left, CPoint(100, 300), CPoint(100, 340));
    EXPECT_SPAN(0, 340, Vert(a));
    EXPECT_SPAN(345, 700, Vert(b));
}

TEST_F(DockBarExTest, LosingTheCaptureEndsTheDragAsARelease)
{
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(300, 150), CSize(150, 150));
    CControlBarEx* b = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(200, 150), CSize(150, 150), a);
    ASSERT_NE(nullptr, b);
    CDockBarEx* top = DockBar(AFX_IDW_DOCKBAR_TOP);
    top->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 50));
    ASSERT_TRUE(top->IsDraggingSplitter());
    EXPECT_EQ(top->m_hWnd, ::GetCapture());
    top->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(330, 50));
    ::ReleaseCapture();
    // ReleaseCapture notifies the window that loses the capture before it returns, so the drag is
    // already over without pumping. The last tracked position, 330, is applied as a release would
    // do.
    EXPECT_FALSE(top->IsDraggingSplitter());
    EXPECT_SPAN(0, 330, Horz(a));
    EXPECT_SPAN(335, 1000, Horz(b));
    // The button's release afterwards changes nothing more.
    top->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(400, 50));
    EXPECT_SPAN(0, 330, Horz(a));
}

TEST_F(DockBarExTest, APressBesideTheSplittersStartsNoDrag)
{
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(300, 150), CSize(150, 150));
    ASSERT_NE(nullptr, a);
    CDockBarEx* top = DockBar(AFX_IDW_DOCKBAR_TOP);
    // SplitterAt gives an index, or -1 where there is none. With a single bar stretched over the
    // width, the point at y 50 lies on the bar, while y 152 is inside the splitter below it at
    // 150..155.
    EXPECT_EQ(-1, top->SplitterAt(CPoint(100, 50)));
    EXPECT_GE(top->SplitterAt(CPoint(100, 152)), 0);
    EXPECT_FALSE(top->IsDraggingSplitter());
}

TEST_F(DockBarExTest, TheCursorOverASplitterIsTheProgramsSplitCursor)
{
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(300, 150), CSize(150, 150));
    CControlBarEx* b = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(200, 150), CSize(150, 150), a);
    ASSERT_NE(nullptr, b);
    // LoadCursor gives the same handle for a resource that is already loaded, so the handles can
    // be compared directly with what GetCursor returns.
    const HCURSOR vert = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_DOCK_SPLIT_VERT));
    const HCURSOR horz = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_DOCK_SPLIT_HORZ));
    ASSERT_NE(nullptr, vert);
    ASSERT_NE(nullptr, horz);
    struct Case {
        CPoint point;
        HCURSOR expected;
    };
    const Case cases[] = {
        {CPoint(302, 40), vert},                               // between the bars
        {CPoint(600, 152), horz},                              // below the row
        {CPoint(100, 40), ::LoadCursorA(nullptr, IDC_ARROW)},  // elsewhere
    };
    CDockBarEx* top = DockBar(AFX_IDW_DOCKBAR_TOP);
    for (const Case& c : cases) {
        CPoint screen = c.point;
        top->ClientToScreen(&screen);
        // WM_SETCURSOR carries no coordinates, so the real cursor has to be over the point before
        // the message is sent.
        ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
        EXPECT_TRUE(top->SendMessage(WM_SETCURSOR, (WPARAM)top->m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(c.expected, ::GetCursor()) << c.point.x << "," << c.point.y;
    }
}

TEST_F(DockBarExTest, AHiddenLastBarLeavesTheRowToTheLastVisibleOne)
{
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(200, 150), CSize(150, 150));
    CControlBarEx* b = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(300, 150), CSize(150, 150), a);
    CControlBarEx* c = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(100, 150), CSize(150, 150), b);
    ASSERT_NE(nullptr, c);
    c->GetFrameContext()->Show(FALSE);
    m_main->RecalcLayout();
    CDockBarEx* top = DockBar(AFX_IDW_DOCKBAR_TOP);
    // Hiding does not take the bar out of the dock bar's array; the layout has to skip it when it
    // looks for the last bar of the row.
    ASSERT_EQ(3, top->FindBar(c));
    EXPECT_SPAN(0, 200, Horz(a));
    // b is stretched over the rest of the row although it is not the last entry.
    EXPECT_SPAN(205, 1000, Horz(b));
    // No splitter beyond the row's end, where nobody could reach it.
    std::vector<const DockSplitter*> between = SplittersOfKind(top, DockSplitter::kindVert);
    ASSERT_EQ(1u, between.size());
    EXPECT_EQ(a, between[0]->bar);
}

TEST_F(DockBarExTest, TheDockBarPaintsButtonFaceAndRaisedSplitters)
{
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(300, 150), CSize(150, 150));
    CControlBarEx* b = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(200, 150), CSize(150, 150), a);
    ASSERT_NE(nullptr, b);
    CDockBarEx* top = DockBar(AFX_IDW_DOCKBAR_TOP);
    // RDW_UPDATENOW paints before the call returns, so the pixels can be read right after it.
    top->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC dc = ::GetDC(top->m_hWnd);
    struct Case {
        int x, y, color;
    };
    // The probes lie on the first, last and a middle pixel of each splitter: x 300..304 between
    // the bars at y 10, and y 150..154 below the row at x 500.
    const Case cases[] = {
        {300, 10, COLOR_BTNHIGHLIGHT},   // the splitter between the bars: left side
        {304, 10, COLOR_WINDOWFRAME},    // right side
        {302, 10, COLOR_BTNFACE},        // inside
        {500, 150, COLOR_BTNHIGHLIGHT},  // the splitter below the row: top side
        {500, 154, COLOR_WINDOWFRAME},   // bottom side
    };
    for (const Case& c : cases)
        EXPECT_EQ(::GetSysColor(c.color), ::GetPixel(dc, c.x, c.y)) << c.x << "," << c.y;
    ::ReleaseDC(top->m_hWnd, dc);
}

TEST_F(DockBarExTest, TheTrackerIsInvertedOverTheWindowsWhileDraggingAndGoneWhenItEnds)
{
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(300, 150), CSize(150, 150));
    CControlBarEx* b = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(200, 150), CSize(150, 150), a);
    ASSERT_NE(nullptr, b);
    CDockBarEx* top = DockBar(AFX_IDW_DOCKBAR_TOP);
    // The whole window is painted first, so that a late paint does not change the probed pixels
    // and pass for the tracker.
    m_main->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Two neighbouring pixels over the right bar: the halftone inverts one of each pair.
    CPoint probe(600, 80);
    top->ClientToScreen(&probe);
    m_main->ScreenToClient(&probe);
    // Read through the main window, over its children, where the tracker is drawn.
    HDC screen = ::GetDCEx(m_main->m_hWnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    // A DC that does not clip children sees the pixels of the bars too. The cached DC has to be
    // released at the end of the test.
    auto sample = [&]() {
        return std::vector<COLORREF>{::GetPixel(screen, probe.x, probe.y),
                                     ::GetPixel(screen, probe.x + 1, probe.y)};
    };
    const std::vector<COLORREF> before = sample();
    top->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 50));
    // The splitter moves from 300 to 598, so the tracker covers 598..603 and with it both probed
    // pixels at 600 and 601.
    top->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(598, 50));
    EXPECT_NE(before, sample());
    // Back where it started: the tracker is erased and nothing moves.
    top->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 50));
    // Inverting the same place a second time restores it, so the old colours must be back exactly.
    EXPECT_EQ(before, sample());
    top->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(300, 50));
    EXPECT_EQ(before, sample());
    EXPECT_SPAN(0, 300, Horz(a));
    ::ReleaseDC(m_main->m_hWnd, screen);
}

TEST_F(DockBarExTest, OtherBarsKeepTheirSizeAndRowsAndColumnsScaleTheDockingWindowsAroundThem)
{
    // A row: docking window, fixed bar, docking window; 600 + 5 + 100 + 500 in 1000: the
    // docking windows share the 900 the fixed bar leaves, scaled by 900/1105, and the row
    // fits, so that the next layout changes nothing.
    CFixedTestBar* fixedInRow = new CFixedTestBar(CSize(100, 40));
    // The bar deletes itself with its window, so the test must not delete it.
    fixedInRow->m_bAutoDelete = TRUE;
    ASSERT_TRUE(fixedInRow->CreateBar(m_main, AFX_IDW_CONTROLBAR_FIRST + 40));
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(600, 150), CSize(150, 150));
    ASSERT_NE(nullptr, a);
    CRect drop;
    a->GetWindowRect(&drop);
    drop.left = drop.right - 4;
    // The fixed bar is dropped over the end of a, by the same rule as in AddDocked, before b is
    // added behind it; the order of these steps makes the order of the row.
    m_main->DockControlBar(fixedInRow, AFX_IDW_DOCKBAR_TOP, &drop);
    CControlBarEx* b = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(100, 150), CSize(150, 150), fixedInRow);
    ASSERT_NE(nullptr, b);
    // The widths under test are set only after the row is complete, since docking the bars one by
    // one already lays the row out.
    a->GetFrameContext()->SetHorzSize(CSize(600, 150));
    b->GetFrameContext()->SetHorzSize(CSize(500, 150));
    m_main->RecalcLayout();
    CDockBarEx* top = DockBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_EQ(2, top->FindBar(fixedInRow));
    m_main->RecalcLayout();
    // 600 * 900 / 1105 = 488.7 gives 488 and 500 gives 407. There is a splitter after a but none
    // after the fixed bar, so b starts at 593 and 488 + 5 + 100 + 407 is exactly 1000.
    EXPECT_SPAN(0, 488, Horz(a));
    EXPECT_SPAN(493, 593, Horz(fixedInRow));
    EXPECT_SPAN(593, 1000, Horz(b));
    // The fixed bar keeps its own height of 40 beside docking windows 150 high.
    EXPECT_SPAN(0, 40, Vert(fixedInRow));
    EXPECT_EQ(488, HorzSize(a).cx);
    EXPECT_EQ(407, HorzSize(b).cx);
    m_main->RecalcLayout();
    EXPECT_SPAN(0, 488, Horz(a));
    EXPECT_SPAN(593, 1000, Horz(b));
    // The splitter before the fixed bar cannot move.
    Drag(top, CPoint(488, 50), CPoint(518, 50));
    EXPECT_SPAN(0, 488, Horz(a));
    EXPECT_SPAN(493, 593, Horz(fixedInRow));

    // A column: fixed bar 40 high, then 400 and 500 in 700: the docking windows share the
    // 660 left by the fixed bar, scaled by 660/905.
    CFixedTestBar* fixedInColumn = new CFixedTestBar(CSize(40, 100));
    fixedInColumn->m_bAutoDelete = TRUE;
    ASSERT_TRUE(fixedInColumn->CreateBar(m_main, AFX_IDW_CONTROLBAR_FIRST + 41));
    // The top row is hidden, fixed bar included, so that the left column gets the full client
    // height of 700.
    for (CControlBarEx* bar : {a, b})
        bar->GetFrameContext()->Show(FALSE);
    fixedInRow->ShowWindow(SW_HIDE);
    m_main->DockControlBar(fixedInColumn, AFX_IDW_DOCKBAR_LEFT);
    CControlBarEx* c = AddDocked(AFX_IDW_DOCKBAR_LEFT, CSize(100, 100), CSize(200, 100), fixedInColumn);
    CControlBarEx* d = AddDocked(AFX_IDW_DOCKBAR_LEFT, CSize(100, 100), CSize(250, 100), c);
    ASSERT_NE(nullptr, d);
    c->GetFrameContext()->SetVertSize(CSize(200, 400));
    d->GetFrameContext()->SetVertSize(CSize(250, 500));
    m_main->RecalcLayout();
    EXPECT_SPAN(0, 40, Vert(fixedInColumn));
    EXPECT_SPAN(0, 100, Horz(fixedInColumn));
    // 400 * 660 / 905 = 291.7 gives 291, so c runs from 40 to 331; 500 gives 364, so d runs from
    // 336 to 700. The fixed bar stays 100 wide while both docking windows take 250.
    EXPECT_SPAN(40, 331, Vert(c));
    EXPECT_SPAN(336, 700, Vert(d));
    EXPECT_EQ(291, VertSize(c).cy);
    EXPECT_EQ(364, VertSize(d).cy);
    EXPECT_SPAN(0, 250, Horz(c));
}

TEST_F(DockBarExTest, ResizingStepByStepKeepsTheProportionsOfTheRow)
{
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(200, 150), CSize(150, 150));
    CControlBarEx* b = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(300, 150), CSize(150, 150), a);
    CControlBarEx* c = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(100, 150), CSize(150, 150), b);
    ASSERT_NE(nullptr, c);
    // c was docked with 100 but is stretched to 490. Storing the laid out sizes makes the stored
    // row 200 + 5 + 300 + 5 + 490 = 1000, the same as the window, so the steps scale from the
    // proportions on screen.
    m_main->StoreDockedBarSizes();  // 200, 300, 490: the row fills the width
    // As the window is resized with the mouse: one size message after the other.
    for (int width = 999; width >= 900; --width)
        SetClientSize(width, 700);
    // 200 * 900 / 1000 = 180 after a hundred steps of one pixel. Cutting to integers afresh at
    // each step could lose a pixel every time, so the tolerance of 1 shows that the losses do not
    // add up.
    EXPECT_NEAR(180, Horz(a).to - Horz(a).from, 1);
    EXPECT_NEAR(270, Horz(b).to - Horz(b).from, 1);
    // Back up to the starting width, which must also restore the starting sizes.
    for (int width = 901; width <= 1000; ++width)
        SetClientSize(width, 700);
    EXPECT_NEAR(200, Horz(a).to - Horz(a).from, 1);
    EXPECT_NEAR(300, Horz(b).to - Horz(b).from, 1);
    EXPECT_EQ(1000, Horz(c).to);
}

TEST_F(DockBarExTest, DraggingTheTopRowsSplitterDownHeightensTheRowAndUpLowersItNotBelowTwenty)
{
    // The edge splitter itself moves freely, so the lower limit belongs to the row's height:
    // moving to -200 would ask for less than nothing and gives 20.
    struct Case {
        int toY;
        LONG height;
    };
    const Case cases[] = {
        {180, 180},  // 30 down from the splitter at 150
        {100, 100},  // 50 up
        {-200, 20},  // never below 20
    };
    CControlBarEx* a = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(300, 150), CSize(150, 150));
    CControlBarEx* b = AddDocked(AFX_IDW_DOCKBAR_TOP, CSize(200, 150), CSize(150, 150), a);
    ASSERT_NE(nullptr, b);
    CDockBarEx* top = DockBar(AFX_IDW_DOCKBAR_TOP);
    for (const Case& c : cases) {
        // The height goes back to 150 for each case, so that the splitter is again at the y where
        // the drag presses; the stored widths are kept.
        for (CControlBarEx* bar : {a, b})
            bar->GetFrameContext()->SetHorzSize(CSize(HorzSize(bar).cx, 150));
        m_main->RecalcLayout();
        Drag(top, CPoint(400, 150), CPoint(400, c.toY));
        EXPECT_SPAN(0, c.height, Vert(a)) << c.toY;
        EXPECT_SPAN(0, c.height, Vert(b)) << c.toY;
        CRect dockRect;
        top->GetWindowRect(&dockRect);
        // The dock bar shrinks and grows with the row: 185, 105 and 25 for the three cases.
        EXPECT_EQ(c.height + DockSplitter::thickness, dockRect.Height()) << c.toY;
    }
}
