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

    // What an error says of the file: the one place that says it. What the program does with
    // each kind is written once, in foundation/EngineError.h.
    enum class Kind {
        // The file is as sound after the error as before it and the same work may succeed
        // later: another session held what the statement needed past the lock wait, or the disk
        // had no room for a write or could not read or write (3035, 3043); the engine has rolled
        // the write back.
        Refusal,
        // The file's own bytes are not those of a sound database of ours (3343): no retry mends it.
        Damage,
        // Anything else: the statement itself could not be done (a duplicate key, a record gone,
        // no current record, a table the file lacks).
        Other,
    };
    Kind kind() const;
    // A refusal because another session holds what the statement needed.
    bool isLock() const;
    // The statement named a table the file does not have (3376 from a drop, 3078 otherwise).
    bool isMissingTable() const;

private:
    QByteArray m_what;
};

// 3078: no table or query of that name (written in this one place).
[[noreturn]] void throwUnknownTable(const QString& name);
// 3343: the file at path is no sound database of ours (written in this one place).
[[noreturn]] void throwUnrecognised(const QString& path);
