// Static splitters inside a frame made by a template: pane layout from the ideal sizes, the
// hit test of the bars, dragging a bar with the mouse (the size changes on release; below
// the minimum the column collapses), Escape cancelling a drag, and pane activation.
#include <gtest/gtest.h>

#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/Splitter.h"
#include "platform/View.h"
#include "support/MessageBoxRecorder.h"
#include "tests/platform/DocViewTestIds.h"

namespace {

class CSplitDoc : public CDocument
{
    DECLARE_DYNCREATE(CSplitDoc)
};
IMPLEMENT_DYNCREATE(CSplitDoc, CDocument)

class CPaneView : public CView
{
    DECLARE_DYNCREATE(CPaneView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPaneView, CView)

// A frame whose client is a 2 x 2 static splitter of views.
class CSplitFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CSplitFrame)
public:
    CSplitterWnd m_split;
    // Builds the splitter first, since the panes are created inside it, then fills all four cells.
    // A failure at any step returns FALSE.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        if (!m_split.CreateStatic(this, 2, 2))
            return FALSE;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                if (!m_split.CreateView(r, c, RUNTIME_CLASS(CPaneView), CSize(150, 100), pContext))
                    return FALSE;
        // Ideal size, then minimum: column 0 wants 150 and collapses below 40, row 0 wants 100
        // with a minimum of 30.
        m_split.SetColumnInfo(0, 150, 40);
        m_split.SetRowInfo(0, 100, 30);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CSplitFrame, CFrameWnd)

class SplitterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_template = new CMultiDocTemplate(IDR_TEST_SAMPLE, RUNTIME_CLASS(CSplitDoc),
                                           RUNTIME_CLASS(CSplitFrame), RUNTIME_CLASS(CPaneView));
        m_template->LoadTemplate();
        m_doc = m_template->OpenDocumentFile(nullptr);
        ASSERT_NE(m_doc, nullptr);
        POSITION pos = m_doc->GetFirstViewPosition();
        // The cast holds because the template above names CSplitFrame as its frame class.
        m_frame = static_cast<CSplitFrame*>(m_doc->GetNextView(pos)->GetParentFrame());
        m_frame->SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
        // Lays the panes out for the new size before a test measures them.
        m_frame->RecalcLayout();
    }
    // Runs even when SetUp stopped at its assertion, hence the null check.
    void TearDown() override
    {
        if (m_doc != nullptr)
            m_doc->OnCloseDocument();
        delete m_template;
    }
    CSplitterWnd& Split() { return m_frame->m_split; }
    int PaneWidth(int row, int col)
    {
        CRect rect;
        Split().GetPane(row, col)->GetWindowRect(&rect);
        return rect.Width();
    }
    // Sends the message directly, so the splitter has handled it on return and a check can follow
    // at once. The coordinates are relative to the splitter's client area.
    void Mouse(UINT message, int x, int y, WPARAM keys = 0)
    {
        Split().SendMessage(message, keys, MAKELPARAM(x, y));
    }

    MessageBoxRecorder m_boxes;
    CMultiDocTemplate* m_template = nullptr;
    CDocument* m_doc = nullptr;
    CSplitFrame* m_frame = nullptr;
};

TEST_F(SplitterTest, PanesTakeTheirIdealSizesAndTheLastTakesTheRest)
{
    CRect client;
    Split().GetClientRect(&client);
    EXPECT_EQ(PaneWidth(0, 0), 150);
    // The last column gets what is left after the 150 of column 0 and one gap.
    EXPECT_EQ(PaneWidth(0, 1), client.Width() - 150 - Split().m_cxSplitterGap);
    EXPECT_EQ(Split().GetPane(1, 1)->GetDlgCtrlID(), Split().IdFromRowCol(1, 1));
    // Row 2 is outside the 2 x 2 grid and yields null.
    EXPECT_EQ(Split().GetPane(2, 0), nullptr);
    int row = -1, col = -1;
    EXPECT_TRUE(Split().IsChildPane(Split().GetPane(1, 0), &row, &col));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 0);
}

TEST_F(SplitterTest, HitTestFindsBarsAndTheirCrossing)
{
    struct Case {
        CPoint point;
        int hit;
    };
    // Column 0 ends at x = 150 and row 0 at y = 100, so 152 and 103 fall on the bars just beyond
    // them.
    const Case cases[] = {
        {{152, 50}, CSplitterWnd::vSplitterBar1},
        {{20, 103}, CSplitterWnd::hSplitterBar1},
        {{152, 103}, CSplitterWnd::splitterIntersection1},
        {{20, 20}, CSplitterWnd::noHit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split().HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
}

TEST_F(SplitterTest, DraggedColumnBarResizesOnReleaseAndCollapsesBelowTheMinimum)
{
    Mouse(WM_LBUTTONDOWN, 152, 50, MK_LBUTTON);
    EXPECT_TRUE(Split().IsTracking());
    Mouse(WM_MOUSEMOVE, 220, 50, MK_LBUTTON);
    EXPECT_EQ(PaneWidth(0, 0), 150);  // only the tracker moved
    Mouse(WM_LBUTTONUP, 220, 50);
    EXPECT_FALSE(Split().IsTracking());
    // The new width is the release position itself, not 150 plus the 68 pixels moved, which would
    // give 218.
    EXPECT_EQ(PaneWidth(0, 0), 220);
    // The bar belongs to the whole column, so the pane in the lower row follows.
    EXPECT_EQ(PaneWidth(1, 0), 220);

    // The bar now starts at 220, so the second drag has to grab it at 222.
    Mouse(WM_LBUTTONDOWN, 222, 50, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 30, 50, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 30, 50);
    // A release at 30 is below the column's minimum of 40, so the column closes to 0 instead of
    // stopping at 40.
    EXPECT_EQ(PaneWidth(0, 0), 0);
}

TEST_F(SplitterTest, EscapeCancelsADrag)
{
    Mouse(WM_LBUTTONDOWN, 20, 103, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 20, 200, MK_LBUTTON);
    // Escape arrives while the button is still down. Without it, a release at y = 200 would have
    // changed the row's height.
    Split().SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(Split().IsTracking());
    CRect rect;
    Split().GetPane(0, 0)->GetWindowRect(&rect);
    EXPECT_EQ(rect.Height(), 100);
}

TEST_F(SplitterTest, ActivateNextWalksThePanesRowByRow)
{
    Split().SetActivePane(0, 0);
    int row = -1, col = -1;
    ASSERT_EQ(Split().GetActivePane(&row, &col), Split().GetPane(0, 0));
    Split().ActivateNext();
    EXPECT_EQ(Split().GetActivePane(), Split().GetPane(0, 1));
    // From the end of row 0 the walk goes on at the start of row 1.
    Split().ActivateNext();
    EXPECT_EQ(Split().GetActivePane(), Split().GetPane(1, 0));
    // TRUE walks backwards, from (1, 0) to (0, 1).
    Split().ActivateNext(TRUE);
    EXPECT_EQ(Split().GetActivePane(), Split().GetPane(0, 1));
}

}  // namespace
