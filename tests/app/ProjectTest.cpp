// The project built alone: opening a folder, the recent projects, paths inside the
// project and as shown, and the scene files under the project folder.
#include <gtest/gtest.h>

#include "docbase/Project.h"
#include "platform/Collections.h"
#include "platform/File.h"
#include "platform/RecentFileList.h"
#include "support/TempFiles.h"

#include <algorithm>

namespace {

// Checks a CProject on its own, against a temporary folder and against paths that need not exist.
// Members are destroyed in reverse order of declaration: the project first, then the keeper, then
// the folder. That order matters because a successful Open makes the project folder the current
// directory, and Windows will not remove a directory while it is current.
class ProjectTest : public testing::Test
{
protected:
    TempFolder m_folder;
    CurrentDirectoryKeeper m_cwd;  // put back before the folder is removed
    CProject m_project;
};

TEST_F(ProjectTest, OpensOnlyAnExistingFolderAndPutsItFirstInTheRecentProjects)
{
    const std::string file = m_folder.Write("not-a-folder.txt", {'x'});
    // These run before any successful Open, so an empty folder afterwards proves that a failed one
    // stored nothing.
    for (const char* bad : {"", file.c_str(), "C:\\tessarin-no-such-folder"}) {
        EXPECT_FALSE(m_project.Open(bad)) << bad;
        EXPECT_STREQ(m_project.GetFolder(), "") << bad;
    }
    EXPECT_FALSE(m_project.Open(nullptr));
    ASSERT_TRUE(m_project.Open(m_folder.Folder().c_str()));
    EXPECT_STREQ(m_project.GetFolder(), m_folder.Folder().c_str());
    // GetFolder gives back the spelling passed in, while the recent list is compared with the
    // expanded path, ignoring case.
    EXPECT_EQ((*m_project.GetRecentProjects())[0].CompareNoCase(ExpandFullPath(m_folder.Folder().c_str())),
              0);
    char current[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, current);
    EXPECT_EQ(CString(current).CompareNoCase(ExpandFullPath(m_folder.Folder().c_str())), 0);
    m_project.Close();
    EXPECT_STREQ(m_project.GetFolder(), "");
    // An empty project folder must not count as a prefix of every path.
    EXPECT_FALSE(m_project.Contains("C:\\anything"));
}

TEST_F(ProjectTest, PathsInsideTheProjectAreShownRelative)
{
    EXPECT_FALSE(m_project.SetFolder("C:\\tessarin-no-such-folder\\Game"));  // stored all the same
    // The third path begins with the folder's text but goes on with "Other", so a match has to end
    // at a separator.
    const struct {
        const char* path;
        bool inside;
        const char* shown;
    } cases[] = {
        {"C:\\tessarin-no-such-folder\\Game\\chr\\a.zcg", true, "chr\\a.zcg"},
        {"c:/TESSARIN-NO-SUCH-FOLDER/game/b.zcl", true, "b.zcl"},
        {"C:\\tessarin-no-such-folder\\GameOther\\c.zcl", false,
         "C:\\tessarin-no-such-folder\\GameOther\\c.zcl"},
        {"D:\\x.zcl", false, "D:\\x.zcl"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_project.Contains(c.path) != FALSE, c.inside) << c.path;
        CString shown = m_project.GetDisplayPath(c.path, TRUE);
        // Either separator is accepted in the shown path.
        shown.Replace('/', '\\');
        EXPECT_EQ(shown.CompareNoCase(c.shown), 0) << c.path << " -> " << (LPCTSTR)shown;
    }
    // Every kind keeps its files in the project folder.
    EXPECT_STREQ(m_project.GetMaterialFolderFor("a.kcg"), "C:\\tessarin-no-such-folder\\Game");
    EXPECT_STREQ(m_project.GetMaterialFolderFor("noext"), "C:\\tessarin-no-such-folder\\Game");
    EXPECT_STREQ(m_project.GetLabelForExtension("a.zcg"), "");
}

TEST_F(ProjectTest, CollectsTheSceneFilesOfEveryFolderOfTheProject)
{
    // Without a folder the scan must find nothing, not fall back to the current directory.
    CStringArray none;
    m_project.CollectSceneFiles(none);
    EXPECT_EQ(none.GetSize(), 0);  // no project

    CreateDirectoryA(m_folder.Path("sub").c_str(), nullptr);
    m_folder.Write("a.zsn", {'x'});
    m_folder.Write("b.ZSN", {'x'});
    m_folder.Write("notes.txt", {'x'});
    WriteBytes(m_folder.Path("sub") + "\\c.zsn", {'x'});
    ASSERT_TRUE(m_project.SetFolder(m_folder.Folder().c_str()));
    CStringArray scenes;
    m_project.CollectSceneFiles(scenes);
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < scenes.GetSize(); ++i) {
        // With no backslash ReverseFind gives -1, so Mid(0) keeps the whole name.
        CString name = scenes[i].Mid(scenes[i].ReverseFind('\\') + 1);
        name.MakeLower();
        names.push_back((LPCTSTR)name);
    }
    // Sorted so the order in which folders are scanned does not matter.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.zsn", "b.zsn", "c.zsn"}));
    // RemoveDirectoryA only removes an empty folder, so the file goes first.
    DeleteFileA((m_folder.Path("sub") + "\\c.zsn").c_str());
    RemoveDirectoryA(m_folder.Path("sub").c_str());
}

}  // namespace
