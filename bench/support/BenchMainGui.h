#pragma once

#include <functional>

// The shared benchmark main runs these after the benchmarks, while the QApplication still
// lives: windows and databases a benchmark kept must go before it. Programs with a main of their
// own (over the shared books) call the same two around their work.
namespace BenchMain {
void atEnd(std::function<void()> cleanup);
// Offscreen unless a platform was chosen; before the QApplication is made.
void offscreenUnlessChosen();
// Runs what atEnd was given, last kept first gone.
void runAtEnd();
// The shared mains' work once their application lives: the benchmarks the command line names,
// then runAtEnd.
int runBenchmarks(int argc, char** argv);
}
