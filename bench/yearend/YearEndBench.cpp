// The year-end close of a year of 10,000, 100,000 and 1,000,000 transactions of three lines over
// 1,000 accounts, with 1% more transactions of the next year that stay. The books of each size are
// generated once; every run closes a fresh copy of them. Beside it the same work on raw SQLite.
#include "AnsweringDialogue.h"
#include "BooksGenerator.h"
#include "RawSqlite.h"
#include "TemplateDatabase.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "ledger/yearend/YearEndClose.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace {

constexpr int BalanceAccounts = 700;
constexpr int IncomeAccounts = 300;
const QDate YearEnd(2006, 2, 28);

// Keeps the files on the build's disk, so commits reach a real disk.
QTemporaryDir& benchDir()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/yearend-bench-XXXXXX"));
    return dir;
}

void addTransaction(Database& db, int tNo, const QDate& date, std::mt19937& random, const QStringList& balance,
                    const QStringList& income)
{
    const QString number = QString::number(tNo);
    db.Execute(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, Status, Notes, LidNr, Wyk, "
                              "CreatedBy, CreatedOn) VALUES (?, ?, 'R', ?, 'Bench', '', '', '', '', 'BENCH', ?)"),
               {number, date, number, date}, dbFailOnError);
    // A receipt into a bank account, split over two income accounts.
    const qint64 a = qint64(random() % 100000) * 100;
    const qint64 b = qint64(random() % 100000) * 100;
    const QString insertLine = QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)");
    db.Execute(insertLine, {number, 0, balance.at(int(random() % balance.size())), double(a + b) / 10000}, dbFailOnError);
    db.Execute(insertLine, {number, 1, income.at(int(random() % income.size())), -double(a) / 10000}, dbFailOnError);
    db.Execute(insertLine, {number, 2, income.at(int(random() % income.size())), -double(b) / 10000}, dbFailOnError);
}

// The books of one year of `transactions`, made once (once for good in the folder
// VP_BENCH_BOOKS_CACHE names, when it is set).
QString books(int transactions)
{
    static QHash<int, QString> files;
    if (files.contains(transactions))
        return files.value(transactions);
    const int laterTransactions = transactions / 100;
    const QString cache = qEnvironmentVariable("VP_BENCH_BOOKS_CACHE");
    const QString name = QStringLiteral("yearend-books%1.mdb").arg(transactions);
    if (!cache.isEmpty() && QFile::exists(cache + u'/' + name)) {
        files.insert(transactions, cache + u'/' + name);
        return files.value(transactions);
    }
    {
        const QString path = cache.isEmpty() ? benchDir().filePath(name) : cache + u'/' + name;
        TemplateDatabase::copyTemplate(path);
        auto ws = DBEngine::CreateWorkspace(QStringLiteral("Gen"), QStringLiteral("admin"), QString());
        auto db = ws->OpenDatabase(path);
        QStringList balance;
        QStringList income;
        ws->BeginTrans();
        const QString addAccount = QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, AccName) VALUES (?, ?, ?, ?)");
        db->Execute(addAccount, {QStringLiteral("001.000"), int(AccountType::Ledger), false, QStringLiteral("Ledger")}, dbFailOnError);
        for (int i = 0; i < BalanceAccounts; ++i) {
            balance << BooksGenerator::AccNo(2 + i / 100, 1 + i % 100);
            db->Execute(addAccount, {balance.back(), int(AccountType::BankAccount), false, QStringLiteral("Bank %1").arg(i)}, dbFailOnError);
        }
        for (int i = 0; i < IncomeAccounts; ++i) {
            income << BooksGenerator::AccNo(20 + i / 100, 1 + i % 100);
            db->Execute(addAccount, {income.back(), int(AccountType::IncomeAndExpenditure), false, QStringLiteral("Income %1").arg(i)}, dbFailOnError);
        }
        std::mt19937 random(2006);
        const QDate first = YearEnd.addYears(-1).addDays(1);
        for (int t = 1; t <= transactions; ++t)
            addTransaction(*db, t, first.addDays(int(random() % 365)), random, balance, income);
        for (int t = 1; t <= laterTransactions; ++t)
            addTransaction(*db, transactions + t, YearEnd.addDays(1 + int(random() % 30)), random, balance, income);
        db->Execute(QStringLiteral("UPDATE SerialNumbers SET SerialNo = ? WHERE KeyName = 'TNO'"),
                    {QString::number(transactions + laterTransactions)}, dbFailOnError);
        ws->CommitTrans();
        db->Close();
        ws->Close();
        files.insert(transactions, path);
    }
    return files.value(transactions);
}

void setUpProgram()
{
    AppLanguage.setLanguage(1);
    CurrentUser.setUserName(QStringLiteral("BENCH"));
    // Nothing may wait for a click here: a message means the run failed.
    static AnsweringDialogue answers([](const Outcome::Note& note) {
        std::fprintf(stderr, "message: %s\n", note.text.toLocal8Bit().constData());
        return int(BoxCodes::Ok);
    });
}

// A fresh copy of the books, opened as the program opens its database.
QString freshCopy(int transactions, int run)
{
    const QString path = benchDir().filePath(QStringLiteral("Dirazuz%1.mdb").arg(run));
    QFile::remove(path);
    QFile::copy(books(transactions), path);
    MainWorkspace = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
    MainDatabase = MainWorkspace->OpenDatabase(path);
    return path;
}

// A fresh copy of the books, not opened.
QString freshFile(int transactions, int run)
{
    const QString path = benchDir().filePath(QStringLiteral("Raw%1.mdb").arg(run));
    QFile::remove(path);
    QFile::copy(books(transactions), path);
    return path;
}

void closeProgramDatabase(const QString& path)
{
    MainDatabase->Close();
    MainDatabase.reset();
    MainWorkspace->Close();
    MainWorkspace.reset();
    QFile::remove(path);
    QFile::remove(YearEndClose::YearEndCopy(path, YearEnd));
}

// The close itself, on the database opened alone.
void BM_CloseYear(benchmark::State& state)
{
    setUpProgram();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshCopy(int(state.range(0)), ++run);
        MainDatabase->Close();
        MainDatabase = MainWorkspace->OpenDatabase(path, true);
        state.ResumeTiming();
        if (!YearEndClose::Close(YearEnd))
            state.SkipWithError("the close failed");
        state.PauseTiming();
        closeProgramDatabase(path);
        state.ResumeTiming();
    }
    state.counters["transactions"] = double(state.range(0));
}

// What Continue does: the exclusive reopen with the year-end copy, then the close.
void BM_CopyAndCloseYear(benchmark::State& state)
{
    setUpProgram();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshCopy(int(state.range(0)), ++run);
        state.ResumeTiming();
        YearEndClose::ReopenExclusively(path, YearEnd);
        if (!YearEndClose::Close(YearEnd))
            state.SkipWithError("the close failed");
        state.PauseTiming();
        closeProgramDatabase(path);
        state.ResumeTiming();
    }
    state.counters["transactions"] = double(state.range(0));
}

// The same work on a plain connection with the engine's settings, in one transaction, with the
// close's own statement forms: the balances up to the year end grouped by account, the year's result, every line and
// transaction of the year gone (the next year's kept aside and put back, as the engine empties
// a table) and an opening balance for each balance-sheet account.
void BM_CloseYearRawSqlite(benchmark::State& state)
{
    const QByteArray end = YearEnd.toString(Qt::ISODate).toLatin1();
    const QByteArray next = YearEnd.addDays(1).toString(Qt::ISODate).toLatin1();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshFile(int(state.range(0)), ++run);
        state.ResumeTiming();
        sqlite3* db = RawSqlite::Open(path, false);
        bool ok = RawSqlite::Exec(db, "PRAGMA foreign_keys=OFF; BEGIN IMMEDIATE;");
        const QByteArray work =
            "CREATE TEMP TABLE bal AS SELECT l.AccNo AS AccNo, sum(l.Amount) AS s FROM Accounts a JOIN TLines l "
            "ON a.AccNo = l.AccNo WHERE l.TNo NOT IN (SELECT TNo FROM Transactions WHERE TDate > '" + end
            + "' OR TDate IS NULL OR TDate = '1900-01-01') GROUP BY l.AccNo;"
              "CREATE TEMP TABLE result AS SELECT sum(s) AS s FROM bal JOIN Accounts a ON a.AccNo = bal.AccNo "
              "WHERE a.AccType = 3;"
              "DELETE FROM bal WHERE AccNo NOT IN (SELECT AccNo FROM Accounts WHERE AccType <> 3);"
              "CREATE TEMP TABLE keptT AS SELECT rowid AS r, * FROM Transactions WHERE TDate > '" + end
            + "' OR TDate IS NULL;"
              "CREATE TEMP TABLE keptL AS SELECT rowid AS r, * FROM TLines WHERE TNo IN (SELECT TNo FROM keptT);"
              "DELETE FROM TLines; DELETE FROM Transactions;"
              "INSERT INTO Transactions (rowid, TNo, TDate, TType, DocNo, TDetail, Status, Notes, LidNr, Wyk, "
              "CreatedBy, CreatedOn) SELECT * FROM keptT;"
              "INSERT INTO TLines (rowid, TNo, TSeq, AccNo, Amount) SELECT * FROM keptL;";
        ok = ok && RawSqlite::Exec(db, work.constData());
        sqlite3_stmt* balances = RawSqlite::prepare(
            db, "SELECT bal.AccNo, bal.s + CASE WHEN bal.AccNo = '001.000' THEN (SELECT s FROM result) ELSE 0 END "
                "FROM bal");
        sqlite3_stmt* header = RawSqlite::prepare(db, "INSERT INTO Transactions (TNo, TDate, TType, TDetail, Status) "
                                                      "VALUES (?1, ?2, 'S', 'Starting balance', 'R')");
        sqlite3_stmt* line = RawSqlite::prepare(db, "INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?1, 0, ?2, ?3)");
        qint64 number = state.range(0) + state.range(0) / 100;
        while (ok && sqlite3_step(balances) == SQLITE_ROW) {
            const QByteArray tno = QByteArray::number(++number);
            RawSqlite::BindText(header, 1, tno);
            RawSqlite::BindText(header, 2, next);
            RawSqlite::step(db, header);
            RawSqlite::BindText(line, 1, tno);
            RawSqlite::BindText(line, 2, QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(balances, 0))));
            sqlite3_bind_double(line, 3, sqlite3_column_double(balances, 1));
            RawSqlite::step(db, line);
        }
        sqlite3_finalize(balances);
        sqlite3_finalize(header);
        sqlite3_finalize(line);
        const QByteArray serial = "UPDATE SerialNumbers SET SerialNo = '" + QByteArray::number(number)
                                  + "' WHERE KeyName = 'TNO'; COMMIT;";
        ok = ok && RawSqlite::Exec(db, serial.constData());
        sqlite3_close(db);
        if (!ok)
            state.SkipWithError("the raw close failed");
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.counters["transactions"] = double(state.range(0));
}

} // namespace

BENCHMARK(BM_CloseYearRawSqlite)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(10000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_CloseYear)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(10000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_CopyAndCloseYear)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(10000)->Arg(100000)->Arg(1000000);
