// Documents, views, templates and the document manager, driven through a sample
// document/view/frame trio: new, open, save, the save-changes question, view updates,
// views moving between documents, command routing and the shell registration.
#include <gtest/gtest.h>

#include "platform/CommonDialogs.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/View.h"
#include "platform/WindowLayer.h"
#include "res/FrameworkIds.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"
#include "support/TempFiles.h"
#include "tests/platform/DocViewTestIds.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// A document whose data is one text, read and written whole.
class CSampleDoc : public CDocument
{
    // Gives the class the runtime information by which the template creates documents from
    // RUNTIME_CLASS alone.
    DECLARE_DYNCREATE(CSampleDoc)
public:
    CString m_text;
    int m_commands = 0;
    bool m_failWrite = false;  // the next write stops half-way with a disk-full error

    // Storing writes a fixed prefix before the text, so a saved "new" reads "partial new" in the
    // file. Loading takes the bytes as they are and doesn't strip the prefix.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            // Written before the possible throw, so that a failing save has already produced some
            // output.
            ar.WriteString("partial ");
            if (m_failWrite)
                AfxThrowFileException(CFileException::diskFull);
            ar.WriteString(m_text);
        } else {
            char buffer[256];
            UINT count;
            m_text.Empty();
            // Reads in blocks of up to 256 bytes until Read returns 0; the count is passed on
            // because the buffer has no terminating zero.
            while ((count = ar.Read(buffer, sizeof(buffer))) > 0)
                m_text += CString(buffer, (int)count);
            // A file with exactly this text makes the load fail with a standard C++ exception,
            // which isn't derived from the framework's exception classes.
            if (m_text == "throw")
                throw std::runtime_error("reader failed");
        }
    }
    void DeleteContents() override { m_text.Empty(); }
    void OnDocCommand() { ++m_commands; }
    // Counts the opens running, so that a document freed under its own open is seen.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override
    {
        // Raised only around the base call, so a destructor that runs in between can tell that an
        // open is still in progress.
        ++s_opening;
        const BOOL ok = CDocument::OnOpenDocument(lpszPathName);
        --s_opening;
        m_text += "";  // the document is still used after its base's open returned
        return ok;
    }
    // Looks only at the shared counter, not at which document is being opened, so the destruction
    // of an unrelated document during an open would set the flag too. The test that reads it
    // therefore works with a single document.
    ~CSampleDoc() override
    {
        if (s_opening > 0)
            s_freedWhileOpening = true;
    }
    static int s_opening;
    static bool s_freedWhileOpening;
    DECLARE_MESSAGE_MAP()
};
int CSampleDoc::s_opening = 0;
bool CSampleDoc::s_freedWhileOpening = false;
// The map chains to CDocument, so standard commands such as ID_FILE_CLOSE still find their
// handlers in the base class.
IMPLEMENT_DYNCREATE(CSampleDoc, CDocument)
BEGIN_MESSAGE_MAP(CSampleDoc, CDocument)
    ON_COMMAND(ID_TEST_DOC_COMMAND, &CSampleDoc::OnDocCommand)
END_MESSAGE_MAP()

// A view that records what it was told.
class CSampleView : public CView
{
    DECLARE_DYNCREATE(CSampleView)
public:
    int m_initialUpdates = 0;
    int m_updates = 0;
    // Starts at -1 so that a view never updated differs from one updated with hint 0.
    LPARAM m_lastHint = -1;
    CObject* m_lastObject = nullptr;
    CView* m_lastSender = nullptr;
    int m_viewCommands = 0;

    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override
    {
        ++m_initialUpdates;
        CView::OnInitialUpdate();
    }
    // Only records the call. The object pointer is kept for comparison and must not be
    // dereferenced, because one test passes a plain integer through it.
    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override
    {
        ++m_updates;
        m_lastSender = sender;
        m_lastHint = hint;
        m_lastObject = object;
    }
    void OnViewCommand() { ++m_viewCommands; }
    CSampleDoc* GetSampleDoc() const { return static_cast<CSampleDoc*>(GetDocument()); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSampleView, CView)
BEGIN_MESSAGE_MAP(CSampleView, CView)
    ON_COMMAND(ID_TEST_VIEW_COMMAND, &CSampleView::OnViewCommand)
END_MESSAGE_MAP()

CString ReadWholeFile(const CString& path)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // The marker keeps a file that can't be opened apart from an empty one, which gives an empty
    // string.
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    // One read of at most 1024 bytes is enough for the few words that these tests write.
    char buffer[1024];
    DWORD read = 0;
    ReadFile(file, buffer, sizeof(buffer), &read, nullptr);
    CloseHandle(file);
    return CString(buffer, (int)read);
}

void WriteWholeFile(const CString& path, const char* text)
{
    // CREATE_ALWAYS cuts an existing file to nothing first, so a longer old text leaves no tail.
    // The terminating zero isn't written.
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text, (DWORD)strlen(text), &written, nullptr);
    CloseHandle(file);
}

int CountFiles(const CString& folderPattern)
{
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(folderPattern, &found);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    int count = 0;
    do {
        // The pattern "*" also matches the "." and ".." entries, which are directories and must
        // not be counted.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            ++count;
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return count;
}

// Runs the trio in plain frame windows with a document manager of its own and no application
// object. The recorder stands in for message boxes, so a test can queue answers and count the
// questions.
class DocViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture keeps a plain pointer for the tests to use and never deletes the template
        // itself; it is handed to the manager below.
        m_template = new CMultiDocTemplate(IDR_TEST_SAMPLE, RUNTIME_CLASS(CSampleDoc),
                                           RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CSampleView));
        m_manager = std::make_unique<CDocManager>();
        m_manager->AddDocTemplate(m_template);
    }
    void TearDown() override
    {
        // Documents left open by a test are closed while the manager, the recorder and the folder
        // still exist; only then does the manager go.
        m_manager->CloseAllDocuments(TRUE);
        m_manager.reset();
    }

    // A null path asks the template for a new untitled document. The result may be null, which the
    // cast passes on.
    CSampleDoc* NewDocument() { return static_cast<CSampleDoc*>(m_template->OpenDocumentFile(nullptr)); }
    // Returns null for a document without views. GetNextView moves the position on, so it works on
    // a local copy.
    static CSampleView* FirstView(CDocument* doc)
    {
        POSITION pos = doc->GetFirstViewPosition();
        return pos != nullptr ? static_cast<CSampleView*>(doc->GetNextView(pos)) : nullptr;
    }
    // A second frame with its own view of doc.
    CSampleView* NewFrameFor(CDocument* doc)
    {
        CFrameWnd* frame = m_template->CreateNewFrame(doc, nullptr);
        if (frame == nullptr)
            return nullptr;
        // Creating the frame isn't enough: this call gives the new view its first update, after
        // which the frame's active view can be returned.
        m_template->InitialUpdateFrame(frame, doc, TRUE);
        return static_cast<CSampleView*>(frame->GetActiveView());
    }
    int DocumentCount() { return m_manager->GetOpenDocumentCount(); }

    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
    CMultiDocTemplate* m_template = nullptr;
    std::unique_ptr<CDocManager> m_manager;
};

TEST_F(DocViewTest, TemplateSplitsTheSevenDocumentStringFields)
{
    const struct {
        CDocTemplate::DocStringIndex index;
        const char* expected;
    } cases[] = {
        {CDocTemplate::windowTitle, ""},
        {CDocTemplate::docName, "Sample"},
        {CDocTemplate::fileNewName, "Sample"},
        {CDocTemplate::filterName, "Sample File (*.tst)"},
        {CDocTemplate::filterExt, ".tst"},
        {CDocTemplate::regFileTypeId, "TessarinTest.TST"},
        {CDocTemplate::regFileTypeName, "Tessarin Test File"},
    };
    for (const auto& c : cases) {
        CString field;
        // An empty field must return FALSE and a filled one TRUE, so the expected result is
        // derived from the first character: windowTitle gives FALSE and the other six TRUE.
        EXPECT_EQ(m_template->GetDocString(field, c.index), *c.expected != '\0') << c.index;
        EXPECT_STREQ(field, c.expected) << c.index;
    }
}

TEST_F(DocViewTest, NewDocumentsGetNumberedUntitledNamesAndAnInitialisedView)
{
    CSampleDoc* first = NewDocument();
    CSampleDoc* second = NewDocument();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The title is the template's docName followed by a running number, so the second new document
    // gets 2.
    EXPECT_STREQ(first->GetTitle(), "Sample1");
    EXPECT_STREQ(second->GetTitle(), "Sample2");
    EXPECT_TRUE(first->GetPathName().IsEmpty());
    EXPECT_FALSE(first->IsModified());
    EXPECT_EQ(first->GetDocTemplate(), m_template);

    CSampleView* view = FirstView(first);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument(), first);
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(view->m_initialUpdates, 1);
    ASSERT_NE(view->GetParentFrame(), nullptr);
    EXPECT_EQ(view->GetParentFrame()->GetActiveView(), view);
    EXPECT_EQ(DocumentCount(), 2);
}

TEST_F(DocViewTest, OpenReadsTheFileThroughSerialize)
{
    const CString path = m_folder.Path("a.tst").c_str();
    WriteWholeFile(path, "hello");
    auto* doc = static_cast<CSampleDoc*>(m_manager->OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->m_text, "hello");
    // Compared without regard to case, because Windows paths that differ only in case name the
    // same file.
    EXPECT_EQ(doc->GetPathName().CompareNoCase(path), 0);
    EXPECT_STREQ(doc->GetTitle(), "a.tst");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(DocViewTest, OpeningTheSameFileTwiceGivesTheOpenDocument)
{
    const CString path = m_folder.Path("a.tst").c_str();
    WriteWholeFile(path, "hello");
    CDocument* first = m_manager->OpenDocumentFile(path);
    // Another spelling of the same path still finds the open document.
    CString other = path;
    other.MakeUpper();
    CDocument* second = m_manager->OpenDocumentFile(other);
    // The same pointer and a count of 1 together show that no second document was made.
    EXPECT_EQ(first, second);
    EXPECT_EQ(DocumentCount(), 1);
}

TEST_F(DocViewTest, OpeningAMissingFileReportsAndLeavesNoDocument)
{
    EXPECT_EQ(m_manager->OpenDocumentFile(m_folder.Path("missing.tst").c_str()), nullptr);
    EXPECT_EQ(DocumentCount(), 0);
    // Exactly one message: the failure must not be reported again on its way out through the
    // template and the manager.
    EXPECT_EQ(m_boxes.Count(), 1u);
}

TEST_F(DocViewTest, AReaderThatFailsInAnyWayLeavesNoDocumentAndTheFileFree)
{
    const CString path = m_folder.Path("bad.tst").c_str();
    // This content makes Serialize throw a std::runtime_error, so the open must cope with more
    // than its own file and archive exceptions.
    WriteWholeFile(path, "throw");
    EXPECT_EQ(m_manager->OpenDocumentFile(path), nullptr);
    EXPECT_EQ(DocumentCount(), 0);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.Last().text.Find("bad.tst"), -1);
    EXPECT_TRUE(DeleteFileA(path));  // no handle was left open on it
}

TEST_F(DocViewTest, SaveWritesThroughSerializeAndClearsTheModifiedFlag)
{
    const CString path = m_folder.Path("a.tst").c_str();
    WriteWholeFile(path, "old");
    auto* doc = static_cast<CSampleDoc*>(m_manager->OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    doc->m_text = "new";
    doc->SetModifiedFlag();
    EXPECT_TRUE(doc->DoFileSave());
    // The prefix comes from Serialize, so the result proves that the save went through it and
    // replaced the old content.
    EXPECT_STREQ(ReadWholeFile(path), "partial new");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(CountFiles(m_folder.Path("*").c_str()), 1);  // no temporary file left behind
}

TEST_F(DocViewTest, AFailedSaveKeepsTheSavedFileAndLeavesNoTemporaryFile)
{
    const CString path = m_folder.Path("a.tst").c_str();
    WriteWholeFile(path, "original");
    auto* doc = static_cast<CSampleDoc*>(m_manager->OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    doc->m_text = "changed";
    doc->SetModifiedFlag();
    // Serialize now throws after writing its prefix. The file must still read "original"
    // afterwards, so the unfinished output may not go into the saved file itself.
    doc->m_failWrite = true;
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_STREQ(ReadWholeFile(path), "original");
    EXPECT_EQ(CountFiles(m_folder.Path("*").c_str()), 1);
    // The flag must stay set, because the change exists only in memory and has still to be saved.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(m_boxes.Count(), 1u);  // the failure was reported
}

TEST_F(DocViewTest, SaveModifiedFollowsTheAnswer)
{
    // Yes saves and clears the flag. No lets the caller go on but leaves both file and flag as
    // they were, and only Cancel returns FALSE.
    const struct {
        int answer;
        BOOL result;
        const char* fileAfter;
        BOOL modifiedAfter;
    } cases[] = {
        {IDYES, TRUE, "partial edited", FALSE},
        {IDNO, TRUE, "saved", TRUE},
        {IDCANCEL, FALSE, "saved", TRUE},
    };
    for (const auto& c : cases) {
        const CString path = m_folder.Path("q.tst").c_str();
        WriteWholeFile(path, "saved");
        auto* doc = static_cast<CSampleDoc*>(m_manager->OpenDocumentFile(path));
        ASSERT_NE(doc, nullptr);
        doc->m_text = "edited";
        doc->SetModifiedFlag();
        m_boxes.Clear();
        // The answer is queued before the call, because the question is asked and answered inside
        // SaveModified.
        m_boxes.Answer(c.answer);
        EXPECT_EQ(doc->SaveModified(), c.result) << c.answer;
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_STREQ(m_boxes.Last().text, "Save changes to q.tst?");
        EXPECT_EQ(m_boxes.Last().type & MB_TYPEMASK, (UINT)MB_YESNOCANCEL);
        EXPECT_STREQ(ReadWholeFile(path), c.fileAfter) << c.answer;
        EXPECT_EQ(doc->IsModified(), c.modifiedAfter) << c.answer;
        // The next case uses the same path, so this document has to be closed or the open would
        // just hand it back with its old text. Clearing the flag first leaves nothing to ask
        // about. The pointer must not be used after the close.
        doc->SetModifiedFlag(FALSE);
        doc->OnCloseDocument();
    }
}

TEST_F(DocViewTest, AnUnmodifiedDocumentIsNotAsked)
{
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(DocViewTest, SaveAsAsksForANameWithTheTemplateFilter)
{
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->m_text = "fresh";
    const CString target = m_folder.Path("chosen.tst").c_str();
    CString title, filter, proposal;
    // The hook takes the place of the file dialog: it notes what the dialog would show, sets a
    // path and answers OK. It captures locals by reference, so the previous hook is put back
    // straight after the save.
    FileDialogHook previous = SetFileDialogHook([&](CFileDialog& dialog) -> INT_PTR {
        title = dialog.GetTitle();
        filter = dialog.GetFilterText();
        // Copied before SetResultPath sets the chosen path.
        proposal = dialog.m_ofn.lpstrFile;
        dialog.SetResultPath(target);
        return IDOK;
    });
    const BOOL saved = doc->DoFileSave();  // no path yet: asks
    SetFileDialogHook(previous);
    EXPECT_TRUE(saved);
    EXPECT_STREQ(title, "Save As");
    EXPECT_STREQ(filter, "Sample File (*.tst)|*.tst|All Files (*.*)|*.*||");
    // The proposed name is the untitled title with the template's extension added: "Sample1" and
    // ".tst".
    EXPECT_STREQ(proposal, "Sample1.tst");
    EXPECT_EQ(doc->GetPathName().CompareNoCase(target), 0);
    EXPECT_STREQ(ReadWholeFile(target), "partial fresh");
}

TEST_F(DocViewTest, CancellingTheSaveDialogSavesNothing)
{
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    FileDialogHook previous = SetFileDialogHook([](CFileDialog&) -> INT_PTR { return IDCANCEL; });
    // A null path makes DoSave ask for a name. The hook answers Cancel, so the call fails and the
    // document must remain without a path.
    EXPECT_FALSE(doc->DoSave(nullptr));
    SetFileDialogHook(previous);
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
}

TEST_F(DocViewTest, UpdateAllViewsReachesEveryViewButTheSender)
{
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CSampleView* first = FirstView(doc);
    CSampleView* second = NewFrameFor(doc);
    ASSERT_NE(second, nullptr);
    // Creating the frames may already have updated the views, so both counts start again from
    // zero.
    first->m_updates = second->m_updates = 0;

    // An integer travels in the object argument as a pointer-sized value.
    const INT_PTR wide = (INT_PTR)0x123456789LL;
    doc->UpdateAllViews(first, 7, reinterpret_cast<CObject*>(wide));
    EXPECT_EQ(first->m_updates, 0);
    EXPECT_EQ(second->m_updates, 1);
    EXPECT_EQ(second->m_lastSender, first);
    EXPECT_EQ(second->m_lastHint, 7);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(second->m_lastObject), wide);

    // With no sender there is no view to leave out: the first goes from 0 to 1 and the second from
    // 1 to 2.
    doc->UpdateAllViews(nullptr);
    EXPECT_EQ(first->m_updates, 1);
    EXPECT_EQ(second->m_updates, 2);
}

TEST_F(DocViewTest, FramesOfOneDocumentAreNumbered)
{
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CFrameWnd* firstFrame = FirstView(doc)->GetParentFrame();
    // -1 means that the frame is the document's only one and carries no number. A second frame
    // turns the pair into 1 and 2, and destroying it brings the first back to -1.
    EXPECT_EQ(firstFrame->m_nWindow, -1);
    CSampleView* second = NewFrameFor(doc);
    ASSERT_NE(second, nullptr);
    CFrameWnd* secondFrame = second->GetParentFrame();
    EXPECT_EQ(firstFrame->m_nWindow, 1);
    EXPECT_EQ(secondFrame->m_nWindow, 2);

    // Closing one of the two frames asks nothing, even with changes.
    doc->SetModifiedFlag();
    EXPECT_TRUE(doc->CanCloseFrame(secondFrame));
    EXPECT_EQ(m_boxes.Count(), 0u);
    secondFrame->DestroyWindow();
    EXPECT_EQ(firstFrame->m_nWindow, -1);
    // Cleared so that the close in TearDown finds no change to ask about.
    doc->SetModifiedFlag(FALSE);
}

TEST_F(DocViewTest, AViewMovedToAnotherDocumentSurvivesTheFirstDocumentsClose)
{
    CSampleDoc* first = NewDocument();
    CSampleDoc* second = NewDocument();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    CSampleView* kept = FirstView(first);
    CSampleView* moved = NewFrameFor(first);
    ASSERT_NE(moved, nullptr);
    // The handles are taken before the close, because the kept view and its frame can't be used
    // once they are destroyed.
    HWND keptFrame = kept->GetParentFrame()->GetSafeHwnd();
    HWND movedFrame = moved->GetParentFrame()->GetSafeHwnd();

    // AddView moves the view: it leaves the first document's list and joins the second's. The
    // close that follows must therefore destroy only the frame of the view that stayed.
    second->AddView(moved);
    EXPECT_EQ(moved->GetDocument(), second);
    first->OnCloseDocument();

    EXPECT_FALSE(IsWindow(keptFrame));
    EXPECT_TRUE(IsWindow(movedFrame));
    EXPECT_EQ(moved->GetDocument(), second);
    EXPECT_EQ(DocumentCount(), 1);
}

TEST_F(DocViewTest, AFrameThatAlsoShowsAMovedViewIsNotDestroyed)
{
    CSampleDoc* first = NewDocument();
    CSampleDoc* second = NewDocument();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    CSampleView* own = FirstView(first);
    CFrameWnd* frame = own->GetParentFrame();
    // A second pane in the same frame, then handed to the other document.
    CCreateContext context;
    context.m_pCurrentDoc = first;
    context.m_pNewViewClass = RUNTIME_CLASS(CSampleView);
    // The context tells the frame which document and view class to use. The first pane ID already
    // belongs to the frame's own view, so the next one is taken.
    auto* pane = static_cast<CSampleView*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
    ASSERT_NE(pane, nullptr);
    second->AddView(pane);

    first->OnCloseDocument();
    // The frame still shows a view of the second document, so the close of the first may not take
    // it away. The count of 1 below is the second document.
    ASSERT_TRUE(IsWindow(frame->GetSafeHwnd()));
    EXPECT_EQ(pane->GetDocument(), second);
    EXPECT_EQ(own->GetDocument(), nullptr);  // let go, not destroyed with the frame
    EXPECT_EQ(DocumentCount(), 1);
    // The frame has outlived the document that it was made for, so the test destroys it itself.
    frame->DestroyWindow();
}

TEST_F(DocViewTest, CommandsRouteFromTheFrameThroughTheViewToTheDocument)
{
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CSampleView* view = FirstView(doc);
    CFrameWnd* frame = view->GetParentFrame();

    // Both commands go to the frame, which has no handler for these test commands; they must
    // travel on to the view and the document. A count of exactly 1 also rules out a command
    // handled twice.
    frame->SendMessage(WM_COMMAND, ID_TEST_DOC_COMMAND);
    frame->SendMessage(WM_COMMAND, ID_TEST_VIEW_COMMAND);
    EXPECT_EQ(doc->m_commands, 1);
    EXPECT_EQ(view->m_viewCommands, 1);

    // The document's own standard command, from the frame: Close.
    HWND frameWindow = frame->GetSafeHwnd();
    frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_FALSE(IsWindow(frameWindow));
    EXPECT_EQ(DocumentCount(), 0);
}

TEST_F(DocViewTest, ClosingTheLastFrameOfAModifiedDocumentAsksFirst)
{
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CFrameWnd* frame = FirstView(doc)->GetParentFrame();
    HWND frameWindow = frame->GetSafeHwnd();
    doc->SetModifiedFlag();

    // Cancel must leave the frame, the document and its change in place, so the second WM_CLOSE
    // below asks once more. The recorder isn't cleared in between, which is why the count ends at
    // 2.
    m_boxes.Answer(IDCANCEL);
    frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(IsWindow(frameWindow));
    EXPECT_EQ(DocumentCount(), 1);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_STREQ(m_boxes.Last().text, "Save changes to Sample1?");

    m_boxes.Answer(IDNO);
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(IsWindow(frameWindow));
    EXPECT_EQ(DocumentCount(), 0);
    EXPECT_EQ(m_boxes.Count(), 2u);
}

TEST_F(DocViewTest, SaveAllModifiedStopsAtTheFirstCancel)
{
    CSampleDoc* first = NewDocument();
    CSampleDoc* second = NewDocument();
    first->SetModifiedFlag();
    second->SetModifiedFlag();
    // With two changed documents, a single question proves that the Cancel for the first one kept
    // the second from being asked.
    m_boxes.Answer(IDCANCEL);
    EXPECT_FALSE(m_manager->SaveAllModified());
    EXPECT_EQ(m_boxes.Count(), 1u);
    // No leaves the modified flags set, so both documents are asked about again: one earlier
    // question and two new ones make 3.
    m_boxes.Answer(IDNO);
    m_boxes.Answer(IDNO);
    EXPECT_TRUE(m_manager->SaveAllModified());
    EXPECT_EQ(m_boxes.Count(), 3u);
    // The flags survived the answer No, so they are cleared here for the close in TearDown.
    first->SetModifiedFlag(FALSE);
    second->SetModifiedFlag(FALSE);
}

TEST_F(DocViewTest, ADocumentClosedByTheMessageOfItsFailedOpenLivesUntilTheOpenReturns)
{
    const CString path = m_folder.Path("bad.tst").c_str();
    // Serialize throws on this text, so the open fails and shows its message; the closers run
    // while that message is up.
    WriteWholeFile(path, "throw");
    // What a message loop may run while the failure is shown: everything closed (the main
    // window closing, an open that closes every document), or the new document's frame gone.
    const std::function<void(CMultiDocTemplate*, CDocManager*)> closers[] = {
        [](CMultiDocTemplate*, CDocManager* manager) { manager->CloseAllDocuments(FALSE); },
        [](CMultiDocTemplate* tmpl, CDocManager*) {
            // The document isn't returned to the caller yet, so it is looked up in the template's
            // list, where it already stands during its open.
            POSITION pos = tmpl->GetFirstDocPosition();
            CDocument* opening = pos != nullptr ? tmpl->GetNextDoc(pos) : nullptr;
            ASSERT_NE(opening, nullptr);
            CSampleView* view = FirstView(opening);
            ASSERT_NE(view, nullptr);
            view->GetParentFrame()->DestroyWindow();
        },
    };
    for (const auto& close : closers) {
        // The flag is static and would otherwise carry a failure from one closer into the next.
        CSampleDoc::s_freedWhileOpening = false;
        m_boxes.Clear();
        // The callback runs inside the message box, while OnOpenDocument is still on the stack. It
        // refers to the loop variable, so it is removed after the open.
        m_boxes.WhileAsked([&] { close(m_template, m_manager.get()); });
        EXPECT_EQ(m_manager->OpenDocumentFile(path), nullptr);
        m_boxes.WhileAsked(nullptr);
        EXPECT_EQ(m_boxes.Count(), 1u);
        // The flag is set if a document's destructor ran between the two changes of s_opening,
        // that is, before its base's open had returned.
        EXPECT_FALSE(CSampleDoc::s_freedWhileOpening);
        EXPECT_EQ(DocumentCount(), 0);
        // The failed open must leave no document call marked as running, whichever way the
        // document was closed.
        EXPECT_FALSE(CDocument::IsAnyCallRunning());
    }
    EXPECT_TRUE(DeleteFileA(path));
}

TEST_F(DocViewTest, AFrameAskedToCloseWhileADocumentCallRunsClosesWhenTheCallHasReturned)
{
    CSampleDoc* other = NewDocument();
    ASSERT_NE(other, nullptr);
    const HWND otherFrame = FirstView(other)->GetParentFrame()->GetSafeHwnd();
    const CString path = m_folder.Path("bad.tst").c_str();
    WriteWholeFile(path, "throw");
    bool stillThereInside = false;
    // The close request is sent from inside the failing open's message. At that moment two
    // documents exist, the other one and the one being opened, and the close must not take effect
    // yet.
    m_boxes.WhileAsked([&] {
        ::SendMessageA(otherFrame, WM_CLOSE, 0, 0);
        stillThereInside = ::IsWindow(otherFrame) != FALSE && DocumentCount() == 2;
    });
    EXPECT_EQ(m_manager->OpenDocumentFile(path), nullptr);
    m_boxes.WhileAsked(nullptr);
    EXPECT_TRUE(stillThereInside);
    // Even after the open has returned the frame is still there, because the delayed close needs
    // the message loop to run.
    EXPECT_TRUE(::IsWindow(otherFrame));
    PumpMessages();  // the close waited for the open and comes now
    EXPECT_FALSE(::IsWindow(otherFrame));
    EXPECT_EQ(DocumentCount(), 0);
}

TEST_F(DocViewTest, ADocumentClosedDuringItsOwnCloseQuestionIsClosedOnce)
{
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    CFrameWnd* frame = FirstView(doc)->GetParentFrame();
    const HWND frameWindow = frame->GetSafeHwnd();
    // The question's loop runs a close of everything before the answer No comes.
    m_boxes.WhileAsked([this] { m_manager->CloseAllDocuments(FALSE); });
    m_boxes.Answer(IDNO);
    frame->SendMessage(WM_CLOSE);
    m_boxes.WhileAsked(nullptr);
    EXPECT_FALSE(::IsWindow(frameWindow));
    EXPECT_EQ(DocumentCount(), 0);
}

TEST_F(DocViewTest, RegisterShellFileTypesWritesTheClassesRoot)
{
    m_manager->RegisterShellFileTypes(FALSE);
    // RegQueryValueA reads the unnamed default value of a key, which is where file type entries
    // keep their data.
    auto read = [](const char* key) {
        char value[512] = {};
        LONG size = sizeof(value);
        if (RegQueryValueA(HKEY_CLASSES_ROOT, key, value, &size) != ERROR_SUCCESS)
            return CString("<missing>");
        return CString(value);
    };
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    // The extension key points to the type ID, and the keys under that ID hold the name, open
    // command and icon. Only EXPECT checks are used here, so the deletions at the end run even
    // after a mismatch.
    EXPECT_STREQ(read(".tst"), "TessarinTest.TST");
    EXPECT_STREQ(read("TessarinTest.TST"), "Tessarin Test File");
    // Both the program path and the %1 file argument are quoted, so that paths with spaces arrive
    // in one piece.
    EXPECT_STREQ(read("TessarinTest.TST\\shell\\open\\command"), "\"" + CString(module) + "\" \"%1\"");
    EXPECT_STREQ(read("TessarinTest.TST\\DefaultIcon"), CString(module) + ",1");
    // The test writes to the real registry, so both keys are removed again with their subkeys.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "TessarinTest.TST");
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ".tst");
}

}  // namespace

namespace {

// The same trio in MDI child frames inside a main MDI frame of a running application.
class MdiDocViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture never deletes this object; TearDown only destroys its window.
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Main"));
        m_main->ShowWindow(SW_SHOW);  // frames count only while they can be seen
        // Set before a document is opened, because the child frames are created inside this main
        // window.
        m_app.m_pMainWnd = m_main;
        m_template = new CMultiDocTemplate(IDR_TEST_SAMPLE, RUNTIME_CLASS(CSampleDoc),
                                           RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CSampleView));
        m_app.AddDocTemplate(m_template);
    }
    void TearDown() override
    {
        // The documents and their child frames go first, then the main window that holds them, and
        // last the application's pointer to it, which must not outlive the window.
        m_app.CloseAllDocuments(TRUE);
        m_main->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }
    static CString Caption(CFrameWnd* frame)
    {
        CString text;
        frame->GetWindowText(text);
        return text;
    }

    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
    CWinApp m_app;
    CMDIFrameWnd* m_main = nullptr;
    CMultiDocTemplate* m_template = nullptr;
};

TEST_F(MdiDocViewTest, ChildFramesAreNumberedAndAnOpenFileIsActivatedAgain)
{
    const CString path = m_folder.Path("m.tst").c_str();
    WriteWholeFile(path, "text");
    auto* doc = static_cast<CSampleDoc*>(m_app.OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    POSITION pos = doc->GetFirstViewPosition();
    CFrameWnd* first = doc->GetNextView(pos)->GetParentFrame();
    // Confirms the frame's real class, on which the static_cast in the last comparison relies.
    ASSERT_TRUE(first->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)));
    EXPECT_STREQ(Caption(first), "m.tst");

    CFrameWnd* second = m_template->CreateNewFrame(doc, nullptr);
    ASSERT_NE(second, nullptr);
    m_template->InitialUpdateFrame(second, doc, TRUE);
    // A single frame shows the bare title. A second one changes the first frame's caption too, so
    // both are checked.
    EXPECT_STREQ(Caption(first), "m.tst:1");
    EXPECT_STREQ(Caption(second), "m.tst:2");

    // Brings the second frame to the front, so that the return to the first frame below can only
    // come from opening the file again.
    m_main->MDIActivate(second);
    EXPECT_EQ(m_app.OpenDocumentFile(path), doc);  // opened already: shown, not read again
    EXPECT_EQ(m_main->MDIGetActive(), static_cast<CMDIChildWnd*>(first));
    EXPECT_EQ(m_app.m_pDocManager->GetOpenDocumentCount(), 1);
}

}  // namespace
