// The operations the cell canvas applies to one cell: pastes of OBJ and screen-cell blocks
// of any origin (damaged ones refused, the cell unchanged), relinking to the pasted blocks'
// character file, the character count and the palette rectangle.
#include "CellChrSupport.h"
#include "CellTestSupport.h"

#include "graphics/ObjClipRecords.h"
#include "graphics/ScrCellBlock.h"
#include "tests/character/ChrDocTestSupport.h"

#include <cstring>

namespace {

const char* const kCharacterPath = "C:\\cells\\hero.zcg";

// Cell 0 holds two OBJs of group 1 at x 0 and 40 and an ungrouped one at x 80. The gaps let a
// rectangle touch one of them alone, and the taken group 1 forces pasted groups to be renumbered.
class ObjDocCanvasOpsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeNewDocument(m_chr, 7);
        m_chr.SetPathName(kCharacterPath, FALSE);
        m_doc.m_linked = &m_chr;
        m_doc.SetLinkedCharFile(kCharacterPath);
        ASSERT_EQ(m_doc.AddCell(), 0);
        m_doc.GetCell(0)->AddObjValues(1, 0, 0, 1, 1, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        m_doc.GetCell(0)->AddObjValues(1, 40, 0, 2, 2, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        m_doc.GetCell(0)->AddObjValues(0, 80, 0, 3, 3, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    // Builds a clipboard block from a separate set that names the given character file. The OBJs
    // lie side by side, 8 dots apart, and all belong to group 1.
    std::vector<BYTE> BlockFrom(const char* path, int count)
    {
        CObjSet source(path);
        for (int i = 0; i < count; ++i)
            source.AddObjValues(1, i * 8, 0, 4, 5, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        return source.BuildSetBlock();
    }

    OnePaletteLinks m_palettes;
    TestChrDoc m_chr;
    ChrDocLookup m_lookup{m_chr};
    TestObjDoc m_doc;
};

TEST_F(ObjDocCanvasOpsTest, PastedObjsTakeFreeGroupsAndTheirCharacterFile)
{
    std::vector<BYTE> block = BlockFrom("C:\\other\\enemy.zcg", 2);
    // The block's first OBJ goes to this point and the second keeps its distance of 8, which gives
    // x = 18.
    POINT at = {10, 20};
    ASSERT_EQ(1, m_doc.PasteObjs(0, block.data(), block.size(), nullptr, 0, at, false, false, false));
    CObjSet* cell = m_doc.GetCell(0);
    ASSERT_EQ(5, cell->GetObjCount());
    EXPECT_EQ(2, cell->GetObj(3).group);  // group 1 of the block is taken by the cell
    EXPECT_EQ(18, cell->GetObj(4).x);
    // Only the two pasted OBJs are selected afterwards.
    EXPECT_EQ(2, cell->GetSelectedCount());
    // The block names another character file than the cell document, and the paste takes that link
    // over.
    EXPECT_STREQ("C:\\other\\enemy.zcg", m_doc.GetLinkedCharacterPath());
}

// Checks refusals for three kinds of bad input: a block shorter than its count says, a count that
// is too high, and a cell that does not exist. Both the OBJs and the link must stay as they were.
TEST_F(ObjDocCanvasOpsTest, DamagedBlocksLeaveTheCellUnchanged)
{
    std::vector<BYTE> block = BlockFrom(kCharacterPath, 2);
    // The header still announces two OBJs, but the last 40 bytes are gone.
    std::vector<BYTE> cut(block.begin(), block.end() - 40);
    std::vector<BYTE> overfull = block;
    const DWORD count = 129;
    std::memcpy(overfull.data(), &count, 4);
    // The buffer is enlarged to have room for all 129 records, so the refusal comes from the count
    // itself and not from missing bytes.
    overfull.resize(ObjBlockHeaderSize + 129 * 28 + 28);
    for (const std::vector<BYTE>* bad : {&cut, &overfull}) {
        POINT at = {0, 0};
        EXPECT_EQ(0, m_doc.PasteObjs(0, bad->data(), bad->size(), nullptr, 0, at, false, false, false));
    }
    // This block names another character file, so the link check below would notice if the
    // relinking came before the check of the cells.
    std::vector<BYTE> screen = BuildScrCellBlock(2, 1, "C:\\other\\enemy.zcg", std::vector<CScrCell>(2));
    screen.resize(screen.size() - 12);  // cells cut short
    EXPECT_EQ(0, m_doc.PasteScreenData(0, screen.data(), screen.size(), 0, 0, false, false));
    EXPECT_EQ(3, m_doc.GetCell(0)->GetObjCount());
    EXPECT_STREQ(kCharacterPath, m_doc.GetLinkedCharacterPath());
    // The block itself is intact here; only the cell index is wrong, since the document has just
    // cell 0.
    POINT at = {0, 0};
    EXPECT_EQ(0, m_doc.PasteObjs(5, block.data(), block.size(), nullptr, 0, at, false, false, false));
}

TEST_F(ObjDocCanvasOpsTest, ScreenCellsBecomeObjsOfTheirCharacters)
{
    std::vector<CScrCell> cells(2);
    cells[0].character = 4;
    cells[0].palette = 6;
    cells[1].character = 9;
    cells[1].hFlip = 1;
    std::vector<BYTE> block = BuildScrCellBlock(2, 1, kCharacterPath, cells);
    // The point (13, 5) is snapped down to (8, 0), and the second screen cell follows one
    // character to the right at 16. Being in front means index 0 and 1, so the three older OBJs
    // move up behind them.
    ASSERT_EQ(1, m_doc.PasteScreenData(0, block.data(), block.size(), 13, 5, true, true));
    CObjSet* cell = m_doc.GetCell(0);
    ASSERT_EQ(5, cell->GetObjCount());
    // In front, snapped to 8 dots: (8, 0) and (16, 0).
    EXPECT_EQ(4, cell->GetObj(0).name);
    EXPECT_EQ(6, cell->GetObj(0).palette);
    EXPECT_EQ(8, cell->GetObj(0).x);
    EXPECT_EQ(0, cell->GetObj(0).y);
    EXPECT_EQ(9, cell->GetObj(1).name);
    EXPECT_EQ(1, cell->GetObj(1).hflip);
    EXPECT_EQ(16, cell->GetObj(1).x);
    EXPECT_EQ(1, m_doc.Is2DMapping());  // cells of a standard-sized file keep 2D mapping
}

// The mapping may change only when a paste succeeds and its block names a file of free size. The
// first two rows each miss one of these conditions and stay in 2D.
TEST_F(ObjDocCanvasOpsTest, ScreenCellsOfAFreeSizedCharacterFileSwitchTheCellsTo1D)
{
    TestChrDoc wide;
    MakeNewDocument(wide, 7, 40, 8);
    wide.SetPathName("C:\\other\\wide.zcg", FALSE);
    // Makes the wide document known for the length of this test, next to the fixture's own lookup.
    ChrDocLookup lookup{wide};
    struct Case {
        const char* what;
        CAssocDoc* linked;  // the character document the block's file opens as
        const char* path;
        bool damaged;
        int expected2D;
    };
    const Case cases[] = {
        {"no file named", &wide, "", false, 1},
        {"damaged block", &wide, "C:\\other\\wide.zcg", true, 1},
        {"free size", &wide, "C:\\other\\wide.zcg", false, 0},
    };
    for (const Case& c : cases) {
        TestObjDoc doc;
        doc.m_linked = c.linked;
        // As a 2D cell file read from disk that links a free-sized character file.
        doc.m_loading = 1;
        doc.SetLinkedCharFile(c.linked == &m_chr ? kCharacterPath : "C:\\other\\wide.zcg");
        doc.m_loading = 0;
        ASSERT_EQ(doc.AddCell(), 0);
        // Each row has to start in 2D; otherwise a row that expects 0 would pass without any
        // switch. Setting the link in the loading state above keeps it that way.
        ASSERT_EQ(1, doc.Is2DMapping());
        std::vector<BYTE> block = BuildScrCellBlock(1, 1, c.path, std::vector<CScrCell>(1));
        if (c.damaged)
            block.resize(block.size() - 12);
        // The result is not checked here because it differs between the rows; the OBJ count below
        // tells whether the paste was made.
        doc.PasteScreenData(0, block.data(), block.size(), 0, 0, false, false);
        EXPECT_EQ(c.expected2D, doc.Is2DMapping()) << c.what;
        EXPECT_EQ(c.damaged ? 0 : 1, doc.GetCell(0)->GetObjCount()) << c.what;
    }
}

TEST_F(ObjDocCanvasOpsTest, CountsGroupsAndPaletteRectangle)
{
    CChrImage* image = m_chr.GetImage();
    EXPECT_EQ(image->GetTileWidth() * image->GetTileHeight(), m_doc.GetLinkedCharacterCount());
    // Group 1 is in use in cell 0, so the search from 1 gives 2. Cell 3 does not exist, which
    // gives -1.
    EXPECT_EQ(2, m_doc.FirstFreeGroup(0, 1));
    EXPECT_EQ(-1, m_doc.FirstFreeGroup(3, 1));

    const int snapshots = m_doc.GetSnapshotCount();
    // Touches the first OBJ only; its group partner follows, the third keeps its palette.
    EXPECT_TRUE(m_doc.ApplyPaletteInRect(0, RECT{0, 0, 2, 2}, 9));
    EXPECT_EQ(9, m_doc.GetCell(0)->GetObj(1).palette);
    EXPECT_EQ(3, m_doc.GetCell(0)->GetObj(2).palette);
    EXPECT_EQ(snapshots + 1, m_doc.GetSnapshotCount());
    // All OBJs concerned already have palette 9, so nothing changes, and no further undo snapshot
    // may be taken.
    EXPECT_FALSE(m_doc.ApplyPaletteInRect(0, RECT{0, 0, 2, 2}, 9));
    EXPECT_EQ(snapshots + 1, m_doc.GetSnapshotCount());

    // Without a linked document the count is -1, which differs from a file with no characters.
    m_doc.m_linked = nullptr;
    EXPECT_EQ(-1, m_doc.GetLinkedCharacterCount());
}

}  // namespace
