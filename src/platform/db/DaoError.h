#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// An error of the database engine: the engine's number and text, as callers show and test them.
// Numbers callers rely on: 3022 duplicate key, 3021 no current record, 91 object not set,
// 3010 table exists, 3078 unknown table or query, 3201 related record required, 3024 file not
// found, 3163 field too small, 3343 not one of our databases, 3045 file in use, 3260 locked.
struct DaoError : std::exception
{
    DaoError(int number, const QString& description);

    int number = 0;
    QString description;

    const char* what() const noexcept override;
    // Whether another session holds what the statement needed (past the lock wait): the data
    // is sound and the same work can succeed later.
    bool isLock() const;

private:
    QByteArray m_what;
};

// 3078: no table or query of that name (written in this one place).
[[noreturn]] void throwUnknownTable(const QString& name);
