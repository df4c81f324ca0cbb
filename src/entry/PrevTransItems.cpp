/*
 * Lists, adds and deletes an account's previous-year items, each call one statement on the main
 * database.
 */
#include "entry/PrevTransItems.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

namespace PrevTransItems {

QString ListQuery()
{
    return QStringLiteral("Select * From PrevTransactions where Accno = ?");
}

Currency SignedAmount(Currency typed, bool deposit)
{
    // -25 typed as a deposit is stored as 25; 25 typed as a cheque is stored as -25.
    return deposit ? typed.abs() : -typed.abs();
}

void Add(const QString& accNo, const QString& docNo, const QString& detail, Currency typed, bool deposit)
{
    // Every item is stored with type 'PT', whatever the caller passes.
    MainDatabase->Execute(QStringLiteral("Insert into PrevTransactions (Accno, Docno, TType, TDetail, Amount) "
                                         "Values (?, ?, 'PT', ?, ?)"),
                          {accNo, docNo, detail, QVariant::fromValue(SignedAmount(typed, deposit))}, dbFailOnError);
}

void Delete(qint64 tNo)
{
    MainDatabase->Execute(QStringLiteral("Delete from PrevTransactions where tNo = ?"), {tNo}, dbFailOnError);
}

} // namespace PrevTransItems
