// Editing a screen document without a window: the floating selection (lift, nudge, handle
// drags, tiling, transparency), flips and palettes, the Color Palette tool, the snapshot
// undo with its runs, the clipboard blocks and the pastes that must be refused.
#include "ScrDocTestSupport.h"

#include "character/ChrSelectionBlock.h"
#include "graphics/CadDataSource.h"
#include "graphics/ScrCellBlock.h"

#include <memory>

namespace {

// Only a name: SetUp gives it to a document made in memory. Links and pasted blocks refer to the
// character document by this path.
const char* const kTiles = "C:\\chars\\tiles.zcg";

// A 10 x 8 screen linked to an open 16-colour character document; cell (x, y) holds
// character y * 10 + x, palette x % 4.
class ScrDocEditTest : public testing::Test
{
public:
    void SetUp() override
    {
        m_chr = std::make_unique<TestChrDoc>();
        MakeNewDocument(*m_chr, 7, 64, 64);
        m_chr->SetPathName(kTiles, FALSE);
        m_doc = std::make_unique<TestScrDoc>();
        // The documents the screen under test finds open. A block naming a path that is not among
        // them is refused, as the forged block test shows.
        m_doc->m_characters = {m_chr.get()};
        m_doc->m_choice.freeSize = true;
        m_doc->m_choice.freeWidth = 10;
        m_doc->m_choice.freeHeight = 8;
        m_doc->m_choice.characterPath = kTiles;
        // Takes its size and character file from m_choice, which therefore has to be filled in
        // first.
        ASSERT_TRUE(m_doc->OnNewDocument());
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                m_doc->SetCell(x, y, Cell(y * 10 + x, x % 4));
        // Records the filled grid as an undo state, so that undoing a test's first edit leads back
        // to these cells and not to the empty new screen.
        m_doc->PushUndo(false);
        ASSERT_TRUE(m_doc->HasLinkedCharacter());
    }
    // Gives -1 for a cleared cell, whatever number it still holds. The position must lie on the 10
    // x 8 screen, since the cell is used without a check.
    int CharAt(int x, int y) const
    {
        const CScrCell* cell = m_doc->GetCell(x, y);
        return cell->cleared ? -1 : cell->character;
    }
    // Makes a clipboard block of w x h cells numbered from 500. The grid holds only 0 to 79, so a
    // pasted cell cannot be mistaken for one that was there before.
    std::vector<BYTE> Block(int w, int h, const char* path, int first = 500)
    {
        std::vector<CScrCell> cells;
        for (int i = 0; i < w * h; ++i)
            cells.push_back(Cell(first + i, 1));
        return BuildScrCellBlock(w, h, path, cells);
    }

    OnePaletteLinks m_links;
    ChosenColor m_colour;
    // Declared before the screen so that it is destroyed after it: the screen keeps a pointer to
    // this document in m_characters.
    std::unique_ptr<TestChrDoc> m_chr;
    std::unique_ptr<TestScrDoc> m_doc;
};

TEST_F(ScrDocEditTest, ALiftedSelectionNudgedAwayClearsItsSourceAndARunOfNudgesIsOneUndoStep)
{
    // The corners are cells and both belong to the selection, so this is a 2 x 2 block holding 11,
    // 12, 21 and 22.
    m_doc->BeginSelection(1, 1, 2, 2);
    m_doc->PushUndo(false);
    const int steps = m_doc->GetUndoStepCount();
    for (int i = 0; i < 3; ++i)
        m_doc->Nudge(VK_RIGHT);
    EXPECT_EQ(m_doc->GetUndoStepCount(), steps + 1);
    EXPECT_EQ(m_doc->GetSelectionRect().left, 4);
    EXPECT_EQ(CharAt(4, 1), 11);
    EXPECT_EQ(CharAt(5, 2), 22);
    EXPECT_EQ(CharAt(1, 1), -1);
    EXPECT_EQ(CharAt(2, 2), -1);
    // Moving it back does not bring the source back: the selection covers it again.
    m_doc->Nudge(VK_LEFT);
    EXPECT_EQ(CharAt(3, 1), 11);
    // The selection now covers columns 3 and 4, so column 5 shows the grid's own 15 again.
    EXPECT_EQ(CharAt(5, 1), 15);
    // One undo takes back all four nudges, the one to the left included, and returns to the lifted
    // selection at column 1.
    ASSERT_TRUE(m_doc->Undo());
    ASSERT_TRUE(m_doc->HasSelection());
    EXPECT_EQ(m_doc->GetSelectionRect().left, 1);
    EXPECT_TRUE(m_doc->IsLifted());
    EXPECT_EQ(CharAt(1, 1), 11);
    EXPECT_EQ(CharAt(4, 1), 14);
}

TEST_F(ScrDocEditTest, NudgesStopAtTheEdgesOfTheScreen)
{
    // The last column is 9 and the last row is 7. The first four rectangles already touch the edge
    // they are pushed against and must stay; the fifth has room and moves from row 2 to row 3,
    // which shows that nudges work at all here.
    struct Case {
        RECT rect;
        UINT key;
        LONG expectedLeft, expectedTop;
    } cases[] = {{{0, 3, 1, 4}, VK_LEFT, 0, 3},
                 {{2, 0, 3, 1}, VK_UP, 2, 0},
                 {{8, 3, 9, 4}, VK_RIGHT, 8, 3},
                 {{2, 6, 3, 7}, VK_DOWN, 2, 6},
                 {{2, 2, 3, 3}, VK_DOWN, 2, 3}};
    for (const Case& c : cases) {
        m_doc->BeginSelection(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        m_doc->Nudge(c.key);
        EXPECT_EQ(m_doc->GetSelectionRect().left, c.expectedLeft);
        EXPECT_EQ(m_doc->GetSelectionRect().top, c.expectedTop);
        // Puts the selection down so that the next case starts without one. The cells this changes
        // do not matter, as only positions are compared.
        m_doc->StampSelection();
    }
}

TEST_F(ScrDocEditTest, AfterAPasteAndANudgeCutLeavesTheCellsUnderThePaste)
{
    const std::vector<BYTE> block = Block(2, 1, kTiles);
    ASSERT_EQ(m_doc->PasteFloating(block.data(), block.size(), 3, 3), 1);
    m_doc->PushUndo(false);
    EXPECT_EQ(CharAt(3, 3), 500);
    m_doc->Nudge(VK_DOWN);
    // A paste has no source on the screen, so moving it uncovers the old 33, where a lifted
    // selection would leave a cleared cell.
    EXPECT_EQ(CharAt(3, 3), 33);
    EXPECT_EQ(CharAt(3, 4), 500);
    CCadDataSource source;
    ASSERT_EQ(m_doc->Cut(source), 1);
    source.FreeCachedGlobals();
    EXPECT_FALSE(m_doc->HasSelection());
    // The user's cells at the paste position and under the moved paste are all back.
    EXPECT_EQ(CharAt(3, 3), 33);
    EXPECT_EQ(CharAt(4, 3), 34);
    EXPECT_EQ(CharAt(3, 4), 43);
    EXPECT_EQ(CharAt(4, 4), 44);
}

// The counterpart of the paste test. The cells under the moved selection come back, but the place
// it was lifted from stays empty, because its content has gone with the cut.
TEST_F(ScrDocEditTest, CuttingAMovedLiftedSelectionClearsItsSource)
{
    m_doc->BeginSelection(0, 0, 1, 0);
    m_doc->Nudge(VK_DOWN);
    CCadDataSource source;
    ASSERT_EQ(m_doc->Cut(source), 1);
    source.FreeCachedGlobals();
    EXPECT_EQ(CharAt(0, 0), -1);
    EXPECT_EQ(CharAt(1, 0), -1);
    EXPECT_EQ(CharAt(0, 1), 10);
}

TEST_F(ScrDocEditTest, AnEnlargedSelectionRepeatsItsContentAndAShrunkOneShowsItsTopLeft)
{
    m_doc->BeginSelection(0, 0, 1, 1);
    // The floating cells are taken off the grid before the drag and put back afterwards by
    // SaveUnder and StampFloatingCells. Saving must come before stamping, otherwise the floating
    // cells would be kept as what lay beneath them.
    m_doc->RestoreUnder();
    // The point is in dots and a cell is 8 dots wide: 43 falls in column 5 and 16 in row 2, so the
    // selection grows to 6 x 3 cells.
    const RECT redraw = m_doc->DragHandle(CRectTracker::hitBottomRight, POINT{5 * 8 + 3, 2 * 8});
    EXPECT_EQ(redraw.right, 5);
    EXPECT_EQ(redraw.bottom, 2);
    m_doc->SaveUnder();
    m_doc->StampFloatingCells();
    // Content repeats by remainder from the 2 x 2 original. Column 2 gives column 0 again, (3, 1)
    // gives (1, 1) with 11, and (5, 2) gives (1, 0) with 1. Cell (6, 0) lies outside and keeps its
    // 6.
    EXPECT_EQ(CharAt(2, 0), 0);
    EXPECT_EQ(CharAt(3, 1), 11);
    EXPECT_EQ(CharAt(5, 2), 1);
    EXPECT_EQ(CharAt(6, 0), 6);
    m_doc->RestoreUnder();
    // Dragging the right handle to column 0 narrows the selection to a single column and leaves
    // its height alone.
    m_doc->DragHandle(CRectTracker::hitRight, POINT{0, 0});
    m_doc->SaveUnder();
    m_doc->StampFloatingCells();
    EXPECT_EQ(m_doc->GetSelectionRect().right, 0);
    EXPECT_EQ(CharAt(0, 1), 10);
    EXPECT_EQ(CharAt(1, 1), -1);  // the lifted source stays cleared
}

TEST_F(ScrDocEditTest, HandleDragsSnapToTheMaterialGrid)
{
    m_doc->OnCmdMsg(CScrDoc::CmdSnapToGrid, CN_COMMAND, nullptr, nullptr);
    ASSERT_TRUE(m_doc->IsGridOn());
    m_doc->BeginSelection(2, 2, 3, 3);
    // Dot 12 is in cell 1, which snaps outward to 0. The other corner, cell (6, 4), snaps outward
    // to (7, 5). Both fit a grid of 2 x 2 cells: first edges go down to an even cell and last
    // edges up to an odd one.
    m_doc->DragHandle(CRectTracker::hitTopLeft, POINT{8 + 4, 8 + 4});
    m_doc->DragHandle(CRectTracker::hitBottomRight, POINT{6 * 8, 4 * 8});
    const RECT r = m_doc->GetSelectionRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 7);
    EXPECT_EQ(r.bottom, 5);
}

TEST_F(ScrDocEditTest, WithTransparencyClearedFloatingCellsLeaveTheGridVisible)
{
    for (bool transparent : {false, true}) {
        m_doc->m_transparent = transparent;
        std::vector<CScrCell> cells{Cell(600, 1), Cell(601, 1)};
        cells[1].cleared = 1;
        const std::vector<BYTE> block = BuildScrCellBlock(2, 1, kTiles, cells);
        ASSERT_EQ(m_doc->PasteFloating(block.data(), block.size(), 0, 5), 1);
        EXPECT_EQ(CharAt(0, 5), 600);
        // The second pasted cell is cleared. With transparency the grid's 51 stays visible;
        // without it the cleared cell covers it.
        EXPECT_EQ(CharAt(1, 5), transparent ? 51 : -1) << transparent;
        // Deleting the paste brings back the 50 and 51 beneath it, which also gives the second
        // pass the same grid to start from.
        m_doc->DeleteSelection(false);
        EXPECT_EQ(CharAt(0, 5), 50);
        EXPECT_EQ(CharAt(1, 5), 51);
    }
}

TEST_F(ScrDocEditTest, FlipsMirrorTheContentAndTurnEveryCellThatIsNotCleared)
{
    // Clears the single cell (0, 2), so the selection below holds one cleared cell, and its way
    // through the flips can be followed.
    m_doc->ClearRect(0, 2, 0, 2);
    m_doc->BeginSelection(0, 0, 1, 2);
    m_doc->OnCmdMsg(CScrDoc::CmdFlipVertical, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(CharAt(0, 0), -1);
    EXPECT_EQ(CharAt(1, 0), 21);
    EXPECT_EQ(CharAt(0, 1), 10);
    EXPECT_EQ(CharAt(0, 2), 0);
    EXPECT_EQ(m_doc->GetCell(0, 1)->vFlip, 1);  // the middle row turns once
    EXPECT_EQ(m_doc->GetCell(1, 0)->vFlip, 1);
    EXPECT_EQ(m_doc->GetCell(0, 0)->vFlip, 0);  // the cleared cell keeps its flags
    EXPECT_EQ(m_doc->GetCell(0, 0)->hFlip, 0);
    m_doc->OnCmdMsg(CScrDoc::CmdFlipHorizontal, CN_COMMAND, nullptr, nullptr);
    // The horizontal flip exchanges the two columns: 21 stood at (1, 0) after the first flip and
    // now stands at (0, 0), carrying both flags.
    EXPECT_EQ(CharAt(0, 0), 21);
    EXPECT_EQ(m_doc->GetCell(0, 0)->hFlip, 1);
    EXPECT_EQ(m_doc->GetCell(0, 0)->vFlip, 1);
    // Each flip command records its own step, as the test never calls PushUndo. The first undo
    // returns to the vertically flipped block, the second to the cells before both.
    ASSERT_TRUE(m_doc->Undo());
    EXPECT_EQ(CharAt(0, 0), -1);
    ASSERT_TRUE(m_doc->Undo());
    EXPECT_EQ(CharAt(0, 0), 0);
    EXPECT_EQ(m_doc->GetCell(0, 0)->vFlip, 0);
}

TEST_F(ScrDocEditTest, PaletteCommandsRecolourTheSelectionAndShowWhichPalettesItUses)
{
    m_doc->BeginSelection(0, 0, 2, 0);
    // The first three cells of the row have palettes 0, 1 and 2, so palette 2 is in use and 9 is
    // not.
    EXPECT_TRUE(m_doc->SelectionUsesPalette(2));
    EXPECT_FALSE(m_doc->SelectionUsesPalette(9));
    // The palette commands are numbered in a row, so the first one plus 9 chooses palette 9.
    m_doc->OnCmdMsg(CScrDoc::CmdPaletteFirst + 9, CN_COMMAND, nullptr, nullptr);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(m_doc->GetCell(x, 0)->palette, 9);
    EXPECT_EQ(m_doc->GetCell(3, 0)->palette, 3);
    EXPECT_TRUE(m_doc->SelectionUsesPalette(9));
    EXPECT_FALSE(m_doc->SelectionUsesPalette(2));
}

TEST_F(ScrDocEditTest, TheColorPaletteToolGivesARectangleTheCurrentPalette)
{
    // The second value is the palette, and it is the one the tool gives to the cells; the first
    // has no effect on them here.
    m_colour.m_color = ChrColorPos{3, 12};
    // The corners are passed from bottom right to top left, as in a drag backwards. They must be
    // put in order, and both belong to the rectangle: columns 2 to 4, rows 2 and 3.
    m_doc->ApplyCurrentPaletteRect(4, 3, 2, 2);
    m_doc->PushUndo(false);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x <= 4 && y >= 2 && y <= 3;
            EXPECT_EQ(m_doc->GetCell(x, y)->palette, inside ? 12 : x % 4) << x << "," << y;
        }
    ASSERT_TRUE(m_doc->Undo());
    EXPECT_EQ(m_doc->GetCell(2, 2)->palette, 2);
}

TEST_F(ScrDocEditTest, EscapeStyleCommitKeepsTheContentAndDeleteRestoresWhatLayUnder)
{
    const std::vector<BYTE> block = Block(1, 1, kTiles);
    ASSERT_EQ(m_doc->PasteFloating(block.data(), block.size(), 9, 7), 1);
    EXPECT_EQ(m_doc->StampSelection(), 1);
    EXPECT_EQ(CharAt(9, 7), 500);
    // The return value tells whether there was a selection to put down; the first call has already
    // ended it.
    EXPECT_EQ(m_doc->StampSelection(), 0);
    ASSERT_EQ(m_doc->PasteFloating(block.data(), block.size(), 0, 0), 1);
    EXPECT_EQ(m_doc->DeleteSelection(false), 1);
    EXPECT_EQ(CharAt(0, 0), 0);
}

TEST_F(ScrDocEditTest, ForgedCellBlocksAreRefusedAndChangeNothing)
{
    const std::vector<BYTE> good = Block(2, 2, kTiles);
    // Overwrites one integer in a copy of the good block: the width is at offset 0 and the height
    // at offset 4.
    auto withInt = [&](size_t at, int value) {
        std::vector<BYTE> b = good;
        std::memcpy(b.data() + at, &value, 4);
        return b;
    };
    std::vector<BYTE> noTerminator = good;
    // The path fills the 260 bytes from offset 8. With no zero left among them, a reader that
    // trusted the terminator would run on into the cells.
    std::memset(noTerminator.data() + 8, 'a', 260);
    const std::vector<std::vector<BYTE>> forged = {
        withInt(0, 0),
        withInt(4, -3),
        withInt(0, 5000),
        withInt(0, 3),                                      // claims more cells than it holds
        withInt(4, 0x40000000),                             // a size whose product overflows
        std::vector<BYTE>(good.begin(), good.begin() + 8),  // cut short
        std::vector<BYTE>(good.begin(), good.begin() + 268 + 8 * 3),
        noTerminator,
        Block(2, 2, "C:\\chars\\not-open.zcg"),
    };
    // Kept for comparison after the loop: a refused paste may change neither cells, link nor undo
    // history, not even by an empty step.
    const std::vector<CScrCell> before = m_doc->GetCells();
    const int steps = m_doc->GetUndoStepCount();
    for (size_t i = 0; i < forged.size(); ++i) {
        EXPECT_EQ(m_doc->PasteFloating(forged[i].data(), forged[i].size(), 1, 1), 0) << i;
        EXPECT_FALSE(m_doc->HasSelection()) << i;
    }
    EXPECT_EQ(m_doc->PasteFloating(nullptr, 0, 1, 1), 0);
    EXPECT_EQ(m_doc->PasteFloating(good.data(), good.size(), 1, 1, 0, 2), 0);
    ExpectSameCells(m_doc->GetCells(), before);
    EXPECT_EQ(m_doc->GetLinkedCharacterPath(), CString(kTiles));
    EXPECT_EQ(m_doc->GetUndoStepCount(), steps);
    // The good block itself is taken.
    EXPECT_EQ(m_doc->PasteFloating(good.data(), good.size(), 1, 1), 1);
}

TEST_F(ScrDocEditTest, PastingCellsOfAnotherOpenCharacterFileRelinksTheScreen)
{
    TestChrDoc other;
    MakeNewDocument(other, 7, 32, 32);
    other.SetPathName("C:\\chars\\other.zcg", FALSE);
    m_doc->m_characters.push_back(&other);
    // Spelled with other capitals than the open document's path, so the paste succeeds only if
    // paths are compared without regard to case.
    const std::vector<BYTE> block = Block(1, 1, "c:\\CHARS\\OTHER.zcg");
    ASSERT_EQ(m_doc->PasteFloating(block.data(), block.size(), 0, 0), 1);
    EXPECT_EQ(m_doc->GetLinkedCharacterPath().CompareNoCase("C:\\chars\\other.zcg"), 0);
    // The screen still points to the local document, which ends with this function, while the
    // fixture's members live longer. The screen therefore has to go first.
    m_doc.reset();
}

TEST_F(ScrDocEditTest, CopiedCellsCarryTheirHeaderAndComeBackUnchanged)
{
    m_doc->BeginSelection(2, 1, 4, 2);
    const std::vector<BYTE> block = m_doc->MakeClipCells();
    // The block has 276 bytes besides the cells and 8 for each of them; 3 x 2 cells give 324.
    ASSERT_EQ(block.size(), 276u + 8 * 6);
    ScrCellBlock read;
    ASSERT_TRUE(ReadScrCellBlock(block.data(), block.size(), read));
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.path, kTiles);
    // Cells are stored row by row, so number 4 is the second cell of the second row. That is (3,
    // 2) on the screen, with character 23.
    EXPECT_EQ(read.cells[4].character, 23);
    CCadDataSource source;
    ASSERT_EQ(m_doc->Copy(source), 1);
    EXPECT_EQ(source.GetRememberedCount(), 3u);  // header, picture, cells
    source.FreeCachedGlobals();
    ASSERT_EQ(m_doc->PutClipHeader(source, POINT{20, 9}), 1);
    source.FreeCachedGlobals();
    m_doc->StampSelection();
    // A block pasted into a second screen gives the same cells there.
    TestScrDoc second;
    second.m_characters = {m_chr.get()};
    // The same choice links the second screen to the same character file, which is open there too,
    // so the block's path is accepted.
    second.m_choice = m_doc->m_choice;
    ASSERT_TRUE(second.OnNewDocument());
    ASSERT_EQ(second.PasteFloating(block.data(), block.size(), 0, 0), 1);
    EXPECT_EQ(second.GetCell(1, 1)->character, 23);
    // This cell came from (4, 2), whose palette is 4 % 4 = 0.
    EXPECT_EQ(second.GetCell(2, 1)->palette, 0);
}

TEST_F(ScrDocEditTest, TheUndoOptionLimitsTheHistory)
{
    // With one level only the last of the two steps can be undone: cell (1, 0) comes back, while
    // (0, 0) stays cleared for good.
    m_doc->m_undoLevels = 1;
    m_doc->ClearRect(0, 0, 0, 0);
    m_doc->PushUndo(false);
    m_doc->ClearRect(1, 0, 1, 0);
    m_doc->PushUndo(false);
    ASSERT_TRUE(m_doc->Undo());
    EXPECT_FALSE(m_doc->Undo());
    EXPECT_EQ(CharAt(0, 0), -1);
    EXPECT_EQ(CharAt(1, 0), 1);
}

TEST_F(ScrDocEditTest, RenumberingAppliesTheFirstMatchingEntryAndAlwaysRecordsAStep)
{
    // Entries are triples of old number, new number and flip flags, and an old number of -1 ends
    // the list. The count passed along includes that end entry.
    const int empty[] = {-1, 0, 0};
    int steps = m_doc->GetUndoStepCount();
    m_doc->ApplyRenumber(empty, 1);
    EXPECT_EQ(m_doc->GetUndoStepCount(), steps + 1);
    EXPECT_EQ(CharAt(3, 0), 3);
    // Character 3 is listed twice and must become 7, not 9. Flag 1 sets the horizontal flip and
    // flag 2 the vertical one, so 12 becomes 40 with vFlip set.
    const int list[] = {3, 7, 1, 3, 9, 0, 12, 40, 2, -1, 0, 0};
    m_doc->ApplyRenumber(list, 4);
    EXPECT_EQ(CharAt(3, 0), 7);
    EXPECT_EQ(m_doc->GetCell(3, 0)->hFlip, 1);
    EXPECT_EQ(CharAt(2, 1), 40);
    EXPECT_EQ(m_doc->GetCell(2, 1)->vFlip, 1);
    // Here old and new numbers come in two parallel arrays, and a new number of -1 clears the
    // cell.
    const int oldNumbers[] = {7, 40}, newNumbers[] = {8, -1};
    m_doc->ReplaceCharacters(oldNumbers, newNumbers, 2);
    EXPECT_EQ(CharAt(3, 0), 8);
    EXPECT_EQ(CharAt(2, 1), -1);
}

TEST_F(ScrDocEditTest, ReorderingPalettesMovesCellsAndTheSelectionAlong)
{
    int order[16];
    for (int i = 0; i < 16; ++i)
        order[i] = i;
    std::swap(order[1], order[3]);
    m_doc->BeginSelection(1, 0, 1, 0);
    m_doc->ReorderPalettes(order);
    EXPECT_EQ(m_doc->GetCell(1, 1)->palette, 3);
    EXPECT_EQ(m_doc->GetCell(3, 1)->palette, 1);
    EXPECT_EQ(m_doc->GetCell(2, 1)->palette, 2);
    // The floating copy and the cell on the grid are each changed exactly once. Applying the
    // exchange twice would turn the 3 back into 1.
    EXPECT_EQ(m_doc->GetFloatingCells()[0].palette, 3);
    EXPECT_EQ(m_doc->GetCell(1, 0)->palette, 3);
}

}  // namespace
