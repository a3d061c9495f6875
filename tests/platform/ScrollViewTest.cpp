// Scroll views and form views inside a frame made by a template: scroll sizes, bars,
// positions, scrolling by code, thumb and wheel, the viewport origin, fitting the frame,
// and a form view built from a dialog template with data exchange.
#include <gtest/gtest.h>

#include "platform/DataExchange.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/FormView.h"
#include "platform/ScrollView.h"
#include "platform/WindowLayer.h"
#include "support/MessageBoxRecorder.h"
#include "tests/platform/DocViewTestIds.h"

#include <memory>

namespace {

class CPlainDoc : public CDocument
{
    DECLARE_DYNCREATE(CPlainDoc)
};
IMPLEMENT_DYNCREATE(CPlainDoc, CDocument)

class CCanvasView : public CScrollView
{
    DECLARE_DYNCREATE(CCanvasView)
public:
    // Counts the calls, so a test can tell that a drag reached the view.
    int m_enters = 0;
    void OnDraw(CDC*) override {}
    DWORD OnDragEnter(COleDataObject*, DWORD, CPoint) override
    {
        ++m_enters;
        return DROPEFFECT_COPY;
    }
};
IMPLEMENT_DYNCREATE(CCanvasView, CScrollView)

class CNumberForm : public CFormView
{
    DECLARE_DYNCREATE(CNumberForm)
public:
    CNumberForm() : CFormView(IDD_TEST_FORM) {}
    int m_value = 42;
    // The range check must come right after the transfer of the same field, as it tests the value
    // that DDX_Text has just stored in m_value.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_TEST_NUMBER, m_value);
        DDV_MinMaxInt(pDX, m_value, 0, 100);
    }
};
IMPLEMENT_DYNCREATE(CNumberForm, CFormView)

template <class TView>
class ViewInFrame
{
public:
    // Loads the template and opens an empty document, which creates the frame and the view. If
    // that fails the view stays null, so tests check View() before using it.
    explicit ViewInFrame(CRuntimeClass* viewClass)
        : m_template(new CMultiDocTemplate(IDR_TEST_SAMPLE, RUNTIME_CLASS(CPlainDoc),
                                           RUNTIME_CLASS(CFrameWnd), viewClass))
    {
        m_template->LoadTemplate();
        m_doc = m_template->OpenDocumentFile(nullptr);
        if (m_doc != nullptr) {
            POSITION pos = m_doc->GetFirstViewPosition();
            m_view = static_cast<TView*>(m_doc->GetNextView(pos));
            // 400 x 300 is the outer size of the frame. The client area is smaller and depends on
            // the system's borders, hence Client().
            m_view->GetParentFrame()->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
        }
    }
    ~ViewInFrame()
    {
        // The document is closed before the template that made it is deleted.
        if (m_doc != nullptr)
            m_doc->OnCloseDocument();
        delete m_template;
    }
    TView* View() const { return m_view; }
    CSize Client() const
    {
        CRect client;
        m_view->GetClientRect(&client);
        return CSize(client.Width(), client.Height());
    }

private:
    CMultiDocTemplate* m_template;
    CDocument* m_doc = nullptr;
    TView* m_view = nullptr;
};

class ScrollViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_frame.View(), nullptr);
        // Total, page and line sizes. The expected positions below rest on them: a line down is 8
        // units and a page down is 80.
        View()->SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(100, 80), CSize(10, 8));
    }
    CCanvasView* View() { return m_frame.View(); }
    // The furthest scroll position, where the end of the total meets the end of the client area.
    CPoint Max() { return CPoint(1000 - m_frame.Client().cx, 800 - m_frame.Client().cy); }

    // Declared before m_frame, so it is already there while the frame is built and is destroyed
    // after it.
    MessageBoxRecorder m_boxes;
    ViewInFrame<CCanvasView> m_frame{RUNTIME_CLASS(CCanvasView)};
};

TEST_F(ScrollViewTest, BarsAppearOnlyWhileTheTotalDoesNotFit)
{
    BOOL horz, vert;
    View()->CheckScrollBars(horz, vert);
    EXPECT_TRUE(horz);
    EXPECT_TRUE(vert);
    // Gives both axes an offset, to show below which of them a new total resets.
    View()->ScrollToPosition(CPoint(50, 50));

    // The width of 100 now fits, so x falls back to 0; the height still does not fit and y keeps
    // its 50.
    View()->SetScrollSizes(MM_TEXT, CSize(100, 1000));
    View()->CheckScrollBars(horz, vert);
    EXPECT_FALSE(horz);
    EXPECT_TRUE(vert);
    EXPECT_EQ(View()->GetScrollPosition(), CPoint(0, 50));

    View()->SetScrollSizes(MM_TEXT, CSize(50, 50));
    View()->CheckScrollBars(horz, vert);
    EXPECT_FALSE(horz);
    EXPECT_FALSE(vert);
    EXPECT_EQ(View()->GetScrollPosition(), CPoint(0, 0));
}

TEST_F(ScrollViewTest, ScrollToPositionStaysInsideTheRange)
{
    View()->ScrollToPosition(CPoint(120, 40));
    EXPECT_EQ(View()->GetScrollPosition(), CPoint(120, 40));
    // Positions past either end are clamped, not refused.
    View()->ScrollToPosition(CPoint(5000, 5000));
    EXPECT_EQ(View()->GetScrollPosition(), Max());
    View()->ScrollToPosition(CPoint(-5, -5));
    EXPECT_EQ(View()->GetScrollPosition(), CPoint(0, 0));
}

TEST_F(ScrollViewTest, ScrollCodesMoveByLinePageAndToTheEnds)
{
    // Expected y after one code from a start at 200, with lines of 8 and pages of 80. The -1
    // stands for the furthest position, which is known only once the client size is.
    const struct {
        UINT code;
        LONG expectedY;
    } cases[] = {
        {SB_LINEDOWN, 208}, {SB_LINEUP, 192}, {SB_PAGEDOWN, 280},  {SB_PAGEUP, 120},
        {SB_TOP, 0},        {SB_BOTTOM, -1},  {SB_ENDSCROLL, 200},
    };
    for (const auto& c : cases) {
        View()->ScrollToPosition(CPoint(0, 200));
        // The low byte is the horizontal code and the high byte the vertical one; 0xFF leaves its
        // axis alone.
        View()->OnScroll(MAKEWORD(0xFF, c.code), 0);
        const LONG expected = c.expectedY < 0 ? Max().y : c.expectedY;
        EXPECT_EQ(View()->GetScrollPosition().y, expected) << c.code;
        EXPECT_EQ(View()->GetScrollPosition().x, 0) << c.code;
    }
    // bDoScroll FALSE only tells.
    View()->ScrollToPosition(CPoint(0, 0));
    // From the origin there is room to the right but none to the left, so the answers differ while
    // the position stays.
    EXPECT_TRUE(View()->OnScroll(MAKEWORD(SB_LINEDOWN, 0xFF), 0, FALSE));
    EXPECT_FALSE(View()->OnScroll(MAKEWORD(SB_LINEUP, 0xFF), 0, FALSE));
    EXPECT_EQ(View()->GetScrollPosition(), CPoint(0, 0));
}

TEST_F(ScrollViewTest, TheThumbUsesTheWholeTrackPositionBeyondSixteenBits)
{
    // The total must exceed 65535 for a position to outgrow 16 bits.
    View()->SetScrollSizes(MM_TEXT, CSize(100, 100000));
    View()->SetScrollPos(SB_VERT, 70000);
    // The message carries only the low 16 bits of the position.
    View()->OnScroll(MAKEWORD(0xFF, SB_THUMBPOSITION), 70000 & 0xFFFF);
    // The low 16 bits alone would give 4464, so the handler has to get the full position from the
    // scroll bar.
    EXPECT_EQ(View()->GetScrollPosition().y, 70000);
}

TEST_F(ScrollViewTest, PrepareDCMovesTheViewportOriginAndCentresASmallTotal)
{
    View()->ScrollToPosition(CPoint(120, 40));
    CClientDC dc(View());
    View()->OnPrepareDC(&dc);
    POINT origin;
    GetViewportOrgEx(dc.GetSafeHdc(), &origin);
    // Scrolling by 120 and 40 moves the origin the other way, so that the point (120, 40) is drawn
    // at the client's top-left corner.
    EXPECT_EQ(origin.x, -120);
    EXPECT_EQ(origin.y, -40);

    View()->SetScrollSizes(MM_TEXT, CSize(100, 60));
    View()->m_bCenter = TRUE;
    // Uses a second device context, so the origin set on the first plays no part.
    CClientDC centred(View());
    View()->OnPrepareDC(&centred);
    GetViewportOrgEx(centred.GetSafeHdc(), &origin);
    // Half of the unused width goes on either side of the total.
    EXPECT_EQ(origin.x, (m_frame.Client().cx - 100) / 2);
    EXPECT_EQ(origin.y, (m_frame.Client().cy - 60) / 2);
}

TEST_F(ScrollViewTest, TheWheelScrollsBySystemLines)
{
    // The 3 stands if the query fails.
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // A negative delta turns the wheel towards the user, which scrolls down.
    EXPECT_TRUE(View()->OnMouseWheel(0, -WHEEL_DELTA, CPoint(0, 0)));
    // One notch moves by the system's line count times 8, for example 24 for three lines, or by a
    // page of 80 when the system is set to scroll by pages.
    const LONG expected = lines == WHEEL_PAGESCROLL ? 80 : (LONG)lines * 8;
    EXPECT_EQ(View()->GetScrollPosition(), CPoint(0, expected));
}

TEST_F(ScrollViewTest, ResizeParentToFitMakesTheViewShowExactlyTheTotal)
{
    View()->SetScrollSizes(MM_TEXT, CSize(150, 100));
    // FALSE lets the frame grow as well as shrink.
    View()->ResizeParentToFit(FALSE);
    EXPECT_EQ(m_frame.Client(), CSize(150, 100));
}

TEST_F(ScrollViewTest, ADragReachesTheViewAndScrollsNearAnEdge)
{
    CViewDropTarget target;
    EXPECT_EQ(target.OnDragEnter(View(), nullptr, 0, CPoint(50, 50)), (DWORD)DROPEFFECT_COPY);
    EXPECT_EQ(View()->m_enters, 1);

    const CSize client = m_frame.Client();
    // The canvas view does not override OnDragOver, so in the middle of the view the answer is no
    // drop effect.
    EXPECT_EQ(target.OnDragOver(View(), nullptr, 0, CPoint(client.cx / 2, client.cy / 2)),
              (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(View()->GetScrollPosition(), CPoint(0, 0));
    // Two pixels above the bottom is inside the edge band, so the view scrolls down by one line of
    // 8.
    EXPECT_EQ(target.OnDragOver(View(), nullptr, 0, CPoint(client.cx / 2, client.cy - 2)),
              (DWORD)DROPEFFECT_SCROLL);
    EXPECT_EQ(View()->GetScrollPosition(), CPoint(0, 8));
    // At the top-left corner with nothing left to scroll, nothing scrolls.
    View()->ScrollToPosition(CPoint(0, 0));
    EXPECT_EQ(target.OnDragOver(View(), nullptr, 0, CPoint(1, 1)), (DWORD)DROPEFFECT_NONE);
}

TEST_F(ScrollViewTest, ADragArrivingAcrossAnEdgeScrollsOnlyOnceItHasBeenInside)
{
    // A drag entering over the bottom edge band, or starting in it, and resting there leaves
    // the view where it is: what the user aims at does not move away as it arrives.
    CViewDropTarget target;
    const CSize client = m_frame.Client();
    const CPoint edge(client.cx / 2, client.cy - 2), inside(client.cx / 2, client.cy / 2);
    target.OnDragEnter(View(), nullptr, 0, edge);
    // Asked twice, since a repeated move within the band must not start the scrolling either.
    EXPECT_EQ(target.OnDragOver(View(), nullptr, 0, edge), (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(target.OnDragOver(View(), nullptr, 0, edge), (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(View()->GetScrollPosition(), CPoint(0, 0));
    // Once over the view clear of the band, the edge scrolls as ever.
    target.OnDragOver(View(), nullptr, 0, inside);
    EXPECT_EQ(target.OnDragOver(View(), nullptr, 0, edge), (DWORD)DROPEFFECT_SCROLL);
    EXPECT_EQ(View()->GetScrollPosition(), CPoint(0, 8));
    // Left and entered again across the edge: still until it has been inside.
    target.OnDragLeave(View());
    target.OnDragEnter(View(), nullptr, 0, edge);
    EXPECT_EQ(target.OnDragOver(View(), nullptr, 0, edge), (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(View()->GetScrollPosition(), CPoint(0, 8));
}

TEST(FormViewTest, AFormIsBuiltFromItsTemplateAndExchangesData)
{
    // Records the message box that the failed exchange below brings up.
    MessageBoxRecorder boxes;
    ViewInFrame<CNumberForm> frame(RUNTIME_CLASS(CNumberForm));
    CNumberForm* form = frame.View();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_NE(form->GetDocument(), nullptr);
    CString text;
    form->GetDlgItemText(IDC_TEST_NUMBER, text);
    // The 42 comes from m_value, so creating the form has already copied the members into the
    // controls.
    EXPECT_STREQ(text, "42");
    EXPECT_GT(form->GetTotalSize().cx, 0);

    form->SetDlgItemText(IDC_TEST_NUMBER, "7");
    EXPECT_TRUE(form->UpdateData(TRUE));
    EXPECT_EQ(form->m_value, 7);
    // Text that is no integer makes the transfer fail: UpdateData returns FALSE after exactly one
    // message box.
    form->SetDlgItemText(IDC_TEST_NUMBER, "seven");
    EXPECT_FALSE(form->UpdateData(TRUE));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_STREQ(boxes.Last().text, "Please enter an integer.");
}

}  // namespace
