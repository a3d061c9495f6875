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

// Reads the window's picture from the screen for a test to check; when path is given (a tool
// run asking for the picture, to be looked at), the picture is also written there as a BMP
// file. False when the picture cannot be read or the file not written.
bool TakeWindowPicture(HWND window, const char* path, WindowPicture& picture);

// The colour (0x00BBGGRR) the picture of window shows at a client point of the window `of`
// (window itself or one inside it); CLR_INVALID outside the picture.
COLORREF PictureColourAt(const WindowPicture& picture, HWND window, HWND of, POINT client);

// Writes the window's picture as the file name in the temporary folder, where the tests leave
// the pictures to be looked at; false as SaveWindowShot.
inline bool SaveWindowShotInTemp(HWND window, const std::string& name)
{
    char folder[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, folder);
    return SaveWindowShot(window, (std::string(folder) + name).c_str());
}
