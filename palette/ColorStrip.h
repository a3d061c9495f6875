// CColorStrip: what a gradient strip of the colour edit panel shows (its colours, cell
// count and display flags) and the rendering of it into a 24-bit image, shared by the
// gradient bar and the gradient box.
#pragma once

#include <windows.h>

class CDibImage;

class CColorStrip
{
public:
    COLORREF m_start = 0;
    COLORREF m_middle = 0;
    COLORREF m_end = 0;
    int m_count = 0;
    bool m_threeColours = false;
    bool m_hue = false;             // the hue ramp at full saturation
    bool m_saturationRows = false;  // three bands: saturation ramps of red, green, blue
    bool m_brightnessRows = false;  // three bands: brightness ramps of red, green, blue
    bool m_centred = false;         // relative display: the middle cell means no change
    bool m_secondHue = false;       // drawn like the hue flag
    int m_model = 0;                // 1 HSB, 0 HLS

    // The quantised colour of cell index of count cells (-1: the strip's own count).
    COLORREF GradientColor(int index, int count = -1) const;
    // The colour of the line across the strip at cell d; band (0..2) picks the red, green
    // or blue row of the saturation and brightness ramps.
    COLORREF LineColor(int d, int band) const;
    // Draws the strip into area of image (horizontal along x unless vertical); nothing along
    // the length when the count is below 1 or the image is empty.
    void Render(CDibImage& image, const RECT& area, bool vertical) const;
    // The position along a strip of length at which the middle cell's centre line lies.
    int MiddleLine(int length) const;
};

// The image class's pixel value (0x00RRGGBB) of a colour 0x00BBGGRR.
inline DWORD ColorToPixel(COLORREF colour)
{
    return (DWORD)(GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour));
}

// Draws a vertical (or horizontal) checker line: every other pixel made white, as a
// black-and-white checker pen merged into the picture would.
void DrawCheckerLine(HDC dc, int x1, int y1, int x2, int y2);
