#pragma once

#include <chrono>

struct sqlite3;

// While alive, times how long the connection holds the file's write lock: from the start of
// the statement that took it (BEGIN IMMEDIATE, or the first write of a deferred transaction) to
// the end of the one that let it go. Another program's save waits that long. A write made
// outside a transaction, which takes and lets go of the lock within its statement, is not seen.
class WriteLockWatch
{
public:
    explicit WriteLockWatch(sqlite3* db);
    ~WriteLockWatch();
    WriteLockWatch(const WriteLockWatch&) = delete;
    WriteLockWatch& operator=(const WriteLockWatch&) = delete;

    // Everything held so far, and the longest single hold, in milliseconds.
    double heldMs() const;
    double longestMs() const;
    // How many times the lock was taken and let go.
    int holds() const { return m_holds; }

private:
    using Clock = std::chrono::steady_clock;
    void statementEnded(long long nanoseconds);

    sqlite3* m_db;
    bool m_holding = false;
    Clock::time_point m_since;
    Clock::duration m_held{};
    Clock::duration m_longest{};
    int m_holds = 0;
};
