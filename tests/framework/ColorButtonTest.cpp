// The colour button on a real window: its swatch in the fill colour, the swatch moving one
// pixel right and down while the button is pushed, and which buttons it takes over when
// subclassed.
#include <gtest/gtest.h>

#include "framework/ColorButton.h"
#include "platform/WindowLayer.h"
#include "tests/support/MessagePump.h"

namespace {

const int kButtonId = 1234;
const COLORREF kFill = RGB(40, 200, 90);

class ColorButtonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LPCTSTR className = CWnd::RegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                                   reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        ASSERT_TRUE(m_host.CreateEx(0, className, "Buttons", WS_POPUP | WS_VISIBLE, 0, 0, 300, 120, nullptr,
                                    nullptr));
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        PumpMessages();
    }
    static COLORREF PixelOf(HWND window, int x, int y)
    {
        HDC dc = GetDC(window);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return c;
    }
    // The first column (from the left) and row (from the top) in the fill colour, through
    // the middle of the button.
    static POINT SwatchCorner(HWND button)
    {
        RECT client;
        GetClientRect(button, &client);
        POINT corner = {-1, -1};
        for (int x = 0; x < client.right && corner.x < 0; ++x)
            if (PixelOf(button, x, client.bottom / 2) == kFill)
                corner.x = x;
        for (int y = 0; y < client.bottom && corner.y < 0; ++y)
            if (PixelOf(button, client.right / 2, y) == kFill)
                corner.y = y;
        return corner;
    }

    CWnd m_host;
};

}  // namespace

TEST_F(ColorButtonTest, TheSwatchShowsTheFillColourAndMovesWhilePushed)
{
    CColorButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &m_host, kButtonId));
    EXPECT_EQ(BS_OWNERDRAW, button.GetStyle() & 0xF);
    button.SetColors(RGB(0, 0, 0), kFill);  // painted at once: no message pumping here
    const POINT released = SwatchCorner(button.m_hWnd);
    ASSERT_GE(released.x, 0);
    ASSERT_GE(released.y, 0);

    button.SetState(TRUE);
    UpdateWindow(button.m_hWnd);
    const POINT pushed = SwatchCorner(button.m_hWnd);
    EXPECT_EQ(released.x + 1, pushed.x);
    EXPECT_EQ(released.y + 1, pushed.y);

    button.EnableWindow(FALSE);
    button.SetState(FALSE);
    UpdateWindow(button.m_hWnd);
    EXPECT_EQ(-1, SwatchCorner(button.m_hWnd).x) << "a disabled button shows only its frame";
}

TEST_F(ColorButtonTest, SubclassingTakesOverPlainPushButtonsOnly)
{
    struct Case {
        DWORD style;
        DWORD expectedType;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, BS_OWNERDRAW},
        {BS_DEFPUSHBUTTON, BS_DEFPUSHBUTTON},
        {BS_AUTOCHECKBOX, BS_AUTOCHECKBOX},
    };
    for (const Case& c : cases) {
        HWND plain =
            CreateWindowExA(0, "BUTTON", "&Grid", WS_CHILD | WS_VISIBLE | c.style, 10, 50, 100, 30,
                            m_host.m_hWnd, (HMENU)(UINT_PTR)kButtonId, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, plain);
        CColorButton button;
        ASSERT_TRUE(button.SubclassDlgItem(kButtonId, &m_host));
        EXPECT_EQ(c.expectedType, (DWORD)GetWindowLongA(plain, GWL_STYLE) & 0xF) << c.style;
        button.DestroyWindow();
    }
}
