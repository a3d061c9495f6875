// Where a text shows ink when drawn alone, black on white, as the tests compare it with what a
// window shows: its rows and columns of ink.
#pragma once

#include <windows.h>

#include <vector>

namespace text_ink {

// Whether a colour (0x00RRGGBB or 0x00BBGGRR alike) is the dark of a letter drawn in black.
inline bool IsInk(DWORD colour)
{
    return ((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF) < 3 * 160;
}

// The ink of text drawn in font into a box width x height with the DrawText format: [y][x].
inline std::vector<std::vector<bool>> InkOf(HFONT font, const char* text, int width, int height, UINT format)
{
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    RECT box = {0, 0, width, height};
    ::FillRect(dc, &box, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextA(dc, text, -1, &box, format);
    std::vector<std::vector<bool>> ink(static_cast<size_t>(height),
                                       std::vector<bool>(static_cast<size_t>(width)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ink[y][x] = IsInk(::GetPixel(dc, x, y));
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return ink;
}

// The rows (from the top) and the columns (from the left) of the box that show ink.
inline std::vector<int> InkRows(const std::vector<std::vector<bool>>& ink)
{
    std::vector<int> rows;
    for (size_t y = 0; y < ink.size(); ++y)
        for (bool dot : ink[y])
            if (dot) {
                rows.push_back(static_cast<int>(y));
                break;
            }
    return rows;
}
inline std::vector<int> InkColumns(const std::vector<std::vector<bool>>& ink)
{
    std::vector<int> columns;
    for (size_t x = 0; !ink.empty() && x < ink[0].size(); ++x)
        for (const std::vector<bool>& row : ink)
            if (row[x]) {
                columns.push_back(static_cast<int>(x));
                break;
            }
    return columns;
}

}  // namespace text_ink
