#pragma once

#include "platform/format/Currency.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class Recordset;

// What the budget reports share: the income and expenditure groups, the budgets of the current
// year, the month cells and the amount text.
namespace BudgetLayout {

// "#,##0.00": thousands separators, two decimals, a leading minus.
QString Amount(Currency value);

// Cells 1 to 12 the financial months (1 is the year's first month, as M1), 13 the year; 0 unused.
constexpr int YearCell = 13;
using MonthCells = std::array<Currency, YearCell + 1>;
// The year's cell and the cells of months 1 to 12, each as Amount.
QStringList YearAndMonths(const MonthCells& cells);

// The group header rows of the income and expenditure type, by number; one parameter, the type.
extern const QString GroupsSql;
std::shared_ptr<Recordset> IncomeExpenditureGroups();

// The current financial year's budget (Year 0) of every account that is not a group header, as
// its months and Total in the year cell, keyed by the account's own number; no parameter.
extern const QString CurrentBudgetsSql;
QHash<QString, MonthCells> CurrentBudgets();

} // namespace BudgetLayout
