// The in-house ".vob" file and the previous-generation ".kob" import: varints, attribute
// words, all 32 affine sets, the version rules, texts cut to 255 bytes, and damaged files
// refused with nothing applied.
#include "CellFileFixtures.h"

#include "cell/ObjFileKob.h"
#include "cell/ObjFileVob.h"
#include "platform/ByteReader.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <cstring>
#include <string>

namespace {

// A record file built by hand: records of tag, u32 size and data.
class RecordFile
{
public:
    // The array parameter accepts exactly a four-letter literal with its closing zero, and the
    // four letters are what is stored. The size that follows counts the data without this 8-byte
    // head. Returning the object lets a test chain its records.
    RecordFile& Record(const char (&tag)[5], const std::vector<BYTE>& data)
    {
        m_bytes.insert(m_bytes.end(), tag, tag + 4);
        const DWORD size = static_cast<DWORD>(data.size());
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(BYTE(size >> (8 * i)));
        m_bytes.insert(m_bytes.end(), data.begin(), data.end());
        return *this;
    }
    // The closing "VER " and "END " records.
    RecordFile& Close(const char* version)
    {
        // Copies exactly 8 characters, so the text has to be at least that long. With its head the
        // record takes 16 bytes and the empty "END " 8, which is why the tests find the closing at
        // 24 bytes and the version text at 16 bytes before the end.
        Record("VER ", std::vector<BYTE>(version, version + 8));
        return Record("END ", {});
    }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
};

std::vector<BYTE> Words(std::initializer_list<WORD> words)
{
    std::vector<BYTE> bytes;
    for (WORD w : words) {
        // Low byte first: 0x1234 becomes 34 12.
        bytes.push_back(BYTE(w));
        bytes.push_back(BYTE(w >> 8));
    }
    return bytes;
}

std::vector<BYTE> Join(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> bytes;
    for (const auto& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// A ".kob" file of one cell with the given cell bytes (after the varint cell count), an
// animation of one frame, one group byte per OBJ and a link.
std::vector<BYTE> KobFile(const char* version, const std::vector<BYTE>& cell, int objs, bool withAnml = false)
{
    RecordFile file;
    file.Record("KVA ", Join({{1}, cell}));
    std::vector<BYTE> groups = {1, BYTE(objs)};
    groups.insert(groups.end(), size_t(objs), 0);
    file.Record("GRP ", groups);
    file.Record("ANIM", Join({{1}, Words({0, 0}), {1}, Words({0, 4})}));
    if (withAnml)
        file.Record("ANML", {1, 1, 'A'});
    // One link of 8 characters. The import test expects the .vcg ending to come back as .zcg, in
    // the folder of the imported file.
    file.Record("LINK", {1, 8, 'h', 'e', 'r', 'o', '.', 'v', 'c', 'g'});
    return file.Close(version).Bytes();
}

class ObjFileVobTest : public ::testing::Test
{
protected:
    CellFileResult ParseVob(const std::vector<BYTE>& file, CCellFileContents& out)
    {
        return CObjFileVob::Parse(file.data(), file.size(), m_doc, out);
    }
    CellFileResult ParseKob(const std::vector<BYTE>& file, CCellFileContents& out)
    {
        return CObjFileKob::Parse(file.data(), file.size(), m_doc, out);
    }
    TestObjDoc m_doc;
    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
};

TEST_F(ObjFileVobTest, VarintsUseSevenBitGroupsLowFirst)
{
    // Seven bits go into a byte, and the top bit says that another byte follows. 300 is 2 * 128 +
    // 44, so the first byte is 0x80 | 44 = 0xAC and the second is 2. The largest DWORD leaves 4
    // bits for a fifth byte, 0x0F.
    struct Case {
        DWORD value;
        std::vector<BYTE> bytes;
    } cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16384, {0x80, 0x80, 0x01}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const Case& c : cases) {
        BYTE buffer[5] = {};
        const int length = CObjFileVob::WriteVarint(buffer, c.value);
        EXPECT_EQ(std::vector<BYTE>(buffer, buffer + length), c.bytes) << c.value;
        CByteReader reader(c.bytes.data(), c.bytes.size());
        // Starts at 1, so a reader that returns true without storing anything fails on the case of
        // 0.
        DWORD value = 1;
        ASSERT_TRUE(CObjFileVob::ReadVarint(reader, value));
        EXPECT_EQ(value, c.value);
    }
    // Five bytes already hold 35 bits, more than a DWORD needs, so a fifth byte that still asks
    // for another is refused.
    const BYTE endless[6] = {0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
    CByteReader reader(endless, sizeof(endless));
    DWORD value = 0;
    EXPECT_FALSE(CObjFileVob::ReadVarint(reader, value));
}

TEST_F(ObjFileVobTest, ARoundTripKeepsAllAffineSetsAndIsByteForByteTheSame)
{
    TestObjDoc doc;
    FillSampleDocument(doc);
    WORD sets[32 * 3];
    // The values run from -40 to 625 in steps of 7. No two are equal, so a swapped set or word
    // shows, and the first six wrap to large words that use the high byte.
    for (int i = 0; i < 32 * 3; ++i)
        sets[i] = WORD(i * 7 - 40);
    doc.GetCell(0)->SetAffineFromWords(sets, 32);
    doc.GetAnimation(1)->SetFileValue(0, 3);
    doc.GetAnimation(1)->SetFileValue(1, 0x1234);
    doc.SetLinkedCharFile((m_folder.Folder() + "\\hero.zcg").c_str());
    const std::string path = m_folder.Path("sample.vob");
    ASSERT_EQ(doc.WriteVobFile(path.c_str()), 1);
    const std::vector<BYTE> written = ReadBytes(path);
    ASSERT_GE(written.size(), 24u);
    // The length 16 is given because the text contains zero bytes, at which a plain literal would
    // end. The 8 bytes after it are the empty "END " record.
    EXPECT_EQ(std::string(written.end() - 24, written.end() - 8), std::string("VER \x08\0\0\0BW-VOB02", 16));

    TestObjDoc reread;
    ASSERT_EQ(reread.ReadVobFile(path.c_str()), 1);
    ASSERT_EQ(reread.GetCellCount(), 2);
    int count = 0;
    const std::vector<WORD> words = reread.GetCell(0)->GetAffineWords(count);
    EXPECT_EQ(std::vector<WORD>(sets, sets + 96), words);
    const ObjRecord big = reread.GetCell(0)->GetObj(2);
    EXPECT_EQ(big.affineIndex, 3);
    EXPECT_EQ(big.x, -256);
    EXPECT_EQ(big.sizeCode, 0x32);
    EXPECT_EQ(reread.GetCell(0)->GetObj(0).group, 1);
    EXPECT_EQ(reread.GetAnimation(1)->GetFileValue(1), 0x1234);
    EXPECT_STREQ(reread.GetAnimation(0)->GetLabel(), std::string(64, 'W').c_str());
    EXPECT_STREQ(reread.GetLinkedPath(), (m_folder.Folder() + "\\hero.zcg").c_str());
    EXPECT_FALSE(reread.IsModified());

    ASSERT_EQ(reread.WriteVobFile(m_folder.Path("again.vob").c_str()), 1);
    EXPECT_EQ(ReadBytes(m_folder.Path("again.vob")), written);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ObjFileVobTest, TextsLongerThan255BytesAreCutAtACharacterBoundary)
{
    EXPECT_EQ(CutTextToBytes(std::string(300, 'a').c_str(), 255).GetLength(), 255);
    // A double-byte character across the limit is left out whole (where the code page
    // has double-byte characters).
    for (int lead = 0x81; lead < 0xFF; ++lead) {
        // The search stops at the first lead byte of the active code page; on a single-byte code
        // page the loop ends with nothing checked.
        if (!IsDBCSLeadByte(BYTE(lead)))
            continue;
        // 254 plain letters put the lead byte at position 255 and its second half at 256, so a cut
        // at 255 would split the pair; the text ends at 254 instead.
        std::string text(254, 'a');
        text += char(lead);
        text += char(0x40);
        text += "tail";
        EXPECT_EQ(CutTextToBytes(text.c_str(), 255).GetLength(), 254);
        break;
    }
    TestObjDoc doc;
    ASSERT_EQ(doc.AddCell(), 0);
    ASSERT_TRUE(doc.AddAnimation(0, 0));
    doc.SetComment(std::string(400, 'c').c_str());
    const std::vector<BYTE> file = CObjFileVob::Build(doc, "", false, 0);
    CCellFileContents contents;
    ASSERT_EQ(ParseVob(file, contents), CellFileRead);
    EXPECT_EQ(contents.m_comment, CString(std::string(255, 'c').c_str()));
}

TEST_F(ObjFileVobTest, VersionRules)
{
    TestObjDoc doc;
    ASSERT_EQ(doc.AddCell(), 0);
    ASSERT_TRUE(doc.AddAnimation(0, 0));
    std::vector<BYTE> good = CObjFileVob::Build(doc, "", false, 0);

    // Another version text at the end, or a damaged end, fails with the damaged-file
    // message naming the file.
    for (const char* tail : {"BW-VOB07", "\x01\x02\x03\x04\x05\x06\x07\x08"}) {
        std::vector<BYTE> other = good;
        std::memcpy(&other[other.size() - 16], tail, 8);
        const std::string otherPath = m_folder.Write("other.vob", other);
        m_boxes.Clear();
        EXPECT_EQ(m_doc.ReadVobFile(otherPath.c_str()), 0);
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_EQ(m_boxes.Last().text, CString((otherPath + "\n\nUnknown format or damaged file.").c_str()));
    }
    m_boxes.Clear();

    // A "VER " of 3 before the first "END ", while the tail still reads "BW-VOB02".
    std::vector<BYTE> newer(good.begin(), good.end() - 24);
    // The good file has lost its 24 closing bytes and gets two closings instead. A look at the
    // tail finds the second one, while the records read in order meet "BW-VOB03" first, which
    // gives the newer-version message.
    RecordFile tail;
    tail.Close("BW-VOB03").Close("BW-VOB02");
    newer.insert(newer.end(), tail.Bytes().begin(), tail.Bytes().end());
    const std::string newerPath = m_folder.Write("newer.vob", newer);
    EXPECT_EQ(m_doc.ReadVobFile(newerPath.c_str()), 0);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, UINT(IDS_NEWER_VERSION));

    // A file without its "GRP " record is of an unknown format.
    std::vector<BYTE> noGroups;
    CByteReader reader(good.data(), good.size());
    while (reader.Remaining() >= 8) {
        // The position is taken before tag and size are read, so a kept record is copied with its
        // head. "END " has no data and leaves nothing behind it, which ends the loop.
        const size_t at = reader.Position();
        DWORD tag = 0, size = 0;
        reader.ReadU32(tag);
        reader.ReadU32(size);
        reader.Skip(size);
        if (tag != MakeBlockTag("GRP "))
            noGroups.insert(noGroups.end(), good.begin() + long(at), good.begin() + long(reader.Position()));
    }
    const std::string noGroupsPath = m_folder.Write("nogroups.vob", noGroups);
    EXPECT_EQ(m_doc.ReadVobFile(noGroupsPath.c_str()), 0);
    ASSERT_EQ(m_boxes.Count(), 2u);
    EXPECT_EQ(m_boxes.Last().stringId, UINT(IDS_UNKNOWN_FORMAT));
    EXPECT_EQ(m_doc.GetCellCount(), 0);
}

TEST_F(ObjFileVobTest, LabelsBeyondTheAnimationsAreDropped)
{
    RecordFile file;
    file.Record("KVA ", Join({{1}, Words({0})}));
    file.Record("GRP ", {1, 0});
    file.Record("ANIM", Join({{1}, Words({0, 0}), {0}}));
    // Two labels for the one animation of "ANIM": the first is applied, and the second does not
    // make the file count as damaged.
    file.Record("ANML", {2, 3, 'O', 'n', 'e', 3, 'T', 'w', 'o'});
    file.Record("LINK", {1, 0});
    CCellFileContents contents;
    ASSERT_EQ(ParseVob(file.Close("BW-VOB02").Bytes(), contents), CellFileRead);
    ASSERT_EQ(contents.m_animations.size(), 1u);
    EXPECT_STREQ(contents.m_animations[0]->GetLabel(), "One");
}

TEST_F(ObjFileVobTest, DamagedVobFilesAreRefused)
{
    TestObjDoc doc;
    FillSampleDocument(doc);
    const std::vector<BYTE> good = CObjFileVob::Build(doc, "hero.zcg", false, 0);
    for (size_t length = 0; length < good.size(); ++length) {
        // A cut file keeps the trailer's place: its last 24 bytes are taken from the end.
        std::vector<BYTE> cut(good.begin(), good.begin() + long(length));
        cut.insert(cut.end(), good.end() - 24, good.end());
        CCellFileContents contents;
        const CellFileResult result = ParseVob(cut, contents);
        if (result == CellFileRead)
            continue;  // a cut that ends between whole records may still be a sound file
        // A refusal has to leave the cells empty even where "KVA " itself was whole and a later
        // record was cut.
        EXPECT_TRUE(contents.m_cells.empty()) << length;
    }
    // The bytes 0x81 0x20 are the varint 1 + 32 * 128 = 4097. In a header word the top bit
    // announces affine sets and the low bits count them: 0x8021 is 33 sets, and 0x8002 promises 2
    // sets of three words where just three words follow. The OBJ case claims 5 OBJs and holds the
    // three words of one.
    struct Case {
        const char* what;
        std::vector<BYTE> kva;
    } cases[] = {
        {"4097 cells", Join({{0x81, 0x20}, Words({0})})},
        {"33 affine sets", Join({{1}, Words({0x8021})})},
        {"OBJs past the record", Join({{1}, Words({5}), Words({0, 0, 0})})},
        {"affine sets past the record", Join({{1}, Words({0x8002, 0, 0, 0})})},
    };
    for (const Case& c : cases) {
        RecordFile file;
        file.Record("KVA ", c.kva);
        file.Record("GRP ", {1, 0});
        file.Record("ANIM", Join({{1}, Words({0, 0}), {0}}));
        file.Record("LINK", {1, 0});
        CCellFileContents contents;
        EXPECT_EQ(ParseVob(file.Close("BW-VOB02").Bytes(), contents), CellFileDamaged) << c.what;
        EXPECT_TRUE(contents.m_cells.empty()) << c.what;
    }
    // "OBJ " and "GRP " records that list more cells than "KVA " made fill only those.
    RecordFile more;
    more.Record("KVA ", Join({{1}, Words({1}), Words({0, 0, 5})}));
    // "KVA " made one cell whose OBJ has name 5. This record and the next list three cells: cell 0
    // gets name 9 and group 4, and the entries for cells 1 and 2 create nothing.
    more.Record("OBJ ", Join({{3, 1}, Words({9}), {1}, Words({8}), {0}}));
    more.Record("GRP ", {3, 1, 4, 1, 2, 0});
    more.Record("ANIM", Join({{1}, Words({0, 0}), {0}}));
    more.Record("LINK", {1, 0});
    CCellFileContents contents;
    ASSERT_EQ(ParseVob(more.Close("BW-VOB02").Bytes(), contents), CellFileRead);
    ASSERT_EQ(contents.m_cells.size(), 1u);
    EXPECT_EQ(contents.m_cells[0]->GetObj(0).name, 9);
    EXPECT_EQ(contents.m_cells[0]->GetObj(0).group, 4);
}

TEST_F(ObjFileVobTest, KobVersionsReadTheirCellHeadersSizesAndFlips)
{
    // One OBJ: shape 1 (wide), size 1, flip bit 12 of word 1, x -1, y -2, name 33.
    const std::vector<BYTE> obj = Words({WORD(0x4000 | 0xFE), WORD(0x4000 | 0x1000 | 0x1FF), 33});
    // The headers follow the versions: 01 to 03 hold just the OBJ count, 04 puts a byte with the
    // top bit set and one affine set of three words before it, and 05 does the same in words.
    // Where no set is stored, the rotation of set 0 is expected to be 0.
    struct Case {
        const char* version;
        std::vector<BYTE> header;
        int sizeCode;
        int hflip, vflip;
        int rotation;  // of affine set 0
    } cases[] = {
        {"BW-KOB01", {1}, 0x11, 0, 1, 0},  // the old size table; flips swapped
        {"BW-KOB02", {1}, 0x11, 1, 0, 0},  // the old size table
        {"BW-KOB03", {1}, 0x02, 1, 0, 0},
        {"BW-KOB04", Join({{0x81}, Words({77, 256, 256}), {1}}), 0x02, 1, 0, 77},
        {"BW-KOB05", Join({Words({0x8001, 66, 256, 256}), Words({0x8001})}), 0x02, 1, 0, 66},
    };
    for (const Case& c : cases) {
        CCellFileContents contents;
        ASSERT_EQ(ParseKob(KobFile(c.version, Join({c.header, obj}), 1), contents), CellFileRead)
            << c.version;
        ASSERT_EQ(contents.m_cells.size(), 1u);
        const ObjRecord r = contents.m_cells[0]->GetObj(0);
        // The same shape and size bits give 0x11 up to version 02 and 0x02 from 03 on. Bit 12
        // reads as a vertical flip in 01 and as a horizontal one later, while position and name do
        // not depend on the version.
        EXPECT_EQ(r.sizeCode, c.sizeCode) << c.version;
        EXPECT_EQ(r.hflip, c.hflip) << c.version;
        EXPECT_EQ(r.vflip, c.vflip) << c.version;
        EXPECT_EQ(r.x, -1);
        EXPECT_EQ(r.y, -2);
        EXPECT_EQ(r.name, 33);
        EXPECT_EQ(contents.m_cells[0]->GetAffineValue(0, 0), c.rotation) << c.version;
    }
}

TEST_F(ObjFileVobTest, KobFilesOfUnknownOrNewerVersionsOrWithOtherRecordsAreRefused)
{
    const std::vector<BYTE> cell = Join({{1}, Words({0, 0, 0})});
    CCellFileContents contents;
    // An unlisted number in the closing text is an unknown format; a number too high in a record
    // before a good closing is a newer version, as the 07 below shows.
    EXPECT_EQ(ParseKob(KobFile("BW-KOB06", cell, 1), contents), CellFileUnknownFormat);
    EXPECT_EQ(ParseKob(KobFile("BW-VOB02", cell, 1), contents), CellFileUnknownFormat);
    // An "ANML" record ends the reading before "END ".
    EXPECT_EQ(ParseKob(KobFile("BW-KOB03", cell, 1, true), contents), CellFileUnknownFormat);
    // A "VER " above 5 before the closing records.
    std::vector<BYTE> newer = KobFile("BW-KOB03", cell, 1);
    newer.erase(newer.end() - 24, newer.end());
    RecordFile tail;
    tail.Close("BW-KOB07").Close("BW-KOB03");
    newer.insert(newer.end(), tail.Bytes().begin(), tail.Bytes().end());
    EXPECT_EQ(ParseKob(newer, contents), CellFileNewerVersion);
    EXPECT_TRUE(contents.m_cells.empty());
    // 33 affine sets in a version 05 header.
    EXPECT_EQ(ParseKob(KobFile("BW-KOB05", Join({Words({0x8021, 0})}), 0), contents), CellFileDamaged);
}

TEST_F(ObjFileVobTest, AKobImportBecomesAModifiedUntitledNativeDocument)
{
    const std::string path =
        m_folder.Write("walker.kob", KobFile("BW-KOB02", Join({{1}, Words({0, 0, 12})}), 1));
    TestObjDoc doc;
    ASSERT_EQ(doc.ImportKobFile(path.c_str()), 1);
    EXPECT_EQ(doc.GetCellCount(), 1);
    EXPECT_EQ(doc.GetCell(0)->GetObj(0).name, 12);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName().Right(4).CompareNoCase(".zce"), 0);
    EXPECT_STREQ(doc.GetLinkedPath(), (m_folder.Folder() + "\\hero.zcg").c_str());
    EXPECT_EQ(m_boxes.Count(), 0u);

    // Version 09 has to fail without touching the document: name 12 from the first import is still
    // there afterwards.
    const std::string broken = m_folder.Write("broken.kob", KobFile("BW-KOB09", {}, 0));
    EXPECT_EQ(doc.ImportKobFile(broken.c_str()), 0);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, UINT(IDS_UNKNOWN_FORMAT));
    EXPECT_EQ(doc.GetCell(0)->GetObj(0).name, 12);
}

}  // namespace

// The block is a run of words, low byte first: the cell count, then for each cell an optional
// header with the top bit and the number of affine sets, three words per set, the OBJ count and
// three words per OBJ.
TEST_F(ObjFileVobTest, UnpackedCellsAreAddedAfterTheCellsAndFilledFromTheirWordsAndAffineSets)
{
    TestObjDoc doc;
    FillSampleDocument(doc);
    const int before = doc.GetCellCount();
    // Cell A: two affine sets, then two OBJs (one 32 x 16 flipped horizontally at x -1, y
    // -2, name 33, palette 5; one affine 8 x 8 on set 1). Cell B: no affine sets, no OBJ.
    const std::vector<BYTE> block = Join({Words({2}), Words({0x8002, 90, 512, 256, 45, 256, 128, 2}),
                                          Words({WORD(0x4000 | 0xFE), WORD(0x8000 | 0x1000 | 0x1FF), 0x5021}),
                                          Words({WORD(0x0100 | 4), WORD((1 << 9) | 8), 7}), Words({0})});
    // In the first OBJ, 0xFE is y -2 in 8 bits, 0x1FF is x -1 in 9 bits and 0x4000 is shape 1; in
    // its second word 0x8000 is size 2 and 0x1000 the horizontal flip. 0x5021 splits into palette
    // 5 and name 0x21 = 33. In the affine OBJ, 1 << 9 selects set 1.
    ASSERT_EQ(doc.UnpackCells(block.data(), block.size()), 1);
    EXPECT_EQ(m_boxes.Count(), 0u);
    ASSERT_EQ(doc.GetCellCount(), before + 2);
    CObjSet& a = *doc.GetCell(before);
    ASSERT_EQ(a.GetObjCount(), 2);
    EXPECT_EQ(a.GetObj(0).x, -1);
    EXPECT_EQ(a.GetObj(0).y, -2);
    EXPECT_EQ(a.GetObj(0).name, 33);
    EXPECT_EQ(a.GetObj(0).palette, 5);
    EXPECT_EQ(a.GetObj(0).sizeCode, doc.SizeCodeFromShapeSize(1, 2));
    EXPECT_TRUE(a.GetObj(0).hflip);
    EXPECT_EQ(a.GetObj(1).affineIndex, 1);
    int count = 0;
    const std::vector<WORD> sets = a.GetAffineWords(count);
    // The cell reports 32 sets although the block brought 2; the first 6 words are those two, and
    // the next set reads as the default 0, 256, 256.
    ASSERT_EQ(count, 32);
    EXPECT_EQ(std::vector<WORD>(sets.begin(), sets.begin() + 6),
              (std::vector<WORD>{90, 512, 256, 45, 256, 128}));
    EXPECT_EQ(std::vector<WORD>(sets.begin() + 6, sets.begin() + 9), (std::vector<WORD>{0, 256, 256}));
    EXPECT_EQ(doc.GetCell(before + 1)->GetObjCount(), 0);
}

TEST_F(ObjFileVobTest, ADamagedCellBlockOrOneThatPassesTheCellLimitChangesNothing)
{
    // A cell takes at least the two bytes of its OBJ count, so 3 cells cannot fit in two words.
    // 4097 fails on its own count as damaged, while 4095 is a valid count that passes the limit of
    // 4096 together with the 2 cells of the sample document.
    struct Case {
        const char* what;
        std::vector<BYTE> block;
        bool limit;
    } cases[] = {
        {"empty", {}, false},
        {"cell count cut", {1}, false},
        {"more cells than bytes", Join({Words({3}), Words({0}), Words({0})}), false},
        {"OBJs past the block", Join({Words({1}), Words({5}), Words({0, 0, 0})}), false},
        {"affine sets past the block", Join({Words({1}), Words({0x8002, 0, 0, 0})}), false},
        {"33 affine sets", Join({Words({1}), Words({0x8021})}), false},
        {"4097 cells", Join({Words({4097}), std::vector<BYTE>(2 * 4097, 0)}), false},
        {"past 4096 cells", Join({Words({4095}), std::vector<BYTE>(2 * 4095, 0)}), true},
    };
    CString format, limit;
    format.LoadString(IDS_CELL_LIMIT);
    limit.Format(format, 4096);
    for (const Case& c : cases) {
        TestObjDoc doc;
        FillSampleDocument(doc);
        const int before = doc.GetCellCount();
        const int objs = doc.GetCell(0)->GetObjCount();
        m_boxes.Clear();
        // For the empty case data() may be null, with a size of 0.
        EXPECT_EQ(doc.UnpackCells(c.block.data(), c.block.size()), 0) << c.what;
        EXPECT_EQ(doc.GetCellCount(), before) << c.what;
        // A refused block must not leave behind cells or OBJs added before the fault was found.
        EXPECT_EQ(doc.GetCell(0)->GetObjCount(), objs) << c.what;
        ASSERT_EQ(m_boxes.Count(), 1u) << c.what;
        if (c.limit)
            EXPECT_EQ(m_boxes.Last().text, limit) << c.what;
        else
            EXPECT_EQ(m_boxes.Last().stringId, static_cast<UINT>(IDS_CELL_BLOCK_DAMAGED)) << c.what;
    }
}
