#include "CaseName.h"
#include "EntryFixture.h"

#include "entry/TransactionEntry.h"
#include "foundation/Globals.h"
#include "platform/core/GridArray.h"

namespace {

// A cell as the entry grids hold it: typed text, or an amount the program put there.
using Cell = QVariant;

struct AmountCase
{
    const char* name;
    Cell main;
    std::vector<Cell> splits;
    const char* message; // the collected warning; empty when the entry may be saved
};

class AmountEntry : public EntryFixture, public ::testing::WithParamInterface<AmountCase>
{
protected:
    AmountEntry() { smallBooks(); }
};

// The main and split amounts are read by the one amount parser: grouping only between groups
// of three, the region's decimal separator, nothing beyond what a file keeps. Anything else is
// named, and a split total is shown only when every amount read, so it is never a wrong one.
TEST_P(AmountEntry, ChecksTheAmountsAsTyped)
{
    const AmountCase& c = GetParam();
    TransactionEntry entry;
    entry.ResetMainLine(QStringLiteral("005.013"));
    entry.MainLine()->setValue(0, TransactionEntry::AmountColumn, c.main);
    GridArray& splits = *entry.Splits();
    splits.ReDim(int(c.splits.size()), TransactionEntry::ColumnCount);
    for (int r = 0; r < int(c.splits.size()); ++r) {
        splits.setValue(r, TransactionEntry::AccNoColumn, QStringLiteral("003.001"));
        splits.setValue(r, TransactionEntry::AmountColumn, c.splits[std::size_t(r)]);
    }
    EXPECT_EQ(TransactionEntry::JoinProblems(entry.Check(true, QStringLiteral("R1"), TransactionEntry::Side::Debit)),
              QString::fromUtf8(c.message));
}

Cell amount(qint64 raw)
{
    return QVariant::fromValue(Currency::fromRaw(raw));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, AmountEntry,
    ::testing::Values(
        AmountCase{"GroupedThousands", Cell("2,400"), {Cell("2400.00")}, ""},
        AmountCase{"CommaBeforeTwoDigits", Cell("12,50"), {Cell("12.50")}, "'12,50' is an invalid amount"},
        AmountCase{"CommaBeforeOneDigit", Cell("15"), {Cell("1,5")}, "'1,5' is an invalid amount"},
        AmountCase{"SplitsNamedInOrder", Cell("1,2"), {Cell("1,2"), Cell("3")},
                   "'1,2' is an invalid amount\r\nAND '1,2' is an invalid amount"},
        AmountCase{"LargestAFileKeeps", Cell("99,999,999,999.99"), {Cell("99999999999.99")}, ""},
        AmountCase{"MainBeyondWhatAFileKeeps", Cell("100000000000"), {Cell("100000000000")},
                   "'100000000000' is an invalid amount\r\nAND '100000000000' is an invalid amount"},
        AmountCase{"ThreeSplitsOfNineHundredTrillion", Cell("2700000000000000"),
                   {Cell("900000000000000"), Cell("900000000000000"), Cell("900000000000000")},
                   "'2700000000000000' is an invalid amount\r\nAND '900000000000000' is an invalid amount\r\n"
                   "AND '900000000000000' is an invalid amount\r\nAND '900000000000000' is an invalid amount"},
        AmountCase{"ProgramsAmountsBeyondWhatAFileKeeps", amount(9'000'000'000'000'000'000),
                   {amount(9'000'000'000'000'000'000), amount(9'000'000'000'000'000'000)},
                   "'900000000000000' is an invalid amount\r\nAND '900000000000000' is an invalid amount\r\n"
                   "AND '900000000000000' is an invalid amount"},
        AmountCase{"LargeSplitsTotalShownWhole", Cell("1"), {Cell("99999999999"), Cell("99999999999"), Cell("99999999999")},
                   "Total of splits does not match main amount, it should be R299,999,999,997.00"}),
    CaseName());

} // namespace
