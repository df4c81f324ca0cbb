// A read the disk fails is a disk error (3043), however the system fails it; only a file whose
// own bytes are wrong is one the engine does not recognise (3343).
#include "CaseName.h"
#include "DbFixture.h"
#include "UnreadableTables.h"
#include "platform/db/FailedReads.h"

#include <QFile>
#include <sqlite3.h>

namespace {

struct FailedReadCase
{
    friend void PrintTo(const FailedReadCase& c, std::ostream* out) { *out << c.name; }

    const char* name;
    UnreadableTables::Failure failure;
};

class FailedRead : public DbFixture, public ::testing::WithParamInterface<FailedReadCase>
{
protected:
    static void SetUpTestSuite() { UnreadableTables::Install(); }
};

TEST_P(FailedRead, IsADiskErrorAndEndsTheTransactionItMet)
{
    {
        UnreadableTables disk(path(), {QStringLiteral("Members")}, GetParam().failure);
        EXPECT_EQ(errorOf([&] { rows(QStringLiteral("SELECT Naam FROM Members")); }), 3043);

        // Inside a transaction its work is in doubt: it is rolled back whole, and every later
        // statement of it is refused as the disk error, never as a damaged file.
        ws->BeginTrans();
        db->Execute(QStringLiteral("UPDATE Accounts SET AccName = 'Kas' WHERE AccNo = '001.000'"), dbFailOnError);
        EXPECT_EQ(errorOf([&] { rows(QStringLiteral("SELECT Naam FROM Members")); }), 3043);
        EXPECT_EQ(errorOf([&] {
                      db->Execute(QStringLiteral("UPDATE Accounts SET AccName = 'Tjek' WHERE AccNo = '001.001'"),
                                  dbFailOnError);
                  }),
                  3043);
        EXPECT_EQ(errorOf([&] { ws->CommitTrans(); }), 3043);
        ws->Rollback();
    }
    EXPECT_EQ(ws->TransactionLevel(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT AccName FROM Accounts WHERE AccNo IN ('001.000', '001.001') ORDER BY AccNo")),
              QStringList({"Bank", "Tjekrekening"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM Members")), QStringList{"3"});
}

INSTANTIATE_TEST_SUITE_P(Disks, FailedRead,
                         ::testing::Values(FailedReadCase{"IoError", UnreadableTables::Failure::IoError},
                                           FailedReadCase{"Eio", UnreadableTables::Failure::Eio}),
                         CaseName());

class DamagedFile : public DbFixture
{
protected:
    static void SetUpTestSuite() { UnreadableTables::Install(); }

    // Overwrites the first page of a table with bytes no page holds; the file is closed meanwhile.
    void damageTable(const char* table)
    {
        db->Close();
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path()).constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                                          "WHERE name = ?1",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        const qint64 page = sqlite3_column_int64(st, 0);
        const qint64 pageSize = sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
        sqlite3_close(raw);
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((page - 1) * pageSize));
        f.write(QByteArray(int(pageSize), '\xff'));
        f.close();
        db = ws->OpenDatabase(path());
    }
};

TEST_F(DamagedFile, IsUnrecognisedAlsoAfterAFailedReadNobodyWasTold)
{
    damageTable("Members");
    // A read failed as a failed disk does, on this thread, by a connection whose error nobody
    // turned into the engine's.
    {
        UnreadableTables disk(path(), {QStringLiteral("Accounts")}, UnreadableTables::Failure::Eio);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path()).constData(), &other, SQLITE_OPEN_READONLY,
                                  FailedReads::Vfs()),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, "SELECT * FROM Accounts", nullptr, nullptr, nullptr), SQLITE_CORRUPT);
        sqlite3_close(other);
    }
    EXPECT_EQ(errorOf([&] { rows(QStringLiteral("SELECT Naam FROM Members")); }), 3343);
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM Accounts")), QStringList{"5"});
}

} // namespace
