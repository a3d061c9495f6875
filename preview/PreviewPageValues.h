// The number rules that every page of the preview setup window shares: a typed text read as a
// decimal integer the way the pages read it (leading blanks and a sign, then digits; 0 when it
// is not a number), and the clamp that writes back the nearest end of a range when a typed
// number lies outside it, leaving texts inside the range as they were typed.
#pragma once

#include "platform/String.h"

class CWnd;

// The text read as a decimal integer: 0 when it does not start with a number; a number beyond
// the int range is taken as the nearest int.
int ParsePageDecimal(const char* text);
// When text reads as a number outside minimum..maximum, text becomes the nearest end ("%d")
// and the result is true; otherwise text stays as typed and the result is false.
bool ClampPageNumberText(CString& text, int minimum, int maximum);
// The same on the edit box id of parent: its text is rewritten only when it was clamped.
// False when there is no such child or nothing was clamped.
bool ClampPageEditNumber(CWnd* parent, int id, int minimum, int maximum);
