// The screen editing view driven by real mouse and key messages: the Select tool's band,
// clicks, handle drags and keys, the Color Palette tool, zooming, the grid and the crawling
// frame in the painted pixels, Select All, and cells copied and pasted between screens.
#include "ScrViewFixture.h"

#include "platform/CmdTarget.h"

namespace {

// The Select tool's life cycle: a band lifts cells, arrow keys shift them, Escape puts them down.
// Each fixture tile is one solid colour, so the pixel in the middle of a cell tells which
// character is painted there.
TEST_F(ScrViewEditTest, ABandSelectsCellsThatArrowsMoveAndEscapeCommits)
{
    // The band includes both end cells, so this lifts columns 1 to 3 and rows 1 to 2, six cells.
    DragCells(1, 1, 3, 2);
    ASSERT_TRUE(m_doc->HasSelection());
    const RECT r = m_doc->GetSelectionRect();
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.bottom, 2);
    const COLORREF cleared = PaintedCell(0, 0);  // the clear code shows character 0
    const COLORREF moved = PaintedCell(1, 1);
    const int steps = m_doc->GetUndoStepCount();
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_EQ(m_doc->GetSelectionRect().left, 3);
    // Both arrow presses share one undo step; a step for each press would make this steps + 2.
    EXPECT_EQ(m_doc->GetUndoStepCount(), steps + 1);
    EXPECT_EQ(PaintedCell(3, 1), moved);
    EXPECT_EQ(PaintedCell(1, 1), cleared);
    EXPECT_EQ(CharAt(m_doc, 1, 1), -1);
    Key(VK_ESCAPE);
    EXPECT_FALSE(m_doc->HasSelection());
    // Cell (3, 1) held character 4 at the start; it now holds the 2 that was lifted from (1, 1),
    // two columns to the left.
    EXPECT_EQ(CharAt(m_doc, 3, 1), 2);
    Key(VK_ESCAPE);  // nothing to commit: no step
    EXPECT_EQ(m_doc->GetUndoStepCount(), steps + 2);
    // R undoes one step. The first takes back the commit, so the cells float again; the second
    // takes back both arrow moves at once, from column 3 to column 1.
    Key('R');
    EXPECT_TRUE(m_doc->HasSelection());
    Key('R');
    EXPECT_EQ(m_doc->GetSelectionRect().left, 1);
}

TEST_F(ScrViewEditTest, AClickSelectsOneCellAndAClickOutsideOnlyCommits)
{
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CellPixel(5, 4));
    Mouse(WM_LBUTTONUP, 0, CellPixel(5, 4));
    ASSERT_TRUE(m_doc->HasSelection());
    EXPECT_EQ(m_doc->GetSelectionRect().left, 5);
    EXPECT_EQ(m_doc->GetSelectionRect().right, 5);
    // A press outside the floating cell only puts it down. It must not also select cell (12, 9),
    // or the user could not leave a selection by clicking.
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CellPixel(12, 9));
    Mouse(WM_LBUTTONUP, 0, CellPixel(12, 9));
    EXPECT_FALSE(m_doc->HasSelection());
    // With the material grid on, a click selects the grid unit around the cell.
    Key('G');
    ASSERT_TRUE(m_doc->IsGridOn());
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CellPixel(5, 4));
    Mouse(WM_LBUTTONUP, 0, CellPixel(5, 4));
    ASSERT_TRUE(m_doc->HasSelection());
    // The grid unit is two cells by two and starts on even cells, so cell (5, 4) belongs to
    // columns 4 to 5 and rows 4 to 5.
    const RECT r = m_doc->GetSelectionRect();
    EXPECT_EQ(r.left, 4);
    EXPECT_EQ(r.top, 4);
    EXPECT_EQ(r.right, 5);
    EXPECT_EQ(r.bottom, 5);
}

TEST_F(ScrViewEditTest, APressAtTheScreensEdgeActsOnTheLastColumnAndRow)
{
    // At magnification 2 the screen is 640 x 480 pixels and the press lands just past that, so the
    // frame is made larger to leave room beyond the picture.
    m_frame->MoveWindow(0, 0, 900, 700);
    PumpMessages();
    // Dot (320, 240) is one past the last dot (319, 239). Unclamped it would give cell (40, 30),
    // which does not exist; clamped it gives cell (39, 29) and paste dot 319.
    const CPoint edge = PixelOf(m_view, 40 * 8, 30 * 8);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, edge);
    Mouse(WM_LBUTTONUP, 0, edge);
    ASSERT_TRUE(m_doc->HasSelection());
    EXPECT_EQ(m_doc->GetSelectionRect().left, 39);
    EXPECT_EQ(m_doc->GetSelectionRect().top, 29);
    EXPECT_EQ(m_view->GetPastePoint().x, 40 * 8 - 1);
}

TEST_F(ScrViewEditTest, DraggingAHandleRepeatsTheContentOverTheLargerRectangle)
{
    DragCells(1, 1, 2, 2);
    ASSERT_TRUE(m_doc->HasSelection());
    RECT handle;
    const CPoint s = m_view->GetScrollPosition();
    // Handle rectangles depend on magnification and scroll position, so the tracker is placed for
    // the current view before a handle is read from it.
    m_doc->PlaceTracker(static_cast<int>(m_view->m_nMag), s.x, s.y);
    ASSERT_TRUE(m_doc->GetTracker()->GetHandleRect(CRectTracker::hitBottomRight, &handle));
    const CPoint grip((handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, grip);
    EXPECT_EQ(m_view->GetHitCode(), CRectTracker::hitBottomRight);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, CellPixel(4, 3));
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, CellPixel(5, 4));
    Mouse(WM_LBUTTONUP, 0, CellPixel(5, 4));
    const RECT r = m_doc->GetSelectionRect();
    EXPECT_EQ(r.right, 5);
    EXPECT_EQ(r.bottom, 4);
    // Floating content (characters 2, 3 / 3, 4) repeated every two cells.
    EXPECT_EQ(CharAt(m_doc, 3, 1), 2);
    // The source cell is the offset from the selection's corner modulo its old size: (4, 4) is 3
    // cells away each way, 3 % 2 = 1, so it repeats the lower right character, 4. Cell (5, 3) is 4
    // and 2 away, giving the upper left character, 2.
    EXPECT_EQ(CharAt(m_doc, 4, 4), 4);
    EXPECT_EQ(CharAt(m_doc, 5, 3), 2);
    EXPECT_EQ(PaintedCell(3, 3), PaintedCell(1, 1));
}

TEST_F(ScrViewEditTest, TheColorPaletteToolRecolorsTheBandInOneStep)
{
    m_host.m_tool = ID_TOOL_COLOR_PALETTE;
    m_colour.m_color = ChrColorPos{1, 6};
    const int steps = m_doc->GetUndoStepCount();
    const COLORREF before = PaintedCell(2, 2);
    DragCells(2, 2, 4, 3);
    // The loop also covers a border one cell wide around the band, so a recolour that spills over
    // an edge fails here.
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 5; ++x)
            EXPECT_EQ(m_doc->GetCell(x, y)->palette, x >= 2 && x <= 4 && y >= 2 && y <= 3 ? 6 : 0)
                << x << "," << y;
    EXPECT_EQ(m_doc->GetUndoStepCount(), steps + 1);
    EXPECT_NE(PaintedCell(2, 2), before);
    // With a selection the tool acts as Select.
    m_doc->BeginSelection(10, 10, 11, 11);
    EXPECT_EQ(m_view->EffectiveTool(), ID_TOOL_SELECT);
}

TEST_F(ScrViewEditTest, ZoomKeepsItsLimitsAndTheSelectionsCentre)
{
    // The magnification starts at 2 from the fixture's options, and a single click takes it to 3.
    m_host.m_tool = ID_TOOL_ZOOM;
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CellPixel(4, 4));
    Mouse(WM_LBUTTONUP, 0, CellPixel(4, 4));
    EXPECT_EQ(m_view->m_nMag, 3);
    // A double-click zooms twice: the press and the double-click.
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CellPixel(4, 4));
    Mouse(WM_LBUTTONUP, 0, CellPixel(4, 4));
    // Windows sends the second press of a double-click as WM_LBUTTONDBLCLK in place of
    // WM_LBUTTONDOWN, so the view must zoom on both: 3 to 4, then 4 to 5.
    Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, CellPixel(4, 4));
    Mouse(WM_LBUTTONUP, 0, CellPixel(4, 4));
    EXPECT_EQ(m_view->m_nMag, 5);
    // Magnifications out of range are ignored, not clamped: after 17 and 0 it is still 5.
    m_view->SetZoom(17);
    m_view->SetZoom(0);
    EXPECT_EQ(m_view->m_nMag, 5);
    m_doc->BeginSelection(20, 20, 23, 21);
    m_view->SetZoom(8);
    CRect client;
    m_view->GetClientRect(&client);
    const CPoint s = m_view->GetScrollPosition();
    // Four cells wide: centred on the boundary between cells 21 and 22 (dot 176).
    EXPECT_NEAR(s.x + client.Width() / 2, 176 * 8, 8);
    // Rows 20 and 21 meet at dot 21 * 8 = 168. The tolerance of 8 pixels is one dot at this
    // magnification.
    EXPECT_NEAR(s.y + client.Height() / 2, 168 * 8, 8);
}

TEST_F(ScrViewEditTest, GridLinesTheSelectionFrameAndGreyBeyondThePicture)
{
    m_host.m_options.charGridColour = RGB(0, 255, 0);
    m_view->SetZoom(4);
    m_view->ScrollTo(0, 0);
    m_view->Invalidate(FALSE);
    const int cell = 32;
    // Pixel (96, 106) lies on the vertical line left of column 3 and 10 pixels below a cell's top,
    // clear of the horizontal lines.
    EXPECT_EQ(Painted(m_view, cell * 3, cell * 3 + 10), RGB(0, 255, 0));
    Key('F');
    EXPECT_NE(Painted(m_view, cell * 3, cell * 3 + 10), RGB(0, 255, 0));
    Key('F');
    // The material grid and the guide take their own colours.
    m_host.m_options.guide = true;
    m_host.m_options.guideColour = RGB(255, 255, 0);
    m_doc->OnCmdMsg(CScrDoc::CmdSnapToGrid, CN_COMMAND, nullptr, nullptr);
    m_view->Invalidate(FALSE);
    // Where lines coincide the guide wins over the material grid, and that over the character
    // grid: column 8 shows the guide, column 2 the material grid, and odd column 3 only the
    // character grid.
    EXPECT_EQ(Painted(m_view, cell * 8, 10), RGB(255, 255, 0));
    EXPECT_EQ(Painted(m_view, cell * 2, 10), RGB(0, 0, 255));
    EXPECT_EQ(Painted(m_view, cell * 3, 10), RGB(0, 255, 0));
    // The selection's frame is black and white stripes one pixel outside its cells.
    EXPECT_FALSE(m_view->HasMarchingOutline());
    m_doc->BeginSelection(1, 1, 2, 2);
    EXPECT_TRUE(m_view->HasMarchingOutline());
    m_view->Invalidate(FALSE);
    int black = 0, white = 0;
    for (int y = cell; y < cell * 3; ++y) {
        const COLORREF c = Painted(m_view, cell - 0, y);
        black += c == RGB(0, 0, 0);
        white += c == RGB(255, 255, 255);
    }
    EXPECT_GT(black, 4);
    EXPECT_GT(white, 4);
    // Its phase steps and repaints.
    m_view->StepOutlinePhase();
    EXPECT_EQ(m_view->GetOutlinePhase(), 7);
    // The picture is copied from the display, so pending painting has to be finished first.
    m_view->UpdateWindow();
    KeepWindowPicture(m_main->GetSafeHwnd(), "TESSARIN_SCR_EDIT_PICTURE");
}

TEST_F(ScrViewEditTest, HandToolAndSpaceScrollTheView)
{
    m_view->SetZoom(8);
    m_view->ScrollTo(400, 400);
    m_host.m_tool = ID_TOOL_HAND;
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(200, 200));
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, CPoint(150, 120));
    Mouse(WM_LBUTTONUP, 0, CPoint(150, 120));
    // The drag goes 50 pixels left and 80 up, so the view scrolls the opposite way to 450 and 480.
    // At magnification 8 a dot is 8 pixels: 450 ends on the whole dot at 456, while 480 is already
    // on one.
    EXPECT_EQ(m_view->GetScrollPosition(), CPoint(456, 480));
    EXPECT_FALSE(m_doc->HasSelection());
}

TEST_F(ScrViewEditTest, SelectAllDeleteAndUndo)
{
    m_view->SendMessage(WM_COMMAND, CScrView::CmdSelectAll);
    ASSERT_TRUE(m_doc->HasSelection());
    EXPECT_EQ(m_doc->GetSelectionRect().right, 39);
    EXPECT_EQ(m_doc->GetSelectionRect().bottom, 29);
    Key(VK_DELETE);
    EXPECT_FALSE(m_doc->HasSelection());
    EXPECT_EQ(CharAt(m_doc, 7, 7), -1);
    Key('R');
    Key('R');
    // Two undos bring back the starting character, (7 + 7) % 16 = 14.
    EXPECT_EQ(CharAt(m_doc, 7, 7), 14);
}

TEST_F(ScrViewEditTest, CellsAreCopiedToAnotherScreenAndUndoneThere)
{
    TestScrDoc* other = MakeScreen(20, 20);
    CScrView* second = OpenView(other, CRect(300, 300, 800, 700));
    ASSERT_NE(second, nullptr);
    DragCells(2, 3, 4, 4);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    ASSERT_TRUE(other->CanPaste());
    // The right button sets where the paste goes.
    const CPoint at = PixelOf(second, 10 * 8 + 3, 12 * 8 + 3);
    second->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    second->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    second->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    ASSERT_TRUE(other->HasSelection());
    EXPECT_EQ(other->GetSelectionRect().left, 10);
    EXPECT_EQ(CharAt(other, 10, 12), 5);
    EXPECT_EQ(CharAt(other, 12, 13), 8);
    // The block is three cells wide and two high, so column 13 lies just outside it and keeps its
    // own (13 + 13) % 16 = 10.
    EXPECT_EQ(CharAt(other, 13, 13), 10);
    EXPECT_EQ(m_boxes.Count(), 0u);
    // The source screen is unchanged by the copy.
    EXPECT_EQ(CharAt(m_doc, 2, 3), 5);
    ASSERT_TRUE(other->Undo());
    EXPECT_FALSE(other->HasSelection());
    EXPECT_EQ(CharAt(other, 10, 12), 6);
    // Cut removes the cells from the source screen (a lifted selection clears its source).
    m_view->SendMessage(WM_COMMAND, ID_EDIT_CUT);
    EXPECT_FALSE(m_doc->HasSelection());
    EXPECT_EQ(CharAt(m_doc, 2, 3), -1);
}

TEST_F(ScrViewEditTest, TheContextMenusOfferWhatTheSelectionCanDoAndCarryItOut)
{
    DragCells(1, 1, 2, 1);
    ASSERT_TRUE(m_doc->HasSelection());
    // Inside the selection: its own menu; Palette 5 recolours the selection.
    s_choice = CScrDoc::CmdPaletteFirst + 5;
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, CellPixel(1, 1));
    Mouse(WM_RBUTTONUP, 0, CellPixel(1, 1));
    ASSERT_EQ(s_menus.size(), 1u);
    const std::vector<MenuItem>& inside = s_menus[0];
    ASSERT_GE(inside.size(), 20u);
    EXPECT_EQ(inside[0].id, static_cast<UINT>(CScrDoc::CmdFlipVertical));
    EXPECT_EQ(inside[0].state & MF_GRAYED, 0u);
    EXPECT_EQ(inside[2].id, static_cast<UINT>(-1));  // "Color Palette"
    // A submenu's items are recorded right after the entry that opens it, so index 3 is the first
    // palette. The check marks are those from before the choice took effect, which is why palette
    // 0 is checked although the cells end up with 5.
    EXPECT_EQ(inside[3].id, static_cast<UINT>(CScrDoc::CmdPaletteFirst));
    EXPECT_NE(inside[3].state & MF_CHECKED, 0u);  // the cells use palette 0
    EXPECT_EQ(inside[4].state & MF_CHECKED, 0u);
    EXPECT_EQ(m_doc->GetCell(1, 1)->palette, 5);
    EXPECT_EQ(m_doc->GetCell(2, 1)->palette, 5);
    EXPECT_EQ(m_doc->GetCell(3, 1)->palette, 0);
    // Elsewhere: the screen's menu, without flips; Select All selects the whole screen.
    s_choice = CScrView::CmdSelectAll;
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, CellPixel(10, 10));
    Mouse(WM_RBUTTONUP, 0, CellPixel(10, 10));
    ASSERT_EQ(s_menus.size(), 2u);
    const std::vector<MenuItem>& outside = s_menus[1];
    ASSERT_EQ(outside.size(), 8u);
    EXPECT_EQ(outside[0].id, static_cast<UINT>(ID_EDIT_CUT));
    EXPECT_EQ(outside[5].id, static_cast<UINT>(CScrView::CmdSelectAll));
    EXPECT_EQ(m_doc->GetSelectionRect().right, 39);
    // The right click also sets the paste point, here the middle dot of cell (10, 10), 84, and
    // choosing Select All leaves it there.
    EXPECT_EQ(m_view->GetPastePoint().x, 10 * 8 + 4);
}

}  // namespace
