#include "BenchMainGui.h"

#include <QApplication>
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

// Shared main of the benchmarks that need a QApplication: offscreen unless a platform was chosen.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Last kept, first gone.
    for (auto it = cleanups().rbegin(); it != cleanups().rend(); ++it)
        (*it)();
    return 0;
}
