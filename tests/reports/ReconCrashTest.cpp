// A reconciliation cut off at random moments, many times over: its placeholders never change a
// figure of the trial balance, the balance sheet, the bank's ledger or a year-end close; they
// go once no reconciliation runs; and every completion that committed has its saved report.
#include "ChildProcess.h"
#include "ReportPages.h"
#include "ReportsFixture.h"

#include "entry/ReconRecovery.h"
#include "entry/ReconReport.h"
#include "entry/ReconReportFile.h"
#include "entry/Reconciliation.h"
#include "entry/SavedReconReports.h"
#include "foundation/Globals.h"
#include "ledger/yearend/YearEndClose.h"
#include "platform/db/Dao.h"
#include "platform/report/ReportFile.h"
#include "reports/financial/AccountLedgerReport.h"
#include "reports/financial/BalanceSheetReport.h"
#include "reports/financial/TrialBalanceReport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <random>

namespace {

constexpr int Kills = 30;
const QString Bank = QStringLiteral("005.012");

class ReconCrashTest : public ReportsFixture
{
protected:
    ReconCrashTest()
    {
        exec(QStringLiteral("DELETE FROM Accounts"));
        TestBooks()
            .addAccount({.accNo = "001.000", .name = "Accumulated funds", .type = AccountType::Ledger})
            .addAccount({.accNo = "003.000", .name = "Income", .group = true})
            .addAccount({.accNo = "003.001", .name = "Offerings"})
            .addAccount({.accNo = "004.000", .name = "Expenses", .group = true})
            .addAccount({.accNo = "004.001", .name = "Electricity"})
            .addAccount({.accNo = "005.000", .name = "Bank and cash", .type = AccountType::BalanceSheet, .group = true})
            .addAccount({.accNo = Bank, .name = "Bank", .type = AccountType::BankAccount});
        exec(QStringLiteral("UPDATE Accounts SET AssetGroup = 500, LiabilityGroup = 100, DepartmentID = 1"));
        TestBooks()
            .addTransaction(journal({.tNo = "1", .date = QDate(2023, 12, 1),
                                     .lines = {{"005.012", "1000.00"}, {"001.000", "-1000.00"}}}))
            .addTransaction(journal({.tNo = "2", .date = QDate(2024, 1, 7),
                                     .lines = {{"005.012", "250.50"}, {"003.001", "-250.50"}}}))
            .addTransaction(journal({.tNo = "3", .date = QDate(2024, 3, 10),
                                     .lines = {{"004.001", "99.99"}, {"005.012", "-99.99"}}}))
            .addTransaction(journal({.tNo = "4", .date = QDate(2024, 4, 20),
                                     .lines = {{"005.012", "300.00"}, {"003.001", "-300.00"}}}));
        for (const auto& [docNo, amount] : {std::pair{"D1", "40.00"}, {"C9", "-15.00"}, {"BIG", "387539.73"}})
            MainDatabase->Execute(QStringLiteral("INSERT INTO PrevTransactions (AccNo, DocNo, TType, TDetail, Amount) "
                                                 "VALUES (?, ?, 'PT', 'Last year', ?)"),
                                  {Bank, QString::fromLatin1(docNo), QString::fromLatin1(amount).toDouble()}, dbFailOnError);
    }

    static int count(const QString& sql)
    {
        auto rs = MainDatabase->OpenRecordset(sql, dbOpenSnapshot);
        return rs->Fields(0).asInt();
    }
    static int placeholders() { return count(QStringLiteral("SELECT Count(*) FROM Transactions WHERE TNo Like 'OLD*'")); }

    // What the trial balance, the balance sheet and the bank's ledger show, page by page.
    QStringList figures()
    {
        ReportOptions options;
        options.dateFrom = QDate(2024, 3, 1);
        options.dateTo = QDate(2024, 6, 15);
        options.accounts = QStringList{Bank};
        const ReportResult printed[] = {TrialBalanceReport::Print(options), BalanceSheetReport::Print(options),
                                        AccountLedgerReport(options).PrintLedgers()};
        QStringList out;
        for (const ReportResult& result : printed) {
            const ReportDocument& document = documentOf(result);
            for (int page = 0; page < document.pageCount(); ++page)
                out << ReportPages::tableRows(document, page);
        }
        return out;
    }

    // The opening balances a year-end close on 29 February 2024 would post, closed on a copy of
    // the file as it stands.
    QStringList yearEnd()
    {
        // A read first: it rolls back what a killed commit left in the journal, which a copy of
        // the file alone would miss.
        count(QStringLiteral("SELECT Count(*) FROM Transactions"));
        const QString copy = m_copies.filePath(QStringLiteral("copy%1.mdb").arg(++m_copyCount));
        EXPECT_TRUE(QFile::copy(m_db.path(), copy));
        const auto savedWorkspace = MainWorkspace;
        const auto savedDatabase = MainDatabase;
        MainWorkspace = DBEngine::CreateWorkspace(QStringLiteral("Copy"), QStringLiteral("admin"), QString());
        MainDatabase = MainWorkspace->OpenDatabase(copy);
        EXPECT_TRUE(YearEndClose::Close(QDate(2024, 2, 29)));
        const QStringList out = TemplateDatabase::rows(
            QStringLiteral("SELECT TLines.AccNo, Format$(TLines.Amount, '0.00') FROM Transactions INNER JOIN TLines "
                           "ON Transactions.TNo = TLines.TNo WHERE TType = 'S' ORDER BY TLines.AccNo"));
        MainDatabase->Close();
        MainWorkspace = savedWorkspace;
        MainDatabase = savedDatabase;
        QFile::remove(copy);
        return out;
    }

    // Runs the child in a mode for a random moment of at most maxDelayUs and kills it.
    static void runAndKill(const QStringList& arguments, std::mt19937& random, int maxDelayUs)
    {
        const ChildProcess::Run child =
            ChildProcess::runAndKill(QStringLiteral(VP_RECON_CHILD), arguments,
                                     std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayUs)(random)));
        ASSERT_TRUE(child.ready) << "the child did not open the file: " << child.errors.toStdString();
        ASSERT_TRUE(child.killed) << "the child stopped before the kill: " << child.errors.toStdString();
    }

    QTemporaryDir m_copies;
    int m_copyCount = 0;
};

// --- the figures leave the placeholders out --------------------------------------------------

TEST_F(ReconCrashTest, PlaceholdersChangeNoFigureOfTheReportsOrTheYearEnd)
{
    const QStringList before = figures();
    const QStringList closed = yearEnd();
    // As a reconciliation leaves them while it runs, or when it is cut off.
    Reconciliation recon(Bank);
    recon.LoadPrevTrans();
    ASSERT_EQ(placeholders(), 3);
    EXPECT_EQ(figures(), before);
    EXPECT_EQ(yearEnd(), closed);
    EXPECT_TRUE(closed.contains(QStringLiteral("005.012|1250.50"))) << closed.join(u',').toStdString();
}

// --- placeholders cut off ----------------------------------------------------------------------

TEST_F(ReconCrashTest, KilledWhileItsPlaceholdersComeAndGoNoFigureChangesAndTheyGoWhenNothingRuns)
{
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const QStringList before = figures();
    const QStringList closed = yearEnd();
    const int items = count(QStringLiteral("SELECT Count(*) FROM PrevTransactions"));

    int leftBehind = 0;
    for (int run = 0; run < Kills; ++run) {
        SCOPED_TRACE(::testing::Message() << "run " << run);
        ASSERT_NO_FATAL_FAILURE(runAndKill({QStringLiteral("placeholders"), m_db.path()}, random, 40000));
        if (placeholders() > 0)
            ++leftBehind;
        ASSERT_EQ(figures(), before);
        ASSERT_EQ(yearEnd(), closed);
        // Nothing runs any more: the next start clears what the killed run left.
        EXPECT_EQ(ReconRecovery::AtStartUp(), QString());
        EXPECT_EQ(placeholders(), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM PrevTransactions")), items);
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM TLines WHERE TNo NOT IN (SELECT TNo FROM Transactions)")), 0);
    }
    // Some kills must have left placeholders, or the test showed nothing.
    EXPECT_GT(leftBehind, 0);
    RecordProperty("leftBehind", leftBehind);
}

// While another program's reconciliation runs, its placeholders are not leftovers.
TEST_F(ReconCrashTest, APlaceholderOfARunningReconciliationIsNoLeftover)
{
    auto other = DBEngine::CreateWorkspace(QStringLiteral("Other"), QStringLiteral("admin"), QString())
                     ->OpenDatabase(m_db.path());
    ASSERT_TRUE(other->Hold(Reconciliation::RunningSlot, false));
    Reconciliation recon(Bank);
    recon.LoadPrevTrans();
    ASSERT_EQ(placeholders(), 3);
    recon.CleanUp();
    // Numbered as placeholders, of another account, as the other program's would be.
    TestBooks().addTransaction({.tNo = "OLD900", .date = QDate(1900, 1, 1)});
    EXPECT_FALSE(Reconciliation::CleanUpLeftovers());
    EXPECT_EQ(ReconRecovery::AtStartUp(), QString());
    EXPECT_EQ(placeholders(), 1);
    other->Close();
    EXPECT_TRUE(Reconciliation::CleanUpLeftovers());
    EXPECT_EQ(placeholders(), 0);
}

// --- completions cut off -----------------------------------------------------------------------

TEST_F(ReconCrashTest, KilledWhileCompletingEveryCommittedCompletionHasItsReport)
{
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const QString folder = m_db.folder().path();
    const QStringList before = figures();

    int completed = 0;
    int putInPlaceLater = 0;
    for (int run = 0; run < Kills; ++run) {
        SCOPED_TRACE(::testing::Message() << "run " << run);
        ASSERT_NO_FATAL_FAILURE(runAndKill({QStringLiteral("complete"), m_db.path(), folder}, random, 150000));
        completed = TemplateDatabase::rows(QStringLiteral("SELECT LastStatementNo FROM Accounts WHERE AccNo = '005.012'"))
                        .value(0).mid(1).toInt();
        if (count(QStringLiteral("SELECT Count(*) FROM PendingReconReports")) > 0)
            ++putInPlaceLater;
        // The next start puts in place what the killed run committed.
        EXPECT_EQ(ReconRecovery::AtStartUp(), QString());
        EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM PendingReconReports")), 0);
        QStringList expected;
        for (int k = 1; k <= completed; ++k)
            expected << ReconReport::FileName(QDate(2024, 1, 31).addDays(k), Bank);
        ASSERT_EQ(SavedReconReports::List(folder), expected) << "exactly the committed completions have reports";
        if (completed > 0) {
            // The last one is whole and is the report of that statement.
            ReportDocument document;
            QString error;
            ASSERT_TRUE(ReportFile::load(QDir(folder).filePath(expected.last()), document, &error)) << error.toStdString();
            EXPECT_TRUE(ReportPages::headerTexts(document, 0)
                            .join(u' ')
                            .contains(QDate(2024, 1, 31).addDays(completed).toString(QStringLiteral("dd/MM/yyyy"))));
        }
        EXPECT_EQ(placeholders(), 0);
        ASSERT_EQ(figures(), before);
    }
    EXPECT_GT(completed, 0);
    RecordProperty("completed", completed);
    RecordProperty("putInPlaceLater", putInPlaceLater);
}

} // namespace
