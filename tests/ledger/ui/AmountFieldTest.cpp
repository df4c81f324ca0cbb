/*
 * Tests reading typed amounts under three regional separator settings and the DDCalc amount field
 * built on that reading. Each parse case swaps RegionalSettings' decimal point and group separator
 * in SetUp and restores the saved copy in TearDown, so cases cannot leak settings into one
 * another. An amount's raw value counts ten-thousandths: 83.37 is 833700. The field tests check
 * that bad text leaves the value unchanged and is passed to a refusal notice, which RefusalsNamed
 * captures. They also check that Enter commits the text before the field reports key 13.
 */
#include "CaseName.h"
#include "platform/format/Format.h"
#include "platform/format/ParseAmount.h"
#include "platform/widgets/amount/DDCalc.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The separators of a region: the program's own ("." and ","), a decimal comma with a grouping
// point, and a decimal comma with grouping blanks (a no-break space, as such regions print it).
enum class Region { Point, Comma, Blank };

struct ParseCase
{
    const char* name;
    Region region;
    const char* text;
    bool valid;
    // Expected Currency::raw() in ten-thousandths; ignored when valid is false.
    qint64 raw;
};

class AmountParse : public ::testing::TestWithParam<ParseCase>
{
protected:
    void SetUp() override
    {
        // A copy taken before any change, so TearDown can restore every field.
        m_saved = RegionalSettings::instance();
        RegionalSettings& rs = RegionalSettings::instance();
        switch (GetParam().region) {
        // The program's own separators are whatever the settings already hold, so nothing is
        // changed.
        case Region::Point:
            break;
        case Region::Comma:
            rs.decimalPoint = u',';
            rs.groupSeparator = u'.';
            break;
        case Region::Blank:
            rs.decimalPoint = u',';
            // U+00A0, the no-break space used for grouping in a Blank region.
            rs.groupSeparator = QChar(0x00A0);
            break;
        }
    }
    void TearDown() override { RegionalSettings::instance() = m_saved; }

    RegionalSettings m_saved;
};

TEST_P(AmountParse, ReadsTypedAmounts)
{
    const ParseCase& c = GetParam();
    const std::optional<Currency> v = ParseAmount(QString::fromUtf8(c.text));
    ASSERT_EQ(v.has_value(), c.valid) << c.text;
    if (c.valid) {
        EXPECT_EQ(v->raw(), c.raw);
    }
}

// Fourteen nines at four decimal places: raw 999999999999999 reads as 99,999,999,999.9999.
constexpr qint64 Max = 999'999'999'999'999; // 99,999,999,999.9999, the most a file keeps

INSTANTIATE_TEST_SUITE_P(
    Texts, AmountParse,
    ::testing::Values(
        ParseCase{"Plain", Region::Point, "1000", true, 10000000}, ParseCase{"Decimals", Region::Point, "83.37", true, 833700},
        ParseCase{"Grouped", Region::Point, "1,200.50", true, 12005000},
        ParseCase{"Negative", Region::Point, "-150", true, -1500000},
        ParseCase{"CurrencySymbol", Region::Point, "R 99.99", true, 999900},
        ParseCase{"Blanks", Region::Point, " 12 ", true, 120000},
        ParseCase{"FiveDecimalsRoundUp", Region::Point, "0.00005", true, 1},
        ParseCase{"Letters", Region::Point, "12abc", false, 0}, ParseCase{"Empty", Region::Point, "", false, 0},
        ParseCase{"SignOnly", Region::Point, "-", false, 0}, ParseCase{"TwoPoints", Region::Point, "1.2.3", false, 0},
        // A group separator stands only between groups of three digits.
        ParseCase{"GroupedThousands", Region::Point, "2,400", true, 24000000},
        ParseCase{"GroupedMillions", Region::Point, "1,234,567.89", true, 12345678900},
        ParseCase{"CommaBeforeTwoDigits", Region::Point, "12,50", false, 0},
        ParseCase{"CommaBeforeOneDigit", Region::Point, "1,5", false, 0},
        ParseCase{"CommaBeforeFourDigits", Region::Point, "1,2345", false, 0},
        ParseCase{"GroupOfTwoInside", Region::Point, "1,23,456", false, 0},
        ParseCase{"FirstGroupOfFour", Region::Point, "1234,567", false, 0},
        ParseCase{"LeadingComma", Region::Point, ",500", false, 0},
        ParseCase{"TrailingComma", Region::Point, "500,", false, 0},
        ParseCase{"CommaInDecimals", Region::Point, "1.234,5", false, 0},
        ParseCase{"BlankBetweenDigits", Region::Point, "1 2", false, 0},
        // Nothing a file cannot keep.
        ParseCase{"Largest", Region::Point, "99,999,999,999.9999", true, Max},
        ParseCase{"LargestNegative", Region::Point, "-99999999999.9999", true, -Max},
        ParseCase{"OneCentTooMuch", Region::Point, "100000000000", false, 0},
        ParseCase{"RoundsPastTheLargest", Region::Point, "99999999999.99995", false, 0},
        ParseCase{"NineHundredTrillion", Region::Point, "900000000000000", false, 0},
        ParseCase{"TwentyDigits", Region::Point, "99999999999999999999", false, 0},
        // A region with a decimal comma.
        ParseCase{"CommaDecimal", Region::Comma, "12,50", true, 125000},
        ParseCase{"CommaDecimalOneDigit", Region::Comma, "1,5", true, 15000},
        ParseCase{"PointGrouped", Region::Comma, "1.234,56", true, 12345600},
        ParseCase{"PointThousands", Region::Comma, "2.400", true, 24000000},
        ParseCase{"PointBeforeTwoDigits", Region::Comma, "12.50", false, 0},
        ParseCase{"TwoCommas", Region::Comma, "1,2,3", false, 0},
        ParseCase{"BlankGrouped", Region::Blank, "1 234,56", true, 12345600},
        ParseCase{"NoBreakSpaceGrouped", Region::Blank, "1\u00a0234\u00a0567,5", true, 12345675000},
        ParseCase{"BlankBeforeTwoDigits", Region::Blank, "12 50", false, 0},
        ParseCase{"PointInBlankRegion", Region::Blank, "12.50", false, 0}),
    CaseName());

// Records what the fields refuse, instead of the program's warning, while alive.
class RefusalsNamed
{
public:
    // setRefusalNotice returns the notice it replaces, which is kept for the destructor. m_named
    // is declared first, so it exists before the lambda can be called.
    RefusalsNamed() : m_programs(DDCalc::setRefusalNotice([this](const QString& typed) { m_named << typed; })) {}
    // Puts the earlier notice back, so other tests see the program's normal warning.
    ~RefusalsNamed() { DDCalc::setRefusalNotice(m_programs); }
    const QStringList& named() const { return m_named; }

private:
    QStringList m_named;
    DDCalc::RefusalNotice m_programs;
};

TEST(AmountField, ShowsValueInItsFormatAndKeepsItOnBadText)
{
    RefusalsNamed refusals;
    DDCalc field;
    field.setValue(Currency::fromWhole(1000));
    // Values show with two decimals and no grouping.
    EXPECT_EQ(field.text(), QStringLiteral("1000.00"));
    field.setText(QStringLiteral("250.5"));
    EXPECT_TRUE(field.commitText());
    EXPECT_EQ(field.Value(), Currency::fromRaw(2505000));
    // After a commit the text is rewritten in the field's format: 250.5 shows as 250.50.
    EXPECT_EQ(field.text(), QStringLiteral("250.50"));
    field.setText(QStringLiteral("not money"));
    EXPECT_FALSE(field.commitText());
    // A refused text leaves the value as it was, puts its formatted text back and hands the typed
    // text to the notice.
    EXPECT_EQ(field.Value(), Currency::fromRaw(2505000));
    EXPECT_EQ(field.text(), QStringLiteral("250.50"));
    EXPECT_EQ(refusals.named(), QStringList{"not money"});
}

// A text that is no amount keeps the value and is named through the notice, whether the field
// is left or Enter is pressed; an emptied field shows its amount again without a word.
TEST(AmountField, RefusedTextIsNamedAndChangesNothing)
{
    RefusalsNamed refusals;
    DDCalc field;
    field.setValue(Currency::fromWhole(5));
    // In the program's own separators a comma before two digits is no grouping, so 12,50 is
    // refused.
    field.setText(QStringLiteral("12,50"));
    EXPECT_FALSE(field.commitText());
    EXPECT_EQ(field.Value(), Currency::fromWhole(5));
    field.setText(QStringLiteral("100000000000"));
    // Enter commits as leaving the field does: the too-large amount is refused and 5.00 shown
    // again.
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.Value(), Currency::fromWhole(5));
    EXPECT_EQ(field.text(), QStringLiteral("5.00"));
    field.setText(QString());
    // An emptied field commits without a refusal and is not named.
    EXPECT_TRUE(field.commitText());
    field.setText(QStringLiteral("2,400"));
    EXPECT_TRUE(field.commitText());
    EXPECT_EQ(refusals.named(), (QStringList{"12,50", "100000000000"}));
    EXPECT_EQ(field.Value(), Currency::fromWhole(2400));
    // 2,400 is read as grouped thousands, so the value is 2400.
    EXPECT_EQ(field.text(), QStringLiteral("2400.00"));
}

TEST(AmountField, EnterTakesTheTextThenReportsCharacter13)
{
    DDCalc field;
    QSignalSpy keys(&field, &DDCalc::KeyPress);
    field.setText(QStringLiteral("42"));
    // Enter commits "42" before KeyPress fires, so the value is already 42 when the signal is
    // seen.
    QTest::keyClick(&field, Qt::Key_Return);
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), 13);
    EXPECT_EQ(field.Value(), Currency::fromWhole(42));
}

} // namespace
