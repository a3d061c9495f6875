// Pictures of windows as they reached the display, written as files to be looked at.
#pragma once

#include <windows.h>

#include <string>

// Writes the screen area of the window (frame included) as a 24-bit BMP file at path;
// false when the picture or the file cannot be made.
bool SaveWindowShot(HWND window, const char* path);

// Writes the window's picture as the file name in the temporary folder, where the tests leave
// the pictures to be looked at; false as SaveWindowShot.
inline bool SaveWindowShotInTemp(HWND window, const std::string& name)
{
    char folder[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, folder);
    return SaveWindowShot(window, (std::string(folder) + name).c_str());
}
