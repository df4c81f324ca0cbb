#pragma once

#include "foundation/Outcome.h"

#include <QString>
#include <functional>

// The register's member import: asks the import's question in the program's box and, on Yes
// only, runs it under the hourglass and shows what it tells.
namespace MemberSync {

void Full();
void Part();
// The same for any run of the import (the member record's too).
void Run(const QString& question, const std::function<Outcome()>& import);

} // namespace MemberSync
