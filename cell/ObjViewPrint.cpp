// CObjView: printing the document's cells as a sheet of thumbnails under the page header,
// each with its number above a box of the backdrop colour in which the cell is fitted.
#include "ObjView.h"

#include "CanvasPrintPage.h"
#include "ObjDoc.h"

#include "framework/CadHost.h"
#include "graphics/ObjSet.h"
#include "platform/Print.h"

#include <algorithm>
#include <cstdio>

namespace {
// The labels of the sheet take a pitch and family of their own.
const BYTE kLabelPitchAndFamily = 0x34;
}  // namespace

BOOL CObjView::PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo)
{
    CObjDoc* doc = GetObjDocument();
    return PrintCanvasHeaderLine(pDC, pInfo, "CELL            : %s", doc ? doc->GetPathName() : CString(),
                                 true);
}

BOOL CObjView::PrintHeaderLine2(CDC* pDC, CPrintInfo* pInfo)
{
    CObjDoc* doc = GetObjDocument();
    return PrintCanvasHeaderLine(pDC, pInfo, "CHARACTER       : %s",
                                 doc ? doc->GetLinkedCharacterPath() : CString(), true);
}

BOOL CObjView::PrintHeaderLine3(CDC* pDC, CPrintInfo* pInfo)
{
    CObjDoc* doc = GetObjDocument();
    CString line;
    if (doc && !doc->Is2DMapping())
        line.Format("PROPERTY        : MappingMode/1D(%dK), CompressMode/%s", 32 << doc->GetBoundaryCode(),
                    doc->GetCompress() ? "ON" : "OFF");
    else
        line.Format("PROPERTY        : MappingMode/2D, CompressMode/%s",
                    doc && doc->GetCompress() ? "ON" : "OFF");
    return PrintCanvasHeaderLine(pDC, pInfo, "%s", line, false);
}

BOOL CObjView::PrintHeaderLine4(CDC* pDC, CPrintInfo* pInfo)
{
    CObjDoc* doc = GetObjDocument();
    return PrintCanvasHeaderLine(pDC, pInfo, "COMMENT         : %s", doc ? doc->GetComment() : CString(),
                                 false);
}

BOOL CObjView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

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
    if (m_nPrintPageLimit != PRINT_PAGE_UNKNOWN && pInfo->m_nCurPage > m_nPrintPageLimit)
        return;
    m_printing = TRUE;
    CanvasPrintSetup setup;
    BeginCanvasPrintPage(*this, pDC, pInfo, setup, kLabelPitchAndFamily);
    m_printArea = setup.printable;
    m_labelHeight = setup.digits.cy;
    const ThumbnailSheetPage sheet =
        SetUpThumbnailSheetPage(*this, pDC, pInfo, m_printArea, m_labelHeight, doc->GetCellCount());
    m_printCellWidth = sheet.width;
    m_printCellHeight = sheet.height;
    m_printGap = sheet.gap;
    m_printColumns = sheet.layout.columns;
    m_printRows = sheet.layout.rows;
    m_printPages = sheet.layout.pages;
    // When no cell fits a page, nothing is printed.
    if (sheet.layout.pages > 0) {
        m_printFirstCell = sheet.first;
        if (pInfo->m_nCurPage <= m_nPrintPageLimit)
            PrintCellsPage(pDC);
    }
    EndCanvasPrintPage(pDC, setup);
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
    // One row: the number, a gap, the box; as many rows as the layout counted fit the page.
    const int rowHeight = m_labelHeight + m_printGap + m_printCellHeight;
    PrintThumbnailRows(
        pDC, m_printArea, m_printFirstCell, doc->GetCellCount(), m_printColumns, m_printRows,
        m_printCellWidth + m_printGap, rowHeight, rowHeight, [&](HDC memory, int index, int x) {
            char text[16];
            const int length = std::snprintf(text, sizeof(text), "%02X", index);
            ::TextOutA(memory, x, 0, text, length);
            const RECT box = {x, m_labelHeight + m_printGap, x + m_printCellWidth,
                              m_labelHeight + m_printGap + m_printCellHeight};
            CObjSet* set = doc->GetCell(index);
            HBRUSH backdrop = ::CreateSolidBrush(set ? set->GetBackgroundColour() : RGB(0, 0, 0));
            ::FillRect(memory, &box, backdrop);
            ::DeleteObject(backdrop);
            if (!set || set->GetObjCount() == 0)
                return;
            // The cell's bounds, made square about their centre, fill the box.
            const RECT b = set->GetBounds(false);
            const int side = std::max<int>(std::max<int>(b.right - b.left, b.bottom - b.top), 1);
            const int cx = (b.left + b.right) / 2 + CanvasOriginX,
                      cy = (b.top + b.bottom) / 2 + CanvasOriginY;
            const RECT source = {cx - side / 2, cy - side / 2, cx - side / 2 + side, cy - side / 2 + side};
            doc->DrawCell(index, memory, box, source, true, false);
        });
}
