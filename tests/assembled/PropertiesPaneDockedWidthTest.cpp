// The Properties pane docked at the main window's left edge in the assembled program: dragged
// there by its caption, it is as wide as its two columns need, both shown whole; the edge of
// its column dragged with the mouse widens or narrows it, and that width stays when the pane is
// filled again.
#include "support/PropertiesPaneProgram.h"

#include "framework/ControlBarEx.h"
#include "framework/DockBarEx.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "platform/DockBar.h"
#include "tests/assembled/CellTestFiles.h"

#include <string>

namespace {

class PropertiesPaneDockedWidth : public PropertiesPaneProgram
{
protected:
    void BeforeStart() override { m_files = WritePaintedCharacterFiles(m_folder, RECT{0, 0, 8, 8}); }
    // The pane's docking window.
    static CDockFrameWndContext* PaneContext()
    {
        CDockWindowInfo* window =
            App().m_pMainWnd != nullptr ? Frame().FindDockingWindow(ID_VIEW_PROPERTIES) : nullptr;
        return window != nullptr ? window->GetFrameContext() : nullptr;
    }
    // The dock bar the pane's bar lies in, or null while it floats.
    static CDockBarEx* PaneDockBar()
    {
        CDockFrameWndContext* context = PaneContext();
        CControlBarEx* bar = context != nullptr ? context->GetControlBar() : nullptr;
        if (bar == nullptr || bar->IsFloating())
            return nullptr;
        return dynamic_cast<CDockBarEx*>(bar->m_pDockBar);
    }
    // The width of the pane's column on the screen; 0 without a bar.
    static int PaneWidth()
    {
        CDockFrameWndContext* context = PaneContext();
        CControlBarEx* bar = context != nullptr ? context->GetControlBar() : nullptr;
        CRect rect;
        if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
            return 0;
        bar->GetWindowRect(&rect);
        return rect.Width();
    }
    // Whether the pane's list shows its two columns whole, its titles' right end inside it.
    static bool ShowsBothColumns(CPropView* pane, std::string& why)
    {
        CTreeListCtrl* tree = pane->GetTreeList();
        CHeaderCtrl* titles = tree != nullptr ? tree->GetHeaderCtrl() : nullptr;
        CRect client, second;
        if (titles == nullptr || !titles->GetItemRect(1, &second))
            return false;
        tree->GetClientRect(&client);
        why = "the columns end at " + std::to_string(second.right) + ", the list is " +
              std::to_string(client.Width()) + " wide";
        return second.right <= client.right;
    }
    // The edge splitter of the pane's column, in the dock bar's client coordinates.
    static CPoint EdgeSplitter(CDockBarEx* dockBar)
    {
        for (const DockSplitter& splitter : dockBar->GetSplitters())
            if (splitter.kind == DockSplitter::kindVert)
                return splitter.rect.CenterPoint();
        ADD_FAILURE() << "no edge splitter";
        return CPoint(0, 0);
    }
    // Fills the pane again, as bringing the sheet's window forward does.
    void Refill(CFrameWnd* frame)
    {
        CPropView::GetPane()->OnUpdate(nullptr, CPropView::HintRefill, nullptr);
        ASSERT_TRUE(ChooseWindow(frame));
        Settle();
    }

    PaintedCharacterFiles m_files;
};

}  // namespace

TEST_F(PropertiesPaneDockedWidth, DockedAtTheLeftItShowsBothColumnsAndKeepsTheWidthItIsDraggedTo)
{
    CDocument* sheet = OpenThroughMenu(m_files.character);
    ASSERT_NE(sheet, nullptr);
    POSITION first = sheet->GetFirstViewPosition();
    CFrameWnd* frame = sheet->GetNextView(first)->GetParentFrame();
    CPropView* pane = PaneFor(sheet, frame);
    ASSERT_NE(pane, nullptr);
    CWnd* floating = pane->GetTopLevelParent();
    ASSERT_NE(floating, &Frame()) << "the pane floats at first";

    // Its caption dragged onto the main window's left edge (the caption's point in the floating
    // window's client coordinates, above its client area).
    TITLEBARINFO caption = {sizeof caption};
    ASSERT_TRUE(::GetTitleBarInfo(floating->GetSafeHwnd(), &caption));
    POINT from = {caption.rcTitleBar.left + 20, (caption.rcTitleBar.top + caption.rcTitleBar.bottom) / 2};
    ::ScreenToClient(floating->GetSafeHwnd(), &from);
    CRect client;
    Frame().GetClientRect(&client);
    const POINT leftEdge = {3, client.Height() / 2};
    DragInLoop(floating->GetSafeHwnd(), from, Frame().GetSafeHwnd(), leftEdge);
    Settle(300);
    CDockBarEx* dockBar = PaneDockBar();
    ASSERT_NE(dockBar, nullptr) << "the pane is docked";
    ASSERT_EQ(dockBar->GetDlgCtrlID(), AFX_IDW_DOCKBAR_LEFT);
    ASSERT_EQ(CPropView::GetPane(), pane);
    std::string why;
    EXPECT_TRUE(ShowsBothColumns(pane, why)) << why;

    // Its edge dragged right, then left past what the columns need: the width stays.
    for (const int move : {60, -200}) {
        SCOPED_TRACE(move);
        const int before = PaneWidth();
        const CPoint splitter = EdgeSplitter(dockBar);
        Drag(dockBar->GetSafeHwnd(), splitter, CPoint(splitter.x + move, splitter.y));
        // The splitter lands where the pointer is let go (its grip within its thickness).
        EXPECT_NEAR(PaneWidth(), before + move, DockSplitter::thickness);
        const int dragged = PaneWidth();
        Refill(frame);
        EXPECT_EQ(PaneWidth(), dragged);
    }
}
