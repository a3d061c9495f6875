// The path box's path rules: relative and absolute forms, the common folder prefix, and the
// display and stored forms.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "controls/wayfield/WayfieldPath.h"

namespace {

TEST(WayfieldPath, RelativeFormsOfPathsAgainstABaseFolder)
{
    struct Case {
        const char* base;
        const char* target;
        const char* relative;
    };
    const Case cases[] = {
        {"C:\\work", "C:\\work\\a\\b.txt", "a\\b.txt"},
        {"C:\\work\\", "C:\\work\\a\\b.txt", "a\\b.txt"},
        {"C:\\work", "C:\\other\\x.txt", "..\\other\\x.txt"},
        {"C:\\work\\deep\\er", "C:\\work\\other\\x.txt", "..\\..\\other\\x.txt"},
        {"C:\\work", "c:/WORK/a/b.txt", "a\\b.txt"},  // case and '/' do not matter
        {"C:\\work", "D:\\x.txt", "D:\\x.txt"},       // another drive: in full
        {"C:\\work", "C:\\work", ""},                 // the base itself
        {"C:\\work", "C:\\workshop\\x.txt", "..\\workshop\\x.txt"},
        {"C:\\work", "name.txt", "name.txt"},  // no separator: as it is
        {"C:\\work", "C:\\work\\a\\..\\b.txt", "b.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.relative, CWayfieldPath::MakeRelative(c.base, c.target)) << c.base << " " << c.target;
}

TEST(WayfieldPath, CommonFolderPrefixFollowsTheSeparators)
{
    struct Case {
        const char* a;
        const char* b;
        int limit;
        int expected;
    };
    const Case cases[] = {
        {"C:\\work\\a.txt", "C:\\work\\", 8, 0},  // all of the base matched
        {"C:\\other\\x", "C:\\work\\", 8, 3},     // after "C:\"
        {"D:\\x", "C:\\work\\", 8, -1},           // nothing in common
        {"C:\\work", "C:\\work\\", 8, 7},         // a ended, b goes on with '\'
        {"C:\\work\\x", "C:\\work", 7, 0},        // the limit reached
        {"C:\\wo", "C:\\work\\", 8, 3},           // a ended inside a name
        {"C:\\work\\", "C:\\work\\", 100, 0},     // both ended together
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CWayfieldPath::CommonFolderPrefix(c.a, c.b, c.limit)) << c.a << " " << c.b;
}

TEST(WayfieldPath, AbsoluteFormsPutRelativeTextUnderTheBase)
{
    struct Case {
        const char* path;
        const char* base;
        const char* absolute;
    };
    const Case cases[] = {
        {"a\\b.txt", "C:\\work", "C:\\work\\a\\b.txt"},
        {"a\\b.txt", "C:\\work\\", "C:\\work\\a\\b.txt"},
        {"..\\other\\x.txt", "C:\\work", "C:\\work\\..\\other\\x.txt"},  // not normalised
        {"D:\\x.txt", "C:\\work", "D:\\x.txt"},
        {"\\\\server\\share\\x", "C:\\work", "\\\\server\\share\\x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.absolute, CWayfieldPath::MakeAbsolute(c.path, c.base)) << c.path;
    // A rooted path is made full on the current drive.
    char full[MAX_PATH] = {};
    GetFullPathNameA("\\top.txt", MAX_PATH, full, nullptr);
    EXPECT_EQ(full, CWayfieldPath::MakeAbsolute("\\top.txt", "C:\\work"));
    // A drive-qualified relative path is never glued under the base.
    EXPECT_EQ(std::string::npos, CWayfieldPath::MakeAbsolute("D:x.txt", "C:\\work").find("C:\\work"));
}

TEST(WayfieldPath, DisplayAndStoredForms)
{
    EXPECT_EQ("a\\b.txt", CWayfieldPath::DisplayForm("C:\\work\\a\\b.txt", true, "C:\\work"));
    EXPECT_EQ("..\\other\\x.txt", CWayfieldPath::DisplayForm("C:\\other\\x.txt", true, "C:\\work"));
    EXPECT_EQ("a", CWayfieldPath::DisplayForm("C:\\work\\a\\", true, "C:\\work"));
    EXPECT_EQ("C:\\work\\a\\b.txt", CWayfieldPath::DisplayForm("C:\\work\\a\\b.txt", false, "C:\\work"));

    EXPECT_EQ("C:\\work\\a\\b.txt", CWayfieldPath::StoredForm("a\\b.txt", true, "C:\\work"));
    EXPECT_EQ("C:\\work\\a", CWayfieldPath::StoredForm("a\\", true, "C:\\work"));
    EXPECT_EQ("C:\\", CWayfieldPath::StoredForm("C:\\", true, "C:\\work"));  // a bare drive keeps its root
    EXPECT_EQ("a\\", CWayfieldPath::StoredForm("a\\", false, "C:\\work"));   // as typed
}

TEST(WayfieldPath, DoubleByteTrailBytesAreNoSeparators)
{
    // "表" is 0x95 0x5C in code page 932: its trail byte looks like '\'.
    if (GetACP() != 932)
        GTEST_SKIP() << "needs code page 932";
    const std::string table = "\x95\x5C";
    EXPECT_FALSE(CWayfieldPath::EndsWithBackslash("C:\\work\\" + table));
    EXPECT_EQ(table + "\\x.txt", CWayfieldPath::MakeRelative("C:\\work", "C:\\work\\" + table + "\\x.txt"));
    EXPECT_EQ("C:\\work\\" + table, CWayfieldPath::StoredForm(table, true, "C:\\work"));
}

}  // namespace
