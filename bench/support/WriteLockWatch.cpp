/*
 * A profile trace calls statementEnded after each statement, and comparing the write-transaction
 * state with m_holding marks when the write lock is taken and let go. The destructor removes the
 * trace, so the connection must outlive the watch.
 */
#include "WriteLockWatch.h"

#include <sqlite3.h>

WriteLockWatch::WriteLockWatch(sqlite3* db) : m_db(db)
{
    sqlite3_trace_v2(
        m_db, SQLITE_TRACE_PROFILE,
        [](unsigned, void* context, void*, void* nanoseconds) {
            static_cast<WriteLockWatch*>(context)->statementEnded(*static_cast<sqlite3_int64*>(nanoseconds));
            return 0;
        },
        this);
}

WriteLockWatch::~WriteLockWatch()
{
    sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
}

double WriteLockWatch::heldMs() const
{
    return std::chrono::duration<double, std::milli>(m_held).count();
}

double WriteLockWatch::longestMs() const
{
    return std::chrono::duration<double, std::milli>(m_longest).count();
}

void WriteLockWatch::statementEnded(long long nanoseconds)
{
    const Clock::time_point now = Clock::now();
    const bool writing = sqlite3_txn_state(m_db, "main") == SQLITE_TXN_WRITE;
    if (writing && !m_holding) {
        m_holding = true;
        // The hold is backdated by the statement's own run time: a 3 ms statement ending at 100 ms
        // starts the hold at 97 ms.
        m_since = now - std::chrono::nanoseconds(nanoseconds);
    } else if (!writing && m_holding) {
        m_holding = false;
        const Clock::duration held = now - m_since;
        m_held += held;
        if (held > m_longest)
            m_longest = held;
        ++m_holds;
    }
}
