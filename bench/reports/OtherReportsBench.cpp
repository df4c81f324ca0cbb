// The rest of the reports menu on the same books as the lists: the budget planning and the
// monthly budget, the reprint of one receipt, the reprint of a saved reconciliation report, and
// the HTML export of a long report (the journal list of every journal of the books, written to a
// file). Each from the report's options to the finished document (or file), beside the same work
// on raw SQLite over the same file: the same statements, run in the report's order (for the
// reprint, the saved file parsed with plain code).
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
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include <zlib.h>

namespace {

// Called after the timing loop. rows holds the last iteration's count, and peak_MB is read from
// BooksGenerator once the iterations are over.
void counters(benchmark::State& state, long rows)
{
    state.counters["rows"] = double(rows);
    state.counters["peak_MB"] = BooksGenerator::PeakMemoryMb();
}

// Builds a path in the folder that holds the database file, so exports such as journals.html land
// beside the books they were made from.
QString besideTheBooks(const char* name)
{
    return QFileInfo(MainDatabase->Name()).dir().filePath(QString::fromLatin1(name));
}

// Dates are bound as ISO text, so 1 March 2025 is bound as 2025-03-01.
QByteArray iso(const QDate& date)
{
    return date.toString(Qt::ISODate).toLatin1();
}

// Copies the column's text, because the pointer sqlite3_column_text returns is only good until the
// statement steps or resets. A NULL column gives an empty byte array.
QByteArray text(sqlite3_stmt* st, int column)
{
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
}

// --- Budget planning: three years of budgets of every budgeted account ---

void BM_BudgetPlanningToPreview(benchmark::State& state)
{
    // Ensure comes before the timing, so generating the books and batches is never part of the
    // measured work.
    OtherReportBooks::Ensure();
    PrintoutRun::Measure(state, [] { return BudgetPlanningReport::Print(ReportOptions()); });
}

void BM_BudgetPlanningRawSqlite(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    // The peak is reset after Ensure, so the reported peak leaves out generating the books; each
    // raw benchmark below does the same.
    BooksGenerator::ResetPeakMemory();
    RawStatements raw;
    // The statement is prepared once, outside the loop. Each iteration only steps it, so the
    // timing covers running the query and reading its rows, not parsing the SQL.
    sqlite3_stmt* st = raw.prepare(QStringLiteral(
        "SELECT Accounts_1.AccName AS GroupName, Accounts.AccNo, Accounts.AccName, Budgets.Year, Budgets.Total "
        " FROM (Accounts INNER JOIN Budgets ON Accounts.AccNo = Budgets.AccNo) LEFT JOIN Accounts AS "
        "Accounts_1 ON Accounts.GroupNo = Accounts_1.GroupNo "
        " WHERE (((Accounts_1.AccGroup)=True)) ORDER BY Accounts_1.AccNo, Accounts.Accno, Year"));
    // Stops before the loop when raw.failed reports that a prepare went wrong.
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
    // Both the groups and the accounts are limited to income-and-expenditure accounts through this
    // one value.
    const int type = int(AccountType::IncomeAndExpenditure);
    long rows = 0;
    for (auto _ : state) {
        // rows starts at the count of budgets read and grows by the accounts of each group.
        rows = RawSqlite::drain(budgets);
        sqlite3_bind_int(groups, 1, type);
        // Column 2 of each group row is bound as the GroupNo of the accounts statement, which is
        // then drained. The group name is only touched so that the read stays in the timed work.
        while (sqlite3_step(groups) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(groups, 1));
            sqlite3_bind_int(accounts, 1, sqlite3_column_int(groups, 2));
            sqlite3_bind_int(accounts, 2, type);
            rows += RawSqlite::drain(accounts);
        }
        // The reset after the last group lets the next iteration step the groups from the first
        // row again. The bound type stays in place across the reset.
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
        // The statement is rebound every iteration, since it was reset after its single step the
        // time before.
        RawSqlite::BindText(receipt, 1, ReceiptNumber.toLatin1());
        rows = 0;
        // A missing receipt ends the whole run with an error instead of timing an empty lookup.
        if (sqlite3_step(receipt) != SQLITE_ROW) {
            state.SkipWithError("no such receipt");
            break;
        }
        // The number is copied out before sqlite3_reset, and the copy is then bound to the header
        // and lines statements.
        const QByteArray tNo = text(receipt, 0);
        sqlite3_reset(receipt);
        RawSqlite::BindText(header, 1, tNo);
        rows += RawSqlite::drain(header);
        RawSqlite::BindText(lines, 1, tNo);
        // Column 2 of each line is bound as the account number. Each line counts one row plus the
        // rows its account lookup returns, so one header with three lines, each finding one
        // account, gives 1 + 3 × 2 = 7.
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
    // The name is kept for the process. The first successful call draws and saves the report, and
    // later calls return the same name without touching the books. A failed save leaves the name
    // empty, so the next call tries again.
    static QString name;
    if (!name.isEmpty())
        return name;
    // Uses the first bank account of the generated books, a statement date of 31 January 2025 and
    // the fixed figures 25000 and 31234 in whole units.
    const QString bank = BooksGenerator::AccNo(2, 1);
    const QDate statementDate(2025, 1, 31);
    Reconciliation recon(bank);
    recon.setStatementDate(statementDate);
    Printout out;
    ReconReport::Draw(out, {bank, statementDate, Currency::fromWhole(25000), Currency::fromWhole(31234),
                            recon.CurrentBalance(), BooksGenerator::LastDate()});
    name = ReconReport::FileName(statementDate, bank);
    QString error;
    // The file is saved in the program folder under the name ReconReport::FileName gives, the same
    // place both reprint benchmarks read it from.
    if (!ReportFile::save(out.vp().Document(), QDir(ProgramServices::programFolder()).filePath(name), &error))
        name.clear();
    return name;
}

void BM_ReconReprintToPreview(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    const QString name = savedReconReport();
    // An empty name means the save failed, so there is nothing to reprint.
    if (name.isEmpty()) {
        state.SkipWithError("the reconciliation report could not be saved");
        return;
    }
    PrintoutRun::Measure(state, [&name] { return ReconReportReprint::Print(name); });
}

// The saved file parsed with plain code as the reprint parses it: the signature, the version and
// the checksum checked, then every font, picture and page item decoded into plain structs
// (numbers big-endian, texts UTF-16); nothing asked of the database.
struct PlainItem
{
    // Read in this order from each page item: four single bytes, then the header flag as a byte
    // where any non-zero value is true.
    unsigned char kind, align, edges, role;
    bool headerRow;
    // Stored as unsigned 32-bit values and converted to signed ones.
    std::int32_t font, table, row;
    double x, y, width, height;
    std::u16string text;
};

struct PlainPage
{
    double width, height;
    std::vector<PlainItem> items;
};

// A cursor over one byte range. Each read first checks that enough bytes remain. Once a read falls
// short, m_ok stays false and every later read returns zero or empty without moving, so callers
// check ok() once after a run of reads.
class PlainReader
{
public:
    PlainReader(const unsigned char* at, std::size_t size)
        : m_at(at), m_end(at + size)
    {
    }

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_end; }

    // Big-endian, so bytes 00 00 01 02 give 258.
    std::uint32_t u32()
    {
        if (!need(4))
            return 0;
        const std::uint32_t v = std::uint32_t(m_at[0]) << 24 | std::uint32_t(m_at[1]) << 16
                                | std::uint32_t(m_at[2]) << 8 | std::uint32_t(m_at[3]);
        m_at += 4;
        return v;
    }
    unsigned char u8()
    {
        return need(1) ? *m_at++ : 0;
    }
    // Eight bytes, most significant first, are gathered into a 64-bit integer and copied bit for
    // bit into the double.
    double f64()
    {
        if (!need(8))
            return 0;
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = bits << 8 | m_at[i];
        m_at += 8;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // A length-prefixed run of bytes; 0xffffffff is the null one.
    std::pair<const unsigned char*, std::size_t> bytes()
    {
        const std::uint32_t n = u32();
        // The null marker returns empty without calling need, so it does not mark the reader as
        // failed. A length longer than what remains does mark it, and also returns empty.
        if (n == 0xffffffffu || !need(n))
            return {m_at, 0};
        const unsigned char* at = m_at;
        m_at += n;
        return {at, n};
    }
    // The length counts bytes, two for each big-endian UTF-16 unit, so 00 41 00 42 gives "AB". An
    // odd last byte is dropped by n / 2.
    std::u16string text()
    {
        const auto [at, n] = bytes();
        std::u16string out(n / 2, u'\0');
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = char16_t(at[2 * i] << 8 | at[2 * i + 1]);
        return out;
    }

private:
    bool need(std::size_t n)
    {
        m_ok = m_ok && std::size_t(m_end - m_at) >= n;
        return m_ok;
    }

    const unsigned char* m_at;
    const unsigned char* m_end;
    bool m_ok = true;
};

// The pages of a saved report, or none when the file is not whole.
std::vector<PlainPage> parseSavedReport(const std::string& content, std::size_t& items)
{
    // The signature is compared without its terminating zero, and a file shorter than the
    // signature fails the compare.
    static const char Signature[] = "VPREPORTDOC\x1a";
    constexpr std::size_t SignatureSize = sizeof Signature - 1;
    items = 0;
    if (content.compare(0, SignatureSize, Signature) != 0)
        return {};
    const auto* start = reinterpret_cast<const unsigned char*>(content.data());
    PlainReader file(start + SignatureSize, content.size() - SignatureSize);
    const std::uint32_t version = file.u32();
    const std::uint32_t sum = file.u32();
    // After the version and the CRC, the rest of the file must be one length-prefixed payload,
    // which the atEnd test below checks.
    const auto [payload, size] = file.bytes();
    // The CRC-32 is zlib's, started from crc32(0, Z_NULL, 0) and taken over the payload alone. The
    // version must equal ReportFile::Version.
    if (!file.ok() || !file.atEnd() || version != ReportFile::Version
        || crc32(crc32(0L, Z_NULL, 0), payload, uInt(size)) != sum)
        return {};
    PlainReader in(payload, size);
    std::vector<std::pair<std::u16string, double>> fonts(in.u32());
    for (auto& font : fonts) {
        font.first = in.text();
        font.second = in.f64();
        // One byte after each font's name and size is read and not kept.
        in.u8();
    }
    std::vector<QImage> pictures(in.u32());
    for (QImage& picture : pictures) {
        const auto [png, n] = in.bytes();
        // Each picture is decoded from PNG, so image decoding is part of what this benchmark
        // times.
        picture.loadFromData(png, int(n), "PNG");
    }
    std::vector<PlainPage> pages(in.u32());
    for (PlainPage& page : pages) {
        page.width = in.f64();
        page.height = in.f64();
        page.items.resize(in.u32());
        for (PlainItem& item : page.items) {
            item.kind = in.u8();
            item.align = in.u8();
            item.edges = in.u8();
            item.role = in.u8();
            item.headerRow = in.u8() != 0;
            item.font = std::int32_t(in.u32());
            item.table = std::int32_t(in.u32());
            item.row = std::int32_t(in.u32());
            item.x = in.f64();
            item.y = in.f64();
            item.width = in.f64();
            item.height = in.f64();
            item.text = in.text();
        }
        // items adds each page's count before ok() is checked. On a failed parse the caller gets
        // no pages, but items may hold a partial count.
        items += page.items.size();
        if (!in.ok())
            return {};
    }
    // Bytes left over after the last page mean the payload is not whole.
    if (!in.atEnd())
        return {};
    return pages;
}

void BM_ReconReprintRawFile(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    const QString name = savedReconReport();
    BooksGenerator::ResetPeakMemory();
    const QByteArray path = QFile::encodeName(QDir(ProgramServices::programFolder()).filePath(name));
    std::size_t pages = 0, items = 0;
    for (auto _ : state) {
        std::FILE* in = std::fopen(path.constData(), "rb");
        if (!in) {
            state.SkipWithError("the reconciliation report is missing");
            break;
        }
        std::string content;
        char buffer[65536];
        // The file is read in 64 KiB chunks until fread returns 0, whether at end of file or on an
        // error, so reading the file is timed along with parsing it.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            content.append(buffer, n);
        std::fclose(in);
        // items is filled by the parse. The counters report the item and page counts of the last
        // iteration's file.
        const std::vector<PlainPage> parsed = parseSavedReport(content, items);
        if (parsed.empty()) {
            state.SkipWithError("the reconciliation report does not parse");
            break;
        }
        pages = parsed.size();
    }
    counters(state, long(items));
    state.counters["pages"] = double(pages);
}

// --- HTML export of the journal list of every journal of the books ---

ReportOptions everyJournal()
{
    // Only the dates are set, from the generator's first date to its last; every other option
    // keeps its default.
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
    // The lambda captures state to flag a missing document or a failed write. It still returns the
    // result, so Measure receives it either way.
    PrintoutRun::Measure(state, [&o, &path, &state] {
        ReportResult result = JournalListReport::Print(o);
        QString error;
        if (!result.hasDocument()
            || !ReportHtmlWriter::writeFile(result.document(), path, result.printed().title, error))
            state.SkipWithError("the journal list was not exported");
        return result;
    });
    // The size of the file the last iteration wrote, in decimal megabytes, so 2,500,000 bytes
    // reads as 2.5.
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}

void putEscaped(std::FILE* out, const unsigned char* text)
{
    // A NULL column arrives as a null pointer and writes nothing. Every byte other than the four
    // below is copied unchanged, so UTF-8 text passes through as it is.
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
        // The file is opened with "wb" each iteration, which empties it, so every iteration writes
        // the whole file again.
        std::FILE* out = std::fopen(path.constData(), "wb");
        if (!out) {
            state.SkipWithError("cannot write the file");
            break;
        }
        std::fputs("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body><table>\n", out);
        RawSqlite::BindText(journals, 1, iso(o.dateFrom));
        RawSqlite::BindText(journals, 2, iso(o.dateTo));
        // The column count is read once before stepping, and each row then gets one td per column.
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
        // fclose flushes what stdio still holds, so a write error left in the buffer only shows up
        // here.
        if (std::fclose(out) != 0)
            state.SkipWithError("the file was not written whole");
    }
    counters(state, rows);
}

// Every benchmark reports in milliseconds and runs for at least one second; the two HTML exports
// run for at least two.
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
