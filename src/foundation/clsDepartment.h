#pragma once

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

    // A failure ends the program through FatalError ("clsDepartment.Save"), except a file held
    // by another program: its message is shown and the result is False.
    bool Add(const QString& Department) const;
    // As Add ("clsDepartment.Update"); a department deleted meanwhile gives False with the
    // reason in LastError.
    bool Update(int DepartmentID, const QString& Department);
    // A failure gives False and keeps the engine's text in LastError for the window to show.
    bool Delete(int DepartmentID);
    QString LastError() const { return m_lastError; }

private:
    int m_departmentID = 0;
    QString m_department;
    QString m_lastError;
};
