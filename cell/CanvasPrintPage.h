// The page set-up the cell-style canvases print with: the print options' margins, the header lines and
// rule of the scroll view, a font of the header face at the print options' text height for
// every text of the page, and the paths of the header lines.
#pragma once

#include "platform/Print.h"
#include "platform/Gdi.h"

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
// selects the page font; setup gets the measures.
void BeginCanvasPrintPage(CCadScrollView& view, CDC* pDC, CPrintInfo* pInfo, CanvasPrintSetup& setup);
// Puts the device context's font back and frees the page font.
void EndCanvasPrintPage(CDC* pDC, CanvasPrintSetup& setup);
// A header line: format with the value (a path is shown in full while the eighth header
// switch is on, else in the program's display form) at the header position.
BOOL PrintCanvasHeaderLine(CDC* pDC, CPrintInfo* pInfo, const char* format, const CString& value, bool path);
