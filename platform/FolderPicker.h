// The system's folder picker (the common item dialog choosing folders), opened at a given
// folder and placed over the window it belongs to.
#pragma once

#include <windows.h>

#include <string>

// Shows the folder picker owned by owner and centred over it, with title as its caption
// (the picker's own when null or empty) and its button reading "Select Folder", opened at
// startFolder when that is neither null nor empty. true and chosen set to the chosen
// file-system folder; false (chosen unchanged) when cancelled, when the picker cannot be
// shown or when the choice has no path in the program's code page.
bool PickFolder(HWND owner, const char* title, const char* startFolder, std::string& chosen);

// The folder that the running folder picker whose window is picker shows; false when picker
// is no running folder picker's window or its folder has no path.
bool PickerShownFolder(HWND picker, std::string& folder);
