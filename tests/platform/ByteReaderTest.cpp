/*
 * Pins down the bounds rules of CByteReader, the layout CByteWriter produces, and ReadWholeFile. A
 * read or move that does not fit must return false and leave the position where it was. The table
 * tests build a new reader for each case, seek to the start and then compare both result and
 * position. The writer's output is compared byte by byte and also read back through a reader.
 */
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <string>
#include "platform/Platform.h"
#include "support/TempFiles.h"

TEST(ByteReader, ReadsLittleEndianAndStopsAtTheEnd)
{
    // Seven bytes for three reads: four give 0x04030201, FE FF gives 0xFFFE, which is -2 as a
    // short, and 0x80 is -128 as a signed char.
    const BYTE data[] = {0x01, 0x02, 0x03, 0x04, 0xFE, 0xFF, 0x80};
    CByteReader reader(data, sizeof data);
    DWORD u32 = 0;
    short i16 = 0;
    signed char i8 = 0;
    ASSERT_TRUE(reader.ReadU32(u32));
    EXPECT_EQ(u32, 0x04030201u);
    ASSERT_TRUE(reader.ReadI16(i16));
    EXPECT_EQ(i16, -2);
    // The cast reuses i16 as the target, so its old value -2 shows that a failed read writes
    // nothing.
    EXPECT_FALSE(reader.ReadU16(*reinterpret_cast<WORD*>(&i16)));  // one byte left
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(reader.Position(), 6u);
    ASSERT_TRUE(reader.ReadI8(i8));
    EXPECT_EQ(i8, -128);
    BYTE b = 7;
    EXPECT_FALSE(reader.ReadU8(b));
    EXPECT_EQ(b, 7);
}

TEST(ByteReader, FailedMovesLeaveThePositionAlone)
{
    const BYTE data[10] = {};
    struct Case {
        size_t start;
        const char* op;
        size_t arg;
        bool ok;
        size_t position;
    };
    // Position 10, just after the last byte, is valid, but 11 is not. The huge arguments catch a
    // check that adds first: 4 + SIZE_MAX wraps to 3 and would seem to fit.
    const Case cases[] = {
        {0, "skip", 10, true, 10},       {4, "skip", 7, false, 4},
        {4, "skip", SIZE_MAX, false, 4}, {0, "seek", 10, true, 10},
        {3, "seek", 11, false, 3},       {9, "bytes", 1, true, 10},
        {9, "bytes", 2, false, 9},       {2, "bytes", SIZE_MAX - 1, false, 2},
    };
    for (const Case& c : cases) {
        CByteReader reader(data, sizeof data);
        ASSERT_TRUE(reader.Seek(c.start));
        BYTE out[16];
        bool ok = false;
        if (std::string(c.op) == "skip")
            ok = reader.Skip(c.arg);
        else if (std::string(c.op) == "seek")
            ok = reader.Seek(c.arg);
        else
            ok = reader.ReadBytes(out, c.arg);  // never copies when the bytes are not there
        EXPECT_EQ(ok, c.ok) << c.op << " " << c.arg << " from " << c.start;
        EXPECT_EQ(reader.Position(), c.position) << c.op << " " << c.arg << " from " << c.start;
    }
}

TEST(ByteReader, StringsMustEndInsideTheDataAndTheLimit)
{
    const char data[] = "ab\0cdef";  // the last 4 bytes have a NUL only from the literal's end
    struct Case {
        size_t size;
        size_t start;
        size_t max;
        bool ok;
        const char* text;
        size_t position;
    };
    // The limit counts characters without the terminator, so "ab" passes with 2 and fails with 1.
    // Success moves past the terminator, from 0 to 3. With size 7 the final terminator lies
    // outside the data, so "cdef" is refused.
    const Case cases[] = {
        {8, 0, 10, true, "ab", 3}, {8, 0, 2, true, "ab", 3},   {8, 0, 1, false, "", 0},
        {7, 3, 100, false, "", 3}, {8, 3, 4, true, "cdef", 8}, {8, 8, 5, false, "", 8},
    };
    for (const Case& c : cases) {
        CByteReader reader(data, c.size);
        ASSERT_TRUE(reader.Seek(c.start));
        CString text;
        EXPECT_EQ(reader.ReadString(text, c.max), c.ok) << c.size << "/" << c.start << "/" << c.max;
        if (c.ok) {
            EXPECT_EQ(text, c.text);
        }
        EXPECT_EQ(reader.Position(), c.position);
    }
}

TEST(ByteReader, CountFitsNeverOverflows)
{
    EXPECT_TRUE(CByteReader::CountFits(10, 4, 40));
    EXPECT_FALSE(CByteReader::CountFits(11, 4, 40));
    EXPECT_FALSE(CByteReader::CountFits(SIZE_MAX / 2 + 1, 2, 100));  // count * size wraps to 0
    // 0x40000001 * 4 is 0x100000004; cut to 32 bits that is 4, exactly the room given.
    EXPECT_FALSE(CByteReader::CountFits(0x40000001, 4, 4));          // wraps in 32 bits
    EXPECT_TRUE(CByteReader::CountFits(0, 4, 0));
}

TEST(ByteWriter, WritesLittleEndianPadsAndPatches)
{
    CByteWriter writer;
    writer.PutU8(1);
    writer.PutU16(0x0302);
    writer.PutU32(0);
    // 1 + 2 + 4 = 7 bytes are written so far, so padding to 8 adds one zero byte.
    writer.PadTo(8);
    // Overwrites the four placeholder bytes at offset 3 without changing the size.
    writer.PatchU32(3, 0x07060504);
    const BYTE expected[] = {1, 2, 3, 4, 5, 6, 7, 0};
    ASSERT_EQ(writer.Size(), sizeof expected);
    EXPECT_EQ(memcmp(writer.Data(), expected, sizeof expected), 0);
    CByteReader reader(writer.Data(), writer.Size());
    DWORD v = 0;
    ASSERT_TRUE(reader.Seek(3));
    ASSERT_TRUE(reader.ReadU32(v));
    EXPECT_EQ(v, 0x07060504u);
}

TEST(ByteReader, ReadWholeFile)
{
    TempFolder folder;
    const CString path = folder.Path("whole.bin").c_str();
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        // The length is passed explicitly because the data begins with a zero byte. The file
        // closes at the end of this scope, before it is read back.
        file.Write("\x00\x01\x02", 3);
    }
    CByteArray bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    ASSERT_EQ(bytes.GetSize(), 3);
    EXPECT_EQ(bytes[2], 2);
    CFileException error;
    EXPECT_FALSE(ReadWholeFile(folder.Path("none.bin").c_str(), bytes, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}
