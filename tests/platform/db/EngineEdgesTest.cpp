#include "CaseName.h"
#include "DbFixture.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Runs SQLite text on the fixture's file past the engine: how an older version of the engine,
// or another program, left the file.
void raw(Database& db, const char* sql)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(db.connection().handle(), sql, nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (err ? err : "");
    sqlite3_free(err);
}

int schemaVersion(Database& db)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.connection().handle(), "PRAGMA schema_version", -1, &st, nullptr);
    sqlite3_step(st);
    const int version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return version;
}

struct NullKeyCase
{
    const char* name;
    const char* sql;
};

class NullKeyPart : public DbFixture, public ::testing::WithParamInterface<NullKeyCase>
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // A key that comes with ALTER TABLE.
        db->Execute("CREATE TABLE Later (A LONG, B LONG)", dbFailOnError);
        db->Execute("ALTER TABLE Later ADD CONSTRAINT PK_Later PRIMARY KEY (A, B)", dbFailOnError);
        db->Execute("INSERT INTO Later (A, B) VALUES (1, 2)", dbFailOnError);
    }
};

// No column of a primary key takes Null, whether the key has one column or several: the
// statement fails with the engine's own message, or the row is skipped where rows that break a
// rule are skipped; nothing is written either way.
TEST_P(NullKeyPart, IsRefusedAndNothingIsWritten)
{
    const QString sql = QString::fromLatin1(GetParam().sql);
    const auto everything = [&] {
        return rows("SELECT * FROM TLines ORDER BY TNo, TSeq") + rows("SELECT * FROM Promises")
            + rows("SELECT MemberNo FROM Members ORDER BY MemberNo") + rows("SELECT * FROM Later");
    };
    const QStringList before = everything();
    try {
        db->Execute(sql, dbFailOnError);
        ADD_FAILURE() << "no error";
    } catch (const DaoError& e) {
        EXPECT_EQ(e.number, 3058);
        EXPECT_EQ(e.description, "Index or primary key cannot contain a Null value.");
    }
    db->Execute(sql);
    EXPECT_EQ(db->RecordsAffected(), 0);
    EXPECT_EQ(everything(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, NullKeyPart,
    ::testing::Values(NullKeyCase{"LineWithoutSequence", "INSERT INTO TLines (TNo, AccNo, Amount) VALUES ('1', '001.001', 5)"},
                      NullKeyCase{"LineWithNullSequence", "INSERT INTO TLines VALUES ('2', NULL, '001.001', 5)"},
                      NullKeyCase{"LineWithoutTransaction", "INSERT INTO TLines VALUES (NULL, 7, '001.001', 5)"},
                      NullKeyCase{"PledgeWithoutYear", "INSERT INTO Promises (MemberNo, AccNo, M1) VALUES ('M1', '002.001', 5)"},
                      NullKeyCase{"PledgeWithoutAccount", "INSERT INTO Promises (MemberNo, [Year], M1) VALUES ('M1', 0, 5)"},
                      NullKeyCase{"SequenceUpdatedToNull", "UPDATE TLines SET TSeq = NULL WHERE TNo = '10' AND TSeq = 2"},
                      NullKeyCase{"SingleKeyColumn", "INSERT INTO Members (MemberNo, Naam) VALUES (NULL, 'X')"},
                      NullKeyCase{"KeyAddedLater", "INSERT INTO Later (A, B) VALUES (1, NULL)"},
                      NullKeyCase{"KeyAddedLaterUpdated", "UPDATE Later SET A = NULL"}),
    CaseName());

} // namespace

// A file made before composite keys refused Null: the table takes the guard, keeps the rows it
// holds (one without its sequence number among them), and refuses new ones from then on.
TEST_F(DbFixture, OlderTableGetsItsKeyGuardedAndKeepsItsRows)
{
    raw(*db, "CREATE TABLE OldLines (\"TNo\" TEXT COLLATE JETTEXT, \"TSeq\" SMALLINT, \"Amount\" CURRENCY, "
             "PRIMARY KEY (\"TNo\", \"TSeq\"))");
    raw(*db, "INSERT INTO OldLines VALUES ('1', NULL, 5), ('1', 0, 6)");
    db->TableDefs().Refresh();
    std::shared_ptr<TableDef> def = db->TableDefs().Item("OldLines");
    const auto keyTakesNull = [&] {
        QStringList open;
        for (const TableDef::FieldInfo& f : def->Fields())
            if (f.keyPart && !f.required)
                open << f.name;
        return open;
    };
    EXPECT_EQ(keyTakesNull(), QStringList({"TNo", "TSeq"}));

    def->RequireKeyParts();
    EXPECT_TRUE(keyTakesNull().isEmpty());
    EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO OldLines VALUES ('2', NULL, 1)", dbFailOnError); }), 3058);
    EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO OldLines (TSeq, Amount) VALUES (4, 1)", dbFailOnError); }), 3058);
    EXPECT_EQ(errorOf([&] { db->Execute("UPDATE OldLines SET TSeq = NULL WHERE TSeq = 0", dbFailOnError); }), 3058);
    db->Execute("INSERT INTO OldLines VALUES ('2', NULL, 1)");
    EXPECT_EQ(db->RecordsAffected(), 0);
    db->Execute("INSERT INTO OldLines VALUES ('3', 0, 7)", dbFailOnError);
    // The rows there before stay, and their amounts still count and can be changed.
    db->Execute("UPDATE OldLines SET Amount = 8 WHERE TNo = '1' AND TSeq Is Null", dbFailOnError);
    EXPECT_EQ(rows("SELECT TNo, TSeq, Amount FROM OldLines ORDER BY TNo, Amount"),
              QStringList({"1|0|6", "1|<null>|8", "3|0|7"}));

    // Read again from the file, the guard is known; asking again changes nothing.
    db->TableDefs().Refresh();
    def = db->TableDefs().Item("OldLines");
    EXPECT_TRUE(keyTakesNull().isEmpty());
    const int version = schemaVersion(*db);
    def->RequireKeyParts();
    EXPECT_EQ(schemaVersion(*db), version);
}

// A rule of the file that the engine did not make refuses a row: the message says a rule
// refused it, never that the key is taken.
TEST_F(DbFixture, RefusalByAForeignRuleIsNoDuplicateKey)
{
    raw(*db, "CREATE TRIGGER NoNewMembers BEFORE INSERT ON Members BEGIN SELECT RAISE(ABORT, 'no new members'); END");
    try {
        db->Execute("INSERT INTO Members (MemberNo, Naam) VALUES ('M9', 'Nuwe')", dbFailOnError);
        ADD_FAILURE() << "no error";
    } catch (const DaoError& e) {
        EXPECT_EQ(e.number, 3317);
        EXPECT_TRUE(e.description.contains("no new members")) << e.description.toStdString();
    }
    EXPECT_EQ(scalar("SELECT Count(*) FROM Members").toInt(), 3);
}

// What SELECT ... INTO makes is a table like any other: its Yes/No columns are never Null,
// neither where the query gives no value (an outer join) nor in a row that leaves them out.
TEST_F(DbFixture, YesNoColumnOfASelectIntoTableIsNeverNull)
{
    db->Execute("SELECT Accounts.AccNo, Members.Pick, Members.Naam INTO Joined FROM Accounts LEFT JOIN Members "
                "ON Accounts.AccName = Members.Naam WHERE Accounts.GroupNo = 2",
                dbFailOnError);
    EXPECT_EQ(rows("SELECT AccNo, Pick, Naam FROM Joined ORDER BY AccNo"), QStringList({"002.001|False|<null>", "002.010|False|<null>"}));
    raw(*db, "INSERT INTO Joined (AccNo) VALUES ('raw')");
    EXPECT_EQ(rows("SELECT Pick FROM Joined WHERE AccNo = 'raw'"), QStringList({"False"})) << "the column's own default";
    db->Execute("SELECT MemberNo, Naam, Pick INTO Picked FROM Members WHERE Pick", dbFailOnError);
    db->Execute("INSERT INTO Picked (MemberNo, Naam) VALUES ('M9', 'Nuwe')", dbFailOnError);
    auto rs = db->OpenRecordset("SELECT * FROM Picked", dbOpenDynaset);
    rs->AddNew();
    rs->Fields("MemberNo").setValue("M8");
    rs->Update();
    rs->Close();
    EXPECT_EQ(rows("SELECT MemberNo, Pick FROM Picked ORDER BY MemberNo"),
              QStringList({"M1|True", "M3|True", "M8|False", "M9|False"}));
}

struct StatementError
{
    const char* name;
    const char* sql;
    int error;
};

class StatementErrors : public DbFixture, public ::testing::WithParamInterface<StatementError>
{
};

// Each statement fails with the engine's own error, not with what SQLite says underneath.
TEST_P(StatementErrors, AreTheEnginesOwn)
{
    try {
        db->OpenRecordset(QString::fromLatin1(GetParam().sql), dbOpenSnapshot);
        ADD_FAILURE() << "no error";
    } catch (const DaoError& e) {
        EXPECT_EQ(e.number, GetParam().error) << e.description.toStdString();
        EXPECT_FALSE(e.description.contains("syntax error")) << e.description.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statements, StatementErrors,
    ::testing::Values(StatementError{"CrosstabWithoutGroups", "TRANSFORM Sum(Amount) SELECT Count(*) AS N FROM TLines PIVOT AccNo", 3130},
                      StatementError{"ValBeyondADouble", "SELECT Val('1E999') AS V FROM Accounts", 6},
                      StatementError{"NegativeValBeyondADouble", "SELECT Val('-1E999') AS V FROM Accounts", 6}),
    CaseName());

TEST_F(DbFixture, ValBelowTheSmallestNumberIsZero)
{
    EXPECT_EQ(scalar("SELECT Val('1E-999') FROM Accounts WHERE AccNo = '001.000'").toDouble(), 0.0);
}

// The keep condition takes its values bound, as any statement does; without them it asks for
// them and nothing changes.
TEST_F(DbFixture, DeleteAllExceptTakesBoundValues)
{
    const QStringList lines = rows("SELECT * FROM TLines");
    EXPECT_EQ(errorOf([&] { db->DeleteAllExcept("TLines", "TNo = ?"); }), 3061);
    EXPECT_EQ(rows("SELECT * FROM TLines"), lines);
    db->DeleteAllExcept("TLines", "TNo = ? OR AccNo = ?", {"2", "010.001"});
    EXPECT_EQ(db->RecordsAffected(), 3);
    EXPECT_EQ(rows("SELECT TNo, TSeq FROM TLines ORDER BY TNo, TSeq"), QStringList({"10|0", "10|1", "2|0", "2|1"}));
}

// One number in braces is the statement's value, never the recordset type or the options.
TEST_F(DbFixture, OneBracedNumberIsTheBoundValue)
{
    const int group = 10;
    auto rs = db->OpenRecordset("SELECT AccNo FROM Accounts WHERE GroupNo = ?", {group}, dbOpenSnapshot);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields("AccNo").asString(), "010.001");
    EXPECT_EQ(rs->Type(), dbOpenSnapshot);
    rs->Close();
    db->Execute("UPDATE Accounts SET AccName = 'Lone' WHERE GroupNo = ?", {group});
    EXPECT_EQ(rows("SELECT AccName FROM Accounts WHERE GroupNo = 10"), QStringList({"Lone"}));
    EXPECT_EQ(rows("SELECT AccName FROM Accounts WHERE AccNo = '001.000'"), QStringList({"Bank"}));
}

// A text value holds any character, a nul among them, whether it comes bound or as a literal in
// the statement: it is stored, found and read back whole.
TEST_F(DbFixture, TextWithANulIsKeptWholeAsLiteralAndBound)
{
    const QString name = u"Ann\0e's"_s;
    const QString number = u"M\0" "7"_s;
    QString literal = name;
    literal.replace(u'\'', QStringLiteral("''"));
    db->Execute(u"INSERT INTO Members (MemberNo, Naam) VALUES ('M\0' & '7', '"_s + literal + u"')"_s, dbFailOnError);
    EXPECT_EQ(scalar(u"SELECT Naam FROM Members WHERE MemberNo = 'M\0' & '7'"_s).toString(), name);
    EXPECT_EQ(scalar(u"SELECT MemberNo FROM Members WHERE Naam = '"_s + literal + u"'"_s).toString(), number);
    db->Execute("UPDATE Members SET Naam = ? WHERE Naam = ?", {name + u"\0"_s, name}, dbFailOnError);
    auto rs = db->OpenRecordset("SELECT Naam FROM Members WHERE MemberNo = ?", {number}, dbOpenSnapshot);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields("Naam").asString(), name + u"\0"_s);
}

// An amount column read back keeps amounts of any size the range holds; a stored number beyond
// it reads as that number and gives Overflow as an amount, never 0.
TEST_F(DbFixture, LargeAmountsReadBackWhole)
{
    raw(*db, "INSERT INTO TLines VALUES ('10', 5, '001.001', 123456789012345.0), ('10', 6, '001.001', -500000000000000.0), "
             "('10', 7, '001.001', 1e16)");
    auto rs = db->OpenRecordset("SELECT Amount FROM TLines WHERE TNo = '10' AND TSeq >= 5 ORDER BY TSeq", dbOpenSnapshot);
    EXPECT_EQ(rs->Fields("Amount").asCurrency(), Currency::fromWhole(123456789012345));
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("Amount").asCurrency(), Currency::fromWhole(-500000000000000));
    rs->MoveNext();
    EXPECT_DOUBLE_EQ(rs->Fields("Amount").Value().toDouble(), 1e16);
    EXPECT_EQ(errorOf([&] { rs->Fields("Amount").asCurrency(); }), 6);
    rs->Close();
}

