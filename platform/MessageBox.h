// The program's one message-box function. Every message of the program goes through
// AfxMessageBox, which hands the request to a replaceable hook: tests install one to
// record the text and answer without a modal box. Without a hook a real box is shown.
#pragma once
#include <windows.h>
#include <functional>
#include "String.h"

struct MessageBoxRequest {
    CString text;   // the text shown
    UINT type;      // MB_ buttons and icon flags
    UINT stringId;  // the string id the text came from; 0 when given as text
};

using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;

// Installs the hook every message box goes through (empty: real boxes); returns the previous one.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// Shows text with the given MB_ flags; returns the button chosen (IDOK, IDYES, ...).
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
// Shows the string-table text stringId in the chosen UI language; returns the button chosen.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = (UINT)-1);

// Sets the caption of real message boxes (default: the program file's title).
void SetMessageBoxTitle(const char* title);
// Sets who finds the owner window of real boxes when no window of the program is active
// (the application passes a function that returns its main window; nullptr: no owner).
void SetMessageBoxOwnerFinder(HWND (*findOwner)());

// Loads string id and replaces "%1" by arg1; out is empty when the string is missing.
void AfxFormatString1(CString& out, UINT id, const char* arg1);
// Loads string id and replaces "%1" by arg1 and "%2" by arg2.
void AfxFormatString2(CString& out, UINT id, const char* arg1, const char* arg2);
