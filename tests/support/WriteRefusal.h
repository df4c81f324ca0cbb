#pragma once

#include <QString>
#include <memory>
#include <ostream>

// What keeps a save from the file while the file stays sound: another program holding it past
// the lock wait (WriteLock), or a disk without room (FileSizeLimit). A test runs its save once
// under each and expects the same refusal: the engine's message, nothing stored, the program
// and the window going on.
struct WriteRefusal
{
    const char* name;
    // Holds the cause while the handle lives.
    std::shared_ptr<void> (*start)(const QString& databasePath);
    // A text the engine's message for it holds.
    const char* shown;
};

// Both causes, for a table of cases: INSTANTIATE_TEST_SUITE_P(..., ValuesIn(WriteRefusals), CaseName()).
extern const WriteRefusal WriteRefusals[2];

void PrintTo(const WriteRefusal& refusal, std::ostream* out);
