// Export Scene on disk: the files a scene names, what is copied where, and each of the
// export's questions and messages with the answers that end or continue it.
#include "ProjectTreeTestSupport.h"

#include "app/SceneFiles.h"
#include "app/TessarinApp.h"
#include "app/TreeNodeProject.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a layout section whose count matches its lines, so the scenes in these tests are well
// formed.
std::string LayoutText(const std::vector<std::string>& lines)
{
    std::string text = std::string(CTessarinApp::SceneLayoutHeader) + "\n";
    text += "#PROPLIST.VER 100/LINE " + std::to_string(lines.size()) + "\r\n";
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string FileText(const std::string& path)
{
    const std::vector<BYTE> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// True for folders as well as files, which the tests use for both.
bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// Works on three folders: the project, another one outside it, and the place for exports. Exports
// run on real files, while the message boxes are recorded and answered from the test.
class SceneExportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Written first, because its full path becomes part of the scene's text below.
        m_outside = m_other.Put("outside.zcl", "far");
        m_palette = m_disk.Put("ColorPalette\\a.zcl", "palette");
        m_character = m_disk.Put("Character\\hero #1.zcg", "hero");
        // Names inside the project are relative to the Scene folder and so start with "..", the
        // outside file is given by its full path, and the "#" in the character's name is stored as
        // %23.
        m_scene = m_disk.Put(
            "Scene\\main.zsn",
            LayoutText({"FILE.VERSION\t=\t1", "PALETTE.COUNT\t=\t2",
                        "PALETTE.DOCUMENT0\t=\t..\\ColorPalette\\a.zcl", "PALETTE.DOCUMENT1\t=\t" + m_outside,
                        "CHARACTER.COUNT\t=\t1", "CHARACTER.DOCUMENT0\t=\t..\\Character\\hero %231.zcg",
                        "CHARACTER.DOCUMENT0.FRAMECOUNT\t=\t1"}));
        m_project = std::make_unique<CTreeNodeProject>("game", m_disk.Folder().c_str());
        // Only a name so far: the folder is not created, so exporting there first raises the
        // question about a missing folder.
        m_target = m_out.Folder() + "\\export";
    }

    // Refills the one member array and returns it by reference, so changes made to an earlier
    // result do not last.
    CStringArray& Scenes()
    {
        m_scenes.RemoveAll();
        m_scenes.Add(m_scene.c_str());
        return m_scenes;
    }
    // Ids of the recorded boxes in order; a formatted text is known by the longest part of
    // its string outside the "%s" and "%d" fields.
    std::vector<UINT> ShownIds() const
    {
        static const UINT known[] = {IDS_CREATE_SUBFOLDERS,    IDS_EXPORT_SAME_LOCATION,
                                     IDS_EXPORT_FOLDER_FAILED, IDS_EXPORT_OVERWRITE,
                                     IDS_EXPORT_COPY_FAILED,   IDS_EXPORT_CREATE_FOLDER,
                                     IDS_EXPORT_DONE,          IDS_FOLDER_CREATE_FAILED};
        std::vector<UINT> ids;
        for (const auto& request : m_boxes.Requests()) {
            // A box shown by its string id is known at once. Only those with an id of 0 are
            // compared by text.
            UINT id = request.stringId;
            for (UINT candidate : known) {
                if (id != 0)
                    break;
                CString text = LoadText(candidate);
                // Makes both kinds of field look alike, so that the text is split at numbers as
                // well as at names.
                text.Replace("%d", "%s");
                const CString longest = MessageBoxRecorder::LongestFixedPart(text);
                if (!longest.IsEmpty() && request.text.Find(longest) >= 0)
                    id = candidate;
            }
            // An unknown box is added as 0 and not left out, so positions in the result match the
            // order of the boxes.
            ids.push_back(id);
        }
        return ids;
    }

    MessageBoxRecorder m_boxes;
    ProjectFolder m_disk, m_other, m_out;
    std::string m_outside, m_palette, m_character, m_scene, m_target;
    std::unique_ptr<CTreeNodeProject> m_project;
    CStringArray m_scenes;
};

// Collects into a list that already holds one of the files, then reads an older scene, then one
// that does not exist.
TEST_F(SceneExportTest, TheScenesFilesAreCollectedOnceAgainstTheRightFolder)
{
    CStringArray paths;
    paths.Add(m_palette.c_str());
    ASSERT_TRUE(CollectSceneFiles(nullptr, m_scene.c_str(), paths));
    ASSERT_EQ(3, paths.GetSize());
    // The palette was in the list before the call, so it keeps place 0 and only two paths are
    // added, making three.
    EXPECT_STREQ(m_palette.c_str(), paths[0]);  // not added twice
    EXPECT_STREQ(m_outside.c_str(), paths[1]);
    EXPECT_STREQ(m_character.c_str(), paths[2]);

    // Older scenes hold names against the given base folder.
    const std::string older = m_disk.Put(
        "Scene\\old.zsn", LayoutText({"SCREEN.COUNT\t=\t1", "SCREEN.DOCUMENT0\t=\tScreen\\s.zsc"}));
    // This scene has no FILE.VERSION line, so its name is joined to the base folder passed in and
    // not to the scene's own. The screen file was never written: paths are collected without
    // checking that the files exist.
    CStringArray olderPaths;
    ASSERT_TRUE(CollectSceneFiles(m_disk.Folder().c_str(), older.c_str(), olderPaths));
    ASSERT_EQ(1, olderPaths.GetSize());
    EXPECT_STREQ(m_disk.Path("Screen\\s.zsc").c_str(), olderPaths[0]);

    CStringArray none;
    EXPECT_FALSE(CollectSceneFiles(nullptr, m_disk.Path("Scene\\missing.zsn").c_str(), none));
    EXPECT_EQ(0, none.GetSize());
}

TEST_F(SceneExportTest, ANewFolderGetsTheProjectsFilesAtTheirPlaces)
{
    // Answers are given in the order of the questions: first the export folder itself, then the
    // folders inside it.
    m_boxes.Answer(IDOK);   // create the missing export folder
    m_boxes.Answer(IDYES);  // create its resource folders
    ASSERT_TRUE(m_project->ExportScene(Scenes(), m_target.c_str()));
    EXPECT_EQ("palette", FileText(m_target + "\\ColorPalette\\a.zcl"));
    EXPECT_EQ("hero", FileText(m_target + "\\Character\\hero #1.zcg"));
    EXPECT_EQ(FileText(m_scene), FileText(m_target + "\\Scene\\main.zsn"));
    // The scene names this file, but it lies outside the project and has no place in the export.
    EXPECT_FALSE(Exists(m_target + "\\outside.zcl"));
    EXPECT_TRUE(Exists(m_target + "\\MultiCell"));  // every resource folder was made
    EXPECT_EQ((std::vector<UINT>{IDS_EXPORT_CREATE_FOLDER, IDS_CREATE_SUBFOLDERS, IDS_EXPORT_DONE}),
              ShownIds());
    // The three are the palette, the character and the scene file itself.
    EXPECT_EQ("3 files exported.", std::string(m_boxes.Last().text.GetString()));
}

// Runs the export over files that already exist, with a different row of answers in each round.
TEST_F(SceneExportTest, ExistingFilesAreOverwrittenSkippedOrEndTheExportAsAnswered)
{
    struct Case {
        std::vector<int> answers;  // to the overwrite questions, in the order asked
        BOOL result;
        int copied;  // files replaced ("new")
    } const cases[] = {
        {{IDYES, IDYES, IDYES}, TRUE, 3},
        {{IDNO, IDYES, IDNO}, TRUE, 1},
        {{IDYES, IDCANCEL}, FALSE, 0},
    };
    for (const Case& c : cases) {
        const std::string target = m_out.Folder();
        const std::vector<std::string> destinations = {target + "\\ColorPalette\\a.zcl",
                                                       target + "\\Character\\hero #1.zcg",
                                                       target + "\\Scene\\main.zsn"};
        // Set back to "old" in each round, since the round before may have replaced them.
        for (const std::string& destination : destinations)
            m_out.Put(destination.substr(target.size() + 1), "old");
        m_boxes.Clear();
        m_boxes.Answer(IDNO);  // no further resource folders
        for (int answer : c.answers)
            m_boxes.Answer(answer);
        EXPECT_EQ(c.result, m_project->ExportScene(Scenes(), target.c_str()));
        int replaced = 0;
        for (const std::string& destination : destinations)
            replaced += FileText(destination) != "old" ? 1 : 0;
        EXPECT_EQ(c.copied, replaced);
        const std::vector<UINT> ids = ShownIds();
        // Checked with ASSERT because the lines below index into the list.
        ASSERT_GE(ids.size(), 1 + c.answers.size());
        EXPECT_EQ((UINT)IDS_CREATE_SUBFOLDERS, ids[0]);
        for (size_t i = 0; i < c.answers.size(); ++i)
            EXPECT_EQ((UINT)IDS_EXPORT_OVERWRITE, ids[1 + i]);
        if (c.result) {
            CString done;
            done.Format(static_cast<UINT>(IDS_EXPORT_DONE), c.copied);
            EXPECT_EQ(done, m_boxes.Last().text);
        } else {
            EXPECT_EQ(1 + c.answers.size(), ids.size());  // nothing after Cancel
        }
        // Box 0 is the question about resource folders, so the overwrite questions start at 1,
        // with the scene before the palette.
        EXPECT_NE(-1, m_boxes.Requests()[1].text.Find("Scene\\main.zsn"));
        EXPECT_NE(-1, m_boxes.Requests()[2].text.Find("ColorPalette\\a.zcl"));
    }
}

// Four ways in which an export ends without copying, each with the boxes it may show.
TEST_F(SceneExportTest, TheProjectItselfOrACancelledFolderExportsNothing)
{
    // Into the project folder every file would be copied onto itself.
    const std::string before = FileText(m_palette);
    // The question about resource folders comes even here, before the message that the export
    // folder is the project's own.
    m_boxes.Answer(IDNO);  // its missing resource folders stay missing
    EXPECT_FALSE(m_project->ExportScene(Scenes(), m_disk.Folder().c_str()));
    EXPECT_EQ(LoadText(IDS_EXPORT_SAME_LOCATION), m_boxes.Last().text);
    EXPECT_EQ(before, FileText(m_palette));

    // A missing folder that the user does not want made.
    m_boxes.Clear();
    m_boxes.Answer(IDCANCEL);
    EXPECT_FALSE(m_project->ExportScene(Scenes(), m_target.c_str()));
    // One box only: after Cancel there is no further question and no failure message.
    EXPECT_EQ(1u, m_boxes.Count());
    EXPECT_FALSE(Exists(m_target));

    // Cancel at the resource folders' question: message 296 and nothing copied.
    m_boxes.Clear();
    m_boxes.Answer(IDOK);
    m_boxes.Answer(IDCANCEL);
    EXPECT_FALSE(m_project->ExportScene(Scenes(), m_target.c_str()));
    // The folder question, the question about resource folders, and the message that ends the
    // export.
    EXPECT_EQ(3u, m_boxes.Count());
    EXPECT_EQ((UINT)IDS_EXPORT_FOLDER_FAILED, m_boxes.Last().stringId);
    EXPECT_FALSE(Exists(m_target + "\\Scene\\main.zsn"));

    // No scenes or no folder: nothing asked.
    m_boxes.Clear();
    CStringArray empty;
    EXPECT_FALSE(m_project->ExportScene(empty, m_target.c_str()));
    EXPECT_FALSE(m_project->ExportScene(Scenes(), ""));
    EXPECT_EQ(0u, m_boxes.Count());
}

// A folder that cannot be made stops the export with a message that names it.
TEST_F(SceneExportTest, AnExportFolderFileThatIsNotAFolderFailsWithoutCopying)
{
    // A file stands where the export's Character folder must go.
    m_boxes.Answer(IDNO);  // no resource folders
    // A file and a folder cannot share a name, so creating the Character folder must fail.
    m_out.Put("Character", "a file, not a folder");
    EXPECT_FALSE(m_project->ExportScene(Scenes(), m_out.Folder().c_str()));
    const std::vector<UINT> ids = ShownIds();
    // Calling back() on an empty vector is undefined, so the test stops here if no box was shown.
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ((UINT)IDS_FOLDER_CREATE_FAILED, ids.back());
    EXPECT_NE(-1, m_boxes.Last().text.Find("Character"));
    EXPECT_FALSE(Exists(m_out.Path("Scene\\main.zsn")));
}

}  // namespace
