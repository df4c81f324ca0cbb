#pragma once

// The main window's budget-year commands: with the Budgets right, after the question, they run
// BudgetYears and show what it tells. True when the budgets changed.
namespace BudgetYearCommands {

bool Age();
bool Copy();

} // namespace BudgetYearCommands
