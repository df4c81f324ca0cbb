#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

#include <QString>

// Members without contributions: the members with no transaction at all dated in the range, by
// present ward and name, each with their pledges of the current year for the financial months
// the range touches, and the total of those pledges. Options read: the dates, summary (only
// members with a pledge of the current year) and pageBreaks (a ward a page). Reads the
// database, writes nothing.
class NoContributionsReport
{
public:
    // Refuses, with its message and no document, when a date lies outside the current
    // financial year; else the finished printout.
    static ReportResult Print(const ReportOptions& options);

    // Parameters: the two dates.
    static QString MembersSql(bool onlyWithPledges);
    // Parameters: the member number.
    static QString PledgeSql();
};
