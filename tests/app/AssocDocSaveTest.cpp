// The save rules of the document base: the name asked for a never-saved document, targets
// open in another document, read-only targets, a failed write that keeps every file as it
// was, numbered backups with their rotation and backup folder, and the save-changes
// question with Save All.
#include "tests/app/AssocDocTestSupport.h"

#include "docbase/Settings.h"
#include "res/resource.h"
#include "tests/app/DialogDriver.h"

namespace {

TEST_F(AssocDocTest, SavingANeverSavedDocumentAlwaysAsksEvenWithAnUntitledPath)
{
    // The document already has a path here, yet the dialog must still come up: being never saved
    // decides, not an empty path. The untitled path serves only as the name proposed.
    CBaseTestDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    const std::string untitled = m_folder.Path("Untitled0.tdc");
    doc->SetPathName(untitled.c_str(), FALSE);
    doc->m_text = "body";
    const std::string chosen = m_folder.Path("chosen.tdc");
    AnswerFileDialogs({chosen});
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(m_fileDialogs, 1);
    ASSERT_EQ(m_dialogProposals.size(), 1u);
    EXPECT_EQ(CString(m_dialogProposals[0].c_str()).CompareNoCase(untitled.c_str()), 0);
    // Whatever goes through a save reads back as "partial " plus m_text, while WriteText and
    // OpenWith put the plain text in the file. The prefix therefore tells a rewritten file from an
    // untouched one in all these tests.
    EXPECT_EQ(FileText(chosen), "partial body");
    EXPECT_FALSE(FileExists(untitled));
    EXPECT_EQ(doc->GetPathName().CompareNoCase(chosen.c_str()), 0);
}

TEST_F(AssocDocTest, ASavedDocumentWritesToTheGivenPathWithoutAsking)
{
    CBaseTestDoc* doc = OpenWith("a.tdc", "old");
    ASSERT_NE(doc, nullptr);
    doc->m_text = "new";
    // With no answers queued, a file dialog counts as cancelled and would make DoSave return
    // FALSE. The TRUE below thus shows, along with the zero count, that the given path was used
    // directly.
    AnswerFileDialogs({});
    EXPECT_TRUE(doc->DoSave(doc->GetPathName()));
    EXPECT_EQ(m_fileDialogs, 0);
    EXPECT_EQ(FileText(m_folder.Path("a.tdc")), "partial new");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(AssocDocTest, SavingUnderThePathOfAnotherOpenDocumentFollowsTheAnswer)
{
    const struct {
        int answer;
        BOOL result;
        int dialogs;
    } cases[] = {
        {IDOK, TRUE, 2},       // asked again, then saved under the second name
        {IDCANCEL, FALSE, 1},  // stopped
    };
    // Stays open through both rounds. Its file must still read "open text" after each, so neither
    // answer may let the other document write over it.
    CBaseTestDoc* open = OpenWith("open.tdc", "open text");
    ASSERT_NE(open, nullptr);
    for (const auto& c : cases) {
        CBaseTestDoc* doc = NewDocument();
        ASSERT_NE(doc, nullptr);
        doc->m_text = "mine";
        const std::string other = m_folder.Path("other.tdc");
        // The IDOK round leaves other.tdc behind. Without this delete the IDCANCEL round would
        // find it and the FileExists check below would mean nothing.
        DeleteFileA(other.c_str());
        // Another spelling of the open document's path is still that document.
        std::string upper = m_folder.Path("OPEN.TDC");
        // The first pick hits the open document and raises the box. IDOK brings the file dialog
        // back, which takes the second pick, hence two dialogs; IDCANCEL ends the save after one,
        // and the second pick stays unused.
        AnswerFileDialogs({upper, other});
        m_boxes.Clear();
        m_boxes.Answer(c.answer);
        EXPECT_EQ(doc->DoSave(nullptr), c.result) << c.answer;
        EXPECT_EQ(m_fileDialogs, c.dialogs) << c.answer;
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_STREQ(m_boxes.Last().text,
                     "The file currently opened cannot be overwritten.\nPlease rename and save.");
        EXPECT_EQ(m_boxes.Last().type & MB_TYPEMASK, (UINT)MB_OKCANCEL);
        EXPECT_EQ(FileText(m_folder.Path("open.tdc")), "open text");
        EXPECT_EQ(FileExists(other), c.result != FALSE);
        doc->SetModifiedFlag(FALSE);
        // Closing deletes the document, so doc must not be used after this. After IDOK it had
        // taken over other.tdc; closing it leaves open.tdc as the only other open document for the
        // next round.
        doc->OnCloseDocument();
    }
}

TEST_F(AssocDocTest, ReadOnlyTargetsFollowTheOption)
{
    const struct {
        // With 1 a read-only target is refused with a plain notice; with 0 the user is asked, and
        // only IDYES lets the save go on.
        int prohibit;
        int answer;  // to the overwrite question
        BOOL result;
        const char* textAfter;
        bool readOnlyAfter;
        const char* message;
        UINT icon;
    } cases[] = {
        {1, 0, FALSE, "locked", true, "\n\nThis is a read-only file. It cannot be overwritten.",
         MB_ICONWARNING},
        {0, IDNO, FALSE, "locked", true, "\n\nRead only file. Continue with overwrite?", MB_ICONQUESTION},
        {0, IDYES, TRUE, "partial changed", false, "\n\nRead only file. Continue with overwrite?",
         MB_ICONQUESTION},
    };
    for (const auto& c : cases) {
        const std::string path = m_folder.Path("ro.tdc");
        // The rounds share one file, and the refused ones leave it read-only, which would keep
        // OpenWith from writing "locked" again. In the first round there is no file yet and the
        // call fails without effect.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        CBaseTestDoc* doc = OpenWith("ro.tdc", "locked");
        ASSERT_NE(doc, nullptr);
        // Set only after the document is open, so that it is the save that meets the attribute.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
        m_app->m_readOnlyOverWrite = c.prohibit;
        doc->m_text = "changed";
        m_boxes.Clear();
        // 0 is no button's value: it marks the round in which a notice appears but no question
        // needs an answer.
        if (c.answer != 0)
            m_boxes.Answer(c.answer);
        EXPECT_EQ(doc->DoSave(doc->GetPathName()), c.result) << c.prohibit << c.answer;
        EXPECT_EQ(FileText(path), c.textAfter);
        const DWORD attributes = GetFileAttributesA(path.c_str());
        // An overwrite that was agreed to leaves a normal, writable file; a refused one must leave
        // the attribute as it was.
        EXPECT_EQ((attributes & FILE_ATTRIBUTE_READONLY) != 0, c.readOnlyAfter);
        // Only the first box is examined. A lower bound is enough, as a refused save may be
        // followed by further boxes.
        ASSERT_GE(m_boxes.Count(), 1u);
        EXPECT_EQ(std::string(m_boxes.Requests()[0].text), std::string(doc->GetPathName()) + c.message);
        EXPECT_EQ(m_boxes.Requests()[0].type & MB_ICONMASK, c.icon);
        // One entry in the folder means that neither a backup nor a temporary file was left,
        // whichever way the save ended.
        EXPECT_EQ(FilesIn(m_folder.Folder()), std::vector<std::string>{"ro.tdc"});
        doc->SetModifiedFlag(FALSE);
        doc->OnCloseDocument();
    }
    SetFileAttributesA(m_folder.Path("ro.tdc").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(AssocDocTest, AFailedOverwriteKeepsTheSavedFileAndLeavesNoTemporaryFile)
{
    CBaseTestDoc* doc = OpenWith("a.tdc", "original");
    ASSERT_NE(doc, nullptr);
    doc->m_text = "changed";
    doc->SetModifiedFlag();
    doc->m_failWrite = true;
    EXPECT_FALSE(doc->DoFileSave());
    // No "partial " prefix: the file was never replaced by the output of the failed write.
    EXPECT_EQ(FileText(m_folder.Path("a.tdc")), "original");
    EXPECT_EQ(FilesIn(m_folder.Folder()), std::vector<std::string>{"a.tdc"});
    // The flag has to survive a failed save, or closing the document later would drop the change
    // without asking.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(AssocDocTest, AFailedFirstSaveOverAnExistingFileKeepsThatFile)
{
    // A document that never had a file of its own, saved over a file that is there: the
    // failed write must not take the file with it.
    const std::string existing = m_folder.Path("existing.tdc");
    WriteText(existing, "someone's data");
    CBaseTestDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->m_text = "new";
    doc->m_failWrite = true;
    AnswerFileDialogs({existing});
    EXPECT_FALSE(doc->DoSave(nullptr));
    EXPECT_EQ(FileText(existing), "someone's data");
    EXPECT_EQ(FilesIn(m_folder.Folder()), std::vector<std::string>{"existing.tdc"});
    // The picked path must not count as the document's own after the failure, so the next save
    // asks for a name again.
    EXPECT_TRUE(doc->IsNew());
}

TEST_F(AssocDocTest, ASaveOverAFileHeldByAnotherProgramFailsAndKeepsIt)
{
    CBaseTestDoc* doc = OpenWith("held.tdc", "original");
    ASSERT_NE(doc, nullptr);
    doc->m_text = "changed";
    doc->SetModifiedFlag();
    const std::string path = m_folder.Path("held.tdc");
    // Sharing for reading only means that others can still read the file, but cannot open it for
    // writing, delete it or replace it while the handle is open. The save therefore fails at the
    // target, not in the document's writer.
    HANDLE held =
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(doc->DoFileSave());
    CloseHandle(held);
    EXPECT_EQ(FileText(path), "original");
    EXPECT_EQ(FilesIn(m_folder.Folder()), std::vector<std::string>{"held.tdc"});
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(m_boxes.Count(), 1u);
}

// --- Backups --------------------------------------------------------------------------------------

class AssocDocBackupTest : public AssocDocTest
{
protected:
    void SetUp() override
    {
        AssocDocTest::SetUp();
        m_app->m_backupOption[CSettings::BackupOn] = 1;
        m_app->m_backupOption[CSettings::BackupToFolder] = 0;
        m_app->m_backupOption[CSettings::BackupCount] = 3;
    }
    // Saves doc n times, the contents of save i being "v<i>".
    static void SaveVersions(CBaseTestDoc* doc, int first, int last)
    {
        // Passing the document's own path avoids the file dialog. ASSERT_TRUE needs a void
        // function and leaves only this helper on failure; the calling test runs on to its own
        // checks.
        for (int i = first; i <= last; ++i) {
            doc->m_text.Format("v%d", i);
            ASSERT_TRUE(doc->DoSave(doc->GetPathName()));
        }
    }
};

TEST_F(AssocDocBackupTest, ThreeBackupsRotateOverFourSaves)
{
    CBaseTestDoc* doc = OpenWith("a.tdc", "v0");
    ASSERT_NE(doc, nullptr);
    // After save 1, a0 holds v0; after save 2, a0 holds v1 and a1 holds v0; after save 3, a0 to a2
    // hold v2, v1 and v0. Save 4 moves each up by one, v0 drops out, and v3 becomes a0: the lowest
    // number is the newest backup.
    SaveVersions(doc, 1, 4);
    EXPECT_EQ(FileText(m_folder.Path("a.tdc")), "partial v4");
    EXPECT_EQ(FileText(m_folder.Path("a0.btx")), "partial v3");
    EXPECT_EQ(FileText(m_folder.Path("a1.btx")), "partial v2");
    EXPECT_EQ(FileText(m_folder.Path("a2.btx")), "partial v1");
    const std::vector<std::string> expected = {"a.tdc", "a0.btx", "a1.btx", "a2.btx"};
    EXPECT_EQ(FilesIn(m_folder.Folder()), expected);
}

TEST_F(AssocDocBackupTest, NoBackupWhenTheOptionIsOffAndFalseWithoutAnExtension)
{
    m_app->m_backupOption[CSettings::BackupOn] = 0;
    CBaseTestDoc* doc = OpenWith("a.tdc", "v0");
    ASSERT_NE(doc, nullptr);
    SaveVersions(doc, 1, 2);
    EXPECT_EQ(FilesIn(m_folder.Folder()), std::vector<std::string>{"a.tdc"});
    EXPECT_FALSE(doc->MakeBackup(doc->GetPathName(), nullptr));
    m_app->m_backupOption[CSettings::BackupOn] = 1;
    // The option is on now, so the missing extension alone makes this FALSE; the next call differs
    // only in giving one.
    EXPECT_FALSE(doc->MakeBackup(doc->GetPathName(), nullptr));
    EXPECT_TRUE(doc->MakeBackup(doc->GetPathName(), "btx"));
}

TEST_F(AssocDocBackupTest, AFileWithoutExtensionInADottedFolderGetsNoBackupAnywhere)
{
    // Only the file name's '.' starts an extension: "x.y\data" must not give "x0.btx"
    // beside the folder.
    const std::string folder = m_folder.Path("x.y");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string path = folder + "\\data";
    WriteText(path, "v0");
    // OpenWith places its files directly in m_folder, so a file in a subfolder is opened through
    // the template.
    auto* doc = static_cast<CBaseTestDoc*>(m_template->OpenDocumentFile(path.c_str()));
    ASSERT_NE(doc, nullptr);
    SaveVersions(doc, 1, 2);
    // Having no backup name does not stop the save itself.
    EXPECT_EQ(FileText(path), "partial v2");
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"data"});
    // Empty although x.y lies in it: FilesIn does not list folders.
    EXPECT_TRUE(FilesIn(m_folder.Folder()).empty());
    doc->OnCloseDocument();
    // RemoveDirectoryA takes only an empty folder, so the file goes first.
    DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());
}

TEST_F(AssocDocBackupTest, BackupsStayInAFolderWhoseNameEndsInADoubleByteCharacter)
{
    // In a single-byte code page 0x5c is a real separator and the name below would mean something
    // else.
    if (GetACP() != 932)
        GTEST_SKIP() << "needs the Japanese code page";
    // The katakana "so" ends with the byte of '\\' in this code page.
    const std::string folder = m_folder.Path("\x83\x5c");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string path = folder + "\\a.tdc";
    WriteText(path, "v0");
    auto* doc = static_cast<CBaseTestDoc*>(m_template->OpenDocumentFile(path.c_str()));
    ASSERT_NE(doc, nullptr);
    SaveVersions(doc, 1, 2);
    const std::vector<std::string> expected = {"a.tdc", "a0.btx", "a1.btx"};
    EXPECT_EQ(FilesIn(folder), expected);
    // Code that looks at the last byte would take the folder name to end in a separator and add
    // none. The backup would then land here, in the parent, with the folder's name run together
    // with "a0.btx".
    EXPECT_TRUE(FilesIn(m_folder.Folder()).empty());
    doc->OnCloseDocument();
    for (const auto& name : expected)
        DeleteFileA((folder + "\\" + name).c_str());
    RemoveDirectoryA(folder.c_str());
}

TEST_F(AssocDocBackupTest, BackupsGoToAnExistingBackupFolder)
{
    const std::string backups = m_folder.Path("backups");
    ASSERT_TRUE(CreateDirectoryA(backups.c_str(), nullptr));
    m_app->m_backupOption[CSettings::BackupToFolder] = 1;
    m_app->m_backupPosition = backups.c_str();
    CBaseTestDoc* doc = OpenWith("a.tdc", "v0");
    ASSERT_NE(doc, nullptr);
    SaveVersions(doc, 1, 2);
    EXPECT_EQ(FilesIn(m_folder.Folder()), std::vector<std::string>{"a.tdc"});
    const std::vector<std::string> expected = {"a0.btx", "a1.btx"};
    EXPECT_EQ(FilesIn(backups), expected);
    // Numbering works as beside the file: after two saves a0 holds the text of the first and a1
    // the opened v0.
    EXPECT_EQ(FileText(backups + "\\a0.btx"), "partial v1");
    EXPECT_EQ(m_boxes.Count(), 0u);
    for (const auto& name : expected)
        DeleteFileA((backups + "\\" + name).c_str());
    RemoveDirectoryA(backups.c_str());
}

TEST_F(AssocDocBackupTest, AMissingBackupFolderIsCreatedOnOkAndReplacedByTheFilesFolderOnCancel)
{
    const struct {
        int answer;
        bool created;
        std::vector<std::string> questions;  // the texts, the folder cut off
    } cases[] = {
        {IDOK, true, {"\n\nThe backup folder could not be found. Would you like to create it?"}},
        {IDCANCEL,
         false,
         {"\n\nThe backup folder could not be found. Would you like to create it?",
          "Since selected backup folder could not found, backup will be created in same location as file "
          "directory."}},
    };
    for (const auto& c : cases) {
        // Both levels are missing, so agreeing has to create the parent "new" as well as "deeper".
        const std::string backups = m_folder.Path("new") + "\\deeper";
        m_app->m_backupOption[CSettings::BackupToFolder] = 1;
        m_app->m_backupPosition = backups.c_str();
        CBaseTestDoc* doc = OpenWith("a.tdc", "v0");
        ASSERT_NE(doc, nullptr);
        m_boxes.Clear();
        m_boxes.Answer(c.answer);
        SaveVersions(doc, 1, 1);
        ASSERT_EQ(m_boxes.Count(), c.questions.size());
        EXPECT_EQ(std::string(m_boxes.Requests()[0].text), backups + c.questions[0]);
        EXPECT_EQ(m_boxes.Requests()[0].type & MB_TYPEMASK, (UINT)MB_OKCANCEL);
        if (c.questions.size() > 1) {
            EXPECT_EQ(std::string(m_boxes.Requests()[1].text), c.questions[1]);
        }
        // The backup must be in exactly one of the two places: the created folder after IDOK, the
        // file's own folder after IDCANCEL.
        EXPECT_EQ(FileExists(backups + "\\a0.btx"), c.created);
        EXPECT_EQ(FileExists(m_folder.Path("a0.btx")), !c.created);
        doc->OnCloseDocument();
        // Makes the folder missing again for the next round. Each round has a backup in only one
        // place, so some of these calls fail without effect. The inner folder must go before the
        // outer one.
        DeleteFileA((backups + "\\a0.btx").c_str());
        DeleteFileA(m_folder.Path("a0.btx").c_str());
        RemoveDirectoryA(backups.c_str());
        RemoveDirectoryA(m_folder.Path("new").c_str());
    }
}

// --- The save-changes question -------------------------------------------------------------------

TEST_F(AssocDocTest, TheSaveQuestionsAnswerDecidesWhatIsSaved)
{
    const struct {
        int button;
        BOOL result;
        // The mode handed back by reference. Only Save All changes it, to 1, which makes later
        // calls that receive it save without a question.
        int modeAfter;
        const char* fileAfter;
    } cases[] = {
        {6, TRUE, 0, "partial edited"},  // Yes
        {7, TRUE, 0, "saved"},           // No
        {2, FALSE, 0, "saved"},          // Cancel
        {1, TRUE, 1, "partial edited"},  // Save All
    };
    for (const auto& c : cases) {
        CBaseTestDoc* doc = OpenWith("q.tdc", "saved");
        ASSERT_NE(doc, nullptr);
        doc->m_text = "edited";
        doc->SetModifiedFlag();
        DialogDriver driver;
        std::string question;
        driver.Then([&](HWND dialog) {
            question = DialogDriver::ItemText(dialog, IDC_ASK_SAVE_TEXT);
            // Posted rather than sent, so the dialog handles the button in its own message loop
            // after this step has returned.
            PostMessageA(dialog, WM_COMMAND, c.button, 0);
        });
        int mode = 0;
        EXPECT_EQ(doc->SaveIfModified(mode), c.result) << c.button;
        EXPECT_EQ(driver.Remaining(), 0u);
        EXPECT_EQ(question, "Save changes to q.tdc?");
        EXPECT_EQ(mode, c.modeAfter) << c.button;
        EXPECT_EQ(FileText(m_folder.Path("q.tdc")), c.fileAfter) << c.button;
        doc->SetModifiedFlag(FALSE);
        doc->OnCloseDocument();
    }
}

TEST_F(AssocDocTest, SaveAllInOneCallSavesTheRestOfTheSeriesWithoutAQuestion)
{
    std::vector<CBaseTestDoc*> docs;
    for (const char* name : {"a.tdc", "b.tdc", "c.tdc"}) {
        CBaseTestDoc* doc = OpenWith(name, "old");
        ASSERT_NE(doc, nullptr);
        doc->m_text = "new";
        doc->SetModifiedFlag();
        docs.push_back(doc);
    }
    DialogDriver driver;
    driver.Press(IDC_ASK_SAVE_ALL);
    // One variable for the whole series: the first call asks and sets it to 1, and the other two
    // read that value. A fresh 0 for each document would bring the question back.
    int mode = 0;
    for (CBaseTestDoc* doc : docs)
        EXPECT_TRUE(doc->SaveIfModified(mode));
    EXPECT_EQ(driver.Remaining(), 0u);
    EXPECT_EQ(driver.Unexpected(), 0);
    for (const char* name : {"a.tdc", "b.tdc", "c.tdc"})
        EXPECT_EQ(FileText(m_folder.Path(name)), "partial new") << name;
}

TEST_F(AssocDocTest, ModeOneSavesWithoutAQuestionAndACleanDocumentIsNotAsked)
{
    CBaseTestDoc* doc = OpenWith("m.tdc", "old");
    ASSERT_NE(doc, nullptr);
    DialogDriver driver;
    int mode = 0;
    EXPECT_TRUE(doc->SaveIfModified(mode));  // neither modified nor new
    doc->m_text = "new";
    doc->SetModifiedFlag();
    // The value that Save All would have left behind, set directly so that no dialog is involved
    // at all.
    mode = 1;
    EXPECT_TRUE(doc->SaveIfModified(mode));
    EXPECT_EQ(FileText(m_folder.Path("m.tdc")), "partial new");
    EXPECT_EQ(driver.Unexpected(), 0);
}

TEST_F(AssocDocTest, ANeverSavedDocumentIsAskedAndAFailedSaveAnswersFalse)
{
    CBaseTestDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    // Not modified, and still asked about: for SaveIfModified, being never saved is reason enough.
    EXPECT_FALSE(doc->IsModified());
    DialogDriver driver;
    std::string question;
    driver.Then([&](HWND dialog) {
        question = DialogDriver::ItemText(dialog, IDC_ASK_SAVE_TEXT);
        PostMessageA(dialog, WM_COMMAND, IDC_ASK_SAVE_YES, 0);
    });
    AnswerFileDialogs({});  // the save dialog is cancelled
    int mode = 0;
    EXPECT_FALSE(doc->SaveIfModified(mode));
    EXPECT_EQ(question, "Save changes to " + std::string(doc->GetTitle()) + "?");
    // m_fileDialogs counts only dialogs that got an answer, whereas each one shown records its
    // proposal. Zero here and one proposal below mean that the dialog appeared and was cancelled,
    // which turns the Yes into FALSE.
    EXPECT_EQ(m_fileDialogs, 0);
    EXPECT_EQ(m_dialogProposals.size(), 1u);
}

}  // namespace
