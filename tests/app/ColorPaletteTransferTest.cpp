// Blocks pasted and dropped onto the colour palette view: the clipboard through the real
// grid, drops inside the grid in the four edit modes (the grid's steps: ask the view, write
// the block, select the target, report), the questions of areas that cannot be exchanged,
// refused blocks, runs moved in arrange mode, and the tables that make the character dots
// follow. Every change is one undo step.
#include "palette/PaletteDropPlan.h"
#include "platform/OleDataObject.h"
#include "tests/app/ColorPaletteWindowFixture.h"

#include <cstdint>
#include <vector>

using namespace palette_window_test;

namespace {

// The open-document registry of these tests: it records the tables the view hands over.
class RecordingRegistry : public COpenDocumentRegistry
{
public:
    // The base class gets the application's own document manager and project, so calls passed on
    // work on the same objects as the application's own registry.
    explicit RecordingRegistry(CTessarinApp& app) : COpenDocumentRegistry(app.m_pDocManager, app.GetProject())
    {}
    // Both overrides record the call first and then pass it to the base class, so the real
    // remapping still runs. A null path is recorded as an empty text, while the base class still
    // receives the null.
    void RemapCharacterDots(const std::vector<int>& table, LPCTSTR palettePath) override
    {
        reorders.push_back(table);
        reorderPaths.push_back(palettePath != nullptr ? palettePath : "");
        COpenDocumentRegistry::RemapCharacterDots(table, palettePath);
    }
    void RemapCharacterDotsAndFree(const std::vector<int>& table, const std::vector<DWORD>& palette,
                                   LPCTSTR palettePath) override
    {
        // Only the table is kept; the palette that comes with it goes on to the base class
        // unrecorded.
        bitChanges.push_back(table);
        COpenDocumentRegistry::RemapCharacterDotsAndFree(table, palette, palettePath);
    }
    // reorders and reorderPaths grow together, so one index names the same call in both;
    // bitChanges is counted on its own.
    std::vector<std::vector<int>> reorders, bitChanges;
    std::vector<std::string> reorderPaths;
};

// The application of these tests: the editors reach the recording registry in its place.
class RecordingApp : public CTessarinApp
{
public:
    // The body runs after the base class and the members are built, so the registry address given
    // out here already names a finished object.
    RecordingApp() { SetEditorContext({this, &GetProject(), &m_registry, this}); }
    // m_registry is destroyed before the base class destructor runs, so the context is first
    // pointed back at the application's own registry; otherwise it would be left naming a dead
    // object.
    ~RecordingApp() override { SetEditorContext({this, &GetProject(), &GetOpenDocuments(), this}); }
    // Must stay above the references: members are initialised in the order of their declaration,
    // and the references bind to vectors inside this object.
    RecordingRegistry m_registry{*this};
    std::vector<std::vector<int>>& reorders = m_registry.reorders;
    std::vector<std::vector<int>>& bitChanges = m_registry.bitChanges;
    std::vector<std::string>& reorderPaths = m_registry.reorderPaths;
};

// The identity table with the given pairs (position, value) changed.
std::vector<int> Table(const std::vector<std::pair<int, int>>& changes)
{
    std::vector<int> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = i;
    // Positions index the table unchecked and must lie in 0 to 255. If a position is named twice,
    // the later pair wins.
    for (const auto& change : changes)
        table[change.first] = change.second;
    return table;
}

// The tests act on the grid and the view but judge the colours by the document, so a change counts
// only once it has got through to the document.
class ColorPaletteTransferTest : public ColorPaletteWindowTest
{
protected:
    // The base SetUp creates the application through this override, which is what makes the
    // static_cast in App() valid.
    std::unique_ptr<CTessarinApp> MakeApp() override { return std::make_unique<RecordingApp>(); }
    void SetUp() override
    {
        // The base class must come first: it opens the frame, finds m_view and starts the profile
        // that OpenPalette relies on. Its TearDown also closes the document, so m_doc is only
        // borrowed.
        ColorPaletteWindowTest::SetUp();
        m_doc = OpenPalette("transfer.zcl", 5);
    }
    RecordingApp& App() { return static_cast<RecordingApp&>(*m_app); }
    CGridoractrl& Grid() { return m_view->GetGrid(); }
    std::vector<DWORD> Colours()
    {
        std::vector<DWORD> colours(256);
        // Entry numbers run along the rows, so 0x46 is column 6 of row 4; the expected values in
        // the tests use the same numbering.
        for (int i = 0; i < 256; ++i)
            colours[i] = m_doc->GetColor(i % 16, i / 16);
        return colours;
    }
    void Command(UINT id)
    {
        m_view->SendMessage(WM_COMMAND, id, 0);
        PumpMessages();
    }
    void Select(int left, int top, int right, int bottom)
    {
        // The caret goes to the top left cell, then the rectangle is set, and the view is told by
        // hand. Select(8, 5, 8, 5) puts the caret on 16 * 5 + 8 = 0x58.
        Grid().SetSelection(0, (short)(16 * top + left));
        Grid().SetSelections((short)left, (short)top, (short)right, (short)bottom);
        m_view->OnGridSelectionChanged(TRUE);
    }
    // A block of the grid's colours with the given header (origin cell, size).
    std::vector<long> Block(int column, int row, int width, int height, bool line)
    {
        const PaletteArea area = PaletteArea::At(line, column, row, width, height);
        const std::vector<int> entries = area.Entries();
        // Eight header words, two words for each entry and two more. A 2 x 1 block has 8 + 4 + 2 =
        // 14 words, with its colours in words 8 and 9 and the rest of the tail left at zero.
        std::vector<long> block(8 + 2 * entries.size() + 2, 0);
        // The handle is cut to 32 bits, the same form the clipboard test finds in the grid's own
        // block. This word marks the block as coming from this grid.
        block[0] = (long)(uint32_t)(uintptr_t)Grid().GetSafeHwnd();
        block[2] = column;
        block[3] = row;
        block[6] = width;
        block[7] = height;
        // A line may run past entry 255; such entries get the colour 0 and the grid is not asked
        // for them.
        for (size_t k = 0; k < entries.size(); ++k)
            block[8 + k] = entries[k] < 256 ? Grid().GetPalette((short)entries[k]) : 0;
        return block;
    }
    // Drops the block at (column, row) as the grid does: the view may veto; the entries that
    // lie inside the grid are written, the target selected, and the view told.
    bool Drop(std::vector<long> block, int column, int row, bool line)
    {
        // The result starts as consent, and any other value after the call is a veto, which ends
        // the drop before the grid is touched.
        long result = 1;
        m_view->OnGridPrePaste(&result, (short)column, (short)row, block.data(), 1);
        if (result != 1)
            return false;
        const int width = (int)block[6], height = (int)block[7];
        const std::vector<int> targets = PaletteArea::At(line, column, row, width, height).Entries();
        // One index walks the targets and the block's colours together, so a target beyond the
        // grid is skipped without shifting the colours of the others.
        for (size_t k = 0; k < targets.size(); ++k)
            if (targets[k] < 256)
                Grid().SetPalette((short)targets[k], block[8 + k]);
        // The selection is set before the view is told, in the order the grid follows. The right
        // column is not clamped: four entries from column 14 give 17.
        Grid().SetSelections((short)column, (short)row, (short)(column + width - 1),
                             (short)(row + height - 1));
        m_view->OnGridPasted((short)column, (short)row);
        PumpMessages();
        return true;
    }

    CPalDoc* m_doc = nullptr;
};

// The colours in moved are read from the state before the drop, so both directions of an exchange
// can be listed without one overwriting the other.
struct DropCase {
    const char* name;
    UINT mode;
    bool line;
    int fromColumn, fromRow, width, height;
    int toColumn, toRow;
    int answer;                                  // to a question; 0: none is asked
    std::vector<std::pair<int, int>> moved;      // (entry, entry whose old colour it gets)
    std::vector<std::pair<int, int>> blackened;  // entries that become black (second unused)
    bool bitChange;                              // a table is handed over
    std::vector<std::pair<int, int>> table;      // its changes from the identity
};

TEST_F(ColorPaletteTransferTest, DropsInTheFourModesUndoAndRedo)
{
    // In the tables the position is the old entry and the value is the entry its dots change to.
    // An exchange of 0 and 4 therefore needs both pairs, while combining 0 onto 4 needs only {0,
    // 4}, and entry 4 keeps its colour.
    const std::vector<DropCase> cases = {
        {"replace 0-1 onto 4-5",
         ID_PALETTE_REPLACE_MODE,
         false,
         0,
         0,
         2,
         1,
         4,
         0,
         0,
         {{4, 0}, {5, 1}, {0, 4}, {1, 5}},
         {},
         true,
         {{0, 4}, {1, 5}, {4, 0}, {5, 1}}},
        {"combine 0-1 onto 4-5",
         ID_PALETTE_COMBINE_MODE,
         false,
         0,
         0,
         2,
         1,
         4,
         0,
         0,
         {},
         {{0, 0}, {1, 0}},
         true,
         {{0, 4}, {1, 5}}},
        {"copy 0-1 onto 4-5",
         ID_PALETTE_COPY_MODE,
         false,
         0,
         0,
         2,
         1,
         4,
         0,
         0,
         {{4, 0}, {5, 1}},
         {},
         false,
         {}},
        {"replace 2 x 2 onto another row",
         ID_PALETTE_REPLACE_MODE,
         false,
         1,
         1,
         2,
         2,
         6,
         4,
         0,
         {{0x46, 0x11},
          {0x47, 0x12},
          {0x56, 0x21},
          {0x57, 0x22},
          {0x11, 0x46},
          {0x12, 0x47},
          {0x21, 0x56},
          {0x22, 0x57}},
         {},
         true,
         {{0x11, 0x46},
          {0x12, 0x47},
          {0x21, 0x56},
          {0x22, 0x57},
          {0x46, 0x11},
          {0x47, 0x12},
          {0x56, 0x21},
          {0x57, 0x22}}},
        // Overlapping areas cannot be exchanged: Yes copies the two colours over the target.
        {"replace overlapping, yes",
         ID_PALETTE_REPLACE_MODE,
         false,
         0,
         2,
         2,
         1,
         1,
         2,
         IDYES,
         {{0x21, 0x20}, {0x22, 0x21}},
         {},
         false,
         {}},
        {"combine overlapping, no",
         ID_PALETTE_COMBINE_MODE,
         false,
         0,
         2,
         2,
         1,
         1,
         2,
         IDNO,
         {},
         {},
         false,
         {}},
    };
    for (const DropCase& c : cases) {
        Command(c.mode);
        const std::vector<DWORD> before = Colours();
        App().bitChanges.clear();
        // The recorder keeps counting through all cases, so each case is judged by the difference.
        // The answer has to be waiting before the drop, because the question comes up inside it.
        const size_t boxes = m_boxes.Count();
        if (c.answer != 0)
            m_boxes.Answer(c.answer);
        // The block is filled before anything is written, so overlapping areas copy the old
        // colours: with 0x20-0x21 dropped on 0x21, entry 0x22 gets the old colour of 0x21, not the
        // one just written there.
        Drop(Block(c.fromColumn, c.fromRow, c.width, c.height, c.line), c.toColumn, c.toRow, c.line);
        std::vector<DWORD> expected = before;
        for (const auto& m : c.moved)
            expected[m.first] = before[m.second];
        for (const auto& b : c.blackened)
            expected[b.first] = 0;
        EXPECT_EQ(Colours(), expected) << c.name;
        EXPECT_EQ(m_boxes.Count() - boxes, c.answer != 0 ? 1u : 0u) << c.name;
        if (c.answer != 0 && m_boxes.Count() > boxes) {
            EXPECT_EQ(m_boxes.Last().stringId, (UINT)IDS_PALETTE_SWAP_OVERLAP) << c.name;
        }
        // This has to stop the test on a wrong count, since the next check reads element 0.
        ASSERT_EQ(App().bitChanges.size(), c.bitChange ? 1u : 0u) << c.name;
        if (c.bitChange) {
            EXPECT_EQ(App().bitChanges[0], Table(c.table)) << c.name;
        }
        // A refused drop changes nothing and so has no step of its own to undo. For the others a
        // single undo must restore every colour, which shows that the drop was one step.
        if (expected != before) {
            Command(ID_EDIT_UNDO);
            EXPECT_EQ(Colours(), before) << c.name << " undone";
            Command(ID_EDIT_REDO);
            EXPECT_EQ(Colours(), expected) << c.name << " redone";
            // The last undo gives the next case the original colours again, so the cases do not
            // build on each other.
            Command(ID_EDIT_UNDO);
        }
    }
}

TEST_F(ColorPaletteTransferTest, ALineRunningPastTheLastEntryAsksAndCopiesWhatFits)
{
    Command(ID_PALETTE_REPLACE_MODE);
    Command(ID_PALETTE_SELECT_LINE);
    ASSERT_TRUE(m_view->IsLineMode());
    const std::vector<DWORD> before = Colours();
    m_boxes.Answer(IDNO);
    // Column 14 of row 15 is entry 0xFE, so four entries would reach 0x101. Answering No refuses
    // the whole drop, including the two entries that would fit.
    EXPECT_FALSE(Drop(Block(0, 3, 4, 1, true), 14, 15, true));
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, (UINT)IDS_PALETTE_SWAP_OUT_OF_RANGE);
    EXPECT_EQ(Colours(), before);
    m_boxes.Answer(IDYES);
    EXPECT_TRUE(Drop(Block(0, 3, 4, 1, true), 14, 15, true));
    std::vector<DWORD> expected = before;
    // Only 0xFE and 0xFF exist, so they take the first two colours of the line, and the sources
    // 0x30 and 0x31 keep theirs because this is a copy.
    expected[0xFE] = before[0x30];
    expected[0xFF] = before[0x31];
    EXPECT_EQ(Colours(), expected);
    EXPECT_TRUE(App().bitChanges.empty());
}

TEST_F(ColorPaletteTransferTest, BlocksThatNoPaletteGridWritesAreRefusedAndChangeNothing)
{
    Command(ID_PALETTE_REPLACE_MODE);
    const std::vector<DWORD> before = Colours();
    struct Forged {
        const char* name;
        long column, row, width, height;
    };
    // 17 x 16 is 272 entries, just over the limit. 0x10000 x 0x10000 is 2 to the power of 32,
    // which becomes 0 in 32 bits, so a check of the product alone could miss it.
    const Forged forged[] = {
        {"no width", 0, 0, 0, 1},         {"negative height", 0, 0, 2, -1}, {"more than 256", 0, 0, 17, 16},
        {"huge", 0, 0, 0x10000, 0x10000}, {"origin left", -1, 0, 2, 1},     {"origin below", 0, 16, 2, 1},
    };
    for (const Forged& f : forged) {
        // The block keeps its 14 words whatever the header claims, so the view has to refuse it by
        // the header before it reads any colours.
        std::vector<long> block = Block(0, 0, 2, 1, false);
        block[2] = f.column;
        block[3] = f.row;
        block[6] = f.width;
        block[7] = f.height;
        long result = 1;
        m_view->OnGridPrePaste(&result, 4, 0, block.data(), 1);
        EXPECT_EQ(result, 0) << f.name;
    }
    long result = 1;
    m_view->OnGridPrePaste(&result, 4, 0, nullptr, 0);
    EXPECT_EQ(result, 0);
    std::vector<long> good = Block(0, 0, 2, 1, false);
    result = 1;
    // The block is valid here and column 16 is one past the last, so only the target can be the
    // reason for the refusal.
    m_view->OnGridPrePaste(&result, 16, 0, good.data(), 1);
    EXPECT_EQ(result, 0) << "target outside";
    EXPECT_EQ(Colours(), before);
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_TRUE(App().bitChanges.empty());
}

TEST_F(ColorPaletteTransferTest, ABlockFromTheOtherPaletteWindowIsCopiedNotSwapped)
{
    Command(ID_PALETTE_REPLACE_MODE);
    const std::vector<DWORD> before = Colours();
    std::vector<long> block = Block(0, 0, 2, 1, false);
    // Flipping bits with a value other than zero always gives a different number, so the block no
    // longer matches this grid and no second window is needed.
    block[0] ^= 0x5A5A;  // another grid's window
    ASSERT_TRUE(Drop(block, 4, 0, false));
    std::vector<DWORD> expected = before;
    expected[4] = before[0];
    expected[5] = before[1];
    EXPECT_EQ(Colours(), expected);
    EXPECT_TRUE(App().bitChanges.empty());
}

TEST_F(ColorPaletteTransferTest, TheClipboardCopiesThroughTheGridAndAPasteInReplaceModeIsACopy)
{
    Command(ID_PALETTE_REPLACE_MODE);
    const std::vector<DWORD> before = Colours();
    Select(2, 3, 3, 4);
    Command(ID_EDIT_COPY);
    EXPECT_EQ(m_view->GetDropRecord().sourceDoc, m_doc);
    EXPECT_TRUE(m_view->GetDropRecord().fromClipboard);
    // The block on the clipboard names this grid's window, which the drops compare with.
    {
        COleDataObject clip;
        ASSERT_TRUE(clip.AttachClipboard());
        HGLOBAL global = clip.GetGlobalData((CLIPFORMAT)::RegisterClipboardFormatA("BW.Colors4"));
        ASSERT_NE(global, nullptr);
        const auto* words = static_cast<const uint32_t*>(::GlobalLock(global));
        EXPECT_EQ(words[0], (uint32_t)(uintptr_t)Grid().GetSafeHwnd());
        EXPECT_EQ(words[6], 2u);
        EXPECT_EQ(words[7], 2u);
        ::GlobalUnlock(global);
        ::GlobalFree(global);
    }
    // Only one cell is selected; the size of the pasted area comes from the block, so 2 x 2
    // entries are filled from 0x58 on.
    Select(8, 5, 8, 5);
    Command(ID_EDIT_PASTE);
    std::vector<DWORD> expected = before;
    expected[0x58] = before[0x32];
    expected[0x59] = before[0x33];
    expected[0x68] = before[0x42];
    expected[0x69] = before[0x43];
    EXPECT_EQ(Colours(), expected);
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_TRUE(App().bitChanges.empty());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Colours(), before);
    // Ctrl+X through the grid's keys: copied, then the selection turns black.
    Select(0, 0, 1, 0);
    m_view->OnGridKeyDown('X', 2);
    PumpMessages();
    expected = before;
    expected[0] = expected[1] = 0;
    EXPECT_EQ(Colours(), expected);
    Select(6, 6, 6, 6);
    m_view->OnGridKeyDown('V', 2);
    PumpMessages();
    // Entries 0 and 1 are black by now, yet the paste brings their old colours: the clipboard
    // holds the colours themselves and not entry numbers.
    expected[0x66] = before[0];
    expected[0x67] = before[1];
    EXPECT_EQ(Colours(), expected);
    // Ctrl+Shift+Z does nothing; Ctrl+Z undoes the paste.
    m_view->OnGridKeyDown('Z', 3);
    EXPECT_EQ(Colours(), expected);
    m_view->OnGridKeyDown('Z', 2);
    // Only the pasted entries come back. Entries 0 and 1 stay black, because the cut is a separate
    // undo step.
    expected[0x66] = before[0x66];
    expected[0x67] = before[0x67];
    EXPECT_EQ(Colours(), expected);
}

TEST_F(ColorPaletteTransferTest, AMovedRunIsStoredAndTheDotsFollowTheGridsTable)
{
    Command(ID_PALETTE_ARRANGE_MODE);
    const std::vector<DWORD> before = Colours();
    // The grid moved entries 0-1 behind entry 3: the order is 2, 3, 0, 1, 4, ...
    std::vector<long> mapping(256);
    for (int i = 0; i < 256; ++i)
        mapping[i] = i;
    mapping[0] = 2;
    mapping[1] = 3;
    mapping[2] = 0;
    mapping[3] = 1;
    // The grid reports a move after it has made it, so the test moves the colours itself before
    // calling the view. Position i takes the old colour of entry mapping[i], so entry 0 gets the
    // colour of entry 2.
    for (int i = 0; i < 4; ++i)
        Grid().SetPalette((short)i, (long)before[mapping[i]]);
    m_view->OnGridMoved(mapping.data());
    PumpMessages();
    std::vector<DWORD> expected = before;
    for (int i = 0; i < 4; ++i)
        expected[i] = before[mapping[i]];
    EXPECT_EQ(Colours(), expected);
    ASSERT_EQ(App().reorders.size(), 1u);
    EXPECT_EQ(App().reorders[0], Table({{0, 2}, {1, 3}, {2, 0}, {3, 1}}));
    EXPECT_EQ(App().reorderPaths[0], std::string((LPCTSTR)m_doc->GetPathName()));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Colours(), before);
    // With the character dots left alone only the palette changes.
    Command(ID_PALETTE_DOTS);
    m_view->OnGridMoved(mapping.data());
    // The count is still 1, so neither the undo nor this second move handed over another reorder
    // table.
    EXPECT_EQ(App().reorders.size(), 1u);
}

TEST_F(ColorPaletteTransferTest, CombiningDuplicatesHandsTheDotsOverWithoutInvertingTheTable)
{
    const DWORD red = RGB(255, 0, 0);
    for (int column = 1; column <= 3; ++column)
        m_doc->SetColorAt(column, 1, red);
    m_doc->EndColorUpdate();
    PumpMessages();
    Select(1, 1, 3, 1);
    Command(ID_PALETTE_COMBINE_DUPLICATES);
    ASSERT_EQ(App().bitChanges.size(), 1u);
    // The first of the equal entries stays, and the dots of 0x12 and 0x13 both go to 0x11. Since
    // several positions share one value, such a table has no inverse, so it must arrive as a bit
    // change and not as a reorder.
    EXPECT_EQ(App().bitChanges[0], Table({{0x12, 0x11}, {0x13, 0x11}}));
    EXPECT_TRUE(App().reorders.empty());
}

}  // namespace
