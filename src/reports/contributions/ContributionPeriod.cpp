/*
 * Keeps a contribution report's date range and works out, at construction, the financial month
 * positions of its first and last dates. CheckInThisYear tests both dates against the current
 * financial year. PledgeOf adds a pledge row's month fields over that span. For example, with
 * prefix "M" and positions 3 to 5, it reads M3, M4 and M5.
 */
#include "reports/contributions/ContributionPeriod.h"

#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

ContributionPeriod::ContributionPeriod(const ReportOptions& options)
    : m_from(options.dateFrom), m_to(options.dateTo), m_first(WorkCalendar.MonthOrdinal(options.dateFrom.month())),
      m_last(WorkCalendar.MonthOrdinal(options.dateTo.month()))
{
}

bool ContributionPeriod::CheckInThisYear() const
{
    const QDate start = WorkCalendar.StartOfThisYear();
    const QDate end = WorkCalendar.EndOfThisYear();
    const auto inYear = [&](const QDate& d) { return d >= start && d <= end; };
    return inYear(m_from) && inYear(m_to);
}

ReportResult ContributionPeriod::NotInThisYear()
{
    return ReportResult::Message(
        txt(QStringLiteral("Verslagdatums moet in huidige fin jaar val|Report dates must be in current fin year")),
        BoxCodes::Exclamation);
}

Currency ContributionPeriod::PledgeOf(const std::shared_ptr<Recordset>& pledge, const QString& prefix) const
{
    Currency sum;
    // With no row, there are no fields to read.
    if (pledge->Eof())
        return sum;
    // A first position past the last leaves the loop empty, and the sum stays zero.
    for (int m = m_first; m <= m_last; ++m)
        sum += pledge->Fields(prefix + QString::number(m)).asCurrency();
    return sum;
}
