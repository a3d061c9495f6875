// The scene document and its file: what a saved scene holds, what reopening it brings back,
// how damaged files are read, how long comments are cut, and the scene's save question.
#include "OpenDocumentsTestSupport.h"

#include "docbase/AskSaveDialog.h"
#include "app/SceneDoc.h"
#include "framework/CadChildWnd.h"
#include "framework/CadScrollView.h"
#include "support/MessagePump.h"
#include "res/resource.h"

#include <string>
#include <vector>

// A scene whose save-changes question answers from the test.
class CTestSceneDoc : public CSceneDoc
{
    // Gives the class the runtime class object that SetUp installs in the scene template, so that
    // the framework itself creates this type when a scene is opened or made.
    DECLARE_DYNCREATE(CTestSceneDoc)
public:
    // Static because the framework creates the document: a test can choose the answer before any
    // instance exists, and the choice holds for whichever scene is asked.
    static int s_answer;  // CAskSaveDialog::Answer
    static int s_asked;   // questions shown

protected:
    // Takes the place of the real dialog, so no window waits for input. The count goes up before
    // the answer is returned, so a Cancel is counted as well.
    int AskSaveChanges() override
    {
        ++s_asked;
        return s_answer;
    }
};
int CTestSceneDoc::s_answer = CAskSaveDialog::answerCancel;
int CTestSceneDoc::s_asked = 0;
IMPLEMENT_DYNCREATE(CTestSceneDoc, CSceneDoc)

namespace {

std::string TextOf(const std::vector<BYTE>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Adds real scene documents to the fixture's link test documents. Scenes are opened and made
// through the scene template, as the framework does it, so the tests cover reading, writing and
// closing together.
class SceneDocTest : public OpenDocumentsFixture
{
protected:
    void SetUp() override
    {
        // Must come first: the next line changes a template that the base class has set up.
        OpenDocumentsFixture::SetUp();
        // From here on OpenDocumentFile on the scene template creates CTestSceneDoc, both for a
        // path and for a new scene.
        m_templates[kindScene]->m_pDocClass = RUNTIME_CLASS(CTestSceneDoc);
        // The statics outlive a test, so they are set back here. Cancel is the starting answer,
        // and a test that wants another one sets it.
        CTestSceneDoc::s_answer = CAskSaveDialog::answerCancel;
        CTestSceneDoc::s_asked = 0;
    }
    void TearDown() override
    {
        OpenDocumentsFixture::TearDown();
        // Files go before folders, because RemoveDirectoryA removes only an empty folder.
        for (auto it = m_extraFiles.rbegin(); it != m_extraFiles.rend(); ++it)
            DeleteFileA(it->c_str());
        // Newest first, so that a nested folder is removed before the folder that holds it. In
        // creation order the outer one would still contain the inner one and stay on disk.
        for (auto it = m_extraFolders.rbegin(); it != m_extraFolders.rend(); ++it)
            RemoveDirectoryA(it->c_str());
    }

    // Null means either that the open failed or that the document is not a CSceneDoc. The damaged
    // file test relies on the null.
    CSceneDoc* OpenScene(const std::string& path)
    {
        return dynamic_cast<CSceneDoc*>(m_templates[kindScene]->OpenDocumentFile(path.c_str()));
    }
    // A null path asks the template for a new, untitled document instead of reading a file.
    CSceneDoc* NewScene()
    {
        return dynamic_cast<CSceneDoc*>(m_templates[kindScene]->OpenDocumentFile(nullptr));
    }
    // The cast is unchecked, so the kind must be one whose template creates CLinkTestDoc. Scenes
    // go through OpenScene instead.
    CLinkTestDoc* OpenDoc(DocKind kind, const std::string& path)
    {
        return static_cast<CLinkTestDoc*>(m_templates[kind]->OpenDocumentFile(path.c_str()));
    }
    CLinkTestDoc* FirstDoc(DocKind kind)
    {
        POSITION pos = m_templates[kind]->GetFirstDocPosition();
        return pos != nullptr ? static_cast<CLinkTestDoc*>(m_templates[kind]->GetNextDoc(pos)) : nullptr;
    }
    // Paths come in the order of the template's document list, and tests compare whole vectors, so
    // a wrong order or an extra document fails as well as a missing one.
    std::vector<CString> PathsOf(DocKind kind)
    {
        std::vector<CString> paths;
        POSITION pos = m_templates[kind]->GetFirstDocPosition();
        // GetNextDoc moves pos on and sets it to null after the last document, which ends the
        // loop. With no documents the result is empty.
        while (pos != nullptr)
            paths.push_back(m_templates[kind]->GetNextDoc(pos)->GetPathName());
        return paths;
    }
    // A scene file with the given layout list lines (after the header line).
    std::string WriteScene(const std::string& name, const std::vector<std::string>& lines,
                           const std::string& tail = "")
    {
        std::string text = std::string(CTessarinApp::SceneLayoutHeader) + "\n";
        text += "#PROPLIST.VER 100/LINE " + std::to_string(lines.size()) + "\r\n";
        for (const std::string& line : lines)
            text += line + "\r\n";
        // The tail follows the counted lines and is not part of the count, which is how a second
        // section with its own header is added.
        text += tail;
        return m_folder.Write(name, std::vector<BYTE>(text.begin(), text.end()));
    }
    // The qualified call runs CDocManager's own version, past any override in the manager's class.
    // It closes the documents without asking whether to save them, so modified ones do not stop
    // it.
    void CloseEverything() { m_manager->CDocManager::CloseAllDocuments(TRUE); }
    // CreateDirectoryA makes one level only, so for a nested name the outer folder must have been
    // made first.
    std::string MakeSubfolder(const std::string& name)
    {
        const std::string path = m_folder.Path(name);
        CreateDirectoryA(path.c_str(), nullptr);
        m_extraFolders.push_back(path);
        return path;
    }
    // Writes a document file with three empty fields and the body after "B=", in a folder made by
    // the test, and notes the path for deletion in TearDown.
    std::string WriteIn(const std::string& folder, const std::string& name, const std::string& body)
    {
        const std::string path = folder + "\\" + name;
        const std::string text = "P=\nC=\nL=\nB=" + body + "\n";
        WriteBytes(path, std::vector<BYTE>(text.begin(), text.end()));
        m_extraFiles.push_back(path);
        return path;
    }

    // Both lists are kept in creation order, because TearDown walks them backwards.
    std::vector<std::string> m_extraFiles, m_extraFolders;
};

// Saves a scene over three open documents, checks the text on disk, then closes everything and
// opens the file again, so both directions are tested against the same data.
TEST_F(SceneDocTest, SavedSceneReopensItsDocumentsAndComment)
{
    const std::string palette1 = WriteDoc("one.zcl", "1");
    const std::string palette2 = WriteDoc("two.zcl", "2");
    const std::string preview = WriteDoc("show.zpv", "p");
    ASSERT_NE(OpenDoc(kindPalette, palette1), nullptr);
    ASSERT_NE(OpenDoc(kindPalette, palette2), nullptr);
    ASSERT_NE(OpenDoc(kindPreview, preview), nullptr);
    CSceneDoc* scene = NewScene();
    ASSERT_NE(scene, nullptr);
    // Holds what a line based file could spoil: a line break, a percent sign, a "#" and bytes
    // above 0x7f.
    const CString comment = "two palettes\r\nand a preview: 100% \x93\xfa\x96\x7b #1";
    scene->SetComment(comment);
    const std::string scenePath = m_folder.Path("work.zsn");
    ASSERT_TRUE(scene->OnSaveDocument(scenePath.c_str()));

    const std::string text = TextOf(ReadBytes(scenePath));
    // Position 0 means that nothing stands before the header line, and that the property list
    // starts right on the next line.
    EXPECT_EQ(0u, text.find(std::string(CTessarinApp::SceneLayoutHeader) + "\n#PROPLIST.VER 100/LINE "));
    // The palettes lie in the scene's own folder, so their stored names carry no folder part.
    // Entries are numbered in the order in which the documents were opened.
    EXPECT_NE(std::string::npos, text.find("PALETTE.DOCUMENT0\t=\tone.zcl"));
    EXPECT_NE(std::string::npos, text.find("PALETTE.DOCUMENT1\t=\ttwo.zcl"));
    EXPECT_NE(std::string::npos, text.find("PREVIEW.DOCUMENT0\t=\tshow.zpv"));
    EXPECT_NE(std::string::npos, text.find("FILE.VERSION\t=\t1"));
    // The comment has a section of its own after the layout list, with a separate header and a
    // list of one line.
    EXPECT_NE(std::string::npos, text.find("\nTessarin Scene format version 1.00\n#PROPLIST.VER 100/LINE 1"));
    // In the comment spaces are escaped too, and CR LF becomes %0d%0a, so that a comment of
    // several lines stays on one line of the file.
    EXPECT_NE(std::string::npos, text.find("Scene.Comment\t=\ttwo%20palettes%0d%0aand%20a%20preview"));

    // Without this the documents would still be open, and finding them later would say nothing
    // about the reopened scene.
    CloseEverything();
    ASSERT_EQ(0, CountDocs(kindPalette));
    CSceneDoc* reopened = OpenScene(scenePath);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(comment, reopened->GetComment());
    // Putting the comment back while reading must not count as a change, or a scene just opened
    // would ask to be saved.
    EXPECT_FALSE(reopened->IsModified());
    const std::vector<CString> palettes = PathsOf(kindPalette);
    ASSERT_EQ(2u, palettes.size());
    EXPECT_EQ(CString(palette1.c_str()), palettes[0]);
    EXPECT_EQ(CString(palette2.c_str()), palettes[1]);
    EXPECT_EQ(std::vector<CString>{CString(preview.c_str())}, PathsOf(kindPreview));
    EXPECT_EQ(0u, m_boxes.Count());

    // Closing the scene closes every document with it.
    reopened->OnCloseDocument();
    EXPECT_EQ(0, CountDocs(kindPalette));
    EXPECT_EQ(0, CountDocs(kindPreview));
    EXPECT_EQ(0, CountDocs(kindScene));
}

// Carries a path with "#", "%" and double-byte characters in both folder and file name through a
// save and a reopen.
TEST_F(SceneDocTest, FolderNamesWithHashAndJapaneseSurvive)
{
    // "#" would cut a raw value; the Japanese name is the same bytes in either code page.
    const std::string folder = MakeSubfolder("scene #1 \x93\xfa\x96\x7b");
    // Lies inside the folder made just above, so the order of these two calls matters both here
    // and in TearDown.
    const std::string materials = MakeSubfolder("scene #1 \x93\xfa\x96\x7b\\50% #2");
    const std::string palette = WriteIn(materials, "\x93\xfa#.zcl", "j");
    ASSERT_NE(OpenDoc(kindPalette, palette), nullptr);
    CSceneDoc* scene = NewScene();
    ASSERT_NE(scene, nullptr);
    const std::string scenePath = folder + "\\a#b.zsn";
    // Noted before the save, so that the file is deleted even when a later assertion ends the
    // test.
    m_extraFiles.push_back(scenePath);
    ASSERT_TRUE(scene->OnSaveDocument(scenePath.c_str()));
    // The leading tab shows that the value starts right here, relative to the scene's folder. "%"
    // becomes %25 and "#" becomes %23, while the space, the backslash and the high bytes stay as
    // they are, unlike the space in a comment.
    EXPECT_NE(std::string::npos, TextOf(ReadBytes(scenePath)).find("\t50%25 %232\\\x93\xfa%23.zcl"));

    CloseEverything();
    ASSERT_NE(OpenScene(scenePath), nullptr);
    EXPECT_EQ(std::vector<CString>{CString(palette.c_str())}, PathsOf(kindPalette));
    EXPECT_EQ(0u, m_boxes.Count());
}

// Checks the cut on its own first, then through a saved and reopened scene.
TEST_F(SceneDocTest, LongCommentsAreCutWithoutSplittingALineBreakOrCharacter)
{
    struct Case {
        std::string comment;
        // Length after the cut, in bytes rather than characters.
        size_t kept;
    };
    const std::string a7999(7999, 'a');
    // The limit is 8000 bytes. With 7999 letters before a CR LF, a cut at 8000 would leave a lone
    // CR, and before a two-byte character it would leave half of it, so both keep 7999. With a
    // plain "b" at that place the text is cut at exactly 8000, and texts within the limit are
    // unchanged.
    const Case cases[] = {
        {std::string(8000, 'a'), 8000},
        {std::string(8001, 'a'), 8000},
        {a7999 + "\r\nmore", 7999},
        {a7999 + "\x93\xfa", 7999},
        {a7999 + "b" + std::string(50, 'c'), 8000},
        {"short", 5},
    };
    for (const Case& c : cases) {
        const CString cut = CSceneDoc::CutComment(CString(c.comment.c_str()));
        EXPECT_EQ(c.kept, (size_t)cut.GetLength()) << c.comment.size();
        // The kept part must be the start of the comment unchanged, not merely a text of the right
        // length.
        EXPECT_EQ(CString(c.comment.substr(0, c.kept).c_str()), cut);
    }

    CSceneDoc* scene = NewScene();
    ASSERT_NE(scene, nullptr);
    // One byte over the limit, with the line break across it: 7999 letters and CR LF make 8001, so
    // 7999 letters must come back.
    scene->SetComment(CString((a7999 + "\r\n").c_str()));
    const std::string scenePath = m_folder.Path("long.zsn");
    ASSERT_TRUE(scene->OnSaveDocument(scenePath.c_str()));
    CloseEverything();
    CSceneDoc* reopened = OpenScene(scenePath);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(CString(a7999.c_str()), reopened->GetComment());
}

// Damage in the first section refuses the whole scene, whereas damage in the comment section only
// loses the comment.
TEST_F(SceneDocTest, DamagedLayoutSectionsGiveOneMessageAndNoScene)
{
    // A well formed list, so that in the first case the header line is the only thing wrong.
    const std::string good = "#PROPLIST.VER 100/LINE 1\r\nFILE.VERSION\t=\t1\r\n";
    // After the wrong header come an unknown list version, a count of 40 with one line present, a
    // file that ends after the header, and one that ends within it.
    const std::string cases[] = {
        "Some other program's layout\n" + good,  // wrong header line
        std::string(CTessarinApp::SceneLayoutHeader) + "\n#PROPLIST.VER 999/LINE 1\r\nFILE.VERSION\t=\t1\r\n",
        std::string(CTessarinApp::SceneLayoutHeader) +
            "\n#PROPLIST.VER 100/LINE 40\r\nFILE.VERSION\t=\t1\r\n",
        std::string(CTessarinApp::SceneLayoutHeader),  // cut after the header
        std::string(CTessarinApp::SceneLayoutHeader).substr(0, 20),
    };
    int n = 0;
    for (const std::string& text : cases) {
        const std::string path =
            m_folder.Write("bad" + std::to_string(n++) + ".zsn", std::vector<BYTE>(text.begin(), text.end()));
        // Clears the boxes of the round before, so that the count of one holds for this file
        // alone.
        m_boxes.Clear();
        EXPECT_EQ(nullptr, OpenScene(path)) << text;
        EXPECT_EQ(1u, m_boxes.Count()) << text;
        EXPECT_EQ(1, BoxesWithId(IDS_DAMAGED_FILE)) << text;
        // The refused document must be gone from the template too, not just missing from the
        // return value.
        EXPECT_EQ(0, CountDocs(kindScene));
    }
}

// Mixes usable and unusable entries in one scene: the scene still opens, and the failures are
// gathered into a single message.
TEST_F(SceneDocTest, MissingFilesAndImpossibleCountsOpenTheRestAndWarnOnce)
{
    const std::string palette = WriteDoc("here.zcl", "h");
    // This file exists, so its not being opened can only come from the missing frame count.
    WriteDoc("pic.zcg", "c");
    // Of the 2000000000 palettes claimed, entry 0 names a missing file, entry 1 opens, and entry 2
    // has no line at all, where the reading stops. The count of -7 gives no previews. The screen
    // file was never written, but with a frame count of 0 it is not looked for either.
    const std::string path = WriteScene(
        "partly.zsn", {"FILE.VERSION\t=\t1", "PALETTE.COUNT\t=\t2000000000", "PALETTE.DOCUMENT0\t=\tgone.zcl",
                       "PALETTE.DOCUMENT1\t=\there.zcl", "PREVIEW.COUNT\t=\t-7", "CHARACTER.COUNT\t=\t1",
                       "CHARACTER.DOCUMENT0\t=\tpic.zcg", "SCREEN.COUNT\t=\t1",
                       "SCREEN.DOCUMENT0\t=\tmap.zsc", "SCREEN.DOCUMENT0.FRAMECOUNT\t=\t0"});
    CSceneDoc* scene = OpenScene(path);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(std::vector<CString>{CString(palette.c_str())}, PathsOf(kindPalette));
    // Entries of editors without windows (frame count 0 or missing) are not reopened.
    EXPECT_EQ(0, CountDocs(kindCharacter));
    EXPECT_EQ(0, CountDocs(kindScreen));
    ASSERT_EQ(1u, m_boxes.Count());
    CString expected;
    // An entry without a line has no file name to show, so its key stands in the list. The 2
    // counts both failures, and the screen file is not among them.
    expected.Format((LPCTSTR)LoadText(IDS_SCENE_FILES_MISSING), "gone.zcl\nPALETTE.DOCUMENT2\n", 2);
    EXPECT_EQ(expected, m_boxes.Last().text);
    // The file ends after the layout list, so there is no comment section to read.
    EXPECT_EQ(CString(), scene->GetComment());
}

// Whatever follows the layout list can only cost the comment: the documents still open and no
// message appears.
TEST_F(SceneDocTest, TheSceneLinesAreOptionalAndADamagedCommentListIsDropped)
{
    const std::string palette = WriteDoc("p.zcl", "p");
    const std::vector<std::string> lines = {"FILE.VERSION\t=\t1", "PALETTE.COUNT\t=\t1",
                                            "PALETTE.DOCUMENT0\t=\tp.zcl"};
    // In turn: nothing at all, a foreign header before a good list, a count of 9 with one line
    // present, and a list header cut off in the middle.
    const std::string tails[] = {
        "", "Something else\n#PROPLIST.VER 100/LINE 1\r\nScene.Comment\t=\tx\r\n",
        "Tessarin Scene format version 1.00\n#PROPLIST.VER 100/LINE 9\r\nScene.Comment\t=\tx\r\n",
        "Tessarin Scene format version 1.00\n#PROPLIST.VER 100/LI"};
    int n = 0;
    for (const std::string& tail : tails) {
        const std::string path = WriteScene("s" + std::to_string(n++) + ".zsn", lines, tail);
        CSceneDoc* scene = OpenScene(path);
        ASSERT_NE(scene, nullptr) << tail;
        EXPECT_EQ(CString(), scene->GetComment()) << tail;
        EXPECT_EQ(std::vector<CString>{CString(palette.c_str())}, PathsOf(kindPalette));
        EXPECT_EQ(0u, m_boxes.Count()) << tail;
        // The next round opens the same palette, so it must be closed first to show that the next
        // scene opened it.
        CloseEverything();
    }
}

// The list has no FILE.VERSION line and gives the full path as the value. It must be taken as it
// stands and not be joined to the scene's folder.
TEST_F(SceneDocTest, OlderScenesHoldAbsolutePaths)
{
    const std::string palette = WriteDoc("abs.zcl", "a");
    const std::string path =
        WriteScene("old.zsn", {"PALETTE.COUNT\t=\t1", "PALETTE.DOCUMENT0\t=\t" + palette});
    ASSERT_NE(OpenScene(path), nullptr);
    EXPECT_EQ(std::vector<CString>{CString(palette.c_str())}, PathsOf(kindPalette));
}

// Checks a first save under a name, then a second save that fails, on the same scene.
TEST_F(SceneDocTest, SavingUnderANewNameAnnouncesItOnceAndKeepsABadSaveFromReplacingTheFile)
{
    CLinkTestDoc* palette = OpenDoc(kindPalette, WriteDoc("n.zcl", "n"));
    ASSERT_NE(palette, nullptr);
    CSceneDoc* scene = NewScene();
    ASSERT_NE(scene, nullptr);
    // Only the difference is tested, so announcements made while the documents were being opened
    // do not matter.
    const int before = palette->m_renamed;
    const std::string scenePath = m_folder.Path("named.zsn");
    ASSERT_TRUE(scene->OnSaveDocument(scenePath.c_str()));
    // Exactly one more: the other open document hears of the scene's new name once, not once for
    // each step of the save.
    EXPECT_EQ(before + 1, palette->m_renamed);
    EXPECT_EQ(CString(scenePath.c_str()), scene->GetPathName());
    EXPECT_FALSE(scene->IsModified());

    // A target that cannot be written leaves the old file as it was.
    const std::vector<BYTE> saved = ReadBytes(scenePath);
    // The scene now differs from what is on disk, so a write to the old file by mistake would show
    // in the bytes.
    scene->SetComment("changed");
    // The folder does not exist, so the file cannot be created and the save must report FALSE.
    EXPECT_FALSE(scene->OnSaveDocument((m_folder.Path("no such folder") + "\\x.zsn").c_str()));
    EXPECT_EQ(saved, ReadBytes(scenePath));
}

// The scene asks once for all open documents. Its answer decides whether the documents are asked
// in turn, and their answers can still stop the closing.
TEST_F(SceneDocTest, TheScenesQuestionCoversEveryDocument)
{
    // answer is given to the scene's question and docAnswer is the palette's own reply. expected
    // is the result of SaveModified, and docModes is what the palette must have recorded in
    // m_modes.
    struct Case {
        int answer;
        BOOL docAnswer;
        BOOL expected;
        std::vector<int> docModes;
    };
    // Cancel ends at once, so the palette records nothing. After No or Yes it is asked with mode
    // 0, and after Save All with mode 1. A refusal by the palette turns the result to FALSE even
    // when the scene's answer was not Cancel.
    const Case cases[] = {
        {CAskSaveDialog::answerCancel, TRUE, FALSE, {}}, {CAskSaveDialog::answerNo, TRUE, TRUE, {0}},
        {CAskSaveDialog::answerNo, FALSE, FALSE, {0}},   {CAskSaveDialog::answerSaveAll, TRUE, TRUE, {1}},
        {CAskSaveDialog::answerYes, FALSE, FALSE, {0}},
    };
    for (const Case& c : cases) {
        CLinkTestDoc* doc = NewDoc(kindPalette);
        ASSERT_NE(doc, nullptr);
        doc->SetModifiedFlag(TRUE);
        CSceneDoc* scene = NewScene();
        ASSERT_NE(scene, nullptr);
        doc->m_saveAnswer = c.docAnswer;
        // Cleared before SaveModified, so that only calls made by the question under test are
        // compared.
        doc->m_modes.clear();
        // Saved once, so that a save of the scene needs no name.
        ASSERT_TRUE(scene->OnSaveDocument(m_folder.Path("asked.zsn").c_str()));
        scene->SetNew(FALSE);
        CTestSceneDoc::s_answer = c.answer;
        // Set to zero after the save above, so the count covers SaveModified alone.
        CTestSceneDoc::s_asked = 0;
        EXPECT_EQ(c.expected, scene->SaveModified()) << c.answer;
        EXPECT_EQ(1, CTestSceneDoc::s_asked);
        EXPECT_EQ(c.docModes, doc->m_modes) << c.answer;
        m_app->GetOpenDocuments().SetBatchOpen(FALSE, FALSE);
        m_manager->CDocManager::CloseAllDocuments(TRUE);
    }
}

// Scenes with editing windows: an MDI main frame whose character documents open in editor
// frames.
class SceneFramesTest : public SceneDocTest
{
protected:
    void SetUp() override
    {
        SceneDocTest::SetUp();
        // Never deleted here: an MFC frame window deletes its own object when its window is
        // destroyed.
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Scene test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   CRect(0, 0, 900, 700)));
        m_main->ShowWindow(SW_SHOW);
        // MFC takes the application's main window as the parent of new MDI child frames, so this
        // must be set before a document opens in one.
        m_app->m_pMainWnd = m_main;
        m_templates[kindCharacter]->SetFrameClass(RUNTIME_CLASS(CCadChildWnd));
        m_templates[kindCell]->SetFrameClass(RUNTIME_CLASS(CCadChildWnd));
        // The restorer is shared by all templates and outlives the test, so the old one is kept
        // and put back in TearDown.
        m_previousRestorer =
            CTessarinDocTemplate::SetFrameLayoutRestorer(&CTessarinApp::RestoreLayoutOfNewFrame);
    }
    void TearDown() override
    {
        // Documents go first, while the main frame that holds their child frames still exists.
        CloseEverything();
        if (::IsWindow(m_main->GetSafeHwnd()))
            m_main->DestroyWindow();
        // The frame object is gone once its window is destroyed, so the application must not keep
        // the pointer.
        m_app->m_pMainWnd = nullptr;
        CTessarinDocTemplate::SetFrameLayoutRestorer(m_previousRestorer);
        SceneDocTest::TearDown();
    }
    // Goes through the document's views and takes the frame around each. The order is that of the
    // view list, views in another kind of frame are left out, and a frame with two views would
    // appear twice.
    std::vector<CCadChildWnd*> FramesOf(CDocument* doc)
    {
        std::vector<CCadChildWnd*> frames;
        POSITION pos = doc->GetFirstViewPosition();
        while (pos != nullptr)
            if (auto* frame = dynamic_cast<CCadChildWnd*>(doc->GetNextView(pos)->GetParentFrame()))
                frames.push_back(frame);
        return frames;
    }
    // The normal position is the one a window returns to when restored, so it can be compared even
    // if the window is minimized or maximized.
    static CRect NormalRect(CWnd* frame)
    {
        WINDOWPLACEMENT wp = {};
        // GetWindowPlacement needs the length filled in before the call.
        wp.length = sizeof(wp);
        frame->GetWindowPlacement(&wp);
        return CRect(wp.rcNormalPosition);
    }

    CMDIFrameWnd* m_main = nullptr;
    CTessarinDocTemplate::FrameLayoutRestorer m_previousRestorer = nullptr;
};

// Two windows on one document get different places and a chosen active window, and all of it must
// come back from the file.
TEST_F(SceneFramesTest, ReopeningRestoresEveryWindowWhereItWasAndTheActiveOneOnTop)
{
    const std::string palette = WriteDoc("c.zcl", "c");
    const std::string character = WriteDoc("c.zcg", "g");
    ASSERT_NE(OpenDoc(kindPalette, palette), nullptr);
    CLinkTestDoc* doc = OpenDoc(kindCharacter, character);
    ASSERT_NE(doc, nullptr);
    // A second frame on the same document, not a second document, so the scene holds one entry
    // with two frames.
    CFrameWnd* second = m_templates[kindCharacter]->CreateNewFrame(doc, nullptr);
    ASSERT_NE(second, nullptr);
    m_templates[kindCharacter]->InitialUpdateFrame(second, doc, TRUE);
    std::vector<CCadChildWnd*> frames = FramesOf(doc);
    ASSERT_EQ(2u, frames.size());
    // The two rectangles differ in place and size, so frames restored in swapped order would be
    // noticed.
    frames[0]->MoveWindow(10, 20, 300, 200);
    frames[1]->MoveWindow(200, 150, 350, 260);
    // The frame made last would otherwise be the active one, and the test could not tell a
    // restored order from the usual one.
    m_main->MDIActivate(frames[0]);
    const CRect rects[2] = {NormalRect(frames[0]), NormalRect(frames[1])};

    CSceneDoc* scene = NewScene();
    ASSERT_NE(scene, nullptr);
    const std::string scenePath = m_folder.Path("frames.zsn");
    ASSERT_TRUE(scene->OnSaveDocument(scenePath.c_str()));
    const std::string text = TextOf(ReadBytes(scenePath));
    EXPECT_NE(std::string::npos, text.find("CHARACTER.DOCUMENT0.FRAMECOUNT\t=\t2"));
    EXPECT_NE(std::string::npos, text.find("CHARACTER.DOCUMENT0.FRAME1.WindowPlacement"));
    // LayerID holds the stacking order: 0 for the active window and 1 for the one behind it.
    EXPECT_NE(std::string::npos, text.find("CHARACTER.DOCUMENT0.FRAME0.LayerID\t=\t0"));
    EXPECT_NE(std::string::npos, text.find("CHARACTER.DOCUMENT0.FRAME1.LayerID\t=\t1"));

    CloseEverything();
    ASSERT_EQ(0, CountDocs(kindCharacter));
    ASSERT_NE(OpenScene(scenePath), nullptr);
    // Lets messages posted while the frames were being opened run before places and activation are
    // checked.
    PumpMessages();
    EXPECT_EQ(std::vector<CString>{CString(palette.c_str())}, PathsOf(kindPalette));
    CLinkTestDoc* reopened = FirstDoc(kindCharacter);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(CString(character.c_str()), reopened->GetPathName());
    frames = FramesOf(reopened);
    ASSERT_EQ(2u, frames.size());
    EXPECT_EQ(rects[0], NormalRect(frames[0]));
    EXPECT_EQ(rects[1], NormalRect(frames[1]));
    EXPECT_EQ(frames[0], m_main->MDIGetActive());
    EXPECT_EQ(0u, m_boxes.Count());
}

// A layout set is found by file path. The second argument decides whether an unknown path is added
// or answered with -1.
TEST_F(SceneDocTest, LayoutSetsAreFoundIgnoringCaseAndAddedOnRequest)
{
    CPropertyList& workspace = m_app->m_workspaceList;
    EXPECT_EQ(-1, m_app->FindLayoutSet("C:\\p\\#1\\a.zcg", FALSE));
    // A search without the request to add must leave the list untouched, not even writing a count.
    EXPECT_EQ(0, workspace.GetCount());
    EXPECT_EQ(0, m_app->FindLayoutSet("C:\\p\\#1\\a.zcg", TRUE));
    EXPECT_EQ(1, m_app->FindLayoutSet("C:\\p\\100%\\b.zcg", TRUE));
    EXPECT_EQ(0, m_app->FindLayoutSet("c:\\P\\#1\\A.ZCG", FALSE));
    // Asking to add a path that is already there returns its index, so the count below stays at 2
    // after three calls with TRUE.
    EXPECT_EQ(1, m_app->FindLayoutSet("C:\\p\\100%\\b.zcg", TRUE));
    EXPECT_EQ(2, workspace.GetInt("Layout", "Count", 0));
    // A damaged count larger than the entries finds nothing beyond them and adds after it.
    workspace.SetInt("Layout", "Count", 1000000000);
    EXPECT_EQ(-1, m_app->FindLayoutSet("x.zcg", FALSE));
}

// Order of choice for a new frame: the file's own set first, then the Default set.
TEST_F(SceneFramesTest, AClosedWindowOpensAgainWhereItWasAndNewFilesUseTheDefaultSet)
{
    // The last four numbers are left, top, right and bottom, so this frame is 333 wide and 222
    // high.
    m_app->m_workspaceList.ReadText(
        "Default.CharacterFrame0.WindowPlacement\t=\t0:1:-1:-1:-1:-1:0:0:333:222\r\n");
    const std::string path = WriteDoc("w.zcg", "w");
    CLinkTestDoc* doc = OpenDoc(kindCharacter, path);
    ASSERT_NE(doc, nullptr);
    std::vector<CCadChildWnd*> frames = FramesOf(doc);
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(CSize(333, 222), NormalRect(frames[0]).Size());
    frames[0]->MoveWindow(40, 30, 280, 190);
    const CRect moved = NormalRect(frames[0]);
    // Closing is what stores the window's place, in a set found by the file's path.
    doc->OnCloseDocument();
    EXPECT_GE(m_app->FindLayoutSet(path.c_str(), FALSE), 0);  // its own set

    doc = OpenDoc(kindCharacter, path);
    ASSERT_NE(doc, nullptr);
    frames = FramesOf(doc);
    ASSERT_EQ(1u, frames.size());
    // The Default set still says 333 by 222, so getting the moved rectangle back shows that the
    // file's own set comes first.
    EXPECT_EQ(moved, NormalRect(frames[0]));

    // A cell frame whose file's set has no cell layout takes the Default set's.
    m_app->m_workspaceList.ReadText("Default.CellFrame0.WindowPlacement\t=\t0:1:-1:-1:-1:-1:0:0:250:150\r\n");
    const std::string cellPath = WriteDoc("k.zce", "k");
    // Adds a set that holds no cell layout, so the fallback must work for a missing entry and not
    // only for a missing set.
    m_app->FindLayoutSet(cellPath.c_str(), TRUE);
    CLinkTestDoc* cell = OpenDoc(kindCell, cellPath);
    ASSERT_NE(cell, nullptr);
    frames = FramesOf(cell);
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(CSize(250, 150), NormalRect(frames[0]).Size());
}

// Reads the older keys, where placement, grid, magnification and scroll are separate values
// numbered by frame. One document has them all and the other has only a frame count.
TEST_F(SceneFramesTest, OlderScenesPlaceTheirFramesFromPlacementGridMagnificationAndScroll)
{
    // The test reads grid and magnification from the view, so the template must create a view that
    // has them.
    m_templates[kindCharacter]->m_pViewClass = RUNTIME_CLASS(CCadScrollView);
    const std::string first = WriteDoc("old1.zcg", "1");
    const std::string second = WriteDoc("old2.zcg", "2");
    const std::string path =
        WriteScene("older.zsn", {"CHARACTER.COUNT\t=\t2", "CHARACTER.DOCUMENT0\t=\t" + first,
                                 "CHARACTER.DOCUMENT0.FRAMECOUNT\t=\t1",
                                 "CHARACTER.DOCUMENT0.PLACEMENT0\t=\t0:1:-1:-1:-1:-1:30:40:330:260",
                                 "CHARACTER.DOCUMENT0.GRID0\t=\t0", "CHARACTER.DOCUMENT0.MAG0\t=\t4",
                                 "CHARACTER.DOCUMENT0.SCROLL0\t=\t0,0", "CHARACTER.DOCUMENT1\t=\t" + second,
                                 "CHARACTER.DOCUMENT1.FRAMECOUNT\t=\t1"});
    ASSERT_NE(OpenScene(path), nullptr);
    PumpMessages();
    EXPECT_EQ((std::vector<CString>{CString(first.c_str()), CString(second.c_str())}),
              PathsOf(kindCharacter));
    std::vector<CDocument*> docs;
    POSITION pos = m_templates[kindCharacter]->GetFirstDocPosition();
    while (pos != nullptr)
        docs.push_back(m_templates[kindCharacter]->GetNextDoc(pos));
    ASSERT_EQ(2u, docs.size());
    // The first document must show the stored values, grid 0 and magnification 4. The second has
    // none stored, so it must show 1 and 1, and its rectangle is not checked.
    struct Expected {
        CRect rect;  // empty: the platform's placement
        long grid, mag;
    } const expected[] = {{CRect(30, 40, 330, 260), 0, 4}, {CRect(), 1, 1}};
    for (size_t i = 0; i < docs.size(); ++i) {
        std::vector<CCadChildWnd*> frames = FramesOf(docs[i]);
        ASSERT_EQ(1u, frames.size());
        if (!expected[i].rect.IsRectEmpty()) {
            EXPECT_EQ(expected[i].rect, NormalRect(frames[0]));
        }
        POSITION views = docs[i]->GetFirstViewPosition();
        CCadScrollView* canvas = dynamic_cast<CCadScrollView*>(docs[i]->GetNextView(views));
        ASSERT_NE(nullptr, canvas);
        EXPECT_EQ(expected[i].grid, canvas->m_bGrid) << i;
        EXPECT_EQ(expected[i].mag, canvas->m_nMag) << i;
    }
    EXPECT_EQ(0u, m_boxes.Count());
}

}  // namespace
