// Pictures of windows as they reached the display, written as files to be looked at.
#pragma once

#include <windows.h>

// Writes the screen area of the window (frame included) as a 24-bit BMP file at path;
// false when the picture or the file cannot be made.
bool SaveWindowShot(HWND window, const char* path);
