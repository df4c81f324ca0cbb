#pragma once

#include <QString>
#include <QStringList>

// While alive, the disk cannot read the pages of the given tables (their indexes included) in a
// database file, which the engine gives as 3043. The rest of the file reads as before, so a
// window meets the error at the step that reads those tables. It works on the connections
// opened after Install(), which puts a pass-through layer between SQLite and the disk for the
// rest of the process.
class UnreadableTables
{
public:
    // How the failed read reaches SQLite.
    enum class Failure {
        // An I/O error (SQLITE_IOERR_READ), as the system's layer gives a read that failed with
        // most errors (ETIMEDOUT among them).
        IoError,
        // As the system's layer gives a read that failed with EIO, what a failed disk or
        // network read gives: SQLITE_IOERR_CORRUPTFS, which SQLite reports as a damaged file.
        Eio,
    };

    // Before the database under test is opened.
    static void Install();

    UnreadableTables(const QString& path, const QStringList& tables, Failure failure = Failure::IoError);
    ~UnreadableTables();
    UnreadableTables(const UnreadableTables&) = delete;
    UnreadableTables& operator=(const UnreadableTables&) = delete;
};
