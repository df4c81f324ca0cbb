#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

// The trial balance: the balance of every account with ledger lines up to the "as on" date
// (options.dateTo), in a debit and a credit column, with the two totals. By account number
// (sortOption 1) it is broken into the account groups under their header's name; by name it
// is one list. Reads the database, writes nothing.
class TrialBalanceReport
{
public:
    // The finished printout; database errors are passed on.
    static ReportResult Print(const ReportOptions& options);

    // The balances statement; its one parameter is the "as on" date.
    static QString BalancesSql(bool byNumber);
};
