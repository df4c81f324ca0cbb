/*
 * Runs the two recovery steps, leftovers then reports, each inside a catch that turns an engine
 * error into the message to show.
 */
#include "entry/ReconRecovery.h"

#include "entry/ReconReportFile.h"
#include "entry/Reconciliation.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/Dao.h"

#include <QStringList>

namespace ReconRecovery {

QString PutReportsInPlace(OnError onError)
{
    QStringList waiting;
    try {
        waiting = ReconReportFile::PutPendingInPlace(ProgramServices::programFolder());
    } catch (const DaoError& e) {
        // The damage check comes first, so a damaged file ends the program before either way of
        // reporting the error.
        EngineError::EndIfDamaged(QStringLiteral("ReconRecovery.PutReportsInPlace"), e);
        if (onError == RaiseError)
            throw;
        return e.description;
    }
    if (waiting.isEmpty())
        return QString();
    return txt("Kan nie verslag stoor nie|Cannot save report") + QStringLiteral("\r\n") + waiting.join(QStringLiteral("\r\n"));
}

QString AtStartUp()
{
    try {
        Reconciliation::CleanUpLeftovers();
    } catch (const DaoError& e) {
        EngineError::EndIfDamaged(QStringLiteral("ReconRecovery.AtStartUp"), e);
        // A failed clean-up returns its error at once, and the reports are not tried until a later
        // call.
        return e.description;
    }
    return PutReportsInPlace();
}

} // namespace ReconRecovery
