// Posting speed: transactions of three lines, each committed on its own with full durability,
// through the transaction record and through SQLite's C API doing the same work in each of the
// rollback-journal modes (DELETE creates and deletes the journal at every commit, TRUNCATE
// empties it, PERSIST zeroes its header). Syncs per posting are counted from outside, e.g.
// strace -f -c -e trace=fsync,fdatasync ./bench_ledger --benchmark_filter=<one case>.
#include "foundation/Globals.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Dao.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

const char* const Schema[] = {
    "CREATE TABLE Transactions (TNo TEXT(20) CONSTRAINT PK_KEY UNIQUE PRIMARY KEY, TDate DATETIME, TType TEXT(1), "
    "DocNo TEXT(20), TDetail TEXT(100), Status TEXT(1), Notes TEXT(100), LidNr TEXT(14), Wyk TEXT(10), "
    "CreatedBy TEXT(20), CreatedOn DATETIME)",
    "CREATE TABLE TLines (TNo TEXT(20), TSeq LONG, AccNo TEXT(7), Amount CURRENCY, "
    "CONSTRAINT PK_TLines PRIMARY KEY (TNo, TSeq))",
    "CREATE TABLE SerialNumbers (KeyName TEXT(20) CONSTRAINT PK_KEY UNIQUE PRIMARY KEY, SerialNo TEXT(20), "
    "AlphaNumeric YESNO)",
    "INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('TNO', '0', False)",
};

const char* const JournalModes[] = {"DELETE", "TRUNCATE", "PERSIST"};

// The same tables in SQLite's own terms.
const char* const RawSchema =
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE Transactions (TNo TEXT PRIMARY KEY, TDate TEXT, TType TEXT, DocNo TEXT, TDetail TEXT, "
    "Status TEXT, Notes TEXT, LidNr TEXT, Wyk TEXT, CreatedBy TEXT, CreatedOn TEXT);"
    "CREATE TABLE TLines (TNo TEXT, TSeq INTEGER, AccNo TEXT, Amount REAL, PRIMARY KEY (TNo, TSeq));"
    "CREATE TABLE SerialNumbers (KeyName TEXT PRIMARY KEY, SerialNo TEXT, AlphaNumeric INTEGER);"
    "INSERT INTO SerialNumbers VALUES ('TNO', '0', 0);";

// Keeps the files on the build's disk, not on a memory file system, so commits reach the disk.
QString benchFolder()
{
    return QDir::currentPath();
}

void BM_SaveThroughTransactionRecord(benchmark::State& state)
{
    QTemporaryDir dir(benchFolder() + QStringLiteral("/ledger-bench-XXXXXX"));
    auto ws = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
    auto db = ws->CreateDatabase(dir.filePath(QStringLiteral("bench.mdb")));
    for (const char* sql : Schema)
        db->Execute(QString::fromUtf8(sql), dbFailOnError);
    MainWorkspace = ws;
    MainDatabase = db;
    CurrentUser.setUserName(QStringLiteral("BENCH"));

    clsTransaction t;
    t.Clear();
    t.setTDate(QDate(2006, 3, 1));
    t.setTType(QStringLiteral("R"));
    t.setDocNo(QStringLiteral("501"));
    t.setTDetail(QStringLiteral("J Smit"));
    t.setLidNr(QStringLiteral("0042"));
    t.setWyk(QStringLiteral("3"));
    t.Lines().Add(QStringLiteral("002.001"), Currency::fromRaw(1500000));
    t.Lines().Add(QStringLiteral("004.001"), Currency::fromRaw(-1000000));
    t.Lines().Add(QStringLiteral("004.002"), Currency::fromRaw(-500000));
    for (auto _ : state) {
        if (!t.Save())
            state.SkipWithError("Save failed");
    }
    state.counters["postings/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    MainDatabase.reset();
    MainWorkspace.reset();
    db->Close();
    ws->Close();
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return stmt;
}

void step(sqlite3* db, sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void BM_SaveThroughRawSqlite(benchmark::State& state)
{
    QTemporaryDir dir(benchFolder() + QStringLiteral("/ledger-bench-XXXXXX"));
    sqlite3* db = nullptr;
    sqlite3_open(dir.filePath(QStringLiteral("raw.db")).toUtf8().constData(), &db);
    const char* mode = JournalModes[state.range(0)];
    state.SetLabel(mode);
    sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + mode).c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, RawSchema, nullptr, nullptr, nullptr);
    sqlite3_stmt* begin = prepare(db, "BEGIN");
    sqlite3_stmt* commit = prepare(db, "COMMIT");
    sqlite3_stmt* readSerial = prepare(db, "SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'TNO'");
    sqlite3_stmt* writeSerial = prepare(db, "UPDATE SerialNumbers SET SerialNo = ?1 WHERE KeyName = 'TNO'");
    sqlite3_stmt* header = prepare(db, "INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, Status, Notes, "
                                       "LidNr, Wyk, CreatedBy, CreatedOn) VALUES "
                                       "(?1, '2006-03-01', 'R', '501', 'J Smit', '', '', '0042', '3', 'BENCH', "
                                       "'2006-03-02')");
    sqlite3_stmt* line = prepare(db, "INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?1, ?2, ?3, ?4)");
    const char* accounts[] = {"002.001", "004.001", "004.002"};
    const double amounts[] = {150.0, -100.0, -50.0};
    for (auto _ : state) {
        step(db, begin);
        sqlite3_reset(begin);
        step(db, readSerial);
        const long long number = sqlite3_column_int64(readSerial, 0) + 1;
        sqlite3_reset(readSerial);
        const std::string text = std::to_string(number);
        sqlite3_bind_text(writeSerial, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        step(db, writeSerial);
        sqlite3_reset(writeSerial);
        sqlite3_bind_text(header, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        step(db, header);
        sqlite3_reset(header);
        for (int seq = 0; seq < 3; ++seq) {
            sqlite3_bind_text(line, 1, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(line, 2, seq);
            sqlite3_bind_text(line, 3, accounts[seq], -1, SQLITE_STATIC);
            sqlite3_bind_double(line, 4, amounts[seq]);
            step(db, line);
            sqlite3_reset(line);
        }
        step(db, commit);
        sqlite3_reset(commit);
    }
    state.counters["postings/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    for (sqlite3_stmt* s : {begin, commit, readSerial, writeSerial, header, line})
        sqlite3_finalize(s);
    sqlite3_close(db);
}

// One small write made durable: the floor under every committed posting.
void BM_Fsync(benchmark::State& state)
{
    QTemporaryDir dir(benchFolder() + QStringLiteral("/ledger-bench-XXXXXX"));
    const QByteArray path = dir.filePath(QStringLiteral("probe")).toUtf8();
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0600);
    const char byte = 'x';
    for (auto _ : state) {
        if (::pwrite(fd, &byte, 1, 0) != 1 || ::fsync(fd) != 0)
            state.SkipWithError("fsync failed");
    }
    ::close(fd);
}

} // namespace

BENCHMARK(BM_Fsync)->Iterations(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();
// The disk is shared with whatever else runs: compare cases from runs interleaved in time, e.g.
// for i in 1 2 3 4 5 6; do for f in Raw.*/0 Raw.*/1 Raw.*/2 Record; do
//   ./bench_ledger --benchmark_filter=$f --benchmark_min_time=2; done; done
BENCHMARK(BM_SaveThroughRawSqlite)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveThroughTransactionRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_MAIN();
