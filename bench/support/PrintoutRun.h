#pragma once

#include "foundation/printout/ReportResult.h"

#include <functional>

namespace benchmark {
class State;
}

namespace PrintoutRun {

// Runs the report from its start to its finished printout in every iteration; counts the pages
// of the printout and the peak memory.
void Measure(benchmark::State& state, const std::function<ReportResult()>& report);

} // namespace PrintoutRun
