// A read the disk fails is a disk error (3043), however the system fails it; only a file whose
// own bytes are wrong is one the engine does not recognise (3343).
#include "CaseName.h"
#include "DbFixture.h"
#include "UnreadableTables.h"
#include "platform/db/Connection.h"
#include "platform/db/FailedReads.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>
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

// A file whose header reads and whose pages do not opens as the disk error it is, never as a
// file that is no database of ours.
TEST_P(FailedRead, AtTheOpenIsADiskError)
{
    UnreadablePages disk(path(), GetParam().failure);
    EXPECT_EQ(errorOf([&] { ws->OpenDatabase(path()); }), 3043);
}

INSTANTIATE_TEST_SUITE_P(Disks, FailedRead,
                         ::testing::Values(FailedReadCase{"IoError", UnreadableTables::Failure::IoError},
                                           FailedReadCase{"Eio", UnreadableTables::Failure::Eio}),
                         CaseName());

// A sort too big for the cache spills to temporary files, which SQLite's sorter threads read
// back; a read they fail is the statement's disk error.
TEST_F(DbFixture, ASortWhoseThreadsFailToReadItsSpilledFilesIsADiskError)
{
    UnreadableTables::Install();
    db->Close();
    db = ws->OpenDatabase(path());
    // Rows in an order of their own, about 12 MB of them: a dozen pieces of the sort at the
    // smallest size SQLite cuts them.
    db->Execute(QStringLiteral("CREATE TABLE Big (Id LONG CONSTRAINT PK_KEY PRIMARY KEY, Txt TEXT(255))"));
    sqlite3* raw = db->connection().handle();
    ASSERT_EQ(sqlite3_exec(raw,
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                           "INSERT INTO Big SELECT i, printf('%08x', (i * 2654435761) % 4294967296) || "
                           "printf('%.100c', 'x') FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(raw);
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA cache_size=10", nullptr, nullptr, nullptr), SQLITE_OK);

    UnreadableSorterFiles sorter(UnreadableTables::Failure::Eio);
    EXPECT_EQ(errorOf([&] { db->OpenRecordset(QStringLiteral("SELECT Id FROM Big ORDER BY Txt"), {}, dbOpenForwardOnly); }),
              3043);
    EXPECT_GT(sorter.failed(), 0) << "no sorter thread read a spilled file";
}

// A statement of the engine's own catalog that meets a failed read fails there, as the disk
// error, rather than read on as if its rows had ended and leave the next statement to meet
// what the disk did.
struct CatalogReadCase
{
    friend void PrintTo(const CatalogReadCase& c, std::ostream* out) { *out << c.name; }

    const char* name;
    const char* table;
    std::function<void(DbFixture&, std::shared_ptr<Database>&)> read;
};

class CatalogRead : public DbFixture, public ::testing::WithParamInterface<CatalogReadCase>
{
protected:
    static void SetUpTestSuite() { UnreadableTables::Install(); }
};

TEST_P(CatalogRead, WhoseReadFailsIsADiskErrorThere)
{
    db->CreateQueryDef(QStringLiteral("qryMembers"), QStringLiteral("SELECT Naam FROM Members"));
    db->Execute(QStringLiteral("CREATE TABLE Pledges (MemberNo TEXT(14), Amount CURRENCY)"));
    auto relation = db->CreateRelation(QStringLiteral("MemberPledges"), QStringLiteral("Members"),
                                       QStringLiteral("Pledges"), dbRelationDeleteCascade);
    relation->AppendField(QStringLiteral("MemberNo"), QStringLiteral("MemberNo"));
    db->Relations().Append(relation);
    const int relations = db->Relations().Count();
    db->Close();
    db = ws->OpenDatabase(path());

    {
        UnreadableTables disk(path(), {QString::fromLatin1(GetParam().table)}, UnreadableTables::Failure::Eio);
        EXPECT_EQ(errorOf([&] { GetParam().read(*this, db); }), 3043);
    }
    // Nothing was taken for the catalog meanwhile: read again, it is whole.
    EXPECT_EQ(db->Relations().Count(), relations);
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM qryMembers")), QStringList{"3"});
}

INSTANTIATE_TEST_SUITE_P(
    Catalog, CatalogRead,
    ::testing::Values(CatalogReadCase{"Relations", "MSysVpRelations",
                                      [](DbFixture&, std::shared_ptr<Database>& db) { db->Relations().Count(); }},
                      CatalogReadCase{"Queries", "MSysVpQueries",
                                      [](DbFixture&, std::shared_ptr<Database>& db) {
                                          db->OpenRecordset(QStringLiteral("SELECT Naam FROM Members"), {},
                                                            dbOpenSnapshot);
                                      }}),
    CaseName());

class DamagedFile : public DbFixture
{
protected:
    static void SetUpTestSuite() { UnreadableTables::Install(); }

    // Overwrites the first page of a table with bytes no page holds; the file is closed meanwhile.
    void damageTable(const char* table)
    {
        db->Close();
        DamageTable(path(), table);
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

// A damaged file is told by its own name, a linked file's when that is the damaged one: told
// by the main file's name, a sound set of books would be restored over for it. A read the disk
// fails in the linked file is the disk error, as in the main one.
struct SpoiledFileCase
{
    friend void PrintTo(const SpoiledFileCase& c, std::ostream* out) { *out << c.name; }

    enum File { Main, Linked };
    enum How {
        Overwritten,  // with text, while linked in
        DamagedTable, // a page of its table, while the books were closed
        UnreadableEio,
    };
    const char* name;
    File spoiled;
    How how;
    int error;
};

class SpoiledFile : public DbFixture, public ::testing::WithParamInterface<SpoiledFileCase>
{
protected:
    static void SetUpTestSuite() { UnreadableTables::Install(); }

    void SetUp() override
    {
        DbFixture::SetUp();
        auto s = ws->CreateDatabase(linked());
        s->Execute(QStringLiteral("CREATE TABLE BESOEK (LYN_1 TEXT(10), wyk TEXT(10))"));
        s->Execute(QStringLiteral("INSERT INTO BESOEK VALUES ('1', 'W1')"));
        s->Close();
        link();
    }

    QString linked() const { return m_dir.filePath(QStringLiteral("linked.vdb")); }
    QString pathOf(SpoiledFileCase::File file) const
    {
        return QFileInfo(file == SpoiledFileCase::Main ? path() : linked()).absoluteFilePath();
    }
    void link()
    {
        auto def = db->CreateTableDef(QStringLiteral("Besoek"));
        def->setConnect(QStringLiteral(";DATABASE=") + linked());
        def->setSourceTableName(QStringLiteral("BESOEK"));
        db->TableDefs().Append(def);
    }
    // The error a read of both files meets.
    DaoError readBoth()
    {
        try {
            rows(QStringLiteral("SELECT Members.Naam, Besoek.wyk FROM Members INNER JOIN Besoek "
                                "ON Members.Wyk = Besoek.LYN_1"));
        } catch (const DaoError& e) {
            return e;
        }
        return DaoError(0, QString());
    }
};

TEST_P(SpoiledFile, IsToldByItsOwnName)
{
    const SpoiledFileCase& c = GetParam();
    const QString spoiled = pathOf(c.spoiled);
    ASSERT_EQ(readBoth().number, 0);
    std::optional<UnreadableTables> disk;
    switch (c.how) {
    case SpoiledFileCase::Overwritten: {
        QFile f(spoiled);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(int(f.size()), 'x'));
        break;
    }
    case SpoiledFileCase::DamagedTable:
        db->Close();
        DamageTable(spoiled, c.spoiled == SpoiledFileCase::Main ? "Members" : "BESOEK");
        db = ws->OpenDatabase(path());
        break;
    case SpoiledFileCase::UnreadableEio:
        disk.emplace(spoiled, QStringList{c.spoiled == SpoiledFileCase::Main ? QStringLiteral("Members")
                                                                              : QStringLiteral("BESOEK")},
                     UnreadableTables::Failure::Eio);
        break;
    }
    const DaoError met = readBoth();
    EXPECT_EQ(met.number, c.error);
    if (c.error == 3343) {
        EXPECT_EQ(met.description, QStringLiteral("Unrecognized database format '%1'.").arg(spoiled));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpoiledFile,
    ::testing::Values(SpoiledFileCase{"LinkedOverwritten", SpoiledFileCase::Linked, SpoiledFileCase::Overwritten, 3343},
                      SpoiledFileCase{"LinkedTableDamaged", SpoiledFileCase::Linked, SpoiledFileCase::DamagedTable, 3343},
                      SpoiledFileCase{"LinkedUnreadable", SpoiledFileCase::Linked, SpoiledFileCase::UnreadableEio, 3043},
                      SpoiledFileCase{"MainTableDamaged", SpoiledFileCase::Main, SpoiledFileCase::DamagedTable, 3343},
                      SpoiledFileCase{"MainUnreadable", SpoiledFileCase::Main, SpoiledFileCase::UnreadableEio, 3043}),
    CaseName());

} // namespace
