// CanvasPaintSurface: the off-screen 32-bit picture a canvas composes a repaint in before it
// copies it to the window in one operation. It is kept from one repaint to the next while
// the painted size stays the same (a full repaint, every step of a playing animation), so a
// repaint does not pay for making and releasing a picture of the whole window each time.
#pragma once

#include <windows.h>

class CanvasPaintSurface
{
public:
    CanvasPaintSurface() = default;
    ~CanvasPaintSurface();
    CanvasPaintSurface(const CanvasPaintSurface&) = delete;
    CanvasPaintSurface& operator=(const CanvasPaintSurface&) = delete;

    // A memory device context holding a top-down 32-bit picture of width x height pixels,
    // compatible with target: the one kept when it has that size, else a new one (the kept
    // one is released). Its state is saved; End restores it. False when none could be made.
    bool Begin(HDC target, int width, int height);
    // Restores the state the painting changed; the picture stays for the next repaint.
    void End();
    // Releases the picture and its device context.
    void Release();

    HDC GetDC() const { return m_dc; }
    DWORD* GetBits() const { return m_bits; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    DWORD* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_savedState = 0;
    bool m_keep = false;  // made for the display: kept for the next repaint
};
