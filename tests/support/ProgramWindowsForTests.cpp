#include "foundation/forms/ProgramWindows.h"
#include "foundation/preview/frmReport.h"

// The tests of windows run with the program's box windows, amount-field warning and print
// preview, as the program does after start-up. Each test runs with the guard of
// ScriptedDialogue.h over the box windows: a box no script answers fails the test instead of
// waiting in its window; a test that drives the real box windows holds a RealBoxWindows.
namespace {
[[maybe_unused]] const bool installed = [] {
    InstallProgramWindows();
    frmReport::InstallPreview();
    return true;
}();
} // namespace
