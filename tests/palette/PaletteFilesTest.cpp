/*
 * Checks reading and writing of palette files: the native block format, the raw word formats and
 * the default palettes loaded for a new palette. Native files are built byte by byte by a helper
 * that does not use the writer under test, so an error shared by reader and writer cannot hide.
 * Refusal tests first give a palette known colours, comment and history, then let a bad file fail,
 * and finally compare all of that again. A recorder created before the call under test catches the
 * message boxes, so their count and text can be checked.
 */
#include <gtest/gtest.h>

#include "PaletteTestSupport.h"
#include "palette/ColorWord.h"

#include <cstring>

namespace {
// Follows the full path of the file in the message, hence the leading blank line.
const char kDamaged[] = "\n\nUnknown format or damaged file.";

// A colour that survives the file: made from a word.
DWORD ColorOf(int index) { return WordToColor(static_cast<WORD>((index * 2654435761u) >> 17)); }

// A native file built by hand: header, a PALT block of the given fields and words, a CMNT
// block of the given text (padded), and the header's block count.
std::vector<BYTE> NativeFile(DWORD width, DWORD height, const std::vector<WORD>& words,
                             const std::string& comment, WORD version = 0x0100, WORD blocks = 2)
{
    std::vector<BYTE> file;
    PutTag(file, "ZCCL");
    PutU16(file, 0xFEFF);
    PutU16(file, version);
    // The total is known once both blocks are in place, so a zero holds the field at offset 8 (4 +
    // 2 + 2 bytes) until then.
    PutU32(file, 0);  // size: patched below
    PutU16(file, 16);
    // The count is written as given and not derived from the two blocks below, which lets a test
    // claim more or fewer blocks than the file has.
    PutU16(file, blocks);
    PutTag(file, "PALT");
    // A block's size includes its own 8 bytes of tag and size, and here also the 8 bytes of width
    // and height: 256 words give 16 + 512 = 528.
    PutU32(file, 16 + 2 * static_cast<DWORD>(words.size()));
    PutU32(file, width);
    PutU32(file, height);
    for (WORD word : words)
        PutU16(file, word);
    // Head, text and a closing NUL are rounded up to a multiple of four: "abc" needs 8 + 3 + 1 =
    // 12 and stays 12, "abcd" needs 13 and becomes 16.
    const size_t commentBlock = (8 + comment.size() + 1 + 3) / 4 * 4;
    PutTag(file, "CMNT");
    PutU32(file, static_cast<DWORD>(commentBlock));
    file.insert(file.end(), comment.begin(), comment.end());
    // The head and the text are already in the file, so the rest of the block is filled with
    // zeros; an empty comment gets four of them, the first being its NUL.
    file.resize(file.size() + commentBlock - 8 - comment.size(), 0);
    const DWORD size = static_cast<DWORD>(file.size());
    std::memcpy(&file[8], &size, 4);
    return file;
}

std::vector<WORD> Words(size_t count)
{
    // ColorOf keeps the top 15 bits of a 32-bit product, so bit 15 is clear in these words and a
    // colour survives the way to a word and back.
    std::vector<WORD> words(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = ColorToWord(ColorOf(static_cast<int>(i)));
    return words;
}

// A palette with distinct colours and a comment, to see that a refused file changes nothing.
void MakeKnownPalette(TestPalette& palette)
{
    ASSERT_TRUE(palette.CreateShape(CPaletteData::Kind16x16));
    // The words count down from 0x7FFF, which makes each entry different and unlike the data in
    // the refused files.
    palette.Fill([](int index) { return WordToColor(static_cast<WORD>(0x7FFF - index)); });
    palette.CopyColorsToAlternate();
    palette.SetComment("keep me");
    // The snapshot is taken before entry 0 is cleared, so the palette has one undo step with id 3
    // and a current state that differs from it.
    palette.PushUndo(3);
    palette.SetColor(0, 0, 0);
}

void ExpectKnownPalette(TestPalette& palette)
{
    EXPECT_EQ(palette.GetWidth(), 16);
    EXPECT_EQ(palette.GetHeight(), 16);
    EXPECT_EQ(palette.GetColor(0, 0), 0u);
    // Column 5 of row 2 is entry 2 * 16 + 5 = 37.
    EXPECT_EQ(palette.GetColor(5, 2), WordToColor(static_cast<WORD>(0x7FFF - 37)));
    EXPECT_STREQ(palette.GetComment(), "keep me");
    // A reader that resized the palette before it had checked the whole file would already have
    // lost this history.
    EXPECT_EQ(palette.GetUndoCount(), 1);
    EXPECT_EQ(palette.GetUndoId(), 3);
}
}  // namespace

// --- ".zcl" writing --------------------------------------------------------------------------

TEST(PaletteNativeFile, A16x16PaletteWithAnEmptyCommentIsWrittenByteExactly)
{
    TempFolder folder;
    const std::string path = folder.Path("exact.zcl");
    TestPalette palette;
    ASSERT_TRUE(palette.CreateShape(CPaletteData::Kind16x16));
    palette.Fill(ColorOf);
    ASSERT_TRUE(palette.WriteNativePalette(path.c_str()));

    const std::vector<BYTE> written = ReadBytes(path);
    // 16 bytes of header, 528 of colours and 12 of empty comment make 556.
    ASSERT_EQ(written.size(), 556u);
    EXPECT_EQ(written, NativeFile(16, 16, Words(256), ""));
    // Numbers are stored low byte first: 0xFEFF appears as FF FE, version 0x0100 as 00 01, and the
    // file size 556 (0x022C) as 2C 02 00 00.
    const BYTE header[] = {'Z', 'C', 'C', 'L', 0xFF, 0xFE, 0x00, 0x01, 0x2C, 0x02, 0, 0, 16, 0, 2, 0};
    EXPECT_EQ(std::vector<BYTE>(written.begin(), written.begin() + 16),
              std::vector<BYTE>(header, header + 16));
}

TEST(PaletteNativeFile, CommentBlockIsPaddedToAMultipleOfFour)
{
    // "abcdefg" fills its block exactly (8 + 7 + 1 = 16); one more letter needs 17 bytes and moves
    // on to 20.
    const struct {
        const char* comment;
        size_t block;
    } cases[] = {
        {"", 12}, {"abc", 12}, {"abcd", 16}, {"abcdefg", 16}, {"abcdefgh", 20},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        const std::string path = folder.Path("comment.zcl");
        TestPalette palette;
        ASSERT_TRUE(palette.CreateShape(CPaletteData::Kind16x16));
        palette.SetComment(c.comment);
        ASSERT_TRUE(palette.WriteNativePalette(path.c_str()));
        const std::vector<BYTE> written = ReadBytes(path);
        ASSERT_EQ(written.size(), 16 + 528 + c.block) << c.comment;
        DWORD blockSize = 0;
        // The size field of the comment block follows the header, the 528-byte colour block and
        // the 4-byte tag, at offset 548.
        std::memcpy(&blockSize, &written[16 + 528 + 4], 4);
        EXPECT_EQ(blockSize, c.block);
        // The check starts right behind the text and so covers both the closing NUL and the
        // padding.
        for (size_t i = 16 + 528 + 8 + std::strlen(c.comment); i < written.size(); ++i)
            EXPECT_EQ(written[i], 0) << c.comment << " byte " << i;
    }
}

TEST(PaletteNativeFile, AllThreeShapesRoundTrip)
{
    const struct {
        int kind, width, height;
    } cases[] = {{0, 16, 16}, {1, 256, 1}, {2, 256, 16}};
    TempFolder folder;
    for (const auto& c : cases) {
        const std::string path = folder.Path("shape.zcl");
        TestPalette original;
        ASSERT_TRUE(original.CreateShape(c.kind));
        original.Fill(ColorOf);
        original.SetComment("Comment of the palette");
        ASSERT_TRUE(original.WriteNativePalette(path.c_str()));
        // The comment has 22 characters, so its block takes 8 + 22 + 1 = 31 bytes, rounded up to
        // 32; a 16 x 16 file is then 16 + 16 + 512 + 32 = 576 bytes long.
        EXPECT_EQ(ReadBytes(path).size(), 16u + 16 + 2 * c.width * c.height + 32);

        TestPalette copy;
        MessageBoxRecorder recorder;
        ASSERT_TRUE(copy.ReadNativePalette(path.c_str()));
        EXPECT_EQ(recorder.Count(), 0u);
        EXPECT_EQ(copy.GetWidth(), c.width);
        EXPECT_EQ(copy.GetHeight(), c.height);
        EXPECT_EQ(copy.GetLogicalWidth(), c.width);
        EXPECT_EQ(copy.GetPaletteType(), c.kind);
        EXPECT_EQ(copy.Colors(), original.Colors());
        // Reading fills both arrays, so a live view shows the colours of the file at once.
        EXPECT_EQ(copy.Alternate(), original.Colors());
        EXPECT_STREQ(copy.GetComment(), "Comment of the palette");

        // Written again, the file is the same byte for byte.
        const std::string again = folder.Path("again.zcl");
        ASSERT_TRUE(copy.WriteNativePalette(again.c_str()));
        EXPECT_EQ(ReadBytes(again), ReadBytes(path));
    }
}

TEST(PaletteNativeFile, TheLogicalShapeIsWrittenWhenItHasTheSameEntryCount)
{
    TempFolder folder;
    const std::string path = folder.Path("logical.zcl");
    TestPalette palette;
    // The colours are stored as 16 x 16 while the palette counts as 256 x 1. Both have 256
    // entries, so the file can carry the logical shape without a change to the colour data.
    palette.SetLogicalSize(256, 1);
    ASSERT_TRUE(palette.Resize(16, 16));
    ASSERT_TRUE(palette.WriteNativePalette(path.c_str()));
    const std::vector<BYTE> written = ReadBytes(path);
    DWORD width = 0, height = 0;
    // The width follows the 16-byte header and the 8-byte block head, at offset 24, and the height
    // comes 4 bytes later.
    std::memcpy(&width, &written[24], 4);
    std::memcpy(&height, &written[28], 4);
    EXPECT_EQ(width, 256u);
    EXPECT_EQ(height, 1u);
}

TEST(PaletteNativeFile, AFolderThatDoesNotExistIsReported)
{
    TempFolder folder;
    // The subfolder is not created, so the failure comes from the path and not from the palette.
    const std::string path = folder.Path("missing\\palette.zcl");
    TestPalette palette;
    ASSERT_TRUE(palette.CreateShape(CPaletteData::Kind16x16));
    MessageBoxRecorder recorder;
    EXPECT_FALSE(palette.WriteNativePalette(path.c_str()));
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(TextsOf(recorder)[0], path + "\n\nPath does not exist.");
}

// --- ".zcl" reading --------------------------------------------------------------------------

TEST(PaletteNativeFile, TheCommentEndsAtItsFirstNulAndASecondBlockReplacesTheFirst)
{
    TempFolder folder;
    const std::string path = folder.Path("blocks.zcl");
    // The explicit length 12 keeps the NUL and the text behind it in the string, and the block
    // count 3 already includes the block appended next.
    std::vector<BYTE> file = NativeFile(16, 16, Words(256), std::string("first\0hidden", 12), 0x0100, 3);
    PutTag(file, "CMNT");
    // 8 bytes of head plus 8 bytes of text, which are "second" and two NULs. The size in the
    // header still describes the file without this block (568 of 584 bytes), and the read is
    // expected to succeed all the same.
    PutU32(file, 16);
    const char second[8] = "second";
    file.insert(file.end(), second, second + 8);
    WriteBytes(path, file);
    TestPalette palette;
    ASSERT_TRUE(palette.ReadNativePalette(path.c_str()));
    EXPECT_STREQ(palette.GetComment(), "second");

    // With this block alone, the text behind the NUL must not show up in the comment.
    WriteBytes(path, NativeFile(16, 16, Words(256), std::string("first\0hidden", 12)));
    ASSERT_TRUE(palette.ReadNativePalette(path.c_str()));
    EXPECT_STREQ(palette.GetComment(), "first");

    // Without a CMNT block the comment is empty.
    WriteBytes(path, NativeFile(16, 16, Words(256), "ignored", 0x0100, 1));
    // The CMNT bytes are still in the file, but a count of 1 ends the reading after the colours.
    // The comment "first" from the previous read must be cleared too.
    ASSERT_TRUE(palette.ReadNativePalette(path.c_str()));
    EXPECT_STREQ(palette.GetComment(), "");
}

TEST(PaletteNativeFile, DamagedFilesAreRefusedAndChangeNothing)
{
    // The bytes are passed by value, so shortening them leaves the good file intact for the other
    // cases.
    auto cut = [](std::vector<BYTE> bytes, size_t length) {
        bytes.resize(length);
        return bytes;
    };
    const std::vector<BYTE> good = NativeFile(16, 16, Words(256), "x");
    std::vector<BYTE> badMagic = good;
    badMagic[0] = 'X';
    std::vector<BYTE> noPalette;
    {
        noPalette = NativeFile(16, 16, {}, "x");
        // Without words the colour block is just 16 bytes long, at offsets 16 to 31; the comment
        // block moves up and the count becomes 1 to match.
        noPalette.erase(noPalette.begin() + 16, noPalette.begin() + 32);  // drop the PALT block
        noPalette[14] = 1;
    }
    std::vector<BYTE> blockPastEnd = good;
    // The size 528 is 0x0210; with 0xFF as its low byte it becomes 767, so the block would end at
    // 783 in a file of 556 bytes.
    blockPastEnd[16 + 4] = 0xFF;  // PALT says it is longer than the file
    std::vector<BYTE> blockBelowHead = good;
    // All four bytes are cleared first, because the size uses two of them. A block size of 4 is
    // less than its own head, and 4 - 8 in unsigned arithmetic would turn into a huge data length.
    std::memset(&blockBelowHead[16 + 4], 0, 4);
    blockBelowHead[16 + 4] = 4;
    std::vector<BYTE> paltBelowFields = NativeFile(16, 16, {}, "");
    paltBelowFields[16 + 4] = 12;  // 4 data bytes: no room for the size

    // Some cases agree with themselves and fail on the shape alone: 15 x 15 with 225 words and 32
    // x 8 with 256. 0x80000000 x 2 wraps to 0 in 32 bits, which would match its empty colour data.
    // Cutting two bytes from the end keeps the "x" and its NUL and loses padding, yet the block is
    // then shorter than it says.
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"empty", {}},
        {"short header", cut(good, 15)},
        {"wrong magic", badMagic},
        {"newer version", NativeFile(16, 16, Words(256), "", 0x0101)},
        {"colour data too short", NativeFile(16, 16, Words(255), "")},
        {"colour data too long", NativeFile(16, 16, Words(257), "")},
        {"no colour data", NativeFile(16, 16, {}, "")},
        {"zero width", NativeFile(0, 16, {}, "")},
        {"zero height", NativeFile(16, 0, {}, "")},
        {"odd shape", NativeFile(15, 15, Words(225), "")},
        {"other shape of 256 entries", NativeFile(32, 8, Words(256), "")},
        {"huge shape", NativeFile(0xFFFFFFFF, 2, Words(256), "")},
        {"overflowing shape", NativeFile(0x80000000, 2, {}, "")},
        {"no palette block", noPalette},
        {"block past the end", blockPastEnd},
        {"block below its head", blockBelowHead},
        {"palette block without its size", paltBelowFields},
        {"cut in the colours", cut(good, 300)},
        {"cut in the comment", cut(good, good.size() - 2)},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        const std::string path = folder.Path("damaged.zcl");
        WriteBytes(path, c.bytes);
        TestPalette palette;
        // The palette is set up afresh for each case, so a change made by one bad file cannot be
        // hidden or blamed on the next.
        MakeKnownPalette(palette);
        MessageBoxRecorder recorder;
        EXPECT_FALSE(palette.ReadNativePalette(path.c_str())) << c.name;
        ASSERT_EQ(recorder.Count(), 1u) << c.name;
        EXPECT_EQ(TextsOf(recorder)[0], path + kDamaged) << c.name;
        // The mask picks the icon out of the message box type and leaves the buttons and other
        // flags out of the comparison.
        EXPECT_EQ(recorder.Last().type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR)) << c.name;
        ExpectKnownPalette(palette);
    }
}

TEST(PaletteNativeFile, AWrongBlockStructureIsRefusedAsADamagedFile)
{
    const std::vector<BYTE> good = NativeFile(16, 16, Words(256), "");
    std::vector<BYTE> unknownTag = good;
    // The tag of the first block starts right after the 16-byte header; its size and data stay
    // valid, so the name alone is wrong.
    std::memcpy(&unknownTag[16], "PALX", 4);
    std::vector<BYTE> moreBlocksThanThere = good;
    // The low byte of the block count is at offset 14. The file has two blocks, so the reader
    // meets the end of the file where the third should start.
    moreBlocksThanThere[14] = 3;
    std::vector<BYTE> shortHead = good;
    shortHead[14] = 3;
    // Three bytes of a third block are there, too few for the 8 bytes of tag and size.
    shortHead.insert(shortHead.end(), {'C', 'M', 'N'});
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"unknown tag", unknownTag},
        {"more blocks than there are", moreBlocksThanThere},
        {"short block head", shortHead},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        const std::string path = folder.Path("structure.zcl");
        WriteBytes(path, c.bytes);
        TestPalette palette;
        MakeKnownPalette(palette);
        MessageBoxRecorder recorder;
        EXPECT_FALSE(palette.ReadNativePalette(path.c_str())) << c.name;
        ASSERT_EQ(recorder.Count(), 1u) << c.name;
        EXPECT_EQ(TextsOf(recorder)[0], path + kDamaged) << c.name;
        ExpectKnownPalette(palette);
    }
}

TEST(PaletteNativeFile, AMissingFileIsReported)
{
    TempFolder folder;
    TestPalette palette;
    MakeKnownPalette(palette);
    MessageBoxRecorder recorder;
    EXPECT_FALSE(palette.ReadNativePalette(folder.Path("none.zcl").c_str()));
    ASSERT_EQ(recorder.Count(), 1u);
    // This message has no path, unlike the one for a damaged file.
    EXPECT_EQ(TextsOf(recorder)[0], "Color palette file could not be opened.");
    ExpectKnownPalette(palette);
}

TEST(PaletteNativeFile, ReadingByExtensionChoosesTheReader)
{
    TempFolder folder;
    TestPalette original;
    ASSERT_TRUE(original.CreateShape(CPaletteData::Kind256x16));
    original.Fill(ColorOf);
    // The extension decides the form and its case does not matter; a missing or unknown extension
    // means native.
    const char* names[] = {"a.zcl", "b.VCL", "c.kcl", "noext", "d.dat"};
    for (const char* name : names) {
        const std::string path = folder.Path(name);
        ASSERT_TRUE(original.WritePalette(path.c_str())) << name;
        const size_t size = ReadBytes(path).size();
        const bool raw = std::strcmp(name, "b.VCL") == 0 || std::strcmp(name, "c.kcl") == 0;
        // 4096 words take 8192 bytes. The native file adds 16 bytes of header, 16 of block head
        // and size, and 12 for the empty comment.
        EXPECT_EQ(size, raw ? 8192u : 16u + 16 + 8192 + 12) << name;
        if (std::strcmp(name, "c.kcl") == 0)
            continue;  // opening reads native for anything but ".vcl"
        TestPalette copy;
        // A palette counts as new until it has been read from a file; the check after the read
        // shows the change.
        ASSERT_TRUE(copy.IsNewPalette());
        ASSERT_TRUE(copy.ReadPalette(path.c_str())) << name;
        EXPECT_EQ(copy.Colors(), original.Colors()) << name;
        EXPECT_FALSE(copy.IsNewPalette()) << name;
    }
}

// --- ".vcl" and ".kcl" ---------------------------------------------------------------------

TEST(PaletteRawFile, LengthGivesTheShape)
{
    // A raw file has no header, so its length must tell the shape: 512 bytes are 256 words, 8192
    // bytes are 4096. A file of 256 entries opens as 16 x 16, since nothing in it could tell 256 x
    // 1 apart.
    const struct {
        size_t bytes;
        int width, height;
    } cases[] = {{512, 16, 16}, {8192, 256, 16}};
    TempFolder folder;
    for (const auto& c : cases) {
        std::vector<BYTE> file;
        for (WORD word : Words(c.bytes / 2))
            PutU16(file, word | 0x8000);  // bit 15 is ignored
        const std::string path = folder.Path("raw.vcl");
        WriteBytes(path, file);
        TestPalette palette;
        ASSERT_TRUE(palette.ReadRawPalette(path.c_str()));
        EXPECT_EQ(palette.GetWidth(), c.width);
        EXPECT_EQ(palette.GetHeight(), c.height);
        EXPECT_EQ(palette.GetLogicalWidth(), c.width);
        // The last entry is right only if the whole file was read in row order.
        EXPECT_EQ(palette.GetColor(c.width - 1, c.height - 1), ColorOf(c.width * c.height - 1));
        EXPECT_EQ(palette.Alternate(), palette.Colors());

        // Written back, the file has the same words with bit 15 clear.
        ASSERT_TRUE(palette.WriteRawPalette(path.c_str()));
        std::vector<BYTE> expected;
        for (WORD word : Words(c.bytes / 2))
            PutU16(expected, word);
        EXPECT_EQ(ReadBytes(path), expected);
    }
}

TEST(PaletteRawFile, OtherLengthsAreRefusedAndChangeNothing)
{
    // The lengths lie just beside the two valid ones, including odd byte counts, and 1024 is a
    // whole number of words that fits no shape. The empty file must fail as well.
    const size_t lengths[] = {0, 2, 510, 511, 513, 1024, 8190, 8194};
    TempFolder folder;
    for (size_t length : lengths) {
        const std::string path = folder.Path("raw.vcl");
        WriteBytes(path, std::vector<BYTE>(length, 0x11));
        TestPalette palette;
        MakeKnownPalette(palette);
        MessageBoxRecorder recorder;
        EXPECT_FALSE(palette.ReadRawPalette(path.c_str())) << length;
        ASSERT_EQ(recorder.Count(), 1u) << length;
        EXPECT_EQ(TextsOf(recorder)[0], path + kDamaged);
        ExpectKnownPalette(palette);
    }
}

TEST(PaletteKvaFile, TheFirst512BytesImportAs16x16)
{
    TempFolder folder;
    const std::string path = folder.Path("old.kcl");
    std::vector<BYTE> file;
    // 600 bytes are 88 more than the import uses; the extra words are ignored without a message.
    for (WORD word : Words(300))
        PutU16(file, word);  // 600 bytes
    WriteBytes(path, file);
    TestPalette palette;
    // Starting from the larger shape shows that the import changes both the stored and the logical
    // size.
    ASSERT_TRUE(palette.CreateShape(CPaletteData::Kind256x16));
    MessageBoxRecorder recorder;
    ASSERT_TRUE(palette.ImportKvaPalette(path.c_str()));
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_EQ(palette.GetWidth(), 16);
    EXPECT_EQ(palette.GetHeight(), 16);
    EXPECT_EQ(palette.GetLogicalWidth(), 16);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(palette.GetColorAt(i), ColorOf(i));
    EXPECT_EQ(palette.Alternate(), palette.Colors());

    // The ".kcl" form written back is the 512 raw bytes.
    const std::string back = folder.Path("back.kcl");
    ASSERT_TRUE(palette.WriteKvaPalette(back.c_str()));
    // The expected bytes stop at 512: the 88 bytes beyond them were not kept in the palette.
    EXPECT_EQ(ReadBytes(back), std::vector<BYTE>(file.begin(), file.begin() + 512));
}

TEST(PaletteKvaFile, AShortFileIsRefusedAndChangesNothing)
{
    TempFolder folder;
    const std::string path = folder.Path("short.kcl");
    // One byte less than the 256 words that the import needs.
    WriteBytes(path, std::vector<BYTE>(511, 0x22));
    TestPalette palette;
    MakeKnownPalette(palette);
    MessageBoxRecorder recorder;
    EXPECT_FALSE(palette.ImportKvaPalette(path.c_str()));
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(TextsOf(recorder)[0], "This file cannot be read because it is in a unknown format.");
    EXPECT_EQ(recorder.Last().type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    ExpectKnownPalette(palette);
}

// --- default palettes ----------------------------------------------------------------------

TEST(PaletteDefaults, WithoutADefaultsFolderANewPaletteIsBlack)
{
    const int kinds[] = {0, 1, 2};
    for (int kind : kinds) {
        TestPalette palette;
        ASSERT_TRUE(palette.CreateShape(kind));
        MessageBoxRecorder recorder;
        // A missing default file is a normal case and not an error: the colours turn black and no
        // message box appears.
        palette.LoadDefaultPalette();
        EXPECT_EQ(recorder.Count(), 0u);
        for (DWORD color : palette.Colors())
            ASSERT_EQ(color, 0u) << kind;
        // The alternate array is cleared too, or a live view would show leftover colours.
        for (DWORD color : palette.Alternate())
            ASSERT_EQ(color, 0u) << kind;
    }
}

TEST(PaletteDefaults, TheFileNamedAfterHeightAndWidthIsTaken)
{
    // The height comes first in the file name, so the 256 x 1 palette uses Color_1_256.zcl, while
    // GetDefaultPaletteName takes the width first.
    const struct {
        int kind;
        const char* name;
    } cases[] = {
        {0, "Color_16_16.zcl"},
        {1, "Color_1_256.zcl"},
        {2, "Color_16_256.zcl"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        TestPalette source;
        ASSERT_TRUE(source.CreateShape(c.kind));
        source.Fill(ColorOf);
        // The files share their first 256 colours, so the comment is what tells which of them was
        // loaded.
        source.SetComment(c.name);
        // All three files exist before the first load, so a wrong name would find a wrong file
        // here and not simply fall back to black.
        ASSERT_TRUE(source.WriteNativePalette(folder.Path(c.name).c_str()));
    }
    for (const auto& c : cases) {
        TestPalette palette;
        palette.m_defaults = folder.Folder();
        ASSERT_TRUE(palette.CreateShape(c.kind));
        EXPECT_EQ(CPaletteData::GetDefaultPaletteName(palette.GetLogicalWidth(), palette.GetLogicalHeight()),
                  CString(c.name));
        palette.LoadDefaultPalette();
        EXPECT_STREQ(palette.GetComment(), c.name);
        EXPECT_TRUE(palette.IsNewPalette());  // a default palette is no file of its own
        EXPECT_EQ(palette.GetColorAt(palette.GetColorCount() - 1), ColorOf(palette.GetColorCount() - 1));
    }
}

TEST(PaletteDefaults, TheBuiltDefaultsOpenAsTheirShapes)
{
    // The build writes the defaults into the program folder beside the tests' folder.
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string folder(module);
    // The first cut drops the program's name and the second drops its folder: C:\out\tests\run.exe
    // becomes C:\out\tests and then C:\out.
    folder = folder.substr(0, folder.find_last_of('\\'));
    folder = folder.substr(0, folder.find_last_of('\\')) + "\\Tessarin\\Defaults";
    // The build writes them before this program runs: one missing is a failure of the build.
    ASSERT_NE(GetFileAttributesA((folder + "\\Color_16_16.zcl").c_str()), INVALID_FILE_ATTRIBUTES)
        << "no built defaults in " << folder;
    const struct {
        int kind, width, height;
    } cases[] = {{0, 16, 16}, {1, 256, 1}, {2, 256, 16}};
    for (const auto& c : cases) {
        TestPalette palette;
        palette.m_defaults = folder;
        ASSERT_TRUE(palette.CreateShape(c.kind));
        MessageBoxRecorder recorder;
        palette.LoadDefaultPalette();
        // Files produced by the build must pass the same checks as any other palette file, without
        // a message.
        EXPECT_EQ(recorder.Count(), 0u);
        EXPECT_EQ(palette.GetWidth(), c.width);
        EXPECT_EQ(palette.GetHeight(), c.height);
        EXPECT_EQ(palette.GetColorAt(0), 0u);            // black first
        // White is the word 0x7FFF in the file, so reading must widen a full 5-bit channel to
        // 0xFF.
        EXPECT_EQ(palette.GetColorAt(15), 0x00FFFFFFu);  // white at the end of the grey ramp
        // The entries are 16 apart, one row in the 16 x 16 shape. In the black palette used when
        // no default is found they would be equal, so this also shows that the file was loaded.
        EXPECT_NE(palette.GetColorAt(20), palette.GetColorAt(36));
    }
}
