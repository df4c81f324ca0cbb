/*
 * Checks the WorkCalendar global's financial-year arithmetic: each test sets a first month and a
 * current date, then compares the derived year and month bounds, month ordinals and the
 * month-first #MM/DD/YYYY# SQL strings built from them, plus month names in both languages.
 */
#include "foundation/Globals.h"
#include "foundation/ProgramGlobalsGuard.h"

#include <gtest/gtest.h>
#include "platform/db/DaoError.h"

namespace {

class CalendarTest : public ::testing::Test
{
protected:
    // The first month is set before the date, but ChangesShowAtOnce shows results follow whatever
    // is set at query time, so the call order does not change them.
    void at(int y, int m, int d, short firstMonth)
    {
        WorkCalendar.setFirstMonthOfFinYear(firstMonth);
        WorkCalendar.setCurrentDate(QDate(y, m, d));
    }

    ProgramGlobalsGuard globals;
};

TEST_F(CalendarTest, MidJanuaryWithYearFromMarch)
{
    // January 2025 falls before March, so the financial year began on 1 March 2024 and ends the
    // day before 1 March 2025.
    at(2025, 1, 15, 3);
    EXPECT_EQ(WorkCalendar.StartOfThisYear(), QDate(2024, 3, 1));
    EXPECT_EQ(WorkCalendar.EndOfThisYear(), QDate(2025, 2, 28));
    EXPECT_EQ(WorkCalendar.StartOfPrevYear(), QDate(2023, 3, 1));
    // The end shifted back a year, although February 2024 had 29 days.
    EXPECT_EQ(WorkCalendar.EndOfPrevYear(), QDate(2024, 2, 28));
    // January in a year starting in March: (1 - 3 + 12) % 12 + 1 = 11.
    EXPECT_EQ(WorkCalendar.MonthOrdinal(), 11);
    EXPECT_EQ(WorkCalendar.sThisYear(), QStringLiteral("BETWEEN #03/01/2024# AND #02/28/2025#"));
    EXPECT_EQ(WorkCalendar.sPrevYear(), QStringLiteral("BETWEEN #03/01/2023# AND #02/28/2024#"));
    EXPECT_EQ(WorkCalendar.sThisMonth(), QStringLiteral("BETWEEN #01/01/2025# AND #01/31/2025#"));
    EXPECT_EQ(WorkCalendar.sPrevMonth(), QStringLiteral("BETWEEN #12/01/2024# AND #12/31/2024#"));
    EXPECT_EQ(WorkCalendar.sBefore(QDate(2024, 7, 4)), QStringLiteral("< #07/04/2024#"));
}

TEST_F(CalendarTest, JuneWithYearFromMarchEndsInLeapFebruary)
{
    at(2023, 6, 10, 3);
    EXPECT_EQ(WorkCalendar.StartOfThisYear(), QDate(2023, 3, 1));
    // The year from March 2023 ends on the last day of February 2024, a leap month, so on the
    // 29th.
    EXPECT_EQ(WorkCalendar.EndOfThisYear(), QDate(2024, 2, 29));
    EXPECT_EQ(WorkCalendar.EndOfPrevYear(), QDate(2023, 2, 28));
    EXPECT_EQ(WorkCalendar.sEndOfThisYear(), QStringLiteral("#02/29/2024#"));
}

TEST_F(CalendarTest, EndOfMarchWithCalendarYear)
{
    // With first month 1 the financial year is the calendar year, so each month's ordinal equals
    // its number, and the previous month ends on the leap day.
    at(2024, 3, 31, 1);
    EXPECT_EQ(WorkCalendar.StartOfThisMonth(), QDate(2024, 3, 1));
    EXPECT_EQ(WorkCalendar.StartOfPrevMonth(), QDate(2024, 2, 1));
    EXPECT_EQ(WorkCalendar.EndOfPrevMonth(), QDate(2024, 2, 29));
    EXPECT_EQ(WorkCalendar.EndOfThisMonth(), QDate(2024, 3, 31));
    EXPECT_EQ(WorkCalendar.MonthOrdinal(), 3);
    EXPECT_EQ(WorkCalendar.StartOfThisYear(), QDate(2024, 1, 1));
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(WorkCalendar.MonthOrdinal(m), m);
}

TEST_F(CalendarTest, WorkDateInTheStartingMonth)
{
    // The first day of the starting month opens a new year with ordinal 1; one day earlier, 29
    // February still belongs to the year from March 2023 as its twelfth month.
    at(2024, 3, 1, 3);
    EXPECT_EQ(WorkCalendar.StartOfThisYear(), QDate(2024, 3, 1));
    EXPECT_EQ(WorkCalendar.MonthOrdinal(), 1);
    at(2024, 2, 29, 3);
    EXPECT_EQ(WorkCalendar.StartOfThisYear(), QDate(2023, 3, 1));
    EXPECT_EQ(WorkCalendar.MonthOrdinal(), 12);
}

TEST_F(CalendarTest, MonthOrdinalOfAMonthFollowsTheFinancialYear)
{
    // Every first month from 1 to 12 against three dates in different months shows that
    // MonthOrdinal(m) depends on the first month and not on the current date.
    for (short f = 1; f <= 12; ++f)
        for (const QDate& work : {QDate(2024, 1, 10), QDate(2024, 7, 20), QDate(2024, 12, 31)}) {
            WorkCalendar.setFirstMonthOfFinYear(f);
            WorkCalendar.setCurrentDate(work);
            for (int m = 1; m <= 12; ++m)
                EXPECT_EQ(WorkCalendar.MonthOrdinal(m), (m - f + 12) % 12 + 1) << "F " << f << " m " << m;
        }
    at(2025, 1, 15, 3);
    EXPECT_EQ(WorkCalendar.MonthOrdinal(3), 1);
    EXPECT_EQ(WorkCalendar.MonthOrdinal(12), 10);
    EXPECT_EQ(WorkCalendar.MonthOrdinal(1), 11);
    EXPECT_EQ(WorkCalendar.MonthOrdinal(2), 12);
}

TEST_F(CalendarTest, ChangesShowAtOnce)
{
    at(2025, 1, 15, 3);
    EXPECT_EQ(WorkCalendar.StartOfThisYear(), QDate(2024, 3, 1));
    // Changing the first month after the date shows on the next query, with nothing kept from the
    // earlier setting.
    WorkCalendar.setFirstMonthOfFinYear(1);
    EXPECT_EQ(WorkCalendar.StartOfThisYear(), QDate(2025, 1, 1));
}

TEST_F(CalendarTest, TimeOfDayIsDropped)
{
    // setCurrentDate also takes a QDateTime; only the date part is kept.
    WorkCalendar.setCurrentDate(QDateTime(QDate(2024, 5, 6), QTime(17, 45, 3)));
    EXPECT_EQ(WorkCalendar.CurrentDate(), QDate(2024, 5, 6));
    EXPECT_EQ(WorkCalendar.sStartOfThisMonth(), QStringLiteral("#05/01/2024#"));
}

TEST_F(CalendarTest, MonthNamesInBothLanguages)
{
    AppLanguage.setLanguage(0);
    // The second argument picks the form: 1 gives the short name, 0 and 2 the full one.
    EXPECT_EQ(WorkCalendar.MonthName(3, 1), QStringLiteral("Maa"));
    EXPECT_EQ(WorkCalendar.MonthName(3, 0), QStringLiteral("Maart"));
    EXPECT_EQ(WorkCalendar.MonthName(10, 2), QStringLiteral("Oktober"));
    EXPECT_EQ(WorkCalendar.MonthName(12, 1), QStringLiteral("Des"));
    AppLanguage.setLanguage(1);
    EXPECT_EQ(WorkCalendar.MonthName(3, 1), QStringLiteral("Mar"));
    EXPECT_EQ(WorkCalendar.MonthName(5, 0), QStringLiteral("May"));
    EXPECT_EQ(WorkCalendar.MonthName(12, 0), QStringLiteral("December"));
    EXPECT_THROW(WorkCalendar.MonthName(0, 0), DaoError);
    EXPECT_THROW(WorkCalendar.MonthName(13, 1), DaoError);
}

} // namespace
