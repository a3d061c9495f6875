// The page set-up of the cell-style canvases' printing.
#include "CanvasPrintPage.h"

#include "canvas/ChrViewHost.h"
#include "framework/CadHost.h"
#include "framework/CadScrollView.h"
#include "framework/PrintFont.h"

#include <algorithm>

namespace {

int TenthsToDevice(int tenthsMm, int dpi)
{
    return static_cast<int>((tenthsMm * static_cast<long long>(dpi)) / 254);
}

}  // namespace

void BeginCanvasPrintPage(CCadScrollView& view, CDC* pDC, CPrintInfo* pInfo, CanvasPrintSetup& setup)
{
    view.m_bPrinting = TRUE;
    PrintOptions options;
    GetPrintOptions(options);
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    setup.textHeight = std::max(1, TenthsToDevice(options.headerFontSize, dpiY));
    view.m_nHeaderFontHeight = setup.textHeight;
    view.m_nPrintFontHeight = setup.textHeight;
    CRect page = pInfo->m_rectDraw;
    page.left += TenthsToDevice(options.margins[0] * 10, dpiX);
    page.right -= TenthsToDevice(options.margins[1] * 10, dpiX);
    page.top += TenthsToDevice(options.margins[2] * 10, dpiY);
    page.bottom -= TenthsToDevice(options.margins[3] * 10, dpiY);
    pInfo->m_rectDraw = page;
    view.PrintHeader(pDC, pInfo);
    setup.printable = pInfo->m_rectDraw;
    view.m_rectPrintable = setup.printable;
    HDC dc = pDC->GetSafeHdc();
    setup.font = CreatePrintFont(dc, setup.textHeight, SHIFTJIS_CHARSET, FIXED_PITCH | FF_MODERN,
                                 options.headerFace.GetString());
    setup.oldFont = ::SelectObject(dc, setup.font);
    ::GetTextExtentPoint32A(dc, "00", 2, &setup.digits);
    SIZE space = {0, 0};
    ::GetTextExtentPoint32A(dc, " ", 1, &space);
    setup.spaceWidth = std::max<int>(1, space.cx);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    setup.widestChar = std::max<int>(1, metrics.tmMaxCharWidth);
}

void EndCanvasPrintPage(CDC* pDC, CanvasPrintSetup& setup)
{
    if (setup.font != nullptr) {
        ::SelectObject(pDC->GetSafeHdc(), setup.oldFont);
        ::DeleteObject(setup.font);
        setup.font = nullptr;
    }
}

BOOL PrintCanvasHeaderLine(CDC* pDC, CPrintInfo* pInfo, const char* format, const CString& value, bool path)
{
    PrintOptions options;
    GetPrintOptions(options);
    const CString shown =
        path && options.headerSwitches[7] == 0 ? GetChrViewHost().GetDisplayPath(value) : value;
    CString line;
    line.Format(format, shown.GetString());
    pDC->TextOut(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top, line);
    return TRUE;
}
