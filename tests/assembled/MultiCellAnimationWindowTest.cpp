// The multi-cell animation window in the assembled program: opened from the multi-cell
// window's menu, its animation played with the play bar's buttons on the program's own tick,
// stepped with the keys and stopped, its placements found on the canvas where their
// multi-cell and the frame's translation put them, frames built from rows of the multi-cell
// list (dragged there with the mouse), a frame time typed and found in the saved file, and
// the catalogue and the listing printed to files with the pages their layouts count.
#include "support/AssembledProgram.h"
#include "tests/assembled/OptionBarRowChecks.h"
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
#include <initializer_list>
#include <string>
#include <vector>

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
    // The middle of a row's first cell of a list pane, in its client coordinates.
    static POINT RowPoint(CListViewEx& list, int row)
    {
        const CRect rect = list.GetCellRect(0, row);
        const CPoint scroll = list.GetScrollPosition();
        return POINT{rect.CenterPoint().x - scroll.x, rect.CenterPoint().y - scroll.y};
    }
    // A click with Shift held, pressed once the pointer is there (the pointer's moves bring the
    // modifier keys' state from the display).
    static void ShiftClick(HWND window, POINT client)
    {
        ::ClientToScreen(window, &client);
        system_input::MoveMouseTo(client);
        Settle(60);
        system_input::KeyState(VK_SHIFT, true);
        Settle(30);
        system_input::Button(false, true);
        Settle(60);
        system_input::Button(false, false);
        Settle(60);
        system_input::KeyState(VK_SHIFT, false);
        Settle();
    }
    std::string StatusPane(int pane) { return Frame().GetStatusBar().GetPaneText(pane).GetString(); }
    // Waits, by the clock and at most ms, until the playback has run more than ticks ticks of
    // the program's own tick.
    bool WaitForRunningTime(int ticks, int ms)
    {
        const DWORD start = ::GetTickCount();
        while (Canvas().GetPlayback().GetRunningTime() <= ticks) {
            if (::GetTickCount() - start > static_cast<DWORD>(ms))
                return false;
            Settle(20);
        }
        return true;
    }
    // Plays the window's animation for exactly n ticks and stops: the commands and the ticks
    // are sent, so that no tick of the program's own comes in between.
    void PlayTicks(int n)
    {
        m_frame->SendMessage(WM_COMMAND, ID_ANIME_PLAY);
        ASSERT_TRUE(Canvas().IsPlaying());
        for (int i = 0; i < n; ++i)
            Canvas().SendMessage(WM_TIMER, 0, 0);
        m_frame->SendMessage(WM_COMMAND, ID_ANIME_PLAY);
        ASSERT_FALSE(Canvas().IsPlaying());
    }
    // The colours of client pixels of the canvas, painted afresh.
    std::vector<COLORREF> CanvasPixels(std::initializer_list<POINT> points)
    {
        Canvas().Invalidate();
        Canvas().UpdateWindow();
        HDC dc = ::GetDC(Canvas().GetSafeHwnd());
        std::vector<COLORREF> colours;
        for (const POINT& at : points)
            colours.push_back(::GetPixel(dc, at.x, at.y));
        ::ReleaseDC(Canvas().GetSafeHwnd(), dc);
        return colours;
    }
    // Types text into a cell of the frame table and ends the edit.
    bool TypeInFrameTable(int row, int column, const char* text)
    {
        Frames().SetCursorColumn(column);
        Frames().MoveCursorTo(row, TRUE);
        Frames().ToggleEditor();
        if (!Frames().IsEditorShown())
            return false;
        Frames().GetEditBox()->SetWindowText(text);
        Frames().GetEditBox()->SendMessage(EM_SETMODIFY, TRUE);
        const BOOL committed = Frames().CommitEditor();
        Frames().HideEditor();
        return committed != FALSE;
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

// Chosen while the frame table has the focus, the View menu's magnifications and the Tool
// menu's Grid act on the canvas, and their check marks follow it.
TEST_F(MultiCellAnimationWindow, TheMagnificationAndGridMenusActOnTheCanvasFromTheFrameTable)
{
    const CRect cell = Frames().GetCellRect(0, 0);
    Click(Frames().GetSafeHwnd(), cell.CenterPoint());
    ASSERT_EQ(m_frame->GetActiveView(), static_cast<CView*>(&Frames()));
    const char* kView = "View|表示";
    const char* kMagnification = "Magnification|表示倍率";
    ASSERT_TRUE(ChooseMenu({kView, kMagnification, "x 5"}));
    EXPECT_EQ(Canvas().m_nMag, 5);
    EXPECT_TRUE(IsMenuItemChecked({kView, kMagnification, "x 5"}));
    ASSERT_TRUE(ChooseMenu({kView, kMagnification, "Zoom In|拡大"}));
    EXPECT_EQ(Canvas().m_nMag, 6);
    ASSERT_TRUE(ChooseMenu({kView, kMagnification, "x 16"}));
    EXPECT_FALSE(IsMenuItemEnabled({kView, kMagnification, "Zoom In|拡大"}));
    const long grid = Canvas().m_bGrid;
    ASSERT_TRUE(ChooseMenu({"Tool|ツール", "Grid|グリッド"}));
    EXPECT_NE(Canvas().m_bGrid, grid);
    EXPECT_EQ(IsMenuItemChecked({"Tool|ツール", "Grid|グリッド"}), Canvas().m_bGrid != 0);
    EXPECT_EQ(m_frame->GetActiveView(), static_cast<CView*>(&Frames()));
}

TEST_F(MultiCellAnimationWindow, ThePlayButtonsPlayOnTheProgramsTickStepAndStop)
{
    ClickPlayButton(ID_ANIME_PLAY);
    ASSERT_TRUE(Canvas().IsPlaying());
    ASSERT_TRUE(WaitForRunningTime(8, 10000));
    // Play again stops where it stands: on the frame of the ticks played, four to a frame.
    ClickPlayButton(ID_ANIME_PLAY);
    EXPECT_FALSE(Canvas().IsPlaying());
    const int ran = Canvas().m_runningTime;
    EXPECT_GT(ran, 8);
    EXPECT_EQ(Canvas().GetShownFrame(), (ran / 4) % 30);
    EXPECT_EQ(Frames().GetCursorItem(), (ran / 4) % 30);
    // Stop goes back to frame 0 and time 0.
    ClickPlayButton(ID_ANIME_STOP);
    EXPECT_EQ(Canvas().GetShownFrame(), 0);
    EXPECT_EQ(Canvas().m_runningTime, 0);
    // In reverse from frame 0 the animation loops round to its last frame after four ticks,
    // and goes on down a frame every four.
    ClickPlayButton(ID_ANIME_PLAY_REVERSE);
    ASSERT_TRUE(Canvas().IsPlaying());
    ASSERT_TRUE(WaitForRunningTime(4, 10000));
    ClickPlayButton(ID_ANIME_PLAY_REVERSE);
    EXPECT_FALSE(Canvas().IsPlaying());
    const int back = Canvas().m_runningTime;
    EXPECT_GE(back, 4);
    EXPECT_EQ(Canvas().GetShownFrame(), (30 - (back / 4) % 30) % 30);
    ClickPlayButton(ID_ANIME_STOP);
    // Full stop and comma on the canvas step the frame table while stopped, wrapping.
    Canvas().SetFocus();
    Settle();
    Key(VK_OEM_COMMA);
    EXPECT_EQ(Frames().GetCursorItem(), 29);
    Key(VK_OEM_PERIOD);
    EXPECT_EQ(Frames().GetCursorItem(), 0);
}

// Where the canvas draws placement 0 of the shown frame's multi-cell, at the magnification
// and scroll it has: its 8 x 8 dots at the placement's position from the canvas origin
// (256, 128), moved by the frame's translation, as the multi-cell window places it.
TEST_F(MultiCellAnimationWindow, PlacementsAreDrawnAtTheirPositionMovedByTheFramesTranslation)
{
    // Frame 27 is moved by (10, 6), typed in the frame table.
    ASSERT_TRUE(TypeInFrameTable(27, 2, "10"));
    ASSERT_TRUE(TypeInFrameTable(27, 3, "6"));
    ASSERT_EQ(m_doc->GetAnimation(0)->GetFrame(27).x, 10);
    ASSERT_EQ(m_doc->GetAnimation(0)->GetFrame(27).y, 6);
    ClickPlayButton(ID_ANIME_STOP);
    // No grid line crossing the placements: the grid, when the layout shows it, switched off
    // with F on the canvas.
    if (Canvas().m_bGrid) {
        Canvas().SetFocus();
        Settle();
        Key('F');
    }
    ASSERT_EQ(Canvas().m_bGrid, 0);
    const int m = static_cast<int>(Canvas().m_nMag);
    struct Case {
        int ticks;  // played from frame 0
        int frame;  // the frame shown then (multi-cell of the same number)
        int x, y;   // where placement 0 lands, in dots from the origin
    } cases[] = {
        {4 * 26, 26, -128 + 4 * 26, -64},      // no translation
        {4, 27, -128 + 4 * 27 + 10, -64 + 6},  // the frame's translation added
    };
    for (const Case& c : cases) {
        PlayTicks(c.ticks);
        ASSERT_EQ(Canvas().GetShownFrame(), c.frame);
        ASSERT_EQ(m_doc->GetPlacement(c.frame, 0).x, -128 + 4 * c.frame);
        // The placement's corner 24 pixels from the canvas's top left corner.
        Canvas().ScrollToPosition(POINT{(256 + c.x) * m - 24, (128 + c.y) * m - 24});
        Settle();
        const CPoint scroll = Canvas().GetScrollPosition();
        const int left = (256 + c.x) * m - scroll.x, top = (128 + c.y) * m - scroll.y;
        const int right = left + 8 * m, bottom = top + 8 * m;  // exclusive
        CRect client;
        Canvas().GetClientRect(&client);
        ASSERT_TRUE(client.PtInRect(CPoint(left - 1, top - 1)) && client.PtInRect(CPoint(right, bottom)))
            << "frame " << c.frame << " at " << left << "," << top << " in " << client.Width() << "x"
            << client.Height();
        // An empty spot of the canvas, far below the placements, gives the backdrop.
        const std::vector<COLORREF> seen =
            CanvasPixels({POINT{left, top}, POINT{(left + right) / 2, (top + bottom) / 2},
                          POINT{right - 1, bottom - 1}, POINT{left - 1, (top + bottom) / 2},
                          POINT{right, (top + bottom) / 2}, POINT{(left + right) / 2, top - 1},
                          POINT{(left + right) / 2, bottom}, POINT{left, bottom + 16 * m}});
        const COLORREF backdrop = seen[7];
        EXPECT_NE(seen[0], backdrop) << "frame " << c.frame;
        EXPECT_EQ(seen[1], seen[0]) << "frame " << c.frame;
        EXPECT_EQ(seen[2], seen[0]) << "frame " << c.frame;
        for (size_t i = 3; i < 7; ++i)
            EXPECT_EQ(seen[i], backdrop) << "frame " << c.frame << ", point " << i;
    }
}

// The window made so narrow that its option bar's bands wrap, then wide again: the bands are
// back in one row, each right after the one before.
TEST_F(MultiCellAnimationWindow, ItsOptionBarsBandsLieInOneRowAgainWhenTheWindowIsWidened)
{
    option_bar_rows::ExpectBandsRejoinAfterNarrowing(*m_frame, *m_frame->GetOptionBar(), [] { Settle(20); });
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
    // A frame time typed in the table: one beyond what a frame holds is refused with its
    // message and changes nothing; the largest one is taken.
    Frames().SetCursorColumn(1);
    Frames().MoveCursorTo(1, TRUE);
    Frames().ToggleEditor();
    ASSERT_TRUE(Frames().IsEditorShown());
    const size_t boxes = m_boxes.Count();
    Frames().GetEditBox()->SetWindowText("70000");
    Frames().GetEditBox()->SendMessage(EM_SETMODIFY, TRUE);
    EXPECT_FALSE(Frames().CommitEditor());
    EXPECT_EQ(m_boxes.Count(), boxes + 1);
    EXPECT_EQ(show->GetFrame(1).duration, 4);
    ASSERT_TRUE(Frames().IsEditorShown());
    Frames().GetEditBox()->SetWindowText("65535");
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

// Three rows of the multi-cell window's list dragged with the mouse onto the top of the frame
// table's second row: three frames of 4 ticks showing those multi-cells are inserted there,
// the rows stay in the list, and the file saved holds the frames.
TEST_F(MultiCellAnimationWindow, MultiCellRowsDraggedWithTheMouseBecomeFramesOfFourTicks)
{
    auto* list = ViewOf<CMultiCellList>(m_doc);
    ASSERT_NE(list, nullptr);
    // The multi-cell window above, the animation window below.
    CFrameWnd* listFrame = list->GetParentFrame();
    CRect area;
    ::GetClientRect(Frame().m_hWndMDIClient, &area);
    listFrame->ShowWindow(SW_RESTORE);
    m_frame->ShowWindow(SW_RESTORE);
    listFrame->MoveWindow(0, 0, area.Width(), area.Height() / 2);
    m_frame->MoveWindow(0, area.Height() / 2, area.Width(), area.Height() - area.Height() / 2);
    ASSERT_TRUE(ChooseWindow(listFrame));
    list->EnsureVisible(0, 7, 1);
    Settle();
    // Rows 5 to 7 selected: a click and a click with Shift.
    Click(list->GetSafeHwnd(), RowPoint(*list, 5));
    ShiftClick(list->GetSafeHwnd(), RowPoint(*list, 7));
    ASSERT_TRUE(list->IsRowSelected(5) && list->IsRowSelected(6) && list->IsRowSelected(7));
    ASSERT_FALSE(list->IsRowSelected(4));
    // Dropped near the top of frame row 1: the rows go in before it.
    POINT drop = RowPoint(Frames(), 1);
    drop.y = Frames().GetCellRect(0, 1).top - Frames().GetScrollPosition().y + 2;
    DragInLoop(list->GetSafeHwnd(), RowPoint(*list, 6), Frames().GetSafeHwnd(), drop);

    CAnimeSequence* show = m_doc->GetAnimation(0);
    ASSERT_EQ(show->GetFrameCount(), 33);
    EXPECT_EQ(Frames().GetRowCount(), 33);
    EXPECT_EQ(show->GetFrame(0).cell, 0);
    for (int i = 0; i < 3; ++i) {
        const CAnimeFrame& frame = show->GetFrame(1 + i);
        EXPECT_EQ(frame.cell, 5 + i);
        EXPECT_EQ(frame.duration, 4);
        EXPECT_EQ(frame.x, 0);
        EXPECT_EQ(frame.y, 0);
        EXPECT_EQ(frame.scaleX, 1.0f);
        EXPECT_EQ(frame.scaleY, 1.0f);
        EXPECT_EQ(frame.rotation, 0.0f);
        EXPECT_TRUE(frame.comment.IsEmpty());
    }
    EXPECT_EQ(show->GetFrame(4).cell, 1);
    EXPECT_EQ(m_doc->GetMultiCellCount(), 30);
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_NE(title.Find(" ] FrameCount:132"), -1) << title.GetString();
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save|上書き保存"}));
    MultiCellTestDoc saved;
    ASSERT_EQ(saved.LoadMultiCellFile(m_files.multiCell.c_str()), 1);
    ASSERT_EQ(saved.GetAnimation(0)->GetFrameCount(), 33);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(saved.GetAnimation(0)->GetFrame(1 + i).cell, 5 + i);
        EXPECT_EQ(saved.GetAnimation(0)->GetFrame(1 + i).duration, 4);
    }
    EXPECT_EQ(saved.GetAnimation(0)->GetFrame(4).cell, 1);
}

TEST_F(MultiCellAnimationWindow, TheCatalogueAndTheListingPrintTheirPages)
{
    ASSERT_TRUE(InstallFilePrinter()) << "the test printer could not be installed";
    // Thirty multi-cells take two pages of the catalogue on the test printer's page.
    EXPECT_EQ(PrintPages(*m_view, "catalogue.ps"), 2);
    EXPECT_GT(m_view->m_printColumns * m_view->m_printRows, 15);
    EXPECT_LT(m_view->m_printColumns * m_view->m_printRows, 30);
    const int listing = PrintPages(Canvas(), "listing.ps");
    EXPECT_GE(listing, 1);
    EXPECT_EQ(listing, Canvas().m_printPages);
}

// The main window's picture as it reaches the display, the animation played at
// magnification 2 to frame 26 and paused, shows placement 0 of multi-cell 26 where the frame
// puts it, on the canvas's backdrop. TESSARIN_SHOT names a file to write the picture to, to
// be looked at.
TEST_F(MultiCellAnimationWindow, Screenshot)
{
    m_frame->MoveWindow(0, 0, 980, 560);
    Settle();
    // Magnification 2 about the placements of the multi-cells (canvas dots 128..200, 64..72).
    const POINT centre{164, 68};
    Canvas().SetMagnification(2, &centre);
    // No grid line on the dots compared: the grid, when the layout shows it, switched off
    // with F on the canvas.
    if (Canvas().m_bGrid) {
        Canvas().SetFocus();
        Settle();
        Key('F');
    }
    ASSERT_EQ(Canvas().m_bGrid, 0);
    ASSERT_NO_FATAL_FAILURE(PlayTicks(4 * 26));
    ASSERT_EQ(Canvas().GetShownFrame(), 26);
    const int m = static_cast<int>(Canvas().m_nMag);
    ASSERT_EQ(m, 2);
    // Placement 0 of multi-cell 26 (8 x 8 dots at (-128 + 4 * 26, -64)) 24 pixels inside the
    // canvas's top left corner.
    const int x = -128 + 4 * 26, y = -64;
    Canvas().ScrollToPosition(POINT{(256 + x) * m - 24, (128 + y) * m - 24});
    Frame().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    Settle();
    WindowPicture picture;
    ASSERT_TRUE(TakeWindowPicture(Frame().GetSafeHwnd(), std::getenv("TESSARIN_SHOT"), picture));
    const CPoint scroll = Canvas().GetScrollPosition();
    const int left = (256 + x) * m - scroll.x, top = (128 + y) * m - scroll.y;
    const auto shown = [&](int px, int py) {
        return PictureColourAt(picture, Frame().GetSafeHwnd(), Canvas().GetSafeHwnd(), POINT{px, py});
    };
    const COLORREF backdrop = shown(left, top + 24 * m);
    EXPECT_NE(shown(left, top), backdrop);
    EXPECT_EQ(shown(left + 4 * m, top + 4 * m), shown(left, top));
    EXPECT_EQ(shown(left - 1, top + 4 * m), backdrop);
}
