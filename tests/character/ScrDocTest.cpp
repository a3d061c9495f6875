// The screen document: the grid and its bounds, new screens, open and save of ".zsc" and
// ".vsc" with the character link, damaged files refused with nothing applied, the ".ksc"
// import, block render images, change marks and the clear code.
#include "ScrDocTestSupport.h"

#include "res/resource.h"
#include "platform/CommonDialogs.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <memory>

namespace {

// A screen linked to an open character document (of a colour mode) whose palette is open.
class ScrDocFixture : public ::testing::Test
{
protected:
    // Replaces the character document and gives it tiles that can be told apart by their first
    // dot. Call it before MakeScreen, which takes the link path from m_chr.
    void MakeCharacters(int mode, int width = 16, int height = 16)
    {
        m_chr = std::make_unique<TestChrDoc>();
        MakeNewDocument(*m_chr, mode, width, height);
        // The path lies in the test's own folder, but only the name is set here and no file is
        // written. FALSE keeps it out of the recent file list.
        m_chr->SetPathName(m_folder.Path("tiles.zcg").c_str(), FALSE);
        // Every tile of its own: dot (0, 0) of tile n holds n % 200 + 1.
        CChrImage* image = m_chr->GetImage();
        for (int i = 0; i < image->GetTileCount(); ++i) {
            ChrTile tile = image->GetTile(i);
            // The value runs from 1 to 200 and is never 0, so a painted tile differs from a blank
            // one at this dot. Tile 5 holds 6, and tile 200 starts again at 1.
            tile.pixels[0] = static_cast<BYTE>(i % 200 + 1);
            // Index 63 is the last dot, (7, 7).
            tile.pixels[63] = 7;
            image->SetTile(i, tile, true);
        }
        // The list is set anew because the document it pointed to before was deleted by the
        // assignment to m_chr.
        m_doc.m_characters = {m_chr.get()};
    }
    // Makes m_doc from a free size. Only size, affine flag and link path are touched, so other
    // choices set before the call survive. With link false, or without characters, the path in the
    // choice stays as it was.
    void MakeScreen(int width, int height, int affine, bool link = true)
    {
        m_doc.m_choice.freeSize = true;
        m_doc.m_choice.freeWidth = width;
        m_doc.m_choice.freeHeight = height;
        m_doc.m_choice.affine = affine;
        if (link && m_chr)
            m_doc.m_choice.characterPath = m_chr->GetPathName();
        // A failing ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(m_doc.OnNewDocument());
    }

    MessageBoxRecorder m_boxes;
    OnePaletteLinks m_links;
    TempFolder m_folder;
    std::unique_ptr<TestChrDoc> m_chr;
    // Declared after m_chr so that it is destroyed first, as it holds a plain pointer to that
    // document.
    TestScrDoc m_doc;
};

// A side may be 1 to 1024 cells, and an affine grid must be square. The sides have to be checked
// before they are multiplied: in 32 bits 0x10000 * 0x10000 wraps to 0, and 0x7FFFFFFF * 2
// overflows a signed int.
TEST(ScrDoc, GridIsBoundedBeforeAnythingIsMade)
{
    struct Case {
        int width, height, affine;
        bool made;
    } cases[] = {{1, 1, 0, true},   {1024, 1024, 1, true},        {0, 5, 0, false},
                 {5, -1, 0, false}, {1025, 1, 0, false},          {64, 32, 1, false},
                 {32, 32, 1, true}, {0x10000, 0x10000, 0, false}, {0x7FFFFFFF, 2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        TestScrDoc doc;
        // A grid made first shows that a refused size leaves the old one, 3 x 2, in place.
        ASSERT_TRUE(doc.CreateGrid(3, 2, 0));
        EXPECT_EQ(doc.CreateGrid(c.width, c.height, c.affine) != FALSE, c.made);
        EXPECT_EQ(doc.GetWidth(), c.made ? c.width : 3);
        EXPECT_EQ(doc.GetHeight(), c.made ? c.height : 2);
    }
}

TEST(ScrDoc, BlocksCoverTheGridInSidesOf128)
{
    TestScrDoc doc;
    ASSERT_TRUE(doc.CreateGrid(129, 129, 0));
    // The count is rounded up: 129 cells need a second block for the last column, while 128 below
    // still fit in one.
    EXPECT_EQ(doc.GetBlocksAcross(), 2);
    EXPECT_EQ(doc.GetBlocksDown(), 2);
    ASSERT_TRUE(doc.CreateGrid(128, 10, 0));
    EXPECT_EQ(doc.GetBlocksAcross(), 1);
    EXPECT_EQ(doc.GetBlocksDown(), 1);
    // Cells of a new grid all start as cleared ones.
    for (const CScrCell& cell : doc.GetCells())
        ASSERT_EQ(cell.cleared, 1);
}

TEST_F(ScrDocFixture, NewScreenTakesTheChoiceAndIsUnmodified)
{
    MakeCharacters(6);
    // The clear character is a text read as hexadecimal. It is set before MakeScreen, which leaves
    // it alone.
    m_doc.m_choice.clearCharacter = "0x01f";
    m_doc.m_choice.gridWidth = 4;
    m_doc.m_choice.gridOn = true;
    MakeScreen(40, 24, 0);
    EXPECT_EQ(m_doc.GetWidth(), 40);
    EXPECT_EQ(m_doc.GetHeight(), 24);
    EXPECT_EQ(m_doc.GetClearCode().character, 0x1F);
    // Cells nobody has set already carry the character of the clear code.
    EXPECT_EQ(m_doc.GetCell(3, 3)->character, 0x1F);
    EXPECT_EQ(m_doc.GetGridWidth(), 4);
    EXPECT_TRUE(m_doc.IsGridOn());
    EXPECT_EQ(m_doc.GetLinkedCharacterDoc(), m_chr.get());
    EXPECT_TRUE(m_doc.HasLinkedCharacter());
    EXPECT_FALSE(m_doc.IsModified());
    // The one step is the starting state, so an untouched screen counts 1, not 0.
    EXPECT_EQ(m_doc.GetUndoStepCount(), 1);
    EXPECT_EQ(m_doc.m_opened, 1);
    EXPECT_STREQ(m_doc.GetPathName(), "C:\\screens\\Screen1.zsc");
}

TEST_F(ScrDocFixture, NewAffineScreenMustBeSquare)
{
    m_doc.m_choice.freeSize = true;
    m_doc.m_choice.freeWidth = 32;
    // 32 x 16 is within the bounds; it is refused only because an affine screen must be square.
    m_doc.m_choice.freeHeight = 16;
    m_doc.m_choice.affine = 1;
    EXPECT_FALSE(m_doc.OnNewDocument());
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, static_cast<UINT>(IDS_SCR_NOT_CREATED));
    m_doc.m_cancel = true;
    EXPECT_FALSE(m_doc.OnNewDocument());
}

// The stored state of a screen, to compare a reopened one.
void ExpectSameScreen(CScrDoc& a, CScrDoc& b)
{
    // Modified flag, path name and undo steps are left out, as they are not part of what a file
    // stores. The caller checks them itself.
    EXPECT_EQ(a.GetWidth(), b.GetWidth());
    EXPECT_EQ(a.GetHeight(), b.GetHeight());
    EXPECT_EQ(a.IsAffine(), b.IsAffine());
    ExpectSameCells(a.GetCells(), b.GetCells());
    EXPECT_TRUE(a.GetClearCode().SameContent(b.GetClearCode()));
    EXPECT_STREQ(a.GetLinkedCharacterPath(), b.GetLinkedCharacterPath());
    EXPECT_STREQ(a.GetComment(), b.GetComment());
}

// Fills a screen with characters, palettes and flips, some cells cleared.
void Paint(CScrDoc& doc, int maxCharacter)
{
    // Cells where x + y is a multiple of 4, such as (0, 0), (4, 0) and (3, 1), stay cleared, so
    // that a saved screen holds both kinds of cell.
    for (int y = 0; y < doc.GetHeight(); ++y)
        for (int x = 0; x < doc.GetWidth(); ++x)
            if ((x + y) % 4 != 0) {
                // The attributes follow from the cell index. In a screen 48 wide, cell (1, 1) has
                // index 49 and gets character 49, palette 1, a horizontal flip and no vertical
                // one, as 49 / 3 is 16.
                const int i = x + y * doc.GetWidth();
                doc.SetCell(x, y,
                            doc.IsAffine() ? Cell(i % maxCharacter)
                                           : Cell(i % maxCharacter, i % 16, i % 2, (i / 3) % 2));
            }
    doc.SetComment("painted");
    // Closes the edits above into an undo step.
    doc.PushUndo(false);
}

TEST_F(ScrDocFixture, BothKindsSaveAndReopenEqualInBothFormats)
{
    struct Case {
        int mode, affine;
        const char* name;
    } cases[] = {{7, 0, "text.zsc"},
                 {7, 0, "text.vsc"},
                 {6, 1, "affine.zsc"},
                 {6, 1, "affine.vsc"},
                 {8, 1, "wide.zsc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new character document of the mode is made for each case, so the screen below is local
        // too and never outlives its characters.
        MakeCharacters(c.mode);
        TestScrDoc screen;
        screen.m_characters = {m_chr.get()};
        screen.m_choice.freeSize = true;
        screen.m_choice.freeWidth = screen.m_choice.freeHeight = 48;
        screen.m_choice.affine = c.affine;
        screen.m_choice.characterPath = m_chr->GetPathName();
        ASSERT_TRUE(screen.OnNewDocument());
        // An affine screen with characters of mode 6 has eight bits for the character, so numbers
        // stop at 255. The others have ten bits and reach 1023. The 48 x 48 = 2304 cells run
        // through either range completely.
        Paint(screen, c.affine && c.mode != 8 ? 256 : 1024);
        EXPECT_TRUE(screen.IsModified());
        const std::string path = m_folder.Path(c.name);
        ASSERT_TRUE(screen.OnSaveDocument(path.c_str()));
        // Saving clears the modified flag and makes the saved path the document's own.
        EXPECT_FALSE(screen.IsModified());
        EXPECT_STREQ(screen.GetPathName(), path.c_str());
        if (std::string(c.name).find(".zsc") != std::string::npos) {
            // Mode 6 gives code 1, mode 8 gives 2 and mode 7 gives 0. The code is compared for
            // ".zsc" only.
            EXPECT_EQ(screen.GetColorModeCode(), c.mode == 6 ? 1 : c.mode == 8 ? 2 : 0);
        }

        TestScrDoc reopened;
        // The linked document is already open, so it must be found in this list without a request
        // to open it.
        reopened.m_characters = {m_chr.get()};
        ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
        ExpectSameScreen(screen, reopened);
        EXPECT_EQ(reopened.GetLinkedCharacterDoc(), m_chr.get());
        EXPECT_TRUE(reopened.m_openRequests.empty());
        EXPECT_FALSE(reopened.IsModified());
        EXPECT_EQ(reopened.GetUndoStepCount(), 1);
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ScrDocFixture, AMissingLinkedFileIsOpenedExceptOnTheNetwork)
{
    MakeCharacters(7);
    MakeScreen(8, 8, 0);
    const std::string path = m_folder.Path("s.zsc");
    ASSERT_TRUE(m_doc.OnSaveDocument(path.c_str()));
    TestScrDoc reopened;  // no character document open
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    // ASSERT, because the first request is read next.
    ASSERT_EQ(reopened.m_openRequests.size(), 1u);
    // Compared without regard to case, as Windows paths may differ in it.
    EXPECT_EQ(_stricmp(reopened.m_openRequests[0].c_str(), m_chr->GetPathName()), 0);

    // The same file is saved again with a network path. Reopening must keep the link text but ask
    // for nothing.
    m_doc.SetLinkedCharacter("\\\\server\\share\\tiles.zcg", false);
    ASSERT_TRUE(m_doc.OnSaveDocument(path.c_str()));
    TestScrDoc network;
    ASSERT_TRUE(network.OnOpenDocument(path.c_str()));
    EXPECT_TRUE(network.m_openRequests.empty());
    EXPECT_STREQ(network.GetLinkedCharacterPath(), "\\\\server\\share\\tiles.zcg");
}

// The damaged files are opened into the painted screen itself. If a reader applied anything before
// its checks were done, the cells, comment or link compared at the end would differ.
TEST_F(ScrDocFixture, DamagedFilesAreRefusedWithTheirMessageAndNothingApplied)
{
    MakeCharacters(7);
    MakeScreen(16, 16, 0);
    Paint(m_doc, 1024);
    const std::vector<CScrCell> before = m_doc.GetCells();
    const std::string zsc = m_folder.Path("good.zsc"), vsc = m_folder.Path("good.vsc");
    ASSERT_TRUE(m_doc.WriteZsc(zsc.c_str()));
    ASSERT_TRUE(m_doc.WriteZsc(m_folder.Path("other.zsc").c_str()));
    std::vector<BYTE> good = ReadBytes(zsc);
    std::vector<BYTE> wide = good;
    // The width is stored low byte first from offset 8 of the block. 16 is 10 00, and setting both
    // bytes to 01 gives 0x0101 = 257.
    wide[BlocksOf(good)["SCRN"].first + 8] = 0x01;  // width 257: entries disagree
    wide[BlocksOf(good)["SCRN"].first + 9] = 0x01;
    std::vector<BYTE> huge = good;
    // The highest of the four width bytes. The width becomes 0x01000010, far beyond 1024, and is
    // refused with the message about the size instead of the general one.
    huge[BlocksOf(good)["SCRN"].first + 11] = 0x01;  // width 0x01000010
    // As long as a trailer but all zero, so nothing in it identifies the format.
    std::vector<BYTE> vscTrailerOnly(46, 0);
    ASSERT_TRUE(m_doc.WriteVsc(vsc.c_str()));
    std::vector<BYTE> vscNoSize = ReadBytes(vsc);
    // Keeps the subtractions below from wrapping, since size() is unsigned.
    ASSERT_GT(vscNoSize.size(), 46u);
    // The trailer is the last 46 bytes of the file, and the width sits at offsets 18 and 19 in it.
    vscNoSize[vscNoSize.size() - 46 + 18] = 0;  // the trailer's "SIZE" width
    vscNoSize[vscNoSize.size() - 46 + 19] = 0;
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        UINT stringId;  // 0: a formatted text
        const char* text;
    } cases[] = {
        {"cut.zsc", std::vector<BYTE>(good.begin(), good.begin() + 100), 0,
         "Unknown format or damaged file."},
        {"wide.zsc", wide, 0, "Unknown format or damaged file."},
        {"huge.zsc", huge, 0, "was different from the specified screen size."},
        {"empty.vsc", {}, 0, "Unknown format or damaged file."},
        {"zeros.vsc", vscTrailerOnly, IDS_UNKNOWN_FORMAT, nullptr},
        {"nosize.vsc", vscNoSize, 0, "Unknown format or damaged file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_folder.Write(c.name, c.bytes);
        // Counted before the open, so that exactly one box per file is required.
        const size_t boxes = m_boxes.Count();
        EXPECT_FALSE(m_doc.OnOpenDocument(path.c_str()));
        ASSERT_EQ(m_boxes.Count(), boxes + 1);
        // A case with a string id has no text, so the search in the other branch must not be
        // reached with its null pointer.
        if (c.stringId)
            EXPECT_EQ(m_boxes.Last().stringId, c.stringId);
        else
            EXPECT_NE(m_boxes.Last().text.Find(c.text), -1) << m_boxes.Last().text.GetString();
        // Compared after every file, so a partial change shows up at the file that caused it.
        ExpectSameCells(m_doc.GetCells(), before);
        EXPECT_STREQ(m_doc.GetComment(), "painted");
        EXPECT_EQ(m_doc.GetLinkedCharacterDoc(), m_chr.get());
    }
}

// The same 64 x 32 screen is written in the cell order of versions 1 to 3 and must come back as
// the same grid.
TEST_F(ScrDocFixture, KscImportOfEveryOrderMakesTheSameScreenLinkedToTheNativeFile)
{
    MakeCharacters(7);
    std::vector<std::vector<CScrCell>> screens;
    for (int version = 1; version <= 3; ++version) {
        SCOPED_TRACE(version);
        // The ".ksc" of this screen in the cell order of the version, written as the old
        // editor did: entries, records, trailer.
        std::vector<BYTE> bytes;
        const int w = 64, h = 32;
        // Maps a position in the file to a cell index. Position 32 is cell 32 in version 1, but
        // cell 64 in version 2, where a strip of 32 columns is finished first. With 32 rows a
        // strip is also one block of version 3, so the two orders agree at this size.
        std::vector<int> order;
        if (version == 1)
            for (int i = 0; i < w * h; ++i)
                order.push_back(i);
        else if (version == 2)
            for (int strip = 0; strip < 2; ++strip)
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < 32; ++x)
                        order.push_back(y * w + strip * 32 + x);
        else
            for (int bx = 0; bx < 2; ++bx)
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x)
                        order.push_back(y * w + bx * 32 + x);
        // The content depends on the cell index and not on the file position, so only an import
        // that undoes the order gives equal grids.
        for (int i : order)
            Put16(bytes, Cell(i % 1000, i % 16, i % 2, 0).ToEntry16());
        // The link names the old "tiles.kcg" with a closing zero. The import has to end at the
        // open "tiles.zcg".
        PutRecord(bytes, "LINK", {'t', 'i', 'l', 'e', 's', '.', 'k', 'c', 'g', 0});
        PutRecord(bytes, "END ", {});
        PutRecord(bytes, "MODE", {static_cast<BYTE>(w), static_cast<BYTE>(h), 0, 0});
        // The text that tells the import which cell order to undo, such as "BW-KSC02". It is
        // written without a closing zero.
        const std::string ver = "BW-KSC0" + std::to_string(version);
        PutRecord(bytes, "VER ", std::vector<BYTE>(ver.begin(), ver.end()));
        PutRecord(bytes, "END ", {});
        const std::string path = m_folder.Write("old" + std::to_string(version) + ".ksc", bytes);

        TestScrDoc imported;
        imported.m_characters = {m_chr.get()};
        ASSERT_TRUE(imported.ImportPreviousGeneration(path.c_str()));
        EXPECT_EQ(imported.GetLinkedCharacterDoc(), m_chr.get());
        EXPECT_EQ(imported.GetPathName().Right(4), ".zsc");
        // The path already has the native extension but nothing has been saved under it, so the
        // screen must count as modified.
        EXPECT_TRUE(imported.IsModified());
        screens.push_back(imported.GetCells());
    }
    ExpectSameCells(screens[0], screens[1]);
    ExpectSameCells(screens[0], screens[2]);
    // Cell 70 is column 6 of row 1 and was given 70 % 1000. This shows that the grids are right
    // and not just equal.
    EXPECT_EQ(screens[0][70].character, 70);

    // Nothing is read from a ".map": the import says so with the path.
    TestScrDoc map;
    const std::string path = m_folder.Write("a.map", {1, 2, 3});
    // Drops earlier boxes, so the count below belongs to this import.
    m_boxes.Clear();
    EXPECT_FALSE(map.ImportPreviousGeneration(path.c_str()));
    ASSERT_EQ(m_boxes.Count(), 1u);
    CString format;
    format.LoadString(IDS_SCR_MAP_NOT_READ);
    // The message must begin with the path.
    EXPECT_EQ(0, m_boxes.Last().text.Find(path.c_str()));
    // The wording is taken from the resource, so the test holds when the text there is changed.
    EXPECT_NE(-1, m_boxes.Last().text.Find(MessageBoxRecorder::LongestFixedPart(format)));
}

TEST_F(ScrDocFixture, BlockImagesShowTheLinkedTilesWithPaletteAndFlips)
{
    struct Case {
        int mode, affine;
        bool attributesShown;
    } cases[] = {{7, 0, true}, {6, 1, false}, {8, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        MakeCharacters(c.mode);
        TestScrDoc screen;
        screen.m_characters = {m_chr.get()};
        screen.m_choice.freeSize = true;
        // 130 cells exceed one block of 128. This gives 2 x 2 blocks, and the last one holds just
        // 2 x 2 cells.
        screen.m_choice.freeWidth = screen.m_choice.freeHeight = 130;
        screen.m_choice.affine = c.affine;
        screen.m_choice.characterPath = m_chr->GetPathName();
        ASSERT_TRUE(screen.OnNewDocument());
        EXPECT_EQ(screen.RenderBlocks(true), 1);
        ASSERT_NE(screen.GetBlockImage(1, 1), nullptr);
        EXPECT_EQ(screen.GetBlockImage(1, 1)->GetTileWidth(), 2);
        // Cell (129, 128) is tile 1 of block (1, 1), as 129 - 128 is 1. There is no rendering
        // before the read below, so SetCell itself must update the block image.
        screen.SetCell(129, 128, Cell(5, 3, 1, 0));
        const ChrTile tile = screen.GetBlockImage(1, 1)->GetTile(1);
        if (c.attributesShown) {
            EXPECT_EQ(tile.palette, 3);
            EXPECT_EQ(tile.pixels[7], 6);  // dot (0, 0) flipped to (7, 0)
        } else {
            // Without attributes the tile stays unflipped, and dot (0, 0) keeps the 5 % 200 + 1 =
            // 6 of tile 5.
            EXPECT_EQ(tile.pixels[0], 6);
        }
        // A character beyond the file shows a blank tile.
        screen.SetCell(0, 0, Cell(999));
        EXPECT_EQ(screen.GetBlockImage(0, 0)->GetTile(0).pixels[0], 0);
        // Blocks no view needs are freed.
        screen.RenderBlocks(false);
        EXPECT_EQ(screen.GetBlockImage(0, 0), nullptr);
        // Marking a block as needed makes no image yet; the next RenderBlocks does.
        screen.SetBlockNeeded(0, 0, true);
        EXPECT_EQ(screen.RenderBlocks(false), 1);
        EXPECT_NE(screen.GetBlockImage(0, 0), nullptr);
    }
}

TEST_F(ScrDocFixture, ChangeMarksAreHandedOutAndTakenBack)
{
    MakeScreen(10, 4, 0, false);
    // A new screen has no marks, and -1 stands for no marked cell.
    EXPECT_EQ(m_doc.FirstMarkedCell(0x80), -1);
    m_doc.SetCell(3, 0, Cell(1));
    m_doc.SetCell(2, 2, Cell(2));
    EXPECT_EQ(m_doc.GetMarkSummary(), 0x80);
    EXPECT_EQ(m_doc.FirstMarkedCell(0x80), 3);
    // The search goes on behind the given cell. Cell (2, 2) of a grid 10 wide has index 2 * 10 + 2
    // = 22.
    EXPECT_EQ(m_doc.NextMarkedCell(0x80, 3), 22);
    int indices[4] = {};
    EXPECT_EQ(m_doc.GetMarkedCells(indices, 4, 0x80), 2);
    EXPECT_EQ(indices[1], 22);
    EXPECT_EQ(m_doc.CellIndexToXY(22).x, 2);
    EXPECT_EQ(m_doc.CellIndexToXY(22).y, 2);
    BYTE entry[2] = {}, mask = 0;
    // Two bytes are written and the mark of cell 3 is taken off in the same call.
    EXPECT_EQ(m_doc.TakePackedCell(3, 0, entry, mask, 0x80), 2);
    EXPECT_EQ(entry[0], 1);
    // Cell 3 was taken above, so no marked cell is left after 22, and the summary falls to 0 with
    // the last mark.
    EXPECT_EQ(m_doc.ClearMarkAndNext(0x80, 22), -1);
    EXPECT_EQ(m_doc.GetMarkSummary(), 0);

    std::vector<BYTE> used(3, 0);
    m_doc.SetCell(0, 0, Cell(1000));
    m_doc.MarkUsedCharacters(used.data(), used.size());  // 1000 is beyond the table
    EXPECT_EQ(used, (std::vector<BYTE>{1, 1, 1}));       // 0: the clear code
}

// After a resend every change mark goes at once: the marked cells lose the mask and keep
// what they hold, the summary loses it, and the count of cleared cells comes back.
TEST_F(ScrDocFixture, ClearingTheChangeMarksTakesThemFromEveryCell)
{
    MakeScreen(64, 64, 0, false);
    EXPECT_EQ(m_doc.ClearMarks(0x80), 0);
    for (int i = 0; i < 64; ++i)
        m_doc.SetCell(i, i, Cell(i + 1));
    // These two corners are off the diagonal, so 64 + 2 = 66 cells are marked.
    m_doc.SetCell(63, 0, Cell(100));
    m_doc.SetCell(0, 63, Cell(101));
    ASSERT_EQ(m_doc.GetMarkSummary(), 0x80);
    EXPECT_EQ(m_doc.ClearMarks(0x80), 66);
    EXPECT_EQ(m_doc.FirstMarkedCell(0x80), -1);
    EXPECT_EQ(m_doc.GetMarkSummary(), 0);
    // Only marks may go; cell (7, 7) still holds the 7 + 1 given above.
    EXPECT_EQ(m_doc.GetCell(7, 7)->character, 8);
    EXPECT_EQ(m_doc.GetCell(63, 0)->character, 100);
    for (int i = 0; i < 64 * 64; ++i)
        ASSERT_EQ(m_doc.GetCell(i % 64, i / 64)->marks & 0x80, 0) << i;
    // Marks handed out afterwards are found again.
    m_doc.SetCell(9, 3, Cell(2));
    EXPECT_EQ(m_doc.FirstMarkedCell(0x80), 3 * 64 + 9);
}

TEST_F(ScrDocFixture, PackedEntriesAndTheirInverse)
{
    MakeScreen(4, 4, 0, false);
    m_doc.SetCell(1, 0, Cell(0x2FF, 9, 1, 1));
    BYTE entry[2] = {}, mask = 0;
    EXPECT_EQ(m_doc.GetPackedCell(1, 0, entry, mask), 2);
    // The character fills bits 0 to 9, the flips are 0x400 and 0x800, and the palette takes the
    // top four bits. Together they make 0x9EFF, low byte first.
    EXPECT_EQ(entry[0] | (entry[1] << 8), 0x2FF | 0x400 | 0x800 | 0x9000);
    EXPECT_EQ(mask, 0);
    EXPECT_EQ(m_doc.GetPackedCell(2, 0, entry, mask), 2);
    // Cell (2, 0) was never set. An entry cannot say so, which is why the mask reports it, here by
    // the bit of column 2.
    EXPECT_EQ(mask, 1 << 2);
    // With 1 as the last argument only one byte is written.
    EXPECT_EQ(m_doc.GetPackedCell(2, 0, entry, mask, 1), 1);
    m_doc.SetCellFromPacked(3, 0, 0x5123, 0);
    // 0x5123 splits into palette 5, no flips and character 0x123.
    EXPECT_TRUE(m_doc.GetCell(3, 0)->SameContent(Cell(0x123, 5, 0, 0)));
    // The mask bit of column 3 turns the cell set just before back into a cleared one.
    m_doc.SetCellFromPacked(3, 0, 0, 1 << 3);
    EXPECT_EQ(m_doc.GetCell(3, 0)->cleared, 1);
}

TEST_F(ScrDocFixture, ClearCodeChangeReachesEveryClearedCellInOneStep)
{
    MakeScreen(6, 6, 0, false);
    m_doc.SetCell(0, 0, Cell(4));
    // Closes the cell edit first, so that the step counted below is that of the clear code alone.
    m_doc.PushUndo(false);
    const int steps = m_doc.GetUndoStepCount();
    m_doc.SetClearCode(Cell(0x33, 2, 0, 1));
    // SetClearCode adds its own step; no PushUndo follows it.
    EXPECT_EQ(m_doc.GetUndoStepCount(), steps + 1);
    EXPECT_EQ(m_doc.GetCell(0, 0)->character, 4);
    // Cleared cells hold a copy of the clear code, so a change must rewrite them. Cell (0, 0) was
    // set and keeps its 4.
    EXPECT_TRUE(m_doc.GetCell(5, 5)->SameContent(m_doc.GetClearCode()));
    EXPECT_EQ(m_doc.GetCell(5, 5)->character, 0x33);
    EXPECT_TRUE(m_doc.Undo());
    EXPECT_EQ(m_doc.GetCell(5, 5)->character, 0);
    EXPECT_TRUE(m_doc.Redo());
    EXPECT_EQ(m_doc.GetCell(5, 5)->character, 0x33);
}

TEST_F(ScrDocFixture, RenamingTheLinkedFileRelinksAndModifies)
{
    MakeCharacters(7);
    MakeScreen(4, 4, 0);
    EXPECT_FALSE(m_doc.IsModified());
    const std::string moved = m_folder.Path("moved.zcg");
    // The character document takes its new name before the screen is told, so the new path already
    // belongs to an open document.
    m_chr->SetPathName(moved.c_str(), FALSE);
    m_doc.OnFileRenamed(m_folder.Path("tiles.zcg").c_str(), moved.c_str());
    EXPECT_STREQ(m_doc.GetLinkedCharacterPath(), moved.c_str());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetLinkedCharacterDoc(), m_chr.get());
}

TEST_F(ScrDocFixture, ScreenBmpShowsCellsBeyondTheCharactersBlank)
{
    // A 2 x 2 image has four tiles, so character 50 below does not exist.
    MakeCharacters(7, 2, 2);
    MakeScreen(3, 1, 0);
    m_doc.SetCell(0, 0, Cell(1));
    m_doc.SetCell(1, 0, Cell(50));
    const std::string path = m_folder.Path("screen.bmp");
    ASSERT_TRUE(m_doc.WriteScreenBmp(path.c_str()));
    CDibImage image;
    ASSERT_TRUE(image.ReadBmp(path.c_str()));
    // 3 x 1 cells of 8 dots.
    EXPECT_EQ(image.GetWidth(), 24);
    EXPECT_EQ(image.GetHeight(), 8);
    // Dot (0, 0) of tile 1 holds colour 2, its dot (0, 1) colour 0; the blank tile of cell 1
    // holds colour 0 everywhere.
    EXPECT_NE(image.GetPixel(0, 0), image.GetPixel(8, 0));
    EXPECT_EQ(image.GetPixel(0, 1), image.GetPixel(8, 0));
    EXPECT_EQ(image.GetPixel(15, 7), image.GetPixel(8, 0));
}

}  // namespace

namespace {

TEST_F(ScrDocFixture, SaveAsBmpAsksBeforeReplacingAFile)
{
    MakeCharacters(7, 2, 2);
    MakeScreen(2, 2, 0);
    // Four bytes that are no bitmap: the size alone tells whether the file was replaced.
    const std::string path = m_folder.Write("old.bmp", {'k', 'e', 'e', 'p'});
    // Stands in for the file dialog and picks the path at once. The hook refers to the local
    // string, so it must not stay installed beyond this test.
    const FileDialogHook previous = SetFileDialogHook([&path](CFileDialog& dialog) {
        dialog.SetResultPath(path.c_str());
        return static_cast<INT_PTR>(IDOK);
    });
    m_boxes.Answer(IDNO);
    EXPECT_FALSE(m_doc.SaveAsBmp());
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.Last().text.Find("old.bmp"), -1);
    // After "No" the old file must be untouched.
    EXPECT_EQ(ReadBytes(path).size(), 4u);
    m_boxes.Answer(IDYES);
    EXPECT_TRUE(m_doc.SaveAsBmp());
    // The headers of a BMP file take 14 + 40 = 54 bytes, so anything beyond is picture data.
    EXPECT_GT(ReadBytes(path).size(), 54u);
    // A new file is written without a question.
    const std::string fresh = m_folder.Path("new.bmp");
    SetFileDialogHook([&fresh](CFileDialog& dialog) {
        dialog.SetResultPath(fresh.c_str());
        return static_cast<INT_PTR>(IDOK);
    });
    EXPECT_TRUE(m_doc.SaveAsBmp());
    // Still the two questions about the old file.
    EXPECT_EQ(m_boxes.Count(), 2u);
    EXPECT_TRUE(FileExists(fresh));
    // Puts the earlier hook back; the current one refers to strings that end with this test.
    SetFileDialogHook(previous);
}

}  // namespace

namespace {

TEST_F(ScrDocFixture, ResizeKeepsTheTopLeftCellsAndCannotBeUndone)
{
    MakeCharacters(7);
    MakeScreen(4, 3, 0);
    m_doc.SetCell(1, 1, Cell(9));
    // Column 3 lies outside the new width of 3, so this cell is lost in the resize.
    m_doc.SetCell(3, 2, Cell(8));
    m_doc.SetClearCode(Cell(0x44));
    m_doc.PushUndo(false);
    ASSERT_TRUE(m_doc.ResizeGrid(3, 5));
    EXPECT_EQ(m_doc.GetWidth(), 3);
    EXPECT_EQ(m_doc.GetHeight(), 5);
    EXPECT_EQ(m_doc.GetCell(1, 1)->character, 9);
    EXPECT_EQ(m_doc.GetCell(2, 4)->cleared, 1);
    // Row 4 is new, and its cells take the current clear code and not the default.
    EXPECT_EQ(m_doc.GetCell(2, 4)->character, 0x44);
    EXPECT_EQ(m_doc.GetLinkedCharacterDoc(), m_chr.get());
    EXPECT_TRUE(m_doc.IsModified());
    // The undo steps of the old size are gone, including the one pushed above.
    EXPECT_FALSE(m_doc.Undo());
    // Until it is saved, an edit undone still leaves the resized screen modified; once saved,
    // the step saved at matches the file.
    m_doc.SetCell(0, 0, Cell(1));
    m_doc.PushUndo(false);
    ASSERT_TRUE(m_doc.Undo());
    EXPECT_TRUE(m_doc.IsModified());
    ASSERT_TRUE(m_doc.OnSaveDocument(m_folder.Path("resized.zsc").c_str()));
    // The redo leaves the saved step and the undo below returns to it. Only there does the screen
    // match the file and read as unmodified.
    ASSERT_TRUE(m_doc.Redo());
    EXPECT_TRUE(m_doc.IsModified());
    ASSERT_TRUE(m_doc.Undo());
    EXPECT_FALSE(m_doc.IsModified());
    // An unchanged size, a size beyond the largest and a non-square affine screen are refused.
    EXPECT_FALSE(m_doc.ResizeGrid(3, 5));
    EXPECT_FALSE(m_doc.ResizeGrid(3, 2000));
    TestScrDoc affine;
    affine.m_choice.freeSize = true;
    affine.m_choice.freeWidth = affine.m_choice.freeHeight = 8;
    affine.m_choice.affine = 1;
    ASSERT_TRUE(affine.OnNewDocument());
    EXPECT_FALSE(affine.ResizeGrid(8, 16));
    // A square size is accepted, so the refusal before it was due to the shape.
    EXPECT_TRUE(affine.ResizeGrid(16, 16));
}

}  // namespace
