// The rows of the colour edit panel on real controls of a window: the gradient bar and the
// gradient box draw their strips, mouse and key messages on the widgets become value
// reports to the window (code 5, detail 0 while held and 1 on release or commit), and the
// row keeps its value within its range.
#include <gtest/gtest.h>

#include "palette/ColorCtrl.h"
#include "palette/ColorNotify.h"
#include "platform/WindowLayer.h"
#include "tests/support/MessagePump.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// This id belongs to none of the child windows; it is the one the row puts on its reports, so the
// host can tell rows apart. The other ids are those of the controls made in SetUp.
const int kNotifyId = 4097;
const int kBarId = 2058;
const int kEditId = 1665;
const int kSpinId = 2047;
const int kBoxId = 1685;
const int kStepSpinId = 2053;
const int kOtherEditId = 1672;

// The fields are copied out of the notification, so a test can look at them after the sender's
// record is gone.
struct Report {
    UINT code;
    int id;
    int detail;
    int value;
};

// A window that offers every command and notification to its rows first and records the
// value reports that reach it.
class CRowHost : public CWnd
{
public:
    // The host does not own the rows. They are asked in list order, and the first one that handles
    // a message ends the search.
    std::vector<CColorCtrl*> rows;
    std::vector<Report> reports;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        for (CColorCtrl* row : rows)
            if (row->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                return TRUE;
        // For a notification MFC passes WM_NOTIFY in the high word of nCode and an AFX_NOTIFY in
        // pExtra. For a plain command the high word is 0, so pExtra must not be read as one before
        // this check.
        if (HIWORD((DWORD)nCode) == WM_NOTIFY && pExtra != nullptr) {
            const NMHDR* header = static_cast<AFX_NOTIFY*>(pExtra)->pNMHDR;
            if (header->code == ColorNotifyValue || header->code == ColorNotifyOldValue) {
                // The cast to the larger record is valid only for the two codes tested above,
                // which carry detail and value behind the common header.
                const NMCOLORCTRL* record = reinterpret_cast<const NMCOLORCTRL*>(header);
                reports.push_back({header->code, (int)header->idFrom, record->detail, record->value});
                return TRUE;
            }
        }
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

class ColorCtrlTest : public testing::Test
{
protected:
    // The host is a real, visible window because the tests read painted pixels and move the
    // keyboard focus between its controls.
    void SetUp() override
    {
        LPCTSTR className = CWnd::RegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                                   reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        ASSERT_TRUE(
            m_host.CreateEx(0, className, "Rows", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
        Child("STATIC", kBarId, 10, 10, 264, 24, SS_LEFT);
        Child("EDIT", kEditId, 280, 10, 40, 20, ES_AUTOHSCROLL | WS_BORDER);
        Child(UPDOWN_CLASSA, kSpinId, 322, 10, 16, 24, 0);
        // The box is 256 pixels wide, so a gradient of 32 cells takes exactly 8 pixels per cell,
        // which the pixel and drag tests rely on.
        Child("LISTBOX", kBoxId, 10, 60, 256, 20, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT);
        Child(UPDOWN_CLASSA, kStepSpinId, 322, 60, 16, 24, 0);
        Child("EDIT", kOtherEditId, 280, 100, 40, 20, WS_BORDER);
        // The rows are registered before they are initialised, so a test that never calls Init
        // still has them in the message path and they must cope with that.
        m_host.rows.push_back(&m_row);
        m_host.rows.push_back(&m_step);
    }
    // The window goes while the rows still exist, since the fixture's members are destroyed only
    // after TearDown. Pumping afterwards clears leftover messages before the next test.
    void TearDown() override
    {
        m_host.DestroyWindow();
        PumpMessages();
    }
    void Child(const char* cls, int id, int x, int y, int w, int h, DWORD style)
    {
        HWND child = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, m_host.m_hWnd,
                                     (HMENU)(UINT_PTR)id, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(child, nullptr) << cls;
    }
    // The red row as the palette view sets it up: bar, edit and up-down, black to red.
    void InitRedRow(int min = 0, int max = 31, int value = 0)
    {
        ASSERT_TRUE(m_row.Init(&m_host, kNotifyId, kBoxId, -1, kSpinId, kEditId, kBarId, RGB(255, 0, 0), min,
                               max, value));
        // RDW_UPDATENOW paints at once instead of waiting for a message loop, so the pixels can be
        // read straight after this call.
        RedrawWindow(m_host.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        // Drops whatever the set-up itself reported, so that the counts in the tests cover only
        // their own actions.
        m_host.reports.clear();
    }
    // The client x of the middle of a bar cell.
    int CellX(int index) const
    {
        const RECT strip = m_row.GetBar()->StripRect();
        const int length = strip.right - strip.left;
        // The middle of cell i is (2i + 1) / 2N of the strip length. For a strip 256 long with 32
        // cells, cell 20 lies at 41 x 256 / 64 = 164 from its left end. Multiplying before
        // dividing keeps the precision of the integer arithmetic.
        return strip.left + (2 * index + 1) * length / (2 * m_row.CellCount());
    }
    static COLORREF PixelOf(HWND window, int x, int y)
    {
        HDC dc = GetDC(window);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return c;
    }
    static std::string Text(HWND window)
    {
        char text[64] = {};
        GetWindowTextA(window, text, 63);
        return text;
    }
    HWND Item(int id) const { return GetDlgItem(m_host.m_hWnd, id); }

    // Declared before the rows, so it is destroyed after them; its list holds pointers to them and
    // is not to be used once they are gone.
    CRowHost m_host;
    CColorCtrl m_row;
    CColorCtrl m_step;
};

// Before a successful Init the setters return FALSE, no control id is claimed and nothing is
// reported. An Init without a parent window fails as well.
TEST_F(ColorCtrlTest, RowIsInertUntilInitialised)
{
    EXPECT_FALSE(m_row.SetValue(5, 1, TRUE));
    EXPECT_FALSE(m_row.SetRange(0, 31));
    EXPECT_FALSE(m_row.OwnsId(kBarId));
    EXPECT_FALSE(m_row.Init(nullptr, kNotifyId, -1, -1, kSpinId, kEditId, kBarId, 0, 0, 31, 0));
    EXPECT_TRUE(m_host.reports.empty());
}

TEST_F(ColorCtrlTest, BarAndBoxDrawTheQuantisedGradient)
{
    InitRedRow();
    const RECT strip = m_row.GetBar()->StripRect();
    const int y = strip.top + 2;
    HWND bar = Item(kBarId);
    // Cell 31 is the end colour, cell 16 is 255 x 16 / 31 = 131 quantised to 132, cell 0 black.
    const struct {
        int index;
        COLORREF colour;
    } cells[] = {{0, RGB(0, 0, 0)}, {16, RGB(0x84, 0, 0)}, {31, RGB(255, 0, 0)}};
    for (const auto& cell : cells)
        EXPECT_EQ(PixelOf(bar, CellX(cell.index), y), cell.colour) << cell.index;
    // The box shows the same strip over its whole width: 8 pixels per cell.
    HWND box = Item(kBoxId);
    // The offset of 4 hits the middle of an 8 pixel cell: cell 16 is read at x = 132.
    for (const auto& cell : cells)
        EXPECT_EQ(PixelOf(box, cell.index * 8 + 4, 5), cell.colour) << cell.index;
    EXPECT_EQ(m_row.GetGradientColor(16, 32), RGB(0x84, 0, 0));
    // A one-cell gradient takes the start colour instead of dividing by zero.
    EXPECT_EQ(m_row.GetGradientColor(0, 1), RGB(0, 0, 0));
}

TEST_F(ColorCtrlTest, HueBarShowsTheSextants)
{
    // The range 0 to 1535 gives one cell to each hue step, six sextants of 256. The bar is far
    // narrower than that, so many cells share one pixel.
    InitRedRow(0, 1535, 0);
    ASSERT_TRUE(m_row.SetColorModel(1));
    ASSERT_TRUE(m_row.SetHueMode(TRUE));
    // The bar was last painted before the model and hue mode were set, so it is redrawn here
    // before its pixels are read.
    RedrawWindow(Item(kBarId), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const int y = m_row.GetBar()->StripRect().top + 2;
    const struct {
        int hue;
        COLORREF colour;
    } cells[] = {{0, RGB(255, 0, 0)}, {512, RGB(0, 255, 0)}, {1024, RGB(0, 0, 255)}};
    for (const auto& cell : cells) {
        const COLORREF c = PixelOf(Item(kBarId), CellX(cell.hue), y);
        // Within a few steps of the pure colour (one pixel covers about six hue steps).
        EXPECT_NEAR(GetRValue(c), GetRValue(cell.colour), 40) << cell.hue;
        EXPECT_NEAR(GetGValue(c), GetGValue(cell.colour), 40) << cell.hue;
        EXPECT_NEAR(GetBValue(c), GetBValue(cell.colour), 40) << cell.hue;
    }
}

TEST_F(ColorCtrlTest, DraggingOnTheBarReportsWhileHeldAndOnRelease)
{
    InitRedRow();
    HWND bar = Item(kBarId);
    const int y = 6;
    SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(CellX(20), y));
    // The press captures the mouse, so that the bar goes on receiving moves when the pointer
    // leaves it; the release must give the capture back.
    EXPECT_EQ(GetCapture(), bar);
    SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(CellX(25), y));
    // The release lands on cell 26, not on 25 where the last move ended. This shows that the final
    // report takes the position of the release itself.
    SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(CellX(26), y));
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_EQ(m_host.reports.size(), 3u);
    // Each pair is the detail and the value: two reports while the button is held, then the final
    // one.
    const int expected[3][2] = {{0, 20}, {0, 25}, {1, 26}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_host.reports[i].code, (UINT)ColorNotifyValue);
        EXPECT_EQ(m_host.reports[i].id, kNotifyId);
        EXPECT_EQ(m_host.reports[i].detail, expected[i][0]);
        EXPECT_EQ(m_host.reports[i].value, expected[i][1]);
    }
    // One drag has to bring the row's value, the bar, the edit text and the up-down into step,
    // since each keeps its own copy of the number.
    EXPECT_EQ(m_row.GetValue(), 26);
    EXPECT_EQ(m_row.GetBar()->GetCurrent(), 26);
    EXPECT_EQ(Text(Item(kEditId)), "26");
    EXPECT_EQ(m_row.GetSpin()->GetPos32(), 26);
    // The arrow's outline (button text colour) now sits under cell 26 and not under cell 0.
    RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client;
    GetClientRect(bar, &client);
    // Counts outline pixels on the bottom client row, from 6 left to 6 right of x. More than 3
    // hits means the arrow stands there; none means it has left.
    auto outlineNear = [&](int x) {
        int hits = 0;
        for (int dx = -6; dx <= 6; ++dx)
            hits += PixelOf(bar, x + dx, client.bottom - 1) == GetSysColor(COLOR_BTNTEXT);
        return hits;
    };
    EXPECT_GT(outlineNear(CellX(26)), 3);
    EXPECT_EQ(outlineNear(CellX(2)), 0);
}

TEST_F(ColorCtrlTest, RelativeRangeMapsIndexToSignedValue)
{
    InitRedRow(-31, 31, 0);
    // Both ends count: 31 - (-31) + 1 = 63 cells. The index is the value less the minimum, so -31
    // is cell 0, 0 is cell 31 and 31 is cell 62.
    EXPECT_EQ(m_row.CellCount(), 63);
    EXPECT_EQ(m_row.IndexOfValue(-31), 0);
    EXPECT_EQ(m_row.IndexOfValue(31), 62);
    HWND bar = Item(kBarId);
    // A press at the far left picks cell 0, which is reported as the value -31 and not as the
    // index.
    SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 6));
    SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(1, 6));
    // Press and release each report, even though the pointer did not move between them.
    ASSERT_EQ(m_host.reports.size(), 2u);
    EXPECT_EQ(m_host.reports[1].value, -31);
    EXPECT_EQ(m_row.GetValue(), -31);
    // Values outside the range are clamped.
    m_host.reports.clear();
    m_row.SetValue(99, 1, TRUE);
    ASSERT_EQ(m_host.reports.size(), 1u);
    EXPECT_EQ(m_host.reports[0].value, 31);
}

TEST_F(ColorCtrlTest, EditCommitsOnFocusLossOnlyWhenChanged)
{
    InitRedRow(0, 31, 4);
    HWND edit = Item(kEditId);
    // The edit must hold the focus first, because it is losing the focus that commits the text.
    SetFocus(edit);
    // Reading stops at the first character that is not a digit, so 12x counts as 12, and the
    // commit writes the cleaned number back.
    SetWindowTextA(edit, "12x");
    SetFocus(Item(kOtherEditId));
    ASSERT_EQ(m_host.reports.size(), 1u);
    EXPECT_EQ(m_host.reports[0].value, 12);
    EXPECT_EQ(m_host.reports[0].detail, 1);
    EXPECT_EQ(Text(edit), "12");
    // The same number again only rewrites the text.
    m_host.reports.clear();
    SetFocus(edit);
    // 012 reads as 12, which the row already holds, so nothing is reported but the text is still
    // tidied.
    SetWindowTextA(edit, "012");
    SetFocus(Item(kOtherEditId));
    EXPECT_TRUE(m_host.reports.empty());
    EXPECT_EQ(Text(edit), "12");
    // No digits commit 0; Enter-style commits go through CommitEdit.
    SetWindowTextA(edit, "abc");
    EXPECT_TRUE(m_row.IsEditControl(CWnd::FromHandle(edit)));
    EXPECT_FALSE(m_row.IsEditControl(CWnd::FromHandle(Item(kOtherEditId))));
    // The edit does not have the focus here, so no focus loss will commit the text. The value goes
    // from 12 to 0, a change, and therefore gives a report.
    m_row.CommitEdit(TRUE, TRUE);
    ASSERT_EQ(m_host.reports.size(), 1u);
    EXPECT_EQ(m_host.reports[0].value, 0);
}

TEST_F(ColorCtrlTest, SpinStepReportsOnceAndReleaseReportsTheFinalValue)
{
    InitRedRow(0, 31, 10);
    HWND spin = Item(kSpinId);
    RECT client;
    GetClientRect(spin, &client);
    // The upper half of a vertical up-down steps up.
    SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right / 2, 2));
    // The release follows with no message loop in between, so the up-down's repeat timer cannot
    // fire and there is exactly one step, from 10 to 11. The release repeats that value with
    // detail 1 as the final one.
    SendMessage(spin, WM_LBUTTONUP, 0, MAKELPARAM(client.right / 2, 2));
    ASSERT_EQ(m_host.reports.size(), 2u);
    EXPECT_EQ(m_host.reports[0].detail, 0);
    EXPECT_EQ(m_host.reports[0].value, 11);
    EXPECT_EQ(m_host.reports[1].detail, 1);
    EXPECT_EQ(m_host.reports[1].value, 11);
    EXPECT_EQ(m_row.GetSpin()->GetPos32(), 11);
    EXPECT_EQ(Text(Item(kEditId)), "11");
}

TEST_F(ColorCtrlTest, StepRowReportsSignedClicksAndZeroOnRelease)
{
    // This row has only an up-down; -1 stands in the places of the box, the edit and the bar. It
    // reports steps, not a position.
    ASSERT_TRUE(m_step.Init(&m_host, 4104, -1, -1, kStepSpinId, -1, -1, 0, -31, 31, 0));
    HWND spin = Item(kStepSpinId);
    RECT client;
    GetClientRect(spin, &client);
    // Two pixels above the bottom edge lies in the lower half of the up-down, which steps down and
    // so reports -1.
    SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right / 2, client.bottom - 2));
    SendMessage(spin, WM_LBUTTONUP, 0, MAKELPARAM(client.right / 2, client.bottom - 2));
    ASSERT_EQ(m_host.reports.size(), 2u);
    EXPECT_EQ(m_host.reports[0].id, 4104);
    EXPECT_EQ(m_host.reports[0].value, -1);
    EXPECT_EQ(m_host.reports[0].detail, 0);
    // The release carries no step of its own, so a receiver that adds up the values is not moved a
    // second time.
    EXPECT_EQ(m_host.reports[1].value, 0);
    EXPECT_EQ(m_host.reports[1].detail, 1);
}

TEST_F(ColorCtrlTest, NumberBarReportsOldValueAndHonoursItsEnableState)
{
    ASSERT_TRUE(m_row.Init(&m_host, 4106, -1, -1, -1, -1, kBarId, 0, 0, 15, 3));
    ASSERT_TRUE(m_row.SetBarStyle(CColorArrowExCtrl::StyleSunken | CColorArrowExCtrl::StyleRaisedArrow));
    ASSERT_TRUE(m_row.SetNumberMode(TRUE));
    // In enable state 1 the bar ignores the mouse: press and release leave the report list empty.
    // State 2 lets the same press through.
    ASSERT_TRUE(m_row.SetNumberEnable(1));
    m_host.reports.clear();
    HWND bar = Item(kBarId);
    SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 6));
    SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(200, 6));
    EXPECT_TRUE(m_host.reports.empty());
    ASSERT_TRUE(m_row.SetNumberEnable(2));
    SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 6));
    // Both reports come from the press alone, in a fixed order: the old value 3 first, then the
    // new one, so the receiver knows what is being replaced before it changes.
    ASSERT_EQ(m_host.reports.size(), 2u);
    EXPECT_EQ(m_host.reports[0].code, (UINT)ColorNotifyOldValue);
    EXPECT_EQ(m_host.reports[0].value, 3);
    EXPECT_EQ(m_host.reports[1].code, (UINT)ColorNotifyValue);
    // The expected value is asked of the bar itself, so the test does not depend on where the
    // strip's edges lie.
    EXPECT_EQ(m_host.reports[1].value, m_row.GetBar()->IndexFromPoint(200, 6));
    // Ends the drag begun above, so the bar is not left in the middle of one when its window is
    // destroyed.
    SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(200, 6));
}

TEST_F(ColorCtrlTest, GradientBoxDragReportsIndexAndColour)
{
    InitRedRow();
    m_row.SetStartEndColors(RGB(0, 0, 0), RGB(0, 0, 255));
    // Widget reports from the box reach the row; the row reports the value.
    HWND box = Item(kBoxId);
    // x = 8 x 31 + 3 = 251 lies in the last cell, as 251 / 8 = 31 in whole numbers.
    SendMessage(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8 * 31 + 3, 5));
    EXPECT_TRUE(m_row.GetBox()->IsDragging());
    SendMessage(box, WM_LBUTTONUP, 0, MAKELPARAM(8 * 31 + 3, 5));
    EXPECT_FALSE(m_row.GetBox()->IsDragging());
    ASSERT_EQ(m_host.reports.size(), 2u);
    EXPECT_EQ(m_host.reports[0].value, 31);
    EXPECT_EQ(m_host.reports[1].detail, 1);
    // With -1 as the count, index 31 gives the new end colour, as the last of the row's 32 cells
    // does.
    EXPECT_EQ(m_row.GetGradientColor(31, -1), RGB(0, 0, 255));
}

}  // namespace
