// The screen view's printing: the header, then the screen over pages of whole cells (row
// by row) with the column numbers above and the row numbers left of them. A page's cells
// go through one off-screen bitmap, or through bands of fewer rows when a bitmap of the
// whole page cannot be had. The printed blocks are rendered first, so that a screen
// printed before it was ever shown prints its characters rather than black.
#include "ScrView.h"

#include "ScrDoc.h"
#include "ScrViewHost.h"

#include "framework/CadHost.h"
#include "platform/Print.h"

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

// The header form of a path: full when the print options ask for it, else the host's.
CString PrintPath(const CString& path)
{
    PrintOptions options;
    GetPrintOptions(options);
    return options.headerSwitches[7] != 0 ? path : GetScrViewHost().GetDisplayPath(path);
}

BOOL HeaderLine(CDC* pDC, CPrintInfo* pInfo, const CString& line)
{
    pDC->TextOut(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top, line);
    return TRUE;
}

}  // namespace

BOOL CScrView::PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo)
{
    CScrDoc* doc = GetDocument();
    CString line;
    line.Format("SCREEN          : %s",
                PrintPath(doc != nullptr ? doc->GetPathName() : CString()).GetString());
    return HeaderLine(pDC, pInfo, line);
}

BOOL CScrView::PrintHeaderLine2(CDC* pDC, CPrintInfo* pInfo)
{
    CScrDoc* doc = GetDocument();
    CString line;
    line.Format("CHARACTER       : %s",
                PrintPath(doc != nullptr ? doc->GetLinkedCharacterPath() : CString()).GetString());
    return HeaderLine(pDC, pInfo, line);
}

BOOL CScrView::PrintHeaderLine3(CDC* pDC, CPrintInfo* pInfo)
{
    CScrDoc* doc = GetDocument();
    CString line;
    line.Format("PROPERTY        : Size/%dx%d(dot),RotateMode/%s,ClearChrCode/0x%03x", GetCanvasWidth(),
                GetCanvasHeight(), doc != nullptr && doc->IsAffine() ? "ON" : "OFF",
                doc != nullptr ? doc->GetClearCode().character : 0);
    return HeaderLine(pDC, pInfo, line);
}

BOOL CScrView::PrintHeaderLine4(CDC* pDC, CPrintInfo* pInfo)
{
    CScrDoc* doc = GetDocument();
    CString line;
    line.Format("COMMENT         : %s", doc != nullptr ? doc->GetComment().GetString() : "");
    return HeaderLine(pDC, pInfo, line);
}

void CScrView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
    m_nPrintPageLimit = PRINT_PAGE_UNKNOWN;
    m_printPerPage = CSize(0, 0);
    SetDefaultScrollSizes();
}

void CScrView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CScrDoc* doc = GetDocument();
    if (pDC == nullptr || pInfo == nullptr || doc == nullptr)
        return;
    if (m_nPrintPageLimit != PRINT_PAGE_UNKNOWN && pInfo->m_nCurPage > m_nPrintPageLimit)
        return;
    m_bPrinting = TRUE;
    PrintOptions options;
    GetPrintOptions(options);
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    m_nHeaderFontHeight = std::max(1, TenthsToPixels(options.headerFontSize, dpiY));
    m_nPrintFontHeight = m_nHeaderFontHeight;
    const int dotTenths = std::max(1, GetScrViewHost().GetOptions().printDotSize);
    int dot = std::max(1, TenthsToPixels(dotTenths, dpiX));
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
    HFONT font = CreateFontA(m_nPrintFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                             OUT_DEVICE_PRECIS, CLIP_CHARACTER_PRECIS, PROOF_QUALITY, 0x34, kLabelFace);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE zero = {0, 0};
    GetTextExtentPoint32A(dc, "0", 1, &zero);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    const int labelWidth = 3 * zero.cx, labelHeight = 2 * metrics.tmHeight;
    const CRect area(pInfo->m_rectDraw.left + labelWidth, pInfo->m_rectDraw.top + labelHeight,
                     pInfo->m_rectDraw.right, pInfo->m_rectDraw.bottom);

    // A page too small for one cell at the chosen dot size gets a smaller dot, so that each
    // page holds at least one cell and the page count stays finite.
    const int roomX = std::max<int>(area.Width(), 0), roomY = std::max<int>(area.Height(), 0);
    if (roomX < 8 * dot || roomY < 8 * dot)
        dot = std::max(1, std::min(roomX, roomY) / 8);
    m_sizePrintDot = CSize(dot, dot);
    const int perX = std::max(1, roomX / (8 * dot)), perY = std::max(1, roomY / (8 * dot));
    m_printPerPage = CSize(perX, perY);
    const int columns = doc->GetWidth(), rows = doc->GetHeight();
    const UINT pagesX = CountPrintPages(columns, perX), pagesY = CountPrintPages(rows, perY);
    m_nPrintPageLimit = pagesX * pagesY;
    pInfo->SetMaxPage(m_nPrintPageLimit);
    if (pInfo->m_nCurPage >= 1 && pInfo->m_nCurPage <= m_nPrintPageLimit && columns > 0 && rows > 0) {
        const int index = static_cast<int>(pInfo->m_nCurPage) - 1;
        m_nFirstColumn = (index % static_cast<int>(pagesX)) * perX;
        m_nFirstRow = (index / static_cast<int>(pagesX)) * perY;
        m_nLastColumn = std::min(m_nFirstColumn + perX, columns) - 1;
        m_nLastRow = std::min(m_nFirstRow + perY, rows) - 1;
        PrintPage(pDC, area, labelWidth, labelHeight);
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

void CScrView::PrintPage(CDC* pDC, const CRect& area, int labelWidth, int labelHeight)
{
    CScrDoc* doc = GetDocument();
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

    // The page's cells through an off-screen bitmap: all rows at once, else bands of half
    // the rows, each band a row smaller until its bitmap can be had.
    const int columns = m_nLastColumn - m_nFirstColumn + 1, rows = m_nLastRow - m_nFirstRow + 1;
    const int width = columns * c;
    auto tryBitmap = [&](int bandRows) -> HBITMAP {
        const long long pixels = static_cast<long long>(width) * bandRows * c;
        if (bandRows < 1 || (m_printBitmapLimit > 0 && pixels > m_printBitmapLimit))
            return nullptr;
        return CreateCompatibleBitmap(dc, width, bandRows * c);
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
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const ScrViewOptions o = GetScrViewHost().GetOptions();
    for (int first = 0; first < rows; first += bandRows) {
        const int count = std::min(bandRows, rows - first);
        const int r0 = m_nFirstRow + first;
        // The band's first cell at the bitmap's top-left.
        SetViewportOrgEx(memory, -m_nFirstColumn * c, -r0 * c, nullptr);
        doc->DrawBlockImages(memory, d, m_nFirstColumn * 8, r0 * 8, (m_nLastColumn + 1) * 8, (r0 + count) * 8,
                             true);
        SetViewportOrgEx(memory, 0, 0, nullptr);
        if (m_bGrid) {
            DrawGrid(memory, m_nFirstColumn, r0, m_nLastColumn, r0 + count - 1, m_nFirstColumn, r0, 0, 0, d);
            if (o.imageFrame)
                DrawImageFrame(memory, m_nFirstColumn * c, r0 * c, d);
        }
        BitBlt(dc, area.left, area.top + first * c, width, count * c, memory, 0, 0, SRCCOPY);
        ++m_printBands;
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

void CScrView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
    m_bPrinting = FALSE;
    SetDefaultScrollSizes();
    Invalidate(TRUE);
}
