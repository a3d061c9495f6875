// The palette rows of the colour palette view: the row picked with the grid's palette thumb
// goes to the last editing view as its palette command, and the sixteen palettes of a
// 256 x 16 document are rearranged as one undo step.
#include "platform/DocTemplate.h"
#include "platform/View.h"
#include "tests/app/ColorPaletteWindowFixture.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

using namespace palette_window_test;

// An editing document and view that record the commands the view receives.
class PaletteThumbTargetDoc : public CDocument
{
    DECLARE_DYNCREATE(PaletteThumbTargetDoc)
};
IMPLEMENT_DYNCREATE(PaletteThumbTargetDoc, CDocument)

class PaletteThumbTargetView : public CView
{
    DECLARE_DYNCREATE(PaletteThumbTargetView)
public:
    void OnDraw(CDC*) override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        s_commands.emplace_back(LOWORD(wParam), (HWND)lParam);
        return TRUE;
    }
    static inline std::vector<std::pair<UINT, HWND>> s_commands;
};
IMPLEMENT_DYNCREATE(PaletteThumbTargetView, CView)

namespace {

const short kPaletteRowThumb = 5;
const UINT kFirstPaletteCommand = 32889;

class ColorPaletteExtendedTest : public ColorPaletteWindowTest
{
protected:
    void TearDown() override
    {
        if (m_editor != nullptr && ::IsWindow(m_editor->GetSafeHwnd()))
            m_editor->DestroyWindow();
        if (m_editorDoc != nullptr) {
            m_template->RemoveDocument(m_editorDoc);
            delete m_editorDoc;
        }
        ColorPaletteWindowTest::TearDown();
    }
    // An editing view of a document of a registered template, remembered by the main frame
    // as the last editing view.
    void OpenEditor()
    {
        m_template = new CMultiDocTemplate(IDR_PALETTE_DOC, RUNTIME_CLASS(PaletteThumbTargetDoc),
                                           RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(PaletteThumbTargetView));
        m_app->AddDocTemplate(m_template);
        m_editorDoc = m_template->CreateNewDocument();
        ASSERT_NE(m_editorDoc, nullptr);
        m_editorDoc->m_bAutoDelete = FALSE;
        CCreateContext context;
        context.m_pCurrentDoc = m_editorDoc;
        m_editor = new PaletteThumbTargetView;
        ASSERT_TRUE(
            m_editor->Create(nullptr, "editor", WS_CHILD, CRect(0, 0, 20, 20), m_frame, 0x7100, &context));
        m_frame->SetLastEditView(m_editor);
        PaletteThumbTargetView::s_commands.clear();
    }
    std::vector<DWORD> All(CPalDoc* doc)
    {
        std::vector<DWORD> colours;
        for (int p = 0; p < 16; ++p)
            for (int i = 0; i < 256; ++i)
                colours.push_back(doc->GetColor(i, p));
        return colours;
    }

    CMultiDocTemplate* m_template = nullptr;
    CDocument* m_editorDoc = nullptr;
    PaletteThumbTargetView* m_editor = nullptr;
};

}  // namespace

TEST_F(ColorPaletteExtendedTest, ThePaletteThumbSendsTheRowsPaletteToTheLastEditingView)
{
    OpenPalette("thumb.zcl", 1);
    OpenEditor();
    ASSERT_EQ(m_frame->GetLastEditView(), m_editor);
    struct Case {
        short thumb, entry;
        std::vector<UINT> commands;
    };
    const std::vector<Case> cases = {
        {kPaletteRowThumb, 0x35, {kFirstPaletteCommand + 3}},
        {kPaletteRowThumb, 0x00, {kFirstPaletteCommand}},
        {kPaletteRowThumb, 0xFF, {kFirstPaletteCommand + 15}},
        {3, 0x35, {}},                // another thumb
        {kPaletteRowThumb, 256, {}},  // no entry of the grid
        {kPaletteRowThumb, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        PaletteThumbTargetView::s_commands.clear();
        m_view->OnGridThumbMove(c.thumb, c.entry);
        std::vector<UINT> ids;
        for (const auto& command : PaletteThumbTargetView::s_commands) {
            ids.push_back(command.first);
            EXPECT_EQ(command.second, m_view->GetSafeHwnd());
        }
        EXPECT_EQ(ids, c.commands);
    }
    // A view that is not the last editing view's any more gets nothing.
    m_frame->SetLastEditView(nullptr);
    PaletteThumbTargetView::s_commands.clear();
    m_view->OnGridThumbMove(kPaletteRowThumb, 0x35);
    EXPECT_TRUE(PaletteThumbTargetView::s_commands.empty());
}

TEST_F(ColorPaletteExtendedTest, DraggingTheRowMarkerWithTheMouseSendsEachRowsPalette)
{
    OpenPalette("marker.zcl", 1);
    OpenEditor();
    CGridoractrl& grid = m_view->GetGrid();
    const HWND control = grid.GetSafeHwnd();
    CRect client;
    ::GetClientRect(control, &client);
    // The cells' right edge and the middle of each row, found with the grid's hit test.
    int right = -1;
    std::vector<int> top(16, INT_MAX), bottom(16, -1);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; x += 2) {
            const short entry = grid.HitTest(x, y);
            if (entry < 0)
                continue;
            right = std::max(right, x);
            top[entry / 16] = std::min(top[entry / 16], y);
            bottom[entry / 16] = std::max(bottom[entry / 16], y);
        }
    ASSERT_GT(right, 0);
    auto middle = [&](int row) { return (top[row] + bottom[row]) / 2; };
    // The marker strip lies just right of the cells' frame: press there on row 2.
    int markerX = -1;
    for (int x = right + 2; x < client.right && markerX < 0; ++x) {
        ::SendMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, middle(2)));
        if (!PaletteThumbTargetView::s_commands.empty())
            markerX = x;
        else
            ::SendMessage(control, WM_LBUTTONUP, 0, MAKELPARAM(x, middle(2)));
    }
    ASSERT_GT(markerX, 0);
    ASSERT_EQ(PaletteThumbTargetView::s_commands.size(), 1u);
    EXPECT_EQ(PaletteThumbTargetView::s_commands[0].first, kFirstPaletteCommand + 2);
    // Dragging down the strip picks each row passed; the release ends the drag.
    ::SendMessage(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(markerX, middle(5)));
    ::SendMessage(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(markerX, middle(5)));
    ::SendMessage(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(markerX, middle(11)));
    ::SendMessage(control, WM_LBUTTONUP, 0, MAKELPARAM(markerX, middle(11)));
    ::SendMessage(control, WM_MOUSEMOVE, 0, MAKELPARAM(markerX, middle(14)));
    std::vector<UINT> ids;
    for (const auto& command : PaletteThumbTargetView::s_commands)
        ids.push_back(command.first);
    EXPECT_EQ(ids, (std::vector<UINT>{kFirstPaletteCommand + 2, kFirstPaletteCommand + 5,
                                      kFirstPaletteCommand + 11}));
    EXPECT_EQ(m_view->GetCurrentColorPos(7).y, 11);
}

TEST_F(ColorPaletteExtendedTest, WithoutAShownDocumentNoPaletteCommandIsSent)
{
    OpenEditor();
    m_view->OnGridThumbMove(kPaletteRowThumb, 0x35);
    EXPECT_TRUE(PaletteThumbTargetView::s_commands.empty());
}

TEST_F(ColorPaletteExtendedTest, TheSixteenPalettesOfAnExtendedDocumentMoveAsOneStep)
{
    CPalDoc* doc = OpenExtendedPalette("arrange-extended.zcl");
    ASSERT_EQ(doc->GetPaletteType(), 2);
    // Show palette 3, then reverse the order of the sixteen palettes.
    m_view->GetPanelRow(CColorPaletteView::RowPaletteNumber).SetValue(3, 0, TRUE);
    PumpMessages();
    ASSERT_EQ(m_view->GetExtendedPalette(), 3);
    const std::vector<DWORD> before = All(doc);
    int order[16];
    for (int i = 0; i < 16; ++i)
        order[i] = 15 - i;
    m_view->ApplyPaletteOrder(order);
    PumpMessages();
    for (int p = 0; p < 16; ++p)
        for (int i = 0; i < 256; i += 17)
            ASSERT_EQ(doc->GetColor(i, p), EntryColour(i, 2 * (15 - p) + 1)) << p << " " << i;
    // The grid shows the new palette 3 (the old palette 12).
    const DWORD* grid = m_view->GetGridColors();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid[0x40], EntryColour(0x40, 2 * 12 + 1));
    const std::vector<DWORD> after = All(doc);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    PumpMessages();
    EXPECT_EQ(All(doc), before);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_REDO, 0);
    PumpMessages();
    EXPECT_EQ(All(doc), after);
}
