// Docking: dock bars on the frame's edges, rows, floating mini frames, the caption
// double-click, drags driven by mouse messages, and the dock state put back exactly.
#include <gtest/gtest.h>

#include "platform/WindowLayer.h"
#include "platform/ControlBar.h"
#include "platform/DockBar.h"
#include "platform/DockContext.h"
#include "platform/DockState.h"
#include "platform/MiniFrameWnd.h"
#include "support/MessagePump.h"

#include <algorithm>
#include <vector>

namespace {

// Windows emptied by docking may be destroyed through the message queue, so tests pump before they
// check that a window is gone.
void Pump() { PumpMessages(); }

// The frame's dock state as its blob.
void DockStateBytes(CFrameWnd* frame, CByteArray& bytes)
{
    // A fresh state is filled each time, so two blobs taken at different moments can be compared
    // byte for byte.
    CDockState state;
    frame->GetDockState(state);
    state.SaveToBytes(bytes);
}

// The result is relative to the parent's client area, so expected rectangles don't depend on where
// the frame stands on the screen or how thick its borders are.
CRect ChildRect(CWnd* child)
{
    CRect rect;
    child->GetWindowRect(&rect);
    child->GetParent()->ScreenToClient(&rect);
    return rect;
}

// Screen coordinates are what the drop rectangles, the floating positions and the hit tests in
// these tests are given in.
CRect ScreenRect(CWnd* wnd)
{
    CRect rect;
    wnd->GetWindowRect(&rect);
    return rect;
}

// A bar of a fixed size (its size when docked along either edge and when floating).
class CSizedBar : public CControlBar
{
public:
    // Width and height as laid out horizontally; a vertical layout swaps them.
    CSize m_size;
    explicit CSizedBar(CSize size) : m_size(size)
    {
        // Without borders the bar's window is exactly m_size, which lets the tests expect plain
        // numbers such as 200 by 30.
        m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    }
    BOOL CreateBar(CFrameWnd* frame, UINT id)
    {
        CString title;
        title.Format("Bar %u", id);
        // The control id given here is what Rows reports later and what the dock state uses to
        // find the bar again.
        if (!CWnd::Create(nullptr, title, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, m_size.cx, m_size.cy),
                          frame, id))
            return FALSE;
        EnableDocking(CBRS_ALIGN_ANY);
        return TRUE;
    }
    // The stretch argument is ignored. A 120 by 50 bar gives (120, 50) when horizontal and (50,
    // 120) when vertical.
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? m_size : CSize(m_size.cy, m_size.cx); }
    // Just LM_VERTDOCK turns the bar upright; docking along a horizontal edge and floating both
    // give m_size unchanged, whatever length is asked for.
    CSize CalcDynamicLayout(int, DWORD nMode) override
    {
        return CalcFixedLayout(FALSE, (nMode & LM_VERTDOCK) == 0);
    }
    // Counts the calls instead of updating anything, so a test can tell one idle update from none
    // or two.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override { ++m_nUpdates; }
    int m_nUpdates = 0;
};

// The tests create this frame with new and end it with DestroyWindow, without a delete of their
// own. The client window's object is a member, so it lives as long as the frame's object.
class CDockTestFrame : public CFrameWnd
{
public:
    CWnd client;
    BOOL CreateTestFrame()
    {
        if (!Create(nullptr, "Docking", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 840, 640)))
            return FALSE;
        // AFX_IDW_PANE_FIRST marks the window that receives the room left over by the bars. The 10
        // by 10 size is a placeholder until the first layout.
        return client.Create(nullptr, "client", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this,
                             AFX_IDW_PANE_FIRST);
    }
    // Gives null both for an id without a bar and for a bar that is no dock bar, which the test of
    // partly enabled docking relies on.
    CDockBar* DockBar(UINT id) { return dynamic_cast<CDockBar*>(GetControlBar(id)); }
    CRect ClientArea()
    {
        CRect rect;
        GetClientRect(&rect);
        return rect;
    }
};

// A frame with docking on all sides and bars of the given sizes (ids 3000, 3001, ...).
class DockFrameTest : public ::testing::Test
{
protected:
    CDockTestFrame* frame = nullptr;
    // The fixture owns the bar objects; destroying a bar's window leaves the object to TearDown.
    std::vector<CSizedBar*> bars;

    void SetUp() override
    {
        frame = new CDockTestFrame;
        ASSERT_TRUE(frame->CreateTestFrame());
        // The dock bars must exist before a test docks anything to them by id.
        frame->EnableDocking(CBRS_ALIGN_ANY);
    }
    void TearDown() override
    {
        // The windows go first and the bar objects last, because the bars' windows are still
        // attached to those objects while the frame is torn down. The null check covers a SetUp
        // that failed early.
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
        Pump();
        for (CSizedBar* bar : bars)
            delete bar;
    }
    CSizedBar* AddBar(int cx, int cy)
    {
        auto* bar = new CSizedBar(CSize(cx, cy));
        // Ids follow the order of the AddBar calls: the first bar is 3000, the second 3001. The
        // check is an EXPECT because a fatal assertion can't be used in a function that returns a
        // value.
        EXPECT_TRUE(bar->CreateBar(frame, 3000 + (UINT)bars.size()));
        bars.push_back(bar);
        return bar;
    }
    // Ids in m_arrBars of a dock bar, 0 for the row ends.
    std::vector<UINT> Rows(UINT dockBarId)
    {
        // A missing dock bar gives an empty list, while an existing dock bar without bars gives
        // {0}, so the two cases stay distinguishable.
        std::vector<UINT> ids;
        CDockBar* dockBar = frame->DockBar(dockBarId);
        for (INT_PTR i = 0; dockBar != nullptr && i < dockBar->m_arrBars.GetSize(); i++) {
            CControlBar* bar = dockBar->GetDockedControlBar((int)i);
            ids.push_back(bar == nullptr ? 0u : (UINT)bar->GetDlgCtrlID());
        }
        return ids;
    }
    // Goes from the bar to its dock bar and on to that one's parent. The cast fails for a bar
    // docked in the main frame, so null means undocked or docked, not floating.
    CMiniDockFrameWnd* MiniFrameOf(CControlBar* bar)
    {
        return bar->m_pDockBar == nullptr ? nullptr
                                          : dynamic_cast<CMiniDockFrameWnd*>(bar->m_pDockBar->GetParent());
    }
};

}  // namespace

TEST_F(DockFrameTest, EnableDockingCreatesTheFourDockBarsOnce)
{
    const UINT ids[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                        AFX_IDW_DOCKBAR_RIGHT};
    // Runs parallel to ids: the side at index i belongs to the dock bar at index i.
    const DWORD sides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    for (int i = 0; i < 4; i++) {
        CDockBar* dockBar = frame->DockBar(ids[i]);
        ASSERT_NE(nullptr, dockBar) << ids[i];
        EXPECT_EQ(frame, dockBar->GetParent());
        EXPECT_FALSE(dockBar->m_bFloating);
        EXPECT_EQ(sides[i], dockBar->m_dwStyle & CBRS_ALIGN_ANY);
        EXPECT_EQ(std::vector<UINT>{0u}, Rows(ids[i]));
    }
    // A second EnableDocking call must find the four dock bars already there; duplicates would
    // show up as a longer list.
    INT_PTR count = frame->m_listControlBars.GetCount();
    frame->EnableDocking(CBRS_ALIGN_ANY);
    EXPECT_EQ(count, frame->m_listControlBars.GetCount());
    // Empty dock bars take no room: the client keeps the whole area.
    frame->RecalcLayout();
    EXPECT_EQ(frame->ClientArea(), ChildRect(&frame->client));

    // The fixture knows nothing of this second frame, so the test destroys it itself.
    CDockTestFrame* partial = new CDockTestFrame;
    ASSERT_TRUE(partial->CreateTestFrame());
    partial->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_RIGHT);
    EXPECT_NE(nullptr, partial->DockBar(AFX_IDW_DOCKBAR_TOP));
    EXPECT_NE(nullptr, partial->DockBar(AFX_IDW_DOCKBAR_RIGHT));
    EXPECT_EQ(nullptr, partial->DockBar(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(nullptr, partial->DockBar(AFX_IDW_DOCKBAR_BOTTOM));
    partial->DestroyWindow();
}

TEST_F(DockFrameTest, DockedBarsShareRowsAndTheFrameLaysOutAroundThem)
{
    CSizedBar* a = AddBar(200, 30);
    CSizedBar* b = AddBar(100, 40);
    CSizedBar* c = AddBar(120, 50);  // docked left: 50 wide, 120 high
    CSizedBar* d = AddBar(150, 20);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    // Dropped onto the middle of a's row, to its right: the same row.
    CRect rowA = ScreenRect(a);
    // The rectangle lies in a's row but starts 10 pixels past its end. The drop picks the row and
    // the order, not the exact place: b is expected flush against a, at 200.
    CRect drop(rowA.right + 10, rowA.top, rowA.right + 110, rowA.top + 20);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_TOP, &drop);
    frame->DockControlBar(c, AFX_IDW_DOCKBAR_LEFT);
    // Dropped below the row: a row of its own after it.
    CRect below(rowA.left, rowA.top + 45, rowA.left + 150, rowA.top + 65);
    frame->DockControlBar(d, AFX_IDW_DOCKBAR_TOP, &below);

    // The list opens with a 0 and every row is closed by another: 3000 and 3001 share the first
    // row, 3003 has the second to itself.
    EXPECT_EQ((std::vector<UINT>{0, 3000, 3001, 0, 3003, 0}), Rows(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ((std::vector<UINT>{0, 3002, 0}), Rows(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(frame->DockBar(AFX_IDW_DOCKBAR_TOP), a->m_pDockBar);
    EXPECT_EQ(frame->DockBar(AFX_IDW_DOCKBAR_TOP), a->GetParent());
    EXPECT_EQ((DWORD)CBRS_ALIGN_LEFT, c->m_dwStyle & CBRS_ALIGN_ANY);
    EXPECT_FALSE(a->IsFloating());

    EXPECT_EQ(CRect(0, 0, 200, 30), ChildRect(a));
    EXPECT_EQ(CRect(200, 0, 300, 40), ChildRect(b));
    // The first row is as high as its tallest bar, max(30, 40) = 40, so d spans 40 to 60 and the
    // whole dock bar is 60 high.
    EXPECT_EQ(CRect(0, 40, 150, 60), ChildRect(d));
    EXPECT_EQ(CRect(0, 0, 50, 120), ChildRect(c));
    CRect client = frame->ClientArea();
    EXPECT_EQ(CRect(0, 0, client.right, 60), ChildRect(frame->DockBar(AFX_IDW_DOCKBAR_TOP)));
    // The client starts right of the left dock bar, at 50, and below the top one, at 60.
    EXPECT_EQ(CRect(50, 60, client.right, client.bottom), ChildRect(&frame->client));

    // A hidden bar gives its room back; shown again it takes it.
    frame->ShowControlBar(d, FALSE, FALSE);
    // Hiding d drops its whole row of 20 pixels: 60 - 20 = 40.
    EXPECT_EQ(40, ChildRect(&frame->client).top);
    frame->ShowControlBar(d, TRUE, FALSE);
    EXPECT_EQ(60, ChildRect(&frame->client).top);
}

TEST_F(DockFrameTest, FloatingPutsTheBarInAMiniFrameAndTheCaptionDoubleClickDocksItBack)
{
    CSizedBar* a = AddBar(200, 30);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    CRect docked = ChildRect(a);

    // The point is the screen position of the mini frame's corner, not of the bar inside it.
    frame->FloatControlBar(a, CPoint(300, 250));
    EXPECT_TRUE(a->IsFloating());
    CMiniDockFrameWnd* mini = MiniFrameOf(a);
    ASSERT_NE(nullptr, mini);
    EXPECT_TRUE(mini->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(CPoint(300, 250), ScreenRect(mini).TopLeft());
    CRect inside;
    mini->GetClientRect(&inside);
    // The inside fits the bar exactly; caption and borders are added around it.
    EXPECT_EQ(CSize(200, 30), inside.Size());
    // The floating dock bar is the main frame's bar, not the mini frame's.
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_FLOAT, (UINT)a->m_pDockBar->GetDlgCtrlID());
    EXPECT_EQ(frame, a->m_pDockBar->m_pDockSite);
    EXPECT_EQ(std::vector<UINT>{0u}, Rows(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(0, ChildRect(&frame->client).top);
    // The border calculation gives the mini frame's outside from its inside.
    CRect outside(inside);
    CMiniFrameWnd::CalcBorders(&outside, mini->GetStyle());
    EXPECT_EQ(ScreenRect(mini).Size(), outside.Size());

    // Floating a floating bar again only moves its frame (also with every side allowed).
    frame->FloatControlBar(a, CPoint(310, 255), CBRS_ALIGN_ANY);
    EXPECT_EQ(mini, MiniFrameOf(a));
    frame->FloatControlBar(a, CPoint(320, 260));
    EXPECT_EQ(mini, MiniFrameOf(a));
    EXPECT_EQ(CPoint(320, 260), ScreenRect(mini).TopLeft());

    // The handle is kept because the mini frame's object can't be asked once the frame has been
    // destroyed.
    HWND miniWnd = mini->m_hWnd;
    // Non-client messages carry screen coordinates. With the frame at (320, 260) the click lands
    // 10 pixels in and 5 down, on the caption.
    mini->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(330, 265));
    EXPECT_FALSE(a->IsFloating());
    EXPECT_EQ(frame->DockBar(AFX_IDW_DOCKBAR_TOP), a->m_pDockBar);
    // The bar returns to the very rectangle it had before it floated, so its last docked place was
    // remembered.
    EXPECT_EQ(docked, ChildRect(a));
    EXPECT_EQ(30, ChildRect(&frame->client).top);
    Pump();
    EXPECT_FALSE(::IsWindow(miniWnd));  // the emptied mini frame is gone

    // Docked, the double-click floats it where it floated last.
    a->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(2, 2));
    ASSERT_TRUE(a->IsFloating());
    EXPECT_EQ(CPoint(320, 260), ScreenRect(MiniFrameOf(a)).TopLeft());
}

TEST_F(DockFrameTest, FloatStatusSetsTheCaptionStateAndCloseHidesTheBar)
{
    CSizedBar* a = AddBar(200, 30);
    frame->FloatControlBar(a, CPoint(300, 250));
    CMiniDockFrameWnd* mini = MiniFrameOf(a);
    ASSERT_NE(nullptr, mini);
    // The message is sent directly, so the caption state is checked without depending on which
    // window the system has activated.
    mini->SendMessage(WM_FLOATSTATUS, FS_ACTIVATE);
    EXPECT_TRUE(mini->IsCaptionActive());
    mini->SendMessage(WM_FLOATSTATUS, FS_DEACTIVATE);
    EXPECT_FALSE(mini->IsCaptionActive());

    mini->SendMessage(WM_CLOSE);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(mini->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(::IsWindow(mini->m_hWnd));  // the bar stays floating, hidden
    // Showing the bar must bring back its mini frame too, since closing hid both.
    frame->ShowControlBar(a, TRUE, FALSE);
    EXPECT_TRUE(mini->GetStyle() & WS_VISIBLE);
}

TEST_F(DockFrameTest, MiniFrameHitTestFollowsItsSizingStyle)
{
    CSizedBar* a = AddBar(200, 60);
    frame->FloatControlBar(a, CPoint(300, 250));
    CMiniDockFrameWnd* mini = MiniFrameOf(a);
    ASSERT_NE(nullptr, mini);
    CRect r = ScreenRect(mini);
    // A fixed-size bar's frame cannot be sized: its border acts as caption.
    EXPECT_TRUE(mini->GetStyle() & MFS_MOVEFRAME);
    // The point is one pixel inside the left edge at half height, where a sizable frame would
    // answer HTLEFT.
    EXPECT_EQ(HTCAPTION, mini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.left + 1, r.top + r.Height() / 2)));
    // Sizable at the sides only: the corners answer as sides.
    mini->ModifyStyle(MFS_MOVEFRAME, MFS_4THICKFRAME | WS_THICKFRAME,
                      SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    r = ScreenRect(mini);
    EXPECT_EQ(HTLEFT, mini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.left + 1, r.top + r.Height() / 2)));
    // The bottom right corner answers as the right side and the top left corner as the left side,
    // so no diagonal sizing starts there.
    EXPECT_EQ(HTRIGHT, mini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.right - 1, r.bottom - 1)));
    EXPECT_EQ(HTLEFT, mini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.left, r.top)));
}

namespace {

// Posts a left-button drag of bar from its client point `from` to screen points, the
// moves carrying keyFlags; the drag loop runs when the button-down is dispatched.
void PostDrag(CWnd* bar, CPoint from, const std::vector<CPoint>& screenPoints, WPARAM keyFlags = 0)
{
    bar->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    CPoint last = from;
    for (CPoint pt : screenPoints) {
        // Mouse messages carry client coordinates. The conversion holds for the whole queue
        // because the bar's window has not moved yet while the messages are posted; pt is a copy,
        // so the caller's points stay as they are.
        bar->ScreenToClient(&pt);
        bar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON | keyFlags, MAKELPARAM(pt.x, pt.y));
        last = pt;
    }
    bar->PostMessage(WM_LBUTTONUP, keyFlags, MAKELPARAM(last.x, last.y));
    Pump();
}

}  // namespace

TEST_F(DockFrameTest, MouseDragMovesABarFromTopToLeftAndToFloating)
{
    CSizedBar* a = AddBar(200, 30);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(nullptr, a->m_pDockContext);

    // Grab it 5 pixels in and drop with the pointer 5 pixels inside the left edge,
    // half-way down the frame: the vertical outline lies on the left edge.
    CRect client = frame->ClientArea();
    CPoint left(5, client.Height() / 2);
    frame->ClientToScreen(&left);
    // The bar is held 5 pixels from its corner and the pointer ends 5 pixels inside the frame, so
    // the outline's left side falls on 5 - 5 = 0, the frame's edge.
    PostDrag(a, CPoint(5, 5), {CPoint(left.x + 40, left.y), left});
    EXPECT_EQ(frame->DockBar(AFX_IDW_DOCKBAR_LEFT), a->m_pDockBar);
    EXPECT_EQ((DWORD)CBRS_ALIGN_LEFT, a->m_dwStyle & CBRS_ALIGN_ANY);
    // Docked upright, the 200 by 30 bar becomes 30 wide and 200 high, and the client moves right
    // by those 30 pixels.
    EXPECT_EQ(CSize(30, 200), ChildRect(a).Size());
    EXPECT_EQ(30, ChildRect(&frame->client).left);
    EXPECT_EQ(0, ChildRect(&frame->client).top);
    // A drag that ended must have released the mouse capture.
    EXPECT_EQ(nullptr, CWnd::GetCapture());

    // From the left edge to the middle of the frame: it floats there.
    CPoint middle(client.Width() / 2, client.Height() / 2);
    frame->ClientToScreen(&middle);
    PostDrag(a, CPoint(5, 5), {CPoint(middle.x - 30, middle.y), middle});
    ASSERT_TRUE(a->IsFloating());
    CMiniDockFrameWnd* mini = MiniFrameOf(a);
    ASSERT_NE(nullptr, mini);
    // The frame's outline kept the pointer where it held the bar: the bar's corner moved
    // with the pointer.
    CRect barNow = ScreenRect(a);
    // Sideways only the mini frame's border may shift the bar, but vertically its caption comes on
    // top, so the second tolerance is wider.
    EXPECT_NEAR(middle.x - 5, barNow.left, 12);
    EXPECT_NEAR(middle.y - 5, barNow.top, 40);
    EXPECT_EQ(0, ChildRect(&frame->client).left);
    EXPECT_EQ(mini->GetDockBar(), a->m_pDockBar);
    // The remembered position is the mini frame's corner, the point a later double-click floats
    // the bar at again.
    EXPECT_EQ(ScreenRect(mini).TopLeft(), a->m_pDockContext->m_ptMRUFloatPos);
}

TEST_F(DockFrameTest, CtrlForcesFloatingAndEscapeCancelsADrag)
{
    CSizedBar* a = AddBar(200, 30);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    CRect client = frame->ClientArea();
    CPoint left(5, client.Height() / 2);
    frame->ClientToScreen(&left);

    // Over the left edge with Ctrl down: floating all the same.
    PostDrag(a, CPoint(5, 5), {left}, MK_CONTROL);
    EXPECT_TRUE(a->IsFloating());

    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    ASSERT_FALSE(a->IsFloating());
    a->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    CPoint pt = left;
    a->ScreenToClient(&pt);
    a->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    // Escape is queued before the button-up, so the drag is already cancelled when the release
    // arrives at a point that would otherwise dock the bar on the left.
    a->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    a->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    Pump();
    EXPECT_EQ(frame->DockBar(AFX_IDW_DOCKBAR_TOP), a->m_pDockBar);
    EXPECT_EQ(nullptr, CWnd::GetCapture());
}

TEST_F(DockFrameTest, DockStateIsPutBackExactly)
{
    CSizedBar* a = AddBar(200, 30);
    CSizedBar* b = AddBar(100, 40);
    CSizedBar* c = AddBar(120, 50);
    CSizedBar* d = AddBar(150, 20);
    CSizedBar* e = AddBar(90, 25);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    CRect rowA = ScreenRect(a);
    CRect drop(rowA.right + 10, rowA.top, rowA.right + 110, rowA.top + 20);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_TOP, &drop);
    frame->DockControlBar(c, AFX_IDW_DOCKBAR_LEFT);
    frame->FloatControlBar(d, CPoint(420, 330));
    frame->DockControlBar(e, AFX_IDW_DOCKBAR_BOTTOM);
    // A bar hidden while docked checks that the state keeps its place and its visibility
    // separately.
    frame->ShowControlBar(e, FALSE, FALSE);
    Pump();

    CByteArray blob;
    DockStateBytes(frame, blob);

    // Everything moved elsewhere.
    frame->FloatControlBar(a, CPoint(100, 100));
    frame->DockControlBar(d, AFX_IDW_DOCKBAR_RIGHT);
    frame->DockControlBar(c, AFX_IDW_DOCKBAR_BOTTOM);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_LEFT);
    frame->ShowControlBar(e, TRUE, FALSE);
    Pump();

    CDockState loaded;
    // The state goes through its bytes rather than being handed over directly, so the restore
    // depends on nothing but what was saved.
    ASSERT_TRUE(loaded.LoadFromBytes(blob.GetData(), (size_t)blob.GetSize()));
    frame->SetDockState(loaded);
    Pump();

    EXPECT_EQ((std::vector<UINT>{0, 3000, 3001, 0}), Rows(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ((std::vector<UINT>{0, 3002, 0}), Rows(AFX_IDW_DOCKBAR_LEFT));
    // The hidden bar keeps its entry in the bottom row although it takes no part in the visible
    // layout.
    EXPECT_EQ((std::vector<UINT>{0, 3004, 0}), Rows(AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_EQ(std::vector<UINT>{0u}, Rows(AFX_IDW_DOCKBAR_RIGHT));
    EXPECT_TRUE(d->IsFloating());
    ASSERT_NE(nullptr, MiniFrameOf(d));
    EXPECT_EQ(CPoint(420, 330), ScreenRect(MiniFrameOf(d)).TopLeft());
    EXPECT_FALSE(a->IsFloating());
    EXPECT_FALSE(e->IsVisible());

    CByteArray blobAgain;
    DockStateBytes(frame, blobAgain);
    // The blobs also cover what the checks above leave out, such as remembered sizes and
    // positions. Equal sizes are asserted first so that memcmp stays within both buffers.
    ASSERT_EQ(blob.GetSize(), blobAgain.GetSize());
    EXPECT_EQ(0, memcmp(blob.GetData(), blobAgain.GetData(), (size_t)blob.GetSize()));
}

// A floating record whose bar is hidden takes over the frame the bar floats alone in, moved to
// the recorded place, instead of a fresh one; a shown bar gets a fresh frame. Either way the dock
// state reads back exactly, its floating records in their order.
TEST_F(DockFrameTest, AHiddenFloatingBarKeepsItsFrameAndTheDockStateReadsBackExactly)
{
    CSizedBar* a = AddBar(200, 30);
    CSizedBar* b = AddBar(100, 40);
    CSizedBar* c = AddBar(120, 50);
    frame->FloatControlBar(a, CPoint(300, 200));
    frame->FloatControlBar(b, CPoint(420, 330));
    frame->FloatControlBar(c, CPoint(500, 100));
    frame->ShowControlBar(b, FALSE, FALSE);
    Pump();
    CByteArray blob;
    DockStateBytes(frame, blob);

    // The bars float again in frames made in another order, elsewhere; b stays hidden.
    for (CSizedBar* bar : {c, b, a}) {
        // Docking first takes the bar out of its old mini frame. Floating it straight away would
        // just move that frame, and the order in which the frames were made would not change.
        frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
        // The product is taken modulo 7 before 100 is added: 3000, 3001 and 3002 give x = 105, 101
        // and 104, all away from the recorded places.
        frame->FloatControlBar(bar, CPoint(100 + 10 * (int)bar->GetDlgCtrlID() % 7, 120));
    }
    // Hides b again before the restore, because its being hidden is what lets it keep its frame.
    frame->ShowControlBar(b, FALSE, FALSE);
    Pump();
    ASSERT_NE(nullptr, MiniFrameOf(a));
    ASSERT_NE(nullptr, MiniFrameOf(b));
    // The handles tell a reused mini frame from a fresh one after the restore; the position alone
    // could not.
    const HWND aFrame = MiniFrameOf(a)->m_hWnd;
    const HWND bFrame = MiniFrameOf(b)->m_hWnd;

    CDockState loaded;
    ASSERT_TRUE(loaded.LoadFromBytes(blob.GetData(), (size_t)blob.GetSize()));
    frame->SetDockState(loaded);
    Pump();

    ASSERT_NE(nullptr, MiniFrameOf(b));
    EXPECT_EQ(bFrame, MiniFrameOf(b)->m_hWnd);
    EXPECT_EQ(CPoint(420, 330), ScreenRect(MiniFrameOf(b)).TopLeft());
    EXPECT_FALSE(MiniFrameOf(b)->IsWindowVisible());
    EXPECT_FALSE(b->IsVisible());
    ASSERT_NE(nullptr, MiniFrameOf(a));
    EXPECT_NE(aFrame, MiniFrameOf(a)->m_hWnd);
    EXPECT_EQ(CPoint(300, 200), ScreenRect(MiniFrameOf(a)).TopLeft());
    EXPECT_TRUE(MiniFrameOf(a)->IsWindowVisible());
    ASSERT_NE(nullptr, MiniFrameOf(c));
    EXPECT_EQ(CPoint(500, 100), ScreenRect(MiniFrameOf(c)).TopLeft());

    CByteArray blobAgain;
    DockStateBytes(frame, blobAgain);
    ASSERT_EQ(blob.GetSize(), blobAgain.GetSize());
    EXPECT_EQ(0, memcmp(blob.GetData(), blobAgain.GetData(), (size_t)blob.GetSize()));
}

TEST_F(DockFrameTest, DockStateSkipsBarsThatDoNotExist)
{
    CSizedBar* a = AddBar(200, 30);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    CDockState state;
    // The record describes the left dock bar, whatever the variable is called.
    auto* top = new CControlBarInfo;
    top->m_nBarID = AFX_IDW_DOCKBAR_LEFT;
    top->m_bDockBar = TRUE;
    // Of these ids just 3000 can be docked: 9999 has no bar, and the top dock bar is itself no
    // dockable bar. The second row ends up with nothing in it and disappears, which leaves {0,
    // 3000, 0}.
    const UINT ids[] = {0, 9999, 3000, 0, AFX_IDW_DOCKBAR_TOP, 0};
    for (UINT id : ids)
        top->m_arrBarID.Add(id);
    // Add hands the record over to the state; the test doesn't delete it.
    state.Add(top);
    auto* floating = new CControlBarInfo;  // a floating frame for bars that do not exist
    floating->m_nBarID = AFX_IDW_DOCKBAR_FLOAT;
    floating->m_bDockBar = TRUE;
    floating->m_bFloating = TRUE;
    floating->m_arrBarID.Add(0);
    floating->m_arrBarID.Add(4242);
    state.Add(floating);
    // A plain bar record whose id belongs to no bar must be passed over as well.
    auto* ghost = new CControlBarInfo;
    ghost->m_nBarID = 7777;
    state.Add(ghost);
    frame->SetDockState(state);
    Pump();
    EXPECT_EQ((std::vector<UINT>{0, 3000, 0}), Rows(AFX_IDW_DOCKBAR_LEFT));
    // The bar has moved out of the top dock bar, though the state has no record for that side.
    EXPECT_EQ(std::vector<UINT>{0u}, Rows(AFX_IDW_DOCKBAR_TOP));
    CDockState after;
    frame->GetDockState(after);
    // No mini frame may remain for the floating record, since none of its bars exists.
    for (INT_PTR i = 0; i < after.GetCount(); i++)
        EXPECT_FALSE(after.GetAt(i)->m_bFloating) << after.GetAt(i)->m_nBarID;
}

TEST_F(DockFrameTest, ABarDestroyedWhileDockedLeavesItsRowAndAnEmptiedMiniFrameGoes)
{
    CSizedBar* a = AddBar(200, 30);
    CSizedBar* b = AddBar(100, 40);
    CSizedBar* c = AddBar(120, 50);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_TOP);
    frame->FloatControlBar(c, CPoint(400, 300), CBRS_ALIGN_ANY);
    CMiniDockFrameWnd* mini = MiniFrameOf(c);
    ASSERT_NE(nullptr, mini);
    // Floated with every side allowed, the bar is laid out horizontally.
    CRect inside;
    mini->GetClientRect(&inside);
    EXPECT_EQ(CSize(120, 50), inside.Size());

    // This destroys the window and not the object, which TearDown deletes. The row must close up
    // by itself, leaving b's height of 40.
    a->DestroyWindow();
    EXPECT_EQ((std::vector<UINT>{0, 3001, 0}), Rows(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(40, ChildRect(&frame->client).top);
    // Read before the bar goes, because the mini frame may be destroyed together with its last
    // bar.
    HWND miniWnd = mini->m_hWnd;
    c->DestroyWindow();
    Pump();
    EXPECT_FALSE(::IsWindow(miniWnd));
    CDockState state;
    frame->GetDockState(state);
    for (INT_PTR i = 0; i < state.GetCount(); i++)
        EXPECT_NE((UINT)AFX_IDW_DOCKBAR_FLOAT, state.GetAt(i)->m_nBarID);
}

TEST_F(DockFrameTest, DraggingTheMiniFrameCaptionDocksTheBarOnAnEdge)
{
    CSizedBar* a = AddBar(200, 30);
    CPoint start(300, 300);
    frame->FloatControlBar(a, start);
    CMiniDockFrameWnd* mini = MiniFrameOf(a);
    ASSERT_NE(nullptr, mini);
    CRect caption = ScreenRect(mini);
    CPoint grab(caption.left + 20, caption.top + 4);
    // The drag loop starts on the caption press and reads the queued moves.
    CPoint top(60, 3);
    frame->ClientToScreen(&top);
    // The caption is held 20 pixels from the frame's left side, so the target lies 20 pixels
    // further right to bring that side to 60.
    CPoint target(top.x + 20, top.y);
    CPoint inBar = target;
    a->ScreenToClient(&inBar);
    // The moves are posted first because the SendMessage below doesn't return until the drag loop
    // has ended. They go to the bar, in its own client coordinates.
    a->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(inBar.x, inBar.y));
    a->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(inBar.x, inBar.y));
    mini->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(grab.x, grab.y));
    Pump();
    EXPECT_EQ(frame->DockBar(AFX_IDW_DOCKBAR_TOP), a->m_pDockBar);
    EXPECT_EQ(30, ChildRect(&frame->client).top);
    EXPECT_EQ(nullptr, CWnd::GetCapture());
}

namespace {

// A bar that floats at any width: its height is what 600 pixels of area need.
class CStretchyBar : public CSizedBar
{
public:
    CStretchyBar() : CSizedBar(CSize(200, 30)) {}
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override
    {
        if (nMode & (LM_HORZDOCK | LM_VERTDOCK))
            return CSizedBar::CalcDynamicLayout(nLength, nMode);
        // A negative length means no particular size is asked for, so the last committed width is
        // used.
        if ((nMode & LM_MRUWIDTH) || nLength < 0)
            return CSize((int)m_nMRUWidth, 6000 / (int)m_nMRUWidth);
        // With LM_LENGTHY the length is a height and the width follows from the area: 20 gives
        // 6000 / 20 = 300. The lower bound of 1 prevents a division by zero.
        int width = (nMode & LM_LENGTHY) ? 6000 / std::max(nLength, 1) : nLength;
        width = std::max(width, 40);
        // Sizes tried out during a drag leave the remembered width alone; it changes when the size
        // is committed.
        if (nMode & LM_COMMIT)
            m_nMRUWidth = (UINT)width;
        return CSize(width, 6000 / width);
    }
};

}  // namespace

TEST_F(DockFrameTest, ResizingAFloatingBarByItsBorderGivesItTheNewWidth)
{
    auto* bar = new CStretchyBar;
    // Set before the bar floats, since its first floating layout divides by this width.
    bar->m_nMRUWidth = 200;
    ASSERT_TRUE(bar->CreateBar(frame, 3100));
    // Created without AddBar, the bar has to be listed here for TearDown to delete it.
    bars.push_back(bar);
    // The style must be set before floating: the mini frame takes its sizable border from it when
    // it is made.
    bar->SetBarStyle(bar->GetBarStyle() | CBRS_SIZE_DYNAMIC);
    frame->FloatControlBar(bar, CPoint(300, 300));
    CMiniDockFrameWnd* mini = MiniFrameOf(bar);
    ASSERT_NE(nullptr, mini);
    EXPECT_TRUE(mini->GetStyle() & MFS_4THICKFRAME);
    CRect inside;
    mini->GetClientRect(&inside);
    EXPECT_EQ(CSize(200, 30), inside.Size());

    // Pull the right border 100 pixels further.
    CRect outer = ScreenRect(mini);
    CPoint border(outer.right - 1, outer.top + outer.Height() / 2);
    CPoint to(border.x + 100, border.y);
    bar->ScreenToClient(&to);
    bar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    bar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    // HTRIGHT says which border is pulled. The call runs the sizing loop on the two messages
    // queued above: 200 + 100 = 300 wide and 6000 / 300 = 20 high.
    mini->SendMessage(WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(border.x, border.y));
    Pump();
    EXPECT_EQ(300u, bar->m_nMRUWidth);
    mini = MiniFrameOf(bar);
    ASSERT_NE(nullptr, mini);
    mini->GetClientRect(&inside);
    EXPECT_EQ(CSize(300, 20), inside.Size());
    // Pulling the right border must leave the opposite corner where it was.
    EXPECT_EQ(outer.TopLeft(), ScreenRect(mini).TopLeft());
}

TEST_F(DockFrameTest, FloatingBarsGetTheFramesIdleUpdate)
{
    CSizedBar* a = AddBar(200, 30);
    CSizedBar* b = AddBar(100, 40);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    frame->FloatControlBar(b, CPoint(400, 300));
    // Creating, docking and floating may already have caused updates, so counting starts here.
    a->m_nUpdates = b->m_nUpdates = 0;
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // The first message reaches the frame, this one the windows below it. One update each means
    // the floating bar is neither missed nor updated twice, through the main frame and through its
    // mini frame.
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_EQ(1, a->m_nUpdates);
    EXPECT_EQ(1, b->m_nUpdates);
}
