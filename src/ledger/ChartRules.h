#pragma once

#include "foundation/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What the chart of accounts window and the account tree read and write beyond the account
// record.
namespace ChartRules {

// One entry of a chart drop-down: the text as the file holds it (bilingual) and its number.
struct Choice
{
    QString text;
    long data = 0;
};
// The lists the chart's panes choose from, each in the order the pane shows it.
enum class ChoiceList { LiabilityGroups, AssetGroups, GroupTypes, AccountTypes, Departments };
QList<Choice> Choices(ChoiceList list);

// Whether the root account 001.000 exists.
bool HasRoot();

// A node of the chart as the chart window shows it: a group, or an account under the group
// numbered groupNo.
struct ChartNode
{
    QString accNo;
    QString accName;
    long accType = 0; // groups only
    long groupNo = 0; // accounts only
};
// Every group in name order, each with its accounts in name order; visit is called once per
// group, after its accounts are read.
void ForEachGroup(const std::function<void(const ChartNode& group, const QList<ChartNode>& accounts)>& visit);

// The numbers of the groups in name order, and of the accounts (not groups) whose number
// starts with the group's first three characters, in name order.
QStringList GroupNumbers();
QStringList AccountNumbersOf(const QString& groupAccNo);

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

// Adds the root account 001.000, named after account type 1 in the language in use; refused
// as clsAccount::Add refuses.
Outcome CreateFirstAccounts();

// After a balance-sheet group's positions changed: its accounts that stood at the old
// positions move to the new ones; accounts of other groups and at other positions stay.
void RepointBalanceGroups(const QString& accNo, long oldAsset, long newAsset, long oldLiability, long newLiability);

} // namespace ChartRules
