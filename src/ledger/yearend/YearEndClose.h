#pragma once

#include "foundation/Outcome.h"

#include <QDate>
#include <QString>

// The year-end close without its window: the copy's name, the exclusive reopen with the copy,
// and the close itself on the program's open database.
namespace YearEndClose {

// The account that receives the year's income-and-expenditure result.
inline constexpr const char* RootAccount = "001.000";

// The usual name of the copy made before a close on that date: the database path without its
// last four characters, "_", the date as YYYYMMDD and ".mdb".
QString YearEndCopy(const QString& databasePath, const QDate& yearEnd);

// The name for a new copy before a close on that date: YearEndCopy, or, when a file of that
// name is there already (an earlier close on that date, books closed again after a restore, a
// close that failed), the same with "_2", "_3", ... before ".mdb". An earlier copy may be the
// only one of the books as they were; it is never replaced.
QString NewYearEndCopy(const QString& databasePath, const QDate& yearEnd);

// Whether a close on that date, or on a later one, has been committed: every close posts the
// root account an opening balance (type "S", status "R") dated the day after its date, in the
// same commit as the rest of the close. Engine errors go to the caller.
bool AlreadyClosed(const QDate& yearEnd);

// A copy that could not be written; reason names the file and the system's cause.
struct CopyFailed
{
    QString reason;
};

// Closes MainDatabase, opens the file exclusively (which fails while any other connection has
// it), copies it under NewYearEndCopy while that exclusive open keeps every writer (and every
// other close) out, and keeps that connection as the new MainDatabase. Returns the copy's
// path. Raises DaoError when the file cannot be had alone, CopyFailed when the copy cannot be
// written (no file is left under its name then); either way MainDatabase is gone.
QString ReopenExclusively(const QString& databasePath, const QDate& yearEnd);

// A copy of a closed or exclusively held file, whole or not at all, with the access rights of
// the file. Raises CopyFailed when it fails; what stood under `to` (nothing, for a new name)
// stays as it was then.
void CopyDatabaseFile(const QString& from, const QString& to);

// What a close came to. A close that stopped on a database error carries the engine's text for
// the window to show; one stopped by a transaction that could not be saved has no text, and
// refused holds what the transaction record said, for the window to show.
struct Result
{
    bool closed = false;
    QString error;
    Outcome refused;

    explicit operator bool() const { return closed; }
};

// Replaces every transaction up to yearEnd by one opening balance per balance-sheet account
// dated the next day, the year's result carried into the root account, all in one database
// transaction. Closed once committed; on any failure the whole close is rolled back. Shows
// nothing of its own.
Result Close(const QDate& yearEnd);

} // namespace YearEndClose
