// MeasureBar.cpp - the ruler bars: layout inside the measure frame and painting of ticks,
// hexadecimal labels and the mouse mark.
#include "framework/MeasureBar.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Ruler bars measure themselves, take their place along the frame's edges and paint a hexadecimal
// scale. A layout pass enters through OnSizeParentRuler, which records the free length before the
// base class places the bar, and CalcFixedLayout hands that length back. Painting runs from
// OnPaint through DoPaint's off-screen bitmap into DrawRuler, which asks GetLabels for the texts.
// Settings such as the extent are stored and repainted at once, while the window's size follows at
// the next layout. One label font serves both measuring and drawing, which keeps the reserved room
// and the drawn text in step.
IMPLEMENT_DYNAMIC(CMeasureBar, CControlBar)

BEGIN_MESSAGE_MAP(CMeasureBar, CControlBar)
    ON_MESSAGE(WM_SIZEPARENT, &CMeasureBar::OnSizeParentRuler)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// The label font every ruler shares, made from the icon-title font with the first ruler.
HFONT g_rulerFont = nullptr;
LOGFONTA g_rulerLogFont = {};

void MakeRulerFont()
{
    // The first font made stays in use, so later measurements match earlier ones; after a failed
    // creation the handle is still null and the next call tries again.
    if (g_rulerFont != nullptr)
        return;
    if (!::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(g_rulerLogFont), &g_rulerLogFont, 0)) {
        g_rulerLogFont = LOGFONTA();
        g_rulerLogFont.lfHeight = -12;
        g_rulerLogFont.lfCharSet = DEFAULT_CHARSET;
    }
    g_rulerFont = ::CreateFontIndirectA(&g_rulerLogFont);
}

// The size of text drawn in the label font on dc (the font selected there).
SIZE LabelSize(HDC dc, const char* text, int length)
{
    SIZE size = {0, 0};
    if (!::GetTextExtentPoint32A(dc, text, length, &size))
        size = {0, 0};
    return size;
}

// Pixels a label leaves free across a ruler: the sunken frame (2) on one side, the tick
// length (7) and the frame (2) on the other, and one pixel before the ticks.
const int kLabelMargin = 12;

}  // namespace

// Three digits whose widest is 7 pixels need 7 * 3 + 12 + 4 = 37 pixels; a count below 1 is taken
// as 1.
int CMeasureBar::WidthForLabelDigits(int digits)
{
    // CMeasureRulers::Create asks for this width before it creates any bar, so making the font
    // cannot be left to Create.
    MakeRulerFont();
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, g_rulerFont);
    // Hexadecimal digits differ in width: the widest of them stands for every place.
    int widest = 0;
    for (const char* digit = "0123456789abcdef"; *digit != 0; ++digit)
        widest = std::max<int>(widest, LabelSize(screen, digit, 1).cx);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    // The ruler's own right border (2) and the corner box's (2) come off the width too, as
    // their bottom borders come off the height (HeightForLabels).
    return widest * std::max(digits, 1) + kLabelMargin + 4;
}

int CMeasureBar::HeightForLabels()
{
    MakeRulerFont();
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, g_rulerFont);
    TEXTMETRICA metrics = {};
    // 16 stands in when the metrics cannot be read, as in DrawRuler; a text height of 13 gives 13
    // + 12 + 4 = 29.
    const int height = ::GetTextMetricsA(screen, &metrics) ? (int)metrics.tmHeight : 16;
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    // The ruler's own bottom border (2) and the corner box's (2) come off the height too.
    return height + kLabelMargin + 4;
}

CMeasureBar::CMeasureBar()
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

CMeasureBar::~CMeasureBar() = default;

BOOL CMeasureBar::Create(CWnd* pParentWnd, DWORD dwStyle, const RECT& rect, UINT nID, DWORD dwBarStyle)
{
    MakeRulerFont();
    m_dwOrientation = dwStyle & CBRS_ALIGN_ANY;
    // A corner box carries both alignment bits, top included, so code that tells the rulers apart
    // has to rule out the corner first.
    m_bCorner = (m_dwOrientation & CBRS_ALIGN_TOP) != 0 && (m_dwOrientation & CBRS_ALIGN_LEFT) != 0;
    // Alignment bits in dwBarStyle are dropped, so dwStyle alone decides the side.
    m_dwStyle = (dwStyle & CBRS_ALL) | (dwBarStyle & CBRS_ALL & ~CBRS_ALIGN_ANY);
    m_ptOrigin = CPoint(rect.left, rect.top);
    // CMeasureRulers::Create adds one pixel to the length, which lets the closing tick appear:
    // extent 257 with spacing 16 puts the last tick at 256.
    m_sizeExtent = CSize(rect.right - rect.left, rect.bottom - rect.top);
    LPCTSTR cls = RegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
    return CWnd::CreateEx(0, cls, nullptr, (dwStyle & ~CBRS_ALL) | WS_CHILD, rect, pParentWnd, nID);
}

void CMeasureBar::Repaint()
{
    // Without a window the setters just store their values, and the first paint picks them up.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CMeasureBar::SetScrollPos(int nPos)
{
    // Scrolled by 40, the scale starts at -40, and with a spacing of 16 tick 3 falls at 8.
    m_nOffset = -nPos;
    Repaint();
}

void CMeasureBar::SetMarkPos(int nPos)
{
    m_nMarkPos = nPos;
    Repaint();
}

void CMeasureBar::SetTickSpacing(int nPixels)
{
    m_nTickSpacing = std::max(nPixels, 1);  // a spacing of 0 would never end the tick loop
    Repaint();
}

void CMeasureBar::SetLabelInterval(int nTicks)
{
    m_nLabelInterval = std::max(nTicks, 1);
    Repaint();
}

void CMeasureBar::SetTickValue(int nValue)
{
    // With a tick value of 16 and a label every 8 ticks the labels read 0, 80, 100, 180.
    m_nTickValue = nValue;
    Repaint();
}

void CMeasureBar::SetExtent(int cx, int cy)
{
    m_sizeExtent = CSize(cx, cy);
    Repaint();
}

void CMeasureBar::ShowScale(BOOL bShow)
{
    m_bShowScale = bShow;
    Repaint();
}

void CMeasureBar::ShowMark(BOOL bShow)
{
    m_bShowMark = bShow;
    Repaint();
}

void CMeasureBar::SetLabelsCentred(BOOL bCentred)
{
    m_bLabelsCentred = bCentred;
    Repaint();
}

CSize CMeasureBar::CalcFixedLayout(BOOL, BOOL)
{
    if (m_bCorner)
        return m_sizeExtent;
    if (IsHorizontal())
        return CSize(m_nLength, m_sizeExtent.cy);
    return CSize(m_sizeExtent.cx, m_nLength);
}

void CMeasureBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

LRESULT CMeasureBar::OnSizeParentRuler(WPARAM wParam, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (layout == nullptr)
        return 0;
    const CRect before(layout->rect);
    // Recorded ahead of OnSizeParent, so that a call of CalcFixedLayout from there sees the length
    // of this layout, not of the last.
    if (!m_bCorner) {
        if (IsHorizontal())
            m_nLength = std::max<LONG>(before.Width(), 0);
        else
            m_nLength = std::max<LONG>(before.Height(), 0);
    }
    // The bar sits at its own origin: the top ruler right of the corner box, the left one
    // below it.
    layout->rect.left = m_ptOrigin.x;
    layout->rect.top = m_ptOrigin.y;
    const LRESULT result = OnSizeParent(wParam, lParam);
    if (!m_bCorner) {
        // Writing the origin may have moved this edge back over space already taken; if it stands
        // at 36 and was 40 on entry, it returns to 40.
        if (IsHorizontal())
            layout->rect.left = std::max(layout->rect.left, before.left);
        else
            layout->rect.top = std::max(layout->rect.top, before.top);
    }
    if (m_bCorner) {
        layout->rect.left = std::max(layout->rect.left, before.left);
        layout->rect.top = std::max(layout->rect.top, before.top);
    }
    return result;
}

int CMeasureBar::GetWidestLabelDigits() const
{
    const int extent = IsHorizontal() ? m_sizeExtent.cx : m_sizeExtent.cy;
    if (m_bCorner || extent <= 0)
        return 1;
    // At tick value 1, extent 250 with spacing 16 and interval 8 gives last tick 15 and last
    // labelled tick 8, one digit; extent 257 gives tick 16, shown as 10, two digits.
    const long long last = (extent - 1) / std::max(m_nTickSpacing, 1);
    const long long labelled = last - last % std::max(m_nLabelInterval, 1);
    // The same unsigned conversion as in GetLabels, so a value of -8 counts as fffffff8, eight
    // digits.
    unsigned value = (unsigned)(labelled * m_nTickValue);
    int digits = 1;
    while (value >= 0x10) {
        value >>= 4;
        ++digits;
    }
    return digits;
}

void CMeasureBar::SetOrigin(CPoint origin) { m_ptOrigin = origin; }

std::vector<CMeasureBar::Label> CMeasureBar::GetLabels() const
{
    std::vector<Label> labels;
    if (m_bCorner || !m_bShowScale)
        return labels;
    const int spacing = std::max(m_nTickSpacing, 1);
    const int interval = std::max(m_nLabelInterval, 1);
    const int extent = IsHorizontal() ? m_sizeExtent.cx : m_sizeExtent.cy;
    for (long long i = m_nOffset; i < extent; i += spacing) {
        // Ticks are numbered from the start of the scale, not from the visible edge: at offset
        // -40, spacing 16, interval 8 and tick value 1, tick 8 lies at 88 and reads 8, tick 16 at
        // 216 and reads 10.
        const long long k = (i - m_nOffset) / spacing;
        if (k % interval != 0)
            continue;
        Label label;
        label.tick = (int)i + 2;
        label.text.Format("%x", (unsigned)(k * m_nTickValue));
        labels.push_back(label);
    }
    return labels;
}

void CMeasureBar::DrawRuler(CDC* pDC, CRect rect)
{
    HDC dc = pDC->GetSafeHdc();
    ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    if (m_bCorner || !m_bShowScale)
        return;
    const bool horizontal = IsHorizontal() != FALSE;
    // The scale ends at the extent, so the part of the bar beyond it keeps the button-face colour.
    if (horizontal)
        rect.right = m_sizeExtent.cx;
    else
        rect.bottom = m_sizeExtent.cy;
    ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    // The sunken frame: outer and inner lines.
    auto line = [dc](int x1, int y1, int x2, int y2, COLORREF colour) {
        HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
        HGDIOBJ old = ::SelectObject(dc, pen);
        ::MoveToEx(dc, x1, y1, nullptr);
        ::LineTo(dc, x2, y2);
        ::SelectObject(dc, old);
        ::DeleteObject(pen);
    };
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), light = ::GetSysColor(COLOR_3DLIGHT);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT), black = RGB(0, 0, 0);
    line(rect.left, rect.bottom - 1, rect.left, rect.top, shadow);
    line(rect.left, rect.top, rect.right, rect.top, shadow);
    line(rect.left + 1, rect.bottom - 2, rect.left + 1, rect.top + 1, black);
    line(rect.left + 1, rect.top + 1, rect.right - 1, rect.top + 1, black);
    line(rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, highlight);
    line(rect.right - 1, rect.bottom - 1, rect.right - 1, rect.top - 1, highlight);
    line(rect.left + 1, rect.bottom - 2, rect.right - 1, rect.bottom - 2, light);
    line(rect.right - 2, rect.bottom - 2, rect.right - 2, rect.top, light);
    rect.DeflateRect(2, 2);
    if (rect.IsRectEmpty())
        return;

    // The saved state brings back the clip region, text colour and background mode at the end.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldFont = ::SelectObject(dc, g_rulerFont);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::SetBkMode(dc, TRANSPARENT);
    // Labels are placed by their size in the font they are drawn in, so that each shows
    // whole inside the ruler.
    TEXTMETRICA metrics = {};
    const int charHeight = ::GetTextMetricsA(dc, &metrics) ? (int)metrics.tmHeight : 16;
    const int spacing = std::max(m_nTickSpacing, 1);
    const int extent = horizontal ? m_sizeExtent.cx : m_sizeExtent.cy;
    for (long long pos = m_nOffset; pos < extent; pos += spacing) {
        const int i = (int)pos;
        // Ticks cover five pixels: with the inner bottom at 28 they fill rows 26 to 22, and labels
        // stay above row 21.
        if (horizontal) {
            ::MoveToEx(dc, i + 2, rect.bottom - 2, nullptr);
            ::LineTo(dc, i + 2, rect.bottom - 7);
        } else {
            ::MoveToEx(dc, rect.right - 2, i + 2, nullptr);
            ::LineTo(dc, rect.right - 7, i + 2);
        }
    }
    for (const Label& label : GetLabels()) {
        const int i = label.tick - 2;
        const char* text = label.text;
        const int length = label.text.GetLength();
        const int textWidth = (int)LabelSize(dc, text, length).cx;
        if (horizontal) {
            int left;
            if (m_bLabelsCentred) {
                // Centres the text between this tick and the next: i = 0, spacing 16 and width 7
                // give 0 + 8 - 3 + 2 = 7, between the ticks at 2 and 18.
                left = i + spacing / 2 - textWidth / 2 + 2;
            } else {
                left = std::max(i + 2 - textWidth / 2, 0);
                if (left + textWidth > extent)
                    left = i + 2 - textWidth;
            }
            RECT box = {left, rect.top, left + textWidth, rect.bottom - 7};
            // A label crossing either end of the inner frame is left out whole, since a clipped
            // number could read as another one.
            if (box.left >= rect.left && box.right <= rect.right)
                ::DrawTextA(dc, text, length, &box, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
        } else {
            int top;
            if (m_bLabelsCentred) {
                top = i + spacing / 2 - charHeight / 2 + 2;
            } else {
                top = std::max(i + 2 - charHeight / 2, 0);
                if (top + charHeight > extent)
                    top = i + 2 - charHeight;
            }
            RECT box = {rect.left, top, rect.right - 7, top + charHeight};
            if (box.top >= rect.top && box.bottom <= rect.bottom)
                ::DrawTextA(dc, text, length, &box, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
        }
    }
    if (m_bShowMark) {
        HBRUSH brush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNTEXT));
        HGDIOBJ oldBrush = ::SelectObject(dc, brush);
        POINT points[3];
        if (horizontal) {
            // The tip points toward the view: mark 100 gives corners at 100, 96 and 104.
            points[0] = {m_nMarkPos, rect.bottom - 2};
            points[1] = {m_nMarkPos - 4, rect.bottom - 6};
            points[2] = {m_nMarkPos + 4, rect.bottom - 6};
        } else {
            points[0] = {rect.right - 2, m_nMarkPos};
            points[1] = {rect.right - 6, m_nMarkPos - 4};
            points[2] = {rect.right - 6, m_nMarkPos + 4};
        }
        ::Polygon(dc, points, 3);
        ::SelectObject(dc, oldBrush);
        ::DeleteObject(brush);
    }
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    ::RestoreDC(dc, saved);
}

void CMeasureBar::DoPaint(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    // Drawn off-screen and copied at once, so that the ruler does not flicker while it follows.
    HDC screen = pDC->GetSafeHdc();
    HDC memory = ::CreateCompatibleDC(screen);
    // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would yield one
    // without colour.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.Width(), client.Height());
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    CDC* memoryDC = CDC::FromHandle(memory);
    DrawRuler(memoryDC, client);
    ::BitBlt(screen, 0, 0, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

void CMeasureBar::OnPaint()
{
    // CPaintDC validates the update region even if DoPaint returns early for an empty client area;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    DoPaint(&dc);
}

// TRUE reports the erasing as done: DoPaint covers the whole client area, and a separate erase
// would flicker.
BOOL CMeasureBar::OnEraseBkgnd(CDC*) { return TRUE; }
