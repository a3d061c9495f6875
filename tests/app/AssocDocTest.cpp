// The document base: opening with the empty-file rule, the never-saved flag, path and
// display name, the modification time, status texts and records, the link cache and the
// notices, frames (closing, numbering, activation) and the closed notice.
#include "tests/app/AssocDocTestSupport.h"

#include "res/resource.h"

// Defines the runtime class data through which a document template creates these objects. It must
// stand in exactly one source file of the program, and in the namespace of the classes, so outside
// the unnamed one below.
IMPLEMENT_DYNCREATE(CBaseTestDoc, CAssocDoc)
IMPLEMENT_DYNCREATE(CBaseTestView, CView)

namespace {

// Remembers what the update handler enabled.
class RecordingCmdUI : public CCmdUI
{
public:
    // Neither TRUE nor FALSE until Enable is called, so an EXPECT_FALSE on it also fails when the
    // handler did nothing.
    BOOL m_enabled = -1;
    // Does not call the base, which would look for a menu or control to change; the tests have
    // none.
    void Enable(BOOL bOn) override { m_enabled = bOn; }
};

TEST_F(AssocDocTest, OpenReadsTheFileAndLeavesTheDocumentNeitherModifiedNorNew)
{
    CBaseTestDoc* doc = OpenWith("a.tdc", "hello");
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->m_text, "hello");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->IsNew());
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(AssocDocTest, AnEmptyFileIsReportedAsDamagedAndGivesNoDocument)
{
    const std::string path = m_folder.Write("empty.tdc", {});
    EXPECT_EQ(m_template->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(DocumentCount(), 0);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(std::string(m_boxes.Last().text), path + "\n\nUnknown format or damaged file.");
    EXPECT_EQ(m_boxes.Last().type & MB_ICONMASK, (UINT)MB_ICONERROR);
    EXPECT_TRUE(DeleteFileA(path.c_str()));  // released
}

TEST_F(AssocDocTest, APathOf260CharactersOrMoreIsRefusedBeforeAnyRead)
{
    std::string path = m_folder.Folder() + "\\";
    // Fills the path up to exactly 260 characters, the shortest length refused: a folder part of
    // 40 gets a name of 220.
    path += std::string(260 - path.size(), 'n');
    // Created without a frame and opened by a direct call, so a refusal leaves the object alive
    // for inspection. The test owns it and deletes it at the end.
    auto* doc = static_cast<CBaseTestDoc*>(m_template->CreateNewDocument());
    ASSERT_NE(doc, nullptr);
    doc->m_text = "kept";
    EXPECT_FALSE(doc->OnOpenDocument(path.c_str()));
    EXPECT_STREQ(doc->m_text, "kept");  // nothing was deleted or read
    EXPECT_EQ(m_boxes.Count(), 1u);
    delete doc;
}

TEST_F(AssocDocTest, AReaderThatFailsReleasesTheFileReportsAndGivesNoDocument)
{
    const std::string path = m_folder.Path("bad.tdc");
    // This content makes the test document's reader fail part way through opening.
    WriteText(path, "throw");
    EXPECT_EQ(m_template->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(DocumentCount(), 0);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.Last().text.Find("bad.tdc"), -1);
    // Windows refuses to delete a file that is still open without delete sharing, so success shows
    // that the failed open let go of its handle.
    EXPECT_TRUE(DeleteFileA(path.c_str()));
}

TEST_F(AssocDocTest, AFileHeldByAnotherProgramIsReportedAndGivesNoDocument)
{
    const std::string path = m_folder.Path("held.tdc");
    WriteText(path, "text");
    // Another program has the file open for writing.
    HANDLE held =
        CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(m_template->OpenDocumentFile(path.c_str()), nullptr);
    CloseHandle(held);
    EXPECT_EQ(DocumentCount(), 0);
    EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(AssocDocTest, ANewDocumentIsNewUntilItIsSaved)
{
    CBaseTestDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsNew());
    AnswerFileDialogs({m_folder.Path("saved.tdc")});
    EXPECT_TRUE(doc->DoSave(nullptr));
    EXPECT_FALSE(doc->IsNew());
    // m_text was never set, so only the writer's prefix is in the file.
    EXPECT_EQ(FileText(m_folder.Path("saved.tdc")), "partial ");
}

TEST_F(AssocDocTest, EverySetModifiedFlagStampsTheModificationTime)
{
    CBaseTestDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    *doc->GetModTime() = 0;
    // The clock counts whole seconds, so the stamp may equal either bound. Having been set to 0
    // first, it can only pass if the call wrote it.
    const __int64 before = _time64(nullptr);
    doc->SetModifiedFlag(FALSE);  // the same state still stamps
    EXPECT_GE(*doc->GetModTime(), before);
    EXPECT_LE(*doc->GetModTime(), _time64(nullptr));
    EXPECT_FALSE(doc->IsModified());
    doc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(AssocDocTest, OnlyAChangedPathUpdatesTheDisplayName)
{
    CBaseTestDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    const std::string path = m_folder.Path("shown.tdc");
    // Clears whatever creating the document counted, so the checks see only the calls below.
    doc->m_pathChanges = 0;
    doc->SetPathName(path.c_str(), FALSE);
    EXPECT_EQ(doc->m_pathChanges, 1);
    // Outside a project the path is shown as it is.
    EXPECT_EQ(doc->GetDisplayName().CompareNoCase(path.c_str()), 0);
    doc->SetPathName(doc->GetPathName(), FALSE);
    // A null path counts as no change, like the same path above.
    doc->SetPathName(nullptr, FALSE);
    EXPECT_EQ(doc->m_pathChanges, 1);
}

TEST_F(AssocDocTest, TheBaseStatusTextShowsPlaceholders)
{
    // The plain base class, as a derived document may supply its own text. The call appends, so
    // "before " has to survive.
    CAssocDoc doc;
    CString text = "before ";
    doc.GetStatusText(text);
    // The two halves are parted by a plain space in English, an ideographic one (in the
    // program's code page) in Japanese.
    char space[8] = " ";
    // The converted character may take two bytes and gets no terminator. The array is zero-filled
    // after " " and its last byte is held back, so the result still ends properly.
    if (PRIMARYLANGID(GetResourceLanguage()) == LANG_JAPANESE)
        WideCharToMultiByte(CP_ACP, 0, L"\x3000", 1, space, sizeof(space) - 1, nullptr, nullptr);
    const std::string expected =
        std::string("before [ POS(---):---x--- ] [ CHR:--- ] [ PAL:-x- ]") + space + "[ --------- ]";
    EXPECT_EQ(std::string(text), expected);
}

TEST_F(AssocDocTest, StatusPanesGetTheNonEmptyTextsFromPaneOne)
{
    std::vector<std::pair<int, std::string>> written;
    // The writer is shared by all documents and this one holds references to locals, so the
    // previous writer must be put back before the test ends.
    CAssocDoc::StatusPaneWriter previous = CAssocDoc::SetStatusPaneWriter(
        [&](int pane, const CString& text) { written.emplace_back(pane, std::string(text)); });
    CAssocDoc doc;
    const CString texts[] = {"POS(1):2x3", "", "PAL:1x2", "note"};
    // Index i goes to pane i + 1: texts[0] to pane 1 and texts[2] to pane 3. The empty texts[1]
    // leaves pane 2 unwritten, and "note" lies beyond the count of 3.
    doc.SetStatusPanes(nullptr, texts, 3);
    CAssocDoc::SetStatusPaneWriter(previous);
    const std::vector<std::pair<int, std::string>> expected = {{1, "POS(1):2x3"}, {3, "PAL:1x2"}};
    EXPECT_EQ(written, expected);
}

TEST_F(AssocDocTest, StatusRecordsAreMadeComparedStoredAndFreed)
{
    CAssocDoc base;
    base.CreateStatusRecord();
    EXPECT_EQ(base.GetStatusRecord(), nullptr);
    CBaseTestStatusRecord probe;
    // A document that keeps no record reports no change, whatever it is compared with.
    EXPECT_FALSE(base.IsStatusRecordChanged(&probe));

    CBaseTestDoc doc;
    doc.CreateStatusRecord();
    ASSERT_NE(doc.GetStatusRecord(), nullptr);
    probe.x = 4;
    probe.y = 5;
    EXPECT_TRUE(doc.IsStatusRecordChanged(&probe));
    // The probe lives on the stack while the document frees its own record, so storing has to take
    // over the values and not the pointer.
    doc.StoreStatusRecord(&probe);
    EXPECT_FALSE(doc.IsStatusRecordChanged(&probe));
    doc.FreeStatusRecord();
    EXPECT_EQ(doc.GetStatusRecord(), nullptr);
    doc.CreateStatusRecord();  // freed again by the destructor
}

TEST_F(AssocDocTest, EveryFileNoticeDropsTheCachedLink)
{
    CAssocDoc linked;
    // The paths have nothing to do with the linked document: any notice drops the link, whichever
    // file it names.
    const std::function<void(CAssocDoc&)> notices[] = {
        [](CAssocDoc& d) { d.OnFileOpened("C:\\x.zcl"); },
        [](CAssocDoc& d) { d.OnFileClosed("C:\\x.zcl"); },
        [](CAssocDoc& d) { d.OnFileRenamed("C:\\x.zcl", "C:\\y.zcl"); },
        [](CAssocDoc& d) { d.ClearLink(); },
    };
    int index = 0;
    for (const auto& notice : notices) {
        CAssocDoc doc;
        doc.SetLinkedDocument(&linked);
        notice(doc);
        EXPECT_EQ(doc.GetLinkedDocument(), nullptr) << index++;
    }
}

// A scene closes its documents with no notices between them: a document whose linked
// document went must not keep pointing at it.
TEST_F(AssocDocTest, ADocumentThatGoesLeavesNoCachedLinkToItself)
{
    CAssocDoc stays;
    CAssocDoc other;
    {
        CAssocDoc goes;
        stays.SetLinkedDocument(&goes);
        other.SetLinkedDocument(&stays);
    }
    // The destructor of the linked document cleared this. The link between the two that remain is
    // left alone.
    EXPECT_EQ(stays.GetLinkedDocument(), nullptr);
    EXPECT_EQ(other.GetLinkedDocument(), &stays);
}

TEST_F(AssocDocTest, JumpToReferenceIsEnabledExactlyWhileALinkIsKnownAndActivatesIt)
{
    CBaseTestDoc* doc = NewDocument();
    CBaseTestDoc* target = NewDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(target, nullptr);
    CFrameWnd* targetFrame = FirstFrame(target);
    // Minimized so that the activation at the end can be seen as a restore.
    targetFrame->ShowWindow(SW_MINIMIZE);

    RecordingCmdUI state;
    state.m_nID = ID_JUMP_TO_REFERENCE;
    doc->OnUpdateJumpToReference(&state);
    EXPECT_FALSE(state.m_enabled);

    doc->SetLinkedDocument(target);
    doc->OnUpdateJumpToReference(&state);
    EXPECT_TRUE(state.m_enabled);
    doc->OnJumpToReference();
    EXPECT_FALSE(targetFrame->IsIconic());
}

TEST_F(AssocDocTest, ActivateFrameTakesOnlyAFrameOfTheGivenClass)
{
    CBaseTestDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CFrameWnd* frame = FirstFrame(doc);
    frame->ShowWindow(SW_MINIMIZE);
    // The frame is no MDI child, so this finds nothing to activate and must leave it minimized.
    doc->ActivateFrame(RUNTIME_CLASS(CMDIChildWnd));
    EXPECT_TRUE(frame->IsIconic());
    doc->ActivateFrame(RUNTIME_CLASS(CFrameWnd));
    EXPECT_FALSE(frame->IsIconic());
}

TEST_F(AssocDocTest, AFrameClosesWithoutAQuestionOnlyWhileAnotherWindowRemains)
{
    CBaseTestDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CFrameWnd* first = FirstFrame(doc);
    CFrameWnd* second = m_template->CreateNewFrame(doc, nullptr);
    ASSERT_NE(second, nullptr);
    m_template->InitialUpdateFrame(second, doc, TRUE);
    doc->SetModifiedFlag();

    EXPECT_TRUE(doc->CanCloseFrame(second));
    EXPECT_EQ(m_boxes.Count(), 0u);
    second->DestroyWindow();
    // -1 is the number of a document's only frame. With two open they are numbered, so closing one
    // has to renumber the one that stays.
    EXPECT_EQ(first->m_nWindow, -1);

    // Now the last window would take the modified document with it, so the question comes, and
    // Cancel keeps the frame open.
    m_boxes.Answer(IDCANCEL);
    EXPECT_FALSE(doc->CanCloseFrame(first));
    EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(AssocDocTest, ClosingADocumentTellsTheOtherDocumentsItsPathAfterItIsGone)
{
    CBaseTestDoc* closing = OpenWith("closing.tdc", "a");
    CBaseTestDoc* other = OpenWith("other.tdc", "b");
    ASSERT_NE(closing, nullptr);
    ASSERT_NE(other, nullptr);
    // Path and window handle are copied now because OnCloseDocument deletes the document, after
    // which closing must not be touched.
    const CString path = closing->GetPathName();
    HWND frame = FirstFrame(closing)->GetSafeHwnd();
    closing->OnCloseDocument();
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(DocumentCount(), 1);
    ASSERT_EQ(other->m_closedNotices.size(), 1u);
    EXPECT_EQ(other->m_closedNotices[0].CompareNoCase(path), 0);
}

}  // namespace
