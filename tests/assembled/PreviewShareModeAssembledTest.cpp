// The viewer's answers to a preview run as the assembled program takes them. Its notice that
// another tool now shares the target: after a run started with F5, the main frame stops the run, refits it to
// the banks the target leaves free and starts it again, asking first when layers must stay hidden (message
// 361) and refusing when BG0 is taken (message 360); before any run, the setup window hears the notice the
// simulated target sends and shows which banks the other tool took. And "Get Viewer Value" on the Basis page,
// which copies the target's scroll offsets into the setup and so into the saved file.
#include "support/PreviewSetupProgram.h"
#include "support/ViewerStandins.h"

#include "app/MainFrame.h"
#include "character/ScrFile.h"
#include "graphics/ChrImage.h"
#include "platform/File.h"
#include "preview/PreviewBasisCells.h"
#include "preview/PreviewBasisLists.h"
#include "preview/PreviewDetailBasisPage.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewDockFrame.h"
#include "preview/PreviewLink.h"
#include "preview/ViewerValueReader.h"
#include "res/PreviewBasisPageIds.h"
#include "res/PreviewLinkIds.h"
#include "res/AppCommandsIds.h"
#include "res/PreviewSetupIds.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

void NoWait(DWORD) {}

class PreviewShareMode : public PreviewSetupProgram
{
protected:
    void SetUp() override
    {
        PreviewSetupProgram::SetUp();
        CMainFrame::SetPreviewRerunWait(&NoWait);
    }
    void TearDown() override
    {
        CMainFrame::SetPreviewRerunWait(nullptr);
        PreviewSetupProgram::TearDown();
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
        CPreviewLink* link = dynamic_cast<CPreviewLink*>(App().GetPreviewSession().GetLink());
        if (link == nullptr)
            return -1;
        return CViewerValueReader(*link).ReadRegister(0x04000000, 4);
    }

    // The target started, a new setup shown in the unfolded setup window and its "Show Cell
    // and Multicell" box on the Basis page clicked on; the setup.
    CPreviewDoc* StartWithANewSetupShowingTheObjLayer()
    {
        EXPECT_TRUE(m_package.StartTarget());
        CPreviewDoc* doc = NewSetup();
        if (doc == nullptr)
            return nullptr;
        ShowSetupWindowUnfolded();
        ClickNearLeftEnd(SetupView()->GetBasisPage(), IDC_BASIS_SHOW_OBJ);
        Settle();
        return doc->GetDetail().m_cell.HasState(CPreviewCellItem::StateShown) ? doc : nullptr;
    }
    // The viewer-control library's registrations and their ends, in order: "window=<handle>"
    // for a window registered, "-" for an end.
    std::vector<std::string> Registrations()
    {
        std::vector<std::string> windows;
        for (const std::string& line : m_package.LogLines("vkszvc.log")) {
            const size_t at = line.find("window=");
            if (line.find("VKS_ZvcRegistNotifiedWindow call=") == 0 &&
                line.find("result=0") != std::string::npos && at != std::string::npos)
                windows.push_back(line.substr(at));
            else if (line.find("VKS_ZvcUnregistNotifiedWindow call=") == 0 &&
                     line.find("result=0") != std::string::npos)
                windows.push_back("-");
        }
        return windows;
    }
    // Holds that every registration after the first follows an end of the one before; the
    // number of those registrations that name the main window.
    static int MainRegistrationsEachAfterAnEnd(const std::vector<std::string>& windows)
    {
        int count = 0;
        for (size_t i = 1; i < windows.size(); ++i) {
            if (windows[i] == "-")
                continue;
            EXPECT_EQ("-", windows[i - 1]) << i;
            count += windows[i] == MainWindowRegistration() ? 1 : 0;
        }
        return count;
    }
    static std::string MainWindowRegistration()
    {
        char text[32] = "";
        std::snprintf(text, sizeof text, "window=%p", (void*)App().m_pMainWnd->GetSafeHwnd());
        return text;
    }
    // Another tool takes bank A, where the OBJ layer goes, and the target says so: the main
    // window asks, and after Yes the run is refitted without the OBJ layer and started again.
    void ExpectANoticeRefitsTheRun(int runsBefore)
    {
        m_boxes.Clear();
        ASSERT_EQ(0u, m_package.Command("share 1 100000000").find("ok"));
        m_boxes.Answer(IDYES);
        ASSERT_EQ(0u, m_package.Command("notify").find("ok"));
        for (int i = 0; i < 200 && m_boxes.Count() == 0; ++i)
            Settle(20);
        ASSERT_EQ(1u, m_boxes.Count());
        EXPECT_NE(-1, m_boxes.Last().text.Find("VRAM-A")) << m_boxes.Last().text.GetString();
        ExpectTheRunStartedAgainWithoutTheObjLayer(runsBefore + 1);
        EXPECT_STREQ("3D", SetupView()->GetViewerBankTexts()[0].GetString());
    }
    // The target received run number `runs`, broke none of its rules, and shows no OBJ layer;
    // the display control the target holds.
    int ExpectTheRunStartedAgainWithoutTheObjLayer(int runs)
    {
        EXPECT_TRUE(WaitForRuns(runs));
        Settle(300);
        for (const TargetLogRecord& record : m_package.TargetLog())
            EXPECT_FALSE(record.Has("violation")) << record.Get("violation");
        const int display = TargetDisplayControl();
        EXPECT_NE(-1, display);
        EXPECT_EQ(0, display & 0x1000);
        return display;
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
    // The run again, with the OBJ layer hidden.
    const int display = ExpectTheRunStartedAgainWithoutTheObjLayer(2);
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

TEST_F(PreviewShareMode, ANoticeBeforeAnyRunShowsTheBanksTheOtherToolTookInTheSetupWindow)
{
    ASSERT_TRUE(m_package.StartTarget());
    ASSERT_NE(nullptr, NewSetup());
    ShowSetupWindowUnfolded();
    // Showing the setup, the window connected to the viewer by itself and hears it: every
    // bank is the editor's.
    EXPECT_FALSE(IsMenuItemEnabled({"View|表示", "Connect Preview Target|プレビューターゲットに接続"}));
    ASSERT_EQ(7u, SetupView()->GetViewerBankTexts().size());
    for (const CString& text : SetupView()->GetViewerBankTexts())
        EXPECT_STREQ("2D", text.GetString());

    // Another tool takes banks A and C; the target's notice alone brings that to the window.
    ASSERT_EQ(0u, m_package.Command("share 1 101000000").find("ok"));
    ASSERT_EQ(0u, m_package.Command("notify").find("ok"));
    for (int i = 0; i < 100 && SetupView()->GetViewerBankTexts()[0] != "3D"; ++i)
        Settle(20);
    const char* expected[7] = {"3D", "2D", "3D", "2D", "2D", "2D", "2D"};
    for (int bank = 0; bank < 7; ++bank)
        EXPECT_STREQ(expected[bank], SetupView()->GetViewerBankTexts()[bank].GetString()) << bank;
    EXPECT_EQ(0u, m_boxes.Count());
}

// The notice as the simulated target itself sends it, with the setup window open since before the
// run (it was the window the viewer told when the stream opened): after F5 the main window hears
// the notice, the setup window shows the bank the other tool took, and the run is refitted
// without the OBJ layer and started again.
TEST_F(PreviewShareMode, TheTargetsOwnNoticeAfterARunFromTheSetupWindowRefitsAndRestartsIt)
{
    CPreviewDoc* doc = StartWithANewSetupShowingTheObjLayer();
    ASSERT_NE(nullptr, doc);
    ASSERT_EQ(doc, SetupView()->GetCurrentDocument());
    for (const CString& text : SetupView()->GetViewerBankTexts())
        ASSERT_STREQ("2D", text.GetString());

    Key(VK_F5);
    ASSERT_TRUE(WaitForRuns(1));
    Settle();
    ExpectANoticeRefitsTheRun(1);
    EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION), m_boxes.Last().type & (MB_TYPEMASK | MB_ICONMASK));
    EXPECT_NE(-1, m_boxes.Last().text.Find("OBJ")) << m_boxes.Last().text.GetString();
    EXPECT_STREQ("2D", SetupView()->GetViewerBankTexts()[1].GetString());

    // A second notice while the refitted run goes on is heard as well: the tool gives bank A
    // back, and the run is fitted again, this time with nothing to leave out.
    ASSERT_EQ(0u, m_package.Command("share 0 000000000").find("ok"));
    ASSERT_EQ(0u, m_package.Command("notify").find("ok"));
    ASSERT_TRUE(WaitForRuns(3));
    Settle(300);
    EXPECT_EQ(1u, m_boxes.Count());
    for (int i = 0; i < 100 && SetupView()->GetViewerBankTexts()[0] != "2D"; ++i)
        Settle(20);
    EXPECT_STREQ("2D", SetupView()->GetViewerBankTexts()[0].GetString());
}

// The pipe breaks in the middle of a run from the setup window and the program opens it again:
// the registration made for the closed stream ends, the new stream tells the main window (not
// the setup window, which the viewer told when the first stream opened), and the target's notice
// still refits and restarts the run.
TEST_F(PreviewShareMode, AfterThePipeWasOpenedAgainTheTargetsNoticeStillRefitsTheRun)
{
    CPreviewDoc* doc = StartWithANewSetupShowingTheObjLayer();
    ASSERT_NE(nullptr, doc);

    // The pipe breaks after the run's first message; the target takes the program again 300 ms later.
    ASSERT_EQ(0u, m_package.Command("break 1 300").find("ok"));
    Key(VK_F5);
    ASSERT_TRUE(WaitForRuns(1));
    EXPECT_NE(std::string::npos, m_package.Command("status").find("connections=2"));
    // Setup view at the connection, main window for the run, then the reopened stream's own:
    // after the first, every registration names the main window, each after an end of the
    // one before. (How many ends are logged depends on when the closed stream's own end is
    // seen, so only their order is held.)
    for (int i = 0; i < 100 && Registrations().size() < 5; ++i)
        Settle(20);
    const std::vector<std::string> windows = Registrations();
    ASSERT_GE(windows.size(), 5u);
    EXPECT_NE(MainWindowRegistration(), windows[0]);
    const long others = std::count_if(windows.begin() + 1, windows.end(), [](const std::string& window) {
        return window != "-" && window != MainWindowRegistration();
    });
    EXPECT_EQ(0, others);
    EXPECT_GE(MainRegistrationsEachAfterAnEnd(windows), 2);

    ExpectANoticeRefitsTheRun(1);
}

// The pipe breaks in the middle of a run and the target takes no program when it is opened
// again: the program asks (Abort, Retry, Ignore), and the target is back when Retry is
// answered. The run is sent again on a new stream, which ends the closed stream's
// registration, tells the setup window as every new stream does and then the main window as
// every run does; the target's notice then refits the run.
TEST_F(PreviewShareMode, AfterRetryTheNewStreamTellsTheMainWindowAndTheTargetsNoticeRefitsTheRun)
{
    CPreviewDoc* doc = StartWithANewSetupShowingTheObjLayer();
    ASSERT_NE(nullptr, doc);

    ASSERT_EQ(0u, m_package.Command("break 1 -1").find("ok"));
    m_boxes.Clear();
    m_boxes.Answer(IDRETRY);
    m_boxes.WhileAsked([this]() { m_package.Command("accept"); });
    Key(VK_F5);
    for (int i = 0; i < 400 && m_boxes.Count() == 0; ++i)
        Settle(20);
    m_boxes.WhileAsked(nullptr);
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ((UINT)IDS_PREVIEW_STREAM_ERROR, m_boxes.Last().stringId);
    // The question says the connection was lost and what Retry does.
    const CString question = m_boxes.Last().text;
    EXPECT_NE(-1, question.Find("ZERTA-Viewer")) << question.GetString();
    EXPECT_NE(-1, question.Find(Text("Retry", "[再試行]"))) << question.GetString();
    ASSERT_TRUE(WaitForRuns(1));
    for (int i = 0; i < 100 && Registrations().back() != MainWindowRegistration(); ++i)
        Settle(20);
    // Every registration after the first follows an end of the one before; the main window
    // was told for the first run and again for the run sent after Retry.
    const std::vector<std::string> windows = Registrations();
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(MainWindowRegistration(), windows.back());
    EXPECT_EQ(2, MainRegistrationsEachAfterAnEnd(windows));

    ExpectANoticeRefitsTheRun(1);
}

// The pipe breaks in the middle of a run and the target is gone by the time Retry is
// answered: the failed connection is told once ("Failed to connect..."), the question does not
// come back, and F5 runs the setup again once the target is back.
TEST_F(PreviewShareMode, RetryWithTheTargetGoneSaysSoOnceAndF5RunsAgainOnceItIsBack)
{
    CPreviewDoc* doc = StartWithANewSetupShowingTheObjLayer();
    ASSERT_NE(nullptr, doc);

    ASSERT_EQ(0u, m_package.Command("break 1 -1").find("ok"));
    m_boxes.Clear();
    m_boxes.Answer(IDRETRY);
    m_boxes.WhileAsked([this]() {
        if (m_package.IsTargetRunning())
            m_package.StopTarget();
    });
    Key(VK_F5);
    for (int i = 0; i < 400 && m_boxes.Count() < 2; ++i)
        Settle(20);
    m_boxes.WhileAsked(nullptr);
    // The program idles on: a question still pending would be asked again now.
    Settle(500);
    ASSERT_EQ(2u, m_boxes.Count());
    EXPECT_EQ((UINT)IDS_PREVIEW_STREAM_ERROR, m_boxes.Requests()[0].stringId);
    EXPECT_EQ((UINT)IDS_PREVIEW_NO_CONNECTION, m_boxes.Requests()[1].stringId);
    CPreviewLink* link = dynamic_cast<CPreviewLink*>(App().GetPreviewSession().GetLink());
    ASSERT_NE(nullptr, link);
    EXPECT_EQ(CPreviewLink::StateNone, link->GetErrorState());

    ASSERT_TRUE(m_package.StartTarget());
    Key(VK_F5);
    ASSERT_TRUE(WaitForRuns(1));
    Settle(300);
    EXPECT_EQ(2u, m_boxes.Count());
    for (const TargetLogRecord& record : m_package.TargetLog())
        EXPECT_FALSE(record.Has("violation")) << record.Get("violation");
}

// Another tool takes bank E, where the BG extended palettes go, and the refitted run leaves
// them out; the user's next run from the setup window is a new run of the setup and sends
// them again.
TEST_F(PreviewShareMode, ARunFromTheSetupWindowAfterARefitSendsTheBgExtendedPalettesAgain)
{
    ASSERT_TRUE(m_package.StartTarget());
    // A palette of the program's defaults serves as the layer's extended palette.
    char module[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string defaults(module);
    defaults = defaults.substr(0, defaults.rfind('\\')) + "\\..\\Tessarin\\Defaults\\Color_16_16.zcl";
    const std::string palettePath = m_folder.Path("extended.zcl");
    ASSERT_TRUE(::CopyFileA(defaults.c_str(), palettePath.c_str(), FALSE)) << defaults;
    CDocument* palette = Open(palettePath);
    ASSERT_NE(nullptr, palette);
    CPreviewDoc* doc = NewSetup();
    ASSERT_NE(nullptr, doc);
    CPreviewDetail& setup = doc->GetDetail();
    setup.m_group.ModifyState(CPreviewScreenGroup::StateEnabled, CPreviewScreenGroup::StateEnabled);
    CPreviewScreenItem* layer = setup.m_group.GetScreen(0);
    layer->SetState(CPreviewScreenItem::StateShown | CPreviewScreenItem::StateExtended);
    layer->m_extPaletteFile.m_fileName = palette->GetPathName();
    setup.m_group.UpdateBgAssignment();
    doc->SetModifiedFlag(FALSE);
    ShowSetupWindowUnfolded();
    ASSERT_EQ(doc, SetupView()->GetCurrentDocument());
    CPreviewLink* link = dynamic_cast<CPreviewLink*>(App().GetPreviewSession().GetLink());
    ASSERT_NE(nullptr, link);
    // The writes into the BG extended palettes the target received.
    auto extendedPaletteWrites = [this]() {
        size_t count = 0;
        for (const TargetLogRecord& record : m_package.TargetLog()) {
            const unsigned long address = record.Number("address");
            count += record.Get("dir") == "in" && record.Get("type") == "261" && address >= 0x06FF0000ul &&
                             address < 0x06FF8000ul
                         ? 1
                         : 0;
        }
        return count;
    };

    Key(VK_F5);
    ASSERT_TRUE(WaitForRuns(1));
    ASSERT_TRUE(link->WaitForTransferThread(30000));
    EXPECT_EQ(1u, extendedPaletteWrites());
    EXPECT_EQ(0u, m_boxes.Count());

    ASSERT_EQ(0u, m_package.Command("share 1 000010000").find("ok"));
    m_boxes.Answer(IDYES);
    ASSERT_EQ(0u, m_package.Command("notify").find("ok"));
    for (int i = 0; i < 200 && m_boxes.Count() == 0; ++i)
        Settle(20);
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_NE(-1, m_boxes.Last().text.Find("VRAM-E")) << m_boxes.Last().text.GetString();
    ASSERT_TRUE(WaitForRuns(2));
    ASSERT_TRUE(link->WaitForTransferThread(30000));
    EXPECT_EQ(1u, extendedPaletteWrites());

    Key(VK_F5);
    ASSERT_TRUE(WaitForRuns(3));
    ASSERT_TRUE(link->WaitForTransferThread(30000));
    EXPECT_EQ(1u, m_boxes.Count());
    EXPECT_EQ(2u, extendedPaletteWrites());
    for (const TargetLogRecord& record : m_package.TargetLog())
        EXPECT_FALSE(record.Has("violation")) << record.Get("violation");
}

TEST_F(PreviewShareMode, GetViewerValueCopiesTheTargetsScrollIntoTheSetupAndItsFile)
{
    ASSERT_TRUE(m_package.StartTarget());
    // A setup file with one shown text layer, opened as a user opens it.
    const std::string path = m_folder.Path("scroll.zpv");
    {
        CPreviewDoc* made = NewSetup();
        ASSERT_NE(nullptr, made);
        CPreviewDetail& setup = made->GetDetail();
        setup.m_group.ModifyState(CPreviewScreenGroup::StateEnabled, CPreviewScreenGroup::StateEnabled);
        setup.m_group.GetScreen(0)->SetState(CPreviewScreenItem::StateShown);
        setup.m_group.GetScreen(0)->m_bgSurface = 0;
        setup.m_group.UpdateBgAssignment();
        ASSERT_TRUE(made->OnSaveDocument(path.c_str()));
        made->OnCloseDocument();
        Settle();
    }
    CPreviewDoc* doc = dynamic_cast<CPreviewDoc*>(OpenThroughMenu(path));
    ASSERT_NE(nullptr, doc);
    ShowSetupWindowUnfolded();
    CPreviewDetailBasisPage* page = SetupView()->GetBasisPage();
    ASSERT_NE(nullptr, page);
    CWnd* button = page->GetDlgItem(IDC_BASIS_BG_VIEWER);
    ASSERT_NE(nullptr, button);
    EXPECT_FALSE(button->IsWindowEnabled());

    // The layer has no files: the run goes on without them.
    m_boxes.Answer(IDNO);
    Key(VK_F5);
    ASSERT_TRUE(WaitForRuns(1));
    Settle();
    ASSERT_TRUE(button->IsWindowEnabled());
    EXPECT_FALSE(doc->IsModified());

    // The program on the target scrolled the layer's BG by 8 dots to the right and 3 down.
    const int bg = doc->GetDetail().m_group.GetScreen(0)->GetBgNumber(true);
    ASSERT_GE(bg, 0);
    ASSERT_EQ(0u, m_package.Command("register 0x04000000 0x00000F00").find("ok"));
    char scroll[64];
    std::snprintf(scroll, sizeof scroll, "register 0x%08X 0x01FD01F8", 0x04000010u + 4u * (unsigned)bg);
    ASSERT_EQ(0u, m_package.Command(scroll).find("ok"));
    // The hidden button is the command's gate; the user clicks the BG tool bar's button.
    CToolBarCtrl& tools = page->GetBgToolBar();
    RECT rect = {};
    ASSERT_TRUE(tools.GetItemRect(tools.CommandToIndex(IDC_BASIS_BG_VIEWER), &rect));
    ASSERT_TRUE(tools.IsButtonEnabled(IDC_BASIS_BG_VIEWER));
    Click(tools.GetSafeHwnd(), POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    Settle();
    const CPreviewScreenItem* layer = doc->GetDetail().m_group.GetScreen(0);
    EXPECT_EQ(8, layer->m_positionX);
    EXPECT_EQ(3, layer->m_positionY);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(button->IsWindowEnabled());
    EXPECT_STREQ("8", GetListCellText(page->GetBgList(), 0, BgColumnX).GetString());
    EXPECT_STREQ("3", GetListCellText(page->GetBgList(), 0, BgColumnY).GetString());

    // Saved with the setup window's Save button, the file holds the positions read.
    CToolBar& files = SetupView()->GetDockFrame()->GetToolBar(0);
    RECT save = {};
    files.GetItemRect(files.CommandToIndex(ID_FILE_SAVE), &save);
    Click(files.GetSafeHwnd(), POINT{(save.left + save.right) / 2, (save.top + save.bottom) / 2});
    EXPECT_FALSE(doc->IsModified());
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line.empty() || line.back() != '\r' ? line : line.substr(0, line.size() - 1));
    // The layer's positions follow its BG number.
    size_t at = 0;
    while (at < lines.size() && lines[at].find("BgSurface") == std::string::npos)
        ++at;
    ASSERT_LT(at + 2, lines.size());
    EXPECT_NE(std::string::npos, lines[at + 1].find("PositionX\t=\t8")) << lines[at + 1];
    EXPECT_NE(std::string::npos, lines[at + 2].find("PositionY\t=\t3")) << lines[at + 2];

    // Scrolled back 16 dots to the left and 5 up, read with the key F11.
    std::snprintf(scroll, sizeof scroll, "register 0x%08X 0x00050010", 0x04000010u + 4u * (unsigned)bg);
    ASSERT_EQ(0u, m_package.Command(scroll).find("ok"));
    // The key reaches the page from where the user works on it: the layer's row clicked first.
    RECT row = {};
    ASSERT_TRUE(ListView_GetItemRect(page->GetBgList().GetSafeHwnd(), 0, &row, LVIR_BOUNDS));
    Click(page->GetBgList().GetSafeHwnd(), POINT{row.left + 6, (row.top + row.bottom) / 2});
    Settle();
    Key(VK_F11);
    Settle();
    EXPECT_EQ(-16, layer->m_positionX);
    EXPECT_EQ(-5, layer->m_positionY);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_STREQ("-16", GetListCellText(page->GetBgList(), 0, BgColumnX).GetString());
}

}  // namespace
