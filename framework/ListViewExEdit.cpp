// CListViewEx in-place editing: the edit box, list box and combo box over the cursor cell,
// the keys and notifications that commit or cancel them, and the command route while one
// is open.
#include "framework/ListViewEx.h"
#include "platform/Frame.h"
#include "platform/MessageBox.h"
#include "platform/OpenEditEnd.h"

#include <cctype>

BOOL CListViewEx::IsCellEditable(int, int) const { return TRUE; }

// Decides whether a typed character may open the edit box: digits alone in a column with
// ES_NUMBER, otherwise ASCII letters, digits and the underscore.
BOOL CListViewEx::IsCharAllowed(UINT ch) const
{
    // Tested first, because the character functions below are defined only for a limited range of
    // values.
    if (ch > 0x7F)
        return FALSE;
    // A cursor outside the columns gives style 0 and so falls under the rule for letters and
    // digits.
    const DWORD style =
        m_cursorColumn >= 0 && m_cursorColumn < GetColumnCount() ? m_columns[m_cursorColumn].editorStyle : 0;
    if ((style & ES_NUMBER) != 0)
        return std::isdigit((int)ch) != 0;
    return std::isalnum((int)ch) != 0 || ch == '_';
}

// Lets a leading minus through, which IsCharAllowed refuses in both of its cases.
BOOL CListViewEx::StartsSignedNumber(UINT ch) { return (ch >= '0' && ch <= '9') || ch == '-'; }

// With this answer ToggleEditor hides the editor it has just created; an override must return TRUE
// for the editor to open.
BOOL CListViewEx::PrepareEditor(int) { return FALSE; }

void CListViewEx::OnEditorChanged() {}

// FALSE means refused: the callers that commit leave the editor open on it. An override returns
// TRUE once the value has been taken.
BOOL CListViewEx::CommitEditor() { return FALSE; }

// The two short forms pass either a message number with a null text or a text with the number 0;
// the private form below shows the text when there is one. FALSE is the result in each case, so a
// commit can return the call directly.
BOOL CListViewEx::RefuseEditorText(UINT messageId) { return RefuseEditorText(messageId, nullptr); }

BOOL CListViewEx::RefuseEditorText(const CString& message)
{
    return RefuseEditorText(0, message.GetString());
}

BOOL CListViewEx::RefuseEditorText(UINT messageId, const char* message)
{
    // The focus leaving the edit box for the message and coming back commits once more: that
    // commit is refused without a second message.
    if (m_refusingEditorText)
        return FALSE;
    // Set before the message box opens, since the box takes the focus and OnEditBoxKillFocus then
    // tries to commit again.
    m_refusingEditorText = true;
    if (message != nullptr)
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    else
        AfxMessageBox(messageId, MB_OK | MB_ICONEXCLAMATION);
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveView(this);
    if (m_editBox != nullptr && m_editBox->GetSafeHwnd() != nullptr)
        m_editBox->SetFocus();
    // Cleared after the focus is back in the edit box, so that the notifications sent during the
    // change still find it set.
    m_refusingEditorText = false;
    return FALSE;
}

// The result still belongs to the view, and it may be null or an object without a window, so
// callers test both.
CWnd* CListViewEx::EditorOfKind(int kind) const
{
    switch (kind) {
    case EditorEdit: return m_editBox.get();
    case EditorList: return m_listBox.get();
    case EditorCombo: return m_comboBox.get();
    default: return nullptr;
    }
}

// Creates the column's editor over the cursor cell, hidden at first. ToggleEditor calls it for
// each new edit, and the new control object replaces the previous one of its kind.
void CListViewEx::CreateEditor(int column)
{
    if (column < 0 || column >= GetColumnCount() || GetSafeHwnd() == nullptr)
        return;
    const Column& record = m_columns[column];
    const CPoint scroll = GetScrollPosition();
    const int h = GetRowHeight();
    CRect rect;
    rect.left = (m_rowNumbers ? m_rowNumberWidth : 0) - scroll.x;
    for (int c = 0; c < column; ++c)
        rect.left += GetColumnWidth(c) + 1;
    rect.right = rect.left + GetColumnWidth(column) + 1;
    // Repeats the row position of DrawGrid. With a font height of 12, rows of 16, a scroll
    // position of 32 and the cursor in row 5, this is 16 + (5 - 2) x 16 = 64.
    int y = m_fontHeight + 4 + (m_cursorRow - scroll.y / h) * h;
    // Vertically centred text moves the editor down with it: 4 pixels for a 12-pixel font in a row
    // of 20.
    if ((record.textFormat & DT_VCENTER) != 0)
        y += (h - m_fontHeight) / 2;
    rect.top = y - 2;
    rect.bottom = y + m_fontHeight + 2;
    // The editors take their style from the column; the view decides that they are children.
    const DWORD style = (record.editorStyle | WS_CHILD) & ~WS_VISIBLE;
    CWnd* editor = nullptr;
    if (record.editorKind == EditorEdit) {
        m_editBox.reset(new CEdit);
        if (m_editBox->Create(style, rect, this, EditorEdit))
            editor = m_editBox.get();
    } else if (record.editorKind == EditorList || record.editorKind == EditorCombo) {
        CRect dropped = rect;
        dropped.right += ::GetSystemMetrics(SM_CXVSCROLL);
        // For list and combo boxes the rectangle includes the list part, so it is made taller than
        // the cell by far, and wider by a scroll bar.
        dropped.bottom += 15 * m_fontHeight + 60;
        if (record.editorKind == EditorList) {
            m_listBox.reset(new CListBox);
            if (m_listBox->Create(style | LBS_NOTIFY, dropped, this, EditorList))
                editor = m_listBox.get();
        } else {
            m_comboBox.reset(new CComboBox);
            if (m_comboBox->Create(style, dropped, this, EditorCombo))
                editor = m_comboBox.get();
        }
    }
    // Reached with null when the column has no editor kind or the control could not be created. In
    // the second case the member holds an object without a window, which is why other methods test
    // the handle.
    if (editor == nullptr)
        return;
    if (GetListFont() != nullptr)
        editor->SendMessage(WM_SETFONT, (WPARAM)GetListFont()->GetSafeHandle(), TRUE);
    // On the way from ToggleEditor the state is still hidden here, so the control stays out of
    // sight until PrepareEditor has accepted it.
    editor->ShowWindow(m_editorShown);
}

void CListViewEx::ShowCursorEditor(int show)
{
    const int kind = GetColumnEditorKind(m_cursorColumn);
    if (CWnd* editor = EditorOfKind(kind))
        if (editor->GetSafeHwnd() != nullptr)
            editor->ShowWindow(show);
}

// Opens the cursor cell's editor, or hides it without committing when it is already open. Nothing
// happens without a selection, on a cell that is not editable or with the cursor out of range.
void CListViewEx::ToggleEditor()
{
    if (m_selection.empty() || !IsCellEditable(m_cursorRow, m_cursorColumn) || m_cursorColumn < 0 ||
        m_cursorColumn >= GetColumnCount() || m_cursorRow >= GetCursorLimit())
        return;
    if (m_editorShown != SW_SHOW) {
        CreateEditor(m_cursorColumn);
        if (PrepareEditor(m_cursorColumn)) {
            // The state changes before the focus does, so the focus handlers already see an open
            // editor.
            m_editorShown = SW_SHOW;
            ShowCursorEditor(SW_SHOW);
            if (CWnd* editor = EditorOfKind(GetColumnEditorKind(m_cursorColumn))) {
                editor->SetFocus();
                if (editor == m_comboBox.get())
                    editor->SendMessage(CB_SHOWDROPDOWN, TRUE);
            }
            return;
        }
    }
    m_editorShown = SW_HIDE;
    ShowCursorEditor(SW_HIDE);
}

// Closes the open editor without storing anything; callers that want the value call CommitEditor
// first.
void CListViewEx::HideEditor()
{
    if (m_editorShown != SW_SHOW)
        return;
    // Cleared before the window is hidden: hiding can take the focus away, and OnEditBoxKillFocus
    // then sees a closed editor and does not commit again.
    m_editorShown = SW_HIDE;
    ShowCursorEditor(SW_HIDE);
    // The focus leaves a hidden editor for the view; focus that went elsewhere stays there.
    const HWND focus = ::GetFocus();
    // The IsChild test is for the combo box, whose focus can lie in its inner edit window.
    for (CWnd* editor : {static_cast<CWnd*>(m_editBox.get()), static_cast<CWnd*>(m_listBox.get()),
                         static_cast<CWnd*>(m_comboBox.get())})
        if (editor != nullptr && editor->GetSafeHwnd() != nullptr && focus != nullptr &&
            (focus == editor->GetSafeHwnd() || ::IsChild(editor->GetSafeHwnd(), focus)))
            SetFocus();
}

// TRUE means that no editor is open any more and the caller may go on, which includes the case
// that none was open; FALSE means the value was refused and the editor remains.
BOOL CListViewEx::CommitOpenEditor()
{
    if (m_editorShown != SW_SHOW)
        return TRUE;
    if (!CommitEditor())
        return FALSE;
    HideEditor();
    return TRUE;
}

// A permitted character typed on a cell opens its edit box and becomes the new text in place of
// the old value.
void CListViewEx::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CCadScrollView::OnChar(nChar, nRepCnt, nFlags);
    // The keypad's plus and minus step the values of the lists that take numbers: the
    // characters they type start no edit (the minus of the main keys does).
    if (m_lastKeyDown == VK_ADD || m_lastKeyDown == VK_SUBTRACT)
        return;
    if (!IsCharAllowed(nChar) || GetColumnEditorKind(m_cursorColumn) != EditorEdit)
        return;
    ToggleEditor();
    // ToggleEditor may have declined to open the editor, so the state is tested before the
    // character is put in.
    if (m_editBox == nullptr || m_editBox->GetSafeHwnd() == nullptr || m_editorShown != SW_SHOW)
        return;
    const char text[2] = {(char)nChar, 0};
    m_editBox->SetWindowText(text);
    // Puts the caret behind the character, so the next one typed follows it. Setting the text has
    // cleared the modified flag, which is why the next line sets it again.
    m_editBox->SendMessage(EM_SETSEL, 1, 1);
    m_editBox->SendMessage(EM_SETMODIFY, TRUE);
    OnEditorChanged();
}

LRESULT CListViewEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A command that saves, asks, closes, prints or previews ends the open editor first, as
    // Enter would.
    if (message == OpenEditEndMessage())
        return !IsEditorShown() ? OpenEditNone : (CommitOpenEditor() ? OpenEditEnded : OpenEditRefused);
    // The key press is handled before the character it produces, so OnChar can tell the keypad's
    // minus from the one on the main keys.
    if (message == WM_KEYDOWN)
        m_lastKeyDown = static_cast<UINT>(wParam);
    return CCadScrollView::WindowProc(message, wParam, lParam);
}

// Takes Enter, Escape and Tab before the focused control sees them. Escape closes without storing;
// the other two commit, and a refused commit leaves the editor open. The key is used up in each
// case.
BOOL CListViewEx::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && m_editorShown == SW_SHOW &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_TAB)) {
        const HWND focus = ::GetFocus();
        const bool inEditor =
            (m_editBox && focus == m_editBox->GetSafeHwnd()) ||
            (m_listBox && focus == m_listBox->GetSafeHwnd()) ||
            (m_comboBox && focus != nullptr && m_comboBox->GetSafeHwnd() != nullptr &&
             (focus == m_comboBox->GetSafeHwnd() || ::IsChild(m_comboBox->GetSafeHwnd(), focus)));
        if (inEditor) {
            if (pMsg->wParam == VK_ESCAPE) {
                HideEditor();
            } else if (CommitEditor()) {
                HideEditor();
                // Tab ends the edit as Enter does, then moves on as it does from the list
                // itself; the digits typed next no longer land in the edit box.
                if (pMsg->wParam == VK_TAB)
                    SendMessage(WM_KEYDOWN, VK_TAB, pMsg->lParam);
            }
            return TRUE;
        }
    }
    return CCadScrollView::PreTranslateMessage(pMsg);
}

// The open edit box takes the editing commands itself (its own text's cut, copy, paste...).
static bool RouteToEditBox(CEdit* edit, UINT nID, int nCode, void* pExtra)
{
    // Commands without a case return false and continue on the normal route. The chosen message
    // also tells the code below which enabling rule applies.
    UINT message = 0;
    switch (nID) {
    case ID_EDIT_CUT: message = WM_CUT; break;
    case ID_EDIT_COPY: message = WM_COPY; break;
    case ID_EDIT_PASTE: message = WM_PASTE; break;
    case ID_EDIT_CLEAR:
    case ID_LISTVIEW_DELETE: message = WM_CLEAR; break;
    case ID_EDIT_UNDO: message = EM_UNDO; break;
    case ID_EDIT_SELECT_ALL: message = EM_SETSEL; break;
    default: return false;
    }
    if (nCode == CN_UPDATE_COMMAND_UI) {
        int start = 0, end = 0;
        edit->GetSel(start, end);
        BOOL enable = TRUE;
        // Cut, copy and delete need selected text. Select all matches none of these tests and
        // stays enabled.
        if (message == WM_CUT || message == WM_COPY || message == WM_CLEAR)
            enable = start != end;
        else if (message == WM_PASTE)
            enable = ::IsClipboardFormatAvailable(CF_TEXT);
        else if (message == EM_UNDO)
            enable = edit->CanUndo();
        static_cast<CCmdUI*>(pExtra)->Enable(enable);
        return true;
    }
    if (nCode != CN_COMMAND)
        return false;
    // Selecting everything needs a range, from 0 to -1; the other messages are sent without
    // arguments.
    if (message == EM_SETSEL)
        edit->SetSel(0, -1);
    else
        edit->SendMessage(message);
    return true;
}

// Offers a command to the visible edit box first, so that copying or pasting does not end the
// edit. Other commands commit the open editor before they run, when m_commitOnFocusLoss is set. A
// non-null pHandlerInfo merely asks who would handle the command, so it must change nothing.
BOOL CListViewEx::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (pHandlerInfo == nullptr && m_editBox != nullptr && m_editBox->GetSafeHwnd() != nullptr &&
        m_editBox->IsWindowEnabled() && m_editBox->IsWindowVisible() &&
        (nCode == CN_COMMAND || (nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr)) &&
        RouteToEditBox(m_editBox.get(), nID, nCode, pExtra))
        return TRUE;
    if (pHandlerInfo == nullptr && nCode == CN_COMMAND && m_commitOnFocusLoss && m_editorShown == SW_SHOW) {
        OnEditorChanged();
        if (!CommitEditor())
            return TRUE;  // a refused commit swallows the command
        HideEditor();
    }
    return CCadScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CListViewEx::OnEditBoxChange() { OnEditorChanged(); }

// A commit that succeeds closes the box; a refused one leaves it open. The state test also ends
// the call that HideEditor itself can cause.
void CListViewEx::OnEditBoxKillFocus()
{
    if (!m_commitOnFocusLoss || m_editorShown != SW_SHOW)
        return;
    OnEditorChanged();
    if (CommitEditor())
        HideEditor();
}

void CListViewEx::OnListBoxSelChange() { OnEditorChanged(); }

// Closes without a commit of its own: the selection was already reported through OnEditorChanged
// when it changed.
void CListViewEx::OnListBoxDblClk() { HideEditor(); }

void CListViewEx::OnListBoxKillFocus()
{
    if (m_commitOnFocusLoss)
        HideEditor();
}

void CListViewEx::OnComboSelChange() { OnEditorChanged(); }

// A choice accepted in the combo box is committed at once, without waiting for Enter, and a
// refused one leaves the box open.
void CListViewEx::OnComboSelEndOk()
{
    OnEditorChanged();
    if (CommitEditor())
        HideEditor();
}

// Unlike the edit box, the combo box does not commit when it loses the focus; a choice reaches the
// list through OnComboSelEndOk.
void CListViewEx::OnComboKillFocus()
{
    if (m_commitOnFocusLoss)
        HideEditor();
}

void CListViewEx::OnComboSelEndCancel()
{
    if (m_commitOnFocusLoss)
        HideEditor();
}
