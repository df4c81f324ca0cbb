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
    // Parameter: TNo.
    static QString AllocationsSql();
};
