// What the main frame looks like and tells a user: tool bars drawn on the button face,
// a hovered tool bar button's tip and status-bar prompt, the prompts of menu items and of
// the window menu's system commands.
#include <gtest/gtest.h>

#include "platform/Gdi.h"
#include "app/MainFrame.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "tests/app/MainFrameFixture.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The client area of a window as it is on the screen, one COLORREF per pixel.
class WindowPicture
{
public:
    explicit WindowPicture(HWND wnd)
    {
        RECT client;
        ::GetClientRect(wnd, &client);
        m_width = client.right;
        m_height = client.bottom;
        HDC source = ::GetDC(wnd);
        HDC memory = ::CreateCompatibleDC(source);
        DWORD* bits = nullptr;
        HBITMAP bitmap = CreateTopDownDib32(m_width, m_height, &bits);
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, m_width, m_height, source, 0, 0, SRCCOPY);
        ::GdiFlush();
        const DWORD* pixels = static_cast<const DWORD*>(bits);
        for (int i = 0; i < m_width * m_height; ++i)
            m_pixels.push_back(RGB((pixels[i] >> 16) & 0xFF, (pixels[i] >> 8) & 0xFF, pixels[i] & 0xFF));
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
        ::ReleaseDC(wnd, source);
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF At(int x, int y) const { return m_pixels[(size_t)(y * m_width + x)]; }
    // The share of pixels of exactly that colour in part of the picture, 0 to 1.
    double Share(COLORREF colour, const CRect& part) const
    {
        size_t count = 0, all = 0;
        for (int y = std::max(0L, part.top); y < std::min((LONG)m_height, part.bottom); ++y)
            for (int x = std::max(0L, part.left); x < std::min((LONG)m_width, part.right); ++x) {
                ++all;
                count += At(x, y) == colour ? 1 : 0;
            }
        return all == 0 ? 0 : (double)count / (double)all;
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<COLORREF> m_pixels;
};

class MainFrameLookTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_language = GetResourceLanguage();
        SetResourceLanguage(0x0409);
        m_frame = OpenMainFrame(m_app);
        ASSERT_NE(nullptr, m_frame);
        m_frame->SetWindowPos(nullptr, 0, 0, 1000, 700, SWP_NOZORDER);
        m_frame->RecalcLayout();
        ::SetForegroundWindow(m_frame->m_hWnd);
        Pump();
    }
    void TearDown() override
    {
        DestroyMainFrame(m_app, m_frame);
        SetResourceLanguage(m_language);
    }
    // Dispatches what is queued the way the program's loop does: windows see their
    // messages first (the tool bars' fly-by watches the mouse there).
    void Pump()
    {
        MSG msg;
        for (int i = 0; i < 500 && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
            if (msg.message == WM_QUIT)
                continue;
            if (!m_app.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
    }
    std::string StatusText() { return m_frame->GetStatusBar().GetPaneText(0).GetString(); }

    MessageBoxRecorder m_boxes;
    CWinApp m_app;
    CMainFrame* m_frame = nullptr;
    LANGID m_language = 0;
};

}  // namespace

TEST_F(MainFrameLookTest, ToolBarsAreDrawnOnTheButtonFaceNotOnBlack)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    for (CToolBar* bar : {(CToolBar*)&m_frame->GetStandardBar(), (CToolBar*)&m_frame->GetDrawBar(),
                          (CToolBar*)&m_frame->GetZoomBar()}) {
        ASSERT_TRUE(bar->IsWindowVisible());
        bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        Pump();
        WindowPicture picture(bar->m_hWnd);
        ASSERT_GT(picture.Width(), 100);
        ASSERT_GT(picture.Height(), 15);
        // The part of the bar the frame shows (a long row of bars may run past its edge).
        CRect visible, client;
        bar->GetWindowRect(&visible);
        m_frame->GetClientRect(&client);
        m_frame->ClientToScreen(&client);
        visible.IntersectRect(&visible, &client);
        bar->ScreenToClient(&visible);
        ASSERT_GT(visible.Width(), 100);
        // Around and between the button images the bar shows the button face.
        EXPECT_GT(picture.Share(face, visible), 0.5) << bar->GetDlgCtrlID();
        EXPECT_LT(picture.Share(RGB(0, 0, 0), visible), 0.2) << bar->GetDlgCtrlID();
        EXPECT_EQ(face, picture.At(visible.right - 2, 1)) << bar->GetDlgCtrlID();
    }
}

TEST_F(MainFrameLookTest, HoveringAToolBarButtonShowsItsTipAndItsPrompt)
{
    CToolBar& bar = m_frame->GetStandardBar();
    const int index = bar.CommandToIndex(ID_FILE_OPEN);
    ASSERT_GE(index, 0);
    CRect button;
    bar.GetItemRect(index, &button);
    CPoint point = button.CenterPoint();
    bar.ClientToScreen(&point);
    // The pointer comes from outside the bar onto the button.
    ::SetCursorPos(point.x, point.y + 200);
    Pump();
    ::SetCursorPos(point.x, point.y);
    HWND tips = bar.GetToolBarCtrl().GetToolTips();
    ASSERT_NE(nullptr, tips);
    // The tip shows after the system's delay; the wait ends as soon as it is up.
    for (int i = 0; i < 300 && !::IsWindowVisible(tips); ++i) {
        ::Sleep(10);
        Pump();
    }
    EXPECT_EQ("Open an existing document", StatusText());
    ASSERT_TRUE(::IsWindowVisible(tips));
    char text[80] = "";
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    ASSERT_TRUE(::SendMessageA(tips, TTM_GETCURRENTTOOLA, 0, (LPARAM)&tool));
    tool.lpszText = text;
    ::SendMessageA(tips, TTM_GETTEXTA, sizeof text, (LPARAM)&tool);
    EXPECT_STREQ("Open", text);

    // Leaving the bar brings the idle text back.
    ::SetCursorPos(point.x, point.y + 200);
    for (int i = 0; i < 300 && StatusText() != "Ready"; ++i) {
        ::Sleep(10);
        Pump();
    }
    EXPECT_EQ("Ready", StatusText());
    // The pointer goes to a corner where no later test opens a window.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    Pump();
}

TEST_F(MainFrameLookTest, SelectingAMenuItemShowsItsPromptAndClosingTheMenuTheIdleText)
{
    HMENU file = ::GetSubMenu(::GetMenu(m_frame->m_hWnd), 0);
    const struct {
        UINT id;
        UINT flags;
        HMENU menu;
        const char* prompt;
    } cases[] = {
        {ID_FILE_OPEN, MF_STRING, file, "Open an existing document"},
        {ID_FILE_SAVE_AS, MF_STRING, file, "Save the active document with a new name"},
        {ID_APP_EXIT, MF_STRING, file, "Quit the program; documents with changes ask to be saved"},
        {ID_FILE_MRU_FILE1, MF_STRING, file, "Open this document"},
        {SC_RESTORE, MF_STRING | MF_SYSMENU, ::GetSystemMenu(m_frame->m_hWnd, FALSE),
         "Restore the window to normal size"},
        {SC_CLOSE, MF_STRING | MF_SYSMENU, ::GetSystemMenu(m_frame->m_hWnd, FALSE),
         "Close the active window"},
    };
    for (const auto& c : cases) {
        m_frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(c.id, c.flags), (LPARAM)c.menu);
        EXPECT_EQ(c.prompt, StatusText()) << c.id;
    }
    m_frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ("Ready", StatusText());
}
