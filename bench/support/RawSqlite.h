#pragma once

struct sqlite3;
struct sqlite3_stmt;

// The baselines' plain SQLite: statements prepared and stepped through the C API, failures
// thrown as std::runtime_error.
namespace RawSqlite {

sqlite3_stmt* prepare(sqlite3* db, const char* sql);
// Runs the statement to its first row or its end and resets it.
void step(sqlite3* db, sqlite3_stmt* stmt);
// A second connection to a file of the engine: its text columns name the engine's collation,
// for which a plain caseless one stands in.
sqlite3* openEngineFile(const char* path);

} // namespace RawSqlite
