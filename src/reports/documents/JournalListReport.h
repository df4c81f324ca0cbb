#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

// The journal list, landscape: every journal of the period with all its lines in a debit and
// a credit column, by transaction number (as text) and within a journal by amount, largest
// first; a rule above each journal, whose date, number and detail show on its first line only.
// No totals; the sort options are not read. Writes nothing.
class JournalListReport
{
public:
    // The finished printout, or "No documents found" when the period has none.
    static ReportResult Print(const ReportOptions& options);

    // Parameters: from, to.
    static QString JournalsSql();
};
