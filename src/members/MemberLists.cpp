/*
 * Builds the SQL text behind the member lists and reads one member's pledge lines. RegisterSource,
 * PickerSource and MemberCriteria only put strings together and never touch the database, while
 * ClearPicks and Pledges run against MainDatabase. The caller's filter goes in after WHERE exactly
 * as given, so it must already be a complete condition, such as the one BuildFilter produces.
 */
#include "members/MemberLists.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/db/Dao.h"

namespace MemberLists {

QString RegisterSource(const QString& filter, const QString& order)
{
    // Only the six columns the register grid binds are selected; Promises is the pledge flag that
    // PledgeFlags keeps.
    QString source = QStringLiteral("SELECT MemberNo, Wyk, Naam, Gebdat, LidNr, Promises") + QStringLiteral(" FROM Members ");
    if (!filter.isEmpty())
        source += QStringLiteral(" WHERE ") + filter + QStringLiteral(" ");
    // ORDER BY is always appended, so order must not be empty; for example, filter "Wyk LIKE 'A*'"
    // with order "Naam" gives "... FROM Members  WHERE Wyk LIKE 'A*'  ORDER BY Naam".
    source += QStringLiteral(" ORDER BY ") + order;
    return source;
}

QString PickerSource(const QString& filter, bool onlyDebitOrders)
{
    QString source = QStringLiteral("Select * From members ");
    if (!filter.isEmpty())
        source += QStringLiteral(" WHERE ") + filter + QStringLiteral(" ");
    if (onlyDebitOrders) {
        // The bank test is joined to the filter with AND, or starts the WHERE clause itself when
        // there is no filter, so either way it gives a valid statement.
        source += filter.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        source += QStringLiteral(" BankAccountNo <> '' ") + QStringLiteral(" AND BankBranchNo <> '' ")
                  + QStringLiteral(" AND BankAccountName <> '' ") + QStringLiteral(" AND BankAccountType <> '' ");
    }
    return source;
}

QString MemberCriteria(const QString& memberNo)
{
    // The number goes in as a quoted literal from QuoteSql, because the result is a criteria
    // string and not a statement with bound values.
    return QStringLiteral("Memberno = ") + modCommon::QuoteSql(memberNo);
}

void ClearPicks()
{
    MainDatabase->Execute(QStringLiteral("Update members set Pick = False"));
}

QList<PledgeRow> Pledges(const QString& memberNo, int year)
{
    QList<PledgeRow> rows;
    // The member number is bound as a value, while the year is formatted into the text. The inner
    // join drops any pledge whose AccNo has no Accounts row.
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT Promises.*, Accounts.AccName ")
                                              + QStringLiteral("FROM Accounts INNER JOIN Promises ON Accounts.AccNo = Promises.AccNo ")
                                              + QStringLiteral("WHERE memberno = ?") + QStringLiteral(" AND Year = ")
                                              + QString::number(year),
                                          {memberNo}, dbOpenSnapshot);
    while (!rs->Eof()) {
        PledgeRow row;
        row.line.AccNo = rs->Fields(QStringLiteral("AccNo")).asString();
        row.accName = rs->Fields(QStringLiteral("AccName")).asString();
        // Fields M1 to M12 fill Months[0] to Months[11].
        for (int m = 1; m <= 12; ++m)
            row.line.Months[size_t(m - 1)] = rs->Fields(QStringLiteral("M%1").arg(m)).asCurrency();
        row.line.Special = rs->Fields(QStringLiteral("Special")).asCurrency();
        rows.append(row);
        rs->MoveNext();
    }
    rs->Close();
    return rows;
}

} // namespace MemberLists
