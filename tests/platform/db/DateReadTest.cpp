// Dates read back from the file are the local date and time that was stored: same date, same
// time and same instant as a local QDateTime, also next to the zone's transitions. ctest runs
// these cases once more in zones with summer time (see CMakeLists.txt).
#include "CaseName.h"
#include "DbFixture.h"

#include <QDateTime>

namespace {

struct StoredDate
{
    const char* name;
    QDate date;
    QTime time;
    // Inside an hour the clock shows twice where the zone has summer time: either instant fits.
    bool repeatedHour = false;
};

void PrintTo(const StoredDate& c, std::ostream* os)
{
    *os << c.name;
}

class DateRead : public DbFixture, public ::testing::WithParamInterface<StoredDate>
{
};

TEST_P(DateRead, ReadsTheStoredLocalDateAndTimeAtTheSameInstant)
{
    const StoredDate& c = GetParam();
    db->Execute(QStringLiteral("CREATE TABLE Dates (Id LONG, D DATETIME)"), dbFailOnError);
    // A run of neighbouring days first, so the value itself may be read the quick way.
    // Stored as the program stores them: ISO text, the date alone at midnight.
    for (int i = -3; i <= 3; ++i) {
        const QString format = c.time == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm:ss");
        db->Execute(QStringLiteral("INSERT INTO Dates (Id, D) VALUES (?, ?)"),
                    {i, QDateTime(c.date.addDays(i), c.time, Qt::UTC).toString(format)}, dbFailOnError);
    }
    for (int pass = 0; pass < 2; ++pass) {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT Id, D FROM Dates ORDER BY Id"), dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            const QDate day = c.date.addDays(rs->Fields(QStringLiteral("Id")).asLong());
            const QDateTime local(day, c.time);
            const QDateTime read = rs->Fields(QStringLiteral("D")).asDateTime();
            SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
            // A local time that does not exist (inside a gap) is read the exact way, as ever.
            if (!local.isValid())
                continue;
            EXPECT_EQ(read.date(), local.date());
            EXPECT_EQ(read.time(), local.time());
            EXPECT_EQ(rs->Fields(QStringLiteral("D")).asString(), local.toString(Qt::ISODateWithMs));
            if (c.repeatedHour && day == c.date)
                continue;
            EXPECT_EQ(read.toMSecsSinceEpoch(), local.toMSecsSinceEpoch());
            EXPECT_EQ(read, local);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DateRead,
    ::testing::Values(StoredDate{"YearEnd", QDate(2006, 2, 28), QTime(0, 0)},
                      StoredDate{"Afternoon", QDate(2024, 6, 15), QTime(14, 30, 5)},
                      StoredDate{"SpringForwardEurope", QDate(2024, 3, 31), QTime(0, 0)},
                      StoredDate{"InsideSpringGapEurope", QDate(2024, 3, 31), QTime(2, 30)},
                      StoredDate{"RepeatedHourEurope", QDate(2024, 10, 27), QTime(2, 30), true},
                      StoredDate{"MidnightGapBrazil", QDate(2018, 11, 4), QTime(0, 0)},
                      StoredDate{"OldDate", QDate(1899, 12, 30), QTime(0, 0)},
                      StoredDate{"Birthday1940", QDate(1940, 1, 1), QTime(0, 0)}),
    CaseName());

// Year, Month and Day read a date stored at midnight straight from its text; anything else,
// a time of day or no real date, goes the full way and gives what it always gave.
TEST_F(DbFixture, DatePartsOfStoredText)
{
    db->Execute(QStringLiteral("CREATE TABLE Texts (Id LONG, T TEXT(30))"), dbFailOnError);
    const struct
    {
        const char* text;
        int year, month, day;
    } cases[] = {
        {"2024-02-29", 2024, 2, 29},
        {"2018-11-04", 2018, 11, 4},
        {"0999-12-31", 999, 12, 31},
        {"2024-06-15 23:30:05", 2024, 6, 15},
    };
    int id = 0;
    for (const auto& c : cases)
        db->Execute(QStringLiteral("INSERT INTO Texts (Id, T) VALUES (?, ?)"), {++id, QString::fromLatin1(c.text)}, dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Year(T) AS Y, Month(T) AS M, Day(T) AS D FROM Texts ORDER BY Id"),
                                dbOpenSnapshot);
    for (const auto& c : cases) {
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(rs->Fields(QStringLiteral("Y")).asInt(), c.year) << c.text;
        EXPECT_EQ(rs->Fields(QStringLiteral("M")).asInt(), c.month) << c.text;
        EXPECT_EQ(rs->Fields(QStringLiteral("D")).asInt(), c.day) << c.text;
        rs->MoveNext();
    }
    db->Execute(QStringLiteral("INSERT INTO Texts (Id, T) VALUES (99, '2023-02-29')"), dbFailOnError);
    EXPECT_THROW(db->OpenRecordset(QStringLiteral("SELECT Month(T) AS M FROM Texts WHERE Id = 99"), dbOpenSnapshot), DaoError);
}

} // namespace
