// CMultiCellView: printing the catalogue of the document's multi-cells as
// numbered thumbnails under the page header, each multi-cell fitted into a
// square of the backdrop colour with its placements at tick 0.
#include "MultiCellView.h"

#include "MultiCellDoc.h"
#include "cell/CanvasPrintPage.h"

#include "cell/ObjDoc.h"
#include "framework/CadHost.h"
#include "graphics/AnimeSequence.h"
#include "graphics/ObjSet.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>

namespace {

// A canvas dot range [from, from + span) mapped onto [to, to + size).
int MapDot(int dot, int from, int span, int to, int size)
{
    // The product is widened to 64 bits before the division so a large printer size cannot
    // overflow it, and a span below 1 divides by 1. Dot 40 in a range from 8 with span 64, mapped
    // to 100 with size 128, gives 100 + 32 * 128 / 64 = 164. Dots outside the range are
    // extrapolated, not clipped.
    return to + static_cast<int>((static_cast<long long>(dot - from) * size) / std::max(1, span));
}

}  // namespace

BOOL CMultiCellView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

// 0xFFFF means no limit: OnPrint skips its early exit for this value, and its later comparison
// passes for pages up to 65535.
void CMultiCellView::OnBeginPrinting(CDC*, CPrintInfo*) { m_nPrintPageLimit = 0xFFFF; }

void CMultiCellView::OnEndPrinting(CDC*, CPrintInfo*)
{
    // Cleared before the repaint is requested, so the screen paint that follows no longer sees
    // printing in progress.
    m_bPrinting = FALSE;
    Invalidate(TRUE);
}

BOOL CMultiCellView::PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    // Without a document the value is an empty string, so the header call is made either way.
    return PrintCanvasHeaderLine(pDC, pInfo, "MULTICELL       : %s", doc ? doc->GetPathName() : CString(),
                                 true);
}

BOOL CMultiCellView::PrintHeaderLine2(CDC* pDC, CPrintInfo* pInfo)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    return PrintCanvasHeaderLine(pDC, pInfo, "CELL            : %s", doc ? doc->GetLinkedPath() : CString(),
                                 true);
}

BOOL CMultiCellView::PrintHeaderLine4(CDC* pDC, CPrintInfo* pInfo)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    return PrintCanvasHeaderLine(pDC, pInfo, "COMMENT         : %s", doc ? doc->GetComment() : CString(),
                                 false);
}

void CMultiCellView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (doc == nullptr || pDC == nullptr || pInfo == nullptr)
        return;
    // Both early exits come before BeginCanvasPrintPage; from there on each path reaches
    // EndCanvasPrintPage with the same setup.
    if (m_nPrintPageLimit != 0xFFFF && pInfo->m_nCurPage > m_nPrintPageLimit)
        return;
    CanvasPrintSetup setup;
    BeginCanvasPrintPage(*this, pDC, pInfo, setup);
    // Kept at 1 or more, since the height spaces the rows here and in PrintMultiCellPage.
    m_printTextHeight = std::max<int>(1, setup.digits.cy);
    m_printArea = setup.printable;
    // The thumbnails take the print settings' size and gap, as the cell sheet does.
    const ThumbnailSheetPage sheet =
        SetUpThumbnailSheetPage(*this, pDC, pInfo, m_printArea, m_printTextHeight, doc->GetMultiCellCount());
    // The layout goes into members because PrintMultiCellPage takes only the DC; they must be set
    // for this page before that call.
    m_printThumbWidth = sheet.width;
    m_printThumbHeight = sheet.height;
    m_printGap = sheet.gap;
    m_printColumns = sheet.layout.columns;
    m_printRows = sheet.layout.rows;
    // A page too small for one thumbnail prints nothing and says so.
    if (sheet.layout.pages <= 0) {
        // Limited to page 1 so the message does not come up again for each further page.
        if (pInfo->m_nCurPage == 1)
            AfxMessageBox(IDS_PRINT_NOTHING_FITS, MB_OK | MB_ICONEXCLAMATION);
    } else {
        m_printFirst = sheet.first;
        if (pInfo->m_nCurPage <= m_nPrintPageLimit)
            PrintMultiCellPage(pDC);
    }
    EndCanvasPrintPage(pDC, setup);
}

void CMultiCellView::PrintMultiCellPage(CDC* pDC)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (doc == nullptr || pDC == nullptr || m_printColumns <= 0 || m_printRows <= 0)
        return;
    CObjDoc* cells = doc->GetLinkedCellDocument();
    COLORREF backdrop = RGB(0, 0, 0);
    // Black is assigned again on failure, so the fallback does not depend on what GetBackdrop left
    // in the variable.
    if (cells == nullptr || !GetBackdrop(cells, backdrop))
        backdrop = RGB(0, 0, 0);
    const int text = m_printTextHeight;
    const int thumbWidth = m_printThumbWidth, thumbHeight = m_printThumbHeight, gap = m_printGap;
    // With gap 8, text 12 and thumbnail height 64, the step is 84 and the row height 104. The box
    // then spans 20 to 84 within its row, and the 20 beyond the step equal one more gap and text
    // band.
    const int rowStep = gap + text + thumbHeight;
    const int rowHeight = thumbHeight + 2 * (gap + text);
    PrintThumbnailRows(pDC, m_printArea, m_printFirst, doc->GetMultiCellCount(), m_printColumns, m_printRows,
                       thumbWidth + gap, rowHeight, rowStep, [&](HDC memory, int index, int x) {
                           // The box starts below the gap and the text band, which puts the number
                           // at y - text = gap, directly above it.
                           const int y = gap + text;
                           char number[16];
                           // Two hex digits at least: index 10 prints as 0A and 256 as 100. An int
                           // needs no more than 8 digits, so the length returned is the length of
                           // the text in the buffer.
                           const int length = std::snprintf(number, sizeof(number), "%02X", index);
                           ::TextOutA(memory, x, y - text, number, length);
                           const RECT box = {x, y, x + thumbWidth, y + thumbHeight};
                           // Filled before the rectangle is tested, so an empty multi-cell still
                           // shows its number and a plain box.
                           HBRUSH brush = ::CreateSolidBrush(backdrop);
                           ::FillRect(memory, &box, brush);
                           ::DeleteObject(brush);
                           // The multi-cell's rectangle made square about its middle, in canvas dots.
                           RECT r = doc->GetMultiCellRect(index);
                           // Leaves only this thumbnail; the lambda is called again for the
                           // others.
                           if (cells == nullptr || r.right <= r.left || r.bottom <= r.top)
                               return;
                           const int w = r.right - r.left, h = r.bottom - r.top;
                           // The shorter side grows to the longer one so that a single span can
                           // scale both axes. With left -10, w 20 and h 50, left becomes -25 and
                           // right 25. The far edge is derived from the near one, so an odd
                           // difference still gives an exact square.
                           if (w < h) {
                               r.left -= (h - w) / 2;
                               r.right = r.left + h;
                           } else if (h < w) {
                               r.top -= (w - h) / 2;
                               r.bottom = r.top + w;
                           }
                           // Moves the origin to the middle of the canvas. The cell bounds below
                           // get the same shift, so both are in the same coordinates when MapDot
                           // subtracts them.
                           OffsetRect(&r, CanvasDotsX / 2, CanvasDotsY / 2);
                           const int span = r.right - r.left;
                           CMultiCellData* data = doc->GetMultiCell(index);
                           const int count = data != nullptr ? doc->GetPlacementCount(index) : 0;
                           // Drawn from the last placement to the first, so placement 0 ends up on
                           // top where they overlap.
                           for (int p = count - 1; p >= 0; --p) {
                               const CellPlacement placement = doc->GetPlacement(index, p);
                               // A placement names an animation, not a cell: the cell shown is the
                               // one that animation has at time 0. A missing animation gives -1,
                               // and that placement is skipped while the rest are still drawn.
                               CAnimeSequence* animation = cells->AnimationAt(placement.animation);
                               const int cell = animation != nullptr ? animation->GetCellAtTime(0) : -1;
                               CObjSet* set = cell >= 0 ? cells->GetCell(cell) : nullptr;
                               if (set == nullptr)
                                   continue;
                               // The source stays at the cell's own position on the canvas; only
                               // the destination is moved by the placement offset.
                               RECT source = set->GetBounds(false);
                               OffsetRect(&source, CanvasDotsX / 2, CanvasDotsY / 2);
                               // Each edge is mapped on its own instead of scaling a width, so
                               // cells that touch on the canvas share the same pixel edge on
                               // paper.
                               const RECT destination = {
                                   MapDot(source.left + placement.x, r.left, span, box.left, thumbWidth),
                                   MapDot(source.top + placement.y, r.top, span, box.top, thumbHeight),
                                   MapDot(source.right + placement.x, r.left, span, box.left, thumbWidth),
                                   MapDot(source.bottom + placement.y, r.top, span, box.top, thumbHeight)};
                               cells->DrawCell(cell, memory, destination, source, true, false);
                           }
                       });
}
