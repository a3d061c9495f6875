// The bit change panel run for real: its frame with the tool bar and the Apply button, pairs
// added and stepped by messages, the table it builds in each colour mode, the cells painted
// in the palette's colours with "Outside of range." for a target of another palette, the
// hexadecimal editor, and Register / Apply reaching a character document through the
// panel's routing.
#include "ChrDocTestSupport.h"

#include "character/BitChangeDockFrame.h"
#include "character/BitChangeView.h"
#include "platform/CmdTarget.h"
#include "platform/Gdi.h"
#include "platform/Resources.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"

#include <memory>

namespace {

// A panel whose commands 32785 and 33054 go to the test's view.
class CTestBitChangeView : public CBitChangeView
{
public:
    CView* m_target = nullptr;

protected:
    CView* GetCommandTargetView() const override { return m_target; }
};

// A view of a character document, as the active character window would be.
class CDocumentView : public CView
{
public:
    void OnDraw(CDC*) override {}
};

// The palette the panel paints with: the test palette as the first colour palette window's.
class CurrentPaletteLinks : public OnePaletteLinks
{
public:
    bool m_hasCurrent = true;
    IPaletteColors* GetCurrentPaletteDocument() override { return m_hasCurrent ? &m_palette : nullptr; }
};

class BitChangePanel : public testing::Test
{
protected:
    void SetUp() override
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CBitChangeView);
        m_frame = new CBitChangeDockFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Bit Change", WS_OVERLAPPEDWINDOW, CRect(20, 20, 260, 320),
                                    nullptr, nullptr, 0, &context));
        m_frame->ShowWindow(SW_SHOW);
        m_frame->InitialUpdateFrame(nullptr, TRUE);
        m_view = CBitChangeView::GetPanel();
        ASSERT_NE(m_view, nullptr);
        PumpMessages();
    }
    void TearDown() override
    {
        if (m_frame != nullptr && ::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        PumpMessages();
        EXPECT_EQ(CBitChangeView::GetPanel(), nullptr);
    }
    // The source and target of every row.
    std::vector<std::pair<int, int>> Pairs() const
    {
        std::vector<std::pair<int, int>> pairs;
        int s = 0, t = 0;
        for (int row = 0; m_view->GetPair(row, s, t); ++row)
            pairs.emplace_back(s, t);
        return pairs;
    }
    // The colour in the middle of a cell's left part (its text stands in the middle).
    COLORREF CellColour(int column, int row)
    {
        m_view->UpdateWindow();
        CRect rect = m_view->GetCellRect(column, row);
        const CPoint scroll = m_view->GetScrollPosition();
        CClientDC dc(m_view);
        return ::GetPixel(dc.GetSafeHdc(), rect.left + 5 - scroll.x, rect.CenterPoint().y - scroll.y);
    }
    void Command(UINT id) { m_frame->SendMessage(WM_COMMAND, id, 0); }

    MessageBoxRecorder m_boxes;
    CurrentPaletteLinks m_links;
    CBitChangeDockFrame* m_frame = nullptr;
    CBitChangeView* m_view = nullptr;
};

TEST_F(BitChangePanel, FrameCarriesTheToolBarWithTheApplyButtonOnItsLastPlace)
{
    CButton* apply = m_frame->GetApplyButton();
    ASSERT_NE(apply, nullptr);
    ASSERT_TRUE(::IsWindow(apply->GetSafeHwnd()));
    CString text;
    apply->GetWindowText(text);
    EXPECT_STREQ(text, "Apply");
    EXPECT_EQ(apply->GetDlgCtrlID(), CBitChangeView::CmdApply);
    EXPECT_EQ(apply->GetParent(), &m_frame->GetToolBar());
    CRect place;
    m_frame->GetToolBar().GetItemRect(m_frame->GetToolBar().CommandToIndex(CBitChangeView::CmdApply), &place);
    EXPECT_EQ(place.Width(), CBitChangeDockFrame::kApplyWidth);
    EXPECT_EQ(m_view->GetColumnCount(), 2);
    EXPECT_STREQ(m_view->GetColumnTitle(0), "Change Source");
    EXPECT_STREQ(m_view->GetColumnTitle(1), "Change Target");
    EXPECT_EQ(m_view->GetColorMode(), 7);
}

// The header row draws each title inside its column: the columns are at least as wide as
// their titles in the header font (the English titles are wider than the numbers need).
TEST_F(BitChangePanel, EachColumnIsAsWideAsItsTitleInEitherLanguage)
{
    const struct {
        const char* name;
        LANGID language;
    } languages[] = {{"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)},
                     {"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}};
    const LANGID before = GetResourceLanguage();
    for (const auto& c : languages) {
        m_frame->DestroyWindow();
        PumpMessages();
        SetResourceLanguage(c.language);
        SetUp();
        CFont* font = CListViewEx::GetHeaderFont(false, false);
        ASSERT_NE(font, nullptr);
        CClientDC dc(m_view);
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), font->GetSafeHandle());
        const UINT titles[] = {IDS_BIT_CHANGE_SOURCE, IDS_BIT_CHANGE_TARGET};
        const int specWidths[] = {37, 60};
        for (int column = 0; column < 2; ++column) {
            CString title;
            title.LoadString(titles[column]);
            SIZE extent = {};
            ::GetTextExtentPoint32A(dc.GetSafeHdc(), title, title.GetLength(), &extent);
            EXPECT_GE(m_view->GetColumnWidth(column), extent.cx + 2) << c.name << " " << (LPCTSTR)title;
            EXPECT_GE(m_view->GetColumnWidth(column), specWidths[column]) << c.name;
        }
        ::SelectObject(dc.GetSafeHdc(), old);
    }
    SetResourceLanguage(before);
}

TEST_F(BitChangePanel, AddingAppendsBlankRowsAndAnExistingSourceIsRefused)
{
    EXPECT_EQ(m_view->AddPair(0x12, 0x13), CBitChangeView::PairAdded);
    EXPECT_EQ(m_view->AddPair(0x12, 0x20), CBitChangeView::PairExists);
    Command(CBitChangeView::CmdAdd);
    Command(CBitChangeView::CmdAdd);
    const std::vector<std::pair<int, int>> expected = {{0x12, 0x13}, {-1, -1}, {-1, -1}};
    EXPECT_EQ(Pairs(), expected);
    // Blank rows do not enter the table.
    const std::vector<int> table = m_view->BuildTable();
    ASSERT_EQ(table.size(), 257u);
    EXPECT_EQ(table[0], 256);
    EXPECT_EQ(table[1 + 0x12], 0x13);
    for (int i = 0; i < 256; ++i) {
        if (i != 0x12) {
            ASSERT_EQ(table[1 + i], i) << i;
        }
    }
    m_view->SelectAll();
    Command(CBitChangeView::CmdDeleteAll);
    EXPECT_TRUE(Pairs().empty());
}

TEST_F(BitChangePanel, TablesOfEachModeTakeOnlyTargetsInRange)
{
    struct Case {
        int mode;
        int source, target;
        size_t size;
        int expected;  // the entry of source
    } cases[] = {
        {7, 0x12, 0x1A, 257, 0x1A},     {7, 0x12, 0x25, 257, 0x12},      // another palette: left out
        {6, 0x12, 0x25, 257, 0x25},     {8, 0x312, 0x3FF, 4097, 0x3FF},  //
        {8, 0x312, 0x4FF, 4097, 0x4FF},                                  // mode 8 takes any target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        m_view->DeleteAllRows();
        m_view->SetColorMode(c.mode);
        m_view->AddPair(c.source, c.target);
        const std::vector<int> table = m_view->BuildTable();
        ASSERT_EQ(table.size(), c.size);
        EXPECT_EQ(table[0], static_cast<int>(c.size - 1));
        EXPECT_EQ(table[static_cast<size_t>(c.source) + 1], c.expected);
    }
}

TEST_F(BitChangePanel, KeypadKeysStepTheCursorColumnOfTheSelectedRowsWithinTheirPalette)
{
    struct Case {
        int mode;
        UINT key;
        int column;
        int before, after;
    } cases[] = {
        {7, 107, 1, 0x1F, 0x10},   {7, 109, 1, 0x10, 0x1F},   {7, 107, 0, 0x23, 0x24},
        {8, 109, 1, 0x100, 0x1FF}, {8, 107, 1, 0x3FF, 0x300}, {6, 107, 0, 0xFF, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        m_view->DeleteAllRows();
        m_view->SetColorMode(c.mode);
        m_view->AddPair(c.column == 0 ? c.before : 1, c.column == 1 ? c.before : 1);
        m_view->AddPair(-1, -1);
        m_view->SetCursorColumn(c.column);
        m_view->SelectAll();
        m_view->SendMessage(WM_KEYDOWN, c.key, 0);
        int s = 0, t = 0;
        ASSERT_TRUE(m_view->GetPair(0, s, t));
        EXPECT_EQ(c.column == 0 ? s : t, c.after);
        ASSERT_TRUE(m_view->GetPair(1, s, t));
        EXPECT_EQ(t, -1);  // a blank cell stays blank
    }
}

TEST_F(BitChangePanel, CellsShowTheirColourAndAnOutOfRangeTargetSaysSo)
{
    m_view->AddPair(0x12, 0x25);  // another palette in mode 7
    m_view->AddPair(0x30, 0x31);
    m_view->UpdateScrollSizes();
    m_view->Invalidate();
    PumpMessages();
    const DWORD* colours = m_links.m_palette.m_colours.data();
    EXPECT_EQ(CellColour(0, 0), colours[0x12]);
    EXPECT_EQ(CellColour(0, 1), colours[0x30]);
    EXPECT_EQ(CellColour(1, 1), colours[0x31]);
    EXPECT_NE(CellColour(1, 0), colours[0x25]);  // "Outside of range." on the list's ground
    EXPECT_TRUE(m_view->IsTargetOutOfRange(0x12, 0x25));
    EXPECT_FALSE(m_view->IsTargetOutOfRange(0x12, 0x1F));
    EXPECT_EQ(m_view->FormatNumber(0x0A), "0a");
    m_view->SetColorMode(8);
    EXPECT_EQ(m_view->FormatNumber(0x0A), "00a");
    EXPECT_EQ(m_view->FormatNumber(-1), "");
    // Without a palette document the cells are not filled.
    m_links.m_hasCurrent = false;
    m_view->SetColorMode(7);
    m_view->Invalidate();
    PumpMessages();
    EXPECT_NE(CellColour(0, 1), colours[0x30]);
}

// The editor takes a hexadecimal number the mode holds (below 256, or 4096 in mode 8); an
// emptied cell holds 0. Another number, or what is no number, is refused with the range: the
// editor stays open and the cell keeps its colour.
TEST_F(BitChangePanel, TheEditorTakesHexadecimalNumbersBelowTheModesLimit)
{
    struct Case {
        int mode;
        const char* typed;
        int expected;
        const char* highest;  // of the range a refusal names; nullptr: taken
    } cases[] = {{7, "fff", 0x31, "ff"},     {8, "fff", 0xFFF, nullptr}, {7, "2a", 0x2A, nullptr},
                 {7, "0x2b", 0x2B, nullptr}, {7, "", 0, nullptr},        {8, "1000", 0x31, "fff"},
                 {6, "2g", 0x31, "ff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_view->DeleteAllRows();
        m_view->SetColorMode(c.mode);
        m_view->AddPair(0x30, 0x31);
        m_view->SetCursorColumn(1);
        m_view->MoveCursorTo(0, TRUE);
        EXPECT_TRUE(m_view->IsCharAllowed('F'));
        EXPECT_FALSE(m_view->IsCharAllowed('g'));
        m_view->ToggleEditor();
        ASSERT_TRUE(m_view->IsEditorShown());
        CString start;
        m_view->GetEditBox()->GetWindowText(start);
        EXPECT_STREQ(start, "31");
        m_view->GetEditBox()->SetWindowText(c.typed);
        m_boxes.Clear();
        EXPECT_EQ(m_view->CommitOpenEditor() != FALSE, c.highest == nullptr);
        int s = 0, t = 0;
        m_view->GetPair(0, s, t);
        EXPECT_EQ(t, c.expected);
        if (c.highest != nullptr) {
            ASSERT_EQ(m_boxes.Count(), 1u);
            CString expected;
            AfxFormatString2(expected, IDS_FW_PARSE_HEX_RANGE, "0", c.highest);
            EXPECT_STREQ(m_boxes.Last().text.GetString(), expected.GetString());
            EXPECT_TRUE(m_view->IsEditorShown());
        } else {
            EXPECT_EQ(m_boxes.Count(), 0u);
        }
        m_view->HideEditor();
    }
}

TEST_F(BitChangePanel, RegisterAndApplyReachTheCharacterDocumentThroughThePanel)
{
    ChosenColor colour;
    TestChrDoc doc;
    doc.m_bAutoDelete = FALSE;
    MakeNewDocument(doc, 7, 2, 1);
    ChrTile tile = doc.GetImage()->GetTile(0);
    tile.palette = 1;
    tile.pixels[0] = 4;
    tile.pixels[1] = 9;
    doc.GetImage()->SetTile(0, tile, true);
    ASSERT_EQ(doc.BeginFloatingSelection(0, 0, 7, 7), 1);

    // The character window: a view of the document in a frame of its own.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Characters", WS_OVERLAPPEDWINDOW, CRect(300, 20, 500, 200)));
    auto* docView = new CDocumentView;
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    ASSERT_TRUE(docView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame,
                                AFX_IDW_PANE_FIRST, &context));

    // The same panel routing, pointed at the character window.
    m_frame->DestroyWindow();
    PumpMessages();
    CCreateContext panelContext;
    panelContext.m_pNewViewClass = RUNTIME_CLASS(CBitChangeView);
    m_frame = new CBitChangeDockFrame;
    auto* panel = new CTestBitChangeView;
    ASSERT_TRUE(m_frame->Create(nullptr, "Bit Change", WS_OVERLAPPEDWINDOW, CRect(20, 20, 260, 320)));
    ASSERT_TRUE(panel->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 40, 200, 200), m_frame,
                              AFX_IDW_PANE_FIRST));
    panel->OnInitialUpdate();
    panel->m_target = docView;
    m_view = panel;

    // Register: one identity pair per colour the selection uses, ascending.
    Command(CBitChangeView::CmdRegister);
    const std::vector<std::pair<int, int>> registered = {{0x10, 0x10}, {0x14, 0x14}, {0x19, 0x19}};
    EXPECT_EQ(Pairs(), registered);
    // Apply without edits changes nothing.
    const std::vector<BYTE> before = doc.GetSelectionDots();
    Command(CBitChangeView::CmdApply);
    EXPECT_EQ(doc.GetSelectionDots(), before);
    // The button sends the same command; 0x14 becomes 0x16.
    m_view->SetCursorColumn(1);
    m_view->SelectOnly(1, TRUE);
    m_view->SendMessage(WM_KEYDOWN, 107, 0);
    m_view->SendMessage(WM_KEYDOWN, 107, 0);
    m_frame->GetApplyButton()->SendMessage(BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(doc.GetSelectionDots()[0], 6);
    EXPECT_EQ(doc.GetSelectionDots()[1], 1);
    EXPECT_EQ(doc.GetSelectionDots()[2], 9);

    frame->DestroyWindow();
    PumpMessages();
}

}  // namespace
