// The multi-cell document opened, saved and created through the application's document
// template: byte-exact saves, the link resolved beside the file, damaged and missing files
// refused with nothing applied, the clean mark after a save, and new documents.
#include <gtest/gtest.h>

#include "MultiCellFileTestSupport.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "docbase/TessarinDocTemplate.h"
#include "framework/PalView.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellDocTemplate.h"
#include "multicell/MultiCellFile.h"
#include "platform/Frame.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <string>
#include <vector>

namespace {

// The application's manager without its windows: no project is chosen, no docking window shown.
class CQuietDocManager : public CSceneDocManager
{
public:
    BOOL ChooseProjectFolder(const CString&) override { return FALSE; }
    void ShowDocumentWindow(DocKind, CDocument*) override {}
};

// Each test runs on its own application, temporary folder and message recorder. The tests reach
// documents through the template registered in SetUp, and TearDown takes things down in the
// reverse order.
class MultiCellDocFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The current directory belongs to the whole process, so it is noted before the
        // application exists and put back last in TearDown. A test that moved it would otherwise
        // shift relative paths in later tests.
        GetCurrentDirectoryA(MAX_PATH, m_cwd);
        m_app = std::make_unique<CTessarinApp>();
        // The manager must be in place before the template is added to it below.
        m_app->m_pDocManager = new CQuietDocManager;
        m_app->m_backupOption[CSettings::BackupOn] = 0;
        // The program's document class in a plain frame: no main frame is needed.
        m_template = new CTessarinDocTemplate(IDR_MULTICELL_DOC, RUNTIME_CLASS(CMultiCellDoc),
                                              RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CPalView));
        m_app->m_pDocManager->AddDocTemplate(m_template);
    }
    void TearDown() override
    {
        // The chooser is set on the class, not on a document, so it outlives the fixture. Left in
        // place, the lambdas of NewDocuments would also answer for new documents in later tests.
        CMultiCellDoc::SetNewMultiCellChooser(nullptr);
        // Documents are closed while the application still exists, since they are reached through
        // its manager.
        m_app->m_pDocManager->CloseAllDocuments(TRUE);
        m_app.reset();
        SetCurrentDirectoryA(m_cwd);
    }
    // Goes straight to the template, so neither the extension nor the manager's list of open
    // documents plays a part. A refused file gives nullptr, which callers must check for.
    CMultiCellDoc* Open(const std::string& path)
    {
        return dynamic_cast<CMultiCellDoc*>(m_template->OpenDocumentFile(path.c_str(), FALSE));
    }
    int CountDocs()
    {
        int count = 0;
        POSITION pos = m_template->GetFirstDocPosition();
        // GetNextDoc moves the position on and sets it to null after the last document, which ends
        // the loop.
        while (pos) {
            m_template->GetNextDoc(pos);
            ++count;
        }
        return count;
    }
    // A file of two multi-cells and one animation linking "hero.zce" beside it.
    std::vector<BYTE> SampleFile()
    {
        // The values are chosen to show up after a round trip: a negative x, a comment on one
        // multi-cell, a label on the other, and a frame showing multi-cell 1. The link is a bare
        // file name, so opening has to supply the folder.
        CMultiCellData first, second;
        first.AppendPlacement(MakePlacement(-5, 7, 3, 2, 1, 1));
        first.SetComment("first");
        second.SetLabel(2, 0);
        CAnimeSequence walk;
        walk.SetLabel("Walk");
        walk.AddFrame(1, 4, 1.0f, 1.0f, 0.0f, 2, 3, "step");
        return WriteMultiCellFile({&first, &second}, {&walk}, "doc", "hero.zce");
    }

    char m_cwd[MAX_PATH] = {};
    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
    std::unique_ptr<CTessarinApp> m_app;
    // A plain pointer that the fixture never deletes. It must not be used after m_app is reset.
    CTessarinDocTemplate* m_template = nullptr;
};

TEST_F(MultiCellDocFiles, TheProgramsTemplateMakesMultiCellDocuments)
{
    // This template is never added to a manager, so the test frees it itself.
    std::unique_ptr<CDocTemplate> made(CreateMultiCellDocTemplate());
    EXPECT_EQ((UINT)IDR_MULTICELL_DOC, made->GetResourceID());
    CString ext;
    made->GetDocString(ext, CDocTemplate::filterExt);
    EXPECT_EQ(CString(".zmc"), ext);
}

TEST_F(MultiCellDocFiles, OpensAndSavesByteForByte)
{
    const std::vector<BYTE> bytes = SampleFile();
    const std::string path = m_folder.Write("scene.zmc", bytes);
    CMultiCellDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetMultiCellCount(), 2);
    EXPECT_EQ(doc->GetAnimationCount(), 1);
    EXPECT_EQ(doc->GetPlacement(0, 0).x, -5);
    EXPECT_STREQ(doc->GetComment(), "doc");
    // The file holds only "hero.zce"; the open document holds the full path in the folder of
    // scene.zmc.
    EXPECT_STREQ(doc->GetLinkedPath(), m_folder.Path("hero.zce").c_str());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_EQ(doc->IsLoading(), 0);
    // The missing cell file was reported through the application, naming it.
    for (const auto& request : m_boxes.Requests())
        EXPECT_GE(request.text.Find("hero.zce"), 0) << request.text.GetString();

    // The copy goes into the same folder on purpose. The link is written relative to the target,
    // so only there can it come out as "hero.zce" again and the bytes match.
    const std::string copy = m_folder.Path("copy.zmc");
    ASSERT_TRUE(doc->DoSave(copy.c_str(), TRUE));
    EXPECT_EQ(ReadBytes(copy), bytes);
    // Passing TRUE to DoSave makes the document take over the new path, so later saves go to the
    // copy.
    EXPECT_STREQ(doc->GetPathName(), copy.c_str());
    EXPECT_FALSE(doc->IsModified());
    // No temporary file may be left beside the target after a successful save.
    EXPECT_FALSE(FileExists(copy + ".tmp~"));
}

TEST_F(MultiCellDocFiles, TheDocumentManagerOpensByExtensionAndSaves)
{
    const std::vector<BYTE> bytes = SampleFile();
    // The name is in upper case while the template's extension is ".zmc", so the manager's match
    // must ignore case.
    const std::string path = m_folder.Write("Scene.ZMC", bytes);
    auto* doc = dynamic_cast<CMultiCellDoc*>(m_app->m_pDocManager->OpenDocumentFile(path.c_str()));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetMultiCellCount(), 2);
    // Opening it again finds the open document.
    EXPECT_EQ(m_app->m_pDocManager->OpenDocumentFile(path.c_str()), doc);
    EXPECT_EQ(CountDocs(), 1);
    doc->SetComment(1, "changed");
    // The edit is recorded as a step before the save, so the clean state checked below is that of
    // the edited document, not of the opened one.
    doc->PushUndoState(0);
    ASSERT_TRUE(doc->DoSave(path.c_str(), TRUE));
    EXPECT_FALSE(doc->IsModified());
    // The file is parsed again apart from the document, so the check sees what reached the disk
    // rather than what is still in memory.
    CMultiCellFileContents contents;
    const std::vector<BYTE> written = ReadBytes(path);
    ASSERT_TRUE(ReadMultiCellFile(written.data(), written.size(), contents));
    EXPECT_STREQ(contents.m_multiCells[1]->GetComment(), "changed");
}

TEST_F(MultiCellDocFiles, TheLinkIsWrittenRelativeToTheNewFolder)
{
    const std::string path = m_folder.Write("scene.zmc", SampleFile());
    CMultiCellDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    CreateDirectoryA(m_folder.Path("sub").c_str(), nullptr);
    // The document keeps the full path of hero.zce in the upper folder. Seen from "sub" that is
    // one level up, so the written link changes from "hero.zce" to "..\hero.zce".
    const std::string moved = m_folder.Path("sub\\scene.zmc");
    ASSERT_TRUE(doc->DoSave(moved.c_str(), TRUE));
    CMultiCellFileContents contents;
    const std::vector<BYTE> written = ReadBytes(moved);
    ASSERT_TRUE(ReadMultiCellFile(written.data(), written.size(), contents));
    EXPECT_STREQ(contents.m_link, "..\\hero.zce");
    RemoveDirectoryA(m_folder.Path("sub").c_str());
    DeleteFileA(moved.c_str());
}

TEST_F(MultiCellDocFiles, OverlongAndNetworkLinksAreNotOpened)
{
    // The first link has 3 + 300 + 4 = 307 characters, more than MAX_PATH, and is dropped to an
    // empty path. The network link is kept as written, but no attempt is made to open it.
    struct Case {
        std::string link;
        std::string linked;
    } cases[] = {
        {"C:\\" + std::string(300, 'a') + ".zce", ""},
        {"\\\\server\\share\\hero.zce", "\\\\server\\share\\hero.zce"},
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        // A file without multi-cells or animations is still valid, so the link is the only thing
        // under test here.
        const std::vector<BYTE> file = WriteMultiCellFile({}, {}, "", c.link.c_str());
        CMultiCellDoc* doc = Open(m_folder.Write("link.zmc", file));
        ASSERT_NE(doc, nullptr);
        EXPECT_STREQ(doc->GetLinkedPath(), c.linked.c_str());
        EXPECT_EQ(m_boxes.Count(), 0u);  // nothing was looked for
        // The next case writes to the same file name, so this document is closed first. The
        // pointer must not be used afterwards.
        doc->OnCloseDocument();
    }
}

TEST_F(MultiCellDocFiles, DamagedAndMissingFilesAreRefused)
{
    std::vector<BYTE> damaged = SampleFile();
    // Cutting off the last 8 bytes leaves the start of the file intact, so the damage shows only
    // towards its end.
    damaged.resize(damaged.size() - 8);
    const std::string path = m_folder.Write("bad.zmc", damaged);
    EXPECT_EQ(Open(path), nullptr);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().text, CString((path + "\n\nUnknown format or damaged file.").c_str()));
    // A failed open must also take its half-made document out of the template's list.
    EXPECT_EQ(CountDocs(), 0);

    m_boxes.Clear();
    const std::string missing = m_folder.Path("none.zmc");
    EXPECT_EQ(Open(missing), nullptr);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().text, CString((missing + "\n\nPath does not exist.").c_str()));
    EXPECT_EQ(CountDocs(), 0);
}

TEST_F(MultiCellDocFiles, AFailedLoadAppliesNothing)
{
    CMultiCellDoc* doc = Open(m_folder.Write("scene.zmc", SampleFile()));
    ASSERT_NE(doc, nullptr);
    // Kept as a copy, so the comparison after the failed load is not made against the document's
    // own string.
    const CString linked = doc->GetLinkedPath();
    // The first multi-cell is whole and the placements block is sound; the file breaks later.
    std::vector<BYTE> damaged = MakeZmcFile("ZCMC", 0x0103,
                                            {{"MCEL", BlockBytes().U32(1).U32(1).U32(9).U32(9).U32(9).Data()},
                                             {"CCMT", BlockBytes().U32(1).U32(99).Data()}});
    m_boxes.Clear();
    // Loads into a document that already has content, because only there can a partly applied file
    // be seen. The checks below find the sample's values unchanged.
    EXPECT_EQ(doc->LoadMultiCellFile(m_folder.Write("broken.zmc", damaged).c_str()), 0);
    EXPECT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(doc->GetMultiCellCount(), 2);
    EXPECT_EQ(doc->GetPlacement(0, 0).x, -5);
    EXPECT_EQ(doc->GetAnimationCount(), 1);
    EXPECT_STREQ(doc->GetLinkedPath(), linked);
    // The loading state has to end on the failing path as well.
    EXPECT_EQ(doc->IsLoading(), 0);
}

TEST_F(MultiCellDocFiles, AfterASaveUndoAndRedoTellTheTruthAboutTheFile)
{
    CMultiCellDoc* doc = Open(m_folder.Write("scene.zmc", SampleFile()));
    ASSERT_NE(doc, nullptr);
    doc->GetMultiCell(1)->AppendPlacement(MakePlacement(1, 2, 3));
    doc->PushUndoState(0);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(doc->DoSave(doc->GetPathName(), TRUE));
    EXPECT_FALSE(doc->IsModified());
    // The save put the clean mark on the second state. Undo steps off it, so the document differs
    // from the file; redo returns to it, and the document is clean again without another save.
    ASSERT_EQ(doc->Undo(), 1);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(doc->Redo(), 1);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(MultiCellDocFiles, ASaveThatCannotCreateItsFileNamesTheTarget)
{
    CMultiCellDoc* doc = Open(m_folder.Write("scene.zmc", SampleFile()));
    ASSERT_NE(doc, nullptr);
    m_boxes.Clear();
    // The folder in this path is never created, so the file cannot be created either.
    const std::string target = m_folder.Path("no such folder\\x.zmc");
    EXPECT_FALSE(doc->OnSaveDocument(target.c_str()));
    ASSERT_EQ(m_boxes.Count(), 1u);
    // The message gives the path that was asked for, not that of any temporary file.
    EXPECT_EQ(m_boxes.Last().text, CString(("[" + target + "] is not created.\n").c_str()));
    EXPECT_STREQ(doc->GetPathName(), m_folder.Path("scene.zmc").c_str());
}

TEST_F(MultiCellDocFiles, NewDocuments)
{
    // A null path asks the template for a new document instead of opening a file.
    CMultiCellDoc* doc = dynamic_cast<CMultiCellDoc*>(m_template->OpenDocumentFile(nullptr, FALSE));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetMultiCellCount(), 1);
    EXPECT_EQ(doc->GetMultiCell(0)->GetCount(), 0);
    EXPECT_EQ(doc->GetAnimationCount(), 1);
    EXPECT_STREQ(doc->GetAnimation(0)->GetLabel(), "CellAnime0");
    EXPECT_FALSE(doc->IsModified());
    // One snapshot is the starting state itself, so there is nothing to undo yet.
    EXPECT_EQ(doc->GetSnapshotCount(), 1);
    const CString path = doc->GetPathName();
    EXPECT_EQ(path.Right(4), ".zmc") << path.GetString();
    EXPECT_GE(path.Find("MultiCell"), 0) << path.GetString();

    // A cancelled choice makes no document.
    CMultiCellDoc::SetNewMultiCellChooser([](CString&) { return FALSE; });
    EXPECT_EQ(m_template->OpenDocumentFile(nullptr, FALSE), nullptr);
    // Only the first document of this test is left; the cancelled one is not in the list.
    EXPECT_EQ(CountDocs(), 1);
    // A chosen cell file is linked.
    CMultiCellDoc::SetNewMultiCellChooser([](CString& cellFile) {
        // The chooser hands its choice back through the reference and confirms it with TRUE.
        cellFile = "C:\\art\\hero.zce";
        return TRUE;
    });
    auto* linked = dynamic_cast<CMultiCellDoc*>(m_template->OpenDocumentFile(nullptr, FALSE));
    ASSERT_NE(linked, nullptr);
    EXPECT_STREQ(linked->GetLinkedPath(), "C:\\art\\hero.zce");
    // A link set while the document is being made is part of its starting state, not an edit.
    EXPECT_FALSE(linked->IsModified());
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(MultiCellDocFiles, RemapNoticesReachTheDocumentsOfTheLinkedFileOnly)
{
    auto* linked = dynamic_cast<CMultiCellDoc*>(m_template->OpenDocumentFile(nullptr, FALSE));
    auto* other = dynamic_cast<CMultiCellDoc*>(m_template->OpenDocumentFile(nullptr, FALSE));
    ASSERT_NE(linked, nullptr);
    ASSERT_NE(other, nullptr);
    linked->SetLinkedCellFile("C:\\art\\hero.zce");
    other->SetLinkedCellFile("C:\\art\\villain.zce");
    for (CMultiCellDoc* doc : {linked, other})
        for (int a : {1, 2, 3})
            doc->GetMultiCell(0)->AppendPlacement(MakePlacement(0, 0, a));
    // Animation 1 of hero.zce deleted: 2 and 3 move down.
    for (ICellIndexRemapReceiver* receiver :
         {static_cast<ICellIndexRemapReceiver*>(linked), static_cast<ICellIndexRemapReceiver*>(other)})
        receiver->OnCellIndexRemap("C:\\art\\hero.zce",
                                   {(0xFFFFu << 16) | 1, (1u << 16) | 2, (2u << 16) | 3});
    // In each entry the low 16 bits are the old animation and the high 16 bits the new one, with
    // 0xFFFF for a deleted one. The placements {1, 2, 3} therefore become {1, 2}.
    EXPECT_EQ(linked->GetMultiCell(0)->GetCount(), 2);
    EXPECT_EQ(linked->GetPlacement(0, 0).animation, 1);
    EXPECT_EQ(linked->GetPlacement(0, 1).animation, 2);
    // The document linked to villain.zce got the same notice and keeps all three placements, so
    // the path decides who follows it.
    EXPECT_EQ(other->GetMultiCell(0)->GetCount(), 3);
    EXPECT_EQ(other->GetPlacement(0, 0).animation, 1);

    // A renamed cell file is followed, and the document is then modified.
    EXPECT_FALSE(other->IsModified());
    // The old path differs from the stored link in case only and still matches. The new path is
    // taken over exactly as given.
    other->OnFileRenamed("c:\\ART\\villain.zce", "C:\\art\\rogue.zce");
    EXPECT_STREQ(other->GetLinkedPath(), "C:\\art\\rogue.zce");
    EXPECT_TRUE(other->IsModified());
    linked->OnFileRenamed("C:\\art\\villain.zce", "C:\\art\\x.zce");
    EXPECT_STREQ(linked->GetLinkedPath(), "C:\\art\\hero.zce");
    // A new path too long for the link is not taken.
    other->SetModifiedFlag(FALSE);
    other->OnFileRenamed("C:\\art\\rogue.zce", ("C:\\" + std::string(300, 'r') + ".zce").c_str());
    // The new path has 307 characters. The old link stays whole rather than being cut short, and
    // the flag cleared above stays clear.
    EXPECT_STREQ(other->GetLinkedPath(), "C:\\art\\rogue.zce");
    EXPECT_FALSE(other->IsModified());
}

}  // namespace
