// The character view's cursors: each tool's own cursor from the program's resources, the
// hand while Space is held, the tracker's cursors (and the rotation arrows) over a floating
// selection with the hit code kept, the default outside the client area, and the zoom
// cursor following Ctrl without the mouse moving.
#include "ChrViewFixture.h"
#include "ViewCursorSupport.h"

#include "framework/ToolCursor.h"
#include "res/ToolCursorsIds.h"

#include <set>

namespace {

class ChrViewCursorTest : public ChrViewTest
{
public:
    void SetUp() override
    {
        ChrViewTest::SetUp();
        m_main->SetForegroundWindow();
        PumpMessages();
    }
    // The client pixel of the middle of dot (x, y).
    POINT DotPixel(int x, int y)
    {
        const int m = static_cast<int>(m_view->m_nMag);
        const CPoint s = m_view->GetScrollPosition();
        return POINT{x * m + m / 2 - s.x, y * m + m / 2 - s.y};
    }
    // The cursor the view sets with the mouse over dot (x, y); 0 when it left the choice to
    // the default handling.
    HCURSOR CursorOverDot(int x, int y)
    {
        PutMouse(m_view, DotPixel(x, y));
        ::SetCursor(nullptr);
        return AskCursor(m_view) ? ::GetCursor() : nullptr;
    }
    HeldKeysRelease m_keys;
};

TEST_F(ChrViewCursorTest, EveryToolShowsItsOwnCursorFromTheProgram)
{
    const struct {
        int tool;
        UINT cursor;
    } cases[] = {
        {32771, IDC_CURSOR_ZOOM_IN},   {32772, IDC_CURSOR_SELECT},      {32773, IDC_CURSOR_PEN},
        {32774, IDC_CURSOR_LINE},      {32775, IDC_CURSOR_BOX},         {32776, IDC_CURSOR_BOX_FILL},
        {32777, IDC_CURSOR_CIRCLE},    {32778, IDC_CURSOR_CIRCLE_FILL}, {32779, IDC_CURSOR_PAINT},
        {32780, IDC_CURSOR_PALETTE},   {32781, IDC_CURSOR_ROTATE},      {32782, IDC_CURSOR_HAND},
        {32783, IDC_CURSOR_REARRANGE},
    };
    std::set<HCURSOR> seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        m_host.m_tool = c.tool;
        const HCURSOR expected = ProgramCursor(c.cursor);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(CursorOverDot(40, 30), expected);
        EXPECT_EQ(m_view->GetTrackerHit(), -1);
        seen.insert(expected);
    }
    // Thirteen tools, thirteen different pictures.
    EXPECT_EQ(seen.size(), 13u);
}

TEST_F(ChrViewCursorTest, SpaceShowsTheHandAndOutsideTheClientAreaTheDefaultChooses)
{
    m_host.m_tool = ID_TOOL_PEN;
    PutMouse(m_view, DotPixel(40, 30));
    HoldKey(VK_SPACE, true);
    ::SetCursor(nullptr);
    EXPECT_TRUE(AskCursor(m_view));
    EXPECT_EQ(::GetCursor(), ProgramCursor(IDC_CURSOR_HAND));
    HoldKey(VK_SPACE, false);
    EXPECT_EQ(CursorOverDot(40, 30), ProgramCursor(IDC_CURSOR_PEN));
    // Over the frame's edge, outside the view's client area, the pen is not shown.
    CRect client;
    m_view->GetClientRect(&client);
    PutMouse(m_view, POINT{client.right + 2, client.bottom / 2});
    ::SetCursor(nullptr);
    AskCursor(m_view, HTBORDER);
    EXPECT_NE(::GetCursor(), ProgramCursor(IDC_CURSOR_PEN));
    // A message that names no window is left to the default as well.
    PutMouse(m_view, DotPixel(40, 30));
    ::SetCursor(nullptr);
    m_view->SendMessage(WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(::GetCursor(), ProgramCursor(IDC_CURSOR_PEN));
}

TEST_F(ChrViewCursorTest, OverAFloatingSelectionTheTrackerChoosesAndTheHitCodeIsKept)
{
    m_host.m_tool = ID_TOOL_SELECT;
    Drag(16, 16, 79, 63);
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    // Inside: the move cursor, hit code 8.
    EXPECT_EQ(CursorOverDot(48, 40), SystemCursor(IDC_SIZEALL));
    EXPECT_EQ(m_view->GetTrackerHit(), CRectTracker::hitMiddle);
    // On the bottom-right handle: the sizing cursor, hit code 2.
    const CPoint s = m_view->GetScrollPosition();
    m_doc->PlaceTracker(static_cast<int>(m_view->m_nMag), s.x, s.y);
    RECT handle;
    m_doc->GetTracker()->GetHandleRect(CRectTracker::hitBottomRight, &handle);
    PutMouse(m_view, POINT{(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2});
    EXPECT_TRUE(AskCursor(m_view));
    EXPECT_EQ(::GetCursor(), SystemCursor(IDC_SIZENWSE));
    EXPECT_EQ(m_view->GetTrackerHit(), CRectTracker::hitBottomRight);
    // Outside the selection: the select cross, no hit.
    EXPECT_EQ(CursorOverDot(120, 100), ProgramCursor(IDC_CURSOR_SELECT));
    EXPECT_EQ(m_view->GetTrackerHit(), -1);
    // With a drawing tool chosen the selection makes it act as Select: the same cursors.
    m_host.m_tool = ID_TOOL_PEN;
    EXPECT_EQ(CursorOverDot(48, 40), SystemCursor(IDC_SIZEALL));
    EXPECT_EQ(CursorOverDot(120, 100), ProgramCursor(IDC_CURSOR_SELECT));
    // Image Rotate: the rotation arrows over the selection, its own cursor beside it.
    m_host.m_tool = ID_TOOL_ROTATE;
    EXPECT_EQ(CursorOverDot(48, 40), ProgramCursor(IDC_CURSOR_ROTATE_TRACKER));
    EXPECT_EQ(m_view->GetTrackerHit(), CRectTracker::hitMiddle);
    EXPECT_EQ(CursorOverDot(120, 100), ProgramCursor(IDC_CURSOR_ROTATE));
    // The Hand Tool stays the hand over the selection.
    m_host.m_tool = ID_TOOL_HAND;
    EXPECT_EQ(CursorOverDot(48, 40), ProgramCursor(IDC_CURSOR_HAND));
}

TEST_F(ChrViewCursorTest, AHandleDragKeepsItsHitCodeWhenTheCursorIsAskedMidway)
{
    m_host.m_tool = ID_TOOL_SELECT;
    Drag(16, 16, 79, 63);
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    const CPoint s = m_view->GetScrollPosition();
    m_doc->PlaceTracker(static_cast<int>(m_view->m_nMag), s.x, s.y);
    RECT handle;
    m_doc->GetTracker()->GetHandleRect(CRectTracker::hitBottomRight, &handle);
    const POINT grip{(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2};
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
    ASSERT_EQ(m_view->GetTrackerHit(), CRectTracker::hitBottomRight);
    // Ctrl pressed in the middle of the drag asks for the cursor over the inside: the drag
    // still resizes by the handle it started on.
    PutMouse(m_view, DotPixel(48, 40));
    AskCursor(m_view);
    EXPECT_EQ(m_view->GetTrackerHit(), CRectTracker::hitBottomRight);
    const POINT end = DotPixel(99, 79);
    m_view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(end.x, end.y));
    m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(end.x, end.y));
    const RECT r = m_doc->GetSelectionRect();
    EXPECT_EQ(r.left, 16);
    EXPECT_EQ(r.top, 16);
    EXPECT_GT(r.right, 79);
    EXPECT_GT(r.bottom, 63);
}

TEST_F(ChrViewCursorTest, TheZoomCursorFollowsCtrlWithoutTheMouseMoving)
{
    m_host.m_tool = ID_TOOL_ZOOM;
    EXPECT_EQ(CursorOverDot(40, 30), ProgramCursor(IDC_CURSOR_ZOOM_IN));
    // Ctrl pressed: the view has the cursor chosen again at once.
    HoldKey(VK_CONTROL, true);
    m_view->SendMessage(WM_KEYDOWN, VK_CONTROL, 1);
    EXPECT_EQ(::GetCursor(), ProgramCursor(IDC_CURSOR_ZOOM_OUT));
    // Ctrl let go: back to zooming in.
    HoldKey(VK_CONTROL, false);
    m_view->SendMessage(WM_KEYUP, VK_CONTROL, 0xC0000001);
    EXPECT_EQ(::GetCursor(), ProgramCursor(IDC_CURSOR_ZOOM_IN));
    // With another tool Ctrl leaves the cursor alone.
    m_host.m_tool = ID_TOOL_PEN;
    ::SetCursor(SystemCursor(IDC_ARROW));
    HoldKey(VK_CONTROL, true);
    m_view->SendMessage(WM_KEYDOWN, VK_CONTROL, 1);
    EXPECT_EQ(::GetCursor(), SystemCursor(IDC_ARROW));
    HoldKey(VK_CONTROL, false);
    m_view->SendMessage(WM_KEYUP, VK_CONTROL, 0xC0000001);
    EXPECT_EQ(::GetCursor(), SystemCursor(IDC_ARROW));
}

}  // namespace
