#pragma once

#include <QString>
#include <ostream>

// Without it a failed comparison prints a QString as the bytes of the object. Every test source
// gets this declaration (tests/support/CMakeLists.txt), so gtest finds it wherever it prints one.
void PrintTo(const QString& text, std::ostream* out);
