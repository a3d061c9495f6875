// The new-file dialog of File > New in the assembled program tests: its type list's entries
// and the choice of one of them.
#pragma once

#include "res/resource.h"

#include <windows.h>

#include <commctrl.h>

// The entries of the new-file dialog's type list.
enum NewFileType {
    NewFilePalette = 0,
    NewFileScreen = 1,
    NewFileCharacter = 2,
    NewFilePreview = 3,
    NewFileCell = 4,
    NewFileMultiCell = 6
};

// Chooses the entry of type in the new-file dialog and presses OK.
inline void ChooseNewFileType(HWND dialog, int type)
{
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendDlgItemMessageA(dialog, IDC_NEW_FILE_TYPES, LVM_SETITEMSTATE, type,
                          reinterpret_cast<LPARAM>(&item));
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}
