// The palette operations on the 256 colours of the grid and a list of the entries taking
// part: the exchange sorter with its seven keys, reversal (all, or in groups), the colour
// effects and the combining of duplicate colours. Each keeps a mapping of where every
// entry's colour came from, so that character dots can follow the colours.
#pragma once

#include <windows.h>

#include <vector>

// grey(c) = truncate(0.299 R + 0.587 G + 0.114 B).
int GreyOf(COLORREF colour);
// R = G = B = grey(c).
COLORREF GrayscaleColor(COLORREF colour);
// Black when grey(c) < 127, else white.
COLORREF BinaryColor(COLORREF colour);
// White when grey(c) < 127, else black (a colour that stands out against c).
COLORREF ContrastColor(COLORREF colour);
// Each channel 255 - channel.
COLORREF InvertColor(COLORREF colour);

class CPaletteSorter
{
public:
    // Sort keys and effects.
    enum Key { KeyRed, KeyGreen, KeyBlue, KeyHue, KeySaturation, KeyBrightness, KeyRgbSum };
    enum Effect { EffectGrayscale, EffectBinary, EffectInvert };

    // count entries (at most 256) of selection take part; the mapping starts as the identity.
    void Initialise(int count, const DWORD* colours, const int* selection, bool descending,
                    int brightnessMode);
    // Exchanges the colours and the mapping entries of list places i and j.
    void Swap(int i, int j);
    // Exchange sort: larger keys first (smaller with the descending flag); equal keys stay.
    void Sort(int key);
    // Reverses the list, or each consecutive group of groupSize places (0: the whole list).
    void Reverse(int groupSize);
    // Replaces each listed colour by its effect.
    void ApplyEffect(int effect);
    // Every later duplicate of a listed colour becomes black; remap receives, per grid
    // entry, the entry whose colour its dots now take (old to new; identity elsewhere).
    void CombineDuplicates(std::vector<int>& remap);

    int GetCount() const { return m_count; }
    // The 256 colours after the operation.
    const DWORD* GetColors() const { return m_colours; }
    // Entry i holds the colour that was at grid entry mapping[i] before.
    const int* GetMapping() const { return m_mapping; }

private:
    int KeyOf(int place, int key) const;

    int m_count = 0;
    int m_mapping[256] = {};
    DWORD m_colours[256] = {};
    int m_selection[256] = {};
    int m_brightnessMode = 0;
    bool m_descending = false;
};
