/*
 * Runs a second writer on its own thread. The constructor opens a read-write connection that waits
 * DBEngine::LockWait for locks, creates its table and starts run. run commits one row, records the
 * time and the result, then pauses 10 ms, until stop sets the flag and joins. The counters are
 * atomics, read from the benchmark thread while run writes them.
 */
#include "SavingProgram.h"

#include "platform/db/DBEngine.h"

#include <QFile>
#include <sqlite3.h>

#include <chrono>

namespace {

constexpr auto Pause = std::chrono::milliseconds(10);

} // namespace

SavingProgram::SavingProgram(const QString& path)
{
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr)
        != SQLITE_OK)
        return;
    sqlite3_busy_timeout(m_db, DBEngine::LockWait());
    sqlite3_exec(m_db, "PRAGMA journal_mode=PERSIST; PRAGMA synchronous=FULL; CREATE TABLE IF NOT EXISTS BenchSaves (Saved INTEGER)",
                 nullptr, nullptr, nullptr);
    m_thread = std::thread([this] { run(); });
}

SavingProgram::~SavingProgram()
{
    stop();
    sqlite3_close_v2(m_db);
}

void SavingProgram::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void SavingProgram::run()
{
    while (!m_stop) {
        const auto start = std::chrono::steady_clock::now();
        const int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE; INSERT INTO BenchSaves (Saved) VALUES (1); COMMIT", nullptr,
                                    nullptr, nullptr);
        const double waited =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // A failure after BEGIN leaves the transaction open; rolling back returns to autocommit so
        // the next loop can BEGIN again.
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        ++m_saves;
        if (rc != SQLITE_OK)
            ++m_refused;
        if (waited > m_longestWaitMs)
            m_longestWaitMs = waited;
        std::this_thread::sleep_for(Pause);
    }
}
