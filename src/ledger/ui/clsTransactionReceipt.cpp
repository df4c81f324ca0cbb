// clsTransaction::PrintReceipt: the receipt of a receipt transaction shown in the print preview.
#include "ledger/clsTransaction.h"

#include "foundation/Globals.h"
#include "foundation/preview/frmReport.h"
#include "foundation/printout/ReportResult.h"
#include "platform/format/Format.h"
#include "platform/widgets/StdDialogs.h"

namespace {

void showReceipt(const clsTransaction& t)
{
    std::optional<PrintedReport> printed = t.ReceiptPrintout();
    if (printed)
        frmReport::Show(std::move(*printed));
}

} // namespace

void clsTransaction::PrintReceipt() const
{
    if (m_tType != QLatin1String("R"))
        return;
    const int receiptPrint = int(vb::Val(AppOptions.Item(QStringLiteral("ReceiptPrint")).OptValue().toString()));
    if (receiptPrint == 1)
        return;
    if (receiptPrint == 2 && AppMessageBox.Show(txt("Druk kwitansie?|Print receipt|"),
                                                StdDialogs::YesNoQuestion, ProgramTitle()) == StdDialogs::No)
        return;
    showReceipt(*this);
}

void clsTransaction::PrintReceipt(const QVariant&) const
{
    // A reprint: the option is not asked.
    showReceipt(*this);
}
