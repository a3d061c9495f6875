// The owner-drawn tab strip on a real window: the item protocol, the selection
// notifications its parent sees, the layout that shares the width among tabs that do not
// fit, tips for cut tabs, the tear-off distance of a press, and the painted strip.
#include <gtest/gtest.h>

#include "framework/TabCtrlEx.h"
#include "platform/WindowLayer.h"

#include <string>
#include <vector>

namespace {

const UINT kStripId = 100;

// A parent that records the strip's notifications and its press and tear-off calls.
class CStripParent : public CWnd, public ITabStripOwner
{
public:
    std::vector<std::string> log;
    CPoint tearOffPoint;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == (UINT)TCN_SELCHANGING)
            log.push_back("changing " + std::to_string(header->idFrom));
        else if (header->code == (UINT)TCN_SELCHANGE)
            log.push_back("changed " + std::to_string(header->idFrom));
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
    void OnTabStripPressed(CTabCtrlEx*) override { log.push_back("pressed"); }
    void OnTabStripTearOff(CTabCtrlEx*, CPoint screenPoint) override
    {
        log.push_back("tear off");
        tearOffPoint = screenPoint;
    }
};

class TabCtrlExTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LPCTSTR className = CWnd::RegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                                   reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(m_parent.CreateEx(0, className, "Strip", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr,
                                      nullptr));
        ASSERT_TRUE(m_strip.Create(WS_VISIBLE, CRect(0, 0, 300, 100), &m_parent, kStripId));
    }
    void TearDown() override
    {
        m_strip.DestroyWindow();
        m_parent.DestroyWindow();
    }
    int Insert(int index, const char* text, LPARAM data = 0)
    {
        TCITEMA item = {};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<char*>(text);
        item.lParam = data;
        return m_strip.InsertItem(index, &item);
    }
    CString TextOf(int index)
    {
        char buffer[64] = "";
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = sizeof(buffer);
        return m_strip.GetItem(index, &item) ? CString(buffer) : CString("<none>");
    }
    int TextWidth(const char* text)
    {
        CClientDC dc(&m_strip);
        CFont* old = dc.SelectObject(CFont::FromHandle((HFONT)GetStockObject(DEFAULT_GUI_FONT)));
        const int width = dc.GetTextExtent(text).cx;
        dc.SelectObject(old);
        return width;
    }
    int FontHeight()
    {
        CClientDC dc(&m_strip);
        CFont* old = dc.SelectObject(CFont::FromHandle((HFONT)GetStockObject(DEFAULT_GUI_FONT)));
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc.GetSafeHdc(), &metrics);
        dc.SelectObject(old);
        return metrics.tmHeight;
    }
    void Mouse(UINT message, int x, int y, WPARAM keys = 0)
    {
        m_strip.SendMessage(message, keys, MAKELPARAM(x, y));
    }

    CStripParent m_parent;
    CTabCtrlEx m_strip;
};

TEST_F(TabCtrlExTest, KeepsTextsDataAndImagesAsTheMaskAsks)
{
    CFont font;
    LOGFONTA logFont = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(logFont), &logFont);
    ASSERT_TRUE(font.CreateFontIndirect(&logFont));
    m_strip.SetFont(&font, FALSE);

    EXPECT_EQ(Insert(-1, "alpha", 0x100000001LL), 0);
    EXPECT_EQ(Insert(7, "beta", 2), 1);  // beyond the end appends
    EXPECT_EQ(Insert(0, "first", 3), 0);
    EXPECT_EQ(m_strip.GetItemCount(), 3);
    EXPECT_STREQ(TextOf(0), "first");
    EXPECT_STREQ(TextOf(2), "beta");

    TCITEMA item = {};
    item.mask = TCIF_PARAM | TCIF_IMAGE;
    ASSERT_TRUE(m_strip.GetItem(1, &item));
    EXPECT_EQ(item.lParam, (LPARAM)0x100000001LL);
    EXPECT_EQ(item.iImage, -1);

    char small[4] = "";
    item = {};
    item.mask = TCIF_TEXT;
    item.pszText = small;
    item.cchTextMax = sizeof(small);
    ASSERT_TRUE(m_strip.GetItem(1, &item));
    EXPECT_STREQ(small, "alp");  // cut to the caller's buffer

    item = {};
    item.mask = TCIF_IMAGE;
    item.iImage = 4;
    ASSERT_TRUE(m_strip.SetItem(2, &item));
    item.iImage = 0;
    ASSERT_TRUE(m_strip.GetItem(2, &item));
    EXPECT_EQ(item.iImage, 4);
    EXPECT_STREQ(TextOf(2), "beta");  // the text stays when the mask leaves it out

    EXPECT_FALSE(m_strip.GetItem(3, &item));
    EXPECT_FALSE(m_strip.SetItem(-1, &item));
    EXPECT_FALSE(m_strip.DeleteItem(3));
    CRect rect;
    EXPECT_FALSE(m_strip.GetItemRect(3, &rect));
}

TEST_F(TabCtrlExTest, SelectionChangesAreAnnouncedToTheParent)
{
    const std::string id = std::to_string(kStripId);
    Insert(-1, "one");
    // The first tab becomes the selection; there was none, so only "changed".
    EXPECT_EQ(m_parent.log, (std::vector<std::string>{"changed " + id}));
    EXPECT_EQ(m_strip.GetCurSel(), 0);
    Insert(-1, "two");
    Insert(-1, "three");
    m_parent.log.clear();

    EXPECT_EQ(m_strip.SetCurSel(0), 0);
    EXPECT_TRUE(m_parent.log.empty());  // selecting the selected tab says nothing

    EXPECT_EQ(m_strip.SetCurSel(2), 0);
    EXPECT_EQ(m_parent.log, (std::vector<std::string>{"changing " + id, "changed " + id}));
    m_parent.log.clear();

    EXPECT_EQ(m_strip.SetCurSel(5), -1);  // beyond the tabs: nothing
    EXPECT_EQ(m_strip.GetCurSel(), 2);
    EXPECT_TRUE(m_parent.log.empty());

    // Removing the selected last tab: the last remaining tab is selected and announced.
    ASSERT_TRUE(m_strip.DeleteItem(2));
    EXPECT_EQ(m_strip.GetCurSel(), 1);
    EXPECT_EQ(m_parent.log, (std::vector<std::string>{"changing " + id, "changed " + id}));
    m_parent.log.clear();

    // Removing an unselected tab says nothing.
    ASSERT_TRUE(m_strip.DeleteItem(0));
    EXPECT_TRUE(m_parent.log.empty());
    EXPECT_EQ(m_strip.GetCurSel(), 0);
    EXPECT_STREQ(TextOf(0), "two");

    // The last tab going leaves no selection and no "changed".
    ASSERT_TRUE(m_strip.DeleteAllItems());
    EXPECT_EQ(m_strip.GetCurSel(), -1);
    EXPECT_EQ(m_parent.log, (std::vector<std::string>{"changing " + id}));
}

TEST_F(TabCtrlExTest, TabsInsertedOrRemovedBeforeTheSelectionKeepTheSelectedTab)
{
    Insert(-1, "a", 1);
    Insert(-1, "b", 2);
    Insert(-1, "c", 3);
    m_strip.SetCurSel(2);
    m_parent.log.clear();
    auto selectedData = [this]() {
        TCITEMA item = {};
        item.mask = TCIF_PARAM;
        return m_strip.GetItem(m_strip.GetCurSel(), &item) ? item.lParam : (LPARAM)-1;
    };

    Insert(1, "z", 26);
    EXPECT_EQ(m_strip.GetCurSel(), 3);
    EXPECT_EQ(selectedData(), 3);  // still "c"

    ASSERT_TRUE(m_strip.DeleteItem(0));
    EXPECT_EQ(m_strip.GetCurSel(), 2);
    EXPECT_EQ(selectedData(), 3);
    EXPECT_TRUE(m_parent.log.empty());

    // A tab inserted at the selection's place becomes the selected tab.
    Insert(2, "y", 25);
    EXPECT_EQ(selectedData(), 25);
}

TEST_F(TabCtrlExTest, TabsThatFitKeepTheirWidthAndTabsThatDoNotShareTheStrip)
{
    const int h = FontHeight();
    Insert(-1, "ab");
    Insert(-1, "cdef");
    CRect first, second;
    ASSERT_TRUE(m_strip.GetItemRect(0, &first));
    ASSERT_TRUE(m_strip.GetItemRect(1, &second));
    EXPECT_EQ(first, CRect(1, 0, 1 + TextWidth("ab") + 9, h + 7));
    EXPECT_EQ(second, CRect(first.right, 0, first.right + TextWidth("cdef") + 9, h + 7));
    EXPECT_FALSE(m_strip.IsItemTruncated(0));
    EXPECT_EQ(m_strip.HitTest(second.CenterPoint()), 1);
    EXPECT_EQ(m_strip.HitTest(CPoint(second.right + 5, 2)), -1);

    // Three tabs whose texts do not fit: available width 300 - 2 - 1 = 297, share 99.
    const char* longText = "a rather long caption for a docking window";
    const char* shortText = "x";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(longText);
    m_strip.SetItem(0, &item);
    m_strip.SetItem(1, &item);
    Insert(-1, shortText);
    ASSERT_GT(2 * (TextWidth(longText) + 9), 297);
    struct Case {
        int index;
        int width;
        BOOL truncated;
    };
    const Case cases[] = {
        {0, 99, TRUE},
        {1, 99, TRUE},
        {2, TextWidth(shortText) + 9, FALSE},
    };
    int x = 1;
    for (const Case& c : cases) {
        CRect rect;
        ASSERT_TRUE(m_strip.GetItemRect(c.index, &rect));
        EXPECT_EQ(rect, CRect(x, 0, x + c.width, h + 6)) << c.index;
        EXPECT_EQ(m_strip.IsItemTruncated(c.index), c.truncated) << c.index;
        x += c.width;
    }

    // Only a cut tab shows a tip, with its whole text.
    CRect cut, whole;
    m_strip.GetItemRect(0, &cut);
    m_strip.GetItemRect(2, &whole);
    EXPECT_STREQ(m_strip.GetTipText(cut.CenterPoint()), longText);
    EXPECT_STREQ(m_strip.GetTipText(whole.CenterPoint()), "");

    // The tip control asks the strip for the text under the pointer.
    CPoint screen = cut.CenterPoint();
    m_strip.ClientToScreen(&screen);
    ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = m_strip.GetToolTip().m_hWnd;
    info.hdr.code = TTN_GETDISPINFOA;
    m_strip.SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, longText);
}

TEST_F(TabCtrlExTest, PressSelectsTheTabAndOnlyAMoveBeyondSixteenPixelsTearsOff)
{
    Insert(-1, "one");
    Insert(-1, "two");
    CRect second;
    m_strip.GetItemRect(1, &second);
    const CPoint press = second.CenterPoint();
    m_parent.log.clear();

    Mouse(WM_LBUTTONDOWN, press.x, press.y, MK_LBUTTON);
    EXPECT_EQ(m_strip.GetCurSel(), 1);
    EXPECT_EQ(CWnd::GetCapture(), &m_strip);
    EXPECT_TRUE(m_strip.IsDragPending());
    ASSERT_GE(m_parent.log.size(), 1u);
    EXPECT_EQ(m_parent.log.front(), "pressed");  // before the tab is selected

    Mouse(WM_MOUSEMOVE, press.x + 16, press.y - 16, MK_LBUTTON);
    EXPECT_TRUE(m_strip.IsDragPending());
    EXPECT_EQ(m_parent.log.back(), "changed " + std::to_string(kStripId));

    Mouse(WM_MOUSEMOVE, press.x + 3, press.y + 17, MK_LBUTTON);
    EXPECT_FALSE(m_strip.IsDragPending());
    EXPECT_EQ(m_parent.log.back(), "tear off");
    EXPECT_NE(CWnd::GetCapture(), &m_strip);
    CPoint expected(press.x + 3, press.y + 17);
    m_strip.ClientToScreen(&expected);
    EXPECT_EQ(m_parent.tearOffPoint, expected);

    // A press released without moving far ends the drag without tearing off.
    m_parent.log.clear();
    Mouse(WM_LBUTTONDOWN, press.x, press.y, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, press.x + 2, press.y);
    EXPECT_FALSE(m_strip.IsDragPending());
    EXPECT_EQ(m_parent.log, (std::vector<std::string>{"pressed"}));

    // The right button selects without starting a drag.
    CRect first;
    m_strip.GetItemRect(0, &first);
    Mouse(WM_RBUTTONDOWN, first.CenterPoint().x, first.CenterPoint().y, MK_RBUTTON);
    EXPECT_EQ(m_strip.GetCurSel(), 0);
    EXPECT_FALSE(m_strip.IsDragPending());
}

TEST_F(TabCtrlExTest, ACutTextEndsWithTheFirstPrefixThatNoLongerFitsAndThePoints)
{
    CClientDC dc(&m_strip);
    CFont* old = dc.SelectObject(CFont::FromHandle((HFONT)GetStockObject(DEFAULT_GUI_FONT)));
    const CString text = "Properties window";
    const int prefixWidth = dc.GetTextExtent("Prop...   ").cx;
    struct Case {
        int width;
        const char* shown;
    };
    const Case cases[] = {
        {dc.GetTextExtent(text).cx, "Properties window"},  // fits exactly
        {prefixWidth, "Prope...   "},                      // "Prop..." fits, one more letter does not
        {prefixWidth - 1, "Prop...   "},
        {1, "P...   "},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CTabCtrlEx::FitTabText(&dc, text, c.width), c.shown) << c.width;
    dc.SelectObject(old);
}

// Draws the strip into a bitmap prefilled with a marker colour.
class StripPicture
{
public:
    StripPicture(CTabCtrlEx& strip, COLORREF marker) : m_width(300), m_height(100)
    {
        CClientDC screen(&strip);
        m_dc.CreateCompatibleDC(&screen);
        m_bitmap.CreateCompatibleBitmap(&screen, m_width, m_height);
        m_old = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, m_width, m_height, marker);
        strip.DrawStrip(&m_dc);
    }
    ~StripPicture() { m_dc.SelectObject(m_old); }
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }

private:
    int m_width, m_height;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

TEST_F(TabCtrlExTest, OneTabPaintsNothingAndTwoTabsPaintTheStrip)
{
    const COLORREF marker = RGB(1, 2, 3);
    Insert(-1, "only");
    {
        StripPicture picture(m_strip, marker);
        EXPECT_EQ(picture.At(5, 5), marker);
        EXPECT_EQ(picture.At(250, 50), marker);
    }

    Insert(-1, "second");
    CRect first, second;
    m_strip.GetItemRect(0, &first);
    m_strip.GetItemRect(1, &second);
    StripPicture picture(m_strip, marker);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(picture.At(290, 60), face);                                           // background
    EXPECT_EQ(picture.At(290, first.bottom - 1), GetSysColor(COLOR_BTNHIGHLIGHT));  // the line under the tabs
    // The selected tab (the first) is the window colour in its top row and shades towards
    // the face colour; the unselected one starts a pixel lower and is face-coloured at its foot.
    EXPECT_EQ(picture.At(first.left + 4, first.top + 2), window);
    EXPECT_EQ(picture.At(second.left + 4, second.bottom - 2), face);
    // Edges: the selected tab's left highlight is widened by two pixels.
    EXPECT_EQ(picture.At(first.left - 1, first.top + 5), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(picture.At(second.right - 1, second.top + 6), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(picture.At(second.right, second.top + 6), RGB(0, 0, 0));
}

}  // namespace
