// Layout metrics, rectangles and hit areas of the control in a host of a known size.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>

#include "TestContainer.h"
#include "controls/gridora/GridoraCtrl.h"

namespace {

// A control hosted in place in a window of the given client size.
struct Hosted {
    // A constructor cannot use gtest's fatal assertions, so the outcome of Attach is kept in ok
    // and each test asserts it before using the control.
    Hosted(int width, int height) : container(new CTestContainer(width, height)), control(new CGridoraCtrl)
    {
        ok = SUCCEEDED(container->Attach(static_cast<IDispatch*>(control)));
        control->Release();
    }
    std::unique_ptr<CTestContainer> container;
    // Not owned: the container's reference keeps it alive.
    CGridoraCtrl* control;
    bool ok = false;
};

class GridoraLayout : public ::testing::Test
{
protected:
    void SetUp() override { OleInitialize(nullptr); }
    void TearDown() override { OleUninitialize(); }
};

// The expected marker sizes fit half the cell, capped at 8: a cell side of 20 gives 8, 10 gives 5
// and 6 gives 3.
TEST_F(GridoraLayout, MetricsFollowTheCellSize)
{
    struct Case {
        int width, height, columns, rows;
        int markerW, markerH, rowHeight, columnWidth;
        const char* face;
    };
    const Case cases[] = {
        {320, 400, 16, 20, 8, 8, 14, 14, "Arial"},     // cell 20 x 20
        {320, 96, 16, 16, 8, 3, 6, 6, "Small Fonts"},  // cell 20 x 6
        {100, 96, 10, 16, 5, 3, 6, 3, "Small Fonts"},  // ten columns: half the row height
        {300, 300, 10, 10, 8, 8, 14, 7, "Arial"},
    };
    for (const Case& c : cases) {
        // A new host for each case, because the client size is set at construction.
        Hosted h(c.width, c.height);
        ASSERT_TRUE(h.ok);
        h.control->SetViewPort(static_cast<short>(c.columns), static_cast<short>(c.rows), 0);
        EXPECT_EQ(c.markerW, h.control->GetMarkerWidth()) << c.width << "x" << c.height;
        EXPECT_EQ(c.markerH, h.control->GetMarkerHeight()) << c.width << "x" << c.height;
        EXPECT_EQ(c.rowHeight, h.control->GetNumberRowHeight()) << c.width << "x" << c.height;
        EXPECT_EQ(c.columnWidth, h.control->GetNumberColumnWidth()) << c.width << "x" << c.height;
        // GetNumberFont takes no buffer length, so the array has the full face name size of a
        // LOGFONT.
        char face[LF_FACESIZE];
        int points = 0;
        h.control->GetNumberFont(face, &points);
        EXPECT_STREQ(c.face, face);
        // The size comes back as 64 times the row height: 14 gives 896 and 6 gives 384.
        EXPECT_EQ(c.rowHeight * 64, points);
    }
}

TEST_F(GridoraLayout, MarginsCountOnlyTheStyleBitsThatAreSet)
{
    Hosted h(340, 340);
    ASSERT_TRUE(h.ok);
    h.control->SetViewPort(16, 16, 0);  // markers 8 x 8, numbers 14 x 14
    struct {
        long style;
        // Four separate margin widths, not the corners of a rectangle.
        RECT margins;
    } cases[] = {
        {60, {14, 14, 8, 8}},           {255, {22, 22, 22, 22}}, {0, {0, 0, 0, 0}},
        {0x001 | 0x080, {8, 0, 0, 14}}, {0x700, {0, 0, 0, 0}},
    };
    // One control goes through all the styles, so this also shows that no margin survives from the
    // style before: 255 gives 22 on each side (marker 8 plus numbers 14), and the 0 after it must
    // bring all four back to zero.
    for (const auto& c : cases) {
        h.control->SetStyle(c.style);
        const RECT m = h.control->GetMargins();
        EXPECT_EQ(c.margins.left, m.left) << c.style;
        EXPECT_EQ(c.margins.top, m.top) << c.style;
        EXPECT_EQ(c.margins.right, m.right) << c.style;
        EXPECT_EQ(c.margins.bottom, m.bottom) << c.style;
    }
}

// No style is set here, so the numbers rest on the control's default giving the same margins as
// style 60.
TEST_F(GridoraLayout, ControlAndGridRectanglesGiveCellsWholePixels)
{
    Hosted h(340, 340);
    ASSERT_TRUE(h.ok);
    h.control->SetViewPort(16, 16, 0);
    const RECT client = {0, 0, 340, 340};
    // The 26 is the margins, 14 + 8, plus a two-pixel frame on both sides. That leaves 314 pixels,
    // or 19 for each of 16 cells, and the 10 left over stay unused at the right and bottom.
    RECT c = h.control->GetControlRect(client);
    EXPECT_EQ(330, c.right);  // (340 - 26) div 16 x 16 + 26
    EXPECT_EQ(330, c.bottom);
    RECT g = h.control->GetGridRect(client);
    // Margin 14 plus frame 2. The right edge is 16 + 16 * 19 = 320 and is exclusive.
    EXPECT_EQ(16, g.left);
    EXPECT_EQ(16, g.top);
    EXPECT_EQ(320, g.right);
    EXPECT_EQ(320, g.bottom);
    // Zero columns and rows must not end in a division by zero.
    h.control->SetViewPort(0, 0, 0);  // no grid: only margins and frame
    c = h.control->GetControlRect(client);
    EXPECT_EQ(26, c.right);
}

TEST_F(GridoraLayout, HitAreasInTestOrder)
{
    Hosted h(340, 340);
    ASSERT_TRUE(h.ok);
    ASSERT_TRUE(h.control->SetPaletteSize(256));
    h.control->SetViewPort(16, 16, 0);
    struct Case {
        // The value is the entry for a cell, the column or row index for a marker or number, and
        // -1 for the frame or nothing.
        long style;
        int x, y, code, value;
    };
    // For (100, 100) in style 60, (100 - 16) / 19 = 4 in both directions, so the entry is 4 * 16 +
    // 4 = 68. In style 255 the cells are 18 wide and start at 24, and (100 - 24) / 18 is 4 as
    // well.
    const Case cases[] = {
        // style 60: grid (16,16)-(320,320), cells 19 x 19
        {60, 100, 100, CGridoraCtrl::hitCell, 68},
        {60, 16, 16, CGridoraCtrl::hitCell, 0},
        {60, 319, 319, CGridoraCtrl::hitCell, 255},
        {60, 15, 100, CGridoraCtrl::hitFrame, -1},
        {60, 321, 321, CGridoraCtrl::hitFrame, -1},
        {60, 10, 100, CGridoraCtrl::hitLeftNumbers, 4},
        {60, 325, 100, CGridoraCtrl::hitRightMarker, 4},
        {60, 100, 5, CGridoraCtrl::hitTopNumbers, 4},
        {60, 100, 325, CGridoraCtrl::hitBottomMarker, 4},
        {60, 335, 335, CGridoraCtrl::hitNone, -1},
        {60, 5, 5, CGridoraCtrl::hitNone, -1},
        // style 255: grid (24,24)-(312,312), cells 18 x 18
        {255, 18, 100, CGridoraCtrl::hitLeftMarker, 4},
        {255, 5, 100, CGridoraCtrl::hitLeftNumbers, 4},
        {255, 318, 100, CGridoraCtrl::hitRightMarker, 4},
        {255, 330, 100, CGridoraCtrl::hitRightNumbers, 4},
        {255, 100, 18, CGridoraCtrl::hitTopMarker, 4},
        {255, 100, 5, CGridoraCtrl::hitTopNumbers, 4},
        {255, 100, 318, CGridoraCtrl::hitBottomMarker, 4},
        {255, 100, 330, CGridoraCtrl::hitBottomNumbers, 4},
    };
    for (const Case& c : cases) {
        h.control->SetStyle(c.style);
        // A start value that no case expects, so a HitArea that leaves the output unwritten fails
        // the check even where -1 is due.
        int value = -9;
        POINT cell;
        EXPECT_EQ(c.code, h.control->HitArea({c.x, c.y}, &value, &cell))
            << c.style << " " << c.x << "," << c.y;
        EXPECT_EQ(c.value, value) << c.style << " " << c.x << "," << c.y;
        // HitTest knows cells only: markers, numbers and frame all read as -1, though HitArea
        // gives some of them an index.
        EXPECT_EQ(c.code == CGridoraCtrl::hitCell ? c.value : -1, h.control->HitTest(c.x, c.y));
    }
}

// The point (300, 300) lies in column 14, row 14, which is entry 14 * 16 + 14 = 238. With only 200
// entries, a cell inside the grid rectangle still counts as no hit.
TEST_F(GridoraLayout, CellWithoutAnEntryIsNoTarget)
{
    Hosted h(340, 340);
    ASSERT_TRUE(h.ok);
    ASSERT_TRUE(h.control->SetPaletteSize(200));
    h.control->SetViewPort(16, 16, 0);
    int value = 0;
    POINT cell;
    EXPECT_EQ(CGridoraCtrl::hitNone, h.control->HitArea({300, 300}, &value, &cell));
    EXPECT_EQ(-1, h.control->HitTest(300, 300));
}

TEST_F(GridoraLayout, ResizingTheWindowRecomputesTheLayout)
{
    Hosted h(320, 400);
    ASSERT_TRUE(h.ok);
    h.control->SetViewPort(16, 20, 0);
    EXPECT_EQ(14, h.control->GetNumberRowHeight());
    IOleInPlaceObject* inPlace = nullptr;
    // QueryInterface adds a reference, which is released once the new rectangle is set.
    ASSERT_EQ(S_OK, h.container->Dispatch()->QueryInterface(IID_IOleInPlaceObject,
                                                            reinterpret_cast<void**>(&inPlace)));
    // Twenty rows in 120 pixels leave cells 6 high, so the number row height drops from 14 to 6
    // with no further call to SetViewPort.
    RECT smaller = {0, 0, 320, 120};
    EXPECT_EQ(S_OK, inPlace->SetObjectRects(&smaller, &smaller));
    inPlace->Release();
    EXPECT_EQ(6, h.control->GetNumberRowHeight());
}

// Needs no control and no OLE, as the function is static. The expected sizes fit width / 32 + 5,
// held between 7 and 15: 255 gives 7 + 5 = 12, 0 is raised to 7 and 2000 is cut to 15.
TEST(GridoraPlaceholder, PointSizeFollowsTheClientWidth)
{
    struct {
        int width, points;
    } cases[] = {{320, 15}, {100, 8}, {64, 7}, {0, 7}, {96, 8}, {160, 10}, {255, 12}, {2000, 15}};
    for (const auto& c : cases)
        EXPECT_EQ(c.points, CGridoraCtrl::PlaceholderPointSize(c.width)) << c.width;
}

}  // namespace
