#include "BenchMainGui.h"

#include <QGuiApplication>

// Shared main of the benchmarks that lay out pages and show no window: a QGuiApplication for
// the fonts, and no Widgets.
int main(int argc, char** argv)
{
    BenchMain::offscreenUnlessChosen();
    QGuiApplication app(argc, argv);
    return BenchMain::runBenchmarks(argc, argv);
}
