/*
 * Checks how clsAccount reads typed account numbers. StandardForm turns a group and minor part,
 * each 0 to 999, into "ggg.mmm", or returns empty text when it refuses. Each part is read as a
 * number, with blanks dropped, trailing letters ending it, &H and &O prefixes, exponents and
 * half-to-even rounding. IsValidAccNo must agree with StandardForm on every case. The other tests
 * cover splitting, joining and finding the header of a child's group.
 */
#include "CaseName.h"
#include "ledger/clsAccount.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase
{
    const char* name;
    const char* input;
    // An empty string marks input that must be refused; the test compares the first character with
    // '\0' to pick the expected validity.
    const char* standard; // "" = invalid
};

// Lets gtest print a failing parameter by its case name instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const NumberCase& c) { return os << c.name; }

class StandardFormTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(StandardFormTest, NormalisesOrRefuses)
{
    const NumberCase& c = GetParam();
    clsAccount acc;
    EXPECT_EQ(acc.StandardForm(QString::fromUtf8(c.input)), QString::fromUtf8(c.standard)) << c.input;
    EXPECT_EQ(acc.IsValidAccNo(QString::fromUtf8(c.input)), *c.standard != '\0') << c.input;
}

// Worked rounding cases: in "1.2.5" the minor text "2.5" rounds to even, 2; in "1.3.5" the text
// "3.5" rounds to 4. Any part above 999 or below 0 makes the whole number invalid.
const NumberCase NumberCases[] = {
    {"ShortParts", "2.7", "002.007"},
    {"AlreadyStandard", "002.007", "002.007"},
    {"EmptyMinor", "2.", "002.000"},
    {"BlanksAroundParts", " 2 . 7 ", "002.007"},
    {"TabsAndBlanksAround", "\t002\t.\t007 ", "002.007"},
    {"NoPoint", "27", ""},
    {"PointFirst", ".7", ""},
    {"Empty", "", ""},
    {"GroupTooBig", "1000.1", ""},
    {"MinorTooBig", "1.1000", ""},
    {"NegativeGroup", "-1.5", ""},
    {"NegativeMinor", "1.-5", ""},
    {"HugeGroup", "99999.1", ""},
    {"OverflowingGroup", "1e300.1", ""},
    {"LettersAreZero", "abc.def", "000.000"},
    {"LettersEndTheNumber", "12abc.3x", "012.003"},
    {"BlankInsidePart", "1 2.3", "012.003"},
    {"SecondPointInMinorRoundsDown", "1.2.5", "001.002"},
    {"SecondPointInMinorRoundsToEven", "1.3.5", "001.004"},
    {"HexPart", "&H10.1", "016.001"},
    {"OctalPart", "&O10.1", "008.001"},
    {"ExponentPart", "1E2.1", "100.001"},
    {"Root", "1.0", "001.000"},
    {"Highest", "999.999", "999.999"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StandardFormTest, ::testing::ValuesIn(NumberCases),
                         CaseName());

TEST(AccountNumbers, BreakApartFillsBothParts)
{
    clsAccount acc;
    int parts[2] = {-1, -1};
    ASSERT_TRUE(acc.BreakApart(QStringLiteral("12.345"), parts));
    EXPECT_EQ(parts[0], 12);
    EXPECT_EQ(parts[1], 345);

    // A refused number leaves the array as it was; only the first slot is checked.
    int untouched[2] = {-1, -1};
    EXPECT_FALSE(acc.BreakApart(QStringLiteral("1000.1"), untouched));
    EXPECT_EQ(untouched[0], -1);
}

TEST(AccountNumbers, Combine)
{
    clsAccount acc;
    EXPECT_EQ(acc.Combine(5, 7), QStringLiteral("005.007"));
    EXPECT_EQ(acc.Combine(0, 0), QStringLiteral("000.000"));
    EXPECT_EQ(acc.Combine(999, 999), QStringLiteral("999.999"));
    // Either part outside 0 to 999 gives an empty string, not a clamped number.
    EXPECT_EQ(acc.Combine(5, 1000), QString());
    EXPECT_EQ(acc.Combine(1000, 5), QString());
    EXPECT_EQ(acc.Combine(-1, 5), QString());
}

TEST(AccountNumbers, ParentOf)
{
    clsAccount acc;
    EXPECT_EQ(acc.ParentOf(QStringLiteral("002.005")), QStringLiteral("002.000"));
    EXPECT_EQ(acc.ParentOf(QStringLiteral("2.5")), QStringLiteral("002.000"));
    // A header, with minor 0, has no parent, and neither does text that does not parse.
    EXPECT_EQ(acc.ParentOf(QStringLiteral("002.000")), QString());
    EXPECT_EQ(acc.ParentOf(QStringLiteral("001.000")), QString());
    EXPECT_EQ(acc.ParentOf(QStringLiteral("25")), QString());
    EXPECT_EQ(acc.ParentOf(QString()), QString());
}

} // namespace
