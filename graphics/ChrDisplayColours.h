// CChrDisplayColours: the display values of a character bitmap's dots as its rendering
// writes them with the colours of a palette document: for a dot of index i in a tile of
// palette number p, the blue, green, red bytes of the colour read back as one value
// (0x00RRGGBB, also the pixel of a 32-bit DIB); without colours, or for palette number 255,
// the value 1. The values of a palette number's 256 indices are made on its first use.
#pragma once

#include "ChrImage.h"

#include <array>
#include <vector>

class CChrDisplayColours
{
public:
    // mode: the bitmap's colour mode; palette: the colours (nullptr: none).
    CChrDisplayColours(int mode, IPaletteColors* palette) : m_mode(mode)
    {
        if (palette)
            m_colours = palette->GetColorArray(m_count);
    }
    // The values of the 256 indices of a palette number.
    const DWORD* For(BYTE paletteNumber)
    {
        std::vector<DWORD>& table = m_tables[paletteNumber];
        if (table.empty()) {
            table.resize(256);
            for (int i = 0; i < 256; ++i)
                table[static_cast<size_t>(i)] = Value(paletteNumber, static_cast<BYTE>(i));
        }
        return table.data();
    }
    // The value of one dot.
    DWORD Value(BYTE paletteNumber, BYTE index) const
    {
        return ValueOf(m_mode, m_colours, m_count, paletteNumber, index);
    }
    // The value of one dot with the colours given (nullptr: none).
    static DWORD ValueOf(int mode, const DWORD* colours, int count, BYTE paletteNumber, BYTE index)
    {
        if (!colours || paletteNumber == 255)
            return 1;
        DWORD colour;
        if (mode == 8 && count == 256)
            colour = paletteNumber == 0 ? CChrImage::ColourOf(6, 0, index, colours, count) : 0;
        else if (mode == 8)
            colour = CChrImage::ColourOf(8, paletteNumber, index, colours, count);
        else
            colour = CChrImage::ColourOf(7, paletteNumber, index, colours, count);
        return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    }

private:
    int m_mode;
    const DWORD* m_colours = nullptr;
    int m_count = 0;
    std::array<std::vector<DWORD>, 256> m_tables;
};
