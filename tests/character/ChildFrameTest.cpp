// The character window's frame: its title pieces, the older screen layout keys and the
// fit to its view.
#include "ChrDocTestSupport.h"

#include "character/ChrView.h"
#include "framework/AppHelpers.h"
#include "framework/ChildFrame.h"
#include "framework/PropertyList.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"

#include <cstring>

namespace {

// Checks the frame's caption and window size, first through static text helpers and then on a live
// window. The plain test calls BuildTitle and PaletteShapeText with no window at all. The fixture
// then builds a main frame, a document and a child frame with its view, in that order, and its
// tests read results back from the real window. TearDown undoes this from the window side first,
// because the view still refers to the document while it is being destroyed.
TEST(ChildFrameTitle, PiecesMakeTheTitle)
{
    struct Case {
        const char* path;
        bool modified;
        // The details text brings its own leading space, so BuildTitle can append it directly and
        // an empty text leaves no trailing blank.
        const char* details;
        const char* title;
    };
    const Case cases[] = {
        {"C:\\art\\name.zcg", true, " PAL:16x16 SIZE:256x256",
         "* name.zcg [ Character ] PAL:16x16 SIZE:256x256"},
        {"", false, " PAL:256x1 SIZE:128x256", "NO TITLE [ Character ] PAL:256x1 SIZE:128x256"},
        {"C:/art/other.zcg", false, "", "other.zcg [ Character ]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            std::string(CChildFrame::BuildTitle(c.path, c.modified, "Character", c.details).GetString()),
            c.title);
    // The shape text starts with a space for the same reason; a mode without a shape, such as 5,
    // gives an empty string.
    EXPECT_EQ(std::string(CChildFrame::PaletteShapeText(8).GetString()), " PAL:256x16");
    EXPECT_TRUE(CChildFrame::PaletteShapeText(5).IsEmpty());
}

// A character document in a CChildFrame of a real MDI main frame.
class ChildFrameTest : public testing::Test
{
public:
    void SetUp() override
    {
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Child frame test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   CRect(0, 0, 900, 700)));
        m_main->ShowWindow(SW_SHOW);
        m_doc = new TestChrDoc;
        // The heap document must not delete itself when its last view goes, because TearDown
        // deletes it.
        m_doc->m_bAutoDelete = FALSE;
        MakeNewDocument(*m_doc, 7);
        // The context tells the frame which view class to create and which document to attach it
        // to during Create.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CChrView);
        context.m_pCurrentDoc = m_doc;
        m_frame = new CChildFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Character", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(10, 10, 300, 200), m_main, &context));
        // Sends the initial update to the view, which is also the point where the frame takes its
        // fitted size.
        m_frame->InitialUpdateFrame(m_doc, TRUE);
        PumpMessages();
    }
    void TearDown() override
    {
        // MFC frame windows delete their own objects when destroyed, so m_main and m_frame are not
        // deleted here.
        if (m_main != nullptr && ::IsWindow(m_main->GetSafeHwnd()))
            m_main->DestroyWindow();
        delete m_doc;
        PumpMessages();
    }
    std::string Title()
    {
        char text[256] = "";
        ::GetWindowTextA(m_frame->GetSafeHwnd(), text, sizeof text);
        return text;
    }

    MessageBoxRecorder m_boxes;
    OnePaletteLinks m_links;
    CMDIFrameWnd* m_main = nullptr;
    TestChrDoc* m_doc = nullptr;
    CChildFrame* m_frame = nullptr;
};

TEST_F(ChildFrameTest, TitleFollowsTheDocumentAndTheModifiedMark)
{
    m_frame->OnUpdateFrameTitle(TRUE);
    const std::string name =
        std::string(m_doc->GetPathName().Mid(m_doc->GetPathName().ReverseFind('\\') + 1));
    EXPECT_EQ(Title(), name + " [ Character ] PAL:16x16 SIZE:256x256");
    // No title update is requested here: setting the flag alone has to refresh the caption.
    m_doc->SetModifiedFlag(TRUE);
    EXPECT_EQ(Title(), "* " + name + " [ Character ] PAL:16x16 SIZE:256x256");
    m_doc->SetPathName("", FALSE);
    m_frame->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(Title(), "* NO TITLE [ Character ] PAL:16x16 SIZE:256x256");
}

TEST_F(ChildFrameTest, TheNewViewFitsItsFrameAndAnOlderScreenPlacementIsKept)
{
    // The initial update fitted the frame to the whole bitmap (it fits the main window).
    CRect rect;
    m_frame->GetWindowRect(&rect);
    // The frame was created 300 - 10 = 290 wide, so a larger width proves that it grew.
    EXPECT_GT(rect.Width(), 290);

    CPropertyList list;
    WINDOWPLACEMENT wp;
    std::memset(&wp, 0, sizeof wp);
    wp.length = sizeof wp;
    wp.showCmd = SW_SHOWNORMAL;
    // Right minus left is 240 - 40 = 200 and bottom minus top is 180 - 30 = 150, the sizes
    // expected below.
    wp.rcNormalPosition = RECT{40, 30, 240, 180};
    // The placement is stored beside the frame's section, not inside it: the load of FRAME1 has to
    // find it as PLACEMENT1 of the same document.
    ASSERT_TRUE(WriteWindowPlacement("SCREEN", "DOCUMENT0.PLACEMENT1", &wp, &list));
    list.SetInt("SCREEN.DOCUMENT0.FRAME1.View0", "Mag", 3);
    EXPECT_TRUE(m_frame->LoadLayout("SCREEN.DOCUMENT0.FRAME1", &list, TRUE));
    // Finishing the restore must not fit the frame to its view again, or the stored 200 x 150
    // would be lost.
    m_frame->OnLayoutRestored();
    m_frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 200);
    EXPECT_EQ(rect.Height(), 150);
    auto* view = DYNAMIC_DOWNCAST(CChrView, m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_nMag, 3);
    // A section of another form reads nothing.
    EXPECT_FALSE(m_frame->LoadLayout("SCREEN.DOCUMENTx.FRAME1", &list, TRUE));
}

}  // namespace
