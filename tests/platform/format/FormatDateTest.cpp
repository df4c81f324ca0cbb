/*
 * Checks vb::Format on dates and times. A parameterised table holds QDateTime values, format
 * strings and expected text, and CaseName names each instance. Further tests cover QDate input and
 * the regional short-date pattern. The expected texts match regional defaults with day/month/year
 * short dates and English month and day names.
 */
#include "CaseName.h"
#include "platform/format/Format.h"

#include <gtest/gtest.h>

namespace {

struct DateCase
{
    const char* name;
    QDateTime value;
    const char* format;
    const char* expected;
};

// GoogleTest finds this overload by argument lookup and uses it to print a failing case as its ISO
// date and format.
void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << c.value.toString(Qt::ISODate).toStdString() << " with \"" << c.format << "\"";
}

class FormatDate : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(FormatDate, GivesText)
{
    const DateCase& c = GetParam();
    EXPECT_EQ(vb::Format(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected));
}

// Tuesday 28 February 2006, 14:05:09; Sunday 5 March 2006, 09:07:03.
const QDateTime afternoon(QDate(2006, 2, 28), QTime(14, 5, 9));
const QDateTime morning(QDate(2006, 3, 5), QTime(9, 7, 3));
const QDateTime midnight(QDate(2006, 2, 28), QTime(0, 0));

// Token case hardly matters. "mm" or "MM" means minutes right after hours and means the month
// elsewhere. A lone y is the day of the year: 31 + 28 = 59 for 28 February. General Date drops a
// midnight time and drops the date 1899-12-30, leaving time only.
const DateCase dateCases[] = {
    {"DayMonthYear", afternoon, "dd/mm/yyyy", "28/02/2006"},
    {"UpperCaseTokens", afternoon, "DD/MM/YYYY", "28/02/2006"},
    {"MonthDayYear", afternoon, "MM/DD/YYYY", "02/28/2006"},
    {"MonthDayYearLower", morning, "mm/dd/yyyy", "03/05/2006"},
    {"YearMonth", afternoon, "yyyymm", "200602"},
    {"YearMonthDay", morning, "YYYYMMDD", "20060305"},
    {"Year", afternoon, "yyyy", "2006"},
    {"TwoDigitYear", afternoon, "yy", "06"},
    {"Month", afternoon, "mm", "02"},
    {"MonthNoPadding", afternoon, "m", "2"},
    {"MonthShortName", afternoon, "mmm", "Feb"},
    {"MonthLongName", afternoon, "mmmm", "February"},
    {"DayNoPadding", morning, "d", "5"},
    {"DayPadded", morning, "dd", "05"},
    {"DayShortName", morning, "ddd", "Sun"},
    {"DayLongName", afternoon, "dddd", "Tuesday"},
    {"DayOfYear", afternoon, "y", "59"},
    {"TimeWithN", afternoon, "hh:nn:ss", "14:05:09"},
    {"MinutesAfterHours", afternoon, "hh:mm:ss", "14:05:09"},
    {"MinutesAfterHoursUpperCase", morning, "HH:MM", "09:07"},
    {"MinutesAfterEscapedLiteral", afternoon, "hh\\h mm", "14h 05"},
    {"MonthBeforeHours", afternoon, "mm hh", "02 14"},
    {"DateAndTime", afternoon, "dd/mm/yyyy hh:mm", "28/02/2006 14:05"},
    {"UnpaddedTime", morning, "h:n:s", "9:7:3"},
    {"AmPm", afternoon, "h:nn AM/PM", "2:05 PM"},
    {"AmPmLowerMorning", morning, "hh:nn am/pm", "09:07 am"},
    {"AmPmNoon", QDateTime(QDate(2006, 2, 28), QTime(12, 0)), "h A/P", "12 P"},
    {"QuotedLiteral", afternoon, "\"Date: \"dd", "Date: 28"},
    {"EscapedLetters", afternoon, "\\d\\d dd", "dd 28"},
    {"ShortDate", afternoon, "Short Date", "28/02/2006"},
    {"LongDate", afternoon, "Long Date", "28 February 2006"},
    {"GeneralDateWithTime", afternoon, "General Date", "28/02/2006 14:05:09"},
    {"GeneralDateAtMidnight", midnight, "General Date", "28/02/2006"},
    {"GeneralDateTimeOnly", QDateTime(QDate(1899, 12, 30), QTime(8, 30)), "General Date", "08:30:00"},
    {"EmptyFormatIsGeneralDate", midnight, "", "28/02/2006"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormatDate, ::testing::ValuesIn(dateCases), CaseName());

TEST(FormatDateOnly, HasMidnightTime)
{
    EXPECT_EQ(vb::Format(QDate(2006, 2, 28), "dd/mm/yyyy hh:nn"), "28/02/2006 00:00");
    // A null QDate formats as empty text.
    EXPECT_EQ(vb::Format(QDate(), "dd/mm/yyyy"), "");
}

TEST(FormatDateOnly, ShortDateFollowsRegionalPattern)
{
    // Changes the process-wide settings. EXPECT_EQ does not abort the test, so the saved pattern
    // is restored even when the check fails.
    RegionalSettings& regional = RegionalSettings::instance();
    const QString saved = regional.shortDateFormat;
    regional.shortDateFormat = QStringLiteral("yyyy/MM/dd");
    EXPECT_EQ(vb::Format(QDate(2006, 2, 28), "Short Date"), "2006/02/28");
    regional.shortDateFormat = saved;
}

} // namespace
