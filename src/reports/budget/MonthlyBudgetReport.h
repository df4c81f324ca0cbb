#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"


// The current financial year's budget of every income and expenditure account, the year and
// the twelve months, under its group with the group's total, and the grand total. Reads no
// option: the page-break box the menu offers for it is not read. Landscape.
class MonthlyBudgetReport
{
public:
    static ReportResult Print(const ReportOptions& options);
};
