#pragma once

#include <QString>

#include <atomic>
#include <thread>

struct sqlite3;

// Another program on the same file, on a thread and a connection of its own, saving a row of a
// table of its own every few milliseconds and waiting for the lock as the program does
// (DBEngine::LockWait): how many saves it made, how many were refused for the lock, and its
// longest wait.
class SavingProgram
{
public:
    explicit SavingProgram(const QString& path);
    ~SavingProgram();
    SavingProgram(const SavingProgram&) = delete;
    SavingProgram& operator=(const SavingProgram&) = delete;

    // Stops saving; the counts stay.
    void stop();
    int saves() const { return m_saves; }
    int refused() const { return m_refused; }
    double longestWaitMs() const { return m_longestWaitMs; }

private:
    void run();

    sqlite3* m_db = nullptr;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_saves{0};
    std::atomic<int> m_refused{0};
    std::atomic<double> m_longestWaitMs{0};
    std::thread m_thread;
};
