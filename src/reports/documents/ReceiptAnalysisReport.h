#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

// The receipts analysis: per bank or cash account, each document number's receipts netted,
// under it the accounts the documents of that number are allocated to, with their sums and a
// sub total; documents netting to zero left out; a total and the receipt list's summary page.
// Reads the database, writes nothing.
class ReceiptAnalysisReport
{
public:
    // The finished printout, or "No documents found" when the period has none.
    static ReportResult Print(const ReportOptions& options);

    // One row per bank or cash account and document number; parameters: from, to, bank type,
    // cash type.
    static QString DocumentsSql();
    // The allocations of every document number in the period, by number and account;
    // parameters: from, to.
    static QString AllocationsSql();
};
