// The read scope: the reads in it share one read transaction, and a write in it is stored at
// once, as it would be without the scope.
#include "CaseName.h"
#include "DbFixture.h"
#include "OtherProgram.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlFunctions.h"

#include <QFile>
#include <functional>
#include <sqlite3.h>
#include <string>

namespace {

class ReadScopeTest : public DbFixture
{
protected:
    // sqlite3_get_autocommit returns zero while a transaction is open on the handle, so a false
    // result here means the scope's BEGIN is still in force.
    bool inReadTransaction() { return !sqlite3_get_autocommit(db->connection().handle()); }
    int members() { return scalar(QStringLiteral("SELECT Count(*) FROM Members")).toInt(); }

    // What another program finds in the file: only what was committed.
    int committed(const char* sql)
    {
        // A second connection that is opened read-only through the default VFS sees only what is
        // committed to the file, not the first connection's open transaction.
        sqlite3* other = nullptr;
        sqlite3_open_v2(QFile::encodeName(path()).constData(), &other, SQLITE_OPEN_READONLY, nullptr);
        // The engine's SQL functions are registered so that checking SQL that uses them can be
        // prepared on this connection too.
        registerJetFunctions(other);
        sqlite3_stmt* st = nullptr;
        // Stays -1 when the statement fails to prepare or returns no row, so such a failure never
        // looks like a real count.
        int n = -1;
        if (sqlite3_prepare_v2(other, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(other);
        return n;
    }
};

TEST_F(ReadScopeTest, ReadsShareOneTransactionWhileTheScopeStands)
{
    {
        ReadScope reads(db);
        EXPECT_EQ(members(), 3);
        EXPECT_TRUE(inReadTransaction());
        EXPECT_EQ(rows(QStringLiteral("SELECT Naam FROM Members WHERE MemberNo = ?"), {QStringLiteral("M3")}),
                  QStringList{QStringLiteral("de Klerk, A")});
        EXPECT_TRUE(inReadTransaction());
        {
            // A nested scope must not end the outer scope's transaction when it goes out of scope,
            // as the next check confirms.
            ReadScope inner(db);
            EXPECT_EQ(members(), 3);
        }
        EXPECT_TRUE(inReadTransaction()) << "the outer scope still stands";
    }
    // Leaving the outermost scope ends the read transaction, and later reads run in autocommit
    // again.
    EXPECT_FALSE(inReadTransaction());
    EXPECT_EQ(members(), 3);
    EXPECT_FALSE(inReadTransaction());
}

struct WriteCase
{
    const char* name;
    std::function<void(const std::shared_ptr<Workspace>&, Database&)> write;
    const char* committedSql; // counts 1 once the write is in the file
};

class ReadScopeWrites : public ReadScopeTest, public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(ReadScopeWrites, AreStoredAtOnceAndTheReadsAfterThemShareANewTransaction)
{
    ReadScope reads(db);
    EXPECT_EQ(members(), 3);
    ASSERT_TRUE(inReadTransaction());
    // The write happens while the scope's read transaction is open; the checks that follow require
    // it to be in the file at once and to leave no workspace transaction open.
    GetParam().write(ws, *db);
    EXPECT_EQ(committed(GetParam().committedSql), 1) << "another program sees it while the scope stands";
    EXPECT_EQ(ws->TransactionLevel(), 0);
    // Called only for its effect: the first read after the write must start a new shared read
    // transaction.
    members();
    EXPECT_TRUE(inReadTransaction());
}

void addMember(Database& d)
{
    d.Execute(QStringLiteral("INSERT INTO Members (MemberNo, Naam) VALUES ('M9', 'Nuut')"), dbFailOnError);
}

const WriteCase writeCases[] = {
    {"ActionStatement", [](const std::shared_ptr<Workspace>&, Database& d) { addMember(d); },
     "SELECT Count(*) FROM Members WHERE MemberNo = 'M9'"},
    {"StatementOfSeveralSteps",
     [](const std::shared_ptr<Workspace>&, Database& d) {
         // SELECT ... INTO both creates the table and copies the rows; the check query returns 1
         // when Copied holds all 3 members.
         d.Execute(QStringLiteral("SELECT MemberNo, Naam INTO Copied FROM Members"), dbFailOnError);
     },
     "SELECT Count(*) = 3 FROM Copied"},
    {"RecordsetUpdate",
     [](const std::shared_ptr<Workspace>&, Database& d) {
         auto rs = d.OpenRecordset(QStringLiteral("SELECT * FROM Members WHERE MemberNo = 'M1'"), dbOpenDynaset);
         rs->Edit();
         rs->Fields(QStringLiteral("Naam")).setValue(QStringLiteral("Verander"));
         rs->Update();
     },
     "SELECT Count(*) FROM Members WHERE Naam = 'Verander'"},
    {"RecordsetUpdateOfTwoTables",
     [](const std::shared_ptr<Workspace>&, Database& d) {
         // A dynaset over a join whose edit changes fields of both Transactions and TLines, so one
         // Update writes two tables.
         auto rs = d.OpenRecordset(QStringLiteral("SELECT Transactions.TNo, Transactions.TDetail, TLines.TSeq, TLines.Amount "
                                                  "FROM Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo "
                                                  "WHERE Transactions.TNo = '2' AND TLines.TSeq = 0"),
                                   dbOpenDynaset);
         rs->Edit();
         rs->Fields(QStringLiteral("TDetail")).setValue(QStringLiteral("Verander"));
         rs->Fields(QStringLiteral("Amount")).setValue(0.5);
         rs->Update();
     },
     "SELECT Count(*) FROM Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo "
     "WHERE TDetail = 'Verander' AND Amount = 0.5"},
    {"WorkspaceTransaction",
     [](const std::shared_ptr<Workspace>& w, Database& d) {
         // A workspace transaction opened and committed inside the scope; its commit must reach
         // the file just as a lone write does.
         TransactionScope scope(w);
         addMember(d);
         scope.Commit();
     },
     "SELECT Count(*) FROM Members WHERE MemberNo = 'M9'"},
    {"TableDefinition",
     [](const std::shared_ptr<Workspace>&, Database& d) { d.Execute(QStringLiteral("CREATE TABLE Extra (A TEXT(5))")); },
     "SELECT Count(*) FROM sqlite_master WHERE name = 'Extra'"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadScopeWrites, ::testing::ValuesIn(writeCases),
                         CaseName());

TEST_F(ReadScopeTest, AWorkspaceTransactionTakenBackInsideTheScopeLeavesNothing)
{
    ReadScope reads(db);
    EXPECT_EQ(members(), 3);
    {
        // The TransactionScope leaves scope without Commit, which rolls the insert back; the read
        // transaction must survive that rollback.
        TransactionScope scope(ws);
        addMember(*db);
    }
    EXPECT_EQ(members(), 3);
    EXPECT_TRUE(inReadTransaction());
    EXPECT_EQ(committed("SELECT Count(*) FROM Members"), 3);
}

// Made inside a workspace transaction it has nothing to do, then or after the commit.
TEST_F(ReadScopeTest, MadeInsideATransactionItLeavesTheReadsAlone)
{
    // The read scope is made after the workspace transaction began, so the workspace transaction
    // governs the writes and the read scope leaves the reads in autocommit after the commit.
    TransactionScope scope(ws);
    ReadScope reads(db);
    addMember(*db);
    scope.Commit();
    EXPECT_EQ(committed("SELECT Count(*) FROM Members WHERE MemberNo = 'M9'"), 1);
    EXPECT_EQ(members(), 4);
    EXPECT_FALSE(inReadTransaction());
}

// Another program makes a table anew just as the scope's read transaction begins: the scope's
// first read already reads the table that program committed.
TEST_F(ReadScopeTest, TheFirstReadSeesASchemaChangedAsTheScopeBegins)
{
    db->Execute(QStringLiteral("CREATE TABLE T (a LONG)"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO T VALUES (5)"), dbFailOnError);
    ASSERT_EQ(rows(QStringLiteral("SELECT * FROM T")), QStringList{"5"});
    sqlite3* other = nullptr;
    // Opened read-write, unlike committed(), because this connection must change the schema.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    bool changed = false;
    // The callback sees the text of each statement the database runs; on the first BEGIN, which
    // starts the scope's read transaction, the other connection replaces T with new columns. The
    // flag keeps it to that one BEGIN.
    const StatementWatch watch(*db, [&](const QString& sql) {
        if (!changed && sql == QStringLiteral("BEGIN")) {
            changed = true;
            EXPECT_EQ(sqlite3_exec(other, "DROP TABLE T; CREATE TABLE T (b INTEGER, c INTEGER); INSERT INTO T VALUES (1, 2)",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
    });
    {
        ReadScope reads(db);
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM T"), dbOpenSnapshot);
        QStringList fields;
        for (int i = 0; i < rs->FieldCount(); ++i)
            fields << rs->Fields(i).Name() + u'=' + fieldText(rs->Fields(i).Value());
        // Only the new columns b and c pass, so the first read in the scope must not rely on a
        // schema read before its BEGIN.
        EXPECT_EQ(fields, (QStringList{"b=1", "c=2"}));
    }
    // Makes sure a BEGIN was run and the change was made, so the check above did not pass without
    // it.
    EXPECT_TRUE(changed);
    sqlite3_close_v2(other);
}

} // namespace
