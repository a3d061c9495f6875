// Tests of where pasted OBJs and screen cells land, the preview's 8-dot snapping and the
// page layout of printed cell thumbnails.
#include <gtest/gtest.h>

#include "cell/CellPrintLayout.h"
#include "cell/ObjPastePlacement.h"

namespace {
ObjClipRecord RecordWithOffset(int x, int y)
{
    ObjClipRecord r;
    r.offsetX = x;
    r.offsetY = y;
    return r;
}
}  // namespace

TEST(ObjPastePlacement, PasteLandsWhereTheScrolledViewShows)
{
    // Zoom 2, scrolled to canvas dot (100, 50): the view's top-left shows cell dot
    // (100 - 256, 50 - 128). A paste with no recorded press lands there, not a second
    // scroll further.
    ObjPasteRequest request;
    request.scroll = {200, 100};
    request.zoom = 2;
    POINT dot = ObjPasteDot(RecordWithOffset(5, 5), request);
    EXPECT_EQ(-156, dot.x);
    EXPECT_EQ(-78, dot.y);

    request.havePoint = true;
    request.client = {20, 10};
    dot = ObjPasteDot(RecordWithOffset(5, 5), request);
    EXPECT_EQ(-146, dot.x);
    EXPECT_EQ(-73, dot.y);

    // Same location: the source's own place, wherever the view is.
    request.sameLocation = true;
    dot = ObjPasteDot(RecordWithOffset(5, -6), request);
    EXPECT_EQ(5, dot.x);
    EXPECT_EQ(-6, dot.y);
    // A drop always goes to the pointer.
    request.fromClipboard = false;
    dot = ObjPasteDot(RecordWithOffset(5, -6), request);
    EXPECT_EQ(-146, dot.x);
}

TEST(ObjPastePlacement, DroppedScreenCellsAddTheGrabOffset)
{
    ObjPasteRequest request;
    request.havePoint = true;
    request.client = {256, 128};
    request.zoom = 1;
    EXPECT_EQ(0, ScreenCellPasteDot(RecordWithOffset(-16, -8), request).x);
    request.fromClipboard = false;
    POINT dot = ScreenCellPasteDot(RecordWithOffset(-16, -8), request);
    EXPECT_EQ(-16, dot.x);
    EXPECT_EQ(-8, dot.y);
}

TEST(ObjPastePlacement, EveryCellDotIsMagnificationPixelsWideOnBothSidesOfTheOrigin)
{
    // At x 4, the pixels from the origin's first one: -5 is dot -2, -4 to -1 dot -1, 0 to 3
    // dot 0; the same with a scroll position, and down as across.
    const struct {
        int pixel, dot;
    } cases[] = {{-9, -3}, {-5, -2}, {-4, -1}, {-1, -1}, {0, 0}, {3, 0}, {4, 1}, {7, 1}};
    for (const auto& c : cases) {
        const POINT dot = ClientToCellDot(POINT{4 * 256 + c.pixel, 4 * 128 + c.pixel}, POINT{0, 0}, 4);
        EXPECT_EQ(dot.x, c.dot) << c.pixel;
        EXPECT_EQ(dot.y, c.dot) << c.pixel;
        EXPECT_EQ(ClientToCellDot(POINT{4 * 256 + c.pixel - 300, 0}, POINT{300, 4 * 128}, 4).x, c.dot)
            << c.pixel;
    }
    // At x 1 a pixel is a dot.
    EXPECT_EQ(ClientToCellDot(POINT{255, 127}, POINT{0, 0}, 1).x, -1);
    EXPECT_EQ(ClientToCellDot(POINT{255, 127}, POINT{0, 0}, 1).y, -1);
}

TEST(ObjPastePlacement, PreviewSnapsToEightDots)
{
    struct Case {
        int edge;
        bool nearest;
        int shift;
    };
    const Case cases[] = {{13, false, -5}, {13, true, 3}, {11, true, -3},  {12, true, 4}, {16, true, 0},
                          {-3, false, -5}, {-3, true, 3}, {-13, true, -3}, {-8, false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.shift, SnapShiftToEight(c.edge, c.nearest))
            << c.edge << (c.nearest ? " nearest" : " down");
}

TEST(CellPrintLayout, PagesRoundUpAndNarrowAreasPrintNothing)
{
    // 1000 wide: 350 + 40 fits twice while more than 350 remains (1000, 610; 220 stops).
    CellPrintLayout layout = ComputeCellPrintLayout(1000, 1300, 350, 350, 40, 30, 8);
    EXPECT_EQ(2, layout.columns);
    EXPECT_EQ(3, layout.rows);  // 1300 / 420
    EXPECT_EQ(2, layout.pages);
    EXPECT_EQ(6, FirstCellOfPage(layout, 2));

    struct Case {
        int cells, pages;
    };
    for (const Case& c : {Case{6, 1}, Case{12, 2}, Case{13, 3}, Case{1, 1}, Case{0, 1}})
        EXPECT_EQ(c.pages, ComputeCellPrintLayout(1000, 1300, 350, 350, 40, 30, c.cells).pages) << c.cells;

    CellPrintLayout narrow = ComputeCellPrintLayout(350, 1300, 350, 350, 40, 30, 8);
    EXPECT_EQ(0, narrow.columns);
    EXPECT_EQ(0, narrow.pages);
    EXPECT_EQ(0, ComputeCellPrintLayout(1000, 300, 350, 350, 40, 30, 8).pages);
}
