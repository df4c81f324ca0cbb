/*
 * Handles engine errors for windows. Each error is shown through the installed Dialogue.
 * Reread::run wraps a read in one ReadScope, shows any DaoError, and then either closes the window
 * or puts the window's choice back.
 */
#include "foundation/forms/WindowSteps.h"

#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/forms/FormLoad.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/DaoError.h"
#include "platform/db/ReadScope.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace WindowSteps {

int ShowEngineError(const DaoError& error, const EngineError::Box& box)
{
    return Dialogue::current().Show(EngineError::Note(error, box));
}

bool ShowsEngineErrors(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DaoError& e) {
        ShowEngineError(e);
        return false;
    }
    return true;
}

void RefuseAmount(const QString& typed)
{
    AppMessageBox.Show(modCommon::InvalidAmount(typed), BoxCodes::Exclamation, ProgramTitle());
}

bool Reread::run(const std::function<void()>& read) const
{
    try {
        // Let go before anything is told: a box never holds the file from other programs.
        ReadScope scope(MainDatabase);
        read();
        return true;
    } catch (const DaoError& e) {
        // putBack runs before the box, so the window already shows its earlier choice while the
        // error is on screen.
        if (putBack)
            putBack();
        ShowEngineError(e, box);
    }
    if (closesWindow && window)
        FormLoad::CloseSoon(window);
    else if (putBack && window)
        QTimer::singleShot(0, window, [putBack = putBack] { putBack(); });
    return false;
}

} // namespace WindowSteps
