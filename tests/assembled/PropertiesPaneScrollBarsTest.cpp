// The properties pane of the assembled program, showing a cell file's rows with its comment
// box, scrolls sideways with one bar at most: the tree-list's own, shown only while its columns
// are wider than the pane; the comment box in the pane's lower part shows its vertical bar only
// while its text is taller than the box.
#include "tests/assembled/CellWindowFixture.h"

#include "framework/PropView.h"
#include "res/MainFrameIds.h"

#include <string>
#include <vector>

namespace {

bool ShowsHorizontalBar(HWND window)
{
    return ::IsWindowVisible(window) && (::GetWindowLongA(window, GWL_STYLE) & WS_HSCROLL) != 0;
}

// The shown windows from window down (itself included) that carry a horizontal scroll bar.
std::vector<HWND> WindowsWithHorizontalBars(HWND window)
{
    std::vector<HWND> found;
    if (ShowsHorizontalBar(window))
        found.push_back(window);
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM into) -> BOOL {
            if (ShowsHorizontalBar(child))
                reinterpret_cast<std::vector<HWND>*>(into)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string ClassOf(HWND window)
{
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

bool ShowsVerticalBar(HWND window) { return (::GetWindowLongA(window, GWL_STYLE) & WS_VSCROLL) != 0; }

class PropertiesPaneScrollBars : public CellWindow
{
protected:
    // Shows the pane and hands it the cell file's rows with a click on the canvas; the pane,
    // its comment box placed and shown under its label.
    CPropView* ShowPaneWithCommentBox()
    {
        EXPECT_TRUE(Frame().ShowDockingWindow(ID_VIEW_PROPERTIES));
        Settle();
        CPropView* pane = CPropView::GetPane();
        if (pane == nullptr)
            return nullptr;
        // A click on the canvas hands the pane the cell file's rows, its comment box among them.
        Click(m_frame->GetFramePaneCellView()->GetSafeHwnd(), POINT{4, 4});
        Settle();
        EXPECT_EQ(pane->GetDocument(), m_doc);
        if (pane->GetTreeList() == nullptr || pane->GetCommentEditor() == nullptr)
            return nullptr;
        pane->SendMessage(WM_USER + 6);  // the comment box placed and shown under its label
        Settle();
        return pane;
    }
};

TEST_F(PropertiesPaneScrollBars, OneHorizontalBarWhileTheColumnsAreWiderThanThePaneNoneOtherwise)
{
    CPropView* pane = ShowPaneWithCommentBox();
    ASSERT_NE(pane, nullptr);
    CTreeListCtrl* tree = pane->GetTreeList();
    ASSERT_TRUE(pane->GetCommentEditor()->IsWindowVisible());
    HWND host =
        pane->GetParentFrame() != nullptr ? pane->GetParentFrame()->GetSafeHwnd() : pane->GetSafeHwnd();
    CRect client;
    tree->GetClientRect(&client);
    const int widths[2] = {tree->GetColumnWidth(0), tree->GetColumnWidth(1)};

    // Columns wider than the pane: the tree-list's bar alone.
    tree->SetColumnWidth(1, client.Width() + 40);
    Settle();
    std::vector<HWND> bars = WindowsWithHorizontalBars(host);
    ASSERT_EQ(bars.size(), 1u) << ClassOf(bars.empty() ? nullptr : bars[0]) << " and "
                               << ClassOf(bars.size() > 1 ? bars[1] : nullptr);
    EXPECT_EQ(bars[0], tree->GetSafeHwnd()) << ClassOf(bars[0]);

    // Columns inside the pane: no bar at all.
    tree->SetColumnWidth(0, 40);
    tree->SetColumnWidth(1, 40);
    Settle();
    bars = WindowsWithHorizontalBars(host);
    EXPECT_TRUE(bars.empty()) << bars.size() << " bars, the first in a "
                              << ClassOf(bars.empty() ? nullptr : bars[0]);

    tree->SetColumnWidth(0, widths[0]);
    tree->SetColumnWidth(1, widths[1]);
    Settle();
}

TEST_F(PropertiesPaneScrollBars, TheCommentBoxShowsItsVerticalBarOnlyWhileItsTextIsTallerThanTheBox)
{
    CPropView* pane = ShowPaneWithCommentBox();
    ASSERT_NE(pane, nullptr);
    CPropEdit* comment = pane->GetCommentEditor();
    ASSERT_TRUE(comment->IsWindowVisible());
    const HWND box = comment->GetSafeHwnd();
    // The rows and the empty comment fit: no bar in the lower part of the pane.
    EXPECT_FALSE(ShowsVerticalBar(box));

    // Lines typed past the box's height bring the bar.
    CRect client;
    comment->GetClientRect(&client);
    Click(box, client.CenterPoint());
    ASSERT_EQ(::GetFocus(), box);
    TEXTMETRICA metrics = {};
    HDC dc = ::GetDC(box);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(comment->SendMessage(WM_GETFONT)));
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(box, dc);
    ASSERT_GT(metrics.tmHeight, 0);
    const int lines = client.Height() / metrics.tmHeight + 2;
    for (int line = 0; line < lines; ++line) {
        Key('A');
        Key(VK_RETURN);
    }
    Settle();
    ASSERT_GT(static_cast<int>(comment->SendMessage(EM_GETLINECOUNT)), lines);
    EXPECT_TRUE(ShowsVerticalBar(box));

    // Emptied again, the box fits its text and the bar goes.
    Key('A', true);
    Key(VK_DELETE);
    Settle();
    EXPECT_EQ(comment->GetWindowTextLength(), 0);
    EXPECT_FALSE(ShowsVerticalBar(box));
}

}  // namespace
