#include "foundation/forms/WindowSteps.h"

#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/forms/OutcomeBoxes.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/DaoError.h"

namespace modCommon {

void FatalUnlessRefusal(const QString& ProcName, const DaoError& error)
{
    OutcomeBoxes::Show(RefusedUnlessBroken(ProcName, error));
}

bool InOneTransaction(const std::function<void()>& work)
{
    const Outcome outcome = TransactionOutcome(work);
    OutcomeBoxes::Show(outcome);
    return outcome.done();
}

bool ShowsEngineErrors(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DaoError& e) {
        EngineError::Show(e);
        return false;
    }
    return true;
}

void RefuseAmount(const QString& typed)
{
    AppMessageBox.Show(InvalidAmount(typed), BoxCodes::Exclamation, ProgramTitle());
}

} // namespace modCommon
