// The character view in a real editor frame: mouse and key messages sent to the view draw
// through the tools, zoom, toggle the grid and undo; the dots of the bitmap and the pixels
// painted on the window are checked.
#include "ChrViewFixture.h"

#include <functional>

namespace {

TEST_F(ChrViewTest, NewViewShowsTheBitmapAtTheDefaultMagnificationWithGridAndRulers)
{
    EXPECT_EQ(m_view->m_nMag, 2);
    EXPECT_EQ(m_view->GetTotalSize(), CSize(513, 513));
    EXPECT_EQ(m_frame->GetHorzRuler()->GetTickSpacing(), 16);
    EXPECT_EQ(m_frame->GetHorzRuler()->GetLabelInterval(), 8);
    // A character boundary in the grid colour, a dot inside a character in the bitmap's.
    EXPECT_EQ(Painted(16, 5), RGB(0, 0xFF, 0));
    EXPECT_EQ(Painted(5, 16), RGB(0, 0xFF, 0));
    EXPECT_EQ(PaintedDot(3, 3), ImageColour(3, 3));
    // F hides the grid.
    Key('F');
    EXPECT_EQ(m_view->m_bGrid, 0);
    EXPECT_EQ(Painted(16, 5), ImageColour(8, 2));
}

TEST_F(ChrViewTest, MouseMessagesDrawThroughTheToolsAndPaintTheDots)
{
    const COLORREF blank = PaintedDot(20, 20);
    m_host.m_tool = ID_TOOL_PEN;
    Drag(2, 3, 12, 3);
    EXPECT_EQ(DotAt(*m_doc, 7, 3), std::make_pair(2, 5));
    EXPECT_EQ(PaintedDot(7, 3), ImageColour(7, 3));
    EXPECT_NE(PaintedDot(7, 3), blank);

    // Shift makes the box a square, the smaller extent deciding.
    m_host.m_tool = ID_TOOL_SOLID_BOX;
    Drag(30, 30, 40, 34, MK_SHIFT);
    EXPECT_EQ(DotAt(*m_doc, 33, 33).second, 5);
    EXPECT_EQ(DotAt(*m_doc, 38, 33).second, 0);
    EXPECT_EQ(PaintedDot(33, 33), ImageColour(33, 33));
    EXPECT_EQ(PaintedDot(38, 33), ImageColour(38, 33));  // colour 0 of the character's new palette
    EXPECT_EQ(::GetCapture(), nullptr);

    // A right click with a drawing tool picks the colour under the cursor.
    m_colour.m_color = ChrColorPos{9, 1};
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 33, 33);
    Mouse(WM_RBUTTONUP, 0, 33, 33);
    EXPECT_EQ(m_colour.m_color.colour, 5);
    EXPECT_EQ(m_colour.m_color.palette, 2);

    // R undoes one step at a time, with no modifier held; the window follows.
    const int steps = m_doc->GetUndoPosition();
    Key('R');
    EXPECT_EQ(m_doc->GetUndoPosition(), steps - 1);
    EXPECT_EQ(DotAt(*m_doc, 33, 33).second, 0);
    EXPECT_EQ(PaintedDot(33, 33), blank);
    EXPECT_EQ(DotAt(*m_doc, 7, 3).second, 5);
}

TEST_F(ChrViewTest, PressWithoutPaletteLinkDrawsNothingAndReleasesTheCapture)
{
    m_links.m_open = false;
    Drag(2, 3, 12, 3);
    EXPECT_EQ(DotAt(*m_doc, 7, 3).second, 0);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ChrViewTest, ZoomCommandsKeysAndToolKeepTheCentreAndStopAtTheLimits)
{
    struct Case {
        const char* what;
        std::function<void(ChrViewTest&)> act;
        int magnification;
    };
    // Each case starts at magnification 4.
    const Case cases[] = {
        {"x 16 command", [](ChrViewTest& t) { t.m_view->SendMessage(WM_COMMAND, CChrView::CmdZoomLast); },
         16},
        {"x 1 command", [](ChrViewTest& t) { t.m_view->SendMessage(WM_COMMAND, CChrView::CmdZoomFirst); }, 1},
        {"zoom in", [](ChrViewTest& t) { t.m_view->SendMessage(WM_COMMAND, CChrView::CmdZoomIn); }, 5},
        {"zoom out", [](ChrViewTest& t) { t.m_view->SendMessage(WM_COMMAND, CChrView::CmdZoomOut); }, 3},
        {"Z without the key option picks the tool", [](ChrViewTest& t) { t.Key('Z'); }, 4},
        {"X without the key option does nothing", [](ChrViewTest& t) { t.Key('X'); }, 4},
        {"Z with the key option",
         [](ChrViewTest& t) {
             t.m_host.m_options.zoomKeys = true;
             t.Key('Z');
         },
         5},
        {"X with the key option",
         [](ChrViewTest& t) {
             t.m_host.m_options.zoomKeys = true;
             t.Key('X');
         },
         3},
        {"out of range", [](ChrViewTest& t) { t.m_view->SetZoom(17); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_host.m_options.zoomKeys = false;
        m_host.m_tool = ID_TOOL_PEN;
        const POINT centre{100, 60};
        m_view->SetZoom(4, &centre);
        c.act(*this);
        EXPECT_EQ(m_view->m_nMag, c.magnification);
    }
    EXPECT_EQ(m_host.m_tool, ID_TOOL_PEN);
    Key('Z');
    EXPECT_EQ(m_host.m_tool, ID_TOOL_ZOOM);

    // The centre dot's middle lands in the middle of the window, the rulers follow.
    m_view->SetZoom(1);
    const POINT centre{100, 60};
    m_view->SetZoom(8, &centre);
    CRect client;
    m_view->GetClientRect(&client);
    const CPoint s = m_view->GetScrollPosition();
    EXPECT_NEAR(s.x, 100 * 8 + 4 - client.Width() / 2, 1);
    EXPECT_NEAR(s.y, 60 * 8 + 4 - client.Height() / 2, 1);
    EXPECT_EQ(m_frame->GetHorzRuler()->GetOffset(), -s.x);
    EXPECT_EQ(m_frame->GetVertRuler()->GetOffset(), -s.y);
    EXPECT_EQ(m_frame->GetHorzRuler()->GetTickSpacing(), 64);
    EXPECT_EQ(m_frame->GetHorzRuler()->GetLabelInterval(), 1);

    // The enabling of the zoom commands follows the limits.
    struct Enabling : CCmdUI {
        int enabled = -1;
        void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
    };
    const struct {
        int magnification;
        UINT command;
        int enabled;
    } enabling[] = {{16, CChrView::CmdZoomIn, 0},
                    {15, CChrView::CmdZoomIn, 1},
                    {1, CChrView::CmdZoomOut, 0},
                    {2, CChrView::CmdZoomOut, 1}};
    for (const auto& e : enabling) {
        m_view->SetZoom(e.magnification);
        Enabling state;
        state.m_nID = e.command;
        m_view->OnCmdMsg(e.command, CN_UPDATE_COMMAND_UI, &state, nullptr);
        EXPECT_EQ(state.enabled, e.enabled) << e.magnification;
    }
}

TEST_F(ChrViewTest, ZoomToolClickZoomsInAroundTheDotAndCtrlZoomsOut)
{
    m_host.m_tool = ID_TOOL_ZOOM;
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 40, 40);
    Mouse(WM_LBUTTONUP, 0, 40, 40);
    EXPECT_EQ(m_view->m_nMag, 3);
    EXPECT_EQ(::GetCapture(), nullptr);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 40, 40);
    Mouse(WM_LBUTTONUP, MK_CONTROL, 40, 40);
    EXPECT_EQ(m_view->m_nMag, 2);
    EXPECT_EQ(DotAt(*m_doc, 40, 40).second, 0);
}

TEST_F(ChrViewTest, StatusPanesChangeOnlyWhenTheCursorValuesChange)
{
    // The real pointer may rest over the view and have moved the status already: it goes to
    // a far corner, and only what the test's own moves show counts.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    PumpMessages();
    m_panes.clear();
    Mouse(WM_MOUSEMOVE, 0, 17, 9);
    ASSERT_FALSE(m_panes.empty());
    EXPECT_EQ(m_panes[0], std::make_pair(1, std::string("POS(dot): 17x  9")));
    EXPECT_EQ(m_panes[1], std::make_pair(2, std::string("CHR:022")));  // 2 + 32 x 1
    const size_t shown = m_panes.size();
    Mouse(WM_MOUSEMOVE, 0, 17, 9);
    EXPECT_EQ(m_panes.size(), shown);
    Mouse(WM_MOUSEMOVE, 0, 18, 9);
    EXPECT_GT(m_panes.size(), shown);
    // The rulers mark the cursor.
    EXPECT_EQ(m_frame->GetHorzRuler()->GetMarkPos(), 18 * 2 + 1 - m_view->GetScrollPosition().x);
}

TEST_F(ChrViewTest, OutlinePhaseStepsDownAndWraps)
{
    EXPECT_EQ(m_view->GetOutlinePhase(), 0);
    m_view->StepOutlinePhase();
    EXPECT_EQ(m_view->GetOutlinePhase(), 7);
    m_view->StepOutlinePhase();
    EXPECT_EQ(m_view->GetOutlinePhase(), 6);
}

}  // namespace
