// The one reader of typed numbers and the messages that refuse them.
#include "framework/TypedNumbers.h"

#include "platform/MessageBox.h"
#include "res/FrameworkIds.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

const char* SkipBlanks(const char* p)
{
    while (IsBlank(*p))
        ++p;
    return p;
}

bool IsDigit(char c, bool hex)
{
    const int ch = static_cast<unsigned char>(c);
    return hex ? std::isxdigit(ch) != 0 : std::isdigit(ch) != 0;
}

// Blanks, a sign, digits of the base (a "0x" in front makes them hexadecimal; hexDigits makes
// them so without it), then blanks only.
bool ReadWhole(const char* text, bool hexDigits, long long& value)
{
    if (text == nullptr)
        return false;
    const char* start = SkipBlanks(text);
    const bool negative = *start == '-';
    const char* digits = start + ((*start == '-' || *start == '+') ? 1 : 0);
    bool hex = hexDigits;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X') && IsDigit(digits[2], true)) {
        hex = true;
        digits += 2;
    }
    // Only digits may follow the sign: the library's reader would also skip blanks there.
    if (!IsDigit(*digits, hex))
        return false;
    const char* end = digits;
    while (IsDigit(*end, hex))
        ++end;
    if (*SkipBlanks(end) != '\0')
        return false;
    errno = 0;
    const unsigned long long magnitude = std::strtoull(digits, nullptr, hex ? 16 : 10);
    const bool tooLong = errno == ERANGE || magnitude > 0x7FFFFFFFFFFFFFFFULL;
    if (tooLong)
        value = negative ? LLONG_MIN : LLONG_MAX;
    else
        value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return true;
}

// The message of string id naming the range low..high, each end written with format.
CString RangeMessage(UINT id, const char* format, long long low, long long high)
{
    CString lowText, highText, message;
    lowText.Format(format, low);
    highText.Format(format, high);
    AfxFormatString2(message, id, lowText, highText);
    return message;
}

// The number's text for a message: whole values without decimals, others as short as they go.
CString DecimalText(double value)
{
    CString text;
    text.Format("%.10g", value);
    return text;
}
}  // namespace

bool ReadTypedWholeNumber(const char* text, long long& value) { return ReadWhole(text, false, value); }

bool ReadTypedHexNumber(const char* text, long long& value) { return ReadWhole(text, true, value); }

bool ReadTypedDecimalNumber(const char* text, double& value)
{
    if (text == nullptr)
        return false;
    const char* start = SkipBlanks(text);
    const char* p = start + ((*start == '-' || *start == '+') ? 1 : 0);
    int digits = 0;
    while (IsDigit(*p, false)) {
        ++p;
        ++digits;
    }
    if (*p == '.') {
        ++p;
        while (IsDigit(*p, false)) {
            ++p;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (*p == 'e' || *p == 'E') {
        const char* exponent = p + 1 + ((p[1] == '-' || p[1] == '+') ? 1 : 0);
        if (!IsDigit(*exponent, false))
            return false;
        p = exponent;
        while (IsDigit(*p, false))
            ++p;
    }
    if (*SkipBlanks(p) != '\0')
        return false;
    // The text is checked to hold nothing the library's reader would take differently.
    value = std::strtod(start, nullptr);
    return true;
}

bool IsBlankTypedText(const char* text) { return text == nullptr || *SkipBlanks(text) == '\0'; }

CString WholeNumberRangeMessage(long long low, long long high)
{
    return RangeMessage(IDS_FW_PARSE_INT_RANGE, "%lld", low, high);
}

CString HexNumberRangeMessage(long long low, long long high)
{
    return RangeMessage(IDS_FW_PARSE_HEX_RANGE, "%llx", low, high);
}

CString DecimalNumberRangeMessage(double low, double high)
{
    CString message;
    if (std::isinf(low) && std::isinf(high)) {
        message.LoadString(IDS_FW_PARSE_REAL);
        return message;
    }
    AfxFormatString2(message, IDS_FW_PARSE_REAL_RANGE, DecimalText(low), DecimalText(high));
    return message;
}

bool ReadTypedWholeInRange(const char* text, long long low, long long high, long long& value,
                           CString& refusal, bool hex)
{
    long long read = 0;
    if (!ReadWhole(text, hex, read) || read < low || read > high) {
        refusal = hex ? HexNumberRangeMessage(low, high) : WholeNumberRangeMessage(low, high);
        return false;
    }
    value = read;
    return true;
}

bool ReadTypedDecimalInRange(const char* text, double low, double high, double& value, CString& refusal)
{
    double read = 0.0;
    // Comparisons keep an infinity out of a range with finite ends, and out of the range of
    // every finite number too.
    if (!ReadTypedDecimalNumber(text, read) || !std::isfinite(read) || !(read >= low && read <= high)) {
        refusal = DecimalNumberRangeMessage(low, high);
        return false;
    }
    value = read;
    return true;
}
