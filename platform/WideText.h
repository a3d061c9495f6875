// WideText.h: the conversions between the program's ANSI texts (its code page) and the
// UTF-16 texts of the COM interfaces (names, strings in variants and property bags).
#pragma once

#include "String.h"

#include <string>

// The UTF-16 form of length bytes of text (length -1: up to its NUL, which is not kept);
// empty for nullptr or a text the system cannot convert.
std::wstring WideText(const char* text, int length = -1);
// The ANSI form of length UTF-16 characters of text; empty for nullptr, no characters or a
// text the system cannot convert.
CString AnsiText(const wchar_t* text, int length);
