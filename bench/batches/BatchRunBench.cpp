// The batch run of 1,000 tagged three-line transactions, half with their own document number
// and half numbered from their type's series; the report is made and not shown. Beside it,
// SQLite's C API with prepared statements doing the same writes on the same file: per posting
// one committed transaction that draws the ledger number, inserts the header and three lines
// and, for a number from a series, stores it; the same journal mode and full syncs.
//
// The disk is shared with whatever else runs, and a commit costs 2 ms one minute and 10 ms the
// next; so the two contenders take turns posting by posting (the raw one on a copy of the
// file, on the same disk): compare the two counters of the one case (microseconds per posting).
#include "TemplateDatabase.h"

#include "batches/BatchRun.h"
#include "foundation/Globals.h"
#include "platform/db/Dao.h"

#include "BenchMainGui.h"
#include "RawSqlite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int Transactions = 1000;

void fill()
{
    MainWorkspace->BeginTrans();
    const char* accounts[] = {"008.001", "008.002", "008.003"};
    for (const char* a : accounts)
        MainDatabase->Execute(QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, AccName) VALUES (?, 3, False, ?)"),
                              {QString::fromLatin1(a), QStringLiteral("Account ") + QString::fromLatin1(a)}, dbFailOnError);
    MainDatabase->Execute(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName) VALUES ('1', 'Monthly')"), dbFailOnError);
    for (int t = 1; t <= Transactions; ++t) {
        const QString no = QString::number(t);
        const bool own = t % 2 == 0;
        MainDatabase->Execute(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, DocNo, TDetail, LidNr, "
                                             "Wyk) VALUES (True, '1', ?, ?, ?, ?, ?, 'W1')"),
                              {no, t % 4 < 2 ? QStringLiteral("R") : QStringLiteral("C"),
                               own ? QStringLiteral("D") + no : QString(QLatin1String("")),
                               QStringLiteral("Member %1").arg(t, 4, 10, QLatin1Char('0')), QString::number(t)},
                              dbFailOnError);
        const QString line = QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)");
        MainDatabase->Execute(line, {no, 0, QStringLiteral("008.001"), 150.0}, dbFailOnError);
        MainDatabase->Execute(line, {no, 1, QStringLiteral("008.002"), -100.0}, dbFailOnError);
        MainDatabase->Execute(line, {no, 2, QStringLiteral("008.003"), -50.0}, dbFailOnError);
    }
    MainWorkspace->CommitTrans();
}

using RawSqlite::prepare;
using RawSqlite::step;

// The run's writes through SQLite's C API on a copy of the file.
class RawRun
{
public:
    explicit RawRun(const QString& file)
    {
        m_db = RawSqlite::Open(file, false);
        sqlite3_exec(m_db, "PRAGMA journal_mode=PERSIST; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;", nullptr, nullptr,
                     nullptr);
        m_begin = prepare(m_db, "BEGIN IMMEDIATE");
        m_commit = prepare(m_db, "COMMIT");
        m_readTNo = prepare(m_db, "SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'TNO'");
        m_writeSerial = prepare(m_db, "UPDATE SerialNumbers SET SerialNo = ?1 WHERE KeyName = ?2");
        m_header = prepare(m_db, "INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, Status, Notes, LidNr, "
                                 "Wyk, CreatedBy, CreatedOn) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
        m_line = prepare(m_db, "INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?1, ?2, ?3, ?4)");
    }
    ~RawRun()
    {
        for (sqlite3_stmt* s : {m_begin, m_commit, m_readTNo, m_writeSerial, m_header, m_line})
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }
    RawRun(const RawRun&) = delete;
    RawRun& operator=(const RawRun&) = delete;

    void post(int t)
    {
        step(m_db, m_begin);
        if (sqlite3_step(m_readTNo) != SQLITE_ROW)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        const std::string number = std::to_string(sqlite3_column_int64(m_readTNo, 0) + 1);
        sqlite3_reset(m_readTNo);
        sqlite3_bind_text(m_writeSerial, 1, number.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(m_writeSerial, 2, "TNO", -1, SQLITE_STATIC);
        step(m_db, m_writeSerial);
        const bool own = t % 2 == 0;
        const char* series = t % 4 < 2 ? "BRECEIPT" : "BCHEQUE";
        const std::string docNo = own ? "D" + std::to_string(t) : std::to_string(++m_serial[t % 4 < 2 ? 0 : 1]);
        const std::string detail = "Member " + std::to_string(t);
        const std::string wyk = std::to_string(t);
        const char* header[] = {number.c_str(), "2024-06-20", t % 4 < 2 ? "R" : "C", docNo.c_str(), detail.c_str(), "", "",
                                wyk.c_str(),    "ADMIN",      "2024-06-20"};
        for (int i = 0; i < 10; ++i)
            sqlite3_bind_text(m_header, i + 1, header[i], -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(m_header, 11, "2024-06-20", -1, SQLITE_STATIC);
        step(m_db, m_header);
        const char* accounts[] = {"008.001", "008.002", "008.003"};
        const double amounts[] = {150.0, -100.0, -50.0};
        for (int seq = 0; seq < 3; ++seq) {
            sqlite3_bind_text(m_line, 1, number.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(m_line, 2, seq);
            sqlite3_bind_text(m_line, 3, accounts[seq], -1, SQLITE_STATIC);
            sqlite3_bind_double(m_line, 4, amounts[seq]);
            step(m_db, m_line);
        }
        if (!own) {
            sqlite3_bind_text(m_writeSerial, 1, docNo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(m_writeSerial, 2, series, -1, SQLITE_STATIC);
            step(m_db, m_writeSerial);
        }
        step(m_db, m_commit);
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_readTNo = nullptr;
    sqlite3_stmt* m_writeSerial = nullptr;
    sqlite3_stmt* m_header = nullptr;
    sqlite3_stmt* m_line = nullptr;
    long long m_serial[2] = {100000, 100000};
};

std::unique_ptr<TemplateDatabase> g_db;

void ensureData()
{
    if (g_db)
        return;
    g_db = std::make_unique<TemplateDatabase>();
    BenchMain::atEnd([] { g_db.reset(); });
    // The closing message answers itself.
    AppMessageBox.setPresenter([](const QString&, int, const QString&) { return 1; });
    fill();
}

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration: the whole batch run; before each of its postings the raw side posts one,
// timed on its own and taken off the run's time.
void BM_BatchRunBesideRawSqlite(benchmark::State& state)
{
    ensureData();
    const QString copy = MainDatabase->Name() + QStringLiteral(".raw");
    QFile::remove(copy);
    if (!QFile::copy(MainDatabase->Name(), copy)) {
        state.SkipWithError("the file could not be copied");
        return;
    }
    RawRun raw(copy);
    BatchRun::Options o;
    o.batchNo = QStringLiteral("1");
    o.batchName = QStringLiteral("Monthly");
    o.runDate = QDate(2024, 6, 20);
    o.print = false;
    double runTotal = 0;
    double rawTotal = 0;
    for (auto _ : state) {
        double rawNow = 0;
        BatchRun run(o);
        run.setProgress([&raw, &rawNow](int value, int) { rawNow += seconds([&raw, value] { raw.post(value); }); });
        runTotal += seconds([&run] { run.Run(); }) - rawNow;
        rawTotal += rawNow;
        if (run.Posted() != Transactions)
            state.SkipWithError("not every transaction was posted");
    }
    const double n = double(state.iterations()) * Transactions;
    state.counters["run_us_per_posting"] = runTotal / n * 1e6;
    state.counters["raw_us_per_posting"] = rawTotal / n * 1e6;
    state.counters["ratio"] = runTotal / rawTotal;
}
BENCHMARK(BM_BatchRunBesideRawSqlite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
