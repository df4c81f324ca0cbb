// The batch manager on a busy set of batches: 20 batches, one of them holding 5,000 receipts
// of three lines each. How long from choosing that batch until its list, totals and buttons
// are painted, and how long a tag command with its totals takes; beside each, the same
// statements on raw SQLite over the same file.
#include "TemplateDatabase.h"

#include "batches/BatchManager.h"
#include "batches/ui/frmBatches.h"
#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/db/TransactionScope.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include "BenchMainGui.h"
#include "RawSqlite.h"
#include "RawStatements.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <memory>

namespace {

constexpr int Batches = 20;
constexpr int BigBatchTransactions = 5000;
constexpr int SmallBatchTransactions = 10;
const QString BigBatch = QStringLiteral("1");
const QString SmallBatch = QStringLiteral("2");

void fill()
{
    TransactionScope scope(MainWorkspace);
    for (int a = 1; a <= 40; ++a)
        MainDatabase->Execute(QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, AccName) VALUES (?, ?, False, ?)"),
                              {QStringLiteral("003.%1").arg(a, 3, 10, QLatin1Char('0')), int(AccountType::IncomeAndExpenditure),
                               QStringLiteral("Income %1").arg(a)},
                              dbFailOnError);
    int tNo = 0;
    for (int b = 1; b <= Batches; ++b) {
        MainDatabase->Execute(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName) VALUES (?, ?)"),
                              {QString::number(b), QStringLiteral("Batch %1").arg(b, 2, 10, QLatin1Char('0'))}, dbFailOnError);
        const int count = b == 1 ? BigBatchTransactions : SmallBatchTransactions;
        for (int t = 0; t < count; ++t) {
            const QString no = QString::number(++tNo);
            const double amount = 10.0 + (t % 400) * 2.5;
            const bool credit = t % 10 == 0;
            MainDatabase->Execute(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, DocNo, TDetail, LidNr, "
                                                 "Wyk) VALUES (?, ?, ?, 'R', '', ?, ?, 'W1')"),
                                  {t % 3 != 0, QString::number(b), no, QStringLiteral("Member %1").arg(t), QString::number(t % 900)},
                                  dbFailOnError);
            const double main = credit ? -amount : amount;
            const QString line = QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)");
            MainDatabase->Execute(line, {no, 0, QStringLiteral("003.040"), main}, dbFailOnError);
            MainDatabase->Execute(line, {no, 1, QStringLiteral("003.%1").arg(1 + t % 20, 3, 10, QLatin1Char('0')), -main / 2},
                                  dbFailOnError);
            MainDatabase->Execute(line, {no, 2, QStringLiteral("003.%1").arg(21 + t % 19, 3, 10, QLatin1Char('0')), -main / 2},
                                  dbFailOnError);
        }
    }
    scope.Commit();
}

std::unique_ptr<TemplateDatabase> g_db;
std::unique_ptr<frmBatches> g_form;

void ensureData()
{
    if (g_db)
        return;
    g_db = std::make_unique<TemplateDatabase>();
    BenchMain::atEnd([] {
        g_form.reset();
        g_db.reset();
    });
    fill();
    g_form = std::make_unique<frmBatches>();
    g_form->resize(1000, 700);
    g_form->show();
    QApplication::processEvents();
}

DataControl* batches()
{
    return g_form->findChild<DataControl*>(QStringLiteral("datBatches"));
}

void choose(const QString& batchNo)
{
    batches()->FindFirst(QStringLiteral("BatchNo = '") + batchNo + u'\'');
}

void paint()
{
    g_form->findChild<DataGrid*>(QStringLiteral("tdbGrid"))->viewport()->repaint();
}

void BM_ChooseBigBatch(benchmark::State& state)
{
    ensureData();
    for (auto _ : state) {
        state.PauseTiming();
        choose(SmallBatch);
        state.ResumeTiming();
        choose(BigBatch);
        paint();
    }
    state.counters["rows"] = double(g_form->findChild<DataControl*>(QStringLiteral("datTrans"))->RecordCount());
}

// A tag command of the big batch (range 0: -1 flip, 1 tag all) with its list and totals.
void BM_Tags(benchmark::State& state)
{
    ensureData();
    choose(BigBatch);
    for (auto _ : state) {
        g_form->DoTags(qint16(state.range(0)));
        paint();
    }
}

// The same statements as the engine translates them, on a raw connection to the same file: the
// list, the two sums and the two tag commands.
const QString TotalsSql = QStringLiteral("Select Sum(Amount) FROM BatchTransactions INNER JOIN BatchTLines ON "
                                         "BatchTransactions.TNo = BatchTLines.TNo WHERE BatchTLines.TSeq=0 And "
                                         "BatchTransactions.BatchNo = ? ");

struct RawBatch
{
    RawStatements statements{false};
    sqlite3_stmt* list = statements.prepare(BatchManager::TransQuery());
    sqlite3_stmt* debits = statements.prepare(TotalsSql + QStringLiteral(" AND Amount > 0 AND Post = True"));
    sqlite3_stmt* credits = statements.prepare(TotalsSql + QStringLiteral(" AND Amount < 0 AND Post = True"));
    sqlite3_stmt* flip = statements.prepare(QStringLiteral("UPDATE BatchTransactions SET Post = Not Post WHERE BatchNo = ?"));
    sqlite3_stmt* tagAll = statements.prepare(QStringLiteral("UPDATE BatchTransactions SET Post = True WHERE BatchNo = ?"));
};

// Runs the statement on the big batch, reading every cell; the row count.
long runOnBigBatch(sqlite3_stmt* statement)
{
    RawSqlite::BindText(statement, 1, BigBatch.toLatin1());
    return RawSqlite::drain(statement);
}

// The list read into memory, cell by cell, and both sums; the list's row count.
long listAndTotals(const RawBatch& b)
{
    const long rows = runOnBigBatch(b.list);
    runOnBigBatch(b.debits);
    runOnBigBatch(b.credits);
    return rows;
}

void BM_ChooseBigBatchRawSqlite(benchmark::State& state)
{
    ensureData();
    const RawBatch raw;
    if (raw.statements.failed(state))
        return;
    long rows = 0;
    for (auto _ : state)
        rows = listAndTotals(raw);
    state.counters["rows"] = double(rows);
}

void BM_TagsRawSqlite(benchmark::State& state)
{
    ensureData();
    const RawBatch raw;
    if (raw.statements.failed(state))
        return;
    sqlite3_stmt* tag = state.range(0) == BatchManager::FlipAll ? raw.flip : raw.tagAll;
    for (auto _ : state) {
        runOnBigBatch(tag);
        listAndTotals(raw);
    }
}

// Where a tag command's time goes: the statement, the totals, the list read again.
void BM_FlipStatementOnly(benchmark::State& state)
{
    ensureData();
    for (auto _ : state)
        BatchManager::DoTags(BigBatch, BatchManager::FlipAll);
}

void BM_TotalsOnly(benchmark::State& state)
{
    ensureData();
    for (auto _ : state)
        benchmark::DoNotOptimize(BatchManager::BatchTotals(BigBatch));
}

void BM_ListReadOnly(benchmark::State& state)
{
    ensureData();
    choose(BigBatch);
    for (auto _ : state)
        g_form->findChild<DataControl*>(QStringLiteral("datTrans"))->Refresh();
}

} // namespace

BENCHMARK(BM_ChooseBigBatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChooseBigBatchRawSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Tags)->Arg(BatchManager::FlipAll)->Arg(BatchManager::TagAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TagsRawSqlite)->Arg(BatchManager::FlipAll)->Arg(BatchManager::TagAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FlipStatementOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TotalsOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListReadOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
