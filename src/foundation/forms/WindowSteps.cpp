#include "foundation/forms/WindowSteps.h"

#include "foundation/DamagedFile.h"
#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/DaoError.h"

namespace WindowSteps {

int ShowEngineError(const DaoError& error, const EngineError::Box& box)
{
    return Dialogue::current().Show(EngineError::Note(error, box));
}

int ShowEngineError(int number, const QString& description, const EngineError::Box& box)
{
    return Dialogue::current().Show(EngineError::Note(number, description, box));
}

void ShowUnlessBroken(const QString& ProcName, const DaoError& error)
{
    ShowOutcome(modCommon::RefusedUnlessBroken(ProcName, error));
}

bool ShowsEngineErrors(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DaoError& e) {
        // A damaged file is no refusal the user may retry: it ends the program as everywhere.
        modCommon::EndIfDamaged(QStringLiteral("ShowsEngineErrors"), e);
        ShowEngineError(e);
        return false;
    }
    return true;
}

void RefuseAmount(const QString& typed)
{
    AppMessageBox.Show(modCommon::InvalidAmount(typed), BoxCodes::Exclamation, ProgramTitle());
}

} // namespace WindowSteps
