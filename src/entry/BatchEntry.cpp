#include "entry/BatchEntry.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "ledger/clsAccount.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Dao.h"

namespace {

// Leaves the workspace transaction by its rollback path without a second message.
struct SaveRefused
{
};

} // namespace

QList<BatchEntry::Pledge> BatchEntry::Pledges(const QString& memberNo, int monthOrdinal)
{
    QList<Pledge> pledges;
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT * FROM Promises where MemberNo = ? AND [Year] = 0"), {memberNo},
                                          dbOpenSnapshot);
    const QString month = QStringLiteral("M") + QString::number(monthOrdinal);
    for (; !rs->Eof(); rs->MoveNext()) {
        Pledge p;
        p.accNo = rs->Fields(QStringLiteral("AccNo")).asString();
        clsAccount account;
        account.TFetch(QVariant(p.accNo));
        p.accName = account.AccName();
        const Field amount = rs->Fields(month);
        p.amount = amount.isNull() ? QVariant(QString()) : QVariant::fromValue(amount.asCurrency());
        pledges << p;
    }
    rs->Close();
    return pledges;
}

bool BatchEntry::Replace(const QString& oldTNo, clsTransaction& t)
{
    try {
        return modCommon::InOneTransaction([&] {
            // Its lines go with it by the cascading relation.
            MainDatabase->Execute(QStringLiteral("Delete * from batchtransactions where TNo = ?"), {oldTNo}, dbFailOnError);
            // BatchSave keeps to its own level and has said why it failed.
            if (!t.BatchSave())
                throw SaveRefused{};
        });
    } catch (const SaveRefused&) {
        return false;
    }
}
