#pragma once

#include <functional>

class frmReport;

namespace benchmark {
class State;
}

namespace PreviewRun {

// Runs the report from its start to a finished preview in every iteration; counts the pages the
// preview shows and the peak memory.
void Measure(benchmark::State& state, const std::function<void(frmReport&)>& report);

} // namespace PreviewRun
