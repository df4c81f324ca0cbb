#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// A plain SQLite connection on a database file of ours, for the baselines beside the engine, with
// the engine's text collation and functions, cache, sort threads, journal and syncs.
namespace RawSqlite {

// A file opened for writing is made when it is missing.
sqlite3* Open(const QString& path, bool readOnly);
// Runs statements without rows; false (and the error on stderr) when one fails.
bool Exec(sqlite3* db, const char* sql);

// A second connection to the program's open database (MainDatabase), read-only unless asked,
// with the engine's own functions and collation, for statements as the engine translates them.
sqlite3* OpenMainDatabase(bool readOnly = true);
// The engine's translation of a statement, our aggregates swapped for SQLite's own: Last for
// max, First for min, the exact sum for sum.
QByteArray EngineSql(const QString& sql);
void BindText(sqlite3_stmt* st, int index, const QByteArray& text);

// A prepared statement; a failure is thrown as std::runtime_error.
sqlite3_stmt* prepare(sqlite3* db, const char* sql);
// Runs the statement to its first row or its end and resets it; a failure is thrown.
void step(sqlite3* db, sqlite3_stmt* stmt);
// Steps through every row reading every column as text, resets the statement and returns the
// row count.
long drain(sqlite3_stmt* stmt);

} // namespace RawSqlite
