#pragma once

#include "foundation/printout/ReportResult.h"
#include "reports/ReportOptions.h"

#include <QString>

// The balance sheet as on options.dateTo: the balance of every account that is not an income
// or expenditure account, the accumulated income and expenditure result added to the root
// account. Credit balances stand under their liability group, the others under their asset
// group, the groups being the headings of BalanceGroups in their Position order. An account
// whose group has no heading is not left out: it follows the side's groups under a heading
// that names the missing group, and counts in the side's total, so the sheet still balances.
// The balances are gathered in the scratch table Temp, dropped and made anew and left behind
// with this run's rows. The lines are summed under a read transaction, holding no write lock;
// Temp is then written from those sums and its rows read back in one short transaction, so a
// failing read or write leaves the previous Temp as it was, and the pages are laid out once
// that transaction has ended.
class BalanceSheetReport
{
public:
    // The finished printout; database errors are passed on.
    static ReportResult Print(const ReportOptions& options);

    // Each account's balance as Temp holds it, the income and expenditure accounts left out
    // (the one parameter is the "as on" date).
    static QString BalancesSql();
    // Makes Temp, empty, its columns typed as those of BalancesSql.
    static QString MakeTempSql();
    // The income and expenditure result up to the date (its one parameter); Null without lines.
    static QString ResultSql();
    // One side of the sheet, ordered by the group's position and the account number.
    static QString SideSql(bool liabilities);
    // The accounts of one side whose group has no BalanceGroups row (GroupNo the account's
    // group, Null when it has none), ordered by that group and the account number.
    static QString MissingGroupSql(bool liabilities);
};
