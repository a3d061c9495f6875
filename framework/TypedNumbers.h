// The one rule by which every table and page of the program reads a number a user typed (the
// list panes' cells, the tree-lists' cells, the preview setup pages' boxes), and the messages
// that refuse a text the rule does not read or a number outside what its field holds: each
// names the range, so the user learns why and what to type instead.
#pragma once

#include "platform/String.h"

// A whole number: blanks (spaces and tabs), a sign, then decimal digits (a leading zero stays
// decimal: "010" is ten to a user) or a "0x" hexadecimal number, and nothing but blanks after
// it ("1e3", "12abc" and "\v5" are no whole numbers). False for any other text. A number too
// long for 64 bits comes back at the limit of its sign, beyond the range of every field.
bool ReadTypedWholeNumber(const char* text, long long& value);
// The same for a field that shows its numbers in hexadecimal: the digits are hexadecimal with
// or without "0x" in front ("1a" and "0x1A" are 26, "26" is 38).
bool ReadTypedHexNumber(const char* text, long long& value);
// A decimal number: blanks, a sign, digits with at most one decimal point among them (at least
// one digit), an optional exponent ("e" or "E", a sign, digits), and nothing but blanks after
// it. Hexadecimal, "inf" and "nan" are no decimal numbers. One too large for a double comes
// back as the infinity of its sign, beyond the range of every field.
bool ReadTypedDecimalNumber(const char* text, double& value);
// Nothing but blanks (or nothing at all).
bool IsBlankTypedText(const char* text);

// "Please enter an integer between low and high."
CString WholeNumberRangeMessage(long long low, long long high);
// "Please enter a hexadecimal number between low and high.", the ends written in hexadecimal.
CString HexNumberRangeMessage(long long low, long long high);
// "Please enter a number between low and high."; for a field that takes every finite number
// (both ends infinite) "Please enter a number."
CString DecimalNumberRangeMessage(double low, double high);

// Reads a typed whole number (hexadecimal when hex) that must lie in low..high. False, with
// refusal set to the message naming the range, when it is no number or lies outside.
bool ReadTypedWholeInRange(const char* text, long long low, long long high, long long& value,
                           CString& refusal, bool hex = false);
// The same for a decimal number in low..high (infinite ends: any finite number).
bool ReadTypedDecimalInRange(const char* text, double low, double high, double& value, CString& refusal);
