// CListViewEx painting: the shared fonts and dotted pen pattern, the double-buffered screen
// painter that redraws only the invalid part of the window, and printing page by page.
#include "framework/ListViewEx.h"

#include "platform/Print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The list face: "ＭＳ Ｐゴシック" would be wider; the lists use "MS UI Gothic".
const char kListFace[] = "MS UI Gothic";

// The list font shared by the program's lists. OnInitialUpdate creates it once; until then its
// handle is null, so GetListFont returns null and the screen painter falls back to the stock GUI
// font.
CFont g_listFont;
// Header fonts by look, [bold][rotated]: lists of both orientations share the program, so one
// list's rotated header font must not become another's upright one.
CFont g_headerFonts[2][2];

// Derives a header font from the list font the first time a look is asked for and keeps it in its
// slot. While the list font does not exist yet the slot stays empty and the font comes back
// without a handle, so callers must test the handle; a later call tries again.
CFont& HeaderFont(bool bold, bool rotated)
{
    CFont& font = g_headerFonts[bold ? 1 : 0][rotated ? 1 : 0];
    if (font.GetSafeHandle() == nullptr && g_listFont.GetSafeHandle() != nullptr) {
        LOGFONTA description = {};
        ::GetObjectA(g_listFont.GetSafeHandle(), sizeof(description), &description);
        if (bold)
            description.lfWeight = FW_BOLD;
        if (rotated) {
            // Escapement counts tenths of a degree, so 900 turns the text a quarter turn
            // counter-clockwise. CLIP_LH_ANGLES makes the direction of rotation follow the
            // coordinate system's orientation.
            description.lfEscapement = 900;
            description.lfClipPrecision |= CLIP_LH_ANGLES;
        }
        font.CreateFontIndirect(&description);
    }
    return font;
}

// The 8 x 8 checkerboard (alternate pixels set) of the dotted row and column lines, made
// once and kept for the program's life.
HBITMAP DotPattern()
{
    static HBITMAP pattern = nullptr;
    if (pattern == nullptr) {
        // CreateBitmap expects rows padded to 16 bits, hence one WORD for 8 pixels. The low byte
        // comes first in memory and holds the pixels: 0xAA is 10101010 and 0x55 is 01010101, so
        // neighbouring rows are shifted by one pixel.
        static const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        pattern = ::CreateBitmap(8, 8, 1, 1, rows);
    }
    return pattern;
}

// A one-pixel geometric pen whose brush is the checkerboard; a plain dotted pen when the
// system has no such pens.
HPEN CreateDotPen()
{
    // The caller owns the returned pen and must select it out of its device context before
    // deleting it. The pattern bitmap is shared by later pens and must not be deleted along with
    // it.
    LOGBRUSH pattern = {};
    pattern.lbStyle = BS_PATTERN;
    pattern.lbHatch = (ULONG_PTR)DotPattern();
    HPEN pen = ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 1, &pattern, 0, nullptr);
    return pen != nullptr ? pen : ::CreatePen(PS_DOT, 1, RGB(0, 0, 0));
}

// Draws with the pen selected in the device context. LineTo leaves out its end point, so a line
// from 0 to 100 covers pixels 0 to 99; VLine works the same way downwards.
void HLine(HDC dc, int x1, int x2, int y)
{
    ::MoveToEx(dc, x1, y, nullptr);
    ::LineTo(dc, x2, y);
}

void VLine(HDC dc, int x, int y1, int y2)
{
    ::MoveToEx(dc, x, y1, nullptr);
    ::LineTo(dc, x, y2);
}

// Fills through an opaque text call with no characters, which needs no brush. The right and bottom
// edges of the rectangle are excluded, and the device context keeps the new background colour, so
// text drawn afterwards relies on transparent background mode.
void Fill(HDC dc, const RECT& rect, int sysColor)
{
    ::SetBkColor(dc, ::GetSysColor(sysColor));
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// Raised or sunken one-pixel edges around a rectangle.
void Edges(HDC dc, const RECT& r, int topLeft, int bottomRight)
{
    // The order decides the corners: the bottom and right strips come last, so the top right and
    // bottom left pixels take the bottomRight colour.
    Fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
    Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
    Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

}  // namespace

CFont* CListViewEx::GetListFont() { return g_listFont.GetSafeHandle() != nullptr ? &g_listFont : nullptr; }

// Null means that the list font has not been created yet, as HeaderFont can build nothing without
// it.
CFont* CListViewEx::GetHeaderFont(bool bold, bool rotated)
{
    CFont& font = HeaderFont(bold, rotated);
    return font.GetSafeHandle() != nullptr ? &font : nullptr;
}

// Measures a title with the font the header would use, on a screen device context, so the view
// needs no window of its own for it. Returns 0 for a null title or when no header font can be
// made.
int CListViewEx::GetTitleWidth(LPCTSTR title) const
{
    CFont& font = HeaderFont(m_boldHeader != FALSE, m_orientation == 1);
    if (font.GetSafeHandle() == nullptr || title == nullptr)
        return 0;
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font.GetSafeHandle());
    RECT text = {0, 0, 0, 0};
    ::DrawTextA(dc, title, -1, &text, DT_SINGLELINE | DT_CALCRECT);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    // The header cell draws its text one pixel inside each edge; a pixel more either side
    // keeps the last letter off the column line.
    return text.right - text.left + 4;
}

// Picks a text colour for a label from the given colour: kind 2 returns the colour itself, kind 9
// returns black or white, whichever contrasts with it, and other kinds return black.
COLORREF CListViewEx::GetLabelTextColor(COLORREF color, int kind) const
{
    if (kind == 2)
        return color;
    if (kind == 9) {
        // The weights add up to 1, so brightness runs from 0 to 255. Pure green gives 0.587 x 255,
        // about 150, and gets black text; pure red gives about 76 and gets white.
        const double brightness =
            0.299 * GetRValue(color) + 0.587 * GetGValue(color) + 0.114 * GetBValue(color);
        return brightness > 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    }
    return RGB(0, 0, 0);
}

// Creates the shared list font if no list has done so yet, then takes this view's m_fontHeight
// from it. Row and header heights build on that value, so it is set before the base class's
// initial update runs.
void CListViewEx::OnInitialUpdate()
{
    if (g_listFont.GetSafeHandle() == nullptr) {
        LOGFONTA font = {};
        ::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0);
        // strncpy fills the rest of its range with zeros, so the short name ends properly whatever
        // name the system's font left in the buffer.
        std::strncpy(font.lfFaceName, kListFace, LF_FACESIZE - 1);
        font.lfCharSet = NarrowTextCharset();
        g_listFont.CreateFontIndirect(&font);
    }
    // This runs for lists that find the font already made too, since m_fontHeight belongs to the
    // view. A negative lfHeight gives the character height, hence the absolute value; a failed
    // query or a height of 0 leaves the earlier m_fontHeight in place.
    LOGFONTA used = {};
    if (g_listFont.GetSafeHandle() != nullptr &&
        ::GetObjectA(g_listFont.GetSafeHandle(), sizeof(used), &used) == sizeof(used) && used.lfHeight != 0)
        m_fontHeight = std::abs(used.lfHeight);
    CCadScrollView::OnInitialUpdate();
    m_initialised = TRUE;
}

void CListViewEx::OnDraw(CDC* pDC)
{
    if (m_bPrinting)
        DrawGridForPrint(pDC);
    else
        DrawGrid(pDC);
}

// Nothing is erased here because DrawGrid fills the background inside its off-screen bitmap;
// erasing the window first would make it flicker.
BOOL CListViewEx::OnEraseBkgnd(CDC*) { return FALSE; }

// Draws a bar three pixels high, centred on y, the upper edge of the row before which the
// insertion would go. It therefore reaches one pixel into the row above.
void CListViewEx::DrawInsertMarker(CDC* pDC, int y, int width)
{
    HDC dc = pDC->GetSafeHdc();
    for (int dy = -1; dy <= 1; ++dy)
        Fill(dc, RECT{0, y + dy, width, y + dy + 1}, COLOR_BTNSHADOW);
}

// Draws the titles from x0 on, with the font and background mode that the caller has selected.
// DrawGrid passes a negative x0 for a scrolled list, DrawGridForPrint the left edge of the page
// area.
void CListViewEx::DrawHeaderRow(CDC* pDC, int x0, int y0, int height, int clientWidth)
{
    HDC dc = pDC->GetSafeHdc();
    Fill(dc, RECT{x0, y0, x0 + clientWidth, y0 + height}, COLOR_BTNFACE);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    HPEN textPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ oldPen = ::SelectObject(dc, textPen);
    auto headerCell = [&](int left, int width, const CString& title) {
        RECT cell = {left, y0, left + width, y0 + height};
        Edges(dc, cell, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
        // The text rectangle lies one pixel inside the cell on each side, which keeps titles off
        // the raised edges; GetTitleWidth allows for this.
        RECT text = {cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
        ::DrawTextA(dc, title.GetString(), title.GetLength(), &text, DT_SINGLELINE | DT_VCENTER);
        VLine(dc, cell.right, cell.top, cell.bottom);
    };
    const int numbers =
        m_rowNumbers ? (m_bPrinting ? (int)(m_rowNumberWidth * m_zoom) : m_rowNumberWidth) : 0;
    int x = x0 + numbers;
    // A column takes its width plus one pixel for the line after it. With 40 pixels of row numbers
    // and widths of 50 and 30, the first title covers 40 to 89, its line stands at 90 and the
    // second title starts at 91.
    for (int c = 0; c < GetColumnCount(); ++c) {
        const int width = GetColumnWidth(c);
        if (x + width >= 0 && x <= x0 + clientWidth)
            headerCell(x, width, m_columns[c].title);
        x += width + 1;
    }
    // The row-number cell is drawn after the titles, so it covers whatever reaches into its place.
    if (m_rowNumbers)
        headerCell(x0, numbers, CString("No."));
    ::SelectObject(dc, oldPen);
    ::DeleteObject(textPen);
}

// Paints the invalid part of the window into an off-screen bitmap and copies it over in one step.
// The order is background, column titles, the fixed row-number header, the rows, and the column
// lines on top.
void CListViewEx::DrawGrid(CDC* pDC)
{
    if (m_columns.empty() || pDC == nullptr)
        return;
    HDC target = pDC->GetSafeHdc();
    const int saved = ::SaveDC(target);
    ::SetMapMode(target, MM_TEXT);
    ::SetViewportOrgEx(target, 0, 0, nullptr);
    CRect client;
    GetClientRect(&client);
    CRect dirty;
    // With nothing to paint the method leaves before it creates any drawing object, so restoring
    // the device context is the whole clean-up.
    if (::GetClipBox(target, &dirty) == NULLREGION || !dirty.IntersectRect(dirty, client)) {
        ::RestoreDC(target, saved);
        return;
    }
    // The off-screen bitmap covers only the invalid part; drawing keeps client coordinates.
    HDC dc = ::CreateCompatibleDC(target);
    // The bitmap must be compatible with the target: a new memory device context holds a
    // monochrome bitmap, and one made to match that would lose the colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(target, dirty.Width(), dirty.Height());
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    ::SetViewportOrgEx(dc, -dirty.left, -dirty.top, nullptr);
    ::IntersectClipRect(dc, dirty.left, dirty.top, dirty.right, dirty.bottom);
    // The row and header methods take a CDC, so this object wraps the memory device context for
    // them for the length of the painting.
    CDC memory;
    memory.Attach(dc);

    ::SetBkColor(dc, m_backgroundColor);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &dirty, nullptr, 0, nullptr);
    ::SetBkMode(dc, TRANSPARENT);

    const CPoint scroll = GetScrollPosition();
    const int h = GetRowHeight();
    const int header = m_fontHeight + 4;
    CFont& headerFont = HeaderFont(m_boldHeader != FALSE, m_orientation == 1);
    HGDIOBJ oldFont =
        ::SelectObject(dc, headerFont.GetSafeHandle() != nullptr ? headerFont.GetSafeHandle()
                                                                 : ::GetStockObject(DEFAULT_GUI_FONT));
    // Starting at -scroll.x and extending the width by scroll.x makes the fill end at the window's
    // right edge: scrolled by 30 in a window 200 wide, it runs from -30 to 200.
    if (dirty.top < header)
        DrawHeaderRow(&memory, m_rowNumbers ? -scroll.x : -scroll.x, 0, header, client.Width() + scroll.x);
    // DrawHeaderRow has put its row-number cell at the scrolled position, so the cell is drawn
    // again here at x = 0, over the titles that have scrolled beneath it.
    if (m_rowNumbers) {
        // The row-number header stays at the left edge.
        RECT numbers = {0, 0, m_rowNumberWidth, header};
        if (dirty.left < m_rowNumberWidth && dirty.top < header) {
            Edges(dc, numbers, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
            Fill(dc, RECT{1, 1, m_rowNumberWidth - 1, header - 1}, COLOR_BTNFACE);
            RECT text = {1, 1, m_rowNumberWidth - 1, header - 1};
            ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
            ::DrawTextA(dc, "No.", 3, &text, DT_SINGLELINE | DT_VCENTER);
            Fill(dc, RECT{m_rowNumberWidth, 0, m_rowNumberWidth + 1, header}, COLOR_BTNTEXT);
        }
    }
    ::SelectObject(dc, GetListFont() != nullptr ? GetListFont()->GetSafeHandle()
                                                : ::GetStockObject(DEFAULT_GUI_FONT));

    HPEN dotPen = CreateDotPen();
    HGDIOBJ oldPen = ::SelectObject(dc, dotPen);
    // Vertical scrolling shows whole rows: with rows 20 high and a position of 50, row 2 stands
    // directly below the header. CreateEditor places its editor by the same division, so the two
    // must change together. The row height must not be 0.
    const int first = scroll.y / h;
    // The extra row covers the partly visible one at the bottom: a height of 205 with rows of 20
    // gives 10 + 1.
    const int visible = client.Height() / h + 1;
    const int limit = std::min(GetDrawableRowCount(), first + visible);
    const int columnsLeft = (m_rowNumbers ? m_rowNumberWidth : 0) - scroll.x;
    int y = header;
    int row = first;
    for (; row < limit; ++row, y += h) {
        // Rows outside the invalid part are skipped, though y still advances for them. The pixel
        // above the row counts as well, because the insert marker reaches up to it.
        if (y + h >= dirty.top && y - 1 <= dirty.bottom) {
            DrawRow(&memory, row, columnsLeft, y);
            // Drawn after the cells, so that the fixed row numbers cover the cells scrolled to the
            // left under them.
            if (m_rowNumbers)
                DrawRowHeader(&memory, row, 0, y);
            if (row == m_insertRow)
                DrawInsertMarker(&memory, y, client.Width());
            HLine(dc, 0, client.Width(), y + h - 1);
        }
    }
    // After the loop, row is the one following the last row handled and y its upper edge, so an
    // insertion point behind the last row gets its marker too.
    if (row == m_insertRow)
        DrawInsertMarker(&memory, y, client.Width());
    int x = columnsLeft;
    if (m_rowNumbers)
        VLine(dc, m_rowNumberWidth, header, y);
    // The steps match those of DrawRow, a width and then one pixel for the line, so the lines fall
    // in the gaps between the cells. They end at y, below the last row, and leave the empty area
    // beneath without lines.
    for (int c = 0; c < GetColumnCount(); ++c) {
        x += GetColumnWidth(c);
        if (x >= dirty.left && x <= dirty.right)
            VLine(dc, x, header, y);
        x += 1;
    }
    ::SelectObject(dc, oldPen);
    ::DeleteObject(dotPen);
    ::SelectObject(dc, oldFont);

    ::BitBlt(target, dirty.left, dirty.top, dirty.Width(), dirty.Height(), dc, dirty.left, dirty.top,
             SRCCOPY);
    // The CDC must let go of the handle before DeleteDC below; otherwise its destructor would
    // delete the same device context a second time.
    memory.Detach();
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::RestoreDC(target, saved);
}

// Draws the cells of one row from x on and returns the row height. It fills the special cells
// (cursor, selected, not editable) and leaves ordinary ones on the background already there.
int CListViewEx::DrawRow(CDC* pDC, int row, int x, int y)
{
    HDC dc = pDC->GetSafeHdc();
    const int h = GetRowHeight();
    RECT clip = {};
    ::GetClipBox(dc, &clip);
    for (int c = 0; c < GetColumnCount(); ++c) {
        const int width = GetColumnWidth(c);
        const CRect rect(x, y, x + width, y + h);
        // The position moves on before the visibility test, so a skipped column still takes up its
        // space.
        x += width + 1;
        if (rect.right < clip.left || rect.left > clip.right)
            continue;
        const bool cursor = !m_bPrinting && m_active && c == m_cursorColumn && row == m_cursorRow;
        // The selection shows in the cursor's column alone, and not at all when m_selectionMarking
        // is 1. The cursor cell takes precedence over it.
        const bool selected = !cursor && m_selectionMarking != 1 && c == m_cursorColumn && IsRowSelected(row);
        const COLORREF oldText = ::GetTextColor(dc);
        // The fill stays one pixel inside the cell, so the cursor and selection colours are framed
        // by the background.
        const RECT inner = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
        if (cursor) {
            const bool editable = IsCellEditable(row, c) != FALSE;
            Fill(dc, inner, editable ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
            ::SetTextColor(dc, ::GetSysColor(editable ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        } else if (selected) {
            Fill(dc, inner, COLOR_INACTIVECAPTION);
            ::SetTextColor(dc, ::GetSysColor(COLOR_INACTIVECAPTIONTEXT));
        } else if (!IsCellEditable(row, c)) {
            Fill(dc, inner, COLOR_ACTIVEBORDER);
            ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
        }
        DrawCell(pDC, row, c, rect);
        ::SetTextColor(dc, oldText);
    }
    return h;
}

// Turns a cell into text. The integer flag is tested first, so a cell with both flags shows its
// number; a missing cell or one with neither flag draws nothing over DrawRow's fill.
void CListViewEx::DrawCell(CDC* pDC, int row, int column, const CRect& rect)
{
    const Cell* cell = GetCell(column, row);
    if (cell == nullptr)
        return;
    if ((cell->flags & ListCellInt) != 0) {
        CString text;
        text.Format("%d", cell->value);
        DrawCellText(pDC, text, column, rect);
    } else if ((cell->flags & ListCellText) != 0) {
        DrawCellText(pDC, cell->text, column, rect);
    }
}

void CListViewEx::DrawCellText(CDC* pDC, const CString& text, int column, const CRect& rect,
                               UINT extraFormat) const
{
    if (pDC == nullptr || column < 0 || column >= GetColumnCount())
        return;
    const UINT format = m_columns[column].textFormat | extraFormat;
    // A text begins or ends a little inside its cell: drawn from the cell's very edge, its
    // first letters would lie under the grid line (the first column's left edge is the
    // row numbers' line) and under the cursor's frame ("idle" would read "dle").
    RECT r = rect;
    // The inset grows with the print zoom but keeps at least one pixel: an inset of 2 at a zoom of
    // 0.3 would otherwise be cut to 0. Centred text needs none and is left alone below.
    const int inset = m_bPrinting ? std::max(1, (int)(CellTextInset * m_zoom)) : CellTextInset;
    if ((format & DT_CENTER) == 0) {
        if ((format & DT_RIGHT) != 0)
            r.right -= inset;
        else
            r.left += inset;
    }
    ::DrawTextA(pDC->GetSafeHdc(), text.GetString(), text.GetLength(), &r, format);
}

// Draws the number cell of a row and returns the row height. On paper the numbers are decimal and
// count from one, whatever the screen settings for hexadecimal and counting from zero say.
int CListViewEx::DrawRowHeader(CDC* pDC, int row, int x, int y)
{
    HDC dc = pDC->GetSafeHdc();
    const int h = GetRowHeight();
    const int width = m_bPrinting ? (int)(m_rowNumberWidth * m_zoom) : m_rowNumberWidth;
    RECT rect = {x, y, x + width, y + h};
    // Sixteen bytes hold the longest 32-bit number with its sign, 11 characters, and the closing
    // zero.
    char label[16];
    const int number = m_bPrinting ? row + 1 : (m_rowNumbersFromZero ? row : row + 1);
    const int length =
        std::snprintf(label, sizeof(label), (!m_bPrinting && m_hexRowNumbers) ? "%x" : "%d", number);
    const bool selected = IsRowSelected(row) != FALSE;
    const bool marked = m_bPrinting ? selected
                                    : ((m_selectionMarking != 0 && selected) ||
                                       (m_cursorRowNumberMarked && row == m_cursorRow));
    const COLORREF oldText = ::GetTextColor(dc);
    if (marked) {
        // The cursor row of an active view takes the active caption colour even when it is
        // selected as well; other selected rows get the inactive one.
        if (!m_bPrinting && m_active && row == m_cursorRow) {
            Fill(dc, rect, COLOR_ACTIVECAPTION);
            ::SetTextColor(dc, ::GetSysColor(COLOR_CAPTIONTEXT));
        } else if (selected) {
            Fill(dc, rect, COLOR_INACTIVECAPTION);
            ::SetTextColor(dc, ::GetSysColor(COLOR_INACTIVECAPTIONTEXT));
        }
    } else {
        Fill(dc, rect, COLOR_ACTIVEBORDER);
        // Dark edges at the top and left and light ones opposite make the number cell look sunken,
        // while the column titles look raised.
        Edges(dc, rect, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
        ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    }
    ::DrawTextA(dc, label, length, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    ::SetTextColor(dc, oldText);
    return h;
}

// Moves the scroll position by a step and repaints. With bDoScroll FALSE the question goes to the
// base class and nothing moves here; otherwise the result is FALSE when the position, once
// limited, is unchanged.
BOOL CListViewEx::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    if (!bDoScroll)
        return CCadScrollView::OnScrollBy(sizeScroll, FALSE);
    // The header and the row numbers stay put, so moving the window's pixels would not
    // help: the position moves and the view is painted anew, once. The scroll bars follow
    // on a timer, which fires only when no input waits, because redrawing them takes the
    // system longer than a whole page of the grid: a held key scrolls at the grid's speed.
    const CPoint max = MaxScrollPosition();
    CPoint target(m_ptScroll.x + sizeScroll.cx, m_ptScroll.y + sizeScroll.cy);
    // The target is held between 0 and the maximum: from 390 with a maximum of 400, a step of 40
    // ends at 400, and another such step returns FALSE below without a repaint.
    target.x = std::min<LONG>(std::max<LONG>(target.x, 0), max.x);
    target.y = std::min<LONG>(std::max<LONG>(target.y, 0), max.y);
    if (target == m_ptScroll)
        return FALSE;
    m_ptScroll = target;
    // The final FALSE stores the new position in the scroll bar without redrawing it; OnTimer does
    // the drawing later.
    if ((GetStyle() & WS_HSCROLL) != 0)
        SetScrollPos(SB_HORZ, target.x, FALSE);
    if ((GetStyle() & WS_VSCROLL) != 0)
        SetScrollPos(SB_VERT, target.y, FALSE);
    Invalidate(FALSE);
    // Paints at once instead of waiting for the message queue to run empty, so a held key shows
    // its steps.
    UpdateWindow();
    // Setting a timer that is already running starts its 50 ms again, so quick repeated steps lead
    // to a single redraw of the bars after the last one.
    SetTimer(ScrollBarTimer, 50, nullptr);
    return TRUE;
}

void CListViewEx::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != ScrollBarTimer) {
        CCadScrollView::OnTimer(nIDEvent);
        return;
    }
    // A window timer repeats until it is killed, so it is stopped here to run once per pause in
    // scrolling.
    KillTimer(ScrollBarTimer);
    if ((GetStyle() & WS_HSCROLL) != 0)
        SetScrollPos(SB_HORZ, m_ptScroll.x, TRUE);
    if ((GetStyle() & WS_VSCROLL) != 0)
        SetScrollPos(SB_VERT, m_ptScroll.y, TRUE);
}

// --- Printing ------------------------------------------------------------------------------

BOOL CListViewEx::OnPreparePrinting(CPrintInfo* pInfo)
{
    // OnBeginPrinting, which computes the count for the chosen printer, runs after this, so a
    // count found here dates from before this job.
    if (m_pageCount > 0)
        pInfo->SetMaxPage((UINT)m_pageCount);
    return DoPreparePrinting(pInfo);
}

// Works out the measures of a print job from the printer's device context: the top margin, the
// zoom, the rows on a page and the number of pages. OnPrint and DrawGridForPrint rely on them.
void CListViewEx::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pInfo == nullptr)
        return;
    HDC dc = pDC->GetSafeHdc();
    m_pageIndex = (int)pInfo->m_nCurPage - 1;
    // An inch has 254 tenths of a millimetre, so this is 3 mm in printer pixels: 71 at 600 dots
    // per inch.
    m_nHeaderFontHeight = ::MulDiv(30, ::GetDeviceCaps(dc, LOGPIXELSY), 254);
    int widths = 0;
    for (int c = 0; c < GetColumnCount(); ++c)
        widths += m_columns[c].width;
    const int pageWidth = ::GetDeviceCaps(dc, HORZRES);
    const int pageHeight = ::GetDeviceCaps(dc, VERTRES);
    // The columns together take half the page width: widths adding up to 400 on a page 4800 pixels
    // wide give a zoom of 6. A list whose widths add up to 0 keeps 1.0 and avoids the division.
    m_zoom = widths > 0 ? pageWidth * 0.5 / widths : 1.0;
    // A page holds what fits below the top line and the header row at the printed row
    // height; page k then starts at row k x that, so no page repeats another's rows.
    const int h = std::max(1, (int)((m_fontHeight + 4) * m_zoom));
    const int usable = pageHeight - m_nHeaderFontHeight - h;
    // With a page 6600 high, a margin of 71 and rows of 96, 6433 pixels are left, which hold 67
    // rows; the second page then starts at row 67. At least one row a page keeps the page count
    // finite on very low pages.
    m_rowsPerPage = std::max(1, usable / h);
    m_pageCount = (int)CountPrintPages(GetRowCount(), m_rowsPerPage);
    // An empty list still prints one page, with its header row.
    if (m_pageCount < 1)
        m_pageCount = 1;
    pInfo->SetMaxPage((UINT)m_pageCount);
}

void CListViewEx::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pInfo == nullptr)
        return;
    // Stays set after the page until OnEndPrinting, so that OnDraw also takes the printing path
    // between pages.
    m_bPrinting = TRUE;
    m_pageIndex = (int)pInfo->m_nCurPage - 1;
    ::SetMapMode(pDC->GetSafeHdc(), MM_TEXT);
    ::SetViewportOrgEx(pDC->GetSafeHdc(), 0, 0, nullptr);
    // The margin is taken from a copy, so the print framework's own rectangle is unchanged for the
    // next page.
    m_printRect = pInfo->m_rectDraw;
    m_printRect.top += m_nHeaderFontHeight;
    DrawGridForPrint(pDC);
}

void CListViewEx::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_bPrinting = FALSE;
    m_zoom = 1.0;
}

// Draws the page m_pageIndex into m_printRect, using the measures of OnBeginPrinting: the header
// row first, then the page's rows, then the column lines.
void CListViewEx::DrawGridForPrint(CDC* pDC)
{
    if (m_columns.empty() || pDC == nullptr)
        return;
    const BOOL wasPrinting = m_bPrinting;
    // Set before the first measuring call, since the drawing methods test it to scale the insets
    // and the row-number width and to leave out the cursor. The earlier value returns at the end.
    m_bPrinting = TRUE;
    HDC dc = pDC->GetSafeHdc();
    const int saved = ::SaveDC(dc);
    const int h = GetRowHeight();
    LOGFONTA face = {};
    if (GetListFont() != nullptr)
        ::GetObjectA(GetListFont()->GetSafeHandle(), sizeof(face), &face);
    else
        std::strncpy(face.lfFaceName, kListFace, LF_FACESIZE - 1);
    // A negative height asks for the character height. A row of 96 at zoom 6 gives 96 - 24 = 72,
    // which is a 12-pixel screen font enlarged six times. The lower limit of 1 matters because 0
    // would select a default size.
    face.lfHeight = -std::max(1, h - (int)(4 * m_zoom));
    // This one font serves the column titles as well, so they print upright even in a list that
    // shows them rotated on screen.
    face.lfEscapement = 0;
    HFONT font = ::CreateFontIndirectA(&face);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    const CRect& rect = m_printRect;
    ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    DrawHeaderRow(pDC, rect.left, rect.top, h, GetTotalWidth() - 1);
    const int numbers = m_rowNumbers ? (int)(m_rowNumberWidth * m_zoom) : 0;
    HPEN dotPen = CreateDotPen();
    HGDIOBJ oldPen = ::SelectObject(dc, dotPen);
    const int first = m_pageIndex * m_rowsPerPage;
    // The last page ends with the list; a page index beyond it makes first reach last, and no row
    // is drawn.
    const int last = std::min(GetRowCount(), first + m_rowsPerPage);
    int y = rect.top + h;
    for (int row = first; row < last; ++row, y += h) {
        DrawRow(pDC, row, rect.left + numbers, y);
        if (m_rowNumbers)
            DrawRowHeader(pDC, row, rect.left, y);
        HLine(dc, rect.left, rect.left + GetTotalWidth(), y + h - 1);
    }
    HPEN columnPen = ::CreatePen(PS_DOT, 1, ::GetSysColor(COLOR_BTNTEXT));
    ::SelectObject(dc, columnPen);
    int x = rect.left + numbers;
    // The vertical lines run to the bottom of the print area, even on a last page whose rows end
    // higher up.
    if (m_rowNumbers)
        VLine(dc, x, rect.top + h, rect.bottom);
    for (int c = 0; c < GetColumnCount(); ++c) {
        x += GetColumnWidth(c);
        VLine(dc, x, rect.top + h, rect.bottom);
        x += 1;
    }
    ::SelectObject(dc, oldPen);
    ::DeleteObject(columnPen);
    ::DeleteObject(dotPen);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
    ::RestoreDC(dc, saved);
    m_bPrinting = wasPrinting;
}
