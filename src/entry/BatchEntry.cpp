/*
 * Reads and writes batch-entry data directly through the main database. Pledges reads a member's
 * Promises rows for Year 0, looks up each account's name, and takes the amount from the month
 * column named by the ordinal. Replace deletes the old batch transaction and saves the new one
 * inside one TransactionScope, committing only when both steps succeed.
 */
#include "entry/BatchEntry.h"

#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "ledger/clsAccount.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Dao.h"
#include "platform/db/TransactionScope.h"

QList<BatchEntry::Pledge> BatchEntry::Pledges(const QString& memberNo, int monthOrdinal)
{
    QList<Pledge> pledges;
    // A snapshot recordset, used only for reading the member's Year 0 rows.
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT * FROM Promises where MemberNo = ? AND [Year] = 0"), {memberNo},
                                          dbOpenSnapshot);
    // Ordinal 3 gives the column "M3".
    const QString month = QStringLiteral("M") + QString::number(monthOrdinal);
    for (; !rs->Eof(); rs->MoveNext()) {
        Pledge p;
        p.accNo = rs->Fields(QStringLiteral("AccNo")).asString();
        clsAccount account;
        // One account fetch per pledge row, to get its name.
        account.TFetch(QVariant(p.accNo));
        p.accName = account.AccName();
        const Field amount = rs->Fields(month);
        // A null month becomes an empty string rather than a null variant, so it shows as blank.
        p.amount = amount.isNull() ? QVariant(QString()) : QVariant::fromValue(amount.asCurrency());
        pledges << p;
    }
    rs->Close();
    return pledges;
}

Outcome BatchEntry::Replace(const QString& oldTNo, clsTransaction& t)
{
    try {
        // Any return or exception before Commit leaves the scope uncommitted.
        TransactionScope scope(MainWorkspace);
        // Its lines go with it by the cascading relation.
        MainDatabase->Execute(QStringLiteral("Delete * from batchtransactions where TNo = ?"), {oldTNo}, dbFailOnError);
        // BatchSave rolls back its own level and hands back why; the scope then takes the delete back.
        Outcome saved = t.BatchSave();
        if (!saved.done())
            return saved;
        scope.Commit();
    } catch (const DaoError& e) {
        // An engine error in the delete or the save becomes a Refused outcome carrying this
        // method's name.
        return EngineError::Refused(QStringLiteral("BatchEntry::Replace"), e);
    }
    // A default Outcome is returned once the delete and the save are both committed.
    return {};
}
