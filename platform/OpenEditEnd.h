// The end of an in-place edit a user left open, before a command that saves, asks to save,
// closes, prints or runs a preview. An edit box over a list cell or a pane row keeps what the
// user typed to itself until Enter or a change of the focus hands it on; menus, accelerators
// and tool bar buttons leave the focus where it is, so such a command would otherwise take
// the documents without the typed value (a save writes the file without it, a close finds
// nothing to ask about). The command first asks the window with the focus, and each of its
// parents in turn, to end its edit through the checks Enter runs.
#pragma once

#include <windows.h>

// The message (registered with the system) by which a window is asked to end its open edit.
// Its answer: OpenEditNone (0, what any window answers) when it has no open edit,
// OpenEditEnded when its edit took the value, OpenEditRefused when the edit's checks refused
// the value (the editor has shown its message).
UINT OpenEditEndMessage();
enum OpenEditAnswer : LRESULT { OpenEditNone = 0, OpenEditEnded = 1, OpenEditRefused = 2 };

// Asks the window with the focus, then its parents up to its top-level window, until one
// answers. TRUE when no edit was open or the open one took its value; FALSE when its value
// was refused: the command must not go on. A call made while an edit is being ended (from the
// document code its value reaches) answers TRUE at once.
BOOL EndOpenEdit();
