// Pictures of windows as they reached the display, written as files to be looked at.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The screen area of the window (frame included) as it reached the display.
struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;  // 0x00RRGGBB, rows from the top

    DWORD At(int x, int y) const { return pixels[(size_t)y * width + x]; }
    // The number of distinct colours (a window that painted nothing shows one).
    size_t ColourCount() const;
    bool operator==(const WindowPicture& other) const
    {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
    bool operator!=(const WindowPicture& other) const { return !(*this == other); }
};

// Reads the window's picture from the screen; false when it cannot be read.
bool ReadWindowPicture(HWND window, WindowPicture& picture);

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
