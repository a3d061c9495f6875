// Tool tips for child windows: enabling them makes the window and its children tools of the
// thread's shared tip control, which asks the window for their texts; disabling removes them.
#include <gtest/gtest.h>

#include "platform/Wnd.h"
#include "support/MessagePump.h"

#include <commctrl.h>

namespace {

class TipOwner : public CWnd
{
public:
    int asked = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && ((NMHDR*)lParam)->code == TTN_NEEDTEXTA) {
            ++asked;
            ((NMTTDISPINFOA*)lParam)->lpszText = const_cast<char*>("tip");
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(ToolTipsTest, EnablingMakesTheWindowAndItsChildrenToolsUntilDisabled)
{
    TipOwner owner;
    LPCTSTR className = CWnd::RegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(
        owner.CreateEx(0, className, "tips", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    HWND child = ::CreateWindowExA(0, "STATIC", "child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, owner.m_hWnd,
                                   nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(child, nullptr);
    HWND tip = CWnd::GetToolTipWindow();
    ASSERT_NE(tip, nullptr);
    const int before = (int)::SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0);
    EXPECT_TRUE(owner.EnableToolTips(TRUE));
    EXPECT_EQ((int)::SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), before + 2);
    // Enabling again adds nothing twice.
    EXPECT_TRUE(owner.EnableToolTips(TRUE));
    EXPECT_EQ((int)::SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), before + 2);
    // The text of a child's tool is asked of the window.
    char text[80] = "";
    TTTOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.hwnd = owner.m_hWnd;
    info.uId = (UINT_PTR)child;
    info.lpszText = text;
    ::SendMessageA(tip, TTM_GETTEXTA, sizeof text, (LPARAM)&info);
    EXPECT_STREQ(text, "tip");
    EXPECT_GE(owner.asked, 1);
    EXPECT_TRUE(owner.EnableToolTips(FALSE));
    EXPECT_EQ((int)::SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), before);
    owner.DestroyWindow();
    PumpMessages();
}

}  // namespace
