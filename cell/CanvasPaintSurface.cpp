// CanvasPaintSurface: the kept off-screen picture of a canvas repaint.
#include "CanvasPaintSurface.h"

// Lends out a memory device context with a 32-bit bitmap for one repaint at a time. Each
// successful Begin is paired with an End, and the picture has to be copied to its target before
// End, which frees a surface not made for a display.
CanvasPaintSurface::~CanvasPaintSurface() { Release(); }

bool CanvasPaintSurface::Begin(HDC target, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    // Only a picture made for the display is kept: a printer's or a metafile's goes with the
    // repaint.
    const bool display = ::GetDeviceCaps(target, TECHNOLOGY) == DT_RASDISPLAY;
    if (m_dc == nullptr || width != m_width || height != m_height || !display || !m_keep) {
        Release();
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes the bitmap top-down, so row 0 of the bits is the top line.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_dc = ::CreateCompatibleDC(target);
        m_bitmap = ::CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // Either of the two may have been made; Release frees whichever exists.
        if (m_dc == nullptr || m_bitmap == nullptr) {
            Release();
            return false;
        }
        m_oldBitmap = ::SelectObject(m_dc, m_bitmap);
        m_bits = static_cast<DWORD*>(bits);
        m_width = width;
        m_height = height;
        m_keep = display;
    }
    // Saved after the bitmap is selected, so that restoring the state keeps the bitmap in place.
    m_savedState = ::SaveDC(m_dc);
    return true;
}

void CanvasPaintSurface::End()
{
    if (m_dc != nullptr && m_savedState != 0)
        ::RestoreDC(m_dc, m_savedState);
    m_savedState = 0;
    if (!m_keep)
        Release();
}

void CanvasPaintSurface::Release()
{
    // A bitmap cannot be deleted while it is selected, so the original one goes back first.
    if (m_dc != nullptr && m_oldBitmap != nullptr)
        ::SelectObject(m_dc, m_oldBitmap);
    if (m_bitmap != nullptr)
        ::DeleteObject(m_bitmap);
    if (m_dc != nullptr)
        ::DeleteDC(m_dc);
    // Cleared members make a second Release, such as the destructor's, do nothing.
    m_dc = nullptr;
    m_bitmap = nullptr;
    m_oldBitmap = nullptr;
    m_bits = nullptr;
    m_width = m_height = 0;
    m_savedState = 0;
}
