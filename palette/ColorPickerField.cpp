/*
 * Shows two colour components as a plane and turns mouse drags on it into reports to the parent
 * window. The setters for axis, model and relative display only mark the cached image stale;
 * SetFixedValue renders it, and Paint copies it and draws the marker on top. A press confines the
 * cursor and takes the capture, moves shift the marker and report, and release or loss of capture
 * undoes both. The marker is held in client pixels and converted to colour scales on the way in
 * and out, so its precision depends on the field's size.
 */
#include "palette/ColorPickerField.h"

#include "palette/ColorConversions.h"
#include "palette/ColorGradientBox.h"
#include "palette/ColorNotify.h"
#include "palette/ColorStrip.h"

#include <windowsx.h>

#include <algorithm>

namespace {
// The marker: a cross of two-pixel lines with an open centre, 16 x 16.
const int kMarkerSize = 16;
// Each arm runs from 3 to 8 pixels from the marker position, which leaves an opening 6 pixels
// wide.
const int kMarkerGap = 3;

// The fixed component brought into its range: hue wraps into 0..1535, saturation and
// brightness keep their low byte when negative and stop at 255.
int FixedInRange(int a, int axisMode)
{
    // Multiples of 1536 above zero end at 1535 rather than 0: 3072 becomes 1536 and then 1535.
    // Other values wrap plainly, so 1537 gives 1 and -1 gives 1535.
    if (axisMode == CColorPickerField::AxisHue) {
        if (a > 1536)
            a = (a - 1) % 1536 + 1;
        else if (a < 0)
            a = ((a % 1536) + 1536) % 1536;
        return a == 1536 ? 1535 : a;
    }
    // The low byte makes -1 come out as 255 and -256 as 0.
    if (a < 0)
        return a & 0xFF;
    // Saturation above 256 wraps before the limit applies, so 300 gives 44, while brightness 300
    // gives 255. Exactly 256 gives 255 for both.
    if (axisMode == CColorPickerField::AxisSaturation && a > 256)
        a %= 256;
    return a >= 256 ? 255 : a;
}
}  // namespace

CColorPickerField::CColorPickerField() { ::GetClipCursor(&m_savedClip); }

CColorPickerField::~CColorPickerField() { FreeCursor(); }

BOOL CColorPickerField::Attach(UINT nID, CWnd* owner) { return CListBoxEx::Attach(nID, owner); }

int CColorPickerField::Width() const
{
    RECT client = {};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    // A client rectangle starts at 0, so its right edge is the width; without a window the result
    // is 0.
    return client.right;
}

int CColorPickerField::Height() const
{
    RECT client = {};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    return client.bottom;
}

void CColorPickerField::FreeCursor()
{
    // Release, loss of capture, window destruction and the destructor may all come here. The flag
    // lets only the first call after a press lift the clip, so a clip set elsewhere is left alone.
    if (!m_clipped)
        return;
    m_clipped = false;
    ::ClipCursor(nullptr);
}

void CColorPickerField::SetRelative(bool on)
{
    // Nothing is redrawn here. The flag makes the next SetFixedValue render even when its value
    // has not changed.
    if (m_relative != on)
        m_dirty = true;
    m_relative = on;
}

void CColorPickerField::SetAxisMode(int mode)
{
    if (m_axisMode != mode)
        m_dirty = true;
    m_axisMode = mode;
}

void CColorPickerField::SetModel(int model)
{
    if (m_model != model)
        m_dirty = true;
    m_model = model;
}

void CColorPickerField::EnsureImage()
{
    // An existing image is kept whatever its size; WM_SIZE drops it, so that a new one is made
    // here.
    if (m_image || !m_hWnd)
        return;
    const int w = Width(), h = Height();
    if (w <= 0 || h <= 0)
        return;
    auto image = std::make_unique<CDibImage>();
    if (image->Create(w, h, 1, 24, 0)) {
        m_image = std::move(image);
        m_dirty = true;  // a blank image: the next fixed value is rendered whatever it is
    }
}

void CColorPickerField::SetFixedValue(int a)
{
    // The image is made here when the field has a size, so that the first value shows
    // before the first paint.
    EnsureImage();
    // The dirty flag matters for the first value too: m_lastFixed starts at 255, and a first call
    // with 255 would otherwise be skipped over a blank image.
    if (!m_image || (!m_dirty && a == m_lastFixed))
        return;
    m_dirty = false;
    const int fixed = FixedInRange(a, m_axisMode);
    const int w = m_image->GetWidth(), h = m_image->GetHeight();
    auto fill = [this](int x, int y, DWORD pixel) {
        // Each 2 x 4 block is filled 3 x 5, overlapping its neighbours by one pixel.
        for (int dy = 0; dy < 5; ++dy)
            for (int dx = 0; dx < 3; ++dx)
                m_image->SetPixel(x + dx, y + dy, pixel);
    };
    for (int y = 0; y < h; y += 4) {
        // Components are sampled at the middle of each block. With a height of 256 the first row
        // gives 1 and the last, at y = 252, gives 253.
        const int p = (y + 2) * 255 / h;
        for (int x = 0; x < w; x += 2) {
            const int hue = (x + 1) * 1535 / w;
            const int saturation = (x + 1) * 255 / w;
            int r = 0, g = 0, b = 0;
            if (m_axisMode == AxisBrightness)
                HsbToRgbModel(hue, p, fixed, m_model, r, g, b);
            else if (m_axisMode == AxisHue)
                HsbToRgbModel(fixed, saturation, p, m_model, r, g, b);
            else
                HsbToRgbModel(hue, fixed, p, m_model, r, g, b);
            const DWORD pixel = ColorToPixel(RGB(r, g, b));
            // x advances by 2 and is halved here, so each half is covered in steps of one pixel:
            // with w = 256, x = 100 fills columns 78 and 178. With hue fixed, the plane is drawn
            // unmirrored even in relative mode.
            if (m_relative && m_axisMode != AxisHue) {
                // Both halves show the whole ramp mirrored about the centre: the centre
                // means no change, both edges the largest.
                fill(w / 2 - x / 2, y, pixel);
                fill((w + x) / 2, y, pixel);
            } else {
                fill(x, y, pixel);
            }
        }
    }
    // The value as passed is kept, not the one brought into range, because the test at the top
    // compares raw arguments.
    m_lastFixed = a;
    if (m_hWnd) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        ::UpdateWindow(m_hWnd);
    }
}

void CColorPickerField::SetMarkerHueScale(int a, int b)
{
    const int w = Width(), h = Height();
    // Multiplying before dividing keeps the precision. At width 256, a = 768 gives x = 128, or 64
    // in relative mode.
    SetMarker(w * a / (m_relative ? 3071 : 1536), h * b / (m_relative ? 511 : 256));
}

void CColorPickerField::SetMarkerByteScale(int a, int b)
{
    const int w = Width(), h = Height();
    const int scale = m_relative ? 511 : 256;
    SetMarker(w * a / scale, h * b / scale);
}

CPoint CColorPickerField::GetMarkerHueScale() const
{
    // The floor of 1 avoids a division by zero when there is no window or its client area is
    // empty.
    const int w = std::max(1, Width()), h = std::max(1, Height());
    // The marker may rest on the right edge itself, where x equals the width and the product gives
    // 1536; the limit brings that back to 1535.
    const int x = std::min(m_markerX * 1536 / w, m_relative ? 3070 : 1535);
    const int y = std::min(m_markerY * 256 / h, m_relative ? 510 : 255);
    return CPoint(std::max(0, x), std::max(0, y));
}

CPoint CColorPickerField::GetMarkerByteScale() const
{
    const int w = std::max(1, Width()), h = std::max(1, Height());
    const int top = m_relative ? 510 : 255;
    return CPoint(std::max(0, std::min(m_markerX * 256 / w, top)),
                  std::max(0, std::min(m_markerY * 256 / h, top)));
}

void CColorPickerField::SetMarker(int x, int y)
{
    // Without a window there is no size to limit against, so the position is stored as given.
    if (!m_hWnd) {
        m_markerX = x;
        m_markerY = y;
        return;
    }
    const int half = kMarkerSize / 2;
    // The old square must be taken before the members change, or the former marker would stay on
    // screen.
    RECT old = {m_markerX - half, m_markerY - half, m_markerX + half, m_markerY + half};
    m_markerX = std::max(0, std::min(x, Width()));
    m_markerY = std::max(0, std::min(y, Height()));
    RECT now = {m_markerX - half, m_markerY - half, m_markerX + half, m_markerY + half};
    ::InvalidateRect(m_hWnd, &old, FALSE);
    ::InvalidateRect(m_hWnd, &now, FALSE);
    ::UpdateWindow(m_hWnd);
}

void CColorPickerField::Paint(HDC dc)
{
    EnsureImage();
    const int w = Width(), h = Height();
    if (m_image) {
        // Source and target are the same rectangle, so the image is copied without scaling.
        RECT all = {0, 0, m_image->GetWidth(), m_image->GetHeight()};
        m_image->Draw(dc, all, all, SRCCOPY);
    } else {
        RECT all = {0, 0, w, h};
        ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_BTNFACE));
    }
    if (m_relative) {
        DrawCheckerLine(dc, w / 2, 0, w / 2, h);
        DrawCheckerLine(dc, 0, h / 2, w, h / 2);
    }
    // The marker is combined by AND: black lines over the field, the centre left open.
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(BLACK_BRUSH));
    const int half = kMarkerSize / 2;
    // For a marker at (100, 50) the horizontal arms cover x 92 to 96 and 103 to 107, on rows 49
    // and 50.
    const RECT arms[4] = {{m_markerX - half, m_markerY - 1, m_markerX - kMarkerGap, m_markerY + 1},
                          {m_markerX + kMarkerGap, m_markerY - 1, m_markerX + half, m_markerY + 1},
                          {m_markerX - 1, m_markerY - half, m_markerX + 1, m_markerY - kMarkerGap},
                          {m_markerX - 1, m_markerY + kMarkerGap, m_markerX + 1, m_markerY + half}};
    for (const RECT& arm : arms)
        ::PatBlt(dc, arm.left, arm.top, arm.right - arm.left, arm.bottom - arm.top, 0x00A000C9 /* PATAND */);
    ::SelectObject(dc, oldBrush);
}

void CColorPickerField::DrawEntry(int, DWORD_PTR, CDC* pDC, const RECT&, BOOL)
{
    if (pDC != nullptr)
        Paint(pDC->GetSafeHdc());
}

void CColorPickerField::Report(int detail)
{
    // The owner lives on this thread: the report is handled at once.
    const CPoint at = GetMarkerHueScale();
    SendColorNotify(::GetParent(m_hWnd), m_hWnd, GetDlgCtrlID(), ColorNotifyValue, detail, at.x, at.y);
}

LRESULT CColorPickerField::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Paint covers the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        Paint(dc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A second press while tracking must not confine the cursor again, as that would overwrite
        // the saved clip.
        if (!m_tracking) {
            m_savedClip = ConfineCursorToClient(m_hWnd);
            m_clipped = true;
            ::SetCapture(m_hWnd);
        }
        m_tracking = true;
        SetMarker(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        Report(0);
        return 0;
    case WM_MOUSEMOVE:
        // A move message that leaves the marker where it is causes neither a repaint nor a report.
        if (m_tracking && (GET_X_LPARAM(lParam) != m_markerX || GET_Y_LPARAM(lParam) != m_markerY)) {
            SetMarker(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            Report(0);
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_tracking) {
            // Tracking is cleared before the capture is released, because ReleaseCapture sends
            // WM_CAPTURECHANGED at once and that handler would take it for an interrupted drag.
            // The final report comes last, when the cursor is already free.
            m_tracking = false;
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
            ::ReleaseCapture();
            FreeCursor();
            Report(1);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the capture: the drag ends without a final report, and the marker
        // stays where it was.
        if (m_tracking && (HWND)lParam != m_hWnd) {
            m_tracking = false;
            FreeCursor();
        }
        break;
    // The image must match the client size. The next paint or SetFixedValue makes a blank one,
    // which SetFixedValue then fills.
    case WM_SIZE: m_image.reset(); break;
    case WM_DESTROY:
        FreeCursor();
        m_image.reset();
        break;
    default: break;
    }
    return CListBoxEx::WindowProc(message, wParam, lParam);
}
