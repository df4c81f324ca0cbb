#pragma once

#include <chrono>

struct sqlite3;

// While alive, times how long the connection holds the file's locks, from the start of the
// statement that took one to the end of the one that let it go. While it holds the write lock
// (BEGIN IMMEDIATE, or the first write of a deferred transaction, to the commit) another
// program cannot begin a save; while it holds any lock, a read transaction's included, another
// program's save cannot commit. A lock taken and let go within one statement outside a
// transaction is not seen.
class LockWatch
{
public:
    explicit LockWatch(sqlite3* db);
    ~LockWatch();
    LockWatch(const LockWatch&) = delete;
    LockWatch& operator=(const LockWatch&) = delete;

    // The write lock: everything held so far and the longest single hold, in milliseconds.
    double writeHeldMs() const { return m_write.heldMs(); }
    double longestWriteMs() const { return m_write.longestMs(); }
    // Any lock, the longest single hold in milliseconds.
    double longestAnyMs() const { return m_any.longestMs(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Hold
    {
        bool holding = false;
        Clock::time_point since;
        Clock::duration held{};
        Clock::duration longest{};

        void seen(bool holds, Clock::time_point statementStart, Clock::time_point now);
        double heldMs() const;
        double longestMs() const;
    };
    void statementEnded(long long nanoseconds);

    sqlite3* m_db;
    Hold m_write;
    Hold m_any;
};
