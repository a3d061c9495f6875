// The "CListViewExData" block apart from any window: its fixed little-endian layout and the
// bounded reading that refuses short and forged blocks.
#include <gtest/gtest.h>

#include "framework/ListViewExData.h"

#include <cstring>
#include <vector>

namespace {

ListViewExDataCell TextCell(const char* text)
{
    ListViewExDataCell cell;
    cell.flags = ListCellText;
    cell.text = text;
    return cell;
}

ListViewExDataCell IntCell(int value)
{
    ListViewExDataCell cell;
    cell.flags = ListCellInt;
    cell.value = value;
    return cell;
}

// Joins four bytes, lowest first. The top byte becomes a DWORD before its shift, because a BYTE is
// promoted to int and a value from 0x80 up would reach the sign bit. The caller keeps offset + 3
// inside the block.
DWORD U32At(const std::vector<BYTE>& bytes, size_t offset)
{
    return bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
           ((DWORD)bytes[offset + 3] << 24);
}

// The inverse of U32At: it overwrites four bytes in place, so a patched block keeps its length and
// differs in one field only.
void SetU32(std::vector<BYTE>& bytes, size_t offset, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = (BYTE)(value >> (8 * i));
}

// One row of a text cell "ab" and an integer cell -2, kind 5, identity 0x11223344.
std::vector<BYTE> SampleBlock()
{
    ListViewExDataHeader header;
    header.listKind = 5;
    header.identity = 0x11223344;
    header.rows = 1;
    header.columns = 2;
    // The tests below count on these places: header 0 to 15, text record 16 to 55, text 56 to 58,
    // integer record 59 to 98, spare byte 99.
    return CListViewExData::Build(header, {TextCell("ab"), IntCell(-2)});
}

}  // namespace

TEST(ListViewExData, TheBlockHasTheFixedLittleEndianLayout)
{
    const std::vector<BYTE> bytes = SampleBlock();
    // Header, a 40-byte text record with "ab\0", a 40-byte integer record, one spare byte.
    ASSERT_EQ(bytes.size(), 16u + 40 + 3 + 40 + 1);
    const BYTE header[16] = {5, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 1, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(bytes.data(), header, 16));
    EXPECT_EQ(U32At(bytes, 16 + 0), 1u);               // text flag
    EXPECT_EQ(U32At(bytes, 16 + 20), 16u + 40);        // where the text stands in the block
    EXPECT_EQ(U32At(bytes, 16 + 24), 3u);              // "ab" and its zero byte
    EXPECT_EQ(0, std::memcmp(&bytes[56], "ab\0", 3));  // right after the record
    // Records follow the text without padding, so this one starts at the odd offset 16 + 40 + 3 =
    // 59. U32At reads single bytes and needs no alignment.
    EXPECT_EQ(U32At(bytes, 59 + 0), 4u);               // integer flag
    EXPECT_EQ(U32At(bytes, 59 + 32), 0xFFFFFFFEu);     // -2
    EXPECT_EQ(CListViewExData::MeasureBlock({TextCell("ab"), IntCell(-2)}), bytes.size());
}

TEST(ListViewExData, AnEmptyTextIsARecordAndOneZeroByte)
{
    ListViewExDataHeader header;
    header.rows = 1;
    header.columns = 1;
    const std::vector<BYTE> bytes = CListViewExData::Build(header, {TextCell("")});
    ASSERT_EQ(bytes.size(), 16u + 40 + 1 + 1);
    // The length counts the closing zero byte, so an empty text has length 1; a length of 0 is
    // refused as forged.
    EXPECT_EQ(U32At(bytes, 16 + 24), 1u);
    ListViewExDataBlock block;
    ASSERT_TRUE(CListViewExData::Parse(bytes.data(), bytes.size(), block));
    EXPECT_EQ(block.At(0, 0).flags, (DWORD)ListCellText);
    EXPECT_TRUE(block.At(0, 0).text.IsEmpty());
}

TEST(ListViewExData, ABuiltBlockReadsBackAndIgnoresTheOpaqueFields)
{
    std::vector<BYTE> bytes = SampleBlock();
    SetU32(bytes, 16 + 20, 0xDEADBEEF);  // a text address from another process
    SetU32(bytes, 16 + 4, 0xFFFFFFFF);   // bytes a reader never interprets
    ListViewExDataBlock block;
    ASSERT_TRUE(CListViewExData::Parse(bytes.data(), bytes.size(), block));
    EXPECT_EQ(block.header.listKind, 5);
    EXPECT_EQ(block.header.identity, 0x11223344u);
    ASSERT_EQ(block.cells.size(), 2u);
    EXPECT_STREQ(block.At(0, 0).text.GetString(), "ab");
    EXPECT_EQ(block.At(0, 1).value, -2);
}

TEST(ListViewExData, ShortAndForgedBlocksAreRefusedWhole)
{
    const std::vector<BYTE> good = SampleBlock();
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    };
    auto with = [&](size_t offset, DWORD value) {
        std::vector<BYTE> bytes = good;
        SetU32(bytes, offset, value);
        return bytes;
    };
    // Keeps the first size bytes; size must not exceed the 100 bytes of the good block.
    auto cut = [&](size_t size) { return std::vector<BYTE>(good.begin(), good.begin() + size); };
    // The row count is at 8, the column count at 12, the text length at 16 + 24 = 40. In 32 bits
    // 0x80000000 columns times 40 bytes wraps to 0, which a plain size comparison would let
    // through. A text length of 4 takes in byte 59, the low byte of the next record's flags, which
    // is 4 and not zero.
    const Case cases[] = {
        {"empty", {}},
        {"header cut short", cut(15)},
        {"first record cut short", cut(16 + 39)},
        {"text cut short", cut(16 + 40 + 2)},
        {"second record missing", cut(16 + 40 + 3 + 20)},
        {"row count beyond the block", with(8, 1000)},
        {"no rows", with(8, 0)},
        {"rows without columns", with(12, 0)},
        // 17 bytes: kind, identity, four billion rows, no column, the spare byte.
        {"four billion rows without columns",
         {5, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}},
        {"row count that overflows", with(8, 0xFFFFFFFF)},
        {"column count that overflows", with(12, 0x80000000)},
        {"more than 256 columns", with(12, 257)},
        {"text length beyond the block", with(16 + 24, 0x7FFFFFFF)},
        {"text length zero", with(16 + 24, 0)},
        {"text length larger than the text", with(16 + 24, 4)},
        {"text length that wraps", with(16 + 24, 0xFFFFFFFF)},
        {"text without its zero byte",
         [&] {
             std::vector<BYTE> bytes = good;
             // Byte 58 is the zero that ends "ab" at 56 and 57.
             bytes[58] = 'c';
             return bytes;
         }()},
    };
    for (const Case& c : cases) {
        ListViewExDataBlock block;
        // 77 differs from the 5 in the blocks, so a header written before the refusal would show.
        block.header.listKind = 77;
        EXPECT_FALSE(CListViewExData::Parse(c.bytes.data(), c.bytes.size(), block)) << c.name;
        EXPECT_EQ(block.header.listKind, 77) << c.name;  // untouched
        EXPECT_TRUE(block.cells.empty()) << c.name;
    }
}

TEST(ListViewExData, CellsThatDoNotMatchTheCountsBuildNothing)
{
    ListViewExDataHeader header;
    header.rows = 2;
    header.columns = 2;
    // Two rows of two columns need four cells and one is given; the answer is an empty block, not
    // a partial one.
    EXPECT_TRUE(CListViewExData::Build(header, {IntCell(1)}).empty());
}
