// The one rule of typed numbers: which texts read as whole, hexadecimal and decimal numbers and
// as what, and the refusals that name the range.
#include <gtest/gtest.h>

#include "framework/TypedNumbers.h"
#include "platform/MessageBox.h"
#include "res/FrameworkIds.h"

#include <climits>
#include <cmath>
#include <limits>

namespace {
const double kInfinity = std::numeric_limits<double>::infinity();
}

// A typed whole number: decimal (a leading zero too) or "0x" hexadecimal with a sign, blanks
// (spaces and tabs) around it and nothing else; one too long for 64 bits comes back at the limit
// of its sign. A field shown in hexadecimal reads hexadecimal digits with or without "0x".
TEST(TypedNumbers, OnlyAWholeNumberReadsAsOne)
{
    const struct {
        const char* text;
        bool read;
        long long value;
        bool hexRead;
        long long hexValue;
    } cases[] = {
        {"010", true, 10, true, 16},
        {" -5 ", true, -5, true, -5},
        {"\t+7\t", true, 7, true, 7},
        {"0x10", true, 16, true, 16},
        {"0X1f", true, 31, true, 31},
        {"-0x10", true, -16, true, -16},
        {"1a", false, 0, true, 26},
        {"99999999999999999999", true, LLONG_MAX, true, LLONG_MAX},
        {"-99999999999999999999", true, LLONG_MIN, true, LLONG_MIN},
        {"12abc", false, 0, true, 0x12ABC},
        {"12xyz", false, 0, false, 0},
        {"1e3", false, 0, true, 0x1E3},
        {"1.5", false, 0, false, 0},
        {"\v5", false, 0, false, 0},
        {"5\v", false, 0, false, 0},
        {"- 5", false, 0, false, 0},
        {"-", false, 0, false, 0},
        {"0x", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"   ", false, 0, false, 0},
        {"abc", false, 0, true, 0xABC},
    };
    for (const auto& c : cases) {
        long long value = 0;
        EXPECT_EQ(ReadTypedWholeNumber(c.text, value), c.read) << c.text;
        if (c.read)
            EXPECT_EQ(value, c.value) << c.text;
        value = 0;
        EXPECT_EQ(ReadTypedHexNumber(c.text, value), c.hexRead) << c.text;
        if (c.hexRead)
            EXPECT_EQ(value, c.hexValue) << c.text;
    }
    long long value = 0;
    EXPECT_FALSE(ReadTypedWholeNumber(nullptr, value));
}

// A typed decimal number: digits with at most one point and an exponent, a sign and blanks;
// no hexadecimal, no "inf" or "nan", nothing after it. One too large for a double is infinite.
TEST(TypedNumbers, OnlyADecimalNumberReadsAsOne)
{
    const struct {
        const char* text;
        bool read;
        double value;
    } cases[] = {
        {"2.5", true, 2.5},      {" -0.25 ", true, -0.25},   {".5", true, 0.5},
        {"5.", true, 5.0},       {"+12", true, 12.0},        {"1e3", true, 1000.0},
        {"1.5E-2", true, 0.015}, {"1e999", true, kInfinity}, {"-1e999", true, -kInfinity},
        {"12abc", false, 0},     {"1e", false, 0},           {"1e+", false, 0},
        {".", false, 0},         {"1.2.3", false, 0},        {"0x10", false, 0},
        {"inf", false, 0},       {"nan", false, 0},          {"\v5", false, 0},
        {"", false, 0},          {"- 1", false, 0},
    };
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_EQ(ReadTypedDecimalNumber(c.text, value), c.read) << c.text;
        if (c.read)
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

// What lies outside the range, or is no number, is refused with a message naming the range;
// the value is left alone. A field of every finite number refuses what is none.
TEST(TypedNumbers, ARefusalNamesTheRange)
{
    long long whole = 7;
    CString refusal;
    EXPECT_TRUE(ReadTypedWholeInRange("255", 0, 255, whole, refusal));
    EXPECT_EQ(whole, 255);
    CString expected;
    AfxFormatString2(expected, IDS_FW_PARSE_INT_RANGE, "0", "255");
    for (const char* text : {"256", "-1", "12abc", "", "99999999999999999999"}) {
        whole = 7;
        EXPECT_FALSE(ReadTypedWholeInRange(text, 0, 255, whole, refusal)) << text;
        EXPECT_EQ(whole, 7) << text;
        EXPECT_STREQ(refusal.GetString(), expected.GetString()) << text;
    }
    AfxFormatString2(expected, IDS_FW_PARSE_HEX_RANGE, "0", "ff");
    EXPECT_FALSE(ReadTypedWholeInRange("100", 0, 255, whole, refusal, true));
    EXPECT_STREQ(refusal.GetString(), expected.GetString());
    EXPECT_TRUE(ReadTypedWholeInRange("ff", 0, 255, whole, refusal, true));
    EXPECT_EQ(whole, 255);

    double decimal = 1.0;
    EXPECT_TRUE(ReadTypedDecimalInRange("-256", -256, 256, decimal, refusal));
    EXPECT_EQ(decimal, -256.0);
    AfxFormatString2(expected, IDS_FW_PARSE_REAL_RANGE, "-256", "256");
    for (const char* text : {"256.5", "1e300", "1e999", "12abc", "inf"}) {
        decimal = 1.0;
        EXPECT_FALSE(ReadTypedDecimalInRange(text, -256, 256, decimal, refusal)) << text;
        EXPECT_EQ(decimal, 1.0) << text;
        EXPECT_STREQ(refusal.GetString(), expected.GetString()) << text;
    }
    AfxFormatString2(expected, IDS_FW_PARSE_REAL_RANGE, "0.0078125", "256");
    EXPECT_STREQ(DecimalNumberRangeMessage(1.0 / 128.0, 256).GetString(), expected.GetString());
    EXPECT_TRUE(ReadTypedDecimalInRange("1e300", -kInfinity, kInfinity, decimal, refusal));
    EXPECT_FALSE(ReadTypedDecimalInRange("1e999", -kInfinity, kInfinity, decimal, refusal));
    EXPECT_STREQ(refusal.GetString(), CString::FromResource(IDS_FW_PARSE_REAL).GetString());
}
