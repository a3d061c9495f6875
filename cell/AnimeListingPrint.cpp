// CAnimeListingPrint: printing the frame tables of a document's animations.
#include "AnimeListingPrint.h"

#include "CanvasPrintPage.h"
#include "CellDocBase.h"

#include "framework/CadScrollView.h"
#include "graphics/AnimeSequence.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <algorithm>

namespace {

// Prints a document's animations as frame tables, page by page. BeginJob marks the page count as
// unknown, PrintPage then runs for each page, and EndJob hands the view back to normal drawing.
// PrintPage stores the document, text sizes and margins in members, and PrintListing works from
// these through the source methods to count pages and find where the current one starts. DrawPage
// lays out the items from that position and DrawItems writes them to the device. The order
// matters: the sizes must be set before counting, and the count and position before drawing.
void Text(HDC dc, int x, int y, const CString& text) { ::TextOutA(dc, x, y, text, text.GetLength()); }

}  // namespace

int CAnimeListingPrint::GetAnimationCount() const
{
    return m_doc != nullptr ? m_doc->GetAnimationCount() : 0;
}

int CAnimeListingPrint::GetFrameCount(int animation) const
{
    CAnimeSequence* sequence = m_doc != nullptr ? m_doc->GetAnimation(animation) : nullptr;
    return sequence != nullptr ? sequence->GetFrameCount() : 0;
}

bool CAnimeListingPrint::HasTransforms(int animation) const
{
    CAnimeSequence* sequence = m_doc != nullptr ? m_doc->GetAnimation(animation) : nullptr;
    return sequence != nullptr && sequence->HasTransform();
}

// The width is the column's characters in digit widths plus one space as the gap: 5 characters of
// 60 units and a space of 50 take 350. A missing animation counts as one digit wide.
int CAnimeListingPrint::GetColumnWidth(int animation, int frame) const
{
    CAnimeSequence* sequence = m_doc != nullptr ? m_doc->GetAnimation(animation) : nullptr;
    if (sequence == nullptr)
        return m_charWidth;
    const int characters =
        PrintListing::MeasureFrameColumn(frame, sequence->GetFrame(frame), sequence->HasTransform());
    return characters * m_charWidth + m_spaceWidth;
}

// Until the first page has been counted, this value switches off the page test at the start of
// PrintPage.
void CAnimeListingPrint::BeginJob(CCadScrollView& view) { view.m_nPrintPageLimit = PRINT_PAGE_UNKNOWN; }

void CAnimeListingPrint::EndJob(CCadScrollView& view)
{
    m_printing = false;
    view.m_bPrinting = FALSE;
    view.Invalidate(TRUE);
}

void CAnimeListingPrint::PrintPage(CCadScrollView& view, CCellDocBase& doc, CDC* pDC, CPrintInfo* pInfo)
{
    // Returns before any page setup, so a skipped page leaves the stored layout as it was.
    if (view.m_nPrintPageLimit != PRINT_PAGE_UNKNOWN && pInfo->m_nCurPage > view.m_nPrintPageLimit)
        return;
    m_printing = true;
    m_doc = &doc;
    CanvasPrintSetup setup;
    BeginCanvasPrintPage(view, pDC, pInfo, setup);
    // At least 1, because halving a very small width gives 0 and columns would then have no width.
    m_charWidth = std::max<int>(1, setup.digits.cx / 2);
    m_spaceWidth = setup.spaceWidth;
    m_metrics.lineHeight = std::max<int>(1, setup.digits.cy);
    m_metrics.left = setup.printable.left;
    m_metrics.top = setup.printable.top;
    m_metrics.right = setup.printable.right;
    m_metrics.bottom = setup.printable.bottom;
    // The frame columns start ten half widths of the widest character beside the row titles.
    m_metrics.indent = 10 * std::max(1, setup.widestChar / 2);
    // Counted again for each page, since the setup just filled in the sizes and margins afresh.
    // The listing can ask GetColumnWidth, which needs m_charWidth and m_spaceWidth from above.
    m_pages = PrintListing::CountPages(*this, m_metrics);
    if (m_pages <= 0) {
        // A limit of one page makes later calls return at the top, and the message is tied to page
        // 1, so it isn't repeated for each page.
        view.m_nPrintPageLimit = 1;
        pInfo->SetMaxPage(1);
        if (pInfo->m_nCurPage == 1)
            AfxMessageBox(IDS_PRINT_NOTHING_FITS, MB_OK | MB_ICONEXCLAMATION);
    } else {
        view.m_nPrintPageLimit = static_cast<UINT>(m_pages);
        pInfo->SetMaxPage(view.m_nPrintPageLimit);
        m_position = PrintListing::PageStart(*this, m_metrics, static_cast<int>(pInfo->m_nCurPage));
        // The limit may have only just become known or changed, so the current page is compared
        // again; one past the end draws no listing.
        if (pInfo->m_nCurPage <= view.m_nPrintPageLimit)
            DrawPage(pDC);
    }
    // Reached with and without a drawn listing, so that each BeginCanvasPrintPage is paired with
    // its end.
    EndCanvasPrintPage(pDC, setup);
}

void CAnimeListingPrint::DrawPage(CDC* pDC)
{
    if (m_doc == nullptr || pDC == nullptr || m_pages <= 0)
        return;
    // Laid out anew from m_position on each call, so the view can draw the same page again without
    // PrintPage. The position and metrics are those of the last PrintPage.
    std::vector<PrintListingItem> items;
    PrintListing::LayOutPage(*this, m_metrics, m_position, &items);
    DrawItems(pDC->GetSafeHdc(), *m_doc, m_metrics, items, m_charWidth);
}

void CAnimeListingPrint::DrawItems(HDC dc, CCellDocBase& doc, const PrintListingMetrics& metrics,
                                   const std::vector<PrintListingItem>& items, int charWidth)
{
    const int h = metrics.lineHeight;
    ::SetBkMode(dc, TRANSPARENT);
    for (const PrintListingItem& item : items) {
        CAnimeSequence* sequence = doc.GetAnimation(item.animation);
        if (sequence == nullptr)
            continue;
        // One flag decides the row titles, the values and the column width, so that the rows of
        // titles and values correspond.
        const bool transforms = sequence->HasTransform();
        switch (item.kind) {
        case PrintListingItem::Header: {
            CString number, names;
            // Animations are numbered from 0 inside the document and from 1 on paper.
            number.Format("No.%d", item.animation + 1);
            names.Format("[Label] %s   [Comment] %s", sequence->GetLabel().GetString(),
                         sequence->GetComment().GetString());
            Text(dc, item.x, item.y, number);
            Text(dc, item.x + metrics.indent, item.y, names);
            break;
        }
        case PrintListingItem::RowTitles: {
            int y = item.y;
            for (const std::string& title : PrintListing::RowTitles(transforms)) {
                Text(dc, item.x, y, title.c_str());
                y += h;
            }
            break;
        }
        case PrintListingItem::FrameColumn: {
            const CAnimeFrame& frame = sequence->GetFrame(item.frame);
            // The same measure as in GetColumnWidth, but without the space, which stays free to
            // the right of the digits. With x = 100, 4 characters and a digit width of 20, the
            // values end at 180.
            const int width = PrintListing::MeasureFrameColumn(item.frame, frame, transforms);
            int y = item.y;
            // The alignment is put back after each value because headers and row titles are
            // written with the device's own alignment. Each value moves down by the line height
            // the titles use, which keeps them level.
            for (const std::string& value : PrintListing::FrameColumnValues(item.frame, frame, transforms)) {
                // Right-aligned at the column's end so the digits line up in any font.
                const UINT align = ::SetTextAlign(dc, TA_RIGHT | TA_TOP);
                ::TextOutA(dc, item.x + width * charWidth, y, value.c_str(), static_cast<int>(value.size()));
                ::SetTextAlign(dc, align);
                y += h;
            }
            break;
        }
        }
    }
}
