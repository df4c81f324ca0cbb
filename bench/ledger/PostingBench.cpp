// Posting speed: transactions of three lines, each committed on its own with full durability,
// through the transaction record and through SQLite's C API doing the same work, in each of the
// rollback-journal modes (DELETE creates and deletes the journal at every commit, TRUNCATE
// empties it, PERSIST zeroes its header).
//
// The disk is shared with whatever else runs, so a commit costs 2 ms one minute and 10 ms the
// next. The *Interleaved cases therefore post one transaction in each contender in turn and
// report the median of each (counters in microseconds): compare those, not separate runs.
// Syncs per posting are counted from outside, e.g.
//   strace -f -c -e trace=fsync,fdatasync ./bench_ledger --benchmark_filter=<one case>
#include "foundation/Globals.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"

#include "RawPosting.h"
#include "RawSqlite.h"
#include "Timings.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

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

using RawSqlite::prepare;
using RawSqlite::step;

// A posting through SQLite's C API: the series read and written, the header and three lines,
// one committed transaction.
class RawLedger
{
public:
    RawLedger(const QString& path, const char* journalMode)
    {
        sqlite3_open(path.toUtf8().constData(), &m_db);
        sqlite3_exec(m_db, (std::string("PRAGMA journal_mode=") + journalMode).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, RawSchema, nullptr, nullptr, nullptr);
        m_statements = std::make_unique<RawPosting>(m_db);
    }
    ~RawLedger()
    {
        m_statements.reset();
        sqlite3_close(m_db);
    }
    RawLedger(const RawLedger&) = delete;
    RawLedger& operator=(const RawLedger&) = delete;

    void post()
    {
        RawPosting& p = *m_statements;
        p.Begin();
        p.Header({"2006-03-01", "R", "501", "J Smit", "", "", "0042", "3", "BENCH", "2006-03-02"});
        p.Lines({"002.001", "004.001", "004.002"});
        p.Commit();
    }

private:
    sqlite3* m_db = nullptr;
    std::unique_ptr<RawPosting> m_statements;
};

// The program's posting: a fresh file of the engine and a three-line receipt, saved again and
// again through clsTransaction::Save.
class EngineLedger
{
public:
    explicit EngineLedger(const QString& path)
    {
        m_ws = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
        m_db = m_ws->CreateDatabase(path);
        for (const char* sql : Schema)
            m_db->Execute(QString::fromUtf8(sql), dbFailOnError);
        MainWorkspace = m_ws;
        MainDatabase = m_db;
        CurrentUser.setUserName(QStringLiteral("BENCH"));
        m_t.Clear();
        m_t.setTDate(QDate(2006, 3, 1));
        m_t.setTType(QStringLiteral("R"));
        m_t.setDocNo(QStringLiteral("501"));
        m_t.setTDetail(QStringLiteral("J Smit"));
        m_t.setLidNr(QStringLiteral("0042"));
        m_t.setWyk(QStringLiteral("3"));
        m_t.Lines().Add(QStringLiteral("002.001"), Currency::fromRaw(1500000));
        m_t.Lines().Add(QStringLiteral("004.001"), Currency::fromRaw(-1000000));
        m_t.Lines().Add(QStringLiteral("004.002"), Currency::fromRaw(-500000));
    }
    ~EngineLedger()
    {
        MainDatabase.reset();
        MainWorkspace.reset();
        m_db->Close();
        m_ws->Close();
    }
    EngineLedger(const EngineLedger&) = delete;
    EngineLedger& operator=(const EngineLedger&) = delete;

    bool post() { return m_t.Save().done(); }
    // The journal mode the engine gives its connections.
    std::string journalMode() const
    {
        sqlite3_stmt* st = prepare(m_db->connection().handle(), "PRAGMA journal_mode");
        std::string mode = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "?";
        sqlite3_finalize(st);
        std::transform(mode.begin(), mode.end(), mode.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        return mode;
    }

private:
    std::shared_ptr<Workspace> m_ws;
    std::shared_ptr<Database> m_db;
    clsTransaction m_t;
};

void BM_SaveThroughTransactionRecord(benchmark::State& state)
{
    QTemporaryDir dir(benchFolder() + QStringLiteral("/ledger-bench-XXXXXX"));
    EngineLedger ledger(dir.filePath(QStringLiteral("bench.mdb")));
    state.SetLabel(ledger.journalMode());
    for (auto _ : state) {
        if (!ledger.post())
            state.SkipWithError("Save failed");
    }
    state.counters["postings/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SaveThroughRawSqlite(benchmark::State& state)
{
    QTemporaryDir dir(benchFolder() + QStringLiteral("/ledger-bench-XXXXXX"));
    const char* mode = JournalModes[state.range(0)];
    state.SetLabel(mode);
    RawLedger ledger(dir.filePath(QStringLiteral("raw.db")), mode);
    for (auto _ : state)
        ledger.post();
    state.counters["postings/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The three journal modes of raw SQLite, one posting each in turn.
void BM_JournalModesInterleaved(benchmark::State& state)
{
    QTemporaryDir dir(benchFolder() + QStringLiteral("/ledger-bench-XXXXXX"));
    std::vector<std::unique_ptr<RawLedger>> ledgers;
    for (const char* mode : JournalModes)
        ledgers.push_back(std::make_unique<RawLedger>(dir.filePath(QString::fromLatin1(mode) + QStringLiteral(".db")), mode));
    Timings timings[3];
    for (auto _ : state)
        for (std::size_t m = 0; m < 3; ++m)
            timings[m].measure([&] { ledgers[m]->post(); });
    for (std::size_t m = 0; m < 3; ++m)
        state.counters[std::string(JournalModes[m]) + "_us"] = timings[m].median();
}

// The program's posting against raw SQLite in the engine's journal mode, one posting each in turn.
void BM_RecordAgainstRawInterleaved(benchmark::State& state)
{
    QTemporaryDir dir(benchFolder() + QStringLiteral("/ledger-bench-XXXXXX"));
    EngineLedger engine(dir.filePath(QStringLiteral("bench.mdb")));
    const std::string mode = engine.journalMode();
    state.SetLabel(mode);
    RawLedger raw(dir.filePath(QStringLiteral("raw.db")), mode.c_str());
    Timings engineTimes;
    Timings rawTimes;
    for (auto _ : state) {
        engineTimes.measure([&] {
            if (!engine.post())
                state.SkipWithError("Save failed");
        });
        rawTimes.measure([&] { raw.post(); });
    }
    const double e = engineTimes.median();
    const double r = rawTimes.median();
    state.counters["record_us"] = e;
    state.counters["raw_us"] = r;
    state.counters["ratio"] = r > 0 ? e / r : 0;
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
BENCHMARK(BM_SaveThroughRawSqlite)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveThroughTransactionRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_JournalModesInterleaved)->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RecordAgainstRawInterleaved)->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_MAIN();
