// Path functions: pure text cases as tables, existence cases on real folders under the
// temporary path.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/PathFunctions.h"
#include "platform/String.h"

namespace {

// Resolves against the current folder through the C runtime, so tests can compute the expected
// full form of a relative path instead of fixing it. When the result does not fit in MAX_PATH the
// call fails and the answer is "".
std::string FullPathOf(const std::string& path)
{
    char buffer[MAX_PATH];
    return _fullpath(buffer, path.c_str(), MAX_PATH) ? buffer : "";
}

// Read before and after MakeAbsolutePath runs, to show that the call leaves this process-wide
// state as it was.
std::string CurrentFolder()
{
    char buffer[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, buffer);
    return buffer;
}

// Asks Windows directly, so the CreateFolderTree checks do not lean on IsExistingFolder, which is
// itself under test. INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so it must
// be ruled out before that bit is tested.
bool IsFolder(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A tree of folders and files under the temporary path, removed with everything in it.
class PathsFixture : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test works on a folder that was
    // not created.
    void SetUp() override
    {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        // GetTempPathA ends its answer with a separator, so the name is appended directly. The
        // process id and tick count keep runs apart. The root is stored in full form without a
        // closing separator, because tests compare results with it as text.
        m_root = FullPathOf(std::string(base) + "tessarin-paths-" + std::to_string(GetCurrentProcessId()) +
                            "-" + std::to_string(GetTickCount()));
        ASSERT_TRUE(CreateDirectoryA(m_root.c_str(), nullptr));
    }
    void TearDown() override { RemoveTree(m_root); }

    // Joins without tidying: a closing separator or "\." in the argument reaches the tested
    // function as written.
    std::string At(const std::string& relative) const { return m_root + "\\" + relative; }
    // Creates one level only, so parents come first: "p" before "p\cell". A failed assertion
    // leaves this helper but not the calling test, which goes on with the failure recorded.
    void MakeFolder(const std::string& relative)
    {
        ASSERT_TRUE(CreateDirectoryA(At(relative).c_str(), nullptr));
    }
    // Makes an empty file and closes it at once. The handle is opened without sharing, so while it
    // stayed open TearDown could not delete the file.
    void MakeFile(const std::string& relative)
    {
        HANDLE file = CreateFileA(At(relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    // Works depth first, since RemoveDirectoryA removes only empty folders: files are deleted,
    // subfolders removed by recursion, then the folder itself. Results are ignored, so a locked
    // file leaves its folders behind without failing the test.
    static void RemoveTree(const std::string& folder)
    {
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::string name = found.cFileName;
                // Without this skip the recursion would enter the same folder again through "."
                // and climb out of the test tree through "..".
                if (name == "." || name == "..")
                    continue;
                std::string path = folder + "\\" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(path);
                else
                    DeleteFileA(path.c_str());
            } while (FindNextFileA(find, &found));
            // The search handle is closed before the folder is removed, because an open one would
            // keep the folder in use.
            FindClose(find);
        }
        RemoveDirectoryA(folder.c_str());
    }

    // Full path of this test's own folder; TearDown deletes everything below it, so it must not
    // point at a shared folder.
    std::string m_root;
};

// Switches the multibyte-aware scans to Shift-JIS for one test.
class ShiftJisCodePage
{
public:
    // The code page is shared by the string functions, so the value the setter returns is kept and
    // put back by the destructor, also when an assertion leaves the test early.
    ShiftJisCodePage() : m_previous(SetStringCodePage(932)) {}
    ~ShiftJisCodePage() { SetStringCodePage(m_previous); }

private:
    UINT m_previous;
};

// A Shift-JIS character whose trail byte is '\' (0x5C).
const char kTrailBackslash[] = "\x95\x5C";

}  // namespace

// The flag picks the direction: true turns every '/' into '\', false does the reverse. Mixed input
// comes out uniform either way.
TEST(PathText, ConvertSlashes)
{
    CString path = "C:/a\\b/c";
    ConvertSlashes(path, true);
    EXPECT_STREQ(path, "C:\\a\\b\\c");
    ConvertSlashes(path, false);
    EXPECT_STREQ(path, "C:/a/b/c");
}

// Absolute means a drive letter, a colon and a separator, or two separators with something after
// them. "C:a" depends on the drive's current folder and "\a" on the current drive, so neither
// counts, and "1:" is no drive letter.
TEST(PathText, IsAbsolutePath)
{
    const struct {
        const char* path;
        bool absolute;
    } cases[] = {
        {"C:\\a", true},  {"c:/a", true}, {"//srv", true}, {"\\\\srv\\share", true},
        {"C:a", false},   {"C:", false},  {"C:\\", true},  {"\\\\", false},
        {"//", false},    {"\\a", false}, {"a\\b", false}, {"", false},
        {"1:\\a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAbsolutePath(c.path), c.absolute) << c.path;
    EXPECT_FALSE(IsAbsolutePath(nullptr));
}

// Covers both forms. Without a buffer the answer is the size needed, terminator included:
// "name.zcg" gives 9 and an empty name gives 1. With a buffer the answer is 0 and the name is
// copied.
TEST(PathText, GetPathFileName)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\dir\\name.zcg", "name.zcg"},
        {"C:/dir/name", "name"},
        {"C:name", "name"},
        {"name", "name"},
        {"C:\\dir\\", ""},
    };
    for (const auto& c : cases) {
        // Starts as "x" so that the case with an empty name shows the buffer is really written.
        char buffer[MAX_PATH] = "x";
        EXPECT_EQ(GetPathFileName(c.path, nullptr, 0), (int)strlen(c.name) + 1) << c.path;
        EXPECT_EQ(GetPathFileName(c.path, buffer, sizeof(buffer)), 0) << c.path;
        EXPECT_STREQ(buffer, c.name) << c.path;
        EXPECT_STREQ(GetPathFileName(c.path).GetString(), c.name) << c.path;
    }
    EXPECT_STREQ(GetPathFileName(nullptr).GetString(), "");
    char small[4];
    // Four bytes hold three characters and the terminator, so "abcdef" is cut to "abc". The cut is
    // not reported: the answer is still 0.
    EXPECT_EQ(GetPathFileName("C:\\abcdef", small, sizeof(small)), 0);
    EXPECT_STREQ(small, "abc");
}

// Only the last dot of the name is cut, so "name.tar.gz" keeps ".tar". A dot that starts the name
// is no extension, a dot in a folder name does not count, and a '*' before the name is dropped.
TEST(PathText, GetFileTitleNoExt)
{
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"C:\\dir\\name.ext", "name"},  {"name.tar.gz", "name.tar"},        {"C:\\dir\\.hidden", ".hidden"},
        {"C:\\a.b\\name", "name"},      {"\\name.ext", "\\name"},  // the first character's backslash stays
        {"C:\\dir\\*star.zcg", "star"}, {"C:/dir/name.ext", "C:/dir/name"},  // only '\' separates here
    };
    for (const auto& c : cases) {
        CString title = "unchanged";
        EXPECT_TRUE(GetFileTitleNoExt(title, c.path)) << c.path;
        EXPECT_STREQ(title, c.title) << c.path;
    }
    // A path without a name is refused and the output keeps its earlier text, so callers may
    // preset a default.
    CString title = "unchanged";
    EXPECT_FALSE(GetFileTitleNoExt(title, "C:\\dir\\"));
    EXPECT_FALSE(GetFileTitleNoExt(title, ""));
    EXPECT_STREQ(title, "unchanged");
}

// Drops folder and extension like GetFileTitleNoExt, then turns each space into an underscore, a
// leading one included.
TEST(PathText, GetFileTitleNoSpaces)
{
    CString title;
    EXPECT_TRUE(GetFileTitleNoSpaces(title, "C:\\x\\my file 2.zcg"));
    EXPECT_STREQ(title, "my_file_2");
    EXPECT_TRUE(GetFileTitleNoSpaces(title, "C:\\x\\ lead.zcg"));
    EXPECT_STREQ(title, "_lead");
    // "_lead" is left from the call before: a refused path does not touch the output.
    EXPECT_FALSE(GetFileTitleNoSpaces(title, "C:\\x\\"));
    EXPECT_STREQ(title, "_lead");
}

// The three parts put together give the path back: "\\srv" + "" + "\share\x". The server part
// stops before the share name, and a drive part carries no separator, so "C:a" and "C:\a" differ
// only in the rest.
TEST(PathText, SplitPathRoot)
{
    const struct {
        const char* path;
        const char* server;
        const char* drive;
        const char* rest;
    } cases[] = {
        {"C:\\a\\b", "", "C:", "\\a\\b"},
        {"C:a", "", "C:", "a"},
        {"\\\\srv\\share\\x", "\\\\srv", "", "\\share\\x"},
        {"\\\\srv", "\\\\srv", "", ""},
        {"\\a", "", "", "\\a"},
        {"a", "", "", "a"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        // Filled beforehand, so a part that the path lacks must be cleared, not merely left alone.
        CString server = "s", drive = "d", rest = "r";
        EXPECT_TRUE(SplitPathRoot(c.path, server, drive, rest));
        EXPECT_STREQ(server, c.server) << c.path;
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(rest, c.rest) << c.path;
    }
}

// The answer points into the name that was passed in, so the checks compare addresses, not text.
// "A.ZCG" matches ".zcg" at offset 1, whatever the letter case.
TEST(PathText, FindListedExtension)
{
    const char* name = "A.ZCG";
    EXPECT_EQ(FindListedExtension(name, ".zcg;.vcg"), name + 1);
    EXPECT_EQ(FindListedExtension(name, ".vcg;.zcg"), name + 1);
    // With no list the last dot counts: offset 3 in "a.b.zcg", not the one at 1.
    const char* two = "a.b.zcg";
    EXPECT_EQ(FindListedExtension(two, nullptr), two + 3);
    EXPECT_EQ(FindListedExtension("x.zcg", "x.zcg"), nullptr);  // as long as the name
    EXPECT_EQ(FindListedExtension("x.zcg", ";;"), nullptr);     // empty entries match nothing
    EXPECT_EQ(FindListedExtension("noext", nullptr), nullptr);
    EXPECT_EQ(FindListedExtension(nullptr, ".zcg"), nullptr);
    const char* longer = "b.kcg";
    EXPECT_EQ(FindListedExtension(longer, ".zcg;.kcg;b.kcg"), longer + 1);  // list order
}

// An extension is replaced only when the list names it; otherwise the new one is appended, so
// "b.txt" becomes "b.txt.zcg". A null list lets any extension be replaced.
TEST(PathText, ReplaceExtension)
{
    const struct {
        const char* path;
        const char* extension;
        const char* list;
        const char* result;
    } cases[] = {
        {"C:\\a\\b.kcg", ".zcg", ".kcg;.vcg", "C:\\a\\b.zcg"},
        {"C:\\a\\b.txt", ".zcg", ".kcg;.vcg", "C:\\a\\b.txt.zcg"},
        {"C:\\a\\b", ".zcg", nullptr, "C:\\a\\b.zcg"},
        {"C:\\a\\b.kcg", ".zcl", nullptr, "C:\\a\\b.zcl"},
        {"C:\\a\\b.ZCG", ".zcg", nullptr, "C:\\a\\b.ZCG"},  // already equal: kept
        {"b.x.vcg", ".zcg", ".vcg", "b.x.zcg"},
        // A dot in a folder name is not an extension.
        {"C:\\a.b\\name", ".zcg", nullptr, "C:\\a.b\\name.zcg"},
        {"..\\pal.v1/name", ".zcl", nullptr, "..\\pal.v1/name.zcl"},
    };
    for (const auto& c : cases) {
        CString out;
        EXPECT_EQ(ReplaceExtension(out, c.path, c.extension, c.list), 1);
        EXPECT_STREQ(out, c.result) << c.path;
    }
}

// The answer is the number of characters up to and including the last shared separator. "C:\p\chr"
// and "C:\p\cell\" agree as far as the 'c' at index 5, but the last shared separator is at 4, so
// the answer is 5. It is 0 when the shared part reaches the limit, which here is the length of the
// second path, and -1 when nothing is shared.
TEST(PathText, CommonFolderPrefix)
{
    const struct {
        const char* a;
        const char* b;
        int limit;
        int answer;
    } cases[] = {
        {"C:\\p\\chr\\a.zcg", "C:\\p\\cell\\", 10, 5},
        {"C:\\p\\chr\\a.zcg", "C:\\p\\", 5, 0},  // reaches the limit
        {"C:\\p\\", "C:\\p\\", 5, 0},            // both end together
        {"D:\\x.zcg", "C:\\p\\", 5, -1},
        {"c:/P/chr/a", "C:\\p\\CELL\\", 10, 5},  // case and slashes do not matter
        {"C:\\pq\\x", "C:\\p\\", 5, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonFolderPrefix(c.a, c.b, c.limit), c.answer) << c.a << " | " << c.b;
}

// The base is taken as a folder with or without its closing separator, so ".." below "C:\p" leads
// to "C:\". A single leading separator is joined below the base, unlike in MakeAbsolutePath, where
// such a path starts at the drive root. Paths with a drive or server come back as given.
TEST(PathText, ResolveDotPath)
{
    const struct {
        const char* base;
        const char* path;
        const char* result;
    } cases[] = {
        {"C:\\p\\", "./a.zcg", "C:\\p\\a.zcg"},
        {"C:\\p", "..\\a.zcg", "C:\\a.zcg"},
        {"C:\\p", ".", "C:\\p\\"},
        {"C:\\p", "\\a.zcg", "C:\\p\\a.zcg"},
        {"C:\\p", "\\\\srv\\a.zcg", "\\\\srv\\a.zcg"},
        {"C:\\p", "D:\\x.zcg", "D:\\x.zcg"},
        {"", "a.zcg", "a.zcg"},
        {"C:\\p/", "sub\\..\\a.zcg", "C:\\p\\a.zcg"},
        {"C:\\", "a.zcg", "C:\\a.zcg"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ResolveDotPath(c.base, c.path), c.result) << c.base << " | " << c.path;
}

// Each base level below the shared folder becomes one "..\". For "C:\p\cell" and "C:\p\chr\a.zcg"
// the shared part is "C:\p\", "cell" is one level, and "chr\a.zcg" follows. A path on another
// drive, or one already relative, comes back unchanged, and the call still answers true.
TEST(PathText, MakeRelativePath)
{
    const struct {
        const char* base;
        const char* path;
        const char* result;
    } cases[] = {
        {"C:\\p\\cell", "C:\\p\\chr\\a.zcg", "..\\chr\\a.zcg"},
        {"C:\\p", "C:\\p\\chr\\a.zcg", "chr\\a.zcg"},
        {"C:\\p", "D:\\x.zcg", "D:\\x.zcg"},
        {"C:\\p", "a.zcg", "a.zcg"},
        {"c:/P/Cell/", "C:\\p\\chr\\a.zcg", "..\\chr\\a.zcg"},
        {"C:\\p\\a\\b", "C:\\p\\x.zcg", "..\\..\\x.zcg"},
        {"C:\\", "C:\\x.zcg", "x.zcg"},  // a root base adds no level
    };
    for (const auto& c : cases) {
        CString out;
        EXPECT_TRUE(MakeRelativePath(out, c.base, c.path));
        EXPECT_STREQ(out, c.result) << c.base << " | " << c.path;
    }
}

TEST(PathText, MakeAbsolutePath)
{
    // Relative paths depend on the current folder, and other expectations in these tests are
    // computed from it, so a call that moved it would upset more than this test.
    const std::string before = CurrentFolder();
    // Results are strings rather than literals because the last three depend on the current drive
    // or folder. An empty or null folder means the current folder, while "C:a.zcg" is joined to
    // the folder given on that drive.
    const struct {
        const char* path;
        const char* folder;
        std::string result;
    } cases[] = {
        {"..\\chr\\a.zcg", "C:\\p\\cell", "C:\\p\\chr\\a.zcg"},
        {"a.zcg", "C:\\p\\", "C:\\p\\a.zcg"},
        {"C:a.zcg", "C:\\p", "C:\\p\\a.zcg"},
        {"D:\\x.zcg", "C:\\p", "D:\\x.zcg"},
        {"\\x.zcg", "C:\\p", FullPathOf("\\x.zcg")},  // rooted: not joined to the folder
        {"a.zcg", "", FullPathOf("a.zcg")},
        {"a.zcg", nullptr, FullPathOf("a.zcg")},
    };
    for (const auto& c : cases) {
        CString path = c.path;
        EXPECT_TRUE(MakeAbsolutePath(path, c.folder)) << c.path;
        EXPECT_STREQ(path, c.result.c_str()) << c.path;
    }
    EXPECT_EQ(CurrentFolder(), before);
}

TEST(PathText, PutNameInFolder)
{
    // Only the name survives from the first path; its own folder and drive are dropped.
    EXPECT_STREQ(PutNameInFolder("D:\\x\\y\\a.zcg", "C:\\p"), "C:\\p\\a.zcg");
    EXPECT_STREQ(PutNameInFolder("a.zcg", "C:\\p\\q\\"), "C:\\p\\q\\a.zcg");
    // A path too long to be made full still gives its name.
    const std::string longPath = "C:\\" + std::string(300, 'x') + "\\a.zcg";
    // The path has 3 + 300 + 6 = 309 characters, beyond the 260 of MAX_PATH.
    EXPECT_STREQ(PutNameInFolder(longPath.c_str(), "C:\\p"), "C:\\p\\a.zcg");
}

// The path is made full before it is split, so slashes become '\' and "." and ".." are resolved:
// "C:/a/./c/../b.zcg" gives "C:\a". The folder carries no closing separator, even at a root, where
// it is "C:".
TEST(PathText, SplitFolderAndName)
{
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\file", "C:", "file"},
        {"C:\\a\\b.zcg", "C:\\a", "b.zcg"},
        {"C:/a/./c/../b.zcg", "C:\\a", "b.zcg"},
    };
    for (const auto& c : cases) {
        CString folder, name;
        EXPECT_TRUE(SplitFolderAndName(c.path, folder, name)) << c.path;
        EXPECT_STREQ(folder, c.folder) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(FolderOfFullPath(c.path).GetString(), c.folder) << c.path;
    }
    CString folder, name;
    // A bare name gets the current folder, which is not known in advance, so the parts are joined
    // and compared with the full path. As a root comes back as "C:", the join does not double the
    // separator.
    EXPECT_TRUE(SplitFolderAndName("b.zcg", folder, name));
    EXPECT_STREQ(folder + "\\" + name, FullPathOf("b.zcg").c_str());
    EXPECT_STREQ(FolderOfFullPath("b.zcg") + "\\b.zcg", FullPathOf("b.zcg").c_str());
}

// A trail byte equal to '\' belongs to its character and never separates.
TEST(PathText, DoubleByteCharactersStayWhole)
{
    // Must outlive every check below, since the scans read the code page at each call.
    ShiftJisCodePage shiftJis;
    const std::string name = std::string("a") + kTrailBackslash;
    // The last byte is 0x5C, so a scan by single bytes would take it for the last separator and
    // find an empty name.
    const std::string path = "C:\\dir\\" + name;

    char buffer[MAX_PATH];
    EXPECT_EQ(GetPathFileName(path.c_str(), buffer, sizeof(buffer)), 0);
    EXPECT_EQ(std::string(buffer), name);
    EXPECT_EQ(std::string(GetPathFileName(path.c_str())), name);

    CString title;
    EXPECT_TRUE(GetFileTitleNoExt(title, (path + ".zcg").c_str()));
    EXPECT_EQ(std::string(title), name);

    CString converted = path.c_str();
    ConvertSlashes(converted, false);
    // The two real separators are converted; the third 0x5C byte is half of a character and stays.
    EXPECT_EQ(std::string(converted), "C:/dir/" + name);

    // The trail byte does not count as a shared separator.
    const std::string a = std::string("C:\\") + kTrailBackslash;
    // The paths agree in all five bytes of the first. The last real separator is at index 2,
    // giving 3; counting the trail byte as one would give 5.
    EXPECT_EQ(CommonFolderPrefix(a.c_str(), (a + "x").c_str(), 100), 3);

    CString extension;
    // The only dot belongs to the folder "a.b", so the name has no extension and ".zcg" is
    // appended after the 'x'.
    ReplaceExtension(extension, (std::string("C:\\a.b\\") + kTrailBackslash + "x").c_str(), ".zcg", nullptr);
    EXPECT_EQ(std::string(extension), std::string("C:\\a.b\\") + kTrailBackslash + "x.zcg");

    // Cutting to a small buffer never leaves half a character.
    char small[3];
    // The name takes three bytes and a terminator, one more than the buffer. Two bytes would fit,
    // 'a' and the lead byte, but the lead byte without its trail is dropped.
    GetPathFileName((std::string("C:\\a") + kTrailBackslash).c_str(), small, sizeof(small));
    EXPECT_STREQ(small, "a");
}

// An existing folder comes back without a closing separator or "\.", with '/' turned into '\'. The
// root keeps its separator, because "C:" alone would mean the current folder of that drive, and an
// empty path becomes ".".
TEST_F(PathsFixture, NormalizeFolderPath)
{
    MakeFolder("work");
    const struct {
        std::string folder;
        std::string result;
    } found[] = {
        {At("work\\."), At("work")},
        {At("work\\"), At("work")},
        {At("work"), At("work")},
        {m_root + "/work/", At("work")},
        {"", "."},
        {"C:\\", "C:\\"},
    };
    for (const auto& c : found) {
        CString folder = c.folder.c_str();
        EXPECT_TRUE(NormalizeFolderPath(folder)) << c.folder;
        EXPECT_STREQ(folder, c.result.c_str()) << c.folder;
    }

    MakeFolder("ab");
    MakeFile("file.txt");
    // Missing folders, and a file: false, argument unchanged. "abc" must not be taken for
    // the existing "ab" by dropping its last letter.
    for (const std::string& missing : {At("missing"), At("abc"), At("abc\\"), At("file.txt")}) {
        CString folder = missing.c_str();
        EXPECT_FALSE(NormalizeFolderPath(folder)) << missing;
        EXPECT_STREQ(folder, missing.c_str());
    }
}

// The two checks exclude each other: a folder is not reported as a file, nor a file as a folder.
// Either slash works, and a folder may carry a closing separator.
TEST_F(PathsFixture, IsExistingFileAndFolder)
{
    MakeFolder("work");
    MakeFile("work\\a.zcg");
    const struct {
        std::string path;
        bool file;
        bool folder;
    } cases[] = {
        {At("work\\a.zcg"), true, false},
        {m_root + "/work/a.zcg", true, false},
        {At("work"), false, true},
        {At("work\\"), false, true},
        {At("work\\missing.zcg"), false, false},
        {At("missing\\a.zcg"), false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsExistingFile(c.path.c_str()), c.file) << c.path;
        EXPECT_EQ(IsExistingFolder(c.path.c_str()), c.folder) << c.path;
    }
    EXPECT_FALSE(IsExistingFile(nullptr));
    EXPECT_FALSE(IsExistingFolder(nullptr));
}

TEST_F(PathsFixture, MakeRelativePathToAnExistingFolder)
{
    MakeFolder("p");
    MakeFolder("p\\cell");
    MakeFolder("p\\chr");
    CString out;
    // An existing folder as the path ends with its separator.
    EXPECT_TRUE(MakeRelativePath(out, At("p\\cell").c_str(), At("p\\chr").c_str()));
    EXPECT_STREQ(out, "..\\chr\\");
    // A folder relative to itself is the empty text, not ".\".
    EXPECT_TRUE(MakeRelativePath(out, At("p").c_str(), At("p").c_str()));
    EXPECT_STREQ(out, "");
    // The closing "." adds no level, so only "cell" is climbed. The file need not exist, and as it
    // is no existing folder, no separator is added.
    EXPECT_TRUE(MakeRelativePath(out, At("p\\cell\\.").c_str(), At("p\\a.zcg").c_str()));
    EXPECT_STREQ(out, "..\\a.zcg");
}

// The last argument says whether the file must exist. Folders are tried in list order, so each
// check also shows which entry was used.
TEST_F(PathsFixture, FindFileInFolderList)
{
    MakeFolder("a");
    MakeFolder("b");
    MakeFile("b\\f.zcl");
    MakeFile("g.zcl");
    // One missing folder, one empty one, and one that holds the file and ends with a separator, so
    // the search has to pass over the first two and must not double the separator.
    const std::string list = At("missing") + ";" + At("a") + ";" + At("b\\");

    CString out = "unchanged";
    EXPECT_TRUE(FindFileInFolderList(out, list.c_str(), "f.zcl", true));
    EXPECT_STREQ(out, At("b\\f.zcl").c_str());

    // Nothing there: the first existing folder's candidate, or nothing when it must exist.
    EXPECT_TRUE(FindFileInFolderList(out, list.c_str(), "none.zcl", false));
    // The missing folder comes first in the list but is passed over, so the candidate lies in "a".
    EXPECT_STREQ(out, At("a\\none.zcl").c_str());
    out = "unchanged";
    EXPECT_FALSE(FindFileInFolderList(out, list.c_str(), "none.zcl", true));
    EXPECT_STREQ(out, "unchanged");

    // A name with a folder part that exists is taken whole; a missing one with a drive
    // is taken as given unless it must exist.
    EXPECT_TRUE(FindFileInFolderList(out, "", (m_root + "/g.zcl").c_str(), true));
    EXPECT_STREQ(out, At("g.zcl").c_str());
    EXPECT_TRUE(FindFileInFolderList(out, "", At("nowhere\\x.zcl").c_str(), false));
    EXPECT_STREQ(out, At("nowhere\\x.zcl").c_str());
    out = "unchanged";
    EXPECT_FALSE(FindFileInFolderList(out, "", At("nowhere\\x.zcl").c_str(), true));
    EXPECT_STREQ(out, "unchanged");
    // A relative folder part is looked up below the listed folders.
    EXPECT_TRUE(FindFileInFolderList(out, m_root.c_str(), "b\\f.zcl", true));
    EXPECT_STREQ(out, At("b\\f.zcl").c_str());
    // A folder of that name is no file.
    EXPECT_FALSE(FindFileInFolderList(out, m_root.c_str(), "a", true));
}

// The flag allows several missing levels to be created. Without it only the last level may be
// missing.
TEST_F(PathsFixture, CreateFolderTree)
{
    MakeFolder("p");
    MakeFile("file.txt");
    // Both "a" and "b" are missing, so this is refused without the flag, and the next check shows
    // that no part of the tree was left behind.
    EXPECT_FALSE(CreateFolderTree(At("p\\a\\b\\").c_str(), false));
    EXPECT_FALSE(IsFolder(At("p\\a")));
    EXPECT_TRUE(CreateFolderTree(At("p\\a\\b\\").c_str(), true));
    EXPECT_TRUE(IsFolder(At("p\\a\\b")));
    EXPECT_TRUE(CreateFolderTree(At("p\\a\\b").c_str(), false));        // exists already
    EXPECT_TRUE(CreateFolderTree((At("p") + "\\\\c").c_str(), false));  // separators run together
    EXPECT_TRUE(IsFolder(At("p\\c")));
    // A file cannot serve as the folder or as a parent of it, and a relative path is refused even
    // with the flag set.
    EXPECT_FALSE(CreateFolderTree(At("file.txt").c_str(), true));
    EXPECT_FALSE(CreateFolderTree(At("file.txt\\sub").c_str(), true));
    EXPECT_FALSE(CreateFolderTree("relative\\folder", true));
}

// A folder directly under a drive root, as a backup or export folder on its own drive.
TEST(PathFolders, CreateFolderTreeBelowADriveRoot)
{
    // The process needs the right to create folders in the root of drive C: for this test to pass.
    const std::string folder = "C:\\tessarin-root-" + std::to_string(GetCurrentProcessId());
    // Clears a leftover of the same name, which would let the next call succeed without creating
    // anything.
    RemoveDirectoryA(folder.c_str());
    EXPECT_TRUE(CreateFolderTree(folder.c_str(), false));
    EXPECT_TRUE(IsFolder(folder));
    EXPECT_TRUE(CreateFolderTree((folder + "\\sub").c_str(), false));
    // The subfolder goes first, since a folder that is not empty cannot be removed.
    RemoveDirectoryA((folder + "\\sub").c_str());
    RemoveDirectoryA(folder.c_str());

    // A root exists already, so both spellings succeed with nothing to create.
    EXPECT_TRUE(CreateFolderTree("C:\\", false));
    EXPECT_TRUE(CreateFolderTree("C:", false));
}

// Cuts the text before its last separator and resolves nothing, so "C:/dir/sub/name" keeps its
// slashes, whereas FolderOfFullPath would return backslashes. A name alone has an empty folder
// part.
TEST(PathText, FolderPartOf)
{
    ShiftJisCodePage sjis;
    // Two 0x5C bytes stand side by side here: the first ends the character, the second separates.
    // The cut must fall between them.
    const std::string trail = std::string("C:\\") + kTrailBackslash + "\\a.zcg";  // folder ends in 0x5C
    const struct {
        std::string path;
        std::string folder;
    } cases[] = {
        {"C:\\dir\\name.zcg", "C:\\dir"},
        {"C:/dir/sub/name", "C:/dir/sub"},
        {"C:\\name", "C:"},
        {"name", ""},
        {"", ""},
        {trail, std::string("C:\\") + kTrailBackslash},
        {std::string("C:\\dir\\") + kTrailBackslash, "C:\\dir"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(FolderPartOf(c.path.c_str()).GetString(), c.folder.c_str()) << c.path;
    EXPECT_STREQ(FolderPartOf(nullptr).GetString(), "");
}
