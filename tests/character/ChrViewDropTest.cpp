// Drag and drop onto character views, driven through the views' drop-target overridables
// with the data a drag of a selection carries: a drop into another window copies the dots
// there, a drop of a view's own selection moves it, and refused data shows nothing.
#include "ChrViewFixture.h"

#include "character/ChrSelectionBlock.h"
#include "graphics/CadDataSource.h"
#include "platform/OleDataObject.h"

#include <cstring>

namespace {

class ChrViewDropTest : public ChrViewTest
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
        m_host.m_tool = ID_TOOL_SELECT;
    }
    void TearDown() override
    {
        ChrViewTest::TearDown();
        OleUninitialize();
    }
    static int Colour(int x, int y) { return (x + 3 * y) % 15 + 1; }
    // The client pixel of the middle of dot (x, y) of a view.
    static CPoint PixelOf(CChrView* view, int x, int y)
    {
        const int m = static_cast<int>(view->m_nMag);
        const CPoint s = view->GetScrollPosition();
        return CPoint(x * m + m / 2 - s.x, y * m + m / 2 - s.y);
    }
};

TEST_F(ChrViewDropTest, DropsCopyIntoAnotherWindowAndMoveTheOwnSelection)
{
    Drag(8, 8, 15, 15);
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    // The drag grabs the selection at dot (10, 9): the header says where it lies from there.
    CCadDataSource source;
    ASSERT_TRUE(m_doc->PutSelectionData(source));
    ASSERT_TRUE(m_doc->PutSelectionHeader(source, POINT{10, 9}));
    COleDataObject data;
    data.Attach(source.GetDataObject(), false);

    // Another document in a second window: the drop at dot (40, 30) puts the selection's
    // top-left at (38, 29).
    TestChrDoc* other = new TestChrDoc;
    other->m_bAutoDelete = FALSE;
    MakeNewDocument(*other, 7);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CChrView);
    context.m_pCurrentDoc = other;
    auto* frame = new CMDIMeasureFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Other", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              CRect(300, 10, 800, 400), m_main, &context));
    frame->InitialUpdateFrame(other, TRUE);
    auto* view = DYNAMIC_DOWNCAST(CChrView, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    ASSERT_NE(view, nullptr);
    const CPoint at = PixelOf(view, 40, 30);
    EXPECT_EQ(view->OnDragEnter(&data, 0, at), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_TRUE(view->HasDropFeedback());
    const RECT r = view->DropRectAt(at);
    EXPECT_EQ(r.left, 38);
    EXPECT_EQ(r.top, 29);
    EXPECT_TRUE(view->OnDrop(&data, DROPEFFECT_COPY, at));
    EXPECT_FALSE(view->HasDropFeedback());
    ASSERT_TRUE(other->HasFloatingSelection());
    EXPECT_EQ(DotAt(*other, 38, 29), std::make_pair(1, Colour(8, 8)));
    EXPECT_EQ(DotAt(*m_doc, 8, 8), std::make_pair(1, Colour(8, 8)));  // the source keeps it
    frame->DestroyWindow();
    delete other;

    // The own selection dragged without Ctrl moves: its old place takes back what lay under
    // it (colour 0 where it was lifted).
    m_doc->SetDraggingSelf(true);
    const CPoint here = PixelOf(m_view, 22, 21);
    EXPECT_EQ(m_view->OnDragEnter(&data, 0, here), static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_EQ(m_view->OnDragOver(&data, MK_CONTROL, here), static_cast<DWORD>(DROPEFFECT_COPY));
    const int steps = m_doc->GetUndoPosition();
    EXPECT_TRUE(m_view->OnDrop(&data, DROPEFFECT_MOVE, here));
    m_doc->SetDraggingSelf(false);
    EXPECT_EQ(m_doc->GetSelectionRect().left, 20);
    EXPECT_EQ(m_doc->GetSelectionRect().top, 20);
    EXPECT_EQ(DotAt(*m_doc, 20, 20).second, Colour(8, 8));
    EXPECT_EQ(DotAt(*m_doc, 8, 8).second, 0);
    EXPECT_EQ(m_doc->GetUndoPosition(), steps + 1);
    source.FreeCachedGlobals();
}

TEST_F(ChrViewDropTest, DataThatCannotBeReadOrObjectsOfACellAreRefused)
{
    struct Case {
        const char* what;
        int kind;
        size_t dotBytes;
    };
    const Case cases[] = {{"objects of a cell", 2, 16 * 8 * 2}, {"dots cut short", 0, 10}};
    for (const Case& c : cases) {
        CDibImage picture;
        ASSERT_TRUE(picture.Create(16, 8, 1, 24, 0));
        ChrSelectionHeader h;
        h.width1 = 15, h.height1 = 7, h.kind = c.kind;
        CCadDataSource source;
        auto put = [&](CLIPFORMAT format, const std::vector<BYTE>& bytes) {
            HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
            std::memcpy(GlobalLock(g), bytes.data(), bytes.size());
            GlobalUnlock(g);
            source.CacheGlobalData(format, g);
        };
        put(static_cast<CLIPFORMAT>(RegisterClipboardFormatA("BW.CAD")), BuildChrSelectionHeader(h));
        put(CF_DIB, picture.GetPackedDib());
        put(static_cast<CLIPFORMAT>(RegisterClipboardFormatA("BW.CADchrdata")),
            std::vector<BYTE>(c.dotBytes, 1));
        COleDataObject data;
        data.Attach(source.GetDataObject(), false);
        const std::vector<BYTE> before = TileContents(*m_doc);
        const CPoint at = PixelOf(m_view, 4, 4);
        EXPECT_EQ(m_view->OnDragEnter(&data, 0, at), static_cast<DWORD>(DROPEFFECT_NONE)) << c.what;
        EXPECT_FALSE(m_view->OnDrop(&data, DROPEFFECT_COPY, at)) << c.what;
        EXPECT_EQ(TileContents(*m_doc), before) << c.what;
        EXPECT_FALSE(m_doc->HasFloatingSelection()) << c.what;
        source.FreeCachedGlobals();
    }
}

}  // namespace
