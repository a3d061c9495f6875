// The document manager's tables without windows: kinds by extension, the open rules, the
// in-house extensions, the icon numbering of the registered ids and the search for a
// project's "workset.ini".
#include <gtest/gtest.h>

#include "docbase/DocumentKinds.h"
#include "support/TempFiles.h"

#include <string>

namespace {

// The kind comes from the last dot of the last path part: in "C:\x.zcg\noext" the dot belongs to a
// folder, so the answer is kindNone. An empty path and a name without a dot give kindNone too, and
// so does .bmp, although the open rules below take it as an import.
TEST(SceneDocManagerTablesTest, KindByExtensionIgnoresCaseAndNeedsADot)
{
    const struct {
        const char* path;
        DocKind kind;
    } cases[] = {
        {"a.zcl", kindPalette},    {"a.VCL", kindPalette},   {"a.kcl", kindPalette},
        {"a.zcg", kindCharacter},  {"a.vcg", kindCharacter}, {"a.KCG", kindCharacter},
        {"a.zsc", kindScreen},     {"a.vsc", kindScreen},    {"a.ksc", kindScreen},
        {"a.zce", kindCell},       {"a.vob", kindCell},      {"C:\\x\\a.KOB", kindCell},
        {"a.zob", kindCell},       {"a.zmc", kindMultiCell}, {"a.zpv", kindPreview},
        {"a.zsn", kindScene},      {"a.bmp", kindNone},      {"C:\\x.zcg\\noext", kindNone},
        {"noextension", kindNone}, {"", kindNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetKindForPath(c.path), c.kind) << c.path;
}

// The extension is passed with its dot and in either letter case. Resave is true just for the
// in-house extensions (.vcg, .vcl, .vsc, .vob, .zob); imports become new documents and leave it
// false. The .png row carries kindCharacter although its action is openUnknown, so the action has
// to be looked at before the kind.
TEST(SceneDocManagerTablesTest, OpenRulesFollowTheDecisionTable)
{
    const struct {
        const char* ext;
        OpenAction action;
        DocKind kind;
        bool resave;
    } cases[] = {
        {".zsn", openScene, kindScene, false},          {".zpv", openOrActivate, kindPreview, false},
        {".zcg", openOrActivate, kindCharacter, false}, {".VCG", openOrActivate, kindCharacter, true},
        {".zcl", openOrActivate, kindPalette, false},   {".vcl", openOrActivate, kindPalette, true},
        {".zsc", openOrActivate, kindScreen, false},    {".vsc", openOrActivate, kindScreen, true},
        {".zce", openOrActivate, kindCell, false},      {".zob", openOrActivate, kindCell, true},
        {".vob", openOrActivate, kindCell, true},       {".zmc", openOrActivate, kindMultiCell, false},
        {".kcg", importPrevious, kindCharacter, false}, {".kcl", importPrevious, kindPalette, false},
        {".ksc", importPrevious, kindScreen, false},    {".map", importPrevious, kindScreen, false},
        {".kob", importPrevious, kindCell, false},      {".BMP", importBmp, kindCharacter, false},
        {".png", openUnknown, kindCharacter, false},
    };
    for (const auto& c : cases) {
        const OpenRule rule = GetOpenRule(c.ext);
        EXPECT_EQ(rule.action, c.action) << c.ext;
        EXPECT_EQ(rule.kind, c.kind) << c.ext;
        EXPECT_EQ(rule.resave, c.resave) << c.ext;
    }
}

// .vob and .zob both lead to .zce, so the in-house extension cannot be worked out again from the
// native one.
TEST(SceneDocManagerTablesTest, InHouseExtensionsMapToTheirNativeOnes)
{
    EXPECT_STREQ(GetNativeExtensionForInHouse(".vcl"), ".zcl");
    EXPECT_STREQ(GetNativeExtensionForInHouse(".VCG"), ".zcg");
    EXPECT_STREQ(GetNativeExtensionForInHouse(".vsc"), ".zsc");
    EXPECT_STREQ(GetNativeExtensionForInHouse(".vob"), ".zce");
    EXPECT_STREQ(GetNativeExtensionForInHouse(".zob"), ".zce");
    // A null pointer is the answer for an extension that is not in-house, be it native or of the
    // previous generation, so callers test the pointer before using it as text.
    EXPECT_EQ(GetNativeExtensionForInHouse(".zcg"), nullptr);
    EXPECT_EQ(GetNativeExtensionForInHouse(".kcg"), nullptr);
}

TEST(SceneDocManagerTablesTest, IconIndexesAreThePositionsAmongTheRegisteredIds)
{
    // An icon's index is the rank of its id in ascending order, not the order of registration.
    // Sorted, the ids are 128, 129, 130, 131, 151, 181, 292, 293, 295; 295, registered fifth,
    // therefore gets 8, and 128, registered eighth, gets 0.
    CTemplateIconList icons;
    for (UINT id : {129u, 130u, 131u, 151u, 295u, 181u, 292u, 128u, 293u})
        icons.Register(id);
    // Template order: palette, character, screen, cell, multi-cell, preview, scene.
    const int expected[] = {1, 2, 3, 4, 8, 5, 6, 0, 7};
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(icons.GetIconIndexAt(n), expected[n]) << n;
    EXPECT_EQ(icons.GetIconIndexOf(295), 8);
    // Nine ids fill the positions 0 to 8, so 9 is the first one outside; an id that was not
    // registered gives -1 as well.
    EXPECT_EQ(icons.GetIconIndexAt(9), -1);
    EXPECT_EQ(icons.GetIconIndexOf(100), -1);
}

TEST(SceneDocManagerTablesTest, WorksetSearchGoesUpFromTheFilesFolder)
{
    TempFolder folder;
    const std::string deep = folder.Folder() + "\\a\\b\\c";
    CreateDirectoryA((folder.Folder() + "\\a").c_str(), nullptr);
    CreateDirectoryA((folder.Folder() + "\\a\\b").c_str(), nullptr);
    CreateDirectoryA(deep.c_str(), nullptr);
    // A folder named like the file does not count.
    CreateDirectoryA((folder.Folder() + "\\a\\b\\workset.ini").c_str(), nullptr);
    WriteBytes(folder.Folder() + "\\a\\workset.ini", {'x'});

    CString found;
    // The starting folder is tried first: c has nothing, b has only the folder of that name, a has
    // the file.
    EXPECT_TRUE(FindWorksetFolder(deep.c_str(), found));
    EXPECT_STREQ(found, (folder.Folder() + "\\a").c_str());
    // This one takes a file's path and starts from its folder. The file s.zsn is not created here,
    // so only the text of the path counts.
    EXPECT_STREQ(ProposeProjectFolder((deep + "\\s.zsn").c_str()), (folder.Folder() + "\\a").c_str());
    // Three folders reach c, b and a; two do not.
    EXPECT_TRUE(FindWorksetFolder(deep.c_str(), found, 3));
    EXPECT_FALSE(FindWorksetFolder(deep.c_str(), found, 2));
    // The search before left a's path in found, so an empty string here shows that a failed search
    // clears its output.
    EXPECT_TRUE(found.IsEmpty());

    DeleteFileA((folder.Folder() + "\\a\\workset.ini").c_str());
    // RemoveDirectoryA takes only empty folders, so this one must be gone before b can be removed
    // below.
    RemoveDirectoryA((folder.Folder() + "\\a\\b\\workset.ini").c_str());
    // None found: the file's own folder is the proposal.
    EXPECT_STREQ(ProposeProjectFolder((deep + "\\s.zsn").c_str()), deep.c_str());
    RemoveDirectoryA(deep.c_str());
    RemoveDirectoryA((folder.Folder() + "\\a\\b").c_str());
    RemoveDirectoryA((folder.Folder() + "\\a").c_str());
}

TEST(SceneDocManagerTablesTest, WorksetSearchTriesAtMostAHundredFolders)
{
    // A short root keeps 100 nested folders within the path limit.
    const std::string root = "C:\\tdm" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(root.c_str(), nullptr);
    std::string path = root;
    // Each level adds the two characters "\a", 200 in all. With a five-digit process id the root
    // has 11, which makes 211 and stays below the 248 that CreateDirectoryA accepts.
    for (int level = 0; level < 100; ++level) {
        path += "\\a";
        CreateDirectoryA(path.c_str(), nullptr);
    }
    // The loop ignores failures; the deepest folder can exist only when every level above it does,
    // so one check covers them all.
    ASSERT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    CString found;
    // In the root: the 101st folder, never tried.
    WriteBytes(root + "\\workset.ini", {'x'});
    // Depth 100 is the first try and depth d is try 101 - d, which puts depth 1 at try 100 and the
    // root, depth 0, at 101.
    EXPECT_FALSE(FindWorksetFolder(path.c_str(), found));
    // One level below the root: the 100th folder.
    WriteBytes(root + "\\a\\workset.ini", {'x'});
    EXPECT_TRUE(FindWorksetFolder(path.c_str(), found));
    EXPECT_STREQ(found, (root + "\\a").c_str());

    DeleteFileA((root + "\\a\\workset.ini").c_str());
    DeleteFileA((root + "\\workset.ini").c_str());
    // Goes from the deepest folder up, since only empty ones can be removed; cutting two
    // characters gives the parent, until just the root is left.
    while (path.size() > root.size()) {
        RemoveDirectoryA(path.c_str());
        path.resize(path.size() - 2);
    }
    RemoveDirectoryA(root.c_str());
}

TEST(SceneDocManagerTablesTest, RelatedFileSetComparesPathsAndWrapsItsGeneration)
{
    CRelatedFileSet set;
    CString first;
    EXPECT_FALSE(set.GetFirst(first));
    set.Add("C:\\p\\a.zsc");
    set.Add("C:\\p\\pal.zcl");
    // Paths match regardless of letter case and of the direction of their slashes.
    EXPECT_TRUE(set.Contains("c:/P/PAL.zcl"));
    EXPECT_TRUE(set.IsFirst("C:\\P\\A.ZSC"));
    // The result is the number of entries renamed. The renamed file keeps its place in the set, so
    // it is still the first one below.
    EXPECT_EQ(set.Rename("c:\\p\\A.zsc", "C:\\p\\b.zsc"), 1);
    EXPECT_TRUE(set.GetFirst(first));
    EXPECT_STREQ(first, "C:\\p\\b.zsc");
    set.SetGeneration(0xFFFFFFFFu);
    // Adding one to 0xFFFFFFFF would give 0; the generation skips 0 and goes on with 1.
    EXPECT_EQ(set.NextGeneration(), 1u);
    EXPECT_EQ(set.NextGeneration(), 2u);
}

}  // namespace
