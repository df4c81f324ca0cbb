// The income and expenditure statement (by account number), the balance sheet and the ledger
// of one busy bank account on a large congregation's books (100,000 transactions, 250,000
// lines, 1,000 accounts): from the report's start to the finished printout, side by side with
// each report's main statement prepared on raw SQLite over the same file.
#include "BenchMainGui.h"
#include "BooksGenerator.h"
#include "LockWatch.h"
#include "RawSqlite.h"
#include "RawStatements.h"
#include "PrintoutRun.h"
#include "SavingProgram.h"

#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"
#include "reports/financial/AccountLedgerReport.h"
#include "reports/financial/BalanceSheetReport.h"
#include "reports/financial/IncomeStatementReport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The first bank account: about a third of the receipts and half the cheques.
const QString Bank = QStringLiteral("002.001");

// The ledger's period: the last eighteen months, some 25,000 lines of the bank.
QDate ledgerFrom()
{
    return BooksGenerator::FirstDate().addMonths(6);
}

QByteArray iso(const QDate& date)
{
    return date.toString(Qt::ISODate).toLatin1();
}

void counters(benchmark::State& state, double rows)
{
    state.counters["rows"] = rows;
    state.counters["peak_MB"] = BooksGenerator::PeakMemoryMb();
}

void raw(benchmark::State& state, const QString& sql, const QList<QByteArray>& parameters)
{
    RawStatements statements;
    sqlite3_stmt* statement = statements.prepare(sql);
    if (statements.failed(state))
        return;
    long rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < parameters.size(); ++i)
            RawSqlite::BindText(statement, i + 1, parameters[i]);
        rows = RawSqlite::drain(statement);
    }
    state.SetLabel(RawSqlite::EngineSql(sql).left(60).toStdString());
    counters(state, double(rows));
}

void BM_IncomeByNumberToPreview(benchmark::State& state)
{
    BooksGenerator::EnsureCongregation();
    ReportOptions options;
    options.dateFrom = BooksGenerator::FirstDate();
    options.dateTo = BooksGenerator::LastDate();
    options.sortOption = 2;
    PrintoutRun::Measure(state, [&options] { return IncomeStatementReport::Print(options); });
}

void BM_IncomeStatementRawSqlite(benchmark::State& state)
{
    BooksGenerator::EnsureCongregation();
    raw(state, IncomeStatementReport::StatementSql(2), {iso(BooksGenerator::FirstDate()), iso(BooksGenerator::LastDate())});
}

// Also how long a run holds the file's locks, per run: the write lock in all (write_lock_ms;
// another program cannot begin a save meanwhile) and at its longest stretch
// (longest_write_lock_ms), and any lock at its longest stretch (longest_lock_ms; another
// program's save cannot commit meanwhile).
void BM_BalanceSheetToPreview(benchmark::State& state)
{
    BooksGenerator::EnsureCongregation();
    ReportOptions options;
    options.dateTo = BooksGenerator::LastDate();
    const LockWatch watch(MainDatabase->connection().handle());
    PrintoutRun::Measure(state, [&options] { return BalanceSheetReport::Print(options); });
    state.counters["write_lock_ms"] = watch.writeHeldMs() / std::max(1.0, double(state.iterations()));
    state.counters["longest_write_lock_ms"] = watch.longestWriteMs();
    state.counters["longest_lock_ms"] = watch.longestAnyMs();
}

// Balance sheets back to back while another program saves a row every 10 ms, waiting for the
// lock as the program does: its saves, those refused for the lock and its longest wait.
void BM_BalanceSheetWhileAnotherProgramSaves(benchmark::State& state)
{
    BooksGenerator::EnsureCongregation();
    ReportOptions options;
    options.dateTo = BooksGenerator::LastDate();
    SavingProgram other(MainDatabase->Name());
    for (auto _ : state)
        benchmark::DoNotOptimize(BalanceSheetReport::Print(options).hasDocument());
    other.stop();
    state.counters["saves"] = other.saves();
    state.counters["refused"] = other.refused();
    state.counters["longest_wait_ms"] = other.longestWaitMs();
}

// The balances that fill Temp.
void BM_BalanceSheetBalancesRawSqlite(benchmark::State& state)
{
    BooksGenerator::EnsureCongregation();
    raw(state, BalanceSheetReport::BalancesSql(), {iso(BooksGenerator::LastDate())});
}

// Both of the report's statements on the lines: the balances that fill Temp and the
// income-and-expenditure result.
void BM_BalanceSheetStatementsRawSqlite(benchmark::State& state)
{
    BooksGenerator::EnsureCongregation();
    RawStatements statements;
    sqlite3_stmt* balances = statements.prepare(BalanceSheetReport::BalancesSql());
    sqlite3_stmt* result = statements.prepare(BalanceSheetReport::ResultSql());
    if (statements.failed(state))
        return;
    const QByteArray asOn = iso(BooksGenerator::LastDate());
    long rows = 0;
    for (auto _ : state) {
        RawSqlite::BindText(balances, 1, asOn);
        RawSqlite::BindText(result, 1, asOn);
        rows = RawSqlite::drain(balances) + RawSqlite::drain(result);
    }
    counters(state, double(rows));
}

void BM_BankLedgerToPreview(benchmark::State& state)
{
    BooksGenerator::EnsureCongregation();
    ReportOptions options;
    options.dateFrom = ledgerFrom();
    options.dateTo = BooksGenerator::LastDate();
    options.accounts = QStringList{Bank};
    PrintoutRun::Measure(state, [&options] { return AccountLedgerReport(options).PrintLedgers(); });
}

// The ledger's two statements on raw SQLite, bound for the bank over the report's period.
struct LedgerStatements
{
    RawStatements statements;
    sqlite3_stmt* broughtForward = statements.prepare(AccountLedgerReport::BroughtForwardSql());
    sqlite3_stmt* lines = statements.prepare(AccountLedgerReport::LinesSql());
    const QByteArray from = iso(ledgerFrom()), to = iso(BooksGenerator::LastDate()), bank = Bank.toLatin1();

    // The balance brought forward; the lines are then ready to step.
    double start()
    {
        RawSqlite::BindText(broughtForward, 1, bank);
        RawSqlite::BindText(broughtForward, 2, from);
        const double balance = sqlite3_step(broughtForward) == SQLITE_ROW ? sqlite3_column_double(broughtForward, 0) : 0;
        sqlite3_reset(broughtForward);
        RawSqlite::BindText(lines, 1, from);
        RawSqlite::BindText(lines, 2, to);
        RawSqlite::BindText(lines, 3, bank);
        return balance;
    }
};

// The report's work on raw SQLite: the balance brought forward, then the lines in the printed
// order with their running balance, debit and credit totals.
void BM_BankLedgerLinesRawSqlite(benchmark::State& state)
{
    BooksGenerator::EnsureCongregation();
    LedgerStatements ledger;
    if (ledger.statements.failed(state))
        return;
    sqlite3_stmt* lines = ledger.lines;
    constexpr int AmountColumn = 7;
    long rows = 0;
    for (auto _ : state) {
        double balance = ledger.start();
        double debit = 0, credit = 0;
        rows = 0;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            for (int c = 0; c < AmountColumn; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(lines, c));
            const double amount = sqlite3_column_double(lines, AmountColumn);
            balance += amount;
            (amount > 0 ? debit : credit) += amount;
            ++rows;
        }
        sqlite3_reset(lines);
        benchmark::DoNotOptimize(balance + debit + credit);
    }
    state.SetLabel(RawSqlite::EngineSql(AccountLedgerReport::LinesSql()).left(60).toStdString());
    counters(state, double(rows));
}

// The same, and the texts the report prints of each line written the plain way: the date as
// dd/mm/yyyy, the amount in its column and the balance with its side, and the totals.
void BM_BankLedgerLinesFormattedRawSqlite(benchmark::State& state)
{
    BooksGenerator::EnsureCongregation();
    LedgerStatements ledger;
    if (ledger.statements.failed(state))
        return;
    sqlite3_stmt* lines = ledger.lines;
    constexpr int DateColumn = 0;
    constexpr int AmountColumn = 7;
    // Whole cents as "1234.56", with a side after it when given.
    auto amountText = [](char* out, long long cents, const char* side) {
        const long long whole = cents < 0 ? -cents : cents;
        return std::snprintf(out, 40, "%lld.%02lld%s", whole / 100, whole % 100, side);
    };
    long rows = 0;
    for (auto _ : state) {
        long long balance = std::llround(ledger.start() * 100);
        long long debit = 0, credit = 0;
        char date[11], amount[40], running[40];
        rows = 0;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const char* iso = reinterpret_cast<const char*>(sqlite3_column_text(lines, DateColumn));
            const char dmy[] = {iso[8], iso[9], '/', iso[5], iso[6], '/', iso[0], iso[1], iso[2], iso[3], 0};
            std::memcpy(date, dmy, sizeof dmy);
            benchmark::DoNotOptimize(date);
            for (int c = 1; c < AmountColumn; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(lines, c));
            const long long cents = std::llround(sqlite3_column_double(lines, AmountColumn) * 100);
            balance += cents;
            (cents > 0 ? debit : credit) += cents;
            amountText(amount, cents, "");
            amountText(running, balance, balance > 0 ? " DR " : balance < 0 ? " CR " : "");
            benchmark::DoNotOptimize(amount);
            benchmark::DoNotOptimize(running);
            ++rows;
        }
        sqlite3_reset(lines);
        amountText(amount, debit, "");
        amountText(running, credit, "");
        benchmark::DoNotOptimize(amount);
        benchmark::DoNotOptimize(running);
    }
    counters(state, double(rows));
}

BENCHMARK(BM_IncomeByNumberToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_IncomeStatementRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BalanceSheetToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BalanceSheetWhileAnotherProgramSaves)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BalanceSheetBalancesRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BalanceSheetStatementsRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BankLedgerToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BankLedgerLinesRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BankLedgerLinesFormattedRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
