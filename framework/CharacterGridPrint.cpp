// CCadScrollView: printing a grid of 8 x 8-dot characters (or screen cells) over pages of
// whole characters, row by row, with the column numbers above and the row numbers left of
// them under the page header. A page's characters go through one off-screen bitmap, or
// through bands of fewer rows when a bitmap of the whole page cannot be had.
#include "CadScrollView.h"

#include "CadHost.h"
#include "platform/Print.h"
#include "framework/PrintFont.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The label face: "ＭＳ 明朝" in Shift-JIS, as the header uses.
const char kLabelFace[] = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";

// Tenths of a millimetre in device pixels at dpi pixels per inch.
int TenthsToPixels(int tenths, int dpi) { return MulDiv(tenths, dpi > 0 ? dpi : 96, 254); }

// Writes text with its centre (horizontally) or its right end at x, its top at y.
void Label(HDC dc, int x, int y, const char* text, UINT align)
{
    SetTextAlign(dc, align | TA_TOP | TA_NOUPDATECP);
    TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

}  // namespace

void CCadScrollView::PrintCharacterGrid(CDC* pDC, CPrintInfo* pInfo, int dotTenths, int columns, int rows)
{
    if (pDC == nullptr || pInfo == nullptr)
        return;
    if (m_nPrintPageLimit != PRINT_PAGE_UNKNOWN && pInfo->m_nCurPage > m_nPrintPageLimit)
        return;
    m_bPrinting = TRUE;
    PrintOptions options;
    GetPrintOptions(options);
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    m_nHeaderFontHeight = std::max(1, TenthsToPixels(options.headerFontSize, dpiY));
    m_nPrintFontHeight = m_nHeaderFontHeight;
    // One printed dot: the option's size, square, at least one device pixel.
    int dot = std::max(1, TenthsToPixels(std::max(1, dotTenths), dpiX));
    CRect printable = pInfo->m_rectDraw;
    printable.left += TenthsToPixels(options.margins[0] * 10, dpiX);
    printable.right -= TenthsToPixels(options.margins[1] * 10, dpiX);
    printable.top += TenthsToPixels(options.margins[2] * 10, dpiY);
    printable.bottom -= TenthsToPixels(options.margins[3] * 10, dpiY);
    m_rectPrintable = printable;
    pInfo->m_rectDraw = printable;
    PrintHeader(pDC, pInfo);

    // The label font gives the margins: three "0" widths for the row numbers, two text
    // heights for the column numbers.
    HDC dc = pDC->GetSafeHdc();
    HFONT font = CreatePrintFont(dc, m_nPrintFontHeight, SHIFTJIS_CHARSET, 0x34, kLabelFace);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE zero = {0, 0};
    GetTextExtentPoint32A(dc, "0", 1, &zero);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    const int labelWidth = 3 * zero.cx, labelHeight = 2 * metrics.tmHeight;
    const CRect area(pInfo->m_rectDraw.left + labelWidth, pInfo->m_rectDraw.top + labelHeight,
                     pInfo->m_rectDraw.right, pInfo->m_rectDraw.bottom);

    // A page too small for one character at the chosen dot size gets a smaller dot, so
    // that each page holds at least one character and the page count stays finite.
    const int roomX = std::max<int>(area.Width(), 0), roomY = std::max<int>(area.Height(), 0);
    if (roomX < 8 * dot || roomY < 8 * dot)
        dot = std::max(1, std::min(roomX, roomY) / 8);
    m_sizePrintDot = CSize(dot, dot);
    const int perX = std::max(1, roomX / (8 * dot)), perY = std::max(1, roomY / (8 * dot));
    m_printPerPage = CSize(perX, perY);
    const UINT pagesX = CountPrintPages(columns, perX), pagesY = CountPrintPages(rows, perY);
    m_nPrintPageLimit = pagesX * pagesY;
    pInfo->SetMaxPage(m_nPrintPageLimit);
    if (pInfo->m_nCurPage >= 1 && pInfo->m_nCurPage <= m_nPrintPageLimit && columns > 0 && rows > 0) {
        const int index = static_cast<int>(pInfo->m_nCurPage) - 1;
        m_nFirstColumn = (index % static_cast<int>(pagesX)) * perX;
        m_nFirstRow = (index / static_cast<int>(pagesX)) * perY;
        m_nLastColumn = std::min(m_nFirstColumn + perX, columns) - 1;
        m_nLastRow = std::min(m_nFirstRow + perY, rows) - 1;
        PrintCharacterPage(pDC, area, labelWidth, labelHeight);
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

void CCadScrollView::PrintCharacterPage(CDC* pDC, const CRect& area, int labelWidth, int labelHeight)
{
    HDC dc = pDC->GetSafeHdc();
    const int d = m_sizePrintDot.cx, c = 8 * d;
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    char text[16];
    for (int col = m_nFirstColumn; col <= m_nLastColumn; ++col) {
        std::snprintf(text, sizeof(text), "%02X", col & 0xFF);
        Label(dc, area.left + (col - m_nFirstColumn) * c + c / 2, area.top - labelHeight * 3 / 4, text,
              TA_CENTER);
    }
    for (int row = m_nFirstRow; row <= m_nLastRow; ++row) {
        std::snprintf(text, sizeof(text), "%03X", row & 0xFFF);
        Label(dc, area.left - labelWidth / 6, area.top + (row - m_nFirstRow) * c + c / 2 - labelHeight / 4,
              text, TA_RIGHT);
    }

    // The page through an off-screen bitmap: all rows at once, else bands of half the
    // rows, each band a row smaller until its bitmap can be had.
    const int columns = m_nLastColumn - m_nFirstColumn + 1, rows = m_nLastRow - m_nFirstRow + 1;
    const int width = columns * c;
    DWORD* bits = nullptr;
    auto tryBitmap = [&](int bandRows) -> HBITMAP {
        const long long pixels = static_cast<long long>(width) * bandRows * c;
        if (bandRows < 1 || (m_printBitmapLimit > 0 && pixels > m_printBitmapLimit))
            return nullptr;
        return CreatePrintBandBitmap(dc, width, bandRows * c, &bits);
    };
    int bandRows = rows;
    HBITMAP bitmap = tryBitmap(bandRows);
    if (bitmap == nullptr)
        for (bandRows = (rows + 1) / 2; bandRows >= 1; --bandRows)
            if ((bitmap = tryBitmap(bandRows)) != nullptr)
                break;
    m_printBands = 0;
    if (bitmap == nullptr)
        return;
    // Pixels of our own go through a display DC; a bitmap of the printer's through its own.
    HDC memory = CreateCompatibleDC(bits != nullptr ? nullptr : dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (int first = 0; first < rows; first += bandRows) {
        const int count = std::min(bandRows, rows - first);
        PrintCharacterBand(memory, bits, m_nFirstRow + first, count, d);
        BitBlt(dc, area.left, area.top + first * c, width, count * c, memory, 0, 0, SRCCOPY);
        ++m_printBands;
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

HBITMAP CCadScrollView::CreatePrintBandBitmap(HDC printer, int width, int height, DWORD** bits)
{
    if (bits != nullptr)
        *bits = nullptr;
    return CreateCompatibleBitmap(printer, width, height);
}

void CCadScrollView::PrintCharacterBand(HDC /*memory*/, DWORD* /*bits*/, int /*firstRow*/, int /*count*/,
                                        int /*dot*/)
{}
