// ListClipboardKeys: the clipboard keys of the item lists (the cell and multi-cell lists, the
// multi-cell placement table, the OBJ pane and the animation windows' animation and frame
// lists). The program has no accelerators for Copy, Cut and Paste,
// so each list takes the keys its menu names and sends itself the menu's command, as the
// menu would.
#pragma once

#include "platform/Wnd.h"

// With ctrl held, C, X and V send list ID_EDIT_COPY, ID_EDIT_CUT and ID_EDIT_PASTE; true
// when the key was taken so, false for any other key or without ctrl.
bool SendClipboardKeyCommand(CWnd& list, UINT key, bool ctrl);
