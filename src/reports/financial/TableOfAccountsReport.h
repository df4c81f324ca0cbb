#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

#include <QString>

// The chart of accounts as a list of number and name. By number (sortOption 1) the account
// that opens each group is its heading, not a row, and options.pageBreaks puts each group on a
// page of its own; by name it is one plain list. options.dateTo shows in the title only.
class TableOfAccountsReport
{
public:
    // The finished printout; database errors are passed on.
    static ReportResult Print(const ReportOptions& options);
};
