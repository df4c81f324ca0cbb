#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

#include <QString>

// The ward income statement: per ward (the ward on the transaction), what each income and
// expenditure account received in each month of the period, with ward and grand totals. Its
// grouping is stored as the query qrySum, replaced at every run and left behind. The figures are
// read as sums per ward, account and calendar month, in the statement's order, under one read
// transaction; then qrySum is replaced in a short transaction of its own (a run that cannot
// read the figures leaves the previous qrySum), and the pages are laid out holding no lock.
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
