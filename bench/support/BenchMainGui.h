#pragma once

#include <functional>

// The shared benchmark main runs these after the benchmarks, while the QApplication still
// lives: windows and databases a benchmark kept must go before it.
namespace BenchMain {
void atEnd(std::function<void()> cleanup);
}
