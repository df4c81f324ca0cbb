// Inserts and the trial-balance query through the engine, side by side with the same work on
// raw prepared SQLite statements: 100,000 transactions, 250,000 lines, 1,000 accounts. The
// trial balance and an account's ledger also run on a copy of the template database (its real
// indexes and relations) filled with the same data, at 100,000 and 1,000,000 transactions.
#include "TemplateDatabase.h"

#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"

#include "RawSqlite.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QSet>

#include <map>
#include <random>

namespace {

// One posting line: the zero-based transaction it belongs to, its place within that transaction,
// an account index from 0 to 999, and a signed amount in cents.
struct Line
{
    // Zero-based; the inserts write it as the text TNo i + 1, so transaction 0 is stored as "1".
    int tno;
    int seq;
    int account;
    qint64 cents;
};

// Lines are appended transaction by transaction, so they stay grouped by ascending tno; each
// insert loop walks them in one pass and relies on that order.
struct Data
{
    // dates[t] is the date of transaction t, so its size equals the number of transactions.
    QList<QDate> dates;   // per transaction
    QList<Line> lines;
};

constexpr int Transactions = 100000;
constexpr int Accounts = 1000;

// The same generator for every size: the first 100,000 transactions are those of the inserts.
const Data& data(int transactions = Transactions)
{
    // Cache keyed by transaction count. References handed out stay valid because std::map never
    // moves its nodes when other sizes are added.
    static std::map<int, Data> made;
    if (auto it = made.find(transactions); it != made.end())
        return it->second;
    // Each size is built once by an immediately invoked lambda. The fixed seed restarts the same
    // random sequence for every size.
    const Data& d = made[transactions] = [transactions] {
        Data out;
        std::mt19937 rng(42);
        // Days 0 to 729 from 2023-01-01 run to 2024-12-30, so about half the dates fall in 2023.
        // Amounts run from 1 to 500,000 cents.
        std::uniform_int_distribution<int> day(0, 729), account(0, Accounts - 1), cents(1, 500000);
        const QDate start(2023, 1, 1);
        for (int t = 0; t < transactions; ++t) {
            out.dates.append(start.addDays(day(rng)));
            // Even transactions get two lines and odd ones three: 50,000 × 2 + 50,000 × 3 =
            // 250,000 lines.
            const int n = t % 2 == 0 ? 2 : 3; // 250,000 lines in all
            qint64 total = 0;
            for (int s = 0; s < n - 1; ++s) {
                const qint64 c = cents(rng);
                total += c;
                out.lines.append({t, s, account(rng), c});
            }
            // The closing line balances the others, so every transaction sums to zero: lines of
            // 100 and 250 cents give a last line of -350.
            out.lines.append({t, n - 1, account(rng), -total});
        }
        return out;
    }();
    return d;
}

// Two zero-padded three-digit parts, hundreds and remainder. Index 742 gives "007.042", seven
// characters, which matches AccNo TEXT(7).
QString accountNo(int a)
{
    return QStringLiteral("%1.%2").arg(a / 100, 3, 10, QChar(u'0')).arg(a % 100, 3, 10, QChar(u'0'));
}

// The engine's own DDL dialect, with named constraints, TEXT lengths, a CURRENCY type and lines
// that cascade on delete with their transaction.
const char* const EngineSchema[] = {
    "CREATE TABLE Accounts (AccNo TEXT(7) CONSTRAINT PK_KEY PRIMARY KEY, AccName TEXT(50))",
    "CREATE TABLE Transactions (TNo TEXT(10) CONSTRAINT PK_KEY PRIMARY KEY, TDate DATETIME, DocNo TEXT(20), "
    "TDetail TEXT(50))",
    "CREATE TABLE TLines (TNo TEXT(10), TSeq INT, AccNo TEXT(7), Amount CURRENCY, "
    "CONSTRAINT PK_KEY PRIMARY KEY (TNo, TSeq), "
    "CONSTRAINT FK_T FOREIGN KEY (TNo) REFERENCES Transactions (TNo) ON DELETE CASCADE)",
};

// Engine dialect with a #m/d/yyyy# date literal.
const char* const TrialBalance =
    "SELECT TLines.AccNo, Sum(TLines.Amount) AS SumOfAmount FROM TLines INNER JOIN Transactions ON "
    "TLines.TNo = Transactions.TNo WHERE TDate <= #12/31/2023# GROUP BY TLines.AccNo";

// The same query for the raw files. There TDate holds ISO text, so comparing it with '2023-12-31'
// as text orders the dates correctly.
const char* const RawTrialBalance =
    "SELECT TLines.AccNo, sum(TLines.Amount) AS SumOfAmount FROM TLines INNER JOIN Transactions ON "
    "TLines.TNo = Transactions.TNo WHERE TDate <= '2023-12-31' GROUP BY TLines.AccNo";

// One temporary directory for the whole process, created on first use. Every benchmark file lives
// here and is removed with it at exit.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

sqlite3* newRawFile(const QString& name)
{
    const QString path = folder().filePath(name);
    QFile::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-65536;"
                 "CREATE TABLE Accounts (AccNo TEXT PRIMARY KEY, AccName TEXT);"
                 "CREATE TABLE Transactions (TNo TEXT PRIMARY KEY, TDate TEXT, DocNo TEXT, TDetail TEXT);"
                 "CREATE TABLE TLines (TNo TEXT, TSeq INTEGER, AccNo TEXT, Amount REAL, PRIMARY KEY (TNo, TSeq));",
                 nullptr, nullptr, nullptr);
    return db;
}

// Everything runs inside one BEGIN/COMMIT, so the cost is one commit rather than one per row. Pass
// withAccounts false when the file already holds the 1,000 accounts.
void insertRaw(sqlite3* db, int transactions = Transactions, bool withAccounts = true)
{
    const Data& d = data(transactions);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* acc = nullptr;
    // Prepared even when withAccounts is false; the loop condition then skips every account.
    sqlite3_prepare_v2(db, "INSERT INTO Accounts VALUES (?1, ?2)", -1, &acc, nullptr);
    for (int a = 0; withAccounts && a < Accounts; ++a) {
        const QByteArray no = accountNo(a).toUtf8(), name = QStringLiteral("Account %1").arg(a).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, because `no` and `name` are destroyed at
        // the end of each iteration.
        sqlite3_bind_text(acc, 1, no.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(acc, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(acc);
        sqlite3_reset(acc);
    }
    sqlite3_finalize(acc);
    sqlite3_stmt* t = nullptr;
    sqlite3_stmt* l = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Transactions (TNo, TDate, DocNo, TDetail) VALUES (?1, ?2, ?3, ?4)", -1, &t, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?1, ?2, ?3, ?4)", -1, &l, nullptr);
    int li = 0;
    for (int i = 0; i < transactions; ++i) {
        const QByteArray tno = QByteArray::number(i + 1);
        const QByteArray date = d.dates[i].toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(t, 1, tno.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(t, 2, date.constData(), -1, SQLITE_TRANSIENT);
        // SQLITE_STATIC suffices for string literals, which outlive the statement.
        sqlite3_bind_text(t, 3, "D1", -1, SQLITE_STATIC);
        sqlite3_bind_text(t, 4, "Detail", -1, SQLITE_STATIC);
        sqlite3_step(t);
        sqlite3_reset(t);
        // `li` carries over between transactions and stops at the first line of the next one, so
        // every line is bound exactly once.
        for (; li < d.lines.size() && d.lines[li].tno == i; ++li) {
            const Line& ln = d.lines[li];
            const QByteArray acc2 = accountNo(ln.account).toUtf8();
            sqlite3_bind_text(l, 1, tno.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(l, 2, ln.seq);
            sqlite3_bind_text(l, 3, acc2.constData(), -1, SQLITE_TRANSIENT);
            // The cents are scaled by 100 into Currency's raw units and stored as a REAL. For
            // example, 12,345 cents becomes raw 1,234,500.
            sqlite3_bind_double(l, 4, Currency::fromRaw(ln.cents * 100).toDouble());
            sqlite3_step(l);
            sqlite3_reset(l);
        }
    }
    sqlite3_finalize(t);
    sqlite3_finalize(l);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The same rows as insertRaw, written through the engine with one parameterized Execute per row
// inside a single workspace transaction. The accounts must already exist in `db`.
void insertByExecute(Workspace& ws, Database& db, int transactions = Transactions)
{
    const Data& d = data(transactions);
    ws.BeginTrans();
    int li = 0;
    for (int i = 0; i < transactions; ++i) {
        const QString tno = QString::number(i + 1);
        db.Execute(QStringLiteral("INSERT INTO Transactions (TNo, TDate, DocNo, TDetail) VALUES (?, ?, ?, ?)"),
                   {tno, d.dates[i], QStringLiteral("D1"), QStringLiteral("Detail")}, dbFailOnError);
        for (; li < d.lines.size() && d.lines[li].tno == i; ++li) {
            const Line& ln = d.lines[li];
            db.Execute(QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)"),
                       {tno, ln.seq, accountNo(ln.account), QVariant::fromValue(Currency::fromRaw(ln.cents * 100))},
                       dbFailOnError);
        }
    }
    ws.CommitTrans();
}

// Always writes the default 100,000 transactions, one row at a time, through AddNew/Update on open
// recordsets inside one workspace transaction.
void insertByAddNew(Workspace& ws, Database& db)
{
    const Data& d = data();
    ws.BeginTrans();
    // TNo values start at "1", so the filter '0' matches no row. The recordsets only serve as
    // targets for new rows.
    auto t = db.OpenRecordset(QStringLiteral("SELECT * FROM Transactions WHERE TNo = '0'"), dbOpenDynaset);
    auto l = db.OpenRecordset(QStringLiteral("SELECT * FROM TLines WHERE TNo = '0'"), dbOpenDynaset);
    // Field handles are looked up once, outside the loop; each row only sets values through them.
    Field tNo = t->Fields(QStringLiteral("TNo")), tDate = t->Fields(QStringLiteral("TDate")),
          docNo = t->Fields(QStringLiteral("DocNo")), detail = t->Fields(QStringLiteral("TDetail"));
    Field lNo = l->Fields(QStringLiteral("TNo")), lSeq = l->Fields(QStringLiteral("TSeq")),
          lAcc = l->Fields(QStringLiteral("AccNo")), lAmount = l->Fields(QStringLiteral("Amount"));
    int li = 0;
    for (int i = 0; i < Transactions; ++i) {
        const QString tno = QString::number(i + 1);
        t->AddNew();
        tNo.setValue(tno);
        tDate.setValue(d.dates[i]);
        docNo.setValue(QStringLiteral("D1"));
        detail.setValue(QStringLiteral("Detail"));
        t->Update();
        for (; li < d.lines.size() && d.lines[li].tno == i; ++li) {
            const Line& ln = d.lines[li];
            l->AddNew();
            lNo.setValue(tno);
            lSeq.setValue(ln.seq);
            lAcc.setValue(accountNo(ln.account));
            lAmount.setValue(QVariant::fromValue(Currency::fromRaw(ln.cents * 100)));
            l->Update();
        }
    }
    ws.CommitTrans();
}

// One workspace for the process, created on first use and shared by every benchmark.
auto& workspace()
{
    static auto ws = DBEngine::CreateWorkspace(QStringLiteral("Bench"), QStringLiteral("admin"), QString());
    return ws;
}

// Calling data() first keeps data generation out of the timings. Here the file creation in
// newRawFile is timed along with the inserts.
void BM_InsertRawSqlite(benchmark::State& state)
{
    data();
    for (auto _ : state) {
        sqlite3* db = newRawFile(QStringLiteral("raw.db"));
        insertRaw(db);
        sqlite3_close(db);
    }
}

// A new engine file with the schema and the accounts, made outside the timed part.
std::shared_ptr<Database> freshEngineFile(const QString& name)
{
    // Removes the file so CreateDatabase always starts on an empty path.
    const QString path = folder().filePath(name);
    QFile::remove(path);
    auto db = workspace()->CreateDatabase(path);
    // The schema runs one statement at a time, then the 1,000 accounts follow, all outside any
    // explicit transaction.
    for (const char* s : EngineSchema)
        db->Execute(QString::fromLatin1(s), dbFailOnError);
    for (int a = 0; a < Accounts; ++a)
        db->Execute(QStringLiteral("INSERT INTO Accounts VALUES (?, ?)"),
                    {accountNo(a), QStringLiteral("Account %1").arg(a)}, dbFailOnError);
    return db;
}

// Raw prepared inserts into a file of the engine's own schema (text lengths checked, keys
// compared without regard to case, lines tied to their transaction): what the engine adds on top
// of the database's own work is the difference to the engine's inserts.
void BM_InsertRawSqliteEngineSchema(benchmark::State& state)
{
    data();
    for (auto _ : state) {
        state.PauseTiming();
        // The file is built through the engine and closed before the raw connection opens it, so
        // only that connection uses it.
        freshEngineFile(QStringLiteral("rawschema.vdb"))->Close();
        sqlite3* db = RawSqlite::Open(folder().filePath(QStringLiteral("rawschema.vdb")), false);
        state.ResumeTiming();
        // withAccounts is false because the engine file already holds the accounts; inserting them
        // again would collide on AccNo.
        insertRaw(db, Transactions, false);
        sqlite3_close(db);
    }
}

// Raw prepared inserts with the engine's settings, the schema growing a step at a time from
// bench_db's own towards the engine's: plain keys; keys compared without regard to case; lines
// tied to their transaction. Beside BM_InsertRawSqliteEngineSchema (text lengths checked too) it
// shows what each part of the schema costs the database itself.
void BM_InsertRawSqliteSchemaSteps(benchmark::State& state)
{
    // Each entry is a label and the DDL for that step. state.range(0), from DenseRange(0, 2),
    // picks the step.
    static const char* const steps[][2] = {
        {"plain keys",
         "CREATE TABLE Accounts (AccNo TEXT PRIMARY KEY, AccName TEXT);"
         "CREATE TABLE Transactions (TNo TEXT PRIMARY KEY, TDate TEXT, DocNo TEXT, TDetail TEXT);"
         "CREATE TABLE TLines (TNo TEXT, TSeq INTEGER, AccNo TEXT, Amount REAL, PRIMARY KEY (TNo, TSeq));"},
        {"keys without case",
         "CREATE TABLE Accounts (AccNo TEXT COLLATE JETTEXT PRIMARY KEY, AccName TEXT COLLATE JETTEXT);"
         "CREATE TABLE Transactions (TNo TEXT COLLATE JETTEXT PRIMARY KEY, TDate TEXT, DocNo TEXT COLLATE JETTEXT, "
         "TDetail TEXT COLLATE JETTEXT);"
         "CREATE TABLE TLines (TNo TEXT COLLATE JETTEXT, TSeq INTEGER, AccNo TEXT COLLATE JETTEXT, Amount REAL, "
         "PRIMARY KEY (TNo, TSeq));"},
        {"and lines tied to their transaction",
         "CREATE TABLE Accounts (AccNo TEXT COLLATE JETTEXT PRIMARY KEY, AccName TEXT COLLATE JETTEXT);"
         "CREATE TABLE Transactions (TNo TEXT COLLATE JETTEXT PRIMARY KEY, TDate TEXT, DocNo TEXT COLLATE JETTEXT, "
         "TDetail TEXT COLLATE JETTEXT);"
         "CREATE TABLE TLines (TNo TEXT COLLATE JETTEXT, TSeq INTEGER, AccNo TEXT COLLATE JETTEXT, Amount REAL, "
         "PRIMARY KEY (TNo, TSeq), FOREIGN KEY (TNo) REFERENCES Transactions (TNo) ON DELETE CASCADE);"},
    };
    const auto& step = steps[state.range(0)];
    data();
    for (auto _ : state) {
        state.PauseTiming();
        // Deletes the earlier iteration's file so the CREATE TABLE statements succeed.
        QFile::remove(folder().filePath(QStringLiteral("steps.db")));
        sqlite3* db = RawSqlite::Open(folder().filePath(QStringLiteral("steps.db")), false);
        // The schema is made with timing paused, so only insertRaw is measured.
        sqlite3_exec(db, step[1], nullptr, nullptr, nullptr);
        state.ResumeTiming();
        insertRaw(db);
        sqlite3_close(db);
    }
    state.SetLabel(step[0]);
}

// The file is made with timing paused, but Close is timed. The exec.vdb left by the last iteration
// is reused by BM_TrialBalanceEngine.
void BM_InsertEngineExecute(benchmark::State& state)
{
    data();
    for (auto _ : state) {
        state.PauseTiming();
        auto db = freshEngineFile(QStringLiteral("exec.vdb"));
        state.ResumeTiming();
        insertByExecute(*workspace(), *db);
        db->Close();
    }
}

void BM_InsertEngineAddNew(benchmark::State& state)
{
    data();
    for (auto _ : state) {
        state.PauseTiming();
        auto db = freshEngineFile(QStringLiteral("addnew.vdb"));
        state.ResumeTiming();
        insertByAddNew(*workspace(), *db);
        db->Close();
    }
}

// A raw file of bench_db's own schema with `transactions` of the data, made once.
QString rawFile(int transactions)
{
    // Built at most once per size for each process, thanks to the static set. The
    // million-transaction file is made on its first request.
    const QString name = QStringLiteral("raw%1.db").arg(transactions);
    static QSet<int> made;
    if (!made.contains(transactions)) {
        sqlite3* db = newRawFile(name);
        insertRaw(db, transactions);
        sqlite3_close(db);
        made.insert(transactions);
    }
    return folder().filePath(name);
}

// A copy of the template database with the same data, written through the engine once.
QString templateFile(int transactions)
{
    // The file is copied from the template, gets the accounts in one transaction, then gets the
    // transactions through insertByExecute. This happens once per size, like rawFile.
    const QString path = folder().filePath(QStringLiteral("template%1.mdb").arg(transactions));
    static QSet<int> made;
    if (!made.contains(transactions)) {
        TemplateDatabase::copyTemplate(path);
        auto db = workspace()->OpenDatabase(path);
        workspace()->BeginTrans();
        // Every third index (a % 3 == 0) becomes an income and expenditure account and the rest
        // bank accounts: 334 and 666 of the 1,000.
        for (int a = 0; a < Accounts; ++a)
            db->Execute(QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, AccName) VALUES (?, ?, False, ?)"),
                        {accountNo(a), int(a % 3 == 0 ? AccountType::IncomeAndExpenditure : AccountType::BankAccount), QStringLiteral("Account %1").arg(a)}, dbFailOnError);
        workspace()->CommitTrans();
        insertByExecute(*workspace(), *db, transactions);
        db->Close();
        made.insert(transactions);
    }
    return path;
}

void BM_TrialBalanceRawSqlite(benchmark::State& state)
{
    sqlite3* db = nullptr;
    // rawFile runs before the loop, so building the file stays out of the timing.
    sqlite3_open(QFile::encodeName(rawFile(int(state.range(0)))).constData(), &db);
    // The engine's page cache and sort threads.
    sqlite3_exec(db, "PRAGMA cache_size=-32768; PRAGMA threads=4;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    // Prepared once and reset after each pass, so only stepping through the rows is timed.
    sqlite3_prepare_v2(db, RawTrialBalance, -1, &st, nullptr);
    int rowsSeen = 0;
    for (auto _ : state) {
        rowsSeen = 0;
        // The row count restarts each pass and the last pass's count is reported: one row per
        // account that has a line dated in 2023.
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_double(st, 1));
            ++rowsSeen;
        }
        sqlite3_reset(st);
    }
    state.counters["rows"] = rowsSeen;
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Reads every row of a query through the engine, as a report does.
long readAll(Database& db, const QString& sql, const QVariantList& parameters = {})
{
    // A snapshot recordset, read to Eof. Only field 1 is fetched: the sum in the trial balance and
    // the amount in the ledger.
    auto rs = db.OpenRecordset(sql, parameters, dbOpenSnapshot);
    long rowsSeen = 0;
    while (!rs->Eof()) {
        benchmark::DoNotOptimize(rs->Fields(1).Value());
        ++rowsSeen;
        rs->MoveNext();
    }
    return rowsSeen;
}

// The trial balance read through the engine from the file at `path`, as the program opens it.
void runTrialBalance(benchmark::State& state, const QString& path)
{
    // Opened once, before the loop, so only the query and the reading are timed.
    auto db = workspace()->OpenDatabase(path);
    long rowsSeen = 0;
    for (auto _ : state)
        rowsSeen = readAll(*db, QString::fromLatin1(TrialBalance));
    state.counters["rows"] = double(rowsSeen);
    db->Close();
}

void BM_TrialBalanceEngine(benchmark::State& state)
{
    // Reuses exec.vdb if BM_InsertEngineExecute left it in this process's folder. Otherwise the
    // file is built here, before any timing starts.
    const QString path = folder().filePath(QStringLiteral("exec.vdb"));
    if (!QFile::exists(path)) {
        auto made = freshEngineFile(QStringLiteral("exec.vdb"));
        insertByExecute(*workspace(), *made);
        made->Close();
    }
    runTrialBalance(state, path);
}

// The same query on the template's schema.
void BM_TrialBalanceTemplate(benchmark::State& state)
{
    runTrialBalance(state, templateFile(int(state.range(0))));
}

// What an account's ledger reads: its lines up to a date with their transactions, in date order.
void BM_AccountLedgerTemplate(benchmark::State& state)
{
    // templateFile runs before the loop, so building the file stays out of the timing.
    auto db = workspace()->OpenDatabase(templateFile(int(state.range(0))));
    const QString sql = QStringLiteral(
        "SELECT Transactions.TDate, TLines.Amount, Transactions.TNo, Transactions.TDetail FROM Transactions INNER JOIN "
        "TLines ON Transactions.TNo = TLines.TNo WHERE TLines.AccNo = ? AND Transactions.TDate <= #12/31/2023# "
        "ORDER BY Transactions.TDate, Transactions.TNo");
    long rowsSeen = 0;
    int a = 0;
    for (auto _ : state)
        rowsSeen = readAll(*db, sql, {accountNo(a++ % Accounts)});
    state.counters["rows"] = double(rowsSeen);
    db->Close();
}

} // namespace

// Fixed at three iterations, since each iteration rebuilds a whole file.
BENCHMARK(BM_InsertRawSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
// DenseRange(0, 2) runs the three schema steps as separate cases.
BENCHMARK(BM_InsertRawSqliteSchemaSteps)->Unit(benchmark::kMillisecond)->Iterations(3)->DenseRange(0, 2);
BENCHMARK(BM_InsertRawSqliteEngineSchema)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertEngineExecute)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertEngineAddNew)->Unit(benchmark::kMillisecond)->Iterations(3);
// Both sizes of the raw file, each timed for at least three seconds.
BENCHMARK(BM_TrialBalanceRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(3)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_TrialBalanceEngine)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_TrialBalanceTemplate)->Unit(benchmark::kMillisecond)->MinTime(3)->Arg(100000)->Arg(1000000);
// Both template sizes; one second suffices because each pass reads a single account.
BENCHMARK(BM_AccountLedgerTemplate)->Unit(benchmark::kMillisecond)->MinTime(1)->Arg(100000)->Arg(1000000);

// Supplies main(), which parses the benchmark command line and runs every registration above.
BENCHMARK_MAIN();
