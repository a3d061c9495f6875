/*
 * Checks CArchive over memory files and one real file: how lines are split, which bytes are
 * stored, where the file stands after Close, and which exceptions a bad read or write raises.
 * ReadLines drives a whole buffer through a loading archive, and the line tests compare its list
 * with the expected one. The remaining checks build their own file and archive. Where a test looks
 * at the file afterwards it closes the archive first, because the archive's buffer stands between
 * the two.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "platform/Platform.h"
#include "support/TempFiles.h"
#include "ThrownException.h"

namespace {
std::vector<CString> ReadLines(const char* bytes, size_t size, int bufferSize = 4096)
{
    // The const_cast only satisfies the parameter type; the archive is opened for loading, so
    // nothing here writes to the bytes.
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes)), (UINT)size);
    CArchive ar(&file, CArchive::load, bufferSize);
    std::vector<CString> lines;
    CString line;
    while (ar.ReadString(line))
        lines.push_back(line);
    EXPECT_FALSE(ar.ReadString(line));  // stays at the end
    return lines;
}
}  // namespace

TEST(Archive, ReadStringLineRules)
{
    struct Case {
        const char* bytes;
        std::vector<CString> lines;
    };
    // A line feed ends a line and takes the carriage returns just before it along, so "a\r\r\nb"
    // gives "a" and "b", while one in mid-line stays. A final line feed opens no further line:
    // "\n" is one empty line, and no bytes give no line.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\nlast", {"a", "last"}},
        {"\n\nx\n", {"", "", "x"}},
        {"a\r\r\nb", {"a", "b"}},
        {"mid\rcr\n", {"mid\rcr"}},
        {"", {}},
        {"\n", {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadLines(c.bytes, std::strlen(c.bytes)), c.lines) << c.bytes;
        // A tiny buffer makes lines cross buffer refills.
        EXPECT_EQ(ReadLines(c.bytes, std::strlen(c.bytes), 16), c.lines) << c.bytes;
    }
}

TEST(Archive, LongLinesCrossTheBufferAndFixedBuffersSplitThem)
{
    const CString longLine('x', 10000);
    const CString bytes = longLine + "\r\nshort";
    // 10000 + 2 + 5 = 10007 bytes, so the first line alone spans more than two buffers of 4096.
    const std::vector<CString> lines = ReadLines(bytes, (size_t)bytes.GetLength());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], longLine);

    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.GetString())), (UINT)bytes.GetLength());
    CArchive ar(&file, CArchive::load);
    char part[4096];
    // The char buffer form stops when the buffer is full: 4095 characters of the 10000, plus the
    // terminator.
    ASSERT_NE(ar.ReadString(part, sizeof part), nullptr);
    EXPECT_EQ(std::strlen(part), sizeof part - 1);
}

TEST(Archive, WriteStringWritesBytesAsGiven)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteString("#HEAD 100/LINE 1\n");
        ar.WriteString("a\t=\t1\n");
        // Integers are stored low byte first, so these two give the bytes 1 to 6 in rising order.
        ar << (WORD)0x0201 << (DWORD)0x06050403 << 1.5;
        ar.Close();
    }
    const char expected[] = "#HEAD 100/LINE 1\na\t=\t1\n\x01\x02\x03\x04\x05\x06";
    // The -1 drops the literal's own terminator and the 8 is the double: 17 + 6 + 6 + 8 = 37
    // bytes.
    ASSERT_EQ(file.GetLength(), sizeof expected - 1 + 8);
    const ULONGLONG length = file.GetLength();
    // Detach hands the buffer to the test, which must free it; the length is taken before, while
    // the file still has it.
    BYTE* bytes = file.Detach();
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof expected - 1), 0);
    double d;
    std::memcpy(&d, bytes + length - 8, 8);
    EXPECT_EQ(d, 1.5);
    free(bytes);
}

TEST(Archive, CloseLeavesTheFileJustAfterWhatWasRead)
{
    TempFolder folder;
    const CString path = folder.Path("mixed.bin").c_str();
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar.WriteString("LINE 2\none\ntwo\n");
        ar << (DWORD)0xCAFEF00D;
        ar.Close();
        file.Close();
    }
    CFile file(path, CFile::modeRead);
    {
        CArchive ar(&file, CArchive::load);
        CString line;
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(ar.ReadString(line));
        EXPECT_EQ(line, "two");
        ar.Close();
    }
    // The three lines take 7 + 4 + 4 = 15 bytes of 19. Whatever the archive buffered beyond them
    // must be given back, or the raw read below would miss the number.
    EXPECT_EQ(file.GetPosition(), 15u);
    DWORD raw = 0;
    EXPECT_EQ(file.Read(&raw, 4), 4u);
    EXPECT_EQ(raw, 0xCAFEF00Du);
}

TEST(Archive, ReadingPastTheEndThrowsEndOfFile)
{
    BYTE bytes[3] = {1, 2, 3};
    CMemFile file(bytes, 3);
    CArchive ar(&file, CArchive::load);
    WORD w = 0;
    ar >> w;
    EXPECT_EQ(w, 0x0201);
    DWORD d = 0;
    // One byte is left after the WORD, too few for a DWORD.
    const ThrownException thrown = CatchThrown([&] { ar >> d; });
    EXPECT_EQ(thrown.kind, RUNTIME_CLASS(CArchiveException));
    EXPECT_EQ(thrown.cause, CArchiveException::endOfFile);
    EXPECT_EQ(CatchThrown([&] { ar.WriteString("x"); }).cause, CArchiveException::readOnly);
}
