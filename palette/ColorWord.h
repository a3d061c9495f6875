// The colour encoding shared by every editor: a colour in memory is 0x00BBGGRR with 8-bit
// channels, a colour word in files, on the clipboard and in the hardware is 16 bits with
// red in bits 0-4, green in 5-9 and blue in 10-14 (bit 15 always 0). Header only, so that
// any library can convert without linking the palette library.
#pragma once
#include <windows.h>

// The colour word of a colour: each channel keeps its top five bits.
constexpr WORD ColorToWord(DWORD color)
{
    return static_cast<WORD>(((color >> 3) & 0x1F) | (((color >> 11) & 0x1F) << 5) |
                             (((color >> 19) & 0x1F) << 10));
}

// A 5-bit channel value widened to 8 bits: (v << 3) | (v >> 2).
constexpr DWORD ExpandColorChannel(DWORD v) { return ((v & 0x1F) << 3) | ((v & 0x1F) >> 2); }

// The colour of a colour word: each 5-bit channel is widened as above, so the low three
// bits repeat the top ones; bit 15 is ignored.
constexpr DWORD WordToColor(WORD word)
{
    return ExpandColorChannel(word) | (ExpandColorChannel(word >> 5) << 8) |
           (ExpandColorChannel(word >> 10) << 16);
}
