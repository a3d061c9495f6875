/*
 * Shortens text to a byte limit by stepping over whole characters, so a double-byte character that
 * would straddle the limit is dropped.
 */
#include "CellFileContents.h"

CString CutTextToBytes(const char* text, size_t maxBytes)
{
    if (!text)
        return CString();
    size_t kept = 0;
    for (size_t i = 0; text[i];) {
        // A lead byte right before the terminator counts as one byte, so the scan cannot step past
        // the end.
        const size_t step = (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && text[i + 1]) ? 2 : 1;
        if (i + step > maxBytes)
            break;
        i += step;
        kept = i;
    }
    return CString(text, static_cast<int>(kept));
}
