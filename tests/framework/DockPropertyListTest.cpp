/*
 * Exercises a list of text lines in which "name = value" lines double as a keyed property store,
 * while lines of other shapes are kept as text. The helpers turn a list into plain strings or run
 * it through an in-memory archive, so tests compare whole contents instead of single fields. The
 * tests go from line parsing and typed values to the exact archive text, then to loading into a
 * filled list, damaged input and a failing write.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "framework/DockPropertyList.h"
#include "platform/Platform.h"
#include "support/ArchiveBytes.h"

namespace {
std::string Str(const CString& s) { return std::string(s.GetString()); }

std::vector<std::string> Lines(const CDockPropertyList& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i)
        lines.push_back(Str(list.GetLineText(i)));
    return lines;
}

std::string ArchiveBytes(CDockPropertyList& list) { return StoredArchiveBytes(list); }

// Loads the list form; returns the archive exception's cause or -1. tail gets what follows.
int LoadArchive(CDockPropertyList& list, const std::string& bytes, std::string* tail = nullptr,
                CString* exceptionName = nullptr)
{
    // CMemFile takes a non-const buffer, so the bytes are copied, and the copy must outlive the
    // archive.
    std::string copy = bytes;
    CMemFile file(reinterpret_cast<BYTE*>(copy.empty() ? nullptr : &copy[0]), (UINT)copy.size());
    CArchive ar(&file, CArchive::load);
    int cause = -1;
    try {
        list.Serialize(ar);
        // The tail is read through the archive, not the file, because the archive buffers ahead
        // and the file position may already be past the list's end.
        if (tail != nullptr) {
            char ch;
            tail->clear();
            while (ar.Read(&ch, 1) == 1)
                *tail += ch;
        }
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        // The name has to be copied before Delete frees the exception.
        if (exceptionName != nullptr)
            *exceptionName = e->m_strFileName;
        e->Delete();
    }
    ar.Abort();
    return cause;
}
}  // namespace

TEST(DockPropertyList, SameNameReplacesAndOthersAreNotMapped)
{
    CDockPropertyList list;
    list.AddLine("a = 1");
    // The second line named a overwrites the first in place, and the stored text is normalised to
    // a tab on each side of the equals sign.
    EXPECT_EQ(list.AddLine("a = 2"), 1);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a\t=\t2"}));

    // Leading blanks keep the line from being an entry: it takes index 1 as plain text, and a
    // lookup of S\b falls back to the default.
    list.AddLine("  S\\b = 1");
    EXPECT_EQ(list.GetLineKind(1), CDockPropertyList::lineOther);
    EXPECT_EQ(Str(list.GetString("S", "b", "none")), "none");
    list.AddLine("S\\x = y # z");
    EXPECT_EQ(Str(list.GetString("S", "x")), "y");
    list.AddLine("# c");
    EXPECT_EQ(list.GetLineKind(3), CDockPropertyList::lineComment);
    EXPECT_EQ(list.GetLineKind(0), CDockPropertyList::lineEntry);

    // An unknown name is appended, here at index 4 after the entry, the indented line, S\x and the
    // comment.
    list.SetString("Docking", "Count", "3");
    EXPECT_EQ(Str(list.GetLineText(4)), "Docking\\Count\t=\t3");
    EXPECT_EQ(Str(list.GetString("Docking", "Count")), "3");
    EXPECT_EQ(Str(list.GetString("Docking", "Missing", "d")), "d");
    EXPECT_EQ(Str(list.GetString("Docking", "Missing")), "");
}

TEST(DockPropertyList, NamesAreSectionBackslashKey)
{
    CDockPropertyList list;
    list.AddLine("x = y # z");
    list.AddLine("DFWC\\FramID.3000.Version = 0");
    // The default 9 differs from the stored 0, so getting 0 proves the entry was found.
    EXPECT_EQ(list.GetInt("DFWC", "FramID.3000.Version", 9), 0);
    list.SetInt("DFWC", "FramID.3000.Version", 4);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(Str(list.GetLineText(1)), "DFWC\\FramID.3000.Version\t=\t4");
    EXPECT_TRUE(IsDockPropertyName("Docking\\DockingFrameCount"));
    EXPECT_FALSE(IsDockPropertyName("Docking DockingFrameCount"));
    CStringArray tokens;
    EXPECT_EQ(ParseDockPropertyLine(tokens, "x = y # z"), 3);
    EXPECT_EQ(Str(tokens.GetAt(2)), "y");
}

TEST(DockPropertyList, GetIntReadsALeadingNumber)
{
    const struct {
        const char* value;
        // The default passed is -7, so a value with no leading digits can't be mistaken for a
        // parsed 0.
        long expected;
    } cases[] = {{"12abc", 12}, {"abc", -7}, {"-3", -3}, {"", -7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CDockPropertyList list;
        list.SetString("S", "k", c.value);
        EXPECT_EQ(list.GetInt("S", "k", -7), c.expected);
    }
}

TEST(DockPropertyList, BinaryValues)
{
    CDockPropertyList list;
    const BYTE three[] = {1, 171, 255};
    EXPECT_TRUE(list.SetBinary("Docking", "Internal", three, 3));
    // The value is an eight-digit hex byte count, then a comma before each two-digit uppercase hex
    // byte: 171 becomes AB.
    EXPECT_EQ(Str(list.GetString("Docking", "Internal")), "00000003,01,AB,FF");
    std::vector<BYTE> bytes{9};
    ASSERT_TRUE(list.GetBinary("Docking", "Internal", bytes));
    EXPECT_EQ(bytes, (std::vector<BYTE>{1, 171, 255}));

    list.SetBinary("Docking", "Empty", nullptr, 0);
    EXPECT_EQ(Str(list.GetString("Docking", "Empty")), "00000000,");

    // The count must match the bytes present: 00000003 with two bytes fails. The text written for
    // an empty block is refused too, so a false result also covers zero length.
    const char* malformed[] = {"00000003,01,AB", "00000000,",   "",           "0000001", "0000000G",
                               "00000001;01",    "00000001,0G", "FFFFFFFF,00"};
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        list.SetString("B", "v", text);
        // Stale content is put in first to show that a failed read empties the vector.
        bytes.assign(2, 7);
        EXPECT_FALSE(list.GetBinary("B", "v", bytes));
        EXPECT_TRUE(bytes.empty());
    }
    EXPECT_FALSE(list.GetBinary("B", "missing", bytes));
    // Lowercase hex digits are accepted on reading, though writing uses uppercase.
    list.SetString("B", "v", "00000001,7f");
    ASSERT_TRUE(list.GetBinary("B", "v", bytes));
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x7F}));
}

TEST(DockPropertyList, LargeBinaryRoundTripsThroughTheArchive)
{
    std::vector<BYTE> block(1154);
    // The cast wraps modulo 256, so byte 37 is 259 - 256 = 3. Neighbouring bytes differ, which
    // exposes lost or shifted data in a value of 8 + 3 * 1154 = 3470 characters.
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = (BYTE)(i * 7);
    CDockPropertyList list, back;
    list.SetBinary("Docking", "Internal", block.data(), (int)block.size());
    ASSERT_EQ(LoadArchive(back, ArchiveBytes(list)), -1);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(back.GetBinary("Docking", "Internal", bytes));
    EXPECT_EQ(bytes, block);
}

TEST(DockPropertyList, ArchiveFormByteForByte)
{
    CDockPropertyList list;
    list.AddLine("# x");
    list.SetInt("DFWC", "FramID.3000.Version", 0);
    list.AddLine("");
    // The header's count of 3 includes the comment and the blank line; the final newline is that
    // blank line's own.
    EXPECT_EQ(ArchiveBytes(list), "DPL.VER 100/LINE 3\n# x\nDFWC\\FramID.3000.Version\t=\t0\n\n");
}

TEST(DockPropertyList, ReadsBackAddsToTheListAndLeavesFollowingData)
{
    CDockPropertyList source;
    source.SetInt("Docking", "DockingFrameCount", 2);
    source.AddLine("raw");
    const std::string bytes = ArchiveBytes(source) + "more";

    CDockPropertyList list;
    list.SetInt("Docking", "DockingFrameCount", 5);
    list.SetInt("Docking", "FrameID.0", 3000);
    std::string tail;
    ASSERT_EQ(LoadArchive(list, bytes, &tail), -1);
    // Loading merges by name: the archived 2 replaces 5 at its old index, FrameID.0 survives, and
    // the unnamed line goes to the end.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Docking\\DockingFrameCount\t=\t2",
                                                     "Docking\\FrameID.0\t=\t3000", "raw"}));
    EXPECT_EQ(list.GetInt("Docking", "DockingFrameCount", 0), 2);
    // The load must stop after the counted lines, so that whatever was stored next in the same
    // archive stays readable.
    EXPECT_EQ(tail, "more");

    CDockPropertyList crlf;
    ASSERT_EQ(LoadArchive(crlf, "DPL.VER 100/LINE 1\r\na = 1\r\n"), -1);
    EXPECT_EQ(Lines(crlf), (std::vector<std::string>{"a\t=\t1"}));
}

TEST(DockPropertyList, DamagedArchivesThrowWithCauseAndName)
{
    const struct {
        const char* bytes;
        int cause;
        // Lines read before the failure stay in the list: the header promises 3, two arrive, and
        // both are kept. There is no rollback.
        int linesAdded;
    } cases[] = {
        {"", CArchiveException::genericException, 0},
        {"DPL.VER 101/LINE 0\n", CArchiveException::badSchema, 0},
        {"DPL.VER 100/LINE 3\na = 1\nb = 2\n", CArchiveException::badIndex, 2},
        {"#PROPLIST.VER 100/LINE 0\n", CArchiveException::badIndex, 0},
        {"DPL.VER x\n", CArchiveException::badIndex, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        CDockPropertyList list;
        CString name;
        EXPECT_EQ(LoadArchive(list, c.bytes, nullptr, &name), c.cause);
        EXPECT_EQ(Str(name), "CDockPropertyList");
        EXPECT_EQ(list.GetCount(), c.linesAdded);
    }
}

// A layout that does not fit must reach the caller as an exception, so the layout writer
// can report the failure instead of storing a cut text.
TEST(DockPropertyList, WriteFailureReachesTheCaller)
{
    CDockPropertyList list;
    std::vector<BYTE> block(600, 0x5A);
    list.SetBinary("Docking", "Internal", block.data(), (int)block.size());
    BYTE small[64];
    CMemFile file(small, sizeof small);  // fixed size: cannot grow
    bool failed = false;
    try {
        CArchive ar(&file, CArchive::store, 16);
        list.Serialize(ar);
        // Close flushes buffered data and can itself throw, so it belongs inside the try block.
        ar.Close();
    } catch (CException* e) {
        failed = true;
        e->Delete();
    }
    EXPECT_TRUE(failed);
}
