// Two programs on one file reconciling the same bank account: the first holds the account until
// it is done, the second is refused and touches nothing of it, and another account stays free.
#include "ChildProcess.h"
#include "ReconFixture.h"

#include "entry/Reconciliation.h"
#include "entry/ui/frmRecon.h"
#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/db/TransactionScope.h"

#include <memory>

namespace {

class ReconTwoPrograms : public ReconFixture
{
protected:
    ReconTwoPrograms()
    {
        reconBooks();
        // 200 previous-year items on the bank, as the fault was seen.
        TransactionScope scope(MainWorkspace);
        for (int i = 1; i <= 198; ++i)
            addItem(Bank, QStringLiteral("P%1").arg(i), QStringLiteral("Old item"), i);
        scope.Commit();
    }

    static int items() { return scalar(QStringLiteral("SELECT Count(*) FROM PrevTransactions WHERE AccNo = ?"), {Bank}).toInt(); }
    // The bank's placeholders as "TNo|Status".
    static QStringList bankPlaceholders()
    {
        return rows(QStringLiteral("SELECT Transactions.TNo, Status FROM Transactions INNER JOIN TLines ON Transactions.TNo = "
                                   "TLines.TNo WHERE AccNo = ? AND Transactions.TNo Like 'OLD*' ORDER BY Transactions.TNo"),
                    {Bank});
    }
    static int ticked() { return bankPlaceholders().filter(QStringLiteral("|C")).size(); }
    static int placeholdersOf(const QString& accNo)
    {
        return scalar(QStringLiteral("SELECT Count(*) FROM TLines WHERE AccNo = ? AND TNo Like 'OLD*'"), {accNo}).toInt();
    }

    // The other program, reconciling the account with that many placeholders ticked.
    std::unique_ptr<ChildProcess::Talk> otherProgram(const QString& accNo, int ticks)
    {
        return std::make_unique<ChildProcess::Talk>(QStringLiteral(VP_RECON_PROGRAM_CHILD),
                                                    QStringList{m_db.path(), accNo, QString::number(ticks)});
    }
};

TEST_F(ReconTwoPrograms, WhileAnotherProgramReconcilesTheAccountItIsRefusedHereAndKeepsItsTicks)
{
    auto other = otherProgram(Bank, 100);
    ASSERT_EQ(other->line(), QByteArray("ready")) << other->errors().toStdString();
    const QStringList theirs = bankPlaceholders();
    ASSERT_EQ(theirs.size(), 200);
    ASSERT_EQ(ticked(), 100);

    // The window says so and goes.
    frmRecon::Open(Bank);
    settle();
    EXPECT_EQ(frmRecon::Instance(), nullptr);
    ASSERT_EQ(m_boxes.prompts(),
              QStringList{QStringLiteral("Account 005.012 is being reconciled elsewhere. Try again when that is done.")});
    EXPECT_EQ(m_boxes.shown().front().style, BoxCodes::Exclamation);

    // Opened, cleaned up and completed without the window: nothing of the other's changes.
    {
        Reconciliation second(Bank);
        second.setStatementDate(statementDate());
        EXPECT_FALSE(second.LoadPrevTrans());
        second.CleanUp();
        EXPECT_EQ(bankPlaceholders(), theirs);
        const Reconciliation::Outcome outcome = second.Complete(QStringLiteral("B1"), Currency());
        EXPECT_FALSE(outcome.completed);
        EXPECT_EQ(outcome.error, Reconciliation::ReconciledElsewhere(Bank));
    }
    EXPECT_EQ(bankPlaceholders(), theirs);
    EXPECT_EQ(items(), 200);

    // Another account is free meanwhile.
    {
        Reconciliation second(Bank2);
        EXPECT_TRUE(second.LoadPrevTrans());
        EXPECT_EQ(placeholdersOf(Bank2), 1);
        second.CleanUp();
        EXPECT_EQ(placeholdersOf(Bank2), 0);
    }

    // The other program completes: the items it ticked are cleared, the rest stay.
    other->send("complete");
    EXPECT_EQ(other->line(), QByteArray("completed"));
    EXPECT_EQ(items(), 100);
    other->send("cleanup");
    EXPECT_EQ(other->line(), QByteArray("cleaned"));
    EXPECT_EQ(other->finish(), 0);
    EXPECT_EQ(placeholdersOf(Bank), 0);

    // Done there, the account is free here.
    Reconciliation next(Bank);
    EXPECT_TRUE(next.LoadPrevTrans());
    EXPECT_EQ(placeholdersOf(Bank), 100);
}

TEST_F(ReconTwoPrograms, AnotherProgramOpeningAndClosingTheAccountLeavesThisReconciliationWhole)
{
    Reconciliation mine(Bank);
    mine.setStatementDate(statementDate());
    ASSERT_TRUE(mine.LoadPrevTrans());
    const QStringList numbers = rows(QStringLiteral("SELECT TNo FROM Transactions WHERE TNo Like 'OLD*' ORDER BY TNo"));
    for (const QString& tno : numbers.mid(0, 100))
        exec(QStringLiteral("UPDATE Transactions SET Status = 'C' WHERE TNo = ?"), {tno});
    const QStringList mineBefore = bankPlaceholders();
    ASSERT_EQ(ticked(), 100);

    auto other = otherProgram(Bank, 0);
    EXPECT_EQ(other->line(), "refused " + Reconciliation::ReconciledElsewhere(Bank).toUtf8()) << other->errors().toStdString();
    EXPECT_EQ(other->finish(), 0);
    EXPECT_EQ(bankPlaceholders(), mineBefore);

    EXPECT_TRUE(mine.Complete(QStringLiteral("A1"), Currency()).completed);
    EXPECT_EQ(items(), 100) << "the ticked items are cleared";
    mine.CleanUp();
    EXPECT_EQ(placeholdersOf(Bank), 0);
}

// Within one program the hold on the file is shared, so the program keeps its own count: a
// second reconciliation of the account is refused until the first lets go.
TEST_F(ReconTwoPrograms, ASecondReconciliationInThisProgramIsRefusedUntilTheFirstLetsGo)
{
    Reconciliation first(Bank);
    first.setStatementDate(statementDate());
    ASSERT_TRUE(first.LoadPrevTrans());
    exec(QStringLiteral("UPDATE Transactions SET Status = 'C' WHERE TNo = ?"), {bankPlaceholders().first().section(u'|', 0, 0)});
    const QStringList firstBefore = bankPlaceholders();
    {
        Reconciliation second(Bank);
        second.setStatementDate(statementDate());
        EXPECT_FALSE(second.LoadPrevTrans());
        second.CleanUp();
    }
    EXPECT_EQ(bankPlaceholders(), firstBefore) << "the refused one touched nothing, nor did its end let go";
    Reconciliation third(Bank);
    EXPECT_FALSE(third.LoadPrevTrans()) << "the first still holds the account";
    first.CleanUp();
    EXPECT_TRUE(third.LoadPrevTrans());
}

TEST_F(ReconTwoPrograms, AProgramThatStopsLetsGoOfTheAccountAndItsLeftoversGo)
{
    auto other = otherProgram(Bank, 100);
    ASSERT_EQ(other->line(), QByteArray("ready")) << other->errors().toStdString();
    other->kill();
    ASSERT_EQ(ticked(), 100);

    Reconciliation next(Bank);
    EXPECT_TRUE(next.LoadPrevTrans());
    EXPECT_EQ(bankPlaceholders().size(), 200);
    EXPECT_EQ(ticked(), 0) << "copied afresh";
}

} // namespace
