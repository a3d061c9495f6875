// The measured panel sizes of a colour palette window: the five sizes read from the form's
// fold labels, the view's scroll area and the window's float rectangle following the
// panels shown, print preview winning over the panels, and the whole edit panel staying
// within reach.
#include "framework/ControlBarEx.h"
#include "framework/DockFrameWndContext.h"
#include "palette/ColorPaletteDockFrame.h"
#include "tests/app/ColorPaletteWindowFixture.h"

using namespace palette_window_test;

namespace {

using Frame = CColorPaletteDockFrame;

class ColorPalettePanelSizesTest : public ColorPaletteWindowTest
{
protected:
    Frame* DockFrame() { return Frame::FromView(m_view); }
    // The bottom-right corner of a control of the form in the form's coordinates.
    CPoint Corner(int id)
    {
        CRect rect;
        ::GetWindowRect(::GetDlgItem(m_view->GetSafeHwnd(), id), &rect);
        m_view->ScreenToClient(&rect);
        return rect.BottomRight() + m_view->GetScrollPosition();
    }
    CRect FloatRect()
    {
        CDockWindowInfo* window = m_frame->FindDockingWindow(ID_VIEW_COLOR_PALETTE1);
        CDockFrameWndContext* context = window != nullptr ? window->GetFrameContext() : nullptr;
        return context != nullptr ? context->GetFloatRect() : CRect();
    }
};

TEST_F(ColorPalettePanelSizesTest, TheFiveSizesComeFromTheFoldLabels)
{
    ASSERT_NE(DockFrame(), nullptr);
    const struct {
        int panels;
        int label;
    } cases[] = {{Frame::PanelsNeither, IDC_FOLD_NEITHER},
                 {Frame::PanelsSubPalette, IDC_FOLD_SUB_PALETTE},
                 {Frame::PanelsEditPanel, IDC_FOLD_EDIT_PANEL},
                 {Frame::PanelsBoth, IDC_FOLD_BOTH},
                 {Frame::PanelsPrintPreview, IDC_FOLD_PRINT_PREVIEW}};
    for (const auto& c : cases) {
        const CPoint corner = Corner(c.label);
        EXPECT_EQ(DockFrame()->GetPanelSize(c.panels), CSize(corner.x, corner.y)) << c.panels;
        EXPECT_GT(corner.x, 0) << c.panels;
    }
    EXPECT_GT(DockFrame()->GetPanelSize(Frame::PanelsEditPanel).cy,
              DockFrame()->GetPanelSize(Frame::PanelsNeither).cy);
    EXPECT_EQ(DockFrame()->GetPanelSize(-1), CSize(0, 0));
    EXPECT_EQ(DockFrame()->GetPanelSize(Frame::PanelSizeCount), CSize(0, 0));
    // Measuring again with the form scrolled gives the same sizes.
    OpenPalette("first.zcl", 0);
    m_view->SendMessage(WM_COMMAND, ID_COLOR_EDIT_PANEL, 0);
    PumpMessages();
    const CSize before = DockFrame()->GetPanelSize(Frame::PanelsEditPanel);
    m_view->ScrollToPosition(CPoint(0, 40));
    DockFrame()->MeasurePanels(m_view);
    EXPECT_EQ(DockFrame()->GetPanelSize(Frame::PanelsEditPanel), before);
    m_view->ScrollToPosition(CPoint(0, 0));
}

TEST_F(ColorPalettePanelSizesTest, TheScrollAreaAndFloatRectangleFollowThePanelsAndPrintPreviewWins)
{
    ASSERT_NE(DockFrame(), nullptr);
    const struct {
        bool subPalette, editPanel, printPreview;
        int panels;
    } cases[] = {
        {false, false, false, Frame::PanelsNeither},    {true, false, false, Frame::PanelsSubPalette},
        {false, true, false, Frame::PanelsEditPanel},   {true, true, false, Frame::PanelsBoth},
        {false, true, true, Frame::PanelsPrintPreview}, {true, false, true, Frame::PanelsPrintPreview},
    };
    // The float rectangle holds the panels, the bars and (floating) the frame's edges, the
    // same for every combination.
    Frame::FitToPanels(m_view, false, false, false);
    const CRect base = FloatRect();
    const CSize neither = DockFrame()->GetPanelSize(Frame::PanelsNeither);
    for (const auto& c : cases) {
        Frame::FitToPanels(m_view, c.subPalette, c.editPanel, c.printPreview);
        PumpMessages();
        const CSize size = DockFrame()->GetPanelSize(c.panels);
        EXPECT_EQ(m_view->GetTotalSize(), size) << c.panels;
        EXPECT_EQ(FloatRect().Width() - base.Width(), size.cx - neither.cx) << c.panels;
        EXPECT_EQ(FloatRect().Height() - base.Height(), size.cy - neither.cy) << c.panels;
        EXPECT_GE(FloatRect().Height(), size.cy + DockFrame()->GetBarsExtent().cy) << c.panels;
    }
    // Print preview ended: the size of the panels shown again.
    Frame::FitToPanels(m_view, false, true, false);
    EXPECT_EQ(m_view->GetTotalSize(), DockFrame()->GetPanelSize(Frame::PanelsEditPanel));
}

TEST_F(ColorPalettePanelSizesTest, TheShownEditPanelLiesWhollyWithinTheScrollArea)
{
    OpenPalette("first.zcl", 0);
    m_view->SendMessage(WM_COMMAND, ID_COLOR_EDIT_PANEL, 0);
    PumpMessages();
    ASSERT_EQ(m_view->GetLayoutFlag(CColorPaletteView::FlagEditPanel), 1);
    const CSize total = m_view->GetTotalSize();
    EXPECT_EQ(total, DockFrame()->GetPanelSize(Frame::PanelsEditPanel));
    for (int id : {IDC_COLOR_SPIN_V, IDC_COLOR_EDIT_V, IDC_COLOR_BAR_V, IDC_COLOR_KEY_B, IDC_COLOR_FIELD}) {
        const CPoint corner = Corner(id);
        EXPECT_LE(corner.x, total.cx) << id;
        EXPECT_LE(corner.y, total.cy) << id;
    }
    // Folded, the grid still fits.
    m_view->SendMessage(WM_COMMAND, ID_COLOR_EDIT_PANEL, 0);
    PumpMessages();
    EXPECT_EQ(m_view->GetTotalSize(), DockFrame()->GetPanelSize(Frame::PanelsNeither));
    const CPoint grid = Corner(IDC_COLOR_GRID);
    EXPECT_LE(grid.y, m_view->GetTotalSize().cy);
}

// The form's width in pixels follows the language's dialog font, which in Japanese is
// narrower than the bars: the window is as wide as the bars need, so that the last buttons
// (Close on the document bar, Verify on the edit bar) stay within it.
TEST_F(ColorPalettePanelSizesTest, EveryButtonOfTheBarsLiesWithinTheFloatingWindow)
{
    ASSERT_NE(DockFrame(), nullptr);
    CDockWindowInfo* window = m_frame->FindDockingWindow(ID_VIEW_COLOR_PALETTE1);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetFrameContext(), nullptr);
    ASSERT_NE(window->GetFrameContext()->GetControlBar(), nullptr);
    ASSERT_TRUE(window->GetFrameContext()->GetControlBar()->IsFloating());
    for (const bool editPanel : {false, true}) {
        Frame::FitToPanels(m_view, false, editPanel, false);
        PumpMessages();
        EXPECT_GE(FloatRect().Width(), DockFrame()->GetBarsNeededWidth());
        CRect inside;
        DockFrame()->GetClientRect(&inside);
        DockFrame()->ClientToScreen(&inside);
        CToolBar* bars[] = {&DockFrame()->GetDocToolBar(), &DockFrame()->GetEditToolBar(),
                            &DockFrame()->GetFlipToolBar(), &DockFrame()->GetPanelToolBar()};
        for (CToolBar* bar : bars) {
            const HWND hwnd = bar->GetSafeHwnd();
            const int last = (int)::SendMessage(hwnd, TB_BUTTONCOUNT, 0, 0) - 1;
            ASSERT_GE(last, 0);
            RECT first = {}, item = {};
            ::SendMessage(hwnd, TB_GETITEMRECT, 0, (LPARAM)&first);
            ::SendMessage(hwnd, TB_GETITEMRECT, last, (LPARAM)&item);
            const int id = (int)::GetDlgCtrlID(hwnd);
            // One row, and the row's end within the window and within the bar's own band.
            EXPECT_EQ(item.top, first.top) << id << " edit panel " << editPanel;
            RECT barClient;
            ::GetClientRect(hwnd, &barClient);
            EXPECT_LE(item.right, barClient.right) << id << " edit panel " << editPanel;
            ::MapWindowPoints(hwnd, nullptr, (POINT*)&item, 2);
            EXPECT_LE(item.right, inside.right) << id << " edit panel " << editPanel;
        }
    }
}

}  // namespace
