// Dragging and resizing the bars of frame contexts with mouse messages read by the drag
// loop in a real docking main frame: merging by a drop on a caption or tab strip, floating,
// docking from floating, Escape, the loss of the capture and a border resize.
#include <gtest/gtest.h>

#include "DockingFixture.h"

#include "framework/ControlBarEx.h"
#include "framework/DockContextEx.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "framework/MDIDockChildWnd.h"
#include "framework/MDIDockFrameWnd.h"
#include "framework/MiniDockFrameWndEx.h"
#include "framework/TabView.h"
#include "platform/DockBar.h"
#include "platform/View.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// A view that draws nothing is enough here: the tests look at its window, position and focus.
// Dynamic creation is needed because the fixture is handed its runtime class, not an object.
class CDragTestView : public CView
{
    DECLARE_DYNCREATE(CDragTestView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CDragTestView, CView)

namespace {

// Returns a copy in screen coordinates, so a rectangle taken before a drag can be compared
// afterwards with one of another window or with the loop's outline.
CRect ScreenRect(CWnd* wnd)
{
    CRect rect;
    wnd->GetWindowRect(&rect);
    return rect;
}

// A hidden window whose posted message runs a step inside the drag loop (the loop
// dispatches what it does not handle itself).
class Probe
{
public:
    // A number from the WM_APP range does not collide with the system's own messages that reach
    // the same window procedure.
    static const UINT message = WM_APP + 71;
    Probe()
    {
        // Each test's Probe registers the class again. From the second one on the registration
        // fails because the class exists, and the window is simply made from it.
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &Probe::Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "DockContextExProbe";
        ::RegisterClassA(&wc);
        m_hWnd = ::CreateWindowA("DockContextExProbe", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    }
    // The deque is shared by all probes, so steps that a drag left unread must go with the window.
    // Otherwise the next test's first message would run an old step that points to a destroyed
    // fixture.
    ~Probe()
    {
        ::DestroyWindow(m_hWnd);
        s_steps.clear();
    }
    // Queues step behind what is queued already.
    void Post(std::function<void()> step)
    {
        // One step goes with one message. Two calls leave two steps and two messages, and the
        // first message to arrive runs the step at the front. The step is stored first, so it is
        // there when its message is handled.
        s_steps.push_back(std::move(step));
        ::PostMessageA(m_hWnd, message, 0, 0);
    }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == message) {
            // A message that finds no step is swallowed without effect.
            if (!s_steps.empty()) {
                // The step is taken out of the deque before it runs, so a step that itself posts
                // or dispatches messages finds the deque in order and is not run twice.
                std::function<void()> step = std::move(s_steps.front());
                s_steps.pop_front();
                step();
            }
            return 0;
        }
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    HWND m_hWnd = nullptr;
    // Static because the window procedure gets no object pointer; this also means that two probes
    // alive at once would share their steps.
    static std::deque<std::function<void()>> s_steps;
};
std::deque<std::function<void()>> Probe::s_steps;

// What the drag loop showed just before the release.
struct Seen {
    // nullptr is both the default and the result of a drag without a merge; taken tells the two
    // apart.
    CDockFrameWndContext* mergeTarget = nullptr;
    // The outline's rectangle in screen coordinates, compared with ScreenRect of the window that
    // should end up there.
    CRect drawn;
    BOOL halftone = FALSE;
    // Set by the step that QueueMoves posts. Tests that drag more than once assign a fresh Seen
    // before each drag, so that an earlier look cannot pass for the new one.
    bool taken = false;
};

// Drags are scripted backwards: moves, look and release are queued first, and then the button
// press is sent. The send comes back when the drag loop has ended, so nothing could be fed to the
// loop after it.
class DockContextExTest : public DockingFixture<>
{
protected:
    DockContextExTest() : DockingFixture(RUNTIME_CLASS(CDragTestView)) {}
    void SetUp() override
    {
        DockingFixture::SetUp();
        Pump();
    }

    // A docking tool window docked in the given dock bar.
    CDockWindowInfo* AddDocked(int id, UINT dockBarId)
    {
        // A tool window in the docking state starts in a floating bar, so the state alone does not
        // dock it. The call to DockControlBar below does that.
        CDockWindowInfo* window = AddToolWindow(id, CDockFrameWndContext::stateDocking);
        // Handed on to the test, which has to check the pointer before it asks for the bar.
        if (window == nullptr)
            return nullptr;
        m_main->DockControlBar(BarOf(window), dockBarId);
        // The new layout comes before any measuring: points and rectangles taken from the bar
        // earlier would belong to its floating position.
        m_main->RecalcLayout();
        Pump();
        return window;
    }
    static CDockFrameWndContext* ContextOf(CDockWindowInfo* window) { return window->GetFrameContext(); }
    static CControlBarEx* BarOf(CDockWindowInfo* window) { return ContextOf(window)->GetControlBar(); }
    // Gives nullptr for a bar whose drag context is of another class, which is what the first test
    // checks.
    static CDockContextEx* DragOf(CControlBar* bar)
    {
        return dynamic_cast<CDockContextEx*>(bar->m_pDockContext);
    }
    // An id without a dock bar gives nullptr, so a comparison with a docked bar's m_pDockBar then
    // fails.
    CDockBar* DockBar(UINT id) { return dynamic_cast<CDockBar*>(m_main->GetControlBar(id)); }

    // The screen point 20 pixels into the caption strip of a docked bar.
    static CPoint CaptionPoint(CControlBarEx* bar)
    {
        // The rectangle is in the bar's client coordinates. A caption from (2, 2) that is 16 high
        // would give the client point (22, 10), which is then converted to the screen.
        CRect caption = bar->GetCaptionRect();
        CPoint pt(caption.left + 20, caption.top + caption.Height() / 2);
        bar->ClientToScreen(&pt);
        return pt;
    }
    // The middle of the main frame's MDI client area (screen).
    CPoint FreePoint()
    {
        // The MDI client is known by its handle, hence the plain system call; it fills in screen
        // coordinates, so the centre needs no conversion.
        CRect client;
        ::GetWindowRect(m_main->m_hWndMDIClient, &client);
        return client.CenterPoint();
    }

    // Queues the moves (screen points, in the bar's client coordinates as the captured bar
    // gets them), a look at the loop's outline and, unless release is false, the release.
    void QueueMoves(CControlBarEx* bar, const std::vector<CPoint>& screenPoints, bool release = true)
    {
        CPoint last;
        for (CPoint pt : screenPoints) {
            // pt is a copy, so the caller's list keeps its screen points. Points left of or above
            // the bar become negative: -40 is packed as 0xFFD8 in its half of the lParam, which is
            // -40 again when read as a signed 16-bit number.
            bar->ScreenToClient(&pt);
            bar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            last = pt;
        }
        // Fetched before the drag and read by the step while the loop still runs. After the
        // release a merge may have removed the bar, so the pointer is not used then.
        CDockContextEx* drag = DragOf(bar);
        // The step is posted behind the moves and ahead of the release, so it sees the state after
        // the last move. It writes through this, and the fixture outlives the drag.
        m_probe.Post([this, drag] {
            m_seen.mergeTarget = drag->GetMergeTarget();
            m_seen.drawn = drag->GetDrawnRect();
            m_seen.halftone = drag->WasDrawnHalftone();
            m_seen.taken = true;
        });
        // With release false the test has to queue its own end of the drag, or the loop would wait
        // for more input.
        if (release)
            bar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(last.x, last.y));
    }
    // Drags a docked bar by its caption strip through the screen points and releases it.
    void DragDocked(CControlBarEx* bar, const std::vector<CPoint>& screenPoints)
    {
        // Has to come before the press, which does not return until the loop is done.
        QueueMoves(bar, screenPoints);
        CPoint grab = CaptionPoint(bar);
        bar->ScreenToClient(&grab);
        // A client message carries client coordinates, so the grab point was converted back to the
        // bar.
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
        Pump();
    }
    // Drags a floating bar by its mini frame's caption through the screen points.
    void DragFloating(CControlBarEx* bar, const std::vector<CPoint>& screenPoints)
    {
        // A floating bar's parent frame is its mini frame. The assertions in this helper leave
        // only the helper; the test goes on with its own checks.
        CFrameWnd* mini = bar->GetParentFrame();
        ASSERT_NE(nullptr, mini);
        CRect outer = ScreenRect(mini);
        // Below the top border by four pixels and 30 from the left. With a border 4 pixels high
        // and the frame at (400, 300) this is (430, 308).
        CPoint grab(outer.left + 30, outer.top + ::GetSystemMetrics(SM_CYFRAME) + 4);
        // Makes sure that the point is on the caption, so that a wrong grab point is reported here
        // and not as a drag with an odd result.
        ASSERT_EQ(HTCAPTION, mini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(grab.x, grab.y)));
        // The moves name the bar, not the mini frame, since the bar has the capture during the
        // drag.
        QueueMoves(bar, screenPoints);
        // Non-client messages carry screen coordinates, so this grab point is not converted as it
        // is in DragDocked.
        mini->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(grab.x, grab.y));
        Pump();
    }
    // Merges window's pages into target as the last tabs, drops the emptied frame context
    // and lays the main frame out.
    void MergeInto(CDockFrameWndContext* target, CDockWindowInfo* window)
    {
        // -1 means behind the last page. Merging leaves the source without pages but alive, which
        // is why the empty frame contexts are removed next.
        target->MergePagesFrom(ContextOf(window), -1);
        m_main->RemoveEmptyFrameContexts();
        m_main->RecalcLayout();
        Pump();
    }
    // The ids in tab order, so one comparison checks both which pages a frame context holds and
    // where they stand.
    static std::vector<int> PageIds(CDockFrameWndContext* context)
    {
        std::vector<int> ids;
        for (int i = 0; i < context->GetPageCount(); ++i)
            ids.push_back(context->GetPageId(i));
        return ids;
    }

    // Part of the fixture object, so its window exists before SetUp and goes after TearDown.
    Probe m_probe;
    Seen m_seen;
};

// The other tests call DragOf without checking it for nullptr; this one shows that the cast holds
// for a docked bar.
TEST_F(DockContextExTest, EveryBarOfAFrameContextGetsTheExtendedDragContext)
{
    CDockWindowInfo* a = AddDocked(1, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_NE(nullptr, a);
    EXPECT_NE(nullptr, DragOf(BarOf(a)));
}

TEST_F(DockContextExTest, AClickOnTheCaptionWithoutAMoveLeavesTheBarsWhereTheyAre)
{
    CDockWindowInfo* a = AddDocked(1, AFX_IDW_DOCKBAR_LEFT);
    CDockWindowInfo* b = AddDocked(2, AFX_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(a && b);
    for (CDockWindowInfo* w : {a, b}) {
        // Both bars are measured although one is clicked, since a new layout could also shift the
        // neighbour.
        CRect beforeA = ScreenRect(BarOf(a)), beforeB = ScreenRect(BarOf(b));
        // With no points the loop gets the look and then the release, without any move.
        DragDocked(BarOf(w), {});
        EXPECT_EQ(beforeA, ScreenRect(BarOf(a)));
        EXPECT_EQ(beforeB, ScreenRect(BarOf(b)));
        // The click still counts as an activation of the clicked frame context.
        EXPECT_EQ(ContextOf(w), m_main->GetActiveFrameContext());
    }
    EXPECT_EQ(2, m_main->GetFrameContextCount());
}

TEST_F(DockContextExTest, ADropOnAnotherCaptionStripMergesAllPagesAndDestroysTheEmptiedFrameContext)
{
    CDockWindowInfo* a = AddDocked(1, AFX_IDW_DOCKBAR_LEFT);
    CDockWindowInfo* b = AddDocked(2, AFX_IDW_DOCKBAR_RIGHT);
    CDockWindowInfo* c = AddToolWindow(3, CDockFrameWndContext::stateDocking);
    ASSERT_TRUE(a && b && c);
    // Page 3 joins page 1, so the drag carries the pages 1 and 3 and the result shows whether both
    // arrive in order.
    ContextOf(a)->MergePagesFrom(ContextOf(c), -1);  // the dragged frame context has two pages
    m_main->RemoveEmptyFrameContexts();
    ASSERT_EQ(2, m_main->GetFrameContextCount());
    // Kept from before the drag, to compare with what a and c report afterwards.
    CDockFrameWndContext* target = ContextOf(b);
    // Measured before the drag, because the merge lays the dock bars out anew.
    CPoint drop = CaptionPoint(BarOf(b));

    // The first point is 30 pixels below the strip's middle and the second on it, so the loop has
    // to change its outline on the way.
    DragDocked(BarOf(a), {CPoint(drop.x - 40, drop.y + 30), drop});

    ASSERT_TRUE(m_seen.taken);
    EXPECT_EQ(target, m_seen.mergeTarget);
    EXPECT_EQ(ScreenRect(target->GetTabView()), m_seen.drawn);  // the merge outline
    EXPECT_FALSE(m_seen.halftone);
    EXPECT_EQ(1, m_main->GetFrameContextCount());
    // A drop on the caption appends: the target's page 2 stays first, and 1 and 3 follow in their
    // old order.
    EXPECT_EQ((std::vector<int>{2, 1, 3}), PageIds(target));
    EXPECT_EQ(target, ContextOf(a));
    EXPECT_EQ(target, ContextOf(c));
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_RIGHT), BarOf(b)->m_pDockBar);
    // The loop has to give the capture back, or the bar would go on receiving the mouse after the
    // drag.
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    // The docked result's selected page has the focus.
    CDockWindowInfo* selected = target->GetActiveDockingWindow();
    ASSERT_NE(nullptr, selected);
    EXPECT_EQ(selected->GetView()->m_hWnd, ::GetFocus());
}

TEST_F(DockContextExTest, ADropOnAnotherToolWindowsPageDocksBesideItInsteadOfMerging)
{
    CDockWindowInfo* a = AddDocked(1, AFX_IDW_DOCKBAR_LEFT);
    CDockWindowInfo* b = AddDocked(2, AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_TRUE(a && b);
    CPoint drop = ScreenRect(b->GetView()).CenterPoint();
    // Confirms that the middle of a page is not a merging place, so the drop below tests docking.
    ASSERT_EQ(nullptr, DragOf(BarOf(a))->FindDropFrame(drop));

    DragDocked(BarOf(a), {CPoint(drop.x - 30, drop.y), drop});

    EXPECT_EQ(nullptr, m_seen.mergeTarget);
    EXPECT_FALSE(m_seen.halftone);
    EXPECT_EQ(2, m_main->GetFrameContextCount());
    EXPECT_EQ((std::vector<int>{1}), PageIds(ContextOf(a)));
    // The bar has changed from the left to the right dock bar while both frame contexts keep their
    // own page.
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_RIGHT), BarOf(a)->m_pDockBar);
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_RIGHT), BarOf(b)->m_pDockBar);
}

TEST_F(DockContextExTest, ADropOnATabInsertsThePagesAtThatTab)
{
    CDockWindowInfo* a = AddDocked(1, AFX_IDW_DOCKBAR_LEFT);
    CDockWindowInfo* b = AddDocked(2, AFX_IDW_DOCKBAR_RIGHT);
    CDockWindowInfo* c = AddToolWindow(3, CDockFrameWndContext::stateDocking);
    ASSERT_TRUE(a && b && c);
    CDockFrameWndContext* target = ContextOf(b);
    MergeInto(target, c);
    ASSERT_EQ((std::vector<int>{2, 3}), PageIds(target));
    CTabCtrlEx& strip = target->GetTabView()->GetTabStrip();
    CRect tab;
    // Tab 1 belongs to page 3, and its rectangle is in the strip's client coordinates.
    ASSERT_TRUE(strip.GetItemRect(1, &tab));
    CPoint drop = tab.CenterPoint();
    strip.ClientToScreen(&drop);

    DragDocked(BarOf(a), {CPoint(drop.x - 60, drop.y + 20), drop});

    EXPECT_EQ(target, m_seen.mergeTarget);
    // Page 1 takes index 1 and pushes page 3 to index 2. Appending, as on a caption, would have
    // given 2, 3, 1.
    EXPECT_EQ((std::vector<int>{2, 1, 3}), PageIds(target));
    EXPECT_EQ(1, m_main->GetFrameContextCount());
}

TEST_F(DockContextExTest, APageTornOffItsTabStripMergesWhereItIsDropped)
{
    CDockWindowInfo* a = AddDocked(1, AFX_IDW_DOCKBAR_LEFT);
    CDockWindowInfo* b = AddDocked(2, AFX_IDW_DOCKBAR_RIGHT);
    CDockWindowInfo* c = AddToolWindow(3, CDockFrameWndContext::stateDocking);
    ASSERT_TRUE(a && b && c);
    CDockFrameWndContext* source = ContextOf(a);
    CDockFrameWndContext* target = ContextOf(b);
    MergeInto(source, c);
    ASSERT_EQ((std::vector<int>{1, 3}), PageIds(source));
    CTabCtrlEx& strip = source->GetTabView()->GetTabStrip();
    CRect tab;
    ASSERT_TRUE(strip.GetItemRect(1, &tab));
    // Stays in client coordinates, as the strip's own mouse messages need it.
    CPoint press = tab.CenterPoint();

    // The torn-off page's bar does not exist yet: its loop reads moves queued for the main
    // frame (the loop takes mouse messages whatever window they name).
    CPoint drop = CaptionPoint(BarOf(b));
    // Each point is copied, so drop itself stays in screen coordinates for the release.
    for (CPoint pt : {CPoint(drop.x - 30, drop.y + 30), drop}) {
        m_main->ScreenToClient(&pt);
        m_main->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }
    CPoint up = drop;
    m_main->ScreenToClient(&up);
    m_main->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
    // The press and the move are sent, so the strip handles them at once while the loop's messages
    // still wait in the queue.
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    strip.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + 30, press.y));
    Pump();

    // Tab 1 was page 3: it alone moves to the target, and page 1 stays in its frame context, so
    // two frame contexts remain.
    EXPECT_EQ((std::vector<int>{1}), PageIds(source));
    EXPECT_EQ((std::vector<int>{2, 3}), PageIds(target));
    EXPECT_EQ(2, m_main->GetFrameContextCount());
    EXPECT_EQ(nullptr, CWnd::GetCapture());
}

TEST_F(DockContextExTest, TheSameDropOnAFloatingFrameContextDoesNotMerge)
{
    CDockWindowInfo* a = AddDocked(1, AFX_IDW_DOCKBAR_LEFT);
    CDockWindowInfo* f = AddToolWindow(2, CDockFrameWndContext::stateFloating);
    ASSERT_TRUE(a && f);
    CFrameWnd* mini = BarOf(f)->GetParentFrame();
    ASSERT_NE(nullptr, mini);
    // A fixed place makes the drop point independent of where the frame first appeared. SWP_NOSIZE
    // leaves the two zeros for the size unused.
    mini->SetWindowPos(nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    CRect outer = ScreenRect(mini);
    CPoint drop(outer.left + 30, outer.top + ::GetSystemMetrics(SM_CYFRAME) + 4);  // its caption
    // The floating frame context is found at this point, so the missing merge target below comes
    // from its state and not from a drop beside it.
    ASSERT_EQ(ContextOf(f), DragOf(BarOf(a))->FindDropFrame(drop));

    DragDocked(BarOf(a), {CPoint(drop.x + 10, drop.y + 10), drop});

    EXPECT_EQ(nullptr, m_seen.mergeTarget);
    // The halftone outline announces floating, and the bar does float afterwards.
    EXPECT_TRUE(m_seen.halftone);
    EXPECT_EQ(2, m_main->GetFrameContextCount());
    EXPECT_EQ((std::vector<int>{1}), PageIds(ContextOf(a)));
    EXPECT_EQ((std::vector<int>{2}), PageIds(ContextOf(f)));
    EXPECT_TRUE(BarOf(a)->IsFloating());
}

TEST_F(DockContextExTest, DraggingIntoAFreeAreaFloatsAtTheLastOutlineAndKeepsTheFloatRectangle)
{
    CDockWindowInfo* a = AddDocked(1, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_NE(nullptr, a);
    CPoint free = FreePoint();

    DragDocked(BarOf(a), {CPoint(free.x - 50, free.y), free});

    CControlBarEx* bar = BarOf(a);
    ASSERT_TRUE(bar->IsFloating());
    EXPECT_TRUE(m_seen.halftone);
    EXPECT_EQ(nullptr, m_seen.mergeTarget);
    CFrameWnd* mini = bar->GetParentFrame();
    ASSERT_NE(nullptr, mini);
    // The outline stands for the whole mini frame, so its corner is compared with the frame and
    // not with the bar inside.
    EXPECT_EQ(m_seen.drawn.TopLeft(), ScreenRect(mini).TopLeft());
    // The remembered rectangle is the bar's own, without the mini frame's borders and caption.
    EXPECT_EQ(ScreenRect(bar), ContextOf(a)->GetFloatRect());
    EXPECT_EQ(1, m_main->GetFrameContextCount());
    EXPECT_EQ(nullptr, CWnd::GetCapture());
}

TEST_F(DockContextExTest, DraggingAFloatingBarOntoAnEdgeDocksItOnlyWhenItsFrameContextMayDock)
{
    struct Case {
        int state;
        bool docks;
    } cases[] = {{CDockFrameWndContext::stateDocking, true}, {CDockFrameWndContext::stateFloating, false}};
    // Each case needs an id of its own, since the window of the case before is still registered.
    int id = 1;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.state);
        CDockWindowInfo* w = AddToolWindow(id++, test.state);
        ASSERT_NE(nullptr, w);
        CControlBarEx* bar = BarOf(w);
        ASSERT_TRUE(bar->IsFloating());
        CFrameWnd* mini = bar->GetParentFrame();
        mini->SetWindowPos(nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        // Half-way down the frame, just inside the left edge of its client area.
        CPoint edge(5, 350);
        ::ClientToScreen(m_main->m_hWndMDIClient, &edge);
        // Without the reset, taken would still be true from the case before.
        m_seen = Seen();
        // The first point is 65 pixels inside the client area and the second 5.
        DragFloating(bar, {CPoint(edge.x + 60, edge.y), edge});
        ASSERT_TRUE(m_seen.taken);
        EXPECT_EQ(test.docks, !bar->IsFloating());
        // A docking outline is solid and a floating one halftone, so the look tells what the
        // release will do.
        EXPECT_EQ(!test.docks, m_seen.halftone);
        if (test.docks) {
            EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_LEFT), bar->m_pDockBar);
            // The outline of a new column spans the left dock bar's height.
            CRect dockBar = ScreenRect(DockBar(AFX_IDW_DOCKBAR_LEFT));
            // A dock bar without height gives nothing to compare the outline with.
            if (dockBar.Height() > 0) {
                EXPECT_EQ(dockBar.top, m_seen.drawn.top);
                EXPECT_EQ(dockBar.bottom, m_seen.drawn.bottom);
            }
            // Send it back to floating for the next case.
            m_main->FloatControlBar(bar, CPoint(600, 100));
            m_main->RecalcLayout();
            Pump();
        }
        EXPECT_EQ(nullptr, CWnd::GetCapture());
    }
}

TEST_F(DockContextExTest, EscapeOrTheRightButtonCancelsADrag)
{
    struct Case {
        UINT message;
        // In the right button case the flags say that the left button is still held, as it is in a
        // real drag.
        WPARAM wParam;
    } cases[] = {{WM_KEYDOWN, VK_ESCAPE}, {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON}};
    CDockWindowInfo* a = AddDocked(1, AFX_IDW_DOCKBAR_LEFT);
    CDockWindowInfo* b = AddDocked(2, AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_TRUE(a && b);
    static int menus = 0;
    // The hook's lambda captures nothing, so the counter is static and has to start from zero when
    // the test is repeated in one run.
    menus = 0;
    CMDIDockChildWnd::s_captionMenuHook = [](CWnd*, CPoint) { ++menus; };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.message);
        CControlBarEx* bar = BarOf(a);
        CRect before = ScreenRect(bar);
        CPoint drop = CaptionPoint(BarOf(b));
        m_seen = Seen();
        // The look is queued but no release, since the cancelling message has to come between
        // them.
        QueueMoves(bar, {drop}, false);
        CPoint up = drop;
        bar->ScreenToClient(&up);
        bar->PostMessage(test.message, test.wParam, MAKELPARAM(up.x, up.y));
        // The button is let go after the cancel. This release must neither finish the drag nor
        // bring up a menu.
        bar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
        CPoint grab = CaptionPoint(bar);
        bar->ScreenToClient(&grab);
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
        Pump();

        EXPECT_EQ(ContextOf(b), m_seen.mergeTarget);  // it would have merged
        EXPECT_EQ(2, m_main->GetFrameContextCount());
        EXPECT_EQ((std::vector<int>{1}), PageIds(ContextOf(a)));
        EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_LEFT), bar->m_pDockBar);
        EXPECT_EQ(before, ScreenRect(bar));
        EXPECT_EQ(nullptr, CWnd::GetCapture());
    }
    EXPECT_EQ(0, menus);
    // The hook is a static member and would outlive the test.
    CMDIDockChildWnd::s_captionMenuHook = nullptr;
}

TEST_F(DockContextExTest, AFloatingDockingBarDroppedOnADockedCaptionMergesAndItsMiniFrameGoes)
{
    CDockWindowInfo* a = AddToolWindow(1, CDockFrameWndContext::stateDocking);
    CDockWindowInfo* b = AddDocked(2, AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_TRUE(a && b);
    CControlBarEx* bar = BarOf(a);
    ASSERT_TRUE(bar->IsFloating());
    bar->GetParentFrame()->SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    // The handle and not the object is kept, because IsWindow can be asked about a handle whose
    // window is gone.
    HWND mini = bar->GetParentFrame()->m_hWnd;
    CDockFrameWndContext* target = ContextOf(b);
    CPoint drop = CaptionPoint(BarOf(b));

    DragFloating(bar, {CPoint(drop.x - 30, drop.y + 40), drop});

    EXPECT_EQ(target, m_seen.mergeTarget);
    // Page 1 is appended behind the target's page, as in a drop from a docked bar.
    EXPECT_EQ((std::vector<int>{2, 1}), PageIds(target));
    EXPECT_EQ(1, m_main->GetFrameContextCount());
    EXPECT_FALSE(::IsWindow(mini));
    EXPECT_EQ(nullptr, CWnd::GetCapture());
}

TEST_F(DockContextExTest, TogglingPlacesTheTabViewBelowTheCaptionOnlyWhileDocked)
{
    CDockWindowInfo* a = AddDocked(1, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_NE(nullptr, a);
    CControlBarEx* bar = BarOf(a);
    // Measures the tab view's top in the bar's client coordinates, so the result does not depend
    // on where the bar stands.
    auto viewTop = [bar] {
        CRect rect;
        bar->GetClientView()->GetWindowRect(&rect);
        bar->ScreenToClient(&rect);
        return rect.top;
    };
    // Two pixels of edge plus the caption strip while docked; a floating bar draws no strip, so 2
    // remains.
    ASSERT_EQ(2 + CControlBarEx::captionHeight, viewTop());
    DragOf(bar)->ToggleDocking();
    Pump();
    ASSERT_TRUE(bar->IsFloating());
    EXPECT_EQ(2, viewTop());
    DragOf(bar)->ToggleDocking();
    Pump();
    ASSERT_FALSE(bar->IsFloating());
    EXPECT_EQ(2 + CControlBarEx::captionHeight, viewTop());
}

TEST_F(DockContextExTest, LosingTheCaptureEndsTheDragAsARelease)
{
    CDockWindowInfo* a = AddDocked(1, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_NE(nullptr, a);
    CControlBarEx* bar = BarOf(a);
    CPoint free = FreePoint();
    QueueMoves(bar, {CPoint(free.x - 50, free.y), free}, false);
    // Another window takes the mouse; no button release follows.
    HWND thief = m_main->m_hWnd;
    // Queued behind the look, so m_seen is filled before the capture goes. The step runs on the
    // loop's own thread.
    m_probe.Post([thief] { ::SetCapture(thief); });
    CPoint grab = CaptionPoint(bar);
    bar->ScreenToClient(&grab);
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
    Pump();
    ::ReleaseCapture();

    // The bar floats at the last outline as after a release, where Escape would have left it
    // docked.
    EXPECT_TRUE(bar->IsFloating());
    CFrameWnd* mini = bar->GetParentFrame();
    ASSERT_NE(nullptr, mini);
    EXPECT_EQ(ScreenRect(bar), ContextOf(a)->GetFloatRect());
}

TEST_F(DockContextExTest, AQuitMessageCancelsTheDragAndIsPostedAgain)
{
    CDockWindowInfo* a = AddDocked(1, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_NE(nullptr, a);
    CControlBarEx* bar = BarOf(a);
    CPoint free = FreePoint();
    // The system hands out WM_QUIT after the messages posted to the queue, so the move and the
    // look are still read before the loop sees the quit.
    QueueMoves(bar, {free}, false);
    ::PostQuitMessage(7);
    CPoint grab = CaptionPoint(bar);
    bar->ScreenToClient(&grab);
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));

    MSG quit;
    // Read directly and without Pump, which could take the message first. Removing it also keeps
    // it from the loops of later tests.
    ASSERT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7, (int)quit.wParam);
    EXPECT_TRUE(m_seen.taken);
    // Unlike the lost capture, the quit cancels: the bar is still docked.
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_LEFT), bar->m_pDockBar);
    EXPECT_EQ(nullptr, CWnd::GetCapture());
}

TEST_F(DockContextExTest, TrackDoesNothingWhileAnotherWindowHoldsTheCapture)
{
    CDockWindowInfo* a = AddDocked(1, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_NE(nullptr, a);
    CControlBarEx* bar = BarOf(a);
    m_main->SetCapture();
    // Returns at once, so no message has to be queued, and the other window's capture must survive
    // the call.
    EXPECT_FALSE(DragOf(bar)->Track());
    EXPECT_EQ(m_main, CWnd::GetCapture());
    ::ReleaseCapture();
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_LEFT), bar->m_pDockBar);
}

TEST_F(DockContextExTest, ResizingAFloatingBarByASideBorderWidensItAndKeepsTheFloatRectangle)
{
    struct Case {
        // The non-client hit code that names the pulled border.
        int hitTest;
        int pull;  // pixels the border moves outwards
    } cases[] = {{HTRIGHT, 100}, {HTLEFT, 80}};
    CDockWindowInfo* w = AddToolWindow(1, CDockFrameWndContext::stateDocking);
    ASSERT_NE(nullptr, w);
    CControlBarEx* bar = BarOf(w);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.hitTest);
        CFrameWnd* mini = bar->GetParentFrame();
        ASSERT_NE(nullptr, mini);
        mini->SetWindowPos(nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        CRect outer = ScreenRect(mini);
        // Measured anew for each case, because the second starts from the width that the first one
        // left.
        CRect barBefore = ScreenRect(bar);
        const bool right = test.hitTest == HTRIGHT;
        // A rectangle's right edge lies just outside it. For a frame from 300 to 520 the points
        // are 519 for the right border and 300 for the left.
        CPoint border(right ? outer.right - 1 : outer.left, outer.top + outer.Height() / 2);
        ASSERT_EQ(test.hitTest, mini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(border.x, border.y)));
        // Outwards is +100 on the right border and -80 on the left.
        const int dx = right ? test.pull : -test.pull;
        m_seen = Seen();
        QueueMoves(bar, {CPoint(border.x + dx / 2, border.y), CPoint(border.x + dx, border.y)});
        mini->SendMessage(WM_NCLBUTTONDOWN, test.hitTest, MAKELPARAM(border.x, border.y));
        Pump();

        ASSERT_TRUE(m_seen.taken);
        EXPECT_TRUE(m_seen.halftone);
        // Asked for again, so the checks do not depend on the mini frame being the same object
        // after the drag.
        mini = bar->GetParentFrame();
        ASSERT_NE(nullptr, mini);
        CRect barAfter = ScreenRect(bar);
        EXPECT_EQ(barBefore.Width() + test.pull, barAfter.Width());
        // The frame stands where the outline was: the opposite border stays.
        EXPECT_EQ(m_seen.drawn.TopLeft(), ScreenRect(mini).TopLeft());
        // With the left border at 300 and a pull of 80 the frame starts at 220, while its right
        // edge stays. A pull on the right border leaves the left edge alone.
        EXPECT_EQ(right ? outer.left : outer.left - test.pull, ScreenRect(mini).left);
        EXPECT_EQ(outer.right + (right ? test.pull : 0), ScreenRect(mini).right);
        EXPECT_EQ(barAfter, ContextOf(w)->GetFloatRect());
        EXPECT_EQ(nullptr, CWnd::GetCapture());
    }
}

TEST_F(DockContextExTest, ATooNarrowResizeStopsAtTheSmallestFloatingWidth)
{
    CDockWindowInfo* w = AddToolWindow(1, CDockFrameWndContext::stateDocking);
    ASSERT_NE(nullptr, w);
    CControlBarEx* bar = BarOf(w);
    CFrameWnd* mini = bar->GetParentFrame();
    mini->SetWindowPos(nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    CRect outer = ScreenRect(mini);
    CPoint border(outer.right - 1, outer.top + outer.Height() / 2);
    // The bar has to start wider than the 60 pixels asked for, or the pull would not narrow it.
    ASSERT_GT(ScreenRect(bar).Width(), 200);  // pulled to 60 pixels wide
    // A bar 250 wide gives a move of 190 to the left, which would leave 60.
    QueueMoves(bar, {CPoint(border.x - ScreenRect(bar).Width() + 60, border.y)});
    mini->SendMessage(WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(border.x, border.y));
    Pump();
    EXPECT_EQ((int)CControlBarEx::minFloatWidth, ScreenRect(bar).Width());
}

}  // namespace
