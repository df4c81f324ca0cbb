#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

#include <QString>

// Ward incomes against promises: per ward stored on the transactions and per member, what the
// member gave to each chosen income-and-expenditure account in the range beside the pledge of
// the financial months the range touches, member and ward totals, and a summary page of
// contributors against members per ward. Options read: the accounts, the dates, summary (one
// row per member) and pageBreaks (a ward a page). Reads the database, writes nothing; the
// pledges are read once and the contributions laid out as they are read.
class WardIncomesReport
{
public:
    // Refuses, with its message and no document, when no account is chosen or a date lies
    // outside the current financial year; else the finished printout.
    static ReportResult Print(const ReportOptions& options);

    // Parameters: the chosen account numbers, then the two dates; with leftOut, the accounts
    // of the kind that were not chosen instead (the same lines when most are chosen).
    static QString ContributionsSql(int accounts, bool leftOut = false);
    // The income-and-expenditure accounts not among the chosen ones (the parameters).
    static QString LeftOutSql(int accounts);
    // Every pledge of the current year (MemberNo, AccNo and the months M1 to M12); no parameters.
    static QString PledgesSql();
    // The members of each present ward; no parameters.
    static QString WardMembersSql();
    // Each ward stored on the transactions of the range with each member number on them;
    // parameters: the two dates.
    static QString WardContributorsSql();
};
