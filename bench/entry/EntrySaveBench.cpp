// The ledger entry's save on a congregation's books (100,000 transactions, or the number
// VP_BENCH_TRANSACTIONS gives: 1000000 for the large books): a three-line receipt whose number
// is taken from the RECEIPT series inside the save, where it is sought among the numbers the
// books hold (clsTransaction::SaveWithSeries), beside SQLite's C API inserting the same rows on
// a copy of the file: the ledger number and the series read and written, the header and three
// lines, one committed transaction with full syncs in the engine's journal mode.
//
// The disk is shared with whatever else runs, and a commit costs 2 ms one minute and 10 ms the
// next; so the two take turns, save by save: compare the medians of the one case (counters in
// microseconds). The proposal the window shows after each save (clsSerial::GetSerial, which
// also seeks the number among the books') is timed on its own.
#include "BooksGenerator.h"
#include "RawPosting.h"
#include "RawSqlite.h"
#include "Timings.h"

#include "foundation/Globals.h"
#include "foundation/clsSerial.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Dao.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>

#include <string>

namespace {

const QString Series = QStringLiteral("RECEIPT");

clsTransaction receipt()
{
    clsTransaction t;
    t.Clear();
    t.setTDate(BooksGenerator::LastDate());
    t.setTType(QStringLiteral("R"));
    t.setTDetail(QStringLiteral("J Smit"));
    t.setLidNr(QStringLiteral("M000042"));
    t.setWyk(QStringLiteral("3"));
    t.Lines().Add(QStringLiteral("002.001"), Currency::fromRaw(1500000));
    t.Lines().Add(QStringLiteral("012.001"), Currency::fromRaw(-1000000));
    t.Lines().Add(QStringLiteral("012.002"), Currency::fromRaw(-500000));
    return t;
}

void BM_EntrySaveBesideRawInsert(benchmark::State& state)
{
    BooksGenerator::EnsureCongregation();
    // A decimal series, as a receipt book is numbered.
    MainDatabase->Execute(QStringLiteral("DELETE FROM SerialNumbers WHERE KeyName = ?"), {Series}, dbFailOnError);
    MainDatabase->Execute(QStringLiteral("INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES (?, '0', False)"),
                          {Series}, dbFailOnError);
    const QString copy = MainDatabase->Name() + QStringLiteral(".raw");
    QFile::remove(copy);
    if (!QFile::copy(MainDatabase->Name(), copy)) {
        state.SkipWithError("the file could not be copied");
        return;
    }
    sqlite3* rawDb = RawSqlite::Open(copy, false);
    long long rawSerial = 0;
    Timings saves, proposals, raws;
    {
        RawPosting raw(rawDb);
        clsTransaction t = receipt();
        const std::string date = BooksGenerator::LastDate().toString(Qt::ISODate).toStdString();
        for (auto _ : state) {
            QString proposed;
            proposals.measure([&proposed] { proposed = clsSerial().GetSerial(Series, QStringLiteral("R")); });
            t.setDocNo(proposed);
            saves.measure([&] {
                if (!t.SaveWithSeries(Series, proposed).done())
                    state.SkipWithError("Save failed");
            });
            raws.measure([&] {
                raw.Begin();
                const std::string docNo = std::to_string(++rawSerial);
                raw.Header({date.c_str(), "R", docNo.c_str(), "J Smit", "", "", "M000042", "3", "ADMIN", date.c_str()});
                raw.Lines({"002.001", "012.001", "012.002"});
                raw.SaveSerial(docNo, "RECEIPT");
                raw.Commit();
            });
        }
    }
    sqlite3_close(rawDb);
    QFile::remove(copy);
    const double e = saves.median();
    const double r = raws.median();
    state.counters["transactions"] = BooksGenerator::DefaultTransactions();
    state.counters["save_us"] = e;
    state.counters["raw_us"] = r;
    state.counters["ratio"] = r > 0 ? e / r : 0;
    state.counters["propose_us"] = proposals.median();
}

} // namespace

BENCHMARK(BM_EntrySaveBesideRawInsert)->Iterations(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
