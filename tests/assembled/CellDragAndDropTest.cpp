// OBJs and screen cells carried between the windows of the assembled program with the real
// mouse and the clipboard: OBJs dragged out of one cell window into another, OBJs copied for
// another copy of the program (a small process of this test program stands in for it, as the
// program runs once only), screen cells dropped and pasted onto a cell (a cell file then
// maps in 1D when they come from a free-sized character file), and the cells printed as
// thumbnails into a file.
#include "tests/assembled/CellWindowFixture.h"

#include "character/ChrView.h"
#include "character/ScrDoc.h"
#include "character/ScrView.h"
#include "graphics/CadDataSource.h"
#include "graphics/ObjClipRecords.h"
#include "platform/OleDataObject.h"
#include "support/FilePrinter.h"
#include "tests/character/ScrDocTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A cell file of one empty cell linked to characterPath.
void WriteEmptyCellFile(const std::string& path, const std::string& characterPath)
{
    CellTestObjDoc doc;
    doc.SetLinkedCharFile(characterPath.c_str());
    EXPECT_EQ(doc.AddCell(), 0);
    EXPECT_EQ(doc.WriteCellFile(path.c_str(), 1), 1);
}

// A screen of 4 x 4 cells linked to characterPath; cell (x, y) shows character 1 + 2x + 8y
// (no two side by side that one wider OBJ could show).
void WriteScreenFile(const std::string& path, const std::string& characterPath)
{
    TestScrDoc screen;
    screen.m_bAutoDelete = FALSE;
    screen.m_available = {characterPath};
    screen.m_choice.freeSize = true;
    screen.m_choice.freeWidth = screen.m_choice.freeHeight = 4;
    screen.m_choice.characterPath = characterPath.c_str();
    ASSERT_TRUE(screen.OnNewDocument());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            screen.SetCell(x, y, Cell(1 + 2 * x + 8 * y));
    ASSERT_TRUE(screen.OnSaveDocument(path.c_str()));
}

// Two cell windows side by side: the first (hero.zce, OBJs at (0, 0) and (16, 0)) on the
// left, and on the right another window, of an empty cell file or of a screen.
class CellDragAndDrop : public CellWindow
{
protected:
    void BeforeStart() override
    {
        m_files = WriteCellFiles(m_folder, {{0, 0}, {16, 0}}, 1);
        m_other = m_folder.Path("other.zce");
        WriteEmptyCellFile(m_other, m_files.character);
        m_screen = m_folder.Path("stage.zsc");
        WriteScreenFile(m_screen, m_files.character);
    }
    void SetUp() override
    {
        CellWindow::SetUp();
        PlaceInHalf(m_frame, 0);
        Show(Canvas(), 8, 0);
    }
    // Puts frame in the left (0) or the right (1) half of the main window's client area.
    void PlaceInHalf(CWnd* frame, int half)
    {
        RECT area = {};
        ::GetClientRect(Frame().m_hWndMDIClient, &area);
        const int width = area.right / 2;
        frame->MoveWindow(half * width, 0, width, area.bottom);
        Settle();
    }
    void PlaceRight(CWnd* frame) { PlaceInHalf(frame, 1); }
    // The client point of the screen view at the middle of screen dot (x, y).
    static POINT ScreenClientOf(CScrView* view, int x, int y)
    {
        const int m = static_cast<int>(view->m_nMag);
        const CPoint scroll = view->GetScrollPosition();
        return POINT{x * m + m / 2 - scroll.x, y * m + m / 2 - scroll.y};
    }
    // Opens the screen file through File > Open and selects its cells (0, 0) and (1, 0)
    // with a band of the Select tool; the screen's view.
    CScrView* OpenScreenAndSelectTwoCells()
    {
        CDocument* doc = OpenThroughMenu(m_screen);
        CScrView* view = ViewOf<CScrView>(doc);
        if (view == nullptr)
            return nullptr;
        PlaceRight(view->GetParentFrame());
        ChooseWindow(view->GetParentFrame());
        ChooseMenu({"Tool|ツール", "Select|選択"});
        Drag(view->GetSafeHwnd(), ScreenClientOf(view, 2, 2), ScreenClientOf(view, 13, 5));
        return view;
    }
    CObjSet* Cell() { return m_doc->GetCell(0); }

    std::string m_other, m_screen;
};

}  // namespace

// How the cell windows' Character Select is set before the drop: left as the program starts
// (off for cell windows), or switched from the Tool menu or with the D key on the canvas.
enum class CellSwitch { Untouched, ToolMenu, DKey };

class CellDropSnapping : public CellDragAndDrop, public testing::WithParamInterface<CellSwitch>
{
protected:
    // Whether the Tool menu shows Character Select checked for the window in front.
    static bool CharacterSelectChecked()
    {
        return IsMenuItemChecked({"Tool|ツール", "Character Select|キャラクタ選択"});
    }
    // Whether the character window shows its own Character Select checked (the cell windows'
    // switch leaves it as it was).
    bool CharacterWindowSwitchChecked()
    {
        for (CDocument* doc : OpenDocuments())
            if (doc->GetPathName().CompareNoCase(m_files.character.c_str()) == 0)
                if (CChrView* view = ViewOf<CChrView>(doc)) {
                    EXPECT_TRUE(ChooseWindow(view->GetParentFrame()));
                    return CharacterSelectChecked();
                }
        ADD_FAILURE() << "no character window";
        return false;
    }
};

TEST_P(CellDropSnapping, ObjsDraggedIntoAnotherCellWindowAreCopiedThereAsOneUndoStep)
{
    ASSERT_TRUE(CharacterWindowSwitchChecked());
    CObjChildFrm* otherFrame = nullptr;
    CObjDoc* other = OpenCells(m_other, otherFrame);
    ASSERT_NE(other, nullptr);
    PlaceRight(otherFrame);
    CObjView* target = otherFrame->GetFramePaneCellView();
    Show(target, 8, 0);
    ChooseWindow(m_frame);
    EXPECT_FALSE(CharacterSelectChecked());
    Click(Canvas()->GetSafeHwnd(), ClientOf(2, 2));
    ASSERT_EQ(Cell()->GetSelectedCount(), 1);
    if (GetParam() == CellSwitch::ToolMenu) {
        ASSERT_TRUE(ChooseMenu({"Tool|ツール", "Character Select|キャラクタ選択"}));
    }
    if (GetParam() == CellSwitch::DKey)
        Key('D');
    const bool snap = GetParam() != CellSwitch::Untouched;
    EXPECT_EQ(CharacterSelectChecked(), snap);
    const int steps = other->GetSnapshotPosition();
    // The OBJ pressed at its dot (2, 2) is let go over dot (10, 4) of the other canvas; with
    // Character Select on it lands on whole characters.
    DragInLoop(Canvas()->GetSafeHwnd(), ClientOf(2, 2), target->GetSafeHwnd(), ClientOf(target, 10, 4));
    CObjSet* copied = other->GetCell(0);
    ASSERT_EQ(copied->GetObjCount(), 1);
    EXPECT_EQ(copied->GetObj(0).x, 8);
    EXPECT_EQ(copied->GetObj(0).y, snap ? 0 : 2);
    EXPECT_EQ(copied->GetObj(0).name, 1);
    EXPECT_EQ(other->GetSnapshotPosition(), steps + 1);
    // The source keeps its OBJs where they were.
    ASSERT_EQ(Cell()->GetObjCount(), 2);
    EXPECT_EQ(Cell()->GetObj(0).x, 0);
    // Undo in the target window takes the copy back.
    ASSERT_TRUE(ChooseWindow(otherFrame));
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Undo|元に戻す"}));
    EXPECT_EQ(other->GetCell(0)->GetObjCount(), 0);
    // The character window's own switch is as it was.
    EXPECT_TRUE(CharacterWindowSwitchChecked());
}

INSTANTIATE_TEST_SUITE_P(CellWindowsSwitch, CellDropSnapping,
                         testing::Values(CellSwitch::Untouched, CellSwitch::ToolMenu, CellSwitch::DKey),
                         [](const testing::TestParamInfo<CellSwitch>& info) {
                             return std::string(info.param == CellSwitch::Untouched  ? "Untouched"
                                                : info.param == CellSwitch::ToolMenu ? "ToolMenu"
                                                                                     : "DKey");
                         });

TEST_F(CellDragAndDrop, ScreenCellsDroppedOnTheCanvasBecomeObjsAsOneUndoStep)
{
    CScrView* screen = OpenScreenAndSelectTwoCells();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->GetDocument()->HasSelection());
    const int steps = m_doc->GetSnapshotPosition();
    DragInLoop(screen->GetSafeHwnd(), ScreenClientOf(screen, 4, 4), Canvas()->GetSafeHwnd(),
               ClientOf(24, 16));
    ASSERT_EQ(Cell()->GetObjCount(), 4);
    // Two 8 x 8 OBJs of the screen's characters 1 and 3, side by side, where the cells were
    // let go: the dot pressed, (4, 4) of the first cell, over cell dot (24, 16) (the cell
    // windows' Character Select is off as the program starts).
    const POINT first = {20, 12};
    std::vector<std::string> made;
    for (int i = 0; i < Cell()->GetObjCount(); ++i)
        if (Cell()->GetObj(i).y > 0)
            made.push_back(std::to_string(Cell()->GetObj(i).name) + " at " +
                           std::to_string(Cell()->GetObj(i).x) + "," + std::to_string(Cell()->GetObj(i).y));
    std::sort(made.begin(), made.end());
    const std::string y = std::to_string(first.y);
    EXPECT_EQ(made, (std::vector<std::string>{"1 at " + std::to_string(first.x) + "," + y,
                                              "3 at " + std::to_string(first.x + 8) + "," + y}));
    EXPECT_EQ(m_doc->GetSnapshotPosition(), steps + 1);
    ChooseWindow(m_frame);
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Undo|元に戻す"}));
    EXPECT_EQ(Cell()->GetObjCount(), 2);
}

TEST_F(CellDragAndDrop, CharactersCopiedInTheCharacterWindowArePastedAsAnObj)
{
    CChrView* characters = nullptr;
    for (CDocument* doc : OpenDocuments())
        if (characters == nullptr && doc->GetPathName().CompareNoCase(m_files.character.c_str()) == 0)
            characters = ViewOf<CChrView>(doc);
    ASSERT_NE(characters, nullptr);
    PlaceRight(characters->GetParentFrame());
    ASSERT_TRUE(ChooseWindow(characters->GetParentFrame()));
    ASSERT_TRUE(ChooseMenu({"Tool|ツール", "Select|選択"}));
    // A band over character 1 (dots 8 to 15 of the first row of characters).
    const int m = static_cast<int>(characters->m_nMag);
    const CPoint scroll = characters->GetScrollPosition();
    auto client = [&](int x, int y) { return POINT{x * m + m / 2 - scroll.x, y * m + m / 2 - scroll.y}; };
    Drag(characters->GetSafeHwnd(), client(9, 1), client(14, 6));
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Copy|コピー"}));
    ASSERT_TRUE(ChooseWindow(m_frame));
    const int steps = m_doc->GetSnapshotPosition();
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Paste|貼り付け"}));
    ASSERT_EQ(Cell()->GetObjCount(), 3);
    // Pasted in front, an 8 x 8 OBJ of character 1.
    EXPECT_EQ(Cell()->GetObj(0).name, 1);
    EXPECT_EQ(Cell()->GetObj(0).sizeCode, 0);
    EXPECT_EQ(m_doc->GetSnapshotPosition(), steps + 1);
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Undo|元に戻す"}));
    EXPECT_EQ(Cell()->GetObjCount(), 2);
}

// The other process of the next test: reads the OBJs the clipboard holds into a new cell
// file, at the place the copy recorded, as another copy of the program pastes them.
TEST(CellClipboardReader, DISABLED_WritesTheClipboardObjs)
{
    const char* out = std::getenv("TESSARIN_CELL_PASTE_OUT");
    ASSERT_NE(out, nullptr);
    ::OleInitialize(nullptr);
    {
        COleDataObject clipboard;
        ASSERT_TRUE(clipboard.AttachClipboard());
        auto format = [](const char* name) {
            return static_cast<CLIPFORMAT>(::RegisterClipboardFormatA(name));
        };
        const std::vector<BYTE> head = ReadDataBlock(clipboard, format("BW.CAD"));
        ObjClipRecord record;
        ASSERT_TRUE(ReadObjClipRecord(head.data(), head.size(), record));
        const std::vector<BYTE> objs = ReadDataBlock(clipboard, format("BW.CADobjdata"));
        const std::vector<BYTE> affine = ReadDataBlock(clipboard, format("BW.CADrotdata"));
        CellTestObjDoc doc;
        ASSERT_EQ(doc.AddCell(), 0);
        POINT at = {record.offsetX, record.offsetY};
        ASSERT_EQ(doc.PasteObjs(0, objs.data(), objs.size(), affine.empty() ? nullptr : affine.data(),
                                affine.size(), at, false, false, false),
                  1);
        EXPECT_EQ(doc.WriteCellFile(out, 1), 1);
    }
    ::OleUninitialize();
}

TEST_F(CellDragAndDrop, CopiedObjsReachAnotherCopyOfTheProgram)
{
    Click(Canvas()->GetSafeHwnd(), ClientOf(18, 2));
    ASSERT_EQ(Cell()->GetSelectedCount(), 1);
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Copy|コピー"}));
    const std::string out = m_folder.Path("pasted.zce");
    ASSERT_EQ(
        RunStandIn("CellClipboardReader.DISABLED_WritesTheClipboardObjs", "TESSARIN_CELL_PASTE_OUT", out), 0);
    CellTestObjDoc pasted;
    ASSERT_EQ(pasted.ReadCellFile(out.c_str()), 1);
    ASSERT_NE(pasted.GetCell(0), nullptr);
    ASSERT_EQ(pasted.GetCell(0)->GetObjCount(), 1);
    EXPECT_EQ(pasted.GetCell(0)->GetObj(0).x, 16);
    EXPECT_EQ(pasted.GetCell(0)->GetObj(0).y, 0);
    EXPECT_EQ(pasted.GetCell(0)->GetObj(0).name, 1);
    // The block carried the character file the OBJs are drawn from.
    EXPECT_EQ(0, lstrcmpiA(pasted.GetLinkedCharacterPath().GetString(), m_files.character.c_str()));
}

TEST_F(CellDragAndDrop, ThumbnailsPrintIntoAFileOnWholePages)
{
    ASSERT_TRUE(InstallFilePrinter()) << "the test printer could not be installed";
    auto print = [&](const std::string& name) {
        const std::string path = m_folder.Path(name);
        PrintToFileAnswers answers(path);
        EXPECT_TRUE(ChooseMenu({"File|ファイル", "Print...|印刷..."}));
        Settle(300);
        return CountPostScriptPages(path);
    };
    EXPECT_EQ(print("one.ps"), 1);
    const int perPage = Canvas()->GetPrintColumns() * Canvas()->GetPrintRows();
    ASSERT_GT(perPage, 1);
    // Cells for exactly two pages print two pages, not a third empty one.
    while (m_doc->GetCellCount() < 2 * perPage)
        ASSERT_TRUE(ChooseMenu({"Cell|セル", "Add Cell|セルを追加"}));
    EXPECT_EQ(print("two.ps"), 2);
}

// A cell file in 2D mapping linked to a character file of a free size (40 x 8 characters),
// and a screen of the same characters.
class FreeSizedCells : public CellDragAndDrop
{
protected:
    void BeforeStart() override
    {
        m_files.palette = m_folder.Path("colors.zcl");
        m_files.character = m_folder.Path("wide.zcg");
        m_files.cell = m_folder.Path("wide.zce");
        WriteDistinctPalette(m_files.palette, 37, 11);
        WriteCharacterFile(m_files.character, m_files.palette, RECT{8, 0, 9, 1}, 3, 40, 8);
        WriteEmptyCellFile(m_files.cell, m_files.character);
        m_screen = m_folder.Path("stage.zsc");
        WriteScreenFile(m_screen, m_files.character);
    }
};

TEST_F(FreeSizedCells, PastedScreenCellsSwitchTheCellFileTo1D)
{
    ASSERT_EQ(m_doc->Is2DMapping(), 1);
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_NE(title.Find("[2D]"), -1) << title.GetString();
    CScrView* screen = OpenScreenAndSelectTwoCells();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->GetDocument()->HasSelection());
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Copy|コピー"}));
    ASSERT_TRUE(ChooseWindow(m_frame));
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Paste|貼り付け"}));
    ASSERT_EQ(Cell()->GetObjCount(), 2);
    EXPECT_EQ(m_doc->Is2DMapping(), 0);
    m_frame->GetWindowText(title);
    EXPECT_NE(title.Find("[1D]"), -1) << title.GetString();
}

// Selecting changes nothing a file holds: a click that selects an OBJ, Ctrl+A, a rubber band
// and Esc on the canvas, and a band and clicks of the Select tool in a screen, leave both
// documents unmodified and their windows' titles without the modified mark, though each
// selection is a step of Edit > Undo. A real edit then marks the cell file, and undoing it
// takes the mark away again.
TEST_F(CellDragAndDrop, SelectingMarksNeitherTheCellNorTheScreenFileModified)
{
    auto marked = [](CWnd* frame) {
        CString title;
        frame->GetWindowText(title);
        return title.Left(2) == "* ";
    };
    const HWND canvas = Canvas()->GetSafeHwnd();
    ASSERT_FALSE(m_doc->IsModified());
    const int steps = m_doc->GetSnapshotPosition();
    Click(canvas, ClientOf(2, 2));
    ASSERT_EQ(Cell()->GetSelectedCount(), 1);
    EXPECT_GT(m_doc->GetSnapshotPosition(), steps);
    Key('A', true);
    ASSERT_EQ(Cell()->GetSelectedCount(), 2);
    Key(VK_ESCAPE);
    ASSERT_EQ(Cell()->GetSelectedCount(), 0);
    Drag(canvas, ClientOf(-6, -6), ClientOf(4, 4));
    ASSERT_EQ(Cell()->GetSelectedCount(), 1);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_FALSE(marked(m_frame));
    ASSERT_TRUE(ChooseMenu({"Edit|編集", "Undo|元に戻す"}));
    EXPECT_EQ(Cell()->GetSelectedCount(), 0);
    EXPECT_FALSE(m_doc->IsModified());
    // A key move is an edit.
    Click(canvas, ClientOf(2, 2));
    Key(VK_RIGHT);
    ASSERT_EQ(Cell()->GetObj(0).x, 1);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(marked(m_frame));
    Key('Z', true);
    ASSERT_EQ(Cell()->GetObj(0).x, 0);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_FALSE(marked(m_frame));

    CScrView* view = OpenScreenAndSelectTwoCells();
    ASSERT_NE(view, nullptr);
    auto* screen = dynamic_cast<CScrDoc*>(view->GetDocument());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->HasSelection());
    const int screenSteps = screen->GetUndoPosition();
    // A click beside the selection ends it; the next click (elsewhere: not a double click)
    // selects the cell under it.
    Click(view->GetSafeHwnd(), ScreenClientOf(view, 20, 20));
    EXPECT_FALSE(screen->HasSelection());
    Settle(static_cast<int>(::GetDoubleClickTime()) + 60);
    Click(view->GetSafeHwnd(), ScreenClientOf(view, 28, 12));
    EXPECT_TRUE(screen->HasSelection());
    EXPECT_GT(screen->GetUndoPosition(), screenSteps);
    EXPECT_FALSE(screen->IsModified());
    EXPECT_FALSE(marked(view->GetParentFrame()));
    EXPECT_FALSE(m_doc->IsModified());
}
