// The character view's printing: the header, then the bitmap over pages of whole
// characters (row by row) with the column numbers above and the row numbers left of them.
// A page's dots go through one off-screen bitmap, or through bands of fewer character rows
// when a bitmap of the whole page cannot be had.
#include "ChrView.h"

#include "ChrDoc.h"

#include "canvas/ChrViewHost.h"
#include "framework/CadHost.h"
#include "platform/Print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

CString CChrView::PrintPath(const CString& path) const
{
    PrintOptions options;
    GetPrintOptions(options);
    return options.headerSwitches[7] != 0 ? path : GetChrViewHost().GetDisplayPath(path);
}

BOOL CChrView::PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo)
{
    CChrDoc* doc = GetDocument();
    CString line;
    line.Format("CHARACTER       : %s",
                PrintPath(doc != nullptr ? doc->GetPathName() : CString()).GetString());
    pDC->TextOut(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top, line);
    return TRUE;
}

BOOL CChrView::PrintHeaderLine2(CDC* pDC, CPrintInfo* pInfo)
{
    CChrDoc* doc = GetDocument();
    CString line;
    line.Format("COLOR           : %s",
                PrintPath(doc != nullptr ? doc->GetLinkedPalettePath() : CString()).GetString());
    pDC->TextOut(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top, line);
    return TRUE;
}

BOOL CChrView::PrintHeaderLine3(CDC* pDC, CPrintInfo* pInfo)
{
    CChrDoc* doc = GetDocument();
    CChrImage* image = doc != nullptr ? doc->GetImage() : nullptr;
    CString line;
    line.Format("PROPERTY        : Size/%dx%d(chr),BitMode/%dbit", GetCanvasWidth() / 8,
                GetCanvasHeight() / 8, image != nullptr && image->GetMode() == 7 ? 4 : 8);
    pDC->TextOut(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top, line);
    return TRUE;
}

BOOL CChrView::PrintHeaderLine4(CDC* pDC, CPrintInfo* pInfo)
{
    CChrDoc* doc = GetDocument();
    CChrImage* image = doc != nullptr ? doc->GetImage() : nullptr;
    CString line;
    line.Format("COMMENT         : %s", image != nullptr ? image->GetComment().GetString() : "");
    pDC->TextOut(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top, line);
    return TRUE;
}

void CChrView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
    m_nPrintPageLimit = PRINT_PAGE_UNKNOWN;
    m_printPerPage = CSize(0, 0);
    SetDefaultScrollSizes();
}

void CChrView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    PrintCharacterGrid(pDC, pInfo, GetChrViewHost().GetOptions().printDotSize, GetCanvasWidth() / 8,
                       GetCanvasHeight() / 8);
}

HBITMAP CChrView::CreatePrintBandBitmap(HDC /*printer*/, int width, int height, DWORD** bits)
{
    return CreatePixelBitmap(width, height, bits);
}

void CChrView::PrintCharacterBand(HDC memory, DWORD* bits, int firstRow, int count, int dot)
{
    const int c = 8 * dot;
    const RECT band{m_nFirstColumn * c, firstRow * c, (m_nLastColumn + 1) * c, (firstRow + count) * c};
    PaintArea(memory, band, dot, bits);
}

void CChrView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
    m_bPrinting = FALSE;
    // The bands' dots need not outlive the printing.
    std::vector<DWORD>().swap(m_paintDots);
    SetDefaultScrollSizes();
    Invalidate(FALSE);
}
