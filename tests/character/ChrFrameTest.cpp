// The docking character window's frame: a character view in a docking window with the
// rulers of the docking-window frame, its layout keys, and its caption following the
// document.
#include "ChrDocTestSupport.h"

#include "character/ChrFrame.h"
#include "character/ChrView.h"
#include "framework/AppHelpers.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "framework/MDIDockChildWnd.h"
#include "framework/MDIDockFrameWnd.h"
#include "framework/PropertyList.h"
#include "platform/WinApp.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"

#include <cstdlib>
#include <cstring>

namespace {

// Hosts a real character view in a docking window shown as an MDI child, so the tests can compare
// the frame, its rulers and the host's caption and placement. The document is owned here and
// deleted by TearDown; the main window is only destroyed.
class ChrFrameTest : public testing::Test
{
public:
    void SetUp() override
    {
        m_main = new CMDIDockFrameWnd;
        ASSERT_TRUE(
            m_main->Create(nullptr, "Docking character test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700)));
        m_main->ShowWindow(SW_SHOW);
        m_app.m_pMainWnd = m_main;
        m_main->EnableDocking(CBRS_ALIGN_ANY);
        m_doc = new TestChrDoc;
        // Without this, removing the last view would delete the document, and TearDown would
        // delete it a second time.
        m_doc->m_bAutoDelete = FALSE;
        MakeNewDocument(*m_doc, 7);
        // The caption tests read the file name from this path. FALSE keeps it out of the recent
        // file list.
        m_doc->SetPathName("C:\\art\\tiles.zcg", FALSE);

        m_context = m_main->CreateFrameContext(0);
        ASSERT_NE(m_context, nullptr);
        m_window = m_main->RegisterDockingWindow(9100, nullptr, RUNTIME_CLASS(CChrView),
                                                 RUNTIME_CLASS(CChrFrame), 9100);
        ASSERT_NE(m_window, nullptr);
        // The placeholders are filled in from the document: tiles.zcg for the name, and a space
        // with an asterisk once it is modified.
        m_window->SetCaptionTemplate("Character [%FILENAME%%MODIFY%]");
        m_view = DYNAMIC_DOWNCAST(CChrView, m_window->GetView());
        ASSERT_NE(m_view, nullptr);
        m_window->SetDocument(m_doc);
        m_doc->AddView(m_view);
        m_context->AddPage(m_window);
        // Chosen before Show, so that the window opens inside an MDI child, which GetMDIChild then
        // returns as the host.
        m_context->ChangeState(CDockFrameWndContext::stateMDIChild);
        m_context->Show(TRUE);
        // Looked up only now, through the view's parent, once the page has been added and shown.
        m_frame = DYNAMIC_DOWNCAST(CChrFrame, m_view->GetParentFrame());
        ASSERT_NE(m_frame, nullptr);
        m_frame->InitialUpdateFrame(m_doc, TRUE);
        PumpMessages();
    }
    // Runs even when an ASSERT in SetUp has failed, hence the null checks. The view leaves the
    // document first, the windows go next and the document is deleted last, when nothing shows it
    // any more.
    void TearDown() override
    {
        if (m_view != nullptr && m_doc != nullptr && m_view->GetDocument() == m_doc)
            m_doc->RemoveView(m_view);
        m_app.m_pMainWnd = nullptr;
        if (m_main != nullptr && ::IsWindow(m_main->GetSafeHwnd()))
            m_main->DestroyWindow();
        PumpMessages();
        delete m_doc;
    }
    // The text of the MDI child that hosts the docking window.
    std::string HostText()
    {
        // Without a host the result is an empty string; a caption longer than 255 characters is
        // cut to fit.
        CMDIDockChildWnd* host = m_context->GetMDIChild();
        char text[256] = "";
        if (host != nullptr)
            ::GetWindowTextA(host->GetSafeHwnd(), text, sizeof text);
        return text;
    }

    MessageBoxRecorder m_boxes;
    OnePaletteLinks m_links;
    CWinApp m_app;
    CMDIDockFrameWnd* m_main = nullptr;
    TestChrDoc* m_doc = nullptr;
    CDockFrameWndContext* m_context = nullptr;
    CDockWindowInfo* m_window = nullptr;
    CChrView* m_view = nullptr;
    CChrFrame* m_frame = nullptr;
};

TEST_F(ChrFrameTest, TheViewSitsBetweenTheRulersOfTheDockingFrameAndTheyFollowIt)
{
    CMeasureRulers& rulers = m_frame->GetRulers();
    ASSERT_TRUE(rulers.Ready());
    ASSERT_NE(rulers.m_corner.GetSafeHwnd(), nullptr);
    // The rulers take the view's magnified size; a zoom changes them.
    const CSize total = m_view->GetTotalSize();
    EXPECT_EQ(rulers.m_horz.GetExtent().cx, total.cx);
    EXPECT_EQ(rulers.m_vert.GetExtent().cy, total.cy);
    m_view->SetZoom(4);
    // The mode 7 bitmap is 256 dots wide, so zoom 4 gives 1024 pixels and one more, 1025 in all.
    EXPECT_EQ(rulers.m_horz.GetExtent().cx, 256 * 4 + 1);
    EXPECT_EQ(m_view->GetHorzRuler(), &rulers.m_horz);
    // The view lies right of the vertical ruler and below the horizontal one.
    CRect view, horz, vert;
    m_view->GetWindowRect(&view);
    rulers.m_horz.GetWindowRect(&horz);
    rulers.m_vert.GetWindowRect(&vert);
    // The right and bottom of a window rectangle lie one past its last pixel, so equality means
    // the view touches the rulers without gap or overlap.
    EXPECT_EQ(view.left, vert.right);
    EXPECT_EQ(view.top, horz.bottom);
    // When the variable is set, the window stays on screen for that many milliseconds and messages
    // are still handled.
    if (const char* pause = std::getenv("TESSARIN_PICTURE_PAUSE_MS")) {
        const DWORD end = ::GetTickCount() + static_cast<DWORD>(std::atoi(pause));
        // The signed difference stays right when the tick count wraps: an end of 0x10 seen from
        // 0xFFFFFFF0 leaves 0x20, or 32 ms.
        while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
            PumpMessages();
            ::Sleep(20);
        }
    }
}

// The frame stores the placement of the MDI child that hosts it, not its own, and the view adds
// its keys under the same name with .View0 appended.
TEST_F(ChrFrameTest, LayoutKeysAreTheHostPlacementAndTheViewKeys)
{
    m_view->SetZoom(3);
    CPropertyList list;
    m_frame->SaveLayout("Default.CharacterFrame0", &list);
    WINDOWPLACEMENT stored;
    std::memset(&stored, 0, sizeof stored);
    stored.length = sizeof stored;
    ASSERT_TRUE(ReadWindowPlacement("Default.CharacterFrame0", "WindowPlacement", &stored, &list, FALSE));
    WINDOWPLACEMENT host;
    std::memset(&host, 0, sizeof host);
    // Windows requires the length to be set before the placement is read.
    host.length = sizeof host;
    ASSERT_TRUE(m_context->GetMDIChild()->GetWindowPlacement(&host));
    EXPECT_EQ(CRect(stored.rcNormalPosition), CRect(host.rcNormalPosition));
    EXPECT_EQ(list.GetInt("Default.CharacterFrame0.View0", "Mag", 0), 3);

    // The keys read back into the view.
    m_view->SetZoom(1);
    EXPECT_TRUE(m_frame->LoadLayout("Default.CharacterFrame0", &list));
    EXPECT_EQ(m_view->m_nMag, 3);
}

// The title update is called by hand before each reading, and the text is taken from the host
// window, so the whole way from the document to the MDI child's caption is covered.
TEST_F(ChrFrameTest, TheCaptionFollowsTheModifiedMarkThroughTheDockingRecord)
{
    m_frame->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(HostText(), "Character [tiles.zcg]");
    m_doc->SetModifiedFlag(TRUE);
    m_frame->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(HostText(), "Character [tiles.zcg *]");
}

}  // namespace
