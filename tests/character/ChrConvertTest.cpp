// The conversions of the character bitmap as a whole, on real documents: optimisation with
// the open screens of the file renumbered, the used-character table, Resize Edit Area,
// colour remaps (mode 7 combined numbers), palette reorders, bit change tables and Save As
// BMP with its question before a file is replaced.
#include "ChrDocTestSupport.h"
#include "ScrDocTestSupport.h"

#include "app/DialogDriver.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "docbase/TessarinDocTemplate.h"
#include "character/ScrView.h"
#include "platform/Frame.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "tests/character/ChrDlgTestSupport.h"

#include <cstring>
#include <map>
#include <memory>

// A cell document as the application sees it: it follows the renumbering notices of its
// character file and records them.
class CRecordingCellDoc : public CDocument, public ILinkedFileUser
{
    // Lets the document template create this class from its runtime class.
    DECLARE_DYNCREATE(CRecordingCellDoc)
public:
    CString m_link;
    std::vector<DWORD> m_pairs;
    int m_notices = 0;
    CString GetLinkedCharacterPath() const override { return m_link; }
    // Copies the pairs, so they can be examined after the call whoever owns the array. A later
    // notice replaces the pairs, while m_notices keeps counting.
    void ApplyCharacterRenumbering(const DWORD* pairs, int count) override
    {
        ++m_notices;
        m_pairs.assign(pairs, pairs + count);
    }
};
IMPLEMENT_DYNCREATE(CRecordingCellDoc, CDocument)

namespace {

const char* const kChrPath = "C:\\work\\Tiles.zcg";

// A character document whose screens are the application's open screen documents.
class ConvertChrDoc : public TestChrDoc
{
public:
    CString m_bmpPath;  // the answer of the save dialog
    int m_currentPalette = 0;

protected:
    // Stands in for the file dialog, so SaveAsBmp runs without waiting for a user.
    CString AskBmpSavePath() override { return m_bmpPath; }
    int GetCurrentPalette(int) const override { return m_currentPalette; }
};

// Builds an application object with a document manager and two templates, so that the character
// document can find open screens and cells as in the running program. The documents made from the
// templates belong to them, while m_doc is a plain member with a view that records its hints.
class ChrConvert : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application comes first, since the manager and the templates are hung on it. Its
        // destructor deletes the manager, which in turn deletes the registered templates.
        m_app = std::make_unique<CTessarinApp>();
        m_app->m_pDocManager = new CSceneDocManager;
        m_app->m_newScrDocOption[0] = 32;
        m_app->m_newScrDocOption[1] = 32;
        m_app->m_newScrDocOption[2] = 0;
        m_template = new CTessarinDocTemplate(IDR_SCREEN_DOC, RUNTIME_CLASS(CScrDoc),
                                              RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CScrView));
        m_app->m_pDocManager->AddDocTemplate(m_template);
        m_app->m_pScreenTemplate = m_template;
        m_cellTemplate = new CTessarinDocTemplate(IDR_CELL_DOC, RUNTIME_CLASS(CRecordingCellDoc),
                                                  RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CScrView));
        m_app->m_pDocManager->AddDocTemplate(m_cellTemplate);
        m_app->m_pCellTemplate = m_cellTemplate;
        // m_doc is a member, not a heap object. Without this, removing its last view in TearDown
        // would make MFC close and delete it.
        m_doc.m_bAutoDelete = FALSE;
        m_doc.AddView(&m_view);
    }
    void TearDown() override
    {
        m_doc.RemoveView(&m_view);
        // Open screens and cells are closed while their templates and the application still exist;
        // resetting the application first would leave them nothing to close through.
        m_app->m_pDocManager->CloseAllDocuments(TRUE);
        m_app.reset();
    }
    // The character document in a mode and size, at kChrPath.
    void MakeCharacters(int mode, int width, int height)
    {
        MakeNewDocument(m_doc, mode, width, height);
        m_doc.SetPathName(kChrPath, FALSE);
    }
    // An open screen document of 32 x 32 cells linked to path.
    CScrDoc* MakeScreen(const char* path)
    {
        auto* screen = dynamic_cast<CScrDoc*>(m_template->CreateNewDocument());
        // CreateNewDocument builds the object and adds it to the template but does not initialise
        // it, so OnNewDocument is called by hand. The template owns the result and callers must
        // not delete it.
        if (!screen || !screen->OnNewDocument())
            return nullptr;
        screen->SetLinkedCharacter(path, false);
        return screen;
    }
    // Tile index gets a pattern of colours (seed) in a palette.
    void PutPattern(int index, int seed, int palette = 0)
    {
        ChrTile tile = m_doc.GetImage()->GetTile(index);
        // Equal seeds give equal pixels, which is how the tests make duplicates. Seed 3 starts 3,
        // 6, 9, 12, 15, 2 (18 % 16). Values stay within 0 to 15, and a seed from 1 to 15 is never
        // blank because the first pixel equals the seed.
        for (int i = 0; i < 64; ++i)
            tile.pixels[i] = static_cast<BYTE>((i * seed + seed) % 16);
        tile.palette = static_cast<BYTE>(palette);
        m_doc.GetImage()->SetTile(index, tile, true);
    }
    ChrTile Tile(int index) { return m_doc.GetImage()->GetTile(index); }

    MessageBoxRecorder m_boxes;
    OnePaletteLinks m_links;
    ChosenColor m_colour;
    std::unique_ptr<CTessarinApp> m_app;
    CDocTemplate* m_template = nullptr;
    CDocTemplate* m_cellTemplate = nullptr;
    ConvertChrDoc m_doc;
    HintView m_view;
};

// Starts with pattern A, A mirrored, B, A. Merging copies and mirror images and then closing the
// gaps leaves A at 0 and B at 1, so the old numbers 0, 1, 2, 3 become 0, 0, 1, 0.
TEST_F(ChrConvert, OptimisationRenumbersTheOpenScreensOfThisFileOnly)
{
    MakeCharacters(7, 4, 1);
    PutPattern(0, 3);
    PutPattern(2, 5);
    PutPattern(3, 3);  // a duplicate of 0
    ChrTile mirrored = Tile(0);
    // Column c takes the pixel of column 7 - c in the same row, a horizontal mirror image.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            mirrored.pixels[r * 8 + c] = Tile(0).pixels[r * 8 + 7 - c];
    m_doc.GetImage()->SetTile(1, mirrored, true);
    // Records the prepared tiles as an undo step, so that Undo after the optimisation returns to
    // exactly this state.
    m_doc.PushUndo();
    const std::vector<BYTE> before = TileContents(m_doc);
    const int steps = m_doc.GetUndoStepCount();

    CScrDoc* linked = MakeScreen("c:\\WORK\\tiles.zcg");  // case is ignored
    CScrDoc* other = MakeScreen("C:\\work\\Other.zcg");
    ASSERT_NE(linked, nullptr);
    ASSERT_NE(other, nullptr);
    const int characters[] = {0, 1, 2, 3, 900};  // 900: beyond the bitmap
    for (int x = 0; x < 5; ++x) {
        // The linked cells carry palette 1 to show that renumbering leaves it alone. Cell 1 starts
        // with its horizontal flip set: on a mirrored character that already looks like A.
        linked->SetCell(x, 0, Cell(characters[x], 1, x == 1 ? 1 : 0, 0));
        other->SetCell(x, 0, Cell(characters[x]));
    }
    const int otherSteps = other->GetUndoStepCount();

    ASSERT_TRUE(m_doc.OptimizeCharacters(ChrOptimizeChoice{}));

    // Cell 1 shows the flip rule: character 1 becomes 0 and its flip 1 is toggled to 0. Cell 4
    // keeps 900, as there is no such character to renumber.
    struct Expected {
        int character, hFlip, vFlip;
    } expected[] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {900, 0, 0}};
    for (int x = 0; x < 5; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(linked->GetCell(x, 0)->character, expected[x].character);
        EXPECT_EQ(linked->GetCell(x, 0)->hFlip, expected[x].hFlip);  // cell 1 was mirrored: toggled back
        EXPECT_EQ(linked->GetCell(x, 0)->vFlip, expected[x].vFlip);
        EXPECT_EQ(linked->GetCell(x, 0)->palette, 1);
        EXPECT_EQ(other->GetCell(x, 0)->character, characters[x]);
    }
    EXPECT_EQ(other->GetUndoStepCount(), otherSteps);
    // Each tile takes 65 bytes in the saved contents, its 64 pixels after one leading byte, so the
    // pixels of old character 2 start at 2 * 65 + 1 = 131.
    EXPECT_EQ(0, std::memcmp(Tile(1).pixels, before.data() + 2 * 65 + 1, 64));  // B moved to 1
    EXPECT_EQ(m_doc.GetUndoStepCount(), steps + 1);
    EXPECT_EQ(m_view.m_hints.back().hint, CChrDoc::HintRedrawAll);
    // The document's undo takes back its own bitmap only.
    ASSERT_TRUE(m_doc.Undo());
    EXPECT_EQ(TileContents(m_doc), before);
    // Cell 2 still holds the new number 1 after the undo, so a screen has to be undone on its own.
    EXPECT_EQ(linked->GetCell(2, 0)->character, 1);
}

TEST_F(ChrConvert, TheOptimiseCommandAsksTheDialogAndCancelChangesNothing)
{
    MakeCharacters(7, 4, 1);
    PutPattern(1, 3);
    PutPattern(3, 3);
    m_doc.PushUndo();
    const std::vector<BYTE> before = TileContents(m_doc);
    const int steps = m_doc.GetUndoStepCount();
    CScrDoc* screen = MakeScreen(kChrPath);
    ASSERT_NE(screen, nullptr);
    screen->SetCell(0, 0, Cell(3));
    DialogDriver driver;
    // Queued before the command, because OnCmdMsg does not return until the modal dialog has
    // closed.
    driver.Then([](HWND d) { chrdlg::Post(d, IDCANCEL); });
    m_doc.OnCmdMsg(CChrDoc::CmdOptimize, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(TileContents(m_doc), before);
    EXPECT_EQ(m_doc.GetUndoStepCount(), steps);
    EXPECT_EQ(screen->GetCell(0, 0)->character, 3);
    // Execute with the default choices: 3 is a copy of 1 and takes its number.
    bool regionEnabled = true;
    driver.Then([&](HWND d) {
        regionEnabled = chrdlg::Enabled(d, IDC_CHR_COMP_REGION_ONLY);
        chrdlg::Post(d, IDOK);
    });
    m_doc.OnCmdMsg(CChrDoc::CmdOptimize, CN_COMMAND, nullptr, nullptr);
    EXPECT_FALSE(regionEnabled);  // no selection
    EXPECT_EQ(screen->GetCell(0, 0)->character, 1);
    EXPECT_EQ(m_doc.GetUndoStepCount(), steps + 1);
}

// Bit 0 of a table entry marks a character as used. Character 2 is named by a cell and 0 is the
// clear code, so deleting unused characters blanks 1 and 3.
TEST_F(ChrConvert, DeletingUnusedCharactersConsultsOpenScreensAndSkipsNumbersBeyondTheBitmap)
{
    struct Case {
        bool deleteUnused;
        bool keptBlank[4];  // whether each character is blank afterwards
    } cases[] = {
        {false, {false, false, false, false}},
        {true, {false, true, false, true}},
    };
    MakeCharacters(7, 4, 1);
    CScrDoc* screen = MakeScreen(kChrPath);
    ASSERT_NE(screen, nullptr);
    screen->SetCell(0, 0, Cell(2));
    screen->SetCell(1, 0, Cell(1000));  // beyond the 4 characters: no write past the table
    screen->SetClearCode(Cell(0));
    const std::vector<BYTE> used = m_doc.CollectUsedCharacters();
    ASSERT_EQ(used.size(), 4u);
    EXPECT_EQ(used[0] & 1, 1);
    EXPECT_EQ(used[1] & 1, 0);
    EXPECT_EQ(used[2] & 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleteUnused);
        // Puts all four patterns back for the round, so blank tiles afterwards can come from this
        // optimisation alone. Seeds 2 to 5 also make the tiles differ from each other.
        for (int i = 0; i < 4; ++i)
            PutPattern(i, i + 2);
        ChrOptimizeChoice choice;
        // Without compressing or merging, tiles keep their numbers and the result can be checked
        // by index.
        choice.compress = false;
        choice.deleteDuplicates = false;
        choice.deleteUnused = c.deleteUnused;
        ASSERT_TRUE(m_doc.OptimizeCharacters(choice));
        for (int i = 0; i < 4; ++i) {
            const ChrTile tile = Tile(i);
            const bool blank = std::all_of(tile.pixels, tile.pixels + 64, [](BYTE b) { return b == 0; });
            EXPECT_EQ(blank, c.keptBlank[i]) << i;
        }
    }
}

TEST_F(ChrConvert, OptimisingTheSelectedRegionKeepsTheRestAndLiftsTheSelectionAgain)
{
    MakeCharacters(7, 4, 1);
    PutPattern(0, 3);
    PutPattern(2, 3);
    PutPattern(3, 3);
    // The rectangle is in dots and includes its last column: 16 / 8 = 2 and 31 / 8 = 3 in the top
    // row.
    ASSERT_EQ(m_doc.BeginFloatingSelection(16, 0, 31, 7), 1);  // characters 2 and 3
    ChrOptimizeChoice choice;
    choice.regionOnly = true;
    ASSERT_TRUE(m_doc.OptimizeCharacters(choice));
    ASSERT_TRUE(m_doc.HasFloatingSelection());
    EXPECT_EQ(m_doc.GetSelectionRect().left, 16);
    EXPECT_EQ(m_doc.GetSelectionRect().right, 31);
    // Puts the lifted dots back into the bitmap, so the tiles can be read with the optimised
    // contents.
    m_doc.EndFloatingSelection(true);
    // Character 0 lies outside the region: it stays and 2 is not matched against it; 3 is
    // a copy of 2 and goes, 2 stays where the region begins.
    EXPECT_EQ(0, std::memcmp(Tile(0).pixels, Tile(2).pixels, 64));
    const ChrTile last = Tile(3);
    EXPECT_TRUE(std::all_of(last.pixels, last.pixels + 64, [](BYTE b) { return b == 0; }));
}

// A character keeps its column and row, so its number changes with the width. 33 is column 1, row
// 1 of 32 and becomes 1 * 16 + 1 = 17; 47 is column 15, row 1 and becomes 31. Columns from 16 on
// are cut off, and cells that named them get 0, as with 16, 20 and 1023.
TEST_F(ChrConvert, ResizeEditAreaRenumbersScreensClearsUndoAndResizesTheViews)
{
    MakeCharacters(7, 32, 32);
    PutPattern(5, 3, 2);
    PutPattern(33, 5, 4);
    m_doc.PushUndo();
    const ChrTile five = Tile(5), thirtyThree = Tile(33);
    CScrDoc* screen = MakeScreen(kChrPath);
    ASSERT_NE(screen, nullptr);
    struct Case {
        int oldCharacter, newCharacter;
    } cases[] = {{5, 5}, {20, 0}, {33, 17}, {1023, 0}, {16, 0}, {47, 31}};
    // The horizontal flip is set so that the test can show a resize changes numbers without
    // touching flips.
    for (int i = 0; i < 6; ++i)
        screen->SetCell(i, 0, Cell(cases[i].oldCharacter, 0, 1, 0));
    // Two cell documents, one linked to this file and one to another, show that the link path
    // decides who is notified.
    auto* cells = dynamic_cast<CRecordingCellDoc*>(m_cellTemplate->CreateNewDocument());
    auto* otherCells = dynamic_cast<CRecordingCellDoc*>(m_cellTemplate->CreateNewDocument());
    ASSERT_NE(cells, nullptr);
    ASSERT_NE(otherCells, nullptr);
    cells->m_link = kChrPath;
    otherCells->m_link = "C:\\work\\Other.zcg";

    ASSERT_TRUE(m_doc.ResizeEditArea(16, 32));

    // The cells hear every moved character as (new << 16 | old); the other file's do not.
    EXPECT_EQ(otherCells->m_notices, 0);
    ASSERT_EQ(cells->m_notices, 1);
    std::map<int, int> moved;
    // The low 16 bits are the old number and the high bits the new one: 33 to 17 arrives as
    // 0x00110021.
    for (DWORD pair : cells->m_pairs)
        moved[static_cast<int>(pair & 0xFFFF)] = static_cast<int>(pair >> 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldCharacter);
        // Character 5 lies in row 0 and keeps its number, so it must not appear among the pairs.
        if (c.oldCharacter == c.newCharacter)
            EXPECT_EQ(moved.count(c.oldCharacter), 0u);
        else
            EXPECT_EQ(moved[c.oldCharacter], c.newCharacter);
    }

    EXPECT_EQ(m_doc.GetWidthInCharacters(), 16);
    EXPECT_EQ(m_doc.GetHeightInCharacters(), 32);
    EXPECT_EQ(m_doc.GetColorMode(), 7);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].oldCharacter);
        EXPECT_EQ(screen->GetCell(i, 0)->character, cases[i].newCharacter);
        EXPECT_EQ(screen->GetCell(i, 0)->hFlip, 1);
    }
    EXPECT_EQ(0, std::memcmp(Tile(5).pixels, five.pixels, 64));
    EXPECT_EQ(Tile(5).palette, 2);
    EXPECT_EQ(0, std::memcmp(Tile(17).pixels, thirtyThree.pixels, 64));  // (1, 1)
    EXPECT_EQ(Tile(17).palette, 4);
    // The one remaining step is the resized state itself, so there is nothing to go back to.
    EXPECT_EQ(m_doc.GetUndoStepCount(), 1);
    EXPECT_FALSE(m_doc.CanUndo());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.IsFreeSize());
    EXPECT_STREQ(m_doc.GetLinkedPalettePath(), "C:\\palettes\\colors.zcl");
    EXPECT_EQ(m_view.m_hints.back().hint, CChrDoc::HintSizeChanged);
    // The same size or no size changes nothing.
    EXPECT_FALSE(m_doc.ResizeEditArea(16, 32));
    EXPECT_FALSE(m_doc.ResizeEditArea(0, 5));
    EXPECT_EQ(m_doc.GetWidthInCharacters(), 16);
}

// An entry is old number, new number and flip bits, where bit 0 toggles the horizontal and bit 1
// the vertical flip. An entry of -1 ends the list. A step is recorded even if no cell changes.
TEST_F(ChrConvert, ScreenRenumberingTogglesFlipsMarksCellsAndRecordsAStepEvenWhenEmpty)
{
    CScrDoc* screen = MakeScreen(kChrPath);
    ASSERT_NE(screen, nullptr);
    screen->SetCell(0, 0, Cell(7, 0, 1, 1));
    screen->SetCell(1, 0, Cell(8));
    screen->SetClearCode(Cell(7));
    const int steps = screen->GetUndoStepCount();
    // Cell 0 has both flips set and entry {7, 3, 3} toggles both off. Cell 1 has none, and {8, 2,
    // 1} turns its horizontal flip on.
    screen->ApplyRenumber({{7, 3, 3}, {7, 9, 0}, {8, 2, 1}, {-1, -1, 0}});
    EXPECT_EQ(screen->GetCell(0, 0)->character, 3);  // the first entry for 7 applies
    EXPECT_EQ(screen->GetCell(0, 0)->hFlip, 0);
    EXPECT_EQ(screen->GetCell(0, 0)->vFlip, 0);
    EXPECT_EQ(screen->GetCell(1, 0)->character, 2);
    EXPECT_EQ(screen->GetCell(1, 0)->hFlip, 1);
    // The clear code is renumbered along with the cells; otherwise it would go on naming old
    // character 7.
    EXPECT_EQ(screen->GetClearCode().character, 3);
    EXPECT_NE(screen->GetCell(0, 0)->marks, 0);
    EXPECT_EQ(screen->GetUndoStepCount(), steps + 1);
    // The list ends at its first entry, so 3 is not changed to 5, yet the undo count still rises
    // by one.
    screen->ApplyRenumber({{-1, -1, 0}, {3, 5, 0}});
    EXPECT_EQ(screen->GetCell(0, 0)->character, 3);
    EXPECT_EQ(screen->GetUndoStepCount(), steps + 2);
}

// A colour table (new position -> old) that exchanges two numbers.
std::vector<int> Exchange(int a, int b)
{
    std::vector<int> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = i;
    table[a] = b;
    table[b] = a;
    return table;
}

TEST_F(ChrConvert, ColourRemapsFollowTheColourModes)
{
    struct Case {
        const char* name;
        int mode;
        int tilePalette;
        int colour;
        std::vector<int> table;
        int remapPalette;
        int expectPalette, expectColour;
    } cases[] = {
        // Mode 7 maps combined numbers: palette 2 colour 5 to 0x35 moves into palette 3.
        {"mode 7 moves the dot", 7, 2, 5, Exchange(0x25, 0x35), 0, 3, 5},
        {"mode 7 other palette", 7, 1, 5, Exchange(0x25, 0x35), 0, 1, 5},
        {"mode 6 every colour", 6, 0, 0x25, Exchange(0x25, 0x35), 0, 0, 0x35},
        {"mode 8 its palette", 8, 4, 0x25, Exchange(0x25, 0x35), 4, 4, 0x35},
        {"mode 8 another palette", 8, 4, 0x25, Exchange(0x25, 0x35), 5, 4, 0x25},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeCharacters(c.mode, 2, 1);
        ChrTile tile = Tile(0);
        tile.palette = static_cast<BYTE>(c.tilePalette);
        // Pixel 9 is column 1, row 1 (1 * 8 + 1), the dot read back below.
        tile.pixels[9] = static_cast<BYTE>(c.colour);
        m_doc.GetImage()->SetTile(0, tile, true);
        m_doc.PushUndo();
        const int steps = m_doc.GetUndoStepCount();
        ASSERT_TRUE(m_doc.RemapColors(c.table, c.remapPalette));
        EXPECT_EQ(DotAt(m_doc, 1, 1), std::make_pair(c.expectPalette, c.expectColour));
        EXPECT_EQ(m_doc.GetUndoStepCount(), steps + 1);
    }
}

// With two old colours sent to 3 the table is no permutation and has no inverse. Read as old to
// new, 7 becomes 3 and 3 stays; read the other way, nothing would say where old colour 3 and old
// colour 7 both go.
TEST_F(ChrConvert, ACombiningTableIsTakenAsOldToNewAndNotInverted)
{
    MakeCharacters(6, 2, 1);
    ChrTile tile = Tile(0);
    tile.pixels[0] = 7;
    tile.pixels[1] = 3;
    m_doc.GetImage()->SetTile(0, tile, true);
    std::vector<int> combine(256);
    for (int i = 0; i < 256; ++i)
        combine[i] = i;
    combine[7] = 3;  // colour 7 duplicated colour 3
    ASSERT_TRUE(m_doc.RemapColors(combine, 0));
    EXPECT_EQ(Tile(0).pixels[0], 3);
    EXPECT_EQ(Tile(0).pixels[1], 3);
    // A table with fewer than 256 entries is refused.
    EXPECT_FALSE(m_doc.RemapColors(std::vector<int>(16, 0), 0));  // a short table
}

TEST_F(ChrConvert, RemapsReachTheFloatingSelectionAndWhatLiesUnderIt)
{
    MakeCharacters(7, 2, 1);
    ChrTile tile = Tile(0);
    tile.palette = 2;
    tile.pixels[0] = 5;
    m_doc.GetImage()->SetTile(0, tile, true);
    ASSERT_EQ(m_doc.BeginFloatingSelection(0, 0, 1, 1), 1);
    ASSERT_TRUE(m_doc.RemapColors(Exchange(0x25, 0x35), 0));
    // Two entries are needed for the first dot: its colour, then its palette. 0x25 became 0x35, so
    // they read 5 and 3.
    ASSERT_GE(m_doc.GetSelectionDots().size(), 2u);
    EXPECT_EQ(m_doc.GetSelectionDots()[0], 5);
    EXPECT_EQ(m_doc.GetSelectionDots()[1], 3);
    // Under the lifted dot lies colour 0 of palette 2: combined 0x20 stays.
    EXPECT_EQ(m_doc.GetUnderSelectionDots()[1], 2);
}

TEST_F(ChrConvert, ReorderingPalettesMovesCharacterPalettesOrColourGroupsInMode6)
{
    std::vector<int> order(16);
    for (int i = 0; i < 16; ++i)
        order[i] = i;
    // order[position] names the old palette that moves there, so order[1] is 4 and order[4] is 1.
    std::swap(order[1], order[4]);  // palette 4 goes to position 1 and 1 to 4
    MakeCharacters(7, 2, 1);
    PutPattern(0, 3, 4);
    PutPattern(1, 3, 0);
    ASSERT_TRUE(m_doc.ReorderPalettesTo(order));
    EXPECT_EQ(Tile(0).palette, 1);
    EXPECT_EQ(Tile(1).palette, 0);

    MakeCharacters(6, 2, 1);
    ChrTile tile = Tile(0);
    // In mode 6 the high four bits are the colour group and the low four the colour within it.
    // Groups 4 and 1 change places, so 0x47 becomes 0x17 and the reverse, while group 2 stays.
    tile.pixels[0] = 0x47;
    tile.pixels[1] = 0x17;
    tile.pixels[2] = 0x27;
    m_doc.GetImage()->SetTile(0, tile, true);
    ASSERT_TRUE(m_doc.ReorderPalettesTo(order));
    EXPECT_EQ(Tile(0).pixels[0], 0x17);
    EXPECT_EQ(Tile(0).pixels[1], 0x47);
    EXPECT_EQ(Tile(0).pixels[2], 0x27);
    EXPECT_EQ(Tile(0).palette, 0);
    // Position 1 holds 4 as well, so 4 appears twice and 0 is missing; the reorder is refused.
    order[0] = 4;  // not a permutation
    EXPECT_FALSE(m_doc.ReorderPalettesTo(order));
}

// A bit change table of n numbers with pairs applied.
std::vector<int> BitTable(int n, std::initializer_list<std::pair<int, int>> pairs)
{
    // Entry 0 holds the count n and the entry for number i sits at i + 1, hence the extra element.
    // Numbers not named in pairs map to themselves, and a pair works in one direction.
    std::vector<int> table(static_cast<size_t>(n) + 1);
    table[0] = n;
    for (int i = 0; i < n; ++i)
        table[static_cast<size_t>(i) + 1] = i;
    for (const auto& p : pairs)
        table[static_cast<size_t>(p.first) + 1] = p.second;
    return table;
}

TEST_F(ChrConvert, BitChangeTablesApplyToTheBitmapOrTheSelection)
{
    struct Case {
        int mode, tilePalette, colour;
        std::vector<int> table;
        int palette;
        int expectColour;
    } cases[] = {
        {7, 2, 5, BitTable(256, {{0x25, 0x2A}}), 0, 0xA},
        {6, 0, 0x25, BitTable(256, {{0x25, 0x80}}), 0, 0x80},
        {8, 3, 0x25, BitTable(4096, {{0x325, 0x3F0}}), 3, 0xF0},
        {8, 3, 0x25, BitTable(4096, {{0x325, 0x3F0}}), 2, 0x25},  // another palette
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.mode);
        MakeCharacters(c.mode, 2, 1);
        ChrTile tile = Tile(1);
        tile.palette = static_cast<BYTE>(c.tilePalette);
        tile.pixels[0] = static_cast<BYTE>(c.colour);
        m_doc.GetImage()->SetTile(1, tile, true);
        // The call succeeds even when the palette does not match and no dot changes, as in the
        // last case.
        ASSERT_TRUE(m_doc.ApplyBitChangeTable(c.table, c.palette));
        // Tile 1 starts at column 8, so its first pixel is dot (8, 0).
        EXPECT_EQ(DotAt(m_doc, 8, 0), std::make_pair(c.tilePalette, c.expectColour));
    }
    // On a selection: its dots change, the bitmap under it waits for the commit.
    MakeCharacters(7, 2, 1);
    ChrTile tile = Tile(0);
    tile.palette = 1;
    tile.pixels[0] = 4;
    m_doc.GetImage()->SetTile(0, tile, true);
    // Palette -1 directs the table at the floating selection, so the call fails until one has been
    // lifted.
    EXPECT_FALSE(m_doc.ApplyBitChangeTable(BitTable(256, {{0x14, 0x16}}), -1));  // no selection
    ASSERT_EQ(m_doc.BeginFloatingSelection(0, 0, 3, 3), 1);
    // Palette 1, colour 4 is 0x14; 0x16 is colour 6 in the same palette, which is what the
    // selection and later the bitmap show.
    ASSERT_TRUE(m_doc.ApplyBitChangeTable(BitTable(256, {{0x14, 0x16}}), -1));
    EXPECT_EQ(m_doc.GetSelectionDots()[0], 6);
    m_doc.EndFloatingSelection(true);
    EXPECT_EQ(DotAt(m_doc, 0, 0), std::make_pair(1, 6));
    // The first entry promises five numbers but two follow, so the table is refused instead of
    // being read past its end.
    EXPECT_FALSE(m_doc.ApplyBitChangeTable({5, 1, 2}, 0));  // shorter than it claims
}

TEST_F(ChrConvert, SaveAsBmpAsksBeforeReplacingAFile)
{
    TempFolder folder;
    MakeCharacters(7, 2, 1);
    PutPattern(0, 3);
    m_doc.RefreshImage();
    const std::string path = folder.Path("tiles.bmp");
    m_doc.m_bmpPath = path.c_str();
    // The folder is new and holds no such file, so the save goes through without a question.
    ASSERT_TRUE(m_doc.SaveAsBmp());
    EXPECT_EQ(m_boxes.Count(), 0u);
    CDibImage written;
    ASSERT_TRUE(written.ReadBmp(path.c_str()));
    // Two characters of 8 dots side by side make 16 x 8.
    EXPECT_EQ(written.GetWidth(), 16);
    EXPECT_EQ(written.GetHeight(), 8);

    struct Case {
        int answer;
        bool written;
    } cases[] = {{IDNO, false}, {IDYES, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        DeleteFileA(path.c_str());
        // The file is opened without sharing, so it must be closed again before SaveAsBmp can
        // replace it.
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD done = 0;
        WriteFile(file, "old", 3, &done, nullptr);
        CloseHandle(file);
        // Clears the earlier messages, so the count below covers this round alone.
        m_boxes.Clear();
        m_boxes.Answer(c.answer);
        EXPECT_EQ(m_doc.SaveAsBmp(), c.written);
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_NE(m_boxes.Last().text.Find("tiles.bmp"), -1);
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
        // The old file is 3 bytes and a bitmap's headers alone are longer, so the size tells
        // whether it was replaced: No leaves 3 bytes, Yes gives more.
        EXPECT_EQ(data.nFileSizeLow > 3, c.written);
    }
    m_doc.m_bmpPath.Empty();  // the dialog cancelled
    EXPECT_FALSE(m_doc.SaveAsBmp());
}

}  // namespace
