// The page set-up the cell-style canvases print with: the print options' margins, the header lines and
// rule of the scroll view, a font of the header face at the print options' text height for
// every text of the page, and the paths of the header lines.
#pragma once

#include "CellPrintLayout.h"

#include "platform/Gdi.h"
#include "platform/Print.h"

#include <functional>

class CCadScrollView;

struct CanvasPrintSetup {
    int textHeight = 0;    // device height of the texts
    CRect printable;       // the page less margins and header
    SIZE digits = {0, 0};  // extent of "00" in the page font
    int widestChar = 0;    // the page font's widest character
    int spaceWidth = 0;    // width of a space
    HFONT font = nullptr;
    HGDIOBJ oldFont = nullptr;
};

// Sets the view's printing flag, takes the margins off the page, prints the header and
// selects the page font (of pitchAndFamily); setup gets the measures.
void BeginCanvasPrintPage(CCadScrollView& view, CDC* pDC, CPrintInfo* pInfo, CanvasPrintSetup& setup,
                          BYTE pitchAndFamily = FIXED_PITCH | FF_MODERN);
// Puts the device context's font back and frees the page font.
void EndCanvasPrintPage(CDC* pDC, CanvasPrintSetup& setup);
// A header line: format with the value (a path is shown in full while the eighth header
// switch is on, else in the program's display form) at the header position.
BOOL PrintCanvasHeaderLine(CDC* pDC, CPrintInfo* pInfo, const char* format, const CString& value, bool path);

// A page of a sheet of numbered thumbnails (the cells of a cell document, the multi-cells of
// a multi-cell document): the print options' thumbnail size and gap in device units, how
// the thumbnails lie on a page and the page's first thumbnail.
struct ThumbnailSheetPage {
    int width = 0;
    int height = 0;
    int gap = 0;
    CellPrintLayout layout;
    int first = 0;  // 0 when no thumbnail fits a page
};
// Lays count thumbnails with labels labelHeight high out on area of the page pInfo prints;
// the view's page limit and the job's last page follow the page count (1 when no thumbnail
// fits a page).
ThumbnailSheetPage SetUpThumbnailSheetPage(CCadScrollView& view, CDC* pDC, CPrintInfo* pInfo,
                                           const CRect& area, int labelHeight, int count);
// Prints a page of the sheet row by row: each row is drawn into a white bitmap as wide as
// area and rowHeight high in the printer's font, drawThumbnail(dc, index, x) drawing each
// thumbnail of the row (from first, columns a row, columnStep apart, up to count), and the
// bitmap goes to the printer at area's left, each row rowStep below the one before.
void PrintThumbnailRows(CDC* pDC, const CRect& area, int first, int count, int columns, int rows,
                        int columnStep, int rowHeight, int rowStep,
                        const std::function<void(HDC dc, int index, int x)>& drawThumbnail);
