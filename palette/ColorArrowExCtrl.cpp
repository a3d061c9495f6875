/*
 * Draws a gradient bar with an arrow, or a row of hex-numbered cells, and turns mouse presses and
 * drags into notifications to the parent window. Render caches the background and strip as an
 * image; Draw copies it on each paint and adds the frame, numbers, centre line and arrow, so
 * moving the current cell needs a repaint but no new Render. StripRect, IndexFromPoint, DrawArrow
 * and DrawNumbers each work out the geometry from the same end margin and frame inset, and must be
 * changed together. The mouse path reports an index and leaves m_current to the owner.
 */
#include "palette/ColorArrowExCtrl.h"

#include "palette/ColorNotify.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNAMIC(CColorArrowExCtrl, CStatic)

namespace {
// The end margin along the long axis that keeps room for the arrow.
const int kEndMargin = 4;

void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}
}  // namespace

// The end margin comes off first, then the arrow band, then the frame inset. A horizontal 200 x 32
// client with the arrow below and a sunken border gives 4..196 by 0..24, then 6..194 by 2..22.
RECT CColorArrowExCtrl::StripRect() const
{
    RECT client = {};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    const bool vertical = (m_style & StyleVertical) != 0;
    RECT strip = client;
    if (vertical) {
        strip.top += kEndMargin;
        strip.bottom -= kEndMargin;
        if (m_style & StyleArrowBelow)
            strip.right -= (strip.right - strip.left) / 4;
    } else {
        strip.left += kEndMargin;
        strip.right -= kEndMargin;
        if (m_style & StyleArrowBelow)
            strip.bottom -= (strip.bottom - strip.top) / 4;
    }
    if (m_style & (StyleThinFrame | StyleSunken))
        ::InflateRect(&strip, -2, -2);
    return strip;
}

int CColorArrowExCtrl::IndexFromPoint(int x, int y) const
{
    if (m_strip.m_count < 1 || !m_hWnd)
        return 0;
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    const bool vertical = (m_style & StyleVertical) != 0;
    const int k = (m_style & (StyleThinFrame | StyleSunken)) ? 2 : 0;
    const int length = vertical ? client.bottom : client.right;
    // Must equal the strip's long side from StripRect: 200 - 4 - 8 = 188 for a framed bar 200
    // long. With 32 cells, x = 100 lies 94 along and gives 32 * 94 / 188 = 16.
    const int usable = length - 2 * k - 2 * kEndMargin;
    if (usable <= 0)
        return 0;
    // Measured from where the strip starts, so the cell drawn under the pointer is chosen.
    const int along = (vertical ? y : x) - k - kEndMargin;
    const int index = along < 0 ? -1 : m_strip.m_count * along / usable;
    // Points before the strip give cell 0 and points past it the last cell, so a captured drag
    // outside the window still reports a valid index.
    return std::max(0, std::min(index, m_strip.m_count - 1));
}

void CColorArrowExCtrl::Render()
{
    if (!m_hWnd)
        return;
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    if (client.right <= 0 || client.bottom <= 0) {
        m_image.reset();
        return;
    }
    // Built in a local and moved into m_image only when complete.
    auto image = std::make_unique<CDibImage>();
    if (!image->Create(client.right, client.bottom, 1, 24, 0)) {
        // The old image is dropped too, since it may have another size; Draw then fills the bar
        // with the face colour.
        m_image.reset();
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The whole client is filled, not just the strip, because Draw copies the image over the
    // margins and the arrow band as well.
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            image->SetPixel(x, y, ColorToPixel(face));
    const RECT strip = StripRect();
    if (m_numberMode) {
        // The face's red component serves for all three channels, which gives a neutral grey even
        // when the face colour is tinted.
        const int grey = GetRValue(face);
        for (int y = strip.top; y < strip.bottom; ++y)
            for (int x = strip.left; x < strip.right; ++x)
                image->SetPixel(x, y, ColorToPixel(RGB(grey, grey, grey)));
    } else {
        m_strip.Render(*image, strip, (m_style & StyleVertical) != 0);
    }
    m_image = std::move(image);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CColorArrowExCtrl::Draw(HDC dc, const RECT& client)
{
    if (m_image && m_image->IsValid()) {
        // Source and destination are the same rectangle, so the image is copied unscaled; WM_SIZE
        // rebuilds it to keep it at the client size.
        RECT source = {0, 0, m_image->GetWidth(), m_image->GetHeight()};
        m_image->Draw(dc, source, source, SRCCOPY);
    } else {
        FillSolid(dc, client, ::GetSysColor(COLOR_BTNFACE));
    }
    RECT strip = StripRect();
    // The thin frame wins when both border bits are set. Either border lies in the 2 pixels
    // StripRect leaves free, so neither covers the strip.
    if (m_style & StyleThinFrame) {
        RECT frame = strip;
        ::InflateRect(&frame, 1, 1);
        HBRUSH brush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNTEXT));
        ::FrameRect(dc, &frame, brush);
        ::DeleteObject(brush);
    } else if (m_style & StyleSunken) {
        RECT edge = strip;
        ::InflateRect(&edge, 2, 2);
        ::DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    }
    if (m_numberMode)
        DrawNumbers(dc, client);
    // Drawn over the image in number mode too, whereas the arrow is left out there.
    if (m_strip.m_centred && m_strip.m_count > 0) {
        if (m_style & StyleVertical) {
            const int y = strip.top + m_strip.MiddleLine(strip.bottom - strip.top);
            DrawCheckerLine(dc, strip.left, y, strip.right, y);
        } else {
            const int x = strip.left + m_strip.MiddleLine(strip.right - strip.left);
            DrawCheckerLine(dc, x, strip.top, x, strip.bottom);
        }
    }
    if (!m_numberMode)
        DrawArrow(dc, client);
}

void CColorArrowExCtrl::DrawArrow(HDC dc, const RECT& client)
{
    const int count = m_strip.m_count;
    if (count < 1)
        return;
    const bool vertical = (m_style & StyleVertical) != 0;
    const int inset = (m_style & (StyleThinFrame | StyleSunken)) ? 2 : 0;
    // b along the strip, c across the whole bar.
    const int b = (vertical ? client.bottom : client.right) - 2 * inset - 2 * kEndMargin;
    const int c = vertical ? client.right : client.bottom;
    if (b <= 0 || c <= 0)
        return;
    // Half the arrow's width: 5 for b = 320 and 2 for b = 188, while anything under 128 takes 3.
    int f = b / 64;
    if (f < 2)
        f = 3;
    // The middle of the current cell. With b = 188, 32 cells, current 16 and a frame: 94 + 2 + 2 +
    // 4 = 102. m_current is not limited here, so an index outside the strip puts the arrow outside
    // it.
    const int pos = b * m_current / count + b / count / 2 + inset + kEndMargin;
    // The tip sits at the strip's lower edge (half-way across without the arrow band), the
    // base at the bar's edge.
    const int tip = (m_style & StyleArrowBelow) ? c * 3 / 4 : c / 2;
    // Held at c - 2 or less, which keeps the shoulder above the base at c - 1 on a thin bar. For c
    // = 32 with the arrow below and f = 2, tip is 24 and shoulder 26.
    const int shoulder = std::min(c - 2, tip + f);
    POINT points[5] = {
        {pos, tip}, {pos + f, shoulder}, {pos + f, c - 1}, {pos - f, c - 1}, {pos - f, shoulder}};
    // The points are laid out for a horizontal bar, so a vertical one only needs its axes swapped.
    if (vertical)
        for (POINT& p : points)
            std::swap(p.x, p.y);
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    const COLORREF fill =
        (m_style & (StyleFaceArrow | StyleRaisedArrow)) ? ::GetSysColor(COLOR_BTNFACE) : text;
    HPEN pen = ::CreatePen(PS_SOLID, 1, text);
    HBRUSH brush = ::CreateSolidBrush(fill);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    ::Polygon(dc, points, 5);
    // These edge lines use the unswapped coordinates, hence the horizontal bar only: light on the
    // left flank, dark on the right flank and the base.
    if ((m_style & StyleRaisedArrow) && !vertical) {
        // The first pen is selected back before these two are deleted, because GDI does not delete
        // a pen that is still selected into a DC.
        HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        HPEN dark = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
        ::SelectObject(dc, light);
        ::MoveToEx(dc, pos - f + 1, c - 2, nullptr);
        ::LineTo(dc, pos - f + 1, shoulder);
        ::LineTo(dc, pos, tip + 1);
        ::SelectObject(dc, dark);
        ::MoveToEx(dc, pos + 1, tip + 2, nullptr);
        ::LineTo(dc, pos + f - 1, shoulder);
        ::LineTo(dc, pos + f - 1, c - 2);
        ::LineTo(dc, pos - f, c - 2);
        ::SelectObject(dc, pen);
        ::DeleteObject(light);
        ::DeleteObject(dark);
    }
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

void CColorArrowExCtrl::DrawNumbers(HDC dc, const RECT& client)
{
    const int count = m_strip.m_count;
    if (count < 1)
        return;
    const int length = client.right;
    // Equals kEndMargin plus the frame inset of 2, so the numbered cells line up with
    // IndexFromPoint.
    const int m = (m_style & (StyleThinFrame | StyleSunken)) ? 6 : 4;
    const int usable = length - 2 * m;
    if (usable <= 0)
        return;
    const int height = (m_style & StyleArrowBelow) ? client.bottom * 3 / 4 : client.bottom;
    LOGFONT lf = {};
    HDC screen = ::GetDC(nullptr);
    // Nine points in pixels, 12 at 96 dpi; the negative sign asks for character height instead of
    // cell height.
    lf.lfHeight = -::MulDiv(9, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpy(lf.lfFaceName, TEXT("MS UI Gothic"));
    HFONT font = ::CreateFontIndirect(&lf);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    for (int n = 0; n < count; ++n) {
        RECT cell;
        // Left edges are computed from n, so rounding does not add up. With usable 188, 16 cells
        // and m = 6, cell 3 starts at 6 + 35 = 41 and is 2 * (11 / 2) = 10 wide, ending 2 pixels
        // before cell 4 at 53. The last cell takes up the remainder.
        cell.left = m + usable * n / count;
        cell.right = n == count - 1 ? length - m : cell.left + 2 * (usable / count / 2);
        cell.top = 2;
        cell.bottom = height - 2;
        const bool current = n == m_current && m_numberEnable != 0;
        FillSolid(dc, cell, ::GetSysColor(current ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        ::DrawEdge(dc, &cell, current ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        // Tested before current when the text colour is chosen: in state 1 with current 3, cell 3
        // has the highlight background but grey text.
        const bool grey = m_numberEnable == 0 || (m_numberEnable == 1 && n != 0);
        ::SetTextColor(dc, ::GetSysColor(grey      ? COLOR_GRAYTEXT
                                         : current ? COLOR_HIGHLIGHTTEXT
                                                   : COLOR_BTNTEXT));
        TCHAR label[8];
        wsprintf(label, TEXT("%X"), n);
        ::DrawText(dc, label, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
}

void CColorArrowExCtrl::Notify(int detail, int index)
{
    SendColorNotify(::GetParent(m_hWnd), m_hWnd, GetDlgCtrlID(), ColorNotifyWidget, detail, index);
}

LRESULT CColorArrowExCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // A static without SS_NOTIFY answers HTTRANSPARENT, and its mouse messages would go to the
    // window beneath.
    case WM_NCHITTEST: return HTCLIENT;
    // Reports the background as erased, since WM_PAINT covers the whole client anyway.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        RECT client = {};
        ::GetClientRect(m_hWnd, &client);
        if (!m_image)
            Render();
        // Painted off screen, then copied, so the bar never flickers.
        HDC memory = ::CreateCompatibleDC(dc);
        // An empty client still gets a bitmap of 1 x 1.
        HBITMAP bitmap =
            ::CreateCompatibleBitmap(dc, std::max<LONG>(1, client.right), std::max<LONG>(1, client.bottom));
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        Draw(memory, client);
        ::BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        if (AcceptsMouse() && !m_dragging) {
            // The first notification goes out before m_dragging is set, so a parent that asks
            // IsDragging while handling it gets false. UpdateWindow then shows at once whatever
            // the parent invalidated.
            Notify(0, IndexFromPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            ::UpdateWindow(m_hWnd);
            m_dragging = true;
            ::SetCapture(m_hWnd);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (m_dragging) {
            Notify(0, IndexFromPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            ::UpdateWindow(m_hWnd);
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_dragging) {
            // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED, and so that the parent
            // sees the drag as over when the final code arrives.
            m_dragging = false;
            ::ReleaseCapture();
            Notify(1, IndexFromPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        }
        return 0;
    // Losing the capture to another window ends the drag without a release notification.
    case WM_CAPTURECHANGED: m_dragging = false; break;
    case WM_SIZE:
        // Without a cached image there is nothing to resize; the next paint builds it.
        if (m_image)
            Render();
        break;
    case WM_DESTROY: m_image.reset(); break;
    default: break;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}
