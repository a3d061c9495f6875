// CMultiCellAnime: printing the listing of all multi-cell animations with the values of
// their frames under the page header.
#include "MultiCellAnime.h"

#include "MultiCellDoc.h"
#include "cell/CanvasPrintPage.h"

#include "cell/AnimeListingPrint.h"
#include "graphics/AnimeSequence.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <algorithm>

// --- what the listing lays out ---------------------------------------------------------------

int CMultiCellAnime::GetAnimationCount() const
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    return doc != nullptr ? doc->GetAnimationCount() : 0;
}

int CMultiCellAnime::GetFrameCount(int animation) const
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    CAnimeSequence* sequence = doc != nullptr ? doc->GetAnimation(animation) : nullptr;
    return sequence != nullptr ? sequence->GetFrameCount() : 0;
}

bool CMultiCellAnime::HasTransforms(int animation) const
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    CAnimeSequence* sequence = doc != nullptr ? doc->GetAnimation(animation) : nullptr;
    return sequence != nullptr && sequence->HasTransform();
}

int CMultiCellAnime::GetColumnWidth(int animation, int frame) const
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    CAnimeSequence* sequence = doc != nullptr ? doc->GetAnimation(animation) : nullptr;
    if (sequence == nullptr)
        return m_printCharWidth;
    const int characters =
        PrintListing::MeasureFrameColumn(frame, sequence->GetFrame(frame), sequence->HasTransform());
    return characters * m_printCharWidth + m_printSpaceWidth;
}

int CMultiCellAnime::MeasureFrameColumn(int index, const CAnimeFrame& frame, bool transforms)
{
    return PrintListing::MeasureFrameColumn(index, frame, transforms);
}

int CMultiCellAnime::TrimNumberText(char* buffer, int length, int column)
{
    return PrintListing::TrimNumberText(buffer, length, column);
}

int CMultiCellAnime::PaginateAnimations() { return PrintListing::CountPages(*this, m_listingMetrics); }

// --- the print steps --------------------------------------------------------------------------------

BOOL CMultiCellAnime::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CMultiCellAnime::OnBeginPrinting(CDC*, CPrintInfo*) { m_nPrintPageLimit = 0xFFFF; }

void CMultiCellAnime::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_printing = FALSE;
    m_bPrinting = FALSE;
    Invalidate(TRUE);
}

BOOL CMultiCellAnime::PrintHeaderLine1(CDC* pDC, CPrintInfo* pInfo)
{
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
    if (GetMultiCellDocument() == nullptr || pDC == nullptr || pInfo == nullptr)
        return;
    if (m_nPrintPageLimit != 0xFFFF && pInfo->m_nCurPage > m_nPrintPageLimit)
        return;
    m_printing = TRUE;
    CanvasPrintSetup setup;
    BeginCanvasPrintPage(*this, pDC, pInfo, setup);
    m_printCharWidth = std::max<int>(1, setup.digits.cx / 2);
    m_listingMetrics.lineHeight = std::max<int>(1, setup.digits.cy);
    m_listingMetrics.left = setup.printable.left;
    m_listingMetrics.top = setup.printable.top;
    m_listingMetrics.right = setup.printable.right;
    m_listingMetrics.bottom = setup.printable.bottom;
    m_printSpaceWidth = setup.spaceWidth;
    // The frame columns start ten half widths of the widest character beside the row titles.
    m_listingMetrics.indent = 10 * std::max(1, setup.widestChar / 2);
    m_printPages = PaginateAnimations();
    if (m_printPages <= 0) {
        m_nPrintPageLimit = 1;
        pInfo->SetMaxPage(1);
        if (pInfo->m_nCurPage == 1)
            AfxMessageBox(IDS_PRINT_NOTHING_FITS, MB_OK | MB_ICONEXCLAMATION);
    } else {
        m_nPrintPageLimit = static_cast<UINT>(m_printPages);
        pInfo->SetMaxPage(m_nPrintPageLimit);
        m_listingPosition =
            PrintListing::PageStart(*this, m_listingMetrics, static_cast<int>(pInfo->m_nCurPage));
        if (pInfo->m_nCurPage <= m_nPrintPageLimit)
            PrintAnimationPage(pDC);
    }
    EndCanvasPrintPage(pDC, setup);
}

void CMultiCellAnime::PrintAnimationPage(CDC* pDC)
{
    CMultiCellDoc* doc = GetMultiCellDocument();
    if (doc == nullptr || pDC == nullptr)
        return;
    std::vector<PrintListingItem> items;
    PrintListing::LayOutPage(*this, m_listingMetrics, m_listingPosition, &items);
    CAnimeListingPrint::DrawItems(pDC->GetSafeHdc(), *doc, m_listingMetrics, items, m_printCharWidth);
}
