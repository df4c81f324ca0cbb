#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The work date chosen at login and the first month of the financial year, with every period
// boundary, month name and SQL period condition derived from them. Nothing is cached: each
// member computes afresh from the two stored values.
class clsDate
{
public:
    void setFirstMonthOfFinYear(short vData) { m_firstMonth = vData; }
    short FirstMonthOfFinYear() const { return m_firstMonth; }

    // Stores the date without its time of day.
    void setCurrentDate(const QDate& d);
    void setCurrentDate(const QDateTime& d) { setCurrentDate(d.date()); }
    QDate CurrentDate() const { return m_currentDate; }

    // Short name when vType is 1, full name otherwise, in the language of AppLanguage.
    // Throws DaoError 9 for a month outside 1 to 12.
    QString MonthName(short vMonth, int vType) const;

    QDate StartOfThisMonth() const;
    QDate EndOfThisMonth() const;
    QDate StartOfPrevMonth() const;
    QDate EndOfPrevMonth() const;
    QDate StartOfThisYear() const;
    QDate EndOfThisYear() const;
    QDate StartOfPrevYear() const;
    QDate EndOfPrevYear() const;

    // Position of the work month (or of calendar month vMonth) in the financial year, 1 to 12.
    short MonthOrdinal() const;
    short MonthOrdinal(int vMonth) const;

    // Jet date literals, "#MM/DD/YYYY#", and ranges "BETWEEN #..# AND #..#".
    QString sStartOfThisYear() const;
    QString sEndOfThisYear() const;
    QString sStartOfThisMonth() const;
    QString sEndOfThisMonth() const;
    QString sStartOfPrevMonth() const;
    QString sEndOfPrevMonth() const;
    QString sStartOfPrevYear() const;
    QString sEndOfPrevYear() const;
    QString sThisYear() const;
    QString sThisMonth() const;
    QString sPrevMonth() const;
    QString sPrevYear() const;
    QString sBefore(const QDate& vDate) const;

private:
    QDate m_currentDate = QDate(1899, 12, 30);
    short m_year = 1899;
    short m_month = 12;
    short m_day = 30;
    short m_firstMonth = 1;
};
