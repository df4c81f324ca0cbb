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
    db->CreateQueryDef("qryLines", "SELECT TNo, TSeq FROM TLines");
    EXPECT_NE(errorOf([&] { db->DeleteAllExcept(QStringLiteral("qryLines"), QStringLiteral("TNo = '2'")); }), 0);
    EXPECT_EQ(rows("SELECT * FROM TLines"), lines);
    // A condition asking for a value it is not given changes nothing either.
    EXPECT_EQ(errorOf([&] { db->DeleteAllExcept(QStringLiteral("TLines"), QStringLiteral("TNo = [Which]")); }), 3061);
    EXPECT_EQ(rows("SELECT * FROM TLines"), lines);
}

// A relation kept by the engine's own rules rather than a foreign key: the kept parent rows keep
// their children, and a parent whose children stay is refused.
TEST_F(DbFixture, DeleteAllExceptKeepsTheChildrenOfKeptRowsUnderARelationOfItsOwn)
{
    db->Execute("CREATE TABLE BatchTransactions (TNo TEXT(10) CONSTRAINT PK_KEY PRIMARY KEY, BatchNo LONG)");
    db->Execute("CREATE TABLE BatchTLines (TNo TEXT(10), TSeq INT, Amount CURRENCY)");
    auto cascade = db->CreateRelation("BatchLines", "BatchTransactions", "BatchTLines", dbRelationDeleteCascade);
    cascade->AppendField("TNo", "TNo");
    db->Relations().Append(cascade);
    for (const char* sql : {"INSERT INTO BatchTransactions VALUES ('B1', 1)", "INSERT INTO BatchTransactions VALUES ('B2', 2)",
                            "INSERT INTO BatchTLines VALUES ('B1', 0, 5)", "INSERT INTO BatchTLines VALUES ('B2', 0, 6)",
                            "INSERT INTO BatchTLines VALUES ('B2', 1, 7)"})
        db->Execute(QString::fromLatin1(sql), dbFailOnError);

    db->DeleteAllExcept(QStringLiteral("BatchTransactions"), QStringLiteral("BatchNo = 2"));
    EXPECT_EQ(db->RecordsAffected(), 1);
    EXPECT_EQ(rows("SELECT TNo FROM BatchTransactions"), QStringList({"B2"}));
    // The cascade takes the lines of the deleted row only.
    EXPECT_EQ(rows("SELECT TNo, TSeq FROM BatchTLines ORDER BY TSeq"), QStringList({"B2|0", "B2|1"}));

    db->Execute("CREATE TABLE Batches (BatchNo LONG CONSTRAINT PK_KEY PRIMARY KEY)");
    db->Execute("INSERT INTO Batches VALUES (1)", dbFailOnError);
    db->Execute("INSERT INTO Batches VALUES (2)", dbFailOnError);
    auto restrict = db->CreateRelation("BatchOf", "Batches", "BatchTransactions", 0);
    restrict->AppendField("BatchNo", "BatchNo");
    db->Relations().Append(restrict);
    EXPECT_EQ(errorOf([&] { db->DeleteAllExcept(QStringLiteral("Batches"), QStringLiteral("BatchNo = 1")); }), 3200);
    EXPECT_EQ(rows("SELECT BatchNo FROM Batches"), QStringList({"1", "2"}));
    db->DeleteAllExcept(QStringLiteral("Batches"), QStringLiteral("BatchNo = 2"));
    EXPECT_EQ(rows("SELECT BatchNo FROM Batches"), QStringList({"2"}));
}
