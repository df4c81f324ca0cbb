/*
 * Tests the recordset layer against the fixture's database: fields found by name or position with
 * typed values, cursor moves and end-of-file errors, what a forward-only recordset allows, finds,
 * bookmarks, clones and GetRows, dynaset edits written through joined tables, snapshot against
 * dynaset views of later writes, rollback, bound parameters, column widths and closed objects.
 * Each test opens its recordsets through the fixture's db and ws. Errors are checked as the number
 * errorOf returns for what the lambda raised.
 */
#include "DbFixture.h"

TEST_F(DbFixture, FieldsAreTypedAndFoundByNameOrPosition)
{
    // The join gives two TNo columns, told apart by table-qualified names; lookups ignore case, as
    // "transactions.tno" and "amount" show.
    auto rs = db->OpenRecordset("SELECT * FROM Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo "
                                "WHERE Transactions.TNo = '1' ORDER BY TSeq", dbOpenSnapshot);
    EXPECT_EQ(rs->Fields("transactions.tno").asString(), "1");
    EXPECT_EQ(rs->Fields("TLines.TNo").Name(), "TLines.TNo");
    // The raw currency value is in ten-thousandths: fromRaw(12345) reads back as "1.2345" below,
    // so 1001000 is 100.1.
    EXPECT_EQ(rs->Fields("amount").Value().value<Currency>(), Currency::fromRaw(1001000));
    EXPECT_EQ(rs->Fields("Amount").Type(), dbCurrency);
    // A DATETIME column reads as a QDateTime, here at midnight; asDate keeps only the date.
    EXPECT_EQ(rs->Fields("TDate").Value().toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(rs->Fields("TDate").asDate(), QDate(2024, 3, 1));
    EXPECT_EQ(rs->Fields("TSeq").Value().metaType().id(), QMetaType::Int);
    // A Null field reports isNull, and asString turns it into empty text rather than raising.
    EXPECT_TRUE(rs->Fields("Notes").isNull());
    EXPECT_EQ(rs->Fields("Notes").asString(), "");
    // Position counts through the columns of SELECT * in the order the join returns them.
    EXPECT_EQ(rs->Fields(3).Name(), "TDetail");
    // An unknown field name raises 3265.
    EXPECT_EQ(errorOf([&] { rs->Fields("NoSuchField"); }), 3265);
    auto acc = db->OpenRecordset("SELECT AccGroup, AccType FROM Accounts WHERE AccNo = '001.000'", dbOpenSnapshot);
    // A boolean column reads as a true QVariant and reports dbBoolean.
    EXPECT_EQ(acc->Fields("AccGroup").Value(), QVariant(true));
    EXPECT_EQ(acc->Fields("AccGroup").Type(), dbBoolean);
    EXPECT_EQ(acc->Fields("AccType").asInt(), 1);
}

TEST_F(DbFixture, MovesAndEndOfFile)
{
    auto rs = db->OpenRecordset("SELECT AccNo FROM Accounts ORDER BY AccNo", dbOpenSnapshot);
    // A fresh recordset stands on its first row; before MoveLast the count is only known to be
    // above zero.
    EXPECT_FALSE(rs->Eof());
    EXPECT_GT(rs->RecordCount(), 0);
    rs->MoveLast();
    // After MoveLast the count is the full five accounts.
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(rs->Fields("AccNo").asString(), "010.001");
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    // Once past the last row, both moving on and reading a field raise 3021.
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), 3021);
    EXPECT_EQ(errorOf([&] { rs->Fields("AccNo").Value(); }), 3021);
    rs->MoveFirst();
    // MovePrevious from the first row sets Bof without Eof.
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    EXPECT_FALSE(rs->Eof());

    // An empty result is at both Bof and Eof at once, and reading or MoveLast raises 3021.
    auto empty = db->OpenRecordset("SELECT * FROM Accounts WHERE AccNo = 'x'", dbOpenSnapshot);
    EXPECT_TRUE(empty->Eof());
    EXPECT_TRUE(empty->Bof());
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { empty->Fields("AccNo").Value(); }), 3021);
    EXPECT_EQ(errorOf([&] { empty->MoveLast(); }), 3021);
}

TEST_F(DbFixture, ForwardOnlyReadsAsItMovesAndNeverBack)
{
    // The bound "001.000" keeps only accounts strictly after it: four of the five.
    auto rs = db->OpenRecordset("SELECT AccNo, AccName FROM Accounts WHERE AccNo > ? ORDER BY AccNo", {"001.000"},
                                dbOpenForwardOnly);
    EXPECT_EQ(rs->Type(), dbOpenForwardOnly);
    QStringList seen;
    for (; !rs->Eof(); rs->MoveNext()) {
        seen << rs->Fields("AccNo").asString();
        // A write through the same connection between two reads does not stop the reading.
        if (seen.size() == 2)
            db->Execute("UPDATE Accounts SET AccName = 'Salaris' WHERE AccNo = '010.001'");
    }
    // The row renamed mid-read is still reached, in its place.
    EXPECT_EQ(seen, QStringList({"001.001", "002.001", "002.010", "010.001"}));
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), 3021);
    EXPECT_EQ(errorOf([&] { rs->Fields("AccNo").Value(); }), 3021);

    auto once = db->OpenRecordset("SELECT AccNo FROM Accounts ORDER BY AccNo", dbOpenForwardOnly);
    once->MoveNext();
    // After one MoveNext, each backward, random-access or copying operation raises 3251.
    EXPECT_EQ(errorOf([&] { once->MoveFirst(); }), 3251);
    EXPECT_EQ(errorOf([&] { once->MoveLast(); }), 3251);
    EXPECT_EQ(errorOf([&] { once->MovePrevious(); }), 3251);
    EXPECT_EQ(errorOf([&] { once->Move(-1); }), 3251);
    EXPECT_EQ(errorOf([&] { once->FindFirst("AccNo = '010.001'"); }), 3251);
    EXPECT_EQ(errorOf([&] { once->Bookmark(); }), 3251);
    EXPECT_EQ(errorOf([&] { once->Clone(); }), 3251);
    EXPECT_EQ(errorOf([&] { once->OpenRecordset(); }), 3251);
    // Edit on a read-only recordset raises 3027, as it does for a snapshot at the end of the edit
    // test.
    EXPECT_EQ(errorOf([&] { once->Edit(); }), 3027);
    // The single MoveNext above moved from "001.000" to the second row, "001.001".
    EXPECT_EQ(once->Fields("AccNo").asString(), "001.001");
    once->Move(2);
    EXPECT_EQ(once->Fields("AccNo").asString(), "002.010");
    // The count is the rows reached so far: Move(2) from row two lands on row four, "002.010", so
    // 4 although the table holds 5.
    EXPECT_EQ(once->RecordCount(), 4);

    auto empty = db->OpenRecordset("SELECT AccNo FROM Accounts WHERE AccNo = 'x'", dbOpenForwardOnly);
    EXPECT_TRUE(empty->Eof());
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { empty->Fields("AccNo").Value(); }), 3021);

    // Closing the database with a reading half done closes the recordset with it.
    db->Close();
    // Closing the database makes the half-read recordset raise 91.
    EXPECT_EQ(errorOf([&] { once->MoveNext(); }), 91);
}

TEST_F(DbFixture, ForwardOnlyGetRowsTakesTheRowsInTurn)
{
    const QString sql = "SELECT AccNo, AccName FROM Accounts ORDER BY AccNo";
    // GetRows returns one list per column: all[0] is AccNo, all[1] AccName, each indexed by row.
    const QList<QVariantList> all = db->OpenRecordset(sql, dbOpenSnapshot)->GetRows(100);
    ASSERT_GE(all[0].size(), 3);
    auto rs = db->OpenRecordset(sql, dbOpenForwardOnly);
    const QList<QVariantList> first = rs->GetRows(2);
    EXPECT_EQ(first[0], all[0].mid(0, 2));
    // GetRows(2) takes two rows and leaves the cursor on the third.
    EXPECT_EQ(rs->Fields("AccNo").asString(), all[0][2].toString()) << "on the row after those taken";
    const QList<QVariantList> rest = rs->GetRows(100);
    EXPECT_EQ(rest[0], all[0].mid(2));
    EXPECT_EQ(rest[1], all[1].mid(2));
    EXPECT_TRUE(rs->Eof());
    // After the last GetRows the count has caught up with every row.
    EXPECT_EQ(rs->RecordCount(), all[0].size());
}

// A column whose text is the same as on the row before keeps its value; every row still reads
// what the file holds, through Nulls, numbers stored in a text column and back.
TEST_F(DbFixture, ForwardOnlyRowsWithRepeatedTextsReadAsASnapshot)
{
    db->Execute(QStringLiteral("CREATE TABLE Runs (Id LONG, S TEXT(10), D DATETIME)"), dbFailOnError);
    // Rows 6 and 7 store the number 5 and the text "5" in the text column; rows 8 and 9 repeat an
    // empty text.
    const QList<QVariantList> rows = {
        {1, "a", QDate(2024, 3, 1)}, {2, "a", QDate(2024, 3, 1)}, {3, QVariant(), QVariant()},
        {4, "a", QDate(2024, 3, 1)}, {5, "ab", QDate(2024, 3, 2)}, {6, 5, QDate(2024, 3, 2)},
        {7, "5", QDate(2024, 3, 2)}, {8, "", QDate(2024, 3, 3)}, {9, "", QDate(2024, 3, 3)},
    };
    for (const QVariantList& r : rows)
        db->Execute(QStringLiteral("INSERT INTO Runs (Id, S, D) VALUES (?, ?, ?)"), r, dbFailOnError);
    const QString sql = QStringLiteral("SELECT S, D, Id FROM Runs ORDER BY Id");
    const QList<QVariantList> expected = db->OpenRecordset(sql, dbOpenSnapshot)->GetRows(100);
    auto rs = db->OpenRecordset(sql, dbOpenForwardOnly);
    int row = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++row)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(rs->Fields(c).Value(), expected[c][row]) << "row " << row << ", column " << c;
    EXPECT_EQ(row, rows.size());
}

TEST_F(DbFixture, FindBookmarkCloneAndGetRows)
{
    auto rs = db->OpenRecordset("SELECT * FROM Members ORDER BY MemberNo", dbOpenDynaset);
    // Like takes the * wildcard.
    rs->FindFirst("Naam Like 'DE*'");
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("MemberNo").asString(), "M3");
    // Dates are written as #…# literals and booleans as True.
    rs->FindFirst("Gebdat < #01/01/1975# AND Pick = True");
    EXPECT_EQ(rs->Fields("MemberNo").asString(), "M1");
    const QByteArray mark = rs->Bookmark();
    // FindNext searches only after the current row; finding nothing sets NoMatch and leaves the
    // cursor on M1.
    rs->FindNext("MemberNo = 'M1'");
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("MemberNo").asString(), "M1");

    // The clone has its own cursor: moving it to M3 leaves rs on M1.
    auto clone = rs->Clone();
    clone->MoveLast();
    EXPECT_EQ(clone->Fields("MemberNo").asString(), "M3");
    EXPECT_EQ(rs->Fields("MemberNo").asString(), "M1");
    rs->MoveLast();
    // Restoring the bookmark returns from the last row to M1.
    rs->setBookmark(mark);
    EXPECT_EQ(rs->Fields("MemberNo").asString(), "M1");

    rs->MoveFirst();
    const QList<QVariantList> got = rs->GetRows(2);
    // GetRows gives one list per field, so its size is FieldCount, and it leaves the cursor on the
    // row after those taken.
    ASSERT_EQ(got.size(), rs->FieldCount());
    EXPECT_EQ(got[0], QVariantList({"M1", "M2"}));
    EXPECT_EQ(rs->Fields("MemberNo").asString(), "M3");
}

TEST_F(DbFixture, DynasetEditsAddsAndDeletesThroughItsTables)
{
    // Opened without a type, the recordset accepts Edit.
    auto rs = db->OpenRecordset("SELECT Transactions.TNo, TDetail, TSeq, Amount FROM Transactions INNER JOIN TLines "
                                "ON Transactions.TNo = TLines.TNo WHERE Transactions.TNo = '2' ORDER BY TSeq");
    // Setting a value before Edit raises 3020.
    EXPECT_EQ(errorOf([&] { rs->Fields("TDetail").setValue("x"); }), 3020);
    rs->Edit();
    rs->Fields("TDetail").setValue("Nuwe beskrywing");
    rs->Fields("Amount").setValue(QVariant::fromValue(Currency::fromRaw(12345)));
    // One Update writes TDetail to Transactions and Amount to TLines: the two tables of the join.
    rs->Update();
    EXPECT_EQ(rows("SELECT TDetail FROM Transactions WHERE TNo = '2'"), QStringList({"Nuwe beskrywing"}));
    EXPECT_EQ(rows("SELECT Amount FROM TLines WHERE TNo = '2' AND TSeq = 0"), QStringList({"1.2345"}));

    auto dep = db->OpenRecordset("Members");
    dep->AddNew();
    // Assigning a QVariant to a field sets its value, like setValue.
    dep->Fields("MemberNo") = QVariant("M4");
    dep->Fields("Naam") = QVariant("Nuwe, Lid");
    dep->Fields("Gebdat") = QVariant(QDate(1999, 2, 3));
    dep->Fields("Pick") = QVariant(true);
    dep->Update();
    // The lowercase 'm4' finds the row, so this comparison ignores case; the boolean reads back as
    // "True".
    EXPECT_EQ(rows("SELECT Naam, Gebdat, Pick FROM Members WHERE MemberNo = 'm4'"),
              QStringList({"Nuwe, Lid|1999-02-03|True"}));
    // Pick = -1 counts true values, here two of the fixture's members plus M4.
    EXPECT_EQ(scalar("SELECT Count(*) FROM Members WHERE Pick = -1").toInt(), 3);
    // LastModified is a bookmark for the row just added.
    dep->setBookmark(dep->LastModified());
    EXPECT_EQ(dep->Fields("MemberNo").asString(), "M4");
    dep->Delete();
    // Deleting M4 brings the table back to its three members.
    EXPECT_EQ(scalar("SELECT Count(*) FROM Members").toInt(), 3);

    auto snap = db->OpenRecordset("Members", dbOpenSnapshot);
    EXPECT_EQ(errorOf([&] { snap->Edit(); }), 3027);
}

// Added rows are kept by their rowids and read back when looked at: every way of reaching
// them sees the stored values, also a snapshot taken of the dynaset and a computed column.
TEST_F(DbFixture, AddedDynasetRowsAreReadBackWhereverReached)
{
    // L is a computed column; the filter matches only the rows this test adds.
    auto rs = db->OpenRecordset("SELECT MemberNo, Naam, Gebdat, Len(Naam) AS L FROM Members WHERE Naam Like 'Lid*'");
    for (const char* no : {"M7", "M8"}) {
        rs->AddNew();
        rs->Fields("MemberNo").setValue(QString::fromLatin1(no));
        rs->Fields("Naam").setValue(QStringLiteral("Lid ") + QString::fromLatin1(no));
        rs->Fields("Gebdat").setValue(QDate(2001, 2, 3));
        rs->Update();
    }
    EXPECT_EQ(rs->Fields("L").Type(), dbLong);
    // OpenRecordset on a recordset gives a copy with the same two rows.
    auto copy = rs->OpenRecordset();
    ASSERT_EQ(copy->RecordCount(), 2);
    EXPECT_EQ(copy->Fields("Naam").asString(), "Lid M7");
    EXPECT_EQ(copy->Fields("Gebdat").asDate(), QDate(2001, 2, 3));
    // Len("Lid M7") is 6.
    EXPECT_EQ(copy->Fields("L").asInt(), 6);
    // 'lid m8' finds "Lid M8", so the find ignores case.
    rs->FindFirst("Naam = 'lid m8'");
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("MemberNo").asString(), "M8");
    rs->MoveFirst();
    // GetRows(5) with two rows returns both; index 1 is the Naam column.
    EXPECT_EQ(rs->GetRows(5)[1], QVariantList({"Lid M7", "Lid M8"}));
}

TEST_F(DbFixture, SnapshotKeepsRowsDynasetSeesChanges)
{
    auto snap = db->OpenRecordset("SELECT Naam FROM Members WHERE MemberNo = 'M1'", dbOpenSnapshot);
    auto dyn = db->OpenRecordset("SELECT Naam FROM Members WHERE MemberNo = 'M1'", dbOpenDynaset);
    db->Execute("UPDATE Members SET Naam = 'Ander' WHERE MemberNo = 'M1'");
    // The snapshot keeps the name it read at open; the dynaset reads the row again.
    EXPECT_EQ(snap->Fields("Naam").asString(), "van Wyk, J");
    EXPECT_EQ(dyn->Fields("Naam").asString(), "Ander");
    db->Execute("DELETE FROM Members WHERE MemberNo = 'M1'");
    // Reading a dynaset row deleted since it was read raises 3167.
    EXPECT_EQ(errorOf([&] { dyn->Fields("Naam").Value(); }), 3167);
}

TEST_F(DbFixture, RollbackUndoesDynasetEdits)
{
    ws->BeginTrans();
    auto rs = db->OpenRecordset("SELECT * FROM Accounts WHERE AccNo = '002.001'");
    rs->Edit();
    rs->Fields("AccName").setValue("Verander");
    rs->Update();
    ws->BeginTrans();
    db->Execute("DELETE FROM Accounts WHERE AccNo = '002.010'");
    // Undoing only the inner level restores the deleted account: five again, while the edit made
    // in the outer level stands.
    ws->Rollback(); // the inner level only
    EXPECT_EQ(scalar("SELECT Count(*) FROM Accounts").toInt(), 5);
    EXPECT_EQ(rs->Fields("AccName").asString(), "Verander");
    ws->Rollback();
    // Undoing the outer level also restores the value the open dynaset shows.
    EXPECT_EQ(rs->Fields("AccName").asString(), "Kollekte");
    EXPECT_EQ(rows("SELECT AccName FROM Accounts WHERE AccNo = '002.001'"), QStringList({"Kollekte"}));
    // CommitTrans with no transaction open raises 3034.
    EXPECT_EQ(errorOf([&] { ws->CommitTrans(); }), 3034);
}

TEST_F(DbFixture, ParametersAreBoundNeverSpliced)
{
    db->Execute("INSERT INTO Transactions (TNo, TDate, TDetail, Status) VALUES (?, ?, ?, ?)",
                {"20", QDate(2024, 5, 1), "O'Brien; DROP TABLE Members", QVariant()}, dbFailOnError);
    db->Execute("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)",
                {"20", 0, "001.001", QVariant::fromValue(Currency::fromRaw(-5))}, dbFailOnError);
    auto rs = db->OpenRecordset("SELECT TDetail, Status, Amount FROM Transactions INNER JOIN TLines ON "
                                "Transactions.TNo = TLines.TNo WHERE Transactions.TNo = ? AND TDate = ?",
                                {"20", QDate(2024, 5, 1)}, dbOpenSnapshot);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields("TDetail").asString(), "O'Brien; DROP TABLE Members");
    EXPECT_TRUE(rs->Fields("Status").isNull());
    EXPECT_EQ(rs->Fields("Amount").asCurrency(), Currency::fromRaw(-5));
    // Two placeholders with one value raise 3061.
    EXPECT_EQ(errorOf([&] { db->Execute("UPDATE Members SET Naam = ? WHERE MemberNo = ?", {"x"}); }), 3061);
}

TEST_F(DbFixture, TextLongerThanItsColumnIsRefused)
{
    // The 51-character text is refused with 3163, both by Execute and by a recordset's Update, and
    // the row keeps "Bank".
    const QString tooLong(51, u'x');
    EXPECT_EQ(errorOf([&] { db->Execute("UPDATE Accounts SET AccName = ? WHERE AccNo = '001.000'", {tooLong},
                                        dbFailOnError); }), 3163);
    auto rs = db->OpenRecordset("Accounts");
    rs->Edit();
    rs->Fields("AccName").setValue(tooLong);
    EXPECT_EQ(errorOf([&] { rs->Update(); }), 3163);
    EXPECT_EQ(rows("SELECT AccName FROM Accounts WHERE AccNo = '001.000'"), QStringList({"Bank"}));
}

TEST_F(DbFixture, ClosedObjectsRaiseObjectNotSet)
{
    auto rs = db->OpenRecordset("Accounts", dbOpenSnapshot);
    rs->Close();
    // A recordset closed by itself or with its database raises 91, as does a closed database.
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), 91);
    auto other = db->OpenRecordset("Accounts", dbOpenSnapshot);
    db->Close();
    EXPECT_EQ(errorOf([&] { other->Eof(); }), 91);
    EXPECT_EQ(errorOf([&] { db->Execute("DELETE FROM Accounts"); }), 91);
}

TEST_F(DbFixture, ClosingInATransactionDropsWhatWasNotCommitted)
{
    ws->BeginTrans();
    db->Execute("DELETE FROM Accounts WHERE AccNo = '002.010'");
    ws->BeginTrans();
    db->Execute("DELETE FROM Accounts WHERE AccNo = '002.001'");
    // Closing with two levels open keeps nothing of either: once reopened, the table again holds
    // five accounts.
    db->Close();
    db = ws->OpenDatabase(path());
    EXPECT_EQ(scalar("SELECT Count(*) FROM Accounts").toInt(), 5);
}
