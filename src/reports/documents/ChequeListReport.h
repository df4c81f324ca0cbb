#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

// The cheque list: the bank-account line of every cheque in the period, by date (sortOption 1)
// or document number, a new page and heading whenever the bank account changes, with detail
// (summary 1) the cheque's allocation lines under it, and one total of all. Writes nothing.
class ChequeListReport
{
public:
    // The finished printout, or "No documents found" when the period has none.
    static ReportResult Print(const ReportOptions& options);

    // Parameters: bank type, from, to.
    static QString ChequesSql(bool dateOrder);
    // ChequesSql with the detail: each cheque's row once for every allocation line of its
    // transaction (the lines after the first), in line order, or once with null allocation
    // columns when it has none; AllocationAccount is null unless the line's account exists.
    // Parameters: bank type, from, to.
    static QString ChequesWithAllocationsSql(bool dateOrder);
};
