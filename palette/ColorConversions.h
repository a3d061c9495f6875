// The colour-model conversions of the colour edit panel and the palette operations: HSB
// (model 1: hue 0..1535 in six sextants of 256, saturation and brightness 0..255) and HLS
// (model 0: the same scales, through the system's 0..240 HLS conversion), and the gradient
// colour at a cell of a two- or three-colour strip, quantised to the palette's 5 bits.
#pragma once

#include <windows.h>

// HSB to RGB with the grey shortcut (s = 0 gives (v, v, v)); a negative hue sextant leaves
// r, g, b unchanged.
void HsbToRgb(int h, int s, int v, int& r, int& g, int& b);
// HSB without the shortcut (model 1) or HLS (model 0) to RGB; a negative hue sextant leaves
// r, g, b unchanged in HSB.
void HsbToRgbModel(int h, int s, int v, int model, int& r, int& g, int& b);
// RGB to HSB (model 1) or HLS (model 0).
void RgbToHsb(int r, int g, int b, int model, int& h, int& s, int& v);
// The same on a packed colour 0x00BBGGRR.
void ColorToHsb(COLORREF colour, int model, int& h, int& s, int& v);
COLORREF HsbToColor(int h, int s, int v, int model);
// Each 8-bit channel keeps its top five bits, expanded again ((c << 3) | (c >> 2)).
COLORREF QuantizeColor(COLORREF colour);
// The colour of cell index (clamped to 0..count-1) of a strip of count cells from start to
// end (three colours: through middle at the half), quantised. A strip of one cell (or a
// three-colour half of one cell) takes its first colour: it never divides by zero.
COLORREF GradientColor(COLORREF start, COLORREF middle, COLORREF end, bool threeColours, int index,
                       int count);
