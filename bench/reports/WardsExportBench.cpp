// The ward income statement, the letters refill and the CSV export on a large congregation's
// books (a financial year of 100,000 transactions, 250,000 lines, 2,000 members in 50 wards),
// each side by side with the same work on raw SQLite over the same file.
#include "AnsweringDialogue.h"
#include "BooksGenerator.h"
#include "RawSqlite.h"
#include "PrintoutRun.h"
#include "TemplateDatabase.h"

#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"
#include "reports/export/CsvExport.h"
#include "reports/export/LettersTable.h"
#include "reports/wards/WardIncomeReport.h"
#include "reports/wards/WardIncomeSums.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <vector>
#include <cstdio>
#include <memory>

namespace {


// Every transaction falls in the last financial year of the books.
QDate YearStart()
{
    return BooksGenerator::LastDate().addDays(1).addYears(-1);
}

void ensureData()
{
    BooksGenerator::Congregation sizes;
    sizes.wards = 50;
    sizes.firstDate = YearStart();
    // No one answers the letters' "Klaar" in a benchmark.
    static AnsweringDialogue answers([](const Outcome::Note&) { return int(BoxCodes::Ok); });
    BooksGenerator::EnsureCongregation(sizes);
}

// Beside the books' file.
QString csvPath(const char* name)
{
    return QFileInfo(MainDatabase->Name()).dir().filePath(QString::fromLatin1(name));
}

void counters(benchmark::State& state, double rows)
{
    state.counters["rows"] = rows;
    state.counters["peak_MB"] = BooksGenerator::PeakMemoryMb();
}

// A second, raw connection to the same file, with the engine's functions and collation.
class RawDb
{
public:
    RawDb()
        : m_db(RawSqlite::OpenMainDatabase(false))
    {
    }
    ~RawDb() { sqlite3_close(m_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    sqlite3_stmt* prepare(const QByteArray& sql) { return RawSqlite::prepare(m_db, sql.constData()); }
    void exec(const char* sql) { RawSqlite::Exec(m_db, sql); }

private:
    sqlite3* m_db = nullptr;
};

QByteArray isoDate(const QDate& date)
{
    return date.toString(Qt::ISODate).toLatin1();
}

// --- CSV export of every line with all twenty fields ---

void BM_ExportAllFields(benchmark::State& state)
{
    ensureData();
    QList<int> fields;
    for (int i = 0; i < CsvExport::FieldCount; ++i)
        fields << i;
    const QString path = csvPath("export.csv");
    for (auto _ : state) {
        auto lines = CsvExport::OpenLines(BooksGenerator::FirstDate(), BooksGenerator::LastDate(), false, QString());
        QString error;
        int changed = 0;
        if (!CsvExport::Write(path, fields, *lines, error, changed))
            state.SkipWithError(qPrintable(error));
    }
    state.counters["MB"] = double(QFile(path).size()) / 1e6;
    counters(state, 0);
}

// The same statement on raw SQLite, written with plain stdio: text columns in quotes, the rest
// bare, each followed by a comma.
void BM_ExportRawStdio(benchmark::State& state)
{
    ensureData();
    RawDb raw;
    sqlite3_stmt* st = raw.prepare(RawSqlite::EngineSql(CsvExport::LinesSql(false)));
    const QByteArray from = isoDate(BooksGenerator::FirstDate()), to = isoDate(BooksGenerator::LastDate());
    const QByteArray path = QFile::encodeName(csvPath("raw.csv"));
    long rows = 0;
    for (auto _ : state) {
        std::FILE* out = std::fopen(path.constData(), "wb");
        sqlite3_bind_text(st, 1, from.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, to.constData(), -1, SQLITE_STATIC);
        const int columns = sqlite3_column_count(st);
        for (int c = 0; c < columns; ++c)
            std::fprintf(out, "\"%s\",", sqlite3_column_name(st, c));
        std::fputs("\r\n", out);
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    std::fprintf(out, "\"%s\",", text);
                else
                    std::fprintf(out, "%s,", text ? text : "");
            }
            std::fputs("\r\n", out);
            ++rows;
        }
        sqlite3_reset(st);
        std::fclose(out);
    }
    sqlite3_finalize(st);
    counters(state, double(rows));
}

// --- Letters refill: 2,000 members on three income accounts, one commit ---

ReportOptions lettersOptions()
{
    ReportOptions options;
    options.dateFrom = BooksGenerator::FirstDate();
    options.dateTo = BooksGenerator::LastDate();
    options.accounts = {BooksGenerator::AccNo(12, 1), BooksGenerator::AccNo(12, 2), BooksGenerator::AccNo(12, 3)};
    return options;
}

void BM_LettersRefill(benchmark::State& state)
{
    ensureData();
    const ReportOptions options = lettersOptions();
    for (auto _ : state)
        LettersTable::Refill(options);
    counters(state, double(TemplateDatabase::rows(QStringLiteral("SELECT Count(*) FROM Briewe")).value(0).toInt()));
}

// The same on raw SQLite: the sums of lines and promises by member in two grouped queries, then
// the table emptied and 2,000 rows inserted through one prepared statement in one transaction.
void BM_LettersRawSqlite(benchmark::State& state)
{
    ensureData();
    RawDb raw;
    const QStringList accounts = lettersOptions().accounts;
    const QByteArray in = "('" + accounts.join(QStringLiteral("','")).toLatin1() + "')";
    sqlite3_stmt* gifts = raw.prepare(
        "SELECT t.LidNr, CAST(strftime('%m', t.TDate) AS INTEGER), sum(abs(l.Amount)) FROM Transactions t "
        "JOIN TLines l ON l.TNo = t.TNo JOIN Accounts a ON a.AccNo = l.AccNo WHERE a.AccType = 3 AND t.TDate BETWEEN ? AND ? "
        "AND l.AccNo IN " + in + " GROUP BY 1, 2");
    sqlite3_stmt* promises = raw.prepare("SELECT MemberNo, sum(M1+M2+M3+M4+M5+M6+M7+M8+M9+M10+M11+M12) FROM Promises "
                                         "WHERE Year = 0 AND AccNo IN " + in + " GROUP BY 1");
    sqlite3_stmt* members = raw.prepare("SELECT MemberNo, Van, Voorletters, Noemnaam, Titel, Posadres, Straatadres, Wyk, "
                                        "eMail, Cell, User1, User2, User3, User4, User5, User6 FROM Members ORDER BY Van, Voorletters");
    QByteArray marks = "?";
    for (int i = 1; i < 42; ++i)
        marks += ",?";
    sqlite3_stmt* insert = raw.prepare("INSERT INTO Briewe VALUES (" + marks + ")");
    const QByteArray from = isoDate(BooksGenerator::FirstDate()), to = isoDate(BooksGenerator::LastDate());
    for (auto _ : state) {
        QHash<QByteArray, std::array<double, 13>> c, p;
        sqlite3_bind_text(gifts, 1, from.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(gifts, 2, to.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(gifts) == SQLITE_ROW) {
            auto& sums = c[reinterpret_cast<const char*>(sqlite3_column_text(gifts, 0))];
            const double amount = sqlite3_column_double(gifts, 2);
            sums[0] += amount;
            sums[std::size_t(sqlite3_column_int(gifts, 1))] += amount;
        }
        sqlite3_reset(gifts);
        while (sqlite3_step(promises) == SQLITE_ROW)
            p[reinterpret_cast<const char*>(sqlite3_column_text(promises, 0))][0] = sqlite3_column_double(promises, 1);
        sqlite3_reset(promises);
        raw.exec("BEGIN");
        raw.exec("DELETE FROM Briewe");
        while (sqlite3_step(members) == SQLITE_ROW) {
            for (int i = 0; i < 16; ++i)
                sqlite3_bind_text(insert, i + 1, reinterpret_cast<const char*>(sqlite3_column_text(members, i)), -1,
                                  SQLITE_TRANSIENT);
            const QByteArray key = reinterpret_cast<const char*>(sqlite3_column_text(members, 0));
            const auto cs = c.value(key), ps = p.value(key);
            for (int m = 0; m < 13; ++m) {
                sqlite3_bind_double(insert, 17 + 2 * m, cs[std::size_t(m)]);
                sqlite3_bind_double(insert, 18 + 2 * m, ps[std::size_t(m)]);
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_reset(members);
        raw.exec("COMMIT");
    }
    for (sqlite3_stmt* st : {gifts, promises, members, insert})
        sqlite3_finalize(st);
    counters(state, 0);
}

// --- Ward income statement over the year, to its finished printout ---

void BM_WardIncomeToPreview(benchmark::State& state)
{
    ensureData();
    ReportOptions options;
    options.dateFrom = YearStart();
    options.dateTo = BooksGenerator::LastDate();
    options.filter = QStringLiteral("*");
    PrintoutRun::Measure(state, [&options] { return WardIncomeReport::Print(options); });
}

// The statement's figures alone, read and grouped as it reads them, without the document: the
// part of the statement that the one-pass floor below stands for.
void BM_WardIncomeSumsRead(benchmark::State& state)
{
    ensureData();
    long rows = 0;
    for (auto _ : state)
        rows = long(WardIncomeSums::Read(YearStart(), BooksGenerator::LastDate(), QStringLiteral("**")).size());
    counters(state, double(rows));
}

// The statement's queries alone: qrySum replaced and the sums by month read, without the
// document.
void BM_WardIncomeQueries(benchmark::State& state)
{
    ensureData();
    long rows = 0;
    for (auto _ : state) {
        TransactionScope scope(MainWorkspace);
        try {
            MainDatabase->QueryDefs().Delete(QStringLiteral("qrySum"));
        } catch (const DaoError&) {
        }
        MainDatabase->QueryDefs().Append(std::make_shared<QueryDef>(
            QStringLiteral("qrySum"),
            WardIncomeReport::GroupingSql(YearStart(), BooksGenerator::LastDate(), QStringLiteral("*"))));
        {
            auto rs = MainDatabase->OpenRecordset(WardIncomeReport::MonthsSql(),
                                                  {YearStart(), BooksGenerator::LastDate(), QStringLiteral("**")},
                                                  dbOpenForwardOnly);
            for (rows = 0; !rs->Eof(); rs->MoveNext())
                ++rows;
        }
        scope.Commit();
    }
    counters(state, double(rows));
}

// Runs one grouping statement on raw SQLite over the period, counting its rows.
void runGroupingRawSqlite(benchmark::State& state, const char* sql)
{
    ensureData();
    RawDb raw;
    sqlite3_stmt* st = raw.prepare(sql);
    const QByteArray from = isoDate(YearStart()), to = isoDate(BooksGenerator::LastDate());
    long rows = 0;
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, from.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, to.constData(), -1, SQLITE_STATIC);
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
            benchmark::DoNotOptimize(sqlite3_column_double(st, 3));
            ++rows;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    counters(state, double(rows));
}

// The grouping of the statement as one query on raw SQLite.
void BM_WardGroupingRawSqlite(benchmark::State& state)
{
    runGroupingRawSqlite(state,
        "SELECT t.Wyk, l.AccNo, strftime('%Y/%m', t.TDate) AS Expr1, sum(l.Amount) FROM Accounts a JOIN TLines l "
        "ON a.AccNo = l.AccNo JOIN Transactions t ON t.TNo = l.TNo WHERE t.TDate BETWEEN ? AND ? AND a.AccType = 3 "
        "AND t.Wyk LIKE '%' GROUP BY 1, 2, 3 HAVING t.Wyk <> '' ORDER BY 1, 2, 3");
}

// The floor of the statement: each needed row read once, in the order stored. One pass over
// the transactions keeps the ward and month of each of the year's with a ward, by its number;
// one pass over the lines sums those of the income and expenditure accounts by ward, account
// and month. (The generated books number their transactions 1, 2, 3 ...)
void BM_WardOnePassFloorRawSqlite(benchmark::State& state)
{
    ensureData();
    RawDb raw;
    sqlite3_stmt* transactions = raw.prepare("SELECT TNo, TDate, Wyk FROM Transactions");
    sqlite3_stmt* lines = raw.prepare("SELECT TNo, AccNo, Amount FROM TLines");
    sqlite3_stmt* accounts = raw.prepare("SELECT AccNo FROM Accounts WHERE AccType = 3");
    const QByteArray from = isoDate(YearStart()), to = isoDate(BooksGenerator::LastDate());
    long rows = 0;
    for (auto _ : state) {
        QHash<QByteArray, int> income;
        while (sqlite3_step(accounts) == SQLITE_ROW)
            income.insert(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(accounts, 0))), int(income.size()));
        sqlite3_reset(accounts);
        QHash<QByteArray, int> wards;
        std::vector<qint32> place; // by transaction number: ward * 12 + month - 1, or -1
        while (sqlite3_step(transactions) == SQLITE_ROW) {
            const char* date = reinterpret_cast<const char*>(sqlite3_column_text(transactions, 1));
            const char* ward = reinterpret_cast<const char*>(sqlite3_column_text(transactions, 2));
            if (!date || !ward || !*ward || qstrcmp(date, from.constData()) < 0 || qstrncmp(date, to.constData(), 10) > 0)
                continue;
            const qint64 tno = sqlite3_column_int64(transactions, 0);
            if (tno >= qint64(place.size()))
                place.resize(size_t(tno + 1) * 2, -1);
            const QByteArray name(ward);
            auto known = wards.constFind(name);
            if (known == wards.constEnd())
                known = wards.insert(name, int(wards.size()));
            const int w = *known;
            place[size_t(tno)] = w * 12 + (date[5] - '0') * 10 + (date[6] - '0') - 1;
        }
        sqlite3_reset(transactions);
        std::vector<double> sums(size_t(qMax(1, int(wards.size()))) * 12 * size_t(qMax(1, int(income.size()))), 0.0);
        std::vector<bool> used(sums.size(), false);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const qint64 tno = sqlite3_column_int64(lines, 0);
            if (tno < 0 || tno >= qint64(place.size()) || place[size_t(tno)] < 0)
                continue;
            const QByteArray accNo = QByteArray::fromRawData(reinterpret_cast<const char*>(sqlite3_column_text(lines, 1)),
                                                             sqlite3_column_bytes(lines, 1));
            const auto it = income.constFind(accNo);
            if (it == income.constEnd())
                continue;
            const size_t at = size_t(*it) * size_t(wards.size()) * 12 + size_t(place[size_t(tno)]);
            sums[at] += sqlite3_column_double(lines, 2);
            used[at] = true;
        }
        sqlite3_reset(lines);
        rows = long(std::count(used.begin(), used.end(), true));
    }
    sqlite3_finalize(transactions);
    sqlite3_finalize(lines);
    sqlite3_finalize(accounts);
    counters(state, double(rows));
}

// The grouping with the lines read in their stored order and each one's transaction looked up
// by its number: the statement form nearest the floor that SQLite runs.
void BM_WardGroupingLinesFirstRawSqlite(benchmark::State& state)
{
    runGroupingRawSqlite(state,
        "SELECT t.Wyk, l.AccNo, strftime('%Y/%m', t.TDate) AS Expr1, sum(l.Amount) FROM TLines l CROSS JOIN Accounts a "
        "CROSS JOIN Transactions t WHERE a.AccNo = l.AccNo AND t.TNo = l.TNo AND +t.TDate BETWEEN ? AND ? "
        "AND a.AccType = 3 AND t.Wyk LIKE '%' GROUP BY 1, 2, 3 HAVING t.Wyk <> '' ORDER BY 1, 2, 3");
}

BENCHMARK(BM_ExportAllFields)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ExportRawStdio)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LettersRefill)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LettersRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WardIncomeToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WardIncomeSumsRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WardIncomeQueries)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WardGroupingRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WardGroupingLinesFirstRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WardOnePassFloorRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
