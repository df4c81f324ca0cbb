// The ledger view of a busy account: how long from the account set to the painted grid with
// its running balances (the view stands on the last row), a header click that re-sorts and
// repaints, and a jump from the first row to the last; beside it raw SQLite reading the same
// amounts in the same order and the same first screen.
//
// Two kinds of books, one kind a run (--benchmark_filter):
//   - */lines/N: one book with ledgers of 20,000, 100,000 and 1,000,000 lines (some 1,120,000
//     journals of two lines; made once a run, which takes a while);
//   - *Congregation*: the congregation's books of VP_BENCH_TRANSACTIONS (100,000 unless set)
//     and its first bank account, the busiest (33,000 lines at 100,000, 334,000 at 1,000,000).
// Counters: rows; peak_bytes and held_bytes, the resident memory a run added per line at its
// peak and at its end.
#include "BooksGenerator.h"
#include "RawSqlite.h"

#include "entry/LedgerViewRules.h"
#include "entry/ui/frmTransactions.h"
#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "platform/format/Currency.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <memory>

namespace {

const QString Largest = QStringLiteral("002.001");
const QString Middle = QStringLiteral("003.001");
const QString Smallest = QStringLiteral("004.001");
constexpr int AllBusy = 1120000;
// Rows a screen of the view shows.
constexpr int ScreenRows = 30;

QString g_path;

QString accountOf(int lines)
{
    return lines >= 1000000 ? Largest : lines >= 100000 ? Middle : Smallest;
}

// 1,120,000 lines to the largest account, then every 56th transaction's to the smallest and
// five in 56 to the middle one: 20,000, 100,000 and 1,000,000 lines.
void ensureLines()
{
    if (!g_path.isEmpty())
        return;
    BooksGenerator::Shape shape;
    shape.busyAccount = Largest;
    shape.busyLines = AllBusy;
    shape.lines = 2 * AllBusy;
    shape.spreadDates = true;
    g_path = BooksGenerator::EnsureOpen(shape);
    MainDatabase->Execute(QStringLiteral("UPDATE TLines SET AccNo = ? WHERE AccNo = ? AND Val(TNo) Mod 56 = 0"),
                          {Smallest, Largest}, dbFailOnError);
    MainDatabase->Execute(QStringLiteral("UPDATE TLines SET AccNo = ? WHERE AccNo = ? AND Val(TNo) Mod 56 >= 1 "
                                         "AND Val(TNo) Mod 56 <= 5"),
                          {Middle, Largest}, dbFailOnError);
}

QString ensureCongregation()
{
    BooksGenerator::EnsureCongregation();
    g_path = MainDatabase->Name();
    return BooksGenerator::AccNo(2, 1);
}

// Resident memory of this process now, in megabytes.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("VmRSS:\\s*(\\d+)")).match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : 0;
}

// What a run of `work` added per line: at its peak (the sort of the statement included) and
// still held at its end.
struct Growth
{
    double before = 0;
    void start()
    {
        BooksGenerator::ResetPeakMemory();
        before = residentMb();
    }
    void count(benchmark::State& state, long lines, double heldMb) const
    {
        const double perLine = 1024.0 * 1024.0 / double(qMax(1L, lines));
        state.counters["peak_bytes"] = (BooksGenerator::PeakMemoryMb() - before) * perLine;
        state.counters["held_bytes"] = (heldMb - before) * perLine;
    }
};

std::unique_ptr<frmTransactions> openView(const QString& accNo)
{
    auto view = std::make_unique<frmTransactions>();
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    view->setAccNo(accNo);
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

void openAndPaint(benchmark::State& state, const QString& accNo)
{
    long rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Growth growth;
        growth.start();
        state.ResumeTiming();
        auto view = openView(accNo);
        paint(*view);
        rows = view->Balances().Count();
        benchmark::DoNotOptimize(view->Balances().At(int(rows) - 1));
        state.PauseTiming();
        growth.count(state, rows, residentMb());
        view.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

void headerClicks(benchmark::State& state, const QString& accNo)
{
    auto view = openView(accNo);
    paint(*view);
    int i = 0;
    for (auto _ : state) {
        // Alternately by document number and back to the date order.
        Q_EMIT grid(*view)->HeadClick(i++ % 2 ? LedgerViewRules::DateColumn : LedgerViewRules::DocNoColumn);
        paint(*view);
    }
}

void jumpsToLastRow(benchmark::State& state, const QString& accNo)
{
    auto view = openView(accNo);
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

// The amounts in the view's order summed into running balances, and the last screen's lines
// read by their transaction numbers, on a plain connection with the engine's own statements.
void rawFirstScreen(benchmark::State& state, const QString& accNo)
{
    sqlite3* db = RawSqlite::OpenMainDatabase();
    const QByteArray keysSql = RawSqlite::EngineSql(
        QStringLiteral("SELECT TLines.TNo, TLines.Amount FROM Transactions INNER JOIN TLines ON Transactions.TNo = "
                       "TLines.TNo WHERE TLines.AccNo = ? ORDER BY ")
        + LedgerViewRules::DateOrder());
    QStringList marks;
    for (int i = 0; i < ScreenRows; ++i)
        marks << QStringLiteral("?");
    const QByteArray screenSql = RawSqlite::EngineSql(LedgerViewRules::BaseQuery() + QStringLiteral(" AND TLines.TNo IN (")
                                                      + marks.join(u',') + u')');
    sqlite3_stmt* keys = RawSqlite::prepare(db, keysSql.constData());
    sqlite3_stmt* screen = RawSqlite::prepare(db, screenSql.constData());
    const QByteArray acc = accNo.toLatin1();
    for (auto _ : state) {
        state.PauseTiming();
        Growth growth;
        growth.start();
        state.ResumeTiming();
        RawSqlite::BindText(keys, 1, acc);
        std::vector<QByteArray> tnos;
        std::vector<std::int64_t> balances;
        std::int64_t sum = 0;
        while (sqlite3_step(keys) == SQLITE_ROW) {
            tnos.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(keys, 0)), sqlite3_column_bytes(keys, 0));
            sum += std::llround(sqlite3_column_double(keys, 1) * 10000);
            balances.push_back(sum);
        }
        sqlite3_reset(keys);
        if (tnos.empty()) {
            state.SkipWithError("no lines");
            break;
        }
        RawSqlite::BindText(screen, 1, acc);
        const size_t first = tnos.size() > size_t(ScreenRows) ? tnos.size() - ScreenRows : 0;
        for (int i = 0; i < ScreenRows; ++i)
            RawSqlite::BindText(screen, 2 + i, tnos[qMin(first + size_t(i), tnos.size() - 1)]);
        benchmark::DoNotOptimize(RawSqlite::drain(screen));
        benchmark::DoNotOptimize(balances.back());
        state.PauseTiming();
        growth.count(state, long(tnos.size()), residentMb());
        state.ResumeTiming();
    }
    sqlite3_finalize(keys);
    sqlite3_finalize(screen);
    sqlite3_close(db);
}

void BM_OpenView(benchmark::State& state)
{
    ensureLines();
    openAndPaint(state, accountOf(int(state.range(0))));
}

void BM_HeaderClick(benchmark::State& state)
{
    ensureLines();
    headerClicks(state, accountOf(int(state.range(0))));
}

void BM_JumpToLastRow(benchmark::State& state)
{
    ensureLines();
    jumpsToLastRow(state, accountOf(int(state.range(0))));
}

void BM_RawSqliteFirstScreen(benchmark::State& state)
{
    ensureLines();
    rawFirstScreen(state, accountOf(int(state.range(0))));
}

void BM_OpenViewCongregation(benchmark::State& state)
{
    openAndPaint(state, ensureCongregation());
}

void BM_HeaderClickCongregation(benchmark::State& state)
{
    headerClicks(state, ensureCongregation());
}

void BM_RawSqliteFirstScreenCongregation(benchmark::State& state)
{
    rawFirstScreen(state, ensureCongregation());
}

void lineCounts(benchmark::internal::Benchmark* b)
{
    b->ArgName("lines")->Arg(20000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

BENCHMARK(BM_RawSqliteFirstScreen)->Apply(lineCounts);
BENCHMARK(BM_OpenView)->Apply(lineCounts);
BENCHMARK(BM_HeaderClick)->Apply(lineCounts);
BENCHMARK(BM_JumpToLastRow)->Apply(lineCounts);
BENCHMARK(BM_RawSqliteFirstScreenCongregation)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenViewCongregation)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_HeaderClickCongregation)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
