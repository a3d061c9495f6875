// CBitChangeView: the pairs of the bit change panel, their stepping, editing, painting and
// the table they make.
#include "BitChangeView.h"

#include "framework/MDIDockFrameWnd.h"
#include "framework/TypedNumbers.h"
#include "graphics/PaletteLinkService.h"
#include "platform/CmdTarget.h"
#include "platform/Menu.h"
#include "platform/WinApp.h"
#include "res/resource.h"

#include <algorithm>
#include <cstring>

// Keeps a two-column list of source and target colour numbers and turns it into a lookup table for
// recolouring. Rows come in through AddPair or the Add command and are changed by the in-place
// editor or by keypad stepping; GetPair reads them back for BuildTable and for painting. The
// colour mode decides how a number splits into palette and colour, so stepping, range checks,
// number format and table size all depend on it. Apply and Register are offered first to the view
// of the editor being served, and only then to the list itself.
IMPLEMENT_DYNCREATE(CBitChangeView, CListViewEx)

BEGIN_MESSAGE_MAP(CBitChangeView, CListViewEx)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_COMMAND(CmdAdd, &CBitChangeView::OnAdd)
    ON_COMMAND(CmdDelete, &CBitChangeView::OnDelete)
    ON_COMMAND(CmdDeleteAll, &CBitChangeView::OnDeleteAll)
    ON_UPDATE_COMMAND_UI(CmdNewWindow, &CBitChangeView::OnUpdateNewWindow)
END_MESSAGE_MAP()

namespace {
// Not an owning pointer: the constructor sets it and the destructor clears it, so callers of
// GetPanel must expect nullptr.
CBitChangeView* g_panel = nullptr;

// The column widths and the numeric-keypad keys.
const int kSourceWidth = 37;
const int kTargetWidth = 60;
const UINT kKeypadPlus = 107;
const UINT kKeypadMinus = 109;
}  // namespace

CBitChangeView::CBitChangeView()
{
    SetOrientation(2);
    SetAppendRow(FALSE);
    SetClipboardCommands(FALSE);
    SetDragSource(FALSE);
    SetDropTargetEnabled(FALSE);
    g_panel = this;
}

CBitChangeView::~CBitChangeView()
{
    // With panels A and then B constructed, destroying A must not unregister B, hence the
    // comparison.
    if (g_panel == this)
        g_panel = nullptr;
}

CBitChangeView* CBitChangeView::GetPanel() { return g_panel; }

// The stored pairs are not converted, only read differently. A source of 0x123 entered in mode 8
// stays in its cell after a switch to mode 7, where BuildTable skips it because it is not below
// 256.
void CBitChangeView::SetColorMode(int mode)
{
    if (mode != 6 && mode != 7 && mode != 8)
        return;
    m_mode = mode;
    // The mode may be set before the window exists; then it is only stored and the first paint
    // uses it.
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------
// pairs and the table

int CBitChangeView::AddPair(int source, int target)
{
    // Blank sources are exempt from the duplicate check, so several empty rows can wait to be
    // filled in.
    if (source != -1)
        for (int row = 0; row < GetRowCount(); ++row) {
            int s = -1, t = -1;
            if (GetPair(row, s, t) && s == source)
                return PairExists;
        }
    // Both columns get a cell, even for -1, because GetPair needs a cell in each to accept the
    // row.
    AddIntCell(0, source);
    AddIntCell(1, target);
    return PairAdded;
}

// On false the two outputs are left untouched, which is why callers preset them to -1.
bool CBitChangeView::GetPair(int row, int& source, int& target) const
{
    const Cell* s = GetCell(0, row);
    const Cell* t = GetCell(1, row);
    if (s == nullptr || t == nullptr)
        return false;
    source = s->value;
    target = t->value;
    return true;
}

bool CBitChangeView::IsTargetOutOfRange(int source, int target) const
{
    // A blank target is not an error; the row is simply unfinished.
    if (target < 0)
        return false;
    switch (m_mode) {
    case 6: return target > 255;
    // Whole palettes are compared by dividing away the colour: source 0x23 may become 0x2F (2 and
    // 2) but not 0x30 (2 and 3). Mode 8 does the same with 256 colours to a palette.
    case 7: return target / 16 != source / 16;
    default: return target / 256 != source / 256;
    }
}

// Each row is applied to the original numbers, so changes do not chain: rows 1 to 2 and 2 to 3
// turn 1 into 2, not into 3.
std::vector<int> CBitChangeView::BuildTable() const
{
    const int n = m_mode == 8 ? 4096 : 256;
    // One entry more than there are numbers, because entry 0 holds the count and number i sits at
    // index i + 1.
    std::vector<int> table(static_cast<size_t>(n) + 1);
    table[0] = n;
    for (int i = 0; i < n; ++i)
        table[static_cast<size_t>(i) + 1] = i;
    for (int row = 0; row < GetRowCount(); ++row) {
        int source = -1, target = -1;
        // A skipped row leaves its source mapped to itself. The bound on source also keeps the
        // write below inside the table.
        if (!GetPair(row, source, target) || source < 0 || target < 0 || source >= n)
            continue;
        if (m_mode == 6 && target > 255)
            continue;
        // A number of mode 7 stays in its palette: a target of another one is left out.
        if (m_mode == 7 && (target > 255 || source / 16 != target / 16))
            continue;
        if (m_mode == 8 && target >= 4096)
            continue;
        // In mode 7 the row 0x23 to 0x25 sets table[36] to 37. Editing or stepping can give two
        // rows the same source; the lower row then wins, since it is written last.
        table[static_cast<size_t>(source) + 1] = target;
    }
    return table;
}

// ---------------------------------------------------------------------------------------
// stepping

void CBitChangeView::StepSelected(bool up)
{
    const int column = GetCursorSubItem();
    // The cursor's column picks which half of the pairs is stepped, while the selection picks the
    // rows.
    if ((column != 0 && column != 1) || GetSelectedCount() == 0)
        return;
    for (int i = 0; i < GetSelectedCount(); ++i) {
        const int row = GetSelectedRow(i);
        if (up)
            StepUp(column, row);
        else
            StepDown(column, row);
    }
}

void CBitChangeView::StepUp(int column, int row)
{
    const Cell* cell = GetCell(column, row);
    // Blank cells hold -1 and are left alone; without this test the bit masks below would work on
    // a negative number.
    if (cell == nullptr || (cell->flags & ListCellInt) == 0 || cell->value < 0)
        return;
    const int v = cell->value;
    const int low = m_mode == 7 ? 0x0F : 0xFF;
    // Only the colour part moves and the palette part is kept: in mode 7 0x2E becomes 0x2F and
    // then 0x20, and in mode 8 0x1FF becomes 0x100.
    SetCellInt(column, row, (v & low) == low ? (v & ~low) : v + 1);
    // UpdateWindow paints at once instead of waiting for the message queue to empty, so steps stay
    // visible while the key is held down.
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE), UpdateWindow();
}

void CBitChangeView::StepDown(int column, int row)
{
    const Cell* cell = GetCell(column, row);
    if (cell == nullptr || (cell->flags & ListCellInt) == 0 || cell->value < 0)
        return;
    const int v = cell->value;
    const int low = m_mode == 7 ? 0x0F : 0xFF;
    // The mirror of StepUp: a colour part of zero wraps to its highest value, so 0x20 becomes 0x2F
    // in mode 7 and 0x100 becomes 0x1FF in mode 8.
    SetCellInt(column, row, (v & low) == 0 ? (v | low) : v - 1);
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE), UpdateWindow();
}

// ---------------------------------------------------------------------------------------
// the list's parts

void CBitChangeView::OnInitialUpdate()
{
    // A repeated initial update must not add the two columns a second time.
    if (m_columnsAdded)
        return;
    CListViewEx::OnInitialUpdate();
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveView(this, FALSE);
    CString source, target;
    source.LoadString(IDS_BIT_CHANGE_SOURCE);
    target.LoadString(IDS_BIT_CHANGE_TARGET);
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    // The titles of some languages are wider than the numbers need: a column is as wide as
    // its whole title.
    AddColumn(EditorEdit, WS_CHILD | WS_BORDER | ES_CENTER, format,
              std::max(kSourceWidth, GetTitleWidth(source)), source);
    AddColumn(EditorEdit, WS_CHILD | WS_BORDER | ES_CENTER, format,
              std::max(kTargetWidth, GetTitleWidth(target)), target);
    m_columnsAdded = true;
    Invalidate(FALSE);
    UpdateScrollSizes();
}

// Candidates are tried in order: the active docking view, then the active MDI child's view. The
// panel itself is never returned, since OnCmdMsg would then call itself without end.
CView* CBitChangeView::GetCommandTargetView() const
{
    CWnd* main = AfxGetMainWnd();
    if (auto* dock = dynamic_cast<CMDIDockFrameWnd*>(main))
        if (CView* view = dock->GetActiveDockingView())
            if (view != this)
                return view;
    // Clicking the panel makes it the active docking window: the active MDI child's view
    // is the editor it serves then.
    if (auto* frame = dynamic_cast<CFrameWnd*>(main))
        if (CFrameWnd* active = frame->GetActiveFrame())
            if (active != frame && active != GetParentFrame())
                if (CView* view = active->GetActiveView())
                    if (view != this)
                        return view;
    return nullptr;
}

BOOL CBitChangeView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The code and the extra data are passed on unchanged, so the target view answers the enabling
    // queries for these commands as well as the commands themselves. If it does not handle one,
    // the list's normal routing follows.
    if (nID == CmdApply || nID == CmdRegister) {
        if (CView* view = GetCommandTargetView())
            if (view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                return TRUE;
    }
    return CListViewEx::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CBitChangeView::OnUpdateNewWindow(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

CString CBitChangeView::FormatNumber(int value) const
{
    CString text;
    // The width is a minimum, not a limit: 0x0A shows as "0a", and a number of 0x123 kept from
    // mode 8 still shows all three digits in mode 7.
    if (value >= 0)
        text.Format(m_mode == 8 ? "%03x" : "%02x", value);
    return text;
}

bool CBitChangeView::GetNumberColor(int value, COLORREF& colour) const
{
    IPaletteLinkService* service = GetPaletteLinkService();
    IPaletteColors* palette = service != nullptr ? service->GetCurrentPaletteDocument() : nullptr;
    // False means that there is no palette at all, and colour is then not written.
    if (palette == nullptr)
        return false;
    int count = 0;
    const DWORD* colours = palette->GetColorArray(count);
    // Every palette kind lays its colours out row by row: number v is entry v of a 16 x 16
    // or 256 x 1 palette (below 256) and of a 256 x 16 one (below 4096 in mode 8).
    const int limit = m_mode == 8 ? 4096 : 256;
    // White stands for a number the current palette has no entry for; the result is still true, so
    // the cell gets filled.
    colour = RGB(255, 255, 255);
    if (colours != nullptr && value >= 0 && value < limit && value < count)
        colour = colours[value];
    return true;
}

void CBitChangeView::DrawCell(CDC* pDC, int row, int column, const CRect& rect)
{
    const Cell* cell = GetCell(column, row);
    if (cell == nullptr || (cell->flags & ListCellInt) == 0 || cell->value < 0)
        return;
    HDC dc = pDC->GetSafeHdc();
    const int value = cell->value;
    int source = -1, target = -1;
    // The source is needed even when only the target cell is painted, because the range check
    // compares the two.
    GetPair(row, source, target);
    CString text;
    COLORREF ink = RGB(0, 0, 0);
    if (column == 1 && IsTargetOutOfRange(source, value)) {
        text.LoadString(IDS_BIT_CHANGE_OUT_OF_RANGE);
    } else {
        text = FormatNumber(value);
        COLORREF fill = 0;
        // Without a palette the cell gets no fill and its number is drawn in black.
        if (GetNumberColor(value, fill)) {
            // The cursor's and the selection's marking stays visible as a frame round it.
            const bool marked =
                column == GetCursorSubItem() && (row == GetCursorItem() || IsRowSelected(row));
            RECT r = rect;
            ::InflateRect(&r, marked ? -3 : -1, marked ? -3 : -1);
            HBRUSH brush = ::CreateSolidBrush(fill);
            ::FillRect(dc, &r, brush);
            ::DeleteObject(brush);
            // Weighted brightness picks a readable ink: pure blue gives about 29 and white text,
            // pure yellow about 226 and black text.
            const double luma = 0.299 * GetRValue(fill) + 0.587 * GetGValue(fill) + 0.114 * GetBValue(fill);
            ink = luma > 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
        }
    }
    // The text is centred in the whole cell, not in the inset fill, so it does not shift when the
    // cell becomes marked.
    RECT r = rect;
    const COLORREF oldInk = ::SetTextColor(dc, ink);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextA(dc, text.GetString(), text.GetLength(), &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldInk);
}

// The starting text is remembered so that CommitEditor can tell an untouched editor from a changed
// one.
BOOL CBitChangeView::PrepareEditor(int column)
{
    CEdit* edit = GetEditBox();
    const Cell* cell = GetCell(column, GetCursorItem());
    if (edit == nullptr || cell == nullptr)
        return FALSE;
    m_editStart.Empty();
    // A blank cell opens with empty text instead of -1. The editor shows no leading zeros, so a
    // cell displayed as "0a" opens as "a".
    if ((cell->flags & ListCellInt) != 0 && cell->value >= 0)
        m_editStart.Format("%x", cell->value);
    edit->SetWindowText(m_editStart);
    edit->SendMessage(EM_SETSEL, 0, -1);
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
    return TRUE;
}

BOOL CBitChangeView::CommitEditor()
{
    CEdit* edit = GetEditBox();
    if (edit == nullptr)
        return TRUE;
    CString text;
    edit->GetWindowText(text);
    // Leaving the editor unchanged writes nothing: a blank cell stays at -1 instead of becoming 0,
    // and the other selected rows keep their own numbers.
    if (text == m_editStart)
        return TRUE;
    // A colour the mode does not hold, or what is no number, is refused with the range (the
    // table shows colours in hexadecimal); an emptied cell holds colour 0.
    long long value = 0;
    CString refusal;
    if (!IsBlankTypedText(text) &&
        !ReadTypedWholeInRange(text, 0, (m_mode == 8 ? 4096 : 256) - 1, value, refusal, true))
        return RefuseEditorText(refusal);
    // All selected rows receive the same number. In the source column this can create duplicates,
    // which AddPair would refuse but which are not checked here.
    for (int i = 0; i < GetSelectedCount(); ++i)
        SetCellInt(GetCursorSubItem(), GetSelectedRow(i), static_cast<int>(value));
    Invalidate(FALSE);
    return TRUE;
}

// This judges single characters only; the range of the finished number is checked in CommitEditor.
BOOL CBitChangeView::IsCharAllowed(UINT ch) const
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// ---------------------------------------------------------------------------------------
// messages and commands

void CBitChangeView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The step is done first, and the key still goes on to the list's own handling afterwards.
    if (nChar == kKeypadPlus)
        StepSelected(true);
    else if (nChar == kKeypadMinus)
        StepSelected(false);
    CListViewEx::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CBitChangeView::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The panel takes the focus so that the keypad keys reach OnKeyDown after a click.
    SetFocus();
    CListViewEx::OnLButtonDown(nFlags, point);
}

void CBitChangeView::OnRButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags, (void)point;
    SetFocus();
    // Default hands the message to the window's default processing and bypasses the list class's
    // handler for a right press.
    Default();
}

void CBitChangeView::OnRButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags, (void)point;
    if (GetSelectedCount() == 0)
        return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_BIT_CHANGE_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    // The menu needs screen coordinates, so the cursor position is read instead of converting the
    // client point.
    CPoint screen;
    ::GetCursorPos(&screen);
    // The main window owns the menu, so the chosen command starts its routing there and not at
    // this view.
    CWnd* owner = AfxGetMainWnd() != nullptr ? AfxGetMainWnd() : this;
    if (popup != nullptr)
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, owner);
}

void CBitChangeView::OnAdd()
{
    // A blank source skips the duplicate test, so this call always appends a row, and the last row
    // is the new one.
    AddPair(-1, -1);
    UpdateScrollSizes();
    MoveCursorTo(GetRowCount() - 1, TRUE);
    Invalidate(FALSE);
}

void CBitChangeView::OnDelete()
{
    DeleteSelectedRows();
    UpdateScrollSizes();
    // Row numbers shift when rows are deleted, so the cursor is placed again once the scroll sizes
    // fit the shorter list.
    MoveCursorTo(GetCursorItem(), TRUE);
    Invalidate(FALSE);
}

void CBitChangeView::OnDeleteAll()
{
    DeleteAllRows();
    UpdateScrollSizes();
    MoveCursorTo(0, TRUE);
    Invalidate(FALSE);
}
