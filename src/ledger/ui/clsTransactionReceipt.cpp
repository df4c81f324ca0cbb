// clsTransaction::PrintReceipt: the receipt of a receipt transaction shown in the print preview.
#include "ledger/clsTransaction.h"

#include "foundation/forms/OutcomeBoxes.h"
#include "foundation/preview/frmReport.h"
#include "foundation/printout/ReportResult.h"
#include "platform/core/BoxCodes.h"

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
    const Outcome due = ReceiptDue();
    if (due.kind() == Outcome::Kind::NothingToDo)
        return;
    if (due.kind() == Outcome::Kind::Question && OutcomeBoxes::Show(due.messages().front()) == BoxCodes::No)
        return;
    showReceipt(*this);
}

void clsTransaction::PrintReceipt(const QVariant&) const
{
    // A reprint: the option is not asked.
    showReceipt(*this);
}
