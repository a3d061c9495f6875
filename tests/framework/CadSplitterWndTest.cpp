// The editor splitter: a dragged column bar resizes its column live, lays the frame out with
// the column marked as tracked, and keeps a column dragged below its minimum instead of
// collapsing it; row bars keep the platform's behaviour.
#include "CanvasFixture.h"

#include "framework/CadChildWnd.h"
#include "framework/CadSplitterWnd.h"

#include <vector>

namespace {

class CSplitEditorFrame : public CCadChildWnd
{
    DECLARE_DYNCREATE(CSplitEditorFrame)
public:
    CCadSplitterWnd m_split;
    std::vector<int> m_trackedWidths;  // widths the layout was given for column 0
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        if (!m_split.CreateStatic(this, 2, 2))
            return FALSE;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                if (!m_split.CreateView(r, c, RUNTIME_CLASS(CCanvasTestView), CSize(200, 150), pContext))
                    return FALSE;
        m_split.SetColumnInfo(0, 200, 40);
        m_split.SetRowInfo(0, 150, 40);
        return TRUE;
    }
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        int width = 0;
        if (m_split.GetSafeHwnd() != nullptr && m_split.GetTrackingColumnWidth(0, width))
            m_trackedWidths.push_back(width);
        CCadChildWnd::RecalcLayout(bNotify);
    }
};
IMPLEMENT_DYNCREATE(CSplitEditorFrame, CCadChildWnd)

class CadSplitterWndTest : public CanvasFixture
{
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        m_split = static_cast<CSplitEditorFrame*>(OpenFrame(RUNTIME_CLASS(CSplitEditorFrame)));
        ASSERT_NE(m_split, nullptr);
        m_split->SetWindowPos(nullptr, 0, 0, 600, 450, SWP_NOMOVE | SWP_NOZORDER);
        PumpMessages();
    }
    int PaneWidth(int row, int col)
    {
        CRect rect;
        m_split->m_split.GetPane(row, col)->GetWindowRect(&rect);
        return rect.Width();
    }
    void Mouse(UINT message, int x, int y, WPARAM keys = 0)
    {
        m_split->m_split.SendMessage(message, keys, MAKELPARAM(x, y));
    }
    CSplitEditorFrame* m_split = nullptr;
};

TEST_F(CadSplitterWndTest, ColumnFollowsTheBarWhileItIsDragged)
{
    int width = -1;
    EXPECT_FALSE(m_split->m_split.GetTrackingColumnWidth(0, width));
    Mouse(WM_LBUTTONDOWN, 202, 50, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 260, 50, MK_LBUTTON);
    EXPECT_EQ(PaneWidth(0, 0), 260);  // at once, before the button is released
    EXPECT_EQ(PaneWidth(1, 0), 260);
    ASSERT_FALSE(m_split->m_trackedWidths.empty());
    EXPECT_EQ(m_split->m_trackedWidths.back(), 260);

    // Below the minimum the column keeps the dragged width.
    Mouse(WM_MOUSEMOVE, 15, 50, MK_LBUTTON);
    EXPECT_EQ(PaneWidth(0, 0), 15);
    Mouse(WM_LBUTTONUP, 15, 50);
    EXPECT_EQ(PaneWidth(0, 0), 15);
    EXPECT_FALSE(m_split->m_split.IsTracking());
    EXPECT_FALSE(m_split->m_split.GetTrackingColumnWidth(0, width));
    EXPECT_EQ(m_split->m_split.GetTrackedColumn(), -1);
}

TEST_F(CadSplitterWndTest, RowBarStillMovesOnRelease)
{
    Mouse(WM_LBUTTONDOWN, 20, 152, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 20, 220, MK_LBUTTON);
    CRect rect;
    m_split->m_split.GetPane(0, 0)->GetWindowRect(&rect);
    EXPECT_EQ(rect.Height(), 150);
    Mouse(WM_LBUTTONUP, 20, 220);
    m_split->m_split.GetPane(0, 0)->GetWindowRect(&rect);
    EXPECT_EQ(rect.Height(), 220);
}

}  // namespace
