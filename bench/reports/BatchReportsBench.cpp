// The batch printout of 5,000 transactions and the batch run of 1,000 tagged transactions with
// its run report, on the same books as the lists (the batches are copies of the ledger's first
// transactions, two or three lines each). Beside the printout its statement on raw SQLite;
// beside the run the same writes through SQLite's C API on a copy of the file: the tagged
// transactions in the run's order, each read with its lines and posted with the next ledger
// number (and a series number where it has no document number of its own), in one commit.
//
// Every run posts again, so the books grow by the batch each time: these run last.
#include "AnsweringDialogue.h"
#include "BooksGenerator.h"
#include "OtherReportBooks.h"
#include "PrintoutRun.h"
#include "RawSqlite.h"
#include "RawStatements.h"

#include "batches/BatchPrintout.h"
#include "batches/BatchRun.h"
#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <string>

namespace {

// rows is whatever the last iteration produced; peak_MB is the peak since the last
// ResetPeakMemory.
void counters(benchmark::State& state, long rows)
{
    state.counters["rows"] = double(rows);
    state.counters["peak_MB"] = BooksGenerator::PeakMemoryMb();
}

// QByteArray copies the text, so the statement may be reset afterwards; a NULL column gives an
// empty array, which post() treats like an empty document number.
QByteArray text(sqlite3_stmt* st, int column)
{
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
}

// --- Batch printout ---

void BM_BatchPrintoutToPreview(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    const QString batchNo = QString::fromLatin1(OtherReportBooks::BatchToPrint);
    PrintoutRun::Measure(state, [&batchNo] { return BatchPrintout::Print(batchNo); });
}

void BM_BatchPrintoutRawSqlite(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    // Resetting here keeps the engine's earlier peak out of this benchmark's peak_MB.
    BooksGenerator::ResetPeakMemory();
    RawStatements raw;
    sqlite3_stmt* st = raw.prepare(BatchPrintout::Query());
    // Stops before timing when any statement failed to prepare.
    if (raw.failed(state))
        return;
    long rows = 0;
    for (auto _ : state) {
        // The batch number is bound again on every pass; rows keeps what drain returned for the
        // last pass.
        RawSqlite::BindText(st, 1, OtherReportBooks::BatchToPrint);
        rows = RawSqlite::drain(st);
    }
    counters(state, rows);
}

// --- Batch run with its report ---

QStringList g_messages;

void BM_BatchRunToReport(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    // Every note the run raises is answered with Ok and its text kept, so the run never waits on a
    // dialogue and a failed run can report why.
    const AnsweringDialogue answers([](const Outcome::Note& note) {
        g_messages << note.text;
        return int(BoxCodes::Ok);
    });
    BatchRun::Options o;
    o.batchNo = QString::fromLatin1(OtherReportBooks::BatchToRun);
    o.batchName = QStringLiteral("Maandeliks");
    o.runDate = BooksGenerator::LastDate();
    o.print = true;
    PrintoutRun::Measure(state, [&o, &state] {
        // Cleared per run so the error text names only this run's notes.
        g_messages.clear();
        ReportResult result;
        BatchRun run(o);
        BatchRun::Result ran = run.Run();
        // Without a report the default ReportResult is returned.
        if (ran.report)
            result = ReportResult(std::move(*ran.report));
        for (const Outcome::Note& note : ran.outcome.messages())
            g_messages << note.text;
        // A short post marks the benchmark as failed, with the collected notes in the message.
        if (run.Posted() != OtherReportBooks::RunBatch)
            state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 posted: %3")
                                               .arg(run.Posted())
                                               .arg(OtherReportBooks::RunBatch)
                                               .arg(g_messages.join(QStringLiteral("; ")))));
        return result;
    });
}

// The run's reads and writes through the C API, in one transaction.
class RawBatchRun
{
public:
    // Every statement is prepared once here; run() and post() only bind, step and reset them.
    explicit RawBatchRun(sqlite3* db)
        : m_db(db)
        , m_begin(RawSqlite::prepare(db, "BEGIN IMMEDIATE"))
        , m_commit(RawSqlite::prepare(db, "COMMIT"))
        , m_tagged(RawSqlite::prepare(db, "SELECT TNo FROM BatchTransactions WHERE BatchNo = ?1 AND Post <> 0 "
                                          "ORDER BY TDetail COLLATE JETTEXT"))
        , m_batchHeader(RawSqlite::prepare(db, "SELECT * FROM BatchTransactions WHERE TNo = ?1"))
        , m_batchLines(RawSqlite::prepare(db, "SELECT * FROM BatchTLines WHERE TNo = ?1 ORDER BY TSeq"))
        , m_accountName(RawSqlite::prepare(db, "SELECT AccName FROM Accounts WHERE AccNo = ?1"))
        , m_readSerial(RawSqlite::prepare(db, "SELECT SerialNo FROM SerialNumbers WHERE KeyName = ?1"))
        , m_writeSerial(RawSqlite::prepare(db, "UPDATE SerialNumbers SET SerialNo = ?1 WHERE KeyName = ?2"))
        , m_header(RawSqlite::prepare(db, "INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, Status, Notes, "
                                          "LidNr, Wyk, CreatedBy, CreatedOn) "
                                          "VALUES (?1, ?2, ?3, ?4, ?5, '', ?6, ?7, ?8, 'ADMIN', ?2)"))
        , m_line(RawSqlite::prepare(db, "INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?1, ?2, ?3, ?4)"))
    {
    }
    // Each of the ten statements is finalized.
    ~RawBatchRun()
    {
        for (sqlite3_stmt* s : {m_begin, m_commit, m_tagged, m_batchHeader, m_batchLines, m_accountName, m_readSerial,
                                m_writeSerial, m_header, m_line})
            sqlite3_finalize(s);
    }
    // Copies are forbidden because each copy would finalize the same statements again.
    RawBatchRun(const RawBatchRun&) = delete;
    RawBatchRun& operator=(const RawBatchRun&) = delete;

    // Returns the lines posted.
    long run(const char* batchNo, const char* runDate)
    {
        // The tagged numbers are read to the end and the statement is reset before the transaction
        // opens, so the list is fixed before any posting starts.
        std::vector<QByteArray> tagged;
        sqlite3_bind_text(m_tagged, 1, batchNo, -1, SQLITE_STATIC);
        while (sqlite3_step(m_tagged) == SQLITE_ROW)
            tagged.push_back(text(m_tagged, 0));
        sqlite3_reset(m_tagged);
        long lines = 0;
        // BEGIN IMMEDIATE takes the write lock at once; every tagged transaction is then posted
        // under one COMMIT.
        RawSqlite::step(m_db, m_begin);
        for (const QByteArray& tNo : tagged)
            lines += post(tNo, runDate);
        RawSqlite::step(m_db, m_commit);
        return lines;
    }

private:
    // next reads the series' current number, writes back one more and returns it as text: a stored
    // 4711 becomes "4712". A missing series row throws with SQLite's message.
    std::string next(const char* series)
    {
        sqlite3_bind_text(m_readSerial, 1, series, -1, SQLITE_STATIC);
        if (sqlite3_step(m_readSerial) != SQLITE_ROW)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        const std::string value = std::to_string(sqlite3_column_int64(m_readSerial, 0) + 1);
        sqlite3_reset(m_readSerial);
        sqlite3_bind_text(m_writeSerial, 1, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(m_writeSerial, 2, series, -1, SQLITE_STATIC);
        RawSqlite::step(m_db, m_writeSerial);
        return value;
    }

    long post(const QByteArray& batchTNo, const char* runDate)
    {
        RawSqlite::BindText(m_batchHeader, 1, batchTNo);
        if (sqlite3_step(m_batchHeader) != SQLITE_ROW)
            throw std::runtime_error("a tagged transaction is gone");
        // Post, BatchNo, TNo, TType, DocNo, TDetail, Notes, LidNr, Wyk
        const QByteArray type = text(m_batchHeader, 3);
        // Not const because a missing document number is replaced below.
        QByteArray docNo = text(m_batchHeader, 4);
        const QByteArray detail = text(m_batchHeader, 5), notes = text(m_batchHeader, 6), lidNr = text(m_batchHeader, 7),
                         wyk = text(m_batchHeader, 8);
        // The header columns are already copied, so resetting now frees the statement for the next
        // tagged transaction.
        sqlite3_reset(m_batchHeader);
        // Every posted transaction takes the next ledger number, whether or not it needs a
        // document number too.
        const std::string tNo = next("TNO");
        // An empty or NULL document number takes the next number of the series for its type: "C"
        // uses BCHEQUE, "R" uses BRECEIPT and any other type uses BJOURNAL.
        if (docNo.isEmpty())
            docNo = QByteArray::fromStdString(next(type == "C" ? "BCHEQUE" : type == "R" ? "BRECEIPT" : "BJOURNAL"));
        sqlite3_bind_text(m_header, 1, tNo.c_str(), -1, SQLITE_TRANSIENT);
        // runDate is bound without a copy, so the caller's buffer must outlive the step; ?2 fills
        // both TDate and CreatedOn.
        sqlite3_bind_text(m_header, 2, runDate, -1, SQLITE_STATIC);
        for (const auto& [index, value] : {std::pair{3, &type}, {4, &docNo}, {5, &detail}, {6, &notes}, {7, &lidNr},
                                          {8, &wyk}})
            RawSqlite::BindText(m_header, index, *value);
        RawSqlite::step(m_db, m_header);
        long lines = 0;
        RawSqlite::BindText(m_batchLines, 1, batchTNo);
        // Lines are copied in TSeq order under the new ledger number.
        while (sqlite3_step(m_batchLines) == SQLITE_ROW) {
            // The report names each line's account.
            RawSqlite::BindText(m_accountName, 1, text(m_batchLines, 2));
            // The account name is read and discarded, matching the lookup the run's report does
            // per line.
            RawSqlite::drain(m_accountName);
            sqlite3_bind_text(m_line, 1, tNo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(m_line, 2, sqlite3_column_int(m_batchLines, 1));
            sqlite3_bind_value(m_line, 3, sqlite3_column_value(m_batchLines, 2));
            sqlite3_bind_value(m_line, 4, sqlite3_column_value(m_batchLines, 3));
            RawSqlite::step(m_db, m_line);
            ++lines;
        }
        // Reset so the next tagged transaction can bind its own number.
        sqlite3_reset(m_batchLines);
        return lines;
    }

    sqlite3* m_db;
    sqlite3_stmt* m_begin;
    sqlite3_stmt* m_commit;
    sqlite3_stmt* m_tagged;
    sqlite3_stmt* m_batchHeader;
    sqlite3_stmt* m_batchLines;
    sqlite3_stmt* m_accountName;
    sqlite3_stmt* m_readSerial;
    sqlite3_stmt* m_writeSerial;
    sqlite3_stmt* m_header;
    sqlite3_stmt* m_line;
};

// On a copy of the books, so the engine's figures and the raw ones do not share a growing file.
void BM_BatchRunRawSqlite(benchmark::State& state)
{
    OtherReportBooks::Ensure();
    const QString copy = MainDatabase->Name() + QStringLiteral(".raw");
    // Any earlier copy is removed first, because QFile::copy does not overwrite an existing file.
    QFile::remove(copy);
    if (!QFile::copy(MainDatabase->Name(), copy)) {
        state.SkipWithError("the file could not be copied");
        return;
    }
    // Reset after the copy, so the file copy is not counted in peak_MB.
    BooksGenerator::ResetPeakMemory();
    sqlite3* db = RawSqlite::Open(copy, false);
    long rows = 0;
    {
        // The inner scope finalizes the statements before sqlite3_close; closing with live
        // statements would leave the connection open.
        RawBatchRun raw(db);
        const QByteArray runDate = BooksGenerator::LastDate().toString(Qt::ISODate).toLatin1();
        for (auto _ : state) {
            try {
                // Each iteration posts the batch again into the copy, so later iterations run on
                // larger books; any exception ends the loop with an error.
                rows = raw.run(OtherReportBooks::BatchToRun, runDate.constData());
            } catch (const std::exception& e) {
                state.SkipWithError(e.what());
                break;
            }
        }
    }
    sqlite3_close(db);
    // The copy is deleted so the next run starts from a fresh copy of the books.
    QFile::remove(copy);
    counters(state, rows);
}

BENCHMARK(BM_BatchPrintoutToPreview)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BatchPrintoutRawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// A fixed two iterations bounds how much each run grows the books.
BENCHMARK(BM_BatchRunToReport)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_BatchRunRawSqlite)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
