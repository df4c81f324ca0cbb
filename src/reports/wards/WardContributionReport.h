#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

// The ward contribution statement: for the first selected account and the current financial
// year, every member's gifts per month grouped by ward, with the member's pledge row when
// options.level is 1, and after each ward its totals (gifts, and pledges and the difference).
// Rows without a ward form a group of their own. Reads the database, writes nothing.
class WardContributionReport
{
public:
    // The finished printout, or "No accounts selected" without a selected account; database
    // errors are passed on.
    static ReportResult Print(const ReportOptions& options);

    // The cross-tab; its parameters are the account, the first and last month of the year
    // ("YYYYMM") and the ward pattern.
    static QString CrossTabSql();
};
