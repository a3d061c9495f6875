// The properties pane of the assembled program, showing a cell file's rows with its comment
// box, scrolls sideways with one bar at most: the tree-list's own, shown only while its columns
// are wider than the pane; the comment box in the pane's lower part shows its vertical bar only
// while its text is taller than the box. The box shows where a comment is typed: a sunken
// edge, and a grey hint while it is empty and the user is not typing in it.
#include "tests/assembled/CellWindowFixture.h"

#include "support/WindowShot.h"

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

// A system colour as the pictures hold colours (0x00RRGGBB).
DWORD PictureColour(int index)
{
    const COLORREF c = ::GetSysColor(index);
    return (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
}

// The pixels of a colour inside a picture, its outer `margin` pixels left out.
int PixelsOf(const WindowPicture& picture, DWORD colour, int margin)
{
    int count = 0;
    for (int y = margin; y < picture.height - margin; ++y)
        for (int x = margin; x < picture.width - margin; ++x)
            count += picture.At(x, y) == colour ? 1 : 0;
    return count;
}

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

TEST_F(PropertiesPaneScrollBars, TheEmptyCommentBoxShowsAnEdgeAndAHintUntilTheUserTypesInIt)
{
    CPropView* pane = ShowPaneWithCommentBox();
    ASSERT_NE(pane, nullptr);
    CPropEdit* comment = pane->GetCommentEditor();
    ASSERT_TRUE(comment->IsWindowVisible());
    ASSERT_EQ(comment->GetWindowTextLength(), 0);
    const HWND box = comment->GetSafeHwnd();
    ASSERT_NE(::GetFocus(), box);
    const DWORD hint = PictureColour(COLOR_GRAYTEXT);
    const int margin = 3;

    // Not focused: a sunken edge around it, the hint inside.
    WindowPicture shown;
    ASSERT_TRUE(ReadWindowPicture(box, shown));
    ASSERT_GT(shown.width, 2 * margin);
    ASSERT_GT(shown.height, 2 * margin);
    EXPECT_EQ(PictureColour(COLOR_BTNSHADOW), shown.At(shown.width / 2, 0));
    EXPECT_EQ(PictureColour(COLOR_BTNSHADOW), shown.At(0, shown.height / 2));
    EXPECT_NE(PictureColour(COLOR_WINDOW), shown.At(shown.width / 2, 0));
    EXPECT_GT(PixelsOf(shown, hint, margin), 5);

    // Clicked into, the hint goes; text typed and the box left, the text shows and no hint.
    CRect client;
    comment->GetClientRect(&client);
    Click(box, client.CenterPoint());
    ASSERT_EQ(::GetFocus(), box);
    Settle();
    ASSERT_TRUE(ReadWindowPicture(box, shown));
    EXPECT_EQ(0, PixelsOf(shown, hint, margin));
    Key('W');
    Click(m_frame->GetFramePaneCellView()->GetSafeHwnd(), POINT{4, 4});
    Settle();
    // The comment taken may have the pane fill its rows again, with a box made anew.
    comment = pane->GetCommentEditor();
    ASSERT_NE(comment, nullptr);
    pane->SendMessage(WM_USER + 6);
    Settle();
    ASSERT_NE(::GetFocus(), comment->GetSafeHwnd());
    EXPECT_EQ(1, comment->GetWindowTextLength());
    ASSERT_TRUE(ReadWindowPicture(comment->GetSafeHwnd(), shown));
    EXPECT_EQ(0, PixelsOf(shown, hint, margin));
    const int inside = (shown.width - 2 * margin) * (shown.height - 2 * margin);
    EXPECT_LT(PixelsOf(shown, PictureColour(COLOR_WINDOW), margin), inside - 5) << "the text shows";
}

}  // namespace
