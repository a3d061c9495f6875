// CAnimeListingPrint: the frame tables of all animations of a cell-style document as the
// cell and multi-cell animation canvases print them. Each page of a print job takes the
// margins and header of the page, counts the pages the listing needs on it and draws the
// page asked for: for each animation "No.n" with its label and comment, then its frames in
// columns under the row titles, wrapping into further blocks and on to further pages.
#pragma once

#include "AnimePrintListing.h"

#include "platform/Gdi.h"

#include <vector>

class CCadScrollView;
class CCellDocBase;
class CPrintInfo;

class CAnimeListingPrint : public IPrintListingSource
{
public:
    // A print job of the view starts: its page count is not known yet.
    void BeginJob(CCadScrollView& view);
    // One call of the platform's page loop: a page past the count is skipped; else the page
    // header through the view, the pages counted again (the view's page limit and the job's
    // last page follow them; a page too small for a line says so once and prints nothing)
    // and the current page drawn.
    void PrintPage(CCadScrollView& view, CCellDocBase& doc, CDC* pDC, CPrintInfo* pInfo);
    // The job ends: the view is no longer printing and is repainted.
    void EndJob(CCadScrollView& view);
    // From the first page printed to the end of the job, the view draws the listing.
    bool IsPrinting() const { return m_printing; }
    // Draws the page the last PrintPage laid out (the view's drawing while it prints).
    void DrawPage(CDC* pDC);
    // The pages the listing took at the last count (0: nothing fits a page).
    int GetPageCount() const { return m_pages; }
    const PrintListingMetrics& GetMetrics() const { return m_metrics; }

    // IPrintListingSource over the document's animations.
    int GetAnimationCount() const override;
    int GetFrameCount(int animation) const override;
    bool HasTransforms(int animation) const override;
    int GetColumnWidth(int animation, int frame) const override;

    // Draws laid-out pieces of doc's listing: header lines, row titles and the frames'
    // values right-aligned in their columns; charWidth is the width of one digit.
    static void DrawItems(HDC dc, CCellDocBase& doc, const PrintListingMetrics& metrics,
                          const std::vector<PrintListingItem>& items, int charWidth);

private:
    CCellDocBase* m_doc = nullptr;
    PrintListingMetrics m_metrics;
    PrintListingPosition m_position;
    int m_pages = 0;
    bool m_printing = false;
    int m_charWidth = 1;   // width of a digit on the printer
    int m_spaceWidth = 1;  // width of the space after each frame column
};
