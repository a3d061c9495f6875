// The plain view of a tool window that has no view of its own: an empty pane in the window
// colour, whatever its frame is called.
#include <gtest/gtest.h>

#include "app/ToolWindowView.h"
#include "platform/Frame.h"
#include "support/MessagePump.h"

namespace {

TEST(ToolWindowViewTest, ThePaneIsEmptyAndShowsNoNameOfItsFrame)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CToolWindowView);
    CFrameWnd* frame = new CFrameWnd;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "Invisible_DockingFrame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 120),
                              nullptr, nullptr, 0, &context));
    frame->RecalcLayout();
    CWnd* view = frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
    ASSERT_NE(nullptr, view);
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessages();

    // Every pixel of the pane is the window colour: no text is drawn on it.
    CRect client;
    view->GetClientRect(&client);
    ASSERT_GT(client.Width(), 100);
    HDC dc = ::GetDC(view->m_hWnd);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    int other = 0;
    for (int y = 0; y < client.Height(); y += 2)
        for (int x = 0; x < client.Width(); x += 2)
            other += ::GetPixel(dc, x, y) != window ? 1 : 0;
    ::ReleaseDC(view->m_hWnd, dc);
    EXPECT_EQ(0, other);
    frame->DestroyWindow();
    PumpMessages();
}

}  // namespace
