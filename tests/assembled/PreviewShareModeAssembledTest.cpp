// The viewer's notice that another tool now shares the target, as the assembled program
// takes it: after a run started with F5, the main frame's notice stops the run, refits it to
// the banks the simulated target leaves free and starts it again, asking first when layers
// must stay hidden (message 361) and refusing when BG0 is taken (message 360).
#include "support/AssembledProgram.h"
#include "support/ViewerStandins.h"

#include "app/MainFrame.h"
#include "character/ScrFile.h"
#include "graphics/ChrImage.h"
#include "platform/File.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewLink.h"
#include "preview/ViewerValueReader.h"
#include "res/PreviewLinkIds.h"

namespace {

void NoWait(DWORD) {}

class PreviewShareMode : public AssembledProgram
{
protected:
    void SetUp() override
    {
        AssembledProgram::SetUp();
        CMainFrame::SetPreviewRerunWait(&NoWait);
    }
    void TearDown() override
    {
        CMainFrame::SetPreviewRerunWait(nullptr);
        AssembledProgram::TearDown();
    }

    CPreviewDoc* NewSetup()
    {
        return dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
    }
    // The number of runs the target received.
    int Runs()
    {
        const std::string status = m_package.Command("status");
        const size_t at = status.find("runs=");
        return at == std::string::npos ? -1 : std::atoi(status.c_str() + at + 5);
    }
    bool WaitForRuns(int runs)
    {
        for (int i = 0; i < 200 && Runs() < runs; ++i)
            Settle(20);
        return Runs() >= runs;
    }
    // F5, then the viewer's notice to the main window once the run arrived.
    void RunAndNotify()
    {
        Key(VK_F5);
        ASSERT_TRUE(WaitForRuns(1));
        ASSERT_EQ(0u, m_boxes.Count());
        ::PostMessageA(App().m_pMainWnd->GetSafeHwnd(), WM_APP, 0, 0);
        for (int i = 0; i < 100 && m_boxes.Count() == 0; ++i)
            Settle(20);
    }
    // The display control the target holds now, read back through the program's link.
    int TargetDisplayControl()
    {
        CPreviewLink* link = dynamic_cast<CPreviewLink*>(App().GetPreviewLink());
        if (link == nullptr)
            return -1;
        return CViewerValueReader(*link).ReadRegister(0x04000000, 4);
    }

    ViewerPackage m_package;
};

TEST_F(PreviewShareMode, ANoticeRefitsARunWhoseObjBankIsTakenAndStartsItAgainAfterYes)
{
    ASSERT_TRUE(m_package.StartTarget());
    CPreviewDoc* doc = NewSetup();
    ASSERT_NE(nullptr, doc);
    doc->GetDetail().m_cell.ModifyState(CPreviewCellItem::StateShown, CPreviewCellItem::StateShown);
    // Another tool holds bank A, where the OBJ layer goes.
    ASSERT_EQ(0u, m_package.Command("share 1 100000000").find("ok"));
    m_boxes.Answer(IDYES);

    RunAndNotify();
    ASSERT_EQ(1u, m_boxes.Count());
    const CString question = m_boxes.Last().text;
    EXPECT_NE(-1, question.Find("VRAM-A")) << question.GetString();
    EXPECT_NE(-1, question.Find("OBJ")) << question.GetString();
    EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION), m_boxes.Last().type & (MB_TYPEMASK | MB_ICONMASK));
    ASSERT_TRUE(WaitForRuns(2));
    Settle(300);
    for (const TargetLogRecord& record : m_package.TargetLog())
        EXPECT_FALSE(record.Has("violation")) << record.Get("violation");
    // The run again, with the OBJ layer hidden.
    const int display = TargetDisplayControl();
    ASSERT_NE(-1, display);
    EXPECT_EQ(0, display & 0x1000);
    EXPECT_EQ(0x10000, display & 0x10000);
}

TEST_F(PreviewShareMode, AnsweringNoStartsNoRun)
{
    ASSERT_TRUE(m_package.StartTarget());
    CPreviewDoc* doc = NewSetup();
    ASSERT_NE(nullptr, doc);
    doc->GetDetail().m_cell.ModifyState(CPreviewCellItem::StateShown, CPreviewCellItem::StateShown);
    ASSERT_EQ(0u, m_package.Command("share 1 100000000").find("ok"));
    m_boxes.Answer(IDNO);

    RunAndNotify();
    ASSERT_EQ(1u, m_boxes.Count());
    Settle(500);
    EXPECT_EQ(1, Runs());
}

TEST_F(PreviewShareMode, ALayerOnBg0InShareModeIsRefusedWith360)
{
    ASSERT_TRUE(m_package.StartTarget());
    // One text layer on BG0 with its character and screen files open.
    const std::string characters = m_folder.Path("bg.zcg");
    {
        CChrImage image;
        ASSERT_TRUE(image.Create(4, 4, 0, 7));
        ASSERT_TRUE(image.WriteZcg(characters.c_str()));
    }
    const std::string screen = m_folder.Path("bg.zsc");
    {
        CScrFileContent content;
        content.width = 4;
        content.height = 4;
        content.cells.resize(16);
        content.link = "bg.zcg";
        CFile out;
        ASSERT_TRUE(out.Open(screen.c_str(), CFile::modeCreate | CFile::modeWrite));
        WriteZscFile(out, content);
    }
    CDocument* chr = Open(characters);
    CDocument* scr = Open(screen);
    ASSERT_NE(nullptr, chr);
    ASSERT_NE(nullptr, scr);
    CPreviewDoc* doc = NewSetup();
    ASSERT_NE(nullptr, doc);
    CPreviewDetail& setup = doc->GetDetail();
    CPreviewScreenItem* layer = setup.m_group.GetScreen(0);
    layer->SetState(CPreviewScreenItem::StateShown);
    layer->m_characterFile.m_fileName = chr->GetPathName();
    layer->m_screenFile.m_fileName = scr->GetPathName();
    setup.m_group.ModifyState(CPreviewScreenGroup::StateEnabled, CPreviewScreenGroup::StateEnabled);
    layer->m_bgSurface = 0;
    ASSERT_EQ(0u, m_package.Command("share 1 000000000").find("ok"));

    RunAndNotify();
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ((UINT)IDS_PREVIEW_SHARE_BG0_RESERVED, m_boxes.Last().stringId);
    Settle(500);
    EXPECT_EQ(1, Runs());
}

}  // namespace
