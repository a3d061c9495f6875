// Tagged-block files: the generic loader, ReadBlockFileLinkInfo and the shared writer.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/BlockFile.h"
#include "platform/ByteReader.h"
#include "platform/Exceptions.h"
#include "platform/MemFile.h"
#include "support/ByteBuilding.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

namespace {

// Bytes of a tagged-block file put together field by field, damaged ones included.
class FileBytes
{
public:
    // The header with the given block count; the file-size field is patched by Bytes().
    FileBytes(const char* magic, WORD blockCount, WORD version = 0x0100)
    {
        // The header is 16 bytes in file order: tag at 0, byte order mark at 4, version at 6, file
        // size at 8, header size at 12 and block count at 14. The reads and patches at fixed
        // offsets elsewhere in these tests depend on this order.
        m_writer.PutBytes(magic, 4);
        m_writer.PutU16(0xFEFF);
        m_writer.PutU16(version);
        m_writer.PutU32(0);
        m_writer.PutU16(16);
        m_writer.PutU16(blockCount);
    }
    // A block with the given size field and data (no padding added).
    FileBytes& Block(const char* tag, DWORD size, const std::vector<BYTE>& data)
    {
        // The size field is written exactly as given and never compared with the data, so a test
        // can declare more or less than it supplies.
        m_writer.PutBytes(tag, 4);
        m_writer.PutU32(size);
        m_writer.PutBytes(data.data(), data.size());
        return *this;
    }
    // A well-formed block: size = head + data + padding, padded with zeros.
    FileBytes& Block(const char* tag, std::vector<BYTE> data)
    {
        // Zeros are added until the data length divides by four. Nine bytes become twelve, and the
        // size field then says 20, because it counts the 8-byte head and the padding as well.
        while (data.size() % 4 != 0)
            data.push_back(0);
        return Block(tag, (DWORD)(8 + data.size()), data);
    }
    FileBytes& Text(const char* tag, const char* text)
    {
        // The terminating NUL is part of the data. "a.zcl" gives 6 bytes, padded to 8, so the
        // block takes 16 bytes in the file.
        return Block(tag, std::vector<BYTE>(text, text + std::strlen(text) + 1));
    }
    std::vector<BYTE> Bytes() const
    {
        // The size is patched in a copy, which lets this method be const and leaves the builder
        // usable for more blocks. The value at offset 8 is the whole length, header included.
        CByteWriter writer = m_writer;
        writer.PatchU32(8, (DWORD)writer.Size());
        return std::vector<BYTE>(writer.Data(), writer.Data() + writer.Size());
    }

private:
    CByteWriter m_writer;
};

BOOL LoadBytes(CBinaryFileData& data, const std::vector<BYTE>& bytes)
{
    // The reader is only a view of the caller's bytes and ends with this call. Many tests pass a
    // temporary vector and look at the blocks afterwards, so they rely on the loaded object
    // holding data of its own.
    CByteReader reader(bytes.data(), bytes.size());
    return data.Load(reader);
}

std::vector<BYTE> MemFileBytes(CMemFile& file)
{
    std::vector<BYTE> bytes((size_t)file.GetLength());
    // Writing leaves the position behind the last byte, so without this seek the read would not
    // start at the header. Reading everything moves the position to the end again, and a test that
    // loads from the file afterwards has to seek back itself.
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

std::vector<BYTE> Word(WORD value)
{
    std::vector<BYTE> bytes;
    PutU16(bytes, value);
    return bytes;
}

}  // namespace

TEST(BlockFileWriter, WritesHeaderLastAndPadsEveryBlock)
{
    CMemFile file;
    CBlockFileWriter writer(file);
    // The writer is used in a fixed order: BeginFile, then the blocks, then Finish. The file's tag
    // and version are handed over only at Finish, when the number of blocks is known.
    writer.BeginFile();
    writer.WriteStringBlock(MakeBlockTag("LINK"), "pal\\a.zcl");  // 10 bytes with NUL
    const BYTE tiles[5] = {1, 2, 3, 4, 5};
    // The length given here is the data alone, without head or padding: 4 + 5 = 9. The writer pads
    // that to 12 and stores a size of 20. The two WriteData calls below together have to supply
    // exactly the 9 bytes.
    writer.BeginBlock(MakeBlockTag("CHAR"), 4 + sizeof(tiles));  // fixed word + tiles
    writer.WriteData("\x10\x00\x20\x00", 4);
    writer.WriteData(tiles, sizeof(tiles));
    writer.EndBlock();
    writer.Finish(MakeBlockTag("ZCCG"), 0x0102);
    EXPECT_EQ(writer.GetBlockCount(), 2);

    // The expected file is put together by FileBytes, independently of the writer: 16 bytes of
    // header and two blocks of 20, 56 in all.
    const std::vector<BYTE> expected = FileBytes("ZCCG", 2, 0x0102)
                                           .Text("LINK", "pal\\a.zcl")
                                           .Block("CHAR", {0x10, 0, 0x20, 0, 1, 2, 3, 4, 5})
                                           .Bytes();
    EXPECT_EQ(MemFileBytes(file), expected);
    EXPECT_EQ(file.GetPosition(), expected.size());
}

TEST(BlockFileWriter, StringBlockSizeIsTextPlusNineRoundedToFour)
{
    // Nine is the 8-byte head plus the NUL. "abcdefg" gives 7 + 9 = 16 and needs no padding, while
    // one more letter gives 17, which rounds up to 20.
    const struct {
        const char* text;
        DWORD size;
    } cases[] = {
        {"", 12}, {"abc", 12}, {"abcd", 16}, {"abcdefg", 16}, {"abcdefgh", 20},
    };
    for (const auto& c : cases) {
        CMemFile file;
        CBlockFileWriter writer(file);
        writer.BeginFile();
        writer.WriteStringBlock(MakeBlockTag("CMNT"), c.text);
        writer.Finish(MakeBlockTag("ZCCL"), 0x0100);
        std::vector<BYTE> bytes = MemFileBytes(file);
        // This has to be an ASSERT, because the lines below index into the bytes and would read
        // past the end of a shorter file.
        ASSERT_EQ(bytes.size(), 16u + c.size) << c.text;
        DWORD size;
        // Offset 20 is the 16-byte header plus the 4-byte tag of the first block.
        std::memcpy(&size, &bytes[20], 4);
        EXPECT_EQ(size, c.size) << c.text;
        // The text starts at 24, behind header and block head, so this loop covers its NUL and
        // each padding byte up to the end of the file.
        for (size_t i = 24 + std::strlen(c.text); i < bytes.size(); i++)
            EXPECT_EQ(bytes[i], 0) << c.text << " byte " << i;
    }
}

TEST(BlockFileWriter, RefusesABlockEndedShortOrOverfilled)
{
    CMemFile file;
    CBlockFileWriter writer(file);
    writer.BeginFile();
    // Six bytes are announced but only four written, so EndBlock has to refuse.
    writer.BeginBlock(MakeBlockTag("DATA"), 6);
    writer.WriteData("abcd", 4);
    bool refused = false;
    try {
        writer.EndBlock();
    } catch (CInvalidArgException* e) {
        refused = true;
        // MFC exceptions are thrown as pointers, and a handler that does not rethrow has to
        // release the object with Delete().
        e->Delete();
    }
    EXPECT_TRUE(refused);
    refused = false;
    try {
        // Four bytes are already in the block, so three more would make 7, above the declared 6.
        // The refusal comes from the write itself, without waiting for EndBlock.
        writer.WriteData("abc", 3);
    } catch (CInvalidArgException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

TEST(BlockFileLoad, ReadsWhatTheWriterWrote)
{
    CMemFile file;
    CBlockFileWriter writer(file);
    writer.BeginFile();
    writer.WriteStringBlock(MakeBlockTag("LINK"), "..\\pal\\a.zcl");
    writer.WriteBlock(MakeBlockTag("XYZW"), "\x01\x02\x03", 3);
    writer.WriteStringBlock(MakeBlockTag("CMNT"), "note");
    writer.Finish(MakeBlockTag("ZCOB"), 0x0201);
    // The loader begins at the file's current position, which is behind the last block after
    // Finish.
    file.SeekToBegin();

    CBinaryFileData data;
    ASSERT_TRUE(data.Load(file));
    CBinaryFileHeader* header = data.GetHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->m_magic, MakeBlockTag("ZCOB"));
    EXPECT_EQ(header->m_byteOrderMark, 0xFEFF);
    EXPECT_EQ(header->m_version, 0x0201);
    EXPECT_EQ(header->m_headerSize, 16);
    EXPECT_EQ(header->m_blockCount, 3);

    // Unknown tags stay as plain blocks and do not hide the others.
    CBinaryDataBlock* unknown = data.FindBlock(MakeBlockTag("XYZW"));
    ASSERT_NE(unknown, nullptr);
    EXPECT_FALSE(unknown->IsKindOf(RUNTIME_CLASS(CLinkBlock)));
    // The three bytes written were padded to four. GetSize counts the head, 8 + 4 = 12, whereas
    // GetDataLength leaves it out but still includes the padding.
    EXPECT_EQ(unknown->GetSize(), 12u);
    ASSERT_EQ(unknown->GetDataLength(), 4u);
    EXPECT_EQ(std::memcmp(unknown->GetData(), "\x01\x02\x03\x00", 4), 0);

    // The tag decides the class of a loaded block. DYNAMIC_DOWNCAST gives null for another class
    // or a missing block, so the assertion below covers both.
    CLinkBlock* link = DYNAMIC_DOWNCAST(CLinkBlock, data.FindBlock(MakeBlockTag("LINK")));
    ASSERT_NE(link, nullptr);
    EXPECT_STREQ(link->GetText(), "..\\pal\\a.zcl");
    EXPECT_EQ(data.GetFirstBlock(), link);
    EXPECT_EQ(data.FindBlock(MakeBlockTag("CHAR")), nullptr);

    // One object loads once.
    file.SeekToBegin();
    // The file is back at a valid header, so the refusal comes from the object being loaded
    // already. The unchanged header pointer shows that the first contents survive the attempt.
    EXPECT_FALSE(data.Load(file));
    EXPECT_EQ(data.GetHeader(), header);
}

TEST(BlockFileLoad, StartsAtTheFilesCurrentPosition)
{
    std::vector<BYTE> bytes = {'j', 'u', 'n', 'k'};
    std::vector<BYTE> file = FileBytes("ZCSC", 1).Text("CMNT", "x").Bytes();
    bytes.insert(bytes.end(), file.begin(), file.end());
    // This constructor attaches the vector's memory to the file without copying it, so the vector
    // has to outlive the file and must not be resized meanwhile.
    CMemFile memFile(bytes.data(), (UINT)bytes.size());
    memFile.Seek(4, CFile::begin);
    CBinaryFileData data;
    // The size field says 28 (16 + 12) although the memory file holds 32 bytes, so lengths count
    // from the start position and not from the beginning of the file.
    ASSERT_TRUE(data.Load(memFile));
    EXPECT_EQ(data.GetHeader()->m_magic, MakeBlockTag("ZCSC"));
    EXPECT_NE(data.FindBlock(MakeBlockTag("CMNT")), nullptr);
}

TEST(BlockFileLoad, HeaderWithoutBlocks)
{
    CBinaryFileData data;
    // A block count of zero is valid: the load succeeds with a header and an empty block list.
    ASSERT_TRUE(LoadBytes(data, FileBytes("ZCCG", 0).Bytes()));
    ASSERT_NE(data.GetHeader(), nullptr);
    EXPECT_EQ(data.GetHeader()->m_blockCount, 0);
    EXPECT_EQ(data.GetFirstBlock(), nullptr);
}

// A damaged file fails to load and leaves the object empty; nothing is read or allocated
// beyond the bytes there (a block running past the end is not filled up with zeros).
TEST(BlockFileLoad, RefusesDamagedFiles)
{
    // The good file has 44 bytes: header to 16, LINK to 32, CMNT to 44. The cuts below follow from
    // that: 15 lacks one header byte, 21 leaves 5 of the 8 head bytes, 32 ends exactly between the
    // blocks, and 43 loses only the last NUL.
    const std::vector<BYTE> good = FileBytes("ZCCG", 2).Text("LINK", "a.zcl").Text("CMNT", "abc").Bytes();
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"empty file", {}},
        {"header cut short", std::vector<BYTE>(good.begin(), good.begin() + 15)},
        {"block head cut short", std::vector<BYTE>(good.begin(), good.begin() + 16 + 5)},
        {"second block head missing", std::vector<BYTE>(good.begin(), good.begin() + 32)},
        {"last block cut in its data", std::vector<BYTE>(good.begin(), good.end() - 1)},
        {"block count above the blocks there", FileBytes("ZCCG", 3).Text("LINK", "a.zcl").Bytes()},
        {"size far beyond the file", FileBytes("ZCCG", 1).Block("CHAR", 0xFFFFFFF0u, {1, 2, 3, 4}).Bytes()},
        {"size just beyond the file", FileBytes("ZCCG", 1).Block("CHAR", 16, {1, 2, 3, 4}).Bytes()},
    };
    for (const auto& c : cases) {
        CBinaryFileData data;
        EXPECT_FALSE(LoadBytes(data, c.bytes)) << c.what;
        EXPECT_EQ(data.GetHeader(), nullptr) << c.what;
        EXPECT_EQ(data.GetFirstBlock(), nullptr) << c.what;
    }
}

TEST(BlockFileLoad, SizeBelowEightThrowsNotSupported)
{
    // A size below 8 cannot even cover the block's own head, and subtracting the head from it
    // would wrap around in unsigned arithmetic. This is reported by an exception, unlike the other
    // damage, which makes Load return FALSE.
    for (DWORD size : {0u, 4u, 7u}) {
        CBinaryFileData data;
        const std::vector<BYTE> bytes =
            FileBytes("ZCCG", 2).Text("LINK", "a").Block("CHAR", size, {0, 0, 0, 0}).Bytes();
        bool thrown = false;
        try {
            LoadBytes(data, bytes);
        } catch (CNotSupportedException* e) {
            thrown = true;
            e->Delete();
        }
        EXPECT_TRUE(thrown) << size;
        // The LINK block in front of the bad one is well formed, so an empty object here means
        // that blocks already read are dropped when the exception passes.
        EXPECT_EQ(data.GetHeader(), nullptr) << size;
        EXPECT_EQ(data.GetFirstBlock(), nullptr) << size;
    }
}

// A file of the most blocks the count allows, each only a head, loads and is destroyed
// without running out of stack.
TEST(BlockFileLoad, ManyTinyBlocks)
{
    FileBytes file("ZCMC", 0xFFFF);
    // This makes 65,535 blocks of 8 bytes, 524,296 bytes with the header. If each block destroyed
    // its successor from its own destructor, the calls would nest that deep.
    for (int i = 0; i < 0xFFFF; i++)
        file.Block("NULL", 8, {});
    CBinaryFileData data;
    ASSERT_TRUE(LoadBytes(data, file.Bytes()));
    EXPECT_EQ(data.GetHeader()->m_blockCount, 0xFFFF);
}

TEST(BlockFileData, AddBlockNeedsAHeaderAndAppends)
{
    CBinaryFileData data;
    CBinaryDataBlock* loose = data.CreateBlock(MakeBlockTag("CMNT"));
    EXPECT_FALSE(data.AddBlock(loose));
    // A refused block still belongs to the caller and has to be deleted here. After the successful
    // AddBlock below there is no delete, because the block then belongs to the file data.
    delete loose;

    ASSERT_TRUE(LoadBytes(data, FileBytes("ZCCL", 1).Text("CMNT", "first").Bytes()));
    CBinaryDataBlock* link = data.CreateBlock(MakeBlockTag("LINK"));
    EXPECT_TRUE(link->IsKindOf(RUNTIME_CLASS(CLinkBlock)));
    ASSERT_TRUE(data.AddBlock(link));
    // AddBlock also raises the count in the header, from the 1 that was loaded to 2, so that it
    // stays equal to the length of the list.
    EXPECT_EQ(data.GetHeader()->m_blockCount, 2);
    EXPECT_EQ(data.GetFirstBlock()->GetNext(), link);
    EXPECT_EQ(data.FindBlock(MakeBlockTag("LINK")), link);
}

TEST(BlockFileData, LinkTextStopsAtItsNulOrTheDataEnd)
{
    CBinaryFileData data;
    // All 8 data bytes are letters without a NUL, so the text has to be ended by the data length.
    // The second file has its NUL at index 1, and the letters behind it are ignored.
    ASSERT_TRUE(LoadBytes(
        data, FileBytes("ZCCG", 1).Block("LINK", 16, {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}).Bytes()));
    CLinkBlock* link = DYNAMIC_DOWNCAST(CLinkBlock, data.FindBlock(MakeBlockTag("LINK")));
    ASSERT_NE(link, nullptr);
    EXPECT_STREQ(link->GetText(), "abcdefgh");

    CBinaryFileData padded;
    ASSERT_TRUE(
        LoadBytes(padded, FileBytes("ZCCG", 1).Block("LINK", 16, {'a', 0, 'c', 'd', 0, 0, 0, 0}).Bytes()));
    EXPECT_STREQ(static_cast<CLinkBlock*>(padded.GetFirstBlock())->GetText(), "a");
}

TEST(BlockFileLinkInfo, FlagAndLinkFromTheBlocks)
{
    const WORD none = 0xFFFF;  // no EXTR block
    // An EXTR block counts from size 10, the head plus its 2-byte word. Then the word alone
    // decides: 0 gives flag 1, and 1 gives flag 0, with or without CHAR. When no EXTR counts, the
    // flag is 1 exactly if there is a CHAR block.
    const struct {
        const char* what;
        WORD extra;       // EXTR word, or none
        DWORD extraSize;  // EXTR size field
        bool hasChar;
        int flag;
    } cases[] = {
        {"cell with word 0 and CHAR", 0, 12, true, 1},
        {"cell with word 1 and CHAR", 1, 12, true, 0},
        {"word 0 without CHAR", 0, 12, false, 1},
        {"character file", none, 0, true, 1},
        {"EXTR of size 8 counts as absent", 0, 8, true, 1},
        {"EXTR of size 9 counts as absent", 0, 9, false, 0},
        {"EXTR of size 10 counts", 0, 10, false, 1},
        {"neither", none, 0, false, 0},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        // LINK is in each file, and the two conditions add 0 or 1 each. The sum has to match the
        // blocks written below, since a count above them makes the load fail.
        FileBytes file("ZCOB", (WORD)(1 + (c.extra != none) + c.hasChar));
        file.Text("LINK", "chr\\a.zcg");
        if (c.extra != none) {
            std::vector<BYTE> data = Word(c.extra);
            // The data is fitted to the size field: size 12 keeps the word and adds two zeros, 10
            // keeps just the word, 9 keeps half of it and 8 nothing. The unpadded sizes 9 and 10
            // occur only in cases where no block follows.
            data.resize(c.extraSize - 8);
            file.Block("EXTR", c.extraSize, data);
        }
        if (c.hasChar)
            file.Block("CHAR", {1, 2, 3, 4});
        std::string path = folder.Write("file.zce", file.Bytes());
        CString link;
        // The start value 5 is neither of the possible results, so a flag that was never written
        // would be noticed.
        int flag = 5;
        EXPECT_TRUE(ReadBlockFileLinkInfo(path.c_str(), link, flag)) << c.what;
        EXPECT_EQ(flag, c.flag) << c.what;
        EXPECT_STREQ(link, "chr\\a.zcg") << c.what;
    }
}

TEST(BlockFileLinkInfo, FirstOfTwoLinksCounts)
{
    TempFolder folder;
    // The CMNT block in front shows that the link is found by its tag and not by its place. Of the
    // two LINK blocks, the earlier one in the file wins.
    std::string path = folder.Write(
        "two.zcg",
        FileBytes("ZCCG", 3).Text("CMNT", "c").Text("LINK", "first.zcl").Text("LINK", "second.zcl").Bytes());
    CString link;
    int flag = 0;
    EXPECT_TRUE(ReadBlockFileLinkInfo(path.c_str(), link, flag));
    EXPECT_STREQ(link, "first.zcl");
}

TEST(BlockFileLinkInfo, FailuresAndTheFlag)
{
    TempFolder folder;
    MessageBoxRecorder messages;
    // The same variable goes through all four failing calls and is compared at the end, so it also
    // shows that a failure leaves the caller's link alone.
    CString link = "kept";
    int flag = 5;

    // A header alone: no link, flag 0.
    std::string empty = folder.Write("empty.zcg", FileBytes("ZCCG", 0).Bytes());
    EXPECT_FALSE(ReadBlockFileLinkInfo(empty.c_str(), link, flag));
    EXPECT_EQ(flag, 0);

    // A file that is not there: flag 0.
    flag = 5;
    EXPECT_FALSE(ReadBlockFileLinkInfo(folder.Path("missing.zcg").c_str(), link, flag));
    EXPECT_EQ(flag, 0);

    // A file that does not load: the flag stays as the caller set it.
    flag = 5;
    // The block claims 64 bytes where only 10 are present, so Load returns FALSE without throwing.
    // No message box appears for this.
    std::string cut = folder.Write("cut.zcg", FileBytes("ZCCG", 1).Block("CHAR", 64, {1, 2}).Bytes());
    EXPECT_FALSE(ReadBlockFileLinkInfo(cut.c_str(), link, flag));
    EXPECT_EQ(flag, 5);
    EXPECT_EQ(messages.Count(), 0u);

    // A block size below 8: reported in a message box, then false.
    std::string small = folder.Write("small.zcg", FileBytes("ZCCG", 1).Block("CHAR", 4, {}).Bytes());
    // Size 4 makes the loader throw. The exception must not reach the caller: it ends in one
    // message box and a false result, with the flag untouched as for the cut file.
    EXPECT_FALSE(ReadBlockFileLinkInfo(small.c_str(), link, flag));
    EXPECT_EQ(flag, 5);
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_STREQ(link, "kept");

    // The file was closed: it can be deleted at once.
    EXPECT_TRUE(DeleteFileA(small.c_str()));
}
