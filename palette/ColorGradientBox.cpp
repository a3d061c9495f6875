/*
 * Draws a colour strip from a cached image and turns mouse positions into cell reports. A button
 * press captures the mouse and confines the cursor; moves then report cells with detail 0, and the
 * release frees both before the last report with detail 1. Render must run again after the strip
 * changes, since DrawEntry only copies the cached image and builds one when none exists.
 */
#include "palette/ColorGradientBox.h"

#include "palette/ColorNotify.h"
#include "platform/Gdi.h"

#include <windowsx.h>

#include <algorithm>

RECT ConfineCursorToClient(HWND window)
{
    RECT saved = {};
    ::GetClipCursor(&saved);
    RECT outer = {}, client = {};
    ::GetWindowRect(window, &outer);
    ::GetClientRect(window, &client);
    // Half the difference between window and client width, rounded up: 104 against 100 gives (4 +
    // 1) / 2 = 2 per side.
    const int b = ((outer.right - outer.left) - client.right + 1) / 2;
    ::InflateRect(&outer, -b, -b);
    outer.right += 1;
    outer.bottom += 1;
    ::ClipCursor(&outer);
    return saved;
}

CColorGradientBox::~CColorGradientBox() { FreeCursor(); }

void CColorGradientBox::FreeCursor()
{
    // Only a confinement set by this box is lifted, so calls from the release, WM_DESTROY and the
    // destructor can follow one another.
    if (!m_clipped)
        return;
    m_clipped = false;
    ::ClipCursor(nullptr);
}

void CColorGradientBox::Render()
{
    if (!m_hWnd)
        return;
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    auto image = std::make_unique<CDibImage>();
    if (client.right > 0 && client.bottom > 0 && image->Create(client.right, client.bottom, 1, 24, 0)) {
        m_strip.Render(*image, client, false);
        m_image = std::move(image);
    } else {
        m_image.reset();
    }
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

int CColorGradientBox::IndexFromPoint(int x) const
{
    if (!m_hWnd || m_strip.m_count < 1)
        return 0;
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    const double cell = (double)client.right / m_strip.m_count;
    if (cell <= 0)
        return 0;
    // The cursor may reach client.right itself: at width 100 with 50 cells a cell is 2 wide, x =
    // 100 gives 50, and the limit brings it to 49.
    x = std::max(0, std::min<int>(x, client.right));
    return std::min(m_strip.m_count - 1, (int)(x / cell));
}

void CColorGradientBox::DrawEntry(int, DWORD_PTR, CDC* pDC, const RECT&, BOOL)
{
    if (!m_image)
        Render();
    if (!m_image || pDC == nullptr)
        return;
    RECT source = {0, 0, m_image->GetWidth(), m_image->GetHeight()};
    m_image->Draw(pDC->GetSafeHdc(), source, source, SRCCOPY);
}

void CColorGradientBox::Notify(int detail, int index)
{
    SendColorNotify(::GetParent(m_hWnd), m_hWnd, GetDlgCtrlID(), ColorNotifyWidget, detail, index,
                    (int)m_strip.GradientColor(index));
}

LRESULT CColorGradientBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
        if (!m_dragging) {
            m_dragging = true;
            ::SetCapture(m_hWnd);
            m_savedClip = ConfineCursorToClient(m_hWnd);
            m_clipped = true;
            Notify(0, IndexFromPoint(GET_X_LPARAM(lParam)));
        }
        return 0;
    case WM_MOUSEMOVE:
        if (m_dragging)
            Notify(0, IndexFromPoint(GET_X_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONUP:
        if (m_dragging) {
            m_dragging = false;
            ::ReleaseCapture();
            FreeCursor();
            Notify(1, IndexFromPoint(GET_X_LPARAM(lParam)));
        }
        return 0;
    case WM_LBUTTONDBLCLK: return 0;
    case WM_DESTROY:
        FreeCursor();
        m_image.reset();
        break;
    default: break;
    }
    return CListBoxEx::WindowProc(message, wParam, lParam);
}
