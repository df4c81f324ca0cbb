#pragma once

#include <QString>

// The receipt of a typed receipt number printed again, whatever the receipt-printing option
// says. Only receipts are found; a number no receipt carries gets a warning.
namespace ReceiptReprint {

// Asks for the number; an empty answer or cancel does nothing.
void Run();
// The receipts with the number (its one parameter), first in key order first.
QString ReceiptSql();

} // namespace ReceiptReprint
