// CDibImage: drawing to a device context, plain and with a transparent colour. The device
// bitmap and the two transparent-draw bitmaps are cached to keep repeated painting cheap.
#include "DibImage.h"

namespace {
// The palette follows the info header directly in the image buffer, just as BITMAPINFO lays it
// out, so GDI finds the colour table through this cast.
const BITMAPINFO* AsBitmapInfo(const BITMAPINFOHEADER* info)
{
    return reinterpret_cast<const BITMAPINFO*>(info);
}
}  // namespace

void CDibImage::DeleteCachedBitmap()
{
    if (m_deviceBitmap) {
        DeleteObject(m_deviceBitmap);
        m_deviceBitmap = nullptr;
    }
}

void CDibImage::ReleaseGdiObjects()
{
    DeleteCachedBitmap();
    // Each context gets its original bitmap back before it is deleted, and the bitmaps go last,
    // because GDI does not delete a bitmap still selected into a context. The null m_imageDc makes
    // DrawTransparent build the set again.
    if (m_imageDc) {
        SelectObject(m_imageDc, m_imageDcOld);
        DeleteDC(m_imageDc);
        m_imageDc = nullptr;
    }
    if (m_maskDc) {
        SelectObject(m_maskDc, m_maskDcOld);
        DeleteDC(m_maskDc);
        m_maskDc = nullptr;
    }
    if (m_imageBitmap) {
        DeleteObject(m_imageBitmap);
        m_imageBitmap = nullptr;
    }
    if (m_maskBitmap) {
        DeleteObject(m_maskBitmap);
        m_maskBitmap = nullptr;
    }
}

int CDibImage::Draw(HDC dc, RECT destination, RECT source, DWORD rop)
{
    NeedPixels();
    if (!IsValid() || !dc || !m_bits)
        return 0;
    int dw = destination.right - destination.left, dh = destination.bottom - destination.top;
    int sw = source.right - source.left, sh = source.bottom - source.top;
    // Rows are stored bottom-up, so the source y is counted from the bottom: with a height of 100
    // and source rows 10 to 30, the call gets 100 - 30 = 70.
    if (m_direct)
        return StretchDIBits(dc, destination.left, destination.top, dw, dh, source.left,
                             m_height - source.bottom, sw, sh, m_bits, AsBitmapInfo(m_info), DIB_RGB_COLORS,
                             rop);
    // The bitmap is a converted copy, so while it is kept, pixel changes do not show until
    // DeleteCachedBitmap drops it.
    if (!m_deviceBitmap)
        m_deviceBitmap = CreateDIBitmap(dc, m_info, CBM_INIT, m_bits, AsBitmapInfo(m_info), DIB_RGB_COLORS);
    if (!m_deviceBitmap)
        return 0;
    int result = 0;
    HDC memory = CreateCompatibleDC(dc);
    if (memory) {
        HGDIOBJ old = SelectObject(memory, m_deviceBitmap);
        result = StretchBlt(dc, destination.left, destination.top, dw, dh, memory, source.left, source.top,
                            sw, sh, rop);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    if (!m_keepBitmap)
        DeleteCachedBitmap();
    return result;
}

bool CDibImage::DrawTransparent(HDC dc, RECT destination, RECT source, COLORREF transparent)
{
    NeedPixels();
    if (!IsValid() || !dc || !m_bits)
        return false;
    if (!m_imageDc) {
        m_imageDc = CreateCompatibleDC(dc);
        m_maskDc = CreateCompatibleDC(dc);
        m_imageBitmap = CreateDIBitmap(dc, m_info, CBM_INIT, m_bits, AsBitmapInfo(m_info), DIB_RGB_COLORS);
        m_maskBitmap = CreateBitmap(m_width, m_height, 1, 1, nullptr);
        // A partial set is torn down at once, since later calls test only m_imageDc to decide
        // whether the set exists.
        if (!m_imageDc || !m_maskDc || !m_imageBitmap || !m_maskBitmap) {
            ReleaseGdiObjects();
            return false;
        }
        m_imageDcOld = SelectObject(m_imageDc, m_imageBitmap);
        m_maskDcOld = SelectObject(m_maskDc, m_maskBitmap);
        // The mask is white where the image has the transparent colour.
        SetBkColor(m_imageDc, transparent);
        BitBlt(m_maskDc, 0, 0, m_width, m_height, m_imageDc, 0, 0, SRCCOPY);
        // The image turns black there, so that ORing it leaves the background alone.
        SetBkColor(m_imageDc, RGB(0, 0, 0));
        SetTextColor(m_imageDc, RGB(255, 255, 255));
        // From monochrome to colour, 0 bits take the text colour and 1 bits the background colour:
        // opaque pixels are ANDed with white and stay.
        BitBlt(m_imageDc, 0, 0, m_width, m_height, m_maskDc, 0, 0, SRCAND);
    }
    int dw = destination.right - destination.left, dh = destination.bottom - destination.top;
    int sw = source.right - source.left, sh = source.bottom - source.top;
    // These colours expand the mask to black for opaque pixels and white for transparent ones. The
    // AND blackens only the spots the image covers and the OR fills them: opaque red gives 0 |
    // red, a transparent pixel background | 0.
    COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    bool ok = StretchBlt(dc, destination.left, destination.top, dw, dh, m_maskDc, source.left, source.top, sw,
                         sh, SRCAND) &&
              StretchBlt(dc, destination.left, destination.top, dw, dh, m_imageDc, source.left, source.top,
                         sw, sh, SRCPAINT);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
    return ok;
}
