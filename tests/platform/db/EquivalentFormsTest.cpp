/*
 * Checks that statements the engine rewrites before passing them to SQLite still return what they
 * mean as written. It also checks whether the rewritten text contains the marker showing which
 * form was used. SetUp adds rows that break careless rewrites: a time of day, a Null date, a
 * date-only twin, a Null account name and a line without its account. Each FormCase is compared
 * through rows() for results and connection().translate for the text.
 */
#include "CaseName.h"
#include "DbFixture.h"

#include "platform/db/Connection.h"

// Statements the engine hands SQLite in another form, for a better plan: periods on dates
// (marked as likely to hold) and First/Last of columns that are constant in their group (read
// as they stand). Each returns exactly what the statement as written means, on rows with Null
// dates and names, equal dates, a time of day on the last day, a line without its account
// and groups of several rows.
struct FormCase
{
    const char* name;
    const char* sql;
    // Values bound, in order, to the statement's ? markers.
    QVariantList parameters;
    // Rows as rows() renders them: fields joined by '|', with Null shown as <null>.
    QStringList expected;
    // Present in the text SQLite is given (the other form is used), or empty.
    const char* translatedHas;
    // Absent from that text, or empty.
    const char* translatedLacks;
};

// Prints only the name, so gtest failure messages identify the case.
std::ostream& operator<<(std::ostream& os, const FormCase& c)
{
    return os << c.name;
}

class EquivalentForms : public DbFixture, public ::testing::WithParamInterface<FormCase>
{
protected:
    // Transaction 11 falls at 10:30 on 15 March 2024, 12 has a Null date and 13 is 15 March with
    // no time.
    void SetUp() override
    {
        DbFixture::SetUp();
        const QString header = QStringLiteral("INSERT INTO Transactions (TNo, TDate, TDetail) VALUES (?, ?, ?)");
        db->Execute(header, {QStringLiteral("11"), QDateTime(QDate(2024, 3, 15), QTime(10, 30)), QStringLiteral("Middag")},
                    dbFailOnError);
        db->Execute(header, {QStringLiteral("12"), QVariant(), QStringLiteral("Sonder datum")}, dbFailOnError);
        db->Execute(header, {QStringLiteral("13"), QDate(2024, 3, 15), QStringLiteral("Dieselfde dag")}, dbFailOnError);
        // Account 003.001 has a Null name, and the line '13', 2 names 099.999, which matches no
        // account.
        const char* const more[] = {
            "INSERT INTO Accounts (AccNo, AccName, AccGroup, AccType, GroupNo) VALUES ('003.001', NULL, False, 3, 3)",
            "INSERT INTO TLines VALUES ('11', 0, '002.001', -5)",
            "INSERT INTO TLines VALUES ('11', 1, '001.001', 5)",
            "INSERT INTO TLines VALUES ('12', 0, '003.001', -7)",
            "INSERT INTO TLines VALUES ('12', 1, '001.001', 7)",
            "INSERT INTO TLines VALUES ('13', 0, '002.010', -1)",
            "INSERT INTO TLines VALUES ('13', 1, '001.001', 1)",
            "INSERT INTO TLines VALUES ('13', 2, '099.999', 0)",
        };
        for (const char* s : more)
            db->Execute(QString::fromUtf8(s), dbFailOnError);
    }
};

TEST_P(EquivalentForms, ReturnWhatTheStatementMeans)
{
    const FormCase& c = GetParam();
    const QString sql = QString::fromUtf8(c.sql);
    EXPECT_EQ(rows(sql, c.parameters), c.expected) << c.sql;
    // translate may give several statements; joining them with ';' lets one search cover them all.
    const QByteArray translated = db->connection().translate(sql, false)->sql.join(';');
    // An empty marker string means that side is not checked.
    if (*c.translatedHas) {
        EXPECT_TRUE(translated.contains(c.translatedHas)) << translated.constData();
    }
    if (*c.translatedLacks) {
        EXPECT_FALSE(translated.contains(c.translatedLacks)) << translated.constData();
    }
}

// The first case needs 13 (15 March, no time) in and 11 (10:30 that day) and 12 (Null date) out.
static const FormCase formCases[] = {
    {"PeriodTakesBothEndsButNotLaterThatDay",
     "SELECT TNo FROM Transactions WHERE TDate BETWEEN #03/01/2024# AND #03/15/2024# ORDER BY Val(TNo)",
     {},
     {"1", "2", "13"},
     "likely(",
     ""},
    {"PeriodOfParameters", "SELECT TNo FROM Transactions WHERE TDate BETWEEN ? AND ? ORDER BY Val(TNo)",
     {QDate(2024, 3, 15), QDate(2024, 4, 30)},
     {"2", "10", "11", "13"},
     "likely(",
     ""},
    {"DateOnTheRight", "SELECT TNo FROM Transactions WHERE ? >= TDate ORDER BY Val(TNo)",
     {QDate(2024, 3, 15)},
     {"1", "2", "13"},
     "likely(",
     ""},
    {"StrictlyBefore", "SELECT TNo FROM Transactions WHERE TDate < ? ORDER BY Val(TNo)",
     {QDate(2024, 3, 15)},
     {"1"},
     "likely(",
     ""},
    {"OutsideAPeriodLeavesNullOut",
     "SELECT TNo FROM Transactions WHERE TDate NOT BETWEEN #03/01/2024# AND #03/15/2024# ORDER BY Val(TNo)",
     {},
     {"10", "11"},
     "",
     "likely("},
    {"NullBoundMatchesNothing", "SELECT TNo FROM Transactions WHERE TDate BETWEEN ? AND ?",
     {QVariant(), QDate(2024, 12, 31)},
     {},
     "likely(",
     ""},
    {"LinesSummedUpToADate",
     "SELECT TLines.AccNo, Sum(TLines.Amount) FROM Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo "
     "WHERE Transactions.TDate <= #03/15/2024# GROUP BY TLines.AccNo ORDER BY TLines.AccNo",
     {},
     {"001.001|101.3", "002.001|-100.1", "002.010|-1.2", "099.999|0"},
     "likely(",
     ""},
    {"AccountColumnsOfGroupsByAccount",
     "SELECT Accounts.AccNo, Last(Accounts.AccName) AS LName, First(Accounts.GroupNo) AS FGroup, "
     "Sum(TLines.Amount) AS S FROM Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo "
     "GROUP BY Accounts.AccNo ORDER BY Last(Accounts.AccName), Accounts.AccNo",
     {},
     {"003.001|<null>|3|-7", "002.010|Dankoffers|2|-1.2", "002.001|Kollekte|2|-105.1", "010.001|Salarisse|10|0.3",
      "001.001|Tjekrekening|1|113"},
     "",
     "vp_last("},
    {"GroupOfLinesWithoutTheirAccount",
     "SELECT Accounts.AccNo, First(Accounts.AccName), Count(*) FROM TLines LEFT JOIN Accounts ON "
     "Accounts.AccNo = TLines.AccNo GROUP BY Accounts.AccNo ORDER BY Accounts.AccNo",
     {},
     {"<null>|<null>|1", "001.001|Tjekrekening|6", "002.001|Kollekte|2", "002.010|Dankoffers|2", "003.001|<null>|1",
      "010.001|Salarisse|2"},
     "",
     "vp_first("},
    {"GroupedOnAnotherColumnKeepsTheLastRow",
     "SELECT Accounts.GroupNo, Last(Accounts.AccName) FROM Accounts WHERE AccGroup = False AND AccNo <> '002.010' GROUP BY Accounts.GroupNo "
     "ORDER BY Accounts.GroupNo",
     {},
     {"1|Tjekrekening", "2|Kollekte", "3|<null>", "10|Salarisse"},
     "vp_last(",
     ""},
};

// CaseName gives each instantiated test its own readable name.
INSTANTIATE_TEST_SUITE_P(Planner, EquivalentForms, ::testing::ValuesIn(formCases),
                         CaseName());
