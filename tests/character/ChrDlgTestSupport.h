// What the character dialog tests do to a dialog window: type into an edit, choose a radio
// button, tick a box, press a button, and read texts, ticks and enabled states. Every
// action reaches the dialog as the notification a user's input would send (no mouse: the
// tests' display is shared and has no window manager).
#pragma once

#include <windows.h>

#include <string>

namespace chrdlg {

// Sets the edit's text; the edit tells the dialog of the change (EN_CHANGE).
inline void Type(HWND dialog, int id, const char* text) { ::SetDlgItemTextA(dialog, id, text); }

// Sends the button's click notification to the dialog.
inline void Press(HWND dialog, int id)
{
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// Checks the radio button id alone in the group first..last and tells the dialog.
inline void ChooseRadio(HWND dialog, int first, int last, int id)
{
    ::CheckRadioButton(dialog, first, last, id);
    Press(dialog, id);
}

// Toggles a check box as a click does and tells the dialog.
inline void Toggle(HWND dialog, int id)
{
    ::CheckDlgButton(dialog, id,
                     ::IsDlgButtonChecked(dialog, id) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    Press(dialog, id);
}

inline std::string Text(HWND dialog, int id)
{
    char text[256] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

inline bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

inline bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

// Posts OK (or another command) to the dialog.
inline void Post(HWND dialog, int id) { ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

}  // namespace chrdlg
