// The contribution reports on a large congregation's books (2,000 members in 40 wards with two
// pledges each, 100,000 transactions of which most carry a member and a ward): the member
// statement of every member, the ward incomes over every income account and the members
// without contributions, each over the current financial year from the report's start to the
// finished printout, side by side with the same statements prepared once on raw SQLite over the
// same file and run in the same pattern (a query per member or row where the report has one).
#include "BooksGenerator.h"
#include "BenchMainGui.h"
#include "RawSqlite.h"
#include "RawStatements.h"
#include "PrintoutRun.h"
#include "TemplateDatabase.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "reports/contributions/MemberStatementReport.h"
#include "reports/contributions/NoContributionsReport.h"
#include "reports/contributions/WardIncomesReport.h"

#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

// Built on the first ensureData call and released by the callback registered there; once it
// exists, ensureData returns at once.
std::unique_ptr<TemplateDatabase> g_db;
// Non-group income-and-expenditure accounts in AccNo order, filled once by ensureData;
// chosenAccounts picks from this list.
QStringList g_incomeAccounts;

// The current financial year of the work date: March 2024 to February 2025.
ReportOptions yearOptions()
{
    ReportOptions o;
    o.dateFrom = QDate(2024, 3, 1);
    o.dateTo = QDate(2025, 2, 28);
    return o;
}

void ensureData()
{
    // Every benchmark here calls this before its timed loop, so building the books is done once
    // and never timed.
    if (g_db)
        return;
    // The date given here falls inside the March 2024 to February 2025 span that yearOptions uses.
    g_db = std::make_unique<TemplateDatabase>(QDate(2024, 9, 15));
    BenchMain::atEnd([] { g_db.reset(); });
    // Years start in March to match yearOptions' 1 March start; this is set before the books are
    // filled.
    WorkCalendar.setFirstMonthOfFinYear(3);
    BooksGenerator::FillCongregation({});
    // Every member's Pick flag is set, so any report that limits itself to picked members still
    // covers all of them.
    MainDatabase->Execute(QStringLiteral("UPDATE Members SET Pick = True"), dbFailOnError);
    // The ORDER BY keeps the list in the same order on every run, so chosenAccounts picks the same
    // accounts for the same argument.
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT AccNo FROM Accounts WHERE AccType = ? AND AccGroup = False "
                                                         "ORDER BY AccNo"),
                                          QVariantList{int(AccountType::IncomeAndExpenditure)}, dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        g_incomeAccounts << rs->Fields(0).asString();
}

void counters(benchmark::State& state, double rows)
{
    // rows holds only the last iteration's count, because each loop resets it before counting.
    state.counters["rows"] = rows;
    state.counters["peak_MB"] = BooksGenerator::PeakMemoryMb();
}

// Runs one report to its finished printout and counts its pages.
template <typename Report>
void toPreview(benchmark::State& state, const ReportOptions& options, Report report)
{
    // options is captured by reference and lives in the caller's frame for the whole Measure call;
    // the report's member pointer is captured by copy.
    PrintoutRun::Measure(state, [&options, report] { return report(options); });
}

void BM_MemberStatementToPreview(benchmark::State& state)
{
    ensureData();
    ReportOptions o = yearOptions();
    o.summary2 = 1;
    toPreview(state, o, &MemberStatementReport::Print);
}

// Argument: how many income accounts are chosen, spread over the list; 0 for every one.
QStringList chosenAccounts(int count)
{
    if (count == 0 || count >= g_incomeAccounts.size())
        return g_incomeAccounts;
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << g_incomeAccounts[int(qsizetype(i) * g_incomeAccounts.size() / count)];
    return out;
}

void BM_WardIncomesToPreview(benchmark::State& state)
{
    ensureData();
    ReportOptions o = yearOptions();
    // The argument is 0, 1 or 8 as registered below: every account, one account, or eight spread
    // over the list.
    o.accounts = chosenAccounts(int(state.range(0)));
    toPreview(state, o, &WardIncomesReport::Print);
}

void BM_NoContributionsToPreview(benchmark::State& state)
{
    ensureData();
    ReportOptions o = yearOptions();
    o.summary = int(state.range(0));
    toPreview(state, o, &NoContributionsReport::Print);
}

QByteArray iso(const QDate& d)
{
    return d.toString(Qt::ISODate).toLatin1();
}

void BM_MemberStatementRawSqlite(benchmark::State& state)
{
    ensureData();
    RawStatements raw;
    // Each statement is the SQL text the report itself supplies, so the raw run does the same
    // database work.
    sqlite3_stmt* members = raw.prepare(MemberStatementReport::MembersSql());
    sqlite3_stmt* pledges = raw.prepare(MemberStatementReport::PledgesSql());
    sqlite3_stmt* sums = raw.prepare(MemberStatementReport::MonthlySumsSql());
    // If any prepare failed, failed reports it to the state and the benchmark ends untimed.
    if (raw.failed(state))
        return;
    const ReportOptions o = yearOptions();
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        while (sqlite3_step(members) == SQLITE_ROW) {
            // The member number is copied because the column's text pointer lasts only until the
            // members statement steps or resets.
            const QByteArray no(reinterpret_cast<const char*>(sqlite3_column_text(members, 0)));
            // Columns 1 to 3 are fetched and kept with DoNotOptimize so their read cost counts,
            // even though they are unused.
            for (int c = 1; c < 4; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(members, c));
            RawSqlite::BindText(pledges, 1, no);
            // rows counts pledge and monthly-sum rows, not members.
            rows += RawSqlite::drain(pledges);
            RawSqlite::BindText(sums, 1, no);
            RawSqlite::BindText(sums, 2, iso(o.dateFrom));
            RawSqlite::BindText(sums, 3, iso(o.dateTo));
            rows += RawSqlite::drain(sums);
        }
        // Reset so the next iteration steps the members from the first row again.
        sqlite3_reset(members);
    }
    counters(state, double(rows));
}

void BM_WardIncomesRawSqlite(benchmark::State& state)
{
    ensureData();
    RawStatements raw;
    // The chosen accounts listed, whichever form the report takes.
    const QStringList accounts = chosenAccounts(int(state.range(0)));
    // The statement takes one parameter per chosen account (1 to n), then the two dates at n+1 and
    // n+2, as bound below.
    sqlite3_stmt* contributions = raw.prepare(WardIncomesReport::ContributionsSql(int(accounts.size())));
    sqlite3_stmt* pledges = raw.prepare(WardIncomesReport::PledgesSql());
    sqlite3_stmt* wardMembers = raw.prepare(WardIncomesReport::WardMembersSql());
    sqlite3_stmt* contributors = raw.prepare(WardIncomesReport::WardContributorsSql());
    if (raw.failed(state))
        return;
    const ReportOptions o = yearOptions();
    const int n = int(accounts.size());
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        // The year's pledges once, by member and account, as the report reads them.
        QHash<QByteArray, double> pledged;
        while (sqlite3_step(pledges) == SQLITE_ROW) {
            double sum = 0;
            // Columns 2 to 13, twelve in all, are summed into one total per row.
            for (int c = 2; c < 14; ++c)
                sum += sqlite3_column_double(pledges, c);
            // Key is the lowercased member and account joined by 0x1f, so lookups ignore case and
            // "A" + "BC" never collides with "AB" + "C".
            const QByteArray key = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(pledges, 0))).toLower() + '\x1f'
                                   + QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(pledges, 1))).toLower();
            // On a duplicate key, insert replaces the value, so the later row's total wins.
            pledged.insert(key, sum);
        }
        sqlite3_reset(pledges);
        for (int i = 0; i < n; ++i)
            RawSqlite::BindText(contributions, i + 1, accounts[i].toLatin1());
        RawSqlite::BindText(contributions, n + 1, iso(o.dateFrom));
        RawSqlite::BindText(contributions, n + 2, iso(o.dateTo));
        while (sqlite3_step(contributions) == SQLITE_ROW) {
            for (int c = 0; c < 6; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(contributions, c));
            const QByteArray key = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(contributions, 1))).toLower()
                                   + '\x1f'
                                   + QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(contributions, 2))).toLower();
            // value returns 0 for a contribution with no matching pledge.
            benchmark::DoNotOptimize(pledged.value(key));
            // Only contribution rows are counted; wardMembers and contributors run below but add
            // nothing to rows.
            ++rows;
        }
        sqlite3_reset(contributions);
        RawSqlite::drain(wardMembers);
        RawSqlite::BindText(contributors, 1, iso(o.dateFrom));
        RawSqlite::BindText(contributors, 2, iso(o.dateTo));
        RawSqlite::drain(contributors);
    }
    counters(state, double(rows));
}

void BM_NoContributionsRawSqlite(benchmark::State& state)
{
    ensureData();
    RawStatements raw;
    // Argument 1 selects the members statement for members with pledges only.
    sqlite3_stmt* members = raw.prepare(NoContributionsReport::MembersSql(state.range(0) == 1));
    sqlite3_stmt* pledge = raw.prepare(NoContributionsReport::PledgeSql());
    if (raw.failed(state))
        return;
    const ReportOptions o = yearOptions();
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        RawSqlite::BindText(members, 1, iso(o.dateFrom));
        RawSqlite::BindText(members, 2, iso(o.dateTo));
        while (sqlite3_step(members) == SQLITE_ROW) {
            // One pledge query per member row, keyed by that row's column 1.
            RawSqlite::BindText(pledge, 1, QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(members, 1))));
            RawSqlite::drain(pledge);
            // rows counts the members returned, not their pledge rows.
            ++rows;
        }
        sqlite3_reset(members);
    }
    counters(state, double(rows));
}

// Fixed iteration counts keep these long runs to two passes here and three below.
BENCHMARK(BM_MemberStatementToPreview)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MemberStatementRawSqlite)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WardIncomesToPreview)->Arg(0)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WardIncomesRawSqlite)->Arg(0)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3);
// Argument 1: only members with pledges.
BENCHMARK(BM_NoContributionsToPreview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NoContributionsRawSqlite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
