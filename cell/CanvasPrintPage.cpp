// The page set-up of the cell-style canvases' printing.
#include "CanvasPrintPage.h"

#include "canvas/ChrViewHost.h"
#include "framework/CadHost.h"
#include "framework/CadScrollView.h"
#include "framework/PrintFont.h"

#include <algorithm>

namespace {

// Prepares a printed page and prints header lines and thumbnail sheets for canvas views.
// BeginCanvasPrintPage takes the margins off, prints the header and leaves a font selected, whose
// measures the page's content can use; EndCanvasPrintPage must follow on the same device context
// to take the font out and delete it. For sheets, SetUpThumbnailSheetPage works out the page's
// layout and first index, and PrintThumbnailRows draws rows from such values. Option sizes are
// converted from tenths of a millimetre to device units.
int TenthsToDevice(int tenthsMm, int dpi)
{
    // An inch has 254 tenths of a millimetre: 100 tenths at 600 dpi give 236, the fraction
    // dropped. The product is taken in 64 bits so that large sizes at a high resolution do not
    // overflow.
    return static_cast<int>((tenthsMm * static_cast<long long>(dpi)) / 254);
}

}  // namespace

void BeginCanvasPrintPage(CCadScrollView& view, CDC* pDC, CPrintInfo* pInfo, CanvasPrintSetup& setup,
                          BYTE pitchAndFamily)
{
    view.m_bPrinting = TRUE;
    PrintOptions options;
    GetPrintOptions(options);
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    setup.textHeight = std::max(1, TenthsToDevice(options.headerFontSize, dpiY));
    view.m_nHeaderFontHeight = setup.textHeight;
    view.m_nPrintFontHeight = setup.textHeight;
    CRect page = pInfo->m_rectDraw;
    // The margins are in whole millimetres, hence the factor 10; left and right use the horizontal
    // resolution, top and bottom the vertical one.
    page.left += TenthsToDevice(options.margins[0] * 10, dpiX);
    page.right -= TenthsToDevice(options.margins[1] * 10, dpiX);
    page.top += TenthsToDevice(options.margins[2] * 10, dpiY);
    page.bottom -= TenthsToDevice(options.margins[3] * 10, dpiY);
    // PrintHeader gets the rectangle with the margins already off, and the printable area is read
    // back after it, so a change it makes to the rectangle carries over to the content.
    pInfo->m_rectDraw = page;
    view.PrintHeader(pDC, pInfo);
    setup.printable = pInfo->m_rectDraw;
    view.m_rectPrintable = setup.printable;
    HDC dc = pDC->GetSafeHdc();
    setup.font = CreatePrintFont(dc, setup.textHeight, SHIFTJIS_CHARSET, pitchAndFamily,
                                 options.headerFace.GetString());
    // The font has to be selected before the measuring below, which works on the device context's
    // current font.
    setup.oldFont = ::SelectObject(dc, setup.font);
    ::GetTextExtentPoint32A(dc, "00", 2, &setup.digits);
    SIZE space = {0, 0};
    ::GetTextExtentPoint32A(dc, " ", 1, &space);
    // Kept at 1 or more, as is the widest character below, so neither measure is ever 0.
    setup.spaceWidth = std::max<int>(1, space.cx);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    setup.widestChar = std::max<int>(1, metrics.tmMaxCharWidth);
}

void EndCanvasPrintPage(CDC* pDC, CanvasPrintSetup& setup)
{
    // The old font is selected before the deletion because a font in use must not be deleted.
    // Clearing the handle makes a second call do nothing.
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
    // A path is shown in the host's display form only while this switch is 0; otherwise the value
    // is printed as it is.
    const CString shown =
        path && options.headerSwitches[7] == 0 ? GetChrViewHost().GetDisplayPath(value) : value;
    CString line;
    // The format has to take exactly one string argument.
    line.Format(format, shown.GetString());
    pDC->TextOut(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top, line);
    return TRUE;
}

ThumbnailSheetPage SetUpThumbnailSheetPage(CCadScrollView& view, CDC* pDC, CPrintInfo* pInfo,
                                           const CRect& area, int labelHeight, int count)
{
    PrintOptions options;
    GetPrintOptions(options);
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    ThumbnailSheetPage page;
    // Thumbnail width, height and gap of the options, in 0.1 mm.
    page.width = std::max(1, TenthsToDevice(options.layout[1], dpiX));
    page.height = std::max(1, TenthsToDevice(options.layout[2], dpiY));
    page.gap = std::max(0, TenthsToDevice(options.layout[3], dpiX));
    page.layout = ComputeCellPrintLayout(area.Width(), area.Height(), page.width, page.height, page.gap,
                                         labelHeight, count);
    // Without a page in the layout the job is limited to one page, and the returned page has no
    // first index worked out.
    if (page.layout.pages <= 0) {
        view.m_nPrintPageLimit = 1;
        pInfo->SetMaxPage(1);
        return page;
    }
    view.m_nPrintPageLimit = static_cast<UINT>(page.layout.pages);
    pInfo->SetMaxPage(view.m_nPrintPageLimit);
    // Relies on the current page number being set in pInfo before the call.
    page.first = FirstCellOfPage(page.layout, static_cast<int>(pInfo->m_nCurPage));
    return page;
}

void PrintThumbnailRows(CDC* pDC, const CRect& area, int first, int count, int columns, int rows,
                        int columnStep, int rowHeight, int rowStep,
                        const std::function<void(HDC dc, int index, int x)>& drawThumbnail)
{
    HDC printer = pDC->GetSafeHdc();
    const int width = area.Width();
    HDC memory = ::CreateCompatibleDC(printer);
    // Made compatible with the printer, not with the memory context, which holds a monochrome
    // bitmap when new and would give a monochrome result.
    HBITMAP bitmap = memory != nullptr
                         ? ::CreateCompatibleBitmap(printer, std::max(1, width), std::max(1, rowHeight))
                         : nullptr;
    if (bitmap == nullptr) {
        if (memory != nullptr)
            ::DeleteDC(memory);
        return;
    }
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    // The printer's current font is borrowed for the labels, so the caller selects the wanted font
    // before the call and keeps ownership of it.
    HGDIOBJ oldFont = ::SelectObject(memory, ::GetCurrentObject(printer, OBJ_FONT));
    ::SetBkMode(memory, TRANSPARENT);
    int index = first;
    // The index runs on across the rows: with first 0, count 7, 3 columns and 4 rows, the rows
    // hold 3, 3 and 1 thumbnails and the fourth is not printed.
    for (int row = 0; row < rows && index < count; ++row) {
        // One bitmap serves all rows, so it is wiped to white each time; otherwise a short last
        // row would still show thumbnails of the row before.
        const RECT all = {0, 0, width, rowHeight};
        ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        for (int column = 0; column < columns && index < count; ++column, ++index)
            drawThumbnail(memory, index, columnStep * column);
        ::BitBlt(printer, area.left, area.top + row * rowStep, width, rowHeight, memory, 0, 0, SRCCOPY);
    }
    ::SelectObject(memory, oldFont);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}
