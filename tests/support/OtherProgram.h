#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class Database;
struct sqlite3;

// Another program that uses the open database's file through a connection of its own (SQLite's,
// as another copy of the program would hold it) and never waits for a lock: what it could not
// do, it keeps the reason of. It adds a table of its own to the database's file.
class OtherProgram
{
public:
    explicit OtherProgram(Database& database);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Saves a row at once.
    void save();
    // Begins a save (takes the write lock and writes its row) and gives it up: all a save can
    // do while this program only reads, as a reader keeps any commit waiting.
    void beginSave();
    // The reasons of the saves that could not be made, in order.
    QStringList refused() const { return m_refused; }

private:
    void refuse();

    sqlite3* m_db = nullptr;
    QStringList m_refused;
};

// While alive, every statement the database's connection starts is first handed to `seen` as
// its SQLite text, so a test can act while a run reads.
class StatementWatch
{
public:
    StatementWatch(Database& database, std::function<void(const QString& sql)> seen);
    ~StatementWatch();
    StatementWatch(const StatementWatch&) = delete;
    StatementWatch& operator=(const StatementWatch&) = delete;

private:
    sqlite3* m_db = nullptr;
    std::function<void(const QString&)> m_seen;
};

// Another program that holds the write lock of the database's file from now on and, the first
// time the database's connection waits for a lock, runs `sql` (SQLite's text), commits and lets
// go: what the connection does after its wait meets what the other program committed, as when
// two programs start at once. Nothing is committed when the connection never waits.
class CommitsWhileWaited
{
public:
    CommitsWhileWaited(Database& database, QByteArray sql);
    ~CommitsWhileWaited();
    CommitsWhileWaited(const CommitsWhileWaited&) = delete;
    CommitsWhileWaited& operator=(const CommitsWhileWaited&) = delete;

    bool committed() const { return m_committed; }

private:
    void commit();

    sqlite3* m_waiter = nullptr;
    sqlite3* m_db = nullptr;
    QByteArray m_sql;
    bool m_committed = false;
};
