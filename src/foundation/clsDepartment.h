#pragma once

#include "foundation/Outcome.h"

#include <QString>

// Adds, renames and deletes rows of table Departments. The kept values are for the caller;
// the operations take theirs as arguments.
class clsDepartment
{
public:
    int DepartmentID() const { return m_departmentID; }
    void setDepartmentID(int v) { m_departmentID = v; }
    QString Department() const { return m_department; }
    void setDepartment(const QString& v) { m_department = v; }

    // A failure is a refusal with its message, nothing added (one that is no refusal of the file
    // is logged as "clsDepartment.Save"); a damaged file ends the program.
    Outcome Add(const QString& Department) const;
    // As Add ("clsDepartment.Update"); a department deleted meanwhile is a refusal that gives
    // the reason in the platform's own box, as the departments' other messages.
    Outcome Update(int DepartmentID, const QString& Department) const;
    // A failure gives False and keeps the engine's text in LastError for the window to show.
    bool Delete(int DepartmentID);
    QString LastError() const { return m_lastError; }

private:
    int m_departmentID = 0;
    QString m_department;
    QString m_lastError;
};
