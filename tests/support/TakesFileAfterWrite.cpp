/*
 * Hooks one SQLite connection to stand in for a second program. The commit hook marks that a write
 * went through. After that, the statement trace counts qualifying reads and takes the file through
 * a WriteLock at the nth one. Release(), which the destructor also runs, unhooks both callbacks
 * and drops the lock.
 */
#include "TakesFileAfterWrite.h"

#include "WriteLock.h"

#include "platform/db/Connection.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

namespace {

bool isTransactionControl(const char* sql)
{
    // Trimmed and upper-cased so that "  begin immediate" still matches; SQLite reports BEGIN and
    // its kin as read-only, so only this test keeps them out of the count.
    const QString text = QString::fromUtf8(sql).trimmed().toUpper();
    for (const char* word : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"})
        if (text.startsWith(QLatin1String(word)))
            return true;
    return false;
}

} // namespace

TakesFileAfterWrite::TakesFileAfterWrite(const std::shared_ptr<Database>& database, int nthRead)
    : m_database(database)
    , m_path(database->Name())
    , m_nth(nthRead)
{
    sqlite3* db = m_database->connection().handle();
    // Both callbacks receive this object as user data, so it must stay at its address until
    // Release() unhooks them.
    sqlite3_commit_hook(db, &TakesFileAfterWrite::onCommit, this);
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT,
                     &TakesFileAfterWrite::onStatement, this);
}

TakesFileAfterWrite::~TakesFileAfterWrite()
{
    Release();
}

void TakesFileAfterWrite::Release()
{
    // Set first so that counting stops even when the connection is already closed and the hooks
    // cannot be removed.
    m_done = true;
    if (m_database && m_database->isOpen()) {
        sqlite3* db = m_database->connection().handle();
        sqlite3_commit_hook(db, nullptr, nullptr);
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
    }
    m_lock.reset();
}

int TakesFileAfterWrite::onCommit(void* self)
{
    static_cast<TakesFileAfterWrite*>(self)->m_committed = true;
    return 0; // the commit goes on
}

int TakesFileAfterWrite::onStatement(unsigned type, void* self, void* statement, void* sql)
{
    auto* t = static_cast<TakesFileAfterWrite*>(self);
    if (type != SQLITE_TRACE_STMT || t->m_done || !t->m_committed || t->m_lock)
        return 0;
    auto* st = static_cast<sqlite3_stmt*>(statement);
    sqlite3* db = sqlite3_db_handle(st);
    // Only where the program holds nothing of the file can another program take it.
    if (sqlite3_txn_state(db, nullptr) != SQLITE_TXN_NONE || !sqlite3_stmt_readonly(st)
        || isTransactionControl(static_cast<const char*>(sql)))
        return 0;
    // With nthRead 2, the second qualifying read makes m_reads 2, and the lock is taken before
    // that statement runs; from then on, m_lock ends every later call early.
    if (++t->m_reads == t->m_nth)
        t->m_lock = std::make_unique<WriteLock>(t->m_path, true);
    return 0;
}
