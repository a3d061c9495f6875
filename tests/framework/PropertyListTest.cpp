/*
 * Checks a list of text lines that also works as a store of named values, from the parsing of one
 * line up to text files, archives, section backups and escaped values. Most tests fill a list
 * through text or setters, change it, and then compare both the order of the lines and the lookups
 * by name, because the two must still agree after a change. Small helpers turn a list into plain
 * strings, carry it through an archive in memory, or read and write exact bytes on disk. Each test
 * builds its own lists, and the disk tests use different file names in the temp folder.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include <string>
#include <vector>
#include "framework/PropertyList.h"
#include "platform/Platform.h"
#include "support/ArchiveBytes.h"

namespace {
// The string is built from a bare pointer, so it ends at the first zero byte even if the CString
// holds more.
std::string Str(const CString& s) { return std::string(s.GetString()); }

// Every line of the list as its tokens joined by TAB.
std::vector<std::string> Lines(const CPropertyList& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i)
        lines.push_back(Str(list.GetLineText(i)));
    return lines;
}

std::string ArchiveBytes(const CPropertyList& list) { return StoredArchiveBytes(list); }

// Loads the archive form from bytes; returns the archive exception's cause, or -1 when none.
// tail receives whatever the archive still holds after the list.
int LoadArchive(CPropertyList& list, const std::string& bytes, std::string* tail = nullptr,
                CString* exceptionName = nullptr)
{
    // CMemFile needs a writable buffer, so it works on a copy. The copy is declared before the
    // file and the archive and so outlives both. An empty string has no first element to point at,
    // hence the null with size 0.
    std::string copy = bytes;
    CMemFile file(reinterpret_cast<BYTE*>(copy.empty() ? nullptr : &copy[0]), (UINT)copy.size());
    CArchive ar(&file, CArchive::load);
    int cause = -1;
    try {
        list.Serialize(ar);
        // This runs only when Serialize did not throw, so after a failed load tail keeps what it
        // held before.
        if (tail != nullptr) {
            char ch;
            tail->clear();
            while (ar.Read(&ch, 1) == 1)
                *tail += ch;
        }
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        if (exceptionName != nullptr)
            *exceptionName = e->m_strFileName;
        // MFC throws a pointer to an exception object that the catcher must free. The cause and
        // the name are copied out first.
        e->Delete();
    }
    // Abort detaches the archive from the file without throwing, after a good load as well as
    // after a failed one, so the destructor has nothing left to close.
    ar.Abort();
    return cause;
}

std::string TempPath(const char* name)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // GetTempPathA returns the folder with its closing backslash, so the name can follow directly.
    return std::string(folder) + name;
}

std::string ReadDiskBytes(const std::string& path)
{
    std::string bytes;
    // Binary mode keeps CR and LF as they are on disk, which the line-end checks depend on. A file
    // that cannot be opened gives an empty string, just like an empty file.
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        fclose(f);
    }
    return bytes;
}

void WriteDiskBytes(const std::string& path, const std::string& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    // A fatal assertion may stand only in a function returning void. It leaves this helper but not
    // the calling test, which carries on.
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Parsing and line kinds

struct ParseCase {
    const char* text;
    // Three tokens (name, "=", value) for an entry, or the whole line as a single token for the
    // other kinds.
    std::vector<std::string> tokens;
    int kind;
};

TEST(PropertyListParse, SplitsLinesIntoTokensAndKinds)
{
    // An entry needs a valid name in the very first column, then optional blanks and "=". The
    // first "=" splits, so "a = b = c" has the value "b = c". A "#" cuts only the value: "a = b #
    // note" loses its note, while "x#y = z" has no valid name and stays whole. An empty value
    // still counts as a token. Bytes above 0x7f are kept in values but refused in names.
    const ParseCase cases[] = {
        {"a = b # note", {"a", "=", "b"}, CPropertyList::lineEntry},
        {"#a = b", {"#a = b"}, CPropertyList::lineComment},
        {"; a = b", {"; a = b"}, CPropertyList::lineComment},
        {"  a = b", {"  a = b"}, CPropertyList::lineOther},
        {"a b = c", {"a b = c"}, CPropertyList::lineOther},
        {"= b", {"= b"}, CPropertyList::lineOther},
        {"a =", {"a", "=", ""}, CPropertyList::lineEntry},
        {"a = b = c", {"a", "=", "b = c"}, CPropertyList::lineEntry},
        {"a=b", {"a", "=", "b"}, CPropertyList::lineEntry},
        {"a\t=\t \tb\t ", {"a", "=", "b"}, CPropertyList::lineEntry},
        {"", {""}, CPropertyList::lineOther},
        {"x#y = z", {"x#y = z"}, CPropertyList::lineOther},
        {"-a = 1", {"-a = 1"}, CPropertyList::lineOther},
        {"Frame.View0@1\\x_y = 10", {"Frame.View0@1\\x_y", "=", "10"}, CPropertyList::lineEntry},
        {"\x82\xa0 = 1", {"\x82\xa0 = 1"}, CPropertyList::lineOther},
        {"a = \x83\x5c\x95\x5c", {"a", "=", "\x83\x5c\x95\x5c"}, CPropertyList::lineEntry},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        CStringArray tokens;
        EXPECT_EQ(ParsePropertyLine(tokens, c.text), (int)c.tokens.size());
        // Checked fatally because the loop below indexes by the expected count and would run past
        // a shorter array.
        ASSERT_EQ(tokens.GetSize(), (INT_PTR)c.tokens.size());
        for (size_t i = 0; i < c.tokens.size(); ++i)
            EXPECT_EQ(Str(tokens.GetAt((INT_PTR)i)), c.tokens[i]);

        // ParsePropertyLine returns only the token count, so the kind is read from a list holding
        // this single line.
        CPropertyList list;
        list.AddLine(c.text);
        EXPECT_EQ(list.GetLineKind(0), c.kind);
    }
}

TEST(PropertyListParse, NameRule)
{
    // A name starts with a letter, "_" or "\\"; digits, "." and "@" may only follow. The length
    // limit is 256: the run of 256 passes and the run of 257 fails.
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"a", true},
        {"_a", true},
        {"\\a", true},
        {"Z.b@c\\d_e9", true},
        {std::string(256, 'n'), true},
        {std::string(257, 'n'), false},
        {"", false},
        {"1a", false},
        {".a", false},
        {"@a", false},
        {"a-b", false},
        {"a b", false},
        {"a\t", false},
        {"a=", false},
        {"\x82\xa0", false},
        {"a\xe9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsPropertyName(c.text.c_str()) != FALSE, c.valid);
    }
}

// ---------------------------------------------------------------------------------------
// Adding, lookups and values

TEST(PropertyList, SameNameReplacesInPlaceAndRawLinesAppend)
{
    CPropertyList list;
    list.AddLine("a = 1");
    list.AddLine("b = 2");
    // AddLine returns the number of lines after the call. Replacing "a" keeps it at 2, and the new
    // value takes the old line's place.
    EXPECT_EQ(list.AddLine("a = 3"), 2);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a\t=\t3", "b\t=\t2"}));
    list.AddLine("# c");
    // A comment has no name to match, so the same text is added a second time and the count goes
    // from 3 to 4.
    EXPECT_EQ(list.AddLine("# c"), 4);
}

TEST(PropertyList, SetValueParsesTheValueLikeAnyText)
{
    CPropertyList list;
    // The value is parsed as part of a line: the outer blanks go and everything from "#" on is
    // cut, leaving "x". Values that may hold such characters have to be escaped before they are
    // stored.
    list.SetValue("a", " x#y ");
    CString value;
    ASSERT_TRUE(list.GetValueOf("a", value));
    EXPECT_EQ(Str(value), "x");
}

TEST(PropertyList, BadNameAppendsEveryTimeAndIsNeverFound)
{
    CPropertyList list;
    // The blank makes the name invalid, so the line is kept as plain text and never enters the
    // name lookup. The second call finds nothing to replace and adds another line.
    list.SetValue("bad name", "1");
    list.SetValue("bad name", "1");
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetLineKind(0), CPropertyList::lineOther);
    // A failed lookup must not touch the output, so callers can put their default there
    // beforehand.
    CString value("untouched");
    EXPECT_FALSE(list.GetValueOf("bad name", value));
    EXPECT_EQ(Str(value), "untouched");
}

TEST(PropertyList, SectionKeyAccessors)
{
    CPropertyList list;
    EXPECT_TRUE(list.SetString("Frame.View0", "Grid", "1,2"));
    EXPECT_TRUE(list.SetInt("Frame", "Mag", -300));
    // Section and key are joined by a dot into one name, so a section may contain dots itself.
    EXPECT_EQ(Str(list.GetLineText(0)), "Frame.View0.Grid\t=\t1,2");
    EXPECT_EQ(Str(list.GetString("Frame.View0", "Grid")), "1,2");
    EXPECT_EQ(Str(list.GetString("Frame.View0", "Missing")), "");
    EXPECT_EQ(Str(list.GetString("Frame.View0", "Missing", "dflt")), "dflt");
    EXPECT_EQ(list.GetInt("Frame", "Mag", 7), -300);
    CString value;
    EXPECT_TRUE(list.GetLineValue(1, value));
    EXPECT_EQ(Str(value), "-300");
    // With two lines the valid indexes are 0 and 1, so 2 and -1 lie just outside either end.
    EXPECT_FALSE(list.GetLineValue(2, value));
    EXPECT_FALSE(list.GetLineValue(-1, value));
}

TEST(PropertyList, GetIntReadsALeadingNumber)
{
    // Digits are read up to the first other character, so "12abc" gives 12. Without a digit, as in
    // "-" or an empty value, the default 99 comes back instead of 0.
    const struct {
        const char* value;
        long expected;
    } cases[] = {
        {"12abc", 12}, {"abc", 99}, {"-5", -5}, {"  7", 7}, {"", 99}, {"-", 99}, {"+4", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CPropertyList list;
        list.SetString("S", "k", c.value);
        EXPECT_EQ(list.GetInt("S", "k", 99), c.expected);
    }
    // A missing entry gives the same default as a value without a number.
    CPropertyList empty;
    EXPECT_EQ(empty.GetInt("S", "k", 99), 99);
}

// ---------------------------------------------------------------------------------------
// Removal keeps the index true

TEST(PropertyList, RemoveLineKeepsLaterLookupsTrue)
{
    CPropertyList list;
    list.ReadText("a = 1\n# note\nb = 2\nc = 3\nd = 4\n");
    list.RemoveLine(0);
    list.RemoveLine(0);  // the comment
    CString value;
    EXPECT_FALSE(list.GetValueOf("a", value));
    for (const char* name : {"b", "c", "d"}) {
        ASSERT_TRUE(list.GetValueOf(name, value)) << name;
    }
    // The loop leaves the value of "d" in the variable, so "c" is looked up again before its value
    // is compared.
    EXPECT_TRUE(list.GetValueOf("c", value));
    EXPECT_EQ(Str(value), "3");
    // Now "c" is at index 1. An outdated position would overwrite another line or add a fourth
    // one, so both the count and the order are checked.
    EXPECT_EQ(list.AddLine("c = 9"), 3);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"b\t=\t2", "c\t=\t9", "d\t=\t4"}));
    list.RemoveLine(5);  // out of range: nothing
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(PropertyList, RemoveLineWithSectionsThenGetString)
{
    CPropertyList list;
    for (int i = 0; i < 6; ++i) {
        CString key;
        key.Format("k%d", i);
        list.SetInt("S", key, i * 10);
    }
    list.RemoveLine(1);
    for (int i = 0; i < 6; ++i) {
        CString key;
        key.Format("k%d", i);
        // Only k1 falls back to the default -1. The entries behind it still give their own values,
        // such as 20 for k2.
        EXPECT_EQ(list.GetInt("S", key, -1), i == 1 ? -1 : i * 10) << i;
    }
    list.SetInt("S", "k4", 44);
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(Str(list.GetLineText(3)), "S.k4\t=\t44");
}

TEST(PropertyList, RemoveEntryTakesTheFirstLineOfThatFirstToken)
{
    CPropertyList list;
    list.ReadText("a = 1\nb = 2\nc = 3");
    list.RemoveEntry("b");
    // An unknown name removes nothing.
    list.RemoveEntry("zz");
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a\t=\t1", "c\t=\t3"}));
    CString value;
    EXPECT_TRUE(list.GetValueOf("c", value));
    EXPECT_EQ(Str(value), "3");
    EXPECT_FALSE(list.GetValueOf("b", value));
}

TEST(PropertyList, RemovePrefixRemovesConsecutiveMatches)
{
    CPropertyList list;
    list.ReadText("F1.a = 1\nF1.b = 2\nG.c = 3\nF1.d = 4\nH.e = 5");
    // Once F1.a is gone, F1.b takes its index, so a loop that stepped on after each removal would
    // skip it. F1.d, behind a line that stays, has to go too.
    EXPECT_TRUE(list.RemovePrefix("F1."));
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"G.c\t=\t3", "H.e\t=\t5"}));
    EXPECT_EQ(Str(list.GetString("H", "e")), "5");
    EXPECT_FALSE(list.RemovePrefix("F1."));
    // An empty prefix matches every line and clears the list. The result tells whether anything
    // was removed, so the same call on the empty list returns false.
    EXPECT_TRUE(list.RemovePrefix(""));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.RemovePrefix(""));
}

TEST(PropertyList, RemoveOtherLinesRemovesConsecutiveOthers)
{
    CPropertyList list;
    // Seven lines, four of them of the other kind: two empty ones in a row, the indented one and
    // the one with a bad name. Comments are not counted among them and stay.
    list.ReadText("a = 1\n\n\n# c\n  x = 1\nb = 2\nbad name = 3");
    ASSERT_EQ(list.GetCount(), 7);
    list.RemoveOtherLines();
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a\t=\t1", "# c", "b\t=\t2"}));
    CString value;
    // The entry moved from index 5 to 2, and its lookup must have moved with it.
    EXPECT_TRUE(list.GetValueOf("b", value));
    EXPECT_EQ(Str(value), "2");
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    // Clearing the lines must clear the names too, or this lookup would point at a line that is
    // gone.
    EXPECT_FALSE(list.GetValueOf("a", value));
}

// ---------------------------------------------------------------------------------------
// Text in memory and text files

TEST(PropertyListText, LineEndsGiveTheSameLines)
{
    const std::vector<std::string> expected{"a\t=\t1", "# c", "", "b\t=\t2"};
    // CR LF, LF and CR alone each end one line, even when mixed in one text. A CR LF pair is one
    // end but two CRs are two, which keeps the empty third line. A line end after the last line
    // does not open a fifth one.
    for (const char* text : {"a = 1\r\n# c\r\n\r\nb = 2\r\n", "a = 1\n# c\n\nb = 2\n",
                             "a = 1\n# c\r\n\nb = 2", "a = 1\r# c\r\rb = 2\r"}) {
        CPropertyList list;
        EXPECT_TRUE(list.ReadText(text));
        EXPECT_EQ(Lines(list), expected);
    }
}

TEST(PropertyListText, MixedLineEndsNeverJoinTwoEntries)
{
    CPropertyList list;
    // A reader that split only at CR LF would take both lines as one and give "a" the value "1"
    // followed by the text of "b".
    list.ReadText("a = 1\nb = 2\r\n");
    CString value;
    ASSERT_TRUE(list.GetValueOf("a", value));
    EXPECT_EQ(Str(value), "1");
    ASSERT_TRUE(list.GetValueOf("b", value));
    EXPECT_EQ(Str(value), "2");
}

TEST(PropertyListText, EmptyRestAddsNothing)
{
    CPropertyList list;
    list.ReadText("");
    EXPECT_EQ(list.GetCount(), 0);
    // The text after the final line end is empty and does not become a line.
    list.ReadText("a = 1\r\n");
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(PropertyListFile, WritesCrLfAndReadsBack)
{
    const std::string path = TempPath("proplist_test_write.txt");
    CPropertyList list;
    list.ReadText("# head\na = 1\nS.k = two words\n");
    ASSERT_TRUE(list.WriteFile(path.c_str()));
    // Entries are written from their tokens, so "a = 1" comes out with tabs around the "=", while
    // the comment keeps its text. The last line gets its CR LF as well.
    EXPECT_EQ(ReadDiskBytes(path), "# head\r\na\t=\t1\r\nS.k\t=\ttwo words\r\n");

    CPropertyList back;
    ASSERT_TRUE(back.ReadFile(path.c_str()));
    EXPECT_EQ(Lines(back), Lines(list));
    EXPECT_EQ(Str(back.GetString("S", "k")), "two words");
    DeleteFileA(path.c_str());
}

TEST(PropertyListFile, ReadsLfFilesAndKeepsLongLinesWhole)
{
    const std::string path = TempPath("proplist_test_read.txt");
    const std::string longValue(20000, 'v');
    // A reader taking lines in fixed-size pieces would turn the rest of this value into further
    // lines and break the count of 3. The last line has no line end and must still be read.
    WriteDiskBytes(path, "a = 1\nb = " + longValue + "\nc = 3");
    CPropertyList list;
    ASSERT_TRUE(list.ReadFile(path.c_str()));
    ASSERT_EQ(list.GetCount(), 3);
    CString value;
    ASSERT_TRUE(list.GetValueOf("b", value));
    EXPECT_EQ(Str(value), longValue);
    ASSERT_TRUE(list.GetValueOf("c", value));
    EXPECT_EQ(Str(value), "3");
    DeleteFileA(path.c_str());
}

TEST(PropertyListFile, FailsWhenTheFileCannotBeOpened)
{
    CPropertyList list;
    EXPECT_FALSE(list.ReadFile(TempPath("proplist_no_such_file.txt").c_str()));
    // The folder does not exist and WriteFile does not create it, so opening the file fails.
    EXPECT_FALSE(list.WriteFile(TempPath("no_such_folder\\x\\y.txt").c_str()));
    EXPECT_EQ(list.GetCount(), 0);
}

// ---------------------------------------------------------------------------------------
// Archive form

TEST(PropertyListArchive, WritesTheHeaderAndTabJoinedLines)
{
    CPropertyList list;
    list.AddLine("# x");
    list.SetValue("a", "1");
    // The header announces the number of lines that follow. Lines here end in a bare LF, unlike
    // the CR LF of the text file.
    EXPECT_EQ(ArchiveBytes(list), "#PROPLIST.VER 100/LINE 2\n# x\na\t=\t1\n");

    CPropertyList empty;
    // An empty list still writes its header, so a load finds a count of 0 instead of failing for
    // want of data.
    EXPECT_EQ(ArchiveBytes(empty), "#PROPLIST.VER 100/LINE 0\n");
}

TEST(PropertyListArchive, ReadsBackAddingToTheListAndLeavesFollowingData)
{
    CPropertyList source;
    source.ReadText("# c\nS.a = 1\n\nS.b = x y\nraw text");
    // The extra bytes stand for whatever a document stores after the list. Loading has to stop at
    // the announced count, not at the end of the data.
    const std::string bytes = ArchiveBytes(source) + "TAIL\x01\x02";

    CPropertyList list;
    list.AddLine("S.b = old");
    list.AddLine("first");
    std::string tail;
    ASSERT_EQ(LoadArchive(list, bytes, &tail), -1);
    // Loaded lines follow the same rule as added ones: S.b replaces the old entry at index 0 and
    // the others go behind "first". Two lines plus five loaded, less one replaced, make six.
    EXPECT_EQ(Lines(list),
              (std::vector<std::string>{"S.b\t=\tx y", "first", "# c", "S.a\t=\t1", "", "raw text"}));
    EXPECT_EQ(tail, "TAIL\x01\x02");
}

TEST(PropertyListArchive, ReadsTwoListsInOneArchive)
{
    CPropertyList one, two;
    one.SetValue("a", "1");
    two.SetValue("b", "2");
    const std::string bytes = ArchiveBytes(one) + ArchiveBytes(two);
    std::string copy = bytes;
    CMemFile file(reinterpret_cast<BYTE*>(&copy[0]), (UINT)copy.size());
    // Both lists load through one archive, so the first must take no byte beyond its own last line
    // or the second would miss its header.
    CArchive ar(&file, CArchive::load);
    CPropertyList first, second;
    first.Serialize(ar);
    second.Serialize(ar);
    EXPECT_EQ(Lines(first), (std::vector<std::string>{"a\t=\t1"}));
    EXPECT_EQ(Lines(second), (std::vector<std::string>{"b\t=\t2"}));
}

TEST(PropertyListArchive, CrLfLinesLoseTheirCarriageReturns)
{
    CPropertyList list;
    // All CRs before the LF are dropped, both from the header and from the first line, which has
    // two of them.
    ASSERT_EQ(LoadArchive(list, "#PROPLIST.VER 100/LINE 2\r\na = 1\r\r\nb = 2\r\n"), -1);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a\t=\t1", "b\t=\t2"}));
}

TEST(PropertyListArchive, DamagedArchivesThrowWithCauseAndName)
{
    // No data at all gives genericException and another version number gives badSchema. A wrong
    // tag, a missing count or too few lines gives badIndex. Lines read before the failure are not
    // taken back: the third case announces 3, finds 2 and keeps those 2.
    const struct {
        const char* bytes;
        int cause;
        int linesAdded;
    } cases[] = {
        {"", CArchiveException::genericException, 0},
        {"#PROPLIST.VER 101/LINE 0\n", CArchiveException::badSchema, 0},
        {"#PROPLIST.VER 100/LINE 3\na = 1\nb = 2\n", CArchiveException::badIndex, 2},
        {"#PROPLIST.VER 100\na = 1\n", CArchiveException::badIndex, 0},
        {"DPL.VER 100/LINE 1\na = 1\n", CArchiveException::badIndex, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        CPropertyList list;
        CString name;
        // LoadArchive returns -1 when nothing is thrown, so damaged data that loads quietly fails
        // here.
        EXPECT_EQ(LoadArchive(list, c.bytes, nullptr, &name), c.cause);
        // The exception's file name field carries this fixed text rather than a path.
        EXPECT_EQ(Str(name), "CDockPropertyList");
        EXPECT_EQ(list.GetCount(), c.linesAdded);
    }
}

TEST(PropertyListArchive, MoreLinesThanAnnouncedLeaveTheRestUnread)
{
    CPropertyList list;
    std::string tail;
    // Only the one announced line is taken, and the surplus line stays in the archive for whoever
    // reads next.
    ASSERT_EQ(LoadArchive(list, "#PROPLIST.VER 100/LINE 1\na = 1\nb = 2\n", &tail), -1);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(tail, "b = 2\n");
}

// ---------------------------------------------------------------------------------------
// Section backup

TEST(PropertyListBackup, CopiesMatchingLinesUnderTheBackupNameAndRestores)
{
    CPropertyList source;
    source.ReadText("Frm1.View0.Mag = 2\nOther.a = 3\nXFrm1.b = 4\n# Frm1 note\nFrm1.WindowPlacement = 1:2");
    CPropertyList backup;
    // A line is copied when the name occurs anywhere in it, not just at its start, so XFrm1.b and
    // the comment come along and only Other.a is left out. The name is replaced within the text of
    // each copy.
    backup.CopySectionAsBackup("Frm1", source);
    EXPECT_EQ(Lines(backup), (std::vector<std::string>{"BackupMySection.View0.Mag\t=\t2",
                                                       "XBackupMySection.b\t=\t4", "# BackupMySection note",
                                                       "BackupMySection.WindowPlacement\t=\t1:2"}));
    // The copies are real entries under their new names, not just text, so lookups find them.
    EXPECT_EQ(Str(backup.GetString("BackupMySection.View0", "Mag")), "2");

    CPropertyList target;
    target.SetString("Frm7.View0", "Mag", "old");
    // The restored View0.Mag meets the entry already in the target and replaces it at index 0, so
    // "old" is gone. The other lines are appended.
    target.RestoreSectionBackup("Frm7", backup);
    EXPECT_EQ(Lines(target), (std::vector<std::string>{"Frm7.View0.Mag\t=\t2", "XFrm7.b\t=\t4", "# Frm7 note",
                                                       "Frm7.WindowPlacement\t=\t1:2"}));
    EXPECT_EQ(Str(target.GetString("Frm7", "WindowPlacement")), "1:2");
}

TEST(PropertyListBackup, CopyingAListIntoItselfEnds)
{
    CPropertyList list;
    list.ReadText("A.x = 1\nA.y = 2");
    // The copies are added to the very list being read. The walk must end with the two original
    // lines, which gives 2 + 2 = 4.
    list.CopySectionAsBackup("A", list);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(Str(list.GetString("BackupMySection", "y")), "2");
}

// ---------------------------------------------------------------------------------------
// Escaped values

TEST(PropertyListEscape, EscapesAndUnescapes)
{
    // Letters, digits and "*-.@_" stay as they are. Other bytes become "%" and two lowercase hex
    // digits, so "#" (0x23) turns into "%23". The length is passed separately, so a zero byte
    // inside the data is escaped too and does not end it.
    const struct {
        std::string plain;
        const char* escaped;
    } cases[] = {
        {"a b#", "a%20b%23"},   {"Az09*-.@_", "Az09*-.@_"},        {"\r\n=%", "%0d%0a%3d%25"},
        {"\x82\xa0", "%82%a0"}, {std::string("x\0y", 3), "x%00y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escaped);
        // Escaping appends to what the string already holds, so the prefix has to survive.
        CString out("pre:");
        EXPECT_TRUE(
            EscapePropertyValue(out, reinterpret_cast<const BYTE*>(c.plain.data()), (int)c.plain.size()));
        EXPECT_EQ(Str(out), std::string("pre:") + c.escaped);
    }

    // Hex digits may be in either case, and an escape cut off at the end is dropped. A character
    // that is not a hex digit counts as 0: "%G1" gives byte 0x01, and "%zz" gives a zero byte,
    // which ends the compared text just as "%00" does.
    const struct {
        const char* escaped;
        std::string plain;
    } decodes[] = {
        {"%4A%4a", "JJ"},
        {"ab%4", "ab"},
        {"ab%", "ab"},
        {"", ""},
        {"a%00b", "a"},
        {"%G1z", "\x01z"},
        {"%zz", ""},
        {"%e3%81%82", "\xe3\x81\x82"},
        {"plain text", "plain text"},
    };
    for (const auto& d : decodes) {
        SCOPED_TRACE(d.escaped);
        // Unescaping replaces the old content, unlike escaping, which appends.
        CString out("stale");
        EXPECT_TRUE(
            UnescapePropertyValue(out, reinterpret_cast<const BYTE*>(d.escaped), (int)strlen(d.escaped)));
        EXPECT_EQ(Str(out), d.plain);
    }
    // The length 5 covers one whole escape and one cut after its first digit, and only the whole
    // one yields a byte.
    const std::vector<BYTE> cut = DecodePercentEscapes(reinterpret_cast<const BYTE*>("%41%4"), 5);
    EXPECT_EQ(cut, (std::vector<BYTE>{0x41}));
}

TEST(PropertyListEscape, EveryByteSurvivesTheListRoundTrip)
{
    std::string all;
    // Starts at 1 because a zero byte would end the text when it is compared at the end.
    for (int b = 1; b < 256; ++b)
        all += (char)b;
    // Outer blanks, "#", "=" and CR LF would be trimmed, cut or split by the parser if they were
    // stored unescaped.
    const std::string text = "  # lead = and tail \r\n " + all;
    CString escaped;
    EscapePropertyValue(escaped, reinterpret_cast<const BYTE*>(text.data()), (int)text.size());

    CPropertyList list, back;
    list.SetString("Scene", "Comment", escaped);
    // The list is stored and loaded again, so the escaped text must survive both the line parser
    // and the archive's line ends.
    ASSERT_EQ(LoadArchive(back, ArchiveBytes(list)), -1);
    const CString stored = back.GetString("Scene", "Comment");
    CString plain;
    UnescapePropertyValue(plain, reinterpret_cast<const BYTE*>(stored.GetString()), stored.GetLength());
    EXPECT_EQ(Str(plain), text);
}

// ---------------------------------------------------------------------------------------
// Paths holding '#'

TEST(PropertyListPath, PathWithHashSurvivesStoring)
{
    // The second path already contains "%23" as plain text. It comes back unchanged only if "%" is
    // escaped as well; otherwise it would return as "#". The empty path must survive too.
    const char* paths[] = {"C:\\p\\#1\\a.zcg", "C:\\50%\\a%23b#.zcl", "rel\\x.zsc", "",
                           "C:\\\x83\x5c\x95\x5c\\#.zce"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        CPropertyList list, back;
        list.SetPath("Scene", "File0", path);
        ASSERT_EQ(LoadArchive(back, ArchiveBytes(list)), -1);
        EXPECT_EQ(Str(back.GetPath("Scene", "File0")), path);
    }
    // Stored with SetString the same path is cut at its '#'.
    CPropertyList plain;
    plain.SetString("Scene", "File0", "C:\\p\\#1\\a.zcg");
    EXPECT_EQ(Str(plain.GetString("Scene", "File0")), "C:\\p\\");
}

TEST(PropertyListPath, OlderValuesWithoutEscapesReadAsTheyAre)
{
    CPropertyList list;
    // The value holds no "%", so unescaping has nothing to change and the path reads as written.
    list.ReadText("Layout.File0 = ..\\dir\\a.zcg\n");
    EXPECT_EQ(Str(list.GetPath("Layout", "File0")), "..\\dir\\a.zcg");
    // A missing entry returns the default passed in.
    EXPECT_EQ(Str(list.GetPath("Layout", "File1", "none")), "none");
}

// ---------------------------------------------------------------------------------------
// Lookups go through the name index: a walk over the lines would cost about five billion
// comparisons here, far beyond the bound.

TEST(PropertyListIndex, LookupsInALongListStayFast)
{
    // Walking the lines would pass 50000 of them on average for each of the 100000 lookups.
    const int count = 100000;
    CPropertyList list;
    CString key;
    for (int i = 0; i < count; ++i) {
        key.Format("k%d", i);
        list.SetInt("Big.Section", key, i);
    }
    list.SetInt("Big.Section", "k5", -5);  // replaces in place
    EXPECT_EQ(list.GetCount(), count);

    // The clock starts after the filling, so only the lookups and the building of their keys are
    // timed.
    const DWORD start = GetTickCount();
    // Mismatches are counted and checked once, which keeps 100000 test assertions out of the timed
    // loop.
    long mismatches = 0;
    for (int i = count - 1; i >= 0; --i) {
        key.Format("k%d", i);
        if (list.GetInt("Big.Section", key, 0) != (i == 5 ? -5 : i))
            ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
    // The unsigned difference stays right even if the tick counter wraps to zero during the loop.
    EXPECT_LT(GetTickCount() - start, 2000u);
}
