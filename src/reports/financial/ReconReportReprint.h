#pragma once

#include "foundation/printout/ReportResult.h"

#include <QString>

// A reconciliation report saved when a bank reconciliation was printed, shown again as it was
// saved: no title line is added and no page numbers. The file is looked for in the program
// folder, where the reconciliation saves it.
namespace ReconReportReprint {

// An empty name (nothing chosen) gives nothing to show. A file that cannot be read as a saved
// report (gone, damaged, not ours) is an error (75, the renderer's reason).
ReportResult Print(const QString& fileName);

} // namespace ReconReportReprint
