// CMultiCellChildFrm: panes, widths, layout, title and commands of the multi-cell window.
#include "MultiCellChildFrm.h"

#include "MultiCellCellList.h"
#include "MultiCellDoc.h"
#include "MultiCellInfo.h"
#include "MultiCellList.h"
#include "MultiCellView.h"

#include "cell/CellFrameLayout.h"
#include "framework/CadHost.h"
#include "framework/ChildFrame.h"
#include "framework/ListViewEx.h"
#include "framework/PropertyList.h"
#include "platform/Document.h"
#include "res/resource.h"

#include <algorithm>
#include <cstring>

// Holds four panes in one splitter row and keeps the option bar's combo, the list cursor and the
// current multi-cell in step. Column widths come from a drag, a stored width or the lists'
// contents; one pass turns them into four widths in which the canvas or the placement table takes
// what is left. The table can be hidden, so its present column width and its last visible width
// are kept apart. Adding, inserting and deleting are left to the multi-cell list, after which the
// combo is filled again.
IMPLEMENT_DYNCREATE(CMultiCellChildFrm, CCellPaneFrame)

BEGIN_MESSAGE_MAP(CMultiCellChildFrm, CCellPaneFrame)
    ON_WM_CREATE()
    ON_COMMAND(ID_CELL_ADD, &CMultiCellChildFrm::OnAddMultiCell)
    ON_UPDATE_COMMAND_UI(ID_CELL_ADD, &CMultiCellChildFrm::OnUpdateAddMultiCell)
    ON_COMMAND(ID_CELL_INSERT, &CMultiCellChildFrm::OnInsertMultiCell)
    ON_UPDATE_COMMAND_UI(ID_CELL_INSERT, &CMultiCellChildFrm::OnUpdateAddMultiCell)
    ON_COMMAND(ID_CELL_DELETE, &CMultiCellChildFrm::OnDeleteMultiCell)
    ON_UPDATE_COMMAND_UI(ID_CELL_DELETE, &CMultiCellChildFrm::OnUpdateEditable)
    ON_COMMAND(ID_CELL_PREVIOUS, &CMultiCellChildFrm::OnPreviousMultiCell)
    ON_UPDATE_COMMAND_UI(ID_CELL_PREVIOUS, &CMultiCellChildFrm::OnUpdateEditable)
    ON_COMMAND(ID_CELL_NEXT, &CMultiCellChildFrm::OnNextMultiCell)
    ON_UPDATE_COMMAND_UI(ID_CELL_NEXT, &CMultiCellChildFrm::OnUpdateEditable)
    ON_COMMAND(ID_CELL_ANIMATION_WINDOW, &CMultiCellChildFrm::OnAnimationWindow)
    ON_UPDATE_COMMAND_UI(ID_CELL_ANIMATION_WINDOW, &CMultiCellChildFrm::OnUpdateAlways)
    ON_COMMAND(ID_MULTICELL_ANIMATION_WINDOW, &CMultiCellChildFrm::OnAnimationWindow)
    ON_UPDATE_COMMAND_UI(ID_MULTICELL_ANIMATION_WINDOW, &CMultiCellChildFrm::OnUpdateAlways)
    ON_COMMAND(ID_WINDOW_NEW, &CMultiCellChildFrm::OnNewWindow)
    ON_COMMAND(ID_CELL_SHOW_TREE, &CMultiCellChildFrm::OnShowPlacementTable)
    ON_UPDATE_COMMAND_UI(ID_CELL_SHOW_TREE, &CMultiCellChildFrm::OnUpdateShowPlacementTable)
END_MESSAGE_MAP()

namespace {
// The list panes' own commands: add and insert an item.
const UINT kListAdd = 33025;
const UINT kListInsert = 33026;

// Gives 0 for a null list, so callers may pass the result of GetListPane untested.
int TotalColumnWidth(const CListViewEx* list)
{
    int total = 0;
    for (int i = 0; list != nullptr && i < list->GetColumnCount(); ++i)
        total += list->GetColumnWidth(i);
    return total;
}

// The cell-animation list, the multi-cell list, the canvas and the placement table; the
// table is the side pane.
const CCellPaneFrame::PaneScheme kPanes = {4,
                                           CMultiCellChildFrm::PaneCanvas,
                                           "InfoWidth",
                                           CMultiCellChildFrm::DefaultInfoWidth,
                                           {".CellList", ".List", ".View", ".Info"}};
}  // namespace

CMultiCellChildFrm::CMultiCellChildFrm()
    : CCellPaneFrame(kPanes), m_optionBar(std::make_unique<CMultiCellOptionBar>())
{}

CMultiCellChildFrm::~CMultiCellChildFrm() = default;

// --- panes ------------------------------------------------------------------------------------

CWnd* CMultiCellChildFrm::GetPaneWnd(int column) const
{
    // The typed pane getters rest on this test: before the splitter exists they get nullptr here,
    // and the downcast passes it on.
    if (m_splitter.GetSafeHwnd() == nullptr || column < 0 || column > 3)
        return nullptr;
    return m_splitter.GetPane(0, column);
}

CRuntimeClass* CMultiCellChildFrm::PaneClass(int column) const
{
    switch (column) {
    case PaneCellList: return RUNTIME_CLASS(CCellList);
    case PaneMultiCellList: return RUNTIME_CLASS(CMultiCellList);
    case PaneCanvas: return RUNTIME_CLASS(CMultiCellView);
    default: return RUNTIME_CLASS(CMultiCellInfo);
    }
}

CCellList* CMultiCellChildFrm::GetFramePaneCellList() const
{
    return DYNAMIC_DOWNCAST(CCellList, GetPaneWnd(PaneCellList));
}

CMultiCellList* CMultiCellChildFrm::GetFramePaneMultiCellList() const
{
    return DYNAMIC_DOWNCAST(CMultiCellList, GetPaneWnd(PaneMultiCellList));
}

CMultiCellInfo* CMultiCellChildFrm::GetFramePanePlacementTable() const
{
    return DYNAMIC_DOWNCAST(CMultiCellInfo, GetPaneWnd(PanePlacementTable));
}

CMultiCellView* CMultiCellChildFrm::GetFramePaneMultiCellView() const
{
    return DYNAMIC_DOWNCAST(CMultiCellView, GetPaneWnd(PaneCanvas));
}

CListViewEx* CMultiCellChildFrm::GetListPane(int column) const
{
    // The canvas is no list; loops over the columns can ask for each one and skip the nullptr.
    if (column == PaneCanvas)
        return nullptr;
    return DYNAMIC_DOWNCAST(CListViewEx, GetPaneWnd(column));
}

CMultiCellDoc* CMultiCellChildFrm::GetMultiCellDocument()
{
    return DYNAMIC_DOWNCAST(CMultiCellDoc, GetActiveDocument());
}

// True implies that there is a document, which OnUpdateAddMultiCell relies on.
bool CMultiCellChildFrm::IsEditable()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    return doc != nullptr && doc->IsReferenceComplete() != 0;
}

// --- creation ---------------------------------------------------------------------------------

int CMultiCellChildFrm::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base comes first because the client panes are made during its creation; the option bar
    // is added to the finished frame, and RecalcLayout then fits the panes around it.
    if (CCellPaneFrame::OnCreate(lpcs) == -1)
        return -1;
    if (!m_optionBar->CreateInFrame(this))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CMultiCellChildFrm::OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* pContext)
{
    if (!m_splitter.CreateStatic(this, 1, 4, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    const int v = VerticalScrollBarWidth();
    const int t = CellListThumbnailSize();
    // These sizes serve the creation of the views; the SetColumnInfo calls below replace them.
    // With v at 17, column 0 is created 353 wide and then set to 107.
    const int initial[4] = {v + 336, t + 30, CanvasWidth, v + 154};
    for (int column = 0; column < 4; ++column)
        if (!m_splitter.CreateView(0, column, PaneClass(column), CSize(initial[column], 0), pContext))
            return FALSE;
    m_splitter.SetColumnInfo(0, v + 90, 0);
    m_splitter.SetColumnInfo(1, v + t + 30, 0);
    m_splitter.SetColumnInfo(2, CanvasWidth, 0);
    m_splitter.SetColumnInfo(3, v + 184, 0);
    m_splitter.SetRowInfo(0, IdealRowHeight, 0);
    // The splitter gives its last column what is left: the first relayout sets the table's.
    m_pendingSideWidth = v + 184;
    // Possible only now that the canvas exists. FALSE makes it the active view without notifying
    // it.
    SetActiveView(GetFramePaneMultiCellView(), FALSE);
    return TRUE;
}

// --- widths -----------------------------------------------------------------------------------

MultiCellColumns CMultiCellChildFrm::ComputeColumns(int available, int w0, int w1, int w3, bool canvasDragged,
                                                    int draggedCanvas)
{
    // Of 1000 pixels with lists of 100 and 120 and a table of 200, the canvas gets 580. If the
    // canvas is dragged to 600 instead, the table gets 180; dragged to 900, the remainder would be
    // -120 and the table is cut to 0.
    MultiCellColumns c;
    c.widths[0] = w0;
    c.widths[1] = std::max(w1, 0);
    if (canvasDragged) {
        c.widths[2] = std::max(draggedCanvas, 0);
        c.widths[3] = std::max(available - c.widths[0] - c.widths[1] - c.widths[2], 0);
    } else {
        c.widths[3] = w3;
        c.widths[2] = std::max(available - c.widths[0] - c.widths[1] - c.widths[3], 0);
    }
    return c;
}

int CMultiCellChildFrm::AvailableWidth(const RECT& normal) const
{
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The frame's present border is taken off the normal width, then the splitter's two outer
    // borders and the three gaps between four columns. A normal width of 1000 with 16 of frame,
    // borders of 2 and gaps of 4 leaves 968.
    return (normal.right - normal.left) - (window.Width() - client.Width()) - 2 * m_splitter.m_cxBorder -
           3 * m_splitter.m_cxSplitterGap;
}

bool CMultiCellChildFrm::CanLayOutColumns()
{
    if (!CCellPaneFrame::CanLayOutColumns())
        return false;
    // Before the splitter has a width of its own its columns read 0 wide: taken as the lists'
    // widths they would hide both lists for good. The columns keep their widths until then.
    CRect splitterArea;
    m_splitter.GetClientRect(&splitterArea);
    return splitterArea.Width() > 0;
}

void CMultiCellChildFrm::LayOutColumns(const RECT& normal)
{
    int minimum = 0, w0 = 0, w1 = 0, w3 = 0, dragged = 0;
    // A width being dragged wins over the stored one, which is read only when there is no drag on
    // this column.
    if (!m_splitter.GetTrackingColumnWidth(0, w0))
        m_splitter.GetColumnInfo(0, w0, minimum);
    // A negative width stands for one not yet chosen: the column becomes as wide as the list's
    // columns with a scroll bar beside them.
    if (w0 < 0) {
        CListViewEx* list = GetListPane(0);
        w0 = TotalColumnWidth(list) + VerticalScrollBarWidth();
    }
    if (!m_splitter.GetTrackingColumnWidth(1, w1))
        m_splitter.GetColumnInfo(1, w1, minimum);
    // Unlike column 0, an unset multi-cell list gets no content width, just room for a scroll bar
    // if it shows one.
    if (w1 < 0)
        w1 = ShowsVerticalScrollBar(GetPaneWnd(1)) ? VerticalScrollBarWidth() : 0;
    const bool canvasDragged = m_splitter.GetTrackingColumnWidth(2, dragged) != FALSE;
    // A requested width is used for one pass and then cleared to -1, so later passes start from
    // the table's present width. The request may be 0, which hides the table; that is why the test
    // is not for a positive value.
    if (m_pendingSideWidth >= 0) {
        w3 = m_pendingSideWidth;
        m_pendingSideWidth = -1;
    } else {
        w3 = m_sideColumn;
    }
    // With no width requested or kept, the table's own columns decide, and DefaultInfoWidth stands
    // in while it has none.
    if (w3 < 0) {
        CListViewEx* table = GetListPane(3);
        const int columns = TotalColumnWidth(table);
        w3 = (columns > 0 ? columns + VerticalScrollBarWidth() : DefaultInfoWidth) +
             (ShowsVerticalScrollBar(GetPaneWnd(3)) ? VerticalScrollBarWidth() : 0);
    }
    const MultiCellColumns c = ComputeColumns(AvailableWidth(normal), w0, w1, w3, canvasDragged, dragged);
    for (int column = 0; column < 4; ++column)
        m_splitter.SetColumnInfo(column, c.widths[column], 0);
    // Kept here because the splitter stretches its last column and would not give this number
    // back; GetSavedColumnWidth and the next pass read it.
    m_sideColumn = c.widths[3];
    m_splitter.RecalcLayout();
    // A hidden table leaves the last visible width untouched, so that showing it again can restore
    // that width.
    if (c.widths[3] > 0)
        m_sideWidth = c.widths[3];
}

int CMultiCellChildFrm::GetPlacementTableWidth() const
{
    CWnd* table = GetPaneWnd(PanePlacementTable);
    // A column of 0 counts as hidden whatever the window itself measures. A negative one, from
    // before the first layout, does not, and the client width is read.
    if (table == nullptr || m_sideColumn == 0)
        return 0;
    CRect client;
    table->GetClientRect(&client);
    return client.Width();
}

void CMultiCellChildFrm::ShowPlacementTable(BOOL show)
{
    CWnd* table = GetPaneWnd(PanePlacementTable);
    if (table == nullptr)
        return;
    WINDOWPLACEMENT wp = ReadWindowPlacement(*this);
    const int c = GetPlacementTableWidth();
    // Taken before the resize, since a hidden table can no longer tell how wide it was.
    if (c > 0 && c != m_sideWidth)
        m_sideWidth = c;
    // The width measured above is a client width, which leaves the scroll bar out; it is added
    // back for the column.
    const int s = ShowsVerticalScrollBar(table) ? VerticalScrollBarWidth() : 0;
    // A width not yet set is negative and counts as 0 in the resize.
    const int oldColumn = std::max(m_sideColumn, 0);
    // Shown, the table is at least as wide as its columns, with room for its scroll bar.
    CListViewEx* columns = dynamic_cast<CListViewEx*>(table);
    const int needed = columns != nullptr ? columns->GetTotalWidth() + VerticalScrollBarWidth() : 0;
    // With a remembered width of 200, no scroll bar showing, columns of 210 and a scroll bar width
    // of 17, the table opens at 227, not 200. Hiding asks for 0.
    const int newColumn = show ? std::max(m_sideWidth + s, needed) : 0;
    ResizeForSideColumn(wp, oldColumn, newColumn, show != FALSE);
}

// --- layout -----------------------------------------------------------------------------------

void CMultiCellChildFrm::ApplyColumnWidths(const int widths[], bool widenByScrollBars)
{
    // Without a splitter there are no columns to set, and the widths are dropped.
    if (m_splitter.GetSafeHwnd() == nullptr)
        return;
    // The scroll bars are known once the panes have their widths of before.
    if (widenByScrollBars)
        RecalcLayout();
    CCellPaneFrame::ApplyColumnWidths(widths, widenByScrollBars);
}

int CMultiCellChildFrm::GetSavedColumnWidth(int column) const
{
    // The splitter gives its last column what is left: the table's is the one this frame set.
    if (column == PanePlacementTable && m_sideColumn >= 0)
        return m_sideColumn;
    return CCellPaneFrame::GetSavedColumnWidth(column);
}

void CMultiCellChildFrm::OnLayoutRestored()
{
    // The combo is filled first, then the widths are applied, and the scroll positions come last,
    // because the ranges they must fit in depend on the panes' sizes.
    RefillMultiCellCombo();
    ApplyLayoutWidths();
    for (int column : {0, 1, 3})
        if (CListViewEx* list = GetListPane(column)) {
            // The range has to be current before a position is restored into it.
            list->UpdateScrollSizes();
            list->RestoreScrollPosition();
        }
    CMultiCellView* view = GetFramePaneMultiCellView();
    if (view != nullptr)
        view->RestoreScrollPosition();
    // A window with a stored placement keeps it; the fit to the canvas is for one that has none.
    if (IsUnplacedWindow() && view != nullptr)
        FitToCanvas(*view);
}

// --- the current multi-cell ---------------------------------------------------------------------

void CMultiCellChildFrm::SetCurrentMultiCell(int index)
{
    // Choosing the current multi-cell again ends here, which also keeps its selection from being
    // cleared.
    if (index == m_currentMultiCell)
        return;
    m_currentMultiCell = index;
    m_optionBar->SelectComboItem(index);
    // The selection cleared is that of the multi-cell just made current, not of the one left. An
    // index without a multi-cell clears nothing.
    if (CMultiCellDoc* doc = GetMultiCellDocument())
        if (CMultiCellData* data = doc->GetMultiCell(index))
            data->ClearSelection();
}

void CMultiCellChildFrm::MoveListCursor(int index)
{
    // With the list there, this method moves its cursor and does not set the current multi-cell
    // itself.
    if (CListViewEx* list = GetListPane(PaneMultiCellList)) {
        list->MoveCursorTo(index, TRUE);
        // Paints the moved cursor at once instead of waiting for the next paint message.
        list->UpdateWindow();
        return;
    }
    // Without the list the frame makes the multi-cell current itself.
    SetCurrentMultiCell(index);
    if (CMultiCellDoc* doc = GetMultiCellDocument())
        doc->NotifyViews(20, nullptr);
}

void CMultiCellChildFrm::SelectPreviousMultiCell()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (doc == nullptr || doc->GetMultiCellCount() <= 0)
        return;
    const int count = doc->GetMultiCellCount();
    // Steps back and wraps: of 5 multi-cells, 3 leads to 2 and 0 leads to 4. A current index of -1
    // also leads to the last.
    MoveListCursor(m_currentMultiCell > 0 ? m_currentMultiCell - 1 : count - 1);
}

void CMultiCellChildFrm::SelectNextMultiCell()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (doc == nullptr || doc->GetMultiCellCount() <= 0)
        return;
    // Wraps the other way: of 5, index 4 would give 5 and goes to 0 instead. From -1 the step
    // gives 0 as well.
    MoveListCursor(m_currentMultiCell + 1 < doc->GetMultiCellCount() ? m_currentMultiCell + 1 : 0);
}

void CMultiCellChildFrm::RefillMultiCellCombo()
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    m_optionBar->ResetCombo();
    if (doc != nullptr) {
        // Stops at the first index without a multi-cell, so the combo's positions equal the
        // multi-cell indexes that SelectComboItem is given.
        for (int i = 0; i < CMultiCellDoc::MaxMultiCells && doc->GetMultiCell(i) != nullptr; ++i) {
            m_optionBar->AddComboItem(CMultiCellOptionBar::MultiCellName(i));
        }
    }
    // Emptying the combo loses its selection, so it is set again once the items are back.
    m_optionBar->SelectComboItem(m_currentMultiCell);
}

void CMultiCellChildFrm::FocusPane(int pane)
{
    CWnd* wnd = GetPaneWnd(pane);
    if (wnd == nullptr)
        return;
    wnd->SetFocus();
    // The pane after the active one takes the focus, so Tab walks the columns in order.
    int row = 0, column = 0;
    CView* active = GetActiveView();
    if (active != nullptr && m_splitter.IsChildPane(active, &row, &column))
        m_splitter.SetActivePane(0, (column + 1) % 4);
    else
        m_splitter.SetActivePane(0, pane);
}

// --- title ------------------------------------------------------------------------------------

CString CMultiCellChildFrm::BuildTitle(const CString& path, bool modified, bool ownPane)
{
    if (!ownPane)
        return CString(modified ? "* " : "") + " ]";
    CString kind = CChildFrame::DocumentKindText(IDR_MULTICELL_DOC);
    // A fixed name stands in when the document kind's text comes back empty.
    if (kind.IsEmpty())
        kind = "Multi Cell";
    return CChildFrame::BuildTitle(path, modified, kind, CString());
}

CString CMultiCellChildFrm::BuildFrameTitle()
{
    CDocument* doc = GetActiveDocument();
    CView* active = GetActiveView();
    // The window handle is tested first, as the title can be asked for before the splitter is
    // created.
    const bool ownPane =
        m_splitter.GetSafeHwnd() != nullptr && m_splitter.IsChildPane(active, nullptr, nullptr);
    return BuildTitle(doc->GetPathName(), doc->IsModified() != FALSE, ownPane);
}

// --- commands ---------------------------------------------------------------------------------

BOOL CMultiCellChildFrm::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Jump to Reference goes to the cell-animation list while it is active, else the canvas.
    if (nID == ID_JUMP_TO_REFERENCE) {
        // The code is passed along whatever it is, so the request for the enabled state and the
        // command itself reach the same pane and agree. A pane that does not handle it leaves it
        // to the base's routing.
        CWnd* list = GetPaneWnd(PaneCellList);
        CCmdTarget* pane =
            (list != nullptr && list == GetActiveView() && list->IsKindOf(RUNTIME_CLASS(CListViewEx)))
                ? static_cast<CCmdTarget*>(list)
                : static_cast<CCmdTarget*>(GetFramePaneMultiCellView());
        if (pane != nullptr && pane->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CCellPaneFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMultiCellChildFrm::OnAddMultiCell()
{
    // SendMessage returns after the list has dealt with the command, so the refill below sees the
    // new multi-cell. The same order serves the insert.
    if (CListViewEx* list = GetListPane(PaneMultiCellList))
        list->SendMessage(WM_COMMAND, kListAdd, 0);
    RefillMultiCellCombo();
}

void CMultiCellChildFrm::OnInsertMultiCell()
{
    if (CListViewEx* list = GetListPane(PaneMultiCellList))
        list->SendMessage(WM_COMMAND, kListInsert, 0);
    RefillMultiCellCombo();
}

void CMultiCellChildFrm::OnDeleteMultiCell()
{
    // The list deletes its selected rows, which need not be the combo's current entry; the refill
    // then drops the names that no longer exist.
    if (CListViewEx* list = GetListPane(PaneMultiCellList))
        list->DeleteSelectedRows();
    RefillMultiCellCombo();
}

void CMultiCellChildFrm::OnUpdateAddMultiCell(CCmdUI* pCmdUI)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    // The order matters: IsEditable is false without a document, and the count is then not read.
    pCmdUI->Enable(IsEditable() && doc->GetMultiCellCount() < CMultiCellDoc::MaxMultiCells);
}

void CMultiCellChildFrm::OnUpdateEditable(CCmdUI* pCmdUI) { pCmdUI->Enable(IsEditable()); }

void CMultiCellChildFrm::OnUpdateAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CMultiCellChildFrm::OnPreviousMultiCell() { SelectPreviousMultiCell(); }

void CMultiCellChildFrm::OnNextMultiCell() { SelectNextMultiCell(); }

void CMultiCellChildFrm::OnAnimationWindow()
{
    // Two command ids lead here, so both open the same kind of window.
    if (CMultiCellDoc* doc = GetMultiCellDocument())
        doc->OpenAnimationWindow();
}

void CMultiCellChildFrm::OnNewWindow() { OpenAnotherWindow(*this); }

// A width of 0 means hidden, so the command toggles; a table dragged down to nothing is shown
// again by it.
void CMultiCellChildFrm::OnShowPlacementTable() { ShowPlacementTable(GetPlacementTableWidth() == 0); }

void CMultiCellChildFrm::OnUpdateShowPlacementTable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    // The check mark uses the same measure as the toggle, so a checked item is one that the
    // command will hide.
    pCmdUI->SetCheck(GetPlacementTableWidth() > 0 ? 1 : 0);
}
