// The batch run of 1,000 tagged three-line transactions, half with their own document number
// and half numbered from their type's series; the report is made and not shown. Beside it,
// SQLite's C API with prepared statements doing the same writes on the same file: per posting
// one committed transaction that draws the ledger number, inserts the header and three lines
// and, for a number from a series, stores it; the same journal mode and full syncs.
//
// The disk is shared with whatever else runs, and a commit costs 2 ms one minute and 10 ms the
// next; so the two contenders take turns posting by posting (the raw one on a copy of the
// file, on the same disk): compare the two counters of the one case (microseconds per posting).
//
// The debit-order run of 1,000 tagged receipts of members with full bank details: with both
// boxes ticked beside the same run with only posting ticked, the two taking turns run by run;
// and the bank file alone (posting unticked).
#include "AnsweringDialogue.h"
#include "TemplateDatabase.h"

#include "batches/BatchRun.h"
#include "batches/DebitOrderRun.h"
#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/db/TransactionScope.h"

#include "BenchMainGui.h"
#include "RawPosting.h"
#include "RawSqlite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int Transactions = 1000;

// A batch of tagged three-line transactions numbered from firstTNo; receipts only, or receipts
// and cheques in turn (half with their own document number either way). Each names member t.
void addBatch(const QString& batchNo, const QString& name, int firstTNo, bool receiptsOnly)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName, NominatedAccount) VALUES (?, ?, '008.001')"),
                          {batchNo, name}, dbFailOnError);
    for (int t = 1; t <= Transactions; ++t) {
        const QString no = QString::number(firstTNo + t - 1);
        const bool own = t % 2 == 0;
        MainDatabase->Execute(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, DocNo, TDetail, LidNr, "
                                             "Wyk) VALUES (True, ?, ?, ?, ?, ?, ?, 'W1')"),
                              {batchNo, no, receiptsOnly || t % 4 < 2 ? QStringLiteral("R") : QStringLiteral("C"),
                               own ? QStringLiteral("D") + no : QString(QLatin1String("")),
                               QStringLiteral("Member %1").arg(t, 4, 10, QLatin1Char('0')), QString::number(t)},
                              dbFailOnError);
        const QString line = QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)");
        MainDatabase->Execute(line, {no, 0, QStringLiteral("008.001"), 150.0}, dbFailOnError);
        MainDatabase->Execute(line, {no, 1, QStringLiteral("008.002"), -100.0}, dbFailOnError);
        MainDatabase->Execute(line, {no, 2, QStringLiteral("008.003"), -50.0}, dbFailOnError);
    }
}

void fill()
{
    TransactionScope scope(MainWorkspace);
    const char* accounts[] = {"008.001", "008.002", "008.003"};
    for (const char* a : accounts)
        MainDatabase->Execute(QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, AccName) VALUES (?, 3, False, ?)"),
                              {QString::fromLatin1(a), QStringLiteral("Account ") + QString::fromLatin1(a)}, dbFailOnError);
    MainDatabase->Execute(QStringLiteral("UPDATE Accounts SET BankAccNominated = 5 WHERE AccNo = '008.001'"), dbFailOnError);
    for (int t = 1; t <= Transactions; ++t)
        MainDatabase->Execute(QStringLiteral("INSERT INTO Members (MemberNo, Naam, BankAccountName, BankAccountNo, "
                                             "BankBranchNo, BankAccountType) VALUES (?, ?, ?, ?, '250655', 'CH')"),
                              {QString::number(t), QStringLiteral("Member %1").arg(t, 4, 10, QLatin1Char('0')),
                               QStringLiteral("M MEMBER %1").arg(t), QString::number(62012340000LL + t)},
                              dbFailOnError);
    addBatch(QStringLiteral("1"), QStringLiteral("Monthly"), 1, false);
    addBatch(QStringLiteral("2"), QStringLiteral("Debit orders"), Transactions + 1, true);
    scope.Commit();
}

using RawSqlite::step;

// The run's writes through SQLite's C API on a copy of the file.
class RawRun
{
public:
    explicit RawRun(const QString& file)
    {
        // The engine's journal mode and full syncs, as RawSqlite opens it.
        m_db = RawSqlite::Open(file, false);
        m_statements = std::make_unique<RawPosting>(m_db);
    }
    ~RawRun()
    {
        m_statements.reset();
        sqlite3_close(m_db);
    }
    RawRun(const RawRun&) = delete;
    RawRun& operator=(const RawRun&) = delete;

    void post(int t)
    {
        RawPosting& p = *m_statements;
        p.Begin();
        const bool own = t % 2 == 0;
        const char* series = t % 4 < 2 ? "BRECEIPT" : "BCHEQUE";
        const std::string docNo = own ? "D" + std::to_string(t) : std::to_string(++m_serial[t % 4 < 2 ? 0 : 1]);
        const std::string detail = "Member " + std::to_string(t);
        const std::string lidNr = std::to_string(t);
        p.Header({"2024-06-20", t % 4 < 2 ? "R" : "C", docNo.c_str(), detail.c_str(), "", "", lidNr.c_str(), "W1", "ADMIN",
                  "2024-06-20"});
        p.Lines({"008.001", "008.002", "008.003"});
        if (!own)
            p.SaveSerial(docNo, series);
        p.Commit();
    }

private:
    sqlite3* m_db = nullptr;
    std::unique_ptr<RawPosting> m_statements;
    long long m_serial[2] = {100000, 100000};
};

std::unique_ptr<TemplateDatabase> g_db;
std::unique_ptr<QTemporaryDir> g_bankFolder;
std::unique_ptr<AnsweringDialogue> g_dialogs;

void ensureData()
{
    if (g_db)
        return;
    g_db = std::make_unique<TemplateDatabase>();
    g_bankFolder = std::make_unique<QTemporaryDir>();
    // The file dialog answers with the bench's file, "replace it?" with Yes; the closing message
    // answers itself.
    g_dialogs = std::make_unique<AnsweringDialogue>(
        [](const Outcome::Note& note) {
            return note.captions == BoxCodes::Captions::Platform ? int(BoxCodes::Yes) : int(BoxCodes::Ok);
        },
        g_bankFolder->filePath(QStringLiteral("debit.asc")));
    BenchMain::atEnd([] {
        g_dialogs.reset();
        g_bankFolder.reset();
        g_db.reset();
    });
    fill();
}

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The report is made and not shown.
BatchRun::Options options(const QString& batchNo, const QString& name)
{
    BatchRun::Options o;
    o.batchNo = batchNo;
    o.batchName = name;
    o.runDate = QDate(2024, 6, 20);
    o.print = false;
    return o;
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
    const BatchRun::Options o = options(QStringLiteral("1"), QStringLiteral("Monthly"));
    double runTotal = 0;
    double rawTotal = 0;
    for (auto _ : state) {
        double rawNow = 0;
        BatchRun run(o);
        run.setProgress([&raw, &rawNow](int value, int) { rawNow += seconds([&raw, value] { raw.post(value); }); });
        // What the run tells is not wanted here.
        runTotal += seconds([&run] { static_cast<void>(run.Run()); }) - rawNow;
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

// One debit-order run of the receipts; its time in seconds, or a negative number when not every
// receipt was saved and, with the bank file, given its line.
double debitOrderRun(bool post, bool bankFile)
{
    DebitOrderRun run(options(QStringLiteral("2"), QStringLiteral("Debit orders")),
                      {QStringLiteral("NG Gemeente Varnhol"), post, bankFile, nullptr});
    const double s = seconds([&run] { static_cast<void>(run.Run()); });
    const qint64 lineBytes = 207; // 205 and CR LF
    const bool whole = run.Posted() == Transactions
                       && QFileInfo(run.bankFile().FileName()).size() == (bankFile ? Transactions * lineBytes : 0);
    return whole ? s : -1;
}

// Each iteration: the run with both boxes ticked and the run with only posting ticked, in turn
// first, on the same file and disk.
void BM_DebitOrderRunBothBesidePostOnly(benchmark::State& state)
{
    ensureData();
    double bothTotal = 0;
    double postTotal = 0;
    bool bothFirst = true;
    for (auto _ : state) {
        double both = 0;
        double postOnly = 0;
        if (bothFirst) {
            both = debitOrderRun(true, true);
            postOnly = debitOrderRun(true, false);
        } else {
            postOnly = debitOrderRun(true, false);
            both = debitOrderRun(true, true);
        }
        bothFirst = !bothFirst;
        if (both < 0 || postOnly < 0)
            state.SkipWithError("not every receipt was posted and written");
        bothTotal += both;
        postTotal += postOnly;
    }
    const double n = double(state.iterations()) * Transactions;
    state.counters["both_us_per_receipt"] = bothTotal / n * 1e6;
    state.counters["post_only_us_per_receipt"] = postTotal / n * 1e6;
    state.counters["ratio"] = bothTotal / postTotal;
}
BENCHMARK(BM_DebitOrderRunBothBesidePostOnly)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

// The bank file alone: nothing reaches the ledger.
void BM_DebitOrderBankFileAlone(benchmark::State& state)
{
    ensureData();
    double total = 0;
    for (auto _ : state) {
        const double s = debitOrderRun(false, true);
        if (s < 0)
            state.SkipWithError("not every receipt was written");
        total += s;
    }
    state.counters["seconds_per_run"] = total / double(state.iterations());
}
BENCHMARK(BM_DebitOrderBankFileAlone)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
