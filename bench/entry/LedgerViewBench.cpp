// The ledger view of a busy bank account: 50,000 of the 250,000 lines of 1,000 accounts.
// How long until the view shows its painted grid with running balances, a header click
// re-sorts, and a jump to the last row repaints; beside it the same query on raw SQLite with
// a one-pass sum.
#include "BooksGenerator.h"
#include "RawSqlite.h"

#include "entry/LedgerViewRules.h"
#include "entry/ui/frmTransactions.h"
#include "foundation/Globals.h"
#include "platform/format/Currency.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <memory>

namespace {

constexpr int BusyLines = 50000;
const QString BusyAccount = QStringLiteral("002.001");

QString g_path;

void ensureData()
{
    BooksGenerator::Shape shape;
    shape.busyAccount = BusyAccount;
    shape.busyLines = BusyLines;
    shape.spreadDates = true;
    g_path = BooksGenerator::EnsureOpen(shape);
}

std::unique_ptr<frmTransactions> openView()
{
    auto view = std::make_unique<frmTransactions>();
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    view->setAccNo(BusyAccount);
    view->resize(1000, 700);
    view->show();
    return view;
}

DataGrid* grid(frmTransactions& view)
{
    return view.findChild<DataGrid*>(QStringLiteral("tdbGrid"));
}

// Draws the visible cells, as the screen would, whether or not the platform shows the window.
void paint(frmTransactions& view)
{
    QApplication::processEvents();
    benchmark::DoNotOptimize(grid(view)->viewport()->grab());
}

void BM_OpenView(benchmark::State& state)
{
    ensureData();
    for (auto _ : state) {
        auto view = openView();
        paint(*view);
        benchmark::DoNotOptimize(view->Balances().At(BusyLines - 1));
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = BusyLines;
}

void BM_HeaderClick(benchmark::State& state)
{
    ensureData();
    auto view = openView();
    paint(*view);
    int i = 0;
    for (auto _ : state) {
        // Alternately by document number and back to the date order.
        Q_EMIT grid(*view)->HeadClick(i++ % 2 ? LedgerViewRules::DateColumn : LedgerViewRules::DocNoColumn);
        paint(*view);
    }
}

void BM_JumpToLastRow(benchmark::State& state)
{
    ensureData();
    auto view = openView();
    DataControl* data = view->findChild<DataControl*>(QStringLiteral("datTrans"));
    for (auto _ : state) {
        state.PauseTiming();
        data->MoveFirst();
        paint(*view);
        state.ResumeTiming();
        data->MoveLast();
        paint(*view);
    }
}

// The same rows straight from SQLite, read into memory, and the running balance in one pass.
void BM_RawSqliteBaseline(benchmark::State& state)
{
    ensureData();
    sqlite3* db = RawSqlite::Open(g_path, true);
    const char* sql = "SELECT Transactions.TNo, TSeq, AccNo, Amount, TDate, TType, DocNo, TDetail, Status, Notes "
                      "FROM Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo WHERE AccNo = ? "
                      "ORDER BY TDate, CAST(Transactions.TNo AS INTEGER)";
    const QByteArray acc = BusyAccount.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, acc.constData(), int(acc.size()), SQLITE_STATIC);
        std::vector<std::int64_t> amounts;
        std::vector<QString> texts;
        while (sqlite3_step(st) == SQLITE_ROW) {
            amounts.push_back(std::llround(sqlite3_column_double(st, 3) * 10000));
            for (int c : {0, 4, 5, 6, 7, 8})
                texts.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
        }
        sqlite3_finalize(st);
        if (amounts.empty()) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        std::int64_t sum = 0;
        std::vector<std::int64_t> balances;
        balances.reserve(amounts.size());
        for (std::int64_t a : amounts)
            balances.push_back(sum += a);
        benchmark::DoNotOptimize(balances.back());
    }
    sqlite3_close(db);
}

BENCHMARK(BM_RawSqliteBaseline)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenView)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HeaderClick)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_JumpToLastRow)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
