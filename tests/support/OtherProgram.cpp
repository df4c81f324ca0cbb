/*
 * Gives tests a second SQLite connection to the open database's file, in three helpers.
 * OtherProgram writes through its own handle with no busy wait and keeps SQLite's error message
 * for each write that fails. StatementWatch puts a statement trace on the database's own
 * connection. CommitsWhileWaited holds a write transaction on a second handle and commits it from
 * inside the busy handler of the database's connection, the first time that connection has to
 * wait.
 */
#include "OtherProgram.h"

#include "platform/db/Connection.h"
#include "platform/db/Dao.h"
#include "platform/db/SqlFunctions.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

OtherProgram::OtherProgram(Database& database)
{
    // The table is created through the database's own connection, with dbFailOnError, so the
    // inserts made through the second handle have a table to write to.
    database.Execute(QStringLiteral("CREATE TABLE OtherProgram (Saved LONG)"), dbFailOnError);
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(database.Name()).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // A zero timeout removes any busy wait: while the file is locked, a statement fails at once
    // with SQLITE_BUSY, and save and beginSave keep its message through refuse.
    sqlite3_busy_timeout(m_db, 0);
}

OtherProgram::~OtherProgram()
{
    sqlite3_close_v2(m_db);
}

void OtherProgram::save()
{
    if (sqlite3_exec(m_db, "INSERT INTO OtherProgram (Saved) VALUES (1)", nullptr, nullptr, nullptr) != SQLITE_OK)
        refuse();
}

void OtherProgram::beginSave()
{
    // BEGIN IMMEDIATE takes the write lock before the insert; if either statement fails, the
    // message is kept.
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE; INSERT INTO OtherProgram (Saved) VALUES (1)", nullptr, nullptr, nullptr)
        != SQLITE_OK)
        refuse();
    // Whether or not the insert worked, an open transaction is rolled back, so no row stays and
    // the lock is let go; the autocommit check skips the rollback when BEGIN itself failed.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void OtherProgram::refuse()
{
    // sqlite3_errmsg reports the latest failure on this handle, so it has to be read right after
    // the failed exec.
    m_refused << QString::fromUtf8(sqlite3_errmsg(m_db));
}

StatementWatch::StatementWatch(Database& database, std::function<void(const QString& sql)> seen)
    : m_db(database.connection().handle()), m_seen(std::move(seen))
{
    // SQLITE_TRACE_STMT calls the lambda as each statement starts, with this object as context;
    // with copying deleted the watch keeps one address while the trace is installed.
    sqlite3_trace_v2(
        m_db, SQLITE_TRACE_STMT,
        [](unsigned, void* context, void*, void* text) {
            const char* sql = static_cast<const char*>(text);
            // Statements run by triggers come as comments ("-- ..."): only whole statements count.
            if (sql && !(sql[0] == '-' && sql[1] == '-'))
                static_cast<StatementWatch*>(context)->m_seen(QString::fromUtf8(sql));
            return 0;
        },
        this);
}

StatementWatch::~StatementWatch()
{
    // A mask of 0 removes the trace, so the callback never reaches a destroyed watch.
    sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
}

CommitsWhileWaited::CommitsWhileWaited(Database& database, QByteArray sql)
    : m_waiter(database.connection().handle()), m_sql(std::move(sql))
{
    // m_db is a second handle on the same file; m_waiter is the database's own connection, whose
    // busy handler is replaced below.
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(database.Name()).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // The engine's collation and functions, as another copy of the program has them.
    registerJetFunctions(m_db);
    // BEGIN IMMEDIATE takes the write lock now, so the database's connection gets SQLITE_BUSY on
    // its next write and calls the busy handler.
    EXPECT_EQ(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
    sqlite3_busy_handler(
        m_waiter,
        [](void* self, int tries) {
            // SQLite passes the count of earlier calls; commit acts only once, and returning 1
            // while tries is below 10 asks for another try, so the eleventh call ends the wait
            // with SQLITE_BUSY.
            static_cast<CommitsWhileWaited*>(self)->commit();
            // The lock is free now: the next try takes it.
            return tries < 10 ? 1 : 0;
        },
        this);
}

CommitsWhileWaited::~CommitsWhileWaited()
{
    // Setting a busy timeout replaces the busy handler set in the constructor, so the connection
    // goes back to waiting DBEngine::LockWait() and no longer calls into this object.
    sqlite3_busy_timeout(m_waiter, DBEngine::LockWait());
    // If commit never ran, the transaction opened in the constructor is still open; rolling it
    // back lets go of the write lock before the handle closes.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

void CommitsWhileWaited::commit()
{
    // Repeated busy calls commit once only; m_committed is what committed() reports.
    if (m_committed)
        return;
    m_committed = true;
    // m_sql runs inside the transaction that already holds the write lock, and COMMIT then frees
    // the lock for the waiting connection's next try.
    EXPECT_EQ(sqlite3_exec(m_db, m_sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
    EXPECT_EQ(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
}
