#pragma once

#include "foundation/Outcome.h"

#include <QString>
#include <QStringList>
#include <functional>

// The budget years of table Budgets (0 this year, 1 next year, 2 previous year) and the main
// window's commands that move them. Each command changes the budgets whole or not at all.
namespace BudgetYears {

// Whether the logged-in user may change budgets (the Budgets right).
bool MayChangeBudgets();

// "Age budget": every account's previous-year budget is dropped, this year's becomes the
// previous year's and next year's becomes this year's. Done with "Done" to show; a failure is
// refused with the engine's message and leaves the budgets as they were. Without the Budgets
// right nothing runs and nothing is said. The window asks first (BudgetYearCommands).
Outcome Age();
// "Copy budget to next year" (also the hidden pledge copy): next year's budgets become a copy
// of this year's. Told as Age.
Outcome Copy();
// The same three steps as Age for one account, with nothing to say on success.
Outcome AgeAccount(const QString& accNo);

// Runs the statements in one database transaction with every error failing it. On an error
// everything is rolled back and the refusal holds the error's text as a critical message.
Outcome RunInOneTransaction(const QStringList& statements);

// For tests: called with each statement before it runs; a hook that throws makes it fail.
using StatementHook = std::function<void(const QString& sql)>;
void setStatementHook(StatementHook hook);

} // namespace BudgetYears
