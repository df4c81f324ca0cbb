/*
 * Turns the stored work date and first month of the financial year into period boundaries and Jet
 * SQL conditions. Each month boundary starts from StartOfThisMonth and each year boundary from
 * StartOfThisYear, shifted by whole months, years or a day. The string members wrap those dates
 * with literal and join pairs with range.
 */
#include "foundation/clsDate.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"

#include "platform/db/DaoError.h"

namespace {

// The Jet date literal without the blank that QuoteSqlDate puts after it.
QString literal(const QDate& d)
{
    return modCommon::QuoteSqlDate(d).chopped(1);
}

QString range(const QString& from, const QString& to)
{
    return QStringLiteral("BETWEEN ") + from + QStringLiteral(" AND ") + to;
}

// Calendar months from one date to another, counting month boundaries only.
int monthsBetween(const QDate& from, const QDate& to)
{
    // Days are ignored, so 15 November 2023 to 1 February 2024 gives 12 * 1 + (2 - 11) = 3.
    return 12 * (to.year() - from.year()) + (to.month() - from.month());
}

// The 1st of a month given as year and a month that may lie outside 1 to 12.
QDate firstOfMonth(int year, int month)
{
    // Adding months from 1 January carries the overflow into the year: year 2024 with month 13
    // gives 1 January 2025, and with month 0 gives 1 December 2023.
    return QDate(year, 1, 1).addMonths(month - 1);
}

} // namespace

void clsDate::setCurrentDate(const QDate& d)
{
    m_currentDate = d;
    // The period members read these split fields, and only MonthOrdinal reads m_currentDate
    // itself.
    m_year = short(d.year());
    m_month = short(d.month());
    m_day = short(d.day());
}

QString clsDate::MonthName(short vMonth, int vType) const
{
    static const char* const shortAf[] = {"Jan", "Feb", "Maa", "Apr", "Mei", "Jun",
                                          "Jul", "Aug", "Sep", "Okt", "Nov", "Des"};
    static const char* const shortEn[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* const fullAf[] = {"Januarie", "Februarie", "Maart", "April", "Mei", "Junie",
                                         "Julie", "Augustus", "September", "Oktober", "November", "Desember"};
    static const char* const fullEn[] = {"January", "February", "March", "April", "May", "June",
                                         "July", "August", "September", "October", "November", "December"};
    if (vMonth < 1 || vMonth > 12)
        throw DaoError(9, QStringLiteral("Subscript out of range"));
    const int i = vMonth - 1;
    return vType == 1 ? txt(shortAf[i], shortEn[i]) : txt(fullAf[i], fullEn[i]);
}

QDate clsDate::StartOfThisMonth() const
{
    return QDate(m_year, m_month, 1);
}

QDate clsDate::EndOfThisMonth() const
{
    // The day before the next month's 1st, so February 2024 ends on 29 February.
    return StartOfThisMonth().addMonths(1).addDays(-1);
}

QDate clsDate::StartOfPrevMonth() const
{
    return StartOfThisMonth().addMonths(-1);
}

QDate clsDate::EndOfPrevMonth() const
{
    return StartOfThisMonth().addDays(-1);
}

QDate clsDate::StartOfThisYear() const
{
    // A work month before the first month belongs to the year that began last calendar year: first
    // month 3 and 15 January 2024 give 1 March 2023.
    return firstOfMonth(m_month >= m_firstMonth ? m_year : m_year - 1, m_firstMonth);
}

QDate clsDate::EndOfThisYear() const
{
    return StartOfThisYear().addYears(1).addDays(-1);
}

QDate clsDate::StartOfPrevYear() const
{
    return StartOfThisYear().addYears(-1);
}

QDate clsDate::EndOfPrevYear() const
{
    // A shift of the end date, not the day before this year's start: a year that ended on
    // 29 February gives 28 February.
    return EndOfThisYear().addYears(-1);
}

short clsDate::MonthOrdinal() const
{
    // First month 3 and 15 January 2024: 12 * 1 + (1 - 3) = 10, so the ordinal is 11.
    return short(1 + monthsBetween(StartOfThisYear(), m_currentDate));
}

short clsDate::MonthOrdinal(int vMonth) const
{
    const QDate start = StartOfThisYear();
    // The % 12 drops whole years, so only the distance from the first month counts: with first
    // month 3, vMonth 4 gives 2 and vMonth 2 gives 12.
    const int year = vMonth < start.month() ? m_year + 1 : m_year;
    // The month lies in the financial year that starts at start, so the count is never negative.
    return short(1 + monthsBetween(start, firstOfMonth(year, vMonth)) % 12);
}

QString clsDate::sStartOfThisYear() const { return literal(StartOfThisYear()); }
QString clsDate::sEndOfThisYear() const { return literal(EndOfThisYear()); }
QString clsDate::sStartOfThisMonth() const { return literal(StartOfThisMonth()); }
QString clsDate::sEndOfThisMonth() const { return literal(EndOfThisMonth()); }
QString clsDate::sStartOfPrevMonth() const { return literal(StartOfPrevMonth()); }
QString clsDate::sEndOfPrevMonth() const { return literal(EndOfPrevMonth()); }
QString clsDate::sStartOfPrevYear() const { return literal(StartOfPrevYear()); }
QString clsDate::sEndOfPrevYear() const { return literal(EndOfPrevYear()); }
// BETWEEN includes both ends, so the first and last days of the year match.
QString clsDate::sThisYear() const { return range(sStartOfThisYear(), sEndOfThisYear()); }
QString clsDate::sThisMonth() const { return range(sStartOfThisMonth(), sEndOfThisMonth()); }
QString clsDate::sPrevMonth() const { return range(sStartOfPrevMonth(), sEndOfPrevMonth()); }
QString clsDate::sPrevYear() const { return range(sStartOfPrevYear(), sEndOfPrevYear()); }

QString clsDate::sBefore(const QDate& vDate) const
{
    // Uses only vDate, not the stored dates, and is strict, so vDate itself does not match.
    return QStringLiteral("< ") + literal(vDate);
}
