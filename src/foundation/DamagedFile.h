#pragma once

#include <QString>

struct DaoError;

namespace modCommon {

// For a place that hands the engine's errors back as its own refusal (a lock, a full disk, a
// duplicate key, a record gone): a damaged file (DaoErrorKinds::IsDamage) ends the program
// through FatalError here as everywhere else, never offered as something to try again. Any
// other error returns.
void EndIfDamaged(const QString& ProcName, const DaoError& error);

} // namespace modCommon
