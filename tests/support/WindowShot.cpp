/*
 * Copies a window's rectangle from the screen and turns it into colours to compare or a BMP file.
 * ScreenCopy makes the capture and owns the GDI objects; reading and saving each build one and
 * treat null bits as failure. The source is the screen, so whatever covers the window appears too.
 * TakeWindowPicture with a path captures twice, so the picture and the file show separate moments.
 */
#include "WindowShot.h"

#include <cstdio>
#include <set>

size_t WindowPicture::ColourCount() const { return std::set<DWORD>(pixels.begin(), pixels.end()).size(); }

namespace {
// The window's screen area copied into a 24-bit bottom-up section: its bits, header and size.
class ScreenCopy
{
public:
    // On failure bits stays null, and the destructor releases only what was made.
    explicit ScreenCopy(HWND window)
    {
        RECT rect;
        if (!::GetWindowRect(window, &rect))
            return;
        width = rect.right - rect.left;
        height = rect.bottom - rect.top;
        m_screen = ::GetDC(nullptr);
        m_memory = ::CreateCompatibleDC(m_screen);
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A positive height means bottom-up rows, the usual order in a BMP file.
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        m_bitmap = ::CreateDIBSection(m_screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (m_bitmap == nullptr) {
            bits = nullptr;
            return;
        }
        // The former object is kept because a bitmap must be deselected before it is deleted. The
        // flush completes batched drawing before the bits are read directly.
        m_old = ::SelectObject(m_memory, m_bitmap);
        ::BitBlt(m_memory, 0, 0, width, height, m_screen, rect.left, rect.top, SRCCOPY);
        ::GdiFlush();
    }
    ~ScreenCopy()
    {
        if (m_bitmap != nullptr) {
            ::SelectObject(m_memory, m_old);
            ::DeleteObject(m_bitmap);
        }
        if (m_memory != nullptr)
            ::DeleteDC(m_memory);
        if (m_screen != nullptr)
            ::ReleaseDC(nullptr, m_screen);
    }
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;

    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 and takes 16.
    DWORD Stride() const { return (DWORD)((width * 3 + 3) & ~3); }

    int width = 0;
    int height = 0;
    BITMAPINFO info = {};
    void* bits = nullptr;

private:
    HDC m_screen = nullptr;
    HDC m_memory = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};
}  // namespace

bool ReadWindowPicture(HWND window, WindowPicture& picture)
{
    ScreenCopy copy(window);
    if (copy.bits == nullptr)
        return false;
    picture.width = copy.width;
    picture.height = copy.height;
    picture.pixels.assign((size_t)copy.width * copy.height, 0);
    const BYTE* bits = static_cast<const BYTE*>(copy.bits);
    for (int y = 0; y < copy.height; ++y) {
        // Flips the rows: with height 10, picture row 0 is stored row 9.
        const BYTE* row = bits + (size_t)(copy.height - 1 - y) * copy.Stride();
        for (int x = 0; x < copy.width; ++x)
            picture.pixels[(size_t)y * copy.width + x] =
                (DWORD)row[3 * x] | ((DWORD)row[3 * x + 1] << 8) | ((DWORD)row[3 * x + 2] << 16);
    }
    return true;
}

bool SaveWindowShot(HWND window, const char* path)
{
    ScreenCopy copy(window);
    if (copy.bits == nullptr)
        return false;
    const DWORD size = copy.Stride() * copy.height;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    // The pixels follow both headers: 14 + 40 = 54 bytes.
    file.bfOffBits = sizeof(file) + sizeof(copy.info.bmiHeader);
    file.bfSize = file.bfOffBits + size;
    bool written = false;
    if (FILE* out = std::fopen(path, "wb")) {
        written = std::fwrite(&file, sizeof(file), 1, out) == 1 &&
                  std::fwrite(&copy.info.bmiHeader, sizeof(copy.info.bmiHeader), 1, out) == 1 &&
                  std::fwrite(copy.bits, size, 1, out) == 1;
        // fclose runs first so that the file is closed even after a failed write; it can itself
        // fail while flushing.
        written = std::fclose(out) == 0 && written;
    }
    return written;
}

bool TakeWindowPicture(HWND window, const char* path, WindowPicture& picture)
{
    if (!ReadWindowPicture(window, picture))
        return false;
    return path == nullptr || SaveWindowShot(window, path);
}

// Uses the window's present position, so the window must not have moved since the picture was
// taken.
COLORREF PictureColourAt(const WindowPicture& picture, HWND window, HWND of, POINT client)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    POINT at = client;
    ::ClientToScreen(of, &at);
    const int x = at.x - rect.left, y = at.y - rect.top;
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
        return CLR_INVALID;
    const DWORD rgb = picture.At(x, y);
    // Swaps red and blue: 0x00FF8000 becomes 0x000080FF.
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}
