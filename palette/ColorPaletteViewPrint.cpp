// CColorPaletteView: printing the shown palette document. One page: the header block (the
// file and the palette kind), then the colours: one large grid for a 16 x 16 or 256 x 1
// palette, sixteen small titled grids four by four for a 256 x 16 palette. Each cell is
// filled with its colour and framed sunken; rows and columns carry hexadecimal numbers.
#include "palette/ColorPaletteView.h"

#include "docbase/EditorContext.h"
#include "docbase/Project.h"
#include "framework/CadHost.h"
#include "framework/PrintHeaderBlock.h"
#include "palette/PalDoc.h"
#include "platform/Print.h"
#include "platform/PrintPreview.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Tenths of a millimetre in device units at dpi pixels per inch.
int TenthsToDevice(int tenths, int dpi) { return MulDiv(tenths, dpi > 0 ? dpi : 96, 254); }

// Fills a cell with its colour and frames it sunken.
void DrawCell(CDC* pDC, const RECT& cell, COLORREF colour)
{
    pDC->FillSolidRect(&cell, colour);
    // The frame goes on after the fill, which covers the whole cell and would otherwise paint over
    // it. Shadow on the top and left edges with highlight on the bottom and right makes the cell
    // look sunken.
    pDC->Draw3dRect(&cell, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

// The text must be null-terminated; an empty string draws nothing.
void Text(CDC* pDC, int x, int y, const char* text) { pDC->TextOut(x, y, text, (int)std::strlen(text)); }

}  // namespace

BOOL CColorPaletteView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The palette fits one page.
    if (pInfo != nullptr)
        pInfo->SetMaxPage(1);
    // The page limit has to be set before this call, which takes its page range from pInfo.
    return DoPreparePrinting(pInfo);
}

// Nothing is prepared here: OnPrint works out its own sizes and creates and releases its own
// fonts.
void CColorPaletteView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CColorPaletteView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CColorPaletteView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CFormView::OnPrepareDC(pDC, pInfo);
    // Screen painting also comes through here, without a print info, and keeps the mapping the
    // base class set up.
    if (pInfo != nullptr && pDC != nullptr && pDC->IsPrinting()) {
        // In MM_TEXT one logical unit is one device pixel, which is what the sizes from
        // TenthsToDevice are measured in.
        pDC->SetMapMode(MM_TEXT);
        pDC->SetWindowOrg(0, 0);
        pDC->SetViewportOrg(0, 0);
        // Set after the base call so that this value stands: page 1 goes on, page 2 ends the job.
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= 1;
    }
}

CString CColorPaletteView::PrintPath(const CString& path) const
{
    PrintOptions options;
    GetPrintOptions(options);
    const CProject* project = EditorProject();
    // The path stays as it is when switch 7 is on or no project is open; otherwise the project
    // supplies its display form.
    return options.headerSwitches[7] != 0 || project == nullptr ? path : project->GetDisplayPath(path, FALSE);
}

BOOL CColorPaletteView::PrintFileLine(CDC* pDC, CPrintInfo* pInfo)
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    CString line;
    line.Format("ColorPalette    : %s",
                PrintPath(doc != nullptr ? doc->GetPathName() : CString()).GetString());
    pDC->TextOut(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top, line);
    return TRUE;
}

BOOL CColorPaletteView::PrintTypeLine(CDC* pDC, CPrintInfo* pInfo)
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    // Without a document the kind is -1, which picks the empty text, yet the line still counts as
    // handled.
    const int kind = doc != nullptr ? doc->GetPaletteType() : -1;
    const char* line = kind == 0   ? "Propaty         : Palette/Normal (16x16)"
                       : kind == 1 ? "Propaty         : Palette/Normal (256x1)"
                       : kind == 2 ? "Propaty         : Palette/Extra (256x16)"
                                   : "";
    Text(pDC, pInfo->m_rectDraw.left, pInfo->m_rectDraw.top, line);
    return TRUE;
}

void CColorPaletteView::PrintHeader(CDC* pDC, CPrintInfo* pInfo)
{
    PrintHeaderBlock(pDC, pInfo, m_headerFontHeight, [this](int line, CDC* dc, CPrintInfo* info) {
        return line == 1 ? PrintFileLine(dc, info) : line == 3 ? PrintTypeLine(dc, info) : FALSE;
    });
}

// Without a document nothing is printed, not even the header; a palette kind other than 0, 1 or 2
// gets the header alone.
void CColorPaletteView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (pDC == nullptr || pInfo == nullptr || doc == nullptr)
        return;
    PrintOptions options;
    GetPrintOptions(options);
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    // Must be set before PrintHeader, which passes it on. The minimum of 1 matters because
    // CreateFont takes height 0 as a request for a default size.
    m_headerFontHeight = std::max(1, TenthsToDevice(options.headerFontSize, dpiY));
    CRect printable = pInfo->m_rectDraw;
    // Margins are whole millimetres, hence the factor 10: a margin of 20 at 600 dpi gives 200 *
    // 600 / 254, rounded to 472 pixels. Left and right use the horizontal resolution, top and
    // bottom the vertical one, as the two can differ.
    printable.left += TenthsToDevice(options.margins[0] * 10, dpiX);
    printable.right -= TenthsToDevice(options.margins[1] * 10, dpiX);
    printable.top += TenthsToDevice(options.margins[2] * 10, dpiY);
    printable.bottom -= TenthsToDevice(options.margins[3] * 10, dpiY);
    // The header lines position themselves by m_rectDraw, so the reduced rectangle is stored back
    // before they are drawn.
    pInfo->m_rectDraw = printable;
    PrintHeader(pDC, pInfo);

    // The grids start below the header.
    const int inner = std::max(0, options.layout[0]);
    // Read again from pInfo instead of reusing printable, so that any change made while printing
    // the header counts.
    const CRect page = pInfo->m_rectDraw;
    m_printLayout.SetOrigin(page.left + inner, page.top + inner);
    m_printLayout.SetPage(page, inner, inner);

    CString face;
    if (!face.LoadString(IDS_PALETTE_PRINT_FACE))
        face = "MS UI Gothic";
    CFont titleFont;
    titleFont.CreateFont(m_printLayout.GetTitleFontHeight(), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                         ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS,
                         face);
    CFont* oldFont = pDC->SelectObject(&titleFont);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkMode(TRANSPARENT);
    char text[32];
    const int kind = doc->GetPaletteType();
    if (kind == 0 || kind == 1) {
        // Index -1 addresses the strip outside the cells: row -1 holds the column numbers and
        // column -1 the row numbers.
        for (int i = 0; i < 16; ++i) {
            std::snprintf(text, sizeof text, "%x", i);
            Text(pDC, m_printLayout.LargeColumnNumberX(i), m_printLayout.LargeRowNumberY(-1), text);
            Text(pDC, m_printLayout.LargeColumnNumberX(-1), m_printLayout.LargeRowNumberY(i), text);
        }
        // Row number and column number together spell the entry in hexadecimal: entry 42 falls in
        // column 10, row 2, read as 2a.
        for (int i = 0; i < 256; ++i)
            DrawCell(pDC, m_printLayout.LargeCell(i % 16, i / 16), doc->GetColorAt(i));
    } else if (kind == 2) {
        CFont numberFont;
        numberFont.CreateFont(m_printLayout.GetNumberFontHeight(), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                              ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              FF_SWISS, face);
        for (int g = 0; g < 16; ++g) {
            const RECT group = m_printLayout.GroupRect(g);
            // The previous group left the number font selected, so each title selects its own font
            // again.
            pDC->SelectObject(&titleFont);
            std::snprintf(text, sizeof text, "ColorPalette %X", g);
            Text(pDC, group.left, group.top, text);
            pDC->SelectObject(&numberFont);
            for (int i = 0; i < 16; ++i) {
                std::snprintf(text, sizeof text, "%x", i);
                Text(pDC, m_printLayout.SmallColumnNumberX(g, i), m_printLayout.SmallRowNumberY(g, -1), text);
                Text(pDC, m_printLayout.SmallColumnNumberX(g, -1), m_printLayout.SmallRowNumberY(g, i), text);
            }
            // GetColor takes the entry first and the palette second; the group number is the
            // palette number.
            for (int i = 0; i < 256; ++i)
                DrawCell(pDC, m_printLayout.SmallCell(g, i % 16, i / 16), doc->GetColor(i, g));
        }
        // numberFont is destroyed at the end of this block, and GDI must not delete a font that is
        // still selected, so the title font replaces it first.
        pDC->SelectObject(&titleFont);
    }
    // For the same reason the original font returns before titleFont goes out of scope.
    pDC->SelectObject(oldFont);
}

void CColorPaletteView::OnFilePrintPreviewCommand()
{
    // The flag changes before ApplyDockLayout here, in the failure branch below and in
    // OnEndPrintPreview, so the layout is always applied with the new state in place.
    m_printPreview = true;
    ApplyDockLayout();
    OnFilePrintPreview();
    // A preview that could not open has already said so; the form goes back to its panels.
    if (CPrintPreviewWnd::FindForView(this) == nullptr) {
        m_printPreview = false;
        ApplyDockLayout();
    }
}

void CColorPaletteView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPrintPreviewWnd* pWnd)
{
    // The base class closes the preview first; only then are the flag cleared, the panels laid out
    // again and the view repainted.
    CFormView::OnEndPrintPreview(pDC, pInfo, point, pWnd);
    m_printPreview = false;
    ApplyDockLayout();
    Invalidate();
}
