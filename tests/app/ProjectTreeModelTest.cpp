// The project tree model on a real project folder: resource folders, filters, shadowed
// older files, open documents from outside, the display filter, file states and images,
// adding files and renaming on disk.
#include "ProjectTreeTestSupport.h"

#include "app/TreeNodeFile.h"
#include "app/TreeNodeProject.h"
#include "graphics/BlockFile.h"
#include "platform/File.h"
#include "res/ProjectTreeIds.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
class ProjectTreeModelTest : public ::testing::Test
{
protected:
    ProjectFolder disk;
    FakeProjectTreeHost host;
    std::unique_ptr<CTreeNodeProject> root;

    void SetUp() override
    {
        host.folder = disk.Folder().c_str();
        disk.Put("Scene\\main.zsn");
        disk.Put("ColorPalette\\a.zcl");
        disk.Put("ColorPalette\\a.vcl");  // shadowed by a.zcl
        disk.Put("ColorPalette\\b.vcl");  // no native file: listed
        disk.Put("Character\\hero.zcg");
        disk.Put("Character\\readme.txt");  // not in the folder's filter
        disk.Put("notes.txt");              // not in the project's filter
        disk.Put("work\\deep\\boss.zce");
        disk.Put("work\\old.zob");  // not in the project's filter
        disk.Dir("empty");
    }
    CTreeNodeProject* Build()
    {
        root.reset(new CTreeNodeProject("P", disk.Folder().c_str()));
        root->Rebuild();
        return root.get();
    }
    CTreeNodeFile* File(const std::string& path)
    {
        return DYNAMIC_DOWNCAST(CTreeNodeFile, FindTreeNodeByPath(root.get(), path.c_str()));
    }
};

TEST_F(ProjectTreeModelTest, ScanShowsResourceFoldersFiltersAndShadowing)
{
    Build();
    // Resource folders first in list order, then plain folders, then files by kind; only
    // the three resource folders on disk are there, and each is scanned once.
    EXPECT_EQ("P{" + KindLabel("Scene") + "{main.zsn} " + KindLabel("Color Palette") + "{b.vcl a.zcl} " +
                  KindLabel("Character") + "{hero.zcg} empty work{deep{boss.zce}}}",
              DumpTree(root.get()));
    ASSERT_NE(nullptr, root->FindResourceDirByExtension("ZCL"));
    EXPECT_EQ(1, root->FindResourceDirByExtension("zcl")->GetIndex());
    EXPECT_EQ(nullptr, root->FindResourceDirByExtension("zmc"));
    EXPECT_EQ(7u, root->GetResourceList().size());
    EXPECT_FALSE(root->HasWorkset());
    CStringArray cells;
    root->CollectFilePaths(cells, TRUE, "*.zce");
    ASSERT_EQ(1, cells.GetSize());
    EXPECT_EQ(0, cells[0].CompareNoCase(disk.Path("work\\deep\\boss.zce").c_str()));
}

TEST_F(ProjectTreeModelTest, OlderFileAloneIsListedAndAMissingFolderIsEmpty)
{
    ::DeleteFileA(disk.Path("ColorPalette\\a.zcl").c_str());
    Build();
    EXPECT_NE(std::string::npos, DumpTree(root.get()).find(KindLabel("Color Palette") + "{a.vcl b.vcl}"));
    // A folder that cannot be listed (here: gone) gives no children and no message.
    MessageBoxRecorder boxes;
    CTreeNodeDir missing("gone", disk.Path("no-such-folder").c_str());
    EXPECT_TRUE(missing.Populate());
    EXPECT_EQ(nullptr, missing.GetFirstChild());
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(ProjectTreeModelTest, WorksetListGivesTheEntriesAndTheirFilters)
{
    disk.Put("workset.ini",
             "[Directory]\r\nExtList= zcl , zcg \r\nzcl.Dir=Pal\\\r\nzcl.Label=Palettes\r\n"
             "zcl.Filter=*.zcl\r\nzcl.Flag=1\r\nzcg.Dir=./Character/\r\nzcg.Label=Chars\r\n"
             "zcg.Flag=0\r\n[LastScene]\r\nFile=Scene\\main.zsn\r\n[Recent]\r\nExportFolder=C:\\out\r\n");
    disk.Put("Pal\\p.zcl");
    Build();
    ASSERT_EQ(2u, root->GetResourceList().size());
    EXPECT_EQ("zcl", std::string(root->GetResourceList()[0].Name));
    EXPECT_EQ("Pal", std::string(root->GetResourceList()[0].Dir));
    EXPECT_EQ("zcg", std::string(root->GetResourceList()[1].Name));
    EXPECT_EQ("./Character", std::string(root->GetResourceList()[1].Dir));
    // No filter of its own: the project's applies.
    EXPECT_TRUE(root->GetResourceList()[1].Filter.IsEmpty());
    EXPECT_TRUE(root->HasWorkset());
    CTreeNodeResourceDir* chars = root->FindResourceDirByExtension("zcg");
    ASSERT_NE(nullptr, chars);
    EXPECT_TRUE(chars->MatchesFilter("x.zsn"));
    EXPECT_EQ(0, chars->GetFlag());

    EXPECT_TRUE(root->ReadWorksetRecent());
    EXPECT_EQ(0, root->GetLastScenePath().CompareNoCase(disk.Path("Scene\\main.zsn").c_str()));
    EXPECT_EQ("C:\\out", std::string(root->GetExportFolder()));
    // A last scene that is gone is written as an empty value.
    ::DeleteFileA(disk.Path("Scene\\main.zsn").c_str());
    EXPECT_TRUE(root->WriteWorksetRecent());
    char value[64] = "unchanged";
    ::GetPrivateProfileStringA("LastScene", "File", "none", value, sizeof(value),
                               disk.Path("workset.ini").c_str());
    EXPECT_EQ("", std::string(value));
}

TEST_F(ProjectTreeModelTest, OutsideDocumentJoinsItsResourceFolderAndLeavesWhenClosed)
{
    TempFolder outside;
    const std::string palette = outside.Write("far.zcl", {1});
    host.open.push_back(palette.c_str());
    host.open.push_back(disk.Path("Character\\hero.zcg").c_str());
    Build();
    // The state is computed when a node is bound or refreshed.
    root->RefreshItems();
    CTreeNodeFile* farFile = File(palette);
    ASSERT_NE(nullptr, farFile);
    EXPECT_EQ(root->FindResourceDirByExtension("zcl"), farFile->GetParent());
    EXPECT_EQ(0, farFile->GetPath().CompareNoCase(palette.c_str()));
    EXPECT_TRUE(farFile->IsOpen());
    EXPECT_FALSE(farFile->IsInProject());
    int image = 0, selected = 0;
    farFile->GetImages(image, selected);
    EXPECT_EQ(7 + 1 + 2, image);  // palette offset, open, outside the project
    CTreeNodeFile* hero = File(disk.Path("Character\\hero.zcg"));
    ASSERT_NE(nullptr, hero);
    hero->GetImages(image, selected);
    EXPECT_EQ(15 + 1, image);
    CTreeNodeFile* scene = File(disk.Path("Scene\\main.zsn"));
    ASSERT_NE(nullptr, scene);
    scene->GetImages(image, selected);
    EXPECT_EQ(55 + 2, image);  // closed scene

    host.open.clear();
    root->OnDocumentClosed(palette.c_str());
    root->OnDocumentClosed(disk.Path("Character\\hero.zcg").c_str());
    EXPECT_EQ(nullptr, File(palette));
    ASSERT_EQ(hero, File(disk.Path("Character\\hero.zcg")));
    EXPECT_FALSE(hero->IsOpen());
}

TEST_F(ProjectTreeModelTest, DisplayFilterListsOnlyOpenDocuments)
{
    host.displayFilter = TRUE;
    host.open.push_back(disk.Path("work\\deep\\boss.zce").c_str());
    Build();
    // Resource folders without a listed file go as well.
    EXPECT_EQ("P{work{deep{boss.zce}}}", DumpTree(root.get()));
}

TEST_F(ProjectTreeModelTest, ModifiedDocumentAndNewerLinkMakeAFileOutdated)
{
    host.open.push_back(disk.Path("Character\\hero.zcg").c_str());
    host.modified.push_back(disk.Path("Character\\hero.zcg").c_str());
    // A closed cell file that depends on its character file, which is newer.
    {
        CFile file;
        ASSERT_TRUE(
            file.Open(disk.Path("work\\deep\\boss.zce").c_str(), CFile::modeCreate | CFile::modeWrite));
        CBlockFileWriter writer(file);
        writer.BeginFile();
        writer.WriteStringBlock(MakeBlockTag("LINK"), "..\\..\\Character\\hero.zcg");
        writer.WriteBlock(MakeBlockTag("EXTR"), "\0\0\0\0", 4);
        writer.Finish(MakeBlockTag("ZCER"), 0x0100);
        file.Close();
    }
    HANDLE cell = ::CreateFileA(disk.Path("work\\deep\\boss.zce").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    FILETIME old = {0x10000000, 0x01C00000};
    ::SetFileTime(cell, nullptr, nullptr, &old);
    ::CloseHandle(cell);
    Build();
    root->RefreshItems();
    EXPECT_TRUE(File(disk.Path("Character\\hero.zcg"))->IsOutdated());
    CTreeNodeFile* boss = File(disk.Path("work\\deep\\boss.zce"));
    ASSERT_NE(nullptr, boss);
    // The character document is modified: the cell file waits on it.
    EXPECT_TRUE(boss->IsOutdated());
    host.modified.clear();
    boss->RefreshItems();
    EXPECT_TRUE(boss->IsOutdated());  // still older than the character file on disk
    int image = 0, selected = 0;
    boss->GetImages(image, selected);
    EXPECT_EQ(31 + 2 + 4, image);
    EXPECT_EQ(0, boss->GetLinkedFile().CompareNoCase(disk.Path("Character\\hero.zcg").c_str()));
}

TEST_F(ProjectTreeModelTest, WhileASceneLoadsACharacterFilesNewStateWaitsForTheCellFiles)
{
    // A closed cell file that depends on its character file and is newer than it on disk.
    {
        CFile file;
        ASSERT_TRUE(
            file.Open(disk.Path("work\\deep\\boss.zce").c_str(), CFile::modeCreate | CFile::modeWrite));
        CBlockFileWriter writer(file);
        writer.BeginFile();
        writer.WriteStringBlock(MakeBlockTag("LINK"), "..\\..\\Character\\hero.zcg");
        writer.WriteBlock(MakeBlockTag("EXTR"), "\0\0\0\0", 4);
        writer.Finish(MakeBlockTag("ZCER"), 0x0100);
        file.Close();
    }
    HANDLE character = ::CreateFileA(disk.Path("Character\\hero.zcg").c_str(), FILE_WRITE_ATTRIBUTES, 0,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME old = {0x10000000, 0x01C00000};
    ::SetFileTime(character, nullptr, nullptr, &old);
    ::CloseHandle(character);
    Build();
    root->RefreshItems();
    CTreeNodeFile* hero = File(disk.Path("Character\\hero.zcg"));
    CTreeNodeFile* boss = File(disk.Path("work\\deep\\boss.zce"));
    ASSERT_NE(nullptr, hero);
    ASSERT_NE(nullptr, boss);
    ASSERT_FALSE(boss->IsOutdated());

    // The character document opens modified while a scene loads: the cell file is left alone.
    host.loadingScene = TRUE;
    host.open.push_back(disk.Path("Character\\hero.zcg").c_str());
    host.modified.push_back(disk.Path("Character\\hero.zcg").c_str());
    hero->RefreshItems();
    EXPECT_TRUE(hero->IsOutdated());
    EXPECT_FALSE(boss->IsOutdated());
    host.modified.clear();
    hero->RefreshItems();
    EXPECT_FALSE(hero->IsOutdated());

    // The same change outside a scene load reaches the cell file, which now waits on it.
    host.loadingScene = FALSE;
    host.modified.push_back(disk.Path("Character\\hero.zcg").c_str());
    hero->RefreshItems();
    EXPECT_TRUE(hero->IsOutdated());
    EXPECT_TRUE(boss->IsOutdated());
}

TEST_F(ProjectTreeModelTest, AddFileMakesFoldersOnTheWayAndRefusesStrangers)
{
    Build();
    disk.Put("Character\\bosses\\dragon.zcg");
    CTreeNode* added = root->AddFile(disk.Path("Character\\bosses\\dragon.zcg").c_str());
    ASSERT_NE(nullptr, added);
    EXPECT_EQ("bosses", std::string(added->GetParent()->GetName()));
    EXPECT_EQ(root->FindResourceDirByExtension("zcg"), added->GetParent()->GetParent());
    // The same file again, a name without extension and a kind outside every filter.
    EXPECT_EQ(nullptr, root->AddFile(disk.Path("Character\\bosses\\dragon.zcg").c_str()));
    EXPECT_EQ(nullptr, root->AddFile(disk.Path("Character\\plain").c_str()));
    EXPECT_EQ(nullptr, root->AddFile(disk.Path("work\\a.bmp").c_str()));
    CTreeNode* scene = root->AddFile(disk.Path("work\\second.zsn").c_str());
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ("work", std::string(scene->GetParent()->GetName()));
}

struct RenameCase {
    const char* typed;
    UINT message;        // 0: renamed
    const char* result;  // the file's name on disk afterwards
};

TEST_F(ProjectTreeModelTest, RenameFollowsTheFileNameRulesAndChangesTheDisk)
{
    disk.Put("Character\\taken.zcg");
    const RenameCase cases[] = {
        {"a:b", IDS_RENAME_BAD_CHARACTERS, "hero.zcg"},
        {"sub\\x", IDS_RENAME_BAD_CHARACTERS, "hero.zcg"},
        {"..\\..\\escape", 0xFFFF, "hero.zcg"},  // a leading dot: refused without a message
        {"up\\..\\..\\escape", IDS_RENAME_BAD_CHARACTERS, "hero.zcg"},
        {"CON", IDS_RENAME_BAD_CHARACTERS, "hero.zcg"},
        {"lpt1.txt", IDS_RENAME_BAD_CHARACTERS, "hero.zcg"},
        {"taken", IDS_RENAME_EXISTS, "hero.zcg"},
        {"TAKEN.zcg", IDS_RENAME_EXISTS, "hero.zcg"},
        {".hidden", 0xFFFF, "hero.zcg"},    // refused without a message
        {"Hero", 0, "Hero.zcg"},            // the same file in another case
        {"villain.bmp", 0, "villain.zcg"},  // the extension stays
    };
    Build();
    CTreeNodeFile* file = File(disk.Path("Character\\hero.zcg"));
    ASSERT_NE(nullptr, file);
    for (const RenameCase& c : cases) {
        MessageBoxRecorder boxes;
        const CString before = file->GetFullPath();
        const BOOL renamed = file->Rename(c.typed);
        EXPECT_EQ(c.message == 0, renamed != FALSE) << c.typed;
        if (c.message != 0 && c.message != 0xFFFF) {
            ASSERT_EQ(1u, boxes.Count()) << c.typed;
            EXPECT_EQ(c.message, boxes.Last().stringId) << c.typed;
        } else {
            EXPECT_EQ(0u, boxes.Count()) << c.typed;
        }
        // On disk: exactly the expected name holds the file, taken.zcg is untouched.
        const std::string expected = disk.Path(std::string("Character\\") + c.result);
        WIN32_FIND_DATAA found;
        HANDLE find = ::FindFirstFileA(expected.c_str(), &found);
        ASSERT_NE(INVALID_HANDLE_VALUE, find) << c.typed;
        EXPECT_EQ(std::string(c.result), std::string(found.cFileName)) << c.typed;
        ::FindClose(find);
        EXPECT_EQ("x", ReadText(disk.Path("Character\\taken.zcg")));
        if (renamed) {
            EXPECT_EQ(0, file->GetFullPath().CompareNoCase(expected.c_str()));
            EXPECT_EQ(c.result, std::string(file->GetName()));
            ASSERT_FALSE(host.renamed.empty());
            EXPECT_EQ(0, host.renamed.back().first.CompareNoCase(before));
        }
    }
    EXPECT_FALSE(FileExists(disk.Path("Character\\hero.zcg")));
    // A file that is gone cannot be renamed.
    ::DeleteFileA(disk.Path("Character\\villain.zcg").c_str());
    MessageBoxRecorder boxes;
    EXPECT_FALSE(file->Rename("again"));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ((UINT)IDS_RENAME_NO_FILE, boxes.Last().stringId);
}

TEST_F(ProjectTreeModelTest, RenameNoticeMovesTheNode)
{
    Build();
    CTreeNodeFile* file = File(disk.Path("Scene\\main.zsn"));
    ASSERT_NE(nullptr, file);
    root->OnDocumentRenamed(disk.Path("Scene\\MAIN.zsn").c_str(), disk.Path("Scene\\other.zsn").c_str());
    EXPECT_EQ(file, File(disk.Path("Scene\\other.zsn")));
    EXPECT_EQ("other.zsn", std::string(file->GetName()));
}
}  // namespace
