#include "DbFixture.h"

#include "platform/db/TransactionScope.h"

// Deleting most of a table by keeping the rest: only the rows the condition holds for stay, in
// their order, and nothing cascades behind the caller's back.
TEST_F(DbFixture, DeleteAllExceptKeepsOnlyTheRowsItsConditionHoldsFor)
{
    db->Execute("INSERT INTO TLines VALUES ('2', 2, NULL, 1)", dbFailOnError);
    // A line whose condition is Null goes, as do the lines of the first transaction.
    db->DeleteAllExcept(QStringLiteral("TLines"),
                        QStringLiteral("TLines.TNo IN (SELECT TNo FROM Transactions WHERE TDate > #03/10/2024#) "
                                       "AND TLines.AccNo <> '002.010'"));
    EXPECT_EQ(db->RecordsAffected(), 4);
    // The kept rows come back in the table's own order, not in the order they were found.
    EXPECT_EQ(rows("SELECT TNo, TSeq, AccNo, Amount FROM TLines"),
              QStringList({"2|0|001.001|0.2", "10|0|010.001|0.1", "10|1|010.001|0.2", "10|2|001.001|-0.3"}));

    db->DeleteAllExcept(QStringLiteral("Transactions"), QStringLiteral("TDate > #03/10/2024#"));
    EXPECT_EQ(db->RecordsAffected(), 1);
    EXPECT_EQ(rows("SELECT TNo, DocNo FROM Transactions"), QStringList({"2|K2", "10|T1"}));
    EXPECT_EQ(scalar("SELECT Count(*) FROM TLines").toInt(), 4);
    // The relation holds again afterwards: it refuses an orphan and cascades a delete.
    EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO TLines VALUES ('1', 0, '001.001', 1)", dbFailOnError); }), 3201);
    db->Execute("DELETE FROM Transactions WHERE TNo = '10'", dbFailOnError);
    EXPECT_EQ(scalar("SELECT Count(*) FROM TLines").toInt(), 1);
}

TEST_F(DbFixture, DeleteAllExceptRefusesToLeaveOrphansAndChangesNothing)
{
    const QStringList transactions = rows("SELECT * FROM Transactions");
    const QStringList lines = rows("SELECT * FROM TLines");
    EXPECT_EQ(errorOf([&] { db->DeleteAllExcept(QStringLiteral("Transactions"), QStringLiteral("TNo = '10'")); }), 3200);
    EXPECT_EQ(rows("SELECT * FROM Transactions"), transactions);
    EXPECT_EQ(rows("SELECT * FROM TLines"), lines);
    EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO TLines VALUES ('99', 0, '001.001', 1)", dbFailOnError); }), 3201);
}

TEST_F(DbFixture, DeleteAllExceptIsUndoneWithItsTransaction)
{
    const QStringList lines = rows("SELECT * FROM TLines");
    {
        TransactionScope scope(ws);
        db->DeleteAllExcept(QStringLiteral("TLines"), QStringLiteral("TNo = '2'"));
        EXPECT_EQ(scalar("SELECT Count(*) FROM TLines").toInt(), 2);
    }
    EXPECT_EQ(rows("SELECT * FROM TLines"), lines);
    // A table it cannot empty this way (a link, a query) is refused, not half done.
    EXPECT_NE(errorOf([&] { db->DeleteAllExcept(QStringLiteral("NoSuchTable"), QStringLiteral("True")); }), 0);
}
