#include "PrintoutRun.h"

#include "BooksGenerator.h"

#include <benchmark/benchmark.h>

namespace PrintoutRun {

void Measure(benchmark::State& state, const std::function<ReportResult()>& report)
{
    int pages = 0;
    for (auto _ : state) {
        const ReportResult result = report();
        pages = result.hasDocument() ? result.document().pageCount() : 0;
    }
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = BooksGenerator::PeakMemoryMb();
}

} // namespace PrintoutRun
