/*
 * Unit tests for Currency, whose raw() value counts ten-thousandths in a 64-bit integer: 1250.5 is
 * 12505000, and INT64_MAX reads 922337203685477.5807. The tests cover parsing text, rounding
 * conversion from double, and exact arithmetic. They also cover overflow, which is reported as
 * std::overflow_error or an empty optional instead of a wrapped value, the narrower storable
 * range, and text output. Most tests build their values through the local amount() helper.
 */
#include "platform/format/Currency.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

// Parses text for the tests. A refused text records a test failure and falls back to a default
// Currency, so the calling test keeps running.
Currency amount(const char* text)
{
    const std::optional<Currency> c = Currency::parse(QString::fromUtf8(text));
    EXPECT_TRUE(c.has_value()) << text;
    return c.value_or(Currency());
}

TEST(CurrencyParse, AcceptsPlainAmounts)
{
    const struct
    {
        const char* text;
        std::int64_t raw;
    } cases[] = {
        {"1250.5", 12505000}, {"-0.0001", -1}, {" 12 ", 120000}, {"+3", 30000},
        {".5", 5000},         {"0", 0},        {"-0", 0},        {"922337203685477.5807", INT64_MAX},
    };
    for (const auto& c : cases) {
        const std::optional<Currency> parsed = Currency::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->raw(), c.raw) << c.text;
    }
}

TEST(CurrencyParse, RefusesAnythingElse)
{
    // Grouping commas, a fifth decimal, exponents and stray letters or spaces are all refused. The
    // last three texts lie past the 64-bit range; "922337203685477.5808" is one unit above
    // INT64_MAX.
    for (const char* text : {"1,250.00", "12abc", "", "1.23456", ".", "-", "1 2", "R12", "1e3", "--1",
                             "9999999999999999", "922337203685479", "922337203685477.5808"}) {
        EXPECT_FALSE(Currency::parse(QString::fromUtf8(text)).has_value()) << text;
    }
}

TEST(CurrencyArithmetic, SumsAreExact)
{
    EXPECT_TRUE((amount("0.10") + amount("0.20") - amount("0.30")).isZero());
    // A thousand additions of 0.01 must end at exactly 10.
    Currency total;
    for (int i = 0; i < 1000; ++i)
        total += amount("0.01");
    EXPECT_EQ(total, amount("10"));
    EXPECT_EQ(amount("12.5") * 3, amount("37.5"));
    EXPECT_EQ(-amount("1.5"), amount("-1.5"));
    EXPECT_EQ(amount("-1.5").abs(), amount("1.5"));
}

TEST(CurrencyArithmetic, Compares)
{
    EXPECT_LT(amount("-0.0001"), Currency());
    EXPECT_GT(amount("0.0001"), Currency());
    EXPECT_LT(amount("99.99"), amount("100"));
    EXPECT_EQ(amount("1.50"), amount("1.5"));
    EXPECT_NE(amount("1.5"), amount("-1.5"));
    EXPECT_TRUE(amount("-3").isNegative());
}

TEST(CurrencyConversion, FromDoubleRoundsToTenThousandthsHalfAway)
{
    const struct
    {
        double value;
        std::int64_t raw;
    } cases[] = {
        {1234.5, 12345000},  {1234.56789, 12345679}, {-1234.56789, -12345679}, {0.00005, 1},
        {-0.00005, -1},      {0.000025, 0},          {1.23455, 12346},         {-1.23455, -12346},
        {2.00005, 20001},    {0.1 + 0.2, 3000},      {0, 0},                   {-0.0, 0},
        {0.00015, 2},        {0.00145, 15},          {-0.00565, -57},          {12345678901.2345, 123456789012345},
        {123.455, 1234550},     {-987654.3211, -9876543211}, {999999999.99995, 10000000000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << c.value;
}

// From 1e14 on an amount is still an amount: the whole range converts, and what lies beyond
// it is an overflow, never 0.
TEST(CurrencyConversion, FromDoubleCoversTheWholeRangeAndRefusesWhatLiesBeyond)
{
    const struct
    {
        double value;
        std::int64_t raw;
    } inRange[] = {
        {1e14, 1'000'000'000'000'000'000},         {-1e14, -1'000'000'000'000'000'000},
        {123456789012345.0, 1'234'567'890'123'450'000}, {5e14, 5'000'000'000'000'000'000},
        {922337203685477.0, 9'223'372'036'854'770'000}, {99999999999.9999, 999'999'999'999'999},
    };
    for (const auto& c : inRange) {
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << c.value;
        // tryFromDouble must agree with fromDouble on every value inside the range.
        EXPECT_EQ(Currency::tryFromDouble(c.value), Currency::fromRaw(c.raw)) << c.value;
    }
    // 922337203685478 is just above the largest amount, and infinities and NaN count as beyond it
    // too. fromDouble throws where tryFromDouble returns an empty optional.
    for (double beyond : {922337203685478.0, -922337203685478.0, 1e15, -1e15, 1e300,
                          std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(Currency::tryFromDouble(beyond).has_value()) << beyond;
        EXPECT_THROW(Currency::fromDouble(beyond), std::overflow_error) << beyond;
    }
}

// Sums, differences and products that would leave the 64-bit range are an overflow, never a
// wrapped figure: three lines of 900 trillion do not add up to a negative amount.
TEST(CurrencyArithmetic, OverflowIsAnErrorNeverAWrappedFigure)
{
    // 900 trillion whole units is raw 9e18, so a sum of two of them exceeds INT64_MAX (about
    // 9.22e18).
    const Currency big = Currency::fromWhole(900'000'000'000'000);
    const Currency top = Currency::fromRaw(INT64_MAX);
    const Currency bottom = Currency::fromRaw(INT64_MIN);
    EXPECT_THROW(big + big, std::overflow_error);
    EXPECT_THROW(-big - big, std::overflow_error);
    Currency total = big;
    EXPECT_THROW(total += big, std::overflow_error);
    // A throwing += must leave the left operand unchanged.
    EXPECT_EQ(total, big);
    EXPECT_THROW(total -= -big, std::overflow_error);
    EXPECT_THROW(big * 3, std::overflow_error);
    EXPECT_THROW(big * amount("10.5"), std::overflow_error);
    // INT64_MIN has no positive counterpart, so negation, abs and division by -1 all overflow.
    // Rounding top to 3 decimals would need .581, which is past the maximum.
    EXPECT_THROW(-bottom, std::overflow_error);
    EXPECT_THROW(bottom.abs(), std::overflow_error);
    EXPECT_THROW(Currency::fromWhole(922'337'203'685'478), std::overflow_error);
    EXPECT_THROW(top.rounded(3), std::overflow_error);
    EXPECT_THROW(bottom.dividedBy(-1), std::overflow_error);
    EXPECT_FALSE(Currency::sum(big, big).has_value());
    EXPECT_EQ(Currency::sum(big, -big), Currency());
    // Steps that stay in range stay exact right up to either limit.
    EXPECT_EQ(top - Currency::fromRaw(1) + Currency::fromRaw(1), top);
    EXPECT_EQ(bottom.dividedBy(2), Currency::fromRaw(INT64_MIN / 2));
}

TEST(CurrencyRange, StorableUpToWhatAFileKeeps)
{
    // The storable range ends at 99999999999.9999 either way, far inside the 64-bit range.
    EXPECT_TRUE(amount("99999999999.9999").isStorable());
    EXPECT_TRUE(amount("-99999999999.9999").isStorable());
    EXPECT_FALSE(amount("100000000000").isStorable());
    EXPECT_FALSE(amount("-100000000000").isStorable());
}

TEST(CurrencyConversion, ToDoubleAndToString)
{
    EXPECT_DOUBLE_EQ(amount("1234.5").toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(amount("-0.0001").toDouble(), -0.0001);
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {{"1250.50", "1250.5"}, {"-0.0001", "-0.0001"}, {"12.0000", "12"}, {"0", "0"},   {"-12", "-12"},
                 {"10.01", "10.01"},    {"-100.1", "-100.1"},   {"7.0025", "7.0025"}, {"0.05", "0.05"}, {"1000", "1000"}};
    for (const auto& c : cases)
        EXPECT_EQ(amount(c.text).toString(), QString::fromUtf8(c.expected)) << c.text;
    // toString drops trailing zeros, so "12.0000" prints "12", and it must print INT64_MIN in
    // full.
    EXPECT_EQ(Currency::fromRaw(INT64_MIN).toString(), "-922337203685477.5808");
}

TEST(CurrencyArithmetic, DividesWithRoundingHalfAway)
{
    EXPECT_EQ(amount("10").dividedBy(3), amount("3.3333"));
    EXPECT_EQ(amount("20").dividedBy(3), amount("6.6667"));
    EXPECT_EQ(amount("-20").dividedBy(3), amount("-6.6667"));
    // 0.0005 / 2 is 0.00025, exactly half a unit, so it rounds away from zero to 0.0003. Division
    // by zero gives zero.
    EXPECT_EQ(amount("0.0005").dividedBy(2), amount("0.0003"));
    EXPECT_EQ(amount("-0.0005").dividedBy(2), amount("-0.0003"));
    EXPECT_EQ(amount("10").dividedBy(-4), amount("-2.5"));
    EXPECT_EQ(amount("10").dividedBy(0), Currency());
}

TEST(CurrencyArithmetic, RoundsToDecimalsHalfAway)
{
    EXPECT_EQ(amount("1.005").rounded(2), amount("1.01"));
    EXPECT_EQ(amount("-1.005").rounded(2), amount("-1.01"));
    EXPECT_EQ(amount("1.0049").rounded(2), amount("1"));
    EXPECT_EQ(amount("2.5").rounded(0), amount("3"));
    EXPECT_EQ(amount("-2.5").rounded(0), amount("-3"));
    EXPECT_EQ(amount("1.2345").rounded(4), amount("1.2345"));
    // A negative decimal count gives 1 here, the same as 0 decimals, not rounding to tens.
    EXPECT_EQ(amount("1.2345").rounded(-1), amount("1"));
}

TEST(CurrencyArithmetic, MultipliesTwoAmounts)
{
    EXPECT_EQ(amount("1.5") * amount("2.25"), amount("3.375"));
    // 12.3456 * 1.0001 is 12.34683456, rounded to four places. 0.0001 * 0.5 is half a unit and
    // rounds away from zero, while 0.0001 * 0.4999 rounds to zero.
    EXPECT_EQ(amount("12.3456") * amount("1.0001"), amount("12.3468"));
    EXPECT_EQ(amount("0.0001") * amount("0.5"), amount("0.0001"));
    EXPECT_EQ(amount("-0.0001") * amount("0.5"), amount("-0.0001"));
    EXPECT_EQ(amount("0.0001") * amount("0.4999"), Currency());
    EXPECT_EQ(amount("-3") * amount("-2"), amount("6"));
}

} // namespace
