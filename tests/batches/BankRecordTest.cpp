/*
 * Checks BankRecord, which lays a transaction's values out as one 207-byte bank line of 17 fixed
 * fields ending in CR LF. It also decides whether that line may go to the bank and gives the
 * reason when it may not. member() gives values that all fit, and each parameterised suite changes
 * one value and checks one thing. That is the bytes at a field's 1-based position, the Misfit from
 * Check, the text from Reason, or what Pad makes of one string. Text is written one byte per
 * character in Windows-1252, with "?" for any character the page lacks.
 */
#include "CaseName.h"
#include "batches/BankRecord.h"
#include "foundation/Globals.h"
#include "platform/format/Windows1252.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <functional>

namespace {

BankRecord::Values member()
{
    // Every field is filled and fits, so Check gives None; the first expected line is worked out
    // from these values.
    BankRecord::Values v;
    v.memberNo = QStringLiteral("10234");
    v.memberName = QStringLiteral("Jan van der Merwe");
    v.accountName = QStringLiteral("J VAN DER MERWE");
    v.accountNo = QStringLiteral("62012345678");
    v.branchCode = QStringLiteral("250655");
    v.accountType = QStringLiteral("CH");
    v.description = QStringLiteral("NG Gemeente Varnhol");
    v.nominatedCode = QStringLiteral("5");
    // 150 whole units, which the line writes as 15000 cents.
    v.amount = Currency::fromWhole(150);
    v.runDate = QDate(2024, 3, 1);
    return v;
}

// Worked out by hand, field by field.
TEST(BankRecordLine, MemberWithEveryValueLaidOut)
{
    // Field 1 is right-aligned with blanks to 16, so five digits get eleven blanks. 15000 cents
    // are zero-filled to 11 digits in field 11 and again in field 13. Code 5 becomes 05.
    const QByteArray expected = "           10234"                  // 1: right, blanks
                                "A"                                 // 2
                                "Jan van der Merwe             "    // 3: 30, left
                                "J VAN DER MERWE               "    // 4: 30, left
                                "0000062012345678"                  // 5: 16, right, zeros
                                "          "                        // 6: 10 blanks
                                "250655"                            // 7
                                "C"                                 // 8: first character
                                "NG Gemeente Varnhol "              // 9: 20, left
                                "05"                                // 10
                                "00000015000"                       // 11: cents
                                "           "                       // 12: 11 blanks
                                "00000015000"                       // 13: cents again
                                "                      "            // 14: 22 blanks
                                "20240301"                          // 15
                                "        "                          // 16: 8 blanks
                                "01"                                // 17
                                "\r\n";
    // 16+1+30+30+16+10+6+1+20+2+11+11+11+22+8+8+2 = 205, plus CR LF, gives 207.
    ASSERT_EQ(expected.size(), 207);
    const BankRecord r(member());
    EXPECT_EQ(r.Check(), BankRecord::Misfit::None);
    EXPECT_EQ(r.Line(), expected);
}

TEST(BankRecordLine, NoMemberNegativeAmountAndNoDescription)
{
    BankRecord::Values v;
    // -150 becomes -15000 cents, zero-filled before the sign to 00000-15000. Empty text fields are
    // all blanks, the account number is all zeros and an empty code gives 00.
    v.amount = Currency::fromWhole(-150);
    v.runDate = QDate(2025, 12, 31);
    const QByteArray expected = "                "                  // 1
                                "A"                                 // 2
                                "                              "    // 3
                                "                              "    // 4
                                "0000000000000000"                  // 5: sixteen zeros
                                "          "                        // 6
                                "      "                            // 7
                                " "                                 // 8
                                "                    "              // 9
                                "00"                                // 10
                                "00000-15000"                       // 11: the sign inside the field
                                "           "                       // 12
                                "00000-15000"                       // 13
                                "                      "            // 14
                                "20251231"                          // 15
                                "        "                          // 16
                                "01"                                // 17
                                "\r\n";
    ASSERT_EQ(expected.size(), 207);
    const BankRecord r(v);
    EXPECT_EQ(r.Check(), BankRecord::Misfit::NoMember) << "laid out, but never written for the bank";
    EXPECT_EQ(r.Line(), expected);
}

TEST(BankRecordLine, OverLongTextsKeepTheirLeftPartAndAccentsAreOneByte)
{
    BankRecord::Values v = member();
    // Over-long texts keep their left part even in a right-aligned field, so 18 characters leave
    // ABCDEFGHIJKLMNOP.
    v.memberNo = QStringLiteral("ABCDEFGHIJKLMNOPQR");                          // 18
    // Each accented letter becomes one Windows-1252 byte, so the cut falls after 30 characters,
    // not 30 UTF-8 bytes.
    v.memberName = QStringLiteral("Bêrend Müller-Ødegård van Zyl ná Ëlize");     // 38
    // Tab and newline become "?", the euro sign 0x80 and the Han character "?"; the emoji lies
    // past the 30th character and is cut away.
    v.accountName = QStringLiteral("Tab\there, line\nbreak, € and 漢 and 😀 end"); // cut at 30
    v.description = QStringLiteral("Gemeente Noord-Oos Varnhol");               // 27
    const QByteArray expected = QByteArray("ABCDEFGHIJKLMNOP" "A")
        + QByteArray("B\xEArend M\xFCller-\xD8" "deg\xE5rd van Zyl ")
        + QByteArray("Tab?here, line?break, \x80 and ? ")
        + QByteArray("0000062012345678" "          " "250655" "C")
        + QByteArray("Gemeente Noord-Oos V")
        + QByteArray("05" "00000015000" "           " "00000015000" "                      " "20240301" "        " "01\r\n");
    ASSERT_EQ(expected.size(), 207);
    EXPECT_EQ(BankRecord(v).Line(), expected);
}

// ---- Pad ----

struct PadCase
{
    const char* name;
    const char* in;
    // 0 pads after the text; any other value pads before it.
    int align;
    int size;
    // Only its first character is used.
    const char* fill;
    const char* out;
};

class PadTest : public testing::TestWithParam<PadCase>
{
};

TEST_P(PadTest, PlacesFillsAndCuts)
{
    const PadCase& c = GetParam();
    EXPECT_EQ(BankRecord::Pad(QString::fromUtf8(c.in), c.align, c.size, QString::fromUtf8(c.fill)), QString::fromUtf8(c.out));
}

// A text longer than the field keeps its first size characters in either alignment; an empty text
// is all fill, and size 0 gives an empty string.
const PadCase padCases[] = {
    {"LeftFillsAfter", "ab", 0, 5, " ", "ab   "},
    {"RightFillsBefore", "ab", 1, 5, "0", "000ab"},
    {"AnyNonZeroAlignIsRight", "ab", -7, 4, "*", "**ab"},
    {"FirstCharacterOfFillOnly", "7", 1, 3, "0x", "007"},
    {"ExactWidthUnchanged", "abcde", 1, 5, "0", "abcde"},
    {"OverLongKeepsLeftPartInLeftField", "abcdefg", 0, 5, " ", "abcde"},
    {"OverLongKeepsLeftPartInRightField", "abcdefg", 1, 5, "0", "abcde"},
    {"EmptyIsAllFill", "", 1, 4, "0", "0000"},
    {"BlankFieldFromOneBlank", " ", 0, 11, " ", "           "},
    {"ZeroWidthIsEmpty", "abc", 0, 0, " ", ""},
};

INSTANTIATE_TEST_SUITE_P(BankRecord, PadTest, testing::ValuesIn(padCases),
                         CaseName());

// ---- one field at a time ----

struct FieldCase
{
    const char* name;
    std::function<void(BankRecord::Values&)> change;
    // Taken from position - 1 in the line.
    int position; // counted from 1, as the bank lays the line out
    QByteArray expected;
};

class FieldTest : public testing::TestWithParam<FieldCase>
{
};

TEST_P(FieldTest, IsPlacedInItsPositions)
{
    const FieldCase& c = GetParam();
    BankRecord::Values v = member();
    // Only the one value the case changes differs from member().
    c.change(v);
    const BankRecord r(v);
    const QByteArray line = r.Line();
    ASSERT_EQ(line.size(), 207);
    EXPECT_TRUE(line.endsWith("\r\n"));
    EXPECT_EQ(line.mid(c.position - 1, c.expected.size()), c.expected);
}

// Positions follow the field widths: member name 18, holder 48, account number 78, branch 104,
// type 110, description 111, code 131, amount 133 and again 155, run date 188. A combining
// circumflex after e is written as the single byte of ê, and 0.07 is 7 cents.
const FieldCase fieldCases[] = {
    {"MemberNoOf5GetsElevenBlanks", [](auto& v) { v.memberNo = QStringLiteral("12345"); }, 1, "           12345A"},
    {"MemberNoOf16Unchanged", [](auto& v) { v.memberNo = QStringLiteral("1234567890123456"); }, 1, "1234567890123456A"},
    {"MemberNameCutTo30", [](auto& v) { v.memberName = QString(40, u'n'); }, 18, QByteArray(30, 'n') + "J VAN"},
    {"HolderCutTo30", [](auto& v) { v.accountName = QString(31, u'h'); }, 48, QByteArray(30, 'h') + "00000"},
    {"AccountNoOf11GetsFiveZeros", [](auto& v) { v.accountNo = QStringLiteral("12345678901"); }, 78,
     "0000012345678901          "},
    {"AccountNoOf16Unchanged", [](auto& v) { v.accountNo = QStringLiteral("9999999999999999"); }, 78, "9999999999999999 "},
    {"ShortBranchFilledWithBlanks", [](auto& v) { v.branchCode = QStringLiteral("632"); }, 104, "632   C"},
    {"AccountTypeKeepsFirstCharacter", [](auto& v) { v.accountType = QStringLiteral("CH"); }, 110, "CNG"},
    {"NoAccountTypeIsBlank", [](auto& v) { v.accountType.clear(); }, 110, " NG"},
    {"DescriptionCutTo20", [](auto& v) { v.description = QStringLiteral("NG Gemeente Varnhol-Oos"); }, 111,
     "NG Gemeente Varnhol-05"},
    {"EmptyDescriptionIs20Blanks", [](auto& v) { v.description.clear(); }, 111, "                    05"},
    {"NominatedCode5Gives05", [](auto& v) { v.nominatedCode = QStringLiteral("5"); }, 131, "05"},
    {"NominatedCode0Gives00", [](auto& v) { v.nominatedCode = QStringLiteral("0"); }, 131, "00"},
    {"EmptyNominatedCodeGives00", [](auto& v) { v.nominatedCode.clear(); }, 131, "00"},
    {"NominatedCodeOf2Unchanged", [](auto& v) { v.nominatedCode = QStringLiteral("42"); }, 131, "42"},
    {"AmountInCentsTwice", [](auto& v) { v.amount = Currency::fromWhole(150); }, 133,
     "00000015000           00000015000"},
    {"NegativeAmountKeepsSignInsideField", [](auto& v) { v.amount = Currency::fromWhole(-150); }, 133,
     "00000-15000           00000-15000"},
    {"CentsOnly", [](auto& v) { v.amount = *Currency::parse(u"0.07"); }, 133, "00000000007"},
    {"ZeroAmount", [](auto& v) { v.amount = Currency(); }, 155, "00000000000"},
    {"LargestAmountOfElevenDigits", [](auto& v) { v.amount = *Currency::parse(u"999999999.99"); }, 133,
     "99999999999"},
    {"RunDateWithoutSeparators", [](auto& v) { v.runDate = QDate(2024, 3, 1); }, 188, "20240301        01"},
    {"AccentIsOneByte", [](auto& v) { v.memberName = QStringLiteral("ê"); }, 18, "\xEA "},
    {"DecomposedAccentIsOneByte", [](auto& v) { v.memberName = QStringLiteral("e\u0302x"); }, 18, "\xEAx "},
    {"EuroIsByte80", [](auto& v) { v.memberName = QStringLiteral("€"); }, 18, "\x80 "},
    {"HighTableCharacters", [](auto& v) { v.memberName = QStringLiteral("Šœ‘’“”–—™Ÿ"); }, 18,
     "\x8A\x9C\x91\x92\x93\x94\x96\x97\x99\x9F "},
    {"OutsideThePageIsQuestionMark", [](auto& v) { v.memberName = QStringLiteral("Ā漢"); }, 18, "?? "},
    {"CharacterBeyondBmpIsOneQuestionMark", [](auto& v) { v.memberName = QStringLiteral("a😀b"); }, 18, "a?b "},
    {"LineBreakInNameIsQuestionMark", [](auto& v) { v.memberName = QStringLiteral("Jan\r\nSmit"); }, 18, "Jan??Smit "},
    {"TabIsQuestionMark", [](auto& v) { v.accountName = QStringLiteral("J\tS"); }, 48, "J?S "},
    {"C1ControlIsQuestionMark", [](auto& v) { v.memberName = QStringLiteral("a\u0085b"); }, 18, "a?b "},
    {"DeleteIsQuestionMark", [](auto& v) { v.description = QStringLiteral("a\u007Fb"); }, 111, "a?b "},
    {"LatinOneKept", [](auto& v) { v.memberName = QStringLiteral("\u00A0ÿ"); }, 18, "\xA0\xFF "},
};

INSTANTIATE_TEST_SUITE_P(BankRecord, FieldTest, testing::ValuesIn(fieldCases),
                         CaseName());

// ---- values that would reach the bank wrong ----

struct MisfitCase
{
    const char* name;
    std::function<void(BankRecord::Values&)> change;
    // The Misfit that Check must return after the change.
    BankRecord::Misfit misfit;
};

class MisfitTest : public testing::TestWithParam<MisfitCase>
{
};

TEST_P(MisfitTest, IsFound)
{
    BankRecord::Values v = member();
    GetParam().change(v);
    EXPECT_EQ(BankRecord(v).Check(), GetParam().misfit);
}

using M = BankRecord::Misfit;

// Blank text counts as missing bank details, and only ASCII digits count as digits, so
// Arabic-Indic or full-width digits are refused. Names may hold any character, but a member number
// or account type outside the page is refused. The code must be empty or one or two ASCII digits.
// The amount in cents, sign included, must fit 11 characters and leave no fraction of a cent:
// -99999999.99 is -9999999999 (11 characters), -999999999.99 is 12.
const MisfitCase misfitCases[] = {
    {"NoLines", [](auto& v) { v.withoutLines = true; }, M::NoLines},
    {"NoMember", [](auto& v) { v = BankRecord::Values{.amount = v.amount, .runDate = v.runDate}; }, M::NoMember},
    {"NoAccountNo", [](auto& v) { v.accountNo.clear(); }, M::NoBankDetails},
    {"BlankAccountNo", [](auto& v) { v.accountNo = QStringLiteral("   "); }, M::NoBankDetails},
    {"NoBranch", [](auto& v) { v.branchCode.clear(); }, M::NoBankDetails},
    {"NoHolder", [](auto& v) { v.accountName = QStringLiteral(" "); }, M::NoBankDetails},
    {"NoAccountType", [](auto& v) { v.accountType.clear(); }, M::NoBankDetails},
    {"LetterInAccountNo", [](auto& v) { v.accountNo = QStringLiteral("6201234567A"); }, M::AccountNoNotDigits},
    {"BlankInAccountNo", [](auto& v) { v.accountNo = QStringLiteral("620 1234567"); }, M::AccountNoNotDigits},
    {"DashInAccountNo", [](auto& v) { v.accountNo = QStringLiteral("620-1234567"); }, M::AccountNoNotDigits},
    {"ArabicIndicDigitsInAccountNo", [](auto& v) { v.accountNo = QStringLiteral("620\u0661\u0662\u0663"); },
     M::AccountNoNotDigits},
    {"FullWidthDigitsInAccountNo", [](auto& v) { v.accountNo = QStringLiteral("\uFF16\uFF12\uFF10"); },
     M::AccountNoNotDigits},
    {"AccountNoOf17", [](auto& v) { v.accountNo = QStringLiteral("12345678901234567"); }, M::AccountNo},
    {"LetterInBranch", [](auto& v) { v.branchCode = QStringLiteral("25O655"); }, M::BranchNotDigits},
    {"TrailingBlankInBranch", [](auto& v) { v.branchCode = QStringLiteral("250655 "); }, M::BranchNotDigits},
    {"BranchOf7", [](auto& v) { v.branchCode = QStringLiteral("1234567"); }, M::BranchCode},
    // The names are only printed on statements: an odd character there is written as "?".
    {"NameOutsideThePage", [](auto& v) { v.memberName = QStringLiteral("Zo\u0142a Nowak"); }, M::None},
    {"NameBeyondThePlane", [](auto& v) { v.memberName = QStringLiteral("Jan \U0001F600"); }, M::None},
    {"LineBreakInHolder", [](auto& v) { v.accountName = QStringLiteral("J\nSMIT"); }, M::None},
    {"TabInHolder", [](auto& v) { v.accountName = QStringLiteral("J\tSMIT"); }, M::None},
    {"AccountTypeOutsideThePage", [](auto& v) { v.accountType = QStringLiteral("\u0108"); }, M::Characters},
    {"MemberNoOutsideThePage", [](auto& v) { v.memberNo = QStringLiteral("\u4E00\u4E8C"); }, M::Characters},
    {"NominatedCode123", [](auto& v) { v.nominatedCode = QStringLiteral("123"); }, M::NominatedCode},
    // The field holds what the account window lets be typed: one or two digits, or none.
    {"NominatedCodeMinusOne", [](auto& v) { v.nominatedCode = QStringLiteral("-1"); }, M::NominatedCode},
    {"NominatedCodeLetters", [](auto& v) { v.nominatedCode = QStringLiteral("ab"); }, M::NominatedCode},
    {"NominatedCodeFraction", [](auto& v) { v.nominatedCode = QStringLiteral("1.5"); }, M::NominatedCode},
    {"NominatedCodeLeadingBlank", [](auto& v) { v.nominatedCode = QStringLiteral(" 7"); }, M::NominatedCode},
    {"NominatedCodeTrailingBlank", [](auto& v) { v.nominatedCode = QStringLiteral("7 "); }, M::NominatedCode},
    {"NominatedCode100", [](auto& v) { v.nominatedCode = QStringLiteral("100"); }, M::NominatedCode},
    {"NominatedCodeArabicDigit", [](auto& v) { v.nominatedCode = QStringLiteral("\u0667"); }, M::NominatedCode},
    {"NominatedCode7", [](auto& v) { v.nominatedCode = QStringLiteral("7"); }, M::None},
    {"NominatedCode07", [](auto& v) { v.nominatedCode = QStringLiteral("07"); }, M::None},
    {"NominatedCode0", [](auto& v) { v.nominatedCode = QStringLiteral("0"); }, M::None},
    {"NominatedCodeEmpty", [](auto& v) { v.nominatedCode.clear(); }, M::None},
    {"FractionOfCent", [](auto& v) { v.amount = *Currency::parse(u"1.005"); }, M::FractionOfCent},
    {"NegativeFractionOfCent", [](auto& v) { v.amount = *Currency::parse(u"-0.0001"); }, M::FractionOfCent},
    {"TwelveDigitsOfCents", [](auto& v) { v.amount = *Currency::parse(u"1000000000.00"); }, M::AmountTooLong},
    {"SignMakesTwelve", [](auto& v) { v.amount = *Currency::parse(u"-999999999.99"); }, M::AmountTooLong},
    {"NegativeOfElevenFits", [](auto& v) { v.amount = *Currency::parse(u"-99999999.99"); }, M::None},
    {"FullWidthsFit",
     [](auto& v) {
         // Exactly the widths of the account number (16), branch (6) and code (2) fit.
         v.accountNo = QString(16, u'1');
         v.branchCode = QString(6, u'2');
         v.nominatedCode = QStringLiteral("99");
     },
     M::None},
    {"LongNamesAreCutNotRefused",
     [](auto& v) {
         // Texts longer than their fields are cut, not refused: a 20-digit member number, a
         // 60-character name, a 30-character description and a seven-letter account type, of which
         // only S is written.
         v.memberNo = QString(20, u'1');
         v.memberName = QString(60, u'n');
         v.description = QString(30, u'd');
         v.accountType = QStringLiteral("SAVINGS");
     },
     M::None},
    // What the field cuts away never reaches the bank.
    {"OddCharacterBeyondTheFieldIsCutAway", [](auto& v) { v.memberName = QString(30, u'n') + QStringLiteral("\u0142"); },
     M::None},
    {"AccentsOfThePageFit", [](auto& v) { v.memberName = QStringLiteral("B\u00EArend M\u00FCller \u20AC"); }, M::None},
    {"DecomposedAccentFits", [](auto& v) { v.memberName = QStringLiteral("Be\u0302rend"); }, M::None},
    {"ShortBranchFits", [](auto& v) { v.branchCode = QStringLiteral("632"); }, M::None},
};

INSTANTIATE_TEST_SUITE_P(BankRecord, MisfitTest, testing::ValuesIn(misfitCases),
                         CaseName());

// A name written with "?" is told; one the page holds, or whose odd character is cut away, is not.
TEST(BankRecordNames, ChangedOnlyWhereTheLineShowsAQuestionMark)
{
    // Each change, and whether NamesChanged should then be true. Only the member name and the
    // account holder count, and only when a "?" lands inside the field: the ł after 30 n's is cut
    // away, and a description holding ł does not count.
    const std::pair<std::function<void(BankRecord::Values&)>, bool> cases[] = {
        {[](auto&) {}, false},
        {[](auto& v) { v.memberName = QStringLiteral("B\u00EArend \u20AC"); }, false},
        {[](auto& v) { v.memberName = QStringLiteral("Zo\u0142a"); }, true},
        {[](auto& v) { v.accountName = QStringLiteral("J\tSMIT"); }, true},
        {[](auto& v) { v.memberName = QString(30, u'n') + QStringLiteral("\u0142"); }, false},
        {[](auto& v) { v.description = QStringLiteral("\u0142"); }, false},
    };
    // Numbers the cases in the failure message.
    int i = 0;
    for (const auto& [change, changed] : cases) {
        BankRecord::Values v = member();
        change(v);
        EXPECT_EQ(BankRecord(v).NamesChanged(), changed) << "case " << i++;
    }
}

// ---- the reason the closing message gives ----

struct ReasonCase
{
    const char* name;
    std::function<void(BankRecord::Values&)> change;
    // The expected text; empty when the value fits.
    const char* reason;
};

class ReasonTest : public testing::TestWithParam<ReasonCase>
{
protected:
    // The reasons are compared under language 1, and TearDown sets language 0 again so later tests
    // do not read them in language 1.
    void SetUp() override { AppLanguage.setLanguage(1); }
    void TearDown() override { AppLanguage.setLanguage(0); }
};

TEST_P(ReasonTest, NamesTheValue)
{
    BankRecord::Values v = member();
    GetParam().change(v);
    EXPECT_EQ(BankRecord(v).Reason(), QString::fromUtf8(GetParam().reason));
}

// Values that are not digits or that hold odd characters are quoted in the reason; numbers that
// are too long and amounts are shown bare.
const ReasonCase reasonCases[] = {
    {"Fits", [](auto&) {}, ""},
    {"NoLines", [](auto& v) { v.withoutLines = true; }, "the transaction has no lines"},
    {"NoMember", [](auto& v) { v.memberNo.clear(); }, "no member has this number"},
    {"NoBankDetails", [](auto& v) { v.branchCode.clear(); }, "bank details are incomplete"},
    {"Letters", [](auto& v) { v.accountNo = QStringLiteral("62A"); }, "account number '62A' is not digits only"},
    {"TooLong", [](auto& v) { v.accountNo = QStringLiteral("12345678901234567"); },
     "account number 12345678901234567 is longer than 16 digits"},
    {"BranchLetters", [](auto& v) { v.branchCode = QStringLiteral("25 655"); }, "branch code '25 655' is not digits only"},
    {"BranchTooLong", [](auto& v) { v.branchCode = QStringLiteral("1234567"); },
     "branch code 1234567 is longer than 6 digits"},
    {"Characters", [](auto& v) { v.accountType = QStringLiteral("\u0141"); },
     "'\u0141' holds characters the bank file cannot hold"},
    {"NominatedCode", [](auto& v) { v.nominatedCode = QStringLiteral("123"); },
     "the nominated account's code '123' is not a number of one or two digits"},
    {"FractionOfCent", [](auto& v) { v.amount = *Currency::parse(u"1.005"); }, "amount 1.005 has a fraction of a cent"},
    {"TooLarge", [](auto& v) { v.amount = *Currency::parse(u"1000000000"); },
     "amount 1000000000 is too large for the bank file"},
};

INSTANTIATE_TEST_SUITE_P(BankRecord, ReasonTest, testing::ValuesIn(reasonCases),
                         CaseName());

TEST(Windows1252, EveryByteOfThePageRoundTripsOnce)
{
    int mapped = 0;
    // Counts every BMP code point that ByteOf maps to a non-zero byte, so zero means the character
    // is not on the page.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (Windows1252::ByteOf(c) != 0)
            ++mapped;
    }
    // 95 printable ASCII, 96 of 0xA0-0xFF and 27 of 0x80-0x9F.
    EXPECT_EQ(mapped, 95 + 96 + 27);
}

} // namespace
