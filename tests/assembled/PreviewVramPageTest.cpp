// The VRAM bank page as a user meets it in the assembled program: the setup's banks shown as
// a grid of coloured use cells, the Details buttons choosing the bank the report lists, and a
// click on "OBJ Priority" that gives the banks to the OBJ layer in the next run at the
// stand-in target.
#include "support/AssembledProgram.h"
#include "support/ViewerStandins.h"
#include "support/WindowShot.h"

#include "preview/PreviewColorControls.h"
#include "preview/PreviewDetailRambankPage.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewDockFrame.h"
#include "preview/VideoBanks.h"
#include "res/PreviewRambankPageIds.h"
#include "res/PreviewSetupIds.h"
#include "res/resource.h"

#include <cstdlib>

namespace {

class PreviewVramPage : public AssembledProgram
{
protected:
    static CPreviewDetailView* SetupView()
    {
        return dynamic_cast<CPreviewDetailView*>(Frame().GetMadeDockingView(ID_VIEW_PREVIEW_SETUP));
    }

    // Unfolds the window with the fold button of the dock frame's tool bar.
    static void Unfold(CPreviewDetailView* view)
    {
        if (!view->IsFolded())
            return;
        CToolBar& toolBar = view->GetDockFrame()->GetToolBar(2);
        RECT rect = {};
        toolBar.GetItemRect(toolBar.CommandToIndex(IDC_PREVIEW_FOLD), &rect);
        Click(toolBar.GetSafeHwnd(), POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        Settle();
    }

    // A setup whose BG and OBJ layers cannot both have the banks they need: four BGs of 64 KB
    // of characters, two of them extended affine with 1024 x 1024-dot screens, and 256 KB of
    // one-dimensional OBJ characters; its files are named but not open.
    std::string WriteCrowdedSetup()
    {
        const std::string path = m_folder.Path("crowded.zpv");
        auto* doc = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
        EXPECT_NE(nullptr, doc);
        if (doc == nullptr)
            return path;
        CPreviewDetail& setup = doc->GetDetail();
        setup.m_group.RemoveAllScreens();
        setup.m_group.SetState(CPreviewScreenGroup::StateEnabled);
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
        EXPECT_TRUE(doc->OnSaveDocument(path.c_str()));
        doc->OnCloseDocument();
        Settle();
        return path;
    }

    // The use of bank in the current setup.
    static int UseOf(CPreviewDetailView* view, int bank)
    {
        return CVideoBanks::GetUse(view->GetCurrentDetail()->m_rambank.GetVram(bank)->GetState());
    }

    // The colour on screen in the middle of the left edge of a grid cell (beside its radio).
    static COLORREF CellPixel(CPreviewDetailRambankPage* page, int bank, int column)
    {
        CWnd* cell = page->GetDlgItem(CPreviewDetailRambankPage::GetCellId(bank, column));
        if (cell == nullptr)
            return CLR_INVALID;
        RECT rect = {};
        cell->GetClientRect(&rect);
        HDC dc = ::GetDC(cell->GetSafeHwnd());
        const COLORREF colour = ::GetPixel(dc, 3, (rect.top + rect.bottom) / 2);
        ::ReleaseDC(cell->GetSafeHwnd(), dc);
        return colour;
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

    void RunAndWait(ViewerPackage& package, size_t masks)
    {
        m_boxes.Answer(IDNO);  // the named files are not open: run without them
        Key(VK_F5);
        for (int i = 0; i < 500 && BankMasks(package).size() < masks; ++i)
            Settle(20);
    }
};

TEST_F(PreviewVramPage, DISABLED_TheGridShowsTheBanksInColourAndOBJPriorityReachesTheNextRun)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_NE(nullptr, OpenThroughMenu(WriteCrowdedSetup()));
    Settle();
    CPreviewDetailView* view = SetupView();
    if (view == nullptr)
        GTEST_SKIP() << "this build makes no preview setup window yet";
    ASSERT_NE(nullptr, view->GetCurrentDetail());
    Unfold(view);
    CTabCtrl& tabs = view->GetTabCtrl();
    ASSERT_EQ(4, tabs.GetItemCount());
    RECT tab = {};
    ASSERT_TRUE(tabs.GetItemRect(1, &tab));
    Click(tabs.GetSafeHwnd(), POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    Settle();
    CPreviewDetailRambankPage* page = view->GetRambankPage();
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(::IsWindowVisible(page->GetSafeHwnd()));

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

    // Details of B lists the BG banks together.
    ClickControl(page, IDC_PREVIEW_DETAILS_B);
    Settle();
    CString report;
    page->GetDlgItemText(IDC_PREVIEW_VRAM_REPORT, report);
    EXPECT_EQ(0, report.Find("Warning: The cell's character data is larger")) << report.GetString();
    EXPECT_NE(-1, report.Find("\r\n\r\n[ VRAM-B ][ VRAM-C ][ VRAM-D ]\r\nFor BG\r\n")) << report.GetString();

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

}  // namespace
