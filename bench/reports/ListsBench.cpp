// The lists of the reports menu on a large congregation's books (100,000 transactions, 1,000
// accounts, 2,000 members in 40 wards, every member picked): the cheque list with its
// allocations, the journal list, the table of accounts, the contributions register and the ward
// contribution statement with pledges, each over the current financial year from the report's
// options to the finished printout. Beside each, the same rows on raw SQLite over the same file,
// sorted as printed, with the same query per row where the report has one.
#include "BooksGenerator.h"
#include "OtherReportBooks.h"
#include "PrintoutRun.h"
#include "RawSqlite.h"
#include "RawStatements.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "reports/contributions/ContributionsRegisterReport.h"
#include "reports/documents/ChequeListReport.h"
#include "reports/documents/JournalListReport.h"
#include "reports/financial/TableOfAccountsReport.h"
#include "reports/wards/WardContributionReport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const QDate YearStart(2024, 3, 1);
const QString Pledged = BooksGenerator::AccNo(12, 1);

ReportOptions thisYear()
{
    ReportOptions o;
    o.dateFrom = YearStart;
    o.dateTo = BooksGenerator::LastDate();
    return o;
}

QByteArray iso(const QDate& date)
{
    return date.toString(Qt::ISODate).toLatin1();
}

void counters(benchmark::State& state, long rows)
{
    state.counters["rows"] = double(rows);
    state.counters["peak_MB"] = BooksGenerator::PeakMemoryMb();
}

void toPreview(benchmark::State& state, const std::function<ReportResult()>& report)
{
    OtherReportBooks::Ensure();
    PrintoutRun::Measure(state, report);
}

// One statement of the engine's dialect on raw SQLite, its parameters bound as text, every row
// read.
void rawRows(benchmark::State& state, const QString& sql, const QList<QByteArray>& parameters)
{
    OtherReportBooks::Ensure();
    BooksGenerator::ResetPeakMemory();
    RawStatements raw;
    sqlite3_stmt* st = raw.prepare(sql);
    if (raw.failed(state))
        return;
    long rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < parameters.size(); ++i)
            RawSqlite::BindText(st, i + 1, parameters[i]);
        rows = RawSqlite::drain(st);
    }
    counters(state, rows);
}

// --- The cheque list by date with each cheque's allocations ---

ReportOptions chequeOptions()
{
    ReportOptions o = thisYear();
    o.sortOption = 1;
    o.summary = 1;
    return o;
}

void BM_ChequeListToPreview(benchmark::State& state)
{
    const ReportOptions o = chequeOptions();
    toPreview(state, [&o] { return ChequeListReport::Print(o); });
}

void BM_ChequeListRawSqlite(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    BooksGenerator::ResetPeakMemory();
    RawStatements raw;
    sqlite3_stmt* cheques = raw.prepare(ChequeListReport::ChequesWithAllocationsSql(true));
    if (raw.failed(state))
        return;
    const ReportOptions o = chequeOptions();
    long rows = 0;
    for (auto _ : state) {
        sqlite3_bind_int(cheques, 1, int(AccountType::BankAccount));
        RawSqlite::BindText(cheques, 2, iso(o.dateFrom));
        RawSqlite::BindText(cheques, 3, iso(o.dateTo));
        rows = 0;
        const int columns = sqlite3_column_count(cheques);
        const int tNo = 1, seq = 7, allocationAccount = 8;
        // A cheque's row comes once for each of its allocation lines: its own row is counted
        // once, as the report prints it.
        QByteArray lastTNo;
        sqlite3_int64 lastSeq = -1;
        while (sqlite3_step(cheques) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(cheques, c));
            const QByteArray t(reinterpret_cast<const char*>(sqlite3_column_text(cheques, tNo)));
            const sqlite3_int64 s = sqlite3_column_int64(cheques, seq);
            if (t != lastTNo || s != lastSeq)
                ++rows;
            lastTNo = t;
            lastSeq = s;
            if (sqlite3_column_type(cheques, allocationAccount) != SQLITE_NULL)
                ++rows;
        }
        sqlite3_reset(cheques);
    }
    counters(state, rows);
}

// --- The journal list ---

void BM_JournalListToPreview(benchmark::State& state)
{
    const ReportOptions o = thisYear();
    toPreview(state, [&o] { return JournalListReport::Print(o); });
}

void BM_JournalListRawSqlite(benchmark::State& state)
{
    rawRows(state, JournalListReport::JournalsSql(), {iso(thisYear().dateFrom), iso(thisYear().dateTo)});
}

// --- The table of accounts by number, the group of each account its heading ---

void BM_TableOfAccountsToPreview(benchmark::State& state)
{
    ReportOptions o = thisYear();
    o.sortOption = 1;
    toPreview(state, [&o] { return TableOfAccountsReport::Print(o); });
}

void BM_TableOfAccountsRawSqlite(benchmark::State& state)
{
    rawRows(state, QStringLiteral("SELECT * from accounts ORDER BY Accno"), {});
}

// --- The contributions register: a page for every picked member ---

void BM_ContributionsRegisterToPreview(benchmark::State& state)
{
    toPreview(state, [] { return ContributionsRegisterReport::Print(); });
}

void BM_ContributionsRegisterRawSqlite(benchmark::State& state)
{
    rawRows(state, ContributionsRegisterReport::MembersSql(), {});
}

// --- The ward contribution statement of a pledged account, with the pledges ---

ReportOptions wardOptions()
{
    ReportOptions o = thisYear();
    o.accounts = QStringList{Pledged};
    o.filter = QString();
    o.level = 1;
    return o;
}

void BM_WardContributionToPreview(benchmark::State& state)
{
    const ReportOptions o = wardOptions();
    toPreview(state, [&o] { return WardContributionReport::Print(o); });
}

// The statement's grouping written plainly: each member's gifts to the account by ward and
// month, in the printed order, then the account's pledges.
void BM_WardContributionRawSqlite(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    BooksGenerator::ResetPeakMemory();
    sqlite3* db = RawSqlite::OpenMainDatabase();
    sqlite3_stmt* gifts = RawSqlite::prepare(
        db, "SELECT t.Wyk, m.MemberNo, max(m.Naam), strftime('%Y%m', t.TDate) AS TheMonth, sum(l.Amount) "
            "FROM Transactions t JOIN TLines l ON t.TNo = l.TNo JOIN Members m ON t.LidNr = m.MemberNo "
            "WHERE l.AccNo = ?1 AND t.TDate BETWEEN ?2 AND ?3 AND t.Wyk LIKE '%' "
            "GROUP BY t.Wyk, m.MemberNo, TheMonth ORDER BY t.Wyk, m.MemberNo, TheMonth");
    sqlite3_stmt* pledges = RawSqlite::prepare(db, "SELECT * FROM Promises WHERE Year = 0 AND AccNo = ?1");
    const ReportOptions o = wardOptions();
    long rows = 0;
    for (auto _ : state) {
        RawSqlite::BindText(gifts, 1, Pledged.toLatin1());
        RawSqlite::BindText(gifts, 2, iso(o.dateFrom));
        RawSqlite::BindText(gifts, 3, iso(o.dateTo));
        rows = RawSqlite::drain(gifts);
        RawSqlite::BindText(pledges, 1, Pledged.toLatin1());
        rows += RawSqlite::drain(pledges);
    }
    sqlite3_finalize(gifts);
    sqlite3_finalize(pledges);
    sqlite3_close(db);
    counters(state, rows);
}

BENCHMARK(BM_ChequeListToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ChequeListRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_JournalListToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_JournalListRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TableOfAccountsToPreview)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TableOfAccountsRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ContributionsRegisterToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ContributionsRegisterRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_WardContributionToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WardContributionRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
