/*
 * Runs database-engine tests on the shared DbFixture data. The first checks that Yes/No columns
 * read back False, never Null, whatever writes them: a statement, a bound parameter, a recordset,
 * or an added column. The second checks that Currency amounts are stored exactly up to the
 * storable limit and refused beyond it. The third checks that RecordsAffected counts only the
 * statement's own rows, not cascaded ones. Results are compared as one string per row, with
 * columns joined by "|". The expectations rest on the fixture's starting rows: members M1 to M3,
 * five accounts, and transactions 1, 2 and 10.
 */
#include "CaseName.h"
#include "DbFixture.h"

#include <QFile>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// ---- Yes/No columns are never Null ---------------------------------------------------------

struct YesNoCase
{
    const char* name;
    const char* write;    // the statement that writes the row
    const char* memberNo; // the row written
};

// Each case writes Pick as Null or leaves it out, through a plain INSERT, an INSERT ... SELECT or
// an UPDATE. The last case passes only if its IIf yields Null, so member M3 must have a Naam.
const YesNoCase yesNoCases[] = {
    {"LeftOutOfInsert", "INSERT INTO Members (MemberNo, Naam) VALUES ('M9', 'Nuut')", "M9"},
    {"NullInInsert", "INSERT INTO Members (MemberNo, Pick) VALUES ('M9', NULL)", "M9"},
    {"NullFromInsertSelect", "INSERT INTO Members (MemberNo, Pick) SELECT 'M9', Null FROM Accounts WHERE AccNo = '001.000'", "M9"},
    {"LeftOutOfInsertSelect", "INSERT INTO Members (MemberNo) SELECT 'M9' FROM Accounts WHERE AccNo = '001.000'", "M9"},
    {"NullInUpdate", "UPDATE Members SET Pick = NULL WHERE MemberNo = 'M1'", "M1"},
    {"NullExpressionInUpdate", "UPDATE Members SET Pick = IIf(Naam Is Null, True, Null) WHERE MemberNo = 'M3'", "M3"},
};

class YesNoWrites : public DbFixture, public ::testing::WithParamInterface<YesNoCase>
{
};

TEST_P(YesNoWrites, ReadFalseNeverNull)
{
    const YesNoCase& c = GetParam();
    // Each case runs twice, once without options and once with dbFailOnError. Each pass is inside
    // a transaction that is rolled back, so the second pass inserts M9 again into unchanged data
    // instead of hitting a duplicate.
    for (const int options : {0, int(dbFailOnError)}) {
        ws->BeginTrans();
        db->Execute(QString::fromUtf8(c.write), options);
        const QString no = QString::fromUtf8(c.memberNo);
        // Not Pick reading True proves that Pick holds False: Not of a Null is itself Null, so a
        // stored Null could never give "False|True".
        EXPECT_EQ(rows("SELECT Pick, Not Pick FROM Members WHERE MemberNo = '" + no + "'"),
                  QStringList({"False|True"}));
        // A WHERE comparison is checked as well, because a row holding Null would not match Pick =
        // False and the count would be 0.
        EXPECT_EQ(scalar("SELECT Count(*) FROM Members WHERE Pick = False AND MemberNo = '" + no + "'").toInt(), 1);
        ws->Rollback();
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, YesNoWrites, ::testing::ValuesIn(yesNoCases),
                         CaseName());

TEST_F(DbFixture, YesNoNeverNullThroughParametersFieldsAndAddedColumns)
{
    // Writes through bound parameters: an invalid QVariant is bound as Null for Pick, while 1 must
    // read back as True for M6.
    db->Execute("UPDATE Members SET Pick = ? WHERE MemberNo = 'M1'", {QVariant()});
    db->Execute("INSERT INTO Members (MemberNo, Pick) VALUES (?, ?)", {"M5", QVariant()});
    db->Execute("INSERT INTO Members (MemberNo, Pick) VALUES (?, ?)", {"M6", 1});
    // Recordset writes: AddNew leaving Pick unset (M7), AddNew setting it to Null (M8), and Edit
    // of an existing row found with FindFirst (M3).
    auto rs = db->OpenRecordset("Members");
    rs->AddNew();
    rs->Fields("MemberNo") = QVariant("M7");
    rs->Update();
    rs->AddNew();
    rs->Fields("MemberNo") = QVariant("M8");
    rs->Fields("Pick") = QVariant();
    rs->Update();
    rs->FindFirst("MemberNo = 'M3'");
    rs->Edit();
    rs->Fields("Pick") = QVariant();
    rs->Update();
    EXPECT_EQ(rows("SELECT MemberNo, Pick FROM Members ORDER BY MemberNo"),
              QStringList({"M1|False", "M2|False", "M3|False", "M5|False", "M6|True", "M7|False", "M8|False"}));

    // Rows already there when a Yes/No column is added hold No.
    db->Execute("ALTER TABLE Accounts ADD COLUMN Hidden YESNO", dbFailOnError);
    // All five Accounts rows must read No after the column is added, and none may read Null.
    EXPECT_EQ(scalar("SELECT Count(*) FROM Accounts WHERE Hidden = False").toInt(), 5);
    EXPECT_EQ(scalar("SELECT Count(*) FROM Accounts WHERE Hidden Is Null").toInt(), 0);
}

// A table made before Yes/No columns had a default: writes that leave the column out still
// store No.
TEST_F(DbFixture, YesNoLeftOutOfOlderTablesIsWrittenAsNo)
{
    // Creates the table with SQLite directly on the fixture's file, bypassing db, so the Yes/No
    // column gets no default. The handle is closed before db writes to the table.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE Old (K TEXT(5), Flag YESNO)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    db->Execute("INSERT INTO Old (K) VALUES ('a')", dbFailOnError);
    db->Execute("INSERT INTO Old (K) SELECT 'b' FROM Accounts WHERE AccNo = '001.000'");
    auto rs = db->OpenRecordset("Old");
    rs->AddNew();
    rs->Fields("K") = QVariant("c");
    rs->Update();
    EXPECT_EQ(rows("SELECT K, Flag FROM Old ORDER BY K"), QStringList({"a|False", "b|False", "c|False"}));
}

// ---- Currency beyond the range kept exactly -------------------------------------------------

enum class CurrencyWrite { Literal, Bound, BoundDouble, AddNew, Edit };

struct CurrencyCase
{
    const char* name;
    CurrencyWrite how;
    const char* amount; // as text, for the literal and the Currency value
    int error;          // 0: stored and read back exactly
};

// The storable limit is 99999999999.9999 of either sign. Cases at the limit must round-trip, and
// cases beyond it expect error 6. "1E+20" is only ever written as literal SQL text.
const CurrencyCase currencyCases[] = {
    {"LiteralAtLimit", CurrencyWrite::Literal, "99999999999.9999", 0},
    {"LiteralAtNegativeLimit", CurrencyWrite::Literal, "-99999999999.9999", 0},
    {"LiteralBeyond", CurrencyWrite::Literal, "100000000000", 6},
    {"LiteralFarBeyond", CurrencyWrite::Literal, "100000000000000", 6},
    {"LiteralBeyondJetRange", CurrencyWrite::Literal, "1E+20", 6},
    {"BoundAtLimit", CurrencyWrite::Bound, "99999999999.9999", 0},
    {"BoundBeyond", CurrencyWrite::Bound, "100000000000", 6},
    {"BoundJetMaximum", CurrencyWrite::Bound, "922337203685477.5807", 6},
    {"BoundNegativeBeyond", CurrencyWrite::Bound, "-123456789012.5", 6},
    {"BoundDoubleAtLimit", CurrencyWrite::BoundDouble, "99999999999.9999", 0},
    {"BoundDoubleBeyond", CurrencyWrite::BoundDouble, "100000000000000", 6},
    {"AddNewAtLimit", CurrencyWrite::AddNew, "-99999999999.9999", 0},
    {"AddNewBeyond", CurrencyWrite::AddNew, "100000000000", 6},
    {"EditAtLimit", CurrencyWrite::Edit, "99999999999.9999", 0},
    {"EditBeyond", CurrencyWrite::Edit, "922337203685477.5807", 6},
};

class CurrencyWrites : public DbFixture, public ::testing::WithParamInterface<CurrencyCase>
{
};

TEST_P(CurrencyWrites, KeepTheAmountOrRefuseWithOverflow)
{
    const CurrencyCase& c = GetParam();
    const QString text = QString::fromUtf8(c.amount);
    // Currency::parse refuses exponent text, so the 1E+20 case parses "0" instead; that amount is
    // never used, because the case writes the literal. Every other amount in the table parses, so
    // the dereference holds.
    const QVariant amount = QVariant::fromValue(*Currency::parse(text.contains(u'E') ? u"0"_s : text));
    // errorOf runs the write and gives the error it raised, or 0 when none was raised. All five
    // write paths target the TLines row 2/5 on account 001.001.
    const int error = errorOf([&] {
        switch (c.how) {
        case CurrencyWrite::Literal:
            db->Execute("INSERT INTO TLines VALUES ('2', 5, '001.001', " + text + ")", dbFailOnError);
            break;
        case CurrencyWrite::Bound:
            db->Execute("INSERT INTO TLines VALUES ('2', 5, '001.001', ?)", {amount}, dbFailOnError);
            break;
        case CurrencyWrite::BoundDouble:
            db->Execute("INSERT INTO TLines VALUES ('2', 5, '001.001', ?)", {text.toDouble()}, dbFailOnError);
            break;
        case CurrencyWrite::AddNew: {
            auto rs = db->OpenRecordset("TLines");
            rs->AddNew();
            rs->Fields("TNo") = QVariant("2");
            rs->Fields("TSeq") = QVariant(5);
            rs->Fields("Amount") = amount;
            rs->Update();
            break;
        }
        case CurrencyWrite::Edit: {
            // Edit needs an existing row, so the row is first inserted with Amount 1. A refused
            // Edit must leave that 1 in place.
            db->Execute("INSERT INTO TLines VALUES ('2', 5, '001.001', 1)");
            auto rs = db->OpenRecordset("SELECT * FROM TLines WHERE TSeq = 5");
            rs->Edit();
            rs->Fields("Amount") = amount;
            rs->Update();
            break;
        }
        }
    });
    EXPECT_EQ(error, c.error);
    const QStringList stored = rows("SELECT Amount FROM TLines WHERE TSeq = 5");
    // On success the stored text must equal the Currency's own toString, e.g. "-99999999999.9999".
    // A refused INSERT or AddNew must leave no row at TSeq 5.
    if (c.error == 0)
        EXPECT_EQ(stored, QStringList({amount.value<Currency>().toString()}));
    else if (c.how == CurrencyWrite::Edit)
        EXPECT_EQ(stored, QStringList({"1"}));
    else
        EXPECT_TRUE(stored.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engine, CurrencyWrites, ::testing::ValuesIn(currencyCases),
                         CaseName());

TEST_F(DbFixture, CurrencyComputedBeyondTheRangeIsRefusedWhenWritten)
{
    // Puts the first line of transaction 1 at the storable limit, so that Amount + 1 crosses it.
    // The expected rows afterwards show that each refused UPDATE changed no row at all.
    db->Execute("UPDATE TLines SET Amount = 99999999999.9999 WHERE TNo = '1' AND TSeq = 0");
    EXPECT_EQ(errorOf([&] { db->Execute("UPDATE TLines SET Amount = Amount + 1 WHERE TNo = '1'"); }), 6);
    EXPECT_EQ(errorOf([&] { db->Execute("UPDATE TLines SET Amount = Amount * 1E12 WHERE TNo = '2'"); }), 6);
    // Overflow is raised for a computed CCur in a SELECT as well, not only for writes.
    EXPECT_EQ(errorOf([&] { scalar("SELECT CCur(1E12) FROM Accounts"); }), 6);
    EXPECT_EQ(rows("SELECT Amount FROM TLines WHERE TNo <> '10' ORDER BY TNo, TSeq"),
              QStringList({"99999999999.9999", "-100.1", "0.2", "-0.2"}));
}

// ---- RecordsAffected -----------------------------------------------------------------------

TEST_F(DbFixture, RecordsAffectedCountsTheStatementsOwnRowsNotCascades)
{
    // Deleting transaction 10 also removes its TLines rows, yet RecordsAffected counts only the
    // one Transactions row.
    db->Execute("DELETE * FROM Transactions WHERE TNo = '10'");
    EXPECT_EQ(db->RecordsAffected(), 1);
    EXPECT_EQ(scalar("SELECT Count(*) FROM TLines WHERE TNo = '10'").toInt(), 0);

    // A relation appended later cascades through triggers: not counted either.
    db->Execute("CREATE TABLE Notes (TNo TEXT(10), Note TEXT(20))");
    db->Execute("INSERT INTO Transactions (TNo) VALUES ('20')");
    db->Execute("INSERT INTO Notes VALUES ('20', 'a')");
    db->Execute("INSERT INTO Notes VALUES ('20', 'b')");
    // Both cascade flags are set: renaming the key to 21 must carry over to both Notes rows, and
    // the delete must remove them. Each statement still counts 1.
    auto rel = db->CreateRelation("TransNotes", "Transactions", "Notes", dbRelationDeleteCascade | dbRelationUpdateCascade);
    rel->AppendField("TNo", "TNo");
    db->Relations().Append(rel);
    db->Execute("UPDATE Transactions SET TNo = '21' WHERE TNo = '20'");
    EXPECT_EQ(db->RecordsAffected(), 1);
    EXPECT_EQ(rows("SELECT DISTINCT TNo FROM Notes"), QStringList({"21"}));
    db->Execute("DELETE FROM Transactions WHERE TNo = '21'", dbFailOnError);
    EXPECT_EQ(db->RecordsAffected(), 1);
    EXPECT_EQ(scalar("SELECT Count(*) FROM Notes").toInt(), 0);

    // With no WHERE clause the count is every Members row, three in the fixture data.
    db->Execute("UPDATE Members SET Wyk = 'x'");
    EXPECT_EQ(db->RecordsAffected(), 3);
}

} // namespace
