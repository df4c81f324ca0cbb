// The rest of the reports menu on the same books as the lists: the budget planning and the
// monthly budget, the reprint of one receipt, the reprint of a saved reconciliation report, and
// the HTML export of a long report (the journal list of every journal of the books, written to a
// file). Each from the report's options to the finished document (or file), beside the same work
// on raw SQLite over the same file: the same statements, run in the report's order.
#include "BooksGenerator.h"
#include "OtherReportBooks.h"
#include "PrintoutRun.h"
#include "RawSqlite.h"
#include "RawStatements.h"

#include "entry/ReconReport.h"
#include "entry/Reconciliation.h"
#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "foundation/printout/Printout.h"
#include "ledger/AccountTypes.h"
#include "platform/core/ProgramServices.h"
#include "platform/report/ReportFile.h"
#include "platform/report/ReportHtmlWriter.h"
#include "reports/budget/BudgetLayout.h"
#include "reports/budget/BudgetPlanningReport.h"
#include "reports/budget/MonthlyBudgetReport.h"
#include "reports/documents/JournalListReport.h"
#include "reports/financial/ReceiptReprint.h"
#include "reports/financial/ReconReportReprint.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <string>

namespace {

void counters(benchmark::State& state, long rows)
{
    state.counters["rows"] = double(rows);
    state.counters["peak_MB"] = BooksGenerator::PeakMemoryMb();
}

QString besideTheBooks(const char* name)
{
    return QFileInfo(MainDatabase->Name()).dir().filePath(QString::fromLatin1(name));
}

QByteArray iso(const QDate& date)
{
    return date.toString(Qt::ISODate).toLatin1();
}

QByteArray text(sqlite3_stmt* st, int column)
{
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
}

// --- Budget planning: three years of budgets of every budgeted account ---

void BM_BudgetPlanningToPreview(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    PrintoutRun::Measure(state, [] { return BudgetPlanningReport::Print(ReportOptions()); });
}

void BM_BudgetPlanningRawSqlite(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    BooksGenerator::ResetPeakMemory();
    RawStatements raw;
    sqlite3_stmt* st = raw.prepare(QStringLiteral(
        "SELECT Accounts_1.AccName AS GroupName, Accounts.AccNo, Accounts.AccName, Budgets.Year, Budgets.Total "
        " FROM (Accounts INNER JOIN Budgets ON Accounts.AccNo = Budgets.AccNo) LEFT JOIN Accounts AS "
        "Accounts_1 ON Accounts.GroupNo = Accounts_1.GroupNo "
        " WHERE (((Accounts_1.AccGroup)=True)) ORDER BY Accounts_1.AccNo, Accounts.Accno, Year"));
    if (raw.failed(state))
        return;
    long rows = 0;
    for (auto _ : state)
        rows = RawSqlite::drain(st);
    counters(state, rows);
}

// --- Monthly budget: the groups, every budget at once, then each group's accounts ---

void BM_MonthlyBudgetToPreview(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    PrintoutRun::Measure(state, [] { return MonthlyBudgetReport::Print(ReportOptions()); });
}

void BM_MonthlyBudgetRawSqlite(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    BooksGenerator::ResetPeakMemory();
    RawStatements raw;
    sqlite3_stmt* groups = raw.prepare(BudgetLayout::GroupsSql);
    sqlite3_stmt* budgets = raw.prepare(BudgetLayout::CurrentBudgetsSql);
    sqlite3_stmt* accounts = raw.prepare(
        QStringLiteral("SELECT Accounts.AccNo, Accounts.AccName FROM Accounts WHERE Accounts.GroupNo = ? "
                       "AND Accounts.AccType = ?  AND ACCGroup = False  ORDER BY Accounts.AccNo"));
    if (raw.failed(state))
        return;
    const int type = int(AccountType::IncomeAndExpenditure);
    long rows = 0;
    for (auto _ : state) {
        rows = RawSqlite::drain(budgets);
        sqlite3_bind_int(groups, 1, type);
        while (sqlite3_step(groups) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(groups, 1));
            sqlite3_bind_int(accounts, 1, sqlite3_column_int(groups, 2));
            sqlite3_bind_int(accounts, 2, type);
            rows += RawSqlite::drain(accounts);
        }
        sqlite3_reset(groups);
    }
    counters(state, rows);
}

// --- Reprint of one receipt, found by its number among the last ones posted ---

const QString ReceiptNumber = QStringLiteral("R99991");

void BM_ReceiptReprintToPreview(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    PrintoutRun::Measure(state, [] { return ReceiptReprint::Print(ReceiptNumber); });
}

// The receipt by its number, its header, its lines in order and each line's account.
void BM_ReceiptReprintRawSqlite(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    BooksGenerator::ResetPeakMemory();
    RawStatements raw;
    sqlite3_stmt* receipt = raw.prepare(ReceiptReprint::ReceiptSql());
    sqlite3_stmt* header = raw.prepare(QStringLiteral("Select * from transactions where tno = ?"));
    sqlite3_stmt* lines = raw.prepare(QStringLiteral("Select * from TLines where tno = ? ORDER BY TSeq"));
    sqlite3_stmt* account = raw.prepare(QStringLiteral("SELECT * FROM Accounts WHERE AccNo = ?"));
    if (raw.failed(state))
        return;
    long rows = 0;
    for (auto _ : state) {
        RawSqlite::BindText(receipt, 1, ReceiptNumber.toLatin1());
        rows = 0;
        if (sqlite3_step(receipt) != SQLITE_ROW) {
            state.SkipWithError("no such receipt");
            break;
        }
        const QByteArray tNo = text(receipt, 0);
        sqlite3_reset(receipt);
        RawSqlite::BindText(header, 1, tNo);
        rows += RawSqlite::drain(header);
        RawSqlite::BindText(lines, 1, tNo);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            RawSqlite::BindText(account, 1, text(lines, 2));
            rows += 1 + RawSqlite::drain(account);
        }
        sqlite3_reset(lines);
    }
    counters(state, rows);
}

// --- Reprint of a saved reconciliation report ---

// The report completing a reconciliation of the first bank account saves, as it saves it.
QString savedReconReport()
{
    static QString name;
    if (!name.isEmpty())
        return name;
    const QString bank = BooksGenerator::AccNo(2, 1);
    const QDate statementDate(2025, 1, 31);
    Reconciliation recon(bank);
    recon.setStatementDate(statementDate);
    Printout out;
    ReconReport::Draw(out, {bank, statementDate, Currency::fromWhole(25000), Currency::fromWhole(31234),
                            recon.CurrentBalance(), BooksGenerator::LastDate()});
    name = ReconReport::FileName(statementDate, bank);
    QString error;
    if (!ReportFile::save(out.vp().Document(), QDir(ProgramServices::programFolder()).filePath(name), &error))
        name.clear();
    return name;
}

void BM_ReconReprintToPreview(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    const QString name = savedReconReport();
    if (name.isEmpty()) {
        state.SkipWithError("the reconciliation report could not be saved");
        return;
    }
    PrintoutRun::Measure(state, [&name] { return ReconReportReprint::Print(name); });
}

// Nothing to ask the database: the saved file read whole.
void BM_ReconReprintRawFile(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    const QString name = savedReconReport();
    BooksGenerator::ResetPeakMemory();
    const QByteArray path = QFile::encodeName(QDir(ProgramServices::programFolder()).filePath(name));
    long bytes = 0;
    for (auto _ : state) {
        std::FILE* in = std::fopen(path.constData(), "rb");
        if (!in) {
            state.SkipWithError("the reconciliation report is missing");
            break;
        }
        std::string content;
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            content.append(buffer, n);
        std::fclose(in);
        bytes = long(content.size());
    }
    counters(state, 0);
    state.counters["bytes"] = double(bytes);
}

// --- HTML export of the journal list of every journal of the books ---

ReportOptions everyJournal()
{
    ReportOptions o;
    o.dateFrom = BooksGenerator::FirstDate();
    o.dateTo = BooksGenerator::LastDate();
    return o;
}

// From the report's options to the finished file, as the preview's export writes it.
void BM_HtmlExportJournalList(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    const ReportOptions o = everyJournal();
    const QString path = besideTheBooks("journals.html");
    PrintoutRun::Measure(state, [&o, &path, &state] {
        ReportResult result = JournalListReport::Print(o);
        QString error;
        if (!result.hasDocument()
            || !ReportHtmlWriter::writeFile(result.document(), path, result.printed().title, error))
            state.SkipWithError("the journal list was not exported");
        return result;
    });
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}

void putEscaped(std::FILE* out, const unsigned char* text)
{
    for (const unsigned char* c = text; c && *c; ++c) {
        switch (*c) {
        case '<': std::fputs("&lt;", out); break;
        case '>': std::fputs("&gt;", out); break;
        case '&': std::fputs("&amp;", out); break;
        case '"': std::fputs("&quot;", out); break;
        default: std::fputc(*c, out);
        }
    }
}

// The list's rows on raw SQLite written as one HTML table with plain stdio, every text escaped.
void BM_HtmlExportRawSqlite(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    BooksGenerator::ResetPeakMemory();
    RawStatements raw;
    sqlite3_stmt* journals = raw.prepare(JournalListReport::JournalsSql());
    if (raw.failed(state))
        return;
    const ReportOptions o = everyJournal();
    const QByteArray path = QFile::encodeName(besideTheBooks("raw.html"));
    long rows = 0;
    for (auto _ : state) {
        std::FILE* out = std::fopen(path.constData(), "wb");
        if (!out) {
            state.SkipWithError("cannot write the file");
            break;
        }
        std::fputs("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body><table>\n", out);
        RawSqlite::BindText(journals, 1, iso(o.dateFrom));
        RawSqlite::BindText(journals, 2, iso(o.dateTo));
        const int columns = sqlite3_column_count(journals);
        rows = 0;
        while (sqlite3_step(journals) == SQLITE_ROW) {
            std::fputs("<tr>", out);
            for (int c = 0; c < columns; ++c) {
                std::fputs("<td>", out);
                putEscaped(out, sqlite3_column_text(journals, c));
                std::fputs("</td>", out);
            }
            std::fputs("</tr>\n", out);
            ++rows;
        }
        sqlite3_reset(journals);
        std::fputs("</table></body></html>\n", out);
        if (std::fclose(out) != 0)
            state.SkipWithError("the file was not written whole");
    }
    counters(state, rows);
}

BENCHMARK(BM_BudgetPlanningToPreview)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BudgetPlanningRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MonthlyBudgetToPreview)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MonthlyBudgetRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReceiptReprintToPreview)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReceiptReprintRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReconReprintToPreview)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReconReprintRawFile)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_HtmlExportJournalList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HtmlExportRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
