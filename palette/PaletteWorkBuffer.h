// CPaletteWorkBuffer: the colours of the grid taken when a selection of several entries is
// made, with their hue, saturation and brightness triples. The colour edit panel computes its
// changes of several colours from it, so that offsets never pile up on already changed colours.
#pragma once

#include <windows.h>

#include <vector>

class CPaletteWorkBuffer
{
public:
    // Allocates width x height entries (colours black, triples zero); once sized, a second
    // call with the same size keeps the contents. FALSE for a size below 1.
    BOOL Size(int width, int height);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // Copies count colours (at most the buffer's entries) and clears the triples.
    void SetColors(const DWORD* colours, int count);
    // Fills every triple from its colour with the model's conversion (1 HSB, 0 HLS).
    void ComputeHsb(int model);
    // The colour of an entry; (DWORD)-1 outside the buffer.
    DWORD GetColor(int index) const;
    // The triple of an entry; FALSE (outputs untouched) outside the buffer.
    BOOL GetHsb(int index, int& h, int& s, int& v) const;
    // Frees both arrays (width and height -1 again).
    void Free();

private:
    int m_width = -1;
    int m_height = -1;
    std::vector<DWORD> m_colours;
    std::vector<short> m_hsb;  // three values per entry
};
