// RouteEditControlCommand: the Edit menu carried out by an edit control with the focus.
#include "framework/EditControlRouting.h"

#include "platform/CmdTarget.h"
#include "platform/Wnd.h"

namespace {

bool HasSelection(HWND edit)
{
    // EM_GETSEL fills in both ends of the selection; equal ends mean there is only a caret.
    DWORD start = 0, end = 0;
    ::SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start != end;
}

bool ClipboardHoldsText()
{
    // Either text format is enough; a clipboard with only a picture or files leaves Paste
    // disabled.
    return ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_UNICODETEXT);
}

// TRUE means the command was meant for the control, not that the text changed: Cut without a
// selection still answers TRUE, which keeps it from the window's own items.
BOOL Execute(HWND edit, UINT id)
{
    switch (id) {
    case EditCommandDelete:
    case ID_EDIT_CLEAR: ::SendMessage(edit, WM_CLEAR, 0, 0); return TRUE;
    case EditCommandSelectAll:
        ::SendMessage(edit, EM_SETSEL, 0, -1);
        ::SendMessage(edit, EM_SCROLLCARET, 0, 0);
        return TRUE;
    case ID_EDIT_COPY: ::SendMessage(edit, WM_COPY, 0, 0); return TRUE;
    case ID_EDIT_CUT: ::SendMessage(edit, WM_CUT, 0, 0); return TRUE;
    case ID_EDIT_PASTE: ::SendMessage(edit, WM_PASTE, 0, 0); return TRUE;
    case ID_EDIT_UNDO: ::SendMessage(edit, EM_UNDO, 0, 0); return TRUE;
    case ID_EDIT_REDO: return TRUE;
    default: return FALSE;
    }
}

// Handles the same ids as Execute, so a command's menu state and its execution go to the same
// target.
BOOL Update(HWND edit, UINT id, CCmdUI* pCmdUI)
{
    switch (id) {
    case EditCommandDelete:
    case ID_EDIT_CLEAR:
    case ID_EDIT_CUT: pCmdUI->Enable(HasSelection(edit)); return TRUE;
    case EditCommandSelectAll:
    case ID_EDIT_COPY: pCmdUI->Enable(TRUE); return TRUE;
    case ID_EDIT_PASTE: pCmdUI->Enable(ClipboardHoldsText()); return TRUE;
    case ID_EDIT_UNDO: pCmdUI->Enable(::SendMessage(edit, EM_CANUNDO, 0, 0) != 0); return TRUE;
    case ID_EDIT_REDO: pCmdUI->Enable(FALSE); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

BOOL RouteEditControlCommand(CWnd* edit, UINT id, int code, CCmdUI* pCmdUI)
{
    HWND hwnd = edit != nullptr ? edit->GetSafeHwnd() : nullptr;
    // IsWindow comes first because a CWnd can still hold the handle of a destroyed window.
    if (hwnd == nullptr || !::IsWindow(hwnd) || !::IsWindowEnabled(hwnd) || !::IsWindowVisible(hwnd))
        return FALSE;
    if (code == CN_COMMAND)
        return Execute(hwnd, id);
    if (code == CN_UPDATE_COMMAND_UI && pCmdUI != nullptr)
        return Update(hwnd, id, pCmdUI);
    return FALSE;
}

CWnd* FocusedEditControlOf(HWND frame)
{
    HWND focus = ::GetFocus();
    if (focus == nullptr || frame == nullptr)
        return nullptr;
    char className[16] = "";
    // Names longer than 15 characters are cut to fit, which cannot make them equal to "Edit".
    // Controls with another class name, such as rich edit controls, do not match.
    if (::GetClassNameA(focus, className, sizeof className) == 0 || ::lstrcmpiA(className, "Edit") != 0)
        return nullptr;
    // The floating tool windows are owned by the frame: their edit boxes count as its own.
    if (::GetAncestor(focus, GA_ROOTOWNER) != frame)
        return nullptr;
    return CWnd::FromHandle(focus);
}
