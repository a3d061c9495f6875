/*
 * Exercises CFile on real files in a temporary folder, then CMemFile on memory it allocates or is
 * handed. Small helpers write and read whole files where a test only needs known content. Failures
 * are checked on two routes: Open returns FALSE and fills a CFileException, while throwing calls
 * go through CatchThrown, which gives back the exception's details for comparison. Steps within a
 * test build on each other, because the position, length or file left by one step is what the next
 * one checks.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "platform/Platform.h"
#include "support/TempFiles.h"
#include "ThrownException.h"

namespace {
// strlen leaves out the terminating zero, so "hello" becomes a file of exactly 5 bytes, the size
// the status test expects.
void WriteText(const CString& path, const char* text)
{
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(text, (UINT)std::strlen(text));
    file.Close();
}

// One read fetches at most 4096 bytes, so a longer file would come back cut. Read adds no
// terminator; passing its count to ReleaseBuffer sets the string's length.
CString ReadAll(const CString& path)
{
    CFile file(path, CFile::modeRead);
    CString text;
    const UINT n = file.Read(text.GetBuffer(4096), 4096);
    text.ReleaseBuffer((int)n);
    return text;
}
}  // namespace

TEST(File, CreateWriteSeekReadAndLength)
{
    TempFolder folder;
    const CString path = folder.Path("data.bin").c_str();
    CFile file(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetLength(), 10u);
    // Four back from the end of 10 bytes is position 6. The read then asks for 8 but gets the 4
    // bytes left, and the zeroed buffer supplies the terminator for the string comparison.
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 4u);
    EXPECT_STREQ(buffer, "6789");
    // Reading at the end of the file gives 0 instead of throwing.
    EXPECT_EQ(file.Read(buffer, 8), 0u);
    // Cutting the file also leaves the position at the new end, 3.
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
    EXPECT_EQ(file.GetPosition(), 3u);
    EXPECT_EQ(CatchThrown([&] { file.Seek(-10, CFile::begin); }).cause, CFileException::badSeek);
    EXPECT_EQ(file.GetFilePath(), path);
    EXPECT_EQ(file.GetFileName(), "data.bin");
    EXPECT_EQ(file.GetFileTitle(), "data");
    // This object holds the file with shareExclusive, so it has to be closed before the same path
    // can be opened again below.
    file.Close();
    EXPECT_FALSE(file.IsOpen());

    // modeNoTruncate keeps what is there.
    CFile again(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    EXPECT_EQ(again.GetLength(), 3u);
}

TEST(File, ShareDenyWriteRefusesASecondWriter)
{
    TempFolder folder;
    const CString path = folder.Path("locked.txt").c_str();
    WriteText(path, "x");
    CFile reader(path, CFile::modeRead | CFile::shareDenyWrite);
    CFile secondReader;
    // Sharing must suit both sides: this open only reads, which the first reader allows, and
    // shareDenyNone puts up with the first reader. The writer below fails on the first condition.
    EXPECT_TRUE(secondReader.Open(path, CFile::modeRead | CFile::shareDenyNone));
    CFile writer;
    CFileException error;
    EXPECT_FALSE(writer.Open(path, CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    EXPECT_EQ(error.m_strFileName, path);
}

TEST(File, OpenFailuresCarryCauseAndFullPath)
{
    TempFolder folder;
    struct Case {
        CString path;
        int cause;
    };
    const Case cases[] = {
        {folder.Path("missing.txt").c_str(), CFileException::fileNotFound},
        {folder.Path("no-folder\\missing.txt").c_str(), CFileException::badPath},
    };
    // Each path is tried twice, since Open reports through its error argument while the
    // constructor throws; both must give the same cause.
    for (const Case& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path, CFile::modeRead, &error)) << c.path.GetString();
        EXPECT_EQ(error.m_cause, c.cause) << c.path.GetString();
        EXPECT_EQ(error.m_strFileName, c.path);
        const ThrownException thrown = CatchThrown([&] { CFile f(c.path, CFile::modeRead); });
        EXPECT_EQ(thrown.kind, RUNTIME_CLASS(CFileException));
        EXPECT_EQ(thrown.cause, c.cause);
    }
}

TEST(File, RenameRemoveAndStatus)
{
    TempFolder folder;
    const CString first = folder.Path("first.txt").c_str(), second = folder.Path("second.txt").c_str();
    WriteText(first, "hello");
    CFile::Rename(first, second);
    EXPECT_EQ(ReadAll(second), "hello");
    CFileStatus status;
    EXPECT_FALSE(CFile::GetStatus(first, status));
    ASSERT_TRUE(CFile::GetStatus(second, status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_STREQ(status.m_szFullName, second);
    EXPECT_LE(llabs(status.m_mtime.GetTime() - CTime::GetCurrentTime().GetTime()), 120);

    // SetStatus moves the modification time and the read-only bit; GetStatus reads them back.
    status.m_mtime = CTime(2020, 5, 6, 7, 8, 10);
    status.m_attribute |= CFile::readOnly;
    // status still holds what GetStatus read from this file, with only the time and the read-only
    // bit altered.
    CFile::SetStatus(second, status);
    CFileStatus after;
    ASSERT_TRUE(CFile::GetStatus(second, after));
    EXPECT_EQ(after.m_mtime, status.m_mtime);
    EXPECT_TRUE(after.m_attribute & CFile::readOnly);
    // Windows refuses to delete a read-only file, so the bit has to be cleared before Remove.
    status.m_attribute &= ~CFile::readOnly;
    CFile::SetStatus(second, status);

    CFile::Remove(second);
    EXPECT_FALSE(CFile::GetStatus(second, status));
    const ThrownException removeAgain = CatchThrown([&] { CFile::Remove(second); });
    EXPECT_EQ(removeAgain.cause, CFileException::fileNotFound);
    EXPECT_EQ(removeAgain.fileName, second);
    EXPECT_EQ(CatchThrown([&] { CFile::Rename(first, second); }).cause, CFileException::fileNotFound);
}

TEST(MemFile, GrowsAndReadsBack)
{
    CMemFile file;
    // 600 writes of 3 bytes make 1800, so position 1797 is the start of the last "abc" and only 3
    // bytes remain to be read there.
    for (int i = 0; i < 600; ++i)
        file.Write("abc", 3);
    EXPECT_EQ(file.GetLength(), 1800u);
    file.Seek(1797, CFile::begin);
    char tail[4] = {};
    EXPECT_EQ(file.Read(tail, 10), 3u);
    EXPECT_STREQ(tail, "abc");
    file.Seek(2000, CFile::begin);  // writing past the end leaves zeros in the gap
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 2001u);
    // The length is taken before Detach, because the file is empty afterwards. The detached block
    // then belongs to the caller, who releases it with free.
    const ULONGLONG length = file.GetLength();
    BYTE* bytes = file.Detach();
    EXPECT_EQ(bytes[1850], 0);
    EXPECT_EQ(bytes[length - 1], 'z');
    free(bytes);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(CatchThrown([&] { file.Seek(-1, CFile::begin); }).cause, CFileException::badSeek);
}

TEST(MemFile, AttachedBytesAreReadAndNeverOverrun)
{
    BYTE bytes[6] = {'a', 'b', 'c', 'd', 0, 0};
    // Without a grow size the file is held to the 4 bytes given. Writing 2 bytes at position 3
    // would need 5, hence diskFull.
    CMemFile fixed(bytes, 4);
    char read[5] = {};
    EXPECT_EQ(fixed.Read(read, 5), 4u);
    EXPECT_STREQ(read, "abcd");
    fixed.SeekToBegin();
    fixed.Write("AB", 2);
    EXPECT_EQ(bytes[0], 'A');
    fixed.Seek(3, CFile::begin);
    EXPECT_EQ(CatchThrown([&] { fixed.Write("xy", 2); }).cause, CFileException::diskFull);
    EXPECT_EQ(bytes[4], 0);  // nothing written past the given size
    // Detach hands back the caller's own array here, so there is nothing to free.
    EXPECT_EQ(fixed.Detach(), bytes);

    // A grow size of 16 lets this file pass its first 4 bytes. The array already begins with "AB"
    // from the write through fixed, which is why the copy ends up as "ABcdefgh".
    CMemFile growing(bytes, 4, 16);
    growing.SeekToEnd();
    growing.Write("efgh", 4);  // continues in a copy: the caller's bytes stay as they were
    EXPECT_EQ(growing.GetLength(), 8u);
    EXPECT_EQ(bytes[4], 0);
    BYTE* copy = growing.Detach();
    EXPECT_NE(copy, bytes);
    EXPECT_EQ(std::memcmp(copy, "ABcdefgh", 8), 0);
    free(copy);
}
