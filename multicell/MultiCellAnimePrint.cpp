// CMultiCellAnime: printing the listing of all multi-cell animations with the values of
// their frames under the page header.
#include "MultiCellAnime.h"

#include "MultiCellDoc.h"

#include "cell/CanvasPrintPage.h"
#include "platform/Print.h"

// Passes each step of a print job on to m_listing, which is opened in OnBeginPrinting, draws one
// page per OnPrint and is closed in OnEndPrinting. The two header lines name the multi-cell file
// and the cell file linked to it.
BOOL CMultiCellAnime::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CMultiCellAnime::OnBeginPrinting(CDC*, CPrintInfo*) { m_listing.BeginJob(*this); }

void CMultiCellAnime::OnEndPrinting(CDC*, CPrintInfo*) { m_listing.EndJob(*this); }

BOOL CMultiCellAnime::PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo)
{
    // Without a document the line still prints its label, with an empty path.
    CMultiCellDoc* doc = GetMultiCellDocument();
    return PrintCanvasHeaderLine(pDC, pInfo, "MULTICELL       : %s", doc ? doc->GetPathName() : CString(),
                                 true);
}

BOOL CMultiCellAnime::PrintHeaderLine2(CDC* pDC, CPrintInfo* pInfo)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    return PrintCanvasHeaderLine(pDC, pInfo, "CELL            : %s", doc ? doc->GetLinkedPath() : CString(),
                                 true);
}

void CMultiCellAnime::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (doc == nullptr || pDC == nullptr || pInfo == nullptr)
        return;
    m_listing.PrintPage(*this, *doc, pDC, pInfo);
    // Read after PrintPage, since that call counts the pages again.
    m_printPages = m_listing.GetPageCount();
}
