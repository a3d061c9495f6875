// The colour edit panel of the first colour palette window, driven with real messages: a
// colour picked in the grid shows in the panel, a typed or dragged value changes the
// document's colour through the document (live while dragged, one undo step on release),
// the grid redraws, several selected colours move by offsets, and a saved file reopens with
// the edited colour.
#include "app/MainFrameStatusPanes.h"
#include "palette/ColorPaletteView.h"
#include "palette/PaletteAdjust.h"
#include "tests/app/ColorPaletteWindowFixture.h"

#include <commctrl.h>

#include <climits>

using namespace palette_window_test;

namespace {

class ColorEditPanelTest : public ColorPaletteWindowTest
{
protected:
    // The client point of the grid at the centre of entry's cell, as the control hit-tests.
    CPoint EntryPoint(int entry)
    {
        CRect client;
        m_view->GetGrid().GetClientRect(&client);
        CRect cell(INT_MAX, INT_MAX, -1, -1);
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x)
                if (m_view->GetGrid().HitTest(x, y) == entry) {
                    cell.left = std::min<int>(cell.left, x), cell.top = std::min<int>(cell.top, y);
                    cell.right = std::max<int>(cell.right, x), cell.bottom = std::max<int>(cell.bottom, y);
                }
        return CPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }
    // A left click on an entry of the grid, or a drag from one entry to another.
    void ClickEntry(int entry) { DragEntries(entry, entry); }
    void DragEntries(int from, int to)
    {
        const CPoint start = EntryPoint(from), end = EntryPoint(to);
        HWND grid = m_view->GetGrid().GetSafeHwnd();
        ::SendMessage(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
        if (to != from)
            ::SendMessage(grid, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(end.x, end.y));
        ::SendMessage(grid, WM_LBUTTONUP, 0, MAKELPARAM(end.x, end.y));
        PumpMessages();
    }
    HWND Item(int id) { return ::GetDlgItem(m_view->GetSafeHwnd(), id); }
    // Types text into a row's edit and presses Enter through the program's message chain.
    void TypeIntoRow(int editId, const char* text)
    {
        HWND edit = Item(editId);
        ::SetFocus(edit);
        ::SetWindowTextA(edit, text);
        MSG msg = {edit, WM_KEYDOWN, VK_RETURN, 0};
        if (!m_app->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        PumpMessages();
    }
    void ShowPanel()
    {
        m_view->SendMessage(WM_COMMAND, ID_COLOR_EDIT_PANEL, 0);
        PumpMessages();
    }
    // Reopens a saved file as a new document.
    CPalDoc* Reopen(const std::string& path)
    {
        auto* doc = new WindowTestPalDoc;
        doc->SetPathName(path.c_str(), FALSE);
        EXPECT_TRUE(doc->OnOpenDocument(path.c_str()));
        m_docs.push_back(doc);
        PumpMessages();
        return doc;
    }
};

TEST_F(ColorEditPanelTest, TheEditPanelCommandShowsAndHidesThePanel)
{
    OpenPalette("first.zcl", 0);
    EXPECT_FALSE(::IsWindowVisible(Item(IDC_COLOR_EDIT_R)));
    const CSize folded = m_view->GetTotalSize();
    ShowPanel();
    EXPECT_EQ(m_view->GetLayoutFlag(CColorPaletteView::FlagEditPanel), 1);
    for (int id : {IDC_COLOR_EDIT_R, IDC_COLOR_BAR_H, IDC_COLOR_FIELD, IDC_COLOR_KEY_S, IDC_COLOR_SPIN_STEP})
        EXPECT_TRUE(::IsWindowVisible(Item(id)) && ::IsWindowEnabled(Item(id))) << id;
    EXPECT_GT(m_view->GetTotalSize().cy, folded.cy);
    // A click on the swatch folds it again.
    m_view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COLOR_SWATCH, STN_CLICKED),
                        (LPARAM)Item(IDC_COLOR_SWATCH));
    PumpMessages();
    EXPECT_FALSE(::IsWindowVisible(Item(IDC_COLOR_EDIT_R)));
    EXPECT_EQ(m_view->GetTotalSize(), folded);
}

TEST_F(ColorEditPanelTest, APickedColourIsEditedThroughTheDocumentAndSurvivesSaveAndReopen)
{
    CPalDoc* doc = OpenPalette("first.zcl", 0);
    ShowPanel();
    const int entry = 0x23;
    ClickEntry(entry);
    ASSERT_EQ(m_view->GetGrid().GetSelection(0), entry);
    const DWORD before = doc->GetColor(3, 2);
    // The panel shows the picked colour's 5-bit channels.
    EXPECT_EQ(WindowText(Item(IDC_COLOR_EDIT_R)), std::to_string(GetRValue(before) >> 3));
    EXPECT_EQ(WindowText(Item(IDC_COLOR_EDIT_G)), std::to_string(GetGValue(before) >> 3));
    EXPECT_EQ(WindowText(Item(IDC_COLOR_EDIT_B)), std::to_string(GetBValue(before) >> 3));
    // Red typed as 31 (a value beyond the range is clamped).
    TypeIntoRow(IDC_COLOR_EDIT_R, "40");
    const DWORD edited = RGB(255, GetGValue(before), GetBValue(before));
    EXPECT_EQ(WindowText(Item(IDC_COLOR_EDIT_R)), "31");
    EXPECT_EQ(::GetFocus(), Item(IDC_COLOR_EDIT_G));  // Enter moves on to the next row
    EXPECT_EQ(doc->GetColor(3, 2), edited);
    EXPECT_EQ((DWORD)m_view->GetGrid().GetPalette(entry), edited);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(doc->IsLiveEdit());
    // One undo step: undo and redo through the view's command routing.
    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    PumpMessages();
    EXPECT_EQ(doc->GetColor(3, 2), before);
    EXPECT_EQ((DWORD)m_view->GetGrid().GetPalette(entry), before);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_REDO, 0);
    PumpMessages();
    EXPECT_EQ(doc->GetColor(3, 2), edited);
    // The hue row (HLS in this panel) sets the colour through the conversion.
    TypeIntoRow(IDC_COLOR_EDIT_S, "0");
    const DWORD grey = doc->GetColor(3, 2);
    EXPECT_TRUE(GetRValue(grey) == GetGValue(grey) && GetGValue(grey) == GetBValue(grey)) << std::hex << grey;
    TypeIntoRow(IDC_COLOR_EDIT_R, "31");
    TypeIntoRow(IDC_COLOR_EDIT_G, "0");
    TypeIntoRow(IDC_COLOR_EDIT_B, "0");
    ASSERT_EQ(doc->GetColor(3, 2), RGB(255, 0, 0));
    ::RedrawWindow(m_frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    SaveScreenIfAsked("colour-edit-panel");
    // Saved and reopened, the file holds the edited colour.
    const std::string path = (LPCTSTR)doc->GetPathName();
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    doc->OnCloseDocument();
    m_docs.clear();
    CPalDoc* reopened = Reopen(path);
    EXPECT_EQ(reopened->GetColor(3, 2), RGB(255, 0, 0));
    EXPECT_EQ(reopened->GetColor(4, 2), EntryColour(0x24, 0));
}

TEST_F(ColorEditPanelTest, DraggingABarIsLiveUntilTheReleaseStoresOneUndoStep)
{
    CPalDoc* doc = OpenPalette("first.zcl", 0);
    ShowPanel();
    ClickEntry(5);
    const DWORD before = doc->GetColor(5, 0);
    const int undoSteps = doc->GetUndoCount();
    HWND bar = Item(IDC_COLOR_BAR_G);
    CRect client;
    ::GetClientRect(bar, &client);
    const int y = client.Height() / 3;
    ::SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - 2, y));
    ::SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.right - 3, y));
    // While held: the grid and the shown colours change, the document's own colours do not.
    EXPECT_TRUE(doc->IsLiveEdit());
    EXPECT_EQ(m_view->GetLiveEditControl(), IDN_COLOR_ROW_G);
    EXPECT_EQ(GetGValue((DWORD)m_view->GetGrid().GetPalette(5)), 255);
    EXPECT_EQ(GetGValue(doc->GetColorArray()[5]), 255);
    EXPECT_EQ(doc->GetColors()[5], before);
    ::SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(client.right - 3, y));
    PumpMessages();
    EXPECT_FALSE(doc->IsLiveEdit());
    EXPECT_EQ(m_view->GetLiveEditControl(), 0);
    EXPECT_EQ(doc->GetColor(5, 0), RGB(GetRValue(before), 255, GetBValue(before)));
    EXPECT_GT(doc->GetUndoCount(), undoSteps);
    doc->Undo();
    EXPECT_EQ(doc->GetColor(5, 0), before);
}

TEST_F(ColorEditPanelTest, SeveralSelectedColoursMoveByTheRowOffsets)
{
    CPalDoc* doc = OpenPalette("first.zcl", 0);
    ShowPanel();
    // Entries 0x10, 0x11, 0x20 and 0x21, dragged over with the mouse.
    DragEntries(0x10, 0x21);
    ASSERT_FALSE(m_view->IsSingleColor());
    EXPECT_EQ(m_view->GetPanelRow(CColorPaletteView::RowRed).GetMin(), -31);
    EXPECT_EQ(m_view->GetPanelRow(CColorPaletteView::RowHue).GetMax(), 1535);
    EXPECT_EQ(WindowText(Item(IDC_COLOR_EDIT_R)), "0");
    DWORD before[256];
    for (int i = 0; i < 256; ++i)
        before[i] = doc->GetColor(i % 16, i / 16);
    TypeIntoRow(IDC_COLOR_EDIT_R, "-10");
    for (int entry : {0x10, 0x11, 0x20, 0x21}) {
        const DWORD c = before[entry];
        const int red = RelativeChannelChange(GetRValue(c), -10 * (255 / 31));
        EXPECT_EQ(doc->GetColor(entry % 16, entry / 16),
                  RGB((red & 0xF8) | (red >> 5), GetGValue(c), GetBValue(c)))
            << entry;
    }
    // Entries outside the selection keep their colours; the offsets start again at zero.
    EXPECT_EQ(doc->GetColor(2, 1), before[0x12]);
    EXPECT_EQ(doc->GetColor(0, 0), before[0]);
    EXPECT_EQ(WindowText(Item(IDC_COLOR_EDIT_R)), "0");
}

TEST_F(ColorEditPanelTest, TheProgramsWriterPutsTheGridPositionIntoTheStatusBar)
{
    OpenPalette("first.zcl", 0);
    CAssocDoc::StatusPaneWriter previous = InstallMainFrameStatusPanes();
    const CPoint at = EntryPoint(0x2C);
    ::SendMessage(m_view->GetGrid().GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    PumpMessages();
    EXPECT_EQ(std::string((LPCTSTR)m_frame->GetStatusBar().GetPaneText(3)), "PAL:2xC");
    EXPECT_EQ(std::string((LPCTSTR)m_frame->GetStatusBar().GetPaneText(1)), "POS(---):---x---");
    // Off the grid the position is cleared.
    m_view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(std::string((LPCTSTR)m_frame->GetStatusBar().GetPaneText(3)), "PAL:*x*");
    CAssocDoc::SetStatusPaneWriter(previous);
}

struct AdjustCase {
    int v, d, expected;
};

TEST(PaletteAdjustTest, RelativeChangesAndHueOffsets)
{
    for (const AdjustCase& c : {AdjustCase{200, 51, 211}, AdjustCase{200, -51, 160}, AdjustCase{0, 255, 255},
                                AdjustCase{255, -255, 0}, AdjustCase{100, 0, 100}})
        EXPECT_EQ(RelativeChannelChange(c.v, c.d), c.expected) << c.v << " " << c.d;
    // Hue 5 taken to -5 reads as 5; 1540 wraps to 5: both give the same colour as hue 5.
    const COLORREF five = AdjustColorHsb(5, 255, 127, 0, 0, 0);
    EXPECT_EQ(AdjustColorHsb(5, 255, 127, -10, 0, 0), five);
    EXPECT_EQ(AdjustColorHsb(5, 255, 127, 1535, 0, 0), five);
    EXPECT_EQ(ExpandChannel(31), 255);
    EXPECT_EQ(ExpandChannel(40), 255);
    EXPECT_EQ(ExpandChannel(16), 132);
}

}  // namespace
