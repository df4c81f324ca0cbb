/*
 * Keeps cleanups in a function-local list and runs them after the benchmarks, newest first, then
 * empties the list, so a second run does nothing.
 */
#include "BenchMainGui.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <vector>

namespace {
std::vector<std::function<void()>>& cleanups()
{
    static std::vector<std::function<void()>> c;
    return c;
}
} // namespace

void BenchMain::atEnd(std::function<void()> cleanup)
{
    cleanups().push_back(std::move(cleanup));
}

void BenchMain::offscreenUnlessChosen()
{
    // A platform already chosen stays; only an unset or empty variable becomes offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void BenchMain::runAtEnd()
{
    for (auto it = cleanups().rbegin(); it != cleanups().rend(); ++it)
        (*it)();
    cleanups().clear();
}

int BenchMain::runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    runAtEnd();
    return 0;
}
