/*
 * Drives CString with literal inputs and compares lengths, counts, positions and text. The
 * double-byte tests hold a scope guard that switches the string code page to 932, so their byte
 * strings are read as Shift-JIS; the other tests run under whatever page is set. Refused indexes
 * are checked through ThrowsInvalidArg, which catches the platform exception and compares its
 * runtime class.
 */
#include <gtest/gtest.h>
#include "platform/Platform.h"
#include "ThrownException.h"

namespace {
// Runs a test body as if the program ran under the Japanese code page.
class ShiftJisCodePage
{
public:
    // SetStringCodePage returns the page it replaces, which the destructor puts back on every way
    // out of the scope.
    ShiftJisCodePage() : m_previous(SetStringCodePage(932)) {}
    ~ShiftJisCodePage() { SetStringCodePage(m_previous); }

private:
    UINT m_previous;
};

// "表\x" in Shift-JIS: 0x95 0x5C is one character whose trail byte is '\'.
const char kTrailBackslash[] = "\x95\x5C\\x";
}  // namespace

TEST(String, FindNeverMatchesATrailByte)
{
    ShiftJisCodePage sjis;
    const CString path(kTrailBackslash);
    // The bytes are 95 5C 5C 78. A bytewise search would stop at 1, inside the character; the real
    // backslash is at 2, so positions count bytes, not characters.
    EXPECT_EQ(path.Find('\\'), 2);
    EXPECT_EQ(path.Find("\\"), 2);
    EXPECT_EQ(path.ReverseFind('\\'), 2);
    EXPECT_EQ(path.FindOneOf("\\/"), 2);
    EXPECT_EQ(CString("\x95\x5C").Find('\\'), -1);
    EXPECT_EQ(CString("\x95\x5C").ReverseFind('\\'), -1);

    CString replaced(kTrailBackslash);
    // One replacement, not two: changing the trail byte as well would break the character.
    EXPECT_EQ(replaced.Replace('\\', '/'), 1);
    EXPECT_EQ(replaced, CString("\x95\x5C/x"));

    CString trimmed("\x95\x5C");
    // The last byte equals the trimmed character but is half of another one, so both bytes stay.
    trimmed.TrimRight('\\');
    EXPECT_EQ(trimmed.GetLength(), 2);
}

TEST(String, CaseChangesAndComparisonsKeepDoubleByteCharactersWhole)
{
    ShiftJisCodePage sjis;
    // 0x82 0x61 is full-width 'B'; its trail byte 0x61 is ASCII 'a' and must not be upper-cased alone.
    CString text("\x82\x61"
                 "ab\x95\x5C");
    text.MakeUpper();
    EXPECT_EQ(text, CString("\x82\x61"
                            "AB\x95\x5C"));
    // Full-width letters fold like ASCII ones: full-width 'a' (0x82 0x81) matches 'A' (0x82 0x60).
    EXPECT_EQ(CString("\x82\x81x").CompareNoCase("\x82\x60X"), 0);
    EXPECT_EQ(CString("\x82\x81").MakeUpper(), CString("\x82\x60"));

    // The literal is split because a hex escape takes every hex digit after it, and the 'b' would
    // become part of \x5C.
    CString reversed("a\x95\x5C"
                     "b");
    // Bytes 61 95 5C 62 become 62 95 5C 61; a bytewise reversal would give 62 5C 95 61.
    EXPECT_EQ(reversed.MakeReverse(), CString("b\x95\x5C"
                                              "a"));
}

TEST(String, CompareNoCaseOnAscii)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Brush.INI", "brush.ini", 0},
        {"abc", "ABD", -1},
        {"abd", "ABC", 1},
        {"", "", 0},
        {"a", "", 1},
        {"", "A", -1},
        {"ab", "AB c", -1},
    };
    for (const Case& c : cases) {
        const int r = CString(c.a).CompareNoCase(c.b);
        // Only the sign is fixed, not the size: a result of 5 gives 1 - 0 = 1, and -5 gives 0 - 1
        // = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(String, ReplaceReturnsTheCount)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        int count;
        const char* result;
    };
    // Matches do not overlap and replaced text is not searched again: "aaaa" holds two "aa", which
    // leaves "aa". An empty search string matches nothing, and an empty replacement deletes.
    const Case cases[] = {
        {"a-b-c", "-", "+", 2, "a+b+c"}, {"aaaa", "aa", "a", 2, "aa"},
        {"abc", "x", "y", 0, "abc"},     {"abc", "", "y", 0, "abc"},
        {"abcabc", "abc", "", 2, ""},    {"path\\to", "\\", "\\\\", 1, "path\\\\to"},
    };
    for (const Case& c : cases) {
        CString s(c.text);
        EXPECT_EQ(s.Replace(c.from, c.to), c.count) << c.text;
        EXPECT_EQ(s, c.result) << c.text;
    }
    CString dots("a.b.c");
    EXPECT_EQ(dots.Remove('.'), 2);
    EXPECT_EQ(dots, "abc");
}

TEST(String, FormatAcceptsFormatsBuiltAtRunTime)
{
    CString pattern;
    pattern.Format("%%%dd", 5);
    EXPECT_EQ(pattern, "%5d");
    CString result;
    result.Format(pattern, 42);
    EXPECT_EQ(result, "   42");
    result.Format("%s=%04d %.2f %c", "x", 7, 1.5, 'z');
    EXPECT_EQ(result, "x=0007 1.50 z");
    result.AppendFormat("|%ld", 123456789L);
    EXPECT_EQ(result, "x=0007 1.50 z|123456789");
    // A string object given for "%s" is formatted as its text, not as the object's bytes.
    const CString name("brush.ini");
    CString mutableName("x");
    // The number after the strings would come out wrong if a string argument took more room than
    // "%s" reads.
    result.Format("%s|%s|%s|%d", name, mutableName, CString("tmp"), 5);
    EXPECT_EQ(result, "brush.ini|x|tmp|5");
    CString longText;
    // The temporary lives to the end of the statement, so its pointer is valid during the call.
    longText.Format("%s%s", CString('a', 3000).GetString(), "end");
    EXPECT_EQ(longText.GetLength(), 3003);
}

TEST(String, MidLeftRightClampOutOfRangeArguments)
{
    const CString s("Tessarin");
    struct Case {
        CString got;
        const char* want;
    };
    // A negative start counts as 0, a start past the end or a negative count gives "", and a count
    // is cut to what is left: Mid(6, 100) of 8 characters gives 2.
    const Case cases[] = {
        {s.Mid(2, 3), "ssa"},  {s.Mid(5), "rin"},          {s.Mid(20), ""},           {s.Mid(-3, 2), "Te"},
        {s.Mid(6, 100), "in"}, {s.Mid(2, -1), ""},         {s.Left(100), "Tessarin"}, {s.Left(-1), ""},
        {s.Right(3), "rin"},   {s.Right(100), "Tessarin"}, {s.Right(-2), ""},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
    // Valid indexes are 0 to 7. Unlike the slices, GetAt does not clamp.
    EXPECT_TRUE(ThrowsInvalidArg([&] { s.GetAt(8); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { s.GetAt(-1); }));
}

TEST(String, TrimTokenizeInsertDeleteAndBuffers)
{
    CString t("  \tvalue \r\n");
    EXPECT_EQ(t.Trim(), "value");
    CString stars("**a*b**");
    EXPECT_EQ(stars.Trim('*'), "a*b");
    CString set("xyaxy");
    // The argument is a set of characters, not a prefix; the first one outside it, 'a', ends the
    // trim.
    EXPECT_EQ(set.TrimLeft("xy"), "axy");

    const CString line("a, b,,c");
    // Tokenize keeps its place in pos, so the calls must share it. Runs of separators count as
    // one, and -1 marks the end.
    int pos = 0;
    EXPECT_EQ(line.Tokenize(", ", pos), "a");
    EXPECT_EQ(line.Tokenize(", ", pos), "b");
    EXPECT_EQ(line.Tokenize(", ", pos), "c");
    EXPECT_EQ(line.Tokenize(", ", pos), "");
    EXPECT_EQ(pos, -1);

    CString edit("ace");
    EXPECT_EQ(edit.Insert(1, 'b'), 4);
    // A position past the end appends, giving "abcefg"; the Delete below then removes only the 2
    // characters left from index 4.
    EXPECT_EQ(edit.Insert(99, "fg"), 6);
    EXPECT_EQ(edit.Delete(4, 10), 4);
    EXPECT_EQ(edit, "abce");

    CString buffer;
    char* p = buffer.GetBuffer(MAX_PATH);
    lstrcpyA(p, "C:\\x");
    // Writing through p does not update the length; ReleaseBuffer takes it from the terminator.
    buffer.ReleaseBuffer();
    EXPECT_EQ(buffer.GetLength(), 4);
    EXPECT_EQ(CString("abc", 2), "ab");
    EXPECT_EQ(CString("abc")[(size_t)2], 'c');
    EXPECT_TRUE(ThrowsInvalidArg([] { (void)CString("abc")[(INT_PTR)3]; }));
    EXPECT_EQ(CString("key") + '=' + "v", "key=v");
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_EQ(CString("a;b").SpanExcluding(";"), "a");
    EXPECT_EQ(CString("123x").SpanIncluding("0123456789"), "123");
}
