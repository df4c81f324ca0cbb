// The reconciliation of a busy bank account: 5,000 uncleared lines and 200 previous-year items
// among 20,000 transactions. Opening the window (placeholders and list), one tick with the
// difference worked out again, and completing with all 5,000 ticked (report, one database
// transaction, saved file); beside each, raw SQLite running the same statements.
#include "AnsweringDialogue.h"
#include "BooksGenerator.h"
#include "RawSqlite.h"

#include "entry/ReconReport.h"
#include "entry/Reconciliation.h"
#include "entry/ui/frmRecon.h"
#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/widgets/DateField.h"
#include "platform/widgets/amount/DDCalc.h"
#include "platform/widgets/grid/DataGrid.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

// Number of the busy account's lines that setStatus and BM_TickRawSqlite treat as uncleared:
// transaction numbers 1 to 5,000, matched by Val(TNo) <= Uncleared and by 1 + (i * 37) %
// Uncleared.
constexpr int Uncleared = 5000;
constexpr int Items = 200;
// The raw SQL in BM_CompleteRawSqlite spells this account out as '002.001' rather than binding it,
// so changing Bank means changing those strings too.
const QString Bank = QStringLiteral("002.001");
// The raw statements compare against the literal '2030-01-01', so this date and those strings must
// stay in step.
const QDate StatementDate(2030, 1, 1);

// Stays empty until ensureData has built the books, and is then the file the raw SQLite benchmarks
// open; being non-empty is what tells ensureData it has nothing left to do.
QString g_path;

// Replaces this account's previous-year items with Items fresh rows, P0 to P199, whose amounts
// alternate: 30.0 for even i and -12.5 for odd i, so 200 items sum to 100 × 30 − 100 × 12.5 =
// 1,750. Completion deletes the ticked items, so tickEverything and the completion benchmarks call
// this to put them back.
void resetItems()
{
    MainDatabase->Execute(QStringLiteral("Delete from PrevTransactions where AccNo = ?"), {Bank}, dbFailOnError);
    for (int i = 0; i < Items; ++i)
        MainDatabase->Execute(QStringLiteral("INSERT INTO PrevTransactions (AccNo, DocNo, TType, TDetail, Amount) "
                                             "VALUES (?, ?, 'PT', ?, ?)"),
                              {Bank, QStringLiteral("P%1").arg(i), QStringLiteral("Item %1").arg(i), i % 2 ? -12.5 : 30.0},
                              dbFailOnError);
}

// The busy account's first 5,000 transactions (the generator stores all reconciled) in the state given.
void setStatus(const QVariant& status)
{
    // A null status leaves a line unticked and "C" marks it ticked, so passing QVariant() returns
    // the 5,000 lines to their untouched state.
    MainDatabase->Execute(QStringLiteral("UPDATE Transactions SET Status = ? WHERE Val(TNo) <= ?"), {status, Uncleared},
                          dbFailOnError);
}

// Builds and opens the books once per process, then puts statuses and items in their starting
// state. Each benchmark that changes them restores them before returning, so later benchmarks
// reuse this data.
void ensureData()
{
    // Later calls only reuse the path; they do not reset statuses or items.
    if (!g_path.isEmpty())
        return;
    BooksGenerator::Shape shape;
    shape.groups = 20;
    shape.accountsPerGroup = 10;
    shape.lines = 40000;
    shape.busyAccount = Bank;
    shape.busyLines = Uncleared;
    shape.spreadDates = true;
    g_path = BooksGenerator::EnsureOpen(shape);
    // The generator stores every line reconciled, so the first 5,000 are cleared here to give the
    // window something to list.
    setStatus(QVariant());
    resetItems();
    // Every question is answered Yes; every message is taken.
    static AnsweringDialogue answers([](const Outcome::Note& note) {
        // Only the low four bits of the style are compared. Messages that are not yes/no questions
        // are printed, except those starting with the given text, so unexpected messages still
        // show up in the output.
        if ((note.style & 0x0F) != BoxCodes::YesNo && !note.text.startsWith(QLatin1String("Rekonsiliasie voltooi")))
            std::fprintf(stderr, "message: %s\n", qPrintable(note.text));
        // Yes/no questions get Yes and every other message gets Ok, so no dialogue waits for a
        // user.
        return (note.style & 0x0F) == BoxCodes::YesNo ? BoxCodes::Yes : BoxCodes::Ok;
    });
}

// Processes pending events and then deferred deletions, so anything queued with deleteLater before
// a form closes is gone before the next iteration.
void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Times opening the window and the first pass of events; closing it happens with the clock paused.
void BM_OpenRecon(benchmark::State& state)
{
    ensureData();
    for (auto _ : state) {
        frmRecon* form = frmRecon::Open(Bank);
        settle();
        // Reading the grid's row count is what makes the list's contents part of the timed work.
        benchmark::DoNotOptimize(form->findChild<DataGrid*>(QStringLiteral("TDBGMark"))->RowCount());
        state.PauseTiming();
        form->close();
        settle();
        state.ResumeTiming();
    }
}

// What the opening runs, straight on SQLite: this account's old placeholders out, the items in
// as placeholders in one transaction, then the list read whole.
void BM_OpenRawSqlite(benchmark::State& state)
{
    ensureData();
    sqlite3* db = RawSqlite::Open(g_path, false);
    const QByteArray acc = Bank.toUtf8();
    // Collects the numbers of this account's placeholders, which are dated 1900-01-01 and numbered
    // OLD…, finalizes that search and only then deletes them one by one.
    auto purge = [db, &acc] {
        sqlite3_stmt* find = nullptr;
        sqlite3_prepare_v2(db, "SELECT DISTINCT Transactions.TNo FROM Transactions JOIN TLines ON Transactions.TNo = TLines.TNo "
                               "WHERE TLines.AccNo = ? AND TDate = '1900-01-01' AND Transactions.TNo LIKE 'OLD%'",
                           -1, &find, nullptr);
        // SQLITE_STATIC is enough because acc lives until the function returns, and the lambda
        // holds it by reference.
        sqlite3_bind_text(find, 1, acc.constData(), int(acc.size()), SQLITE_STATIC);
        std::vector<QByteArray> found;
        while (sqlite3_step(find) == SQLITE_ROW)
            found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(find, 0)));
        sqlite3_finalize(find);
        sqlite3_stmt* del = nullptr;
        sqlite3_prepare_v2(db, "DELETE FROM Transactions WHERE TNo = ?", -1, &del, nullptr);
        for (const QByteArray& tno : found) {
            sqlite3_bind_text(del, 1, tno.constData(), int(tno.size()), SQLITE_STATIC);
            sqlite3_step(del);
            sqlite3_reset(del);
        }
        sqlite3_finalize(del);
    };
    // Purging and inserting run inside one BEGIN/COMMIT, so the 200 inserts cost a single commit.
    for (auto _ : state) {
        RawSqlite::Exec(db, "BEGIN");
        purge();
        sqlite3_stmt* items = nullptr;
        sqlite3_prepare_v2(db, "SELECT tNo, DocNo, TDetail, Amount FROM PrevTransactions WHERE AccNo = ?", -1, &items, nullptr);
        sqlite3_bind_text(items, 1, acc.constData(), int(acc.size()), SQLITE_STATIC);
        sqlite3_stmt* header = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Transactions (TNo, TDate, DocNo, TDetail) VALUES (?, '1900-01-01', ?, ?)", -1, &header, nullptr);
        sqlite3_stmt* line = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, 0, ?, ?)", -1, &line, nullptr);
        while (sqlite3_step(items) == SQLITE_ROW) {
            // The placeholder number is "OLD" followed by the item's tNo, e.g. tNo 17 gives OLD17.
            // BM_CompleteRawSqlite's substr(TNo, 4) turns it back into 17.
            const QByteArray tno = "OLD" + QByteArray::number(sqlite3_column_int64(items, 0));
            // The tno buffer is rebuilt on every pass, so SQLITE_TRANSIENT has SQLite take its own
            // copy.
            sqlite3_bind_text(header, 1, tno.constData(), int(tno.size()), SQLITE_TRANSIENT);
            // Document number and detail are passed straight from the item row into the header
            // insert, without a round trip through Qt strings.
            sqlite3_bind_value(header, 2, sqlite3_column_value(items, 1));
            sqlite3_bind_value(header, 3, sqlite3_column_value(items, 2));
            sqlite3_step(header);
            sqlite3_reset(header);
            sqlite3_bind_text(line, 1, tno.constData(), int(tno.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 2, acc.constData(), int(acc.size()), SQLITE_STATIC);
            sqlite3_bind_double(line, 3, sqlite3_column_double(items, 3));
            sqlite3_step(line);
            sqlite3_reset(line);
        }
        sqlite3_finalize(items);
        sqlite3_finalize(header);
        sqlite3_finalize(line);
        RawSqlite::Exec(db, "COMMIT");

        // Lines that are not yet 'R', up to the statement date. The placeholders' 1900 date sorts
        // them first.
        sqlite3_stmt* list = nullptr;
        sqlite3_prepare_v2(db, "SELECT Transactions.TDate, Transactions.DocNo, Transactions.Status, Transactions.TType, "
                               "Transactions.TDetail, TLines.Amount, Transactions.rowid FROM Transactions JOIN TLines "
                               "ON Transactions.TNo = TLines.TNo WHERE TLines.AccNo = ? AND coalesce(Status, '') <> 'R' "
                               "AND Transactions.TDate <= '2030-01-01' ORDER BY TDate, Transactions.TNo",
                           -1, &list, nullptr);
        sqlite3_bind_text(list, 1, acc.constData(), int(acc.size()), SQLITE_STATIC);
        std::vector<QString> cells;
        // Six of the seven columns are turned into QStrings, leaving rowid out.
        while (sqlite3_step(list) == SQLITE_ROW)
            for (int c = 0; c < 6; ++c)
                cells.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, c))));
        sqlite3_finalize(list);
        benchmark::DoNotOptimize(cells.size());
        // Removing the placeholders outside the timing lets the next iteration insert into an
        // account that has none.
        state.PauseTiming();
        RawSqlite::Exec(db, "BEGIN");
        purge();
        RawSqlite::Exec(db, "COMMIT");
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

// Setup is untimed: open the window, enter the statement date and a closing balance of 1,000, then
// press cmdNext to reach the marking grid. Each iteration is one double-click on a row.
void BM_TickAndDifference(benchmark::State& state)
{
    ensureData();
    frmRecon* form = frmRecon::Open(Bank);
    settle();
    form->findChild<DateField*>(QStringLiteral("DTDate"))->setValue(StatementDate);
    form->findChild<DDCalc*>(QStringLiteral("DDCClose"))->setValue(Currency::fromWhole(1000));
    form->findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
    DataGrid* grid = form->findChild<DataGrid*>(QStringLiteral("TDBGMark"));
    const int rows = int(grid->RowCount());
    int i = 0;
    for (auto _ : state) {
        // Each row ticked, then un-ticked on the next pass.
        grid->setCurrentCell((i++ * 37) % rows, 2);
        Q_EMIT grid->DblClick();
    }
    state.counters["rows"] = rows;
    form->close();
    settle();
    // The ticks were stored as statuses, so they are cleared here for the next benchmark.
    setStatus(QVariant());
}

// One tick stored and both sums read again, straight on SQLite.
void BM_TickRawSqlite(benchmark::State& state)
{
    ensureData();
    sqlite3* db = RawSqlite::Open(g_path, false);
    const QByteArray acc = Bank.toUtf8();
    sqlite3_stmt* tick = nullptr;
    sqlite3_prepare_v2(db, "UPDATE Transactions SET Status = ? WHERE TNo = ?", -1, &tick, nullptr);
    sqlite3_stmt* balance = nullptr;
    sqlite3_prepare_v2(db, "SELECT Sum(TLines.Amount) FROM Transactions JOIN TLines ON Transactions.TNo = TLines.TNo "
                           "WHERE TLines.AccNo = ? AND TDate <> '1900-01-01' AND TDate <= '2030-01-01'",
                       -1, &balance, nullptr);
    sqlite3_stmt* uncleared = nullptr;
    sqlite3_prepare_v2(db, "SELECT Sum(TLines.Amount) FROM Transactions JOIN TLines ON Transactions.TNo = TLines.TNo "
                           "WHERE coalesce(Status, '') = '' AND AccNo = ? AND TDate <= '2030-01-01'",
                       -1, &uncleared, nullptr);
    int i = 0;
    for (auto _ : state) {
        // Computed from i before the increment on the next line, which uses the same i;
        // transaction numbers run from 1 to 5,000 in the same scattered order of 37.
        const QByteArray tno = QByteArray::number(1 + (i * 37) % Uncleared);
        // i / 5,000 switches parity every 5,000 ticks: i = 4,999 stores "C", and i = 5,000 stores
        // "", which coalesce(Status, '') = '' counts as uncleared, just like null.
        sqlite3_bind_text(tick, 1, (i++ / Uncleared) % 2 ? "" : "C", -1, SQLITE_STATIC);
        sqlite3_bind_text(tick, 2, tno.constData(), int(tno.size()), SQLITE_STATIC);
        sqlite3_step(tick);
        sqlite3_reset(tick);
        double sums = 0;
        // The two sums are added together only so that one value can go to DoNotOptimize.
        for (sqlite3_stmt* sum : {balance, uncleared}) {
            sqlite3_bind_text(sum, 1, acc.constData(), int(acc.size()), SQLITE_STATIC);
            if (sqlite3_step(sum) == SQLITE_ROW)
                sums += sqlite3_column_double(sum, 0);
            sqlite3_reset(sum);
        }
        benchmark::DoNotOptimize(sums);
    }
    for (sqlite3_stmt* st : {tick, balance, uncleared})
        sqlite3_finalize(st);
    sqlite3_close(db);
    setStatus(QVariant());
}

// Everything ticked, the placeholders in and ticked too, the account's statement cleared.
void tickEverything(Reconciliation& recon)
{
    resetItems();
    setStatus(QStringLiteral("C"));
    recon.LoadPrevTrans();
    MainDatabase->Execute(QStringLiteral("UPDATE Transactions SET Status = 'C' WHERE TDate = ? AND TNo Like 'OLD*'"),
                          {Reconciliation::PlaceholderDate()}, dbFailOnError);
    MainDatabase->Execute(QStringLiteral("UPDATE Accounts SET ClosingBalance = 0 WHERE AccNo = ?"), {Bank}, dbFailOnError);
}

// Re-ticking runs untimed; the timed part is drawing the report, completing, saving the file and
// finishing the printout. Iterations(5) keeps the number of untimed re-tick passes small.
void BM_Complete(benchmark::State& state)
{
    ensureData();
    // Removes the saved reports when the benchmark returns.
    QTemporaryDir folder;
    Reconciliation recon(Bank);
    recon.setStatementDate(StatementDate);
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tickEverything(recon);
        state.ResumeTiming();
        Printout out;
        ReconReport::Draw(out, {Bank, StatementDate, Currency(), recon.CurrentBalance(), recon.CurrentBalance(),
                                WorkCalendar.CurrentDate()});
        // A refused completion ends the run, because later iterations would start from data that
        // was never reconciled.
        if (!recon.Complete(QStringLiteral("1"), recon.CurrentBalance()).completed) {
            state.SkipWithError("completion refused");
            break;
        }
        out.vp().SaveDoc(folder.filePath(ReconReport::FileName(StatementDate, Bank)), true);
        // Only the last iteration's page count reaches the counter.
        pages = out.Finish().document.pageCount();
    }
    state.counters["pages"] = pages;
    setStatus(QVariant());
    resetItems();
}

// The completion's statements on SQLite: the four report sections read whole, then the
// transaction (items of ticked placeholders, statuses, placeholders, account).
void BM_CompleteRawSqlite(benchmark::State& state)
{
    ensureData();
    // Used only by tickEverything to load the placeholders; the completion itself runs as raw SQL.
    Reconciliation recon(Bank);
    recon.setStatementDate(StatementDate);
    sqlite3* db = RawSqlite::Open(g_path, false);
    const QByteArray acc = Bank.toUtf8();
    // Ticked real lines, ticked placeholders, unticked real lines, unticked placeholders. The
    // third section lists its columns in a different order, but every section reads four of them.
    const char* sections[] = {
        "SELECT DocNo, TDetail, Amount, TDate FROM Transactions JOIN (Accounts JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
        "ON Transactions.TNo = TLines.TNo WHERE Accounts.AccNo = ? AND TDate <> '1900-01-01' AND Status = 'C' "
        "AND TDate <= '2030-01-01' ORDER BY TDate, DocNo",
        "SELECT DocNo, TDetail, Amount, TDate FROM Transactions JOIN (Accounts JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
        "ON Transactions.TNo = TLines.TNo WHERE Accounts.AccNo = ? AND TDate = '1900-01-01' AND Status = 'C'",
        "SELECT TDetail, TDate, DocNo, Amount FROM Transactions JOIN TLines ON Transactions.TNo = TLines.TNo "
        "WHERE TLines.AccNo = ? AND coalesce(Status, '') = '' AND TDate <> '1900-01-01' AND TDate <= '2030-01-01' "
        "ORDER BY TDate, DocNo",
        "SELECT DocNo, TDetail, Amount, TDate FROM Transactions JOIN (Accounts JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
        "ON Transactions.TNo = TLines.TNo WHERE Accounts.AccNo = ? AND TDate = '1900-01-01' AND coalesce(Status, '') = ''"};
    for (auto _ : state) {
        state.PauseTiming();
        tickEverything(recon);
        state.ResumeTiming();
        std::vector<QString> cells;
        for (const char* sql : sections) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            sqlite3_bind_text(st, 1, acc.constData(), int(acc.size()), SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < 4; ++c)
                    cells.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
            sqlite3_finalize(st);
        }
        RawSqlite::Exec(db, "BEGIN");
        // Deletes each item whose tNo is the number after "OLD" on a ticked placeholder, so OLD17
        // removes item 17.
        RawSqlite::Exec(db, "DELETE FROM PrevTransactions WHERE tNo IN (SELECT CAST(substr(Transactions.TNo, 4) AS INTEGER) "
                            "FROM Transactions JOIN TLines ON Transactions.TNo = TLines.TNo WHERE Status = 'C' "
                            "AND TLines.AccNo = '002.001' AND Transactions.TNo LIKE 'OLD%')");
        // Ticked lines up to the statement date become 'R' and drop out of the next opening's
        // list.
        RawSqlite::Exec(db, "UPDATE Transactions SET Status = 'R' WHERE Status = 'C' AND TDate <= '2030-01-01' AND TNo IN "
                            "(SELECT TNo FROM TLines WHERE AccNo = '002.001')");
        RawSqlite::Exec(db, "DELETE FROM Transactions WHERE TDate = '1900-01-01' AND TNo LIKE 'OLD%' AND TNo IN "
                            "(SELECT TNo FROM TLines WHERE AccNo = '002.001')");
        // Records this account's statement date, number and closing balance.
        RawSqlite::Exec(db, "UPDATE Accounts SET ClosingBalance = 1, LastStatementDate = '2030-01-01', "
                            "LastStatementNo = '1' WHERE AccNo = '002.001'");
        RawSqlite::Exec(db, "COMMIT");
        benchmark::DoNotOptimize(cells.size());
    }
    sqlite3_close(db);
    setStatus(QVariant());
    resetItems();
}

// Each raw SQLite case is registered just before the program case it mirrors, so the two appear
// side by side in the results.
BENCHMARK(BM_OpenRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenRecon)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TickRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TickAndDifference)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CompleteRawSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Complete)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
