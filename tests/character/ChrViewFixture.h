// The fixture of the character view tests: a real MDI main frame with one ruler frame
// holding a character view, and helpers that send mouse and key messages and read the
// painted pixels.
#pragma once
#include "ChrDocTestSupport.h"

#include "canvas/ChrViewHost.h"
#include "character/ChrView.h"
#include "framework/MDIMeasureFrame.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"

// Ends a context menu the next time the thread's timers run, counting the menus that were
// showing then, so that a right click in a test never waits for a user.
struct ContextMenuCloser {
    ContextMenuCloser() { m_timer = SetTimer(nullptr, 0, 50, &ContextMenuCloser::OnTimer); }
    ~ContextMenuCloser() { KillTimer(nullptr, m_timer); }
    ContextMenuCloser(const ContextMenuCloser&) = delete;
    ContextMenuCloser& operator=(const ContextMenuCloser&) = delete;
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND menu = FindWindowA("#32768", nullptr);
        if (menu != nullptr && IsWindowVisible(menu))
            ++s_shown;
        EndMenu();
    }
    UINT_PTR m_timer = 0;
    static inline int s_shown = 0;
};

// The MDI main frame with one ruler frame holding a character view of a 256 x 256-dot
// 16-colour document; the built-in view host with the Pen tool and the default options.
class ChrViewTest : public testing::Test
{
public:
    void SetUp() override
    {
        m_host.m_tool = ID_TOOL_PEN;
        m_previousHost = SetChrViewHost(&m_host);
        m_previousWriter = CAssocDoc::SetStatusPaneWriter(
            [this](int pane, const CString& text) { m_panes.emplace_back(pane, text.GetString()); });
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Character view test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                   CRect(0, 0, 900, 700)));
        m_main->ShowWindow(SW_SHOW);
        m_doc = new TestChrDoc;
        m_doc->m_bAutoDelete = FALSE;
        MakeNewDocument(*m_doc, 7);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CChrView);
        context.m_pCurrentDoc = m_doc;
        m_frame = new CMDIMeasureFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Character", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(10, 10, 610, 470), m_main, &context));
        m_frame->InitialUpdateFrame(m_doc, TRUE);
        m_view = DYNAMIC_DOWNCAST(CChrView, m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        ASSERT_NE(m_view, nullptr);
        PumpMessages();
    }
    void TearDown() override
    {
        if (m_main != nullptr && ::IsWindow(m_main->GetSafeHwnd()))
            m_main->DestroyWindow();
        delete m_doc;
        CAssocDoc::SetStatusPaneWriter(m_previousWriter);
        SetChrViewHost(m_previousHost);
        PumpMessages();
    }

    // Sends a mouse message at the client pixel of the middle of dot (x, y).
    void Mouse(UINT message, WPARAM keys, int x, int y)
    {
        const int m = static_cast<int>(m_view->m_nMag);
        const CPoint s = m_view->GetScrollPosition();
        m_view->SendMessage(message, keys, MAKELPARAM(x * m + m / 2 - s.x, y * m + m / 2 - s.y));
    }
    void Drag(int fromX, int fromY, int toX, int toY, WPARAM keys = 0)
    {
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON | keys, fromX, fromY);
        Mouse(WM_MOUSEMOVE, MK_LBUTTON | keys, (fromX + toX) / 2, (fromY + toY) / 2);
        Mouse(WM_MOUSEMOVE, MK_LBUTTON | keys, toX, toY);
        Mouse(WM_LBUTTONUP, keys, toX, toY);
    }
    void Key(UINT key)
    {
        m_view->SendMessage(WM_KEYDOWN, key, 1);
        m_view->SendMessage(WM_KEYUP, key, 0xC0000001);
    }
    // The colour painted on the window at a client pixel.
    COLORREF Painted(int x, int y)
    {
        m_view->UpdateWindow();
        HDC dc = ::GetDC(m_view->GetSafeHwnd());
        const COLORREF colour = ::GetPixel(dc, x, y);
        ::ReleaseDC(m_view->GetSafeHwnd(), dc);
        return colour;
    }
    // The colour painted in the middle of dot (x, y).
    COLORREF PaintedDot(int x, int y)
    {
        const int m = static_cast<int>(m_view->m_nMag);
        const CPoint s = m_view->GetScrollPosition();
        return Painted(x * m + m / 2 - s.x, y * m + m / 2 - s.y);
    }
    // The colour the bitmap shows for dot (x, y), drawn at one pixel.
    COLORREF ImageColour(int x, int y)
    {
        HDC screen = ::GetDC(nullptr);
        HDC memory = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 1, 1);
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        m_doc->GetImage()->Draw(memory, RECT{0, 0, 1, 1}, RECT{x, y, x + 1, y + 1}, SRCCOPY);
        const COLORREF colour = ::GetPixel(memory, 0, 0);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);
        return colour;
    }

    MessageBoxRecorder m_boxes;
    OnePaletteLinks m_links;
    ChosenColor m_colour;
    CChrViewKeptHost m_host;
    IChrViewHost* m_previousHost = nullptr;
    CAssocDoc::StatusPaneWriter m_previousWriter;
    std::vector<std::pair<int, std::string>> m_panes;
    CMDIFrameWnd* m_main = nullptr;
    TestChrDoc* m_doc = nullptr;
    CMDIMeasureFrame* m_frame = nullptr;
    CChrView* m_view = nullptr;
};
