// The new-file dialog of File > New as a DialogDriver answers it: the entries of its type
// list, and the step that chooses one of them and presses OK.
#pragma once

#include "app/DialogDriver.h"
#include "res/resource.h"

#include <windows.h>
#include <commctrl.h>

namespace new_file_dialog {

// The entries of the dialog's type list.
enum Type {
    TypePalette = 0,
    TypeScreen = 1,
    TypeCharacter = 2,
    TypePreview = 3,
    TypeCell = 4,
    TypeMultiCell = 6
};

// Selects the entry of the type list (as a click on it would).
inline void SelectType(HWND dialog, int type)
{
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendDlgItemMessageA(dialog, IDC_NEW_FILE_TYPES, LVM_SETITEMSTATE, type,
                          reinterpret_cast<LPARAM>(&item));
}

// The step that chooses the type and presses OK.
inline DialogDriver::Step ChooseType(int type)
{
    return [type](HWND dialog) {
        SelectType(dialog, type);
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
}

}  // namespace new_file_dialog
