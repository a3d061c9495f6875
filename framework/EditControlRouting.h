// EditControlRouting.h - RouteEditControlCommand, the Edit menu's commands carried out by an
// edit control that has the focus. Windows whose own Edit commands act on something else
// (the project window, the palette views, the properties pane, the list views) call it
// first from their OnCmdMsg, so that Copy, Paste, Undo ... reach a text being edited in
// place instead of the window's items.
#pragma once

#include <windows.h>

class CCmdUI;
class CWnd;

// Command ids the routing knows besides the platform's Edit ids.
enum EditControlCommand : UINT {
    EditCommandDelete = 32795,
    EditCommandSelectAll = 32922,
};

// Carries out (code CN_COMMAND) or updates (code CN_UPDATE_COMMAND_UI, with pCmdUI) command
// id on the edit control edit. TRUE when handled; FALSE, with nothing done, when edit is
// missing, has no window, is disabled or hidden, or id is not an Edit command:
//   - Delete (32795) and Clear clear the selection; Select All (32922) selects all the text
//     and scrolls the caret into view; Copy, Cut, Paste and Undo do the same in the control;
//     Redo does nothing but counts as handled (an edit control has one undo step).
//   - Updating: Delete, Clear and Cut are enabled with a selection; Select All and Copy are
//     enabled; Paste when the clipboard holds text; Undo when the control can undo; Redo is
//     disabled. An update without pCmdUI is not handled.
BOOL RouteEditControlCommand(CWnd* edit, UINT id, int code, CCmdUI* pCmdUI);

// The edit control with the keyboard focus when it belongs to the windows of the top-level
// window frame (frame's descendants, the windows frame owns and theirs); nullptr when the
// focus is elsewhere or not in an edit control.
CWnd* FocusedEditControlOf(HWND frame);
