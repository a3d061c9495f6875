// The control's mouse: presses, drags and releases with mouse messages, as a table of
// gestures with the selection and events each must leave.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "GridoraFixture.h"
#include "support/MessagePump.h"

namespace {

// One message of a gesture: the message, where (a cell, or a client point when cell.x < 0)
// and the key state.
struct Step {
    UINT msg;
    POINT cell;
    WPARAM keys;
};

// One row of the gesture table. The test applies mode, insert and before to a fresh grid made with
// style, then sends the steps, compares the events and the selection, and runs check last.
struct MouseCase {
    const char* name;
    short mode;
    // Both rows that select a run in mode 1 turn this on; what differs between them is the line
    // limit bit in style.
    BOOL insert;
    long style;
    // Runs after the mode and insert settings and before the event record is cleared, so events it
    // causes do not count against the row.
    std::function<void(CGridoraCtrl&)> before;
    std::vector<Step> steps;
    // Two values are codes for the test loop: anchor -2 expects an untouched control with selector
    // 0 still at -2, and end -1 expects no finished selection. Otherwise the pair gives a span
    // whose direction is not compared.
    int anchor, end;                           // the selection afterwards
    std::vector<DISPID> events;                // the custom events fired, in order
    std::function<void(CGridoraCtrl&)> check;  // further checks (may be empty)
};

const WPARAM L = MK_LBUTTON;

// Cells become entry numbers at 16 to a row, so cell (3, 2) is 2 * 16 + 3 = 35 and cell (1, 1) is
// 17. A new row needs its anchor and end worked out the same way.
std::vector<MouseCase> Cases()
{
    auto none = [](CGridoraCtrl&) {};
    return {
        {"press outside the selection: anchor and selector 0, end unset",
         0,
         FALSE,
         0,
         none,
         {{WM_LBUTTONDOWN, {3, 2}, L}},
         35,
         -1,
         {evClickPalette},
         [](CGridoraCtrl& c) {
             // With the button still down there is an anchor but no end, so both selection getters
             // must refuse, while selector 0 has already moved and the capture mode is on.
             short s, n;
             EXPECT_FALSE(c.GetSelectLine(&s, &n));
             EXPECT_FALSE(c.GetSelections(nullptr, nullptr, nullptr, nullptr));
             EXPECT_EQ(35, c.GetSelection(0));
             EXPECT_EQ(1, c.GetCaptureMode());
         }},
        {"release on the pressed cell: one-cell selection",
         0,
         FALSE,
         0,
         none,
         {{WM_LBUTTONDOWN, {3, 2}, L}, {WM_LBUTTONUP, {3, 2}, 0}},
         35,
         35,
         {evClickPalette},
         [](CGridoraCtrl& c) { EXPECT_EQ(0, c.GetCaptureMode()); }},
        {"drag a rectangle",
         0,
         FALSE,
         0,
         none,
         {{WM_LBUTTONDOWN, {1, 1}, L},
          {WM_MOUSEMOVE, {2, 2}, L},
          {WM_MOUSEMOVE, {3, 2}, L},
          {WM_LBUTTONUP, {3, 2}, 0}},
         17,
         35,
         {evClickPalette},
         [](CGridoraCtrl& c) {
             // The corners are inclusive cells: 17 is column 1 of row 1, and 35 is column 3 of row
             // 2.
             short l, t, r, b;
             ASSERT_TRUE(c.GetSelections(&l, &t, &r, &b));
             EXPECT_EQ(1, l);
             EXPECT_EQ(1, t);
             EXPECT_EQ(3, r);
             EXPECT_EQ(2, b);
         }},
        {"line limit keeps the run in the anchor's row",
         1,
         TRUE,
         0x200,
         none,
         {{WM_LBUTTONDOWN, {2, 1}, L}, {WM_MOUSEMOVE, {5, 3}, L}, {WM_LBUTTONUP, {5, 3}, 0}},
         18,
         21,
         {evClickPalette},
         nullptr},
        {"without the line limit a run wraps",
         1,
         TRUE,
         0,
         none,
         {{WM_LBUTTONDOWN, {2, 1}, L}, {WM_LBUTTONUP, {5, 3}, 0}},
         18,
         53,
         {evClickPalette},
         nullptr},
        {"left marker gutter moves selector 0 to the row",
         0,
         FALSE,
         0x001,
         [](CGridoraCtrl& c) { c.SetSelection(0, 3); },
         {{WM_LBUTTONDOWN, {-1, 4}, L}, {WM_LBUTTONUP, {-1, 4}, 0}},
         67,
         67,
         {evThumbMove},
         [](CGridoraCtrl& c) { EXPECT_EQ(67, c.GetSelection(0)); }},
        {"left gutter drag follows the pointer",
         0,
         FALSE,
         0x001,
         [](CGridoraCtrl& c) { c.SetSelection(0, 3); },
         {{WM_LBUTTONDOWN, {-1, 4}, L},
          {WM_MOUSEMOVE, {-1, 6}, L},
          {WM_MOUSEMOVE, {-1, 6}, L},
          {WM_LBUTTONUP, {-1, 6}, 0}},
         99,
         99,
         {evThumbMove, evThumbMove},
         nullptr},
        {"selector 0 at -2 ignores the left button",
         0,
         FALSE,
         0,
         [](CGridoraCtrl& c) { c.SetSelection(0, -2); },
         {{WM_LBUTTONDOWN, {3, 2}, L}, {WM_LBUTTONDBLCLK, {3, 2}, L}},
         -2,
         -2,
         {},
         nullptr},
        {"right and middle buttons set selectors 1 and 2",
         0,
         FALSE,
         0,
         none,
         {{WM_RBUTTONDOWN, {4, 0}, MK_RBUTTON}, {WM_MBUTTONDOWN, {5, 1}, MK_MBUTTON}},
         -1,
         -1,
         {},
         [](CGridoraCtrl& c) {
             // Cell (4, 0) is entry 4 and cell (5, 1) is 16 + 5 = 21. Neither button may start a
             // selection or fire a custom event.
             EXPECT_EQ(4, c.GetSelection(1));
             EXPECT_EQ(21, c.GetSelection(2));
         }},
        {"double click on a selected cell",
         0,
         FALSE,
         0,
         [](CGridoraCtrl& c) { c.SetSelections(1, 1, 2, 2); },
         {{WM_LBUTTONDBLCLK, {2, 2}, L}, {WM_LBUTTONDBLCLK, {9, 9}, L}},
         17,
         34,
         {evDblClick},
         nullptr},
        {"press inside the selection arms a drag and keeps the selection",
         0,
         FALSE,
         0,
         [](CGridoraCtrl& c) { c.SetSelections(1, 1, 3, 2); },
         {{WM_LBUTTONDOWN, {2, 2}, L}, {WM_MOUSEMOVE, {2, 2}, L}},
         17,
         35,
         {},
         [](CGridoraCtrl& c) {
             // No timer is needed here, because the press lands inside an existing selection. The
             // drop cell is the selection's top left corner (1, 1), not the pressed cell (2, 2),
             // since the pointer has not left that cell; selector 0 does go to the pressed cell, 2
             // * 16 + 2 = 34.
             EXPECT_TRUE(c.IsDragArmed());
             EXPECT_EQ(1, c.GetDropCell().x);
             EXPECT_EQ(1, c.GetDropCell().y);
             EXPECT_EQ(34, c.GetSelection(0));
         }},
        {"Ctrl on a selected cell toggles the selection, away undoes, back redoes",
         0,
         FALSE,
         0,
         [](CGridoraCtrl& c) { c.SetSelections(1, 1, 2, 2); },
         {{WM_LBUTTONDOWN, {1, 1}, L | MK_CONTROL},
          {WM_MOUSEMOVE, {6, 6}, L},
          {WM_MOUSEMOVE, {2, 1}, L},
          {WM_LBUTTONUP, {2, 1}, 0}},
         17,
         34,
         {},
         [](CGridoraCtrl& c) {
             // These are the four cells of the rectangle (1, 1) to (2, 2). The move to (6, 6)
             // takes the toggle back and the move to (2, 1), another selected cell, applies it
             // again; entry 19 lies just right of the rectangle and must stay clear.
             for (int e : {17, 18, 33, 34})
                 EXPECT_EQ(1, c.GetFlag(static_cast<short>(e))) << e;
             EXPECT_EQ(0, c.GetFlag(19));
         }},
        {"Ctrl toggle released away from its kind is undone",
         0,
         FALSE,
         0,
         [](CGridoraCtrl& c) { c.SetSelections(1, 1, 2, 2); },
         {{WM_LBUTTONDOWN, {5, 5}, L | MK_CONTROL}, {WM_MOUSEMOVE, {1, 1}, L}, {WM_LBUTTONUP, {1, 1}, 0}},
         17,
         34,
         {},
         [](CGridoraCtrl& c) { EXPECT_EQ(0, c.GetFlag(85)); }},
        {"Ctrl toggle of an unselected cell",
         0,
         FALSE,
         0,
         [](CGridoraCtrl& c) { c.SetSelections(1, 1, 2, 2); },
         {{WM_LBUTTONDOWN, {5, 5}, L | MK_CONTROL}, {WM_LBUTTONUP, {5, 5}, 0}},
         17,
         34,
         {},
         [](CGridoraCtrl& c) {
             // Cell (5, 5) is 5 * 16 + 5 = 85. It lies outside the selection, so it toggles alone
             // and the selected entry 17 keeps its flag.
             EXPECT_EQ(1, c.GetFlag(85));
             EXPECT_EQ(0, c.GetFlag(17));
         }},
    };
}

// The events less the stock MouseMove that the real pointer may cause at any time.
std::vector<RecordedEvent> WithoutMoves(const std::vector<RecordedEvent>& events)
{
    // The remaining events keep their firing order, which lets the tests index the result.
    std::vector<RecordedEvent> kept;
    for (const RecordedEvent& e : events)
        if (e.id != DISPID_MOUSEMOVE)
            kept.push_back(e);
    return kept;
}

// The hosted grids are locals of the test bodies, so they are gone before TearDown closes OLE.
class GridoraMouse : public ::testing::Test
{
protected:
    void SetUp() override { OleInitialize(nullptr); }
    void TearDown() override { OleUninitialize(); }
};

TEST_F(GridoraMouse, GesturesLeaveTheSelectionAndEventsOfTheirRow)
{
    for (const MouseCase& k : Cases()) {
        SCOPED_TRACE(k.name);
        // Each row gets its own grid, so no selection, flag, capture or timer carries over from
        // the row before.
        CHostedGrid grid(0, 0, k.style);
        CGridoraCtrl& c = *grid.control;
        c.SetSelectMode(k.mode);
        c.SetEnableInsertMode(k.insert);
        if (k.before)
            k.before(c);
        // Clearing has to come after the set-up calls and before the first message; otherwise
        // events from the set-up could be taken for events of the gesture.
        grid.container->Sink()->events.clear();
        for (const Step& s : k.steps) {
            POINT p;
            // A negative x cannot be a column, so it marks the gutter; y is still the row.
            if (s.cell.x >= 0) {
                p = grid.CellPoint(s.cell.x, s.cell.y);
            } else {
                // The left marker gutter beside row cell.y.
                p = grid.CellPoint(0, s.cell.y);
                // Steps left from the cells' edge by 2, then half the marker width and one more,
                // to land within the marker. With a marker 8 wide, the point is 7 left of the
                // cells.
                p.x = grid.Grid().left - 2 - c.GetMarkerWidth() / 2 - 1;
            }
            grid.Send(s.msg, p, s.keys);
        }
        // Serves only as output space for the call below that must fail.
        short anchorEnd[2];
        // The anchor and end through the line view of the selection when it exists.
        EXPECT_EQ(k.events, grid.CustomEvents());
        // This has to be tested first: these rows have end -2 as well, and the last branch would
        // read the pair as a run of one entry.
        if (k.anchor == -2) {
            // Stricter than the comparison of custom events above: not even a stock MouseDown may
            // be fired, and only pointer moves are let through.
            EXPECT_TRUE(WithoutMoves(grid.container->Sink()->events).empty());
            EXPECT_EQ(-2, c.GetSelection(0));
        } else if (k.end == -1) {
            EXPECT_FALSE(c.GetSelectLine(&anchorEnd[0], &anchorEnd[1]));
            // The row for the right and middle buttons has anchor -1, and its selectors are looked
            // at by its own check instead.
            if (k.anchor >= 0) {
                EXPECT_EQ(k.anchor, c.GetSelection(0));
            }
        } else {
            // Entries are counted along the rows, both ends included: 17 to 35 gives start 17 and
            // length 19, also for a rectangle that covers fewer cells.
            short start = -1, len = -1;
            ASSERT_TRUE(c.GetSelectLine(&start, &len));
            EXPECT_EQ(std::min(k.anchor, k.end), start);
            EXPECT_EQ(std::abs(k.end - k.anchor) + 1, len);
        }
        if (k.check)
            k.check(c);
        // Some rows end with the button still down, so the capture is given up here before the
        // next grid is created.
        ReleaseCapture();
    }
}

TEST_F(GridoraMouse, ClickPaletteCarriesTheEntryAndStockEventsFollow)
{
    CHostedGrid grid(0, 0);
    // Cell (7, 1) is entry 16 + 7 = 23, the value the first event must carry as a 16-bit argument.
    grid.Send(WM_LBUTTONDOWN, grid.CellPoint(7, 1), MK_LBUTTON);
    grid.Send(WM_LBUTTONUP, grid.CellPoint(7, 1), 0);
    const std::vector<RecordedEvent> ev = WithoutMoves(grid.container->Sink()->events);
    ASSERT_EQ(4u, ev.size());
    // The control's own event comes before the stock MouseDown of the same press, and the stock
    // Click follows MouseUp.
    EXPECT_EQ(4, ev[0].id);
    EXPECT_EQ(23, ev[0].args[0].iVal);
    EXPECT_EQ(DISPID_MOUSEDOWN, ev[1].id);
    EXPECT_EQ(DISPID_MOUSEUP, ev[2].id);
    EXPECT_EQ(DISPID_CLICK, ev[3].id);
}

TEST_F(GridoraMouse, HeldPressArmsADragOfThePressedCell)
{
    CHostedGrid grid(0, 0);
    CGridoraCtrl& c = *grid.control;
    grid.Send(WM_LBUTTONDOWN, grid.CellPoint(4, 3), MK_LBUTTON);
    EXPECT_EQ(1, grid.timer.starts);
    EXPECT_EQ(500u, grid.timer.lastDelay);
    EXPECT_FALSE(c.IsDragArmed());
    // Sending the timer message by hand replaces the half second of holding still, so the test
    // does not wait.
    SendMessageA(grid.Window(), WM_TIMER, 1, 0);
    EXPECT_TRUE(c.IsDragArmed());
    EXPECT_EQ(4, c.GetDropCell().x);
    EXPECT_EQ(3, c.GetDropCell().y);
    // The tick also finishes the selection: the pressed cell becomes a run of one, 3 * 16 + 4 =
    // 52, although the button is still down.
    short start, len;
    ASSERT_TRUE(c.GetSelectLine(&start, &len));
    EXPECT_EQ(52, start);
    EXPECT_EQ(1, len);
    // Release without moving: the arm ends, the one-cell selection stays.
    grid.Send(WM_LBUTTONUP, grid.CellPoint(4, 3), 0);
    EXPECT_FALSE(c.IsDragArmed());
    // A lower bound, so additional calls that stop the timer do not fail the test.
    EXPECT_GE(grid.timer.kills, 2);
}

TEST_F(GridoraMouse, PressMovedOnBeforeTheTimerIsNoDrag)
{
    CHostedGrid grid(0, 0);
    CGridoraCtrl& c = *grid.control;
    grid.Send(WM_LBUTTONDOWN, grid.CellPoint(4, 3), MK_LBUTTON);
    grid.Send(WM_MOUSEMOVE, grid.CellPoint(6, 3), MK_LBUTTON);
    // The tick comes after the pointer has left the pressed cell, so it must not turn the
    // selection in progress into a drag.
    SendMessageA(grid.Window(), WM_TIMER, 1, 0);
    EXPECT_FALSE(c.IsDragArmed());
    grid.Send(WM_LBUTTONUP, grid.CellPoint(6, 3), 0);
    short l, t, r, b;
    ASSERT_TRUE(c.GetSelections(&l, &t, &r, &b));
    EXPECT_EQ(4, l);
    EXPECT_EQ(6, r);
}

TEST_F(GridoraMouse, KeysGiveOnlyTheStockEventsAndTheDialogCodeWantsThemAll)
{
    CHostedGrid grid(0, 0);
    // With this flag a dialog hands keys such as the arrows, Tab and Enter to the control instead
    // of using them for navigation.
    EXPECT_TRUE(SendMessageA(grid.Window(), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
    SendMessageA(grid.Window(), WM_KEYDOWN, VK_LEFT, 0);
    SendMessageA(grid.Window(), WM_CHAR, 'a', 0);
    SendMessageA(grid.Window(), WM_KEYUP, VK_LEFT, 0);
    const std::vector<RecordedEvent> ev = WithoutMoves(grid.container->Sink()->events);
    ASSERT_EQ(3u, ev.size());
    EXPECT_EQ(DISPID_KEYDOWN, ev[0].id);
    EXPECT_EQ(DISPID_KEYPRESS, ev[1].id);
    EXPECT_EQ(DISPID_KEYUP, ev[2].id);
    // The arrow key is reported to the container but does not move selector 0 from its unset
    // value.
    EXPECT_EQ(-1, grid.control->GetSelection(0));
}

}  // namespace
