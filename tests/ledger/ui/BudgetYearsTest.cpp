/*
 * Checks how a yearly budget total is spread over twelve months, and how the budget-year commands
 * age, copy and save rows of the Budgets table. The spread cases run one assertion over a table of
 * totals. The command tests start from rows seeded in SetUp and read them back as "year:total"
 * strings through years and all. BudgetYearCommands asks with a box and then reports the outcome,
 * while BudgetYears, BudgetEntry and clsBudget do their work without showing anything. A statement
 * hook set on BudgetYears lets a test throw a DaoError at a chosen SQL statement, to check that
 * nothing is kept and no transaction stays open.
 */
#include "CaseName.h"
#include "ChartFixture.h"

#include "foundation/Globals.h"
#include "ledger/budget/BudgetEntry.h"
#include "ledger/budget/BudgetYears.h"
#include "ledger/budget/YearlySpread.h"
#include "ledger/budget/clsBudget.h"
#include "ledger/ui/BudgetYearCommands.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

namespace {

// ---- the yearly spread ----

struct SpreadCase
{
    const char* name;
    // Raw amount as given to Currency::fromRaw; in these cases 1000 raw is ten cents, so 10000000
    // raw is a thousand.
    qint64 totalRaw;
    qint64 monthRaw; // months 1 to 11
    qint64 lastRaw;  // month 12
};

class Spread : public ::testing::TestWithParam<SpreadCase>
{
};

TEST_P(Spread, MonthsAddUpToTheTotal)
{
    const SpreadCase& c = GetParam();
    // Months are indexed 0 to 11: the first eleven carry one equal amount and the twelfth takes
    // whatever is left, so the months add back to the total exactly.
    const auto months = YearlySpread(Currency::fromRaw(c.totalRaw));
    Currency sum;
    for (int m = 0; m < 11; ++m) {
        EXPECT_EQ(months[m].raw(), c.monthRaw) << "month " << m + 1;
        sum += months[m];
    }
    EXPECT_EQ(months[11].raw(), c.lastRaw);
    // For Thousand: 11 × 833300 = 9166300, and adding 833700 gives 10000000 back.
    EXPECT_EQ((sum + months[11]).raw(), c.totalRaw);
}

// For HalfCent, 12050 raw is cut to whole cents, 12000, which divides into 1000 a month; the last
// month gets 12050 − 11000 = 1050. For NegativeRoundsDown, each month takes the lower value,
// −833400, so the last month is −10000000 + 9167400 = −832600.
INSTANTIATE_TEST_SUITE_P(
    Totals, Spread,
    ::testing::Values(SpreadCase{"Thousand", 10000000, 833300, 833700}, SpreadCase{"Zero", 0, 0, 0},
                      SpreadCase{"TenCents", 1000, 0, 1000}, SpreadCase{"EvenTwelve", 1200000, 100000, 100000},
                      // Half a cent: whole cents first, then the division.
                      SpreadCase{"HalfCent", 12050, 1000, 1050},
                      SpreadCase{"NegativeRoundsDown", -10000000, -833400, -832600},
                      // Far beyond 21,474,836.47, where 32-bit cents would overflow.
                      SpreadCase{"FiftyMillion", 500000000000LL, 41666666600LL, 41666667400LL}),
    CaseName());

// ---- the main window's budget-year commands ----

class BudgetYearsTest : public ChartFixture
{
protected:
    // Year 0 is this year, 1 is next year and 2 is the previous year. 004.001 has all three years,
    // 004.002 has no row for this year and 004.003 has no row for next year, so the commands meet
    // each of these situations.
    void SetUp() override
    {
        addBudget(QStringLiteral("004.001"), 0, QStringLiteral("1200"));
        addBudget(QStringLiteral("004.001"), 1, QStringLiteral("1300"));
        addBudget(QStringLiteral("004.001"), 2, QStringLiteral("1100"));
        addBudget(QStringLiteral("004.002"), 1, QStringLiteral("500"));
        addBudget(QStringLiteral("004.003"), 0, QStringLiteral("-700"));
    }

    // "year:total" of every budget row of an account, by year.
    static QStringList years(const QString& accNo)
    {
        QStringList out;
        // A snapshot is enough because the rows are only read; ORDER BY makes each list comparable
        // as a whole.
        auto rs = MainDatabase->OpenRecordset(
            QStringLiteral("SELECT [Year], Total FROM Budgets WHERE AccNo = '%1' ORDER BY [Year]").arg(accNo), dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1:%2").arg(rs->Fields(0).asInt()).arg(rs->Fields(1).asCurrency().toString());
        return out;
    }

    QStringList all() const
    {
        return years(QStringLiteral("004.001")) + years(QStringLiteral("004.002")) + years(QStringLiteral("004.003"));
    }
};

TEST_F(BudgetYearsTest, AgeShiftsEveryAccountOneYearBack)
{
    m_boxes.answerMsgBox(BoxCodes::Yes);
    // Age moves year 0 to year 2 and year 1 to year 0; the old year 2 is dropped. So 004.001 goes
    // from 0:1200, 1:1300, 2:1100 to 0:1300, 2:1200.
    EXPECT_TRUE(BudgetYearCommands::Age());
    EXPECT_EQ(years(QStringLiteral("004.001")), (QStringList{QStringLiteral("0:1300"), QStringLiteral("2:1200")}));
    EXPECT_EQ(years(QStringLiteral("004.002")), QStringList{QStringLiteral("0:500")});
    EXPECT_EQ(years(QStringLiteral("004.003")), QStringList{QStringLiteral("2:-700")});
    // Success ends with a "Done" box of Information style.
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Done"));
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Information);

    // A second run leaves only what was next year's before the first, now as the previous year.
    m_boxes.answerMsgBox(BoxCodes::Yes);
    EXPECT_TRUE(BudgetYearCommands::Age());
    // 1300 and 500 were year 0 after the first run and move to year 2; the −700 of 004.003 was
    // already year 2, so it is dropped.
    EXPECT_EQ(all(), (QStringList{QStringLiteral("2:1300"), QStringLiteral("2:500")}));
}

TEST_F(BudgetYearsTest, CopyMakesNextYearThisYear)
{
    m_boxes.answerMsgBox(BoxCodes::Yes);
    // Copy writes year 0 over year 1 and leaves year 2 alone: for 004.001, 1300 becomes 1200.
    EXPECT_TRUE(BudgetYearCommands::Copy());
    EXPECT_EQ(years(QStringLiteral("004.001")),
              (QStringList{QStringLiteral("0:1200"), QStringLiteral("1:1200"), QStringLiteral("2:1100")}));
    // Next year's budget of an account without one this year is gone.
    EXPECT_TRUE(years(QStringLiteral("004.002")).isEmpty());
    EXPECT_EQ(years(QStringLiteral("004.003")), (QStringList{QStringLiteral("0:-700"), QStringLiteral("1:-700")}));
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Done"));
}

TEST_F(BudgetYearsTest, CopyWithoutThisYearsBudgetsOnlyClearsNextYear)
{
    // With no row for this year, Copy has nothing to copy, yet the year-1 rows must still be
    // removed.
    exec(QStringLiteral("DELETE FROM Budgets WHERE [Year] = 0"));
    m_boxes.answerMsgBox(BoxCodes::Yes);
    EXPECT_TRUE(BudgetYearCommands::Copy());
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM Budgets WHERE [Year] = 1")), 0);
}

TEST_F(BudgetYearsTest, AnsweringNoChangesNothing)
{
    const QStringList before = all();
    // Each command asks first; answering No makes it return false before any row changes.
    m_boxes.answerMsgBox(BoxCodes::No);
    EXPECT_FALSE(BudgetYearCommands::Age());
    m_boxes.answerMsgBox(BoxCodes::No);
    EXPECT_FALSE(BudgetYearCommands::Copy());
    EXPECT_EQ(all(), before);
    EXPECT_FALSE(m_boxes.prompts().contains(QStringLiteral("Done")));
}

TEST_F(BudgetYearsTest, TheCommandsThemselvesShowNothingAndHandBackWhatHappened)
{
    // The lower layer returns an Outcome with one message and its box style, which the window
    // shows.
    const Outcome aged = BudgetYears::Age();
    EXPECT_TRUE(m_boxes.shown().empty()) << "asking and telling is the window's";
    EXPECT_TRUE(aged.done());
    ASSERT_EQ(aged.messages().size(), 1u);
    EXPECT_EQ(aged.message(), QStringLiteral("Done"));
    EXPECT_EQ(aged.style(), BoxCodes::Information);

    // The hook is called with each statement's SQL. Throwing on the first one turns Copy into a
    // Refused outcome that carries the database error's text in Critical style.
    BudgetYears::setStatementHook([](const QString&) { throw DaoError(3044, QStringLiteral("Disk or network error.")); });
    const Outcome refused = BudgetYears::Copy();
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(refused.message(), QStringLiteral("Disk or network error."));
    EXPECT_EQ(refused.style(), BoxCodes::Critical);
    // A failed command must not leave a transaction open.
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
}

// A failing statement anywhere in a command leaves every budget as it was and says so.
struct FailureCase
{
    const char* name;
    bool age;
    int failAt; // statement number, from 1
};

class BudgetYearsFailure : public BudgetYearsTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(BudgetYearsFailure, RollsBackAndReportsWithoutDone)
{
    const FailureCase& c = GetParam();
    const QStringList before = all();
    // The counter runs across the whole command, so the throw lands on the statement numbered
    // failAt.
    int statement = 0;
    BudgetYears::setStatementHook([&](const QString&) {
        if (++statement == c.failAt)
            throw DaoError(3044, QStringLiteral("Disk or network error."));
    });
    m_boxes.answerMsgBox(BoxCodes::Yes);
    // The window command returns false on failure, after showing the error box.
    EXPECT_FALSE(c.age ? BudgetYearCommands::Age() : BudgetYearCommands::Copy());
    EXPECT_EQ(all(), before);
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Disk or network error."));
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Critical);
    EXPECT_FALSE(m_boxes.prompts().contains(QStringLiteral("Done")));
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
}

// The failures come after earlier statements have already run, so comparing with before shows that
// their work was undone.
INSTANTIATE_TEST_SUITE_P(Commands, BudgetYearsFailure,
                         ::testing::Values(FailureCase{"AgeThirdStatement", true, 3}, FailureCase{"AgeSecondStatement", true, 2},
                                           FailureCase{"CopyInsert", false, 2}),
                         CaseName());

TEST_F(BudgetYearsTest, WithoutTheBudgetsRightNothingRuns)
{
    // Without the budgets right, both window commands return false before any box is asked, and
    // AgeAccount reports not done.
    CurrentUser.setBudgets(false);
    const QStringList before = all();
    EXPECT_FALSE(BudgetYearCommands::Age());
    EXPECT_FALSE(BudgetYearCommands::Copy());
    EXPECT_FALSE(BudgetYears::AgeAccount(QStringLiteral("004.001")).done());
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_EQ(all(), before);
}

TEST_F(BudgetYearsTest, SavingOneYearReplacesOnlyThatRowWithTheKindsSign)
{
    // Index 0 holds the total and indexes 1 to 12 hold the months.
    BudgetEntry::Amounts a{};
    a[0] = Currency::fromWhole(1200);
    for (int m = 1; m <= 12; ++m)
        a[m] = Currency::fromWhole(m == 1 ? -100 : 100); // a typed sign plays no part
    // The stored sign comes from the save, not from the input: both the typed total of 1200 and
    // the typed month of −100 come back negative. Only the year-1 row is replaced, so the account
    // keeps three years.
    EXPECT_TRUE(BudgetEntry::Save(QStringLiteral("004.001"), 1, a, true).done());
    EXPECT_EQ(money(QStringLiteral("SELECT Total FROM Budgets WHERE AccNo = '004.001' AND [Year] = 1")), Currency::fromWhole(-1200));
    EXPECT_EQ(money(QStringLiteral("SELECT M1 FROM Budgets WHERE AccNo = '004.001' AND [Year] = 1")), Currency::fromWhole(-100));
    EXPECT_EQ(years(QStringLiteral("004.001")).size(), 3);

    // A failed insert keeps the row the delete would have removed.
    BudgetYears::setStatementHook([](const QString& sql) {
        if (sql.startsWith(QLatin1String("INSERT")))
            throw DaoError(3022, QStringLiteral("Duplicate"));
    });
    EXPECT_EQ(BudgetEntry::Save(QStringLiteral("004.001"), 0, a, false).kind(), Outcome::Kind::Refused);
    EXPECT_EQ(money(QStringLiteral("SELECT Total FROM Budgets WHERE AccNo = '004.001' AND [Year] = 0")), Currency::fromWhole(1200));
}

TEST_F(BudgetYearsTest, BudgetRecordFetchesSavesAndSums)
{
    clsBudget b;
    b.setAccNo(QStringLiteral("004.002"));
    // 004.002 has only a year-1 row of 500, and that is what the fetch yields.
    b.TFetch();
    EXPECT_EQ(b.value(0), Currency::fromWhole(500));
    b.Clear();
    for (int m = 1; m <= 12; ++m)
        b.setValue(m, Currency::fromWhole(m));
    // Cumulative(n) sums months 1 to n: 1 + … + 12 = 78 for the total, and 1 + 2 + 3 = 6 for three
    // months.
    b.setValue(0, b.Cumulative(12));
    EXPECT_EQ(b.Cumulative(3), Currency::fromWhole(6));
    EXPECT_TRUE(b.Save());
    // After the save, the account's only row is year 0 holding 78.
    EXPECT_EQ(years(QStringLiteral("004.002")), QStringList{QStringLiteral("0:78")});
}

} // namespace
