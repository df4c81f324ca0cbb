#pragma once

#include "foundation/printout/ReportResult.h"

#include <functional>

// Where a record class hands a finished printout to be shown, modally, in the print preview (a
// receipt after its save). The preview is a window above the record classes; the program sets it
// at start-up (frmReport::InstallPreview), and without it nothing is shown.
namespace PrintoutPreview {

using Window = std::function<void(PrintedReport)>;
void setWindow(Window window);
// Returns when the preview is closed.
void Show(PrintedReport printed);

} // namespace PrintoutPreview
