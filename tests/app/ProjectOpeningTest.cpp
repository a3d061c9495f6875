// Opening, closing and choosing a project on real folders: the unusable folder, the
// new-project question driven in its real dialog, the material folders it makes on disk,
// the last scene that "workset.ini" remembers and reopens, the save question that can keep
// the old project, and the recent-projects commands.
#include "DialogDriver.h"
#include "OpenDocumentsTestSupport.h"
#include "ProjectTreeTestSupport.h"

#include "app/ExportSceneDialog.h"
#include "app/ProjectTreeService.h"
#include "app/SceneDoc.h"
#include "app/TreeNodeProject.h"
#include "framework/PropInfo.h"
#include "platform/RecentFileList.h"
#include "res/resource.h"
#include "support/MessagePump.h"

#include <string>
#include <vector>

namespace {

// Names looked up directly under the project folder to tell whether opening it made the material
// folders. The same list backs the checks that all of them exist and the checks that none do, so
// it has to match what the application creates.
const char* const kBuiltInFolders[] = {"Scene",     "ColorPalette", "Character", "Cell",
                                       "MultiCell", "Screen",       "Preview"};

bool IsFolder(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so without the first
    // test a missing path would pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string ProfileText(const std::string& file, const char* section, const char* key)
{
    char buffer[1024] = {};
    ::GetPrivateProfileStringA(section, key, "<none>", buffer, sizeof(buffer), file.c_str());
    return buffer;
}

// Each test builds its folders with ProjectFolder, opens them through m_app, and then compares
// three things: the application's state, the files on disk and the recorded message boxes. A
// project folder holding a "workset.ini" opens without the new-project question, which is why most
// tests put one there first.
class ProjectOpeningTest : public OpenDocumentsFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the lines below already use m_templates and m_app.
        OpenDocumentsFixture::SetUp();
        // Scenes are made as real CSceneDoc objects, since the tests rely on scene files being
        // read, palettes being opened with them and comments being kept.
        m_templates[kindScene]->m_pDocClass = RUNTIME_CLASS(CSceneDoc);
        // With both options off, a folder without a settings file brings up the question, whatever
        // an earlier test stored.
        m_app->m_projectNoAskCreateSubDir = FALSE;
        m_app->m_projectNoAutoCreateSubDir = FALSE;
    }
    void TearDown() override
    {
        // A test may end with its project still open; it is closed here before the base fixture
        // cleans up.
        m_app->CloseProject();
        OpenDocumentsFixture::TearDown();
    }
    std::string ProjectFolderNow() const { return m_app->GetProject().GetFolder().GetString(); }
    // A scene of the project naming one palette (relative to the scene).
    std::string PutSceneWithPalette(ProjectFolder& disk, const std::string& scene, const std::string& palette)
    {
        // The palette is written before the scene that names it. The scene's reference is "..\"
        // plus the palette path, so the scene must lie exactly one folder below the project: from
        // "Scene\main.zsn", "..\ColorPalette\a.zcl" leads to the project's own
        // "ColorPalette\a.zcl".
        disk.Put(palette, "P=\nC=\nL=\nB=pal\n");
        const std::string text = std::string(CTessarinApp::SceneLayoutHeader) +
                                 "\n#PROPLIST.VER 100/LINE 3\r\nFILE.VERSION\t=\t1\r\nPALETTE.COUNT\t=\t1\r\n"
                                 "PALETTE.DOCUMENT0\t=\t..\\" +
                                 palette + "\r\n";
        return disk.Put(scene, text);
    }
};

TEST_F(ProjectOpeningTest, AFolderThatIsMissingOrAFileIsRefusedWithItsName)
{
    ProjectFolder disk;
    const std::string file = disk.Put("plain.txt");
    // Three ways to be unusable: no name at all, a path that does not exist, and a path that
    // exists but is a plain file.
    const std::string cases[] = {"", disk.Path("gone"), file};
    for (const std::string& folder : cases) {
        // Boxes add up over the loop, so they are cleared for the counts of one to hold for each
        // case alone.
        m_boxes.Clear();
        EXPECT_FALSE(m_app->OpenProjectFolder(folder.c_str(), FALSE)) << folder;
        ASSERT_EQ(1u, m_boxes.Count()) << folder;
        EXPECT_EQ(1, BoxesWithId(IDS_PROJECT_FOLDER_NOT_FOUND)) << folder;
        EXPECT_NE(0u, m_boxes.Last().type & MB_ICONERROR);
        EXPECT_TRUE(m_app->GetProject().GetFolder().IsEmpty());
        EXPECT_EQ(nullptr, GetProjectTreeService().GetRoot());
    }
}

TEST_F(ProjectOpeningTest, TheNewProjectQuestionDecidesTheMaterialFoldersAndIsStored)
{
    // The last row ticks "Don't ask" and still cancels, to show that Cancel drops the choices made
    // in the dialog.
    struct Case {
        int radio;     // the radio button chosen
        bool noAsk;    // "Don't ask next time" checked
        int button;    // IDOK or IDCANCEL
        bool opened;   // a project results
        bool folders;  // the seven resource folders exist afterwards
    } const cases[] = {
        {IDC_PROJECT_NEW_CREATE, false, IDOK, true, true},
        {IDC_PROJECT_NEW_NOTHING, true, IDOK, true, false},
        {IDC_PROJECT_NEW_CREATE, true, IDCANCEL, false, false},
    };
    for (const Case& c : cases) {
        // A new folder each round has neither settings nor material folders, so the question comes
        // up again and folders from an earlier round cannot satisfy the checks.
        ProjectFolder disk;
        m_app->m_projectNoAskCreateSubDir = FALSE;
        m_app->m_projectNoAutoCreateSubDir = FALSE;
        DialogDriver driver;
        bool startedWithCreate = false;
        // The step is queued before the folder is opened, because OpenProjectFolder does not
        // return until the dialog is answered. It reads the initial radio button before changing
        // it, and posts the button click so that the step can finish before the dialog closes.
        driver.Then([&](HWND dialog) {
            startedWithCreate = ::IsDlgButtonChecked(dialog, IDC_PROJECT_NEW_CREATE) == BST_CHECKED;
            ::CheckRadioButton(dialog, IDC_PROJECT_NEW_CREATE, IDC_PROJECT_NEW_NOTHING, c.radio);
            ::CheckDlgButton(dialog, IDC_PROJECT_NEW_NO_ASK, c.noAsk ? BST_CHECKED : BST_UNCHECKED);
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
        });
        EXPECT_EQ(c.opened, m_app->OpenProjectFolder(disk.Folder().c_str(), FALSE) != FALSE);
        // Nothing remaining means the queued step really ran, so the question was shown.
        EXPECT_EQ(0u, driver.Remaining());
        EXPECT_EQ(0, driver.Unexpected());
        EXPECT_TRUE(startedWithCreate);
        EXPECT_EQ(c.opened ? disk.Folder() : std::string(), ProjectFolderNow());
        for (const char* name : kBuiltInFolders)
            EXPECT_EQ(c.folders, IsFolder(disk.Path(name))) << name;
        // OK stores both answers. In the second row the "nothing" button and the tick turn both
        // options on; in the first row both stay off.
        if (c.button == IDOK) {
            EXPECT_EQ(c.noAsk, m_app->m_projectNoAskCreateSubDir != FALSE);
            EXPECT_EQ(c.radio == IDC_PROJECT_NEW_NOTHING, m_app->m_projectNoAutoCreateSubDir != FALSE);
        } else {
            EXPECT_FALSE(m_app->m_projectNoAskCreateSubDir);
        }
        m_app->CloseProject();
    }
}

TEST_F(ProjectOpeningTest, AStoredAnswerOrAnExistingSettingsFileAsksNothing)
{
    // No step is queued, so a question that did appear would be counted as unexpected.
    DialogDriver driver;
    ProjectFolder quiet;
    m_app->m_projectNoAskCreateSubDir = TRUE;
    m_app->m_projectNoAutoCreateSubDir = FALSE;
    ASSERT_TRUE(m_app->OpenProjectFolder(quiet.Folder().c_str(), FALSE));
    PumpMessages();
    for (const char* name : kBuiltInFolders)
        EXPECT_TRUE(IsFolder(quiet.Path(name))) << name;

    ProjectFolder known;
    known.Put("workset.ini", "[Recent]\r\nExportFolder=C:\\out\r\n");
    // Asking is allowed again, so only the settings file in the folder can be what keeps the
    // question away.
    m_app->m_projectNoAskCreateSubDir = FALSE;
    ASSERT_TRUE(m_app->OpenProjectFolder(known.Folder().c_str(), FALSE));
    PumpMessages();
    EXPECT_EQ(0, driver.Unexpected());
    // Folder creation is still switched on here, yet a project that already has settings gets no
    // material folders.
    EXPECT_FALSE(IsFolder(known.Path("Scene")));
    ASSERT_NE(nullptr, GetProjectTreeService().GetRoot());
    EXPECT_STREQ("C:\\out", GetProjectTreeService().GetRoot()->GetExportFolder());
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(ProjectOpeningTest, TheLastSceneIsWrittenOnCloseAndReopenedWhenAsked)
{
    ProjectFolder disk;
    disk.Put("workset.ini", "[Directory]\r\n");
    // The space and the "#" in the name check that it passes through the settings file unchanged.
    const std::string scene = PutSceneWithPalette(disk, "Scene\\main #1.zsn", "ColorPalette\\a.zcl");
    ASSERT_TRUE(m_app->OpenProjectFolder(disk.Folder().c_str(), TRUE));
    EXPECT_EQ(0, CountDocs(kindScene));  // nothing remembered yet
    ASSERT_NE(nullptr, m_templates[kindScene]->OpenDocumentFile(scene.c_str()));
    // Only the scene was opened by the test; the palette came with it through the scene's
    // PALETTE.DOCUMENT0 line.
    EXPECT_EQ(1, CountDocs(kindPalette));

    // Closing the project remembers the open scene.
    ASSERT_TRUE(m_app->CloseSceneAndProject());
    EXPECT_EQ(0, CountDocs(kindPalette));
    // The scene is stored relative to the project folder, not as a full path.
    EXPECT_EQ("Scene\\main #1.zsn", ProfileText(disk.Path("workset.ini"), "LastScene", "File"));

    // Opened with reopening, the remembered scene comes back with its documents.
    ASSERT_TRUE(m_app->OpenProjectFolder(disk.Folder().c_str(), TRUE));
    ASSERT_EQ(1, CountDocs(kindScene));
    EXPECT_EQ(1, CountDocs(kindPalette));

    // Closed without a scene, the project remembers none.
    POSITION pos = m_templates[kindScene]->GetFirstDocPosition();
    // The scene is closed by itself while the project stays open, so the project's own closing
    // finds no scene to remember.
    m_templates[kindScene]->GetNextDoc(pos)->OnCloseDocument();
    ASSERT_TRUE(m_app->CloseSceneAndProject());
    EXPECT_EQ("", ProfileText(disk.Path("workset.ini"), "LastScene", "File"));
    ASSERT_TRUE(m_app->OpenProjectFolder(disk.Folder().c_str(), TRUE));
    EXPECT_EQ(0, CountDocs(kindScene));

    // A remembered scene stays closed when reopening is not asked for.
    ASSERT_TRUE(m_app->CloseSceneAndProject());
    // The file is rewritten while no project is open, so the FALSE passed to the next opening is
    // all that keeps this scene closed.
    disk.Put("workset.ini", "[LastScene]\r\nFile=Scene\\main #1.zsn\r\n");
    ASSERT_TRUE(m_app->OpenProjectFolder(disk.Folder().c_str(), FALSE));
    EXPECT_EQ(0, CountDocs(kindScene));
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(ProjectOpeningTest, SavingASceneRecordsItAsTheLastScene)
{
    ProjectFolder disk;
    disk.Put("workset.ini", "[Directory]\r\n");
    disk.Dir("Scene");
    ASSERT_TRUE(m_app->OpenProjectFolder(disk.Folder().c_str(), FALSE));
    CDocument* scene = m_templates[kindScene]->OpenDocumentFile(nullptr);
    ASSERT_NE(nullptr, scene);
    // The entry is checked with scene and project still open, so saving alone must write it,
    // without waiting for a close.
    ASSERT_TRUE(scene->OnSaveDocument(disk.Path("Scene\\saved.zsn").c_str()));
    EXPECT_EQ("Scene\\saved.zsn", ProfileText(disk.Path("workset.ini"), "LastScene", "File"));
}

TEST_F(ProjectOpeningTest, CancellingTheSaveQuestionKeepsTheOldProjectAndItsDocuments)
{
    ProjectFolder first, second;
    first.Put("workset.ini", "[Directory]\r\n");
    second.Put("workset.ini", "[Directory]\r\n");
    ASSERT_TRUE(m_app->OpenProjectFolder(first.Folder().c_str(), FALSE));
    CLinkTestDoc* edited = NewDoc(kindCharacter);
    ASSERT_NE(nullptr, edited);
    edited->SetModifiedFlag(TRUE);
    edited->m_saveAnswer = FALSE;  // the user cancels

    // The call returns TRUE even though the user cancelled and the old project stays. The return
    // value does not tell whether the project changed; the folder has to be compared.
    EXPECT_TRUE(m_app->OpenProjectFolder(second.Folder().c_str(), FALSE));
    EXPECT_EQ(first.Folder(), ProjectFolderNow());
    EXPECT_EQ(1, CountDocs(kindCharacter));
    // A recorded mode shows that the document was really asked, so it was not simply passed over.
    ASSERT_FALSE(edited->m_modes.empty());

    edited->m_saveAnswer = TRUE;  // answered now: the documents close, the project changes
    EXPECT_TRUE(m_app->OpenProjectFolder(second.Folder().c_str(), FALSE));
    EXPECT_EQ(second.Folder(), ProjectFolderNow());
    EXPECT_EQ(0, CountDocs(kindCharacter));
}

TEST_F(ProjectOpeningTest, ARecentProjectThatIsGoneIsReportedAndLeavesTheList)
{
    ProjectFolder kept;
    kept.Put("workset.ini", "[Directory]\r\n");
    std::string gone;
    {
        // The inner scope ends this folder's life before the command is tried, while its entry
        // stays in the list.
        ProjectFolder removed;
        removed.Put("workset.ini", "[Directory]\r\n");
        gone = removed.Folder();
        ASSERT_TRUE(m_app->OpenProjectFolder(gone.c_str(), FALSE));
        // The folder goes while another project is open (an open one is the current folder).
        ASSERT_TRUE(m_app->OpenProjectFolder(kept.Folder().c_str(), FALSE));
    }
    CRecentFileList& recent = *m_app->GetProject().GetRecentProjects();
    // The newest project comes first: the kept one, opened last, is entry 0 and the vanished one
    // entry 1.
    ASSERT_STREQ(kept.Folder().c_str(), recent[0]);
    ASSERT_STREQ(gone.c_str(), recent[1]);

    // Command IDs count up from ID_PROJECT_MRU_FIRST, so adding 1 picks entry 1, the vanished
    // folder.
    m_app->OnRecentProject(ID_PROJECT_MRU_FIRST + 1);
    EXPECT_EQ(1, BoxesWithId(IDS_PROJECT_FOLDER_NOT_FOUND));
    EXPECT_STREQ(kept.Folder().c_str(), recent[0]);
    EXPECT_TRUE(recent[1].IsEmpty());
    // The failed choice leaves the open project as it was.
    EXPECT_EQ(kept.Folder(), ProjectFolderNow());

    // Close Project through the application's command map; Rescan is then disabled.
    EXPECT_TRUE(m_app->OnCmdMsg(ID_PROJECT_CLOSE, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(m_app->GetProject().GetFolder().IsEmpty());
    EXPECT_EQ(nullptr, GetProjectTreeService().GetRoot());
}

TEST_F(ProjectOpeningTest, ExportSceneAsksToSaveFirstThenExportsTheCheckedScene)
{
    ProjectFolder disk, out;
    disk.Put("workset.ini", "[Directory]\r\n");
    const std::string scene = PutSceneWithPalette(disk, "Scene\\main.zsn", "ColorPalette\\a.zcl");
    ASSERT_TRUE(m_app->OpenProjectFolder(disk.Folder().c_str(), FALSE));
    ASSERT_NE(nullptr, m_templates[kindScene]->OpenDocumentFile(scene.c_str()));
    // An edited document unrelated to the scene is enough to bring up the save question.
    CLinkTestDoc* edited = NewDoc(kindCharacter);
    ASSERT_NE(nullptr, edited);
    edited->SetModifiedFlag(TRUE);

    DialogDriver driver;
    std::string listed;
    driver.Then([&](HWND dialog) {
        HWND list = ::GetDlgItem(dialog, IDC_EXPORT_SCENE_LIST);
        char text[MAX_PATH] = {};
        ListView_GetItemText(list, 0, 0, text, MAX_PATH);
        listed = text;
        ListView_SetCheckState(list, 0, TRUE);
        ::SetDlgItemTextA(dialog, IDC_EXPORT_FOLDER, out.Folder().c_str());
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    // Answers are queued in the order the boxes appear. The third box counted below is the closing
    // report, which needs no choice.
    m_boxes.Answer(IDNO);  // do not save first
    m_boxes.Answer(IDNO);  // no further resource folders in the export folder
    EXPECT_TRUE(m_app->OnCmdMsg(ID_EXPORT_SCENE, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(0u, driver.Remaining());
    EXPECT_EQ("Scene\\main.zsn", listed);
    ASSERT_EQ(3u, m_boxes.Count());
    EXPECT_EQ((UINT)IDS_EXPORT_SAVE_FIRST, m_boxes.Requests()[0].stringId);
    // The two files are the checked scene and the palette it names.
    EXPECT_EQ("2 files exported.", std::string(m_boxes.Last().text.GetString()));
    EXPECT_TRUE(IsFolder(out.Path("Scene")));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(out.Path("ColorPalette\\a.zcl").c_str()));
    EXPECT_STREQ(out.Folder().c_str(), GetProjectTreeService().GetRoot()->GetExportFolder());
    // Answering No exports without saving, so the edit is still pending.
    EXPECT_TRUE(edited->IsModified());

    // Cancel at the save question ends the command before the dialog.
    m_boxes.Clear();
    m_boxes.Answer(IDCANCEL);
    m_app->OnCmdMsg(ID_EXPORT_SCENE, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(1u, m_boxes.Count());
    EXPECT_EQ(0, driver.Unexpected());
    // The flag is cleared so that closing the documents afterwards has no unsaved edit to ask
    // about.
    edited->SetModifiedFlag(FALSE);
}

TEST_F(ProjectOpeningTest, TheOpenScenesNodeShowsAndEditsItsComment)
{
    ProjectFolder disk;
    disk.Put("workset.ini", "[Directory]\r\n");
    const std::string scene = PutSceneWithPalette(disk, "Scene\\main.zsn", "ColorPalette\\a.zcl");
    ASSERT_TRUE(m_app->OpenProjectFolder(disk.Folder().c_str(), FALSE));
    CTreeNode* sceneNode = FindTreeNodeByPath(GetProjectTreeService().GetRoot(), scene.c_str());
    ASSERT_NE(nullptr, sceneNode);
    CPropInfo* rows = nullptr;
    EXPECT_EQ(3, sceneNode->GetPropertyRows(rows));  // not open: no comment

    CSceneDoc* doc = dynamic_cast<CSceneDoc*>(m_templates[kindScene]->OpenDocumentFile(scene.c_str()));
    ASSERT_NE(nullptr, doc);
    doc->SetComment("first words");
    // Setting the comment could itself mark the document modified. Clearing the flag means the
    // later IsModified check can only be met by the commit.
    doc->SetModifiedFlag(FALSE);
    // The node is looked up afresh after the scene opens, rather than relying on the earlier
    // pointer still being valid.
    sceneNode = FindTreeNodeByPath(GetProjectTreeService().GetRoot(), scene.c_str());
    ASSERT_NE(nullptr, sceneNode);
    // Opening adds two rows to the three of a closed scene; the comment is the last, at index 4.
    ASSERT_EQ(5, sceneNode->GetPropertyRows(rows));
    EXPECT_TRUE(rows[4].IsCommentRow());
    EXPECT_TRUE(rows[4].m_editable);
    EXPECT_STREQ("first words", rows[4].m_value);
    ASSERT_NE(nullptr, rows[4].m_commit);
    // A nonzero result means the edit was accepted. The text spans two lines to show that the line
    // break reaches the document intact.
    EXPECT_NE(0, rows[4].m_commit(rows, 4, 1, "second\r\nwords"));
    EXPECT_STREQ("second\r\nwords", doc->GetComment());
    EXPECT_TRUE(doc->IsModified());

    CTreeNode* palette =
        FindTreeNodeByPath(GetProjectTreeService().GetRoot(), disk.Path("ColorPalette\\a.zcl").c_str());
    ASSERT_NE(nullptr, palette);
    // A palette keeps three rows even while the scene using it is open. The call sets rows anew,
    // so the scene's rows must not be read through it after this.
    EXPECT_EQ(3, palette->GetPropertyRows(rows));
    doc->SetModifiedFlag(FALSE);
}

}  // namespace
