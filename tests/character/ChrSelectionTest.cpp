// The floating selection of the character document without a window: lifting, moving by
// nudges and handles, flips and turns, delete and cut, and the blocks of copied characters
// with their colour-mode conversion; each checked on the bitmap's dots and the history.
#include "ChrDocTestSupport.h"

#include "character/ChrSelectionBlock.h"

namespace {

// A document of a mode whose dots (x, y) in the top-left 64 x 64 hold colour
// (x + 3y) % 15 + 1 in palette (x / 8) % 16 (mode 6: palette 0).
class ChrSelection : public testing::Test
{
public:
    void Make(int mode)
    {
        MakeNewDocument(m_doc, mode);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                m_doc.GetImage()->SetPixelIndexLinked(x, y, mode == 6 ? 0 : (x / 8) % 16,
                                                      (x + 3 * y) % 15 + 1);
        m_doc.GetImage()->ClearAllTileFlags(0xFF);
        m_doc.PushUndo(false);
    }
    std::pair<int, int> Pattern(int x, int y) const
    {
        return {m_doc.GetColorMode() == 6 ? 0 : (x / 8) % 16, (x + 3 * y) % 15 + 1};
    }

    OnePaletteLinks m_links;
    ChosenColor m_colour;
    TestChrDoc m_doc;
};

TEST_F(ChrSelection, LiftingChangesNoDotAndEndingAnUntouchedSelectionWritesNothing)
{
    Make(7);
    const std::vector<BYTE> before = TileContents(m_doc);
    ASSERT_EQ(m_doc.BeginFloatingSelection(20, 10, 5, 3), 1);
    EXPECT_EQ(TileContents(m_doc), before);
    EXPECT_TRUE(m_doc.IsSelectionUntouched());
    const RECT r = m_doc.GetSelectionRect();
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.bottom, 10);
    // The dots are those of the bitmap, two bytes a dot.
    const auto& dots = m_doc.GetSelectionDots();
    ASSERT_EQ(dots.size(), 16u * 8u * 2u);
    EXPECT_EQ(dots[(2 * 16 + 3) * 2], Pattern(8, 5).second);
    EXPECT_EQ(dots[(2 * 16 + 3) * 2 + 1], Pattern(8, 5).first);
    EXPECT_EQ(m_doc.EndFloatingSelection(false), 1);
    EXPECT_EQ(TileContents(m_doc), before);
    EXPECT_EQ(m_doc.EndFloatingSelection(false), 0);
}

TEST_F(ChrSelection, NudgesMoveTheDotsAndOneUndoTakesBackTheWholeRun)
{
    Make(7);
    const std::vector<BYTE> before = TileContents(m_doc);
    m_doc.BeginFloatingSelection(8, 8, 15, 15);
    m_doc.PushUndo(false);
    const int position = m_doc.GetUndoPosition();
    for (int i = 0; i < 5; ++i)
        m_doc.NudgeSelection(VK_RIGHT);
    m_doc.NudgeSelection(VK_DOWN);
    EXPECT_EQ(m_doc.GetUndoPosition(), position + 1);
    EXPECT_EQ(m_doc.GetSelectionRect().left, 13);
    EXPECT_EQ(m_doc.GetSelectionRect().top, 9);
    // The dot lifted from (8, 8) now stands at (13, 9); where it was is colour 0.
    EXPECT_EQ(DotAt(m_doc, 13, 9), Pattern(8, 8));
    EXPECT_EQ(DotAt(m_doc, 8, 8).second, 0);
    ASSERT_TRUE(m_doc.Undo(true));
    EXPECT_EQ(m_doc.GetUndoPosition(), position);
    EXPECT_EQ(TileContents(m_doc), before);
    EXPECT_EQ(m_doc.GetSelectionRect().left, 8);
}

TEST_F(ChrSelection, NudgesKeepOneColumnAndOneRowInsideTheBitmapOnEverySide)
{
    Make(7);
    struct Case {
        UINT key;
        RECT start;
        LONG RECT::*edge;
        LONG limit;
    };
    // The literal bound let Right and Down run one dot past the bitmap's last column and row.
    const Case cases[] = {
        {VK_LEFT, RECT{0, 0, 3, 3}, &RECT::right, 0},
        {VK_UP, RECT{0, 0, 3, 3}, &RECT::bottom, 0},
        {VK_RIGHT, RECT{250, 0, 253, 3}, &RECT::left, 255},
        {VK_DOWN, RECT{0, 250, 3, 253}, &RECT::top, 255},
    };
    for (const Case& c : cases) {
        m_doc.BeginFloatingSelection(c.start.left, c.start.top, c.start.right, c.start.bottom);
        m_doc.PushUndo(false);
        for (int i = 0; i < 12; ++i)
            m_doc.NudgeSelection(c.key);
        EXPECT_EQ(m_doc.GetSelectionRect().*c.edge, c.limit) << c.key;
        m_doc.EndFloatingSelection(true);
    }
}

TEST_F(ChrSelection, QuarterTurnsSwapTheRectangleAndKeepEveryDot)
{
    Make(7);
    struct Case {
        int degrees;
        int width, height;  // of the turned rectangle
        // where source dot (sx, sy) of the 16 x 8 block ends, relative to the top-left
        POINT (*to)(int sx, int sy);
    };
    const Case cases[] = {
        {90, 8, 16,
         [](int sx, int sy) {
             return POINT{7 - sy, sx};
         }},
        {180, 16, 8,
         [](int sx, int sy) {
             return POINT{15 - sx, 7 - sy};
         }},
        {270, 8, 16,
         [](int sx, int sy) {
             return POINT{sy, 15 - sx};
         }},
    };
    for (const Case& c : cases) {
        Make(7);
        m_doc.BeginFloatingSelection(16, 16, 31, 23);
        m_doc.PushUndo(false);
        ASSERT_TRUE(m_doc.TurnSelection(c.degrees));
        const RECT r = m_doc.GetSelectionRect();
        EXPECT_EQ(r.left, 16);
        EXPECT_EQ(r.top, 16);
        EXPECT_EQ(r.right - r.left + 1, c.width) << c.degrees;
        EXPECT_EQ(r.bottom - r.top + 1, c.height) << c.degrees;
        for (int sy = 0; sy < 8; ++sy)
            for (int sx = 0; sx < 16; ++sx) {
                const POINT t = c.to(sx, sy);
                ASSERT_EQ(DotAt(m_doc, 16 + t.x, 16 + t.y), Pattern(16 + sx, 16 + sy)) << c.degrees;
            }
    }
}

TEST_F(ChrSelection, FlipsMirrorTheDotsInPlace)
{
    Make(7);
    m_doc.BeginFloatingSelection(0, 0, 15, 7);
    ASSERT_TRUE(m_doc.FlipSelection(false));
    EXPECT_EQ(DotAt(m_doc, 15, 2), Pattern(0, 2));
    EXPECT_EQ(DotAt(m_doc, 0, 2), Pattern(15, 2));
    ASSERT_TRUE(m_doc.FlipSelection(true));
    EXPECT_EQ(DotAt(m_doc, 15, 5), Pattern(0, 2));
    EXPECT_FALSE(m_doc.IsSelectionUntouched());
}

TEST_F(ChrSelection, ShiftCornerDragKeepsTheRatioAndAOneDotWideStartStaysFree)
{
    Make(7);
    m_doc.BeginFloatingSelection(0, 0, 7, 3);  // differences 7 and 3
    m_doc.DragSelectionHandle(2, POINT{0, 0}, true, false, false);
    m_doc.DragSelectionHandle(2, POINT{20, 30}, false, true, false);
    RECT r = m_doc.GetSelectionRect();
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(r.bottom, 8);  // 20 / 7 x 3 = 8.57, truncated
    m_doc.EndFloatingSelection(true);

    // One dot wide: the ratio would divide by a width difference of 0.
    m_doc.BeginFloatingSelection(40, 40, 40, 47);
    m_doc.DragSelectionHandle(2, POINT{0, 0}, true, false, false);
    m_doc.DragSelectionHandle(2, POINT{44, 60}, false, true, false);
    r = m_doc.GetSelectionRect();
    EXPECT_EQ(r.right, 44);
    EXPECT_EQ(r.bottom, 60);
    // The dots are scaled into the new rectangle.
    EXPECT_EQ(DotAt(m_doc, 44, 60), Pattern(40, 47));
}

TEST_F(ChrSelection, DeleteAndCutTakeTheSelectionAway)
{
    struct Case {
        const char* what;
        bool move;
        bool cut;
        // the colour left at the old place (8, 8) and at the new place (10, 8)
        bool oldCleared, newCleared;
    };
    const Case cases[] = {
        {"delete untouched", false, false, true, false},
        {"delete moved: what lay under comes back", true, false, true, false},
        {"cut moved: where it stands is cleared", true, true, true, true},
    };
    for (const Case& c : cases) {
        Make(7);
        m_doc.BeginFloatingSelection(8, 8, 15, 15);
        m_doc.PushUndo(false);
        if (c.move) {
            m_doc.NudgeSelection(VK_RIGHT);
            m_doc.NudgeSelection(VK_RIGHT);
        }
        ASSERT_EQ(m_doc.DeleteSelection(c.cut), 1) << c.what;
        EXPECT_FALSE(m_doc.HasFloatingSelection());
        EXPECT_EQ(DotAt(m_doc, 8, 8).second == 0, c.oldCleared) << c.what;
        // Beyond the lifted rectangle the old dots were never covered (their character takes
        // the palette of the dots written into it).
        EXPECT_EQ(DotAt(m_doc, 18, 8).second, Pattern(18, 8).second) << c.what;
        EXPECT_EQ(DotAt(m_doc, 16, 8).second == 0, c.newCleared) << c.what;
    }
}

TEST(ChrSelectionBlock, HeaderRoundTripsAndForgedHeadersAreRefused)
{
    ChrSelectionHeader h;
    h.grabX = -3, h.grabY = 4, h.width1 = 15, h.height1 = 7, h.mode = 8, h.freeSize = 1;
    const std::vector<BYTE> block = BuildChrSelectionHeader(h);
    ASSERT_EQ(block.size(), 28u);
    ChrSelectionHeader read;
    ASSERT_TRUE(ReadChrSelectionHeader(block.data(), block.size(), read));
    EXPECT_EQ(read.grabX, -3);
    EXPECT_EQ(read.height1, 7);
    EXPECT_EQ(read.mode, 8);
    struct Case {
        const char* what;
        size_t size;
        size_t field;
        int value;
    };
    const Case forged[] = {
        {"short block", 27, 0, 0},
        {"unknown mode", 28, 20, 9},
        {"huge width", 28, 8, 0x7FFFFFFF},
        {"negative height", 28, 12, -5},
    };
    for (const Case& c : forged) {
        std::vector<BYTE> bad = block;
        for (int i = 0; i < 4; ++i)
            bad[c.field + i] = static_cast<BYTE>(static_cast<DWORD>(c.value) >> (8 * i));
        ChrSelectionHeader out;
        out.mode = 42;
        EXPECT_FALSE(ReadChrSelectionHeader(bad.data(), c.size, out)) << c.what;
        EXPECT_EQ(out.mode, 42) << c.what;
    }
}

TEST(ChrSelectionBlock, DotsConvertBetweenColourModes)
{
    struct Case {
        int document, source;
        BYTE colour, palette;
        BYTE wantColour, wantPalette;
    };
    const Case cases[] = {
        {8, 7, 5, 3, 53, 0},    {7, 8, 200, 0, 8, 12},  {7, 6, 200, 0, 8, 12}, {6, 7, 5, 3, 53, 0},
        {6, 8, 200, 4, 200, 0}, {8, 6, 200, 0, 200, 0}, {7, 7, 5, 3, 5, 3},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> dots{c.colour, c.palette, 9, 255};
        ConvertChrDots(dots, c.document, c.source);
        EXPECT_EQ(dots[0], c.wantColour) << c.document << " from " << c.source;
        EXPECT_EQ(dots[1], c.wantPalette) << c.document << " from " << c.source;
        EXPECT_EQ(dots[3], 255);  // a dot never written stays so
    }
}

}  // namespace
