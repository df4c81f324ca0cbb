/*
 * Reads the accounts for the menu's account list in one query and copies each number and name into
 * a list, ordered by number or by name. An empty table gives an empty list.
 */
#include "reports/menu/ReportAccounts.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

namespace ReportAccounts {

QList<Account> List(bool byNumber)
{
    const QString order = byNumber ? QStringLiteral(" ORDER By AccNo") : QStringLiteral(" ORDER By AccName");
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("Select AccNo, AccName from Accounts WHERE MinorNo <> 0 or accNo = '001.000'") + order, dbOpenSnapshot);
    Field accNo = rs->Fields(QStringLiteral("AccNo"));
    Field accName = rs->Fields(QStringLiteral("AccName"));
    QList<Account> accounts;
    for (; !rs->Eof(); rs->MoveNext())
        accounts.append({accNo.asString(), accName.asString()});
    return accounts;
}

} // namespace ReportAccounts
