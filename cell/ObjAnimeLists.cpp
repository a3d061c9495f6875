// The two lists of the cell animation window.
#include "ObjAnimeLists.h"

#include "AnimeFrameCalc.h"
#include "CellAnimeChildFrmBase.h"
#include "CellAnimeOptionBar.h"
#include "CellDocBase.h"
#include "ObjDoc.h"

#include "app/TessarinApp.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CObjAnimeList, CCellAnimeListBase)
IMPLEMENT_DYNCREATE(CObjAnimeView, CCellAnimeViewBase)

namespace {

// Edit columns, centred or left, and the combo column (the column records of the lists).
const DWORD kEditLeft = WS_CHILD | WS_BORDER | ES_AUTOHSCROLL;
const DWORD kEditCentred = WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | ES_CENTER;
const DWORD kCombo = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST;
const UINT kLeft = DT_SINGLELINE | DT_VCENTER;
const UINT kCentred = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

CString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// The window's canvas, which prints for every pane.
BOOL RouteToCanvas(CView* pane, UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID != ID_FILE_PRINT && nID != ID_FILE_PRINT_PREVIEW)
        return FALSE;
    auto* frame = dynamic_cast<CCellAnimeChildFrmBase*>(pane->GetParentFrame());
    CView* canvas = frame != nullptr ? frame->GetCanvasPane() : nullptr;
    return canvas != nullptr && canvas->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void TellApplication(CView* pane, BOOL bActivate)
{
    auto* frame = dynamic_cast<CCellAnimeChildFrmBase*>(pane->GetParentFrame());
    CTessarinApp* app = GetTessarinApp();
    if (frame != nullptr && app != nullptr && frame->GetCanvasPane() != nullptr)
        app->SetActiveAnimationView(frame->GetCanvasPane(), bActivate);
}

}  // namespace

// --- the animation list ---------------------------------------------------------------------------

void CObjAnimeList::OnInitialUpdate()
{
    EnableLayout(FALSE);
    CCellAnimeListBase::OnInitialUpdate();
    AddColumn(EditorEdit, kEditLeft, kLeft, 80, Text(IDS_ANIME_COLUMN_LABEL));
    AddColumn(EditorCombo, kCombo, kCentred, 50, Text(IDS_ANIME_COLUMN_LOOP));
    AddColumn(EditorEdit, kEditLeft, kLeft, 256, Text(IDS_ANIME_COLUMN_COMMENT));
    EnableLayout(TRUE);
    SetRowNumbers(TRUE);
    Invalidate(FALSE);
    RebuildRows();
    m_selection.clear();
    SelectRow(0, FALSE);
}

void CObjAnimeList::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CCellAnimeListBase::OnActivateView(bActivate, pActivateView, pDeactiveView);
    TellApplication(this, bActivate);
}

BOOL CObjAnimeList::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return RouteToCanvas(this, nID, nCode, pExtra, pHandlerInfo) ||
           CCellAnimeListBase::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- the frame list -----------------------------------------------------------------------------

void CObjAnimeView::OnInitialUpdate()
{
    EnableLayout(FALSE);
    CCellAnimeViewBase::OnInitialUpdate();
    static const struct {
        UINT title;
        DWORD style;
        UINT format;
        int width;
    } kColumns[ColumnCount] = {
        {IDS_ANIME_COLUMN_CELL, kEditCentred, kCentred, 60},
        {IDS_ANIME_COLUMN_FRAMES, kEditCentred, kCentred, 32},
        {IDS_ANIME_COLUMN_TRANS_X, kEditCentred, kCentred, 40},
        {IDS_ANIME_COLUMN_TRANS_Y, kEditCentred, kCentred, 40},
        {IDS_ANIME_COLUMN_SCALE_X, kEditCentred, kCentred, 40},
        {IDS_ANIME_COLUMN_SCALE_Y, kEditCentred, kCentred, 40},
        {IDS_ANIME_COLUMN_ROTATE, kEditCentred, kCentred, 40},
        {IDS_ANIME_COLUMN_COMMENT, kEditLeft, kLeft, 256},
    };
    for (const auto& column : kColumns)
        AddColumn(EditorEdit, column.style, column.format, column.width, Text(column.title));
    EnableLayout(TRUE);
    SetRowNumbers(TRUE);
    Invalidate(TRUE);
    RebuildRows();
    CCellDocBase* doc = GetCellDocument();
    auto* cellDoc = dynamic_cast<CObjDoc*>(doc);
    CCellAnimeChildFrmBase* frame = GetAnimeFrame();
    const int first = cellDoc != nullptr ? cellDoc->FirstAnimationWithoutView() : -1;
    if (first == -1 || frame == nullptr || frame->GetOptionBar() == nullptr)
        return;
    frame->GetOptionBar()->SetCurrentAnimation(first);
    frame->SelectAnimation(first, 0);
}

void CObjAnimeView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CCellAnimeViewBase::OnActivateView(bActivate, pActivateView, pDeactiveView);
    TellApplication(this, bActivate);
}

BOOL CObjAnimeView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return RouteToCanvas(this, nID, nCode, pExtra, pHandlerInfo) ||
           CCellAnimeViewBase::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CObjAnimeView::DrawCell(CDC* pDC, int row, int column, const CRect& rect)
{
    const Cell* cell = GetCell(column, row);
    if (cell == nullptr)
        return;
    CString text;
    if ((cell->flags & ListCellText) != 0)
        text = cell->text;
    else if (column == 0)
        text.Format("Cell_%02x", cell->value);
    else
        text.Format("%d", cell->value);
    CRect r = rect;
    ::DrawTextA(pDC->GetSafeHdc(), text, text.GetLength(), &r, m_columns[column].textFormat | DT_NOPREFIX);
}

BOOL CObjAnimeView::PrepareEditor(int column)
{
    CAnimeSequence* animation = GetAnimation();
    if (animation == nullptr)
        return FALSE;
    if (GetCursorItem() == animation->GetFrameCount()) {
        AppendDefaultFrame(TRUE, TRUE);
        MoveCursorTo(animation->GetFrameCount() - 1, TRUE);
    }
    const int row = GetCursorItem();
    CEdit* edit = GetEditBox();
    if (column < 0 || column >= ColumnCount || row < 0 || row >= animation->GetFrameCount() ||
        edit == nullptr)
        return FALSE;
    edit->SetWindowText(AnimeFrameCalc::FrameColumnText(animation->GetFrame(row), column));
    edit->SetSel(0, -1);
    edit->SendMessage(EM_SETMODIFY, FALSE);
    return TRUE;
}
