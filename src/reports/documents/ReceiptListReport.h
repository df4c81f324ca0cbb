#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

// The receipt list: every receipt line on a bank or cash account in the period, account by
// account on pages of their own, in date order (sortOption 1) or by document number with a
// sub total after each document; with detail (summary 1) each receipt row is followed by the
// transaction's other lines. A total closes the rows and a summary page nets every account
// touched. Reads the database, writes nothing.
class ReceiptListReport
{
public:
    // The finished printout, or "No documents found" when the period has none.
    static ReportResult Print(const ReportOptions& options);

    // The receipt rows; parameters: from, to, bank type, cash type.
    static QString ReceiptsSql(bool dateOrder);
    // The lines after the first of every receipt transaction in the period, a transaction's
    // lines together in line order: each receipt row's allocations, read once for the whole
    // list. Parameters: from, to.
    static QString AllocationsSql();
};
