// The native cell file: byte-exact round trips, the older versions' fields, 1D names and
// the character block, skipped unknown blocks, and damaged files refused with nothing
// applied.
#include "CellFileFixtures.h"

#include "cell/ObjFileZce.h"
#include "graphics/ChrImage.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <cstring>

namespace {

// Builds native cell files in memory, changes single bytes or blocks where a test needs it, parses
// them again and compares fields, bytes and result codes. BuildSample turns the shared sample
// document into file bytes, and ParseBytes reads bytes into a contents object that stands apart
// from a document. The tests of whole documents use ReadCellFile on files in a temporary folder.
// Offsets are counted from the result of FindBlock, the start of a block's 8-byte head of tag and
// size; that size includes the head.
std::vector<BYTE> BuildSample(bool oneDimensional = false, CChrImage* characters = nullptr)
{
    TestObjDoc doc;
    FillSampleDocument(doc);
    return CObjFileZce::Build(doc, "chars\\hero.zcg", oneDimensional, characters);
}

CellFileResult ParseBytes(const std::vector<BYTE>& file, CCellFileContents& out)
{
    return CObjFileZce::Parse(file.data(), file.size(), out);
}

class ObjFileZceTest : public ::testing::Test
{
protected:
    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
};

TEST_F(ObjFileZceTest, AFileReadAndWrittenAgainIsByteForByteTheSame)
{
    for (int oneD = 0; oneD < 2; ++oneD) {
        TestObjDoc doc;
        FillSampleDocument(doc);
        // The full path is expected back after reading, although the 1D pass gives Build just the
        // relative chars\hero.zcg: reading joins the link to the folder of the file.
        doc.SetLinkedCharFile((m_folder.Folder() + "\\chars\\hero.zcg").c_str());
        if (oneD) {
            doc.SetMappingMode(0);
            doc.SetBoundaryCode(2);
            doc.SetCompress(0);
        }
        const std::string path = m_folder.Path("sample.zce");
        if (oneD) {
            // 1D files need the character image: built here without a document.
            CChrImage characters;
            ASSERT_TRUE(characters.Create(4, 4, 0, 7));
            WriteBytes(path, CObjFileZce::Build(doc, "chars\\hero.zcg", true, &characters));
        } else {
            ASSERT_EQ(doc.WriteCellFile(path.c_str(), 1), 1);
        }
        const std::vector<BYTE> written = ReadBytes(path);

        TestObjDoc reread;
        ASSERT_EQ(reread.ReadCellFile(path.c_str()), 1);
        EXPECT_EQ(reread.GetCellCount(), 2);
        EXPECT_EQ(reread.GetAnimationCount(), 2);
        EXPECT_EQ(reread.Is2DMapping(), oneD ? 0 : 1);
        EXPECT_STREQ(reread.GetLinkedPath(), (m_folder.Folder() + "\\chars\\hero.zcg").c_str());
        EXPECT_STREQ(reread.GetAnimation(0)->GetLabel(), std::string(64, 'W').c_str());
        EXPECT_FALSE(reread.IsModified());
        std::vector<BYTE> again;
        if (oneD) {
            // Built with the same arguments as the first image, so a difference in the bytes can
            // come from the reread document and not from the characters.
            CChrImage characters;
            ASSERT_TRUE(characters.Create(4, 4, 0, 7));
            again = CObjFileZce::Build(reread, "chars\\hero.zcg", true, &characters);
        } else {
            ASSERT_EQ(reread.WriteCellFile(m_folder.Path("again.zce").c_str(), 1), 1);
            again = ReadBytes(m_folder.Path("again.zce"));
        }
        EXPECT_EQ(again, written) << "1D: " << oneD;
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ObjFileZceTest, EveryFieldOfTheObjsAndAnimationsSurvives)
{
    CCellFileContents contents;
    ASSERT_EQ(ParseBytes(BuildSample(), contents), CellFileRead);
    ASSERT_EQ(contents.m_cells.size(), 2u);
    const ObjRecord big = contents.m_cells[0]->GetObj(2);
    // This OBJ and the corner OBJ of cell 1 hold opposite ends of the ranges: x -256 and 255 in 9
    // bits, y 127 and -128 in 8 bits. A lost sign or a narrow mask shows here.
    EXPECT_EQ(big.x, -256);
    EXPECT_EQ(big.y, 127);
    EXPECT_EQ(big.name, 40);
    EXPECT_EQ(big.palette, 15);
    EXPECT_EQ(big.sizeCode, 0x32);
    EXPECT_EQ(big.mode, 6);
    EXPECT_EQ(big.priority, 3);
    EXPECT_EQ(big.flags & (ObjFlagAffine | ObjFlagDoubleSize), ObjFlagAffine | ObjFlagDoubleSize);
    // The file keeps no affine index: every OBJ uses set 0 after reading.
    EXPECT_EQ(big.affineIndex, 0);
    const ObjRecord flipped = contents.m_cells[0]->GetObj(0);
    EXPECT_EQ(flipped.hflip, 1);
    EXPECT_EQ(flipped.vflip, 0);
    EXPECT_EQ(flipped.group, 1);
    EXPECT_EQ(flipped.flags & (ObjFlagTranslucent | ObjFlagMosaic), ObjFlagTranslucent | ObjFlagMosaic);
    EXPECT_EQ(contents.m_cells[0]->GetObj(1).flags & ObjFlagWindow, ObjFlagWindow);
    const ObjRecord corner = contents.m_cells[1]->GetObj(0);
    EXPECT_EQ(corner.x, 255);
    EXPECT_EQ(corner.y, -128);
    EXPECT_STREQ(contents.m_cells[0]->GetComment(), "first cell");
    EXPECT_EQ(contents.m_cells[0]->GetColourIndex(), 3);
    // Cell 0 uses a colour index, while cell 1 has index -1 and a colour value of its own, so both
    // ways are tested.
    EXPECT_EQ(contents.m_cells[1]->GetColourIndex(), -1);
    EXPECT_EQ(contents.m_cells[1]->GetColour(), 0x123456u);

    ASSERT_EQ(contents.m_animations.size(), 2u);
    const CAnimeSequence& walk = *contents.m_animations[0];
    ASSERT_EQ(walk.GetFrameCount(), 2);
    const CAnimeFrame& frame = walk.GetFrame(0);
    EXPECT_EQ(frame.cell, 1);
    EXPECT_EQ(frame.duration, 7);
    EXPECT_FLOAT_EQ(frame.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(frame.scaleY, 0.5f);
    EXPECT_FLOAT_EQ(frame.rotation, 90.0f);
    EXPECT_EQ(frame.x, -3);
    EXPECT_EQ(frame.y, 4);
    EXPECT_STREQ(frame.comment, "turning");
    EXPECT_STREQ(walk.GetFrame(1).comment, "resting");
    EXPECT_STREQ(walk.GetComment(), "walking");
    EXPECT_EQ(walk.GetLoop(), 0);
    EXPECT_EQ(contents.m_animations[1]->GetLoop(), 1);
    EXPECT_STREQ(contents.m_animations[1]->GetLabel(), "Jump");
    EXPECT_STREQ(contents.m_comment, "document comment");
    EXPECT_STREQ(contents.m_link, "chars\\hero.zcg");
    EXPECT_EQ(contents.m_2d, 1);
}

TEST_F(ObjFileZceTest, A2DFileHasNoCharacterBlockAndItsCellNamesAreTheEditingNames)
{
    const std::vector<BYTE> file = BuildSample();
    // FindBlock gives 0 for a block that is not there, which cannot be mistaken for a place, as
    // the file begins with its own header.
    EXPECT_EQ(FindBlock(file, "CHAR"), 0u);
    EXPECT_EQ(GetU32(file, 8), file.size());
    EXPECT_EQ(file[6] | (file[7] << 8), 0x0104);
    const size_t cell = FindBlock(file, "CELL");
    const size_t names = FindBlock(file, "CNUM");
    // cell 0: u32 count 4, then records of 20 bytes whose name is at offset 16.
    for (int k = 0; k < 4; ++k) {
        // The offsets skip the 8-byte head, the cell count and the OBJ count. For OBJ 1 the record
        // starts 16 + 20 = 36 bytes into "CELL" and its name at 52; the same name lies 16 bytes
        // into "CNUM".
        const size_t record = cell + 8 + 4 + 4 + 20 * size_t(k);
        EXPECT_EQ(file[record + 16] | (file[record + 17] << 8),
                  int(GetU32(file, names + 8 + 4 + 4 * size_t(k))));
    }
}

TEST_F(ObjFileZceTest, OneDimensionalNamesAndCharacterPoolsFollowTheBoundaryAndUnits)
{
    // A character image of 4 x 4 16-colour tiles whose first byte is the tile number.
    CChrImage characters;
    ASSERT_TRUE(characters.Create(4, 4, 0, 7));
    for (int t = 0; t < 16; ++t) {
        BYTE raw[32] = {};
        // One more than the tile number, so that tile 0 differs from blank padding; character 9
        // starts with 10.
        raw[0] = BYTE(t + 1);
        characters.PutTileRaw(t % 4, t / 4, raw, 0);
    }
    TestObjDoc doc;
    ASSERT_EQ(doc.AddCell(), 0);
    ASSERT_EQ(doc.AddCell(), 1);
    // cell 0: a 16 x 16 OBJ at character 1 twice (shared) and an 8 x 8 at character 9;
    // cell 1: the 16 x 16 at character 1 again.
    doc.GetCell(0)->AddObjValues(0, 0, 0, 1, 0, 0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    doc.GetCell(0)->AddObjValues(0, 8, 0, 1, 0, 0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    doc.GetCell(0)->AddObjValues(0, 0, 8, 9, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    doc.GetCell(1)->AddObjValues(0, 0, 0, 1, 0, 0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    doc.SetMappingMode(0);
    doc.SetBoundaryCode(1);  // 64K: a position counts 2 character units

    // The 16 x 16 OBJ takes 4 characters, which are units 0 and 1, so the 8 x 8 starts at name 2.
    // Its single character is padded to a unit of two: 6 characters, 192 bytes. Repeated use of
    // character 1 adds nothing to a pool. With file units cell 1 shares that pool; with cell units
    // it gets one of its own, 4 characters or 128 bytes, and its names start at 0 again.
    struct Case {
        int compress;
        std::vector<int> names;  // 1D name of every OBJ of both cells
        std::vector<DWORD> pools;
    } cases[] = {
        {1, {0, 0, 2, 0}, {5 * 32 + 32}},  // file units: one pool, the 8 x 8 padded to 2 units
        {0, {0, 0, 2, 0}, {6 * 32, 4 * 32}},
    };
    for (const Case& c : cases) {
        doc.SetCompress(c.compress);
        const std::vector<BYTE> file = CObjFileZce::Build(doc, "", true, &characters);
        const size_t cell = FindBlock(file, "CELL") + 8 + 4;
        std::vector<int> names;
        size_t at = cell;
        for (int i = 0; i < 2; ++i) {
            // Cells differ in length, so the place of the second follows from the OBJ count of the
            // first: 4 + 20 * 3 = 64 bytes further on.
            const DWORD count = GetU32(file, at);
            for (DWORD k = 0; k < count; ++k)
                names.push_back(file[at + 4 + 20 * k + 16] | (file[at + 4 + 20 * k + 17] << 8));
            at += 4 + 20 * count;
        }
        EXPECT_EQ(names, c.names) << "compress " << c.compress;
        const size_t block = FindBlock(file, "CHAR");
        ASSERT_NE(block, 0u);
        EXPECT_EQ(GetU32(file, block + 8), c.pools.size());
        size_t pool = block + 12;
        for (DWORD length : c.pools) {
            ASSERT_EQ(GetU32(file, pool), length) << "compress " << c.compress;
            // The 16 x 16 OBJ at character 1: characters 1, 2 of row 0 and 5, 6 of row 1.
            EXPECT_EQ(file[pool + 4 + 0 * 32], 2);
            EXPECT_EQ(file[pool + 4 + 1 * 32], 3);
            EXPECT_EQ(file[pool + 4 + 2 * 32], 6);
            EXPECT_EQ(file[pool + 4 + 3 * 32], 7);
            pool += 4 + length;
        }
        // In the first pool the 8 x 8 at character 9 follows, then one blank unit of padding.
        EXPECT_EQ(file[block + 12 + 4 + 4 * 32], 10);
        EXPECT_EQ(file[block + 12 + 4 + 5 * 32], 0);
    }
}

TEST_F(ObjFileZceTest, OlderVersionsReadFloatTranslationsAndAZeroScaleReadsAsOne)
{
    std::vector<BYTE> file = BuildSample();
    const size_t anim = FindBlock(file, "ANIM");
    // animation 0: u32 a, then u32 index twice and u32 frame count, then the frame record.
    const size_t frame = anim + 8 + 4 + 12;
    const float translation = 2.75f, negative = -1.5f;
    DWORD bits = 0;
    // The bits are copied rather than converted: a cast would turn 2.75 into the integer 2 instead
    // of giving the float pattern.
    std::memcpy(&bits, &translation, 4);
    SetU32(file, frame + 16, bits);
    std::memcpy(&bits, &negative, 4);
    SetU32(file, frame + 20, bits);
    SetU32(file, frame + 8, 0);  // scale X 0
    SetU16(file, 6, 0x0101);
    CCellFileContents contents;
    ASSERT_EQ(ParseBytes(file, contents), CellFileRead);
    // The fraction is cut towards zero: 2.75 gives 2, and -1.5 gives -1 where rounding down would
    // give -2.
    EXPECT_EQ(contents.m_animations[0]->GetFrame(0).x, 2);
    EXPECT_EQ(contents.m_animations[0]->GetFrame(0).y, -1);
    EXPECT_FLOAT_EQ(contents.m_animations[0]->GetFrame(0).scaleX, 1.0f);

    // From 0x0102 on the same bits are integers.
    SetU16(file, 6, 0x0102);
    CCellFileContents later;
    ASSERT_EQ(ParseBytes(file, later), CellFileRead);
    // bits still holds the pattern of -1.5, so that of 2.75 is loaded again. Read as an integer it
    // is 0x40300000, or 1076887552.
    std::memcpy(&bits, &translation, 4);
    EXPECT_EQ(later.m_animations[0]->GetFrame(0).x, int(bits));
}

TEST_F(ObjFileZceTest, UnknownBlocksAreSkippedUnlessTheyRunPastTheEnd)
{
    std::vector<BYTE> file = BuildSample();
    // The size of 12 counts the 8-byte head and 4 data bytes. The block goes in front of "GRP ",
    // so the group checked below comes out right only if the skip ends exactly at the next head.
    std::vector<BYTE> unknown = {'X', 'T', 'R', 'A', 12, 0, 0, 0, 1, 2, 3, 4};
    InsertBlock(file, FindBlock(file, "GRP "), unknown);
    CCellFileContents contents;
    ASSERT_EQ(ParseBytes(file, contents), CellFileRead);
    EXPECT_EQ(contents.m_cells[0]->GetObj(0).group, 1);

    std::vector<BYTE> pastEnd = BuildSample();
    const size_t link = FindBlock(pastEnd, "LINK");
    // The size bytes 0, 1, 0, 0 are 256, more than is left from here to the end of the file.
    std::vector<BYTE> runaway = {'X', 'T', 'R', 'A', 0, 1, 0, 0};
    InsertBlock(pastEnd, link, runaway);
    CCellFileContents refused;
    EXPECT_EQ(ParseBytes(pastEnd, refused), CellFileDamaged);
    EXPECT_TRUE(refused.m_cells.empty());
}

TEST_F(ObjFileZceTest, AFileWithoutExtraBlockTakesTheMappingFromMode)
{
    TestObjDoc doc;
    FillSampleDocument(doc);
    doc.SetMappingMode(0);
    doc.SetBoundaryCode(2);
    CChrImage characters;
    ASSERT_TRUE(characters.Create(2, 2, 0, 7));
    std::vector<BYTE> file = CObjFileZce::Build(doc, "", true, &characters);
    EXPECT_EQ(GetU32(file, FindBlock(file, "MODE") + 8), 3u);
    // With "EXTR" gone, the mapping has to come from "MODE" alone: its 3 stands for 1D with
    // boundary code 2.
    DropBlock(file, "EXTR");
    CCellFileContents contents;
    ASSERT_EQ(ParseBytes(file, contents), CellFileRead);
    EXPECT_EQ(contents.m_2d, 0);
    EXPECT_EQ(contents.m_boundary, 2);  // 128K
}

TEST_F(ObjFileZceTest, DamagedFilesAreRefused)
{
    const std::vector<BYTE> good = BuildSample();
    // Every file cut short is refused.
    for (size_t length = 0; length < good.size(); ++length) {
        // A cut that falls between two whole blocks is refused too, unlike in the .vob test, where
        // such a file may still be sound.
        std::vector<BYTE> cut(good.begin(), good.begin() + static_cast<long>(length));
        CCellFileContents contents;
        ASSERT_EQ(ParseBytes(cut, contents), CellFileDamaged) << "cut at " << length;
        ASSERT_TRUE(contents.m_cells.empty());
    }
    const size_t cell = FindBlock(good, "CELL");
    const size_t anim = FindBlock(good, "ANIM");
    // The word member picks the width of the write. The version is 16 bits wide at offset 6; a
    // 32-bit write there would also change the file size stored at offset 8.
    struct Edit {
        const char* what;
        size_t at;
        DWORD value;
        bool word;
    } edits[] = {
        {"magic", 0, MakeBlockTag("ZCCG"), false},
        {"newer version", 6, 0x0105, true},
        {"older version", 6, 0x00FF, true},
        {"block size below its head", cell + 4, 4, false},
        {"block size past the end", cell + 4, 0x7FFFFFF0, false},
        {"4097 cells", cell + 8, 4097, false},
        {"cell count past the data", cell + 8, 3, false},
        {"129 OBJs", cell + 12, 129, false},
        {"OBJ count past the data", cell + 12, 100, false},
        {"4097 animations", anim + 8, 4097, false},
        {"frame count past the data", anim + 8 + 4 + 8, 1000, false},
        {"names that disagree with the cells", FindBlock(good, "CNUM") + 8, 3, false},
        {"groups of another cell count", FindBlock(good, "GRP ") + 8, 1, false},
        {"cell comment past the data", FindBlock(good, "CCMT") + 12, 0x10000, false},
    };
    // 129 OBJs pass the limit, while 100 stay under it but run past the data. A cell count in "GRP
    // " that differs from that of "CELL" is refused as well, where the .vob reader takes surplus
    // entries.
    for (const Edit& e : edits) {
        std::vector<BYTE> file = good;
        if (e.word)
            SetU16(file, e.at, static_cast<WORD>(e.value));
        else
            SetU32(file, e.at, e.value);
        CCellFileContents contents;
        EXPECT_EQ(ParseBytes(file, contents), CellFileDamaged) << e.what;
        EXPECT_TRUE(contents.m_cells.empty()) << e.what;
        EXPECT_TRUE(contents.m_animations.empty()) << e.what;
    }
}

TEST_F(ObjFileZceTest, ADamagedFileIsReportedAndTheDocumentKeepsItsData)
{
    TestObjDoc doc;
    FillSampleDocument(doc);
    std::vector<BYTE> file = BuildSample();
    // 5000 is over the limit of 4096 cells, and the document is filled beforehand so that lost
    // data would show.
    SetU32(file, FindBlock(file, "CELL") + 8, 5000);
    const std::string path = m_folder.Write("damaged.zce", file);
    EXPECT_EQ(doc.ReadCellFile(path.c_str()), 0);
    ASSERT_EQ(m_boxes.Count(), 1u);
    CString expected;
    expected.Format(static_cast<UINT>(IDS_DAMAGED_FILE), path.c_str());
    EXPECT_STREQ(m_boxes.Last().text, expected);
    EXPECT_EQ(m_boxes.Last().type & MB_ICONMASK, UINT(MB_ICONERROR));
    // The counts are those FillSampleDocument made; reading must not clear them before the file
    // has proved sound.
    EXPECT_EQ(doc.GetCellCount(), 2);
    EXPECT_EQ(doc.GetCell(0)->GetObjCount(), 4);
    EXPECT_EQ(doc.GetAnimationCount(), 2);
    EXPECT_STREQ(doc.GetComment(), "document comment");
}

}  // namespace
