// The trial balance on a large congregation's books (100,000 transactions, 250,000 lines, 1,000
// accounts): from the report's start to the finished printout, by account number and by name,
// and its balances query alone, side by side with the same statement prepared on raw SQLite
// over the same file.
#include "BooksGenerator.h"
#include "BenchMainGui.h"
#include "RawSqlite.h"
#include "RawStatements.h"
#include "PrintoutRun.h"
#include "TemplateDatabase.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "reports/financial/TrialBalanceReport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <cstdio>
#include <memory>

namespace {

// Every line counts: the last day of the data.
QDate asOn()
{
    return BooksGenerator::LastDate();
}

void counters(benchmark::State& state, double rows)
{
    state.counters["rows"] = rows;
    state.counters["peak_MB"] = BooksGenerator::PeakMemoryMb();
}

void BM_TrialBalanceToPreview(benchmark::State& state)
{
    BooksGenerator::EnsureCongregation();
    ReportOptions options;
    options.dateTo = asOn();
    options.sortOption = int(state.range(0));
    PrintoutRun::Measure(state, [&options] { return TrialBalanceReport::Print(options); });
}

void BM_BalancesQueryEngine(benchmark::State& state)
{
    BooksGenerator::EnsureCongregation();
    const QString sql = TrialBalanceReport::BalancesSql(state.range(0) == 1);
    long rows = 0;
    for (auto _ : state) {
        auto rs = MainDatabase->OpenRecordset(sql, {asOn()}, dbOpenSnapshot);
        Field accNo = rs->Fields(0), group = rs->Fields(1), name = rs->Fields(2), amount = rs->Fields(3);
        rows = 0;
        for (; !rs->Eof(); rs->MoveNext()) {
            benchmark::DoNotOptimize(accNo.asString());
            benchmark::DoNotOptimize(group.asInt());
            benchmark::DoNotOptimize(name.asString());
            benchmark::DoNotOptimize(amount.asCurrency());
            ++rows;
        }
    }
    counters(state, double(rows));
}

// The engine's own translation of the statement, prepared once on a second connection to the
// same file, with the same indexes and the same plan.
void BM_BalancesQueryRawSqlite(benchmark::State& state)
{
    BooksGenerator::EnsureCongregation();
    const QString sql = TrialBalanceReport::BalancesSql(state.range(0) == 1);
    RawStatements statements;
    sqlite3_stmt* st = statements.prepare(sql);
    if (statements.failed(state))
        return;
    const QByteArray date = asOn().toString(Qt::ISODate).toLatin1();
    long rows = 0;
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, date.constData(), -1, SQLITE_STATIC);
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
            benchmark::DoNotOptimize(sqlite3_column_int(st, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(st, 2));
            benchmark::DoNotOptimize(sqlite3_column_double(st, 3));
            ++rows;
        }
        sqlite3_reset(st);
    }
    state.SetLabel(RawSqlite::EngineSql(sql).left(60).toStdString());
    counters(state, double(rows));
}

// The floor every grouped report is measured against: the same sums per account as one plain
// grouped query in SQLite's own dialect (bench_db's), with SQLite's own sum, over the same file
// and every line up to the last day.
void BM_PlainGroupedQueryRawSqlite(benchmark::State& state)
{
    BooksGenerator::EnsureCongregation();
    sqlite3* db = RawSqlite::OpenMainDatabase();
    sqlite3_stmt* st = RawSqlite::prepare(db, "SELECT TLines.AccNo, sum(TLines.Amount) AS SumOfAmount FROM TLines "
                                              "INNER JOIN Transactions ON TLines.TNo = Transactions.TNo "
                                              "WHERE TDate <= ?1 GROUP BY TLines.AccNo");
    const QByteArray date = asOn().toString(Qt::ISODate).toLatin1();
    long rows = 0;
    for (auto _ : state) {
        RawSqlite::BindText(st, 1, date);
        rows = RawSqlite::drain(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    counters(state, double(rows));
}

BENCHMARK(BM_PlainGroupedQueryRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Argument 1: by account number; 2: by name.
BENCHMARK(BM_TrialBalanceToPreview)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BalancesQueryEngine)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BalancesQueryRawSqlite)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
