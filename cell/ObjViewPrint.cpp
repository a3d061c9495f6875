// CObjView: printing the document's cells as a sheet of thumbnails under the page header,
// each with its number above a box of the backdrop colour in which the cell is fitted.
#include "ObjView.h"

#include "CellPrintLayout.h"
#include "ObjDoc.h"

#include "canvas/ChrViewHost.h"
#include "framework/CadHost.h"
#include "graphics/ObjSet.h"
#include "platform/Print.h"
#include "framework/PrintFont.h"

#include <algorithm>
#include <cstdio>

namespace {
// Prints the document's cells page by page. OnPrint converts the option sizes to device pixels,
// takes off the margins, prints the header and lays the cells out in the area that remains. It
// leaves the results in members (area, label height, cell size, gap, columns, rows, first cell)
// which PrintCellsPage reads, so they must be set before that runs. The printing flags it sets
// also make OnDraw paint the sheet instead of the canvas, until OnEndPrinting clears them.
int TenthsToDevice(int tenthsMm, int dpi)
{
    // An inch is 254 tenths of a millimetre: 100 tenths at 600 dpi give 60000 / 254 = 236. The
    // product is formed in 64 bits so it cannot overflow, and the division drops the fraction, so
    // small sizes can become 0.
    return static_cast<int>((tenthsMm * static_cast<long long>(dpi)) / 254);
}

CString PrintPath(const CString& path)
{
    PrintOptions options;
    GetPrintOptions(options);
    return options.headerSwitches[7] != 0 ? path : GetChrViewHost().GetDisplayPath(path);
}

// Draws at the top left of m_rectDraw and leaves the rectangle as it was, so successive lines part
// only if it is moved between calls.
BOOL HeaderLine(CDC* pDC, CPrintInfo* pInfo, const CString& line)
{
    pDC->TextOut(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top, line);
    return TRUE;
}
}  // namespace

BOOL CObjView::PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo)
{
    CObjDoc* doc = GetObjDocument();
    CString line;
    line.Format("CELL            : %s", PrintPath(doc ? doc->GetPathName() : CString()).GetString());
    return HeaderLine(pDC, pInfo, line);
}

BOOL CObjView::PrintHeaderLine2(CDC* pDC, CPrintInfo* pInfo)
{
    CObjDoc* doc = GetObjDocument();
    CString line;
    line.Format("CHARACTER       : %s",
                PrintPath(doc ? doc->GetLinkedCharacterPath() : CString()).GetString());
    return HeaderLine(pDC, pInfo, line);
}

BOOL CObjView::PrintHeaderLine3(CDC* pDC, CPrintInfo* pInfo)
{
    CObjDoc* doc = GetObjDocument();
    CString line;
    // The shift doubles 32K per boundary code: 0 gives 32K, 2 gives 128K. Without a document the
    // 2D line is printed, with compression OFF.
    if (doc && !doc->Is2DMapping())
        line.Format("PROPERTY        : MappingMode/1D(%dK), CompressMode/%s", 32 << doc->GetBoundaryCode(),
                    doc->GetCompress() ? "ON" : "OFF");
    else
        line.Format("PROPERTY        : MappingMode/2D, CompressMode/%s",
                    doc && doc->GetCompress() ? "ON" : "OFF");
    return HeaderLine(pDC, pInfo, line);
}

BOOL CObjView::PrintHeaderLine4(CDC* pDC, CPrintInfo* pInfo)
{
    CObjDoc* doc = GetObjDocument();
    CString line;
    // The comment is passed as an argument, so a percent sign in it is printed as it stands.
    line.Format("COMMENT         : %s", doc ? doc->GetComment().GetString() : "");
    return HeaderLine(pDC, pInfo, line);
}

BOOL CObjView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

// Forgets the last job's limit, which would otherwise make OnPrint skip the later pages of a
// longer job.
void CObjView::OnBeginPrinting(CDC*, CPrintInfo*) { m_nPrintPageLimit = PRINT_PAGE_UNKNOWN; }

void CObjView::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_printing = FALSE;
    m_bPrinting = FALSE;
    Invalidate(TRUE);
}

void CObjView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CObjDoc* doc = GetObjDocument();
    if (!doc || !pDC || !pInfo)
        return;
    // Once a page has worked out the limit, pages past it return before even the header is drawn.
    if (m_nPrintPageLimit != PRINT_PAGE_UNKNOWN && pInfo->m_nCurPage > m_nPrintPageLimit)
        return;
    m_printing = TRUE;
    m_bPrinting = TRUE;
    PrintOptions options;
    GetPrintOptions(options);
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    m_nHeaderFontHeight = std::max(1, TenthsToDevice(options.headerFontSize, dpiY));
    m_nPrintFontHeight = m_nHeaderFontHeight;
    CRect printable = pInfo->m_rectDraw;
    // Margins are in whole millimetres, hence the factor 10: 15 mm at 600 dpi is 150 * 600 / 254 =
    // 354 pixels.
    printable.left += TenthsToDevice(options.margins[0] * 10, dpiX);
    printable.right -= TenthsToDevice(options.margins[1] * 10, dpiX);
    printable.top += TenthsToDevice(options.margins[2] * 10, dpiY);
    printable.bottom -= TenthsToDevice(options.margins[3] * 10, dpiY);
    m_rectPrintable = printable;
    // The header gets the rectangle inside the margins; whatever m_rectDraw holds afterwards is
    // the area for the cells, so this order matters.
    pInfo->m_rectDraw = printable;
    PrintHeader(pDC, pInfo);
    m_printArea = pInfo->m_rectDraw;

    HDC dc = pDC->GetSafeHdc();
    HFONT font =
        CreatePrintFont(dc, m_nPrintFontHeight, SHIFTJIS_CHARSET, 0x34, options.headerFace.GetString());
    // Must be selected before the label is measured; PrintCellsPage also picks this font up from
    // the printer's context.
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    SIZE label = {0, 0};
    ::GetTextExtentPoint32A(dc, "00", 2, &label);
    m_labelHeight = label.cy;
    // Cell width, height and gap of the options, in 0.1 mm.
    m_printCellWidth = std::max(1, TenthsToDevice(options.layout[1], dpiX));
    m_printCellHeight = std::max(1, TenthsToDevice(options.layout[2], dpiY));
    // One gap serves between columns and between number and box. It may be 0, while the cell sizes
    // are held to at least 1.
    m_printGap = std::max(0, TenthsToDevice(options.layout[3], dpiX));
    const CellPrintLayout layout =
        ComputeCellPrintLayout(m_printArea.Width(), m_printArea.Height(), m_printCellWidth, m_printCellHeight,
                               m_printGap, m_labelHeight, doc->GetCellCount());
    m_printColumns = layout.columns;
    m_printRows = layout.rows;
    m_printPages = layout.pages;
    if (layout.pages > 0) {
        m_nPrintPageLimit = static_cast<UINT>(layout.pages);
        pInfo->SetMaxPage(m_nPrintPageLimit);
        m_printFirstCell = FirstCellOfPage(layout, static_cast<int>(pInfo->m_nCurPage));
        if (pInfo->m_nCurPage <= m_nPrintPageLimit)
            PrintCellsPage(pDC);
    } else {
        // With nothing to lay out, the job is one page with just the header.
        m_nPrintPageLimit = 1;
        pInfo->SetMaxPage(1);
    }
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
}

void CObjView::OnDraw(CDC* pDC)
{
    if (m_printing)
        PrintCellsPage(pDC);
    else
        CObjViewBase::OnDraw(pDC);
}

void CObjView::PrintCellsPage(CDC* pDC)
{
    CObjDoc* doc = GetObjDocument();
    if (!doc || m_printColumns <= 0 || m_printRows <= 0)
        return;
    HDC printer = pDC->GetSafeHdc();
    const int width = m_printArea.Width();
    // One row: the number, a gap, the box; as many rows as the layout counted fit the page.
    const int rowHeight = m_labelHeight + m_printGap + m_printCellHeight;
    // Each row is composed in a bitmap one row high and then copied to the page, so a single
    // bitmap serves all rows.
    HDC memory = ::CreateCompatibleDC(printer);
    // Made compatible with the printer, because a new memory context holds a monochrome bitmap and
    // would give a monochrome one.
    HBITMAP bitmap = ::CreateCompatibleBitmap(printer, std::max(1, width), std::max(1, rowHeight));
    // One of the two may have been created, so each is freed on its own.
    if (!memory || !bitmap) {
        if (bitmap)
            ::DeleteObject(bitmap);
        if (memory)
            ::DeleteDC(memory);
        return;
    }
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    // A new memory context has its own default font; the numbers need the one m_labelHeight was
    // measured with.
    HGDIOBJ oldFont = ::SelectObject(memory, ::GetCurrentObject(printer, OBJ_FONT));
    ::SetBkMode(memory, TRANSPARENT);
    int index = m_printFirstCell;
    for (int row = 0; row < m_printRows && index < doc->GetCellCount(); ++row) {
        // Clears the previous row's picture, which would otherwise show beside a short last row.
        const RECT all = {0, 0, width, rowHeight};
        ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        for (int column = 0; column < m_printColumns && index < doc->GetCellCount(); ++column, ++index) {
            const int x = (m_printCellWidth + m_printGap) * column;
            char text[16];
            // At least two hex digits: cell 10 prints as 0A, cell 256 as 100.
            const int length = std::snprintf(text, sizeof(text), "%02X", index);
            ::TextOutA(memory, x, 0, text, length);
            const RECT box = {x, m_labelHeight + m_printGap, x + m_printCellWidth,
                              m_labelHeight + m_printGap + m_printCellHeight};
            CObjSet* set = doc->GetCell(index);
            // A missing cell gets a black box. The brush is deleted within the pass so that
            // handles do not pile up over a long sheet.
            HBRUSH backdrop = ::CreateSolidBrush(set ? set->GetBackgroundColour() : RGB(0, 0, 0));
            ::FillRect(memory, &box, backdrop);
            ::DeleteObject(backdrop);
            if (!set || set->GetObjCount() == 0)
                continue;
            // The cell's bounds, made square about their centre, fill the box.
            const RECT b = set->GetBounds(false);
            const int side = std::max<int>(std::max<int>(b.right - b.left, b.bottom - b.top), 1);
            const int cx = (b.left + b.right) / 2 + CanvasOriginX,
                      cy = (b.top + b.bottom) / 2 + CanvasOriginY;
            // The far edge is the near edge plus side, so odd sizes keep their width: centre 100
            // and side 25 give 88 to 113.
            const RECT source = {cx - side / 2, cy - side / 2, cx - side / 2 + side, cy - side / 2 + side};
            doc->DrawCell(index, memory, box, source, true, false);
        }
        ::BitBlt(printer, m_printArea.left, m_printArea.top + row * rowHeight, width, rowHeight, memory, 0, 0,
                 SRCCOPY);
    }
    ::SelectObject(memory, oldFont);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}
