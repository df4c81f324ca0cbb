#include "ledger/ui/BudgetYearCommands.h"

#include "foundation/Dialogue.h"
#include "foundation/SureQuestion.h"
#include "ledger/budget/BudgetYears.h"

namespace {

bool run(Outcome (*command)())
{
    // The right first: without it nothing is asked.
    if (!BudgetYears::MayChangeBudgets() || !SureQuestion::Ask())
        return false;
    return ShowOutcome(command());
}

} // namespace

namespace BudgetYearCommands {

bool Age()
{
    return run(&BudgetYears::Age);
}

bool Copy()
{
    return run(&BudgetYears::Copy);
}

} // namespace BudgetYearCommands
