// CObjAnime: printing the frame tables of all animations of the cell document under the
// page header, from any pane of the cell animation window.
#include "ObjAnime.h"

#include "CanvasPrintPage.h"
#include "CellDocBase.h"

#include "docbase/DocumentServices.h"
#include "platform/Print.h"

// Hands the stages of a print job to m_listing: BeginJob opens it, PrintPage handles each page,
// and EndJob closes it. OnDraw serves both screen and printer, so it asks the listing whether a
// job is running and draws either the listing's page or the normal canvas. The two header lines
// take their paths from the cell document.
BOOL CObjAnime::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CObjAnime::OnBeginPrinting(CDC*, CPrintInfo*) { m_listing.BeginJob(*this); }

void CObjAnime::OnEndPrinting(CDC*, CPrintInfo*) { m_listing.EndJob(*this); }

BOOL CObjAnime::PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo)
{
    CCellDocBase* doc = GetCellDocument();
    // Without a document the path is empty, but the labelled line is still handed on.
    return PrintCanvasHeaderLine(pDC, pInfo, "CELL            : %s", doc ? doc->GetPathName() : CString(),
                                 true);
}

BOOL CObjAnime::PrintHeaderLine2(CDC* pDC, CPrintInfo* pInfo)
{
    // The linked path is reached through an interface, so a document that does not implement it
    // gives an empty path.
    auto* links = dynamic_cast<ILinkedFileUser*>(GetCellDocument());
    return PrintCanvasHeaderLine(pDC, pInfo, "CHARACTER       : %s",
                                 links ? links->GetLinkedCharacterPath() : CString(), true);
}

void CObjAnime::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CCellDocBase* doc = GetCellDocument();
    // The document is passed on as a reference, so a missing one must end the call here.
    if (doc != nullptr && pDC != nullptr && pInfo != nullptr)
        m_listing.PrintPage(*this, *doc, pDC, pInfo);
}

void CObjAnime::OnDraw(CDC* pDC)
{
    if (m_listing.IsPrinting())
        m_listing.DrawPage(pDC);
    else
        CObjViewBase::OnDraw(pDC);
}
