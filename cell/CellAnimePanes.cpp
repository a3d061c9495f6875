// What the two lists of every animation window share: their columns, the frame table's
// cell texts and editor, and the print commands that go to the window's canvas.
#include "AnimeFrameCalc.h"
#include "AnimePaneSupport.h"
#include "CellAnimeListBase.h"
#include "CellAnimeViewBase.h"
#include "CellDocBase.h"
#include "ItemNames.h"

#include "res/resource.h"

namespace {

// Edit columns, centred or left, and the combo column.
const DWORD kEditLeft = WS_CHILD | WS_BORDER | ES_AUTOHSCROLL;
const DWORD kEditCentred = WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | ES_CENTER;
const DWORD kCombo = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST;
const UINT kLeft = DT_SINGLELINE | DT_VCENTER;
const UINT kCentred = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

}  // namespace

// --- the animation list ---------------------------------------------------------------------------

void CCellAnimeListBase::InitialiseColumns(int labelWidth)
{
    EnableLayout(FALSE);
    CCellAnimeListBase::OnInitialUpdate();
    AddColumn(EditorEdit, kEditLeft, kLeft, labelWidth, CString::FromResource(IDS_ANIME_COLUMN_LABEL));
    AddColumn(EditorCombo, kCombo, kCentred, 50, CString::FromResource(IDS_ANIME_COLUMN_LOOP));
    AddColumn(EditorEdit, kEditLeft, kLeft, 256, CString::FromResource(IDS_ANIME_COLUMN_COMMENT));
    // The default names of the first hundred animations show whole.
    KeepColumnWideFor(ColumnLabel, CCellDocBase::DefaultAnimationName(99));
    EnableLayout(TRUE);
    SetRowNumbers(TRUE);
    Invalidate(FALSE);
    RebuildRows();
    m_selection.clear();
    SelectRow(0, FALSE);
}

BOOL CCellAnimeListBase::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return AnimePaneSupport::RouteToCanvas(this, nID, nCode, pExtra, pHandlerInfo) ||
           CListViewEx::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- the frame table -----------------------------------------------------------------------------

void CCellAnimeViewBase::InitialiseColumns(UINT itemTitleId)
{
    EnableLayout(FALSE);
    CCellAnimeViewBase::OnInitialUpdate();
    static const struct {
        UINT title;
        DWORD style;
        UINT format;
        int width;
    } kColumns[ColumnCount] = {
        {0, kEditCentred, kCentred, 60},
        {IDS_ANIME_COLUMN_FRAMES, kEditCentred, kCentred, 32},
        {IDS_ANIME_COLUMN_TRANS_X, kEditCentred, kCentred, 40},
        {IDS_ANIME_COLUMN_TRANS_Y, kEditCentred, kCentred, 40},
        {IDS_ANIME_COLUMN_SCALE_X, kEditCentred, kCentred, 40},
        {IDS_ANIME_COLUMN_SCALE_Y, kEditCentred, kCentred, 40},
        {IDS_ANIME_COLUMN_ROTATE, kEditCentred, kCentred, 40},
        {IDS_ANIME_COLUMN_COMMENT, kEditLeft, kLeft, 256},
    };
    for (const auto& column : kColumns)
        AddColumn(EditorEdit, column.style, column.format, column.width,
                  CString::FromResource(column.title != 0 ? column.title : itemTitleId));
    // The item names show whole, up to the last index ("Cell_fff").
    for (const CString& name : NamesThatMayBeWidest(GetItemFormat()))
        KeepColumnWideFor(0, name);
    EnableLayout(TRUE);
    SetRowNumbers(TRUE);
    Invalidate(TRUE);
    RebuildRows();
}

BOOL CCellAnimeViewBase::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return AnimePaneSupport::RouteToCanvas(this, nID, nCode, pExtra, pHandlerInfo) ||
           CListViewEx::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CCellAnimeViewBase::DrawCell(CDC* pDC, int row, int column, const CRect& rect)
{
    const Cell* cell = GetCell(column, row);
    if (cell == nullptr)
        return;
    CString text;
    if ((cell->flags & ListCellText) != 0)
        text = cell->text;
    else if (column == 0)
        text.Format(GetItemFormat(), cell->value);
    else
        text.Format("%d", cell->value);
    DrawCellText(pDC, text, column, rect, DT_NOPREFIX);
}

void CCellAnimeViewBase::ToggleEditor()
{
    // The empty last row holds no frame to select, so the list's own editor would not open
    // there: the frame it stands for is appended first and becomes the selected row.
    CAnimeSequence* animation = GetAnimation();
    if (!IsEditorShown() && animation != nullptr && GetCursorItem() == animation->GetFrameCount() &&
        IsCellEditable(GetCursorItem(), m_cursorColumn))
        AppendDefaultFrame(TRUE, TRUE);
    CListViewEx::ToggleEditor();
}

BOOL CCellAnimeViewBase::PrepareEditor(int column)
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
