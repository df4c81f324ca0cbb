#pragma once

#include <QString>

struct sqlite3;

// While alive, a second connection (SQLite's own, as another program would hold it) keeps the
// write lock of a database file, and the engine waits only briefly for locks, so a statement
// that needs the lock fails at once with 3260 instead of after the usual wait. With readersToo
// the other connection holds the file exclusively, as while it commits: reads fail as well.
class WriteLock
{
public:
    explicit WriteLock(const QString& path, bool readersToo = false);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    sqlite3* m_db = nullptr;
    int m_savedWait = 0;
};
