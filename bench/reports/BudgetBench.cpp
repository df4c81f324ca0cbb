// The budget deviations and the monthly report (also in its cumulative form) on a large
// congregation's books: 1,000 accounts, 800 of them income and expenditure accounts in 40
// groups, all budgeted, and 100,000 transactions (250,000 lines) dated in the current financial
// year. Each report runs from its start to its finished printout; beside it the same statements,
// as the engine translates them, prepared once on raw SQLite over the same file and run in the
// same sequence.
#include "BooksGenerator.h"
#include "RawStatements.h"
#include "PrintoutRun.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/db/SqlTranslator.h"
#include "reports/budget/BudgetLayout.h"
#include "reports/budget/BudgetMonthReport.h"
#include "reports/budget/BudgetSummaryReport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Work date: the last day of the data, so the financial year holds every transaction and the
// budget to date sums all twelve months.
void ensureData()
{
    BooksGenerator::Congregation sizes;
    sizes.firstDate = BooksGenerator::LastDate().addYears(-1).addDays(1);
    if (BooksGenerator::EnsureCongregation(sizes))
        WorkCalendar.setFirstMonthOfFinYear(3);
}

void toPreview(benchmark::State& state, const std::function<ReportResult()>& report)
{
    ensureData();
    PrintoutRun::Measure(state, report);
}

void BM_BudSummaryToPreview(benchmark::State& state)
{
    toPreview(state, [] { return BudgetSummaryReport::Print(ReportOptions()); });
}

void BM_BudMonthToPreview(benchmark::State& state)
{
    ReportOptions options;
    options.level = 1;
    options.summary = 1;
    toPreview(state, [&options] { return BudgetMonthReport::Print(options, false); });
}

// The same routine with running sums: the same statements.
void BM_BudCumulativeToPreview(benchmark::State& state)
{
    ReportOptions options;
    options.level = 1;
    options.summary = 1;
    toPreview(state, [&options] { return BudgetMonthReport::Print(options, true); });
}

// A statement reset for another run, with its one parameter bound where it has one.
sqlite3_stmt* fresh(sqlite3_stmt* st)
{
    sqlite3_reset(st);
    return st;
}

sqlite3_stmt* fresh(sqlite3_stmt* st, int value)
{
    sqlite3_reset(st);
    sqlite3_bind_int(st, 1, value);
    return st;
}

QByteArray text(sqlite3_stmt* st, int column)
{
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
}

// The income and expenditure groups and the current budgets, as both reports read them.
void readGroups(sqlite3_stmt* groups)
{
    sqlite3_stmt* g = fresh(groups, int(AccountType::IncomeAndExpenditure));
    while (sqlite3_step(g) == SQLITE_ROW) {
        benchmark::DoNotOptimize(text(g, 1));
        benchmark::DoNotOptimize(sqlite3_column_int(g, 2));
    }
}

double readBudgets(sqlite3_stmt* budgets)
{
    double sum = 0;
    sqlite3_stmt* b = fresh(budgets);
    while (sqlite3_step(b) == SQLITE_ROW) {
        benchmark::DoNotOptimize(text(b, 0));
        for (int i = 0; i <= 12; ++i)
            sum += sqlite3_column_double(b, 1 + i);
    }
    return sum;
}

// The summary's statements in the report's order: groups, every account with its group, the
// month and year to date of every account, the budgets of every account, then the two year
// budgets of the table.
void BM_BudSummaryRawSqlite(benchmark::State& state)
{
    ensureData();
    RawStatements raw;
    sqlite3_stmt* groups = raw.prepare(BudgetLayout::GroupsSql);
    sqlite3_stmt* accounts = raw.prepare(BudgetSummaryReport::AccountsSql());
    sqlite3_stmt* movement = raw.prepare(BudgetSummaryReport::MovementSql());
    sqlite3_stmt* budgets = raw.prepare(BudgetLayout::CurrentBudgetsSql);
    sqlite3_stmt* incomes = raw.prepare(QStringLiteral("Select Sum(Total) as STotal FROM Budgets WHERE Year = 0 and Total < 0"));
    sqlite3_stmt* expenses = raw.prepare(QStringLiteral("Select Sum(Total) as STotal FROM Budgets WHERE Year = 0 and Total > 0"));
    if (raw.failed(state))
        return;
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        double sum = 0;
        readGroups(groups);
        sqlite3_stmt* a = fresh(accounts);
        while (sqlite3_step(a) == SQLITE_ROW) {
            benchmark::DoNotOptimize(text(a, 0));
            benchmark::DoNotOptimize(text(a, 1));
            benchmark::DoNotOptimize(sqlite3_column_int(a, 2));
        }
        sqlite3_stmt* m = fresh(movement);
        while (sqlite3_step(m) == SQLITE_ROW) {
            benchmark::DoNotOptimize(text(m, 0));
            sum += sqlite3_column_double(m, 1) + sqlite3_column_double(m, 2);
            ++rows;
        }
        sum += readBudgets(budgets);
        for (sqlite3_stmt* closing : {incomes, expenses}) {
            sqlite3_stmt* c = fresh(closing);
            if (sqlite3_step(c) == SQLITE_ROW)
                sum += sqlite3_column_double(c, 0);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = double(rows);
}

// The monthly report's statements: groups, the year's movement of every account, the budgets of
// every account.
void BM_BudMonthRawSqlite(benchmark::State& state)
{
    ensureData();
    RawStatements raw;
    sqlite3_stmt* groups = raw.prepare(BudgetLayout::GroupsSql);
    sqlite3_stmt* movement = raw.prepare(BudgetMonthReport::MovementSql());
    sqlite3_stmt* budgets = raw.prepare(BudgetLayout::CurrentBudgetsSql);
    if (raw.failed(state))
        return;
    const int type = int(AccountType::IncomeAndExpenditure);
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        double sum = 0;
        readGroups(groups);
        sqlite3_stmt* m = fresh(movement, type);
        while (sqlite3_step(m) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int(m, 0));
            benchmark::DoNotOptimize(text(m, 1));
            benchmark::DoNotOptimize(text(m, 2));
            benchmark::DoNotOptimize(sqlite3_column_int(m, 3));
            sum += sqlite3_column_double(m, 4);
            ++rows;
        }
        sum += readBudgets(budgets);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_BudSummaryToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BudSummaryRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BudMonthToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BudMonthRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BudCumulativeToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
