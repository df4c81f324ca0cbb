#include "CaseName.h"
#include "FinancialFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"
#include "reports/contributions/MemberStatementReport.h"
#include "reports/contributions/WardIncomesReport.h"
#include "reports/financial/BalanceSheetReport.h"
#include "reports/financial/IncomeStatementReport.h"
#include "reports/financial/TrialBalanceReport.h"
#include "reports/wards/WardIncomeReport.h"

#include <sqlite3.h>

namespace {

// How SQLite reads the lines of the grouped reports in a file made from the template: an
// account's lines and amounts from the index by account alone, each line's date from the
// index by transaction number alone, the sums in account order as they come. The other plan,
// the lines in date order with a random lookup of every line and its account and a sort of
// them all, takes six times as long over a ledger of 100,000 transactions.
struct GroupedRead
{
    const char* name;
    QString (*sql)();
    bool groupsWithoutSorting;
    // The accounts are chosen before their lines are read: the balance sheet's two statements
    // each read only their own accounts' lines, so between them every line is read once.
    bool accountsFirst;
};

std::ostream& operator<<(std::ostream& os, const GroupedRead& c)
{
    return os << c.name;
}

QStringList planOf(const QString& statement)
{
    const QByteArray sql = "EXPLAIN QUERY PLAN " + MainDatabase->connection().translate(statement, false)->sql.last();
    sqlite3_stmt* st = nullptr;
    QStringList plan;
    if (sqlite3_prepare_v2(MainDatabase->connection().handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        plan << QString::fromUtf8(sqlite3_errmsg(MainDatabase->connection().handle()));
        return plan;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        plan << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return plan;
}

class GroupedReads : public FinancialFixture, public ::testing::WithParamInterface<GroupedRead>
{
};

TEST_P(GroupedReads, ReadTheLinesThroughTheirIndexesAlone)
{
    const QStringList plan = planOf(GetParam().sql());
    const QString text = plan.join(u'\n');
    bool linesRead = false, datesRead = false;
    for (const QString& step : plan) {
        if (step.contains(QStringLiteral(" TLines"))) {
            EXPECT_TRUE(step.contains(QStringLiteral("USING COVERING INDEX idxTLinesAccNo"))) << text.toStdString();
            linesRead = true;
        }
        if (step.contains(QStringLiteral(" Transactions"))) {
            EXPECT_TRUE(step.contains(QStringLiteral("USING COVERING INDEX idxTransactionsTNoDate"))) << text.toStdString();
            datesRead = true;
        }
    }
    EXPECT_TRUE(linesRead && datesRead) << text.toStdString();
    if (GetParam().groupsWithoutSorting) {
        EXPECT_FALSE(text.contains(QStringLiteral("TEMP B-TREE FOR GROUP BY"))) << text.toStdString();
    }
    if (GetParam().accountsFirst) {
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_TRUE(plan.first().startsWith(QStringLiteral("SCAN Accounts"))) << text.toStdString();
    }
}

const GroupedRead groupedReads[] = {
    {"TrialBalanceByNumber", [] { return TrialBalanceReport::BalancesSql(true); }, true, false},
    {"TrialBalanceByName", [] { return TrialBalanceReport::BalancesSql(false); }, true, false},
    {"IncomeByAmount", [] { return IncomeStatementReport::StatementSql(1); }, true, false},
    {"IncomeByNumber", [] { return IncomeStatementReport::StatementSql(2); }, true, false},
    {"IncomeByDepartment", [] { return IncomeStatementReport::StatementSql(3); }, false, false},
    {"BalanceSheetBalances", [] { return BalanceSheetReport::BalancesSql(); }, true, true},
    {"BalanceSheetResult", [] { return BalanceSheetReport::ResultSql(); }, true, true},
};

INSTANTIATE_TEST_SUITE_P(Reports, GroupedReads, ::testing::ValuesIn(groupedReads),
                         CaseName());

// A member statement sums each picked member's lines of the period in turn: the member's
// transactions of the period, with their numbers, come from the member's index alone, not a
// lookup of each of the member's transactions of every year.
class MemberSums : public FinancialFixture
{
};

TEST_F(MemberSums, FindTheMembersTransactionsOfThePeriodInTheirIndex)
{
    const QStringList plan = planOf(MemberStatementReport::MonthlySumsSql());
    const QString text = plan.join(u'\n');
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_TRUE(plan.first().startsWith(
        QStringLiteral("SEARCH Transactions USING COVERING INDEX idxTransactionsLidNr (LidNr=? AND TDate>? AND TDate<?)")))
        << text.toStdString();
}

// The ward income statement reads the lines in their stored order, each line's transaction by its
// number, and the transactions so in step with them. From the index by account, each account's
// lines send the lookups across the whole transactions table again: a read a line once the
// books outgrow the cache (17 s instead of 8 s over 1,000,000 transactions).
class WardIncomeStatementReads : public FinancialFixture
{
};

TEST_F(WardIncomeStatementReads, ReadTheLinesInTheirStoredOrder)
{
    const QStringList plan = planOf(WardIncomeReport::MonthsSql());
    const QString text = plan.join(u'\n');
    ASSERT_GE(plan.size(), 3) << text.toStdString();
    EXPECT_EQ(plan[0], QStringLiteral("SCAN TLines")) << text.toStdString();
    EXPECT_TRUE(plan[2].startsWith(QStringLiteral("SEARCH Transactions USING INDEX"))) << text.toStdString();
    EXPECT_TRUE(plan[2].contains(QStringLiteral("(TNo=?"))) << text.toStdString();
}

// Ward incomes over a few listed accounts start from those accounts' lines; over the accounts
// left out of most, from the transactions in the order they are stored, each with its lines.
// Starting from 800 listed accounts looks up every line's transaction at random: three times
// as long over 1,000,000 transactions.
class WardIncomesReads : public FinancialFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(WardIncomesReads, StartFromTheListedAccountsOrTheTransactions)
{
    const bool leftOut = GetParam();
    const QStringList plan = planOf(WardIncomesReport::ContributionsSql(3, leftOut));
    const QString text = plan.join(u'\n');
    ASSERT_GE(plan.size(), 2) << text.toStdString();
    if (leftOut) {
        EXPECT_EQ(plan[0], QStringLiteral("SCAN Transactions")) << text.toStdString();
        EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH TLines USING INDEX sqlite_autoindex_TLines_1 (TNo=?)")))
            << text.toStdString();
    } else {
        EXPECT_TRUE(plan[0].startsWith(QStringLiteral("SEARCH Accounts"))) << text.toStdString();
        EXPECT_TRUE(plan[1].startsWith(QStringLiteral("SEARCH TLines USING COVERING INDEX idxTLinesAccNo (AccNo=?)")))
            << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, WardIncomesReads, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AccountsLeftOut" : "AccountsListed");
                         });

} // namespace
