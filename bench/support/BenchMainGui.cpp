#include "BenchMainGui.h"

#include <QApplication>

// Shared main of the benchmarks that need a QApplication.
int main(int argc, char** argv)
{
    BenchMain::offscreenUnlessChosen();
    QApplication app(argc, argv);
    return BenchMain::runBenchmarks(argc, argv);
}
