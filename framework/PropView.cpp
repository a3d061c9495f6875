// CPropView: filling the pane from a document's rows, the comment editor, the messages of
// the tree-list and the document protocol.
#include "framework/PropView.h"

#include "framework/ControlBarEx.h"
#include "framework/DockFrame.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"

#include "platform/DockBar.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/WinApp.h"
#include "res/resource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPropView, CView)

namespace {
CPropView* g_pane = nullptr;
int* g_widthStore = nullptr;

// Whether text holds a backslash, the folder separator of a path (a character of its own, not
// the second byte of a double-byte one).
bool NamesFolder(const CString& text)
{
    for (const char* c = text.GetString(); *c != 0; c = ::CharNextA(c))
        if (*c == '\\')
            return true;
    return false;
}
}  // namespace

CPropView::CPropView() { g_pane = this; }

CPropView::~CPropView()
{
    if (g_pane == this) {
        g_pane = nullptr;
        SetPropLastEditSource(nullptr);
    }
}

CPropView* CPropView::GetPane() { return g_pane; }

void CPropView::SetColumnWidthStore(int* widths) { g_widthStore = widths; }

void CPropView::ForgetColumnWidthStore(const int* widths)
{
    if (g_widthStore == widths)
        g_widthStore = nullptr;
}

BOOL CPropView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    return CView::PreCreateWindow(cs);
}

void CPropView::OnDraw(CDC* /*pDC*/) {}

void CPropView::CreateTreeList()
{
    CRect client;
    GetClientRect(&client);
    const DWORD style = WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED |
                        LVS_NOSORTHEADER | WS_CLIPCHILDREN;
    if (!m_tree.Create(style, client, this, TreeListId))
        return;
    m_tree.ModifyStyleEx(0, WS_EX_ACCEPTFILES);
    m_tree.m_backColor = ::GetSysColor(COLOR_WINDOW);
    m_tree.ModifyTreeStyle(0, 0xE4);
    CString face, items, parameter;
    face.LoadString(IDS_PROP_FONT_FACE);
    items.LoadString(IDS_PROP_COLUMN_ITEMS);
    parameter.LoadString(IDS_PROP_COLUMN_PARAMETER);
    m_tree.SetPointFont(90, face);
    const int first = g_widthStore != nullptr && g_widthStore[0] > 0 ? g_widthStore[0] : DefaultFirstWidth;
    const int second = g_widthStore != nullptr && g_widthStore[1] > 0 ? g_widthStore[1] : DefaultSecondWidth;
    m_tree.AddColumn(items, first, 0);
    m_tree.AddColumn(parameter, second, 0);
}

void CPropView::OnInitialUpdate()
{
    if (m_initialised)
        return;
    m_initialised = TRUE;
    CView::OnInitialUpdate();
    CreateTreeList();
    SetPropLastEditSource([](CPropLastEdit& edit) {
        CPropView* pane = CPropView::GetPane();
        if (pane == nullptr || !pane->m_lastEditValid)
            return false;
        edit = pane->m_lastEdit;
        return true;
    });
}

CPropInfo* CPropView::LiveRows() const
{
    // The rows belong to a document: they count only while the pane is among its views.
    if (m_rows == nullptr || m_rowsDocument == nullptr || GetDocument() != m_rowsDocument)
        return nullptr;
    return m_rows;
}

void CPropView::SendToDocument(UINT command)
{
    if (CDocument* doc = GetDocument())
        doc->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
}

// --- Filling ---------------------------------------------------------------------------------------

void CPropView::SetRows(CPropInfo* rows, int count)
{
    if (GetTreeList() == nullptr)
        return;
    const bool sameRows = rows != nullptr && rows == m_rows && count == m_rowCount &&
                          m_rowsDocument != nullptr && m_rowsDocument == GetDocument();
    if (!sameRows) {
        m_tree.DeleteAllItems();
        DestroyCommentEditor();
        m_shownShapes.clear();
    }
    m_rows = rows;
    m_rowCount = rows != nullptr ? count : 0;
    m_rowsDocument = GetDocument();
    SendToDocument(ID_PROP_REFRESH_ROWS);
    if (rows == nullptr || !rows[0].IsKindOf(RUNTIME_CLASS(CPropInfo)))
        return;
    // The rows the pane shows already, refilled by their document (after an undo step, say):
    // only their texts can have changed, and the pane keeps its items, its comment editor and
    // what is selected instead of building them again.
    if (sameRows) {
        if (ShapesOf(rows, count) == m_shownShapes && RefreshShownTexts())
            return;
        m_tree.DeleteAllItems();
        DestroyCommentEditor();
    }
    m_tree.SetRedraw(FALSE);
    for (int i = 0; i < m_rowCount; ++i) {
        const CPropInfo& row = rows[i];
        if (row.IsCommentRow()) {
            if (!m_comment && i > 0)
                CreateCommentEditor(i - 1);
            if (!m_comment)
                continue;
            if (!IsCommentBeingTyped())
                m_comment->SetWindowText(row.m_value);
            const COLORREF back = m_tree.m_backColor;
            for (int blank = 0; blank < 3; ++blank) {
                m_tree.SetDefaultColorMode(0);
                m_tree.SetDefaultColors(back, back, back);
                m_tree.SetDefaultSelectionColors(back, back);
                m_tree.InsertItem("", -1, 0, 0, 0);
                m_tree.AddSubItem("", 0, 0);
            }
            continue;
        }
        m_tree.SetDefaultColorMode(row.m_colorMode);
        m_tree.SetDefaultColors(row.m_textColor, row.m_backColor, row.m_borderColor);
        m_tree.SetDefaultSelectionColors(row.m_highlightTextColor, row.m_highlightColor);
        const int id = m_tree.InsertItem(row.m_label, row.m_parentItem < 0 ? -1 : row.m_parentItem, 0, 0, 0);
        if (row.m_editable)
            m_tree.AddSubItem(row.m_value, 1, row.m_editKind);
        else
            m_tree.AddSubItem(row.m_value, 0, 0);
        m_tree.SetCurrentCellTexts(row.m_display, row.m_tip);
        for (INT_PTR c = 0; c < row.m_choices.GetSize(); ++c)
            m_tree.AddCurrentCellChoice(row.m_choices[c]);
        // The stored state decides whether the rows inserted under this one are shown.
        m_tree.SetCurrentItemExpandFlag(row.m_expanded);
        (void)id;
    }
    m_shownShapes = ShapesOf(rows, m_rowCount);
    FitColumnsToTexts();
    m_tree.SetRedraw(TRUE);
    m_tree.Invalidate();
    PlaceCommentEditor();
}

std::vector<CPropView::RowShape> CPropView::ShapesOf(const CPropInfo* rows, int count)
{
    std::vector<RowShape> shapes;
    for (int i = 0; i < count; ++i) {
        const CPropInfo& row = rows[i];
        shapes.push_back(RowShape{row.m_label,
                                  row.m_parentItem,
                                  row.m_editable,
                                  row.m_editKind,
                                  row.m_colorMode,
                                  {row.m_textColor, row.m_backColor, row.m_borderColor,
                                   row.m_highlightTextColor, row.m_highlightColor}});
    }
    return shapes;
}

// Text typed into the comment box and not yet committed (the box still has the focus) is the
// user's: a refresh of the pane, which a click elsewhere may bring before the box commits on
// losing the focus, leaves it in the box.
bool CPropView::IsCommentBeingTyped() const
{
    return m_comment && m_comment->GetSafeHwnd() != nullptr && ::GetFocus() == m_comment->GetSafeHwnd() &&
           m_comment->GetModify();
}

bool CPropView::RefreshShownTexts()
{
    bool changed = false;
    for (int i = 0; i < m_rowCount; ++i) {
        const CPropInfo& row = m_rows[i];
        if (row.IsCommentRow()) {
            if (!m_comment || m_comment->GetSafeHwnd() == nullptr)
                return false;
            CString shown;
            m_comment->GetWindowText(shown);
            if (shown != row.m_value && !IsCommentBeingTyped())
                m_comment->SetWindowText(row.m_value);
            continue;
        }
        const CTreeListCell* cell = m_tree.GetCell(m_tree.FindItemByText(row.m_label), 1);
        if (cell == nullptr)
            return false;
        bool same = cell->m_text == row.m_value && cell->m_display == row.m_display &&
                    cell->m_tip == row.m_tip && cell->m_choices.GetSize() == row.m_choices.GetSize();
        for (INT_PTR c = 0; same && c < row.m_choices.GetSize(); ++c)
            same = cell->m_choices[c] == row.m_choices[c];
        if (!same) {
            UpdateRow(i);
            changed = true;
        }
    }
    if (changed)
        FitColumnsToTexts();
    return true;
}

int CPropView::TextWidth(const CString& text)
{
    CFont* font = m_tree.GetTreeFont();
    HDC dc = ::GetDC(m_tree.GetSafeHwnd());
    HGDIOBJ old =
        ::SelectObject(dc, font != nullptr ? font->GetSafeHandle() : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_tree.GetSafeHwnd(), dc);
    return size.cx;
}

int CPropView::RowMargin()
{
    // The list puts its first row's start where its first column starts, or a little in from it.
    POINT row = {0, 0};
    CRect header;
    CHeaderCtrl* titles = m_tree.GetHeaderCtrl();
    if (m_tree.GetItemCount() == 0 ||
        !::SendMessageA(m_tree.GetSafeHwnd(), LVM_GETITEMPOSITION, 0, (LPARAM)&row) || titles == nullptr ||
        !titles->GetItemRect(0, &header))
        return 0;
    return std::max<int>(0, row.x - header.left);
}

void CPropView::FitColumnsToTexts()
{
    if (GetTreeList() == nullptr || m_tree.GetColumnCount() < 2)
        return;
    // A cell's text starts two pixels in and ends two before the grid line at its right; the
    // labels start after the band with the expand boxes, and after the margin the list may
    // leave before its rows.
    const int margin = RowMargin();
    int labels = 0, values = 0;
    for (CTreeListItem* item = m_tree.GetRootItem(); item != nullptr; item = item->GetNextPreorder()) {
        if (CTreeListCell* label = m_tree.GetCell(item, 0))
            labels =
                std::max(labels, margin + TextWidth(label->GetShownText()) + CTreeListCtrl::BandWidth + 5);
        // A path is shortened to the room it has, and a file shows its name with the whole
        // path as its tip: the pane is not made as wide as any file name.
        CTreeListCell* value = m_tree.GetCell(item, 1);
        if (value != nullptr && !value->m_pathEllipsis && value->m_display.IsEmpty() &&
            !NamesFolder(value->m_text))
            values = std::max(values, TextWidth(value->GetShownText()) + 5);
    }
    // The columns are never narrower than their texts need, whatever width they had or were
    // given in a stored layout; the widths they grow to are not stored as the user's.
    m_fitting = true;
    const int needed[2] = {labels, values};
    for (int column = 0; column < 2; ++column)
        if (m_tree.GetColumnWidth(column) < needed[column])
            m_tree.SetColumnWidth(column, needed[column]);
    m_fitting = false;
    FitFrame();
}

CDockFrameWndContext* CPropView::FrameContext() const
{
    auto* frame = dynamic_cast<CDockFrame*>(GetParentFrame());
    CDockWindowInfo* window = frame != nullptr ? frame->GetDockingWindow() : nullptr;
    return window != nullptr ? window->GetFrameContext() : nullptr;
}

int CPropView::ColumnsWidth()
{
    int columns = RowMargin();
    for (int column = 0; column < m_tree.GetColumnCount(); ++column)
        columns += m_tree.GetColumnWidth(column);
    return columns;
}

UINT CPropView::DockedSide() const
{
    CDockFrameWndContext* context = FrameContext();
    CControlBarEx* bar = context != nullptr ? context->GetControlBar() : nullptr;
    if (bar == nullptr || bar->IsFloating() || bar->m_pDockBar == nullptr ||
        bar->m_pDockBar->GetSafeHwnd() == nullptr)
        return 0;
    const UINT side = static_cast<UINT>(bar->m_pDockBar->GetDlgCtrlID());
    return side == AFX_IDW_DOCKBAR_LEFT || side == AFX_IDW_DOCKBAR_RIGHT ? side : 0;
}

void CPropView::FitFrame()
{
    CDockFrameWndContext* context = FrameContext();
    CControlBarEx* bar = context != nullptr ? context->GetControlBar() : nullptr;
    if (bar == nullptr || !IsWindowVisible() || GetTreeList() == nullptr)
        return;
    const UINT side = DockedSide();
    if (side != m_fittedSide) {
        m_fittedSide = side;
        m_grownDockedWidth = 0;
    }
    if (bar->IsFloating())
        FitFloatingFrame(*context);
    else if (side != 0)
        FitDockedColumn(*context, *bar);
}

void CPropView::FitFloatingFrame(CDockFrameWndContext& context)
{
    // A width the user has given the floating window since it was first shown (or since it
    // last grew here) is kept.
    CRect place = context.GetFloatRect();
    if (m_grownFrameWidth != 0 && place.Width() != m_grownFrameWidth)
        return;
    CRect client;
    const int columns = ColumnsWidth();
    MONITORINFO monitor = {sizeof monitor};
    ::GetMonitorInfoA(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const int widest = monitor.rcWork.right - monitor.rcWork.left;
    // The window's frame and the bars the list shows or drops as it widens are measured by
    // growing again while the list is still short of its columns.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_tree.GetClientRect(&client);
        const int missing = columns - client.Width();
        if (missing <= 0 || place.Width() >= widest)
            break;
        place.right = place.left + std::min<int>(place.Width() + missing, widest);
        context.SetFloatRect(place);
        context.Show(TRUE);
        context.KeepOnScreen();
        place = context.GetFloatRect();
    }
    m_grownFrameWidth = place.Width();
}

void CPropView::FitDockedColumn(CDockFrameWndContext& context, CControlBarEx& bar)
{
    // Docked at the top or bottom the pane spans the main window; at a side it is a column of
    // its own width, which grows to show both columns when the pane comes to that side and
    // when its rows change, while it has the width it came with or last grew to there. A
    // width the user gave it by dragging the column's edge is kept.
    CFrameWnd* main = bar.GetDockingFrame();
    if (main == nullptr || main->GetSafeHwnd() == nullptr)
        return;
    CRect barRect;
    bar.GetWindowRect(&barRect);
    if (m_grownDockedWidth != 0 && barRect.Width() != m_grownDockedWidth)
        return;
    CRect mainClient;
    main->GetClientRect(&mainClient);
    // Half the main window stays for the document windows.
    const int widest = std::max<int>(barRect.Width(), mainClient.Width() / 2);
    const int columns = ColumnsWidth();
    for (int attempt = 0; attempt < 3; ++attempt) {
        CRect client;
        m_tree.GetClientRect(&client);
        const int missing = columns - client.Width();
        if (missing <= 0 || barRect.Width() >= widest)
            break;
        const CSize size = context.GetVertSize();
        context.SetVertSize(CSize(std::min<int>(barRect.Width() + missing, widest), size.cy));
        main->RecalcLayout();
        bar.GetWindowRect(&barRect);
    }
    m_grownDockedWidth = barRect.Width();
}

CTreeListItem* CPropView::UpdateRow(int row)
{
    CPropInfo* rows = LiveRows();
    if (rows == nullptr || row < 0 || row >= m_rowCount || GetTreeList() == nullptr)
        return nullptr;
    const CPropInfo& info = rows[row];
    CTreeListItem* item = m_tree.FindItemByText(info.m_label);
    CTreeListCell* cell = m_tree.GetCell(item, 1);
    if (cell == nullptr)
        return item;
    cell->m_pathEllipsis =
        info.m_editKind == CTreeListCtrl::EditFile || info.m_editKind == CTreeListCtrl::EditFolder;
    cell->m_text = info.m_value;
    cell->m_display = info.m_display;
    cell->m_tip = info.m_tip;
    m_tree.MeasureCell(item->m_id, 1);
    if (item->m_row >= 0)
        m_tree.RedrawItems(item->m_row, item->m_row);
    cell->ClearChoices();
    for (INT_PTR c = 0; c < info.m_choices.GetSize(); ++c)
        cell->AddChoice(info.m_choices[c]);
    return item;
}

void CPropView::Forget()
{
    if (GetTreeList() != nullptr)
        m_tree.DeleteAllItems();
    DestroyCommentEditor();
    m_shownShapes.clear();
    m_rows = nullptr;
    m_rowCount = 0;
    m_rowsDocument = nullptr;
    m_ownerView = nullptr;
    m_lastEditValid = false;
}

void CPropView::ClearRows()
{
    Forget();
    CFrameWnd* frame = GetParentFrame();
    CFrameWnd* active = frame != nullptr ? frame->GetActiveFrame() : nullptr;
    CView* view = active != nullptr ? active->GetActiveView() : nullptr;
    if (view != nullptr && view != this)
        view->OnActivateView(TRUE, view, view);
}

BOOL CPropView::DetachDocument(CDocument* doc)
{
    if (doc == nullptr || (doc != GetDocument() && doc != m_rowsDocument))
        return FALSE;
    EndEdit(TRUE);
    if (doc == GetDocument())
        doc->RemoveView(this);
    // The document is going: its rows are never touched again.
    Forget();
    return TRUE;
}

void CPropView::EndEdit(BOOL accept)
{
    if (GetTreeList() != nullptr)
        m_tree.EndEdit(accept, TRUE);
    if (m_comment && m_comment->GetSafeHwnd() != nullptr)
        m_comment->Commit();
}

void CPropView::OnUpdate(CView* /*sender*/, LPARAM hint, CObject* /*hintObject*/)
{
    if (hint == HintRefill) {
        SetRows(LiveRows(), m_rowCount);
        return;
    }
    if (m_refillPending == 1) {
        m_refillPending = 0;
        SetRows(LiveRows(), m_rowCount);
    }
}

// --- Activation by the editing views ------------------------------------------------------------

void CPropView::ActivateForView(CView* view, CPropInfo* rows, int count)
{
    ActivateForDocument(view, view != nullptr ? view->GetDocument() : nullptr, rows, count);
}

void CPropView::LeaveDocument(CDocument* doc)
{
    // The pane only passes through a document's views: its leaving never closes the document,
    // whose life is its owner's (a palette listed in the palette windows, say), however few
    // views of its own it has.
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    doc->RemoveView(this);
    doc->m_bAutoDelete = autoDelete;
}

void CPropView::ActivateForDocument(CView* view, CDocument* doc, CPropInfo* rows, int count)
{
    CPropView* pane = GetPane();
    if (pane == nullptr || view == nullptr || pane->GetSafeHwnd() == nullptr)
        return;
    pane->EndEdit(TRUE);
    CDocument* shown = pane->GetDocument();
    if (shown != nullptr && (shown != doc || rows == nullptr))
        pane->LeaveDocument(shown);
    if (rows == nullptr || doc == nullptr) {
        // A view without rows: the pane lets go of the rows it showed.
        pane->Forget();
        return;
    }
    doc->AddView(pane);
    pane->SetRows(rows, count);
    pane->m_ownerView = view;
}

void CPropView::ViewDestroyed(CView* view)
{
    CPropView* pane = GetPane();
    if (pane == nullptr || view == nullptr || pane->m_ownerView != view)
        return;
    CDocument* doc = pane->GetDocument();
    if (doc != nullptr && doc == view->GetDocument()) {
        pane->ClearRows();
        pane->LeaveDocument(doc);
    }
    pane->m_ownerView = nullptr;
}

// --- The comment editor -------------------------------------------------------------------------

void CPropView::CreateCommentEditor(int labelItem)
{
    auto editor = std::make_unique<CPropEdit>();
    // The comment wraps at the pane's width and scrolls only up and down: a horizontal bar of its
    // own would sit right above the tree-list's, which already scrolls the pane sideways.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    // A sunken edge and a hint while it is empty show a new user where the comment is typed.
    if (!editor->CreateEx(WS_EX_CLIENTEDGE, "EDIT", nullptr, style, CRect(0, 0, 0, 0), &m_tree,
                          CommentEditorId))
        return;
    if (CFont* font = m_tree.GetTreeFont())
        editor->SetFont(font);
    CString hint;
    hint.LoadString(IDS_PROP_COMMENT_HINT);
    editor->SetHint(hint);
    editor->m_labelItem = labelItem;
    editor->m_pPane = this;
    m_comment = std::move(editor);
}

void CPropView::DestroyCommentEditor()
{
    if (!m_comment)
        return;
    // The editor goes without committing: its text belongs to rows that are being replaced.
    std::unique_ptr<CPropEdit> editor = std::move(m_comment);
    editor->m_pPane = nullptr;
    if (editor->GetSafeHwnd() != nullptr)
        editor->DestroyWindow();
}

void CPropView::PlaceCommentEditor()
{
    if (!m_comment || m_comment->GetSafeHwnd() == nullptr || GetTreeList() == nullptr)
        return;
    CRect client, label;
    m_tree.GetClientRect(&client);
    if (!m_tree.GetCellRect(m_comment->m_labelItem, 0, label, LVIR_BOUNDS)) {
        m_comment->ShowWindow(SW_HIDE);
        return;
    }
    const CRect place(client.left + CommentIndent, label.bottom, std::max(client.right, client.left + 135),
                      client.bottom);
    m_comment->MoveWindow(&place, TRUE);
}

// --- Messages ------------------------------------------------------------------------------------

LRESULT CPropView::OnCommitEdit(WPARAM wParam, LPARAM lParam)
{
    const int row = LOWORD(wParam);
    const int column = HIWORD(wParam);
    m_lastEdit.row = row;
    m_lastEdit.column = column;
    m_lastEdit.text = lParam != 0 ? (const char*)lParam : "";
    m_lastEditValid = true;
    CPropInfo* rows = LiveRows();
    if (rows != nullptr && row < m_rowCount && rows[row].m_commit != nullptr &&
        rows[row].m_commit(rows, row, column, m_lastEdit.text) != 0)
        return 0;
    SendToDocument(ID_PROP_EDIT_COMMITTED);
    return 0;
}

LRESULT CPropView::OnExpandChanged(WPARAM, LPARAM)
{
    CPropInfo* rows = LiveRows();
    if (rows != nullptr && GetTreeList() != nullptr) {
        int index = 0;
        for (CTreeListItem* item = m_tree.GetRootItem(); item != nullptr && index < m_rowCount;
             item = item->GetNextPreorder(), ++index)
            if (item->m_firstChild != nullptr)
                rows[index].m_expanded = item->m_expanded;
    }
    PlaceCommentEditor();
    return 0;
}

LRESULT CPropView::OnColumnResized(WPARAM, LPARAM)
{
    PlaceCommentEditor();
    // The widths the pane gives its columns for their texts are not the user's.
    if (!m_fitting && g_widthStore != nullptr && GetTreeList() != nullptr && m_tree.GetColumnCount() >= 2) {
        g_widthStore[0] = std::max<int>(CTreeListCtrl::MinColumnWidth, m_tree.GetColumnWidth(0));
        g_widthStore[1] = std::max<int>(CTreeListCtrl::MinColumnWidth, m_tree.GetColumnWidth(1));
    }
    return 1;
}

LRESULT CPropView::OnEditBegin(WPARAM, LPARAM)
{
    SendToDocument(ID_PROP_EDIT_BEGINS);
    return 0;
}

LRESULT CPropView::OnCommentEditorVisibility(WPARAM, LPARAM)
{
    if (!m_comment || m_comment->GetSafeHwnd() == nullptr || GetTreeList() == nullptr)
        return 0;
    CTreeListItem* label = m_tree.FindItem(m_comment->m_labelItem);
    const int labelRow = label != nullptr ? label->m_row : -1;
    if (labelRow < 0 || m_tree.GetTopIndex() + m_tree.GetCountPerPage() < labelRow + 1) {
        if (m_comment->IsWindowVisible())
            m_comment->ShowWindow(SW_HIDE);
    } else {
        PlaceCommentEditor();
        if (!m_comment->IsWindowVisible())
            m_comment->ShowWindow(SW_SHOWNA);
    }
    return 0;
}

BOOL CPropView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == ID_WINDOW_NEW && (nCode == CN_UPDATE_COMMAND_UI || nCode == CN_COMMAND)) {
        if (nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr)
            static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
        return TRUE;
    }
    // While the comment editor has the focus the edit commands act on it first.
    if (m_comment && m_comment->GetSafeHwnd() != nullptr && ::GetFocus() == m_comment->GetSafeHwnd()) {
        CPropEdit& edit = *m_comment;
        int start = 0, end = 0;
        edit.GetSel(start, end);
        const bool selection = start != end;
        if (nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr) {
            auto* ui = static_cast<CCmdUI*>(pExtra);
            switch (nID) {
            case ID_EDIT_COPY:
            case ID_EDIT_CUT:
            case ID_EDIT_CLEAR: ui->Enable(selection); return TRUE;
            case ID_EDIT_PASTE: ui->Enable(::IsClipboardFormatAvailable(CF_TEXT)); return TRUE;
            case ID_EDIT_UNDO: ui->Enable(edit.CanUndo()); return TRUE;
            case ID_EDIT_SELECT_ALL: ui->Enable(edit.GetWindowTextLength() > 0); return TRUE;
            default: break;
            }
        } else if (nCode == CN_COMMAND) {
            switch (nID) {
            case ID_EDIT_COPY: edit.Copy(); return TRUE;
            case ID_EDIT_CUT: edit.Cut(); return TRUE;
            case ID_EDIT_CLEAR: edit.Clear(); return TRUE;
            case ID_EDIT_PASTE: edit.Paste(); return TRUE;
            case ID_EDIT_UNDO: edit.Undo(); return TRUE;
            case ID_EDIT_SELECT_ALL: edit.SetSel(0, -1); return TRUE;
            default: break;
            }
        }
    }
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CPropView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_USER + 1: return OnCommitEdit(wParam, lParam);
    case WM_USER + 2: return OnExpandChanged(wParam, lParam);
    case WM_USER + 3: return OnColumnResized(wParam, lParam);
    case WM_USER + 4: return OnEditBegin(wParam, lParam);
    case WM_USER + 6: return OnCommentEditorVisibility(wParam, lParam);
    case WM_USER + 7: return 0;
    case WM_USER + 20:
        m_dockFitPosted = false;
        FitFrame();
        return 0;
    case WM_PAINT:
        // Shown for the first time, a floating pane grows to show its columns (rows filled in
        // while it was hidden could not widen it).
        if (m_grownFrameWidth == 0 && !m_fitPosted) {
            m_fitPosted = true;
            PostMessage(WM_USER + 20);
        }
        break;
    case WM_SIZE: {
        const LRESULT result = CView::WindowProc(message, wParam, lParam);
        if (GetTreeList() != nullptr) {
            CRect client;
            GetClientRect(&client);
            m_tree.MoveWindow(&client, TRUE);
        }
        // Docked at another side of the main window, the pane fits its columns there once the
        // move is over.
        if (DockedSide() != m_fittedSide && !m_dockFitPosted) {
            m_dockFitPosted = true;
            PostMessage(WM_USER + 20);
        }
        return result;
    }
    case WM_SETFOCUS:
        if (GetTreeList() != nullptr) {
            m_tree.SetFocus();
            return 0;
        }
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        Invalidate();
        UpdateWindow();
        break;
    case WM_DESTROY:
        EndEdit(TRUE);
        DestroyCommentEditor();
        break;
    default: break;
    }
    return CView::WindowProc(message, wParam, lParam);
}
