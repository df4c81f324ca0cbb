#pragma once

#include "foundation/printout/ReportResult.h"

#include <QString>

// The receipt of a typed receipt number printed again, whatever the receipt-printing option
// says. Only receipts are found; a number no receipt carries gets a warning.
namespace ReceiptReprint {

// As long as a document number the entry takes: the most the question for the number takes.
constexpr int ReceiptNumberLength = 15;

// The receipt with the number, or the warning that no receipt carries it.
ReportResult Print(const QString& number);
// The receipts with the number (its one parameter), first in key order first.
QString ReceiptSql();

} // namespace ReceiptReprint
