/*
 * Parameterized tests check two clsLanguage methods through the program-wide AppLanguage.
 * GetString splits a bilingual text at its first bar: language 0 gets the first half, and 1, 2 and
 * -1 get the second. AmountInWords spells an amount one digit at a time, in Afrikaans or English.
 * Each test holds a ProgramGlobalsGuard while it changes the language. The last test shows that
 * AmountInWords follows AppLanguage, not the setting of the object it is called on.
 */
#include "CaseName.h"
#include "foundation/Globals.h"
#include "foundation/ProgramGlobalsGuard.h"

#include <gtest/gtest.h>

namespace {

// One GetString case: the bilingual text and the half expected for each language. CaseName uses
// name to label the generated test.
struct GetStringCase
{
    const char* name;
    const char* text;
    const char* afrikaans;
    const char* english;
};

class GetStringTest : public ::testing::TestWithParam<GetStringCase>
{
protected:
    ProgramGlobalsGuard globals;
};

TEST_P(GetStringTest, PicksTheHalfOfTheLanguage)
{
    const GetStringCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    AppLanguage.setLanguage(0);
    EXPECT_EQ(AppLanguage.GetString(text), QString::fromUtf8(c.afrikaans));
    // Every language value tried other than 0 gives the English half, negative ones included.
    for (int english : {1, 2, -1}) {
        AppLanguage.setLanguage(english);
        EXPECT_EQ(AppLanguage.GetString(text), QString::fromUtf8(c.english)) << "language " << english;
    }
    EXPECT_EQ(text, QString::fromUtf8(c.text)); // the argument is not changed
}

// OnlyFirstBarSeparates shows that only the first bar splits the text, so a trailing bar stays in
// the English half. NoBar gives the whole text in both languages.
INSTANTIATE_TEST_SUITE_P(
    Texts, GetStringTest,
    ::testing::Values(GetStringCase{"TwoHalves", "Rekeninge|Accounts", "Rekeninge", "Accounts"},
                      GetStringCase{"OnlyFirstBarSeparates", "Druk kwitansie?|Print receipt|", "Druk kwitansie?",
                                    "Print receipt|"},
                      GetStringCase{"EmptyAfrikaans", "|Page", "", "Page"},
                      GetStringCase{"EmptyEnglish", "Bladsy |", "Bladsy ", ""},
                      GetStringCase{"BarAlone", "|", "", ""},
                      GetStringCase{"NoBar", "Detail", "Detail", "Detail"},
                      GetStringCase{"Empty", "", "", ""}),
    CaseName());

struct WordsCase
{
    const char* name;
    std::int64_t raw; // ten-thousandths
    const char* afrikaans;
    const char* english;
};

class AmountInWordsTest : public ::testing::TestWithParam<WordsCase>
{
protected:
    ProgramGlobalsGuard globals;
};

TEST_P(AmountInWordsTest, SpellsEachDigit)
{
    const WordsCase& c = GetParam();
    const Currency amount = Currency::fromRaw(c.raw);
    AppLanguage.setLanguage(0);
    EXPECT_EQ(AppLanguage.AmountInWords(amount), QString::fromUtf8(c.afrikaans));
    AppLanguage.setLanguage(1);
    EXPECT_EQ(AppLanguage.AmountInWords(amount), QString::fromUtf8(c.english));
}

// Traced: 125000 ten-thousandths is 12.50, giving "One Two" rand and "Five Zero" cents. 70500 is
// 7.05, so the cents keep their leading zero as "Zero Five".
INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountInWordsTest,
    ::testing::Values(WordsCase{"Zero", 0, "Nul Rand Nul Nul sent", "Zero Rand Zero Zero cents"},
                      WordsCase{"Thousand", 10000000, "Een Nul Nul Nul Rand Nul Nul sent",
                                "One Zero Zero Zero Rand Zero Zero cents"},
                      WordsCase{"TwelveFifty", 125000, "Een Twee Rand Vyf Nul sent", "One Two Rand Five Zero cents"},
                      WordsCase{"WithCents", 1234500, "Een Twee Drie Rand Vier Vyf sent",
                                "One Two Three Rand Four Five cents"},
                      WordsCase{"SevenOFive", 70500, "Sewe Rand Nul Vyf sent", "Seven Rand Zero Five cents"}),
    CaseName());

TEST(AmountInWords, ReadsTheProgramWideLanguage)
{
    ProgramGlobalsGuard globals;
    // other is set to English while the global is Afrikaans, and the Afrikaans words come back.
    clsLanguage other;
    other.setLanguage(1);
    AppLanguage.setLanguage(0);
    EXPECT_EQ(other.AmountInWords(Currency::fromWhole(1)), QStringLiteral("Een Rand Nul Nul sent"));
}

} // namespace
