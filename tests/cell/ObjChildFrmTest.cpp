// The cell editor's frame in a real MDI main frame: its three panes and option bar, the
// column widths when the frame is resized and the tree shown or hidden, its layout keys,
// its title with the character counts, and its cell commands.
#include "CellChrSupport.h"
#include "CellTestSupport.h"

#include "cell/ObjChildFrm.h"
#include "cell/ObjTree.h"
#include "cell/ObjView.h"
#include "framework/PropertyList.h"
#include "platform/Frame.h"
#include "res/resource.h"
#include "support/MessagePump.h"
#include "tests/character/ChrDocTestSupport.h"

#include <string>

namespace {

// The same path goes to the character document and to the cell document's link, so the link names
// the very document the fixture supplies.
const char* const kCharacterPath = "C:\\cells\\hero.zcg";

// Records what a command-update handler decided.
class EnableRecorder : public CCmdUI
{
public:
    // The base Enable is not called, so the changed flag that it would set is set here.
    void Enable(BOOL on) override
    {
        m_enabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int check) override { m_checked = check; }
    // Both values start at -1, which stays when a handler never calls Enable or SetCheck and so
    // differs from a recorded 0 or 1.
    BOOL m_enabled = -1;
    int m_checked = -1;
};

// BuildCellTitle is called without a frame: it works from the parts alone, so every combination
// can be checked as plain text. The limit plays a part in the 1D titles only; the 2D row with a
// limit of 512 shows no AllChrCount.
TEST(CellWindowTitle, TheCountsFollowTheMappingAndTheLimit)
{
    struct Case {
        const char* name;
        CellTitleParts parts;
        const char* expected;
    };
    // Palette mode 8 gives PAL:256x16, 7 gives PAL:16x16, 6 gives PAL:256x1, and -1 leaves the PAL
    // part out. A total equal to the limit (1024/1024) is still within it, and 1025 is the first
    // to raise the warning. The warning goes between the two spaces before PAL, which is why the
    // title within the limit has a double space there.
    auto parts = [](const char* path, bool modified, bool is2D, int total, int cell, int limit, int mode) {
        CellTitleParts p;
        p.path = path;
        p.modified = modified;
        p.is2D = is2D;
        p.total = total;
        p.cellUnits = cell;
        p.limit = limit;
        p.paletteMode = mode;
        return p;
    };
    const Case cases[] = {
        {"2D short form", parts("C:\\cells\\hero.zce", false, true, -1, 4, 512, 8),
         "hero.zce [ Cell ] [2D] ChrCount:4 PAL:256x16"},
        {"1D within the limit", parts("C:\\cells\\hero.zce", true, false, 1024, 6, 1024, 7),
         "* hero.zce [ Cell ] [1D] ChrCount:6 AllChrCount:1024/1024  PAL:16x16"},
        {"1D over the limit", parts("C:\\cells\\hero.zce", false, false, 1025, 6, 1024, 7),
         "hero.zce [ Cell ] [1D] ChrCount:6 AllChrCount:1025/1024 <<!!!LIMIT OVER!!!>> PAL:16x16"},
        {"no file, no characters", parts("", false, true, -1, 0, 1024, -1),
         "NO TITLE [ Cell ] [2D] ChrCount:0"},
        {"256 x 1", parts("D:\\a\\b.zce", false, true, -1, 2, 1024, 6),
         "b.zce [ Cell ] [2D] ChrCount:2 PAL:256x1"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CObjChildFrm::BuildCellTitle(c.parts).GetString(), c.expected) << c.name;
}

// Without a drag the canvas is the remainder: 800 - 30 - 100 - 120 = 550. After a drag the canvas
// width is given and the tree is the remainder: 800 - 30 - 100 - 400 = 270. In the last row the
// remainder is 200 - 30 - 100 - 120 = -50, which is raised to 0 while list and tree keep their
// widths.
TEST(CellWindowWidths, TheCanvasTakesWhatTheListAndTreeLeave)
{
    struct Case {
        // The chrome is the part of the frame's width that no pane gets; it is subtracted before
        // the panes are shared out.
        int frame, chrome, list, tree;
        bool dragged;
        int draggedCanvas;
        CellPaneWidths expected;
    } cases[] = {
        {800, 30, 100, 120, false, 0, {100, 550, 120}},
        {900, 30, 100, 120, false, 0, {100, 650, 120}},   // a wider frame widens the canvas only
        {800, 30, 100, 0, false, 0, {100, 670, 0}},       // tree hidden
        {800, 30, 100, 120, true, 400, {100, 400, 270}},  // dragging the canvas bar moves the tree
        {200, 30, 100, 120, false, 0, {100, 0, 120}},     // never negative
    };
    for (const Case& c : cases) {
        const CellPaneWidths w =
            CObjChildFrm::ComputePaneWidths(c.frame, c.chrome, c.list, c.tree, c.dragged, c.draggedCanvas);
        EXPECT_EQ(w.list, c.expected.list);
        EXPECT_EQ(w.canvas, c.expected.canvas) << c.frame << " " << c.tree;
        EXPECT_EQ(w.tree, c.expected.tree);
    }
}

// Each test gets a live main frame with one cell frame over a document of three cells. The links
// are set up before the windows are created, because the frame and its panes read the document
// while they are being built.
class ObjChildFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeNewDocument(m_chr, 7);
        m_chr.SetPathName(kCharacterPath, FALSE);
        m_doc = new TestObjDoc;
        m_doc->SetPathName("C:\\cells\\hero.zce", FALSE);
        m_doc->m_linked = &m_chr;
        m_doc->SetLinkedCharFile(kCharacterPath);
        for (int i = 0; i < 3; ++i) {
            // AddCell returns the index of the new cell, so this also shows that the document
            // started empty.
            ASSERT_EQ(m_doc->AddCell(), i);
            // Each cell gets exactly one OBJ, so that an empty cell inserted later can be told
            // apart by its OBJ count.
            m_doc->GetCell(i)->AddObjValues(0, 0, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        }
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Cell frame test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   CRect(0, 0, 1100, 800)));
        m_main->ShowWindow(SW_SHOW);
        // The context carries the view class and the document into Create, where the frame makes
        // its panes.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CObjView);
        context.m_pCurrentDoc = m_doc;
        m_frame = new CObjChildFrm;
        ASSERT_TRUE(m_frame->Create(nullptr, "Cell", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(10, 10, 810, 510), m_main, &context));
        m_frame->InitialUpdateFrame(m_doc, TRUE);
        // Sizing and painting messages may still be queued after creation; they are handled here
        // so that the tests read settled column widths.
        PumpMessages();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a failed ASSERT in SetUp, so the main frame may be
        // null or have no window yet.
        if (m_main != nullptr && ::IsWindow(m_main->GetSafeHwnd()))
            m_main->DestroyWindow();
        PumpMessages();
        // The windows are destroyed and their messages drained first, so no view is left that
        // still points to the document when it is deleted.
        delete m_doc;
    }
    int Column(int col)
    {
        int current = 0, minimum = 0;
        m_frame->GetSplitter().GetColumnInfo(col, current, minimum);
        return current;
    }
    int FrameWidth()
    {
        CRect rect;
        m_frame->GetWindowRect(&rect);
        return rect.Width();
    }
    // Sets the outer size of the cell frame and leaves its position to the converted corner.
    // GetWindowRect answers in screen coordinates while MoveWindow places a child window in client
    // coordinates, hence the conversion; the rectangle's own size is not used.
    void Resize(int width, int height)
    {
        CRect rect;
        m_frame->GetWindowRect(&rect);
        m_main->ScreenToClient(&rect);
        ::MoveWindow(m_frame->GetSafeHwnd(), rect.left, rect.top, width, height, TRUE);
        PumpMessages();
    }
    // Sends the same update request that a menu or toolbar would send and returns the handler's
    // decision, without running the command.
    BOOL CommandEnabled(UINT id)
    {
        EnableRecorder ui;
        ui.m_nID = id;
        m_frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui.m_enabled;
    }
    std::string ComboText(int index)
    {
        CString text;
        m_frame->GetOptionBar().GetCellCombo().GetLBText(index, text);
        return text.GetString();
    }

    OnePaletteLinks m_palettes;
    TestChrDoc m_chr;
    // Built from m_chr, so it must stay declared after it; members are initialised in the order of
    // their declaration.
    ChrDocLookup m_lookup{m_chr};
    // A raw pointer because its end is tied to the windows: TearDown deletes it after they are
    // gone, and m_chr, a member, is still alive at that point.
    TestObjDoc* m_doc = nullptr;
    CMDIFrameWnd* m_main = nullptr;
    CObjChildFrm* m_frame = nullptr;
};

TEST_F(ObjChildFrmTest, ThreePanesAndTheCellComboShowTheDocument)
{
    EXPECT_NE(m_frame->GetListPane(), nullptr);
    ASSERT_NE(m_frame->GetFramePaneCellView(), nullptr);
    ASSERT_NE(m_frame->GetFramePaneObjTree(), nullptr);
    EXPECT_GT(Column(0), 0);
    EXPECT_GT(Column(1), 0);
    // No layout has been loaded, so the tree column still has its default width.
    EXPECT_EQ(Column(2), CObjChildFrm::DefaultTreeWidth);
    CComboBox& combo = m_frame->GetOptionBar().GetCellCombo();
    ASSERT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(ComboText(0), " Cell_00");
    EXPECT_EQ(ComboText(2), " Cell_02");
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(m_frame->GetFramePaneCellView()->GetCurrentCell(), 0);
    // The window mark follows the cell shown in a frame: 1 for the current cell and 0 once the
    // frame has moved on, as the Add Cell test checks.
    EXPECT_EQ(m_doc->GetWindowMark(0), 1);
    // The title names the file, the kind and the counts.
    m_frame->OnUpdateFrameTitle(TRUE);
    CString title;
    m_frame->GetWindowText(title);
    // Find returning 0 means that the title starts with this text; the count after it is left
    // open.
    EXPECT_EQ(title.Find("hero.zce [ Cell ] [2D] ChrCount:"), 0) << title.GetString();
}

TEST_F(ObjChildFrmTest, WideningTheFrameWidensOnlyTheCanvas)
{
    const int list = Column(0), canvas = Column(1), tree = Column(2);
    CRect rect;
    m_frame->GetWindowRect(&rect);
    Resize(rect.Width() + 120, rect.Height());
    EXPECT_EQ(Column(0), list);
    EXPECT_EQ(Column(2), tree);
    EXPECT_EQ(Column(1), canvas + 120);
    // The size is taken from the rectangle read before the first resize, so this is 50 below the
    // original width and 170 below the current one.
    Resize(rect.Width() - 50, rect.Height());
    EXPECT_EQ(Column(0), list);
    EXPECT_EQ(Column(2), tree);
    EXPECT_EQ(Column(1), canvas - 50);
}

// Hiding the tree takes its width from the frame and not from the other panes, so the canvas stays
// as wide as it was through both toggles.
TEST_F(ObjChildFrmTest, HidingTheTreeNarrowsTheFrameAndShowingItBringsTheWidthBack)
{
    const int width = FrameWidth(), canvas = Column(1), tree = Column(2);
    ASSERT_GT(tree, 0);
    EnableRecorder ui;
    ui.m_nID = ID_CELL_SHOW_TREE;
    m_frame->OnCmdMsg(ID_CELL_SHOW_TREE, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_EQ(ui.m_checked, 1);

    m_frame->SendMessage(WM_COMMAND, ID_CELL_SHOW_TREE, 0);
    PumpMessages();
    EXPECT_EQ(Column(2), 0);
    EXPECT_EQ(FrameWidth(), width - tree);
    EXPECT_EQ(Column(1), canvas);
    // The recorder is used again without a reset; the handler's SetCheck overwrites the 1 from
    // before.
    m_frame->OnCmdMsg(ID_CELL_SHOW_TREE, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_EQ(ui.m_checked, 0);

    // Shown again, the tree takes back its stored width, or more where that hides columns up
    // to the sizes; the frame grows by the tree's column.
    m_frame->SendMessage(WM_COMMAND, ID_CELL_SHOW_TREE, 0);
    PumpMessages();
    const int shown = Column(2);
    EXPECT_GE(shown, tree);
    // The right edge of the size column's cell is the least width at which the sizes can be seen
    // in full.
    EXPECT_GE(shown, m_frame->GetFramePaneObjTree()->GetCellRect(CObjTree::ColSize, 0).right);
    // The hidden frame was width - tree wide, and the column that came back is added to that. If
    // the tree returns wider than before, the frame ends up wider by the same difference.
    EXPECT_EQ(FrameWidth(), width - tree + shown);
    EXPECT_EQ(Column(1), canvas);
}

// Loads a layout that has only the older ColumnSize keys, applies it, then saves into the same
// list. Because the old keys are still in that list, their absence afterwards shows that
// SaveLayout removes them.
TEST_F(ObjChildFrmTest, TheLayoutKeepsPaneWidthsAndReplacesTheOlderColumnSizes)
{
    CPropertyList list;
    list.SetInt("Frame1", "ColumnSize0", 150);
    list.SetInt("Frame1", "ColumnSize1", 300);
    list.SetInt("Frame1", "ColumnSize2", 90);
    list.SetInt("Frame1", "TreeWidth", 90);
    m_frame->LoadLayout("Frame1", &list, TRUE);
    EXPECT_EQ(m_frame->m_columnSize[0], 150);
    // The list holds no PaneWidth keys, so -1 marks the value as not stored.
    EXPECT_EQ(m_frame->m_paneWidth[0], -1);
    EXPECT_EQ(m_frame->GetTreeWidth(), 90);
    // The columns are checked only after this call and the pump, when the loaded sizes have
    // reached the splitter.
    m_frame->OnLayoutRestored();
    PumpMessages();
    // Only lower bounds are checked, since a pane may end up wider than the stored size.
    EXPECT_GE(Column(0), 150);
    EXPECT_GE(Column(2), 90);

    m_frame->SaveLayout("Frame1", &list);
    CString value;
    for (const char* key : {"Frame1.ColumnSize0", "Frame1.ColumnSize1", "Frame1.ColumnSize2"})
        EXPECT_FALSE(list.GetValueOf(key, value)) << key;
    // The fallback of -1 can never equal a column width, so a missing key fails the check.
    EXPECT_EQ(list.GetInt("Frame1", "PaneWidth0", -1), Column(0));
    EXPECT_EQ(list.GetInt("Frame1", "PaneWidth1", -1), Column(1));
    EXPECT_EQ(list.GetInt("Frame1", "PaneWidth2", -1), Column(2));
    EXPECT_EQ(list.GetInt("Frame1", "TreeWidth", -1), m_frame->GetTreeWidth());
    EXPECT_TRUE(list.GetValueOf("Frame1.WindowPlacement", value));
    // The canvas keeps its magnification, grid and scroll position in its own section.
    EXPECT_TRUE(list.GetValueOf("Frame1.View.Mag", value));
}

TEST_F(ObjChildFrmTest, AddCellAppendsACellAndMakesItCurrent)
{
    ASSERT_TRUE(CommandEnabled(ID_CELL_ADD));
    m_frame->SendMessage(WM_COMMAND, ID_CELL_ADD, 0);
    PumpMessages();
    EXPECT_EQ(m_doc->GetCellCount(), 4);
    EXPECT_EQ(m_frame->GetOptionBar().GetCellCombo().GetCount(), 4);
    EXPECT_EQ(ComboText(3), " Cell_03");
    EXPECT_EQ(m_frame->GetOptionBar().GetCurrentCell(), 3);
    EXPECT_EQ(m_doc->GetWindowMark(3), 1);
    EXPECT_EQ(m_doc->GetWindowMark(0), 0);
}

// Insert Cell puts an empty cell in the place of the current one (the cells after it move
// up by one), keeps it current in the combo and the canvas, and is one undo step.
TEST_F(ObjChildFrmTest, InsertCellPutsAnEmptyCellAtTheCurrentOneAsOneUndoStep)
{
    m_doc->PushUndoState(0, 0);  // the base step an opened file has
    // Moves to cell 1 first, so that the insertion happens in the middle and cells on both sides
    // can be checked.
    m_frame->SendMessage(WM_COMMAND, ID_CELL_NEXT, 0);
    PumpMessages();
    ASSERT_EQ(m_frame->GetOptionBar().GetCurrentCell(), 1);
    ASSERT_TRUE(CommandEnabled(ID_CELL_INSERT));
    m_frame->SendMessage(WM_COMMAND, ID_CELL_INSERT, 0);
    PumpMessages();
    ASSERT_EQ(m_doc->GetCellCount(), 4);
    // The fixture's cells hold one OBJ each, so the single 0 marks the new cell at index 1, and
    // the old cells 1 and 2 are now 2 and 3.
    const int objs[] = {1, 0, 1, 1};
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_EQ(m_doc->GetCell(cell)->GetObjCount(), objs[cell]) << cell;
    EXPECT_EQ(m_frame->GetOptionBar().GetCellCombo().GetCount(), 4);
    EXPECT_EQ(m_frame->GetOptionBar().GetCurrentCell(), 1);
    EXPECT_EQ(m_doc->GetWindowMark(1), 1);
    ASSERT_TRUE(m_doc->CanUndo());
    // One Undo must bring back all three cells with their OBJs; a second step left over from the
    // insertion would show here.
    m_doc->Undo();
    PumpMessages();
    ASSERT_EQ(m_doc->GetCellCount(), 3);
    for (int cell = 0; cell < 3; ++cell)
        EXPECT_EQ(m_doc->GetCell(cell)->GetObjCount(), 1) << cell;
}

// With three cells, going back from cell 0 lands on 2, and going forward from 2 lands on 0.
TEST_F(ObjChildFrmTest, NextAndPreviousCellWrapAround)
{
    m_frame->SendMessage(WM_COMMAND, ID_CELL_PREVIOUS, 0);
    PumpMessages();
    EXPECT_EQ(m_frame->GetOptionBar().GetCurrentCell(), 2);
    m_frame->SendMessage(WM_COMMAND, ID_CELL_NEXT, 0);
    PumpMessages();
    EXPECT_EQ(m_frame->GetOptionBar().GetCurrentCell(), 0);
}

TEST_F(ObjChildFrmTest, CellCommandsWaitForTheLinkedFilesAndAddStopsAtTheLimit)
{
    EXPECT_TRUE(CommandEnabled(ID_CELL_ADD));
    EXPECT_TRUE(CommandEnabled(ID_CELL_DELETE));
    // Closing the palette alone is enough to disable the commands, even though the character
    // document is still linked.
    m_palettes.m_open = false;
    EXPECT_FALSE(CommandEnabled(ID_CELL_ADD));
    EXPECT_FALSE(CommandEnabled(ID_CELL_INSERT));
    EXPECT_FALSE(CommandEnabled(ID_CELL_DELETE));
    EXPECT_FALSE(CommandEnabled(ID_CELL_NEXT));
    m_palettes.m_open = true;
    // The ASSERT also ends the loop: if AddCell failed below the limit, the count would stop
    // growing and the loop would never finish.
    while (m_doc->GetCellCount() < CObjDoc::MaxCells)
        ASSERT_GE(m_doc->AddCell(), 0);
    EXPECT_FALSE(CommandEnabled(ID_CELL_ADD));
    EXPECT_FALSE(CommandEnabled(ID_CELL_INSERT));
    // Deleting stays possible at the limit, as it is the way back below it.
    EXPECT_TRUE(CommandEnabled(ID_CELL_DELETE));
}

// The same key is sent twice, first with the palette closed and then with it open. The second half
// shows that F does toggle the grid, so the unchanged value in the first half comes from the link
// and not from a dead key.
TEST_F(ObjChildFrmTest, TheCanvasSwallowsKeysWhileTheLinkIsNotReady)
{
    CObjView* view = m_frame->GetFramePaneCellView();
    ASSERT_NE(view, nullptr);
    const long grid = view->m_bGrid;
    m_palettes.m_open = false;
    view->SendMessage(WM_KEYDOWN, 'F', 1);
    EXPECT_EQ(view->m_bGrid, grid);
    m_palettes.m_open = true;
    view->SendMessage(WM_KEYDOWN, 'F', 1);
    EXPECT_EQ(view->m_bGrid, !grid);
}

TEST_F(ObjChildFrmTest, ZoomKeysStopAtOneAndSixteen)
{
    CObjView* view = m_frame->GetFramePaneCellView();
    ASSERT_NE(view, nullptr);
    view->SetZoom(16, nullptr);
    ASSERT_EQ(view->m_nMag, 16);
    // At the largest zoom the key must leave the scroll position alone too, not just the
    // magnification.
    const CPoint scroll = view->GetScrollPosition();
    view->SendMessage(WM_KEYDOWN, 'Z', 1);
    EXPECT_EQ(view->m_nMag, 16);
    EXPECT_EQ(view->GetScrollPosition(), scroll);
    view->SendMessage(WM_KEYDOWN, 'X', 1);
    EXPECT_EQ(view->m_nMag, 15);
    // Both ends are tested the same way: the key that would pass the limit does nothing, and the
    // opposite key still moves by one (16 to 15, 1 to 2).
    view->SetZoom(1, nullptr);
    view->SendMessage(WM_KEYDOWN, 'X', 1);
    EXPECT_EQ(view->m_nMag, 1);
    view->SendMessage(WM_KEYDOWN, 'Z', 1);
    EXPECT_EQ(view->m_nMag, 2);
}

}  // namespace
