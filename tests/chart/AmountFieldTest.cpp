/*
 * Checks the amount parser against typed texts, and the DDCalc field that shows and takes amounts.
 * The parameterised cases pass each string through ParseAmount and compare the raw integer of the
 * result. The field tests set a value or a text, commit it, and read back both the stored value
 * and the text the field shows.
 */
#include "platform/format/ParseAmount.h"
#include "platform/widgets/amount/DDCalc.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One typed text, whether the parser takes it, and the raw value expected. Raw counts
// ten-thousandths, so 83.37 gives 833700, and 0.00005 is half of one raw unit and rounds up to 1.
struct ParseCase
{
    const char* name;
    const char* text;
    bool valid;
    qint64 raw;
};

class AmountParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(AmountParse, ReadsTypedAmounts)
{
    const ParseCase& c = GetParam();
    const std::optional<Currency> v = ParseAmount(QString::fromUtf8(c.text));
    ASSERT_EQ(v.has_value(), c.valid);
    if (c.valid) {
        EXPECT_EQ(v->raw(), c.raw);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AmountParse,
    ::testing::Values(ParseCase{"Plain", "1000", true, 10000000}, ParseCase{"Decimals", "83.37", true, 833700},
                      ParseCase{"Grouped", "1,200.50", true, 12005000}, ParseCase{"Negative", "-150", true, -1500000},
                      ParseCase{"CurrencySymbol", "R 99.99", true, 999900}, ParseCase{"Blanks", " 12 ", true, 120000},
                      ParseCase{"FiveDecimalsRoundUp", "0.00005", true, 1}, ParseCase{"Letters", "12abc", false, 0},
                      ParseCase{"Empty", "", false, 0}, ParseCase{"SignOnly", "-", false, 0},
                      ParseCase{"TwoPoints", "1.2.3", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A commit that fails leaves both the value and its shown text at the last good ones, here 250.50.
TEST(AmountField, ShowsValueInItsFormatAndKeepsItOnBadText)
{
    DDCalc field;
    field.setValue(Currency::fromWhole(1000));
    EXPECT_EQ(field.text(), QStringLiteral("1000.00"));
    field.setText(QStringLiteral("250.5"));
    EXPECT_TRUE(field.commitText());
    EXPECT_EQ(field.Value(), Currency::fromRaw(2505000));
    EXPECT_EQ(field.text(), QStringLiteral("250.50"));
    field.setText(QStringLiteral("not money"));
    EXPECT_FALSE(field.commitText());
    EXPECT_EQ(field.Value(), Currency::fromRaw(2505000));
    EXPECT_EQ(field.text(), QStringLiteral("250.50"));
}

TEST(AmountField, EnterTakesTheTextThenReportsCharacter13)
{
    DDCalc field;
    QSignalSpy keys(&field, &DDCalc::KeyPress);
    field.setText(QStringLiteral("42"));
    QTest::keyClick(&field, Qt::Key_Return);
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), 13);
    EXPECT_EQ(field.Value(), Currency::fromWhole(42));
}

} // namespace
