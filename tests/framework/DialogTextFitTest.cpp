// Fitting a dialog's texts to the font its controls draw with, when that font is far wider than
// the one the layout was made for: each label, check box, button and frame caption grows to
// what its text needs, into the free room beside it or by moving the controls to its right
// along, never past the frame it lies in and never over another control.
#include "framework/DialogTextFit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// A page of controls placed by hand, all drawn in a wide face.
class DialogTextFit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_page = ::CreateWindowExA(WS_EX_CONTROLPARENT, "#32770", "", WS_POPUP, 0, 0, 500, 200, nullptr,
                                   nullptr, nullptr, nullptr);
        ASSERT_NE(m_page, nullptr);
        m_font =
            ::CreateFontA(-20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
        ASSERT_NE(m_font, nullptr);
    }
    void TearDown() override
    {
        ::DestroyWindow(m_page);
        ::DeleteObject(m_font);
    }

    HWND Add(const char* className, const char* text, DWORD style, int x, int y, int width, int height)
    {
        HWND control = ::CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                                         height, m_page, nullptr, nullptr, nullptr);
        EXPECT_NE(control, nullptr) << text;
        ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        m_controls.push_back(control);
        return control;
    }
    static RECT Place(HWND control)
    {
        RECT rect = {};
        ::GetWindowRect(control, &rect);
        ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // The text's width in the wide face, "&" marks left out.
    int Width(const char* text) const
    {
        HDC dc = ::GetDC(m_page);
        HGDIOBJ old = ::SelectObject(dc, m_font);
        RECT box = {0, 0, 0, 0};
        ::DrawTextA(dc, text, -1, &box, DT_CALCRECT | DT_SINGLELINE);
        ::SelectObject(dc, old);
        ::ReleaseDC(m_page, dc);
        return box.right - box.left;
    }
    // No two controls (but a frame and what lies in it) overlap.
    void ExpectNoOverlaps(const std::vector<HWND>& frames) const
    {
        for (size_t a = 0; a < m_controls.size(); ++a)
            for (size_t b = a + 1; b < m_controls.size(); ++b) {
                bool frame = false;
                for (HWND f : frames)
                    frame = frame || f == m_controls[a] || f == m_controls[b];
                RECT ra = Place(m_controls[a]), rb = Place(m_controls[b]), both;
                EXPECT_TRUE(frame || !::IntersectRect(&both, &ra, &rb)) << a << " and " << b;
            }
    }

    HWND m_page = nullptr;
    HFONT m_font = nullptr;
    std::vector<HWND> m_controls;
};

TEST_F(DialogTextFit, ALabelGrowsAndMovesTheComboBesideItAlong)
{
    HWND label = Add("Static", "Priority during Common Mode:", SS_LEFT, 10, 10, 120, 20);
    HWND combo = Add("ComboBox", "", CBS_DROPDOWNLIST, 134, 8, 50, 100);
    const int comboWidth = Place(combo).right - Place(combo).left;
    EXPECT_GT(FitDialogTexts(m_page), 0);
    EXPECT_GE(Place(label).right - Place(label).left, Width("Priority during Common Mode:"));
    EXPECT_EQ(Place(label).left, 10);
    EXPECT_EQ(Place(combo).right - Place(combo).left, comboWidth);
    EXPECT_GT(Place(combo).left, Place(label).right);
    ExpectNoOverlaps({});
}

TEST_F(DialogTextFit, ACheckBoxAtTheEdgeOfItsFrameGrowsIntoTheRoomOnItsLeftAndStaysInside)
{
    HWND frame = Add("Button", "", BS_GROUPBOX, 5, 5, 390, 100);
    HWND left = Add("Button", "&Show", BS_AUTOCHECKBOX, 12, 30, 80, 20);
    HWND check = Add("Button", "Auto Priority Setting", BS_AUTOCHECKBOX, 240, 30, 140, 20);
    FitDialogTexts(m_page);
    const RECT placed = Place(check);
    EXPECT_GE(placed.right - placed.left,
              ::GetSystemMetrics(SM_CXMENUCHECK) + Width("Auto Priority Setting"));
    EXPECT_LE(placed.right, Place(frame).right);
    EXPECT_GE(Place(left).right - Place(left).left, ::GetSystemMetrics(SM_CXMENUCHECK) + Width("Show"));
    ExpectNoOverlaps({frame});
}

TEST_F(DialogTextFit, ACentredHeadGrowsOnBothSidesAndAFittingTextStaysAsItIs)
{
    HWND head = Add("Static", "Viewer\nSetting", SS_CENTER, 150, 10, 60, 50);
    HWND fits = Add("Static", "BG", SS_CENTER, 10, 10, 100, 20);
    const RECT before = Place(head);
    FitDialogTexts(m_page);
    const RECT after = Place(head);
    EXPECT_GE(after.right - after.left, Width("Setting"));
    EXPECT_LT(after.left, before.left);
    EXPECT_GT(after.right, before.right);
    EXPECT_EQ(Place(fits).left, 10);
    EXPECT_EQ(Place(fits).right, 110);
}

TEST_F(DialogTextFit, HiddenControlsAreLeftAsTheyAre)
{
    HWND hidden = Add("Button", "Get Viewer Value", BS_PUSHBUTTON, 10, 10, 40, 20);
    ::ShowWindow(hidden, SW_HIDE);
    EXPECT_EQ(FitDialogTexts(m_page), 0);
    EXPECT_EQ(Place(hidden).right, 50);
}

}  // namespace
