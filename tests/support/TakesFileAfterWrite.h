#pragma once

#include <QString>
#include <memory>

class Database;
class WriteLock;

// Another program that takes the file the moment the program's own write has gone through: from
// the program's next commit on, it counts the reads the program starts while it holds nothing of
// the file (no read or write transaction open, so another program can slip in) and takes the file
// exclusively (BEGIN EXCLUSIVE) just before the nth of them. That read and every read after it are
// refused as held until Release(). The engine's lock wait is short meanwhile.
class TakesFileAfterWrite
{
public:
    TakesFileAfterWrite(const std::shared_ptr<Database>& database, int nthRead);
    ~TakesFileAfterWrite();
    TakesFileAfterWrite(const TakesFileAfterWrite&) = delete;
    TakesFileAfterWrite& operator=(const TakesFileAfterWrite&) = delete;

    // Whether a commit was seen, and whether the file was taken.
    bool Committed() const { return m_committed; }
    bool Taken() const { return m_lock != nullptr; }
    // The reads counted since the commit.
    int Reads() const { return m_reads; }
    // Lets go of the file and stops counting.
    void Release();

private:
    static int onCommit(void* self);
    static int onStatement(unsigned type, void* self, void* statement, void* sql);

    std::shared_ptr<Database> m_database;
    QString m_path;
    int m_nth;
    bool m_committed = false;
    bool m_done = false;
    int m_reads = 0;
    std::unique_ptr<WriteLock> m_lock;
};
