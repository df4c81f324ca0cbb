#include "foundation/forms/ProgramWindows.h"
#include "foundation/preview/frmReport.h"

// The tests of windows run with the program's box windows, amount-field warning and print
// preview, as the program does after start-up; a test that scripts the dialogue replaces the
// windows for a while.
namespace {
[[maybe_unused]] const bool installed = [] {
    InstallProgramWindows();
    frmReport::InstallPreview();
    return true;
}();
} // namespace
