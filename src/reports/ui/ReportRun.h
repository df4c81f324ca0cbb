#pragma once

#include "foundation/printout/ReportResult.h"

#include <functional>

class QWidget;

// Runs one report for a window of the program (the report menu's Print, the export's Finish):
// the window shows the hourglass while it runs, and an error of the report ends nothing. The
// error's number and description are shown (critical, the program title); the report's own
// preview goes unshown, and whatever the report wrote is rolled back by its own transaction
// scope as the error leaves it. Ending the program (a fatal error) is passed on.
namespace ReportRun {

// True when the report ran to its end.
bool Run(QWidget* window, const std::function<void()>& report);
// Runs a report that hands back its result, then shows that result (its message, or its printout
// in the modal preview) once the pointer is back.
void Show(QWidget* window, const std::function<ReportResult()>& report);

} // namespace ReportRun
