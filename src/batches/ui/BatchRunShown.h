#pragma once

#include "batches/BatchRun.h"

#include <functional>

// What a batch run came to, shown by the window that ran it once the run is over: its messages
// in order, with the run report in its place among them (given to viewer, which returns when
// the user is done with it).
namespace BatchRunShown {

using ReportViewer = std::function<void(PrintedReport)>;

void Show(BatchRun::Result result, const ReportViewer& viewer);

} // namespace BatchRunShown
