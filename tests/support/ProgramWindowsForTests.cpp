#include "foundation/forms/ProgramWindows.h"

// The tests of windows run with the program's box windows and amount-field warning, as the
// program does after start-up; a test that scripts a box replaces its window for a while.
namespace {
[[maybe_unused]] const bool installed = [] {
    InstallProgramWindows();
    return true;
}();
} // namespace
