/*
 * Checks vb::Format on numbers. A parameterised table of doubles covers masks with
 * positive;negative;zero sections, literals and escapes, digit places, grouping, half-away
 * rounding, percent and named formats. Separate tests then cover Currency amounts formatted from
 * their exact ten-thousandths, integers, QVariants dispatched by type, and the regional currency
 * symbol. Two tests check that the short Currency path for common amount masks gives the same text
 * as the general path. They compare each mask with an equivalent one, and with the double of the
 * same amount.
 */
#include "CaseName.h"
#include "platform/format/Format.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct NumberCase
{
    const char* name;
    double value;
    const char* format;
    const char* expected;
};

// Prints a failing parameter as its value and mask.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.value << " with \"" << c.format << "\"";
}

class FormatDouble : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(FormatDouble, GivesText)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(vb::Format(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected));
}

const NumberCase numberCases[] = {
    // Sections: positive; negative; zero.
    {"SignedNegative", -1234.5, "#,##0.00;-#,##0.00;0.00", "-1,234.50"},
    {"SignedPositive", 1234.5, "#,##0.00;-#,##0.00;0.00", "1,234.50"},
    {"SignedZero", 0, "#,##0.00;-#,##0.00;0.00", "0.00"},
    {"BlankZeroSection", 0, "#,##0.00;; ", " "},
    {"EmptyNegativeSectionTakesFirstWithMinus", -5, "#,##0.00;; ", "-5.00"},
    {"EmptyZeroSectionTakesFirst", 0, "0.00;(0.00);", "0.00"},
    {"TwoSectionsZeroTakesFirst", 0, "0.00;(0.00)", "0.00"},
    {"NegativeSectionWithoutSign", -1234.5, "#,##0.00;#,##0.00;#,##0.00", "1,234.50"},
    {"Parentheses", -12.5, "#,##0.00;(#,##0.00)", "(12.50)"},
    {"CreditSuffix", -20, "0.00 \\D\\R ;0.00 \\C\\R ;0.00", "20.00 CR "},
    {"DebitSuffix", 20, "0.00 \\D\\R ;0.00 \\C\\R ;0.00", "20.00 DR "},
    {"AfrikaansDebitSuffix", 150.5, "0.00 \\D\\T ;0.00 \\K\\T ;0.00", "150.50 DT "},
    {"AfrikaansCreditSuffix", -150.5, "0.00 \\D\\T ;0.00 \\K\\T ;0.00", "150.50 KT "},
    {"BalanceZero", 0, "0.00 \\D\\T ;0.00 \\K\\T ;0.00", "0.00"},
    {"UnescapedLettersAreLiterals", -3, "0.00 DT;0.00 KT;0.00", "3.00 KT"},
    // Literals, escapes and quotes.
    {"LeadingLetter", 1200, "R#,##0.00", "R1,200.00"},
    {"LeadingLetterNegativeGetsMinusFirst", -1200, "R#,##0.00", "-R1,200.00"},
    {"LeadingLetterNoGrouping", 1234.5, "R0.00", "R1234.50"},
    {"QuotedLiteral", 5, "\"Total: \"0.00", "Total: 5.00"},
    {"SemicolonInsideQuotes", 5, "\"a;b\"0", "a;b5"},
    {"EscapedSemicolon", -5, "0\\;;x", "x"},
    {"LiteralBetweenPlaces", 123456, "000-000", "123-456"},
    {"LiteralOnlySection", 0, "0.00;;\\N\\i\\l", "Nil"},
    // Digit places.
    {"ZeroPadding", 7, "000", "007"},
    {"ZeroPaddingTwo", 3, "00", "03"},
    {"MoreDigitsThanPlaces", 1234, "000", "1234"},
    {"HashShowsNothingForZero", 0, "#", ""},
    {"HashFraction", 0.5, "#.##", ".5"},
    {"OptionalDecimalDropped", 1.5, "0.0#", "1.5"},
    {"OptionalDecimalKept", 1.234, "0.0#", "1.23"},
    {"NoWholePlaces", 12.5, ".00", "12.50"},
    {"GroupingMillions", 1234567.891, "#,##0.00", "1,234,567.89"},
    {"GroupingWideMask", 1234567, "##,##0.00", "1,234,567.00"},
    {"GroupingSmall", 12, "#,##0", "12"},
    {"GroupingZero", 0, "#,##0", "0"},
    {"GroupingExactThousand", 1000, "#,##0", "1,000"},
    // Rounding half away from zero, on the 15-digit decimal value.
    {"HalfAwayFromFifteenDigits", 123.455, "##########0.00", "123.46"},
    {"HalfAwayBinaryBelowHalf", 2.675, "0.00", "2.68"},
    {"HalfAwayOneOhOhFive", 1.005, "0.00", "1.01"},
    {"HalfAwayNegative", -2.5, "0", "-3"},
    {"HalfAwayPositive", 0.125, "0.00", "0.13"},
    {"RoundCarry", 9.995, "0.00", "10.00"},
    {"RoundCarryIntoGroup", 999.999, "#,##0.00", "1,000.00"},
    {"NegativeRoundingToZeroKeepsMinus", -0.001, "0.00", "-0.00"},
    {"NegativeRoundingToZeroUsesNegativeSection", -0.001, "0.00;(0.00);\\Z", "(0.00)"},
    // Percent.
    {"Percent", 0.125, "0%", "13%"},
    {"PercentDecimals", 0.125, "0.00%", "12.50%"},
    // Named formats.
    {"NamedCurrency", 1200, "Currency", "R1,200.00"},
    {"NamedCurrencyNegative", -1200, "Currency", "-R1,200.00"},
    {"NamedCurrencyLowerCase", 0.5, "currency", "R0.50"},
    {"NamedFixed", 1234.5, "Fixed", "1234.50"},
    {"NamedStandard", 1234.5, "Standard", "1,234.50"},
    {"NamedGeneralNumber", 1234.5, "General Number", "1234.5"},
    {"NamedPercent", 0.5, "Percent", "50.00%"},
    // No format: the plain number.
    {"EmptyFormat", 1234.5, "", "1234.5"},
    {"EmptyFormatNegativeFraction", -0.5, "", "-0.5"},
    {"EmptyFormatFifteenDigits", 0.1 + 0.2, "", "0.3"},
    {"EmptyFormatHuge", 1e15, "", "1E+15"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormatDouble, ::testing::ValuesIn(numberCases), CaseName());

TEST(FormatCurrency, IsExactWithoutDoubleRoundTrip)
{
    // Beyond 15 significant digits: a double would lose the last digits.
    const Currency largest = Currency::fromRaw(INT64_MAX);
    // Raw INT64_MAX has 19 significant digits, more than a double keeps, so these lines pass only
    // if Currency is formatted from its integer.
    EXPECT_EQ(vb::Format(largest, "#,##0.0000"), "922,337,203,685,477.5807");
    EXPECT_EQ(vb::Format(-largest, "#,##0.0000"), "-922,337,203,685,477.5807");
    // Rounding to whole units sends -922337203685477.5808 away from zero, to 478.
    EXPECT_EQ(vb::Format(Currency::fromRaw(INT64_MIN), "0"), "-922337203685478");
    // Raw 1234567890123456789 is 123456789012345.6789, which rounds to .68.
    EXPECT_EQ(vb::Format(Currency::fromRaw(1234567890123456789), "0.00"), "123456789012345.68");
}

TEST(FormatCurrency, RoundsHalfAwayAndPicksSections)
{
    // 0.005 is half a cent and rounds away from zero for either sign, while 0.0049 stays 0.00.
    // With an empty format every significant decimal prints, -0.0001 included.
    struct Case
    {
        const char* amount;
        const char* format;
        const char* expected;
    } cases[] = {
        {"0.005", "0.00", "0.01"},
        {"-0.005", "0.00", "-0.01"},
        {"0.0049", "0.00", "0.00"},
        {"1200", "Currency", "R1,200.00"},
        {"-1200", "Currency", "-R1,200.00"},
        {"0", "#,##0.00;; ", " "},
        {"-20", "0.00 \\D\\R ;0.00 \\C\\R ;0.00", "20.00 CR "},
        {"1250.5", "", "1250.5"},
        {"-0.0001", "", "-0.0001"},
    };
    for (const Case& c : cases) {
        const Currency amount = *Currency::parse(QString::fromUtf8(c.amount));
        EXPECT_EQ(vb::Format(amount, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.amount << " with \"" << c.format << "\"";
    }
}

// The amount patterns take a short way: the two of one section, and the three-section forms
// that write a negative amount with a "-" and zero as "0.00". A pattern with an empty second
// section means the same and takes the general one.
TEST(FormatCurrency, AmountPatternsMatchTheGeneralWay)
{
    // Raws are ten-thousandths: 49 and 50 sit either side of half a cent, 9999950 (999.995)
    // carries into a new group, and INT64_MIN tests the end of the range.
    const qint64 raws[] = {0,         1,          49,          50,         99,           4999,
                           5000,      9950,       12345,       9999949,    9999950,      123456789,
                           -1,        -49,        -50,         -5000,      -9999950,     -12345678912345,
                           INT64_MAX, INT64_MIN + 1, INT64_MIN};
    for (const qint64 raw : raws) {
        const Currency amount = Currency::fromRaw(raw);
        // Adding an empty second section keeps the meaning but sends the mask the general way, as
        // the comment above says, so each pair compares the two paths.
        EXPECT_EQ(vb::Format(amount, "#,##0.00"), vb::Format(amount, "#,##0.00;")) << raw;
        EXPECT_EQ(vb::Format(amount, "##,##0.00"), vb::Format(amount, "##,##0.00;")) << raw;
        EXPECT_EQ(vb::Format(amount, "0.00"), vb::Format(amount, "0.00;")) << raw;
        EXPECT_EQ(vb::Format(amount, "#,##0.00;-#,##0.00;0.00"), vb::Format(amount, "#,##0.00;")) << raw;
        EXPECT_EQ(vb::Format(amount, "0.00;-0.00;0.00"), vb::Format(amount, "0.00;")) << raw;
        // The zero section here, #,##0.00, prints zero as 0.00, just as the short form does.
        EXPECT_EQ(vb::Format(amount, "#0.00;-#0.00;#,##0.00"), vb::Format(amount, "0.00;")) << raw;
    }
    // Sections that differ from the short way in any part keep their own text.
    const struct
    {
        qint64 raw;
        const char* format;
        const char* expected;
    } others[] = {
        {-12345000, "#,##0.00;(#,##0.00);0.00", "(1,234.50)"},
        {0, "#,##0.00;-#,##0.00;\\-", "-"},
        {0, "#,##0.00;-#,##0.00;0.0", "0.0"},
        {-12345000, "#,##0.00;-0.00;0.00", "-1234.50"},
        {-12345000, "#,##0.00;- #,##0.00;0.00", "- 1,234.50"},
        {12345000, "#,###.00;-#,###.00;0.00", "1,234.50"},
        {4000, "#,###.00;-#,###.00;0.00", ".40"},
        {12345000, "#,##0.00 \\C\\R;-#,##0.00;0.00", "1,234.50 CR"},
        {12345000, "#,##0.000;-#,##0.000;0.000", "1,234.500"},
    };
    // Each mask departs from the short form in one part and must keep its own text. The parts are:
    // parentheses, a dash for zero, one decimal, an ungrouped negative, a space after the sign, #
    // in the units place (0.4 gives .40), a suffix, and three decimals.
    for (const auto& c : others)
        EXPECT_EQ(vb::Format(Currency::fromRaw(c.raw), QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.raw << " with \"" << c.format << "\"";
    // -0.0049 rounds to zero but keeps its minus, as the double path does.
    EXPECT_EQ(vb::Format(Currency::fromRaw(-49), "#,##0.00"), "-0.00");
    EXPECT_EQ(vb::Format(Currency::fromRaw(9999950), "#,##0.00"), "1,000.00");
    EXPECT_EQ(vb::Format(Currency::fromRaw(-12345678912345), "#,##0.00"), "-1,234,567,891.23");
    EXPECT_EQ(vb::Format(Currency::fromRaw(INT64_MIN), "0.00"), "-922337203685477.58");
}

// Amounts between literal texts (a balance with its side, a leading currency letter) take the
// short way too: the same text as the general way, which a double of the same amount takes.
TEST(FormatCurrency, AmountsBetweenLiteralsMatchTheGeneralWay)
{
    const qint64 raws[] = {0, 1, 49, 50, -1, -49, -50, 4999, 5000, -5000, 9950, 12345, 9999949, 9999950,
                           -9999950, 123456789, -12345678912345};
    const char* const formats[] = {
        "0.00 \\D\\R ;0.00 \\C\\R ;0.00",
        "0.00 \\D\\T ;0.00 \\K\\T ;0.00",
        "#,##0.00 \\D\\R ;#,##0.00 \\C\\R ;\\N\\i\\l",
        "R#,##0.00",
        "R 0.00 ;(R 0.00)",
        "\"Total: \"#,##0.00\" only\";;",
        "0.00 DT;0.00 KT;0.00",
        "[0.00];<0.00>;",
    };
    for (const char* format : formats) {
        for (const qint64 raw : raws) {
            const QString f = QString::fromUtf8(format);
            // double(raw) / 10000.0 is the same amount as a double, so both paths must agree for
            // every mask that puts literals around the number.
            EXPECT_EQ(vb::Format(Currency::fromRaw(raw), f), vb::Format(double(raw) / 10000.0, f))
                << raw << " with \"" << format << "\"";
        }
    }
}

TEST(FormatInteger, PadsGroupsAndSigns)
{
    EXPECT_EQ(vb::Format(7, "000"), "007");
    EXPECT_EQ(vb::Format(5, "000") + "." + vb::Format(7, "000"), "005.007");
    EXPECT_EQ(vb::Format(qlonglong(1234567), "#,##0"), "1,234,567");
    // The second section prints the negative inside parentheses, without a minus.
    EXPECT_EQ(vb::Format(-42, "0;(0)"), "(42)");
    EXPECT_EQ(vb::Format(0, "0;(0);\\-"), "-");
    // LLONG_MIN, whose magnitude exceeds LLONG_MAX, prints in full both with and without grouping.
    EXPECT_EQ(vb::Format(qlonglong(LLONG_MIN), ""), "-9223372036854775808");
    EXPECT_EQ(vb::Format(qlonglong(LLONG_MIN), "#,##0"), "-9,223,372,036,854,775,808");
}

struct VariantCase
{
    const char* name;
    QVariant value;
    const char* format;
    const char* expected;
};

class FormatVariant : public ::testing::TestWithParam<VariantCase>
{
};

TEST_P(FormatVariant, DispatchesOnType)
{
    const VariantCase& c = GetParam();
    EXPECT_EQ(vb::Format(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected));
}

// Null or invalid variants print empty, and true prints -1. Text that parses as a number takes a
// number mask, 1e3 included, and ISO date text takes a date mask. Text that is neither, text given
// the other kind of mask, and an impossible date all come back unchanged.
const VariantCase variantCases[] = {
    {"Invalid", QVariant(), "0.00", ""},
    {"TypedNull", QVariant(QMetaType::fromType<double>()), "0.00", ""},
    {"NullText", QVariant(QMetaType::fromType<QString>()), "", ""},
    {"Int", QVariant(3), "00", "03"},
    {"LongLong", QVariant(qlonglong(1234567)), "#,##0", "1,234,567"},
    {"Double", QVariant(1234.5), "#,##0.00", "1,234.50"},
    {"Currency", QVariant::fromValue(Currency::fromRaw(12005000)), "R#,##0.00", "R1,200.50"},
    {"TrueIsMinusOne", QVariant(true), "0", "-1"},
    {"False", QVariant(false), "0", "0"},
    {"Date", QVariant(QDate(2006, 2, 28)), "DD/MM/YYYY", "28/02/2006"},
    {"DateTime", QVariant(QDateTime(QDate(2006, 2, 28), QTime(14, 5, 9))), "hh:nn", "14:05"},
    {"NumericText", QVariant(QStringLiteral("1250.5")), "#,##0.00", "1,250.50"},
    {"NumericTextManyDecimals", QVariant(QStringLiteral("2.12345")), "0.0000", "2.1235"},
    {"NumericTextExponent", QVariant(QStringLiteral("1e3")), "0", "1000"},
    {"OtherTextUnchanged", QVariant(QStringLiteral("abc")), "0.00", "abc"},
    {"TextWithoutFormatUnchanged", QVariant(QStringLiteral("007")), "", "007"},
    {"IsoDateText", QVariant(QStringLiteral("2006-02-28")), "yyyymm", "200602"},
    {"IsoDateTimeText", QVariant(QStringLiteral("2006-02-28 14:05:09")), "dd/mm/yyyy hh:nn", "28/02/2006 14:05"},
    {"IsoDateTextWithNumberFormat", QVariant(QStringLiteral("2006-02-28")), "0.00", "2006-02-28"},
    {"BadDateTextUnchanged", QVariant(QStringLiteral("2006-02-30")), "dd/mm/yyyy", "2006-02-30"},
    {"PlainTextWithDateFormat", QVariant(QStringLiteral("abc")), "dd/mm/yyyy", "abc"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormatVariant, ::testing::ValuesIn(variantCases), CaseName());

TEST(FormatRegional, CurrencyFollowsTheRegionalSymbol)
{
    // The symbol is restored afterwards; the default R is what the named Currency cases expect.
    RegionalSettings& regional = RegionalSettings::instance();
    const QString saved = regional.currencySymbol;
    regional.currencySymbol = QStringLiteral("N$");
    EXPECT_EQ(vb::Format(1200.0, "Currency"), "N$1,200.00");
    regional.currencySymbol = saved;
}

} // namespace
