#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

#include <QString>

// The income and expenditure statement over a period (options.dateFrom to options.dateTo, both
// inclusive): the net movement of each account, debits under expenditure and credits under
// income, then the grand totals, the surplus or shortfall that balances them and the balanced
// totals. sortOption 1 orders by amount (largest debit first), 2 by account number with a
// heading and sub total per account group, 3 by department and account number with department
// and group headings and totals. Reads the database, writes nothing.
class IncomeStatementReport
{
public:
    // The finished printout; database errors are passed on.
    static ReportResult Print(const ReportOptions& options);

    // The statement; its two parameters are the first and the last date of the period.
    static QString StatementSql(int sortOption);
};
