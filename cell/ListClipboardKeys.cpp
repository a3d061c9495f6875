// ListClipboardKeys: Ctrl+C, Ctrl+X and Ctrl+V of the item lists.
#include "ListClipboardKeys.h"

#include "platform/CmdTarget.h"

bool SendClipboardKeyCommand(CWnd& list, UINT key, bool ctrl)
{
    if (!ctrl)
        return false;
    switch (key) {
    case 'C': list.SendMessage(WM_COMMAND, ID_EDIT_COPY); return true;
    case 'X': list.SendMessage(WM_COMMAND, ID_EDIT_CUT); return true;
    case 'V': list.SendMessage(WM_COMMAND, ID_EDIT_PASTE); return true;
    default: return false;
    }
}
