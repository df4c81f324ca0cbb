#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

#include <QString>

// The ward income statement: per ward (the ward on the transaction), what each income and
// expenditure account received in each month of the period, with ward and grand totals. Its
// grouping is stored as the query qrySum, replaced at every run and left behind; the
// replacement and the document commit together once the document is complete, so a failed run
// leaves the previous qrySum. The figures are read as sums per ward, account and calendar
// month, in the statement's order, and laid out as they are read.
class WardIncomeReport
{
public:
    // The finished printout; database errors are passed on.
    static ReportResult Print(const ReportOptions& options);

    // The stored text of qrySum for a period and ward filter (the pattern is the filter and "*").
    static QString GroupingSql(const QDate& from, const QDate& to, const QString& filter);
    // The grouped statement of the sums per ward, account and calendar month (MonthNo), with the
    // account's name, ordered by ward and account: what WardIncomeSums reads for Print, which
    // no longer runs it. Parameters: the two dates and the ward pattern (the filter and "*").
    static QString MonthsSql();
};
