// The character and screen windows as the program makes them: both templates' child frame
// with rulers, the screen's title pieces and its fit to the view, and the properties pane
// following the active editing window and letting go of a closed one.
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "app/main/CharacterServices.h"
#include "app/main/EditViewServices.h"
#include "app/main/ScreenServices.h"
#include "framework/ChildFrame.h"
#include "character/ChrDocTestSupport.h"
#include "character/ChrView.h"
#include "character/ScrDocTestSupport.h"
#include "character/ScrView.h"
#include "framework/PropView.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "tests/app/MainFrameFixture.h"

#include <cstdlib>
#include <memory>

namespace {

// Holds the windows on the display for the milliseconds the environment variable
// TESSARIN_PICTURE_PAUSE_MS names, so that a picture can be taken from outside.
void PauseForPicture()
{
    const char* pause = std::getenv("TESSARIN_PICTURE_PAUSE_MS");
    if (pause == nullptr)
        return;
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(std::atoi(pause));
    while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
        PumpMessages();
        ::Sleep(20);
    }
}

class EditWindowFramesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The files: a 16-colour character file and a 32 x 16 screen that uses it.
        m_chrPath = m_folder.Path("tiles.zcg");
        m_scrPath = m_folder.Path("stage.zsc");
        {
            TestChrDoc chr;
            chr.m_bAutoDelete = FALSE;
            MakeNewDocument(chr, 7);
            ASSERT_TRUE(chr.OnSaveDocument(m_chrPath.c_str()));
            TestScrDoc scr;
            scr.m_bAutoDelete = FALSE;
            scr.m_available = {m_chrPath};
            scr.m_choice.freeSize = true;
            scr.m_choice.freeWidth = 32;
            scr.m_choice.freeHeight = 16;
            scr.m_choice.characterPath = m_chrPath.c_str();
            scr.m_choice.clearCharacter = "0x000";
            ASSERT_TRUE(scr.OnNewDocument());
            ASSERT_TRUE(scr.OnSaveDocument(m_scrPath.c_str()));
        }
        m_app = std::make_unique<CTessarinApp>();
        m_app->m_pDocManager = new CSceneDocManager;
        m_app->m_pCharacterTemplate = CreateCharacterDocTemplate();
        m_app->m_pScreenTemplate = CreateScreenDocTemplate();
        m_app->AddDocTemplate(m_app->m_pCharacterTemplate);
        m_app->AddDocTemplate(m_app->m_pScreenTemplate);
        InstallEditViewServices();
        m_frame = OpenMainFrame<CMainFrame>(*m_app);
        ASSERT_NE(m_frame, nullptr);
        m_app->m_pMainFrame = m_frame;
        ASSERT_TRUE(m_frame->ShowDockingWindow(ID_VIEW_PROPERTIES));
        PumpMessages();
        m_pane = DYNAMIC_DOWNCAST(CPropView, m_frame->GetDockingView(ID_VIEW_PROPERTIES));
        ASSERT_NE(m_pane, nullptr);
    }
    void TearDown() override
    {
        if (m_app != nullptr && m_app->m_pDocManager != nullptr)
            m_app->m_pDocManager->CloseAllDocuments(TRUE);
        PumpMessages();
        DestroyMainFrame(*m_app, m_frame);
        m_app->m_pMainFrame = nullptr;
        RemoveEditViewServices();
        m_app.reset();
        DrainMessages();
    }
    // The first view of a document opened through the document manager.
    template <class View>
    View* Open(const std::string& path)
    {
        CDocument* doc = m_app->OpenDocumentFile(path.c_str());
        PumpMessages();
        if (doc == nullptr)
            return nullptr;
        POSITION pos = doc->GetFirstViewPosition();
        while (pos != nullptr)
            if (auto* view = dynamic_cast<View*>(doc->GetNextView(pos)))
                return view;
        return nullptr;
    }
    // Makes frame the active MDI child with the message the window menu sends.
    void Activate(CFrameWnd* frame)
    {
        HWND client = ::GetParent(frame->GetSafeHwnd());
        ::SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame->GetSafeHwnd()), 0);
        PumpMessages();
    }
    CView* PaneOwner() const { return m_pane->GetOwnerView(); }

    MessageBoxRecorder m_boxes;
    OnePaletteLinks m_links;
    TempFolder m_folder;
    std::string m_chrPath, m_scrPath;
    std::unique_ptr<CTessarinApp> m_app;
    CMainFrame* m_frame = nullptr;
    CPropView* m_pane = nullptr;
};

TEST_F(EditWindowFramesTest, AScreenOpensInTheChildFrameWithItsTitlePiecesAndFitsItsView)
{
    auto* chr = Open<CChrView>(m_chrPath);
    ASSERT_NE(chr, nullptr);
    auto* scr = Open<CScrView>(m_scrPath);
    ASSERT_NE(scr, nullptr);
    auto* frame = DYNAMIC_DOWNCAST(CChildFrame, scr->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(DYNAMIC_DOWNCAST(CChildFrame, chr->GetParentFrame()), nullptr);

    frame->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(WindowText(frame->GetSafeHwnd()), "stage.zsc [ Screen ] PAL:16x16 SIZE:32x16");
    scr->GetDocument()->SetModifiedFlag(TRUE);
    frame->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(WindowText(frame->GetSafeHwnd()), "* stage.zsc [ Screen ] PAL:16x16 SIZE:32x16");
    scr->GetDocument()->SetModifiedFlag(FALSE);

    // The frame was fitted to the screen: the view shows the whole total size, no more.
    CRect client;
    scr->GetClientRect(&client);
    const CSize total = scr->GetTotalSize();
    EXPECT_EQ(client.Width(), total.cx);
    EXPECT_EQ(client.Height(), total.cy);
    // The rulers of the child frame follow the screen.
    ASSERT_NE(frame->GetHorzRuler()->GetSafeHwnd(), nullptr);
    EXPECT_EQ(frame->GetHorzRuler()->GetExtent().cx, total.cx);
    PauseForPicture();
}

TEST_F(EditWindowFramesTest, AScreenWhoseCharactersAreNotOpenShowsNoPaletteShapeOrSize)
{
    auto* scr = Open<CScrView>(m_scrPath);
    ASSERT_NE(scr, nullptr);
    // Opening the screen asked for its character file; close that again.
    if (CChrDoc* chr = scr->GetDocument()->GetLinkedCharacterDoc()) {
        chr->OnCloseDocument();
        PumpMessages();
    }
    CFrameWnd* frame = scr->GetParentFrame();
    frame->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(WindowText(frame->GetSafeHwnd()), "stage.zsc [ Screen ]");
}

TEST_F(EditWindowFramesTest, ThePropertiesPaneFollowsTheActiveWindowAndLetsGoOfAClosedOne)
{
    auto* chr = Open<CChrView>(m_chrPath);
    ASSERT_NE(chr, nullptr);
    auto* scr = Open<CScrView>(m_scrPath);
    ASSERT_NE(scr, nullptr);
    CScrDoc* screen = scr->GetDocument();
    CChrDoc* characters = chr->GetDocument();

    // The screen window opened last is active: the pane shows its 22 rows for it.
    EXPECT_EQ(PaneOwner(), scr);
    EXPECT_EQ(m_pane->GetDocument(), screen);
    EXPECT_EQ(m_pane->GetRows(), screen->GetPropertyRows());
    EXPECT_EQ(m_pane->GetRowCount(), screen->GetPropertyRowCount());
    EXPECT_EQ(m_frame->GetLastEditView(), scr);

    // The character window made active takes the pane over.
    Activate(chr->GetParentFrame());
    EXPECT_EQ(PaneOwner(), chr);
    EXPECT_EQ(m_pane->GetDocument(), characters);
    EXPECT_EQ(m_pane->GetRows(), characters->GetPropertyRows());
    EXPECT_EQ(m_frame->GetLastEditView(), chr);

    // Back to the screen, then the screen window closes: the pane goes to the character
    // window that becomes active and the screen document has no pane among its views.
    Activate(scr->GetParentFrame());
    EXPECT_EQ(PaneOwner(), scr);
    scr->GetParentFrame()->SendMessage(WM_CLOSE);
    PumpMessages();
    EXPECT_EQ(PaneOwner(), chr);
    EXPECT_EQ(m_pane->GetDocument(), characters);
    EXPECT_EQ(m_pane->GetRows(), characters->GetPropertyRows());

    // The last editing window closes: the pane is empty and belongs to no document.
    chr->GetParentFrame()->SendMessage(WM_CLOSE);
    PumpMessages();
    EXPECT_EQ(m_pane->GetRows(), nullptr);
    EXPECT_EQ(m_pane->GetDocument(), nullptr);
    EXPECT_EQ(PaneOwner(), nullptr);
}

TEST_F(EditWindowFramesTest, WhileADocumentSetOpensTheActivationHandsNothingOver)
{
    m_app->GetOpenDocuments().SetBatchOpen(TRUE, FALSE);
    auto* chr = Open<CChrView>(m_chrPath);
    m_app->GetOpenDocuments().SetBatchOpen(FALSE, FALSE);
    ASSERT_NE(chr, nullptr);
    EXPECT_EQ(PaneOwner(), nullptr);
    EXPECT_EQ(m_pane->GetRows(), nullptr);
}

}  // namespace
