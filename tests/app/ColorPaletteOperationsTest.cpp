// The palette operations through the real colour palette view: a selection made in the
// grid, the command sent to the view, the colours read back from the document; each step
// undone and redone. The cases follow the examples of the operations (sort, reverse by line,
// by column and all, effects, combine duplicates with the table of moved dots, gradations).
#include "palette/PaletteSorter.h"
#include "tests/app/ColorPaletteWindowFixture.h"

#include <vector>

using namespace palette_window_test;

namespace {

// A 5-bit red with green and blue as given (exact in the files' encoding).
DWORD Red5(int red, int green = 0, int blue = 0)
{
    // Packs the channels as red in bits 0-4, green in 5-9 and blue in 10-14, so Red5(30, 1)
    // becomes the word 62. Each argument must stay within 0 to 31, or it spills into the next
    // channel.
    return WordToColor((WORD)(red | (green << 5) | (blue << 10)));
}

// The rectangle is inclusive at both ends, and both lists need exactly one colour per cell.
// Columns 1 to 3 over rows 1 to 2 take six colours, because the comparison is with everything read
// back from the rectangle.
struct OperationCase {
    const char* name;
    UINT command;
    int left, top, right, bottom;  // the selection in cells
    std::vector<DWORD> before;     // colours of the selection, row by row
    std::vector<DWORD> after;
};

class ColorPaletteOperationsTest : public ColorPaletteWindowTest
{
protected:
    void SetUp() override
    {
        ColorPaletteWindowTest::SetUp();
        m_doc = OpenPalette("ops.zcl", 3);
    }
    // Writes colours into the selection rectangle (row by row) through the document.
    void Fill(int left, int top, int right, int bottom, const std::vector<DWORD>& colours)
    {
        // The index runs on across rows. When the list is shorter than the rectangle, the
        // remaining cells keep their colours.
        size_t k = 0;
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right && k < colours.size(); ++column)
                m_doc->SetColorAt(column, row, colours[k++]);
        // Ends the update once, after the whole rectangle is written, and then handles waiting
        // messages before the test goes on to select or send a command.
        m_doc->EndColorUpdate();
        PumpMessages();
    }
    std::vector<DWORD> Read(int left, int top, int right, int bottom)
    {
        std::vector<DWORD> colours;
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right; ++column)
                colours.push_back(m_doc->GetColor(column, row));
        return colours;
    }
    void Select(int left, int top, int right, int bottom)
    {
        // The grid numbers its entries row by row, 16 to a row, so column 1 of row 1 is entry 17
        // (0x11). The single entry is set first and the rectangle after it; the view is then told
        // directly, so that it works on the new selection.
        m_view->GetGrid().SetSelection(0, (short)(16 * top + left));
        m_view->GetGrid().SetSelections((short)left, (short)top, (short)right, (short)bottom);
        m_view->OnGridSelectionChanged(TRUE);
    }
    void Command(UINT id)
    {
        m_view->SendMessage(WM_COMMAND, id, 0);
        PumpMessages();
    }

    CPalDoc* m_doc = nullptr;
};

TEST_F(ColorPaletteOperationsTest, OperationsOnTheSelectionUndoAndRedo)
{
    const DWORD red = RGB(255, 0, 0), black = 0, white = RGB(255, 255, 255);
    // Sorts put the largest value first, and equal keys keep their order: Red5(30) stays ahead of
    // Red5(30, 1) when sorting by red. A gradation keeps only the end colours and spaces the rest
    // evenly, so 0 to 30 over four cells gives 0, 10, 20, 30 and the 7s vanish. Grayscale weighs
    // the channels: full red gives 0.299 * 255, about 76. Combining keeps the first of equal
    // colours and blackens the later ones.
    const std::vector<OperationCase> cases = {
        {"sort by red",
         ID_PALETTE_SORT_RED,
         1,
         1,
         4,
         1,
         {Red5(10), Red5(30), Red5(20), Red5(30, 1)},
         {Red5(30), Red5(30, 1), Red5(20), Red5(10)}},
        {"sort by sum",
         ID_PALETTE_SORT_RGB,
         1,
         1,
         3,
         1,
         {black, Red5(9, 9, 9), white},
         {white, Red5(9, 9, 9), black}},
        {"invert by line",
         ID_PALETTE_INVERT_LINE,
         1,
         1,
         3,
         2,
         {Red5(1), Red5(2), Red5(3), Red5(4), Red5(5), Red5(6)},
         {Red5(3), Red5(2), Red5(1), Red5(6), Red5(5), Red5(4)}},
        {"invert by column",
         ID_PALETTE_INVERT_COLUMN,
         1,
         1,
         3,
         2,
         {Red5(1), Red5(2), Red5(3), Red5(4), Red5(5), Red5(6)},
         {Red5(4), Red5(5), Red5(6), Red5(1), Red5(2), Red5(3)}},
        {"invert all",
         ID_PALETTE_INVERT,
         1,
         1,
         3,
         2,
         {Red5(1), Red5(2), Red5(3), Red5(4), Red5(5), Red5(6)},
         {Red5(6), Red5(5), Red5(4), Red5(3), Red5(2), Red5(1)}},
        {"grayscale", ID_PALETTE_GRAYSCALE, 1, 1, 2, 1, {red, black}, {RGB(76, 76, 76), black}},
        {"binary", ID_PALETTE_BINARY, 1, 1, 2, 1, {red, RGB(200, 200, 200)}, {black, white}},
        {"invert colours", ID_PALETTE_INVERT_COLORS, 1, 1, 1, 1, {RGB(255, 0, 8)}, {RGB(0, 255, 247)}},
        {"combine duplicates",
         ID_PALETTE_COMBINE_DUPLICATES,
         1,
         1,
         4,
         1,
         {red, red, black, red},
         {red, black, black, black}},
        {"horizontal gradation",
         ID_PALETTE_GRADATION_HORZ,
         1,
         1,
         4,
         1,
         {black, Red5(7), Red5(7), Red5(30)},
         {black, Red5(10), Red5(20), Red5(30)}},
        // A rectangle one entry wide: each row is a run of one and keeps its colour.
        {"gradation by column of one",
         ID_PALETTE_GRADATION_COLUMN,
         2,
         1,
         2,
         3,
         {red, white, black},
         {red, white, black}},
        {"gradation by row",
         ID_PALETTE_GRADATION_ROW,
         2,
         1,
         2,
         4,
         {black, Red5(9), Red5(9), Red5(30, 30, 30)},
         {black, Red5(10, 10, 10), Red5(20, 20, 20), Red5(30, 30, 30)}},
        {"delete", ID_PALETTE_DELETE, 1, 1, 2, 1, {red, white}, {black, black}},
    };
    // Character dots left alone: nothing is asked before a reordering.
    Command(ID_PALETTE_DOTS);
    // The cases share one document, so each fills its own rectangle before selecting it and does
    // not depend on what the previous case left there.
    for (const OperationCase& c : cases) {
        Fill(c.left, c.top, c.right, c.bottom, c.before);
        // No case selects beyond column 4 or row 4, so this block must stay unchanged under every
        // operation.
        const std::vector<DWORD> outside = Read(5, 5, 15, 15);
        Select(c.left, c.top, c.right, c.bottom);
        Command(c.command);
        EXPECT_EQ(Read(c.left, c.top, c.right, c.bottom), c.after) << c.name;
        EXPECT_EQ(Read(5, 5, 15, 15), outside) << c.name;
        // Checks the grid's own copy of the first selected colour, as the other reads look only at
        // the document.
        EXPECT_EQ((DWORD)m_view->GetGrid().GetPalette((short)(16 * c.top + c.left)), c.after[0]) << c.name;
        // One undo must bring back the filled colours and no earlier state, which shows that the
        // operation is a single step.
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(Read(c.left, c.top, c.right, c.bottom), c.before) << c.name << " undone";
        Command(ID_EDIT_REDO);
        EXPECT_EQ(Read(c.left, c.top, c.right, c.bottom), c.after) << c.name << " redone";
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ColorPaletteOperationsTest, CombiningHandsBackWhereTheDotsOfEachRemovedColourGo)
{
    const DWORD red = RGB(255, 0, 0);
    Fill(1, 1, 4, 1, {red, red, 0, red});
    Select(1, 1, 4, 1);
    Command(ID_PALETTE_COMBINE_DUPLICATES);
    const std::vector<int>& remap = m_view->GetLastCombineRemap();
    // Stops the test here if the size is wrong, since the loop below indexes all 256 entries.
    ASSERT_EQ(remap.size(), 256u);
    for (int entry = 0; entry < 256; ++entry) {
        // Entries 0x12 and 0x14 repeat the red of 0x11, so their dots go there. The black at 0x13
        // maps to itself, although the removed entries turn black as well.
        const int expected = entry == 0x12 || entry == 0x14 ? 0x11 : entry;
        EXPECT_EQ(remap[entry], expected) << entry;
    }
}

TEST_F(ColorPaletteOperationsTest, ASortTouchingColourZeroAsksFirst)
{
    // The rectangle starts in column 0, unlike the cases above that start at column 1 or 2 and run
    // without a question.
    Fill(0, 2, 2, 2, {Red5(1), Red5(9), Red5(5)});
    Select(0, 2, 2, 2);
    // The answer has to be set before the command, because the question comes up while the command
    // is running.
    m_boxes.Answer(IDCANCEL);
    Command(ID_PALETTE_SORT_RED);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, (UINT)IDS_PALETTE_SORT_QUESTION);
    EXPECT_EQ(Read(0, 2, 2, 2), (std::vector<DWORD>{Red5(1), Red5(9), Red5(5)}));
    m_boxes.Answer(IDOK);
    Command(ID_PALETTE_SORT_RED);
    EXPECT_EQ(Read(0, 2, 2, 2), (std::vector<DWORD>{Red5(9), Red5(5), Red5(1)}));
    // With the character dots left alone nothing is asked.
    Command(ID_PALETTE_DOTS);
    Command(ID_PALETTE_INVERT);
    // The two sorts asked once each; the count staying at 2 shows that the invert added no
    // question.
    EXPECT_EQ(m_boxes.Count(), 2u);
    EXPECT_EQ(Read(0, 2, 2, 2), (std::vector<DWORD>{Red5(1), Red5(5), Red5(9)}));
}

TEST_F(ColorPaletteOperationsTest, SelectAllTwiceGoesBackToTheCaretAndModesAreChecked)
{
    // Entry 0x37 is column 7 of row 3, a single entry for the second Select All to return to.
    m_view->GetGrid().SetSelection(0, 0x37);
    m_view->OnGridSelectionChanged(TRUE);
    Command(ID_PALETTE_SELECT_ALL);
    short l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(m_view->GetGrid().GetSelections(&l, &t, &r, &b));
    EXPECT_EQ(CRect(l, t, r, b), CRect(0, 0, 15, 15));
    EXPECT_FALSE(m_view->IsSingleColor());
    Command(ID_PALETTE_SELECT_ALL);
    EXPECT_TRUE(m_view->IsSingleColor());
    // The edit modes.
    const std::pair<UINT, int> modes[] = {{ID_PALETTE_REPLACE_MODE, 1},
                                          {ID_PALETTE_ARRANGE_MODE, 2},
                                          {ID_PALETTE_COMBINE_MODE, 3},
                                          {ID_PALETTE_COPY_MODE, 0}};
    // Copy mode comes last, so line mode is off when the loop ends and the Select Line check below
    // starts from a known state.
    for (const auto& mode : modes) {
        Command(mode.first);
        EXPECT_EQ(m_view->GetLayoutFlag(CColorPaletteView::FlagEditMode), mode.second) << mode.first;
        EXPECT_EQ(m_view->IsLineMode(), mode.second == 2) << mode.first;
    }
    Command(ID_PALETTE_SELECT_LINE);
    EXPECT_TRUE(m_view->IsLineMode());
    // Real time: the document shows the grid's colours while the mode is on.
    Command(ID_PALETTE_REAL_TIME);
    EXPECT_TRUE(m_doc->IsLiveView());
    // Fill ends a colour update, which must not switch the live view off; only the second Real
    // Time command does.
    Fill(3, 3, 3, 3, {RGB(8, 8, 8)});
    EXPECT_TRUE(m_doc->IsLiveView());
    Command(ID_PALETTE_REAL_TIME);
    EXPECT_FALSE(m_doc->IsLiveView());
}

}  // namespace
