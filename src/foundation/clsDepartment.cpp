/*
 * Add and Update run statements with bound values against MainDatabase and turn a DaoError into a
 * refused Outcome instead of throwing. Delete splices the number into its statement and reports
 * failure as false, with the engine's text kept in m_lastError.
 */
#include "foundation/clsDepartment.h"

#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

Outcome clsDepartment::Add(const QString& Department) const
{
    try {
        MainDatabase->Execute(QStringLiteral("INSERT INTO Departments (Department) VALUES (?)"), {Department}, dbFailOnError);
        return {};
    } catch (const DaoError& e) {
        return EngineError::Refused(QStringLiteral("clsDepartment.Save"), e);
    }
}

Outcome clsDepartment::Update(int DepartmentID, const QString& Department) const
{
    try {
        modCommon::UpdateRecord(QStringLiteral("UPDATE Departments SET Department = ? WHERE DepartmentID = ?"),
                                {Department, DepartmentID});
        return {};
    } catch (const DaoError& e) {
        // A row removed by someone else between reading and saving only gets a note in the
        // platform's box, and it is not logged.
        if (e.number == modCommon::RecordGone)
            return Outcome::Refused(EngineError::Note(e, {.style = BoxCodes::OkOnly, .captions = BoxCodes::Captions::Platform}));
        return EngineError::Refused(QStringLiteral("clsDepartment.Update"), e);
    }
}

bool clsDepartment::Delete(int DepartmentID)
{
    // Clearing first means LastError is empty after a successful delete.
    m_lastError.clear();
    try {
        MainDatabase->Execute(QStringLiteral("DELETE FROM Departments WHERE DepartmentID = ") + QString::number(DepartmentID),
                              dbFailOnError);
        return true;
    } catch (const DaoError& e) {
        m_lastError = e.description;
        return false;
    }
}
