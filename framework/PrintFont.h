// The font of the texts on printed pages. The face the print options name (or a view's own
// face) is taken when the device has it with the letters the pages print; a system that
// lacks it may map the name to a font without them (every character then prints as an empty
// box), so another face of the device that has them is taken instead.
#pragma once

#include <windows.h>

// Creates the print font height device units high (CreateFont's meaning of the height) of
// the face and character set asked for with the pitch and family given; when that font has
// no glyph for some letter pages print (the digits, the Latin letters and signs, and, under
// the Japanese code page, kana and kanji), the same face in the default character set, then
// the first face the device lists that has them all, in the character set asked for before
// the others. When no face has them all, the one that misses fewest. The caller deletes it.
HFONT CreatePrintFont(HDC dc, int height, BYTE charset, BYTE pitchAndFamily, const char* face);
