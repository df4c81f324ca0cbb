#pragma once

#include <QString>

// One running copy of the program per user session: a lock file in the user's runtime folder.
namespace SingleInstance {

// Takes the lock for the life of the process; false when another copy holds it.
bool Acquire();
// Gives the lock back (tests, and a process that ends some other way need not call it).
void Release();
// For tests: the folder of the lock file; empty restores the runtime folder.
void SetLockFolder(const QString& folder);
QString LockFilePath();

} // namespace SingleInstance
