#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

#include <QString>


// The actual movement of every income and expenditure account in each month of the work
// date's financial year, with the year total, under its group; optional budget rows
// (options.level) and budget-minus-actual rows (options.summary) under each account, group and
// grand total; options.pageBreaks starts a new page after each printed group. The cumulative
// form shows each month as the running sum from the year's first month, for the actuals and
// the budgets alike. Landscape.
class BudgetMonthReport
{
public:
    static ReportResult Print(const ReportOptions& options, bool cumulative);

    // One row per account of the type and calendar month with lines in the financial year, with
    // the account's group number, in account number order; one parameter, the account type.
    static QString MovementSql();
};
