// CColorSpec, CColorStatic, CColorRadio and the colours of the bank grid.
#include "preview/PreviewColorControls.h"

#include "platform/Gdi.h"

// Paints the setup pages' coloured labels and radio buttons by hand. SetBackColor only stores a
// colour and invalidates the parent and the control; the next WM_PAINT turns it into a COLORREF
// with Resolve, so a system colour follows the scheme in force at that moment. Both controls
// suppress background erasing, because their paint handlers fill the whole client area first.
const CColorSpec clrBankInUse(CColorSpec::KindRgb, 0x80C0FF);
const CColorSpec clrBankIdle(CColorSpec::KindSystem, COLOR_BTNFACE);
// COLORREF order is 0x00BBGGRR: 0xFFC080 is blue FF, green C0, red 80, a light blue.
const CColorSpec clrViewer2D(CColorSpec::KindRgb, 0xFFC080);
const CColorSpec clrViewer3D(CColorSpec::KindRgb, 0x80FFC0);
const CColorSpec clrViewerOff(CColorSpec::KindSystem, COLOR_BTNFACE);

COLORREF CColorSpec::Resolve() const
{
    return m_kind != KindRgb ? ::GetSysColor((int)m_value) : (COLORREF)m_value;
}

namespace {
// The page the control sits on repaints whole, with its background erased.
void RepaintParent(CWnd& control)
{
    if (control.GetSafeHwnd() == nullptr)
        return;
    if (CWnd* parent = control.GetParent())
        parent->InvalidateRect(nullptr, TRUE);
    // A parent with WS_CLIPCHILDREN does not pass its invalid area on to its children, so the
    // control is invalidated as well.
    control.InvalidateRect(nullptr, TRUE);
}
}  // namespace

// --- CColorStatic --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CColorStatic, CStatic)

BEGIN_MESSAGE_MAP(CColorStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CColorStatic::CColorStatic() : m_backColor(CColorSpec::KindSystem, COLOR_WINDOW) {}

void CColorStatic::SetBackColor(const CColorSpec& color)
{
    m_backColor = color;
    RepaintParent(*this);
}

void CColorStatic::OnPaint() { Draw(); }

BOOL CColorStatic::OnEraseBkgnd(CDC*) { return TRUE; }

void CColorStatic::Draw()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    const int saved = ::SaveDC(dc);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    HBRUSH brush = ::CreateSolidBrush(m_backColor.Resolve());
    ::FillRect(dc, &client, brush);
    ::DeleteObject(brush);
    // Holds 255 characters and the terminating zero; longer text is cut.
    char text[256] = {};
    ::GetWindowTextA(m_hWnd, text, sizeof text);
    HFONT font = (HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0);
    // Null stands for the system font, which a fresh DC already has. RestoreDC takes the control's
    // font out again.
    if (font != nullptr)
        ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextA(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::RestoreDC(dc, saved);
    ::EndPaint(m_hWnd, &paint);
}

// --- CColorRadio ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CColorRadio, CButton)

BEGIN_MESSAGE_MAP(CColorRadio, CButton)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CColorRadio::CColorRadio()
    : m_markColor(CColorSpec::KindSystem, COLOR_GRAYTEXT), m_backColor(CColorSpec::KindSystem, COLOR_BTNFACE)
{}

void CColorRadio::SetBackColor(const CColorSpec& color)
{
    m_backColor = color;
    RepaintParent(*this);
}

BOOL CColorRadio::OnEraseBkgnd(CDC*) { return TRUE; }

void CColorRadio::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    const int saved = ::SaveDC(dc);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    HBRUSH back = ::CreateSolidBrush(m_backColor.Resolve());
    ::FillRect(dc, &client, back);
    ::DeleteObject(back);
    const COLORREF mark = m_markColor.Resolve();
    HPEN pen = ::CreatePen(PS_SOLID, 1, mark);
    // The old pen is kept because a pen must not be deleted while it is selected.
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    // Ellipse leaves out its right and bottom edge, so cx - 6 to cx + 7 spans 13 pixels around cx:
    // with cx 10, columns 4 to 16.
    const int cx = (client.left + client.right) / 2;
    const int cy = (client.top + client.bottom) / 2;
    ::Ellipse(dc, cx - 6, cy - 6, cx + 7, cy + 7);
    // The dot shows whether the button is enabled or not.
    if (::SendMessage(m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        ::Ellipse(dc, cx - 2, cy - 2, cx + 3, cy + 3);
        // Fills the 3 by 3 middle of the 5 pixel wide ring just drawn.
        RECT dot = {cx - 1, cy - 1, cx + 2, cy + 2};
        HBRUSH markBrush = ::CreateSolidBrush(mark);
        ::FillRect(dc, &dot, markBrush);
        ::DeleteObject(markBrush);
    }
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    ::RestoreDC(dc, saved);
    ::EndPaint(m_hWnd, &paint);
}
