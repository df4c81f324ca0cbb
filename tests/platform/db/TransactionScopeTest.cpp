// The transaction scope: whatever leaves a scope uncommitted undoes its work, scopes nest like
// the workspace's levels, and a lock held by another program fails the begin cleanly.
#include "CaseName.h"
#include "DbFixture.h"
#include "OtherProgram.h"
#include "WriteLock.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

class TransactionScopeTest : public DbFixture
{
protected:
    int members() { return scalar(QStringLiteral("SELECT Count(*) FROM Members")).toInt(); }
    void addMember(const char* number)
    {
        db->Execute(QStringLiteral("INSERT INTO Members (MemberNo, Naam) VALUES (?, 'X')"), {QString::fromLatin1(number)},
                    dbFailOnError);
    }
};

TEST_F(TransactionScopeTest, CommittedWorkStaysAndEveryOtherEndUndoesIt)
{
    {
        TransactionScope scope(ws);
        addMember("A1");
        scope.Commit();
    }
    EXPECT_EQ(members(), 4);
    EXPECT_EQ(ws->TransactionLevel(), 0);

    // Left by a return, by a database error and by any other exception: nothing stays.
    {
        TransactionScope scope(ws);
        addMember("A2");
    }
    EXPECT_EQ(members(), 4);
    EXPECT_EQ(errorOf([&] {
                  TransactionScope scope(ws);
                  addMember("A3");
                  addMember("A1"); // duplicate key
                  scope.Commit();
              }),
              3022);
    EXPECT_EQ(members(), 4);
    EXPECT_THROW(
        {
            TransactionScope scope(ws);
            addMember("A4");
            throw std::runtime_error("not a database error");
        },
        std::runtime_error);
    EXPECT_EQ(members(), 4);
    EXPECT_EQ(ws->TransactionLevel(), 0);
    // The connection is usable afterwards, outside any transaction.
    addMember("A5");
    EXPECT_EQ(members(), 5);
}

TEST_F(TransactionScopeTest, InnerScopeRollsBackToItsSavepointOnly)
{
    {
        TransactionScope outer(ws);
        addMember("B1");
        {
            TransactionScope inner(ws);
            EXPECT_EQ(ws->TransactionLevel(), 2);
            addMember("B2");
        }
        EXPECT_EQ(ws->TransactionLevel(), 1);
        {
            TransactionScope inner(ws);
            addMember("B3");
            inner.Commit();
        }
        outer.Commit();
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT MemberNo FROM Members WHERE MemberNo Like 'B*' ORDER BY MemberNo")),
              (QStringList{"B1", "B3"}));

    // A committed inner level is still undone with its outer one.
    {
        TransactionScope outer(ws);
        TransactionScope inner(ws);
        addMember("B4");
        inner.Commit();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Members WHERE MemberNo = 'B4'")).toInt(), 0);

    // Rolled back by hand, the scope is done and its destructor touches nothing else.
    {
        TransactionScope outer(ws);
        addMember("B5");
        {
            TransactionScope inner(ws);
            addMember("B6");
            inner.Rollback();
            EXPECT_EQ(ws->TransactionLevel(), 1);
        }
        outer.Commit();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Members WHERE MemberNo In ('B5', 'B6')")).toInt(), 1);
}

TEST_F(TransactionScopeTest, LockHeldByAnotherProgramFailsTheBeginAndLeavesNoLevel)
{
    {
        WriteLock lock(path());
        EXPECT_EQ(errorOf([&] { TransactionScope scope(ws); }), 3260);
        EXPECT_EQ(ws->TransactionLevel(), 0);
        // Reading goes on while the other program writes.
        EXPECT_EQ(members(), 3);
    }
    TransactionScope scope(ws);
    addMember("C1");
    scope.Commit();
    EXPECT_EQ(members(), 4);
}

// SQLite rolls the whole transaction back itself after some errors (a full disk, an I/O
// error) while the scopes still stand: their levels are counted down without SQL, every
// enclosing commit fails, and nothing in between runs, let alone commits, on its own.
TEST_F(TransactionScopeTest, TransactionEndedBySqliteFailsEveryEnclosingCommit)
{
    const auto lost = [this](const std::function<void()>& f) {
        try {
            f();
        } catch (const DaoError& e) {
            return e.description.endsWith(QStringLiteral("The transaction was rolled back: none of its changes were saved."));
        }
        return false;
    };
    {
        TransactionScope outer(ws);
        addMember("E1");
        {
            TransactionScope middle(ws);
            {
                TransactionScope inner(ws);
                addMember("E2");
                ASSERT_EQ(sqlite3_exec(db->connection().handle(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
                EXPECT_TRUE(lost([&] { addMember("E3"); }));
                EXPECT_TRUE(lost([&] { scalar(QStringLiteral("SELECT Count(*) FROM Members")); }));
            }
            EXPECT_EQ(ws->TransactionLevel(), 2);
            EXPECT_TRUE(ws->TransactionLost());
            EXPECT_TRUE(lost([&] {
                TransactionScope another(ws);
                addMember("E4");
                another.Commit();
            }));
            EXPECT_EQ(ws->TransactionLevel(), 2) << "a level that could not begin is not counted";
            EXPECT_TRUE(lost([&] { middle.Commit(); }));
        }
        EXPECT_EQ(ws->TransactionLevel(), 1);
        EXPECT_TRUE(lost([&] { outer.Commit(); }));
        EXPECT_EQ(ws->TransactionLevel(), 1) << "a failed commit leaves the scope to roll back";
    }
    EXPECT_EQ(ws->TransactionLevel(), 0);
    EXPECT_EQ(db->connection().transactionLevel(), 0);
    EXPECT_FALSE(ws->TransactionLost());
    EXPECT_EQ(members(), 3) << "nothing of the transaction stored";

    // The next transaction is whole again, nested levels too.
    {
        TransactionScope outer(ws);
        TransactionScope inner(ws);
        addMember("E5");
        inner.Commit();
        outer.Commit();
    }
    EXPECT_EQ(members(), 4);
}

TEST_F(TransactionScopeTest, ClosedWorkspaceEndsTheScopeQuietly)
{
    TransactionScope scope(ws);
    addMember("D1");
    ws->Close();
    EXPECT_EQ(ws->TransactionLevel(), 0);
    // The destructor finds no level left and raises nothing.
}

// Another program changes the schema while our begin waits for the lock it holds (the balance
// sheet's scratch table made anew by another program's report): the first statement of our
// transaction works on the tables that program committed, not on those we knew before.
struct SchemaChangeCase
{
    const char* name;
    const char* before; // the table as we know it (empty: no such table)
    const char* other;  // what the other program commits while we wait
    const char* first;  // our transaction's first statement
    const char* second; // and its next, if any
    QStringList table;  // T afterwards: its column names, then its rows
};

std::ostream& operator<<(std::ostream& os, const SchemaChangeCase& c)
{
    return os << c.name;
}

class SchemaChangedWhileWaiting : public TransactionScopeTest, public ::testing::WithParamInterface<SchemaChangeCase>
{
protected:
    QStringList table()
    {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM T ORDER BY 1"), dbOpenSnapshot);
        QStringList names;
        for (int i = 0; i < rs->FieldCount(); ++i)
            names.append(rs->Fields(i).Name());
        QStringList out{names.join(u'|')};
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs->FieldCount(); ++i)
                f.append(fieldText(rs->Fields(i).Value()));
            out.append(f.join(u'|'));
        }
        return out;
    }
};

TEST_P(SchemaChangedWhileWaiting, FirstStatementOfTheTransactionSeesTheCommittedSchema)
{
    const SchemaChangeCase& c = GetParam();
    if (*c.before)
        db->Execute(QString::fromLatin1(c.before), dbFailOnError);
    // Our translations and catalog know the table as it was.
    EXPECT_EQ(errorOf([&] { rows(QStringLiteral("SELECT * FROM T")); }), *c.before ? 0 : 3078);
    {
        CommitsWhileWaited other(*db, c.other);
        TransactionScope scope(ws);
        ASSERT_TRUE(other.committed()) << "the begin did not wait";
        db->Execute(QString::fromLatin1(c.first), dbFailOnError);
        if (*c.second)
            db->Execute(QString::fromLatin1(c.second), dbFailOnError);
        scope.Commit();
    }
    EXPECT_EQ(table(), c.table);
}

const SchemaChangeCase schemaChanges[] = {
    {"MadeThenDropped", "", "CREATE TABLE T (b INTEGER); INSERT INTO T VALUES (7)", "DROP TABLE T",
     "CREATE TABLE T (c LONG)", {"c"}},
    {"DroppedThenMade", "CREATE TABLE T (a LONG)", "DROP TABLE T", "SELECT MemberNo AS c INTO T FROM Members", "",
     {"c", "M1", "M2", "M3"}},
    {"MadeWithOtherColumns", "CREATE TABLE T (a LONG)",
     "DROP TABLE T; CREATE TABLE T (b INTEGER, c INTEGER); INSERT INTO T VALUES (1, 2)",
     "INSERT INTO T (b, c) SELECT b + 2, c + 2 FROM T", "", {"b|c", "1|2", "3|4"}},
};

INSTANTIATE_TEST_SUITE_P(AnotherProgram, SchemaChangedWhileWaiting, ::testing::ValuesIn(schemaChanges), CaseName());

} // namespace
