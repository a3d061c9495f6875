// A cell file opened through File > Open in the assembled program: the cell window with its
// three panes, option bar and title, the cell painted on the canvas, cells added and the OBJ
// tree hidden and shown from the menu bar.
#include "support/AssembledProgram.h"
#include "tests/assembled/CellTestFiles.h"

#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjList.h"
#include "cell/ObjTree.h"
#include "cell/ObjView.h"
#include "character/ChildFrame.h"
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

namespace {

struct CellFiles {
    std::string palette, character, cell;
};

// A palette of distinct colours, a 16-colour character file whose character 1 shows colour 3
// at its top-left dot, and a 2D cell file of three cells, each with that character as an
// 8 x 8 OBJ at the cell origin.
CellFiles WriteCellFiles(const TempFolder& folder)
{
    CellFiles files{folder.Path("colors.zcl"), folder.Path("tiles.zcg"), folder.Path("hero.zce")};
    WriteDistinctPalette(files.palette, 37, 11);
    WriteCharacterFile(files.character, files.palette, RECT{8, 0, 9, 1}, 3);
    CellTestObjDoc cells;
    cells.SetLinkedCharFile(files.character.c_str());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cells.AddCell(), i);
        cells.GetCell(i)->AddObjValues(0, 0, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    EXPECT_EQ(cells.WriteCellFile(files.cell.c_str(), 1), 1);
    return files;
}

class CellWindow : public AssembledProgram
{
protected:
    void BeforeStart() override { m_files = WriteCellFiles(m_folder); }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        // The user opens the character file (which brings its palette), then the cells.
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
        CDocument* doc = OpenThroughMenu(m_files.cell);
        m_doc = dynamic_cast<CObjDoc*>(doc);
        ASSERT_NE(m_doc, nullptr);
        Settle();
        POSITION position = m_doc->GetFirstViewPosition();
        while (position != nullptr && m_frame == nullptr)
            if (CView* view = m_doc->GetNextView(position))
                m_frame = dynamic_cast<CObjChildFrm*>(view->GetParentFrame());
        ASSERT_NE(m_frame, nullptr);
        m_frame->MDIActivate();
        Settle();
    }
    int Column(int col)
    {
        int current = 0, minimum = 0;
        m_frame->GetSplitter().GetColumnInfo(col, current, minimum);
        return current;
    }
    // The colour the canvas shows at the middle of canvas dot (x, y).
    COLORREF CanvasDot(int x, int y)
    {
        CObjView* view = m_frame->GetFramePaneCellView();
        view->Invalidate();
        view->UpdateWindow();
        const int m = static_cast<int>(view->m_nMag);
        const CPoint scroll = view->GetScrollPosition();
        HDC dc = ::GetDC(view->GetSafeHwnd());
        const COLORREF colour = ::GetPixel(dc, x * m + m / 2 - scroll.x, y * m + m / 2 - scroll.y);
        ::ReleaseDC(view->GetSafeHwnd(), dc);
        return colour;
    }
    // The colour of an entry of palette 0 as the linked characters show it.
    COLORREF PaletteColour(int index)
    {
        CChrImage* image = FindCharacterImageFor(m_files.character.c_str());
        IPaletteColors* colours = image != nullptr ? image->GetLinkedPalette() : nullptr;
        return colours != nullptr ? colours->GetColorFor(index, 0, 7) & 0xFFFFFF : 0xFFFFFFFF;
    }

    CellFiles m_files;
    CObjDoc* m_doc = nullptr;
    CObjChildFrm* m_frame = nullptr;
};

}  // namespace

TEST_F(CellWindow, AnOpenedCellFileShowsThreePanesTheCellComboAndItsTitle)
{
    EXPECT_TRUE(m_doc->IsLinkReady());
    EXPECT_NE(m_frame->GetListPane(), nullptr);
    ASSERT_NE(m_frame->GetFramePaneCellView(), nullptr);
    ASSERT_NE(m_frame->GetFramePaneObjTree(), nullptr);
    // The program's built-in layout of a new cell window: a list of 150 pixels, the tree
    // hidden with 93 pixels kept for it, the canvas at 4.
    EXPECT_EQ(Column(0), 150);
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

TEST_F(CellWindow, PictureOfTheWindow)
{
    const char* shot = std::getenv("TESSARIN_CELL_SHOT");
    if (shot == nullptr)
        return;
    ChooseMenu({"Cell|セル", "Detailed Information List|詳細情報リスト"});
    m_frame->GetFramePaneCellView()->SetZoom(2, nullptr);
    Frame().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    Settle();
    ::Sleep(300);
    Settle();
    EXPECT_TRUE(SaveWindowShot(Frame().GetSafeHwnd(), shot));
}
