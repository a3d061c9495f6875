// The VRAM bank page as a user meets it in the assembled program: the setup's banks shown as
// a grid of coloured use cells, the Details buttons choosing the bank the report lists, and a
// click on "OBJ Priority" that gives the banks to the OBJ layer in the next run at the
// stand-in target.
#include "support/PreviewSetupProgram.h"
#include "support/ViewerStandins.h"
#include "support/WindowShot.h"

#include "preview/PreviewColorControls.h"
#include "preview/PreviewDetailBasisPage.h"
#include "preview/PreviewDetailRambankPage.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewLink.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewFileNames.h"
#include "preview/PreviewDockFrame.h"
#include "preview/VideoBanks.h"
#include "res/PreviewBasisPageIds.h"
#include "res/PreviewLinkIds.h"
#include "res/PreviewRambankPageIds.h"
#include "res/PreviewSetupIds.h"
#include "res/resource.h"

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

class PreviewVramPage : public PreviewSetupProgram
{
protected:
    // The VRAM bank page of the setup window, in front after a click on its tab.
    static CPreviewDetailRambankPage* ShowBankPage(CPreviewDetailView* view)
    {
        UnfoldSetupWindow();
        CTabCtrl& tabs = view->GetTabCtrl();
        RECT tab = {};
        if (tabs.GetItemCount() != 4 || !tabs.GetItemRect(1, &tab))
            return nullptr;
        Click(tabs.GetSafeHwnd(), POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
        Settle();
        CPreviewDetailRambankPage* page = view->GetRambankPage();
        return page != nullptr && ::IsWindowVisible(page->GetSafeHwnd()) ? page : nullptr;
    }

    // A new setup with the BG layers shown and none in it, filled by fill, saved as name and
    // closed; its path.
    std::string WriteSetup(const char* name, const std::function<void(CPreviewDetail&)>& fill)
    {
        const std::string path = m_folder.Path(name);
        auto* doc = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
        EXPECT_NE(nullptr, doc);
        if (doc == nullptr)
            return path;
        CPreviewDetail& setup = doc->GetDetail();
        setup.m_group.RemoveAllScreens();
        setup.m_group.SetState(CPreviewScreenGroup::StateEnabled);
        fill(setup);
        EXPECT_TRUE(doc->OnSaveDocument(path.c_str()));
        doc->OnCloseDocument();
        Settle();
        return path;
    }

    // A setup with one small text BG (16 KB of characters) and 48 KB of OBJ characters with
    // the OBJ extended palette, the OBJ layer preferred. While another tool holds the banks
    // A-D, the BG needs E and one of F and G, and the OBJ layer one of E, F and G and one of F
    // and G for its palette: they cannot both have banks, and the preferred layer wins.
    std::string WriteSharedSetup()
    {
        return WriteSetup("shared.zpv", [this](CPreviewDetail& setup) {
            CPreviewScreenItem* layer = setup.m_group.AddScreen();
            layer->SetState(CPreviewScreenItem::StateShown);
            layer->m_characterFile.m_fileName = m_folder.Path("bg.zcg").c_str();
            layer->m_characterFile.m_dataSize = 0x4000;
            layer->m_screenSizeX = layer->m_screenSizeY = 256;
            setup.m_group.UpdateBgAssignment();
            setup.m_cell.SetState(CPreviewCellItem::StateShown | CPreviewCellItem::StateExtendedPalette |
                                  (2u << CPreviewCellItem::StateMappingShift));
            setup.m_cell.m_characterFile.m_fileName = m_folder.Path("obj.zcg").c_str();
            setup.m_cell.m_characterFile.m_dataSize = 0xC000;
            // The cell and palette files, not open, keep the mapping and the extended palette.
            setup.m_cell.m_cellFile.m_fileName = m_folder.Path("obj.zce").c_str();
            setup.m_cell.m_colorPaletteFile.m_fileName = m_folder.Path("obj.zcl").c_str();
            setup.m_rambank.ModifyState(0, CPreviewRambankItem::StateObjPriority);
        });
    }

    // The text of a viewer cell and the colour beside it on screen.
    static CString ViewerText(CPreviewDetailRambankPage* page, int bank)
    {
        CString text;
        page->GetDlgItemText(IDC_PREVIEW_VIEWER_A + bank, text);
        return text;
    }
    static COLORREF ViewerPixel(CPreviewDetailRambankPage* page, int bank)
    {
        return PixelBeside(page, IDC_PREVIEW_VIEWER_A + bank, true);
    }
    // Waits until the viewer cell of bank shows the string id.
    static bool WaitForViewerText(CPreviewDetailRambankPage* page, int bank, UINT id)
    {
        CString expected;
        expected.LoadString(id);
        for (int i = 0; i < 100 && ViewerText(page, bank) != expected; ++i)
            Settle(20);
        return ViewerText(page, bank) == expected;
    }

    // A setup whose BG and OBJ layers cannot both have the banks they need: four BGs of 64 KB
    // of characters, two of them extended affine with 1024 x 1024-dot screens, and 256 KB of
    // one-dimensional OBJ characters; its files are named but not open.
    std::string WriteCrowdedSetup()
    {
        return WriteSetup("crowded.zpv", [this](CPreviewDetail& setup) {
            for (int i = 0; i < 4; ++i) {
                CPreviewScreenItem* layer = setup.m_group.AddScreen();
                const bool affine = i >= 2;
                layer->SetState(
                    CPreviewScreenItem::StateShown | CPreviewScreenItem::State256Colors |
                    (affine ? CPreviewScreenItem::StateKindAffine | CPreviewScreenItem::StateExtended : 0));
                layer->m_characterFile.m_fileName = m_folder.Path("bg" + std::to_string(i) + ".zcg").c_str();
                layer->m_characterFile.m_dataSize = 0x10000;
                layer->m_screenSizeX = layer->m_screenSizeY = affine ? 1024 : 256;
                layer->m_screenFile.m_fileName = m_folder.Path("bg" + std::to_string(i) + ".zsc").c_str();
            }
            setup.m_group.UpdateBgAssignment();
            setup.m_cell.SetState(CPreviewCellItem::StateShown | (4u << CPreviewCellItem::StateMappingShift));
            setup.m_cell.m_characterFile.m_fileName = m_folder.Path("obj.zcg").c_str();
            // The cell file, not open, keeps the one-dimensional mapping of 256 KB.
            setup.m_cell.m_cellFile.m_fileName = m_folder.Path("obj.zce").c_str();
            setup.m_cell.m_characterFile.m_dataSize = 0x40000;
        });
    }

    // The use of bank in the current setup.
    static int UseOf(CPreviewDetailView* view, int bank)
    {
        return CVideoBanks::GetUse(view->GetCurrentDetail()->m_rambank.GetVram(bank)->GetState());
    }

    // The colour on screen in the middle of the left edge of a grid cell (beside its radio).
    static COLORREF CellPixel(CPreviewDetailRambankPage* page, int bank, int column)
    {
        return PixelBeside(page, CPreviewDetailRambankPage::GetCellId(bank, column), false);
    }
    // The colour on screen in the middle of the left edge of the control id of page, painted
    // again first when asked.
    static COLORREF PixelBeside(CWnd* page, int id, bool repaint)
    {
        CWnd* cell = page->GetDlgItem(id);
        if (cell == nullptr)
            return CLR_INVALID;
        if (repaint)
            cell->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        RECT rect = {};
        cell->GetClientRect(&rect);
        HDC dc = ::GetDC(cell->GetSafeHwnd());
        const COLORREF colour = ::GetPixel(dc, 3, (rect.top + rect.bottom) / 2);
        ::ReleaseDC(cell->GetSafeHwnd(), dc);
        return colour;
    }

    // A string of the program with "\r\n" line ends, as the report box shows it.
    static CString Loaded(UINT id)
    {
        CString text;
        text.LoadString(id);
        text.Replace("\n", "\r\n");
        return text;
    }

    // The bank masks of the nine bank usage messages of each run, in order.
    static std::vector<std::string> BankMasks(const ViewerPackage& package)
    {
        std::vector<std::string> masks;
        for (const TargetLogRecord& record : package.TargetLog())
            if (record.Get("dir") == "in" && record.Get("type") == "768")
                masks.push_back(record.Get("mask"));
        return masks;
    }

    // A click in the middle of a control.
    static void ClickControl(CWnd* page, int id)
    {
        const HWND control = page->GetDlgItem(id)->GetSafeHwnd();
        RECT rect = {};
        ::GetClientRect(control, &rect);
        Click(control, POINT{rect.right / 2, rect.bottom / 2});
    }

    // F5, then the wait until the target received `masks` bank masks in all and the run's
    // transfer ended: an F5 while the transfer still rests after its last message is refused
    // as a run already going on.
    void RunAndWait(ViewerPackage& package, size_t masks)
    {
        m_boxes.Answer(IDNO);  // the named files are not open: run without them
        Key(VK_F5);
        for (const DWORD begun = ::GetTickCount();
             BankMasks(package).size() < masks && ::GetTickCount() - begun < 60000;)
            Settle(20);
        auto* link = dynamic_cast<CPreviewLink*>(App().GetPreviewSession().GetLink());
        EXPECT_TRUE(link != nullptr && link->WaitForTransferThread(30000));
    }
};

// The heading "OBJ" as the page shows it on the screen: its last letter is a J with its hook,
// not a bare bar ("OB|"). Dark dots are the text's; the J's stem is the rightmost dark column
// and its hook lies to the left of the stem's lowest dot.
TEST_F(PreviewVramPage, TheObjHeadingDrawsItsJWithAHook)
{
    ASSERT_TRUE(ChooseMenu({"View|表示", "Preview Setup|プレビュー設定"}));
    Settle();
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    CPreviewDetailRambankPage* page = ShowBankPage(view);
    ASSERT_NE(nullptr, page);
    CWnd* heading = page->GetDlgItem(IDC_PREVIEW_HEAD_OBJ);
    ASSERT_NE(nullptr, heading);
    CString text;
    heading->GetWindowText(text);
    ASSERT_STREQ("OBJ", text.GetString());
    WindowPicture picture;
    ASSERT_TRUE(ReadWindowPicture(heading->GetSafeHwnd(), picture));
    const auto dark = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
            return false;
        const DWORD c = picture.At(x, y);
        return ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) < 3 * 128;
    };
    int stem = -1;
    for (int x = 0; x < picture.width; ++x)
        for (int y = 0; y < picture.height; ++y)
            if (dark(x, y))
                stem = x;
    ASSERT_GE(stem, 0) << "the heading shows no text";
    int lowest = -1;
    for (int y = 0; y < picture.height; ++y)
        if (dark(stem, y))
            lowest = y;
    bool hook = false;
    for (int y = lowest - 1; y <= lowest + 1; ++y)
        for (int x = stem - 3; x < stem; ++x)
            hook = hook || dark(x, y);
    std::string rows;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            rows += dark(x, y) ? '#' : '.';
        rows += '\n';
    }
    EXPECT_TRUE(hook) << "the J is drawn as a bare bar:\n" << rows;
}

TEST_F(PreviewVramPage, TheGridShowsTheBanksInColourAndOBJPriorityReachesTheNextRun)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_NE(nullptr, OpenThroughMenu(WriteCrowdedSetup()));
    Settle();
    // Opening a setup shows it in the setup window.
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    ASSERT_NE(nullptr, view->GetCurrentDetail());
    CPreviewDetailRambankPage* page = ShowBankPage(view);
    ASSERT_NE(nullptr, page);

    // BG priority: the BG takes B, C and D, the OBJ layer A alone.
    const int A = 0, B = 1, D = 3;
    EXPECT_EQ(BST_CHECKED, page->IsDlgButtonChecked(IDC_PREVIEW_BG_PRIORITY));
    EXPECT_EQ(BankUseObj, UseOf(view, A));
    EXPECT_EQ(BankUseBg, UseOf(view, B));
    EXPECT_EQ(BankUseBg, UseOf(view, D));
    EXPECT_EQ(BST_CHECKED, page->IsDlgButtonChecked(IDC_PREVIEW_RADIO_B0));
    EXPECT_EQ(BST_UNCHECKED, page->IsDlgButtonChecked(IDC_PREVIEW_RADIO_B1));
    EXPECT_EQ(clrBankInUse.Resolve(), CellPixel(page, B, 0));
    EXPECT_EQ(clrBankIdle.Resolve(), CellPixel(page, B, 1));
    EXPECT_EQ(clrBankInUse.Resolve(), CellPixel(page, A, 1));
    CString size;
    page->GetDlgItemText(IDC_PREVIEW_SIZE_A, size);
    EXPECT_STREQ("256/128KB", size.GetString());

    // Details of B lists the BG banks together: the warning about the OBJ characters A cannot
    // hold, the three BG banks on one line, the four character files (the screen files are
    // empty, so they take no line) and the banks' total.
    ClickControl(page, IDC_PREVIEW_DETAILS_B);
    Settle();
    CString report;
    page->GetDlgItemText(IDC_PREVIEW_VRAM_REPORT, report);
    const CPreviewDetail& setup = *view->GetCurrentDetail();
    CString expected = Loaded(IDS_PREVIEW_OBJ_CHARACTER_TOO_LARGE);
    for (const char bank : {'B', 'C', 'D'})
        expected.AppendFormat(Loaded(IDS_PREVIEW_REPORT_BANK).GetString(), bank);
    expected += "\r\n" + Loaded(IDS_PREVIEW_REPORT_FOR_BG);
    for (int bg = 0; bg < 4; ++bg)
        expected.AppendFormat(
            Loaded(IDS_PREVIEW_REPORT_FILE).GetString(), 64,
            GetPreviewDisplayFileName(setup.m_group.GetScreenByBg(bg, false)->m_characterFile.m_fileName)
                .GetString());
    LONGLONG total = 0;
    for (int bank = B; bank <= D; ++bank)
        total += setup.m_rambank.GetVram(bank)->m_currentSize;
    expected += Loaded(IDS_PREVIEW_REPORT_RULE);
    expected.AppendFormat(Loaded(IDS_PREVIEW_REPORT_TOTAL).GetString(), (int)((total + 1023) / 1024));
    EXPECT_STREQ(expected.GetString(), report.GetString());
    if (!IsJapanese()) {
        EXPECT_EQ(0,
                  report.Find("Warning: The cell's character data is larger than the allocated VRAM.\r\n\r\n"
                              "[ VRAM-B ][ VRAM-C ][ VRAM-D ]\r\nFor BG\r\n"));
    }

    RunAndWait(package, 9);
    const std::vector<std::string> first = BankMasks(package);
    ASSERT_EQ(9u, first.size());

    // The user prefers the OBJ layer: A and B go to it, the BG moves up to C, D and E.
    ClickControl(page, IDC_PREVIEW_OBJ_PRIORITY);
    Settle();
    EXPECT_TRUE(view->GetCurrentDetail()->m_rambank.HasState(CPreviewRambankItem::StateObjPriority));
    EXPECT_TRUE(view->GetCurrentDocument()->IsModified());
    EXPECT_EQ(BankUseObj, UseOf(view, B));
    EXPECT_EQ(BST_CHECKED, page->IsDlgButtonChecked(IDC_PREVIEW_RADIO_B1));
    EXPECT_EQ(clrBankInUse.Resolve(), CellPixel(page, B, 1));
    EXPECT_EQ(clrBankIdle.Resolve(), CellPixel(page, B, 0));

    // A picture of the page to look at, when asked for.
    if (const char* shot = std::getenv("TESSARIN_VRAM_SHOT")) {
        Frame().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        Settle();
        EXPECT_TRUE(SaveWindowShot(Frame().GetSafeHwnd(), shot));
    }

    RunAndWait(package, 18);
    const std::vector<std::string> masks = BankMasks(package);
    ASSERT_EQ(18u, masks.size());
    const std::vector<std::string> second(masks.begin() + 9, masks.end());
    EXPECT_NE(first, second);
    for (const TargetLogRecord& record : package.TargetLog())
        EXPECT_FALSE(record.Has("violation")) << record.Get("violation");
}

TEST_F(PreviewVramPage, TheBgInformationFollowsAPriorityChangeThatMovesTheBanks)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    // Another tool holds the banks A-D of the target.
    ASSERT_EQ(0u, package.Command("share 1 111100000").find("ok"));
    ASSERT_NE(nullptr, OpenThroughMenu(WriteSharedSetup()));
    Settle();
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    ASSERT_NE(nullptr, view->GetCurrentDetail());
    const CPreviewRambankItem& banks = view->GetCurrentDetail()->m_rambank;
    const int A = 0, E = 4;
    EXPECT_EQ(BankUse3D, UseOf(view, A));
    CString warning;
    warning.LoadString(IDS_PREVIEW_BG_NOT_ALLOCATED);
    warning.Replace("\n", "\r\n");
    auto bgInformation = [&] {
        CString text;
        view->GetBasisPage()->GetDlgItemText(IDC_BASIS_BG_INFORMATION, text);
        return text;
    };

    // The OBJ layer preferred: it takes E, and the BG gets no banks; the Basis page says so.
    EXPECT_TRUE(banks.HasState(CPreviewRambankItem::StateBgNotAllocated));
    EXPECT_EQ(BankUseObj, UseOf(view, E));
    EXPECT_EQ(0, bgInformation().Find(warning)) << bgInformation().GetString();

    // "BG Priority" gives E to the BG, and the OBJ layer none; the BG information, refreshed in
    // the same step, drops the warning.
    CPreviewDetailRambankPage* page = ShowBankPage(view);
    ASSERT_NE(nullptr, page);
    ClickControl(page, IDC_PREVIEW_BG_PRIORITY);
    Settle();
    EXPECT_FALSE(banks.HasState(CPreviewRambankItem::StateBgNotAllocated));
    EXPECT_TRUE(banks.HasState(CPreviewRambankItem::StateObjNotAllocated));
    EXPECT_EQ(BankUseBg, UseOf(view, E));
    EXPECT_EQ(-1, bgInformation().Find(warning)) << bgInformation().GetString();

    // And back.
    ClickControl(page, IDC_PREVIEW_OBJ_PRIORITY);
    Settle();
    EXPECT_EQ(BankUseObj, UseOf(view, E));
    EXPECT_EQ(0, bgInformation().Find(warning)) << bgInformation().GetString();
}

TEST_F(PreviewVramPage, TheViewerColumnFollowsTheTargetsNotices)
{
    ViewerPackage package;
    auto* doc = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(nullptr, doc);
    Settle();
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    CPreviewDetailRambankPage* page = ShowBankPage(view);
    ASSERT_NE(nullptr, page);
    const int A = 0, F = 5;

    // No target: every viewer cell shows "-" on button face.
    for (int bank = 0; bank < CPreviewDetailRambankPage::BankCount; ++bank)
        EXPECT_TRUE(WaitForViewerText(page, bank, IDS_PREVIEW_VIEWER_OFF)) << bank;
    EXPECT_EQ(clrViewerOff.Resolve(), ViewerPixel(page, A));

    // Connected to a target of its own: "2D" on light blue.
    ASSERT_TRUE(package.StartTarget());
    ASSERT_TRUE(ChooseMenu({"View|表示", "Connect Preview Target|プレビューターゲットに接続"}));
    Settle();
    EXPECT_TRUE(WaitForViewerText(page, A, IDS_PREVIEW_VIEWER_2D));
    EXPECT_TRUE(WaitForViewerText(page, F, IDS_PREVIEW_VIEWER_2D));
    EXPECT_EQ(clrViewer2D.Resolve(), ViewerPixel(page, F));

    // Another tool takes bank F for 3D and the target says so: F turns "3D" on light green;
    // then the tool gives it back.
    const struct {
        const char* share;
        UINT text;
        const CColorSpec& colour;
        bool reserved;
    } notices[] = {
        {"share 1 000001000", IDS_PREVIEW_VIEWER_3D, clrViewer3D, true},
        {"share 0 000000000", IDS_PREVIEW_VIEWER_2D, clrViewer2D, false},
    };
    for (const auto& notice : notices) {
        ASSERT_EQ(0u, package.Command(notice.share).find("ok"));
        ASSERT_EQ(0u, package.Command("notify").find("ok"));
        EXPECT_TRUE(WaitForViewerText(page, F, notice.text)) << notice.share;
        EXPECT_EQ(notice.colour.Resolve(), ViewerPixel(page, F)) << notice.share;
        EXPECT_EQ(notice.reserved, BankUse3D == UseOf(view, F)) << notice.share;
        EXPECT_EQ(clrViewer2D.Resolve(), ViewerPixel(page, A)) << notice.share;
    }
}

// The target goes away in the middle of a run: the pipe breaks and nothing takes the program
// again. By the time the program asks what to do, the viewer column shows every bank not
// connected ("-" on button face), and it still does after Retry found no target.
TEST_F(PreviewVramPage, TheViewerColumnShowsNoTargetOnceItIsGone)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    auto* doc = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(nullptr, doc);
    Settle();
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    CPreviewDetailRambankPage* page = ShowBankPage(view);
    ASSERT_NE(nullptr, page);
    // Showing the setup connected to the target, whose banks are all the editor's.
    for (int bank = 0; bank < CPreviewDetailRambankPage::BankCount; ++bank)
        ASSERT_TRUE(WaitForViewerText(page, bank, IDS_PREVIEW_VIEWER_2D)) << bank;

    ASSERT_EQ(0u, package.Command("break 1 -1").find("ok"));
    std::vector<CString> asked;
    m_boxes.Answer(IDRETRY);
    m_boxes.WhileAsked([&]() {
        if (!asked.empty())
            return;
        for (int bank = 0; bank < CPreviewDetailRambankPage::BankCount; ++bank)
            asked.push_back(ViewerText(page, bank));
        package.StopTarget();
    });
    Key(VK_F5);
    for (int i = 0; i < 400 && m_boxes.Count() < 2; ++i)
        Settle(20);
    m_boxes.WhileAsked(nullptr);
    ASSERT_EQ(2u, m_boxes.Count());
    EXPECT_EQ((UINT)IDS_PREVIEW_STREAM_ERROR, m_boxes.Requests()[0].stringId);
    CString off;
    off.LoadString(IDS_PREVIEW_VIEWER_OFF);
    ASSERT_EQ((size_t)CPreviewDetailRambankPage::BankCount, asked.size());
    for (int bank = 0; bank < CPreviewDetailRambankPage::BankCount; ++bank) {
        EXPECT_STREQ(off.GetString(), asked[bank].GetString()) << "asked, bank " << bank;
        EXPECT_STREQ(off.GetString(), ViewerText(page, bank).GetString()) << "after Retry, bank " << bank;
        EXPECT_EQ(clrViewerOff.Resolve(), ViewerPixel(page, bank)) << bank;
    }
}

// The viewer column and the View menu show the connection as it is: after View > Disconnect,
// after the target ended, and after Abort in the question that follows a run the target
// broke off, every bank shows "-" on button face and the View menu offers Connect, not
// Disconnect. Nothing connects again by itself while the setup window is used meanwhile.
TEST_F(PreviewVramPage, TheViewerColumnAndTheViewMenuShowAConnectionThatIsGoneAsGone)
{
    auto* doc = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(nullptr, doc);
    Settle();
    CPreviewDetailView* view = SetupView();
    ASSERT_NE(nullptr, view);
    CPreviewDetailRambankPage* page = ShowBankPage(view);
    ASSERT_NE(nullptr, page);
    const std::initializer_list<const char*> connect = {"View|表示",
                                                        "Connect Preview Target|プレビューターゲットに接続"};
    const std::initializer_list<const char*> disconnect = {
        "View|表示", "Disconnect Preview Target|プレビューターゲットを切断"};
    const struct {
        const char* name;
        std::function<void(ViewerPackage&)> end;
    } cases[] = {
        {"View > Disconnect", [&](ViewerPackage&) { EXPECT_TRUE(ChooseMenu(disconnect)); }},
        {"the target ended", [](ViewerPackage& package) { EXPECT_TRUE(package.StopTarget()); }},
        {"Abort after a broken run",
         [this](ViewerPackage& package) {
             ASSERT_EQ(0u, package.Command("break 1 -1").find("ok"));
             const size_t boxes = m_boxes.Count();
             m_boxes.Answer(IDABORT);
             Key(VK_F5);
             for (int i = 0; i < 500 && m_boxes.Count() == boxes; ++i)
                 Settle(20);
             ASSERT_EQ(boxes + 1, m_boxes.Count());
             EXPECT_EQ((UINT)IDS_PREVIEW_STREAM_ERROR, m_boxes.Last().stringId);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerPackage package;
        ASSERT_TRUE(package.StartTarget());
        ASSERT_TRUE(ChooseMenu(connect));
        Settle();
        for (int bank = 0; bank < CPreviewDetailRambankPage::BankCount; ++bank)
            ASSERT_TRUE(WaitForViewerText(page, bank, IDS_PREVIEW_VIEWER_2D)) << bank;
        ASSERT_TRUE(IsMenuItemEnabled(disconnect));

        c.end(package);
        Settle();
        // The user goes on with the setup: a bank priority chosen plans the banks again.
        ClickControl(page, IDC_PREVIEW_OBJ_PRIORITY);
        Settle();
        ClickControl(page, IDC_PREVIEW_BG_PRIORITY);
        Settle();
        for (int bank = 0; bank < CPreviewDetailRambankPage::BankCount; ++bank) {
            EXPECT_TRUE(WaitForViewerText(page, bank, IDS_PREVIEW_VIEWER_OFF)) << bank;
            EXPECT_EQ(clrViewerOff.Resolve(), ViewerPixel(page, bank)) << bank;
        }
        EXPECT_TRUE(IsMenuItemEnabled(connect));
        EXPECT_FALSE(IsMenuItemEnabled(disconnect));
    }
}

}  // namespace
