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

// While alive, the disk reads a database file's header (its first 100 bytes) and fails every
// other read of the file: a file that opens and then cannot give a page. Like UnreadableTables,
// after UnreadableTables::Install and for the connections opened after it.
class UnreadablePages
{
public:
    UnreadablePages(const QString& path, UnreadableTables::Failure failure);
    ~UnreadablePages();
    UnreadablePages(const UnreadablePages&) = delete;
    UnreadablePages& operator=(const UnreadablePages&) = delete;
};

// While alive, the disk fails the reads of SQLite's temporary files (a sort spilled to disk) made
// on any thread but the one that made this: those of SQLite's own sorter threads. Like
// UnreadableTables, after UnreadableTables::Install.
class UnreadableSorterFiles
{
public:
    explicit UnreadableSorterFiles(UnreadableTables::Failure failure);
    ~UnreadableSorterFiles();
    UnreadableSorterFiles(const UnreadableSorterFiles&) = delete;
    UnreadableSorterFiles& operator=(const UnreadableSorterFiles&) = delete;
    // How many reads were failed so far.
    int failed() const;
};

// Overwrites the first page of a table of a database file with bytes no page holds: a file
// really damaged there, which the engine tells as unrecognised (3343). The file may be open: as
// after another program's commit, its connections read it afresh at their next read.
void DamageTable(const QString& path, const char* table);
