/*
 * Checks the palette held in memory: its shape and logical size, its main and alternate colour
 * arrays, its undo history, Start Over and the colours taken from a live grid. Each test builds
 * its own palette, so no state passes between tests. The undo tests share two helpers, one that
 * shapes a palette and sets entry 0, and one that takes a snapshot and then changes that entry.
 * Entry 0 therefore tells which snapshot is shown, while the ids returned by undo and redo tell
 * which step was taken. Flags such as modified or live edit are checked beside the colours,
 * because they must change together.
 */
#include <gtest/gtest.h>

#include "PaletteTestSupport.h"
#include "palette/ColorWord.h"

namespace {
// One 5-bit channel is full in each word: bits 0 to 4, 5 to 9 and 10 to 14. Going through
// WordToColor gives colours that a 16-bit file word can hold, which the test that re-reads a saved
// palette needs.
const DWORD kRed = WordToColor(0x001F);
const DWORD kGreen = WordToColor(0x03E0);
const DWORD kBlue = WordToColor(0x7C00);
}  // namespace

// --- shape -------------------------------------------------------------------------------

TEST(PaletteShape, ResizeFillsPlaceholderColoursAndTakesTheLogicalSize)
{
    TestPalette palette;
    ASSERT_TRUE(palette.Resize(16, 16));
    EXPECT_EQ(palette.GetLogicalWidth(), 16);
    EXPECT_EQ(palette.GetLogicalHeight(), 16);
    // A placeholder is 256 * column * row, so entry (3, 5) holds 3840 and entry (15, 15) holds
    // 57600.
    EXPECT_EQ(palette.GetColor(3, 5), 256u * 3 * 5);
    EXPECT_EQ(palette.GetColor(15, 15), 256u * 15 * 15);
    // Resize fills both arrays; a live view switched on right afterwards would otherwise show
    // different colours.
    EXPECT_EQ(palette.Alternate(), palette.Colors());

    // A single row has only row 0, so every placeholder is 0.
    TestPalette wide;
    ASSERT_TRUE(wide.Resize(256, 1));
    for (DWORD color : wide.Colors())
        ASSERT_EQ(color, 0u);
}

TEST(PaletteShape, ResizeRefusesEmptyAndOversizedShapesAndKeepsThePalette)
{
    TestPalette palette;
    ASSERT_TRUE(palette.CreateShape(CPaletteData::Kind16x16));
    // A Resize that refilled the palette before refusing would leave the placeholder 256 at (1, 1)
    // instead of red.
    palette.SetColor(1, 1, kRed);
    // The limit is 4096 entries: 4097 x 1 is one too many and 256 x 17 makes 4352. 65536 x 65536
    // is 2^32, which wraps to 0 in 32 bits, so a product checked after wrapping would miss the
    // upper limit.
    const std::pair<int, int> bad[] = {{0, 16}, {16, 0}, {-1, 16}, {4097, 1}, {256, 17}, {65536, 65536}};
    for (const auto& size : bad) {
        EXPECT_FALSE(palette.Resize(size.first, size.second)) << size.first << "x" << size.second;
        EXPECT_EQ(palette.GetWidth(), 16);
        EXPECT_EQ(palette.GetColor(1, 1), kRed);
    }
}

TEST(PaletteShape, PaletteTypeFollowsStorageAndLogicalSize)
{
    // The logical size separates the two shapes of 256 entries: 16 x 16 storage with a logical 256
    // x 1 is type 1. 32 x 8 also has 256 entries but is no known type and gives -1.
    const struct {
        int logicalWidth, logicalHeight, width, height, type;
    } cases[] = {
        {16, 16, 16, 16, 0}, {256, 1, 256, 1, 1}, {256, 16, 256, 16, 2},
        {256, 1, 16, 16, 1}, {8, 8, 8, 8, -1},    {32, 8, 32, 8, -1},
    };
    for (const auto& c : cases) {
        TestPalette palette;
        // The logical size is set before Resize and must outlive it; a palette without one takes
        // the size passed to Resize, as the first test shows.
        palette.SetLogicalSize(c.logicalWidth, c.logicalHeight);
        ASSERT_TRUE(palette.Resize(c.width, c.height));
        EXPECT_EQ(palette.GetPaletteType(), c.type) << c.width << "x" << c.height;
    }
}

TEST(PaletteShape, CreateShapeMakesTheThreeKinds)
{
    const struct {
        int kind, width, height;
    } cases[] = {{0, 16, 16}, {1, 256, 1}, {2, 256, 16}};
    for (const auto& c : cases) {
        TestPalette palette;
        ASSERT_TRUE(palette.CreateShape(c.kind));
        EXPECT_EQ(palette.GetWidth(), c.width);
        EXPECT_EQ(palette.GetHeight(), c.height);
        EXPECT_EQ(palette.GetLogicalWidth(), c.width);
        EXPECT_EQ(palette.GetColorCount(), c.width * c.height);
    }
    TestPalette palette;
    // An unknown kind is refused before anything is allocated, so a fresh palette still has no
    // entries.
    EXPECT_FALSE(palette.CreateShape(3));
    EXPECT_EQ(palette.GetColorCount(), 0);
}

// --- colours -------------------------------------------------------------------------------

TEST(PaletteColors, ReadsOutsideThePaletteGiveZeroAndWritesAreIgnored)
{
    TestPalette palette;
    ASSERT_TRUE(palette.CreateShape(CPaletteData::Kind16x16));
    // With every entry red, a stray write shows up wherever it lands.
    palette.Fill([](int) { return kRed; });
    // Column and row need separate range checks: (16, 0) computes to index 16, which is the valid
    // entry (0, 1), while (0, 16) computes to 256, one past the end.
    palette.SetColor(16, 0, kGreen);
    palette.SetColor(0, 16, kGreen);
    palette.SetColor(-1, 0, kGreen);
    for (DWORD color : palette.Colors())
        ASSERT_EQ(color, kRed);
    // Without the column check this would return the red of entry (0, 1).
    EXPECT_EQ(palette.GetColor(16, 0), 0u);
    EXPECT_EQ(palette.GetColor(0, 16), 0u);
    EXPECT_EQ(palette.GetColorAt(256), 0u);
    EXPECT_EQ(palette.GetColorAt(-1), 0u);
}

TEST(PaletteColors, ColourModesIndexTheWholeArray)
{
    TestPalette palette;
    ASSERT_TRUE(palette.CreateShape(CPaletteData::Kind256x16));
    // Each entry holds its own index, so the expected colour below is also the entry that the mode
    // must pick.
    palette.Fill([](int index) { return static_cast<DWORD>(index); });
    // Mode 6 uses the index alone, mode 7 adds 16 per palette number (3 * 16 + 5 = 53) and mode 8
    // adds 256 (3 * 256 + 5 = 773). Palette 16 in mode 8 gives 4101, outside the array, and the
    // modes 9 and 0 select nothing; these cases return 0.
    const struct {
        int index, paletteNumber, mode;
        DWORD expected;
    } cases[] = {
        {5, 3, 6, 5},           {5, 3, 7, 3 * 16 + 5},
        {5, 3, 8, 3 * 256 + 5}, {5, 16, 8, 0},  // beyond the 4096 entries
        {5, 3, 9, 0},           {5, 3, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(palette.GetColorByMode(c.index, c.paletteNumber, c.mode), c.expected)
            << c.index << " " << c.paletteNumber << " " << c.mode;
}

TEST(PaletteColors, LiveFlagsShowTheAlternateArray)
{
    TestPalette palette;
    ASSERT_TRUE(palette.CreateShape(CPaletteData::Kind16x16));
    palette.SetColor(2, 0, kRed);
    // The alternate array is flat, so index 2 is column 2 of row 0, the entry just set to red in
    // the main array.
    palette.GetAlternateColors()[2] = kBlue;
    EXPECT_EQ(palette.GetColor(2, 0), kRed);
    // The flag switches what the getters read and copies nothing; red comes back once both flags
    // are off.
    palette.SetLiveEditFlag(true);
    EXPECT_EQ(palette.GetColor(2, 0), kBlue);
    EXPECT_EQ(palette.GetColorArray()[2], kBlue);
    palette.SetLiveEditFlag(false);
    // Either flag alone is enough to show the alternate array.
    palette.SetLiveViewFlag(true);
    EXPECT_EQ(palette.GetColorAt(2), kBlue);
    palette.SetLiveViewFlag(false);
    EXPECT_EQ(palette.GetColorAt(2), kRed);
}

// --- undo ----------------------------------------------------------------------------------

namespace {
// A 16 x 16 palette with colour 0 set, as a fresh document has it.
void Start(TestPalette& palette, DWORD first)
{
    // A failed ASSERT leaves just this helper; the calling test runs on with whatever palette it
    // has.
    ASSERT_TRUE(palette.CreateShape(CPaletteData::Kind16x16));
    palette.SetColor(0, 0, first);
}

// One edit as the views make it: a snapshot, then the change.
void Edit(TestPalette& palette, int id, DWORD color)
{
    // The snapshot must come before the change: it stores the colours to return to, together with
    // the id that names the edit.
    ASSERT_TRUE(palette.PushUndo(id));
    palette.SetColor(0, 0, color);
}
}  // namespace

// A snapshot holds the state before an edit, so the newest state is in no snapshot until the first
// Undo stores it. Without that extra snapshot Redo would have nothing to go back to.
TEST(PaletteUndo, UndoStoresTheEditedStateSoRedoReturnsToIt)
{
    TestPalette palette;
    Start(palette, kRed);
    EXPECT_FALSE(palette.CanUndo());
    Edit(palette, 4, kGreen);
    EXPECT_TRUE(palette.IsPaletteModified());
    EXPECT_TRUE(palette.CanUndo());
    EXPECT_FALSE(palette.CanRedo());

    EXPECT_EQ(palette.Undo(), 4);
    EXPECT_EQ(palette.GetColor(0, 0), kRed);
    // Undo restores the alternate array as well as the main one.
    EXPECT_EQ(palette.Alternate()[0], kRed);
    EXPECT_TRUE(palette.CanRedo());
    // One snapshot is from the edit (red), the other was pushed by Undo itself (green).
    EXPECT_EQ(palette.GetUndoCount(), 2);

    EXPECT_EQ(palette.Redo(), 4);
    EXPECT_EQ(palette.GetColor(0, 0), kGreen);
    EXPECT_FALSE(palette.CanRedo());
    // With nothing newer, Redo reports -1 and leaves the position alone.
    EXPECT_EQ(palette.Redo(), -1);
}

TEST(PaletteUndo, UndoAtTheOldestSnapshotKeepsTheColoursAndReturnsItsId)
{
    TestPalette palette;
    Start(palette, kRed);
    Edit(palette, 7, kGreen);
    EXPECT_EQ(palette.Undo(), 7);
    EXPECT_FALSE(palette.CanUndo());
    // At the oldest snapshot Undo has nowhere to go, yet it returns that snapshot's id rather than
    // -1; -1 means there is no history at all.
    EXPECT_EQ(palette.Undo(), 7);
    EXPECT_EQ(palette.GetColor(0, 0), kRed);
    EXPECT_TRUE(palette.CanRedo());
    EXPECT_EQ(palette.Redo(), 7);
    EXPECT_EQ(palette.GetColor(0, 0), kGreen);
}

TEST(PaletteUndo, WithNoHistoryUndoAndRedoDoNothing)
{
    TestPalette palette;
    Start(palette, kRed);
    EXPECT_EQ(palette.Undo(), -1);
    EXPECT_EQ(palette.Redo(), -1);
    EXPECT_EQ(palette.GetUndoId(), -1);
    EXPECT_EQ(palette.GetColor(0, 0), kRed);
}

// Undo and Redo both return the id of the snapshot they leave. The history is red (1), green (2),
// blue (3), plus black, which the first Undo stores under the last id, 3. Going back leaves black,
// blue and green and so returns 3, 3, 2; going forward leaves red, green and blue and returns 1,
// 2, 3.
TEST(PaletteUndo, ManyStepsGoBackAndForthInOrder)
{
    TestPalette palette;
    Start(palette, kRed);
    Edit(palette, 1, kGreen);
    Edit(palette, 2, kBlue);
    Edit(palette, 3, 0);
    EXPECT_EQ(palette.Undo(), 3);
    EXPECT_EQ(palette.GetColor(0, 0), kBlue);
    EXPECT_EQ(palette.Undo(), 3);
    EXPECT_EQ(palette.GetColor(0, 0), kGreen);
    EXPECT_EQ(palette.Undo(), 2);
    EXPECT_EQ(palette.GetColor(0, 0), kRed);
    EXPECT_EQ(palette.Redo(), 1);
    EXPECT_EQ(palette.Redo(), 2);
    EXPECT_EQ(palette.Redo(), 3);
    EXPECT_EQ(palette.GetColor(0, 0), 0u);
    EXPECT_FALSE(palette.CanRedo());
}

TEST(PaletteUndo, OneUndoLevelKeepsOnlyTheCurrentSnapshot)
{
    TestPalette palette;
    palette.SetUndoLevels(1);
    Start(palette, kRed);
    Edit(palette, 0, kGreen);
    Edit(palette, 0, kBlue);
    EXPECT_EQ(palette.GetUndoCount(), 1);
    // Undo stores blue first, and the limit of one snapshot pushes green out, so there is no older
    // state to show.
    palette.Undo();
    EXPECT_EQ(palette.GetColor(0, 0), kBlue);  // the only snapshot is the state just stored
    EXPECT_EQ(palette.GetUndoCount(), 1);
    palette.Undo();
    EXPECT_EQ(palette.GetColor(0, 0), kBlue);  // nothing older to step to
}

TEST(PaletteUndo, LevelsAreClampedAndTrimTheOldestSnapshots)
{
    // Levels are held between 1 and 500: 0 becomes 1 and 501 becomes 500.
    TestPalette palette;
    palette.SetUndoLevels(0);
    EXPECT_EQ(palette.GetUndoLevels(), 1);
    palette.SetUndoLevels(501);
    EXPECT_EQ(palette.GetUndoLevels(), 500);
    palette.SetUndoLevels(3);
    Start(palette, 0);
    for (DWORD i = 1; i <= 5; ++i)
        Edit(palette, static_cast<int>(i), WordToColor(static_cast<WORD>(i)));
    // Five edits pushed the states 0 to 4; the limit of 3 keeps 2, 3 and 4.
    EXPECT_EQ(palette.GetUndoCount(), 3);
    // Snapshots hold the states before edits 3, 4 and 5; the first Undo stores the newest
    // state on top, which trims one more: only the states before edits 4 and 5 remain.
    palette.Undo();
    EXPECT_EQ(palette.GetColor(0, 0), WordToColor(4));
    EXPECT_EQ(palette.GetUndoCount(), 3);
    // The history is now 3, 4, 5 and the position moves from 4 to 3, the oldest one left.
    palette.Undo();
    EXPECT_EQ(palette.GetColor(0, 0), WordToColor(3));
    EXPECT_FALSE(palette.CanUndo());
}

// Undoing twice reaches the oldest snapshot, which already holds red. A further edit then drops
// the two newer snapshots and adds none, since the state before it is stored; the id 9 is
// therefore not recorded and id 1 stays.
TEST(PaletteUndo, EditingAfterUndoingToTheOldestDiscardsRedoAndPushesNothing)
{
    TestPalette palette;
    Start(palette, kRed);
    Edit(palette, 1, kGreen);
    Edit(palette, 2, kBlue);
    palette.Undo();
    palette.Undo();
    ASSERT_EQ(palette.GetColor(0, 0), kRed);
    ASSERT_EQ(palette.GetUndoCount(), 3);
    Edit(palette, 9, 0);
    EXPECT_EQ(palette.GetUndoCount(), 1);
    EXPECT_FALSE(palette.CanRedo());
    EXPECT_EQ(palette.GetUndoId(), 1);
    EXPECT_EQ(palette.Undo(), 1);
    EXPECT_EQ(palette.GetColor(0, 0), kRed);
}

// The first Undo leaves red (1), green (2), blue (2) with green shown. The edit drops blue and
// pushes green again under id 5, so the history becomes red, green, green, and the next Undo adds
// black on top.
TEST(PaletteUndo, EditingAfterAnUndoReplacesTheRedoBranch)
{
    TestPalette palette;
    Start(palette, kRed);
    Edit(palette, 1, kGreen);
    Edit(palette, 2, kBlue);
    palette.Undo();  // back to green
    Edit(palette, 5, 0);
    EXPECT_FALSE(palette.CanRedo());
    EXPECT_EQ(palette.Undo(), 5);
    EXPECT_EQ(palette.GetColor(0, 0), kGreen);
    // The state the undo had reached was stored again by the new edit: one more step
    // shows it once more before the older states.
    EXPECT_EQ(palette.Undo(), 5);
    EXPECT_EQ(palette.GetColor(0, 0), kGreen);
    EXPECT_EQ(palette.Undo(), 2);
    EXPECT_EQ(palette.GetColor(0, 0), kRed);
    EXPECT_FALSE(palette.CanUndo());
}

TEST(PaletteUndo, CanUndoDuringALiveEditAndNeverRedo)
{
    TestPalette palette;
    Start(palette, kRed);
    Edit(palette, 0, kGreen);
    palette.Undo();
    ASSERT_TRUE(palette.CanRedo());
    // The palette stands at its oldest snapshot, where CanUndo would be false and CanRedo true;
    // the live edit flag reverses both answers.
    palette.SetLiveEditFlag(true);
    EXPECT_TRUE(palette.CanUndo());
    EXPECT_FALSE(palette.CanRedo());
}

// The modified flag follows the position in the history: it clears whenever the shown snapshot is
// the saved one, even when that is reached through Redo.
TEST(PaletteUndo, SavingMakesTheSavedStateASnapshotAndTracksModification)
{
    TestPalette palette;
    Start(palette, kRed);
    palette.MarkSaved();  // never edited: nothing pushed
    EXPECT_EQ(palette.GetUndoCount(), 0);
    EXPECT_FALSE(palette.IsPaletteModified());

    Edit(palette, 1, kGreen);  // the first snapshot is the saved state
    EXPECT_TRUE(palette.IsPaletteModified());
    Edit(palette, 2, kBlue);
    // Two edits stored red and green; saving stores blue as a third snapshot, so that the saved
    // state can be found again.
    palette.MarkSaved();
    EXPECT_EQ(palette.GetUndoCount(), 3);
    EXPECT_FALSE(palette.IsPaletteModified());
    EXPECT_FALSE(palette.CanRedo());

    palette.Undo();  // the closing snapshot is not pushed twice
    EXPECT_EQ(palette.GetUndoCount(), 3);
    EXPECT_EQ(palette.GetColor(0, 0), kGreen);
    EXPECT_TRUE(palette.IsPaletteModified());
    palette.Redo();
    EXPECT_EQ(palette.GetColor(0, 0), kBlue);
    EXPECT_FALSE(palette.IsPaletteModified());
}

TEST(PaletteUndo, UndoingANeverSavedPaletteToItsStartIsUnmodified)
{
    TestPalette palette;
    Start(palette, kRed);
    Edit(palette, 0, kGreen);
    Edit(palette, 0, kBlue);
    palette.Undo();
    EXPECT_TRUE(palette.IsPaletteModified());  // new and still something older
    palette.Undo();
    EXPECT_FALSE(palette.IsPaletteModified());  // back at the first, saved-as-new state
}

// 256 x 1 has as many entries as 16 x 16, yet the snapshots go: the history belongs to the shape,
// not to the entry count.
TEST(PaletteUndo, ResizeFreesTheHistory)
{
    TestPalette palette;
    Start(palette, kRed);
    Edit(palette, 0, kGreen);
    ASSERT_TRUE(palette.Resize(256, 1));
    EXPECT_EQ(palette.GetUndoCount(), 0);
    EXPECT_FALSE(palette.CanUndo());
    EXPECT_EQ(palette.Undo(), -1);
}

// --- Start Over ----------------------------------------------------------------------------

TEST(PaletteStartOver, ANewPaletteGoesBackToItsDefaultColours)
{
    TestPalette palette;
    Start(palette, kRed);
    Edit(palette, 0, kGreen);
    // Start Over must also end a live edit; a flag left on would keep the alternate array shown.
    palette.SetLiveEditFlag(true);
    // Without a path the colours come from the default palette of the current shape.
    ASSERT_TRUE(palette.StartOver(nullptr));
    EXPECT_EQ(palette.GetWidth(), 16);
    for (DWORD color : palette.Colors())
        ASSERT_EQ(color, 0u);  // no defaults folder: black
    EXPECT_EQ(palette.GetUndoCount(), 0);
    EXPECT_FALSE(palette.IsLiveEdit());
    EXPECT_FALSE(palette.IsPaletteModified());
    EXPECT_FALSE(palette.CanUndo());
}

TEST(PaletteStartOver, ASavedPaletteReReadsItsFile)
{
    TempFolder folder;
    const std::string path = folder.Path("saved.zcl");
    TestPalette palette;
    Start(palette, kRed);
    ASSERT_TRUE(palette.WriteNativePalette(path.c_str()));
    palette.MarkSaved();
    // Green exists in memory alone, so finding red afterwards proves that the file was read.
    Edit(palette, 0, kGreen);
    ASSERT_TRUE(palette.StartOver(path.c_str()));
    EXPECT_EQ(palette.GetColor(0, 0), kRed);
    EXPECT_EQ(palette.GetUndoCount(), 0);
    EXPECT_FALSE(palette.IsPaletteModified());
}

TEST(PaletteStartOver, AFileThatCannotBeReadLeavesThePaletteAsItWas)
{
    TempFolder folder;
    // Nothing is written under this name, so the read inside StartOver has to fail.
    const std::string path = folder.Path("gone.zcl");
    TestPalette palette;
    Start(palette, kRed);
    palette.MarkSaved();
    Edit(palette, 0, kGreen);
    MessageBoxRecorder recorder;
    // The history and the modified flag may be dropped only after the file has been read, or a
    // failed read would cost the user the edits.
    EXPECT_FALSE(palette.StartOver(path.c_str()));
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(palette.GetColor(0, 0), kGreen);
    EXPECT_TRUE(palette.IsPaletteModified());
    EXPECT_TRUE(palette.CanUndo());
}

// --- live grid colours ---------------------------------------------------------------------

TEST(PaletteColors, LiveGridColoursCoverTheShownPaletteOnly)
{
    std::vector<DWORD> grid(256);
    // These words run from 0x4000 to 0x40FF and so cannot be mistaken for the red (0x001F) that
    // fills the palette.
    for (int i = 0; i < 256; ++i)
        grid[i] = WordToColor(static_cast<WORD>(0x4000 + i));
    // The two 256-entry kinds take the whole grid and ignore the extended number. For 256 x 16 the
    // number picks a block of 256 entries: 3 covers 768 to 1023. The numbers 16 and -1 pick no
    // block, written here as -1, -1, a range that no entry falls into.
    const struct {
        int kind, extended, firstChanged, lastChanged;
    } cases[] = {
        {0, -1, 0, 255},   {1, 7, 0, 255},  {2, 0, 0, 255},  {2, 15, 15 * 256, 4095},
        {2, 3, 768, 1023}, {2, 16, -1, -1}, {2, -1, -1, -1},
    };
    for (const auto& c : cases) {
        TestPalette palette;
        ASSERT_TRUE(palette.CreateShape(c.kind));
        palette.Fill([](int) { return kRed; });
        // For extended palette 3, entry 0 lies outside the block and must turn red: the main
        // colours are copied over the whole alternate array before the grid colours go in.
        palette.GetAlternateColors()[0] = kBlue;  // a stale live colour is replaced
        palette.TakeLiveGridColors(grid.data(), c.extended);
        const std::vector<DWORD> live = palette.Alternate();
        for (int i = 0; i < palette.GetColorCount(); ++i) {
            const bool changed = i >= c.firstChanged && i <= c.lastChanged;
            // The grid starts again at 0 for each block, so entry 768 of extended palette 3 takes
            // grid[0] and entry 1023 takes grid[255].
            ASSERT_EQ(live[i], changed ? grid[i - c.firstChanged] : kRed)
                << c.kind << " " << c.extended << " entry " << i;
        }
        // The main colours stay as they are; the grid reaches the alternate array alone.
        for (DWORD color : palette.Colors())
            ASSERT_EQ(color, kRed);
    }

    // A shape the grid does not show only gets the plain copy.
    TestPalette odd;
    ASSERT_TRUE(odd.Resize(8, 8));
    odd.TakeLiveGridColors(grid.data(), 0);
    EXPECT_EQ(odd.Alternate(), odd.Colors());
}

TEST(PaletteShape, PaletteTypeTextNamesTheStandardAndExtendedPalettes)
{
    // The text is less strict than the type number: 32 x 8 has type -1 but is still named as a
    // 16x16 palette, while 8 x 8 has no name.
    const struct {
        int logicalWidth, logicalHeight, width, height;
        const char* text;
    } cases[] = {
        {16, 16, 16, 16, "Standard Palette (16x16)"}, {256, 1, 256, 1, "Standard Palette (256x1)"},
        {256, 1, 16, 16, "Standard Palette (256x1)"}, {256, 16, 256, 16, "Extended Palette"},
        {32, 8, 32, 8, "Standard Palette (16x16)"},   {8, 8, 8, 8, "unchanged"},
    };
    for (const auto& c : cases) {
        TestPalette palette;
        palette.SetLogicalSize(c.logicalWidth, c.logicalHeight);
        ASSERT_TRUE(palette.Resize(c.width, c.height));
        // When there is no name the call returns false and must leave the caller's text alone; the
        // preset word reveals any write.
        CString text = "unchanged";
        EXPECT_EQ(palette.GetPaletteTypeText(text), std::string(c.text) != "unchanged");
        EXPECT_STREQ(text, c.text) << c.width << "x" << c.height;
    }
}
