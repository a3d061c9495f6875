// CColorButton: a swatch button for colour options.
#include "ColorButton.h"

// Draws a push button as a block of colour with its caption on top. Create and PreSubclassWindow
// both lead to the owner-draw style, which makes Windows ask for the painting through DrawItem.
// SetColors only stores the two colours and forces a repaint, and DrawItem reads them back.
IMPLEMENT_DYNAMIC(CColorButton, CButton)

CColorButton::CColorButton()
    : m_textColor(::GetSysColor(COLOR_BTNTEXT)), m_fillColor(::GetSysColor(COLOR_BTNFACE))
{}

BOOL CColorButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CButton::Create(lpszCaption, dwStyle | BS_OWNERDRAW, rect, pParentWnd, nID);
}

void CColorButton::PreSubclassWindow()
{
    // Only a plain push button is taken over: check boxes, radios and default buttons keep
    // their own drawing.
    if ((GetStyle() & (0x1 | 0x2 | 0x8)) == 0)
        ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

void CColorButton::SetColors(COLORREF text, COLORREF fill)
{
    m_textColor = text;
    m_fillColor = fill;
    // Before the window exists the colours are only stored. The test matters, because
    // InvalidateRect with a null handle would repaint every window on the screen.
    if (m_hWnd != nullptr) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        ::UpdateWindow(m_hWnd);
    }
}

void CColorButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    HDC dc = item->hDC;
    const int saved = ::SaveDC(dc);
    ::SetTextColor(dc, m_textColor);
    RECT rect = item->rcItem;
    const bool pushed = (item->itemState & ODS_SELECTED) != 0;
    // DFCS_ADJUSTRECT shrinks rect to the area inside the frame, and the swatch is measured from
    // that.
    if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS))
        ::DrawFrameControl(dc, &rect, DFC_BUTTON,
                           DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pushed ? DFCS_PUSHED : 0));
    // A disabled button ends with the bare frame, without swatch, caption or focus mark.
    if (::IsWindowEnabled(m_hWnd)) {
        // An inner area of (2,2)-(58,18) gives the swatch (3,3)-(55,16), and (4,4)-(56,17) while
        // pushed.
        RECT swatch = {rect.left + 1, rect.top + 1, rect.right - 3, rect.bottom - 2};
        if (pushed)
            ::OffsetRect(&swatch, 1, 1);
        HBRUSH fill = ::CreateSolidBrush(m_fillColor);
        ::FillRect(dc, &swatch, fill);
        ::DeleteObject(fill);
        char caption[256] = "";
        ::GetWindowTextA(m_hWnd, caption, sizeof caption);
        if (caption[0] != '\0') {
            ::SetBkMode(dc, TRANSPARENT);
            // DT_CALCRECT draws nothing and overwrites the rectangle it is given, so it works on a
            // copy of the swatch.
            RECT measured = swatch;
            ::DrawTextA(dc, caption, -1, &measured, DT_SINGLELINE | DT_CALCRECT);
            RECT text = swatch;
            const int height = measured.bottom - measured.top;
            // Centres the line by hand: a 20-pixel swatch and 13-pixel text give (20 - 13) / 2 = 3
            // pixels above the text.
            text.top = swatch.top + (swatch.bottom - swatch.top - height) / 2;
            text.bottom = text.top + height;
            UINT format = DT_SINGLELINE | DT_CENTER;
            if (item->itemState & ODS_DISABLED) {
                ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
            }
            ::DrawTextA(dc, caption, -1, &text, format);
        }
        if ((item->itemState & ODS_FOCUS) || (item->itemAction & ODA_FOCUS)) {
            RECT focus = swatch;
            ::InflateRect(&focus, -::GetSystemMetrics(SM_CXBORDER), -::GetSystemMetrics(SM_CYBORDER));
            ::DrawFocusRect(dc, &focus);
        }
    }
    ::RestoreDC(dc, saved);
}
