// The palette rows of the colour palette view: the row picked with the grid's palette thumb
// goes to the last editing view as its palette command, and the sixteen palettes of a
// 256 x 16 document are rearranged as one undo step.
#include "platform/DocTemplate.h"
#include "platform/View.h"
#include "tests/app/ColorPaletteWindowFixture.h"

#include <utility>
#include <vector>

using namespace palette_window_test;

namespace {

// An editing document and view that record the commands the view receives.
class ThumbTargetDoc : public CDocument
{
    DECLARE_DYNCREATE(ThumbTargetDoc)
};
IMPLEMENT_DYNCREATE(ThumbTargetDoc, CDocument)

class ThumbTargetView : public CView
{
    DECLARE_DYNCREATE(ThumbTargetView)
public:
    void OnDraw(CDC*) override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        s_commands.emplace_back(LOWORD(wParam), (HWND)lParam);
        return TRUE;
    }
    static inline std::vector<std::pair<UINT, HWND>> s_commands;
};
IMPLEMENT_DYNCREATE(ThumbTargetView, CView)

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
        m_template = new CMultiDocTemplate(IDR_PALETTE_DOC, RUNTIME_CLASS(ThumbTargetDoc),
                                           RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(ThumbTargetView));
        m_app->AddDocTemplate(m_template);
        m_editorDoc = m_template->CreateNewDocument();
        ASSERT_NE(m_editorDoc, nullptr);
        m_editorDoc->m_bAutoDelete = FALSE;
        CCreateContext context;
        context.m_pCurrentDoc = m_editorDoc;
        m_editor = new ThumbTargetView;
        ASSERT_TRUE(
            m_editor->Create(nullptr, "editor", WS_CHILD, CRect(0, 0, 20, 20), m_frame, 0x7100, &context));
        m_frame->SetLastEditView(m_editor);
        ThumbTargetView::s_commands.clear();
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
    ThumbTargetView* m_editor = nullptr;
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
        ThumbTargetView::s_commands.clear();
        m_view->OnGridThumbMove(c.thumb, c.entry);
        std::vector<UINT> ids;
        for (const auto& command : ThumbTargetView::s_commands) {
            ids.push_back(command.first);
            EXPECT_EQ(command.second, m_view->GetSafeHwnd());
        }
        EXPECT_EQ(ids, c.commands);
    }
    // A view that is not the last editing view's any more gets nothing.
    m_frame->SetLastEditView(nullptr);
    ThumbTargetView::s_commands.clear();
    m_view->OnGridThumbMove(kPaletteRowThumb, 0x35);
    EXPECT_TRUE(ThumbTargetView::s_commands.empty());
}

TEST_F(ColorPaletteExtendedTest, WithoutAShownDocumentNoPaletteCommandIsSent)
{
    OpenEditor();
    m_view->OnGridThumbMove(kPaletteRowThumb, 0x35);
    EXPECT_TRUE(ThumbTargetView::s_commands.empty());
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
