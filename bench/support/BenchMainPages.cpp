#include "BenchMainGui.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

// Shared main of the benchmarks that lay out pages and show no window: a QGuiApplication for
// the fonts, and no Widgets.
int main(int argc, char** argv)
{
    BenchMain::offscreenUnlessChosen();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchMain::runAtEnd();
    return 0;
}
