/*
 * Exercises the database engine through the fixture's workspace ws and open database db. The tests
 * cover opening and creating files, exclusive against shared opens, numbered and named holds
 * across connections, the error numbers failed statements raise, crosstabs, stored queries, linked
 * tables, relations and grouping on text. Results are read back through the fixture's errorOf,
 * scalar and rows helpers, with errorOf expected to give 0 where a call succeeds. Tests that
 * change data inside BeginTrans end each case with CommitTrans or Rollback, so that every case
 * starts from the same rows.
 */
#include "DbFixture.h"
#include "platform/db/SqlFunctions.h"

#include <QFile>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>

using namespace Qt::StringLiterals;

// A missing path must fail. Arbitrary text and a genuine SQLite file made outside the engine are
// refused with the same number, so being a SQLite file is not enough to be opened.
TEST_F(DbFixture, OpeningRefusesMissingAndForeignFiles)
{
    const QString missing = m_dir.filePath("missing.vdb");
    EXPECT_EQ(errorOf([&] { ws->OpenDatabase(missing); }), 3024);
    // Opening must not create the missing file as a side effect.
    EXPECT_FALSE(QFile::exists(missing));

    const QString text = m_dir.filePath("text.vdb");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database at all, just some text that is long enough to look like a header.......");
    f.close();
    EXPECT_EQ(errorOf([&] { ws->OpenDatabase(text); }), 3343);

    const QString plain = m_dir.filePath("plain.sqlite");
    sqlite3* raw = nullptr;
    // Raw SQLite calls bypass the engine to make a real database file holding an ordinary table.
    sqlite3_open(QFile::encodeName(plain).constData(), &raw);
    sqlite3_exec(raw, "CREATE TABLE t (x)", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    EXPECT_EQ(errorOf([&] { ws->OpenDatabase(plain); }), 3343);

    // The fixture's file must be readable and writable by its owner only: its permission bits,
    // masked with 0777, must equal 0600.
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Creating over an existing file must fail rather than overwrite it.
    EXPECT_EQ(errorOf([&] { ws->CreateDatabase(path()); }), 3204);
}

// Another workspace can join the fixture's shared open but cannot open exclusively. Once every
// shared open is closed, the exclusive open succeeds and in turn locks out the fixture's
// workspace.
TEST_F(DbFixture, ExclusiveOpenAndSharedOpensExcludeEachOther)
{
    // The fixture holds a shared open.
    auto other = DBEngine::CreateWorkspace("Other", "admin", "");
    EXPECT_EQ(errorOf([&] { other->OpenDatabase(path(), true); }), 3045);
    auto second = other->OpenDatabase(path(), false);
    second->Execute("UPDATE Accounts SET AccName = 'Kas' WHERE AccNo = '001.000'");
    // The fixture's connection sees the row the second connection wrote.
    EXPECT_EQ(rows("SELECT AccName FROM Accounts WHERE AccNo = '001.000'"), QStringList({"Kas"}));
    second->Close();
    // The exclusive open below succeeds only because both shared opens are closed by now.
    db->Close();
    auto exclusive = other->OpenDatabase(path(), true);
    EXPECT_EQ(errorOf([&] { ws->OpenDatabase(path()); }), 3045);
    exclusive->Close();
    db = ws->OpenDatabase(path());
    // Reopening still finds the 5 accounts, so the opens and closes lost no rows.
    EXPECT_EQ(scalar("SELECT Count(*) FROM Accounts").toInt(), 5);
}

TEST_F(DbFixture, HoldsAreSeenByEveryConnectionAndGoWithIt)
{
    auto other = DBEngine::CreateWorkspace("Other", "admin", "");
    auto second = other->OpenDatabase(path(), false);
    // Shared holds go together; an exclusive one waits for every other to go.
    EXPECT_TRUE(db->Hold(0, false));
    EXPECT_TRUE(second->Hold(0, false));
    EXPECT_FALSE(second->Hold(0, true));
    second->LetGo(0);
    EXPECT_FALSE(second->Hold(0, true)) << "the fixture's shared hold is in the way";
    // A connection turns its own shared hold into an exclusive one when it is alone.
    EXPECT_TRUE(db->Hold(0, true));
    EXPECT_FALSE(second->Hold(0, false));
    EXPECT_TRUE(second->Hold(1, true)) << "slots are apart";
    // Asking for a shared hold on a slot the connection holds exclusively turns it back into a
    // shared one, which is why the next shared request by second succeeds.
    EXPECT_TRUE(db->Hold(0, false));
    EXPECT_TRUE(second->Hold(0, false));
    // Closing lets go of every hold of the connection.
    db->Close();
    // With db closed, its shared hold on slot 0 is gone, so second can take the slot exclusively.
    EXPECT_TRUE(second->Hold(0, true));
    EXPECT_FALSE(second->Hold(16, false)) << "no such slot";
    second->Close();
    db = ws->OpenDatabase(path());
    // A fresh connection starts with no holds, and second is closed, so both slots are free to
    // take exclusively.
    EXPECT_TRUE(db->Hold(0, true));
    EXPECT_TRUE(db->Hold(1, true));
}

TEST_F(DbFixture, NamedHoldsKeepOnlyTheirOwnNameAndGoWithTheConnection)
{
    auto second = DBEngine::CreateWorkspace("Other", "admin", "")->OpenDatabase(path(), false);
    EXPECT_TRUE(db->HoldName("Account 005.012", true));
    EXPECT_TRUE(db->HoldName("Account 005.012", true)) << "a connection holds its own name again";
    EXPECT_FALSE(second->HoldName("Account 005.012", true));
    // A name held exclusively by another connection refuses even a shared hold.
    EXPECT_FALSE(second->HoldName("Account 005.012", false));
    EXPECT_TRUE(second->HoldName("Account 005.013", true)) << "names are apart";
    EXPECT_TRUE(second->Hold(0, true)) << "and apart from the slots";
    db->LetGoName("Account 005.012");
    EXPECT_TRUE(second->HoldName("Account 005.012", true));
    // db's own hold does not extend to a name second holds exclusively.
    EXPECT_FALSE(db->HoldName("Account 005.013", false));
    second->Close();
    // Closing second released its named hold, so db now takes it.
    EXPECT_TRUE(db->HoldName("Account 005.013", true));
}

// Each case runs one statement, with or without dbFailOnError, and checks the number raised. A
// duplicate key or a line without its parent raises only with the option; without it the statement
// succeeds.
TEST_F(DbFixture, ErrorNumbers)
{
    struct Case
    {
        const char* sql;
        int options;
        int error;
    };
    // 'accounts' clashes with Accounts, so table names compare without case. Execute refuses a
    // plain SELECT with 3065, while SELECT INTO an existing table gives 3010.
    const Case cases[] = {
        {"INSERT INTO Accounts (AccNo, AccName) VALUES ('001.001', 'dup')", dbFailOnError, 3022},
        {"INSERT INTO Accounts (AccNo, AccName) VALUES ('001.001', 'dup')", 0, 0},
        {"CREATE TABLE accounts (x INT)", 0, 3010},
        {"SELECT * INTO Members FROM Accounts", 0, 3010},
        {"DELETE FROM NoSuchTable", 0, 3078},
        {"INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES ('99', 0, '001.001', 1)", dbFailOnError, 3201},
        {"INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES ('99', 0, '001.001', 1)", 0, 0},
        {"UPDATE Accounts SET NoSuchColumn = 1", 0, 3061},
        {"ALTER TABLE Members ADD COLUMN Naam TEXT(50)", 0, 3380},
        {"DROP TABLE NoSuchTable", 0, 3376},
        {"SELEKT * FROM Accounts", 0, 3129},
        {"UPDATE Accounts SET AccName = 'x' WHERE (AccNo = '1'", 0, 3075},
        {"SELECT * FROM Accounts", 0, 3065},
        {"SELECT NoSuchFunction(AccNo) FROM Accounts", 0, 3085},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { db->Execute(QString::fromLatin1(c.sql), c.options); }), c.error) << c.sql;
    // The parentless insert that ran without the option wrote nothing: such rows are skipped, not
    // stored.
    EXPECT_EQ(scalar("SELECT Count(*) FROM TLines WHERE TNo = '99'").toInt(), 0);
    // OpenRecordset reports the same numbers as Execute. An unknown column name gives 3061, as in
    // the UPDATE case.
    EXPECT_EQ(errorOf([&] { db->OpenRecordset("SELECT * FROM NoSuchTable"); }), 3078);
    EXPECT_EQ(errorOf([&] { db->OpenRecordset("SELECT NoSuchFunction(AccNo) FROM Accounts"); }), 3085);
    EXPECT_EQ(errorOf([&] { db->OpenRecordset("SELECT Nonsense FROM Accounts"); }), 3061);
}

TEST_F(DbFixture, FailOnErrorFailsTheWholeStatement)
{
    // Adds M9, so Members holds 4 rows, the count checked after the failed insert.
    db->Execute("INSERT INTO Members (MemberNo, Naam) VALUES ('M9', 'x')", dbFailOnError);
    // M1 exists: with the option nothing is inserted, without it only the new rows.
    const char* sql = "INSERT INTO Members (MemberNo, Naam) SELECT AccNo & 'N', AccName FROM Accounts "
                      "UNION ALL SELECT 'M1', 'dup' FROM Accounts WHERE AccNo = '001.000'";
    EXPECT_EQ(errorOf([&] { db->Execute(sql, dbFailOnError); }), 3022);
    // Still 4, so none of the five valid rows from the failing statement stayed.
    EXPECT_EQ(scalar("SELECT Count(*) FROM Members").toInt(), 4);
    // Without the option, the five rows made from the accounts (AccNo & 'N') go in and the
    // duplicate M1 is skipped: 4 + 5 = 9. RecordsAffected counts only those 5.
    db->Execute(sql);
    EXPECT_EQ(scalar("SELECT Count(*) FROM Members").toInt(), 9);
    EXPECT_EQ(db->RecordsAffected(), 5);
}

TEST_F(DbFixture, CrosstabsMakeOneColumnPerPivotValue)
{
    // qrySum sums negative amounts per Wyk, account and a 'yyyy/mm' label of the month. The
    // crosstab below pivots on that label.
    db->CreateQueryDef("qrySum",
                       "SELECT Wyk, tLines.AccNo as TAccNo, Year([TDate]) & '/' & Format$(Month([TDate]),'00') AS Expr1, "
                       "Sum(TLines.Amount) AS SumOfAmount FROM Transactions INNER JOIN TLines ON Transactions.TNo = "
                       "TLines.TNo WHERE TLines.Amount < 0 GROUP BY Wyk, tLines.AccNo, Year([TDate]) & '/' & "
                       "Format$(Month([TDate]),'00')");
    auto rs = db->OpenRecordset("TRANSFORM First(qrySum.SumOfAmount) AS [The Value] SELECT Wyk, qrySum.TAccNo, "
                                "Last(AccName) AS LAccName, Sum(qrySum.SumOfAmount) AS [TotalAmount]  FROM qrySum INNER JOIN "
                                "Accounts ON qrySum.TAccNo = Accounts.AccNo  GROUP BY qrySum.Wyk, qrySum.TAccNo PIVOT qrySum.Expr1",
                                dbOpenSnapshot);
    QStringList names;
    for (int i = 0; i < rs->FieldCount(); ++i)
        names.append(rs->Fields(i).Name());
    // The SELECT columns come first, then one column per distinct pivot value, here in ascending
    // order.
    EXPECT_EQ(names, QStringList({"Wyk", "TAccNo", "LAccName", "TotalAmount", "2024/03", "2024/04"}));
    // A month with no rows gives a Null cell, shown as <null>. TotalAmount sums across months:
    // account 001.001 has only -0.3, in 2024/04.
    EXPECT_EQ(rows("TRANSFORM First(qrySum.SumOfAmount) AS [The Value] SELECT Wyk, qrySum.TAccNo, Last(AccName) AS "
                   "LAccName, Sum(qrySum.SumOfAmount) AS [TotalAmount]  FROM qrySum INNER JOIN Accounts ON "
                   "qrySum.TAccNo = Accounts.AccNo  GROUP BY qrySum.Wyk, qrySum.TAccNo PIVOT qrySum.Expr1"),
              QStringList({"1|002.001|Kollekte|-100.1|-100.1|<null>", "10|002.010|Dankoffers|-0.2|-0.2|<null>",
                           "21|001.001|Tjekrekening|-0.3|<null>|-0.3"}));
    // Pivoting on the numeric TSeq gives one column per sequence value. For 001.001 the total is
    // 100 = 100.3 + (-0.3), with Null for sequence 1.
    EXPECT_EQ(rows("TRANSFORM Sum(Amount) AS YTotal SELECT AccNo, Sum(Amount) AS PTotal FROM TLines "
                   "WHERE AccNo Like '0*' GROUP BY AccNo PIVOT TSeq"),
              QStringList({"001.001|100|100.3|<null>|-0.3", "002.001|-100.1|<null>|-100.1|<null>",
                           "002.010|-0.2|<null>|-0.2|<null>", "010.001|0.3|0.1|0.2|<null>"}));
}

TEST_F(DbFixture, CrosstabOverASubqueryKeepsItsParameterAndTheTextOrderOfItsRows)
{
    // The row headings sort without regard to case and accents ("Érasmus" before "van Wyk"),
    // and the subquery's parameter holds for the headings and the cells alike.
    auto rs = db->OpenRecordset("TRANSFORM Sum(q.Amount) SELECT q.Naam, Count(*) AS N FROM (SELECT Members.Naam, "
                                "TLines.Amount, TLines.TSeq FROM (Members INNER JOIN Transactions ON Members.MemberNo = "
                                "Transactions.LidNr) INNER JOIN TLines ON Transactions.TNo = TLines.TNo WHERE "
                                "TLines.Amount > ?) AS q GROUP BY q.Naam HAVING Count(*) < 3 PIVOT q.TSeq",
                                QVariantList{-1}, dbOpenSnapshot);
    // Each row becomes name=value pairs, so pivot column names and cell values are checked
    // together.
    QStringList got;
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList fields;
        for (int i = 0; i < rs->FieldCount(); ++i)
            fields << rs->Fields(i).Name() + u'=' + fieldText(rs->Fields(i).Value());
        got << fields.join(u'|');
    }
    // The pivot columns are named 0 and 1 after TSeq. van Wyk has a single row, so its sequence-1
    // cell is Null.
    EXPECT_EQ(got, QStringList({"Naam=Érasmus, P|N=2|0=0.2|1=-0.2", "Naam=van Wyk, J|N=1|0=100.1|1=<null>"}));
}

TEST_F(DbFixture, StoredQueriesLiveInTheFile)
{
    auto q = db->CreateQueryDef();
    q->setName("qryBank");
    q->setSQL("SELECT AccNo, AccName FROM Accounts WHERE AccType = 1");
    // Appending stores the definition. A later name that differs only in case is then refused with
    // 3012.
    db->QueryDefs().Append(q);
    EXPECT_EQ(errorOf([&] { db->CreateQueryDef("QRYBANK", "SELECT 1 FROM Accounts"); }), 3012);
    db->Close();
    // Reopening proves the definition was written to the file rather than kept in memory.
    db = ws->OpenDatabase(path());
    EXPECT_EQ(db->QueryDefs().Count(), 1);
    // Item looks the name up without regard to case.
    EXPECT_EQ(db->QueryDefs().Item("qrybank")->SQL(), "SELECT AccNo, AccName FROM Accounts WHERE AccType = 1");
    // A stored query opens directly by name and also serves as a table in joins.
    EXPECT_EQ(db->OpenRecordset("qryBank")->RecordCount(), 2);
    EXPECT_EQ(rows("SELECT Count(*) FROM qryBank INNER JOIN TLines ON qryBank.AccNo = TLines.AccNo"), QStringList({"3"}));
    db->QueryDefs().Delete("qryBank");
    EXPECT_EQ(errorOf([&] { db->OpenRecordset("SELECT * FROM qryBank"); }), 3078);
    // Deleting an already deleted definition raises 3265.
    EXPECT_EQ(errorOf([&] { db->QueryDefs().Delete("qryBank"); }), 3265);
}

TEST_F(DbFixture, LinkedTablesReachAnotherFileOfOurs)
{
    const QString sibling = m_dir.filePath("sibling.vdb");
    {
        auto s = ws->CreateDatabase(sibling);
        s->Execute("CREATE TABLE BESOEK (LYN_1 TEXT(10), wyk TEXT(10))");
        s->Execute("INSERT INTO BESOEK VALUES ('A', 'W1')");
        s->Close();
    }
    auto link = db->CreateTableDef("BESOEK");
    // The connect string names the other file after ';DATABASE='.
    link->setConnect(";DATABASE=" + sibling);
    link->setSourceTableName("BESOEK");
    db->TableDefs().Append(link);
    // After Refresh the link must appear among the table definitions, matched without case.
    db->TableDefs().Refresh();
    bool found = false;
    for (int i = 0; i < db->TableDefs().Count(); ++i)
        found = found || db->TableDefs()[i]->Name().toUpper() == "BESOEK";
    EXPECT_TRUE(found);
    // Names of linked tables and their columns resolve without regard to case.
    EXPECT_EQ(rows("SELECT besoek.wyk FROM Besoek"), QStringList({"W1"}));
    // An update joined to the linked table writes the linked value into the local Members row.
    db->Execute("UPDATE Members INNER JOIN Besoek ON Members.Wyk = '1' SET Members.Naam = Besoek.wyk");
    EXPECT_EQ(rows("SELECT Naam FROM Members WHERE MemberNo = 'M1'"), QStringList({"W1"}));
    db->TableDefs().Item("Besoek")->RefreshLink();
    // Dropping a linked table removes only the link: the sibling file remains.
    db->Execute("drop table Besoek");
    EXPECT_EQ(errorOf([&] { db->OpenRecordset("SELECT * FROM BESOEK"); }), 3078);
    EXPECT_TRUE(QFile::exists(sibling));

    // An empty path after DATABASE= is refused on Append, with the same number as a missing file.
    auto bad = db->CreateTableDef("Lidmate", 0, "Lidmate", ";DATABASE=");
    EXPECT_EQ(errorOf([&] { db->TableDefs().Append(bad); }), 3024);
}

TEST_F(DbFixture, RelationsCascadeAndRequireTheirParent)
{
    db->Execute("CREATE TABLE BatchTransactions (TNo TEXT(10) CONSTRAINT PK_KEY PRIMARY KEY, BatchNo LONG)");
    db->Execute("CREATE TABLE BatchTLines (TNo TEXT(10), TSeq INT, Amount CURRENCY)");
    // Cascades deletes from BatchTransactions to BatchTLines, matching on TNo.
    auto rel = db->CreateRelation("BatchLines", "BatchTransactions", "BatchTLines", dbRelationDeleteCascade);
    rel->AppendField("TNo", "TNo");
    db->Relations().Append(rel);
    db->Execute("INSERT INTO BatchTransactions VALUES ('B1', 1)");
    // 'b1' counts as a child of 'B1', so keys compare without case; the cascade below then removes
    // it.
    db->Execute("INSERT INTO BatchTLines VALUES ('b1', 0, 5)");
    EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO BatchTLines VALUES ('B2', 0, 5)", dbFailOnError); }), 3201);
    db->Execute("Delete * from batchtransactions where TNo = 'B1'");
    EXPECT_EQ(scalar("SELECT Count(*) FROM BatchTLines").toInt(), 0);
    // A count of 2 means one relation existed before this append.
    EXPECT_EQ(db->Relations().Count(), 2);
    EXPECT_EQ(db->Relations().Item("batchlines")->ForeignTable(), "BatchTLines");

    // Not enforced: only kept.
    auto loose = db->CreateRelation("Besoekpunt", "Members", "Accounts", dbRelationDontEnforce);
    loose->AppendField("Wyk", "AccNo");
    db->Relations().Append(loose);
    db->Execute("INSERT INTO Accounts (AccNo) VALUES ('999.999')", dbFailOnError);
}

// Single-row inserts stop at a broken rule before writing anything; inserts of several rows
// undo the rows before the one that breaks it. Both inside a transaction that goes on.
TEST_F(DbFixture, RefusedInsertsLeaveNothingBehind)
{
    struct Case
    {
        const char* name;
        std::function<void()> insert;
        int error;
    };
    // Eleven characters, longer than the AccNo column accepts, so the case using it raises 3163.
    const QString tooLong(11, u'7');
    const Case cases[] = {
        {"one row, no parent", [&] { db->Execute("INSERT INTO TLines VALUES (?, 5, '001.001', 1)", {"99"}, dbFailOnError); }, 3201},
        {"one row, duplicate key", [&] { db->Execute("INSERT INTO TLines VALUES ('1', 0, '001.001', 1)", dbFailOnError); }, 3022},
        {"one row, too long", [&] { db->Execute("INSERT INTO TLines VALUES ('1', 5, ?, 1)", {tooLong}, dbFailOnError); }, 3163},
        {"several rows, last without parent",
         [&] { db->Execute("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) SELECT IIf(TNo = '10', '99', TNo), TSeq + 5, "
                           "AccNo, Amount FROM TLines", dbFailOnError); }, 3201},
        {"AddNew, no parent",
         [&] {
             auto rs = db->OpenRecordset("SELECT * FROM TLines", dbOpenDynaset);
             rs->AddNew();
             rs->Fields("TNo").setValue("99");
             rs->Fields("TSeq").setValue(5);
             rs->Update();
         }, 3201},
        {"AddNew, duplicate key",
         [&] {
             auto rs = db->OpenRecordset("TLines", dbOpenDynaset);
             rs->AddNew();
             rs->Fields("TNo").setValue("2");
             rs->Fields("TSeq").setValue(1);
             rs->Update();
         }, 3022},
    };
    for (const Case& c : cases) {
        // Each case runs in a transaction that first renames an account. The checks after
        // CommitTrans show that the refused insert neither undid that update nor ended the
        // transaction.
        ws->BeginTrans();
        db->Execute("UPDATE Accounts SET AccName = 'Before' WHERE AccNo = '001.000'", dbFailOnError);
        EXPECT_EQ(errorOf(c.insert), c.error) << c.name;
        // Still 7 rows, so even the multi-row insert left none of the rows before the failing one.
        EXPECT_EQ(scalar("SELECT Count(*) FROM TLines").toInt(), 7) << c.name;
        db->Execute("INSERT INTO TLines VALUES ('2', 7, '001.001', 1)", dbFailOnError);
        ws->CommitTrans();
        EXPECT_EQ(rows("SELECT AccName FROM Accounts WHERE AccNo = '001.000'"), QStringList({"Before"})) << c.name;
        EXPECT_EQ(scalar("SELECT Count(*) FROM TLines").toInt(), 8) << c.name;
        // Removes the TSeq 7 row so the next case again starts from 7 lines.
        db->Execute("DELETE FROM TLines WHERE TSeq = 7", dbFailOnError);
    }
    // Without the option the rows with a parent go in and the others are skipped.
    db->Execute("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) SELECT IIf(TNo = '10', '99', TNo), TSeq + 5, AccNo, "
                "Amount FROM TLines");
    // Only copies whose parent exists count in RecordsAffected; copies of transaction '10' became
    // '99' and were skipped.
    EXPECT_EQ(db->RecordsAffected(), 4);
    EXPECT_EQ(scalar("SELECT Count(*) FROM TLines WHERE TNo = '99'").toInt(), 0);
}

// Updates and deletes keep relations too: with dbFailOnError the statement fails whole, without
// it only the rows that would break a relation are left alone.
TEST_F(DbFixture, RelationsHoldForUpdatesAndDeletes)
{
    // AccNotes refers to Accounts, which gives the last case a child table outside TLines.
    db->Execute("CREATE TABLE AccNotes (NoteNo INT, AccNo TEXT(7), "
                "CONSTRAINT FK_N FOREIGN KEY (AccNo) REFERENCES Accounts (AccNo))", dbFailOnError);
    db->Execute("INSERT INTO AccNotes VALUES (1, '001.001')", dbFailOnError);
    struct Case
    {
        const char* sql;
        int error;      // with dbFailOnError
        const char* check;
        int changed;    // the check's count after the statement without dbFailOnError
    };
    // In the fourth case, deleting accounts like '001*' without the option removes only those that
    // no line refers to, leaving 4 accounts.
    const Case cases[] = {
        {"UPDATE TLines SET TNo = '99' WHERE TNo = '1'", 3201, "SELECT Count(*) FROM TLines WHERE TNo = '1'", 2},
        {"UPDATE TLines SET TNo = IIf(TSeq = 0, '99', '2'), TSeq = TSeq + 5 WHERE TNo = '1'", 3201,
         "SELECT Count(*) FROM TLines WHERE TNo = '2'", 3},
        {"UPDATE TLines INNER JOIN Transactions ON TLines.TNo = Transactions.TNo SET TLines.TNo = '99' "
         "WHERE Transactions.DocNo = 'K1'", 3201, "SELECT Count(*) FROM TLines WHERE TNo = '1'", 2},
        {"DELETE FROM Accounts WHERE AccNo Like '001*'", 3200, "SELECT Count(*) FROM Accounts", 4},
        {"DELETE Accounts.* FROM Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo WHERE TLines.TNo = '1'",
         3200, "SELECT Count(*) FROM Accounts", 4},
        {"UPDATE Accounts SET AccNo = IIf(AccNo = '001.000', '003.000', '003.001') WHERE AccNo Like '001*'", 3200,
         "SELECT Count(*) FROM Accounts WHERE AccNo Like '003*'", 1},
        {"UPDATE AccNotes SET AccNo = '009.009'", 3201, "SELECT Count(*) FROM AccNotes WHERE AccNo = '001.001'", 1},
    };
    // Each case must fail whole with dbFailOnError, leaving the check count unchanged. Without the
    // option it must succeed, changing only rows that keep every relation. Rollback then restores
    // the rows for the next case.
    for (const Case& c : cases) {
        const QString sql = QString::fromLatin1(c.sql);
        const QString check = QString::fromLatin1(c.check);
        const int before = scalar(check).toInt();
        ws->BeginTrans();
        EXPECT_EQ(errorOf([&] { db->Execute(sql, dbFailOnError); }), c.error) << c.sql;
        EXPECT_EQ(scalar(check).toInt(), before) << c.sql;
        EXPECT_EQ(errorOf([&] { db->Execute(sql); }), 0) << c.sql;
        EXPECT_EQ(scalar(check).toInt(), c.changed) << c.sql;
        ws->Rollback();
    }
    // A dynaset edit of a child key meets the same rule.
    auto rs = db->OpenRecordset("SELECT * FROM TLines WHERE TNo = '1'", dbOpenDynaset);
    // Editing a child key through a dynaset is checked against the relation at Update.
    rs->Edit();
    rs->Fields("TNo").setValue("99");
    EXPECT_EQ(errorOf([&] { rs->Update(); }), 3201);

    // Dropping the relation, or the parent table, frees the children.
    db->Execute("ALTER TABLE AccNotes DROP CONSTRAINT FK_N", dbFailOnError);
    EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO AccNotes VALUES (2, '009.009')", dbFailOnError); }), 0);
    // Dropping Transactions does not cascade, so TLines keeps its 7 rows and now accepts '99'.
    db->Execute("DROP TABLE Transactions", dbFailOnError);
    EXPECT_EQ(scalar("SELECT Count(*) FROM TLines").toInt(), 7);
    EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO TLines VALUES ('99', 0, '001.001', 1)", dbFailOnError); }), 0);
    // Dropping FK_N and the Transactions table left no relations.
    EXPECT_EQ(db->Relations().Count(), 0);
}

// Grouping on text must form the collation's groups (case, accents, folded letters) and list
// them in its order, whatever the mix of plain and accented spellings; numbers and Null keep
// their own places.
TEST_F(DbFixture, TextGroupsFollowTheCollation)
{
    // Mixes case, accented and decomposed forms, escaped code points, digits, the empty string and
    // non-Latin text, so that some groups hold several spellings.
    const QStringList words = {
        u"abc"_s, u"ABC"_s, u"Abc"_s, u"abd"_s, u"ab"_s, u"ab c"_s, u""_s, u"é"_s, u"É"_s, u"e"_s, u"E"_s,
        u"e\u0301"_s, u"f"_s, u"ß"_s, u"ss"_s, u"SS"_s, u"\u212A"_s, u"k"_s, u"K"_s, u"ka"_s, u"\u212Aa"_s,
        u"10"_s, u"9"_s, u"Ærde"_s, u"aerde"_s, u"日本"_s, u"\U0001F600"_s, u"\uFFFD"_s, u"\uFF21"_s, u"z"_s,
    };
    db->Execute(u"CREATE TABLE Words (Id LONG, W TEXT(20))"_s, dbFailOnError);
    for (int i = 0; i < words.size(); ++i)
        db->Execute(u"INSERT INTO Words VALUES (?, ?)"_s, {i, words[i]}, dbFailOnError);
    db->Execute(u"INSERT INTO Words VALUES (100, NULL)"_s, dbFailOnError);

    // Expected groups come from compareJetText itself: a stable sort, then each run of neighbours
    // that compare equal becomes one group. GROUP BY must match that function's order and
    // equality.
    QStringList sorted = words;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString& a, const QString& b) { return compareJetText(a, b) < 0; });
    // The size check stops any word from joining the seeded Null group; the first word always
    // starts a new group.
    QList<QStringList> groups{{u"<null>"_s}}; // Null sorts first
    for (const QString& w : sorted) {
        if (groups.size() > 1 && compareJetText(groups.last().first(), w) == 0)
            groups.last().append(w);
        else
            groups.append({w});
    }

    // Both forms must give the same groups, whether names are qualified and whether the count is
    // Count(*) or Count(Id) with HAVING.
    for (const QString& sql : {u"SELECT W, Count(*) FROM Words GROUP BY W"_s,
                               u"SELECT Words.W, Count(Id) FROM Words GROUP BY Words.W HAVING Count(*) > 0"_s}) {
        const QStringList got = rows(sql);
        ASSERT_EQ(got.size(), groups.size()) << sql.toStdString() << "\n" << got.join(u'\n').toStdString();
        for (int i = 0; i < got.size(); ++i) {
            // Everything before the last '|' is the word, which may be any spelling in its group;
            // the last field is the count.
            const QString w = got[i].section(u'|', 0, -2);
            EXPECT_TRUE(groups[i].contains(w)) << i << ": " << w.toStdString();
            EXPECT_EQ(got[i].section(u'|', -1), QString::number(groups[i].size())) << w.toStdString();
        }
    }
}
