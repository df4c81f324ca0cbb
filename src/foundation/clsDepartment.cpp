#include "foundation/clsDepartment.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/db/Dao.h"

bool clsDepartment::Add(const QString& Department) const
{
    try {
        MainDatabase->Execute(QStringLiteral("INSERT INTO Departments (Department) VALUES (?)"), {Department}, dbFailOnError);
        return true;
    } catch (const DaoError& e) {
        modCommon::FatalUnlessLocked(QStringLiteral("clsDepartment.Save"), e);
        return false;
    }
}

bool clsDepartment::Update(int DepartmentID, const QString& Department)
{
    m_lastError.clear();
    try {
        modCommon::UpdateRecord(QStringLiteral("UPDATE Departments SET Department = ? WHERE DepartmentID = ?"),
                                {Department, DepartmentID});
        return true;
    } catch (const DaoError& e) {
        if (e.number == modCommon::RecordGone) {
            m_lastError = e.description;
            return false;
        }
        modCommon::FatalUnlessLocked(QStringLiteral("clsDepartment.Update"), e);
        return false;
    }
}

bool clsDepartment::Delete(int DepartmentID)
{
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
