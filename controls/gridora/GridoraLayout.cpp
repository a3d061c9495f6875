// The grid palette control's layout: metrics, the numbers' font, rectangles, hit areas.
#include "GridoraCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Derives the control's measurements from the client size, grid size and style bits, and
// translates points back into parts of the control. RecalcLayout stores strip sizes, margins and
// the number font; GetControlRect and GetGridRect build rectangles from them, and HitArea tests
// points against those same rectangles. RecalcLayout must therefore run again after a change of
// size, style or grid dimensions, or drawing and hit testing work with old margins.
bool Inside(int x, int y, int left, int top, int right, int bottom)
{
    return x >= left && x < right && y >= top && y < bottom;
}

// Column or row of a coordinate within a span of count cells, clamped into the grid.
int CellOf(int offset, int span, int count)
{
    if (span <= 0 || count <= 0)
        return 0;
    // For example, offset 45 in a span of 320 with 16 cells gives 2.25, so cell 2. Offsets outside
    // the span end up in the first or last cell.
    int v = static_cast<int>(static_cast<double>(offset) / span * count);
    return std::max(0, std::min(v, count - 1));
}

}  // namespace

void CGridoraCtrl::RecalcLayout()
{
    if (m_columns < 1 || m_rows < 1)
        return;  // no grid (a negative size counts as none)
    RECT client;
    GetClientRect(&client);
    // Estimated from the whole client, before margins are taken off, because the margins
    // themselves depend on this size. The cells finally drawn can be smaller.
    const int cellWidth = (client.right - client.left) / m_columns;
    const int cellHeight = (client.bottom - client.top) / m_rows;

    m_markerWidth = std::min(cellWidth / 2, 8);
    m_markerHeight = std::min(cellHeight / 2, 8);
    m_numberRowHeight = std::min(cellHeight, 14);
    m_numberColumnWidth = m_numberRowHeight / 2;
    // Doubles the strip's width for wider grids: a row height of 14 gives 7, or 14 with more than
    // 10 columns.
    if (m_columns > 10)
        m_numberColumnWidth *= 2;

    // The low four style bits are the markers and the next four the numbers, both in the order
    // left, top, right, bottom. The frame is not part of the margins and is added separately.
    m_marginLeft = ((m_style & 0x001) ? m_markerWidth : 0) + ((m_style & 0x010) ? m_numberColumnWidth : 0);
    m_marginTop = ((m_style & 0x002) ? m_markerHeight : 0) + ((m_style & 0x020) ? m_numberRowHeight : 0);
    m_marginRight = ((m_style & 0x004) ? m_markerWidth : 0) + ((m_style & 0x040) ? m_numberColumnWidth : 0);
    m_marginBottom = ((m_style & 0x008) ? m_markerHeight : 0) + ((m_style & 0x080) ? m_numberRowHeight : 0);

    // The numbers' font: a point size scaled to the strip, a bitmap face for tiny strips.
    LOGFONTA lf = {};
    std::strcpy(lf.lfFaceName, m_numberRowHeight < 7 ? "Small Fonts" : "Arial");
    const double points = m_numberRowHeight * 0.64;
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    // A strip of 14 gives 8.96 points, which at 96 dpi rounds to a height of -12.
    lf.lfHeight = -static_cast<LONG>(std::lround(points * dpi / 72.0));
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    HFONT font = CreateFontIndirectA(&lf);
    // The previous font is owned here and is replaced on each recalculation. If creation failed,
    // m_numberFont becomes null and DrawNumbers keeps the DC's font.
    if (m_numberFont)
        DeleteObject(m_numberFont);
    m_numberFont = font;
    m_numberLogFont = lf;
}

// Gives the size in hundredths of a point, so a strip height of 14 yields 896. The face buffer
// must have room for LF_FACESIZE characters.
void CGridoraCtrl::GetNumberFont(char* face, int* pointsX100) const
{
    std::strcpy(face, m_numberLogFont.lfFaceName);
    *pointsX100 = static_cast<int>(std::lround(m_numberRowHeight * 64.0));
}

RECT CGridoraCtrl::GetControlRect(const RECT& client) const
{
    RECT c = client;
    const int h = m_marginLeft + m_marginRight + 2 * m_frameWidth;
    const int v = m_marginTop + m_marginBottom + 2 * m_frameWidth;
    if (m_columns > 0 && m_rows > 0) {
        // Rounds down to whole cells: a client 200 wide with 22 of margins and frame and 16
        // columns gets 11 pixels per cell and a control 198 wide. The remainder stays background
        // at the right.
        c.right = c.left + ((client.right - client.left - h) / m_columns) * m_columns + h;
        c.bottom = c.top + ((client.bottom - client.top - v) / m_rows) * m_rows + v;
    } else {
        c.right = c.left + h;
        c.bottom = c.top + v;
    }
    return c;
}

RECT CGridoraCtrl::GetGridRect(const RECT& client) const
{
    RECT g = GetControlRect(client);
    g.left += m_marginLeft + m_frameWidth;
    g.top += m_marginTop + m_frameWidth;
    g.right -= m_marginRight + m_frameWidth;
    g.bottom -= m_marginBottom + m_frameWidth;
    return g;
}

// Returns the code of the part under the point. The outputs are optional and start at -1; a cell
// yields its entry and position, a strip its row or column. Cells are tested first, then the
// frame, then the strips.
int CGridoraCtrl::HitArea(POINT pt, int* value, POINT* cell) const
{
    if (value)
        *value = -1;
    if (cell)
        *cell = {-1, -1};
    if (m_columns < 1 || m_rows < 1)
        return hitNone;
    RECT client;
    GetClientRect(&client);
    const RECT g = GetGridRect(client);
    const int f = m_frameWidth;
    const int x = pt.x, y = pt.y;
    const int gw = g.right - g.left, gh = g.bottom - g.top;
    const bool inRows = y >= g.top && y < g.bottom;
    const bool inColumns = x >= g.left && x < g.right;
    // Clamped, so both are valid numbers even for a point outside the grid; inRows and inColumns
    // tell whether they apply.
    const int row = CellOf(y - g.top, gh, m_rows);
    const int column = CellOf(x - g.left, gw, m_columns);

    if (Inside(x, y, g.left, g.top, g.right, g.bottom)) {
        const int entry = m_columns * row + m_offset + column;
        // A cell past the last entry shows nothing, so it is no target either.
        if (entry < 0 || entry >= m_max)
            return hitNone;
        if (value)
            *value = entry;
        if (cell)
            *cell = EntryToCell(entry);
        return hitCell;
    }
    if (Inside(x, y, g.left - f, g.top - f, g.right + f, g.bottom + f))
        return hitFrame;

    struct Strip {
        int code;
        long bit;
        bool hit;
        bool byRow;
    };
    // Markers lie directly against the frame and numbers at the outer end of the margin, so the
    // two do not overlap when both are shown. The tests ignore the style, which is why the loop
    // checks the bit as well.
    const Strip strips[] = {
        {hitLeftMarker, 0x001, inRows && x >= g.left - f - m_markerWidth && x < g.left - f, true},
        {hitRightMarker, 0x004, inRows && x >= g.right + f && x < g.right + f + m_markerWidth, true},
        {hitTopMarker, 0x002, inColumns && y >= g.top - f - m_markerHeight && y < g.top - f, false},
        {hitBottomMarker, 0x008, inColumns && y >= g.bottom + f && y < g.bottom + f + m_markerHeight, false},
        {hitLeftNumbers, 0x010,
         inRows && x >= g.left - f - m_marginLeft && x < g.left - f - m_marginLeft + m_numberColumnWidth,
         true},
        {hitRightNumbers, 0x040,
         inRows && x >= g.right + f + m_marginRight - m_numberColumnWidth && x < g.right + f + m_marginRight,
         true},
        {hitTopNumbers, 0x020,
         inColumns && y >= g.top - f - m_marginTop && y < g.top - f - m_marginTop + m_numberRowHeight, false},
        {hitBottomNumbers, 0x080,
         inColumns && y >= g.bottom + f + m_marginBottom - m_numberRowHeight &&
             y < g.bottom + f + m_marginBottom,
         false},
    };
    for (const Strip& s : strips) {
        if ((m_style & s.bit) && s.hit) {
            if (value)
                *value = s.byRow ? row : column;
            return s.code;
        }
    }
    return hitNone;
}

int CGridoraCtrl::PlaceholderPointSize(int clientWidth)
{
    static const int sizes[8] = {7, 8, 9, 10, 11, 12, 14, 15};
    // One step per 32 pixels above 64: a width of 200 gives index 4 and 11 points. Widths below 96
    // get 7 points, and from 288 on 15.
    int index = (clientWidth - 64) / 32;
    index = std::max(0, std::min(index, 7));
    return sizes[index];
}
