#pragma once

#include "foundation/printout/Printout.h"
#include "reports/ReportOptions.h"

#include <QString>

// The ledger detail of the selected accounts (options.accounts, in list order) over the period
// options.dateFrom to options.dateTo: per account a bold title, the balance brought forward,
// one row per ledger line with the running balance and its side, the notes of the
// transactions and a ruled totals row. An account without lines in the period is left out;
// with options.pageBreaks each account after the first printed starts a new page.
class AccountLedgerReport
{
public:
    explicit AccountLedgerReport(const ReportOptions& options);

    // The whole printout; no selected account gives "No accounts selected" and no document.
    ReportResult PrintLedgers();

    // True until the first account has been printed.
    bool FirstLedger() const { return m_firstLedger; }

    // Its parameters: the account and the first date of the period.
    static QString BroughtForwardSql();
    // Its parameters: the first and the last date of the period and the account.
    static QString LinesSql();

private:
    // One account into the document PrintLedgers has started.
    void PrintLedger(const QString& accNo);

    const ReportOptions m_options;
    Printout m_out;
    bool m_firstLedger;
};
