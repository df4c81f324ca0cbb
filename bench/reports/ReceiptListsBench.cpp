// The receipt list (by document number, with detail) and the receipts analysis on a year of
// 10,000 receipts with two allocation lines each, on the two bank accounts and the cash account
// of a large congregation's books: from the report's start to the finished printout, side by
// side with the same statements prepared on raw SQLite over the same file.
#include "BooksGenerator.h"
#include "RawSqlite.h"
#include "RawStatements.h"
#include "PrintoutRun.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/db/TransactionScope.h"
#include "platform/format/Currency.h"
#include "platform/report/VSPrinter.h"
#include "reports/documents/ReceiptAnalysisReport.h"
#include "reports/documents/ReceiptListReport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QHash>

#include <random>

namespace {

// The receipts fill one financial year from March, YearStart to YearEnd. The report options and
// the raw statements use the same two dates.
constexpr int Receipts = 10000;
const QDate YearStart(2025, 3, 1);
const QDate YearEnd(2026, 2, 28);

void addReceipts()
{
    // A fixed seed, so the same sequence of random values is drawn each time the receipts are
    // generated.
    std::mt19937 rng(7);
    // day runs from 0 to YearStart.daysTo(YearEnd), which is 364 here, so every date falls inside
    // the year.
    std::uniform_int_distribution<int> day(0, int(YearStart.daysTo(YearEnd))), cents(100, 200000), account(1, 3),
        income(1, 20), incomeGroup(12, 20);
    const QString header = QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, Status, Notes, "
                                          "LidNr, Wyk, CreatedBy, CreatedOn) VALUES (?, ?, 'R', ?, ?, '', '', '', '', 'ADMIN', ?)");
    const QString line = QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)");
    // All 40,000 inserts, one header and three lines for each of the 10,000 receipts, go through
    // one scope and become final at the single Commit.
    TransactionScope scope(MainWorkspace);
    for (int i = 0; i < Receipts; ++i) {
        // Numbers run from Y00001 to Y10000, zero-padded to five digits, so receipt 42 becomes
        // Y00042.
        const QString tNo = QStringLiteral("Y%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        const QDate date = YearStart.addDays(day(rng));
        MainDatabase->Execute(header, {tNo, date, QString::number(i + 1), QStringLiteral("Receipt %1").arg(i + 1), date},
                              dbFailOnError);
        // The bank or cash line carries a + b and the two income lines carry -a and -b, so each
        // receipt sums to zero. For example, a = 150 and b = 250 give raw amounts 40000, -15000
        // and -25000.
        const qint64 a = cents(rng), b = cents(rng);
        MainDatabase->Execute(line, {tNo, 0, BooksGenerator::AccNo(2, account(rng)), QVariant::fromValue(Currency::fromRaw((a + b) * 100))},
                              dbFailOnError);
        MainDatabase->Execute(line, {tNo, 1, BooksGenerator::AccNo(incomeGroup(rng), income(rng)), QVariant::fromValue(Currency::fromRaw(-a * 100))},
                              dbFailOnError);
        MainDatabase->Execute(line, {tNo, 2, BooksGenerator::AccNo(incomeGroup(rng), income(rng)), QVariant::fromValue(Currency::fromRaw(-b * 100))},
                              dbFailOnError);
    }
    scope.Commit();
}

void ensureData()
{
    // Receipts are added only when EnsureCongregation returns true.
    if (BooksGenerator::EnsureCongregation({}, YearEnd))
        addReceipts();
}

ReportOptions year()
{
    ReportOptions options;
    options.dateFrom = YearStart;
    options.dateTo = YearEnd;
    // Sort option 2 and summary 1 are the by-number order and the detail; ReportDumpMain's list
    // cases name the same values by_number and detail.
    options.sortOption = 2;
    options.summary = 1;
    return options;
}

template <typename Report>
void toPreview(benchmark::State& state)
{
    ensureData();
    const ReportOptions options = year();
    // options is built before Measure and captured by reference, so only the report itself is
    // timed.
    PrintoutRun::Measure(state, [&options] { return Report::Print(options); });
}

void BM_ReceiptListToPreview(benchmark::State& state)
{
    toPreview<ReceiptListReport>(state);
}

void BM_ReceiptAnalysisToPreview(benchmark::State& state)
{
    toPreview<ReceiptAnalysisReport>(state);
}

// The same dates as ISO text, bound to the raw statements' date parameters.
const QByteArray From = YearStart.toString(Qt::ISODate).toLatin1();
const QByteArray To = YearEnd.toString(Qt::ISODate).toLatin1();

void BM_ReceiptListStatementsRawSqlite(benchmark::State& state)
{
    ensureData();
    RawStatements raw;
    sqlite3_stmt* receipts = raw.prepare(ReceiptListReport::ReceiptsSql(false));
    sqlite3_stmt* lines = raw.prepare(ReceiptListReport::AllocationsSql());
    if (raw.failed(state))
        return;
    // Column 1 fills accNo, column 3 accName and column 2 amount, in the order the initializer
    // below gives them.
    struct Line
    {
        QByteArray accNo, accName;
        double amount;
    };
    long rows = 0;
    for (auto _ : state) {
        // Every receipt's lines once, by transaction, as the report holds them.
        QHash<QByteArray, QList<Line>> allocations;
        // The hash is rebuilt inside every iteration, so building it is part of the timing.
        RawSqlite::BindText(lines, 1, From);
        RawSqlite::BindText(lines, 2, To);
        while (sqlite3_step(lines) == SQLITE_ROW)
            allocations[reinterpret_cast<const char*>(sqlite3_column_text(lines, 0))].append(
                {reinterpret_cast<const char*>(sqlite3_column_text(lines, 1)),
                 reinterpret_cast<const char*>(sqlite3_column_text(lines, 3)), sqlite3_column_double(lines, 2)});
        sqlite3_reset(lines);

        RawSqlite::BindText(receipts, 1, From);
        RawSqlite::BindText(receipts, 2, To);
        // Parameters 3 and 4 are the bank and cash account types.
        sqlite3_bind_int(receipts, 3, int(AccountType::BankAccount));
        sqlite3_bind_int(receipts, 4, int(AccountType::Cash));
        rows = 0;
        while (sqlite3_step(receipts) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < 9; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(receipts, c));
            // Lines are looked up by the text of each receipt's column 1. A receipt with no entry
            // in the hash counts as one row; one with two lines counts as three.
            const auto found =
                allocations.constFind(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(receipts, 1))));
            if (found == allocations.constEnd())
                continue;
            for (const Line& line : *found) {
                benchmark::DoNotOptimize(line.accNo.constData());
                benchmark::DoNotOptimize(line.amount);
                ++rows;
            }
        }
        sqlite3_reset(receipts);
    }
    // Only the rows counter is reported here; the time comes from the loop.
    state.counters["rows"] = double(rows);
}

void BM_ReceiptAnalysisStatementsRawSqlite(benchmark::State& state)
{
    ensureData();
    RawStatements raw;
    sqlite3_stmt* documents = raw.prepare(ReceiptAnalysisReport::DocumentsSql());
    sqlite3_stmt* allocations = raw.prepare(ReceiptAnalysisReport::AllocationsSql());
    if (raw.failed(state))
        return;
    long rows = 0;
    for (auto _ : state) {
        // Here the account types come before the dates, in the order DocumentsSql numbers its
        // parameters.
        sqlite3_bind_int(documents, 1, int(AccountType::BankAccount));
        sqlite3_bind_int(documents, 2, int(AccountType::Cash));
        RawSqlite::BindText(documents, 3, From);
        RawSqlite::BindText(documents, 4, To);
        rows = 0;
        while (sqlite3_step(documents) == SQLITE_ROW) {
            for (int c = 0; c < 6; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(documents, c));
            ++rows;
        }
        sqlite3_reset(documents);
        RawSqlite::BindText(allocations, 1, From);
        RawSqlite::BindText(allocations, 2, To);
        // rows adds the allocation rows to the document rows counted above.
        while (sqlite3_step(allocations) == SQLITE_ROW) {
            for (int c = 0; c < 4; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(allocations, c));
            ++rows;
        }
        sqlite3_reset(allocations);
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_ReceiptListToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReceiptListStatementsRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReceiptAnalysisToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReceiptAnalysisStatementsRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
