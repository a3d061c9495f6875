/*
 * Holds a snapshot of colours and the triples derived from them in two parallel arrays. The calls
 * go Size, SetColors, ComputeHsb, because SetColors copies no more than the sized array holds and
 * zeroes the triples. Entry i has its triple at 3 * i, so entry 5 uses 15 to 17.
 */
#include "palette/PaletteWorkBuffer.h"

#include "palette/ColorConversions.h"

#include <algorithm>

BOOL CPaletteWorkBuffer::Size(int width, int height)
{
    if (width < 1 || height < 1)
        return FALSE;
    if (width == m_width && height == m_height)
        return TRUE;
    // A new size starts from zeros; nothing of the old contents is carried over.
    m_width = width;
    m_height = height;
    m_colours.assign((size_t)width * height, 0);
    m_hsb.assign((size_t)width * height * 3, 0);
    return TRUE;
}

void CPaletteWorkBuffer::SetColors(const DWORD* colours, int count)
{
    if (colours == nullptr)
        return;
    count = std::min<int>(count, (int)m_colours.size());
    std::copy(colours, colours + count, m_colours.begin());
    std::fill(m_hsb.begin(), m_hsb.end(), 0);
}

void CPaletteWorkBuffer::ComputeHsb(int model)
{
    std::fill(m_hsb.begin(), m_hsb.end(), 0);
    for (size_t i = 0; i < m_colours.size(); ++i) {
        int h = 0, s = 0, v = 0;
        ColorToHsb(m_colours[i], model, h, s, v);
        m_hsb[3 * i] = (short)h;
        m_hsb[3 * i + 1] = (short)s;
        m_hsb[3 * i + 2] = (short)v;
    }
}

DWORD CPaletteWorkBuffer::GetColor(int index) const
{
    // A colour made with RGB has a zero top byte, so this value cannot be mistaken for one.
    return index >= 0 && index < (int)m_colours.size() ? m_colours[index] : (DWORD)-1;
}

BOOL CPaletteWorkBuffer::GetHsb(int index, int& h, int& s, int& v) const
{
    if (index < 0 || index >= (int)m_colours.size())
        return FALSE;
    h = m_hsb[3 * index];
    s = m_hsb[3 * index + 1];
    v = m_hsb[3 * index + 2];
    return TRUE;
}

void CPaletteWorkBuffer::Free()
{
    // No size that Size accepts equals -1, so its next successful call fills the arrays anew.
    m_width = m_height = -1;
    m_colours.clear();
    m_hsb.clear();
}
