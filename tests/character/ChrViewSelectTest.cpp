// The selecting tool in a real editor frame: a band drawn with mouse messages lifts a
// floating selection with a marching outline and handles; handle drags, arrow keys, Delete,
// Esc, Select All and a click outside act on it; Copy and Paste carry it into a second
// character window in another colour mode, and forged clipboard blocks change nothing.
#include "ChrViewFixture.h"

#include "character/ChrSelectionBlock.h"
#include "graphics/CadDataSource.h"
#include "graphics/ChrClipImage.h"
#include "platform/CmdTarget.h"

#include <cstring>
#include <set>

namespace {

class ChrViewSelectTest : public ChrViewTest
{
public:
    void SetUp() override
    {
        ChrViewTest::SetUp();
        OleInitialize(nullptr);
        // No block of another test is left on the clipboard.
        if (OpenClipboard(m_view->GetSafeHwnd())) {
            EmptyClipboard();
            CloseClipboard();
        }
        // Dots (x, y) of the top-left 64 x 64 get colour (x + 3y) % 15 + 1, palette x / 8.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                m_doc->GetImage()->SetPixelIndexLinked(x, y, (x / 8) % 16, (x + 3 * y) % 15 + 1);
        m_doc->PushUndo(false);
        m_doc->UpdateAllViews(nullptr, CChrDoc::HintRedrawAll);
        m_host.m_tool = ID_TOOL_SELECT;
    }
    void TearDown() override
    {
        OleSetClipboard(nullptr);
        ChrViewTest::TearDown();
        OleUninitialize();
    }
    static std::pair<int, int> Pattern(int x, int y) { return {(x / 8) % 16, (x + 3 * y) % 15 + 1}; }
    // Sends a mouse message at a client pixel.
    void MouseAt(UINT message, WPARAM keys, POINT client)
    {
        m_view->SendMessage(message, keys, MAKELPARAM(client.x, client.y));
    }
    // The client pixel in the middle of a handle of the selection's tracker.
    POINT HandleCentre(int handle)
    {
        const CPoint s = m_view->GetScrollPosition();
        m_doc->PlaceTracker(static_cast<int>(m_view->m_nMag), s.x, s.y);
        RECT h;
        m_doc->GetTracker()->GetHandleRect(handle, &h);
        return POINT{(h.left + h.right) / 2, (h.top + h.bottom) / 2};
    }
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id); }
    // Puts blocks of raw bytes on the clipboard under their formats, each block exactly as
    // long as given (a reader sees the block's real size).
    void PutOnClipboard(const std::vector<std::pair<CLIPFORMAT, std::vector<BYTE>>>& blocks)
    {
        auto* source = new CCadDataSource;
        for (const auto& b : blocks) {
            HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, b.second.size());
            std::memcpy(GlobalLock(g), b.second.data(), b.second.size());
            GlobalUnlock(g);
            source->CacheGlobalData(b.first, g);
        }
        ASSERT_TRUE(source->SetClipboard());
    }
};

TEST_F(ChrViewSelectTest, BandLiftsASelectionWithAMarchingOutlineAndHandles)
{
    EXPECT_FALSE(m_view->HasMarchingOutline());  // the frame's outline timer rests
    Drag(8, 8, 23, 15);
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    EXPECT_TRUE(m_view->HasMarchingOutline());
    const RECT r = m_doc->GetSelectionRect();
    EXPECT_EQ(r.left, 8);
    EXPECT_EQ(r.top, 8);
    EXPECT_EQ(r.right, 23);
    EXPECT_EQ(r.bottom, 15);
    EXPECT_TRUE(m_doc->IsSelectionUntouched());
    // The outline runs on the pixel column just left of the selection's first dot: black
    // and white stripes, never the bitmap's colour; the handles are black.
    const int m = static_cast<int>(m_view->m_nMag);
    std::set<COLORREF> outline;
    for (int y = 8 * m; y < 16 * m; ++y)
        outline.insert(Painted(8 * m, y));
    EXPECT_EQ(outline, (std::set<COLORREF>{RGB(0, 0, 0), RGB(255, 255, 255)}));
    const POINT handle = HandleCentre(CRectTracker::hitBottomRight);
    EXPECT_EQ(Painted(handle.x, handle.y), RGB(0, 0, 0));
    // The outline marches: the next phase paints the same pixel differently somewhere.
    std::vector<COLORREF> before;
    for (int y = 8 * m; y < 16 * m; ++y)
        before.push_back(Painted(8 * m, y));
    for (int i = 0; i < 4; ++i)
        m_view->StepOutlinePhase();
    std::vector<COLORREF> after;
    for (int y = 8 * m; y < 16 * m; ++y)
        after.push_back(Painted(8 * m, y));
    EXPECT_NE(before, after);
    // The selection's dots show through where they stand.
    EXPECT_EQ(PaintedDot(12, 12), ImageColour(12, 12));
}

TEST_F(ChrViewSelectTest, HandleDragScalesTheSelectionAndIsOneUndoStep)
{
    Drag(8, 8, 15, 15);
    const int steps = m_doc->GetUndoPosition();
    const POINT from = HandleCentre(CRectTracker::hitBottomRight);
    const int m = static_cast<int>(m_view->m_nMag);
    MouseAt(WM_LBUTTONDOWN, MK_LBUTTON, from);
    MouseAt(WM_MOUSEMOVE, MK_LBUTTON, POINT{from.x + 2 * m, from.y + 2 * m});
    MouseAt(WM_MOUSEMOVE, MK_LBUTTON, POINT{from.x + 6 * m, from.y + 6 * m});
    MouseAt(WM_LBUTTONUP, 0, POINT{from.x + 6 * m, from.y + 6 * m});
    const RECT r = m_doc->GetSelectionRect();
    EXPECT_EQ(r.left, 8);
    EXPECT_EQ(r.right, 23);
    EXPECT_EQ(r.bottom, 23);
    // Twice the size: dot (1, 1) of the selection now covers (10..11, 10..11).
    EXPECT_EQ(DotAt(*m_doc, 11, 11).second, Pattern(9, 9).second);
    EXPECT_EQ(m_doc->GetUndoPosition(), steps + 1);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ChrViewSelectTest, ArrowKeysDeleteEscAndAClickOutsideActOnTheSelection)
{
    Drag(8, 8, 15, 15);
    const int lifted = m_doc->GetUndoPosition();
    for (int i = 0; i < 3; ++i)
        Key(VK_RIGHT);
    Key(VK_DOWN);
    EXPECT_EQ(m_doc->GetSelectionRect().left, 11);
    EXPECT_EQ(m_doc->GetSelectionRect().top, 9);
    EXPECT_EQ(DotAt(*m_doc, 11, 9), Pattern(8, 8));
    EXPECT_EQ(PaintedDot(11, 9), ImageColour(11, 9));
    EXPECT_EQ(m_doc->GetUndoPosition(), lifted + 1);
    // Esc writes it where it stands; R takes the commit back, R again the nudges.
    Key(VK_ESCAPE);
    EXPECT_FALSE(m_doc->HasFloatingSelection());
    EXPECT_FALSE(m_view->HasMarchingOutline());
    EXPECT_EQ(DotAt(*m_doc, 11, 9), Pattern(8, 8));
    Key('R');
    Key('R');
    EXPECT_TRUE(m_doc->HasFloatingSelection());
    EXPECT_EQ(m_doc->GetSelectionRect().left, 8);
    EXPECT_EQ(DotAt(*m_doc, 8, 8), Pattern(8, 8));

    // Delete of an untouched selection clears its dots to colour 0.
    Key(VK_DELETE);
    EXPECT_FALSE(m_doc->HasFloatingSelection());
    EXPECT_EQ(DotAt(*m_doc, 8, 8).second, 0);
    EXPECT_EQ(DotAt(*m_doc, 16, 8), Pattern(16, 8));

    // A click outside a selection commits it and starts a band.
    Drag(32, 32, 39, 39);
    Key(VK_LEFT);
    Drag(50, 50, 55, 52);
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    EXPECT_EQ(m_doc->GetSelectionRect().left, 50);
    EXPECT_EQ(DotAt(*m_doc, 31, 32), Pattern(32, 32));
}

TEST_F(ChrViewSelectTest, SelectAllLiftsTheWholeBitmapAndIsEnabledByThePaletteLink)
{
    Command(CChrView::CmdSelectAll);
    ASSERT_TRUE(m_doc->HasFloatingSelection());
    EXPECT_EQ(m_doc->GetSelectionRect().right, 255);
    EXPECT_EQ(m_doc->GetSelectionRect().bottom, 255);
    m_doc->EndFloatingSelection(false);
    m_links.m_open = false;
    Command(CChrView::CmdSelectAll);
    EXPECT_FALSE(m_doc->HasFloatingSelection());
}

TEST_F(ChrViewSelectTest, CopyAndPasteCarryTheDotsIntoAWindowOfAnotherMode)
{
    // A mode 8 document in a second window.
    TestChrDoc* other = new TestChrDoc;
    other->m_bAutoDelete = FALSE;
    MakeNewDocument(*other, 8);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CChrView);
    context.m_pCurrentDoc = other;
    auto* frame = new CMDIMeasureFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Other", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              CRect(300, 10, 800, 400), m_main, &context));
    frame->InitialUpdateFrame(other, TRUE);
    auto* view = DYNAMIC_DOWNCAST(CChrView, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    ASSERT_NE(view, nullptr);

    Drag(16, 8, 23, 15);
    m_view->SendMessage(WM_KEYDOWN, 'C', 1);  // Ctrl is not held: 'C' alone copies nothing
    EXPECT_FALSE(IsClipboardFormatAvailable(CChrClipImage::GetCellDataFormat()));
    Command(ID_EDIT_COPY);
    ASSERT_TRUE(IsClipboardFormatAvailable(CChrClipImage::GetCellDataFormat()));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    // An untouched selection also offers its characters to screens.
    EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatA("BW.CADscrdata")));

    // The modes differ: the question is asked, OK pastes; mode 7 palette p colour c
    // becomes mode 8 colour 16p + c, palette 0.
    m_boxes.Answer(IDOK);
    const int steps = other->GetUndoPosition();
    ContextMenuCloser closer;  // the right release shows the context menu
    view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40 * view->m_nMag, 40 * view->m_nMag));
    view->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(40 * view->m_nMag, 40 * view->m_nMag));
    view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(m_boxes.Count(), 1u);
    ASSERT_TRUE(other->HasFloatingSelection());
    EXPECT_EQ(other->GetSelectionRect().left, 40);
    EXPECT_EQ(other->GetUndoPosition(), steps + 1);
    const std::pair<int, int> source = Pattern(18, 9);
    EXPECT_EQ(DotAt(*other, 42, 41), std::make_pair(0, source.first * 16 + source.second));
    frame->DestroyWindow();
    delete other;
}

TEST_F(ChrViewSelectTest, ForgedOrDamagedClipboardBlocksChangeNothing)
{
    const CLIPFORMAT cad = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("BW.CAD"));
    const CLIPFORMAT dots = CChrClipImage::GetCellDataFormat();
    // A sound 16 x 8 picture, 24 bits.
    CDibImage picture;
    ASSERT_TRUE(picture.Create(16, 8, 1, 24, 0));
    const std::vector<BYTE> dib = picture.GetPackedDib();
    ChrSelectionHeader h;
    h.width1 = 15, h.height1 = 7, h.mode = 7;
    const std::vector<BYTE> header = BuildChrSelectionHeader(h);
    ChrSelectionHeader huge = h;
    huge.width1 = 0x7FFFFFF;
    std::vector<BYTE> hugeHeader = BuildChrSelectionHeader(huge);
    std::vector<BYTE> damagedDib = dib;
    damagedDib.resize(60);
    struct Case {
        const char* what;
        std::vector<std::pair<CLIPFORMAT, std::vector<BYTE>>> blocks;
    };
    const Case cases[] = {
        {"dots shorter than the picture", {{cad, header}, {dots, std::vector<BYTE>(100, 1)}, {CF_DIB, dib}}},
        {"header cut short",
         {{cad, std::vector<BYTE>(header.begin(), header.begin() + 12)},
          {dots, std::vector<BYTE>(16 * 8 * 2, 1)},
          {CF_DIB, dib}}},
        {"header with a forged width",
         {{cad, hugeHeader}, {dots, std::vector<BYTE>(16 * 8 * 2, 1)}, {CF_DIB, dib}}},
        {"picture cut short",
         {{cad, header}, {dots, std::vector<BYTE>(16 * 8 * 2, 1)}, {CF_DIB, damagedDib}}},
        // A picture alone that cannot be imported reports failure and records no step.
        {"damaged picture alone", {{CF_DIB, damagedDib}}},
    };
    const std::vector<BYTE> before = TileContents(*m_doc);
    const int steps = m_doc->GetUndoPosition();
    for (const Case& c : cases) {
        PutOnClipboard(c.blocks);
        EXPECT_EQ(m_view->PasteAtAnchor(), 0) << c.what;
        EXPECT_FALSE(m_doc->HasFloatingSelection()) << c.what;
        EXPECT_EQ(TileContents(*m_doc), before) << c.what;
        EXPECT_EQ(m_doc->GetUndoPosition(), steps) << c.what;
    }
    // The sound blocks paste.
    PutOnClipboard({{cad, header}, {dots, std::vector<BYTE>(16 * 8 * 2, 1)}, {CF_DIB, dib}});
    EXPECT_EQ(m_view->PasteAtAnchor(), 1);
    EXPECT_EQ(DotAt(*m_doc, 0, 0), std::make_pair(1, 1));
}

}  // namespace
