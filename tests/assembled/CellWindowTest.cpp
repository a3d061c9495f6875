// A cell file opened through File > Open in the assembled program: the cell window with its
// three panes, option bar and title, the cell painted on the canvas, cells added and the OBJ
// tree hidden and shown from the menu bar.
#include "tests/assembled/AnimationButtonChecks.h"
#include "tests/assembled/CellWindowFixture.h"
#include "tests/assembled/OptionBarRowChecks.h"

#include "cell/ObjAnimeChildFrm.h"
#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjList.h"
#include "cell/ObjTree.h"
#include "cell/ObjView.h"
#include "framework/ChildFrame.h"
#include "framework/PropView.h"
#include "graphics/ChrImage.h"
#include "graphics/PaletteLinkService.h"
#include "palette/ColorWord.h"
#include "palette/PalDoc.h"
#include "support/SystemInput.h"
#include "support/WindowShot.h"
#include "res/resource.h"
#include "tests/character/ChrDocTestSupport.h"

#include <cstdlib>
#include <string>
#include <vector>

TEST_F(CellWindow, AnOpenedCellFileShowsThreePanesTheCellComboAndItsTitle)
{
    EXPECT_TRUE(m_doc->IsLinkReady());
    EXPECT_NE(m_frame->GetListPane(), nullptr);
    ASSERT_NE(m_frame->GetFramePaneCellView(), nullptr);
    ASSERT_NE(m_frame->GetFramePaneObjTree(), nullptr);
    // The program's built-in layout of a new cell window: a list of 150 pixels, or wider as
    // its titles need in the language and font in use, the tree hidden with 93 pixels kept for
    // it, the canvas at 4.
    EXPECT_GE(Column(0), 150);
    EXPECT_GT(Column(1), 0);
    EXPECT_EQ(Column(2), 0);
    EXPECT_EQ(m_frame->GetTreeWidth(), 93);
    EXPECT_EQ(m_frame->GetFramePaneCellView()->m_nMag, 4);
    CComboBox& combo = m_frame->GetOptionBar().GetCellCombo();
    ASSERT_EQ(combo.GetCount(), 3);
    CString text;
    combo.GetLBText(1, text);
    EXPECT_STREQ(text.GetString(), " Cell_01");
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_TRUE(combo.IsWindowEnabled());
    CString title;
    m_frame->GetWindowText(title);
    // The kind is the cell template's, in the program's language ("Cell", "セル").
    const CString expected =
        CString("hero.zce [ ") + CChildFrame::DocumentKindText(IDR_CELL_DOC) + " ] [2D] ChrCount:";
    EXPECT_EQ(title.Find(expected), 0) << title.GetString();
    EXPECT_NE(title.Find("PAL:16x16"), -1) << title.GetString();
}

TEST_F(CellWindow, TheCanvasShowsTheCellOnItsBackdrop)
{
    ASSERT_NE(PaletteColour(3), 0xFFFFFFFFu);
    EXPECT_EQ(CanvasDot(256, 128), PaletteColour(3));
    EXPECT_EQ(CanvasDot(259, 130), PaletteColour(0));
    EXPECT_EQ(CanvasDot(250, 121), PaletteColour(0));
}

TEST_F(CellWindow, AddCellFromTheMenuAppendsACellAndMakesItCurrent)
{
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Add Cell|セルを追加"}));
    Settle();
    EXPECT_EQ(m_doc->GetCellCount(), 4);
    EXPECT_EQ(m_frame->GetOptionBar().GetCellCombo().GetCount(), 4);
    EXPECT_EQ(m_frame->GetOptionBar().GetCurrentCell(), 3);
    EXPECT_EQ(m_frame->GetOptionBar().GetCellCombo().GetCurSel(), 3);
    // The new cell is empty: the canvas shows the backdrop where cell 0 has its OBJ.
    EXPECT_EQ(CanvasDot(256, 128), PaletteColour(0));
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Previous Cell|前のセル"}));
    Settle();
    EXPECT_EQ(m_frame->GetOptionBar().GetCurrentCell(), 2);
    EXPECT_EQ(CanvasDot(256, 128), PaletteColour(3));
}

TEST_F(CellWindow, TheAnimationBarsWideButtonShowsItsTextAndOpensTheAnimationWindow)
{
    CToolBar& bar = m_frame->GetOptionBar().GetToolBar(2);
    ASSERT_NO_FATAL_FAILURE(ExpectAnimationButtonTextBeside(bar));
    CRect button;
    bar.GetItemRect(0, &button);
    Click(bar.GetSafeHwnd(), button.CenterPoint());
    Settle();
    CObjAnimeChildFrm* opened = nullptr;
    POSITION position = m_doc->GetFirstViewPosition();
    while (position != nullptr && opened == nullptr)
        if (CView* view = m_doc->GetNextView(position))
            opened = dynamic_cast<CObjAnimeChildFrm*>(view->GetParentFrame());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Frame().MDIGetActive(), opened);
}

// The window made so narrow that its option bar's bands wrap, then wide again: the bands are
// back in one row, each right after the one before.
TEST_F(CellWindow, ItsOptionBarsBandsLieInOneRowAgainWhenTheWindowIsWidened)
{
    option_bar_rows::ExpectBandsRejoinAfterNarrowing(*m_frame, m_frame->GetOptionBar(), [] { Settle(20); });
}

TEST_F(CellWindow, ACellChosenInTheComboBecomesCurrentInTheListAndTheCanvas)
{
    m_doc->GetCell(1)->RemoveObj(0);
    CComboBox& combo = m_frame->GetOptionBar().GetCellCombo();
    CRect rect;
    combo.GetClientRect(&rect);
    Click(combo.GetSafeHwnd(), POINT{rect.Width() / 2, rect.Height() / 2});
    Key(VK_DOWN);
    Key(VK_RETURN);
    Settle();
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(m_frame->GetOptionBar().GetCurrentCell(), 1);
    ASSERT_NE(m_frame->GetFramePaneCellList(), nullptr);
    EXPECT_EQ(m_frame->GetFramePaneCellList()->GetCursorItem(), 1);
    // Cell 1 has no OBJ left: the canvas shows the backdrop at the origin.
    EXPECT_EQ(CanvasDot(256, 128), PaletteColour(0));
}

TEST_F(CellWindow, TheObjTreeIsShownAndHiddenFromTheMenu)
{
    const char* item[] = {"Cell|セル", "Detailed Information List|詳細情報リスト"};
    CRect before;
    m_frame->GetWindowRect(&before);
    const int canvas = Column(1);
    ASSERT_EQ(Column(2), 0);
    EXPECT_FALSE(IsMenuItemChecked({item[0], item[1]}));
    ASSERT_TRUE(ChooseMenu({item[0], item[1]}));
    Settle();
    EXPECT_TRUE(IsMenuItemChecked({item[0], item[1]}));
    const int tree = Column(2);
    EXPECT_GE(tree, 93);
    CRect shown;
    m_frame->GetWindowRect(&shown);
    EXPECT_EQ(shown.Width(), before.Width() + tree);
    EXPECT_EQ(Column(1), canvas);
    ASSERT_TRUE(ChooseMenu({item[0], item[1]}));
    Settle();
    EXPECT_EQ(Column(2), 0);
    CRect hidden;
    m_frame->GetWindowRect(&hidden);
    EXPECT_EQ(hidden.Width(), before.Width());
    EXPECT_EQ(Column(1), canvas);
}

TEST_F(CellWindow, TheMouseOverAnObjShowsItsCharacterPaletteFlipAndSizeInTheStatusBar)
{
    CObjView* view = m_frame->GetFramePaneCellView();
    CStatusBar& bar = Frame().GetStatusBar();
    const int m = static_cast<int>(view->m_nMag);
    auto clientOf = [&](int x, int y) {
        const CPoint scroll = view->GetScrollPosition();
        return POINT{(x + 256) * m + m / 2 - scroll.x, (y + 128) * m + m / 2 - scroll.y};
    };
    auto hover = [&](int x, int y) {
        POINT screen = clientOf(x, y);
        ::ClientToScreen(view->GetSafeHwnd(), &screen);
        system_input::MoveMouseTo(screen);
        Settle();
    };
    // The OBJ at the cell origin: character 1, palette 0, no flip, 8 x 8.
    hover(3, 2);
    EXPECT_EQ("POS(dot):  3x  2", std::string(bar.GetPaneText(1).GetString()));
    EXPECT_EQ("CHR:001", std::string(bar.GetPaneText(2).GetString()));
    EXPECT_EQ("PAL:0x-", std::string(bar.GetPaneText(3).GetString()));
    EXPECT_EQ("FLIP:-- SIZE: 8x 8", std::string(bar.GetPaneText(4).GetString()));
    // Beside it: the position only.
    hover(20, 5);
    EXPECT_EQ("POS(dot): 20x  5", std::string(bar.GetPaneText(1).GetString()));
    EXPECT_EQ("CHR:***", std::string(bar.GetPaneText(2).GetString()));
}

TEST_F(CellWindow, ClickingTheCanvasOrTheTreeGivesThePropertiesPaneTheCellFilesRows)
{
    CPropView* pane = CPropView::GetPane();
    ASSERT_NE(pane, nullptr);
    CObjView* view = m_frame->GetFramePaneCellView();
    CObjTree* tree = m_frame->GetFramePaneObjTree();
    ASSERT_NE(tree, nullptr);
    Click(view->GetSafeHwnd(), POINT{4, 4});
    EXPECT_EQ(pane->GetDocument(), m_doc);
    EXPECT_EQ(pane->GetOwnerView(), view);
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Detailed Information List|詳細情報リスト"}));
    Settle();
    Click(tree->GetSafeHwnd(), POINT{4, 40});
    EXPECT_EQ(pane->GetDocument(), m_doc);
    EXPECT_EQ(pane->GetOwnerView(), tree);
}

// A cell file opened on its own brings its character file (and with it the palette), so the
// cells show and can be edited at once.
class CellFileAlone : public AssembledProgram
{
protected:
    void BeforeStart() override { m_files = WriteCellFiles(m_folder); }
    CellFiles m_files;
};

TEST_F(CellFileAlone, OpeningItOpensItsCharacterFile)
{
    ASSERT_NE(OpenThroughMenu(m_files.cell), nullptr);
    Settle();
    CObjDoc* doc = nullptr;
    for (CDocument* open : OpenDocuments())
        if (doc == nullptr)
            doc = dynamic_cast<CObjDoc*>(open);
    ASSERT_NE(doc, nullptr);
    CAssocDoc* linked = doc->GetLinkedDocument();
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(0, lstrcmpiA(linked->GetPathName().GetString(), m_files.character.c_str()));
    EXPECT_TRUE(doc->IsLinkReady());
}

TEST_F(CellWindow, TheCanvasZoomsAndShowsOrHidesItsGridWithTheKeys)
{
    CObjView* view = m_frame->GetFramePaneCellView();
    // Z zooms the canvas in (the default shortcut option), X out again.
    Click(view->GetSafeHwnd(), POINT{5, 5});
    ASSERT_EQ(view->m_nMag, 4);
    for (int step = 0; step < 4; ++step)
        Key('Z');
    EXPECT_EQ(view->m_nMag, 8);
    // A row of the canvas across the cell origin's character, with the grid and without.
    auto row = [&]() {
        view->Invalidate();
        view->UpdateWindow();
        const CPoint scroll = view->GetScrollPosition();
        std::vector<COLORREF> dots;
        HDC dc = ::GetDC(view->GetSafeHwnd());
        for (int x = 256 * 8 - 40; x < 256 * 8 + 104; ++x)
            dots.push_back(::GetPixel(dc, x - scroll.x, 128 * 8 + 3 - scroll.y));
        ::ReleaseDC(view->GetSafeHwnd(), dc);
        return dots;
    };
    view->ScrollToPosition(CPoint(256 * 8 - 100, 128 * 8 - 100));
    Settle();
    const std::vector<COLORREF> first = row();
    // F shows or hides the grid.
    const int grid = view->m_bGrid;
    Key('F');
    EXPECT_NE(view->m_bGrid, grid);
    const std::vector<COLORREF> toggled = row();
    int differing = 0;
    for (size_t i = 0; i < first.size(); ++i)
        differing += first[i] != toggled[i] ? 1 : 0;
    EXPECT_GT(differing, 0);
    Key('F');
    EXPECT_EQ(row(), first);
}

// The View menu's magnifications and the Tool menu's Grid act on the canvas also while the
// cell list has the focus: the canvas shows the cell's painted dot as m x m pixels, and the
// grid's lines come and go.
TEST_F(CellWindow, TheMagnificationAndGridMenusActOnTheCanvasWhicheverPaneIsActive)
{
    CObjView* view = Canvas();
    CObjList* list = m_frame->GetFramePaneCellList();
    const CRect picture = list->GetCellRect(0, 0);
    Click(list->GetSafeHwnd(),
          CPoint(picture.CenterPoint().x, picture.CenterPoint().y - list->GetScrollPosition().y));
    ASSERT_EQ(m_frame->GetActiveView(), static_cast<CView*>(list));
    const char* kView = "View|表示";
    const char* kMagnification = "Magnification|表示倍率";
    ASSERT_TRUE(IsMenuItemEnabled({kView, kMagnification, "x 6"}));
    ASSERT_TRUE(IsMenuItemEnabled({"Tool|ツール", "Grid|グリッド"}));
    // Character 1's top-left dot (colour 3) lies at the cell origin: with magnification m it
    // takes m x m pixels, the dot to its right shows another colour.
    const COLORREF painted = PaletteColour(3);
    auto pixel = [&](int x, int y) {
        view->Invalidate();
        view->UpdateWindow();
        const CPoint scroll = view->GetScrollPosition();
        HDC dc = ::GetDC(view->GetSafeHwnd());
        const COLORREF colour = ::GetPixel(dc, x - scroll.x, y - scroll.y);
        ::ReleaseDC(view->GetSafeHwnd(), dc);
        return colour;
    };
    struct Step {
        std::vector<const char*> item;
        int magnification;
    };
    const std::vector<Step> steps = {{{"x 6"}, 6},           {{"Zoom In|拡大"}, 7}, {{"x 16"}, 16},
                                     {{"Zoom In|拡大"}, 16}, {{"x 2"}, 2},          {{"Zoom Out|縮小"}, 1}};
    for (const Step& step : steps) {
        const char* item = step.item[0];
        if (IsMenuItemEnabled({kView, kMagnification, item})) {
            ASSERT_TRUE(ChooseMenu({kView, kMagnification, item}));
        } else {
            EXPECT_EQ(view->m_nMag, 16) << item;  // Zoom In at 16 is off
        }
        const int m = step.magnification;
        EXPECT_EQ(view->m_nMag, m) << item;
        if (m < 16) {
            EXPECT_TRUE(IsMenuItemChecked({kView, kMagnification, ("x " + std::to_string(m)).c_str()}))
                << item;
        }
        if (m < 2)
            continue;  // at 1 the centre cross covers the dot
        Show(view, 0, 0);
        EXPECT_EQ(pixel(256 * m + m - 1, 128 * m + m - 1), painted) << item;
        EXPECT_NE(pixel(257 * m + m - 1, 128 * m + m - 1), painted) << item;
    }
    EXPECT_FALSE(IsMenuItemEnabled({kView, kMagnification, "Zoom Out|縮小"}));
    // Grid: at 8 the dot lines and character lines are drawn; the menu takes them away and
    // brings them back.
    ASSERT_TRUE(ChooseMenu({kView, kMagnification, "x 8"}));
    view->ScrollToPosition(CPoint(256 * 8 - 100, 128 * 8 - 100));
    Settle();
    auto row = [&]() {
        std::vector<COLORREF> dots;
        for (int x = 256 * 8 - 40; x < 256 * 8 + 104; ++x)
            dots.push_back(pixel(x, 128 * 8 + 3));
        return dots;
    };
    ASSERT_TRUE(view->m_bGrid);
    EXPECT_TRUE(IsMenuItemChecked({"Tool|ツール", "Grid|グリッド"}));
    const std::vector<COLORREF> shown = row();
    ASSERT_TRUE(ChooseMenu({"Tool|ツール", "Grid|グリッド"}));
    EXPECT_FALSE(view->m_bGrid);
    EXPECT_FALSE(IsMenuItemChecked({"Tool|ツール", "Grid|グリッド"}));
    const std::vector<COLORREF> hidden = row();
    int differing = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        differing += shown[i] != hidden[i] ? 1 : 0;
    EXPECT_GT(differing, 0);
    ASSERT_TRUE(ChooseMenu({"Tool|ツール", "Grid|グリッド"}));
    EXPECT_EQ(row(), shown);
    EXPECT_EQ(m_frame->GetActiveView(), static_cast<CView*>(list));
}

TEST_F(CellWindow, PaneWidthsDraggedWithTheMouseComeBackWhenTheFileIsOpenedAgain)
{
    CCadSplitterWnd& splitter = m_frame->GetSplitter();
    const int before = Column(0);
    // The bar right of the list, dragged 60 pixels to the right with the mouse.
    CRect list;
    m_frame->GetListPane()->GetWindowRect(&list);
    splitter.ScreenToClient(&list);
    CRect client;
    splitter.GetClientRect(&client);
    const POINT bar{list.right + 3, client.Height() / 2};
    Drag(splitter.GetSafeHwnd(), bar, POINT{bar.x + 60, bar.y});
    Settle();
    const int dragged = Column(0);
    EXPECT_GT(dragged, before + 40);
    // Closed and opened again in the same run: the window is as the user left it.
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Close|閉じる"}));
    m_frame = nullptr;
    ASSERT_TRUE(ReopenCells());
    EXPECT_EQ(Column(0), dragged);
    // Outside a scene the window layouts live for one run: after a restart the built-in
    // layout applies.
    RestartProgram();
    ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
    ASSERT_TRUE(ReopenCells());
    EXPECT_EQ(Column(0), before);
}

// The main window's picture as it reaches the display, the cell window in use (its OBJ
// pane shown, the OBJ selected at magnification 2), shows the cell on its backdrop where the
// canvas has it. TESSARIN_CELL_SHOT names a file to write the picture to, to be looked at.
TEST_F(CellWindow, PictureOfTheWindow)
{
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Detailed Information List|詳細情報リスト"}));
    m_frame->GetFramePaneCellView()->SetZoom(2, nullptr);
    Show(Canvas(), 0, 0);
    Click(Canvas()->GetSafeHwnd(), ClientOf(2, 2));
    ASSERT_EQ(m_doc->GetCell(0)->GetSelectedCount(), 1);
    Frame().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    Settle();
    WindowPicture picture;
    ASSERT_TRUE(TakeWindowPicture(Frame().GetSafeHwnd(), std::getenv("TESSARIN_CELL_SHOT"), picture));
    const HWND canvas = Canvas()->GetSafeHwnd();
    // The OBJ's painted dot and a clear one beside it.
    EXPECT_EQ(PictureColourAt(picture, Frame().GetSafeHwnd(), canvas, ClientOf(0, 0)), PaletteColour(3));
    EXPECT_EQ(PictureColourAt(picture, Frame().GetSafeHwnd(), canvas, ClientOf(3, 2)), PaletteColour(0));
}
