// The bank file of a debit-order run of 1,000 receipts: each line reads its member and the
// nominated account and is written to the file. Beside it, the floor: the same 1,000 lines,
// already built, written through the same kind of file.
#include "TemplateDatabase.h"

#include "batches/BankFile.h"
#include "batches/BankRecord.h"
#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "ledger/AccountTypes.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Dao.h"
#include "platform/db/TransactionScope.h"

#include "BenchMainGui.h"

#include <benchmark/benchmark.h>

#include <QSaveFile>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The number of members and of receipts alike: receipt i names member i.
constexpr int Receipts = 1000;

std::unique_ptr<TemplateDatabase> g_db;
std::unique_ptr<QTemporaryDir> g_dir;
std::vector<clsTransaction> g_receipts;

QString memberNo(int i)
{
    return QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0'));
}

void setUp()
{
    // The data is made once and shared by all three benchmarks.
    if (g_db)
        return;
    g_db = std::make_unique<TemplateDatabase>();
    g_dir = std::make_unique<QTemporaryDir>();
    // At the end, the receipts go first, then the folder, then the database.
    BenchMain::atEnd([] {
        g_receipts.clear();
        g_dir.reset();
        g_db.reset();
    });
    // All the set-up inserts are committed together.
    MainWorkspace->BeginTrans();
    // 009.002 is the bank account that the file is written for.
    MainDatabase->Execute(QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName, "
                                         "BankAccNo, BankBranchCode, BankAccNominated) "
                                         "VALUES ('009.002', ?, False, 9, 2, 'Bank', '4071234567', '632005', 5)"),
                          QVariantList{int(AccountType::BankAccount)}, dbFailOnError);
    const QString member = QStringLiteral("INSERT INTO Members (MemberNo, Naam, BankAccountName, BankAccountNo, "
                                          "BankBranchNo, BankAccountType) VALUES (?, ?, ?, ?, ?, 'S')");
    for (int i = 0; i < Receipts; ++i) {
        // Members M00000 to M00999; the bank account is 62 and then nine digits, so member 7 gets
        // 62000000007.
        MainDatabase->Execute(member, {memberNo(i), QStringLiteral("Lidmaat nommer %1").arg(i),
                                       QStringLiteral("L NOMMER %1").arg(i), QStringLiteral("62%1").arg(i, 9, 10, QLatin1Char('0')),
                                       QStringLiteral("250655")},
                              dbFailOnError);
        clsTransaction t;
        t.setTType(QStringLiteral("R"));
        t.setLidNr(memberNo(i));
        // Each receipt balances: member 0 gets 100 on 009.001 and -100 on 003.001, member 999 gets
        // 1099 and -1099.
        t.Lines().Add(QStringLiteral("009.001"), Currency::fromWhole(100 + i));
        t.Lines().Add(QStringLiteral("003.001"), -Currency::fromWhole(100 + i));
        g_receipts.push_back(t);
    }
    MainWorkspace->CommitTrans();
}

// inOneTransaction: every line's reads inside one transaction, as a debit-order run writes
// the file; otherwise each read is a statement of its own.
void writeBankFile(benchmark::State& state, bool inOneTransaction)
{
    setUp();
    const QString file = g_dir->filePath(QStringLiteral("run.asc"));
    for (auto _ : state) {
        BankFile f(Dialogue::current());
        f.setNominatedAccount(QStringLiteral("009.002"));
        f.setDescription(QStringLiteral("NG Gemeente Varnhol"));
        f.setRunDate(QDate(2024, 3, 1));
        f.Create(file);
        // Left empty unless the reads are to share one transaction, so the other case runs with no
        // transaction at all.
        std::optional<TransactionScope> run;
        if (inOneTransaction)
            run.emplace(MainWorkspace);
        for (const clsTransaction& t : g_receipts)
            f.WriteFile(t);
        // A failed close marks the benchmark as failed but does not stop the loop.
        if (!f.Close())
            state.SkipWithError("the file was not written");
        // Committed only after the file is closed, so every line's reads fall inside it.
        if (run)
            run->Commit();
    }
}

void BM_BankFile1000Receipts(benchmark::State& state)
{
    writeBankFile(state, false);
}
BENCHMARK(BM_BankFile1000Receipts)->Unit(benchmark::kMillisecond);

void BM_BankFile1000ReceiptsInOneTransaction(benchmark::State& state)
{
    writeBankFile(state, true);
}
BENCHMARK(BM_BankFile1000ReceiptsInOneTransaction)->Unit(benchmark::kMillisecond);

void BM_Baseline1000BuiltLines(benchmark::State& state)
{
    setUp();
    // The lines are built before timing starts, so only the writing is measured.
    std::vector<QByteArray> lines;
    for (int i = 0; i < Receipts; ++i) {
        BankRecord::Values v;
        v.memberNo = memberNo(i);
        v.amount = Currency::fromWhole(100 + i);
        v.runDate = QDate(2024, 3, 1);
        lines.push_back(BankRecord(v).Line());
    }
    const QString file = g_dir->filePath(QStringLiteral("raw.asc"));
    for (auto _ : state) {
        QSaveFile out(file);
        out.open(QIODevice::WriteOnly);
        for (const QByteArray& l : lines) {
            out.write(l);
            // Each line is flushed as it is written instead of staying in Qt's buffer.
            out.flush();
        }
        // commit puts the finished file in place; a failure marks the benchmark as failed.
        if (!out.commit())
            state.SkipWithError("the file was not written");
    }
}
BENCHMARK(BM_Baseline1000BuiltLines)->Unit(benchmark::kMillisecond);

} // namespace
