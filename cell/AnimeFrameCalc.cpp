// The frame values of an animation as texts, typed values and the calculation tool.
#include "AnimeFrameCalc.h"

#include "framework/TypedNumbers.h"
#include "res/AnimeWindowIds.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace AnimeFrameCalc {

namespace {

// Turns the eight frame columns into texts and back, and computes new column values for a run of
// selected frames. Calculate reads the column's texts into a CalcArgs record, asks MethodValue for
// a result per frame through the kMethods table, bounds it with BoundToColumn and formats it as
// text. ApplyFrameText is the way back: it reads such a text, clamps it and stores it in the
// animation. ReadFrameRows and ReadItemRows build whole frames from copied list rows and hand them
// over only when every row was accepted. No state is kept between calls.
double StepUp(const CalcArgs& c, int i, double) { return (double)c.s + i * (double)c.a; }
double StepDown(const CalcArgs& c, int i, double) { return (double)c.s - i * (double)c.a; }
double EachAdd(const CalcArgs& c, int, double v) { return v + c.a; }
double EachSubtract(const CalcArgs& c, int, double v) { return v - c.a; }
double EachMultiply(const CalcArgs& c, int, double v) { return v * c.a; }
// A zero argument leaves each value as it was instead of dividing by zero. Calculate also passes
// zero when the argument text can't be read, so dividing by an empty edit changes nothing.
double EachDivide(const CalcArgs& c, int, double v) { return c.a == 0.0f ? v : v / c.a; }
double Interpolate(const CalcArgs& c, int i, double)
{
    // The last frame gets the end value exactly, free of rounding. This also keeps a single frame
    // (n = 1) away from the division by n - 1, which would be zero.
    if (i == c.n - 1)
        return c.e;
    // With s = 0, e = 10 and n = 5, the frame at i = 2 gets 0 + 10 * 2 / 4 = 5.
    return (double)c.s + ((double)c.e - (double)c.s) * i / (c.n - 1);
}

// The position in this table is the method number used by Method, MethodValue and NeedsArgument,
// so the rows must stay in the order the methods are offered. A new method needs MethodCount
// raised with it; a row left out at the end would hold a null function.
const CalcMethod kMethods[MethodCount] = {
    {IDS_CALC_STEP_UP, StepUp, true},
    {IDS_CALC_STEP_DOWN, StepDown, true},
    {IDS_CALC_EACH_ADD, EachAdd, true},
    {IDS_CALC_EACH_SUBTRACT, EachSubtract, true},
    {IDS_CALC_EACH_MULTIPLY, EachMultiply, true},
    {IDS_CALC_EACH_DIVIDE, EachDivide, true},
    {IDS_CALC_INTERPOLATE, Interpolate, false},
};

// A read number as the float a calculation record holds: the float's largest magnitude at
// most (a double beyond it has no float).
float ToFloat(double v)
{
    const double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::min(std::max(v, -largest), largest));
}

// A result brought within what its column holds, so that its text reads back as such a
// value: cells and translations within the 32-bit range, durations within 0..65535, scales
// within what a frame shows and turns within a whole turn (less whole turns). What is no
// number stays so (the frame's own rules take it).
double BoundToColumn(int column, double x)
{
    // Tested first because NaN fails every comparison, so the min and max below would not treat it
    // as a number out of range.
    if (std::isnan(x))
        return x;
    const auto within = [x](double low, double high) { return std::min(std::max(x, low), high); };
    switch (column) {
    case 0:
    case 2:
    case 3: return within(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    case 1: return within(0, CAnimeFrame::MaxDuration);
    case 4:
    case 5: return within(-CAnimeFrame::MaxScale, CAnimeFrame::MaxScale);
    case 6:
        // Infinity is taken out before fmod, which has no remainder for it and would return NaN. A
        // finite turn keeps its sign through fmod, and one exactly at MaxRotation stays, as the
        // test is strict.
        if (std::isinf(x))
            return 0.0;
        return std::fabs(x) > CAnimeFrame::MaxRotation ? std::fmod(x, CAnimeFrame::MaxRotation) : x;
    default: return x;
    }
}

// A pasted frame row's text holds what typing it would take: a translation a whole number of
// 32 bits, a scale or turn a finite number (brought into range as the frame takes it), any
// comment.
bool IsFrameNumberText(int column, const char* text)
{
    if (column == FrameKindX || column == FrameKindY) {
        long long value = 0;
        return ReadTypedWholeNumber(text, value) && value >= std::numeric_limits<int>::min() &&
               value <= std::numeric_limits<int>::max();
    }
    if (column >= FrameKindScaleX && column <= FrameKindRotation) {
        double value = 0;
        return ReadTypedDecimalNumber(text, value) && std::isfinite(value);
    }
    return true;
}

const char* SkipBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

}  // namespace

// An index out of range answers the first method, since a reference must refer to some entry.
// MethodValue answers 0 in that case instead.
const CalcMethod& Method(int index) { return kMethods[index >= 0 && index < MethodCount ? index : 0]; }

double MethodValue(int method, const CalcArgs& args, int i, double v)
{
    if (method < 0 || method >= MethodCount)
        return 0.0;
    return kMethods[method].value(args, i, v);
}

bool NeedsArgument(int method)
{
    return method < 0 || method >= MethodCount || kMethods[method].needsArgument;
}

CString TrimZeros(const char* text)
{
    CString s = text ? text : "";
    if (s.Find('.') < 0)
        return s;
    // The zeros go first and the point after them: in "100.000000" the loop stops at the point, so
    // the zeros of 100 survive and "100" is left. Texts without a point have already returned, or
    // "100" would shrink to "1".
    int end = s.GetLength();
    while (end > 0 && s[end - 1] == '0')
        --end;
    if (end > 0 && s[end - 1] == '.')
        --end;
    return s.Left(end);
}

// "%f" writes six decimals, so a smaller magnitude such as 0.0000001 comes out as "0".
CString FormatFloat(double value)
{
    CString s;
    s.Format("%f", value);
    return TrimZeros(s);
}

CString FrameColumnText(const CAnimeFrame& frame, int column)
{
    CString s;
    switch (column) {
    case 0: s.Format("%x", frame.cell); break;
    case 1: s.Format("%d", frame.duration); break;
    case 2: s.Format("%d", frame.x); break;
    case 3: s.Format("%d", frame.y); break;
    case 4: s = FormatFloat(frame.scaleX); break;
    case 5: s = FormatFloat(frame.scaleY); break;
    case 6: s = FormatFloat(frame.rotation); break;
    case 7: s = frame.comment; break;
    default: break;
    }
    return s;
}

namespace {

// Reads as many digits as the base allows and ignores what follows them, so "12abc" in base 10
// gives 12. The value is left untouched on failure.
bool ReadInBase(const char* text, int base, long long& value)
{
    if (!text)
        return false;
    const char* p = SkipBlanks(text);
    char* end = nullptr;
    // strtoll sets errno on overflow but doesn't clear it, so an old ERANGE would turn a good
    // number into a limit.
    errno = 0;
    long long v = std::strtoll(p, &end, base);
    if (end == p)
        return false;
    // A text too long for 64 bits becomes the 32-bit limit of its sign. Numbers that fit 64 bits
    // pass unchanged, so callers still clamp.
    if (errno == ERANGE)
        v = v < 0 ? -2147483648LL : 2147483647LL;
    value = v;
    return true;
}

}  // namespace

bool ReadCInteger(const char* text, long long& value) { return ReadInBase(text, 0, value); }

bool ReadCellText(const char* text, long long& value)
{
    if (!text)
        return false;
    const char* p = SkipBlanks(text);
    // The sign is skipped only to look for the prefix; the conversion starts from p, so "-0x1A"
    // keeps its minus and gives -26.
    const char* digits = p;
    if (*digits == '-' || *digits == '+')
        ++digits;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        return ReadInBase(p, 0, value);
    return ReadInBase(p, 16, value);
}

bool ReadFloat(const char* text, double& value)
{
    // Zeroed before any test, which lets Calculate ignore the result and count unreadable texts as
    // 0. Texts that strtod turns into infinity or NaN are refused too.
    value = 0.0;
    if (!text)
        return false;
    const char* p = SkipBlanks(text);
    char* end = nullptr;
    double v = std::strtod(p, &end);
    if (end == p || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

int ClampCell(long long value, int itemCount)
{
    // Having no items is settled here, as itemCount - 1 below would otherwise give -1.
    if (value < 0 || itemCount <= 0)
        return 0;
    if (value >= itemCount)
        return itemCount - 1;
    return static_cast<int>(value);
}

int ClampDuration(long long value) { return CAnimeFrame::BoundDuration(value); }

int ApplyFrameText(CAnimeSequence* animation, int column, int row, const char* text, int itemCount)
{
    // An unreadable text returns 0 before anything is set, so the frame changes only after a
    // successful read.
    if (!animation || !text || row < 0 || row >= animation->GetFrameCount())
        return 0;
    long long v = 0;
    if (column == 0) {
        if (!ReadCellText(text, v))
            return 0;
        animation->SetFrameValue(FrameKindCell, row, ClampCell(v, itemCount));
        return 1;
    }
    if (column == 1) {
        if (!ReadCInteger(text, v))
            return 0;
        animation->SetFrameValue(FrameKindDuration, row, ClampDuration(v));
        return 1;
    }
    // The column number is passed on as the frame kind, so the two numberings must agree for these
    // columns.
    if (column >= 2 && column < ColumnCount)
        return animation->SetFrameValueFromText(column, row, text) ? 1 : 0;
    return 0;
}

bool ReadFrameRows(const ListViewExDataBlock& block, int itemCount, std::vector<CAnimeFrame>& out)
{
    out.clear();
    // The cell count must match the header before At is used, because the loops below trust the
    // header's rows. The product is formed in size_t rather than in the header's own type.
    if (block.header.columns != ColumnCount || block.cells.size() != size_t(block.header.rows) * ColumnCount)
        return false;
    // As the list takes a pasted cell: a number unless it carries a text.
    auto number = [](const ListViewExDataCell& cell) { return (cell.flags & ListCellText) == 0; };
    // Rows gather in a local vector and move to out at the end, so a bad row halfway leaves out
    // empty.
    std::vector<CAnimeFrame> frames;
    CAnimeSequence reader;  // takes the texts as the list's own edits do
    for (DWORD r = 0; r < block.header.rows; ++r) {
        const ListViewExDataCell& cell = block.At(r, 0);
        const ListViewExDataCell& duration = block.At(r, 1);
        if (!number(cell) || !number(duration))
            return false;
        CAnimeFrame frame;
        frame.cell = ClampCell(cell.value, itemCount);
        frame.duration = ClampDuration(duration.value);
        reader.SetFrame(0, frame);
        for (int c = FrameKindX; c <= FrameKindComment; ++c) {
            const ListViewExDataCell& text = block.At(r, DWORD(c));
            // The stricter number test runs before the sequence reads the text, so a text it
            // refuses rejects the whole block.
            if ((text.flags & ListCellText) == 0 || !IsFrameNumberText(c, text.text) ||
                !reader.SetFrameValueFromText(c, 0, text.text))
                return false;
        }
        frames.push_back(reader.GetFrame(0));
    }
    out = std::move(frames);
    return true;
}

bool ReadItemRows(const ListViewExDataBlock& block, int itemCount, std::vector<CAnimeFrame>& out)
{
    out.clear();
    // A block without columns is refused because column 0 is read from each row. A block with
    // columns but no rows succeeds with an empty result.
    if (block.header.columns == 0 || block.cells.size() != size_t(block.header.rows) * block.header.columns)
        return false;
    std::vector<CAnimeFrame> frames;
    for (DWORD r = 0; r < block.header.rows; ++r) {
        const ListViewExDataCell& item = block.At(r, 0);
        if ((item.flags & ListCellText) != 0)
            return false;
        CAnimeFrame frame;
        frame.cell = ClampCell(item.value, itemCount);
        frame.duration = 4;
        frames.push_back(frame);
    }
    out = std::move(frames);
    return true;
}

std::vector<CString> Calculate(int method, int column, const std::vector<CString>& values,
                               const char* argument)
{
    std::vector<CString> out;
    if (values.empty())
        return out;
    // Start and end come from the first and last value in selection order; with one value both are
    // the same. They are fixed before the loop, so results don't feed into later frames.
    CalcArgs args;
    double a = 0, s = 0, e = 0;
    ReadFloat(argument, a);
    ReadFloat(values.front(), s);
    ReadFloat(values.size() == 1 ? values.front() : values.back(), e);
    args.a = ToFloat(a);
    args.s = ToFloat(s);
    args.e = ToFloat(e);
    args.n = static_cast<int>(values.size());
    for (int i = 0; i < args.n; ++i) {
        double v = 0;
        ReadFloat(values[static_cast<size_t>(i)], v);
        // Bounding comes before formatting: it keeps the cell's conversion to long long and its
        // negation below within range.
        const double x = BoundToColumn(column, MethodValue(method, args, i, v));
        CString text;
        if (column == 0) {
            // Truncated toward zero, as a cell index is typed: hexadecimal digits.
            long long t = std::isfinite(x) ? static_cast<long long>(x) : 0;
            // "%llx" takes an unsigned number, so a negative one is written as a minus and its
            // magnitude: -26.9 truncates to -26 and gives "-1a", which ReadCellText reads back as
            // -26.
            if (t < 0)
                text.Format("-%llx", -t);
            else
                text.Format("%llx", t);
        } else
            text.Format("%f", x);
        out.push_back(text);
    }
    return out;
}

std::vector<std::pair<int, int>> FlipPairs(const std::vector<int>& selected)
{
    std::vector<std::pair<int, int>> pairs;
    const int n = static_cast<int>(selected.size());
    if (n < 2)
        return pairs;
    // For the rows 2, 5, 7, 9 the pairs are (9, 2) and (7, 5). With an odd count the last step
    // meets the middle row with itself, and the a != b test drops it. Going past the middle would
    // undo the exchanges.
    for (int i = 0; i <= (n - 1) / 2; ++i) {
        int a = selected[static_cast<size_t>(n - 1 - i)];
        int b = selected[static_cast<size_t>(i)];
        if (a != b)
            pairs.emplace_back(a, b);
    }
    return pairs;
}

}  // namespace AnimeFrameCalc
