// Rearranging characters: with the Rearrange Characters tool a selection travels under a
// format named after its own document, so only its own window takes the drop, which moves
// whole characters; the renumbering the move sends to screens and cells.
#include "ChrViewFixture.h"

#include "character/ChrSelectionBlock.h"
#include "graphics/CadDataSource.h"
#include "platform/OleDataObject.h"

#include <string>
#include <vector>

namespace {

class ChrRearrangeTest : public ChrViewTest
{
public:
    void SetUp() override
    {
        ChrViewTest::SetUp();
        OleInitialize(nullptr);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                m_doc->GetImage()->SetPixelIndexLinked(x, y, 1, (x + 3 * y) % 15 + 1);
        m_doc->PushUndo(false);
    }
    void TearDown() override
    {
        ChrViewTest::TearDown();
        OleUninitialize();
    }
    static int Colour(int x, int y) { return (x + 3 * y) % 15 + 1; }
    int ColourAt(int x, int y)
    {
        int palette = -1, colour = -1;
        m_doc->GetImage()->GetPixelIndex(x, y, &palette, &colour);
        return colour;
    }
    static CPoint PixelOf(CChrView* view, int x, int y)
    {
        const int m = static_cast<int>(view->m_nMag);
        const CPoint s = view->GetScrollPosition();
        return CPoint(x * m + m / 2 - s.x, y * m + m / 2 - s.y);
    }
};

}  // namespace

TEST(ChrReorderRenumbering, MovedCharactersTakeTheirNewNumbersAndThoseMovedOutAreDeleted)
{
    struct Case {
        RECT source;
        int dx, dy;
        std::vector<DWORD> pairs;  // new << 16 | old
    };
    // A bitmap of 4 x 2 characters.
    const Case cases[] = {
        {{1, 0, 2, 0}, 0, 1, {0x40001, 0x50002}},                          // down one row
        {{2, 0, 3, 1}, 3, 0, {0x30002, 0xFFFF0003, 0x70006, 0xFFFF0007}},  // half moved out
        {{-1, 0, 0, 0}, 1, 1, {0x60000}},  // the part beyond the bitmap is left out
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pairs, CChrDoc::ReorderRenumbering(c.source, c.dx, c.dy, 4, 2));
}

TEST_F(ChrRearrangeTest, OnlyTheOwnWindowTakesARearrangementAndTheMoveIsInWholeCharacters)
{
    m_host.m_tool = ID_TOOL_REARRANGE;
    Drag(9, 9, 20, 12);
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    const RECT lifted = m_doc->GetSelectionRect();
    EXPECT_EQ(8, lifted.left);
    EXPECT_EQ(23, lifted.right);
    EXPECT_EQ(15, lifted.bottom);

    CString expected;
    expected.Format("BW.CADreorder-%d", m_doc->GetReorderNumber());
    EXPECT_EQ(expected, m_doc->GetHeaderFormatName());
    CCadDataSource source;
    ASSERT_TRUE(m_doc->PutSelectionData(source));
    ASSERT_TRUE(m_doc->PutSelectionHeader(source, POINT{8, 8}));
    COleDataObject data;
    data.Attach(source.GetDataObject(), false);
    EXPECT_FALSE(data.IsDataAvailable(static_cast<CLIPFORMAT>(RegisterClipboardFormatA("BW.CAD"))));
    EXPECT_EQ(2, m_doc->ReorderCharacters(RECT{1, 1, 2, 1}, 5, 3));

    // Another character window refuses it: the format names the source document.
    TestChrDoc* other = new TestChrDoc;
    other->m_bAutoDelete = FALSE;
    MakeNewDocument(*other, 7);
    EXPECT_NE(other->GetReorderNumber(), m_doc->GetReorderNumber());
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CChrView);
    context.m_pCurrentDoc = other;
    auto* frame = new CMDIMeasureFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Other", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              CRect(300, 10, 800, 400), m_main, &context));
    frame->InitialUpdateFrame(other, TRUE);
    auto* view = DYNAMIC_DOWNCAST(CChrView, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), view->OnDragEnter(&data, 0, PixelOf(view, 40, 30)));
    EXPECT_FALSE(view->OnDrop(&data, DROPEFFECT_COPY, PixelOf(view, 40, 30)));
    EXPECT_FALSE(other->HasFloatingSelection());
    frame->DestroyWindow();
    delete other;

    // Its own window moves the characters to whole characters under the point.
    m_doc->SetDraggingSelf(true);
    const CPoint at = PixelOf(m_view, 43, 26);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), m_view->OnDragEnter(&data, 0, at));
    const int steps = m_doc->GetUndoPosition();
    EXPECT_TRUE(m_view->OnDrop(&data, DROPEFFECT_MOVE, at));
    m_doc->SetDraggingSelf(false);
    const RECT moved = m_doc->GetSelectionRect();
    EXPECT_EQ(40, moved.left);
    EXPECT_EQ(24, moved.top);
    EXPECT_EQ(55, moved.right);
    EXPECT_EQ(31, moved.bottom);
    EXPECT_EQ(Colour(8, 8), ColourAt(40, 24));
    EXPECT_EQ(Colour(23, 15), ColourAt(55, 31));
    EXPECT_EQ(0, ColourAt(8, 8));
    EXPECT_EQ(steps + 1, m_doc->GetUndoPosition());

    // With the Select tool the same data is not taken: it carries no "BW.CAD" header.
    m_host.m_tool = ID_TOOL_SELECT;
    m_doc->EndFloatingSelection(true);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), m_view->OnDragEnter(&data, 0, at));
    m_view->OnDragLeave();
    source.FreeCachedGlobals();
}
