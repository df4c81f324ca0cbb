#pragma once

#include <QString>

// What the chart of accounts window reads and writes beyond the account record.
namespace ChartRules {

// The account's balance over all its ledger lines: "150.50 DR " / "150.50 CR " (DT / KT in
// Afrikaans), "0.00" for lines that add up to nothing, "R0.00" for an account without lines.
QString BalanceText(const QString& accNo);

// The account's budget of this financial year as the account pane shows it.
struct BudgetLine
{
    bool found = false;
    QString caption; // "Budgeted income", "Budgeted expense" or "No budget"
    QString amount;  // "R1,200.00"; empty without a budget
};
BudgetLine BudgetOf(const QString& accNo);

// Whether a typed nominated code can be stored and written to a bank file, whose field holds
// two digits: empty (no code) or one or two of the digits 0 to 9.
bool IsNominatedCode(const QString& typed);

// Adds the root account 001.000, named after account type 1 in the language in use.
void CreateFirstAccounts();

// After a balance-sheet group's positions changed: its accounts that stood at the old
// positions move to the new ones; accounts of other groups and at other positions stay.
void RepointBalanceGroups(const QString& accNo, long oldAsset, long newAsset, long oldLiability, long newLiability);

} // namespace ChartRules
