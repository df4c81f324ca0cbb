#pragma once

// The file layer every connection of the engine opens its files through. It hands everything
// to the process's default layer, found at each open, and notes a read the system failed as a
// failed disk does (EIO and the like), on whichever thread SQLite read it (its sorter threads
// included): SQLite's layer gives that read as
// SQLITE_IOERR_CORRUPTFS, which SQLite then reports as a damaged file (plain SQLITE_CORRUPT,
// with no errno kept), though the file's bytes may be sound.
namespace FailedReads {

// The layer's name, for sqlite3_open_v2; registered (not as the default) at the first call.
// Null, and so the default layer, should SQLite refuse it.
const char* Vfs();

// SQLite's code `rc` for a call on this thread that failed, with a damaged file reported after
// a read the system failed during the call (by this thread or by a thread SQLite ran for it)
// given as the I/O error it was. The note is used up.
int Classify(int rc);

// Drops a note a call left unused (its error was never classified), so that it cannot stand
// for a later call's: before each statement.
void Forget();

} // namespace FailedReads
