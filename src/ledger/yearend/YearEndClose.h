#pragma once

#include <QDate>
#include <QString>

// The year-end close without its window: the copy's name, the exclusive reopen with the copy,
// and the close itself on the program's open database.
namespace YearEndClose {

// The account that receives the year's income-and-expenditure result.
inline constexpr const char* RootAccount = "001.000";

// The copy made before a close on that date: the database path without its last four
// characters, "_", the date as YYYYMMDD and ".mdb". A close that failed or was cut off leaves
// it behind, so it is no mark of a close; the next attempt writes it anew.
QString YearEndCopy(const QString& databasePath, const QDate& yearEnd);

// Whether a close on that date, or on a later one, has been committed: every close posts the
// root account an opening balance (type "S", status "R") dated the day after its date, in the
// same commit as the rest of the close. Engine errors go to the caller.
bool AlreadyClosed(const QDate& yearEnd);

// Closes MainDatabase, opens the file exclusively (which fails while any other connection has
// it), copies it to copyPath while that exclusive open keeps every writer out, and keeps that
// connection as the new MainDatabase. Raises DaoError when the file cannot be had alone or the
// copy cannot be written; a failed copy leaves no file under copyPath.
void ReopenExclusively(const QString& databasePath, const QString& copyPath);

// A byte copy of a closed or exclusively held file, written under a temporary name and renamed
// only when complete. Raises DaoError when it fails; nothing is left under `to` then.
void CopyDatabaseFile(const QString& from, const QString& to);

// What a close came to. A close that stopped on a database error carries the engine's text for
// the window to show; one stopped by a transaction that could not be saved has no text, as the
// transaction record has told why.
struct Outcome
{
    bool closed = false;
    QString error;

    explicit operator bool() const { return closed; }
};

// Replaces every transaction up to yearEnd by one opening balance per balance-sheet account
// dated the next day, the year's result carried into the root account, all in one database
// transaction. Closed once committed; on any failure the whole close is rolled back. Shows
// nothing of its own.
Outcome Close(const QDate& yearEnd);

} // namespace YearEndClose
