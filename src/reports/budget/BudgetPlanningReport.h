#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"


// The budgets of the previous, current and next financial year side by side for every
// budgeted account under a group header, income budgets (negative) and expenditure budgets
// in three columns each, all without sign; group and grand totals. options.pageBreaks starts a
// new page after each group. Without any budget it answers with a message and shows nothing.
class BudgetPlanningReport
{
public:
    static ReportResult Print(const ReportOptions& options);
};
