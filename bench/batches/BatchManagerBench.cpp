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
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include "BenchMainGui.h"
#include "RawSqlite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <memory>
#include <stdexcept>

namespace {

constexpr int Batches = 20;
constexpr int BigBatchTransactions = 5000;
constexpr int SmallBatchTransactions = 10;
const QString BigBatch = QStringLiteral("1");
const QString SmallBatch = QStringLiteral("2");

void fill()
{
    MainWorkspace->BeginTrans();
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
    MainWorkspace->CommitTrans();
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

// The same statements on a raw connection to the same file: the list read whole, the two sums.
class Raw
{
public:
    Raw()
    {
        m_db = RawSqlite::Open(MainDatabase->Name(), false);
        m_list = RawSqlite::prepare(m_db, "SELECT BatchTransactions.BatchNo, BatchTransactions.TNo, BatchTransactions.LidNr, BatchTLines.TSeq, "
                                          "Post, TType, DocNo, TDetail, AccNo, Amount, Wyk FROM BatchTransactions INNER JOIN BatchTLines ON "
                                          "BatchTransactions.TNo = BatchTLines.TNo WHERE BatchTLines.TSeq = 0 AND BatchTransactions.BatchNo = ?1 "
                                          "ORDER BY AccNo");
        m_debits = RawSqlite::prepare(m_db, "SELECT Sum(Amount) FROM BatchTransactions INNER JOIN BatchTLines ON BatchTransactions.TNo = "
                                            "BatchTLines.TNo WHERE BatchTLines.TSeq = 0 AND BatchTransactions.BatchNo = ?1 AND Amount > 0 AND Post = -1");
        m_credits = RawSqlite::prepare(m_db, "SELECT Sum(Amount) FROM BatchTransactions INNER JOIN BatchTLines ON BatchTransactions.TNo = "
                                             "BatchTLines.TNo WHERE BatchTLines.TSeq = 0 AND BatchTransactions.BatchNo = ?1 AND Amount < 0 AND Post = -1");
        m_flip = RawSqlite::prepare(m_db, "UPDATE BatchTransactions SET Post = CASE WHEN Post = 0 THEN -1 ELSE 0 END WHERE BatchNo = ?1");
        m_tagAll = RawSqlite::prepare(m_db, "UPDATE BatchTransactions SET Post = -1 WHERE BatchNo = ?1");
    }
    ~Raw()
    {
        for (sqlite3_stmt* s : {m_list, m_debits, m_credits, m_flip, m_tagAll})
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    // The list read into memory, cell by cell, and both sums.
    int listAndTotals(const char* batchNo)
    {
        int rows = 0;
        sqlite3_bind_text(m_list, 1, batchNo, -1, SQLITE_STATIC);
        while (sqlite3_step(m_list) == SQLITE_ROW) {
            for (int c = 0; c < 11; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(m_list, c));
            ++rows;
        }
        sqlite3_reset(m_list);
        totals(batchNo);
        return rows;
    }
    void totals(const char* batchNo)
    {
        for (sqlite3_stmt* s : {m_debits, m_credits}) {
            sqlite3_bind_text(s, 1, batchNo, -1, SQLITE_STATIC);
            sqlite3_step(s);
            benchmark::DoNotOptimize(sqlite3_column_double(s, 0));
            sqlite3_reset(s);
        }
    }
    void run(sqlite3_stmt* s, const char* batchNo)
    {
        sqlite3_bind_text(s, 1, batchNo, -1, SQLITE_STATIC);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_stmt* flip() const { return m_flip; }
    sqlite3_stmt* tagAll() const { return m_tagAll; }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_list = nullptr;
    sqlite3_stmt* m_debits = nullptr;
    sqlite3_stmt* m_credits = nullptr;
    sqlite3_stmt* m_flip = nullptr;
    sqlite3_stmt* m_tagAll = nullptr;
};

void BM_ChooseBigBatchRawSqlite(benchmark::State& state)
{
    ensureData();
    Raw raw;
    int rows = 0;
    for (auto _ : state)
        rows = raw.listAndTotals("1");
    state.counters["rows"] = rows;
}

void BM_TagsRawSqlite(benchmark::State& state)
{
    ensureData();
    Raw raw;
    sqlite3_stmt* tag = state.range(0) == BatchManager::FlipAll ? raw.flip() : raw.tagAll();
    for (auto _ : state) {
        raw.run(tag, "1");
        raw.listAndTotals("1");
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
