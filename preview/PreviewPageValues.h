// The number rule that every page of the preview setup window shares for the texts its boxes
// and list cells hold: they are read by the program's one rule of typed numbers
// (framework/TypedNumbers.h), which is also the rule by which they were taken when typed.
#pragma once

// The whole number a page's text holds: 0 when it holds none (an empty box reads as 0); a
// number beyond the int range comes back as the nearest int.
int ReadPageWholeNumber(const char* text);
