#pragma once

#include <QString>
#include <QStringList>

// While alive, the disk cannot read the pages of the given tables (their indexes included) in a
// database file: SQLite reports the read as an I/O error, which the engine gives as 3043. The
// rest of the file reads as before, so a window meets the error at the step that reads those
// tables. It works on the connections opened after Install(), which puts a pass-through layer
// between SQLite and the disk for the rest of the process.
class UnreadableTables
{
public:
    // Before the database under test is opened.
    static void Install();

    UnreadableTables(const QString& path, const QStringList& tables);
    ~UnreadableTables();
    UnreadableTables(const UnreadableTables&) = delete;
    UnreadableTables& operator=(const UnreadableTables&) = delete;
};
