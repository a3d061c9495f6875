// CCanvasOverlayPainter: the overlays the cell and multi-cell canvases draw over their
// picture: dot grid, character grid and guide lines, the centre cross and the image frame
// of the cell grid options, solid or dotted. Lines go straight into a 32-bit top-down
// bitmap when the painter is given its pixels (the dots take the line's colour, the pixels
// between keep the picture), else onto the device context.
// The canvas area c0, r0 (first column and row, canvas dots) to c1, r1 (exclusive) is drawn
// with canvas dot (c0, r0) at device position (x0, y0), m pixels a dot.
#pragma once

#include "CellCanvasOptions.h"

#include <windows.h>

class CCanvasOverlayPainter
{
public:
    // Draws on dc; bits (width x height, 32-bit top-down) when not nullptr are dc's pixels.
    CCanvasOverlayPainter(HDC dc, DWORD* bits, int width, int height, int m,
                          const CellCanvasOptions& options);

    // Dot grid (from its magnification on), then character lines counted outward from the
    // origin: the guide where its spacing falls, else the grid where its spacing falls.
    void DrawGrid(int c0, int r0, int c1, int r1, int x0, int y0);
    // The vertical and horizontal lines through the origin in the centre line colour.
    void DrawCenterLines(int c0, int r0, int c1, int r1, int x0, int y0);
    // The outline of the image frame at its location, its size in characters.
    void DrawImageFrame(int c0, int r0, int c1, int r1, int x0, int y0);
    // One line: vertical (length downwards) or horizontal (length to the right) from (x, y).
    void DrawLine(bool vertical, int x, int y, int length, COLORREF colour, bool dotted);

private:
    bool IsDot(int x, int y) const;

    HDC m_dc;
    DWORD* m_bits;
    int m_width;
    int m_height;
    int m_m;
    CellCanvasOptions m_options;
    POINT m_dotAnchor = {0, 0};  // the parity the dots of dotted lines keep
};
