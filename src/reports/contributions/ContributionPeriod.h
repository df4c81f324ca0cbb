#pragma once

#include "foundation/printout/ReportResult.h"
#include "platform/format/Currency.h"
#include "reports/ReportOptions.h"

#include <memory>

class Recordset;

// What the contribution reports share about their range: it must lie in the current financial
// year, and it touches the financial months from that of the first date to that of the last,
// whose pledges they add up.
class ContributionPeriod
{
public:
    explicit ContributionPeriod(const ReportOptions& options);

    // Both dates inside the current financial year (limits included).
    bool CheckInThisYear() const;
    // The warning a report gives instead when they are not.
    static ReportResult NotInThisYear();

    // Positions 1 to 12 in the financial year of the first and the last date's month.
    int FirstMonth() const { return m_first; }
    int LastMonth() const { return m_last; }

    // The sum of the current row's fields prefix & FirstMonth() to prefix & LastMonth(),
    // Null counting as nothing; 0 when the recordset has no row.
    Currency PledgeOf(const std::shared_ptr<Recordset>& pledge, const QString& prefix) const;

private:
    QDate m_from;
    QDate m_to;
    int m_first;
    int m_last;
};
