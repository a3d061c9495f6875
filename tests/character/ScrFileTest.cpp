// The screen file formats: block sizes and round trips of ".zsc" and ".vsc", the three cell
// orders of ".ksc", and damaged files of every format refused before anything is made.
#include "ScrDocTestSupport.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

// Checks the screen file readers by feeding them bytes in memory and comparing the status and the
// content they return. The ".zsc" and ".vsc" bytes come from the real writers through ZscBytes and
// VscBytes, while the ".ksc" bytes are built by MakeKsc, whose cell values follow a formula, so
// the expected numbers can be worked out by hand. Damage tests take one sound file, copy it for
// each case, change a few bytes at offsets found beforehand, and expect a particular status.
// Offsets inside ".zsc" files come from BlocksOf; those in the two other formats are counted from
// the end of the entries or back from the end of the file.
unsigned SizeField(const std::vector<BYTE>& bytes, size_t at)
{
    unsigned v = 0;
    // Copied rather than read through a cast pointer, because a block may start at an offset that
    // is not aligned for a 32-bit value.
    std::memcpy(&v, &bytes[at], 4);
    return v;
}

TEST(ScrFile, ThreeByThreeTextScreenWritesTheBlockSizes)
{
    const std::vector<BYTE> bytes = ZscBytes(PatternContent(3, 3, 0, 0));
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 4), "ZCSC");
    EXPECT_EQ(bytes[4] | (bytes[5] << 8), 0xFEFF);
    // The low byte comes first, so version 0x0102 is stored as 0x02 at byte 6 and 0x01 at byte 7;
    // the version tests below patch these two bytes one at a time.
    EXPECT_EQ(bytes[6] | (bytes[7] << 8), 0x0102);
    EXPECT_EQ(SizeField(bytes, 8), bytes.size());
    EXPECT_EQ(bytes[12] | (bytes[13] << 8), 16);
    // Seven blocks: the five whose sizes are checked below, plus LINK and CMNT.
    EXPECT_EQ(bytes[14] | (bytes[15] << 8), 7);
    auto blocks = BlocksOf(bytes);
    // Nine two-byte entries after 24 bytes of fields make 42, padded to 44 so that the next block
    // starts on a multiple of four. A missing tag would also fail here, since the map then yields
    // a size of 0.
    EXPECT_EQ(blocks["SCRN"].second, 44u);
    EXPECT_EQ(blocks["ESCR"].second, 60u);
    EXPECT_EQ(blocks["CLRF"].second, 20u);
    EXPECT_EQ(blocks["CLRC"].second, 12u);
    EXPECT_EQ(blocks["GRID"].second, 24u);
    EXPECT_EQ(blocks.count("LINK"), 1u);
    EXPECT_EQ(blocks.count("CMNT"), 1u);
}

TEST(ScrFile, AffineEntryWidthFollowsTheColourMode)
{
    // 32 x 32 is 1024 cells: one byte per entry in modes 0 and 1, two in mode 2, where the entry
    // has to hold a palette as well as the character.
    struct Case {
        int mode;
        unsigned scrnSize;
    } cases[] = {{1, 24 + 1024}, {2, 24 + 2048}, {0, 24 + 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::vector<BYTE> bytes = ZscBytes(PatternContent(32, 32, 1, c.mode));
        auto blocks = BlocksOf(bytes);
        EXPECT_EQ(blocks["SCRN"].second, c.scrnSize);
        // The colour mode is stored 20 bytes into the SCRN block, the last field before the
        // entries. The first-version test patches the same place.
        EXPECT_EQ(SizeField(bytes, blocks["SCRN"].first + 20), static_cast<unsigned>(c.mode));
    }
}

TEST(ScrFile, ZscRoundTripKeepsEverythingOfBothKinds)
{
    // Sizes are chosen for their edges as well as their kinds: 3 x 3 and 129 x 7 give 9 and 903
    // cells, neither of which fills whole bytes of a one-bit-per-cell mask.
    struct Case {
        int width, height, affine, mode;
    } cases[] = {{3, 3, 0, 0}, {64, 32, 0, 1}, {32, 32, 1, 1}, {16, 16, 1, 2}, {129, 7, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CScrFileContent in = PatternContent(c.width, c.height, c.affine, c.mode);
        // Cell 1 is not one of the cleared cells of the pattern (those have i % 7 == 3), so its
        // character is really compared. In the 32 x 32 affine case a SCRN entry is a single byte,
        // so the full value has to come back from elsewhere in the file.
        in.cells[1].character = 0x1234;  // beyond the ten bits of the hardware entry
        in.gridOn = 1;
        in.gridWidth = 4;
        in.gridHeight = 16;
        const std::vector<BYTE> bytes = ZscBytes(in);
        CScrFileContent out;
        ASSERT_EQ(ParseZsc(bytes.data(), bytes.size(), out), ScrReadOk);
        EXPECT_EQ(out.width, c.width);
        EXPECT_EQ(out.height, c.height);
        EXPECT_EQ(out.affine, c.affine);
        EXPECT_EQ(out.colorMode, c.mode);
        ExpectSameCells(out.cells, in.cells);
        EXPECT_EQ(out.clearCode.character, in.clearCode.character);
        // For an affine screen only the character of the clear code is required to survive; its
        // palette and flip are not compared.
        if (!c.affine) {
            EXPECT_EQ(out.clearCode.palette, in.clearCode.palette);
            EXPECT_EQ(out.clearCode.hFlip, in.clearCode.hFlip);
        }
        EXPECT_TRUE(out.hasGrid);
        EXPECT_EQ(out.gridOn, 1);
        EXPECT_EQ(out.gridWidth, 4);
        EXPECT_EQ(out.gridHeight, 16);
        EXPECT_STREQ(out.link, "chars\\tiles.zcg");
        EXPECT_STREQ(out.comment, "a screen");
    }
}

// Rebuilds a tagged-block file with its blocks in reverse order.
std::vector<BYTE> ReverseBlocks(const std::vector<BYTE>& bytes)
{
    // The input must be a well-formed file, because each step of the loop is the size field of the
    // block itself.
    std::vector<std::vector<BYTE>> blocks;
    size_t at = 16;
    while (at + 8 <= bytes.size()) {
        const unsigned size = SizeField(bytes, at + 4);
        blocks.emplace_back(bytes.begin() + at, bytes.begin() + at + size);
        at += size;
    }
    // The 16-byte header is copied as it is: neither the total size nor the number of blocks
    // depends on the order.
    std::vector<BYTE> out(bytes.begin(), bytes.begin() + 16);
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        out.insert(out.end(), it->begin(), it->end());
    return out;
}

// The reader must not count on meeting SCRN, which gives the screen size, before the blocks whose
// length depends on that size.
TEST(ScrFile, BlocksInAnotherOrderReadTheSame)
{
    const CScrFileContent in = PatternContent(20, 12, 0, 0);
    const std::vector<BYTE> bytes = ZscBytes(in);
    const std::vector<BYTE> reversed = ReverseBlocks(bytes);
    ASSERT_EQ(reversed.size(), bytes.size());
    CScrFileContent a, b;
    ASSERT_EQ(ParseZsc(bytes.data(), bytes.size(), a), ScrReadOk);
    ASSERT_EQ(ParseZsc(reversed.data(), reversed.size(), b), ScrReadOk);
    ExpectSameCells(a.cells, b.cells);
    EXPECT_EQ(a.clearCode.character, b.clearCode.character);
    EXPECT_STREQ(a.link, b.link);
}

// A file of version 0x0100 keeps one byte per entry even in mode 2. The test takes a mode 1 file,
// whose entries are already that wide, and changes only the version and the mode. A reader that
// went by the mode alone would look for 512 bytes of entries where there are 256.
TEST(ScrFile, FirstVersionAffineFileHasEightBitEntriesInEveryMode)
{
    CScrFileContent in = PatternContent(16, 16, 1, 1);
    std::vector<BYTE> bytes = ZscBytes(in);  // 8-bit entries
    bytes[6] = 0x00;                         // version 0x0100
    const size_t scrn = BlocksOf(bytes)["SCRN"].first;
    bytes[scrn + 20] = 2;  // extended palettes
    CScrFileContent out;
    ASSERT_EQ(ParseZsc(bytes.data(), bytes.size(), out), ScrReadOk);
    EXPECT_EQ(out.colorMode, 2);
    EXPECT_EQ(out.cells[2].character, in.cells[2].character);
}

// Writes a 32-bit value into a block field.
void Patch32(std::vector<BYTE>& bytes, size_t at, unsigned v) { std::memcpy(&bytes[at], &v, 4); }

TEST(ScrFile, DamagedZscFilesAreRefused)
{
    // 8 x 8 cells, so SCRN carries 128 bytes of entries. The offsets below are taken from this
    // sound file and captured by value in the cases; they stay valid because each case damages a
    // fresh copy.
    const std::vector<BYTE> good = ZscBytes(PatternContent(8, 8, 0, 0));
    auto blocks = BlocksOf(good);
    const size_t scrn = blocks["SCRN"].first, escr = blocks["ESCR"].first, clrf = blocks["CLRF"].first;
    const size_t clrc = blocks["CLRC"].first, grid = blocks["GRID"].first;
    struct Case {
        const char* name;
        std::function<void(std::vector<BYTE>&)> damage;
        ScrReadStatus expected;
    } cases[] = {
        {"short header", [](std::vector<BYTE>& b) { b.resize(10); }, ScrReadDamaged},
        {"magic", [](std::vector<BYTE>& b) { b[0] = 'X'; }, ScrReadDamaged},
        {"newer version", [](std::vector<BYTE>& b) { b[6] = 0x03; }, ScrReadDamaged},
        {"older version", [](std::vector<BYTE>& b) { b[7] = 0x00; }, ScrReadDamaged},
        {"more blocks than the file", [](std::vector<BYTE>& b) { b[14] = 8; }, ScrReadDamaged},
        {"unknown tag", [=](std::vector<BYTE>& b) { b[grid] = 'Q'; }, ScrReadDamaged},
        {"block past the end", [=](std::vector<BYTE>& b) { Patch32(b, scrn + 4, 0x7FFFFFF0); },
         ScrReadDamaged},
        {"block size below its head", [=](std::vector<BYTE>& b) { Patch32(b, clrc + 4, 4); }, ScrReadDamaged},
        {"SCRN height larger than its entries", [=](std::vector<BYTE>& b) { Patch32(b, scrn + 12, 9); },
         ScrReadDamaged},
        {"SCRN height smaller than its entries", [=](std::vector<BYTE>& b) { Patch32(b, scrn + 12, 4); },
         ScrReadDamaged},
        {"ESCR width disagrees", [=](std::vector<BYTE>& b) { Patch32(b, escr + 8, 9); }, ScrReadDamaged},
        {"ESCR huge", [=](std::vector<BYTE>& b) { Patch32(b, escr + 8, 0x40000000); }, ScrReadDamaged},
        {"width beyond the largest screen", [=](std::vector<BYTE>& b) { Patch32(b, scrn + 8, 0x10000); },
         ScrReadBadSize},
        {"width of four billion", [=](std::vector<BYTE>& b) { Patch32(b, scrn + 8, 0xFFFFFFFF); },
         ScrReadBadSize},
        {"non-square affine",
         [=](std::vector<BYTE>& b) {
             // 16 x 4 is still 64 cells, so the count agrees with the original and only the shape
             // is wrong for an affine screen. ESCR still says 8 x 8, yet the expected status is
             // the bad size, so the check of the shape has to come before the comparison of the
             // blocks.
             Patch32(b, scrn + 16, 1);
             Patch32(b, scrn + 8, 16);
             Patch32(b, scrn + 12, 4);
         },
         ScrReadBadSize},
        {"affine flag 2", [=](std::vector<BYTE>& b) { Patch32(b, scrn + 16, 2); }, ScrReadDamaged},
        {"no SCRN", [=](std::vector<BYTE>& b) { b[scrn] = 'Q'; }, ScrReadDamaged},
    };
    (void)clrf;
    // A clear mask of fewer bytes than the cells need: the CLRF block of a smaller screen.
    {
        const std::vector<BYTE> small = ZscBytes(PatternContent(3, 3, 0, 0));
        auto smallBlocks = BlocksOf(small);
        std::vector<BYTE> bytes(good.begin(), good.begin() + clrf);
        bytes.insert(bytes.end(), small.begin() + smallBlocks["CLRF"].first,
                     small.begin() + smallBlocks["CLRF"].first + smallBlocks["CLRF"].second);
        bytes.insert(bytes.end(), good.begin() + clrf + blocks["CLRF"].second, good.end());
        CScrFileContent out;
        EXPECT_EQ(ParseZsc(bytes.data(), bytes.size(), out), ScrReadDamaged);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> bytes = good;
        c.damage(bytes);
        CScrFileContent out;
        EXPECT_EQ(ParseZsc(bytes.data(), bytes.size(), out), c.expected);
    }
    // Every cut of a sound file is refused without reading past it.
    for (size_t cut = 0; cut < good.size(); cut += 7) {
        std::vector<BYTE> bytes(good.begin(), good.begin() + cut);
        CScrFileContent out;
        EXPECT_NE(ParseZsc(bytes.data(), bytes.size(), out), ScrReadOk) << cut;
    }
}

TEST(ScrFile, VscRoundTripOfALargeScreenKeepsEveryClearedCell)
{
    // 64 x 64 cells: a clear mask of 512 bytes, more than one short record.
    CScrFileContent in = PatternContent(64, 64, 0, 0);
    // Cells 4000 to 4095 are bytes 500 to 511 of the mask, so a reader or writer that lost the
    // tail of a long mask would be caught here.
    for (int i = 4000; i < 4096; ++i) {
        in.cells[i] = in.clearCode;
        in.cells[i].cleared = 1;
    }
    in.cells[0].character = 0x7FF;  // beyond ten bits: not kept by the hardware entry
    // The link is 230 + 1 + 26 = 257 characters and must come back whole, while the 300 characters
    // of the comment come back as 255, the largest count one byte can hold.
    in.link = (std::string(230, 'd') + "\\tiles_with_a_long_name.zcg").c_str();
    in.comment = std::string(300, 'c').c_str();
    const std::vector<BYTE> bytes = VscBytes(in);
    CScrFileContent out;
    ASSERT_EQ(ParseVsc(bytes.data(), bytes.size(), out), ScrReadOk);
    EXPECT_EQ(out.width, 64);
    EXPECT_EQ(out.height, 64);
    EXPECT_EQ(out.cells[0].character, 0x3FF);
    // The expected content is brought down to what the ten-bit entry can keep (0x7FF & 0x3FF =
    // 0x3FF) before all cells are compared.
    in.cells[0].character = 0x3FF;
    ExpectSameCells(out.cells, in.cells);
    EXPECT_STREQ(out.link, in.link);
    EXPECT_EQ(out.comment.GetLength(), 255);
    EXPECT_EQ(out.clearCode.character, 5);
    EXPECT_EQ(out.clearCode.palette, 3);
    EXPECT_EQ(out.clearCode.hFlip, 1);
    // The ".vsc" format carries no grid settings, so the reader must report that there are none.
    EXPECT_FALSE(out.hasGrid);
}

TEST(ScrFile, VscAffineScreenKeepsOnlyCharacters)
{
    CScrFileContent in = PatternContent(32, 32, 1, 1);
    // Palette and flips are set on purpose: an affine entry is one byte holding the character, so
    // they must read back as 0.
    in.cells[1] = Cell(7, 9, 1, 1);
    const std::vector<BYTE> bytes = VscBytes(in);
    // In order: one byte per cell, the mask record (8 + 1024 / 8), the link with its terminating
    // zero, the comment with two bytes before its 8 characters, the clear code, and the 46-byte
    // trailer. With the 15-character link this gives 1258.
    ASSERT_EQ(bytes.size(), 32u * 32u + 8 + 128 + 8 + in.link.GetLength() + 1 + 8 + 10 + 8 + 2 + 46);
    CScrFileContent out;
    ASSERT_EQ(ParseVsc(bytes.data(), bytes.size(), out), ScrReadOk);
    EXPECT_EQ(out.affine, 1);
    EXPECT_EQ(out.colorMode, 1);
    EXPECT_EQ(out.cells[1].character, 7);
    EXPECT_EQ(out.cells[1].palette, 0);
    EXPECT_EQ(out.cells[1].hFlip, 0);
}

TEST(ScrFile, DamagedVscFilesAreRefused)
{
    const CScrFileContent content = PatternContent(8, 8, 0, 0);
    const std::vector<BYTE> good = VscBytes(content);
    // The trailer has a fixed length, so its records are found by counting back from the end. The
    // size record starts at 10, with the width at 18 and the height at 20, and the version record
    // starts at 22, its last digit at 22 + 15.
    const size_t trailer = good.size() - 46;
    // The entries stand at the start of the file without a head, two bytes each, so the first
    // record, the clear mask, begins at byte 128.
    const size_t records = 8 * 8 * 2;
    struct Case {
        const char* name;
        std::function<void(std::vector<BYTE>&)> damage;
        ScrReadStatus expected;
    } cases[] = {
        {"shorter than the trailer", [](std::vector<BYTE>& b) { b.resize(40); }, ScrReadDamaged},
        {"no version", [=](std::vector<BYTE>& b) { b[trailer + 22] = 'Q'; }, ScrReadUnknown},
        {"version 2", [=](std::vector<BYTE>& b) { b[trailer + 22 + 15] = '2'; }, ScrReadNewer},
        {"trailer record past the end", [=](std::vector<BYTE>& b) { Patch32(b, trailer + 4, 1000); },
         ScrReadUnknown},
        {"no size", [=](std::vector<BYTE>& b) { Patch32(b, trailer + 10 + 8, 0); }, ScrReadNoSizeOrMode},
        {"size beyond the file",
         [=](std::vector<BYTE>& b) {
             // Only the low bytes are changed, giving 200 x 200 cells, whose 80000 bytes of
             // entries are far more than the file has.
             b[trailer + 18] = 200;
             b[trailer + 20] = 200;
         },
         ScrReadDamaged},
        {"record past the end", [=](std::vector<BYTE>& b) { Patch32(b, records + 4, 0x7FFFFFFF); },
         ScrReadDamaged},
        {"no clear mask", [=](std::vector<BYTE>& b) { b[records] = 'Q'; }, ScrReadUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> bytes = good;
        c.damage(bytes);
        CScrFileContent out;
        EXPECT_EQ(ParseVsc(bytes.data(), bytes.size(), out), c.expected);
    }
}

TEST(ScrFile, KscOfAllThreeCellOrdersReadsTheSameScreen)
{
    std::vector<CScrFileContent> read;
    // Cell (41, 5) lies past column 32, where the orders part: it is entry 361 in version 1 (5 *
    // 64 + 41), 2217 in version 2 (2048 + 5 * 32 + 9) and 1193 in version 3 (1024 + 5 * 32 + 9).
    // The same values must come out of all three.
    for (int version = 1; version <= 3; ++version) {
        SCOPED_TRACE(version);
        const std::vector<BYTE> bytes = MakeKsc(version, 64, 64);
        CScrFileContent out;
        ASSERT_EQ(ParseKsc(bytes.data(), bytes.size(), out), ScrReadOk);
        read.push_back(out);
        EXPECT_EQ(out.cells[5 * 64 + 41].character, (41 + 500) & 0x3FF);
        EXPECT_EQ(out.cells[5 * 64 + 41].palette, 5);
        // MakeKsc clears cells whose x + y is a multiple of 5: 41 + 5 = 46 is not, while cell (0,
        // 5) below is.
        EXPECT_EQ(out.cells[5 * 64 + 41].cleared, 0);
        EXPECT_EQ(out.cells[5 * 64 + 0].cleared, 1);
        EXPECT_EQ(out.clearCode.character, 9);
        EXPECT_STREQ(out.link, "chars\\tiles.kcg");
        EXPECT_STREQ(out.comment, "old");
    }
    ExpectSameCells(read[0].cells, read[1].cells);
    ExpectSameCells(read[0].cells, read[2].cells);
}

TEST(ScrFile, KscSecondOrderPlacesTheSecondStripAtColumn32)
{
    // Entry 32 x height is the first of the second strip: cell (32, 0).
    std::vector<BYTE> bytes = MakeKsc(2, 64, 8);
    const WORD marker = Cell(0x2AB, 7).ToEntry16();
    // Entries start at byte 0 and take two bytes, low byte first, so entry 256 is at byte 512.
    // Read row by row it would be cell (0, 4) instead of (32, 0).
    bytes[2 * 32 * 8] = static_cast<BYTE>(marker);
    bytes[2 * 32 * 8 + 1] = static_cast<BYTE>(marker >> 8);
    CScrFileContent out;
    ASSERT_EQ(ParseKsc(bytes.data(), bytes.size(), out), ScrReadOk);
    EXPECT_EQ(out.cells[32].character, 0x2AB);
    EXPECT_EQ(out.cells[32].palette, 7);
}

TEST(ScrFile, KscSecondOrderOfAWidthTheStripsCannotHoldIsRefused)
{
    // The second order is two strips of 32 columns and so needs a width of 64. 16 does not fill
    // even one strip, and 48 fills one but not the other.
    for (int width : {16, 48}) {
        SCOPED_TRACE(width);
        std::vector<BYTE> bytes = MakeKsc(1, width, 8);  // any body; the trailer decides
        // Counted back from the end: 8 bytes of the closing record, 16 of the version record, then
        // forward over its 8-byte head and the six characters "BW-KSC" to the two digits.
        const size_t ver = bytes.size() - 8 - 16 + 8 + 6;
        bytes[ver] = '0';
        bytes[ver + 1] = '2';
        CScrFileContent out;
        EXPECT_EQ(ParseKsc(bytes.data(), bytes.size(), out), ScrReadDamaged);
    }
}

TEST(ScrFile, KscThirdOrderLeavesCellsBeyondWholeBlocksCleared)
{
    // 40 / 32 is 1 in both directions, so the file holds a single block of 32 x 32 entries, and
    // columns and rows from 32 on have none.
    const std::vector<BYTE> bytes = MakeKsc(3, 40, 40);
    CScrFileContent out;
    ASSERT_EQ(ParseKsc(bytes.data(), bytes.size(), out), ScrReadOk);
    EXPECT_EQ(out.cells[1 * 40 + 2].character, 2 + 100);
    // Neither (35, 1) nor (1, 35) is cleared by the pattern, as 36 % 5 is 1. Their mark can only
    // come from the reader, which has to leave cells without an entry cleared.
    EXPECT_EQ(out.cells[1 * 40 + 35].cleared, 1);
    EXPECT_EQ(out.cells[35 * 40 + 1].cleared, 1);
}

TEST(ScrFile, KscAffineAndDamagedFiles)
{
    const std::vector<BYTE> affine = MakeKsc(1, 16, 16, 1);
    CScrFileContent out;
    ASSERT_EQ(ParseKsc(affine.data(), affine.size(), out), ScrReadOk);
    EXPECT_EQ(out.affine, 1);
    // Cell (1, 1) of the affine fixture holds 1 + 3 * 1 = 4.
    EXPECT_EQ(out.cells[16 + 1].character, 4);

    const std::vector<BYTE> good = MakeKsc(1, 8, 8);
    // The trailer is 12 bytes of mode record, 16 of version record and 8 of closing record. Width
    // and height are single bytes at 8 and 9; the version digit is at 12 + 8 + 7.
    const size_t trailer = good.size() - 36;
    struct Case {
        const char* name;
        std::function<void(std::vector<BYTE>&)> damage;
        ScrReadStatus expected;
    } cases[] = {
        {"shorter than the trailer", [](std::vector<BYTE>& b) { b.resize(30); }, ScrReadDamaged},
        {"version 4", [=](std::vector<BYTE>& b) { b[trailer + 12 + 8 + 7] = '4'; }, ScrReadNewer},
        {"no version", [=](std::vector<BYTE>& b) { b[trailer + 12] = 'Q'; }, ScrReadUnknown},
        {"no mode", [=](std::vector<BYTE>& b) { b[trailer] = 'Q'; }, ScrReadUnknown},
        {"width 0", [=](std::vector<BYTE>& b) { b[trailer + 8] = 0; }, ScrReadBadSize},
        {"entries beyond the file",
         [=](std::vector<BYTE>& b) {
             // 255 is the most a size byte can hold; 255 x 255 entries of two bytes need 130050
             // bytes, which the file does not have.
             b[trailer + 8] = 255;
             b[trailer + 9] = 255;
         },
         ScrReadDamaged},
        {"record past the end", [=](std::vector<BYTE>& b) { Patch32(b, 128 + 4, 0x7FFFFFF0); },
         ScrReadDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> bytes = good;
        c.damage(bytes);
        CScrFileContent o;
        EXPECT_EQ(ParseKsc(bytes.data(), bytes.size(), o), c.expected);
    }
}

TEST(ScrFile, VariableLengthNumbersRoundTrip)
{
    // The values include 0, the largest 32-bit number, and the pair 127 and 128, on either side of
    // the limit of seven bits.
    for (DWORD value : {0u, 1u, 127u, 128u, 300u, 0xFFFFFFFFu}) {
        BYTE buffer[8] = {};
        const int n = WriteScrVarint(value, buffer);
        const BYTE* p = buffer;
        DWORD read = 0;
        ASSERT_TRUE(ReadScrVarint(p, buffer + n, read));
        EXPECT_EQ(read, value);
        // Reading moves the pointer just past the number, which lets a caller go on with the data
        // that follows; it must stop exactly where the writer did.
        EXPECT_EQ(p, buffer + n);
        // The pointer is set back to the start, since the first read moved it, and the end is
        // drawn in by one byte. A number cut short must be reported as a failure, not returned as
        // a smaller value.
        EXPECT_FALSE(ReadScrVarint(p = buffer, buffer + n - 1, read));
    }
}

}  // namespace
