// Character drawing through the document: every primitive kind, the keep-attributes option,
// brushes, the eyedropper; and the tool handlers with their Shift and Ctrl modifiers and the
// rubber band.
#include "ChrDocTestSupport.h"

#include "character/ChrDrawTools.h"
#include "graphics/BrushList.h"

namespace {

using Dots = std::vector<POINT>;

// One row of the primitive table. Dots in drawn must read palette 2 and colour 5 and lie inside
// the rectangle DrawPrimitive returns; dots in blank are checked for colour 0 only, since a
// palette belongs to a whole 8 x 8 character and changes with any dot drawn in it.
struct PrimitiveCase {
    const char* name;
    int kind;
    POINT from;  // remembered first (kind 1)
    POINT to;
    Dots drawn;  // dots that take colour 5
    Dots blank;  // dots that stay colour 0
};

// Each case gets a new document, remembers from as the last point and then draws the primitive to
// the second point. Both corners of a box count as drawn: {1, 1} to {4, 3} colours (1, 1) and (4,
// 3), while the outline leaves (2, 2) and (3, 2) inside it blank.
TEST(ChrDraw, EveryPrimitiveChangesTheRightDots)
{
    OnePaletteLinks links;
    ChosenColor colour;
    const PrimitiveCase cases[] = {
        {"dot", CChrDoc::DrawDot, {0, 0}, {3, 4}, {{3, 4}}, {{4, 4}, {3, 5}, {0, 0}}},
        {"line", CChrDoc::DrawLine, {0, 0}, {7, 0}, {{0, 0}, {4, 0}, {7, 0}}, {{8, 0}, {0, 1}}},
        {"box",
         CChrDoc::DrawBox,
         {1, 1},
         {4, 3},
         {{1, 1}, {4, 1}, {1, 3}, {4, 3}, {1, 2}, {4, 2}, {2, 1}},
         {{2, 2}, {3, 2}, {5, 3}}},
        {"box fill",
         CChrDoc::DrawBoxFill,
         {1, 1},
         {4, 3},
         {{1, 1}, {2, 2}, {3, 2}, {4, 3}},
         {{5, 3}, {0, 0}}},
        {"ellipse", CChrDoc::DrawEllipse, {0, 0}, {8, 8}, {{4, 0}, {0, 4}, {8, 4}, {4, 8}}, {{4, 4}, {0, 0}}},
        {"ellipse fill",
         CChrDoc::DrawEllipseFill,
         {0, 0},
         {8, 8},
         {{4, 0}, {4, 4}, {2, 4}},
         {{0, 0}, {8, 8}}},
        {"flood fill", CChrDoc::DrawFloodFill, {0, 0}, {100, 7}, {{0, 0}, {255, 255}, {100, 7}}, {}},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestChrDoc doc;
        MakeNewDocument(doc, 7);
        // Sets the point that lines, boxes and ellipses start from, without drawing. The dot case
        // proves this by listing its remembered point (0, 0) among the blank dots.
        doc.DrawPrimitive(CChrDoc::DrawRemember, c.from);
        const RECT changed = doc.DrawPrimitive(c.kind, c.to);
        for (POINT p : c.drawn) {
            // DotAt gives the palette first and the colour second. Palette 2 and colour 5 are what
            // ChosenColor hands out as long as a test does not change it.
            EXPECT_EQ(DotAt(doc, p.x, p.y), std::make_pair(2, 5)) << p.x << "," << p.y;
            // The comparison includes right and bottom, so the returned rectangle ends on the last
            // changed dot, not one past it as a Windows RECT usually does.
            EXPECT_TRUE(p.x >= changed.left && p.x <= changed.right && p.y >= changed.top &&
                        p.y <= changed.bottom);
        }
        for (POINT p : c.blank)
            EXPECT_EQ(DotAt(doc, p.x, p.y).second, 0) << p.x << "," << p.y;
        // Only dots and lines move the last point.
        const bool moves = c.kind == CChrDoc::DrawDot || c.kind == CChrDoc::DrawLine;
        EXPECT_EQ(doc.GetLastPoint().x, moves ? c.to.x : c.from.x);
    }
}

// The box works on whole characters and sets only their palette. Its corners come in reverse order
// and are sorted: x from 3 to 9 covers columns 0 to 1, y from 8 to 20 covers rows 1 to 2. Column 2
// and row 0 keep palette 0.
TEST(ChrDraw, PaletteBoxGivesTouchedCharactersThePalette)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    doc.DrawPrimitive(CChrDoc::DrawRemember, POINT{9, 20});
    doc.DrawPrimitive(CChrDoc::DrawPaletteBox, POINT{3, 8});
    CChrImage* image = doc.GetImage();
    EXPECT_EQ(image->GetTilePalette(0, 1), 2);
    EXPECT_EQ(image->GetTilePalette(1, 2), 2);
    EXPECT_EQ(image->GetTilePalette(2, 1), 0);
    EXPECT_EQ(image->GetTilePalette(0, 0), 0);
    EXPECT_EQ(DotAt(doc, 9, 20).second, 0);
    // A change of palette alone, with no dot altered, is enough for an undo step: the new document
    // starts with one, so the count becomes 2.
    EXPECT_TRUE(doc.PushUndo(false));
    EXPECT_EQ(doc.GetUndoStepCount(), 2);
}

TEST(ChrDraw, KeepAttributesKeepsTheCharacterPalette)
{
    OnePaletteLinks links;
    ChosenColor colour;
    for (bool keep : {false, true}) {
        TestChrDoc doc;
        // The last argument gives the new characters palette 3, which differs from the chosen
        // palette 2, so the result shows which of the two was used. Colour 5 is drawn either way.
        MakeNewDocument(doc, 7, 0, 0, 3);
        doc.m_keep = keep;
        doc.DrawPrimitive(CChrDoc::DrawDot, POINT{10, 10});
        EXPECT_EQ(DotAt(doc, 10, 10), std::make_pair(keep ? 3 : 2, 5));
    }
}

// Brush points are offsets from the drawn dot: (1, 0) and (0, 1) stamped at (3, 3) colour (4, 3)
// and (3, 4), and leave (2, 3) alone.
TEST(ChrDraw, BrushStampsItsShapeAndIsResetAfterwards)
{
    OnePaletteLinks links;
    ChosenColor colour;
    CBrushList brushes;
    BrushShape shape;
    shape.points = {{1, 0, 100}, {0, 1, 100}};
    shape.right = 1;
    shape.bottom = 1;
    brushes.AddShape(shape);
    // The list in use is exchanged for a local one, so the previous list must be put back before
    // brushes goes out of scope. The checks in between are EXPECTs, which carry on after a failure
    // and still reach that last line.
    const CBrushList* previous = SetBrushList(&brushes);
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    doc.m_brush = 1;
    doc.DrawPrimitive(CChrDoc::DrawDot, POINT{3, 3});
    EXPECT_EQ(DotAt(doc, 4, 3).second, 5);
    EXPECT_EQ(DotAt(doc, 3, 4).second, 5);
    EXPECT_EQ(DotAt(doc, 2, 3).second, 0);
    EXPECT_FALSE(doc.GetImage()->IsSoftPen());
    // With brush 0 only the single dot may be drawn. The dot at (21, 20) would be coloured if the
    // offset (1, 0) of the earlier shape were still in force.
    doc.m_brush = 0;
    doc.DrawPrimitive(CChrDoc::DrawDot, POINT{20, 20});
    EXPECT_EQ(DotAt(doc, 21, 20).second, 0);
    SetBrushList(previous);
}

TEST(ChrDraw, EyedropperMakesTheDotTheCurrentColour)
{
    OnePaletteLinks links;
    ChosenColor colour;
    for (int mode : {7, 8}) {
        TestChrDoc doc;
        MakeNewDocument(doc, mode);
        colour.m_color = ChrColorPos{9, 4};
        doc.DrawPrimitive(CChrDoc::DrawDot, POINT{1, 1});
        // Moves the choice away from colour 9 and palette 4, so that only the pick itself can
        // bring them back.
        colour.m_color = ChrColorPos{0, 0};
        ASSERT_TRUE(doc.PickColor(POINT{1, 1}));
        EXPECT_EQ(colour.m_color.colour, 9);
        EXPECT_EQ(colour.m_color.palette, 4);
        // The pick also reports whether the colour is an extended one, which is expected in mode 8
        // and not in mode 7.
        EXPECT_EQ(colour.m_extended, mode == 8);
        // A point outside the bitmap is no failure: the pick still returns true and chooses colour
        // 0 of palette 0.
        ASSERT_TRUE(doc.PickColor(POINT{-1, 1000}));
        EXPECT_EQ(colour.m_color.colour, 0);
        EXPECT_EQ(colour.m_color.palette, 0);
    }
}

// ---------------------------------------------------------------------------------------
// tool handlers

class RecordingToolView : public IChrToolView
{
public:
    // Bands are kept in the order they arrive, so a test can count them, look at the latest or
    // check all of them against the bitmap.
    void InvalidateCharacters(const RECT& band) override { m_invalidated.push_back(band); }
    void EndCapture() override { ++m_captureEnds; }
    std::vector<RECT> m_invalidated;
    int m_captureEnds = 0;
};

struct ConstrainCase {
    int tool;
    POINT to;
    POINT expected;
};

// A line snaps to an axis when the smaller offset is under a third of the larger, otherwise to 45
// degrees with the smaller offset as its length: from (10, 10), the offset (30, 9) gives (40, 10)
// and (30, 10) gives (20, 20). Boxes and circles take the shorter side for both directions and
// keep each sign, so (-12, 5) becomes (-5, 5) and ends at (5, 15).
TEST(ChrTools, ShiftConstrainsFromThePressPoint)
{
    const POINT press{10, 10};
    const ConstrainCase cases[] = {
        {ID_TOOL_LINE, {40, 19}, {40, 10}},      // 9 < 30 / 3: horizontal
        {ID_TOOL_LINE, {40, 20}, {20, 20}},      // 45 degrees
        {ID_TOOL_LINE, {19, 40}, {10, 40}},      // vertical
        {ID_TOOL_LINE, {20, 40}, {20, 20}},      // 45 degrees
        {ID_TOOL_BOX, {22, 15}, {15, 15}},       // 12 x 5 becomes 5 x 5
        {ID_TOOL_SOLID_BOX, {-2, 15}, {5, 15}},  // to the left
        {ID_TOOL_CIRCLE, {15, -2}, {15, 5}},     // upwards
        {ID_TOOL_SOLID_CIRCLE, {14, 14}, {14, 14}}, {ID_TOOL_PEN, {40, 19}, {40, 19}},  // not constrained
    };
    for (const ConstrainCase& c : cases) {
        const POINT got = CChrDrawTools::ConstrainPoint(c.tool, press, c.to);
        EXPECT_EQ(got.x, c.expected.x) << c.tool << " " << c.to.x << "," << c.to.y;
        EXPECT_EQ(got.y, c.expected.y) << c.tool << " " << c.to.x << "," << c.to.y;
    }
}

// The first click leaves its dot as the document's last point, and the press with Shift draws a
// line from there, which fills x from 5 to 9 in row 5. The order of the two strokes therefore
// matters.
TEST(ChrTools, PenClickDrawsOneDotAndShiftClickContinuesTheStroke)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    RecordingToolView view;
    CChrDrawTools tools(view);
    tools.SetDocument(&doc);
    tools.HandleTool(ID_TOOL_PEN, CChrDrawTools::PhasePress, POINT{5, 5}, false, false);
    tools.HandleTool(ID_TOOL_PEN, CChrDrawTools::PhaseRelease, POINT{5, 5}, false, false);
    EXPECT_EQ(DotAt(doc, 5, 5).second, 5);
    EXPECT_EQ(DotAt(doc, 6, 5).second, 0);
    EXPECT_EQ(doc.GetUndoStepCount(), 2);
    tools.HandleTool(ID_TOOL_PEN, CChrDrawTools::PhasePress, POINT{9, 5}, true, false);
    tools.HandleTool(ID_TOOL_PEN, CChrDrawTools::PhaseMove, POINT{9, 8}, true, false);
    tools.HandleTool(ID_TOOL_PEN, CChrDrawTools::PhaseRelease, POINT{9, 8}, true, false);
    for (int x = 5; x <= 9; ++x)
        EXPECT_EQ(DotAt(doc, x, 5).second, 5) << x;
    // No event was sent for (9, 7): the pen joins the points it is given, here (9, 5) and (9, 8).
    EXPECT_EQ(DotAt(doc, 9, 7).second, 5);
    // The whole press-drag-release is one step.
    EXPECT_EQ(doc.GetUndoStepCount(), 3);
    // Takes back the whole Shift stroke, its joining line included, but not the dot of the first
    // click, which is a step of its own.
    doc.Undo(true);
    EXPECT_EQ(DotAt(doc, 7, 5).second, 0);
    EXPECT_EQ(DotAt(doc, 5, 5).second, 5);
}

// Runs press, one move and release of a tool.
void Drag(CChrDrawTools& tools, int tool, POINT from, POINT to, bool shift, bool ctrl)
{
    // The modifiers stay the same through all three phases, and the release repeats the point of
    // the move.
    tools.HandleTool(tool, CChrDrawTools::PhasePress, from, shift, ctrl);
    tools.HandleTool(tool, CChrDrawTools::PhaseMove, to, shift, ctrl);
    tools.HandleTool(tool, CChrDrawTools::PhaseRelease, to, shift, ctrl);
}

TEST(ChrTools, ShapesFollowShiftAndCtrl)
{
    OnePaletteLinks links;
    ChosenColor colour;
    RecordingToolView view;
    {
        TestChrDoc doc;
        MakeNewDocument(doc, 7);
        CChrDrawTools tools(view);
        tools.SetDocument(&doc);
        // The offset (30, 9) snaps to horizontal, so the line ends at (40, 10) and the dot under
        // the pointer at (40, 19) stays blank.
        Drag(tools, ID_TOOL_LINE, POINT{10, 10}, POINT{40, 19}, true, false);
        EXPECT_EQ(DotAt(doc, 40, 10).second, 5);
        EXPECT_EQ(DotAt(doc, 25, 10).second, 5);
        EXPECT_EQ(DotAt(doc, 40, 19).second, 0);
        EXPECT_FALSE(tools.HasBand());
        // The 12 x 5 drag shrinks to 5 x 5 and ends at (55, 55). With the line before it that
        // makes two steps on top of the first one, hence the count of 3.
        Drag(tools, ID_TOOL_BOX, POINT{50, 50}, POINT{62, 55}, true, false);
        EXPECT_EQ(DotAt(doc, 55, 55).second, 5);
        EXPECT_EQ(DotAt(doc, 55, 50).second, 5);
        EXPECT_EQ(DotAt(doc, 62, 55).second, 0);
        EXPECT_EQ(doc.GetUndoStepCount(), 3);
    }
    {
        // Ctrl: the press point is the centre.
        TestChrDoc doc, reference;
        MakeNewDocument(doc, 7);
        MakeNewDocument(reference, 7);
        CChrDrawTools tools(view);
        tools.SetDocument(&doc);
        Drag(tools, ID_TOOL_CIRCLE, POINT{20, 20}, POINT{25, 22}, false, true);
        // Mirroring (25, 22) about the centre (20, 20) gives (15, 18) as the opposite corner. The
        // reference draws that ellipse directly, and comparing the whole tile contents catches
        // stray dots as well.
        reference.DrawPrimitive(CChrDoc::DrawRemember, POINT{15, 18});
        reference.DrawPrimitive(CChrDoc::DrawEllipse, POINT{25, 22});
        EXPECT_EQ(TileContents(doc), TileContents(reference));
        // Without Ctrl the press point is a corner. Both documents still hold the first ellipse,
        // so the shapes must be added to each in step.
        Drag(tools, ID_TOOL_SOLID_CIRCLE, POINT{100, 100}, POINT{110, 104}, false, false);
        reference.DrawPrimitive(CChrDoc::DrawRemember, POINT{100, 100});
        reference.DrawPrimitive(CChrDoc::DrawEllipseFill, POINT{110, 104});
        EXPECT_EQ(TileContents(doc), TileContents(reference));
    }
}

// The fill is complete on the press: it ends the capture and stores its undo step there, and the
// release that follows must not add another. An empty document is one area of colour 0, so a fill
// from (30, 30) reaches (127, 255).
TEST(ChrTools, PaintFillsAndEndsTheCapture)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TestChrDoc doc;
    MakeNewDocument(doc, 6);
    RecordingToolView view;
    CChrDrawTools tools(view);
    tools.SetDocument(&doc);
    tools.HandleTool(ID_TOOL_PAINT, CChrDrawTools::PhasePress, POINT{30, 30}, false, false);
    EXPECT_EQ(view.m_captureEnds, 1);
    EXPECT_EQ(DotAt(doc, 127, 255).second, 5);
    EXPECT_EQ(doc.GetUndoStepCount(), 2);
    tools.HandleTool(ID_TOOL_PAINT, CChrDrawTools::PhaseRelease, POINT{30, 30}, false, false);
    EXPECT_EQ(doc.GetUndoStepCount(), 2);
}

TEST(ChrTools, ColorPaletteToolClampsItsBandIntoTheBitmap)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TestChrDoc doc;
    MakeNewDocument(doc, 8);
    RecordingToolView view;
    CChrDrawTools tools(view);
    tools.SetDocument(&doc);
    // Both ends lie outside the 128 x 256 bitmap and are clamped to (0, 3) and (12, 255). That
    // covers character columns 0 to 1 and rows 0 to 31, and leaves column 2 alone.
    Drag(tools, ID_TOOL_COLOR_PALETTE, POINT{-5, 3}, POINT{12, 900}, false, false);
    CChrImage* image = doc.GetImage();
    EXPECT_EQ(image->GetTilePalette(0, 0), 2);
    EXPECT_EQ(image->GetTilePalette(1, 31), 2);
    EXPECT_EQ(image->GetTilePalette(2, 0), 0);
    EXPECT_EQ(doc.GetUndoStepCount(), 2);
    // Every band seen by the view lies inside the bitmap.
    for (const RECT& band : view.m_invalidated)
        EXPECT_TRUE(band.left >= 0 && band.top >= 0 && band.right < 128 && band.bottom < 256);
}

TEST(ChrTools, BandsInvalidateWhatTheyCoverBeforeAndAfterAMove)
{
    OnePaletteLinks links;
    ChosenColor colour;
    TestChrDoc doc;
    MakeNewDocument(doc, 7);
    RecordingToolView view;
    CChrDrawTools tools(view);
    tools.SetDocument(&doc);
    tools.HandleTool(ID_TOOL_CIRCLE, CChrDrawTools::PhasePress, POINT{20, 20}, false, true);
    EXPECT_TRUE(tools.HasBand());
    tools.HandleTool(ID_TOOL_CIRCLE, CChrDrawTools::PhaseMove, POINT{25, 22}, false, true);
    // Must be an ASSERT, as the checks below index the second entry.
    ASSERT_EQ(view.m_invalidated.size(), 2u);
    // With Ctrl the bands are mirrored about the press point.
    EXPECT_EQ(view.m_invalidated[1].left, 15);
    EXPECT_EQ(view.m_invalidated[1].top, 18);
    EXPECT_EQ(view.m_invalidated[1].right, 25);
    // The band end remains the pointer's own point; the mirroring applies to the area, not to the
    // stored end.
    EXPECT_EQ(tools.GetBandEnd().x, 25);
}

struct ShapeCase {
    int tool;
    POINT start, end;
    bool ctrl;
    int zoom;
    POINT scroll;
    RECT expected;
};

// A line runs through dot centres: at zoom 4 and scroll (2, 1), dot (1, 1) lies at 1 * 4 + 2 - 2 =
// 4 and 1 * 4 + 2 - 1 = 5. The other shapes sort their corners and enclose their last dot, so a
// box over x from 1 to 3 spans 4 to (3 + 1) * 4 = 16. The palette tool widens to whole characters.
TEST(ChrTools, RubberBandGeometry)
{
    const ShapeCase cases[] = {
        {ID_TOOL_LINE, {1, 1}, {3, 2}, false, 4, {2, 1}, {4, 5, 12, 9}},
        {ID_TOOL_BOX, {3, 2}, {1, 1}, false, 4, {0, 0}, {4, 4, 16, 12}},
        {ID_TOOL_CIRCLE, {20, 20}, {25, 22}, true, 1, {0, 0}, {15, 18, 26, 23}},
        {ID_TOOL_SOLID_CIRCLE, {20, 20}, {25, 22}, false, 2, {10, 0}, {30, 40, 42, 46}},
        {ID_TOOL_COLOR_PALETTE, {3, 9}, {12, 2}, false, 2, {0, 0}, {0, 0, 32, 32}},
    };
    for (const ShapeCase& c : cases) {
        const RECT got = CChrDrawTools::RubberBandShape(c.tool, c.start, c.end, c.ctrl, c.zoom, c.scroll);
        EXPECT_EQ(got.left, c.expected.left) << c.tool;
        EXPECT_EQ(got.top, c.expected.top) << c.tool;
        EXPECT_EQ(got.right, c.expected.right) << c.tool;
        EXPECT_EQ(got.bottom, c.expected.bottom) << c.tool;
    }
    // Unsorted corners again. Characters 0 to 1 span pixels 0 to 32 at zoom 2, or -1 to 31 once
    // scrolled by 1, and the area reaches 5 pixels further on each side.
    const RECT area = CChrDrawTools::CharactersArea(RECT{12, 9, 3, 2}, 2, POINT{1, 1});
    EXPECT_EQ(area.left, -6);
    EXPECT_EQ(area.top, -6);
    EXPECT_EQ(area.right, 36);
    EXPECT_EQ(area.bottom, 36);
}

// Option or Shift alone picks a colour, both together or neither do not. The zoom and select tools
// never pick in this table, whichever key is held.
TEST(ChrTools, EyedropperTakesExactlyOneOfOptionAndShift)
{
    struct Case {
        int tool;
        bool option, shift, picks;
    } cases[] = {
        {ID_TOOL_PEN, true, false, true},           {ID_TOOL_PEN, true, true, false},
        {ID_TOOL_PEN, false, true, true},           {ID_TOOL_PEN, false, false, false},
        {ID_TOOL_COLOR_PALETTE, true, false, true}, {ID_TOOL_ZOOM, true, false, false},
        {ID_TOOL_SELECT, false, true, false},       {ID_TOOL_PAINT, false, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CChrDrawTools::IsEyedropperClick(c.tool, c.option, c.shift), c.picks) << c.tool;
}

}  // namespace
