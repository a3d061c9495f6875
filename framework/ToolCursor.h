// The cursors of the editor views: which cursor resource a tool shows, loading and setting
// it, and asking the window under the mouse to choose its cursor again (so a cursor that
// depends on a key follows the key without the mouse moving). The character, screen and
// cell views all choose through here.
#pragma once
#include <windows.h>

// The cursor resource (res/ToolCursorsIds.h) of a view for the tool in effect (command ids
// 32771 to 32783): the hand while hand is true (Space held or a hand drag running), the
// zoom-out magnifier for Zoom while ctrl is true, else the tool's own. 0 for any other id
// (the view then leaves the cursor to the default handling).
UINT ChooseToolCursor(int tool, bool hand, bool ctrl);

// The cursor resource id loaded from the program's resources; nullptr when the program
// carries no such cursor.
HCURSOR LoadToolCursor(UINT id);

// Sets the cursor resource id (the arrow when the program carries no such cursor); false,
// and nothing set, for id 0.
bool SetToolCursor(UINT id);

// Sends WM_SETCURSOR, with the hit-test code the window answers, to the window under the
// mouse when that window belongs to this thread, so it sets its cursor again at once;
// nothing when the mouse is over another thread's window or no window.
void RefreshCursorUnderMouse();
// With effectiveTool Zoom: RefreshCursorUnderMouse, so the zoom-in or zoom-out cursor follows
// the Ctrl key; nothing for another tool.
void RefreshZoomCursor(int effectiveTool);
