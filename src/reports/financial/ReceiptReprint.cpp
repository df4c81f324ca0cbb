/*
 * Reprints a receipt found by its document number. The first receipt transaction that carries the
 * number is fetched and asked for its receipt printout; when none carries it, a warning is
 * returned instead.
 */
#include "reports/financial/ReceiptReprint.h"

#include "foundation/Globals.h"
#include "ledger/clsTransaction.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

namespace ReceiptReprint {

QString ReceiptSql()
{
    return QStringLiteral("Select Tno from transactions where TType = 'R' AND DocNo = ? ORDER BY TNo");
}

ReportResult Print(const QString& number)
{
    auto rs = MainDatabase->OpenRecordset(ReceiptSql(), {number}, dbOpenSnapshot);
    if (rs->Eof())
        return ReportResult::Message(txt("Kwitansienommer bestaan nie|Receipt number does not exist"),
                                     BoxCodes::Exclamation);
    clsTransaction receipt;
    receipt.TFetch(qint32(rs->Fields(QStringLiteral("Tno")).asLong()));
    // An empty printout gives an empty result.
    std::optional<PrintedReport> printed = receipt.ReceiptPrintout();
    return printed ? ReportResult(std::move(*printed)) : ReportResult();
}

} // namespace ReceiptReprint
