// The multi-cell animation window in the assembled program: opened from the multi-cell
// window's menu, its animation played with the play bar's buttons on the program's own tick,
// stepped with the keys and stopped, frames built from rows of the multi-cell list, a frame
// time typed and found in the saved file, and the catalogue and the listing printed to files
// with the pages their layouts count.
#include "support/AssembledProgram.h"
#include "tests/assembled/MultiCellAnimeTestFiles.h"

#include "cell/CellAnimeOptionBar.h"
#include "framework/ListViewExData.h"
#include "multicell/MultiCellAnime.h"
#include "multicell/MultiCellAnimeChildFrm.h"
#include "multicell/MultiCellAnimeLists.h"
#include "multicell/MultiCellList.h"
#include "multicell/MultiCellView.h"
#include "res/resource.h"
#include "support/FilePrinter.h"
#include "support/SystemInput.h"
#include "support/WindowShot.h"

#include <cstdlib>
#include <string>

namespace {

class MultiCellAnimationWindow : public AssembledProgram
{
protected:
    // 30 multi-cells of 4 placements; animation "Show" of 30 frames of 4 ticks.
    void BeforeStart() override { m_files = WriteMultiCellAnimeFiles(m_folder, 30, 4); }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
        ASSERT_NE(OpenThroughMenu(m_files.cell), nullptr);
        m_doc = dynamic_cast<CMultiCellDoc*>(OpenThroughMenu(m_files.multiCell));
        ASSERT_NE(m_doc, nullptr);
        Settle();
        m_view = ViewOf<CMultiCellView>(m_doc);
        ASSERT_NE(m_view, nullptr);
        ASSERT_TRUE(ChooseMenu(
            {"Multicell|マルチセル", "Multicell Animation Window|マルチセルアニメーション ウィンドウ"}));
        if (CMultiCellAnime* canvas = ViewOf<CMultiCellAnime>(m_doc))
            m_frame = dynamic_cast<CMultiCellAnimeChildFrm*>(canvas->GetParentFrame());
        ASSERT_NE(m_frame, nullptr);
        Settle();
    }
    CMultiCellAnime& Canvas() { return *m_frame->GetAnimeCanvas(); }
    CCellAnimeViewBase& Frames() { return *m_frame->GetFramePane(); }
    void ClickPlayButton(UINT id)
    {
        CToolBar& bar = m_frame->GetOptionBar()->GetPlayBar();
        CRect rect;
        bar.GetItemRect(bar.CommandToIndex(id), &rect);
        Click(bar.GetSafeHwnd(), rect.CenterPoint());
        Settle();
    }
    // The real pointer moved onto the client point of view; false when another window is there.
    bool Hover(CWnd& view, CPoint client)
    {
        POINT screen = client;
        ::ClientToScreen(view.GetSafeHwnd(), &screen);
        system_input::MoveMouseTo(screen);
        Settle();
        return ::WindowFromPoint(screen) == view.GetSafeHwnd();
    }
    std::string StatusPane(int pane) { return Frame().GetStatusBar().GetPaneText(pane).GetString(); }
    bool WaitForFrame(int frame, int ms)
    {
        for (int waited = 0; waited < ms; waited += 20) {
            if (Canvas().GetShownFrame() == frame)
                return true;
            Settle(20);
        }
        return Canvas().GetShownFrame() == frame;
    }
    int PrintPages(CView& view, const std::string& name)
    {
        const std::string path = m_folder.Path(name);
        PrintToFileAnswers answers(path);
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(view.GetParentFrame()))
            frame->MDIActivate();
        view.GetParentFrame()->SetActiveView(&view);
        Settle();
        EXPECT_TRUE(ChooseMenu({"File|ファイル", "Print...|印刷..."}));
        Settle(500);
        return CountPostScriptPages(path);
    }

    MultiCellFiles m_files;
    CMultiCellDoc* m_doc = nullptr;
    CMultiCellView* m_view = nullptr;
    CMultiCellAnimeChildFrm* m_frame = nullptr;
};

}  // namespace

TEST_F(MultiCellAnimationWindow, TheMultiCellMenuOpensTheWindowOnTheFilesAnimation)
{
    EXPECT_EQ(m_frame->GetListPane()->GetRowCount(), 1);
    EXPECT_EQ(Frames().GetRowCount(), 30);
    CString title, kind;
    m_frame->GetWindowText(title);
    kind.LoadString(IDS_MULTICELL_ANIMATION);
    EXPECT_EQ(title.Find("scene.zmc [ " + kind + " ] FrameCount:120"), 0) << title.GetString();
    // Chosen again from the multi-cell window, the same window comes to the front.
    ASSERT_TRUE(ChooseWindow(m_view->GetParentFrame()));
    ASSERT_TRUE(ChooseMenu(
        {"Multicell|マルチセル", "Multicell Animation Window|マルチセルアニメーション ウィンドウ"}));
    EXPECT_EQ(Frame().MDIGetActive(), m_frame);
}

TEST_F(MultiCellAnimationWindow, ThePlayButtonsPlayOnTheProgramsTickStepAndStop)
{
    ClickPlayButton(ID_ANIME_PLAY);
    ASSERT_TRUE(Canvas().IsPlaying());
    EXPECT_TRUE(WaitForFrame(2, 3000));
    EXPECT_GT(Canvas().m_runningTime, 8);
    // Play again stops where it stands; Stop goes back to frame 0 and time 0.
    ClickPlayButton(ID_ANIME_PLAY);
    EXPECT_FALSE(Canvas().IsPlaying());
    ClickPlayButton(ID_ANIME_STOP);
    EXPECT_EQ(Canvas().GetShownFrame(), 0);
    EXPECT_EQ(Canvas().m_runningTime, 0);
    // In reverse from frame 0 the animation loops round to its last frame.
    ClickPlayButton(ID_ANIME_PLAY_REVERSE);
    EXPECT_TRUE(WaitForFrame(29, 3000));
    ClickPlayButton(ID_ANIME_PLAY_REVERSE);
    ClickPlayButton(ID_ANIME_STOP);
    // Full stop and comma on the canvas step the frame table while stopped, wrapping.
    Canvas().SetFocus();
    Settle();
    Key(VK_OEM_COMMA);
    EXPECT_EQ(Frames().GetCursorItem(), 29);
    Key(VK_OEM_PERIOD);
    EXPECT_EQ(Frames().GetCursorItem(), 0);
}

TEST_F(MultiCellAnimationWindow, ThePointerOverTheCanvasShowsNoPositionInTheStatusBar)
{
    // Over the first placement of multi-cell 0 (at -128, -64) in the multi-cell window: its
    // position.
    ASSERT_TRUE(ChooseWindow(m_view->GetParentFrame()));
    const int m = static_cast<int>(m_view->m_nMag);
    m_view->ScrollToPosition(POINT{(256 - 128) * m - 40, (128 - 64) * m - 40});
    Settle();
    ASSERT_TRUE(Hover(*m_view, CPoint(40 + 3 * m, 40 + 2 * m)));
    EXPECT_EQ(StatusPane(1), "POS(dot):-128x-64");
    // Over the animation canvas: no position, whatever is under the pointer.
    ASSERT_TRUE(ChooseWindow(m_frame));
    CRect client;
    Canvas().GetClientRect(&client);
    ASSERT_TRUE(Hover(Canvas(), client.CenterPoint()));
    EXPECT_EQ(StatusPane(1), "POS(---):---x---");
    EXPECT_EQ(StatusPane(3), "PAL:*x-");
}

TEST_F(MultiCellAnimationWindow, RowsOfTheMultiCellListBecomeFramesAndATypedTimeIsSaved)
{
    auto* list = ViewOf<CMultiCellList>(m_doc);
    ASSERT_NE(list, nullptr);
    ListViewExDataBlock block;
    block.header.listKind = CMultiCellAnimeView::MultiCellListKind;
    block.header.identity = list->GetViewIdentity();
    block.header.rows = 2;
    block.header.columns = 1;
    block.cells.resize(2);
    block.cells[0].value = 7;
    block.cells[1].value = 9;
    Frames().MoveCursorTo(0, TRUE);
    ASSERT_TRUE(Frames().PasteBlock(block, DROPEFFECT_COPY));
    CAnimeSequence* show = m_doc->GetAnimation(0);
    ASSERT_EQ(show->GetFrameCount(), 32);
    EXPECT_EQ(show->GetFrame(0).cell, 7);
    EXPECT_EQ(show->GetFrame(1).cell, 9);
    EXPECT_EQ(show->GetFrame(1).duration, 4);
    // A frame time typed in the table.
    Frames().SetCursorColumn(1);
    Frames().MoveCursorTo(1, TRUE);
    Frames().ToggleEditor();
    ASSERT_TRUE(Frames().IsEditorShown());
    Frames().GetEditBox()->SetWindowText("70000");
    Frames().GetEditBox()->SendMessage(EM_SETMODIFY, TRUE);
    ASSERT_TRUE(Frames().CommitEditor());
    Frames().HideEditor();
    EXPECT_EQ(show->GetFrame(1).duration, 65535);
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    MultiCellTestDoc saved;
    ASSERT_EQ(saved.LoadMultiCellFile(m_files.multiCell.c_str()), 1);
    ASSERT_EQ(saved.GetAnimation(0)->GetFrameCount(), 32);
    EXPECT_EQ(saved.GetAnimation(0)->GetFrame(1).cell, 9);
    EXPECT_EQ(saved.GetAnimation(0)->GetFrame(1).duration, 65535);
}

TEST_F(MultiCellAnimationWindow, TheCatalogueAndTheListingPrintTheirPages)
{
    if (!InstallFilePrinter())
        GTEST_SKIP() << "no test printer";
    // Thirty multi-cells take two pages of the catalogue on the test printer's page.
    EXPECT_EQ(PrintPages(*m_view, "catalogue.ps"), 2);
    EXPECT_GT(m_view->m_printColumns * m_view->m_printRows, 15);
    EXPECT_LT(m_view->m_printColumns * m_view->m_printRows, 30);
    const int listing = PrintPages(Canvas(), "listing.ps");
    EXPECT_GE(listing, 1);
    EXPECT_EQ(listing, Canvas().m_printPages);
}

TEST_F(MultiCellAnimationWindow, Screenshot)
{
    const char* shot = std::getenv("TESSARIN_SHOT");
    if (shot == nullptr)
        return;
    m_frame->MoveWindow(0, 0, 980, 560);
    // Magnification 2 about the placements of the multi-cells (canvas dots 128..200, 64..72).
    const POINT centre{164, 68};
    Canvas().SetMagnification(2, &centre);
    ClickPlayButton(ID_ANIME_PLAY);
    Settle(700);
    Frame().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    Settle();
    EXPECT_TRUE(SaveWindowShot(Frame().GetSafeHwnd(), shot));
}
