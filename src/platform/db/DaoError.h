#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// An error of the database engine: the engine's number and text, as callers show and test them.
// Numbers callers rely on: 3022 duplicate key, 3021 no current record, 91 object not set,
// 3010 table exists, 3078 unknown table or query, 3201 related record required, 3024 file not
// found, 3163 field too small, 3343 not one of our databases, 3045 file in use, 3260 locked,
// 3035 full disk, 3043 disk or I/O error.
struct DaoError : std::exception
{
    DaoError(int number, const QString& description);

    int number = 0;
    QString description;

    const char* what() const noexcept override;
    // Whether another session holds what the statement needed (past the lock wait): the data
    // is sound and the same work can succeed later.
    bool isLock() const;
    // Whether the file is as sound after the error as before it and the same work may succeed
    // later: a lock, or a write the disk had no room for or could not make (3035, 3043), which
    // the engine has rolled back. Such an error is a refusal, never a reason to end the program.
    bool isRefusal() const;

private:
    QByteArray m_what;
};

// 3078: no table or query of that name (written in this one place).
[[noreturn]] void throwUnknownTable(const QString& name);
