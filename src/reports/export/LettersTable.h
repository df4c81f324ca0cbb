#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

#include <QString>

// The table Briewe, refilled for letters made outside the program: one row per member with the
// name and address fields and, on the selected accounts, the contributions of the period
// (absolute values, so a reversal counts like a gift) and the promises of the current financial
// year, by calendar month and in total. options.level 1 keeps only members with contributions,
// options.summary 1 only those with promises. The table is emptied and refilled all or nothing.
class LettersTable
{
public:
    // Refuses without a selected account (the warning comes back); otherwise refills the table
    // and gives nothing back, for the caller to say "Klaar". Database errors are passed on, with
    // the table as it was.
    static ReportResult Refill(const ReportOptions& options);

    // The columns of Briewe in order: sixteen texts, then the amounts.
    static QString InsertSql();
};
