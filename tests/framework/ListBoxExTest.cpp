// The owner-drawn list box base on a real list box of a window: each entry is drawn
// through DrawEntry with its selected state, the focus mark follows where the system asks
// for it, and the dialog item is subclassed and can take the fixed font.
#include <gtest/gtest.h>

#include "framework/ListBoxEx.h"
#include "platform/WindowLayer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const UINT kListId = 300;
const COLORREF kSelected = RGB(200, 0, 0);
const COLORREF kPlain = RGB(0, 160, 0);

class CRecordingList : public CListBoxEx
{
public:
    std::vector<std::string> log;

    void DrawEntry(int index, DWORD_PTR itemData, CDC* pDC, const RECT& rect, BOOL selected) override
    {
        log.push_back("entry " + std::to_string(index) + " " + std::to_string(itemData) +
                      (selected ? " selected" : ""));
        pDC->FillSolidRect(&rect, selected ? kSelected : kPlain);
    }
    void DrawFocus(CDC* pDC, const RECT& rect) override
    {
        log.push_back("focus");
        CListBoxEx::DrawFocus(pDC, rect);
    }
};

class ListBoxExTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LPCTSTR className = CWnd::RegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                                   reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(m_parent.CreateEx(0, className, "Lists", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                                      nullptr));
        // A plain system list box, as a dialog template would make it.
        m_hList = CreateWindowExA(
            0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 10,
            10, 200, 200, m_parent.m_hWnd, (HMENU)(UINT_PTR)kListId, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hList, nullptr);
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // Sends the parent the owner-draw request of one entry into an off-screen picture.
    void DrawRequest(CDC& dc, int index, UINT action, UINT state, const RECT& rect)
    {
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_LISTBOX;
        draw.CtlID = kListId;
        draw.itemID = (UINT)index;
        draw.itemAction = action;
        draw.itemState = state;
        draw.hwndItem = m_hList;
        draw.hDC = dc.GetSafeHdc();
        draw.rcItem = rect;
        draw.itemData = index >= 0 ? m_list.GetItemData(index) : 0;
        m_parent.SendMessage(WM_DRAWITEM, kListId, (LPARAM)&draw);
    }

    CWnd m_parent;
    HWND m_hList = nullptr;
    CRecordingList m_list;
};

TEST_F(ListBoxExTest, AttachSubclassesTheDialogItem)
{
    EXPECT_FALSE(m_list.Attach(kListId + 1, &m_parent));
    EXPECT_FALSE(m_list.Attach(kListId, nullptr));
    ASSERT_TRUE(m_list.Attach(kListId, &m_parent));
    EXPECT_EQ(m_list.m_hWnd, m_hList);
    EXPECT_EQ(m_list.GetOwnerWnd(), &m_parent);
    EXPECT_EQ(CWnd::FromHandlePermanent(m_hList), &m_list);

    m_list.SetFixedFont();
    EXPECT_EQ((HGDIOBJ)m_list.SendMessage(WM_GETFONT), GetStockObject(SYSTEM_FIXED_FONT));
}

TEST_F(ListBoxExTest, EntriesAreDrawnWithTheirSelectionAndTheFocusMarkWhereAsked)
{
    ASSERT_TRUE(m_list.Attach(kListId, &m_parent));
    for (int i = 0; i < 3; ++i) {
        m_list.AddString("entry");
        m_list.SetItemData(i, 10 + i);
    }

    CClientDC screen(&m_parent);
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 100, 100));
    CBitmap* old = dc.SelectObject(&bitmap);
    const CRect rect(0, 0, 100, 20);

    struct Case {
        UINT action;
        UINT state;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {ODA_DRAWENTIRE, 0, {"entry 1 11"}},
        {ODA_DRAWENTIRE, ODS_SELECTED | ODS_FOCUS, {"entry 1 11 selected", "focus"}},
        {ODA_SELECT,
         ODS_SELECTED | ODS_FOCUS,
         {"entry 1 11 selected"}},  // no focus mark on a selection change
        {ODA_FOCUS, ODS_FOCUS, {"entry 1 11", "focus"}},
        {ODA_FOCUS, 0, {"entry 1 11"}},  // losing the focus redraws the entry without the mark
    };
    for (const Case& c : cases) {
        m_list.log.clear();
        DrawRequest(dc, 1, c.action, c.state, rect);
        EXPECT_EQ(m_list.log, c.expected) << c.action << " " << c.state;
    }

    // An empty box asks for item -1: only the focus mark.
    m_list.log.clear();
    DrawRequest(dc, -1, ODA_FOCUS, ODS_FOCUS, rect);
    EXPECT_EQ(m_list.log, (std::vector<std::string>{"focus"}));

    // The picture: the selected colour inside, and the focus frame on the edge.
    DrawRequest(dc, 1, ODA_DRAWENTIRE, ODS_SELECTED | ODS_FOCUS, rect);
    EXPECT_EQ(dc.GetPixel(50, 10), kSelected);
    const COLORREF edge[] = {dc.GetPixel(1, 0), dc.GetPixel(2, 0)};
    for (COLORREF pixel : edge)
        EXPECT_NE(pixel, kSelected);
    dc.SelectObject(old);
}

TEST_F(ListBoxExTest, RealPaintingDrawsEveryEntryAndAPointFindsItsEntry)
{
    ASSERT_TRUE(m_list.Attach(kListId, &m_parent));
    for (int i = 0; i < 3; ++i)
        m_list.AddString("entry");
    m_list.SetCurSel(2);
    m_list.log.clear();
    m_list.Invalidate();
    m_list.UpdateWindow();
    EXPECT_NE(std::find(m_list.log.begin(), m_list.log.end(), "entry 0 0"), m_list.log.end());
    EXPECT_NE(std::find(m_list.log.begin(), m_list.log.end(), "entry 2 0 selected"), m_list.log.end());

    CRect second;
    ASSERT_NE(m_list.GetItemRect(1, &second), LB_ERR);
    BOOL outside = TRUE;
    EXPECT_EQ(m_list.ItemFromPoint(second.CenterPoint(), outside), 1u);
    EXPECT_FALSE(outside);
}

}  // namespace
