/*
 * Checks vb::Val against a table of texts, each run through one parameterised test that compares
 * the returned double with EXPECT_DOUBLE_EQ and prints the text on failure. The cases show reading
 * stopping at the first character that cannot continue a number, blanks and tabs skipped inside
 * one, &H and &O prefixes, and overflow to infinity.
 */
#include "CaseName.h"
#include "platform/format/Format.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ValCase
{
    const char* name;
    const char* text;
    double expected;
};

class Val : public ::testing::TestWithParam<ValCase>
{
};

TEST_P(Val, ReadsLeadingNumber)
{
    // EXPECT_DOUBLE_EQ allows a few units in the last place, and two infinities of the same sign
    // compare equal, so the overflow cases can expect infinity directly.
    EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

// "&HFFFF" comes back as -1, yet the same digits with a trailing & give 65535, and a fifth digit
// ("&H10000") gives 65536.
const ValCase valCases[] = {
    {"Integer", "42", 42},
    {"BlanksBetweenDigits", "1 2", 12},
    {"TabsAndLineFeeds", "\t\n 4\t2", 42},
    {"StopsAtComma", "1,250.00", 1},
    {"Empty", "", 0},
    {"Letters", "abc", 0},
    {"LeadingBlankNegativeWithTail", " -3.5x", -3.5},
    {"Plus", "+7", 7},
    {"PointFirst", ".5", 0.5},
    {"NegativePointFirst", "-.5", -0.5},
    {"TrailingPoint", "5.", 5},
    {"SecondPointStops", "1.2.3", 1.2},
    {"DigitsThenLetters", "12abc", 12},
    {"DoubleSign", "--5", 0},
    {"SignOnly", "-", 0},
    {"Exponent", "1e3", 1000},
    {"ExponentD", "1D2", 100},
    {"NegativeExponent", "25E-1", 2.5},
    {"ExponentWithoutDigits", "1E", 1},
    {"ExponentWithBlanks", "1 e 2", 100},
    {"Hex", "&HFF", 255},
    {"HexLowerCase", "&hff", 255},
    {"HexSixteenBitWraps", "&HFFFF", -1},
    {"HexLongSuffix", "&HFFFF&", 65535},
    {"HexThirtyTwoBit", "&H10000", 65536},
    {"Octal", "&O17", 15},
    {"HexWithoutDigits", "&H", 0},
    {"AmpersandOnly", "&", 0},
    {"BeyondADouble", "1E999", std::numeric_limits<double>::infinity()},
    {"NegativeBeyondADouble", "-1e999x", -std::numeric_limits<double>::infinity()},
    {"ManyDigitsBeyondADouble", "9 99999999999999999999E300", std::numeric_limits<double>::infinity()},
    {"BelowTheSmallest", "1E-999", 0},
    {"LargestDouble", "1.7976931348623157E308", 1.7976931348623157e308},
};

INSTANTIATE_TEST_SUITE_P(Cases, Val, ::testing::ValuesIn(valCases), CaseName());

} // namespace
