#include "CaseName.h"
#include "DbFixture.h"

#include "platform/db/Connection.h"

// Filters on a grouped stored query's (or subquery's) group keys are applied inside it, before
// its rows are grouped. Each statement returns the rows of its reference: the same statement
// reading the grouped query through a plain SELECT *, where the engine applies nothing inside.
// The books hold one detail in three cases within one account and month (one group), Null
// dates and details, and lines without their account.
struct PushCase
{
    const char* name;
    const char* sql;
    const char* reference;
    QVariantList parameters;
    // The condition's mark (a literal or parameter of it) appears once more in the text SQLite
    // is given than in the reference's: the condition is applied inside as well.
    bool pushed;
    const char* mark;
};

std::ostream& operator<<(std::ostream& os, const PushCase& c)
{
    return os << c.name;
}

class PushDown : public DbFixture, public ::testing::WithParamInterface<PushCase>
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        const char* const more[] = {
            "INSERT INTO Transactions (TNo, TDate, TDetail) VALUES ('11', #03/20/2024#, 'Middag')",
            "INSERT INTO Transactions (TNo, TDate, TDetail) VALUES ('12', #03/21/2024#, 'MIDDAG')",
            "INSERT INTO Transactions (TNo, TDate, TDetail) VALUES ('13', #03/22/2024#, 'middag')",
            "INSERT INTO Transactions (TNo, TDate, TDetail) VALUES ('14', NULL, NULL)",
            "INSERT INTO Transactions (TNo, TDate, TDetail) VALUES ('15', #05/01/2024#, 'Middag')",
            "INSERT INTO TLines VALUES ('11', 0, '002.001', -5)",
            "INSERT INTO TLines VALUES ('12', 0, '002.001', -7)",
            "INSERT INTO TLines VALUES ('13', 0, '002.001', -11)",
            "INSERT INTO TLines VALUES ('14', 0, '002.001', -13)",
            "INSERT INTO TLines VALUES ('14', 1, '003.001', 13)",
            "INSERT INTO TLines VALUES ('15', 0, '002.010', -17)",
        };
        for (const char* s : more)
            db->Execute(QString::fromUtf8(s), dbFailOnError);
        db->CreateQueryDef(QStringLiteral("qryGiven"),
                           QStringLiteral("SELECT TLines.AccNo, Format$(Transactions.TDate, 'yyyymm') AS TheMonth, "
                                          "Transactions.TDetail AS Detail, Transactions.TDetail & '' AS Joined, "
                                          "Sum(TLines.Amount) AS Total, Count(*) AS N, Last(TLines.TNo) AS LastNo "
                                          "FROM Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo "
                                          "GROUP BY TLines.AccNo, Format$(Transactions.TDate, 'yyyymm'), "
                                          "Transactions.TDetail, Transactions.TDetail & ''"));
    }

    QByteArray translated(const QString& sql)
    {
        const auto t = db->connection().translate(sql, false);
        return t->sql.join(';') + t->crosstabSql;
    }
};

TEST_P(PushDown, ReturnsTheRowsOfItsReference)
{
    const PushCase& c = GetParam();
    const QString sql = QString::fromUtf8(c.sql);
    const QString reference = QString::fromUtf8(c.reference);
    const QStringList expected = rows(reference, c.parameters);
    EXPECT_FALSE(expected.isEmpty()) << "a case that tells something apart";
    EXPECT_EQ(rows(sql, c.parameters), expected) << c.sql;
    const QByteArray pushed = translated(sql);
    const qsizetype marks = pushed.count(c.mark), referenceMarks = translated(reference).count(c.mark);
    EXPECT_EQ(marks > referenceMarks, c.pushed) << pushed.constData();
}

#define THROUGH_SELECT "(SELECT * FROM qryGiven) AS q"

static const PushCase pushCases[] = {
    {"AccountAndMonths",
     "SELECT AccNo, TheMonth, Total, N FROM qryGiven AS q WHERE AccNo = ? AND TheMonth BETWEEN ? AND ? "
     "ORDER BY AccNo, TheMonth, Total",
     "SELECT AccNo, TheMonth, Total, N FROM " THROUGH_SELECT " WHERE AccNo = ? AND TheMonth BETWEEN ? AND ? "
     "ORDER BY AccNo, TheMonth, Total",
     {QStringLiteral("002.001"), QStringLiteral("202403"), QStringLiteral("202404")},
     true,
     "?2"},
    // One group of three details that differ in case alone: all of it or none of it.
    {"DetailInAnyCase",
     "SELECT AccNo, Total, N FROM qryGiven AS q WHERE Detail = 'MiDdAg' ORDER BY AccNo, Total",
     "SELECT AccNo, Total, N FROM " THROUGH_SELECT " WHERE Detail = 'MiDdAg' ORDER BY AccNo, Total",
     {},
     true,
     "'MiDdAg'"},
    {"DetailLike", "SELECT AccNo, Total FROM qryGiven AS q WHERE Detail Like 'mid*' ORDER BY AccNo, Total",
     "SELECT AccNo, Total FROM " THROUGH_SELECT " WHERE Detail Like 'mid*' ORDER BY AccNo, Total", {}, true,
     "'mid*'"},
    {"NullMonth", "SELECT AccNo, Total FROM qryGiven AS q WHERE TheMonth Is Null ORDER BY AccNo",
     "SELECT AccNo, Total FROM " THROUGH_SELECT " WHERE TheMonth Is Null ORDER BY AccNo", {}, true, "IS NULL"},
    {"KeysUnderOrAndNot",
     "SELECT AccNo, TheMonth, Total FROM qryGiven AS q WHERE (AccNo = '002.010' OR NOT TheMonth > '202403') "
     "ORDER BY AccNo, TheMonth, Total",
     "SELECT AccNo, TheMonth, Total FROM " THROUGH_SELECT " WHERE (AccNo = '002.010' OR NOT TheMonth > '202403') "
     "ORDER BY AccNo, TheMonth, Total",
     {},
     true,
     "'002.010'"},
    // Conditions that must stay outside.
    {"OnAnAggregate", "SELECT AccNo, Total FROM qryGiven AS q WHERE Total < -6 ORDER BY AccNo, Total",
     "SELECT AccNo, Total FROM " THROUGH_SELECT " WHERE Total < -6 ORDER BY AccNo, Total", {}, false, "-6"},
    {"OnAColumnOutsideTheGroupKeys",
     "SELECT AccNo, Total FROM qryGiven AS q WHERE LastNo = '13' ORDER BY AccNo, Total",
     "SELECT AccNo, Total FROM " THROUGH_SELECT " WHERE LastNo = '13' ORDER BY AccNo, Total", {}, false, "'13'"},
    {"OrWithAnAggregate",
     "SELECT AccNo, Total FROM qryGiven AS q WHERE AccNo = '002.010' OR N > 2 ORDER BY AccNo, Total",
     "SELECT AccNo, Total FROM " THROUGH_SELECT " WHERE AccNo = '002.010' OR N > 2 ORDER BY AccNo, Total", {}, false,
     "'002.010'"},
    // A function of a key can tell apart rows of one group.
    {"KeyUnderAFunction",
     "SELECT AccNo, Total FROM qryGiven AS q WHERE Asc(Detail) = 77 ORDER BY AccNo, Total",
     "SELECT AccNo, Total FROM " THROUGH_SELECT " WHERE Asc(Detail) = 77 ORDER BY AccNo, Total", {}, false, "77"},
    // Text made by an expression compares case by case, but its group takes every case.
    {"ComputedTextKey", "SELECT AccNo, Total FROM qryGiven AS q WHERE Joined < 'a' ORDER BY AccNo, Total",
     "SELECT AccNo, Total FROM " THROUGH_SELECT " WHERE Joined < 'a' ORDER BY AccNo, Total", {}, false, "'a'"},
    {"AnotherTablesColumn",
     "SELECT q.AccNo, q.Total FROM qryGiven AS q, Accounts WHERE q.AccNo = Accounts.AccNo AND Accounts.AccType = 3 "
     "ORDER BY q.AccNo, q.Total",
     "SELECT q.AccNo, q.Total FROM " THROUGH_SELECT ", Accounts WHERE q.AccNo = Accounts.AccNo AND Accounts.AccType = 3 "
     "ORDER BY q.AccNo, q.Total",
     {},
     false,
     "\"AccType\""},
    // Accounts without lines of that month are kept by the join: the filter on the side that
    // gets Nulls cannot go inside.
    {"SideOfAnOuterJoinThatGetsNulls",
     "SELECT Accounts.AccNo FROM Accounts LEFT JOIN qryGiven AS q ON Accounts.AccNo = q.AccNo "
     "WHERE q.TheMonth Is Null ORDER BY Accounts.AccNo",
     "SELECT Accounts.AccNo FROM Accounts LEFT JOIN " THROUGH_SELECT " ON Accounts.AccNo = q.AccNo "
     "WHERE q.TheMonth Is Null ORDER BY Accounts.AccNo",
     {},
     false,
     "IS NULL"},
    {"KeptSideOfAnOuterJoin",
     "SELECT q.AccNo, q.Total, Accounts.AccName FROM qryGiven AS q LEFT JOIN Accounts ON Accounts.AccNo = q.AccNo "
     "WHERE q.TheMonth = '202403' ORDER BY q.AccNo, q.Total",
     "SELECT q.AccNo, q.Total, Accounts.AccName FROM " THROUGH_SELECT " LEFT JOIN Accounts ON Accounts.AccNo = q.AccNo "
     "WHERE q.TheMonth = '202403' ORDER BY q.AccNo, q.Total",
     {},
     true,
     "'202403'"},
    {"GroupedSubquery",
     "SELECT g.AccNo, g.S FROM (SELECT AccNo, Sum(Amount) AS S FROM TLines GROUP BY AccNo) AS g "
     "WHERE g.AccNo Like '00*' ORDER BY g.AccNo",
     "SELECT g.AccNo, g.S FROM (SELECT * FROM (SELECT AccNo, Sum(Amount) AS S FROM TLines GROUP BY AccNo) AS g0) AS g "
     "WHERE g.AccNo Like '00*' ORDER BY g.AccNo",
     {},
     true,
     "'00*'"},
    {"Crosstab",
     "TRANSFORM Sum(Total) AS Cell SELECT AccNo, Sum(N) AS Lines FROM qryGiven AS q WHERE AccNo Like ? "
     "AND TheMonth BETWEEN ? AND ? GROUP BY AccNo PIVOT TheMonth",
     "TRANSFORM Sum(Total) AS Cell SELECT AccNo, Sum(N) AS Lines FROM " THROUGH_SELECT " WHERE AccNo Like ? "
     "AND TheMonth BETWEEN ? AND ? GROUP BY AccNo PIVOT TheMonth",
     {QStringLiteral("0*"), QStringLiteral("202401"), QStringLiteral("202412")},
     true,
     "?3"},
};

INSTANTIATE_TEST_SUITE_P(Conditions, PushDown, ::testing::ValuesIn(pushCases), CaseName());
