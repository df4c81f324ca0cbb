#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

#include <QString>

// The member contribution statement: for every picked member (Members.Pick), by ward and name,
// what the member gave to each income-and-expenditure account in each financial month of the
// period, optionally beside the member's pledges of the current year and the difference, and
// a total block. Options read: the dates, summary (only members with pledges), level (only
// members with contributions), summary2 (show pledges) and pageBreaks (a member a page).
// Landscape. Reads the database, writes nothing; picking is the caller's.
class MemberStatementReport
{
public:
    // The finished printout, also when nobody is picked; database errors are passed on.
    static ReportResult Print(const ReportOptions& options);

    // The statements, in the order they run per member. Parameters: the member number; then the
    // two dates for the monthly sums.
    static QString MembersSql();
    static QString PledgesSql();
    static QString MonthlySumsSql();
};
