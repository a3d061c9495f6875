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
    if (doc != nullptr)
        PrintCharacterGrid(pDC, pInfo, GetScrViewHost().GetOptions().printDotSize, doc->GetWidth(),
                           doc->GetHeight());
}

void CScrView::PrintCharacterBand(HDC memory, DWORD* /*bits*/, int firstRow, int count, int dot)
{
    CScrDoc* doc = GetDocument();
    const int c = 8 * dot;
    // The band's first cell at the bitmap's top-left.
    SetViewportOrgEx(memory, -m_nFirstColumn * c, -firstRow * c, nullptr);
    doc->DrawBlockImages(memory, dot, m_nFirstColumn * 8, firstRow * 8, (m_nLastColumn + 1) * 8,
                         (firstRow + count) * 8, true);
    SetViewportOrgEx(memory, 0, 0, nullptr);
    if (m_bGrid) {
        DrawGrid(memory, m_nFirstColumn, firstRow, m_nLastColumn, firstRow + count - 1, m_nFirstColumn,
                 firstRow, 0, 0, dot);
        if (GetScrViewHost().GetOptions().imageFrame)
            DrawImageFrame(memory, m_nFirstColumn * c, firstRow * c, dot);
    }
}

void CScrView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
    m_bPrinting = FALSE;
    SetDefaultScrollSizes();
    Invalidate(TRUE);
}
