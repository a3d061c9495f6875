// The frame values of an animation as the frame list shows and takes them, apart from any
// window: the texts of the eight columns (cell, duration, translations, scales, rotation,
// comment), the reading of typed texts into frames with their limits, and the calculation
// tool's seven methods that compute a column of the selected frames from a start value, an
// end value and an argument.
#pragma once

#include "framework/ListViewExData.h"
#include "graphics/AnimeSequence.h"
#include "platform/String.h"

#include <utility>
#include <vector>

// The record a calculation method is given.
struct CalcArgs {
    float s = 0.0f;  // start value: the column of the first selected frame
    float e = 0.0f;  // end value: the column of the last selected frame
    int n = 0;       // number of selected frames
    float a = 0.0f;  // the argument typed beside the method
};

// One calculation method: its name (a string id of both languages), its value for the
// frame at position i of the selection whose current value is v, and whether it needs the
// argument.
struct CalcMethod {
    unsigned nameId;
    double (*value)(const CalcArgs& args, int i, double v);
    bool needsArgument;
};

namespace AnimeFrameCalc {

enum { MethodCount = 7, ColumnCount = 8 };

// The seven methods in the order of the option bar's combo.
const CalcMethod& Method(int index);
// The method's value; 0 for an index outside 0..6.
double MethodValue(int method, const CalcArgs& args, int i, double v);
// Whether the argument edit is needed: a method outside 0..6 counts as needing it.
bool NeedsArgument(int method);

// Removes trailing zeros from the right of a number's text, and then a final decimal point:
// "1.000000" gives "1", "1.500000" "1.5", "0.000000" "0". Texts without a point keep their zeros.
CString TrimZeros(const char* text);
// "%f" of the value with the zeros trimmed.
CString FormatFloat(double value);

// The text of a frame's column as the list shows it (the cell as hexadecimal digits for
// editing, the duration and translations as "%d", the scales and rotation trimmed, the
// comment as is). Empty for other columns.
CString FrameColumnText(const CAnimeFrame& frame, int column);

// Reads an integer in C notation (decimal, "0x" hexadecimal, leading 0 octal, optional
// sign). False when no digit was read.
bool ReadCInteger(const char* text, long long& value);
// Reads a cell index as typed: with a "0x" prefix (any case) in C notation, otherwise plain
// hexadecimal ("1A" and "0x1A" are 26, "26" is 38). False when unreadable.
bool ReadCellText(const char* text, long long& value);
// Reads a float; false (value 0) when unreadable.
bool ReadFloat(const char* text, double& value);
// Clamps a cell index to 0..itemCount - 1 (0 when there are no items).
int ClampCell(long long value, int itemCount);
// Clamps a duration as a signed value to 0..65535: -5 gives 0, 70000 gives 65535.
int ClampDuration(long long value);

// Takes a text the list writes (a calculation's result, a checked typed text) into a frame
// of the animation: column 0 the cell (clamped to the items), 1 the duration (clamped),
// 2..7 the field from the text as the animation reads it. 1 when the text was read, else 0 (frame unchanged);
// 0 without an animation, for a frame past the last or another column.
int ApplyFrameText(CAnimeSequence* animation, int column, int row, const char* text, int itemCount);

// The frames of copied rows of a frame list, as the list writes them: its eight columns,
// the cell and duration as numbers (brought into what the frame list holds), the
// translations as texts holding whole numbers of 32 bits and the scales and rotation as
// texts holding finite numbers (read by the rule their typing follows), the comment as text. False, out
// empty, when a row is not whole so: a paste takes every row or none.
bool ReadFrameRows(const ListViewExDataBlock& block, int itemCount, std::vector<CAnimeFrame>& out);
// The frames of copied rows of an item list (cells or multi-cells): one a row, showing the
// item its first column numbers (clamped to the items) for 4 ticks, the rest as a new
// frame has them. False, out empty, when a row's first column is a text.
bool ReadItemRows(const ListViewExDataBlock& block, int itemCount, std::vector<CAnimeFrame>& out);

// The calculation over the values of one column of the selected frames (in selection
// order): the texts to write into each of them, "%x" of the value truncated toward zero for
// column 0 and "%f" for the others. Empty for no values.
std::vector<CString> Calculate(int method, int column, const std::vector<CString>& values,
                               const char* argument);

// The exchanges of a flip of the selected rows (in selection order): (selected[n - 1 - i],
// selected[i]) for i = 0 while i <= (n - 1) / 2; none for fewer than two rows.
std::vector<std::pair<int, int>> FlipPairs(const std::vector<int>& selected);

}  // namespace AnimeFrameCalc
