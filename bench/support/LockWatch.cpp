/*
 * Times the connection's lock holds by hooking SQLite's profile trace. After each statement,
 * statementEnded reads the main schema's transaction state and feeds two Hold trackers, one for
 * the write lock and one for any lock. Each tracker turns a run of statements that hold the lock
 * into one timed hold.
 */
#include "LockWatch.h"

#include <sqlite3.h>

LockWatch::LockWatch(sqlite3* db) : m_db(db)
{
    sqlite3_trace_v2(
        m_db, SQLITE_TRACE_PROFILE,
        [](unsigned, void* context, void*, void* nanoseconds) {
            static_cast<LockWatch*>(context)->statementEnded(*static_cast<sqlite3_int64*>(nanoseconds));
            return 0;
        },
        this);
}

LockWatch::~LockWatch()
{
    sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
}

void LockWatch::statementEnded(long long nanoseconds)
{
    const Clock::time_point now = Clock::now();
    // The profile callback gives only the statement's run time, so its start is worked back from
    // now.
    const Clock::time_point start = now - std::chrono::nanoseconds(nanoseconds);
    const int state = sqlite3_txn_state(m_db, "main");
    m_write.seen(state == SQLITE_TXN_WRITE, start, now);
    m_any.seen(state != SQLITE_TXN_NONE, start, now);
}

void LockWatch::Hold::seen(bool holds, Clock::time_point statementStart, Clock::time_point now)
{
    if (holds && !holding) {
        holding = true;
        since = statementStart;
    } else if (!holds && holding) {
        holding = false;
        held += now - since;
        if (now - since > longest)
            longest = now - since;
    }
}

double LockWatch::Hold::heldMs() const
{
    return std::chrono::duration<double, std::milli>(held).count();
}

double LockWatch::Hold::longestMs() const
{
    return std::chrono::duration<double, std::milli>(longest).count();
}
