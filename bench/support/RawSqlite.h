#pragma once

#include <QString>

struct sqlite3;

// A plain SQLite connection on a database file of ours, for the baselines beside the engine:
// the program's text collation stands in as case-insensitive ASCII.
namespace RawSqlite {

sqlite3* Open(const QString& path, bool readOnly);
// Runs statements without rows; false (and the error on stderr) when one fails.
bool Exec(sqlite3* db, const char* sql);

} // namespace RawSqlite
