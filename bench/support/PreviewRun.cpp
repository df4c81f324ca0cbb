/*
 * Builds a fresh frmReport in each iteration; the show hook records the page count, so the counter
 * keeps the last shown preview's count, and the hook is cleared before the counters are set.
 */
#include "PreviewRun.h"

#include "BooksGenerator.h"

#include "foundation/preview/frmReport.h"

#include <benchmark/benchmark.h>

namespace PreviewRun {

void Measure(benchmark::State& state, const std::function<void(frmReport&)>& report)
{
    int pages = 0;
    frmReport::setShowHook([&pages](frmReport& preview, bool) { pages = preview.vp().PageCount(); });
    for (auto _ : state) {
        frmReport preview;
        report(preview);
    }
    frmReport::setShowHook({});
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = BooksGenerator::PeakMemoryMb();
}

} // namespace PreviewRun
