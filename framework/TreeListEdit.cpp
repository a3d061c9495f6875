// CTreeListEdit: opening the editor of each type, its keys, its end and the "..." dialogs.
#include "framework/TreeListEdit.h"

#include "framework/AppHelpers.h"
#include "framework/TreeListCombo.h"
#include "framework/TreeListCtrl.h"
#include "platform/CommonControls.h"
#include "platform/CommonDialogs.h"
#include "platform/Resources.h"
#include "res/resource.h"

// Builds the editor for one cell, handles its keys and reports the end of the edit to the control.
// The edit box is this object's own window, while a spin button, "..." button or combo box is held
// in m_companion as a child of the control, and a check box in m_check. Enter, Tab and Escape post
// one end message through PostEnd; a lost focus calls the control's FinishEdit directly.
// FinishEdit then reads text back through GetValueText. An object serves a single edit, as
// m_endPosted is not reset.
IMPLEMENT_DYNAMIC(CTreeListEdit, CEdit)

CTreeListEdit::~CTreeListEdit()
{
    if (m_companion && m_companion->GetSafeHwnd() != nullptr)
        m_companion->DestroyWindow();
    m_companion.reset();
    m_check.reset();
    // Destroyed here, while the object is still a CTreeListEdit; in the base destructor its last
    // messages would no longer reach this class's WindowProc.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// Relies on BeginEdit having set m_control, m_itemId and m_column and having found the cell, which
// is used here without a check.
BOOL CTreeListEdit::CreateEditBox(const CRect& rect)
{
    if (!CreateEx(0, "EDIT", nullptr, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rect, m_control, EditId))
        return FALSE;
    if (CFont* font = m_control->GetTreeFont())
        SetFont(font);
    else
        SendMessage(WM_SETFONT, m_control->SendMessage(WM_GETFONT), FALSE);
    CTreeListCell* cell = m_control->GetCell(m_control->FindItem(m_itemId), m_column);
    SetWindowText(cell->m_text);
    // With everything selected, the first key typed replaces the old value.
    SetSel(0, -1);
    SetFocus();
    return TRUE;
}

namespace {
// Fills a combo box of the cell's choices with the control's font and fits its drop width.
void FillCombo(CComboBox& combo, CTreeListCtrl& control, const CTreeListCell& cell)
{
    if (CFont* font = control.GetTreeFont())
        combo.SetFont(font);
    for (INT_PTR i = 0; i < cell.m_choices.GetSize(); ++i)
        combo.AddString(cell.m_choices[i]);
    // Comes last, once the font and the strings are in place.
    FitComboDropWidth(&combo);
}
}  // namespace

// The result 1 says that the cell was found and has a rectangle. Each case checks its own window
// creation, and the companion stays null when that fails.
int CTreeListEdit::BeginEdit(CTreeListCtrl* control, int id, int column)
{
    if (control == nullptr)
        return 0;
    CTreeListCell* cell = control->GetCell(control->FindItem(id), column);
    CRect rect;
    if (cell == nullptr || !control->GetCellRect(id, column, rect, LVIR_BOUNDS))
        return 0;
    m_control = control;
    m_itemId = id;
    m_column = column;
    m_editType = cell->m_editType;
    // The editor leaves the cell's last pixel column and row free: a cell from (100, 40) to (200,
    // 60) gives a box ending at (199, 59).
    rect.right -= 1;
    rect.bottom -= 1;
    // In the property layout the first column begins with a band that the editor must not cover.
    if (column == 0 && (control->GetTreeStyle() & CTreeListCtrl::TreeStylePropertyLayout) != 0)
        rect.left += CTreeListCtrl::BandWidth;
    const DWORD child = WS_CHILD | WS_VISIBLE;
    switch (m_editType) {
    case CTreeListCtrl::EditText: CreateEditBox(rect); break;
    case CTreeListCtrl::EditNumber: {
        if (!CreateEditBox(rect))
            break;
        auto spin = std::make_unique<CSpinButtonCtrl>();
        const CRect spinRect(rect.right - ButtonWidth, rect.top, rect.right, rect.bottom);
        if (spin->Create(child | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, spinRect,
                         control, CompanionId)) {
            spin->SetRange32(cell->m_min, cell->m_max);
            // The spin button attaches itself to the right edge of its buddy and writes its
            // position into it as plain digits, without thousands separators.
            spin->SetBuddy(this);
            m_companion = std::move(spin);
        }
        // ES_NUMBER keeps other characters from being typed but not from being pasted, so
        // FinishEdit still checks the text.
        ModifyStyle(0, ES_NUMBER);
        break;
    }
    case CTreeListCtrl::EditCombo:
    case CTreeListCtrl::EditList:
    case CTreeListCtrl::EditFileCombo:
    case CTreeListCtrl::EditFileList: {
        const bool list = m_editType == CTreeListCtrl::EditList || m_editType == CTreeListCtrl::EditFileList;
        const bool file =
            m_editType == CTreeListCtrl::EditFileCombo || m_editType == CTreeListCtrl::EditFileList;
        // The height given to a combo box includes its dropped list, hence the extra 200 pixels;
        // the closed box takes its height from the font.
        const CRect comboRect(rect.left - 1, rect.top - 1, rect.right + 3, rect.bottom + 200);
        const DWORD style = child | WS_VSCROLL | CBS_AUTOHSCROLL | (list ? CBS_DROPDOWNLIST : CBS_DROPDOWN);
        std::unique_ptr<CComboBox> combo;
        if (file)
            combo = std::make_unique<CTreeListCombo>();
        else
            combo = std::make_unique<CComboBox>();
        if (!combo->Create(style, comboRect, control, CompanionId))
            break;
        if (file)
            combo->SetRedraw(FALSE);
        FillCombo(*combo, *control, *cell);
        const CString& shown = cell->GetShownText();
        if (file) {
            auto* fileCombo = static_cast<CTreeListCombo*>(combo.get());
            // A file list may hold the full text or the shown form, so both are tried, the full
            // text first.
            int index = list ? combo->FindStringExact(-1, cell->m_text) : CB_ERR;
            if (list && index == CB_ERR)
                index = combo->FindStringExact(-1, shown);
            if (index != CB_ERR)
                combo->SetCurSel(index);
            // GetValueText reads a file combo through GetFullPath, so it must be given the cell's
            // full text and not the form on show.
            fileCombo->SetFullPath(cell->m_text);
            if (!list)
                combo->SetWindowText(shown);
            combo->SetRedraw(TRUE);
        } else if (list) {
            for (int i = 0; i < combo->GetCount(); ++i) {
                CString choice;
                combo->GetLBText(i, choice);
                // This comparison minds case, which FindStringExact does not. With no equal choice
                // nothing is selected.
                if (choice == shown) {
                    combo->SetCurSel(i);
                    break;
                }
            }
        } else {
            combo->SetWindowText(shown);
        }
        combo->SetEditSel(0, -1);
        combo->SetFocus();
        m_companion = std::move(combo);
        break;
    }
    case CTreeListCtrl::EditFile:
    case CTreeListCtrl::EditFolder: {
        CRect editRect = rect;
        // The button takes the last 20 pixels: a right edge of 199 leaves the edit box up to 179
        // and the button from 179 to 199.
        editRect.right -= ButtonWidth;
        if (!CreateEditBox(editRect))
            break;
        auto button = std::make_unique<CButton>();
        const CRect buttonRect(editRect.right, rect.top, editRect.right + ButtonWidth, rect.bottom);
        if (button->Create("...", child | BS_NOTIFY | BS_BOTTOM, buttonRect, control, CompanionId)) {
            if (CFont* font = control->GetTreeFont())
                button->SetFont(font);
            m_companion = std::move(button);
        }
        break;
    }
    case CTreeListCtrl::EditCheck: {
        m_check = std::make_unique<CSpeedButton>();
        CRect checkRect = rect;
        checkRect.bottom += 1;
        m_check->Create(cell->m_text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, checkRect,
                        control, CompanionId);
        m_check->SetCheck(cell->m_check);
        // The check box has no window to paint itself, so its row is redrawn to show it.
        control->RedrawItems(control->FindItem(id)->m_row, control->FindItem(id)->m_row);
        break;
    }
    default: break;
    }
    return 1;
}

// Posted rather than sent, so the key handler returns before the control hides this editor. The
// flag keeps a second Enter from ending the edit twice.
void CTreeListEdit::PostEnd(BOOL accept)
{
    if (m_endPosted || m_control == nullptr || m_control->GetSafeHwnd() == nullptr)
        return;
    m_endPosted = true;
    m_control->PostMessage(WM_TREELIST_END_EDIT, accept, MAKELPARAM(m_column, m_itemId));
}

void CTreeListEdit::Hide()
{
    if (GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
    if (m_companion && m_companion->GetSafeHwnd() != nullptr)
        m_companion->ShowWindow(SW_HIDE);
}

CComboBox* CTreeListEdit::GetCombo() const
{
    // The cast holds because BeginEdit creates a combo box as companion for exactly these four
    // types; it is null if creation failed.
    switch (m_editType) {
    case CTreeListCtrl::EditCombo:
    case CTreeListCtrl::EditList:
    case CTreeListCtrl::EditFileCombo:
    case CTreeListCtrl::EditFileList: return static_cast<CComboBox*>(m_companion.get());
    default: return nullptr;
    }
}

CString CTreeListEdit::GetValueText() const
{
    CString text;
    if (CComboBox* combo = GetCombo()) {
        if (combo->GetSafeHwnd() == nullptr)
            return text;
        if (m_editType == CTreeListCtrl::EditFileCombo || m_editType == CTreeListCtrl::EditFileList)
            return static_cast<CTreeListCombo*>(combo)->GetFullPath();
        combo->GetWindowText(text);
        return text;
    }
    if (GetSafeHwnd() != nullptr)
        GetWindowText(text);
    return text;
}

CRect CTreeListEdit::GetEditorScreenRect() const
{
    CRect rect;
    if (m_check)
        return rect;
    if (CComboBox* combo = GetCombo()) {
        if (combo->GetSafeHwnd() != nullptr)
            combo->GetWindowRect(&rect);
        return rect;
    }
    if (GetSafeHwnd() != nullptr) {
        GetWindowRect(&rect);
        // The window rectangle covers the edit box alone, so the "..." button beside it is added;
        // a press there counts as inside.
        if (m_editType == CTreeListCtrl::EditFile || m_editType == CTreeListCtrl::EditFolder)
            rect.right += ButtonWidth;
    }
    return rect;
}

// The chosen path only fills the box; the control stores it when the edit ends. Cancelling leaves
// the text as it was, and the focus returns to the box either way.
void CTreeListEdit::Browse()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CString current;
    GetWindowText(current);
    if (m_editType == CTreeListCtrl::EditFile) {
        CFileDialog dialog(TRUE, nullptr, current, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr,
                           m_control);
        if (dialog.DoModal() == IDOK)
            SetWindowText(dialog.GetPathName());
    } else if (m_editType == CTreeListCtrl::EditFolder) {
        CString title;
        title.LoadString(IDS_TREELIST_SELECT_DIRECTORY);
        CString folder;
        if (BrowseForFolder(m_control->GetSafeHwnd(), title, folder, FALSE))
            SetWindowText(folder);
    }
    SetFocus();
}

BOOL CTreeListEdit::HandleKey(UINT message, WPARAM key)
{
    // Ctrl with a letter arrives as that letter's place in the alphabet: A is 1, C 3, V 22, X 24,
    // Z 26. 27 is Escape.
    if (message == WM_CHAR)
        // The characters of the keys handled below must not reach the box (no beep, no text).
        return key == '\r' || key == '\t' || key == 27 || key == 1 || key == 3 || key == 22 || key == 24 ||
               key == 26;
    if (message != WM_KEYDOWN)
        return FALSE;
    const bool control = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    switch (key) {
    case VK_RETURN: PostEnd(TRUE); return TRUE;
    // The Tab move is noted only if Tab itself ends the edit; after an Enter already posted it
    // changes nothing.
    case VK_TAB:
        // Tab ends the edit as Enter does, then moves on: the digits typed next no longer
        // land in this box.
        if (!m_endPosted)
            m_movingOn = true;
        PostEnd(TRUE);
        return TRUE;
    case VK_ESCAPE: PostEnd(FALSE); return TRUE;
    case VK_DELETE: {
        int start = 0, end = 0;
        GetSel(start, end);
        // With no selection the character after the caret is selected and removed: in "abc" with
        // the caret at 1, characters 1 to 2 go and "ac" remains. At the end of the text there is
        // nothing to delete.
        if (start == end) {
            if (start >= GetWindowTextLength())
                return TRUE;
            SetSel(start, start + 1);
        }
        ReplaceSel("", TRUE);
        return TRUE;
    }
    default: break;
    }
    if (!control)
        return FALSE;
    switch (key) {
    case 'A': SetSel(0, -1); return TRUE;
    case 'C': Copy(); return TRUE;
    case 'X': Cut(); return TRUE;
    case 'V': Paste(); return TRUE;
    case 'Z':
        if (CanUndo())
            Undo();
        return TRUE;
    default: return FALSE;
    }
}

// MFC offers a key to the focused window before its parents, so the box gets Tab or Ctrl+C ahead
// of the form and its accelerators. WindowProc repeats the call for keys that arrive without this
// step.
BOOL CTreeListEdit::PreTranslateMessage(MSG* msg)
{
    if (msg->hwnd == m_hWnd && HandleKey(msg->message, msg->wParam))
        return TRUE;
    return CEdit::PreTranslateMessage(msg);
}

LRESULT CTreeListEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Asks a surrounding dialog to leave Tab, Enter and Escape to the box.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | CEdit::WindowProc(message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_CHAR:
        if (HandleKey(message, wParam))
            return 0;
        break;
    case WM_KILLFOCUS: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        // Once an end is posted, the focus loss must not finish the edit first: after Escape it
        // would store the value being cancelled. An editor no longer open has nothing to finish.
        if (m_control != nullptr && m_control->GetOpenEditor() == this && !m_endPosted) {
            HWND next = (HWND)wParam;
            // Focus moving to the edit's own spin or "..." button stores the value and goes on.
            const bool own = next != nullptr && ::GetParent(next) == ::GetParent(m_hWnd) &&
                             ::GetDlgCtrlID(next) == CompanionId;
            m_control->FinishEdit(m_itemId, m_column, TRUE, own ? FALSE : TRUE);
        }
        return result;
    }
    default: break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
