// The grid palette control's painting: off-screen grid, frame, markers, numbers, cells,
// check marks, selector frames, selection outlines and the placeholder.
#include "GridoraCtrl.h"
#include "GridoraResource.h"
#include "platform/OleControlModule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// Paints the control in one pass. OnDraw chooses between the grid and a greyed placeholder, and
// draws the grid through a memory bitmap when one can be created, so a half-built picture does not
// reach the screen. MakeGeometry measures the rectangles and the cell size once, and the drawing
// steps share that result so that they agree on positions. DrawGrid then layers background, frame,
// markers, numbers, cells and selectors; the order matters because later layers overlap earlier
// ones. OnDraw must set m_deepColor before DrawGrid runs, since DrawCells reads it to choose flat
// or raised cells.
struct CGridoraCtrl::Geometry {
    RECT control;  // C
    RECT grid;     // G
    double w;      // cell width
    double h;      // cell height
};

namespace {

int Trunc(double v) { return static_cast<int>(v); }

// An opaque text call with no characters fills the rectangle with the background colour, so no
// brush has to be created and freed. The old background colour is put back for the caller.
void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    RECT r = {left, top, right, bottom};
    COLORREF old = SetBkColor(dc, colour);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

void FillSolid(HDC dc, const RECT& r, COLORREF colour)
{
    FillSolid(dc, r.left, r.top, r.right, r.bottom, colour);
}

// A one-pixel 3D frame: top and left edges in topLeft, bottom and right in bottomRight.
void Draw3dRect(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    // Right and bottom are exclusive, and these two edges stop one pixel short. The top-right and
    // bottom-left corner pixels therefore belong to the bottomRight colour.
    FillSolid(dc, r.left, r.top, r.right - 1, r.top + 1, topLeft);
    FillSolid(dc, r.left, r.top, r.left + 1, r.bottom - 1, topLeft);
    FillSolid(dc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
    FillSolid(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
}

// Nested one-pixel frames, the first on r and each next one pixel inside.
void NestedFrames(HDC dc, RECT r, const COLORREF* colours, int count)
{
    for (int i = 0; i < count; ++i) {
        Draw3dRect(dc, r, colours[i], colours[i]);
        InflateRect(&r, -1, -1);
    }
}

// The rectangle is a copy, so the caller's stays as it was.
RECT Inset(RECT r, int by)
{
    InflateRect(&r, -by, -by);
    return r;
}

// LineTo leaves out the end pixel, which the callers' coordinates have to allow for.
void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// If lo is greater than hi, the result is lo.
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

CGridoraCtrl::Geometry CGridoraCtrl::MakeGeometry(const RECT& client) const
{
    Geometry g;
    g.control = GetControlRect(client);
    g.grid = GetGridRect(client);
    // GetGridRect leaves a width that is a multiple of m_columns, so the quotient is a whole
    // number held in a double: 192 pixels over 16 columns gives 12. A missing grid gives 0 instead
    // of a division by zero.
    g.w = m_columns > 0 ? static_cast<double>(g.grid.right - g.grid.left) / m_columns : 0;
    g.h = m_rows > 0 ? static_cast<double>(g.grid.bottom - g.grid.top) / m_rows : 0;
    return g;
}

// Turns a column and row into pixels. Right and bottom come from the position plus one cell size,
// so neighbouring cells share an edge without a gap.
RECT CGridoraCtrl::CellRect(const Geometry& g, int c, int r) const
{
    const double x = c * g.w, y = r * g.h;
    return {g.grid.left + Trunc(x), g.grid.top + Trunc(y), Trunc(g.grid.left + x + g.w),
            Trunc(g.grid.top + y + g.h)};
}

void CGridoraCtrl::OnDraw(HDC dc, const RECT& bounds, const RECT&)
{
    const RECT client = bounds;
    // Stays false if drawing falls back to dc itself, and the cells are then painted flat.
    m_deepColor = false;
    // With a window, the window's own enabled state decides; without one, the control's property
    // does.
    const bool enabled = GetHwnd() ? IsWindowEnabled(GetHwnd()) != FALSE : GetEnabled() != FALSE;
    // A grid needs a positive size: with a negative one the cell walk would never end.
    if (!m_winColors.empty() && m_max != 0 && m_columns > 0 && m_rows > 0 && enabled) {
        HPALETTE palette = CreatePalette();
        if (palette) {
            HPALETTE oldTarget = SelectPalette(dc, palette, TRUE);
            RealizePalette(dc);
            const int width = client.right - client.left, height = client.bottom - client.top;
            HDC mem = CreateCompatibleDC(dc);
            HBITMAP bitmap = mem ? CreateCompatibleBitmap(dc, width, height) : nullptr;
            // Drawing goes straight to dc unless both the memory DC and its bitmap were created.
            HDC target = dc;
            HGDIOBJ oldBitmap = nullptr;
            HPALETTE oldMemPalette = nullptr;
            if (mem && bitmap) {
                oldBitmap = SelectObject(mem, bitmap);
                oldMemPalette = SelectPalette(mem, palette, TRUE);
                RealizePalette(mem);
                BITMAP info = {};
                GetObjectA(bitmap, sizeof info, &info);
                // Measured on the bitmap that is drawn into: 16 bits per pixel or more counts as
                // deep colour.
                m_deepColor = info.bmBitsPixel > 15;
                // The memory DC's origin is the client's top-left corner.
                SetViewportOrgEx(mem, -client.left, -client.top, nullptr);
                target = mem;
            }
            DrawGrid(target, client);
            if (target == mem) {
                // The origin goes back to zero first, because BitBlt reads its source position in
                // the memory DC's logical coordinates and the picture starts at the bitmap's
                // corner.
                SetViewportOrgEx(mem, 0, 0, nullptr);
                BitBlt(dc, client.left, client.top, width, height, mem, 0, 0, SRCCOPY);
                // The old palette and bitmap go back in before the deletions below, since GDI
                // objects must not be deleted while selected into a DC.
                SelectPalette(mem, oldMemPalette, TRUE);
                SelectObject(mem, oldBitmap);
            }
            if (bitmap)
                DeleteObject(bitmap);
            if (mem)
                DeleteDC(mem);
            SelectPalette(dc, oldTarget, TRUE);
            DeleteObject(palette);
        }
    } else {
        DrawPlaceholder(dc, client);
    }
    HWND wnd = GetHwnd();
    // Drawn on dc after the copy, so the focus rectangle lies on top of the grid or placeholder
    // alike.
    if (wnd && GetFocus() == wnd) {
        RECT focus = Inset(client, 1);
        DrawFocusRect(dc, &focus);
    }
}

// Shows a centred resource string on a button-like face when there is no usable grid or the
// control is disabled. The point size follows the client width through PlaceholderPointSize.
void CGridoraCtrl::DrawPlaceholder(HDC dc, const RECT& client)
{
    FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    const int points = PlaceholderPointSize(client.right - client.left);
    LOGFONTA lf = {};
    std::strcpy(lf.lfFaceName, "MS UI Gothic");
    // A negative height asks for character height instead of cell height. For example, 9 points at
    // 96 dpi gives -12.
    lf.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    Draw3dRect(dc, client, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));

    // Zeroed, so a string that fails to load draws as empty text.
    char text[256] = {};
    LoadStringA(COleControlModule::GetInstance(), IDS_GRIDORA_NOPALETTE, text, sizeof text);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    int oldMode = SetBkMode(dc, TRANSPARENT);
    // The text is drawn twice: first in the highlight colour, then in grey one pixel up and to the
    // left. The highlight shows along the lower right edges and gives the engraved look of
    // disabled text.
    COLORREF oldColour = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    RECT r = client;
    DrawTextA(dc, text, -1, &r, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    OffsetRect(&r, -1, -1);
    DrawTextA(dc, text, -1, &r, format);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    // The created font must leave the DC before it is deleted. If creation failed, the DC's
    // current font was used and there is nothing to undo.
    if (font) {
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
}

void CGridoraCtrl::DrawGrid(HDC dc, const RECT& client)
{
    FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    const Geometry g = MakeGeometry(client);
    DrawFrameRings(dc, g.grid);
    DrawMarkersAndNumbers(dc, g);
    // When the client is too small for a single pixel per cell, the grid rectangle is empty and
    // only background, frame, markers and numbers are drawn.
    if (!IsRectEmpty(&g.grid)) {
        DrawCells(dc, g);
        // Selectors come after the cells because their frames reach up to two pixels beyond the
        // cell they mark and would otherwise be painted over.
        DrawSelectors(dc, g);
    }
}

void CGridoraCtrl::DrawFrameRings(HDC dc, const RECT& grid)
{
    // The rings grow outward from the grid into the m_frameWidth pixels that GetGridRect keeps
    // free around it. The innermost ring is black; the others are dark at top left and light at
    // bottom right, which makes the grid look sunken.
    RECT r = grid;
    for (int k = 0; k < m_frameWidth; ++k) {
        InflateRect(&r, 1, 1);
        if (k == 0)
            Draw3dRect(dc, r, RGB(0, 0, 0), RGB(0, 0, 0));
        else
            Draw3dRect(dc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_3DLIGHT));
    }
}

void CGridoraCtrl::DrawMarkersAndNumbers(HDC dc, const Geometry& g)
{
    // Takes the DC's text colour as it stands here, before DrawNumbers sets its own.
    HBRUSH textBrush = CreateSolidBrush(GetTextColor(dc));
    HBRUSH redBrush = CreateSolidBrush(RGB(255, 64, 64));
    const int sel = m_selectors[0];
    if (sel >= 0 && m_columns > 0) {
        const int cx = sel % m_columns, cy = sel / m_columns;
        int x = Trunc(cx * g.w), y = Trunc(cy * g.h);
        const int mw = m_markerWidth, mh = m_markerHeight;
        // A marker smaller than the cell is centred on it: with a cell 16 wide and a marker 8
        // wide, x moves by 4. A marker as large as the cell or larger starts at the cell's edge.
        if (mw < g.w)
            x += (Trunc(g.w) - mw) / 2;
        if (mh < g.h)
            y += (Trunc(g.h) - mh) / 2;
        const RECT& G = g.grid;
        struct Marker {
            long bit;
            int capture;
            POINT p[3];
        };
        // Each triangle has its base away from the grid and its tip on the grid's edge, so it is
        // drawn across the frame. The capture value is compared with m_captureMode, which turns
        // the marker being dragged red.
        const Marker markers[] = {
            {0x001,
             3,
             {{G.left - mw, G.top + y}, {G.left - mw, G.top + y + mh}, {G.left, G.top + y + mh / 2}}},
            {0x004,
             5,
             {{G.right + mw, G.top + y}, {G.right + mw, G.top + y + mh}, {G.right, G.top + y + mh / 2}}},
            {0x002,
             4,
             {{G.left + x, G.top - mh}, {G.left + x + mw, G.top - mh}, {G.left + x + mw / 2, G.top}}},
            {0x008,
             6,
             {{G.left + x, G.bottom + mh},
              {G.left + x + mw, G.bottom + mh},
              {G.left + x + mw / 2, G.bottom}}},
        };
        for (const Marker& m : markers) {
            if (!(m_style & m.bit))
                continue;
            HGDIOBJ old = SelectObject(dc, m_captureMode == m.capture ? redBrush : textBrush);
            Polygon(dc, m.p, 3);
            // Deselects the brush so that both brushes can be deleted after the loop.
            SelectObject(dc, old);
        }
    }
    DeleteObject(textBrush);
    DeleteObject(redBrush);
    DrawNumbers(dc, g);
}

// Labels rows and columns in hexadecimal, counted from 0 at the grid's first row and column
// without regard to m_offset.
void CGridoraCtrl::DrawNumbers(HDC dc, const Geometry& g)
{
    COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    COLORREF oldBack = SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ oldFont = m_numberFont ? SelectObject(dc, m_numberFont) : nullptr;
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    char text[16];
    RECT r;
    if (m_style & (0x010 | 0x040)) {
        for (int row = 0; row < m_rows; ++row) {
            // Up to 16 lines need one digit, 0 to F; from 17 on, each label has two, so that 00
            // and 10 are equally wide.
            std::snprintf(text, sizeof text, m_rows < 17 ? "%X" : "%02X", row);
            const int top = g.grid.top + Trunc(row * g.h);
            if (m_style & 0x010) {
                r = {0, top, m_numberColumnWidth, top + Trunc(g.h)};
                DrawTextA(dc, text, -1, &r, format);
            }
            if (m_style & 0x040) {
                // The right-hand strip is measured from the control rectangle, which ends after
                // the last whole cell, and not from the client's edge.
                r = {g.control.right - m_numberColumnWidth, top, g.control.right, top + Trunc(g.h)};
                DrawTextA(dc, text, -1, &r, format);
            }
        }
    }
    if (m_style & (0x020 | 0x080)) {
        for (int column = 0; column < m_columns; ++column) {
            std::snprintf(text, sizeof text, m_columns < 17 ? "%X" : "%02X", column);
            const int left = g.grid.left + Trunc(column * g.w);
            if (m_style & 0x020) {
                r = {left, 0, left + Trunc(g.w), m_numberRowHeight};
                DrawTextA(dc, text, -1, &r, format);
            }
            if (m_style & 0x080) {
                r = {left, g.control.bottom - m_numberRowHeight, left + Trunc(g.w), g.control.bottom};
                DrawTextA(dc, text, -1, &r, format);
            }
        }
    }
    if (oldFont)
        SelectObject(dc, oldFont);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}

void CGridoraCtrl::DrawCells(HDC dc, const Geometry& g)
{
    // The black left showing around the inset cells forms the grid lines, two pixels wide between
    // neighbours.
    FillSolid(dc, g.grid, RGB(0, 0, 0));
    const int gw = g.grid.right - g.grid.left, gh = g.grid.bottom - g.grid.top;
    const bool raised = m_deepColor && m_enableShadowPalette;
    // Entries run row by row from m_offset. Positions outside 0 to m_max - 1 are painted black and
    // so merge with the grid lines.
    int index = m_offset;
    for (int r = 0; r * g.h < gh; ++r) {
        for (int c = 0; c * g.w < gw; ++c, ++index) {
            // The mask drops the high byte, which in a COLORREF can select palette handling, and
            // leaves a plain RGB value.
            const COLORREF colour = (index >= 0 && index < m_max) ? (m_winColors[index] & 0xFFFFFF) : 0;
            const RECT cell = CellRect(g, c, r);
            if (raised) {
                const int R = GetRValue(colour), Gc = GetGValue(colour), B = GetBValue(colour);
                // Light moves a third of the way to white and dark is half the value: a channel of
                // 90 gives 145 and 45.
                const COLORREF light = RGB((2 * R + 255) / 3, (2 * Gc + 255) / 3, (2 * B + 255) / 3);
                const COLORREF dark = RGB(R / 2, Gc / 2, B / 2);
                Draw3dRect(dc, Inset(cell, 1), light, dark);
                FillSolid(dc, Inset(cell, 2), colour);
            } else {
                FillSolid(dc, Inset(cell, 1), colour);
            }
            // Bit 0 of the entry's flags is the check mark. Black diagonals are laid on either
            // side of where the white cross goes, so the cross stays visible on a light or a dark
            // cell.
            if (index >= 0 && index < m_max && (m_flags[index] & 1)) {
                HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
                Line(dc, cell.left + 1, cell.top, cell.right, cell.bottom - 1);
                Line(dc, cell.left, cell.top + 1, cell.right - 1, cell.bottom);
                Line(dc, cell.right - 1, cell.top, cell.left, cell.bottom - 1);
                Line(dc, cell.right, cell.top + 1, cell.left + 1, cell.bottom);
                SelectObject(dc, GetStockObject(WHITE_PEN));
                Line(dc, cell.left, cell.top, cell.right, cell.bottom);
                Line(dc, cell.right, cell.top, cell.left, cell.bottom);
                SelectObject(dc, old);
            }
        }
    }
}

void CGridoraCtrl::DrawSelectors(HDC dc, const Geometry& g)
{
    // Line mode frames the whole row of selector 0 across the grid.
    if (m_enableLineDraw && m_selectors[0] >= 0) {
        const POINT cell = EntryToCell(m_selectors[0]);
        const RECT band = CellRect(g, cell.x, cell.y);
        Draw3dRect(dc, {g.grid.left, band.top, g.grid.right, band.bottom}, RGB(192, 192, 192),
                   RGB(192, 192, 192));
    }
    // A range needs both ends. While one is missing, selector 0 gets its own frame; otherwise the
    // selection outline takes its place.
    const bool noRange = m_selAnchor < 0 || m_selEnd < 0;
    const COLORREF selectorColours[4] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)};
    for (int s = 0; s < 4; ++s) {
        if (s == 0 && !noRange)
            continue;
        const int sel = m_selectors[s];
        if (sel < 0)
            continue;
        const POINT cell = EntryToCell(sel);
        RECT frame = CellRect(g, cell.x, cell.y);
        // Later selectors are drawn further in: 2 pixels outside the cell for selector 0, then 0,
        // -2 and -4. With four rings each, selectors on one cell overlap by two rings and the
        // outer two of each stay visible.
        InflateRect(&frame, 2 - 2 * s, 2 - 2 * s);
        NestedFrames(dc, frame, selectorColours, 4);
    }
    if (!noRange) {
        int a = m_selAnchor, e = m_selEnd;
        // In mode 2 the range runs down the columns, so order and length have to be measured on
        // column-major positions; the row-major entries would give the wrong cell count.
        int ka = a, ke = e;
        if (m_selectMode == 2) {
            ka = RowToColumnMajor(a);
            ke = RowToColumnMajor(e);
        }
        const int lower = ka <= ke ? a : e, higher = ka <= ke ? e : a;
        DrawSelectionOutline(dc, g, EntryToCell(lower), EntryToCell(higher), std::abs(ka - ke) + 1,
                             RGB(255, 255, 255), m_selectMode);
    }
    // The red outline shows where the block would land. The end cell given here matters for a
    // rectangular block; modes 1 and 2 work the end out again from the count.
    if (m_dragArmed || m_dragOver) {
        DrawSelectionOutline(dc, g, {m_dropColumn, m_dropRow},
                             {m_dropColumn + m_blockWidth - 1, m_dropRow + m_blockHeight - 1},
                             m_blockWidth * m_blockHeight, RGB(192, 0, 0), m_blockSelectMode);
    }
}

// Outlines a range of cells with four one-pixel rings, starting two pixels outside it. Mode 0 is a
// rectangle from start to end, mode 1 runs along rows and mode 2 down columns. Parts beyond the
// grid are cut off, and a range wholly outside draws nothing.
void CGridoraCtrl::DrawSelectionOutline(HDC dc, const Geometry& g, POINT start, POINT end, int count,
                                        COLORREF colour, short mode)
{
    if (count == 0 || m_columns < 1 || m_rows < 1)
        return;
    const int cells = m_columns * m_rows;
    if (mode == 1 || mode == 2) {
        // Position in reading order for the mode. With 4 columns and 3 rows in mode 2, column 1,
        // row 0 is position 3; a count of 5 ends at position 7, which is column 2, row 1.
        int s = mode == 1 ? m_columns * start.y + start.x : m_rows * start.x + start.y;
        int e = s + count - 1;
        if (e < 0 || s >= cells)
            return;
        // Clamping comes after the end is computed, so a block hanging over the start is shortened
        // instead of shifted: start -2 with count 5 ends at 2 and is outlined from 0 to 2.
        s = Clamp(s, 0, cells - 1);
        e = Clamp(e, 0, cells - 1);
        if (mode == 2) {
            s = ColumnToRowMajor(s);
            e = ColumnToRowMajor(e);
        }
        start = EntryToCell(s);
        end = EntryToCell(e);
    } else {
        if (end.x < 0 || start.x >= m_columns || end.y < 0 || start.y >= m_rows)
            return;
        start.x = Clamp(start.x, 0, m_columns - 1);
        end.x = Clamp(end.x, 0, m_columns - 1);
        start.y = Clamp(start.y, 0, m_rows - 1);
        end.y = Clamp(end.y, 0, m_rows - 1);
    }
    const int x1 = g.grid.left + Trunc(start.x * g.w), y1 = g.grid.top + Trunc(start.y * g.h);
    const int x2 = g.grid.left + Trunc(end.x * g.w), y2 = g.grid.top + Trunc(end.y * g.h);
    const int tw = Trunc(g.w), th = Trunc(g.h);
    const COLORREF colours[4] = {RGB(0, 0, 0), colour, colour, RGB(0, 0, 0)};

    // A run inside a single row or column is a plain rectangle too.
    const bool oneRect = mode == 0 || (mode == 1 && start.y == end.y) || (mode == 2 && start.x == end.x);
    if (oneRect) {
        // In mode 0 the end cell may lie to the left of the start cell, hence the min and max on
        // x.
        RECT r = {std::min(x1, x2) - 2, y1 - 2, std::max(x1, x2) + tw + 2, y2 + th + 2};
        NestedFrames(dc, r, colours, 4);
        return;
    }
    const int L = g.grid.left - 2, R = g.grid.right + 2, T = g.grid.top - 2, B = g.grid.bottom + 2;
    const int xs = x1 - 2, ys = y1 - 2, xe = x2 + tw + 2, ye = y2 + th + 2;
    POINT poly[8];
    if (mode == 1) {
        // The first row runs from the start cell to the right edge, the last from the left edge to
        // the end cell. With the grid at 0, 0, four columns, cells of 10 by 10, start (2, 0) and
        // end (1, 2), the corners are (18, -2), (42, -2), (42, 22), (22, 22), (22, 32), (-2, 32),
        // (-2, 8) and (18, 8).
        const POINT p[8] = {{xs, ys}, {R, ys}, {R, ye - th}, {xe, ye - th},
                            {xe, ye}, {L, ye}, {L, ys + th}, {xs, ys + th}};
        std::copy(p, p + 8, poly);
    } else {
        // The first column runs from the start cell to the bottom and the last from the top to the
        // end cell. The corners are listed so that each turns the same way as its counterpart in
        // mode 1, which lets both shapes share the steps table.
        const POINT p[8] = {{xs + tw, T}, {xe, T}, {xe, ye}, {xe - tw, ye},
                            {xe - tw, B}, {xs, B}, {xs, ys}, {xs + tw, ys}};
        std::copy(p, p + 8, poly);
    }
    // Moves each corner one pixel towards the inside per ring. Changing the corner order above
    // without this table would distort the inner rings.
    static const POINT steps[8] = {{1, 1}, {-1, 1}, {-1, -1}, {-1, -1}, {-1, -1}, {1, -1}, {1, 1}, {1, 1}};
    for (int ring = 0; ring < 4; ++ring) {
        HRGN region = CreatePolygonRgn(poly, 8, WINDING);
        if (region) {
            HBRUSH brush = CreateSolidBrush(colours[ring]);
            FrameRgn(dc, region, brush, 1, 1);
            DeleteObject(brush);
            DeleteObject(region);
        }
        for (int k = 0; k < 8; ++k) {
            poly[k].x += steps[k].x;
            poly[k].y += steps[k].y;
        }
    }
}
