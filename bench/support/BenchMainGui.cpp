#include "BenchMainGui.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// Shared main of the benchmarks that need a QApplication.
int main(int argc, char** argv)
{
    BenchMain::offscreenUnlessChosen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchMain::runAtEnd();
    return 0;
}
