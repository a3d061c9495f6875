// The colour palette windows of the main frame with the palette editing installed: the
// registered grid control drawing an opened ".zcl" file's colours, the document list
// following open, switch and close, the provider's "( Base )" caption, the child frame's
// activation selecting its document, and the layout flags surviving a restart.
#include <gtest/gtest.h>

#include "docbase/ColorPaletteWindows.h"
#include "app/MainFrame.h"
#include "app/TessarinApp.h"
#include "framework/DockWindowInfo.h"
#include "palette/ColorPaletteDockFrame.h"
#include "palette/ColorPaletteView.h"
#include "palette/ColorPaletteWindowServices.h"
#include "palette/ColorWord.h"
#include "palette/PalDoc.h"
#include "palette/PalView.h"
#include "palette/PaletteChildFrame.h"
#include "platform/Controls.h"
#include "platform/Profile.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "tests/app/ColorPaletteWindowFixture.h"
#include "tests/app/MainFrameFixture.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace palette_window_test;

namespace {

TEST_F(ColorPaletteWindowTest, AnOpenedPaletteIsDrawnByTheRegisteredGridControl)
{
    CPalDoc* doc = OpenPalette("first.zcl", 0);
    ASSERT_EQ(m_view->GetCurrentPaletteDoc(), doc);
    HWND grid = m_view->GetGrid().GetSafeHwnd();
    ASSERT_NE(grid, nullptr) << "the grid control is not registered";
    EXPECT_EQ(::GetDlgCtrlID(grid), IDC_COLOR_GRID);
    // The view's window text names the window and its first document.
    EXPECT_EQ(WindowText(m_view->GetSafeHwnd()),
              std::string("Color Palette [") + (LPCTSTR)doc->GetListText() + "]");
    ::SetWindowPos(::GetAncestor(grid, GA_ROOT), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::RedrawWindow(grid, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    CRect client;
    ::GetClientRect(grid, &client);
    ASSERT_GT(client.Width(), 64);
    ASSERT_GT(client.Height(), 64);
    // Every entry's cells as the control hit-tests them; the centre of each shows its colour.
    std::vector<CRect> cells(256, CRect(INT_MAX, INT_MAX, -1, -1));
    for (int y = 0; y < client.Height(); y += 2)
        for (int x = 0; x < client.Width(); x += 2) {
            const int entry = m_view->GetGrid().HitTest(x, y);
            if (entry < 0 || entry > 255)
                continue;
            CRect& cell = cells[entry];
            cell.left = std::min<int>(cell.left, x);
            cell.top = std::min<int>(cell.top, y);
            cell.right = std::max<int>(cell.right, x);
            cell.bottom = std::max<int>(cell.bottom, y);
        }
    HDC dc = ::GetDC(grid);
    std::set<int> hit;
    int mismatches = 0;
    for (int entry = 0; entry < 256; ++entry) {
        const CRect& cell = cells[entry];
        if (cell.right < 0)
            continue;
        hit.insert(entry);
        const COLORREF shown = ::GetPixel(dc, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        if (shown != doc->GetColor(entry % 16, entry / 16))
            ++mismatches;
    }
    ::ReleaseDC(grid, dc);
    EXPECT_EQ(hit.size(), 256u);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(ColorPaletteWindowTest, TwoPalettesSwitchThroughTheListAndClosingTheLastEmptiesTheView)
{
    CPalDoc* first = OpenPalette("first.zcl", 0);
    CPalDoc* second = OpenPalette("second.zcl", 7);
    ASSERT_NE(Combo(), nullptr);
    ASSERT_EQ(Combo()->GetCount(), 2);
    EXPECT_EQ(m_view->GetCurrentPaletteDoc(), first);  // a later document is listed, not shown
    // Through the list.
    PickInList(1);
    EXPECT_EQ(m_view->GetCurrentPaletteDoc(), second);
    EXPECT_EQ((DWORD)m_view->GetGrid().GetPalette(5), second->GetColor(5, 0));
    PickInList(0);
    EXPECT_EQ(m_view->GetCurrentPaletteDoc(), first);
    // Closing the shown palette shows the one in its place; closing the last empties the view.
    first->OnCloseDocument();
    m_docs.erase(m_docs.begin());
    EXPECT_EQ(Combo()->GetCount(), 1);
    EXPECT_EQ(m_view->GetCurrentPaletteDoc(), second);
    EXPECT_EQ((DWORD)m_view->GetGrid().GetPalette(5), second->GetColor(5, 0));
    second->OnCloseDocument();
    m_docs.clear();
    EXPECT_EQ(Combo()->GetCount(), 0);
    EXPECT_EQ(m_view->GetCurrentPaletteDoc(), nullptr);
    EXPECT_EQ(m_view->GetGrid().GetPalette(5), 0);
    EXPECT_EQ(m_view->GetGrid().GetSelection(0), 0);
    EXPECT_FALSE(m_view->GetGrid().IsWindowEnabled());
}

// Closing the last palette leaves the window as it was before any: the grid drawn in its
// empty look (the button face with its "no palette" note, no black cells) and no colour
// number beside the swatch.
TEST_F(ColorPaletteWindowTest, ClosingTheLastPaletteShowsTheEmptyWindow)
{
    CPalDoc* doc = OpenPalette("first.zcl", 3);
    HWND grid = m_view->GetGrid().GetSafeHwnd();
    ASSERT_NE(grid, nullptr) << "the grid control is not registered";
    ::SetWindowPos(::GetAncestor(grid, GA_ROOT), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_view->SetCurrentColor(5, 0, FALSE);
    PumpMessages();
    ::RedrawWindow(m_view->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    ASSERT_NE(WindowText(::GetDlgItem(m_view->GetSafeHwnd(), IDC_COLOR_SWATCH_TEXT)), "");
    doc->OnCloseDocument();
    m_docs.clear();
    PumpMessages();
    ASSERT_EQ(m_view->GetCurrentPaletteDoc(), nullptr);
    // Only what the closing itself drew: no repaint is asked for here.
    ::UpdateWindow(grid);
    EXPECT_EQ(WindowText(::GetDlgItem(m_view->GetSafeHwnd(), IDC_COLOR_SWATCH_TEXT)), "");
    CRect client;
    ::GetClientRect(grid, &client);
    HDC dc = ::GetDC(grid);
    int black = 0, face = 0, all = 0;
    for (int y = 4; y < client.Height() - 4; y += 3)
        for (int x = 4; x < client.Width() - 4; x += 3) {
            const COLORREF pixel = ::GetPixel(dc, x, y);
            black += pixel == RGB(0, 0, 0);
            face += pixel == ::GetSysColor(COLOR_BTNFACE);
            ++all;
        }
    ::ReleaseDC(grid, dc);
    EXPECT_LT(black, all / 20);
    EXPECT_GT(face, all / 2);
}

TEST_F(ColorPaletteWindowTest, ActivatingAPalettesHiddenChildFrameSelectsItsDocument)
{
    CPalDoc* first = OpenPalette("first.zcl", 0);
    CPalDoc* second = OpenPalette("second.zcl", 7);
    PickInList(1);
    ASSERT_EQ(m_view->GetCurrentPaletteDoc(), second);
    auto* child = new CPaletteChildFrame;  // deletes itself with its window
    ASSERT_TRUE(
        child->Create(nullptr, "child", WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), m_frame));
    auto* view = new CPalView;  // goes with the child frame's window
    first->AddView(view);
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 5, 5), child, AFX_IDW_PANE_FIRST));
    child->SetActiveView(view, FALSE);
    child->ActivateFrame();
    PumpMessages();
    EXPECT_FALSE(child->IsWindowVisible());
    EXPECT_EQ(m_view->GetCurrentPaletteDoc(), first);
    EXPECT_EQ((DWORD)m_view->GetGrid().GetPalette(5), first->GetColor(5, 0));
    // The frame's end takes its document's last view: the document closes and leaves the list.
    m_docs.erase(m_docs.begin());
    child->DestroyWindow();
    PumpMessages();
    EXPECT_EQ(Combo()->GetCount(), 1);
    EXPECT_EQ(m_view->GetCurrentPaletteDoc(), second);
}

TEST_F(ColorPaletteWindowTest, TheProviderCaptionMovesBetweenTheWindows)
{
    CView* second = m_frame->GetDockingView(ID_VIEW_COLOR_PALETTE2);
    ASSERT_NE(dynamic_cast<CColorPaletteView*>(second), nullptr);
    // The first window is the provider while it is visible.
    EXPECT_EQ(m_app->GetCurrentColorPaletteView(TRUE), m_view);
    EXPECT_EQ(DockCaption(ID_VIEW_COLOR_PALETTE1), "Color Palette 1 ( Base )");
    EXPECT_EQ(DockCaption(ID_VIEW_COLOR_PALETTE2), "Color Palette 2");
    // Hidden, it hands the part to the second window.
    m_frame->ToggleDockingWindow(ID_VIEW_COLOR_PALETTE1);
    m_frame->ShowDockingWindow(ID_VIEW_COLOR_PALETTE2);
    PumpMessages();
    EXPECT_EQ(m_app->GetCurrentColorPaletteView(TRUE), second);
    EXPECT_EQ(DockCaption(ID_VIEW_COLOR_PALETTE1), "Color Palette 1");
    EXPECT_EQ(DockCaption(ID_VIEW_COLOR_PALETTE2), "Color Palette 2 ( Base )");
    // In Japanese (only a code page that holds the texts can compare them).
    if (::GetACP() != 932)
        return;
    const LANGID language = GetResourceLanguage();
    SetResourceLanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    dynamic_cast<CColorPaletteView*>(second)->UpdateDockCaption();
    m_view->UpdateDockCaption();
    SetResourceLanguage(language);
    EXPECT_EQ(DockCaption(ID_VIEW_COLOR_PALETTE1), Ansi(L"\u30AB\u30E9\u30FC\u30D1\u30EC\u30C3\u30C81"));
    EXPECT_EQ(DockCaption(ID_VIEW_COLOR_PALETTE2),
              Ansi(L"\u30AB\u30E9\u30FC\u30D1\u30EC\u30C3\u30C82\uFF08\u898F\u5B9A\uFF09"));
}

TEST_F(ColorPaletteWindowTest, TheLayoutFlagsSurviveARestart)
{
    auto* second = dynamic_cast<CColorPaletteView*>(m_frame->GetDockingView(ID_VIEW_COLOR_PALETTE2));
    ASSERT_NE(second, nullptr);
    const int firstFlags[6] = {1, 1, 1, 1, 0, 2};
    const int secondFlags[6] = {0, 0, 1, 0, 1, 3};
    for (int i = 0; i < 6; ++i) {
        m_view->SetLayoutFlag((CColorPaletteView::LayoutFlag)i, firstFlags[i]);
        second->SetLayoutFlag((CColorPaletteView::LayoutFlag)i, secondFlags[i]);
    }
    m_frame->SendMessage(WM_CLOSE, 0, 0);
    DrainMessages();
    m_app->m_pMainWnd = nullptr;
    m_app->m_pMainFrame = nullptr;
    m_frame = nullptr;
    OpenFrame();
    second = dynamic_cast<CColorPaletteView*>(m_frame->GetDockingView(ID_VIEW_COLOR_PALETTE2));
    ASSERT_NE(second, nullptr);
    // The sub-palette flag and the edit mode always come back as 0.
    const int firstLoaded[6] = {1, 0, 1, 1, 0, 0};
    const int secondLoaded[6] = {0, 0, 1, 0, 1, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m_view->GetLayoutFlag((CColorPaletteView::LayoutFlag)i), firstLoaded[i]) << i;
        EXPECT_EQ(second->GetLayoutFlag((CColorPaletteView::LayoutFlag)i), secondLoaded[i]) << i;
    }
}

TEST_F(ColorPaletteWindowTest, ALayoutValueWithFiveNumbersLoadsAsAllZero)
{
    const char text[] = "#PROPLIST.VER 100/LINE 1\nColorPaletteLayout.ColorPaletteViewFlag\t=\t1,1,1,1,1\n";
    ASSERT_TRUE(m_app->WriteProfileBinary("Settings", "PaletteTest", (LPBYTE)text, sizeof text - 1));
    m_view->SetLayoutFlag(CColorPaletteView::FlagRealTime, 1);
    EXPECT_TRUE(m_view->LoadLayoutFromProfile("Settings", "PaletteTest"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m_view->GetLayoutFlag((CColorPaletteView::LayoutFlag)i), 0) << i;
    EXPECT_FALSE(m_view->LoadLayoutFromProfile("Settings", "NoSuchValue"));
}

TEST_F(ColorPaletteWindowTest, TheCurrentColourPositionFollowsTheColourMode)
{
    OpenPalette("first.zcl", 0);
    struct Case {
        int mode;
        CPoint expected;
    };
    // No selection reads as entry 0.
    m_view->GetGrid().SetSelection(0, -2);
    EXPECT_EQ(m_view->GetCurrentColorPos(7), CPoint(0, 0));
    m_view->GetGrid().SetSelection(0, 0x35);
    for (const Case& c : {Case{6, CPoint(0x35, 0)}, Case{7, CPoint(5, 3)}, Case{8, CPoint(0x35, 0)}})
        EXPECT_EQ(m_view->GetCurrentColorPos(c.mode), c.expected) << c.mode;
}

}  // namespace

namespace {

TEST_F(ColorPaletteWindowTest, TheMouseOverTheGridShowsTheEntrysRowAndColumn)
{
    OpenPalette("first.zcl", 0);
    std::vector<std::pair<int, std::string>> written;
    CAssocDoc::StatusPaneWriter previous =
        CAssocDoc::SetStatusPaneWriter([&written](int pane, const CString& text) {
            written.push_back({pane, std::string((LPCTSTR)text)});
        });
    // The point of entry 0x23 (row 2, column 3) as the grid hit-tests it.
    CRect client;
    m_view->GetGrid().GetClientRect(&client);
    CPoint inside(-1, -1);
    for (int y = 0; y < client.Height() && inside.x < 0; ++y)
        for (int x = 0; x < client.Width(); ++x)
            if (m_view->GetGrid().HitTest(x, y) == 0x23) {
                inside = CPoint(x, y);
                break;
            }
    ASSERT_GE(inside.x, 0);
    VARIANT args[4];  // reversed: y, x, shift, button
    for (VARIANT& arg : args)
        ::VariantInit(&arg);
    args[0].vt = VT_I4, args[0].lVal = inside.y;
    args[1].vt = VT_I4, args[1].lVal = inside.x;
    args[2].vt = VT_I2, args[3].vt = VT_I2;
    DISPPARAMS params = {args, nullptr, 4, 0};
    EXPECT_TRUE(m_view->DispatchControlEvent(IDC_COLOR_GRID, -606, &params));
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[2], std::make_pair(3, std::string("PAL:2x3")));
    // The same place again writes nothing; off the grid the position is cleared.
    written.clear();
    EXPECT_TRUE(m_view->DispatchControlEvent(IDC_COLOR_GRID, -606, &params));
    EXPECT_TRUE(written.empty());
    m_view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[2], std::make_pair(3, std::string("PAL:*x*")));
    CAssocDoc::SetStatusPaneWriter(previous);
}

}  // namespace
