#include "reports/financial/ReceiptReprint.h"

#include "foundation/Globals.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Dao.h"
#include "platform/widgets/StdDialogs.h"

namespace {

// As long as a document number the entry takes.
constexpr int ReceiptNumberLength = 15;

} // namespace

namespace ReceiptReprint {

QString ReceiptSql()
{
    return QStringLiteral("Select Tno from transactions where TType = 'R' AND DocNo = ? ORDER BY TNo");
}

void Run()
{
    const QString number =
        AppInputBox.Show(txt("Tik kwitansienommer in|Type receipt number"), ReceiptNumberLength, QString(), ProgramTitle());
    if (number.isEmpty())
        return;
    auto rs = MainDatabase->OpenRecordset(ReceiptSql(), {number}, dbOpenSnapshot);
    if (rs->Eof()) {
        AppMessageBox.Show(txt("Kwitansienommer bestaan nie|Receipt number does not exist"), StdDialogs::Exclamation,
                           ProgramTitle());
        return;
    }
    clsTransaction receipt;
    receipt.TFetch(qint32(rs->Fields(QStringLiteral("Tno")).asLong()));
    receipt.PrintReceipt(QVariant(true));
}

} // namespace ReceiptReprint
