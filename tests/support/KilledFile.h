#pragma once

#include <QString>

class Database;

// What the kill tests check of a database file after killing the program that wrote it.
namespace KilledFile {

// Whether the kill came inside a commit: the rollback journal still holds a live header (a
// finished commit deletes, empties or zeroes it, whichever the journal mode).
bool HotJournal(const QString& path);

// SQLite's own check of the file, "ok" when whole, on the engine's connection: its indexes use the
// engine's text order, which a plain connection does not have.
QString Integrity(Database& db);
// The same on the open books (MainDatabase).
QString Integrity();

} // namespace KilledFile
