// The screen view's cursors: the four screen tools' cursors from the program's resources
// (any other tool reads as Select), the hand while Space is held, the tracker's cursors over
// the floating cells with the hit code kept, and the zoom cursor following Ctrl.
#include "ScrViewFixture.h"
#include "ViewCursorSupport.h"

#include "res/ToolCursorsIds.h"

namespace {

class ScrViewCursorTest : public ScrViewEditTest
{
public:
    void SetUp() override
    {
        ScrViewEditTest::SetUp();
        m_main->SetForegroundWindow();
        PumpMessages();
    }
    // The cursor the view sets with the mouse over the middle of cell (x, y); 0 when it left
    // the choice to the default handling.
    HCURSOR CursorOverCell(int x, int y)
    {
        PutMouse(m_view, CellPixel(x, y));
        ::SetCursor(nullptr);
        return AskCursor(m_view) ? ::GetCursor() : nullptr;
    }
    HeldKeysRelease m_keys;
};

TEST_F(ScrViewCursorTest, TheScreenToolsShowTheirCursorsAndOtherToolsReadAsSelect)
{
    const struct {
        int tool;
        UINT cursor;
    } cases[] = {
        {ID_TOOL_ZOOM, IDC_CURSOR_ZOOM_IN},
        {ID_TOOL_SELECT, IDC_CURSOR_SELECT},
        {ID_TOOL_COLOR_PALETTE, IDC_CURSOR_PALETTE},
        {ID_TOOL_HAND, IDC_CURSOR_HAND},
        {32773, IDC_CURSOR_SELECT},  // Pen
        {ID_TOOL_ROTATE, IDC_CURSOR_SELECT},
        {ID_TOOL_REARRANGE, IDC_CURSOR_SELECT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        m_host.m_tool = c.tool;
        ASSERT_NE(ProgramCursor(c.cursor), nullptr);
        EXPECT_EQ(CursorOverCell(5, 4), ProgramCursor(c.cursor));
        EXPECT_EQ(m_view->GetHitCode(), -1);
    }
    // Space shows the hand whatever the tool.
    m_host.m_tool = ID_TOOL_COLOR_PALETTE;
    PutMouse(m_view, CellPixel(5, 4));
    HoldKey(VK_SPACE, true);
    EXPECT_TRUE(AskCursor(m_view));
    EXPECT_EQ(::GetCursor(), ProgramCursor(IDC_CURSOR_HAND));
    HoldKey(VK_SPACE, false);
    // Outside the client area the default chooses.
    CRect client;
    m_view->GetClientRect(&client);
    PutMouse(m_view, POINT{client.right + 2, client.bottom / 2});
    ::SetCursor(nullptr);
    AskCursor(m_view, HTBORDER);
    EXPECT_NE(::GetCursor(), ProgramCursor(IDC_CURSOR_PALETTE));
}

TEST_F(ScrViewCursorTest, OverFloatingCellsTheTrackerChoosesAndTheHitCodeIsKept)
{
    m_host.m_tool = ID_TOOL_SELECT;
    DragCells(2, 2, 9, 7);
    ASSERT_TRUE(m_doc->HasSelection());
    EXPECT_EQ(CursorOverCell(5, 4), SystemCursor(IDC_SIZEALL));
    EXPECT_EQ(m_view->GetHitCode(), CRectTracker::hitMiddle);
    EXPECT_EQ(CursorOverCell(20, 20), ProgramCursor(IDC_CURSOR_SELECT));
    EXPECT_EQ(m_view->GetHitCode(), -1);
    // Color Palette acts as Select while cells float.
    m_host.m_tool = ID_TOOL_COLOR_PALETTE;
    EXPECT_EQ(CursorOverCell(5, 4), SystemCursor(IDC_SIZEALL));
    EXPECT_EQ(m_view->GetHitCode(), CRectTracker::hitMiddle);
    // The Zoom tool keeps its own cursor over the selection, with no hit.
    m_host.m_tool = ID_TOOL_ZOOM;
    EXPECT_EQ(CursorOverCell(5, 4), ProgramCursor(IDC_CURSOR_ZOOM_IN));
    EXPECT_EQ(m_view->GetHitCode(), -1);
}

TEST_F(ScrViewCursorTest, TheZoomCursorFollowsCtrlWithoutTheMouseMoving)
{
    m_host.m_tool = ID_TOOL_ZOOM;
    EXPECT_EQ(CursorOverCell(5, 4), ProgramCursor(IDC_CURSOR_ZOOM_IN));
    HoldKey(VK_CONTROL, true);
    m_view->SendMessage(WM_KEYDOWN, VK_CONTROL, 1);
    EXPECT_EQ(::GetCursor(), ProgramCursor(IDC_CURSOR_ZOOM_OUT));
    // The key's repeats ask nothing more.
    ::SetCursor(SystemCursor(IDC_ARROW));
    m_view->SendMessage(WM_KEYDOWN, VK_CONTROL, 0x40000001);
    EXPECT_EQ(::GetCursor(), SystemCursor(IDC_ARROW));
    HoldKey(VK_CONTROL, false);
    m_view->SendMessage(WM_KEYUP, VK_CONTROL, 0xC0000001);
    EXPECT_EQ(::GetCursor(), ProgramCursor(IDC_CURSOR_ZOOM_IN));
    // With the Select tool Ctrl leaves the cursor alone.
    m_host.m_tool = ID_TOOL_SELECT;
    ::SetCursor(SystemCursor(IDC_ARROW));
    HoldKey(VK_CONTROL, true);
    m_view->SendMessage(WM_KEYDOWN, VK_CONTROL, 1);
    EXPECT_EQ(::GetCursor(), SystemCursor(IDC_ARROW));
    HoldKey(VK_CONTROL, false);
}

}  // namespace
