#include "ledger/ui/BudgetYearCommands.h"

#include "foundation/forms/OutcomeBoxes.h"
#include "foundation/forms/SureQuestion.h"
#include "ledger/budget/BudgetYears.h"

namespace {

bool run(Outcome (*command)())
{
    // The right first: without it nothing is asked.
    if (!BudgetYears::MayChangeBudgets() || !SureQuestion::Ask())
        return false;
    const Outcome outcome = command();
    OutcomeBoxes::Show(outcome);
    return outcome.done();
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
