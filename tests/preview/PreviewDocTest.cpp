// The preview document in the program's document machinery: new, open, save with its
// backups, reopen, refused files, the rename notice, the file notices and the property rows.
#include "PreviewTestSupport.h"

#include "docbase/DocumentServices.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "docbase/TessarinDocTemplate.h"
#include "framework/PalView.h"
#include "platform/Frame.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewDocTemplate.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Records the rename notices of the application.
class RenameListener : public IDocumentNoticeListener
{
public:
    void OnDocumentRenamed(const char* oldPath, const char* newPath) override
    {
        // Old and new path go into one string, so a single comparison checks both and their
        // direction.
        renames.push_back(std::string(oldPath) + " -> " + newPath);
    }
    std::vector<std::string> renames;
};

// Runs the document inside a real application object, with its document manager and a template,
// but without a main frame. TearDown undoes SetUp in reverse, so a step added to one needs its
// counterpart in the other.
class PreviewDocument : public PreviewModelFixture
{
protected:
    void SetUp() override
    {
        PreviewModelFixture::SetUp();
        // Kept so that TearDown can restore it; otherwise a directory change made during one test
        // would carry over into the next.
        GetCurrentDirectoryA(MAX_PATH, m_cwd);
        m_app = std::make_unique<CTessarinApp>();
        m_app->m_pDocManager = new CSceneDocManager;
        // Backups are on, are written beside the saved file and not into a folder of their own,
        // and two are kept. The save test relies on this when it looks for set0.bpv next to
        // set.zpv.
        m_app->m_backupOption[CSettings::BackupOn] = 1;
        m_app->m_backupOption[CSettings::BackupToFolder] = 0;
        m_app->m_backupOption[CSettings::BackupCount] = 2;
        // The program's document class in a plain frame: no main frame is needed.
        m_template = new CTessarinDocTemplate(IDR_PREVIEW_DOC, RUNTIME_CLASS(CPreviewDoc),
                                              RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CPalView));
        m_app->m_pDocManager->AddDocTemplate(m_template);
        m_app->GetOpenDocuments().AddNoticeListener(&m_listener);
    }
    void TearDown() override
    {
        // The listener goes first, so closing the documents cannot report to it. The documents are
        // closed while the application still exists, and the base fixture with m_docs goes last,
        // because the setups look up their files there.
        m_app->GetOpenDocuments().RemoveNoticeListener(&m_listener);
        m_app->m_pDocManager->CloseAllDocuments(TRUE);
        m_app.reset();
        SetCurrentDirectoryA(m_cwd);
        PreviewModelFixture::TearDown();
    }

    // Writes a setup file with the comment and the normal palette name given.
    std::string WriteSetup(const std::string& name, const char* comment, const std::string& palette = " ")
    {
        // The file is made by the same Write the program uses. The base is its future path, so a
        // palette in the same folder is stored by its bare name. The default " " stands for no
        // palette.
        CPreviewDetail detail;
        detail.m_comment = comment;
        detail.m_group.m_normalPaletteFile.m_fileName = palette.c_str();
        detail.SetBasePath(m_folder.Path(name).c_str());
        CPropertyList list;
        detail.Write(&list, nullptr);
        const std::string text = ArchiveText(list);
        return m_folder.Write(name, std::vector<BYTE>(text.begin(), text.end()));
    }
    CPreviewDoc* Open(const std::string& path)
    {
        // Null means either that no document was made or that it is of another class, so one check
        // for null covers both. FALSE keeps the frame from being shown.
        return dynamic_cast<CPreviewDoc*>(m_template->OpenDocumentFile(path.c_str(), FALSE));
    }
    static std::string Text(const std::vector<BYTE>& bytes)
    {
        return std::string(bytes.begin(), bytes.end());
    }

    char m_cwd[MAX_PATH] = {};
    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
    std::unique_ptr<CTessarinApp> m_app;
    CTessarinDocTemplate* m_template = nullptr;
    RenameListener m_listener;
};

TEST_F(PreviewDocument, TheProgramsTemplateMakesPreviewDocuments)
{
    // This template is not added to the document manager, so the test owns it and frees it through
    // the unique_ptr.
    std::unique_ptr<CDocTemplate> made(CreatePreviewDocTemplate());
    EXPECT_EQ((UINT)IDR_PREVIEW_DOC, made->GetResourceID());
    CString ext;
    made->GetDocString(ext, CDocTemplate::filterExt);
    EXPECT_EQ(CString(".zpv"), ext);
}

TEST_F(PreviewDocument, OpensSavesWithItsBackupAndReopens)
{
    // The palette has to be open before the setup is read, because the read takes the data size
    // from it: WriteSetup stores only the name, and 512 is expected below.
    m_docs.OpenPalette(m_folder.Path("bg.zcl"), 16, 16, 0);
    const std::string path = WriteSetup("set.zpv", "first", m_folder.Path("bg.zcl"));
    // Taken before the save, since the backup must hold exactly these bytes.
    const std::string before = Text(ReadBytes(path));
    CPreviewDoc* doc = Open(path);
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(CString("first"), doc->GetDetail().m_comment);
    EXPECT_EQ(512, doc->GetDetail().m_group.m_normalPaletteFile.m_dataSize);
    ASSERT_NE(nullptr, doc->GetPropertyList());
    EXPECT_FALSE(doc->IsModified());

    doc->GetDetail().m_comment = "second try";
    doc->SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc->DoSave(path.c_str()));
    EXPECT_FALSE(doc->IsModified());
    // The backup's name is the file's name with the number 0 and the extension .bpv.
    EXPECT_EQ(before, Text(ReadBytes(m_folder.Path("set0.bpv"))));
    const std::string after = Text(ReadBytes(path));
    // An entry is the key, a tab, an equals sign, a tab, the value and a line feed; the blank in
    // the comment is escaped as %20.
    EXPECT_NE(std::string::npos, after.find("PreviewDetail_Comment\t=\tsecond%20try\n"));
    EXPECT_NE(std::string::npos, after.find("PreviewDetail_Bg_NormalPaletteFile_FileName\t=\tbg.zcl\n"));
    // Saving under the path the document already has is no rename, so no notice may go out.
    EXPECT_TRUE(m_listener.renames.empty());

    // Closed first, so that what the second document shows can only have come from the disk.
    doc->OnCloseDocument();
    CPreviewDoc* reopened = Open(path);
    ASSERT_NE(nullptr, reopened);
    EXPECT_EQ(CString("second try"), reopened->GetDetail().m_comment);
    EXPECT_EQ(CString(m_folder.Path("bg.zcl").c_str()),
              reopened->GetDetail().m_group.m_normalPaletteFile.m_fileName);
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(PreviewDocument, SavingUnderANewNameTellsTheApplication)
{
    const std::string path = WriteSetup("a.zpv", "x");
    CPreviewDoc* doc = Open(path);
    ASSERT_NE(nullptr, doc);
    const std::string other = m_folder.Path("b.zpv");
    ASSERT_TRUE(doc->DoSave(other.c_str()));
    EXPECT_EQ(CString(other.c_str()), doc->GetPathName());
    // Exactly one notice goes out, with the old path first.
    ASSERT_EQ(1u, m_listener.renames.size());
    EXPECT_EQ(path + " -> " + other, m_listener.renames[0]);
    EXPECT_TRUE(FileExists(other));
}

TEST_F(PreviewDocument, RefusedFilesLeaveTheOpenSetupAsItWas)
{
    const std::string good = WriteSetup("good.zpv", "kept");
    CPreviewDoc* doc = Open(good);
    ASSERT_NE(nullptr, doc);
    // A second layer and the modified flag make the open setup differ from the file on disk and
    // from the defaults. Reloading, resetting or clearing the flag would each be noticed below.
    doc->GetDetail().m_group.AddScreen();
    doc->SetModifiedFlag(TRUE);

    const struct {
        const char* name;
        std::string text;
        UINT message;
    } cases[] = {
        {"garbage.zpv", "no list here\n", IDS_DAMAGED_FILE},
        {"short.zpv", "#PROPLIST.VER 100/LINE 5\nPreviewDetail_Version\t=\t4\n", IDS_DAMAGED_FILE},
        {"empty.zpv", "", IDS_DAMAGED_FILE},
        {"other.zpv", "#PROPLIST.VER 100/LINE 1\nLayout.Window\t=\t1\n", IDS_DAMAGED_FILE},
        {"layers.zpv",
         "#PROPLIST.VER 100/LINE 2\nPreviewDetail_Version\t=\t4\nPreviewDetail_Bg_Screens\t=\t9\n",
         IDS_DAMAGED_FILE},
        {"newer.zpv",
         "#PROPLIST.VER 100/LINE 2\nPreviewDetail_Version\t=\t5\nPreviewDetail_Comment\t=\tnew\n",
         IDS_NEWER_VERSION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_folder.Write(c.name, std::vector<BYTE>(c.text.begin(), c.text.end()));
        // Cleared for each case, so the single box counted below belongs to this file.
        m_boxes.Clear();
        EXPECT_FALSE(doc->OnOpenDocument(path.c_str()));
        ASSERT_EQ(1u, m_boxes.Count());
        CString expected;
        expected.LoadString(c.message);
        const CString shown = m_boxes.Last().text;
        // For damaged files only the part of the message from its first line break on is looked
        // for in the shown text; the text for newer versions has to match as a whole.
        if (c.message == IDS_DAMAGED_FILE)
            EXPECT_NE(-1, shown.Find(expected.Mid(expected.Find('\n'))));
        else
            EXPECT_EQ(expected, shown);
        // CPreviewDetail::Read resets the setup it reads into when it refuses a version. The
        // document must not let that reach its open setup: comment, layers, modified flag and path
        // all stay.
        EXPECT_EQ(CString("kept"), doc->GetDetail().m_comment);
        EXPECT_EQ(2, doc->GetDetail().m_group.GetScreenCount());
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(CString(good.c_str()), doc->GetPathName());

        // Opened as a new document, none is made.
        m_boxes.Clear();
        EXPECT_EQ(nullptr, Open(path));
    }
}

TEST_F(PreviewDocument, ANewDocumentHasAnUntitledPathAndTheDefaults)
{
    // A null path asks the template for a new, untitled document.
    CPreviewDoc* doc = dynamic_cast<CPreviewDoc*>(m_template->OpenDocumentFile(nullptr, FALSE));
    ASSERT_NE(nullptr, doc);
    // Cuts the folder off: ReverseFind gives the last backslash and Mid starts one past it.
    // Without a backslash the -1 becomes 0 and the whole name is kept.
    const CString name = doc->GetPathName().Mid(doc->GetPathName().ReverseFind('\\') + 1);
    EXPECT_EQ(0, name.Find("Preview"));
    EXPECT_EQ(CString(".zpv"), name.Right(4));
    EXPECT_EQ(1, doc->GetDetail().m_group.GetScreenCount());
    EXPECT_TRUE(doc->IsNew());
}

TEST_F(PreviewDocument, TheCommentRowEditsTheComment)
{
    CPreviewDoc* doc = Open(WriteSetup("c.zpv", "same"));
    ASSERT_NE(nullptr, doc);
    // The rows hold copies of the document's values, so they are refreshed before they are read.
    doc->RefreshPropertyRows();
    CPropInfo* rows = doc->GetPropertyRows();
    EXPECT_EQ(5, doc->GetPropertyRowCount());
    EXPECT_EQ(CString("c.zpv"), rows[CPreviewDoc::RowFileName].m_display);
    EXPECT_FALSE(rows[CPreviewDoc::RowLastUpdate].m_value.IsEmpty());
    EXPECT_EQ(CString("same"), rows[CPreviewDoc::RowComment].m_value);
    EXPECT_TRUE(rows[CPreviewDoc::RowComment].IsCommentRow());

    // An edit that changes nothing returns false and leaves the document unmodified. The row for
    // the last update refuses any new text in the same way.
    EXPECT_FALSE(doc->ApplyPropertyEdit(CPreviewDoc::RowComment, "same"));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->ApplyPropertyEdit(CPreviewDoc::RowLastUpdate, "other"));
    // "Same" differs from "same" only in case and still counts as a change, so the comparison is
    // case-sensitive.
    EXPECT_TRUE(doc->ApplyPropertyEdit(CPreviewDoc::RowComment, "Same"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(CString("Same"), doc->GetDetail().m_comment);
}

TEST_F(PreviewDocument, FileNoticesFollowTheReferencedFiles)
{
    CPreviewDoc* doc = Open(WriteSetup("n.zpv", ""));
    ASSERT_NE(nullptr, doc);
    CPreviewCellItem& obj = doc->GetDetail().m_cell;
    obj.m_cellFile.m_fileName = "C:\\p\\o.zce";
    obj.GetAnimation(0)->m_labelName = "Jump";
    // The id is wrong on purpose: "Jump" stands at index 1 in the cell file opened below. The
    // notice has to find the label by its name and correct the id from 0 to 1.
    obj.GetAnimation(0)->m_labelId = 0;
    CPreviewCellFacts& cell = m_docs.OpenCell("C:\\p\\o.zce");
    cell.animations.labels = {"Idle", "Jump"};
    cell.animations.comments = {"", "up"};
    // The path is given in other letter case than the stored name, so the match has to ignore
    // case.
    doc->OnFileOpened("C:\\P\\O.ZCE");
    EXPECT_EQ(1, obj.GetAnimation(0)->m_labelId);
    EXPECT_FALSE(obj.m_cellFile.HasState(CPreviewFileItem::StateNotOpen));

    // Catching up with an opened file does not count as an edit. The rename below does, because it
    // changes a name that is stored in the preview file.
    EXPECT_FALSE(doc->IsModified());
    m_app->NotifyDocumentRenamed("C:\\p\\o.zce", "C:\\p\\moved.zce", TRUE);
    EXPECT_EQ(CString("C:\\p\\moved.zce"), obj.m_cellFile.m_fileName);
    EXPECT_TRUE(doc->IsModified());
    // Only o.zce is open in m_docs, so after the rename the reference points to a file that is not
    // open and is marked so.
    EXPECT_TRUE(obj.m_cellFile.HasState(CPreviewFileItem::StateNotOpen));
}

}  // namespace
