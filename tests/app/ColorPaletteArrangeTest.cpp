// Arrange Color Palette through the real colour palette view: the command opens the real
// dialog, rows are selected with button messages and dragged through the list's drop
// target; OK rearranges the sixteen palettes as one undo step and the documents that use
// the palette hear the new numbers; Cancel changes nothing whatever was dragged.
#include "palette/PaletteRowListBox.h"
#include "platform/OleDataObject.h"
#include "platform/OleDataSource.h"
#include "tests/app/ColorPaletteWindowFixture.h"
#include "tests/app/DialogDriver.h"

#include <vector>

using namespace palette_window_test;

namespace {

// The open-document registry of these tests: it records the tables the view hands over.
class ArrangeRecordingRegistry : public COpenDocumentRegistry
{
public:
    explicit ArrangeRecordingRegistry(CTessarinApp& app)
        : COpenDocumentRegistry(app.m_pDocManager, app.GetProject())
    {}
    void RemapPaletteUsers(const std::vector<int>& table, LPCTSTR palettePath) override
    {
        tables.push_back(table);
        paths.push_back(palettePath != nullptr ? palettePath : "");
        COpenDocumentRegistry::RemapPaletteUsers(table, palettePath);
    }
    std::vector<std::vector<int>> tables;
    std::vector<std::string> paths;
};

// The application of these tests: the editors reach the recording registry in its place.
class ArrangeRecordingApp : public CTessarinApp
{
public:
    ArrangeRecordingApp() { SetEditorContext({this, &GetProject(), &m_registry, this}); }
    ~ArrangeRecordingApp() override { SetEditorContext({this, &GetProject(), &GetOpenDocuments(), this}); }
    ArrangeRecordingRegistry m_registry{*this};
    std::vector<std::vector<int>>& tables = m_registry.tables;
    std::vector<std::string>& paths = m_registry.paths;
};

class ColorPaletteArrangeTest : public ColorPaletteWindowTest
{
protected:
    std::unique_ptr<CTessarinApp> MakeApp() override { return std::make_unique<ArrangeRecordingApp>(); }
    void SetUp() override
    {
        ColorPaletteWindowTest::SetUp();
        m_doc = OpenPalette("arrange.zcl", 9);
    }
    ArrangeRecordingApp& App() { return static_cast<ArrangeRecordingApp&>(*m_app); }
    std::vector<DWORD> Colours()
    {
        std::vector<DWORD> colours(256);
        for (int i = 0; i < 256; ++i)
            colours[i] = m_doc->GetColor(i % 16, i / 16);
        return colours;
    }
    // In the running dialog: a click on row `from`, then its drag onto row `to`.
    static void DragRow(HWND dialog, int from, int to)
    {
        HWND listWindow = ::GetDlgItem(dialog, IDC_ARRANGE_ROWS);
        auto* list = dynamic_cast<CPaletteRowListBox*>(CWnd::FromHandlePermanent(listWindow));
        ASSERT_NE(list, nullptr);
        CRect rect;
        list->GetItemRect(from, &rect);
        const LPARAM at = MAKELPARAM(rect.left + 5, (rect.top + rect.bottom) / 2);
        list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        list->SendMessage(WM_LBUTTONUP, 0, at);
        COleDataSource source;
        HGLOBAL flags = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
        source.CacheGlobalData(CPaletteRowListBox::dragFormat, flags);
        COleDataObject data;
        data.Attach(source.GetDataObject(), false);
        list->GetItemRect(to, &rect);
        const CPoint point(rect.left + 5, (rect.top + rect.bottom) / 2);
        CPaletteRowDropTarget& target = list->GetDropTarget();
        ASSERT_EQ(target.OnDragEnter(list, &data, MK_LBUTTON, point), (DWORD)DROPEFFECT_MOVE);
        ASSERT_EQ(target.OnDropEx(list, &data, DROPEFFECT_MOVE, DROPEFFECT_MOVE, point),
                  (DWORD)DROPEFFECT_MOVE);
        list->FinishDrop();
    }

    CPalDoc* m_doc = nullptr;
};

TEST_F(ColorPaletteArrangeTest, OkMovesThePalettesAsOneStepAndTheUsersFollow)
{
    const std::vector<DWORD> before = Colours();
    DialogDriver driver;
    driver.Then([](HWND dialog) {
        DragRow(dialog, 3, 0);
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    m_view->SendMessage(WM_COMMAND, ID_PALETTE_ARRANGE_PALETTES, 0);
    PumpMessages();
    EXPECT_EQ(driver.Remaining(), 0u);
    EXPECT_EQ(driver.Unexpected(), 0);
    const int order[16] = {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    std::vector<DWORD> expected(256);
    for (int i = 0; i < 256; ++i)
        expected[i] = before[16 * order[i / 16] + i % 16];
    EXPECT_EQ(Colours(), expected);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ((DWORD)m_view->GetGrid().GetPalette((short)i), expected[i]) << i;
    ASSERT_EQ(App().tables.size(), 1u);
    EXPECT_EQ(App().tables[0], std::vector<int>(order, order + 16));
    EXPECT_EQ(App().paths[0], std::string((LPCTSTR)m_doc->GetPathName()));
    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(Colours(), before);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_REDO, 0);
    EXPECT_EQ(Colours(), expected);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ColorPaletteArrangeTest, CancelLeavesThePalettesAlone)
{
    const std::vector<DWORD> before = Colours();
    DialogDriver driver;
    driver.Then([](HWND dialog) { DragRow(dialog, 5, 1); });
    // The next step, once the dialog has drawn the moved row.
    driver.Then([](HWND dialog) {
        SaveScreenIfAsked("palette-arrange-dialog");
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    m_view->SendMessage(WM_COMMAND, ID_PALETTE_ARRANGE_PALETTES, 0);
    PumpMessages();
    EXPECT_EQ(driver.Remaining(), 0u);
    EXPECT_EQ(Colours(), before);
    EXPECT_TRUE(App().tables.empty());
    EXPECT_FALSE(m_doc->CanUndo());
}

TEST_F(ColorPaletteArrangeTest, WithTheCharacterDotsLeftAloneOnlyThePaletteChanges)
{
    m_view->SendMessage(WM_COMMAND, ID_PALETTE_DOTS, 0);
    const std::vector<DWORD> before = Colours();
    const int order[16] = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    m_view->ApplyPaletteOrder(order);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(m_doc->GetColor(i % 16, i / 16), before[16 * (15 - i / 16) + i % 16]) << i;
    EXPECT_TRUE(App().tables.empty());
    // An order naming a palette that does not exist changes nothing.
    const std::vector<DWORD> reversed = Colours();
    const int bad[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16};
    m_view->ApplyPaletteOrder(bad);
    EXPECT_EQ(Colours(), reversed);
}

}  // namespace
