#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

#include "platform/format/Currency.h"

#include <QString>


// How the year goes against the budget, per income and expenditure account under its group:
// the work date's month, the financial year to the work date, the budget to the work date's
// month, budget minus actual and the year's budget; each group closes with its totals and the
// report with the incomes, expenses and their net. Reads options.summary (group totals only)
// and options.pageBreaks (a new page after each group); the periods come from the work date.
class BudgetSummaryReport
{
public:
    static ReportResult Print(const ReportOptions& options);

    // Every account that is not a group header, with its group number, in account number order.
    static QString AccountsSql();
    // Per account with lines in the work date's month or the year to the work date, the sum of
    // its lines in each of the two periods (MonthTotal, YearTotal).
    static QString MovementSql();
};
