// Editing a cell on the canvas and in the OBJ pane of a real cell frame: mouse presses,
// drags and keys sent as messages, object commands by their menu ids, copy and paste
// between cell windows, the pane's in-place values, and printing thumbnails into a file.
#include "CellChrSupport.h"
#include "CellTestSupport.h"

#include "cell/ObjChildFrm.h"
#include "cell/ObjTree.h"
#include "cell/ObjView.h"
#include "platform/Frame.h"
#include "platform/OleDataObject.h"
#include "res/CellEditingIds.h"
#include "res/resource.h"
#include "support/FilePrinter.h"
#include "support/MessagePump.h"
#include "support/TempFiles.h"
#include "tests/character/ChrDocTestSupport.h"

#include <string>
#include <vector>

namespace {

// Both the path of m_chr and the link name NewDocument gives each cell document. The pane paste
// test starts from another link and expects this one afterwards.
const char* const kCharacterPath = "C:\\cells\\hero.zcg";

// Holds keys down for this thread's GetKeyState while it lives.
class HeldKeys
{
public:
    // Messages sent with SendMessage leave the thread's key table alone, so a Shift or Ctrl that a
    // handler reads with GetKeyState has to be put there. 0x80 is the bit that means down. The
    // object must be in scope around the Key calls that need the modifier.
    explicit HeldKeys(std::initializer_list<int> keys)
    {
        ::GetKeyboardState(m_saved);
        // Changed in a copy, so that m_saved still holds the earlier table for the destructor.
        BYTE state[256];
        std::copy(m_saved, m_saved + 256, state);
        for (int k : keys)
            state[k] = 0x80;
        ::SetKeyboardState(state);
    }
    ~HeldKeys() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

// Each test gets a character document, a cell document linked to it and a visible MDI child frame
// with the canvas and the OBJ pane. Input goes in as window messages; results are read from the
// document's cell 0 and the pane's rows. m_frame, m_view and m_tree belong to this first document;
// a test that opens a second window uses the frame OpenFrame returns.
class ObjViewEditTest : public ::testing::Test
{
protected:
    // The order counts: m_chr gets its path before a cell document links to it, and the OBJs are
    // in the cell before the frame opens on it.
    void SetUp() override
    {
        ::OleInitialize(nullptr);  // the clipboard and the drop targets are OLE's
        MakeNewDocument(m_chr, 7);
        m_chr.SetPathName(kCharacterPath, FALSE);
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Cell editing test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   CRect(0, 0, 1100, 800)));
        m_main->ShowWindow(SW_SHOW);
        m_doc = NewDocument("C:\\cells\\hero.zce");
        // Cell 0: OBJs at (0, 0) and (40, 0) of group 1, and (80, 0) alone, each 8 x 8.
        m_doc->GetCell(0)->AddObjValues(1, 0, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        m_doc->GetCell(0)->AddObjValues(1, 40, 0, 2, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        m_doc->GetCell(0)->AddObjValues(0, 80, 0, 3, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        // The three OBJs become the snapshot that an Undo after a test's first edit returns to.
        ASSERT_EQ(m_doc->PushUndoState(0, 1), 1);
        m_frame = OpenFrame(m_doc);
        m_view = m_frame->GetFramePaneCellView();
        m_tree = m_frame->GetFramePaneObjTree();
        ASSERT_NE(m_view, nullptr);
        ASSERT_NE(m_tree, nullptr);
        ASSERT_TRUE(m_doc->IsLinkReady());
        m_view->ScrollTo(0, 0);
        PumpMessages();
    }
    // Windows go first and documents last, because the views work on the documents until they are
    // destroyed. It also runs when an assertion ended SetUp early, hence the checks on m_main.
    void TearDown() override
    {
        if (m_main != nullptr && ::IsWindow(m_main->GetSafeHwnd()))
            m_main->DestroyWindow();
        PumpMessages();
        for (TestObjDoc* doc : m_docs)
            delete doc;
        ::OleUninitialize();
    }
    // The fixture owns the result through m_docs; callers must not delete it. The document has one
    // empty cell, number 0, and no undo state yet, so a test that wants to undo pushes one first.
    // The checks are EXPECT because ASSERT needs a function returning void.
    TestObjDoc* NewDocument(const char* path)
    {
        auto* doc = new TestObjDoc;
        m_docs.push_back(doc);
        doc->SetPathName(path, FALSE);
        doc->m_linked = &m_chr;
        doc->SetLinkedCharFile(kCharacterPath);
        EXPECT_EQ(doc->AddCell(), 0);
        return doc;
    }
    // The create context tells the frame which view class to build and which document to attach.
    // The frame becomes a child of m_main and goes with it in TearDown.
    CObjChildFrm* OpenFrame(TestObjDoc* doc)
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CObjView);
        context.m_pCurrentDoc = doc;
        auto* frame = new CObjChildFrm;
        EXPECT_TRUE(frame->Create(nullptr, "Cell", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CRect(10, 10, 900, 600), m_main, &context));
        frame->InitialUpdateFrame(doc, TRUE);
        PumpMessages();
        return frame;
    }
    // The client point of a cell dot in a view.
    CPoint At(CObjView* view, int x, int y)
    {
        // Canvas dot (0, 0) is cell dot (-256, -128), so the origin is added before magnifying.
        // Half a magnification aims at the middle of the dot. At magnification 2, unscrolled, cell
        // dot (42, 2) gives (298 * 2 + 1, 130 * 2 + 1) = (597, 261).
        const CPoint scroll = view->GetScrollPosition();
        const int m = view->m_nMag;
        return CPoint((x + 256) * m - scroll.x + m / 2, (y + 128) * m - scroll.y + m / 2);
    }
    static LPARAM Pos(CPoint p) { return MAKELPARAM(p.x, p.y); }
    // Press and Move return once the view has handled the message, without pumping, so a test can
    // look at the state in the middle of a drag. Release pumps what the gesture posted.
    void Press(CObjView* view, CPoint p) { view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Pos(p)); }
    void Move(CObjView* view, CPoint p) { view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Pos(p)); }
    void Release(CObjView* view, CPoint p)
    {
        view->SendMessage(WM_LBUTTONUP, 0, Pos(p));
        PumpMessages();
    }
    void Key(CWnd* wnd, UINT key)
    {
        // The low word is a repeat count of 1. The key-up adds bits 30 and 31, previously down and
        // now released, as Windows does for a real key.
        wnd->SendMessage(WM_KEYDOWN, key, 1);
        wnd->SendMessage(WM_KEYUP, key, 0xC0000001);
        PumpMessages();
    }
    // Follows the selection chain of cell 0 until a negative index; no selection gives an empty
    // vector.
    std::vector<int> Selected(TestObjDoc* doc)
    {
        std::vector<int> selected;
        CObjSet* set = doc->GetCell(0);
        for (int i = set->GetFirstSelected(); i >= 0; i = set->GetNextSelected(i))
            selected.push_back(i);
        return selected;
    }
    std::vector<int> TreeRows()
    {
        std::vector<int> rows;
        for (int i = 0; i < m_tree->GetSelectedCount(); ++i)
            rows.push_back(m_tree->GetSelectedRow(i));
        return rows;
    }
    // Returns a copy read afresh from cell 0, so a value taken before a command does not change
    // with it.
    ObjRecord Obj(int i) { return m_doc->GetCell(0)->GetObj(i); }

    OnePaletteLinks m_palettes;
    TestChrDoc m_chr;
    // Built from m_chr and so declared after it: members are constructed in this order and
    // destroyed in reverse.
    ChrDocLookup m_lookup{m_chr};
    std::vector<TestObjDoc*> m_docs;
    TestObjDoc* m_doc = nullptr;
    CMDIFrameWnd* m_main = nullptr;
    CObjChildFrm* m_frame = nullptr;
    CObjView* m_view = nullptr;
    CObjTree* m_tree = nullptr;
};

TEST_F(ObjViewEditTest, RubberBandSelectsWhatItTouchesAndThePaneFollows)
{
    // Starts on empty canvas, up and left of OBJ 0, so that the press opens a band instead of
    // grabbing an OBJ.
    Press(m_view, At(m_view, -10, -10));
    Move(m_view, At(m_view, 20, 4));
    EXPECT_TRUE(m_view->IsRubberBandActive());
    // x 44 lies inside OBJ 1 (40 to 47) and short of OBJ 2 at 80. y 4 covers only the upper part
    // of the OBJs, so touching is enough.
    Move(m_view, At(m_view, 44, 4));
    Release(m_view, At(m_view, 44, 4));
    // The band touched OBJs 0 and 1 (one group); OBJ 2 stays out.
    EXPECT_EQ(Selected(m_doc), (std::vector<int>{0, 1}));
    EXPECT_EQ(TreeRows(), (std::vector<int>{0, 1}));

    // A band that never moved beyond 3 pixels selects nothing new.
    Press(m_view, At(m_view, 100, 60));
    Release(m_view, At(m_view, 100, 60));
    EXPECT_TRUE(Selected(m_doc).empty());
}

TEST_F(ObjViewEditTest, AClickSelectsTheGroupAndEscClearsBothPanes)
{
    // Dot (42, 2) is in OBJ 1; OBJ 0 is selected only because it shares group 1.
    Press(m_view, At(m_view, 42, 2));
    Release(m_view, At(m_view, 42, 2));
    EXPECT_EQ(Selected(m_doc), (std::vector<int>{0, 1}));
    EXPECT_EQ(TreeRows(), (std::vector<int>{0, 1}));
    Key(m_view, VK_ESCAPE);
    EXPECT_TRUE(Selected(m_doc).empty());
    EXPECT_TRUE(TreeRows().empty());
}

TEST_F(ObjViewEditTest, ArrowKeysMoveTheSelectionInOneUndoStep)
{
    // OBJ 2 has no group partner, so the keys move it alone.
    Press(m_view, At(m_view, 82, 2));
    Release(m_view, At(m_view, 82, 2));
    ASSERT_EQ(Selected(m_doc), (std::vector<int>{2}));
    const int steps = m_doc->GetSnapshotPosition();
    // One dot a press: 80 becomes 90 after ten.
    for (int i = 0; i < 10; ++i)
        Key(m_view, VK_RIGHT);
    EXPECT_EQ(90, Obj(2).x);
    {
        // With Shift the step is 8 dots, taking y from 0 to 8.
        HeldKeys shift({VK_SHIFT});
        Key(m_view, VK_DOWN);
    }
    EXPECT_EQ(8, Obj(2).y);
    EXPECT_EQ(steps + 1, m_doc->GetSnapshotPosition());  // one continuous run
    // One Undo takes back all eleven key presses.
    m_doc->Undo();
    EXPECT_EQ(80, m_doc->GetCell(0)->GetObj(2).x);
}

TEST_F(ObjViewEditTest, ObjectCommandsActOnTheSelectionAsOneUndoStepEach)
{
    Press(m_view, At(m_view, 2, 2));
    Release(m_view, At(m_view, 2, 2));
    ASSERT_EQ(Selected(m_doc), (std::vector<int>{0, 1}));
    struct Case {
        UINT id;
        const char* what;
        bool (*holds)(const ObjRecord&);
    };
    // The commands run one after another on the same OBJs without undoing between. The flip
    // mirrors the group as a whole: it spans x 0 to 48, so OBJ 0, 8 wide at 0, lands at 48 - 8 =
    // 40.
    const Case cases[] = {
        {ID_OBJ_FLIP_HORIZONTAL, "flip horizontal",
         [](const ObjRecord& r) { return r.hflip == 1 && r.x == 40; }},
        {ID_OBJ_PALETTE_FIRST + 5, "palette 5", [](const ObjRecord& r) { return r.palette == 5; }},
        {ID_OBJ_PRIORITY_FIRST + 2, "priority 2", [](const ObjRecord& r) { return r.priority == 2; }},
        {ID_OBJ_SIZE_FIRST + 5, "32x8", [](const ObjRecord& r) { return r.sizeCode == 0x02; }},
        {ID_OBJ_MODE_TRANSLUCENT, "translucent",
         [](const ObjRecord& r) { return (r.flags & ObjFlagTranslucent) != 0; }},
        {ID_OBJ_UNGROUP, "ungroup", [](const ObjRecord& r) { return r.group == 0; }},
    };
    for (const Case& c : cases) {
        const int before = m_doc->GetSnapshotPosition();
        m_frame->SendMessage(WM_COMMAND, c.id, 0);
        PumpMessages();
        EXPECT_TRUE(c.holds(Obj(0))) << c.what;
        EXPECT_EQ(before + 1, m_doc->GetSnapshotPosition()) << c.what;
        EXPECT_EQ(0, Obj(2).palette) << c.what;  // the unselected OBJ is left alone
    }
    // Takes back only the last command, the ungrouping, so group 1 returns.
    m_doc->Undo();
    EXPECT_EQ(1, m_doc->GetCell(0)->GetObj(0).group);
}

TEST_F(ObjViewEditTest, ThePaneRunsTheCanvasCommandsAndStepsAndTypesValues)
{
    m_tree->SelectRow(2, FALSE);
    EXPECT_EQ(Selected(m_doc), (std::vector<int>{2}));
    m_tree->SendMessage(WM_COMMAND, ID_OBJ_FLIP_VERTICAL, 0);
    PumpMessages();
    EXPECT_EQ(1, Obj(2).vflip);
    {
        // With Ctrl and Shift held, an arrow key in the pane moves the OBJ one dot a press, 80 to
        // 82.
        HeldKeys keys({VK_CONTROL, VK_SHIFT});
        Key(m_tree, VK_RIGHT);
        Key(m_tree, VK_RIGHT);
    }
    EXPECT_EQ(82, Obj(2).x);
    // Typed positions: a leading zero is decimal, 300 is refused.
    struct Case {
        const char* text;
        int x;
    };
    // The cases build on each other: after "300" x is still the -5 of the case before. Read as
    // octal, "010" would give 8.
    for (const Case& c : {Case{"010", 10}, Case{"-5", -5}, Case{"300", -5}, Case{"0x10", 16}}) {
        int value = 0;
        // The upper limit is tested here, so 300 does not reach SetCellInt whatever the parser
        // answers.
        const BOOL parsed = CObjTree::ParseTypedPosition(c.text, value);
        if (parsed && value < 256)
            m_tree->SetCellInt(CObjTree::ColX, 2, value);
        EXPECT_EQ(c.x, m_doc->GetCell(0)->GetObj(2).x) << c.text;
    }
    // Selecting one OBJ of a group in the pane selects its group on the canvas.
    m_tree->SelectRow(1, FALSE);
    EXPECT_EQ(Selected(m_doc), (std::vector<int>{0, 1}));
}

TEST_F(ObjViewEditTest, CopiedObjsPasteIntoAnotherCellWindowWhereItsViewShows)
{
    Press(m_view, At(m_view, 82, 2));
    Release(m_view, At(m_view, 82, 2));
    m_view->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    PumpMessages();
    {
        // The block ends the test's hold on the clipboard object before the paste reads it.
        COleDataObject clipboard;
        ASSERT_TRUE(clipboard.AttachClipboard());
        for (const char* format : {"BW.CAD", "BW.CADobjdata", "BW.CADrotdata"})
            EXPECT_TRUE(
                clipboard.IsDataAvailable(static_cast<CLIPFORMAT>(::RegisterClipboardFormatA(format))))
                << format;
    }

    TestObjDoc* other = NewDocument("C:\\cells\\other.zce");
    // The snapshot of the empty cell is what Undo must return to.
    ASSERT_EQ(other->PushUndoState(0, 1), 1);
    CObjChildFrm* frame = OpenFrame(other);
    CObjView* view = frame->GetFramePaneCellView();
    // Scrolled, with no press yet: the OBJs land at the view's top-left.
    view->ScrollTo(view->m_nMag * 100, 0);
    PumpMessages();
    // Makes sure the view took the scroll position; a frame too large to scroll that far would
    // spoil the expected place.
    ASSERT_EQ(view->GetScrollPosition(), CPoint(view->m_nMag * 100, 0));
    // Scroll is in pixels, so it is divided by the magnification before the origin is taken off:
    // 100 - 256 = -156 across and 0 - 128 = -128 down.
    const POINT top = {view->GetScrollPosition().x / view->m_nMag - 256,
                       view->GetScrollPosition().y / view->m_nMag - 128};
    view->SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    PumpMessages();
    ASSERT_EQ(1, other->GetCell(0)->GetObjCount());
    EXPECT_EQ(top.x, other->GetCell(0)->GetObj(0).x);
    EXPECT_EQ(top.y, other->GetCell(0)->GetObj(0).y);
    EXPECT_EQ(3, other->GetCell(0)->GetObj(0).name);
    // Undo takes the paste back.
    other->Undo();
    EXPECT_EQ(0, other->GetCell(0)->GetObjCount());
}

TEST_F(ObjViewEditTest, PaneRowsPastedIntoAnotherCellWindowTakeTheirCharacterFileAndNewGroups)
{
    m_tree->SelectRow(0, FALSE);
    ASSERT_EQ(TreeRows(), (std::vector<int>{0, 1}));  // the OBJ with its group
    m_tree->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    PumpMessages();

    // Another cell file, of other characters, whose OBJ already has group 1.
    TestObjDoc* other = NewDocument("C:\\cells\\other.zce");
    // Replaces the link NewDocument set, so that the check at the end can tell that the paste
    // changed it.
    other->SetLinkedCharFile("C:\\cells\\other.zcg");
    // Name 7 marks the cell's own OBJ, as the copied ones are named 1 and 2. Its group 1 collides
    // with theirs on purpose.
    other->GetCell(0)->AddObjValues(1, 100, 50, 7, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(other->PushUndoState(0, 1), 1);
    CObjChildFrm* frame = OpenFrame(other);
    CObjTree* tree = frame->GetFramePaneObjTree();
    ASSERT_NE(tree, nullptr);
    tree->SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    PumpMessages();
    CObjSet* cell = other->GetCell(0);
    ASSERT_EQ(3, cell->GetObjCount());
    std::vector<int> names, groups;
    // Picks the pasted OBJs by name, so the test does not depend on whether they land before or
    // after the cell's own.
    for (int i = 0; i < 3; ++i)
        if (cell->GetObj(i).name != 7) {
            names.push_back(cell->GetObj(i).name);
            groups.push_back(cell->GetObj(i).group);
        }
    EXPECT_EQ(names, (std::vector<int>{1, 2}));
    // The pasted group takes a number the cell does not use; the cell's own group stays.
    EXPECT_EQ(groups, (std::vector<int>{2, 2}));
    for (int i = 0; i < 3; ++i)
        if (cell->GetObj(i).name == 7)
            EXPECT_EQ(1, cell->GetObj(i).group);
    EXPECT_STREQ(kCharacterPath, other->GetLinkedCharacterPath());
    other->Undo();
    EXPECT_EQ(1, other->GetCell(0)->GetObjCount());
}

TEST_F(ObjViewEditTest, PrintedThumbnailsTakeWholePagesOnly)
{
    ASSERT_TRUE(InstallFilePrinter()) << "the test printer could not be installed";
    TempFolder dir;
    // Prints all cells of m_doc to a file in the temporary folder and returns its page count. The
    // answers object is built before the command and lives until the pages are counted.
    auto print = [&](const std::string& name) {
        const std::string path = dir.Path(name);
        PrintToFileAnswers answers(path);
        m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        PumpMessages();
        return CountPostScriptPages(path);
    };
    EXPECT_EQ(1, print("one.ps"));
    // Taken from the view, so the test holds for whatever number of thumbnails fits the printer's
    // page. With 12 a page, 24 cells must give 2 pages and the 25th a third.
    const int perPage = m_view->GetPrintColumns() * m_view->GetPrintRows();
    ASSERT_GT(perPage, 0);
    // Exactly two pages of cells print two pages, not a third empty one.
    while (m_doc->GetCellCount() < 2 * perPage)
        m_doc->AddCell();
    EXPECT_EQ(2, print("two.ps"));
    m_doc->AddCell();
    EXPECT_EQ(3, print("three.ps"));
}

}  // namespace
