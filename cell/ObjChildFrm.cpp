// CObjChildFrm: panes, widths, layout, title and commands of the cell editor's frame.
#include "ObjChildFrm.h"

#include "CellFrameLayout.h"
#include "ObjDoc.h"
#include "ObjList.h"
#include "ObjTree.h"
#include "ObjView.h"

#include "docbase/EditorContext.h"
#include "docbase/Settings.h"
#include "framework/CadHost.h"
#include "framework/ChildFrame.h"
#include "framework/ListViewEx.h"
#include "framework/PropertyList.h"
#include "platform/Document.h"
#include "res/resource.h"

#include <algorithm>
#include <cstring>

// Runs the cell editor's frame: three splitter columns for cell list, canvas and OBJ tree, with an
// option bar that holds the current cell's index. Widths set at creation or by a restored layout
// wait in pending members, which LayOutColumns uses once before it goes back to the splitter's
// figures. A change of cell ends in SelectCell, which moves the document's window mark, updates
// the bar and tells the views. OBJ editing is handed to the canvas, and the title is built from
// values gathered from the document and the canvas.
IMPLEMENT_DYNCREATE(CObjChildFrm, CCellPaneFrame)

BEGIN_MESSAGE_MAP(CObjChildFrm, CCellPaneFrame)
    ON_WM_CREATE()
    ON_WM_GETMINMAXINFO()
    ON_COMMAND(ID_CELL_ADD, &CObjChildFrm::OnAddCell)
    ON_UPDATE_COMMAND_UI(ID_CELL_ADD, &CObjChildFrm::OnUpdateAddCell)
    ON_COMMAND(ID_CELL_INSERT, &CObjChildFrm::OnInsertCell)
    ON_UPDATE_COMMAND_UI(ID_CELL_INSERT, &CObjChildFrm::OnUpdateAddCell)
    ON_COMMAND(ID_CELL_DELETE, &CObjChildFrm::OnDeleteCell)
    ON_UPDATE_COMMAND_UI(ID_CELL_DELETE, &CObjChildFrm::OnUpdateLinkReady)
    ON_COMMAND(ID_CELL_NEXT, &CObjChildFrm::OnNextCell)
    ON_UPDATE_COMMAND_UI(ID_CELL_NEXT, &CObjChildFrm::OnUpdateLinkReady)
    ON_COMMAND(ID_CELL_PREVIOUS, &CObjChildFrm::OnPreviousCell)
    ON_UPDATE_COMMAND_UI(ID_CELL_PREVIOUS, &CObjChildFrm::OnUpdateLinkReady)
    ON_COMMAND(ID_CELL_ANIMATION_WINDOW, &CObjChildFrm::OnAnimationWindow)
    ON_COMMAND(ID_WINDOW_NEW, &CObjChildFrm::OnNewWindow)
    ON_COMMAND(ID_CELL_SHOW_TREE, &CObjChildFrm::OnShowTree)
    ON_UPDATE_COMMAND_UI(ID_CELL_SHOW_TREE, &CObjChildFrm::OnUpdateShowTree)
END_MESSAGE_MAP()

namespace {
const char* const kLimitOver = "<<!!!LIMIT OVER!!!>>";

// The list, the canvas and the OBJ tree; the tree is the side pane.
const CCellPaneFrame::PaneScheme kPanes = {
    3, 1, "TreeWidth", CObjChildFrm::DefaultTreeWidth, {".List", ".View", ".Tree"}};

}  // namespace

// The option bar object exists from here on, but its window is made only in OnCreate.
CObjChildFrm::CObjChildFrm() : CCellPaneFrame(kPanes), m_optionBar(std::make_unique<CObjOptionBar>()) {}

CObjChildFrm::~CObjChildFrm() = default;

// --- panes ------------------------------------------------------------------------------------

CObjView* CObjChildFrm::GetFramePaneCellView() const
{
    // Before OnCreateClient has made the splitter there are no panes to ask for. The pane getters
    // then return nullptr, as they do for a pane of another class, and callers must test for it.
    if (m_splitter.GetSafeHwnd() == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CObjView, m_splitter.GetPane(0, 1));
}

CListViewEx* CObjChildFrm::GetListPane() const
{
    if (m_splitter.GetSafeHwnd() == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CListViewEx, m_splitter.GetPane(0, 0));
}

CObjList* CObjChildFrm::GetFramePaneCellList() const
{
    if (m_splitter.GetSafeHwnd() == nullptr)
        return nullptr;
    // Accepts only a CObjList, while GetListPane takes any CListViewEx in the same column.
    return DYNAMIC_DOWNCAST(CObjList, m_splitter.GetPane(0, 0));
}

CRuntimeClass* CObjChildFrm::CellListClass() const { return RUNTIME_CLASS(CObjList); }

CObjTree* CObjChildFrm::GetFramePaneObjTree() const
{
    if (m_splitter.GetSafeHwnd() == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CObjTree, m_splitter.GetPane(0, 2));
}

CObjDoc* CObjChildFrm::GetCellDocument() { return DYNAMIC_DOWNCAST(CObjDoc, GetActiveDocument()); }

void CObjChildFrm::NormalizeRect(RECT& rect)
{
    // Swaps the edges that are the wrong way round: left 10 and right 4 become left 4 and right
    // 10.
    if (rect.right < rect.left)
        std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top)
        std::swap(rect.top, rect.bottom);
}

bool CObjChildFrm::IsLinkReady()
{
    CObjDoc* doc = GetCellDocument();
    return doc != nullptr && doc->IsLinkReady();
}

// --- creation ---------------------------------------------------------------------------------

int CObjChildFrm::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base comes first because the frame's creation builds the panes through OnCreateClient.
    // Returning -1 makes Windows destroy the new window, so no frame comes up without its option
    // bar.
    if (CCellPaneFrame::OnCreate(lpcs) == -1)
        return -1;
    if (!m_optionBar->CreateInFrame(this))
        return -1;
    return 0;
}

BOOL CObjChildFrm::OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* pContext)
{
    if (!m_splitter.CreateStatic(this, 1, 3, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    const int thumbnail = CellListThumbnailSize();
    if (!m_splitter.CreateView(0, 0, CellListClass(), CSize(thumbnail + 30, 0), pContext))
        return FALSE;
    // Thumbnail, 30 pixels and a scroll bar: with a thumbnail of 64 and a bar of 17 the list gets
    // 111. The width is also left pending, so that the first LayOutColumns takes it from here and
    // not from the splitter.
    m_pendingListWidth = VerticalScrollBarWidth() + thumbnail + 30;
    m_splitter.SetColumnInfo(0, m_pendingListWidth, 0);
    if (!m_splitter.CreateView(0, 1, RUNTIME_CLASS(CObjView), CSize(0, 0), pContext))
        return FALSE;
    if (!m_splitter.CreateView(0, 2, RUNTIME_CLASS(CObjTree), CSize(m_sideWidth, 0), pContext))
        return FALSE;
    m_splitter.SetRowInfo(0, IdealRowHeight, 0);
    // The splitter gives its last column what is left: the first layout pass sets the tree's.
    m_pendingSideWidth = m_sideWidth;
    // The canvas can become the active view only now that its pane exists; FALSE leaves out the
    // activation notice during creation.
    SetActiveView(GetFramePaneCellView(), FALSE);
    return TRUE;
}

// --- widths -----------------------------------------------------------------------------------

CellPaneWidths CObjChildFrm::ComputePaneWidths(int frameWidth, int chrome, int list, int tree,
                                               bool canvasDragged, int draggedCanvas)
{
    CellPaneWidths w;
    w.list = list;
    // Normally the canvas takes what list and tree leave: frame 1000, chrome 20, list 100 and tree
    // 200 give a canvas of 680. While the canvas column is dragged the tree gives way instead:
    // dragged to 700, the tree gets 180.
    if (canvasDragged) {
        w.canvas = draggedCanvas;
        w.tree = frameWidth - chrome - w.canvas - w.list;
    } else {
        w.tree = tree;
        w.canvas = frameWidth - chrome - w.list - std::max(w.tree, 0);
    }
    // Only the canvas is kept from going negative. The tree may come out below zero, for instance
    // -20 for a canvas dragged to 900 above, and LayOutColumns then leaves the tree's column
    // alone.
    if (w.canvas < 0)
        w.canvas = 0;
    return w;
}

int CObjChildFrm::GetChromeWidth() const
{
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The frame's own borders plus the splitter's share: two gaps between three columns and a
    // border at each end. Borders of 16, a gap of 6 and a splitter border of 2 give 32.
    return (window.Width() - client.Width()) + 2 * (m_splitter.m_cxSplitterGap + m_splitter.m_cxBorder);
}

bool CObjChildFrm::CanLayOutColumns()
{
    // LayOutColumns uses the list pane without testing it, so the columns are laid out only once
    // all three panes exist.
    return GetListPane() != nullptr && GetFramePaneCellView() != nullptr &&
           GetFramePaneObjTree() != nullptr && CCellPaneFrame::CanLayOutColumns();
}

void CObjChildFrm::LayOutColumns(const RECT& normal)
{
    int listWidth = 0, minimum = 0;
    // The first source that has a width wins: a pending one, used once and then set to -1, then
    // the width of a drag in progress, and last the splitter's column.
    if (m_pendingListWidth >= 0) {
        listWidth = m_pendingListWidth;
        m_pendingListWidth = -1;
    } else if (!m_splitter.GetTrackingColumnWidth(0, listWidth)) {
        m_splitter.GetColumnInfo(0, listWidth, minimum);
    }
    // Without a usable width the list is measured. Its client area leaves out a visible scroll
    // bar, so that bar is added back, and room for one bar is added in either case: a client of 94
    // and a bar of 17 give 111, or 128 with the bar showing.
    if (listWidth < 0) {
        CWnd* list = m_splitter.GetPane(0, 0);
        CRect client;
        list->GetClientRect(&client);
        listWidth = client.Width() + VerticalScrollBarWidth() * (ShowsVerticalScrollBar(list) ? 2 : 1);
    }
    int treeWidth = 0;
    if (m_pendingSideWidth >= 0) {
        treeWidth = m_pendingSideWidth;
        m_pendingSideWidth = -1;
    } else if (m_sideColumn >= 0) {
        // The width last laid out is preferred to the splitter's figure, which for the last column
        // may be merely the space left over.
        treeWidth = m_sideColumn;
    } else {
        m_splitter.GetColumnInfo(2, treeWidth, minimum);
    }
    int dragged = 0;
    const bool canvasDragged = m_splitter.GetTrackingColumnWidth(1, dragged) != FALSE;
    const CellPaneWidths w = ComputePaneWidths(normal.right - normal.left, GetChromeWidth(), listWidth,
                                               treeWidth, canvasDragged, dragged);
    m_splitter.SetColumnInfo(0, w.list, 0);
    m_splitter.SetColumnInfo(1, w.canvas, 0);
    // A width of 0 is applied and remembered, since that is a hidden tree; a negative one is
    // skipped.
    if (w.tree >= 0) {
        m_splitter.SetColumnInfo(2, w.tree, 0);
        m_sideColumn = w.tree;
    }
    m_splitter.RecalcLayout();
    // Only a positive width is kept here, so the width the tree had survives while it is hidden.
    if (w.tree > 0 && w.tree != m_sideWidth)
        m_sideWidth = w.tree;
}

BOOL CObjChildFrm::IsTreeShown() const
{
    if (m_splitter.GetSafeHwnd() == nullptr)
        return FALSE;
    int current = 0, minimum = 0;
    // A hidden tree still has its pane; only its column has width 0.
    m_splitter.GetColumnInfo(2, current, minimum);
    return current > 0;
}

void CObjChildFrm::ShowTree(BOOL show)
{
    CObjTree* tree = GetFramePaneObjTree();
    if (tree == nullptr)
        return;
    WINDOWPLACEMENT wp = ReadWindowPlacement(*this);
    int current = 0, minimum = 0;
    m_splitter.GetColumnInfo(2, current, minimum);
    // The tree's width is its column without its vertical scroll bar; the frame grows or
    // shrinks by the whole column.
    const int scrollBar = ShowsVerticalScrollBar(tree) ? VerticalScrollBarWidth() : 0;
    const int shownWidth = current > 0 ? current - scrollBar : 0;
    // Remembered before the column changes, so that a tree hidden now can come back at least this
    // wide.
    if (shownWidth > 0 && shownWidth != m_sideWidth)
        m_sideWidth = shownWidth;
    const int oldColumn = current;
    // Shown, the tree is as wide as all its columns (row numbers included) where the main
    // window's client area has room for them beside the frame; where it has not, it takes
    // the room there is, but always shows the columns up to the sizes: a narrower tree hides
    // the positions, flips, palettes and sizes behind its right edge.
    int newColumn = 0;
    if (show) {
        const int all = std::max(m_sideWidth + scrollBar, tree->GetTotalWidth() + VerticalScrollBarWidth());
        const int sizes = tree->GetCellRect(CObjTree::ColSize, 0).right + 2 + VerticalScrollBarWidth();
        // Without a parent window the area stays zero wide, and the width up to the sizes normally
        // decides.
        RECT area = {0, 0, 0, 0};
        if (const HWND parent = ::GetParent(GetSafeHwnd()))
            ::GetClientRect(parent, &area);
        // The old column counts as room because the new one replaces it within the frame's width.
        const int room =
            static_cast<int>(area.right - (wp.rcNormalPosition.right - wp.rcNormalPosition.left)) +
            oldColumn - m_sideCutWidth;
        // With all 317, sizes 269 and room 200, the result is 269: the tree goes past the room to
        // keep its sizes visible. With room 300 it would be 300, and with room 400 it would stop
        // at 317.
        newColumn = std::max(std::min(all, room), std::min(all, sizes));
    }
    // When hiding, the new column is still 0, so the frame gives up the tree's whole column.
    ResizeForSideColumn(wp, oldColumn, newColumn, show != FALSE);
}

void CObjChildFrm::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // Windows sends this message even before the frame's WM_CREATE, when there is no splitter to
    // measure.
    if (m_splitter.GetSafeHwnd() != nullptr && GetListPane() != nullptr &&
        GetFramePaneCellView() != nullptr && GetFramePaneObjTree() != nullptr) {
        int list = 0, tree = 0, minimum = 0;
        m_splitter.GetColumnInfo(0, list, minimum);
        m_splitter.GetColumnInfo(2, tree, minimum);
        // A pending width has not reached the splitter yet, so its figure for the tree would be
        // out of date.
        if (m_pendingSideWidth >= 0)
            tree = m_pendingSideWidth;
        // List and tree keep their widths and the canvas can shrink to a scroll bar's width: 111 +
        // 200 + 32 + 17 gives a minimum of 360.
        lpMMI->ptMinTrackSize.x = list + tree + GetChromeWidth() + VerticalScrollBarWidth();
    }
    CCellPaneFrame::OnGetMinMaxInfo(lpMMI);
}

void CObjChildFrm::FitCanvasColumn()
{
    CObjView* view = GetFramePaneCellView();
    if (view == nullptr)
        return;
    CRect rect;
    view->GetWindowRect(&rect);
    // Makes the canvas's present window size the size its column and row ask for, so that the next
    // layout starts from it.
    m_splitter.SetColumnInfo(1, rect.Width(), 0);
    m_splitter.SetRowInfo(0, rect.Height(), 0);
}

// --- layout -----------------------------------------------------------------------------------

void CObjChildFrm::OnColumnWidthsApplied(const int applied[])
{
    CCellPaneFrame::OnColumnWidthsApplied(applied);
    // The splitter has not laid the list out yet: the next relayout takes its width from here.
    if (applied[0] >= 0)
        m_pendingListWidth = applied[0];
}

void CObjChildFrm::OnLayoutRestored()
{
    CListViewEx* list = GetListPane();
    CObjView* view = GetFramePaneCellView();
    CObjTree* tree = GetFramePaneObjTree();
    // The order counts: scroll sizes first, then the column widths, and the scroll positions last,
    // when the panes have the extent those positions refer to.
    if (list != nullptr)
        list->UpdateScrollSizes();
    FillCellCombo();
    ApplyLayoutWidths();
    if (list != nullptr)
        list->RestoreScrollPosition();
    if (view != nullptr)
        view->RestoreScrollPosition();
    if (tree != nullptr)
        tree->RestoreScrollPosition();
    // A window with a restored place is finished here; what follows gives a new window its size
    // and its first cell.
    if (!IsUnplacedWindow())
        return;
    if (view != nullptr)
        FitToCanvas(*view);
    CObjDoc* doc = GetCellDocument();
    if (doc != nullptr) {
        const int first = doc->FirstCellWithoutWindow();
        // Set before SelectCell so that SelectCell finds this same index as the previous cell.
        // Otherwise it would clear the mark of whatever cell the bar held, which may be on show in
        // another window.
        m_optionBar->SetCurrentCell(first);
        SelectCell(first, FALSE);
    }
}

// --- cells ------------------------------------------------------------------------------------

void CObjChildFrm::SelectCell(int index, BOOL notify)
{
    CObjDoc* doc = GetCellDocument();
    // An index out of range, such as -1 for no cell, is ignored, so callers need not test it.
    if (doc == nullptr || index < 0 || index >= doc->GetCellCount())
        return;
    doc->ClearObjSelection(index);
    const int previous = m_optionBar->GetCurrentCell();
    // The old mark is cleared before the new one is set: when both are the same cell, the reverse
    // order would leave it unmarked. The range test covers a previous cell that has since been
    // deleted.
    if (previous >= 0 && previous < doc->GetCellCount())
        doc->SetWindowMark(previous, 0);
    doc->SetWindowMark(index, 1);
    m_optionBar->SetCurrentCell(index);
    CObjView* view = GetFramePaneCellView();
    if (notify) {
        if (view == nullptr)
            return;
        m_currentCell = index;
        // The views expect the index itself in the hint pointer, not an object;
        // CObjAnime::OnUpdate unpacks hint 4 in this way.
        CObject* cell = reinterpret_cast<CObject*>(static_cast<INT_PTR>(m_currentCell));
        doc->UpdateAllViews(nullptr, 4, cell);
        doc->UpdateAllViews(nullptr, CObjDoc::HintContinuousEdit, cell);
    } else if (view != nullptr) {
        // Without notification the canvas only gets the focus, and no hint goes out to the other
        // views.
        view->SetFocus();
    }
}

void CObjChildFrm::FillCellCombo()
{
    CObjDoc* doc = GetCellDocument();
    m_optionBar->ClearCellNames();
    if (doc != nullptr) {
        // Stops at the first index without a cell or at MaxCells, so the combo's rows match the
        // cell indexes.
        for (int i = 0; i < CObjDoc::MaxCells && doc->GetCell(i) != nullptr; ++i) {
            m_optionBar->AddCellName(CObjOptionBar::CellName(i));
        }
    }
    // The bar is given its own index again so that the choice shows among the refilled names.
    m_optionBar->SetCurrentCell(m_optionBar->GetCurrentCell());
}

void CObjChildFrm::ShowCell(int index)
{
    if (CListViewEx* list = GetListPane()) {
        list->MoveCursorTo(index, TRUE);
        list->Invalidate();
    }
    // The list makes the cell current; without one (or before it has its rows) the frame does.
    if (m_optionBar->GetCurrentCell() != index)
        SelectCell(index, TRUE);
}

void CObjChildFrm::SelectNextCell(BOOL wrap)
{
    CObjDoc* doc = GetCellDocument();
    if (doc == nullptr)
        return;
    const int current = m_optionBar->GetCurrentCell();
    const int next = doc->NextCell(current, wrap);
    // When the document returns the current index there is nowhere to go, and the selection is
    // left alone.
    if (next != current)
        ShowCell(next);
}

void CObjChildFrm::StepCellByKey(UINT key)
{
    // The comma and period keys wrap round at the ends, unlike the menu's Next and Previous
    // commands, which pass FALSE.
    if (key == VK_OEM_COMMA)
        SelectPreviousCell(TRUE);
    else if (key == VK_OEM_PERIOD)
        SelectNextCell(TRUE);
}

void CObjChildFrm::SelectPreviousCell(BOOL wrap)
{
    CObjDoc* doc = GetCellDocument();
    if (doc == nullptr)
        return;
    const int current = m_optionBar->GetCurrentCell();
    const int previous = doc->PreviousCell(current, wrap);
    if (previous != current)
        ShowCell(previous);
}

void CObjChildFrm::OpenAnimationWindow()
{
    if (CObjDoc* doc = GetCellDocument())
        doc->OpenAnimationWindow();
}

void CObjChildFrm::OpenItemWindow()
{
    if (CObjDoc* doc = GetCellDocument())
        doc->OpenItemWindow();
}

BOOL CObjChildFrm::HasObjSelection()
{
    // Like the copy, cut, paste and delete calls below, this answers FALSE when there is no canvas
    // to ask.
    CObjView* view = GetFramePaneCellView();
    return view != nullptr && view->HasObjSelection();
}

BOOL CObjChildFrm::ClipboardHasObjs()
{
    // Registering a name again returns the same format id, so the ids need not be kept. The header
    // format alone is not enough: OBJ data or screen data must be there with it.
    const UINT header = ::RegisterClipboardFormatA("BW.CAD");
    const UINT objs = ::RegisterClipboardFormatA("BW.CADobjdata");
    const UINT screen = ::RegisterClipboardFormatA("BW.CADscrdata");
    return ::IsClipboardFormatAvailable(header) &&
           (::IsClipboardFormatAvailable(objs) || ::IsClipboardFormatAvailable(screen));
}

BOOL CObjChildFrm::CopySelectedObjs(CCadDataSource* pSource)
{
    CObjView* view = GetFramePaneCellView();
    return view != nullptr && view->CopySelectedObjs(pSource);
}

BOOL CObjChildFrm::CutSelectedObjs(CCadDataSource* pSource)
{
    CObjView* view = GetFramePaneCellView();
    return view != nullptr && view->CutSelectedObjs(pSource);
}

BOOL CObjChildFrm::CanPasteObjs()
{
    CObjView* view = GetFramePaneCellView();
    return view != nullptr && view->CanPasteObjs();
}

BOOL CObjChildFrm::DeleteSelectedObjs()
{
    CObjView* view = GetFramePaneCellView();
    return view != nullptr && view->DeleteSelectedObjs();
}

void CObjChildFrm::FocusPane(int pane)
{
    // The pane is the splitter's column: 0 the list, 1 the canvas, 2 the tree.
    if (pane < 0 || pane > 2 || m_splitter.GetSafeHwnd() == nullptr)
        return;
    CWnd* wnd = m_splitter.GetPane(0, pane);
    if (wnd == nullptr)
        return;
    wnd->SetFocus();
    m_splitter.SetActivePane(0, pane);
}

// --- title ------------------------------------------------------------------------------------

CString CObjChildFrm::BuildCellTitle(const CellTitleParts& parts)
{
    const char letter = parts.is2D ? '2' : '1';
    CString details;
    // A total of -1 stands for no total and gives the short form. In 2D, 12 units with a total of
    // 40 and a limit of 32 read " [2D] ChrCount:12 AllChrCount:40/32" followed by the limit text;
    // a total equal to the limit is not over it.
    if (parts.total == -1)
        details.Format(" [%cD] ChrCount:%d", letter, parts.cellUnits);
    else
        details.Format(" [%cD] ChrCount:%d AllChrCount:%d/%d %s", letter, parts.cellUnits, parts.total,
                       parts.limit, parts.total > parts.limit ? kLimitOver : "");
    details += CChildFrame::PaletteShapeText(parts.paletteMode);
    if (parts.cellPane)
        return CChildFrame::BuildTitle(parts.path, parts.modified, parts.kind, details);
    // Another view active: no name and no kind.
    return CString(parts.modified ? "* " : "") + " ]" + details;
}

CellTitleParts CObjChildFrm::GatherTitleParts()
{
    CellTitleParts parts;
    CDocument* doc = GetActiveDocument();
    CView* active = GetActiveView();
    parts.path = doc != nullptr ? doc->GetPathName() : CString();
    parts.modified = doc != nullptr && doc->IsModified();
    // True only while the active view is one of the splitter's panes; BuildCellTitle drops the
    // name and the kind otherwise.
    parts.cellPane = active != nullptr && m_splitter.GetSafeHwnd() != nullptr &&
                     m_splitter.IsChildPane(active, nullptr, nullptr);
    const CString kind = CChildFrame::DocumentKindText(IDR_CELL_DOC);
    if (!kind.IsEmpty())
        parts.kind = kind;
    CObjView* view = GetFramePaneCellView();
    auto* cells = DYNAMIC_DOWNCAST(CObjDoc, doc);
    // Stays -1 without a cell document, so the halving below is not applied.
    int mode = -1;
    if (cells != nullptr) {
        parts.is2D = cells->Is2DMapping() != 0;
        cells->GetCharLimit(&parts.limit, &mode);
    }
    if (view != nullptr) {
        parts.total = view->GetCharacterTotal();
        parts.cellUnits = view->GetCellCharacters();
        // In mode 8 both counts are halved, so 64 is shown as 32. A total of -1 is left out
        // because -1 / 2 is 0 in C++, which would turn no total into a count of zero.
        if (mode == 8) {
            if (parts.total != -1)
                parts.total /= 2;
            parts.cellUnits /= 2;
        }
    }
    // The palette mode is passed on only while a linked character document is there; else the
    // title parts keep their default.
    if (cells != nullptr && cells->GetLinkedCharacterDocument() != nullptr)
        parts.paletteMode = mode;
    return parts;
}

CString CObjChildFrm::BuildFrameTitle() { return BuildCellTitle(GatherTitleParts()); }

// --- commands ---------------------------------------------------------------------------------

BOOL CObjChildFrm::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Jump to Reference goes to the canvas first, whichever pane is active.
    if (nID == ID_JUMP_TO_REFERENCE)
        if (CObjView* view = GetFramePaneCellView())
            if (view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                return TRUE;
    // Other commands, and a jump the canvas does not take, follow the base frame's usual route.
    return CCellPaneFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CObjChildFrm::OnAddCell()
{
    if (CObjView* view = GetFramePaneCellView())
        view->AddCellAtEnd();
    // The number of cells may have changed, so the combo's names are rebuilt; inserting and
    // deleting do the same.
    FillCellCombo();
}

void CObjChildFrm::OnInsertCell()
{
    if (CObjView* view = GetFramePaneCellView())
        view->InsertCellAtCurrent();
    FillCellCombo();
}

void CObjChildFrm::OnDeleteCell()
{
    // Deleting goes through the list, not the canvas, because it applies to the list's selected
    // rows, which may be several.
    if (CListViewEx* list = GetListPane())
        list->DeleteSelectedRows();
    FillCellCombo();
}

void CObjChildFrm::OnUpdateAddCell(CCmdUI* pCmdUI)
{
    CObjDoc* doc = GetCellDocument();
    // Serves both Add and Insert: each makes one more cell, so both are disabled once MaxCells is
    // reached.
    pCmdUI->Enable(doc != nullptr && doc->IsLinkReady() && doc->GetCellCount() < CObjDoc::MaxCells);
}

void CObjChildFrm::OnUpdateLinkReady(CCmdUI* pCmdUI) { pCmdUI->Enable(IsLinkReady()); }

void CObjChildFrm::OnNextCell() { SelectNextCell(FALSE); }

void CObjChildFrm::OnPreviousCell() { SelectPreviousCell(FALSE); }

void CObjChildFrm::OnAnimationWindow() { OpenAnimationWindow(); }

void CObjChildFrm::OnNewWindow() { OpenAnotherWindow(*this); }

void CObjChildFrm::OnShowTree()
{
    CObjTree* tree = GetFramePaneObjTree();
    if (tree == nullptr)
        return;
    // The present column width decides the direction, so a tree dragged down to nothing is shown
    // again by this command.
    ShowTree(!IsTreeShown());
}

void CObjChildFrm::OnUpdateShowTree(CCmdUI* pCmdUI) { pCmdUI->SetCheck(IsTreeShown() ? 1 : 0); }
