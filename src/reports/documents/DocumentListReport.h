#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

#include <QString>

class Printout;

// The documents (cheques, receipts, journals) posted to each selected account in the period,
// one account a page, grouped by type letter and then by date (sortOption 1) or document
// number; each document once, with the amount of its first line on the account. The ticks
// choose the types: pageBreaks cheques, summary receipts, level journals; none ticked, every
// type. Writes nothing.
class DocumentListReport
{
public:
    // Every account of options.accounts in order, with one "No documents found" for each
    // account without documents; with none selected, "No accounts selected" alone.
    static ReportResult Print(const ReportOptions& options);
    // One account into the document begun; false for an account without documents, whose page
    // stays empty (the report then says "No documents found" for it).
    static bool PrintAccount(Printout& out, const QString& accNo, const ReportOptions& options);

    // Parameters: account number, from, to.
    static QString DocumentsSql(const ReportOptions& options);
};
