/*
 * Builds the two causes, a WriteLock on the database or a FileSizeLimit of 0, each paired with a
 * text the engine's message should hold; PrintTo gives cases their names.
 */
#include "WriteRefusal.h"

#include "FileSizeLimit.h"
#include "WriteLock.h"

const WriteRefusal WriteRefusals[2] = {
    {"Locked", [](const QString& path) -> std::shared_ptr<void> { return std::make_shared<WriteLock>(path); }, "locked"},
    // Not even the journal's header fits.
    {"DiskFull", [](const QString&) -> std::shared_ptr<void> { return std::make_shared<FileSizeLimit>(0); },
     "Disk or network error."},
};

void PrintTo(const WriteRefusal& refusal, std::ostream* out)
{
    *out << refusal.name;
}
