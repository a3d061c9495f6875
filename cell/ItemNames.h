// ItemNames: the names the cell and multi-cell windows give their items by index ("Cell_1a",
// " MCell_100"): a hexadecimal index of at least two digits after a fixed prefix. Combos and
// list columns that show such names are sized for the widest one any index up to 0xfff can
// give, whatever the widths of the font's digits.
#pragma once

#include "platform/String.h"

#include <functional>
#include <vector>

// The names nameOf gives the indexes that may be widest among 0 to 0xfff in a font whose
// digits differ in width: every three-digit index of one repeated digit ("111" to "fff") and
// every first digit before two zeros ("100" to "f00"). A text is as wide as its letters
// together, so one of these is the widest.
std::vector<CString> NamesThatMayBeWidest(const std::function<CString(int)>& nameOf);
// The same for names made by a printf format of one int ("Cell_%02x").
std::vector<CString> NamesThatMayBeWidest(const char* format);
