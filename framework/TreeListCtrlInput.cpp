// CTreeListCtrl: editing, the mouse, scrolling, column dragging and the tip.
#include "framework/TreeListCtrl.h"

#include "framework/TreeListCombo.h"
#include "framework/TreeListEdit.h"
#include "framework/TypedNumbers.h"
#include "platform/FormView.h"
#include "platform/MessageBox.h"
#include "platform/OpenEditEnd.h"
#include "platform/WinApp.h"

#include <windowsx.h>

// Opens, finishes and cleans up the in-place edits of the tree list, and turns mouse, scroll,
// header and size messages into those steps. BeginEdit stores a new CTreeListEdit in m_openEditor;
// a press outside it, a posted WM_TREELIST_END_EDIT, a lost focus, scrolling or resizing then
// leads to FinishEdit, which stores the value, hides the editor and tells the owner. The hidden
// editor waits in m_previousEditor until a later one is hidden or the window goes. m_finishing
// blocks nested finishes, and m_editRefused carries a refusal back to CommitOpenEdit.
BOOL CTreeListCtrl::BeginEdit(int id, int column)
{
    CTreeListItem* item = FindItem(id);
    CTreeListCell* cell = GetCell(item, column);
    // The id travels in the low word and the column in the high word, so id 7, column 2 gives
    // 0x00020007. A missing cell is still announced, with an empty text, before the editor fails
    // to open.
    if (IsNotifying())
        Notify(WM_TREELIST_EDITING, MAKEWPARAM(id, column),
               (LPARAM)(cell != nullptr ? cell->m_text.GetString() : ""));
    auto* editor = new CTreeListEdit;
    // Set before the editor opens, because creating its windows and moving the focus already sends
    // messages that look for the open editor.
    m_openEditor = editor;
    if (!editor->BeginEdit(this, id, column)) {
        if (m_openEditor == editor)
            m_openEditor = nullptr;
        delete editor;
        return FALSE;
    }
    return TRUE;
}

// Finishes the edit on the cell the editor was opened for; with no open editor it does nothing.
void CTreeListCtrl::EndEdit(BOOL accept, BOOL hide)
{
    if (m_openEditor != nullptr)
        FinishEdit(m_openEditor->GetItemId(), m_openEditor->GetColumn(), accept, hide);
}

// FALSE means only that a value was refused. With nothing open, or with a finish already under way
// further up the stack, the answer is TRUE.
BOOL CTreeListCtrl::CommitOpenEdit()
{
    if (m_openEditor == nullptr || m_finishing)
        return TRUE;
    // FinishEdit sets this flag but does not clear it, so a refusal from an earlier edit has to be
    // wiped here.
    m_editRefused = false;
    EndEdit(TRUE, TRUE);
    return m_editRefused ? FALSE : TRUE;
}

// Picks the check from both the cell's number kind and the editor type: a decimal cell is read as
// a decimal only in a plain text editor, while a number editor reads whole numbers whatever the
// kind. Cells that match neither pass unchecked. On refusal the reader's message is shown.
BOOL CTreeListCtrl::ValidateNumber(const CTreeListCell& cell, int editType, CString& text)
{
    CString refusal;
    if (cell.m_numberKind == CTreeListCell::DecimalNumber && editType == EditText) {
        double value = 0.0;
        if (ReadTypedDecimalInRange(text, cell.m_decimalMin, cell.m_decimalMax, value, refusal))
            return TRUE;
    } else if (editType == EditNumber || cell.m_numberKind == CTreeListCell::WholeNumber) {
        long long value = 0;
        if (ReadTypedWholeInRange(text, cell.m_min, cell.m_max, value, refusal)) {
            // The caller stores the text it passed in, so writing the number back gives the cell
            // one plain form: a value read as 7 is stored as "7".
            text.Format("%lld", value);
            return TRUE;
        }
    } else {
        return TRUE;
    }
    AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

// With accept FALSE the typed value is dropped. With hide FALSE the value is stored but the editor
// stays open, as when the focus moves to its own spin button.
void CTreeListCtrl::FinishEdit(int id, int column, BOOL accept, BOOL hide)
{
    CTreeListEdit* editor = m_openEditor;
    if (editor == nullptr || m_finishing)
        return;
    // A message box or a focus change below may come back here: one finish at a time.
    m_finishing = true;
    CTreeListItem* item = FindItem(id);
    CTreeListCell* cell = GetCell(item, column);
    const int type = editor->GetEditType();
    // Copied now, because the owner may run another edit to its end while it is being notified
    // below, and that deletes this editor.
    const bool movingOn = editor->IsMovingOn();
    if (accept && cell != nullptr) {
        if (type == EditCheck) {
            const int state =
                editor->GetCheckButton() != nullptr ? editor->GetCheckButton()->GetCheck() : cell->m_check;
            cell->m_check = state;
            if ((GetStyle() & LVS_SINGLESEL) == 0 && item->m_row >= 0 &&
                (GetItemState(item->m_row, LVIS_SELECTED) & LVIS_SELECTED) != 0) {
                // A check on a selected row spreads to the other selected rows whose cell in this
                // column is an editable check box. With rows 2, 4 and 5 selected and row 4
                // clicked, rows 2 and 5 follow. GetNextItem looks after the given row, so -1
                // starts at the top. The owner is notified for the clicked cell only.
                int row = -1;
                while ((row = GetNextItem(row, LVNI_SELECTED)) >= 0) {
                    CTreeListItem* other = GetItemAtRow(row);
                    CTreeListCell* otherCell = GetCell(other, column);
                    if (other == item || otherCell == nullptr || !otherCell->m_editable ||
                        otherCell->m_editType != EditCheck)
                        continue;
                    otherCell->m_check = state;
                    RedrawItems(row, row);
                }
            }
        } else {
            CString text = editor->GetValueText();
            // What a number cell cannot take is refused: the cell keeps its value.
            const bool number =
                type == EditNumber || (type == EditText && cell->m_numberKind != CTreeListCell::AnyText);
            // Unchanged text skips the check, so a cell that already holds an out-of-range number
            // can be opened and left without a message. ValidateNumber may rewrite text, and the
            // rewritten form is what gets stored.
            if (number && text != cell->m_text && !ValidateNumber(*cell, type, text)) {
                // Clearing accept also holds back the commit notification and the move to the next
                // control; the editor is still hidden if hide asks for it.
                accept = FALSE;
                m_editRefused = true;
            } else {
                SetCellText(id, column, text);
            }
        }
    }
    if (hide) {
        // The focus leaves a hidden editor for the control.
        const HWND focus = ::GetFocus();
        const HWND companion =
            editor->GetCompanion() != nullptr ? editor->GetCompanion()->GetSafeHwnd() : nullptr;
        // The focus may sit in the edit box, in the companion, or in a child of it such as the
        // edit part of a combo box. Focus held elsewhere is left alone. SetFocus makes the edit
        // box lose the focus and call FinishEdit again, which m_finishing turns away.
        if (focus != nullptr && GetSafeHwnd() != nullptr &&
            ((editor->GetSafeHwnd() != nullptr && focus == editor->GetSafeHwnd()) ||
             (companion != nullptr && (focus == companion || ::IsChild(companion, focus)))))
            SetFocus();
        editor->Hide();
        // This call may come from the editor's own WM_KILLFOCUS handler, so the editor cannot be
        // deleted here. It is kept as the previous one, and only the editor hidden before it is
        // freed.
        delete m_previousEditor;
        m_previousEditor = editor;
        m_openEditor = nullptr;
    }
    // Cleared before the owner is told, so that the owner can begin or end an edit from its
    // handler. The cell is then looked up again, since the items may have changed while a message
    // box was open.
    m_finishing = false;
    cell = GetCell(FindItem(id), column);
    if (accept && cell != nullptr && IsNotifying() &&
        Notify(WM_TREELIST_COMMITTED, MAKEWPARAM(id, column), (LPARAM)cell->m_text.GetString()) ==
            TreeListValueRefused) {
        // The owner is asked after the value is stored. Its refusal marks the edit refused and
        // stops the Tab move; the text in the cell is not touched here.
        m_editRefused = true;
        accept = FALSE;
    }
    if (CTreeListItem* shown = FindItem(id))
        if (shown->m_row >= 0 && GetSafeHwnd() != nullptr)
            RedrawItems(shown->m_row, shown->m_row);
    // An edit ended by Tab and taken moves on as Tab moves from the control itself: the key
    // goes the way a key pressed in the control goes (the form around it moves the focus).
    if (movingOn && accept && hide && GetSafeHwnd() != nullptr && ::GetFocus() == GetSafeHwnd())
        PostMessage(WM_KEYDOWN, VK_TAB, 1);
}

// --- Messages --------------------------------------------------------------------------------------

void CTreeListCtrl::DeleteEditors()
{
    // Each editor leaves the control before it goes: its window's last messages must find
    // no open editor to finish.
    CTreeListEdit* open = m_openEditor;
    m_openEditor = nullptr;
    delete open;
    CTreeListEdit* previous = m_previousEditor;
    m_previousEditor = nullptr;
    delete previous;
}

BOOL CTreeListCtrl::PreTranslateMessage(MSG* msg)
{
    // Tab in an open combo box ends its edit as in an edit box (the edit box ends its own):
    // taken, the key goes on and the form moves the focus; refused, the key is spent.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && m_openEditor != nullptr)
        if (CComboBox* combo = m_openEditor->GetCombo())
            if (combo->GetSafeHwnd() != nullptr &&
                (msg->hwnd == combo->GetSafeHwnd() || ::IsChild(combo->GetSafeHwnd(), msg->hwnd)))
                return !CommitOpenEdit();
    return CListCtrl::PreTranslateMessage(msg);
}

// Handles a press before the list view sees it. TRUE means the press is used up and the list view
// must not get it, FALSE lets normal selection go on.
BOOL CTreeListCtrl::OnPress(UINT message, CPoint point)
{
    if (m_tipCreated)
        m_tipCtrl.Pop();
    int column = -1, row = -1;
    HitTest(point.x, point.y, column, row);
    CTreeListItem* item = GetItemAtRow(row);
    CTreeListCell* cell = column >= 0 ? GetCell(item, column) : nullptr;
    CPoint screen = point;
    ClientToScreen(&screen);
    if (cell != nullptr && cell->m_editable && cell->m_editType == EditCheck && item->IsShown()) {
        // A check box editor lives for one press only: any other edit is finished first, then the
        // button is opened and given this press in screen coordinates.
        EndEdit(TRUE, TRUE);
        BeginEdit(item->m_id, column);
        CSpeedButton* button = m_openEditor != nullptr ? m_openEditor->GetCheckButton() : nullptr;
        if (button == nullptr)
            return FALSE;
        if (message == WM_LBUTTONDBLCLK)
            button->OnLButtonDblClk(screen);
        else
            button->OnLButtonDown(screen);
        // A button that did not stay pressed has no release to wait for, so the edit ends at once.
        // Otherwise WM_LBUTTONUP ends it.
        if (!button->IsPressed()) {
            EndEdit(TRUE, TRUE);
            return FALSE;
        }
        // Several selected rows stay selected, so that the new state reaches all of them.
        if (GetSelectedCount() > 1 && (GetItemState(item->m_row, LVIS_SELECTED) & LVIS_SELECTED) != 0)
            return TRUE;
        return FALSE;
    }
    if (m_openEditor != nullptr && m_openEditor->GetCheckButton() == nullptr) {
        const CRect inside = m_openEditor->GetEditorScreenRect();
        if (!inside.PtInRect(screen)) {
            // Sent, not posted, so the value is stored before the press goes on to expand a row or
            // change the selection.
            SendMessage(WM_TREELIST_END_EDIT, TRUE,
                        MAKELPARAM(m_openEditor->GetColumn(), m_openEditor->GetItemId()));
        } else {
            return FALSE;
        }
    }
    // A row without a column means the press hit the row outside its cells; there it opens or
    // closes an item that has children.
    if (row >= 0 && column == -1 && item != nullptr && item->m_firstChild != nullptr) {
        if (item->m_expanded)
            Collapse(item->m_id);
        else
            Expand(item->m_id);
        UpdateWindow();
    }
    return FALSE;
}

// Runs on the list view's click notice and takes the mouse position from the cursor. Check boxes
// are left out when opening, since OnPress opens them on button down, and an editor still open
// keeps a second one from starting.
void CTreeListCtrl::OnClick()
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_openEditor != nullptr && m_openEditor->GetCheckButton() != nullptr &&
        m_openEditor->GetCheckButton()->GetRect().PtInRect(point))
        EndEdit(TRUE, TRUE);
    int column = -1, row = -1;
    HitTest(point.x, point.y, column, row);
    CTreeListItem* item = GetItemAtRow(row);
    CTreeListCell* cell = column >= 0 ? GetCell(item, column) : nullptr;
    if (cell != nullptr && cell->m_editable && m_openEditor == nullptr && cell->m_editType != EditCheck)
        BeginEdit(item->m_id, column);
}

// The tip has a single tool, whose rectangle and text are moved to the cell under the mouse.
void CTreeListCtrl::UpdateTip(CPoint point)
{
    if (!m_tipCreated)
        return;
    int column = -1, row = -1;
    HitTest(point.x, point.y, column, row);
    CTreeListItem* item = GetItemAtRow(row);
    CTreeListCell* cell = column >= 0 ? GetCell(item, column) : nullptr;
    if (cell == nullptr || !cell->m_tipNeeded) {
        if (m_tipActive)
            m_tipCtrl.Activate(FALSE);
        m_tipActive = false;
        // Forgetting the cell makes the next visit look new, so the rectangle and text are set
        // again even for the same cell.
        m_tipColumn = m_tipRow = -1;
        return;
    }
    CString text = cell->GetTipSource();
    if (text.GetLength() > TipMax)
        text = text.Left(TipCut) + "...";
    // Mouse moves come in streams; the tool is updated only when the cell or its text differs from
    // last time.
    if (column != m_tipColumn || row != m_tipRow || text != m_tipText) {
        m_tipText = text;
        m_tipColumn = column;
        m_tipRow = row;
        CRect rect;
        GetCellRect(item->m_id, column, rect, LVIR_LABEL);
        TTTOOLINFOA info = {};
        // The V1 size leaves out the structure's last member, which older common controls do not
        // accept.
        info.cbSize = TTTOOLINFOA_V1_SIZE;
        info.hwnd = m_hWnd;
        info.uId = TipToolId;
        info.rect = rect;
        m_tipCtrl.SendMessage(TTM_NEWTOOLRECTA, 0, (LPARAM)&info);
        m_tipCtrl.UpdateTipText(m_tipText, this, TipToolId);
    }
    if (!m_tipActive)
        m_tipCtrl.Activate(TRUE);
    m_tipActive = true;
}

// Two answers leave this method: the return value says the notification is handled, and TRUE in
// *result tells the header to drop the change.
BOOL CTreeListCtrl::OnHeaderTrack(NMHEADERA* header, LRESULT* result)
{
    *result = FALSE;
    if (m_settingWidth)
        return TRUE;
    EndEdit(TRUE, TRUE);
    if (IsNotifying() && Notify(WM_TREELIST_MOVING, 0, 0) == 0) {
        *result = TRUE;  // the owner refuses the drag
        return TRUE;
    }
    // The width in cxy counts only when the mask says so; other item changes pass.
    if (header->pitem == nullptr || (header->pitem->mask & HDI_WIDTH) == 0 ||
        header->pitem->cxy >= MinColumnWidth)
        return TRUE;
    // Narrower than the minimum: the column takes the minimum instead.
    *result = TRUE;
    // SetColumnWidth raises the same header notification again. The flag lets that inner change
    // through without asking the owner a second time or correcting the width in a loop.
    m_settingWidth = true;
    SetColumnWidth(header->iItem, MinColumnWidth);
    m_settingWidth = false;
    if (CHeaderCtrl* control = GetHeaderCtrl())
        control->UpdateWindow();
    Invalidate();
    UpdateWindow();
    return TRUE;
}

BOOL CTreeListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = (NMHDR*)lParam;
    if (header != nullptr) {
        switch (header->code) {
        case HDN_TRACKA:
        case HDN_TRACKW:
        case HDN_ITEMCHANGINGA:
        // The ANSI and Unicode notifications differ only in the type of their string pointers, so
        // reading the item index, mask and width through NMHEADERA fits both.
        case HDN_ITEMCHANGINGW: return OnHeaderTrack((NMHEADERA*)lParam, result);
        case HDN_ENDTRACKA:
        case HDN_ENDTRACKW: Invalidate(); break;
        case HDN_ITEMCHANGEDA:
        case HDN_ITEMCHANGEDW: {
            // The owner hears of the new widths once they hold.
            const BOOL handled = CListCtrl::OnNotify(wParam, lParam, result);
            Invalidate();
            Notify(WM_TREELIST_MOVING, 0, 0);
            return handled;
        }
        case HDN_DIVIDERDBLCLICKA:
        // Swallowed, so a double click on a divider does not fit the column to its contents.
        case HDN_DIVIDERDBLCLICKW: *result = 0; return TRUE;
        case TTN_NEEDTEXTA:
            // The tip receives a pointer into m_tipText rather than a copy, which is why the text
            // is a member and not a local string.
            if (header->hwndFrom == m_tipCtrl.GetSafeHwnd()) {
                ((NMTTDISPINFOA*)lParam)->lpszText = const_cast<char*>(m_tipText.GetString());
                return TRUE;
            }
            break;
        default: break;
        }
    }
    return CListCtrl::OnNotify(wParam, lParam, result);
}

// Commands here come from the editor's companion, recognised by its control id while an editor is
// open.
BOOL CTreeListCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == CTreeListEdit::CompanionId && m_openEditor != nullptr) {
        const int code = HIWORD(wParam);
        const int type = m_openEditor->GetEditType();
        if (code == BN_CLICKED && (type == EditFile || type == EditFolder)) {
            m_openEditor->Browse();
            return TRUE;
        }
        if (code == BN_CLICKED && type == EditCheck) {
            EndEdit(TRUE, TRUE);
            return TRUE;
        }
        // Closing the drop-down ends the edit at once, with the value the box then holds.
        if (code == CBN_CLOSEUP) {
            EndEdit(TRUE, TRUE);
            return TRUE;
        }
        if (code == CBN_KILLFOCUS && GetParent() != nullptr &&
            GetParent()->IsKindOf(RUNTIME_CLASS(CFormView))) {
            EndEdit(TRUE, TRUE);
            return TRUE;
        }
    }
    return CListCtrl::OnCommand(wParam, lParam);
}

// MFC reflects the list view's notifications here before the parent handles them, so a click opens
// the cell's editor first.
BOOL CTreeListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_NOTIFY) {
        auto* header = (NMHDR*)lParam;
        if (header != nullptr && header->code == NM_CLICK) {
            OnClick();
            *result = 0;
            return FALSE;  // the owner may see the click too
        }
    }
    return CListCtrl::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CTreeListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A command that saves, asks, closes, prints or previews ends the open edit first.
    if (message == OpenEditEndMessage())
        return m_openEditor == nullptr ? OpenEditNone : (CommitOpenEdit() ? OpenEditEnded : OpenEditRefused);
    // The tip sees the mouse only through these relayed messages.
    if (m_tipCreated && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        MSG msg = {m_hWnd, message, wParam, lParam, 0, {}};
        m_tipCtrl.RelayEvent(&msg);
    }
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (OnPress(message, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
            return 0;
        break;
    case WM_LBUTTONUP:
        if (m_openEditor != nullptr && m_openEditor->GetCheckButton() != nullptr &&
            m_openEditor->GetCheckButton()->IsPressed()) {
            CPoint screen(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            ClientToScreen(&screen);
            // The button takes the release first, because FinishEdit then reads its state with
            // GetCheck.
            m_openEditor->GetCheckButton()->OnLButtonUp(screen);
            EndEdit(TRUE, TRUE);
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        UpdateTip(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        if (m_openEditor != nullptr && m_openEditor->GetCheckButton() != nullptr) {
            CPoint screen(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            ClientToScreen(&screen);
            m_openEditor->GetCheckButton()->OnMouseMove(screen);
        }
        break;
    case WM_MOUSELEAVE:
        if (m_openEditor != nullptr && m_openEditor->GetCheckButton() != nullptr)
            m_openEditor->GetCheckButton()->EndPress();
        break;
    // The column is in the low word and the id in the high word, the reverse of
    // WM_TREELIST_EDITING: column 2 of item 7 arrives as 0x00070002.
    case WM_TREELIST_END_EDIT: FinishEdit(HIWORD(lParam), LOWORD(lParam), (BOOL)wParam, TRUE); return 0;
    case WM_SIZE: {
        const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        // The editor was placed by the old cell rectangle and does not move with the list, so it
        // is closed; scrolling does the same.
        EndEdit(TRUE, TRUE);
        if (m_tipCreated) {
            TTTOOLINFOA info = {};
            info.cbSize = TTTOOLINFOA_V1_SIZE;
            info.hwnd = m_hWnd;
            info.uId = TipToolId;
            // The tool covers the whole client area until UpdateTip narrows it to a cell.
            GetClientRect(&info.rect);
            m_tipCtrl.SendMessage(TTM_NEWTOOLRECTA, 0, (LPARAM)&info);
        }
        Notify(WM_TREELIST_MOVING, 0, 0);
        return result;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
        EndEdit(TRUE, TRUE);
        // An owner that answers 0 stops the scroll, but the open edit has already ended by then.
        if (IsNotifying() && Notify(WM_TREELIST_MOVING, 0, 0) == 0)
            return 0;
        break;
    case WM_ERASEBKGND: OnEraseBackground((HDC)wParam); return 1;
    case WM_DROPFILES:
        // The drop goes to the main window alone, so its handle is processed once.
        if (CWnd* main = AfxGetMainWnd())
            if (main->GetSafeHwnd() != nullptr)
                return main->SendMessage(WM_DROPFILES, wParam, lParam);
        break;
    case WM_DESTROY:
        // Windows sends WM_DESTROY to a parent before its children go, so the editors' windows can
        // still be destroyed in order here.
        DeleteEditors();
        if (m_tipCreated && m_tipCtrl.GetSafeHwnd() != nullptr)
            m_tipCtrl.DestroyWindow();
        // Stops later mouse and size messages from reaching the destroyed tip.
        m_tipCreated = false;
        break;
    default: break;
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}
