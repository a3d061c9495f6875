/*
 * Sorting, reversing and the effects work on list places, which m_selection maps to grid entries,
 * so entries outside the list keep their colours. Initialise must run first: it copies the colours
 * and resets the mapping. Swap moves a colour together with its mapping entry, and Sort and
 * Reverse change the arrays through it alone. The results are read with GetColors and GetMapping.
 */
#include "palette/PaletteSorter.h"

#include "palette/ColorConversions.h"

#include <algorithm>

// The weights add up to 1, so the result stays within 0..255. Pure red gives 76.245 and so 76.
int GreyOf(COLORREF colour)
{
    return (int)(0.299 * GetRValue(colour) + 0.587 * GetGValue(colour) + 0.114 * GetBValue(colour));
}

COLORREF GrayscaleColor(COLORREF colour)
{
    const int grey = GreyOf(colour);
    return RGB(grey, grey, grey);
}

COLORREF BinaryColor(COLORREF colour) { return GreyOf(colour) < 127 ? RGB(0, 0, 0) : RGB(255, 255, 255); }

// The limit matches BinaryColor's, so the two always give opposite results: grey 126 is white here
// and black there.
COLORREF ContrastColor(COLORREF colour) { return GreyOf(colour) < 127 ? RGB(255, 255, 255) : RGB(0, 0, 0); }

// The mask clears the top byte, which the complement sets: 0x00FF8000 becomes 0x00007FFF.
COLORREF InvertColor(COLORREF colour) { return (~colour) & 0x00FFFFFF; }

void CPaletteSorter::Initialise(int count, const DWORD* colours, const int* selection, bool descending,
                                int brightnessMode)
{
    m_count = std::max(0, std::min(count, 256));
    for (int i = 0; i < 256; ++i) {
        m_mapping[i] = i;
        m_colours[i] = colours != nullptr ? colours[i] : 0;
        m_selection[i] = -1;
    }
    // The mask keeps each entry within the 256-element arrays. Places from m_count on hold -1 and
    // must not be used as an index.
    for (int i = 0; i < m_count; ++i)
        m_selection[i] = selection[i] & 0xFF;
    m_descending = descending;
    m_brightnessMode = brightnessMode;
}

void CPaletteSorter::Swap(int i, int j)
{
    const int a = m_selection[i], b = m_selection[j];
    std::swap(m_colours[a], m_colours[b]);
    std::swap(m_mapping[a], m_mapping[b]);
}

int CPaletteSorter::KeyOf(int place, int key) const
{
    const COLORREF c = m_colours[m_selection[place]];
    switch (key) {
    case KeyRed: return GetRValue(c);
    case KeyGreen: return GetGValue(c);
    case KeyBlue: return GetBValue(c);
    case KeyRgbSum: return GetRValue(c) + GetGValue(c) + GetBValue(c);
    default: break;
    }
    int h = 0, s = 0, v = 0;
    ColorToHsb(c, m_brightnessMode, h, s, v);
    return key == KeyHue ? h : key == KeySaturation ? s : v;
}

void CPaletteSorter::Sort(int key)
{
    // After the inner loop, place i holds the largest key still left, or the smallest with the
    // descending flag.
    for (int i = 0; i + 1 < m_count; ++i)
        for (int j = i + 1; j < m_count; ++j) {
            const int d = KeyOf(j, key) - KeyOf(i, key);
            if (m_descending ? -d > 0 : d > 0)
                Swap(i, j);
        }
}

void CPaletteSorter::Reverse(int groupSize)
{
    if (groupSize <= 0 || groupSize > m_count)
        groupSize = m_count;
    // An incomplete last group is left alone: 40 places in groups of 16 reverse 0..15 and 16..31,
    // while 32..39 stay.
    for (int start = 0; start + groupSize <= m_count; start += groupSize)
        for (int j = 0; j < groupSize / 2; ++j)
            Swap(start + j, start + groupSize - 1 - j);
}

void CPaletteSorter::ApplyEffect(int effect)
{
    for (int i = 0; i < m_count; ++i) {
        DWORD& c = m_colours[m_selection[i]];
        c = effect == EffectGrayscale ? GrayscaleColor(c)
            : effect == EffectBinary  ? BinaryColor(c)
                                      : InvertColor(c);
    }
}

void CPaletteSorter::CombineDuplicates(std::vector<int>& remap)
{
    remap.resize(256);
    for (int i = 0; i < 256; ++i)
        remap[i] = i;
    std::vector<bool> removed(256, false);
    for (int i = 0; i + 1 < m_count; ++i) {
        const int kept = m_selection[i];
        if (removed[kept])
            continue;  // a colour already taken away has no duplicates of its own
        for (int j = i + 1; j < m_count; ++j) {
            const int later = m_selection[j];
            // The flag is needed because a removed entry is black by now and would otherwise pass
            // for a duplicate of a listed black.
            if (removed[later] || m_colours[later] != m_colours[kept])
                continue;
            m_colours[later] = 0;
            m_mapping[later] = m_mapping[kept];
            // The kept entry is not removed later, so remap reaches a surviving entry in one step:
            // with equal colours at entries 2, 5 and 9, listed in that order, 5 and 9 both map to
            // 2.
            remap[later] = kept;
            removed[later] = true;
        }
    }
}
