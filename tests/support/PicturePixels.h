// The pixels of a picture with clear parts (an icon, an image-list image), read by drawing
// it on a black and on a white ground: a pixel that comes out the same on both is the
// picture's own, any other is clear.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <vector>

#include "platform/Gdi.h"

struct PicturePixels {
    int size = 0;
    std::vector<DWORD> colour;  // 0x00RRGGBB; 0 where clear
    std::vector<bool> clear;

    bool IsClear(int x, int y) const { return clear[y * size + x]; }
    DWORD At(int x, int y) const { return colour[y * size + x]; }
    int OpaqueCount() const
    {
        int count = 0;
        for (bool c : clear)
            count += c ? 0 : 1;
        return count;
    }
    bool operator==(const PicturePixels& other) const
    {
        return size == other.size && colour == other.colour && clear == other.clear;
    }
};

// draw(dc) paints the picture at 0, 0 into a size x size area.
inline PicturePixels ReadPicturePixels(int size, const std::function<void(HDC)>& draw)
{
    std::vector<DWORD> grounds[2];
    for (int g = 0; g < 2; ++g) {
        DWORD* bits = nullptr;
        HBITMAP bitmap = CreateTopDownDib32(size, size, &bits);
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        RECT all = {0, 0, size, size};
        ::FillRect(dc, &all, (HBRUSH)::GetStockObject(g == 0 ? BLACK_BRUSH : WHITE_BRUSH));
        draw(dc);
        ::GdiFlush();
        const DWORD* pixels = static_cast<const DWORD*>(bits);
        for (int n = 0; n < size * size; ++n)
            grounds[g].push_back(pixels[n] & 0xFFFFFF);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ::DeleteObject(bitmap);
    }
    PicturePixels result;
    result.size = size;
    for (int n = 0; n < size * size; ++n) {
        const bool same = grounds[0][n] == grounds[1][n];
        result.clear.push_back(!same);
        result.colour.push_back(same ? grounds[0][n] : 0);
    }
    return result;
}

inline PicturePixels IconPixels(HICON icon, int size)
{
    return ReadPicturePixels(
        size, [&](HDC dc) { ::DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL); });
}

inline PicturePixels ImageListPixels(HIMAGELIST list, int index, int size)
{
    return ReadPicturePixels(size, [&](HDC dc) { ImageList_Draw(list, index, dc, 0, 0, ILD_TRANSPARENT); });
}
