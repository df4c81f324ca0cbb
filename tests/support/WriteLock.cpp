/*
 * Opens its own SQLite connection and begins an immediate transaction, or an exclusive one with
 * readersToo, to hold the file's lock. The destructor rolls back, closes, then restores the
 * DBEngine lock wait saved before the cut to 50.
 */
#include "WriteLock.h"

#include "platform/db/DBEngine.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

WriteLock::WriteLock(const QString& path, bool readersToo)
    : m_savedWait(DBEngine::LockWait())
{
    DBEngine::SetLockWait(50);
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(m_db, readersToo ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(m_db);
}

WriteLock::~WriteLock()
{
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    DBEngine::SetLockWait(m_savedWait);
}
