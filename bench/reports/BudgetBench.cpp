// The budget deviations and the monthly report (also in its cumulative form) on a large
// congregation's books: 1,000 accounts, 800 of them income and expenditure accounts in 40
// groups, all budgeted, and 100,000 transactions (250,000 lines) dated in the current financial
// year. Each report runs from its start to the finished preview; beside it the same statements,
// as the engine translates them, prepared once on raw SQLite over the same file and run in the
// same sequence.
#include "BooksGenerator.h"
#include "BenchMainGui.h"
#include "RawSqlite.h"
#include "TemplateDatabase.h"

#include "foundation/Globals.h"
#include "foundation/preview/frmReport.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/db/SqlTranslator.h"
#include "reports/budget/BudgetLayout.h"
#include "reports/budget/BudgetMonthReport.h"
#include "reports/budget/BudgetSummaryReport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

std::unique_ptr<TemplateDatabase> g_db;

// Work date: the last day of the data, so the financial year holds every transaction and the
// budget to date sums all twelve months.
void ensureData()
{
    if (g_db)
        return;
    g_db = std::make_unique<TemplateDatabase>(BooksGenerator::LastDate());
    BenchMain::atEnd([] { g_db.reset(); });
    BooksGenerator::Congregation sizes;
    sizes.firstDate = BooksGenerator::LastDate().addYears(-1).addDays(1);
    BooksGenerator::FillCongregation(sizes);
    WorkCalendar.setFirstMonthOfFinYear(3);
}

void toPreview(benchmark::State& state, const std::function<void(frmReport&)>& report)
{
    ensureData();
    int pages = 0;
    frmReport::setShowHook([&pages](frmReport& preview, bool) { pages = preview.vp().PageCount(); });
    for (auto _ : state) {
        frmReport preview;
        report(preview);
    }
    frmReport::setShowHook({});
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = BooksGenerator::PeakMemoryMb();
}

void BM_BudSummaryToPreview(benchmark::State& state)
{
    toPreview(state, [](frmReport& preview) { BudgetSummaryReport::Print(ReportOptions(), preview); });
}

void BM_BudMonthToPreview(benchmark::State& state)
{
    ReportOptions options;
    options.level = 1;
    options.summary = 1;
    toPreview(state, [&options](frmReport& preview) { BudgetMonthReport::Print(options, preview, false); });
}

// The same routine with running sums: the same statements.
void BM_BudCumulativeToPreview(benchmark::State& state)
{
    ReportOptions options;
    options.level = 1;
    options.summary = 1;
    toPreview(state, [&options](frmReport& preview) { BudgetMonthReport::Print(options, preview, true); });
}

// One statement as the engine translates it, our aggregates swapped for SQLite's own, prepared
// once on a raw connection.
class Raw
{
public:
    Raw(sqlite3* db, const QString& jet)
    {
        const QByteArray sql = RawSqlite::EngineSql(jet);
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &m_st, nullptr) != SQLITE_OK)
            m_error = QByteArray(sqlite3_errmsg(db)) + " in " + sql;
    }
    ~Raw() { sqlite3_finalize(m_st); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    const QByteArray& error() const { return m_error; }
    sqlite3_stmt* bind(int value)
    {
        sqlite3_reset(m_st);
        sqlite3_bind_int(m_st, 1, value);
        return m_st;
    }
    sqlite3_stmt* plain()
    {
        sqlite3_reset(m_st);
        return m_st;
    }

private:
    sqlite3_stmt* m_st = nullptr;
    QByteArray m_error;
};

void skipOnError(benchmark::State& state, std::initializer_list<const Raw*> statements)
{
    for (const Raw* r : statements)
        if (!r->error().isEmpty())
            state.SkipWithError(r->error().constData());
}

QByteArray text(sqlite3_stmt* st, int column)
{
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
}

// The income and expenditure groups and the current budgets, as both reports read them.
void readGroups(Raw& groups)
{
    sqlite3_stmt* g = groups.bind(int(AccountType::IncomeAndExpenditure));
    while (sqlite3_step(g) == SQLITE_ROW) {
        benchmark::DoNotOptimize(text(g, 1));
        benchmark::DoNotOptimize(sqlite3_column_int(g, 2));
    }
}

double readBudgets(Raw& budgets)
{
    double sum = 0;
    sqlite3_stmt* b = budgets.plain();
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
    sqlite3* db = RawSqlite::OpenMainDatabase();
    {
        Raw groups(db, BudgetLayout::GroupsSql), accounts(db, BudgetSummaryReport::AccountsSql()),
            movement(db, BudgetSummaryReport::MovementSql()), budgets(db, BudgetLayout::CurrentBudgetsSql),
            incomes(db, QStringLiteral("Select Sum(Total) as STotal FROM Budgets WHERE Year = 0 and Total < 0")),
            expenses(db, QStringLiteral("Select Sum(Total) as STotal FROM Budgets WHERE Year = 0 and Total > 0"));
        skipOnError(state, {&groups, &accounts, &movement, &budgets, &incomes, &expenses});
        long rows = 0;
        for (auto _ : state) {
            rows = 0;
            double sum = 0;
            readGroups(groups);
            sqlite3_stmt* a = accounts.plain();
            while (sqlite3_step(a) == SQLITE_ROW) {
                benchmark::DoNotOptimize(text(a, 0));
                benchmark::DoNotOptimize(text(a, 1));
                benchmark::DoNotOptimize(sqlite3_column_int(a, 2));
            }
            sqlite3_stmt* m = movement.plain();
            while (sqlite3_step(m) == SQLITE_ROW) {
                benchmark::DoNotOptimize(text(m, 0));
                sum += sqlite3_column_double(m, 1) + sqlite3_column_double(m, 2);
                ++rows;
            }
            sum += readBudgets(budgets);
            for (Raw* closing : {&incomes, &expenses}) {
                sqlite3_stmt* c = closing->plain();
                if (sqlite3_step(c) == SQLITE_ROW)
                    sum += sqlite3_column_double(c, 0);
            }
            benchmark::DoNotOptimize(sum);
        }
        state.counters["rows"] = double(rows);
    }
    sqlite3_close(db);
}

// The monthly report's statements: groups, the year's movement of every account, the budgets of
// every account.
void BM_BudMonthRawSqlite(benchmark::State& state)
{
    ensureData();
    sqlite3* db = RawSqlite::OpenMainDatabase();
    {
        Raw groups(db, BudgetLayout::GroupsSql), movement(db, BudgetMonthReport::MovementSql()),
            budgets(db, BudgetLayout::CurrentBudgetsSql);
        skipOnError(state, {&groups, &movement, &budgets});
        const int type = int(AccountType::IncomeAndExpenditure);
        long rows = 0;
        for (auto _ : state) {
            rows = 0;
            double sum = 0;
            readGroups(groups);
            sqlite3_stmt* m = movement.bind(type);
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
    sqlite3_close(db);
}

BENCHMARK(BM_BudSummaryToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BudSummaryRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BudMonthToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BudMonthRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BudCumulativeToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
